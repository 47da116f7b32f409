#include "qwmas/streams/tStreamTerminalCollector.h"

#include <cmath>
#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/general.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwmarlet/channelTypes.h"
#include "qwmarlet/raise.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/terminals/streamFlavors.h"
#include "qwmsel/terminals/tTerminal.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;
using nQWMEL200::iAttribute;
using nQWMEL200::tAttribute;

namespace {

// The timing types whose samples come when the task asks for them rather than at a clocked rate.
constexpr std::int32_t kOnDemandTimingTypes[] = {kTimingHandshaking, kTimingOnDemand, kTimingImplicit,
                                                 kTimingChangeDetection, kTimingBurstHandshaking};
constexpr std::uint32_t kDefaultChannelType = kChannelTypeAnalogInput;
constexpr std::uint64_t kDefaultSamplesPerChannel = 1000;
constexpr double kDefaultSampleRate = 1000.0;
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr std::uint32_t kLocalEnvironment = 1;

template <class T>
tAttribute<T>* typed(iAttribute* attribute) {
  return nQWOBK100::classCast<tAttribute<T>>(attribute);
}

/// The attribute's current value after its retrieval strategy, or null when it is absent.
template <class T>
const T* currentValue(iAttribute* attribute, tStatus2& status) {
  tAttribute<T>* found = typed<T>(attribute);
  if (!found) return nullptr;
  if (found->getRetrievalStrategy()) found->_invokeRetrievalStrategy(status);
  return &found->getCoercedValue();
}

template <class T>
const T* userDesiredValue(iAttribute* attribute) {
  tAttribute<T>* found = typed<T>(attribute);
  return found ? &found->getUserDesiredValue() : nullptr;
}

}  // namespace

tStreamTerminalCollector::tStreamTerminalCollector(const std::vector<nQWMEL200::iChannelExpert*>& channels,
                                                   std::uint32_t simulated, tStatus2& status)
    : _simulated(simulated) {
  try {
    _channels = channels;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

tStreamTerminalCollector::~tStreamTerminalCollector() = default;

void releaseStreamRecord(tStreamRecord& record) {
  if (record.ownsStreamData) {
    tStatus2 discarded;
    nQWMSEL200::tStreamFlavorFactory::destroyStreamFlavor(record.flavor, discarded);
    delete record.terminal;
  }
  record.ownsStreamData = 0;
  record.flavor = nullptr;
  record.stream = nullptr;
  record.terminal = nullptr;
}

void tStreamTerminalCollector::collectStreamRecords(const std::vector<nQWMEL200::iDeviceExpert*>& devices,
                                                    iMultiDeviceBufferAttributeAccessor* buffers,
                                                    tStatus2& status) {
  _buffers = buffers;
  _passThrough = 0;
  for (tStreamRecord& record : _records) releaseStreamRecord(record);
  _records.clear();
  try {
    _records.reserve(devices.size());
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  nQWOBK100::tLongStatus ignored = 0;
  for (nQWMEL200::iDeviceExpert* device : devices) {
    if (status.isFatal()) break;
    _current = device;
    std::uint32_t flag = _passThrough;
    nQWOBK100::tObject* answer =
        device->queryInterface(nQWMSEL200::iStreamProvider::staticGetClass(ignored), status);
    if (auto* streams = nQWOBK100::classCast<nQWMSEL200::iStreamProvider>(answer)) {
      streams->getStreams(*this, flag, status);
    } else {
      answer = device->queryInterface(nQWMSEL200::iTerminalProviderExpert::staticGetClass(ignored), status);
      if (auto* terminals = nQWOBK100::classCast<nQWMSEL200::iTerminalProviderExpert>(answer))
        terminals->getTerminals(*this, flag, status);
    }
    if (flag || _passThrough) _passThrough = 1;
  }
  if (_simulated) fillSimulatedRawRanges(*this, status);
  if (_simulated) shareSimulatedTriggers(*this, status);
  _continuous = _records.empty() ? 0 : _records.front().extendedTerminal.isContinuous();
  if (status.isFatal()) _passThrough = 0;
  if (!_passThrough) {
    for (tStreamRecord& record : _records) releaseStreamRecord(record);
    _records.clear();
  }
}

void tStreamTerminalCollector::addStream(const nQWMSEL200::iStreamWithProperties* stream, tStatus2& status) {
  if (status.isFatal() || !stream) return;
  nQWMSEL200::tTerminal* terminal = nullptr;
  try {
    terminal = new nQWMSEL200::tTerminal(status);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  nQWMSEL200::iStreamFlavor* flavor = nullptr;
  switch (stream->getStreamKind(status)) {
    case nQWMSEL200::kStreamKindInput:
      flavor = nQWMSEL200::tStreamFlavorFactory::createInputStreamFlavor(status);
      break;
    case nQWMSEL200::kStreamKindBufferedInput:
      flavor = nQWMSEL200::tStreamFlavorFactory::createBufferInputStreamFlavor(status);
      break;
    case nQWMSEL200::kStreamKindOutput:
      flavor = nQWMSEL200::tStreamFlavorFactory::createOutputStreamFlavor(status);
      break;
    case nQWMSEL200::kStreamKindBufferedOutput:
      flavor = nQWMSEL200::tStreamFlavorFactory::createBufferOutputStreamFlavor(status);
      break;
  }
  if (status.isNotFatal()) {
    terminal->setStreamFlavorPtr(flavor);
    std::int32_t code = 0;
    terminal->setEnvironment(nQWHXT100::tEnvironmentID(kLocalEnvironment, "", &code));
    terminal->setPrimitiveID(stream->getPrimitiveID(status));
    terminal->setRawDataWidth(stream->getRawDataWidth(status));
    terminal->setMaskingEnabled(stream->isMaskingEnabled(status));
    terminal->setSampleRate(stream->getSampleRate(status));
  }
  const std::size_t before = _records.size();
  addTerminal(terminal, status);
  if (status.isFatal() || _records.size() == before) {
    tStatus2 discarded;
    nQWMSEL200::tStreamFlavorFactory::destroyStreamFlavor(flavor, discarded);
    delete terminal;
    return;
  }
  tStreamRecord& record = _records.back();
  record.ownsStreamData = 1;
  record.flavor = flavor;
  record.stream = stream;
}

void tStreamTerminalCollector::addTerminal(const nQWMSEL200::tTerminal* terminal, tStatus2& status) {
  if (status.isFatal() || !terminal) return;
  try {
    _records.push_back({0, nullptr, nullptr, terminal, nQWMSEL200::tExtendedTerminal(status)});
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  nQWMSEL200::tExtendedTerminal& extended = _records.back().extendedTerminal;
  extended.setIsSimulated(_simulated);

  const auto bufferSize = [&](tAttributeID id) -> std::uint64_t {
    if (!_buffers) return 0;
    tStatus2 own;
    tAttributeVector found;
    _buffers->getBufferAttributes(id, {}, found, own);
    if (found.empty()) return 0;
    const std::uint64_t* value = currentValue<std::uint64_t>(found.front(), own);
    return value ? *value : 0;
  };
  extended.setInputBufferSize(bufferSize(kAttrInputBufferSize));
  extended.setOutputBufferSize(bufferSize(kAttrBufferSizeInSamples));

  nQWOBK100::tLongStatus ignored = 0;
  tStatus2 fresh;
  nQWMEL200::iTimingExpert* timing = nullptr;
  if (_current)
    timing = nQWOBK100::classCast<nQWMEL200::iTimingExpert>(
        _current->queryInterface(nQWMEL200::iTimingExpert::staticGetClass(ignored), fresh));
  if (timing) {
    tStatus2 own;
    const std::int32_t* acquisition =
        userDesiredValue<std::int32_t>(timing->getAttribute(kAttrSampleMode, own));
    const std::int32_t mode = acquisition ? *acquisition : kSampleModeFinite;
    extended.setAcquisitionType(static_cast<std::uint32_t>(mode));
    extended.setContinuous(mode != kSampleModeFinite ? 1 : 0);
    const std::uint64_t* samples =
        userDesiredValue<std::uint64_t>(timing->getAttribute(kAttrSamplesPerChannel, own));
    extended.setSampleQuantitySamplesPerChan(samples ? *samples : kDefaultSamplesPerChannel);
    if (auto* pretrigger = typed<std::uint32_t>(timing->getAttribute(kAttrPretriggerSamples, own));
        pretrigger && pretrigger->getValueState() != nQWMEL200::kValueStateDefault)
      extended.setPreReferenceTriggerSampleAggregates(pretrigger->getUserDesiredValue());
    const std::int32_t* timingType =
        currentValue<std::int32_t>(timing->getAttribute(kAttrTimingType, own), status);
    double rate = kDefaultSampleRate;
    if (timingType && (*timingType == kTimingSampleClock || *timingType == kTimingPipelinedSampleClock)) {
      const double* clocked = currentValue<double>(timing->getAttribute(kAttrSampleRate, own), own);
      if (clocked && *clocked > 0) rate = *clocked;
    }
    extended.setSampleClockRate(rate);
    std::uint32_t onDemand = 0;
    if (timingType)
      for (std::int32_t kind : kOnDemandTimingTypes) onDemand |= *timingType == kind ? 1 : 0;
    extended.setIsOnDemand(onDemand);
    extended.setTimingType(timingType ? *timingType : 0);
  } else {
    extended.setSampleQuantitySamplesPerChan(kDefaultSamplesPerChannel);
    extended.setSampleClockRate(kDefaultSampleRate);
  }

  if (_current)
    if (auto* simulated =
            nQWOBK100::classCast<nQWMSEL200::iSimulatedTriggeringExpert>(_current->queryInterface(
                nQWMSEL200::iSimulatedTriggeringExpert::staticGetClass(ignored), fresh))) {
      extended.setSimulatedTriggering(simulated->getSimulatedTriggering(status));
      extended.setSimulatedDevice(simulated);
    }

  if (_current) {
    tStatus2 own;
    iAttribute* waitMode = _current->getAttribute(kAttrReadWaitMode, own);
    const bool current = waitMode != nullptr;
    if (!current) waitMode = _current->getAttribute(kAttrReadWaitModeLegacy, own);
    if (const std::int32_t* mode = currentValue<std::int32_t>(waitMode, own))
      extended.setWaitMode(static_cast<std::uint32_t>(*mode));
    tStatus2 sleepStatus;
    iAttribute* sleep =
        _current->getAttribute(current ? kAttrReadSleepTime : kAttrReadSleepTimeLegacy, sleepStatus);
    if (const double* seconds = currentValue<double>(sleep, sleepStatus))
      extended.setSleepTime(static_cast<std::uint32_t>(*seconds * kMillisecondsPerSecond));
    tStatus2 overaccessStatus;
    iAttribute* overaccess = _current->getAttribute(
        current ? kAttrBufferOveraccess : kAttrBufferOveraccessLegacy, overaccessStatus);
    if (const std::int32_t* value = currentValue<std::int32_t>(overaccess, overaccessStatus))
      extended.setOveraccessInMainBufferAllowed(
          *value == (current ? kBufferOveraccessAllowed : kBufferOveraccessAllowedLegacy) ? 1 : 0);
    nQWKVRF100::merge(status, sleepStatus);
    nQWKVRF100::merge(status, overaccessStatus);
  }

  if (terminal->getStreamFlavorPtr())
    extended.setIsBuffered(nQWMSEL200::isBufferedStreamFlavor(terminal->getStreamFlavorPtr()) ? 1 : 0);

  std::uint32_t channelType = kDefaultChannelType;
  if (!_channels.empty() && _channels.front()) {
    tStatus2 own;
    if (const std::int32_t* type =
            currentValue<std::int32_t>(_channels.front()->getAttribute(kAttrChannelType, own), status))
      channelType = static_cast<std::uint32_t>(*type);
  }
  extended.setChannelType(channelType);
  tStatus2 mapping;
  const tAttributeID typeAttribute =
      nQWKVRA100::nUtilities::getMeasurementTypeAttributeID(channelType, mapping);
  if (typeAttribute != 0) {
    try {
      for (nQWMEL200::iChannelExpert* channel : _channels) {
        if (!channel) continue;
        tStatus2 own;
        if (const std::int32_t* type =
                currentValue<std::int32_t>(channel->getAttribute(typeAttribute, own), status))
          extended.getMeasurementTypes().push_back(*type);
      }
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
    }
  }
  if (status.isFatal()) _records.pop_back();
}

}  // namespace nQWMAS100
