#include "simdevice/experts/tSimulatedDeviceExpert.h"

#include <algorithm>
#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/eventAttributes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwmarlet/raise.h"
#include "qwmel/channels/tPhysicalChannelConfiguration.h"
#include "qwmsel/experts/iStreamExpert.h"
#include "qwmsel/terminals/streamFlavors.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tSimulatedAIVoltageChannelExpert);
QW_DEFINE_CLASS(tSimulatedDeviceExpert);

using nQWKVRF100::raise;
using nQWMEL200::iAttribute;

namespace {

constexpr std::uint32_t kLocalEnvironment = 1;
constexpr std::uint32_t kBitsPerByte = 8;
constexpr double kCodesOfSixteenBits = 65536.0;

// clang-format off
/// The task-level attributes of the device: timing, then buffers.
constexpr tAttributeRow kDeviceRows[] = {
    {kAttrTimingType,        tValueKind::kI32, kTimingOnDemand,    kTimingSampleClock,    kTimingOnDemand},
    {kAttrSampleMode,        tValueKind::kI32, kSampleModeFinite,  kSampleModeContinuous, kSampleModeFinite},
    {kAttrSampleModeDetail4865, tValueKind::kI32, 0, 0, 1},
    {kAttrSamplesPerChannel, tValueKind::kU64, 1000, 2, 4294967295.0},
    {kAttrSampleRate,        tValueKind::kF64, 1000, 0.1, 250000, nullptr, true},
    {kAttrSampleClockSource, tValueKind::kText, 0, 0, 0, u"OnboardClock"},
    {kAttrInputBufferSize,   tValueKind::kU64, 0, 0, 4294967295.0},
    {kAttrBufferSizeInSamples, tValueKind::kU64, 0, 0, 4294967295.0},
    {kAttrEveryNSamplesAcquiredInterval, tValueKind::kU64, 0, 0, 4294967295.0},
    {kAttrEveryNSamplesTransferredInterval, tValueKind::kU64, 0, 0, 4294967295.0},
};

// clang-format on

/// The last part of a physical channel name, after the device's name.
std::u16string_view terminalPart(std::u16string_view name) {
  const std::size_t slash = name.rfind(u'/');
  return slash == std::u16string_view::npos ? name : name.substr(slash + 1);
}

bool isAnalogInput(std::u16string_view physicalChannel) {
  const std::u16string_view part = terminalPart(physicalChannel);
  return part.size() > 2 && (part[0] == u'a' || part[0] == u'A') && (part[1] == u'i' || part[1] == u'I');
}

}  // namespace

// ---- the channel

tSimulatedAIVoltageChannelExpert::tSimulatedAIVoltageChannelExpert(
    tSimulatedDeviceExpert& device, const tCaseInsensitiveWString& name,
    const tCaseInsensitiveWString& physicalChannel, tStatus2& status)
    : _device(device), _name(name), _attributes([&device](tAttributeID) { device.markChanged(); }) {
  _attributes.create(channelAttributeRows(kChannelTypeAnalogInput), device.getFacade(), status);
  if (auto* physical = _attributes.typed<tCaseInsensitiveWString>(kAttrPhysicalChannels))
    physical->setDefaultValue(physicalChannel, status);
}

std::uint32_t tSimulatedAIVoltageChannelExpert::getSampleWidth() const {
  return _attributes.value<std::uint32_t>(kAttrRawSampleSize, 16) / kBitsPerByte;
}

void tSimulatedAIVoltageChannelExpert::configureChannel(nQWOBK100::tObject*, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

void tSimulatedAIVoltageChannelExpert::releaseChannel(nQWOBK100::tObject*, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

iAttribute* tSimulatedAIVoltageChannelExpert::getNamedAttribute(tAttributeID id,
                                                                const nQWMEL200::tNameList& names,
                                                                tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // One physical channel: a name is either that one or none of this channel's.
  if (!names.empty() &&
      names.front() != _attributes.value<tCaseInsensitiveWString>(kAttrPhysicalChannels, {}))
    return nullptr;
  return _attributes.find(id);
}

iAttribute* tSimulatedAIVoltageChannelExpert::getAttribute(tAttributeID id, tStatus2& status) {
  return status.isFatal() ? nullptr : _attributes.find(id);
}

nQWOBK100::tObject* tSimulatedAIVoltageChannelExpert::queryInterface(const nQWOBK100::tClass& type,
                                                                     tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  if (type == nQWMSEL200::iInputProviderExpert::staticGetClass(ignored)) return this;
  return nullptr;
}

void tSimulatedAIVoltageChannelExpert::exportUserDesiredValues(nQWOBK100::iObjectWriter& writer,
                                                               tStatus2& status) {
  _attributes.exportUserDesiredValues(writer, status);
}

const nQWMSEL200::iInputExpression* tSimulatedAIVoltageChannelExpert::getInputExpression(
    std::uint32_t& changed, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const double maximum = _attributes.value<double>(kAttrRangeMaximum, 10);
  const double minimum = _attributes.value<double>(kAttrRangeMinimum, -10);
  const double m = (maximum - minimum) / kCodesOfSixteenBits;
  const double b = (maximum + minimum) / 2;
  const std::uint32_t width = getSampleWidth();
  const std::uint32_t streamID = _device.getTerminalPrimitiveID();
  const std::uint32_t offset = _device.getChannelPosition(*this) * width;
  const std::uint32_t bits = width * kBitsPerByte;
  tStatus2 own;
  const bool same = _expressionGiven && _expression.getM(own) == m && _expression.getB(own) == b &&
                    _expression.getStreamID(own) == streamID && _expression.getOffset(own) == offset &&
                    _expression.getSampleSignificantBits(own) == bits;
  if (!same) {
    _expression = nQWMSEL200::tInputLinearScalingDataSpecification(
        m, b, streamID, offset, nQWMSEL200::kSpecificationI16, bits, status);
    _expressionGiven = true;
    changed = 1;
  }
  return &_expression;
}

// ---- the device

tSimulatedDeviceExpert::tSimulatedDeviceExpert() : _attributes([this](tAttributeID) { markChanged(); }) {}

tSimulatedDeviceExpert::~tSimulatedDeviceExpert() {
  tStatus2 discarded;
  nQWMSEL200::tStreamFlavorFactory::destroyStreamFlavor(_flavor, discarded);
  if (_facade && _terminalReady) _facade->releasePrimitiveID(_terminal.getPrimitiveID(), discarded);
  tStatus2 destroying;
  if (_facade && _softwareEvent) _facade->destroySoftwareEvent(_softwareEvent, destroying);
}

nQWOBK100::tObject* tSimulatedDeviceExpert::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  if (type == nQWMEL200::iTimingExpert::staticGetClass(ignored) ||
      type == nQWMEL200::iBufferExpert::staticGetClass(ignored) ||
      type == nQWMEL200::iResourceController::staticGetClass(ignored) ||
      type == nQWMSEL200::iTerminalProviderExpert::staticGetClass(ignored))
    return this;
  return nullptr;
}

iAttribute* tSimulatedDeviceExpert::getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList&,
                                                      tStatus2& status) {
  // The expert serves one device, so every name of the task's devices means this one.
  return getAttribute(id, status);
}

iAttribute* tSimulatedDeviceExpert::getAttribute(tAttributeID id, tStatus2& status) {
  return status.isFatal() ? nullptr : _attributes.find(id);
}

void tSimulatedDeviceExpert::initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown*,
                                        tStatus2& status) {
  if (status.isFatal()) return;
  _facade = facade;
  _attributes.create(kDeviceRows, facade, status);
  _attributes.create(timingAndTriggerRows(), facade, status);
  _createSoftwareTrigger(status);
}

void tSimulatedDeviceExpert::_createSoftwareTrigger(tStatus2& status) {
  auto* code = _attributes.typed<std::uint32_t>(kAttrSoftwareTriggerCode6426);
  if (status.isFatal() || !_facade || !code) return;
  // The code of the device's software trigger is the task's software event that fires it.
  const std::uint32_t event = _facade->createSoftwareEvent(status);
  if (status.isFatal()) return;
  _softwareEvent = event;
  _facade->enableSoftwareEvent(event, status);
  code->setDefaultValue(event, status);
}

void tSimulatedDeviceExpert::linkToParent(nQWMEL200::iDeviceExpert*, tStatus2&) {}

void tSimulatedDeviceExpert::linkChild(nQWMEL200::iDeviceExpert*, tStatus2&) {}

nQWMEL200::iChannelExpert* tSimulatedDeviceExpert::createChannelExpert(
    const tCaseInsensitiveWString& channelName,
    const nQWMEL200::tPhysicalChannelConfigurationList& configurations, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tStatus2 own;
  if (configurations.empty() || configurations.front().getPhysicalChannelNameVtrRef(own).empty()) {
    raise(status, kErrorInvalidArgument);
    return nullptr;
  }
  const tCaseInsensitiveWString& physical = configurations.front().getPhysicalChannelNameVtrRef(own).front();
  if (!isAnalogInput(physical.view())) {
    raise(status, kErrorUnsupported);
    return nullptr;
  }
  try {
    auto channel = std::make_unique<tSimulatedAIVoltageChannelExpert>(*this, channelName, physical, status);
    if (status.isFatal()) return nullptr;
    _channels.push_back(std::move(channel));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
  markChanged();
  return _channels.back().get();
}

void tSimulatedDeviceExpert::destroyChannelExpert(const tCaseInsensitiveWString& channelName,
                                                  tStatus2& status) {
  if (status.isFatal()) return;
  std::erase_if(_channels, [&](const auto& channel) { return channel->getName() == channelName; });
  markChanged();
}

void tSimulatedDeviceExpert::exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) {
  _attributes.exportUserDesiredValues(writer, status);
}

void tSimulatedDeviceExpert::beginVerification(tStatus2&) {}

void tSimulatedDeviceExpert::verify(tStatus2& status) {
  if (status.isFatal()) return;
  for (const auto& channel : _channels) {
    tStatus2 own;
    auto* maximum =
        nQWOBK100::classCast<nQWMEL200::tAttribute<double>>(channel->getAttribute(kAttrRangeMaximum, own));
    auto* minimum =
        nQWOBK100::classCast<nQWMEL200::tAttribute<double>>(channel->getAttribute(kAttrRangeMinimum, own));
    // A range must span something: the maximum is named as the offending attribute.
    if (maximum && minimum && maximum->getCoercedValue() <= minimum->getCoercedValue())
      return maximum->setStatusAndDescription(kErrorValueOutOfRange, status);
  }
  const bool onDemand = _attributes.value<std::int32_t>(kAttrTimingType, kTimingOnDemand) == kTimingOnDemand;
  _sizeInputBuffer(onDemand, status);
  _setUpTerminal(onDemand, status);
}

void tSimulatedDeviceExpert::endVerification(tStatus2&) {}

// The size the timing needs becomes the attribute's default: a size that the user or the task's logging
// set stays, and when they give it back the default is what the device sized.
void tSimulatedDeviceExpert::_sizeInputBuffer(bool onDemand, tStatus2& status) {
  if (status.isFatal()) return;
  std::uint64_t size = 0;
  if (!onDemand) {
    const bool finite =
        _attributes.value<std::int32_t>(kAttrSampleMode, kSampleModeFinite) == kSampleModeFinite;
    size = finite ? _attributes.value<std::uint64_t>(kAttrSamplesPerChannel, 0)
                  : nQWMSEL200::getDefaultContinuousBufferSize(_attributes.value<double>(kAttrSampleRate, 0),
                                                               status);
  }
  _attributes.setDeviceDefault(kAttrInputBufferSize, size, status);
}

void tSimulatedDeviceExpert::_setUpTerminal(bool onDemand, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_terminalReady) {
    const std::uint32_t id = _facade ? _facade->allocatePrimitiveID(status) : 0;
    if (status.isFatal()) return;
    std::int32_t code = 0;
    _terminal.setEnvironment(nQWHXT100::tEnvironmentID(kLocalEnvironment, "", &code));
    _terminal.setPrimitiveID(id);
    _terminalReady = true;
    _changed = 1;
  }
  // The flavor follows the timing: on demand, or buffered when clocked.
  const bool buffered = _flavor && nQWMSEL200::isBufferedStreamFlavor(_flavor);
  if (!_flavor || buffered == onDemand) {
    nQWMSEL200::iStreamFlavor* flavor =
        onDemand ? nQWMSEL200::tStreamFlavorFactory::createInputStreamFlavor(status)
                 : nQWMSEL200::tStreamFlavorFactory::createBufferInputStreamFlavor(status);
    if (status.isFatal()) return;
    nQWMSEL200::tStreamFlavorFactory::destroyStreamFlavor(_flavor, status);
    _flavor = flavor;
    _terminal.setStreamFlavor(_flavor);
    _changed = 1;
  }
  std::uint32_t width = 0;
  for (const auto& channel : _channels) width += channel->getSampleWidth();
  const double rate = onDemand ? 0.0 : actualSampleRate(_attributes.value<double>(kAttrSampleRate, 0));
  if (width != _terminal.getRawDataWidth() || rate != _terminal.getSampleRate()) _changed = 1;
  _terminal.setRawDataWidth(width);
  _terminal.setSampleRate(rate);
}

std::uint32_t tSimulatedDeviceExpert::getTerminals(nQWMSEL200::tTerminalAdder& terminals,
                                                   std::uint32_t& changed, tStatus2& status) {
  if (status.isFatal()) return 0;
  const std::uint32_t previous = _changed;
  if (_terminalReady) terminals.add(&_terminal, status);
  changed |= _changed;
  _changed = 0;
  return previous;
}

std::uint32_t tSimulatedDeviceExpert::getChannelPosition(
    const tSimulatedAIVoltageChannelExpert& channel) const {
  auto found = std::find_if(_channels.begin(), _channels.end(),
                            [&](const auto& held) { return held.get() == &channel; });
  return static_cast<std::uint32_t>(found - _channels.begin());
}

void tSimulatedDeviceExpert::configureTiming(nQWOBK100::tObject*, nQWOBK100::tObject*, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

void tSimulatedDeviceExpert::prepareTiming(nQWOBK100::tObject*, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

void tSimulatedDeviceExpert::releaseTiming(nQWOBK100::tObject*, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

void tSimulatedDeviceExpert::configureBuffer(nQWOBK100::tObject*, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

void tSimulatedDeviceExpert::_record(tDeviceStep step, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _steps.push_back(step);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tSimulatedDeviceExpert::applySettings(tStatus2& status) { _record(tDeviceStep::kApplySettings, status); }
void tSimulatedDeviceExpert::reserve(tStatus2& status) { _record(tDeviceStep::kReserve, status); }
void tSimulatedDeviceExpert::commit(tStatus2& status) { _record(tDeviceStep::kCommit, status); }
void tSimulatedDeviceExpert::start(tStatus2& status) { _record(tDeviceStep::kStart, status); }
void tSimulatedDeviceExpert::stop(tStatus2& status) { _record(tDeviceStep::kStop, status); }
void tSimulatedDeviceExpert::uncommit(tStatus2& status) { _record(tDeviceStep::kUncommit, status); }
void tSimulatedDeviceExpert::unreserve(tStatus2& status) { _record(tDeviceStep::kUnreserve, status); }
void tSimulatedDeviceExpert::abort(tStatus2& status) { _record(tDeviceStep::kAbort, status); }
void tSimulatedDeviceExpert::fallBack(tStatus2& status) { _record(tDeviceStep::kFallBack, status); }

}  // namespace nQWSIMDEV100
