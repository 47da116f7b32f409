#include "qwmsel/simulated/simulatedDeployment.h"

#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "qwkpwu/runtime.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tStatusRecord.h"
#include "qwmarlet/zya/nString.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsel/terminals/tExtendedTerminal.h"
#include "qwmsel/terminals/tTerminal.h"

namespace nQWMSEL200 {

using nQWKVRF100::raise;
namespace nString = nQWKVRF100::nQWMARLET_1_0::nString;

namespace {

constexpr char kProducerSupervisor[] = "nQWMSRL100::tSimulatedSampleProducerPrimitiveSupervisor";
constexpr char kConsumerSupervisor[] = "nQWMSRL100::tSimulatedSampleConsumerPrimitiveSupervisor";
constexpr std::uint32_t kAccessorInThisProcess = 1;
constexpr std::uint64_t kLargest32 = std::numeric_limits<std::uint32_t>::max();

bool isBuffered(tSimulatedDeploymentKind kind) {
  return kind == kDeploymentBufferedInputLocal || kind == kDeploymentBufferedOutputLocal ||
         kind == kDeploymentBufferedInputRemote || kind == kDeploymentBufferedOutputRemote;
}
bool isInput(tSimulatedDeploymentKind kind) {
  return kind == kDeploymentBufferedInputLocal || kind == kDeploymentBufferedInputRemote;
}
bool isRemoteKind(tSimulatedDeploymentKind kind) { return kind >= kDeploymentUnbufferedRemote; }

/// A size or count that the runtime keeps in 32 bits; beyond them `tooLarge` and 0.
std::uint32_t narrowCount(std::uint64_t value, tStatusCode tooLarge, tStatus2& status) {
  if (status.isFatal()) return 0;
  if (value > kLargest32) {
    raise(status, tooLarge);
    return 0;
  }
  return static_cast<std::uint32_t>(value);
}

nQWHXT100::tEnvironmentID localEnvironment(std::uint32_t kind, tStatus2& status) {
  std::int32_t code = 0;
  nQWHXT100::tEnvironmentID environment(kind, &code);
  if (code < 0 && !status.isFatal()) raise(status, kErrorOutOfMemory);
  return environment;
}

std::vector<std::int32_t> rawLimits(const std::vector<double>& values, std::int32_t outside,
                                    tStatus2& status) {
  std::vector<std::int32_t> limits;
  if (status.isFatal()) return limits;
  try {
    limits.reserve(values.size());
    for (double value : values) limits.push_back(rawLimitToInteger(value, outside));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    limits.clear();
  }
  return limits;
}

template <class tTo, class tFrom>
void copyList(const std::vector<tFrom>& from, std::vector<tTo>& to, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    to.assign(from.begin(), from.end());
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace

std::uint32_t sampleAggregatesPer100Seconds(double sampleRate) {
  const double scaled = std::trunc(sampleRate * 100.0);
  // The runtime counts in 32 bits; a rate beyond them paces as fast as it can count.
  if (!(scaled >= 0.0)) return 1;
  if (scaled >= static_cast<double>(kLargest32)) return static_cast<std::uint32_t>(kLargest32);
  return static_cast<std::uint32_t>(scaled) + 1;
}

std::int32_t rawLimitToInteger(double value, std::int32_t outside) {
  const double truncated = std::trunc(value);
  if (!(truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
        truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
    return outside;
  return static_cast<std::int32_t>(truncated);
}

std::uint32_t waitBehavior(std::uint32_t waitMode) {
  switch (static_cast<std::int32_t>(waitMode)) {
    case nQWKVRA100::kWaitModeInterrupt:
    case nQWKVRA100::kWaitModeYield:
      return 2;
    case nQWKVRA100::kWaitModePoll:
      return 4;
    case nQWKVRA100::kWaitModeSleep:
      return 3;
    default:
      return 0;
  }
}

tSimulatedStreamDeploymentInformation::tSimulatedStreamDeploymentInformation(tStatus2& status)
    : _localUserEnvironment(localEnvironment(nQWHXT100::kEnvironmentUserMode, status)),
      _localKernelEnvironment(localEnvironment(nQWHXT100::kEnvironmentKernelMode, status)) {}

tSimulatedStreamDeploymentInformation::tSimulatedStreamDeploymentInformation(
    const tSimulatedStreamDeploymentInformation& other)
    : _localUserEnvironment(other._localUserEnvironment),
      _localKernelEnvironment(other._localKernelEnvironment) {
  *this = other;
}

void tSimulatedStreamDeploymentInformation::_copyConsumer(
    nQWMSRL100::tSimulatedSampleConsumerPrimitiveSettings& to,
    const nQWMSRL100::tSimulatedSampleConsumerPrimitiveSettings& from) {
  // The consumer's settings have no assignment of their own; their fields go one by one.
  tStatus2 status;
  nQWOBK100::tLongStatus code = 0;
  to.setRuntimePrimitiveID(from.getRuntimePrimitiveID(code), code);
  to.setKernelStreamPrimitiveIDVtr(from.getKernelStreamPrimitiveIDVtr(status), status);
  to.setSampleQuantitySamplesPerChan(from.getSampleQuantitySamplesPerChan(status), status);
  to.setIsContinuous(from.getIsContinuous(status), status);
  to.setPerSampleRawDataWidthInBytes(from.getPerSampleRawDataWidthInBytes(status), status);
  to.setPerChannelRawDataWidthInBytes(from.getPerChannelRawDataWidthInBytes(status), status);
  to.setSampleAggregatesPer100Seconds(from.getSampleAggregatesPer100Seconds(status), status);
  to.setBufferReadablePrimitiveID(from.getBufferReadablePrimitiveID(status), status);
  to.setOutputBufferSize(from.getOutputBufferSize(status), status);
  to.setTriggering(from.getTriggering(), status);
}

tSimulatedStreamDeploymentInformation& tSimulatedStreamDeploymentInformation::operator=(
    const tSimulatedStreamDeploymentInformation& other) {
  if (this == &other) return *this;
  _facade = other._facade;
  _deployed = other._deployed;
  _kind = other._kind;
  _userModeID = other._userModeID;
  _kernelModeID = other._kernelModeID;
  _simulatedID = other._simulatedID;
  _userInput = other._userInput;
  _userOutput = other._userOutput;
  _kernelInput = other._kernelInput;
  _kernelOutput = other._kernelOutput;
  _producer = other._producer;
  _copyConsumer(_consumer, other._consumer);
  _copyConsumer(_generator, other._generator);
  _generating = other._generating;
  _simulatedStream = other._simulatedStream;
  _userEnvironment = other._userEnvironment;
  _kernelEnvironment = other._kernelEnvironment;
  _simulatedEnvironment = other._simulatedEnvironment;
  return *this;
}

void tSimulatedStreamDeploymentInformation::initialize(nQWMEL200::iTaskFacade& facade, tStatus2& status) {
  if (status.isFatal()) return;
  _facade = &facade;
  _userModeID = facade.allocatePrimitiveID(status);
  _kernelModeID = facade.allocatePrimitiveID(status);
  _simulatedID = facade.allocatePrimitiveID(status);
  if (status.isFatal()) return;
  nQWOBK100::tLongStatus code = 0;
  _userInput.setRuntimePrimitiveID(_userModeID, code);
  _userOutput.setRuntimePrimitiveID(_userModeID, code);
  _kernelInput.setRuntimePrimitiveID(_kernelModeID, code);
  _kernelOutput.setRuntimePrimitiveID(_kernelModeID, code);
  _producer.setRuntimePrimitiveID(_simulatedID, code);
  _consumer.setRuntimePrimitiveID(_simulatedID, code);
  _simulatedStream.setRuntimePrimitiveID(_simulatedID, code);
}

std::uint32_t tSimulatedStreamDeploymentInformation::getStreamPrimitiveID() const {
  return isBuffered(_kind) ? _userModeID : _simulatedID;
}

void tSimulatedStreamDeploymentInformation::update(const tTerminal& terminal, const tExtendedTerminal& record,
                                                   nQWMEL200::iPrimitiveSettingsManager* manager,
                                                   tStatus2& status) {
  if (status.isFatal()) return;
  const bool remote = manager && manager->isRemote(status) != 0;
  if (status.isFatal()) return;
  if (record.getIsBuffered() != 0) {
    const iStreamFlavor* flavor = terminal.getStreamFlavorPtr();
    if (!flavor) return raise(status, kErrorMissingObject);
    const tStreamDirection direction = flavor->getDirection(status);
    if (direction == kStreamInput) {
      _fillBufferedInput(terminal, record, status);
      _deploy(terminal, manager, remote ? kDeploymentBufferedInputRemote : kDeploymentBufferedInputLocal,
              status);
      _tellDevice(record, true, status);
    } else if (direction == kStreamOutput) {
      _fillBufferedOutput(terminal, record, status);
      _deploy(terminal, manager, remote ? kDeploymentBufferedOutputRemote : kDeploymentBufferedOutputLocal,
              status);
    }
    return;
  }
  _fillUnbuffered(terminal, record, status);
  _deploy(terminal, manager, remote ? kDeploymentUnbufferedRemote : kDeploymentUnbufferedLocal, status);
  // An input read on demand has no producer for the device's software triggers to reach.
  const iStreamFlavor* flavor = terminal.getStreamFlavorPtr();
  if (flavor && !status.isFatal() && flavor->getDirection(status) == kStreamInput)
    _tellDevice(record, false, status);
  _deployPulseGenerator(record, status);
}

void tSimulatedStreamDeploymentInformation::_deployPulseGenerator(const tExtendedTerminal& record,
                                                                  tStatus2& status) {
  if (status.isFatal() || !_facade) return;
  const nQWMSRL100::tPacedTriggering& triggering = record.getSimulatedTriggering();
  const bool wanted = _deployed != 0 && triggering.pulsePeriod > 0.0;
  if (!wanted) {
    if (_generating) {
      tStatus2 removing;
      std::uint32_t id = _kernelModeID;
      _facade->removePrimitiveSettings(id, _kernelEnvironment, removing);
      _generating = false;
    }
    return;
  }
  // A pulse train that makes its pulses from its settings has no buffer: the kernel side's consumer paces
  // the pulses by itself, under the stream's otherwise unused kernel-mode primitive ID. A counter output
  // timed on demand makes one pulse per run.
  const bool onePulse = record.getTimingType() == kTimingOnDemand;
  nQWOBK100::tLongStatus code = 0;
  _generator.setRuntimePrimitiveID(_kernelModeID, code);
  _generator.setBufferReadablePrimitiveID(nQWHXT100::kNoPrimitiveID, status);
  _generator.setSampleQuantitySamplesPerChan(onePulse ? 1 : record.getSampleQuantitySamplesPerChan(), status);
  _generator.setIsContinuous(onePulse ? 0 : record.isContinuous(), status);
  _generator.setPerSampleRawDataWidthInBytes(0, status);
  _generator.setPerChannelRawDataWidthInBytes(0, status);
  _generator.setSampleAggregatesPer100Seconds(sampleAggregatesPer100Seconds(1.0 / triggering.pulsePeriod),
                                              status);
  _generator.setTriggering(triggering, status);
  if (status.isFatal()) return;
  if (_generating) {
    _facade->changePrimitiveSettings(_generator, _kernelEnvironment, 1, status);
    return;
  }
  _facade->addPrimitiveSettings(_generator, kConsumerSupervisor, _kernelEnvironment, status);
  if (status.isNotFatal()) _generating = true;
}

void tSimulatedStreamDeploymentInformation::_tellDevice(const tExtendedTerminal& record, bool producing,
                                                        tStatus2& status) const {
  if (status.isFatal()) return;
  if (iSimulatedTriggeringExpert* device = record.getSimulatedDevice())
    device->setSampleProducer(producing ? _simulatedID : nQWHXT100::kNoPrimitiveID, status);
}

void tSimulatedStreamDeploymentInformation::_fillBufferedInput(const tTerminal& terminal,
                                                               const tExtendedTerminal& record,
                                                               tStatus2& status) {
  const std::uint32_t width = terminal.getRawDataWidth();
  nQWOBK100::tLongStatus code = 0;
  const std::uint32_t kernelID = _kernelInput.getRuntimePrimitiveID(code);
  _kernelInput.setAccessorDeployment(kAccessorInThisProcess, status);

  _userInput.setKernelPrimitiveID(kernelID, status);
  _userInput.setMainBufferSizeInSampleAggregates(
      narrowCount(record.getInputBufferSize(), kErrorOutOfMemory, status), status);
  _userInput.setMirrorBufferSizeInSampleAggregates(0, status);
  _userInput.setSampleAggregateSizeInBytes(width, status);
  _userInput.setIsContinuous(record.isContinuous(), status);
  _userInput.setIsOverwritingInMainBufferAllowed(record.getOveraccessInMainBufferAllowed(), status);
  _userInput.setAccessorDeployment(nQWMSRL100::tBufferInputStreamAccessorDeployment{kAccessorInThisProcess},
                                   status);
  _userInput.setSampleAggregatesPerSecond(record.getSampleClockRate(), status);
  _userInput.setTotalSampleAggregatesToAcquire(
      _userInput.getIsContinuous(status) != 0 ? 0 : record.getSampleQuantitySamplesPerChan(), status);
  _userInput.setPreReferenceTriggerSampleAggregates(record.getPreReferenceTriggerSampleAggregates(), status);
  _userInput.setIsDAQEventMessagingEnabled(1, status);
  _userInput.setPostDoneMessagesEnabled(1, status);
  _userInput.setPostErrorMessagesEnabled(1, status);
  _userInput.setBehavior(nQWMSL100::tBehavior{waitBehavior(record.getWaitMode())}, status);
  _userInput.setSleepTime(record.getSleepTime(), status);
  _userInput.setSnapshotGetAvailable(0, status);

  _producer.setBufferWriteablePrimitiveID(kernelID, status);
  _producer.setSampleQuantitySamplesPerChan(record.getSampleQuantitySamplesPerChan(), status);
  _producer.setIsContinuous(record.isContinuous(), status);
  _producer.setPerSampleRawDataWidthInBytes(width, status);
  _producer.setPerChannelRawDataWidthInBytes(record.getAIPerChannelRawDataWidthInBytes(), status);
  _producer.setADCResolutionInBits(record.getADCResolutionInBits(), status);
  _producer.setSampleAggregatesPer100Seconds(sampleAggregatesPer100Seconds(record.getSampleClockRate()),
                                             status);
  _producer.setChannelType(record.getChannelType(), status);
  copyList(record.getMeasurementTypes(), _producer._extraValues, status);
  _producer.setAIRawSampJustification(record.getAIRawSampJustification(), status);
  if (status.isFatal()) return;
  _producer.setAIRawValueMaxVtr(
      rawLimits(record.getAIRawValueMaxVtrRef(), std::numeric_limits<std::int32_t>::max(), status), status);
  _producer.setAIRawValueMinVtr(
      rawLimits(record.getAIRawValueMinVtrRef(), std::numeric_limits<std::int32_t>::min(), status), status);
  _producer.setInputBufferSize(record.getInputBufferSize(), status);
  _producer.setTriggering(record.getSimulatedTriggering(), status);
}

void tSimulatedStreamDeploymentInformation::_fillBufferedOutput(const tTerminal& terminal,
                                                                const tExtendedTerminal& record,
                                                                tStatus2& status) {
  const std::uint32_t width = terminal.getRawDataWidth();
  nQWOBK100::tLongStatus code = 0;
  const std::uint32_t kernelID = _kernelOutput.getRuntimePrimitiveID(code);
  _kernelOutput.setAccessorDeployment(kAccessorInThisProcess, status);

  _userOutput.setKernelPrimitiveID(kernelID, status);
  _userOutput.setMainBufferSizeInSampleAggregates(
      narrowCount(record.getOutputBufferSize(), kErrorOutOfMemory, status), status);
  _userOutput.setSampleAggregateSizeInBytes(width, status);
  _userOutput.setIsContinuous(record.isContinuous(), status);
  _userOutput.setIsRegenerationFromMainBufferAllowed(record.getOveraccessInMainBufferAllowed(), status);
  _userOutput.setAccessorDeployment(nQWMSRL100::tBufferOutputStreamAccessorDeployment{kAccessorInThisProcess},
                                    status);
  // A finite total that the runtime cannot count is refused rather than cut.
  _userOutput.setTotalSampleAggregatesToGenerate(
      _userOutput.getIsContinuous(status) != 0
          ? 0
          : narrowCount(record.getSampleQuantitySamplesPerChan(), kErrorValueOutOfRange, status),
      status);
  _userOutput.setIsDAQEventMessagingEnabled(1, status);
  _userOutput.setPostDoneMessagesEnabled(1, status);
  _userOutput.setPostErrorMessagesEnabled(1, status);
  _userOutput.setBehavior(nQWMSL100::tBehavior{waitBehavior(record.getWaitMode())}, status);
  _userOutput.setSleepTime(record.getSleepTime(), status);
  _userOutput.setUseOnlyOnboardMemory(record.getUseOnlyOnboardMemory(), status);
  _userOutput.setDeviceFIFOTransferRequestConditionInBytes(0, status);
  _userOutput.setSampleAggregatesProducedPrimitiveID(0xFFFFFFFF, status);
  _userOutput.setEffectiveHardwareBufferSizeInBytes(0, status);
  _userOutput.setDataTransferUnitSizeInBytes(width, status);

  _consumer.setBufferReadablePrimitiveID(kernelID, status);
  _consumer.setSampleQuantitySamplesPerChan(record.getSampleQuantitySamplesPerChan(), status);
  _consumer.setIsContinuous(record.isContinuous(), status);
  _consumer.setPerSampleRawDataWidthInBytes(width, status);
  _consumer.setPerChannelRawDataWidthInBytes(record.getAIPerChannelRawDataWidthInBytes(), status);
  _consumer.setSampleAggregatesPer100Seconds(sampleAggregatesPer100Seconds(record.getSampleClockRate()),
                                             status);
  _consumer.setOutputBufferSize(record.getOutputBufferSize(), status);
  _consumer.setTriggering(record.getSimulatedTriggering(), status);
}

void tSimulatedStreamDeploymentInformation::_fillUnbuffered(const tTerminal& terminal,
                                                            const tExtendedTerminal& record,
                                                            tStatus2& status) {
  if (status.isFatal()) return;
  nQWMSRL100::tSimulatedStreamPrimitiveSettings& settings = _simulatedStream;
  settings._samplesPerChannel = record.getSampleQuantitySamplesPerChan();
  // A finite run under timing that moves each sample as it is read ends after its samples, and so does a
  // clocked finite output, which the device generates as it is written; reads on demand never end.
  const std::int32_t timing = record.getTimingType();
  const bool movedAsRead =
      timing == kTimingHandshaking || timing == kTimingBurstHandshaking || timing == kTimingImplicit;
  const iStreamFlavor* flavor = terminal.getStreamFlavorPtr();
  tStatus2 asking;
  const bool clockedOutput =
      timing == kTimingSampleClock && flavor && flavor->getDirection(asking) == kStreamOutput;
  settings._isContinuous = record.isContinuous() || !(movedAsRead || clockedOutput) ? 1 : 0;
  settings._perSampleRawDataWidthInBytes = terminal.getRawDataWidth();
  settings._perChannelRawDataWidthInBytes = record.getAIPerChannelRawDataWidthInBytes();
  settings._adcResolutionInBits = record.getADCResolutionInBits();
  settings._sampleClockRate = record.getSampleClockRate();
  settings._channelType = record.getChannelType();
  copyList(record.getMeasurementTypes(), settings._measurementTypes, status);
  settings._useOnlyOnboardMemory = record.getUseOnlyOnboardMemory();
  settings._justification = record.getAIRawSampJustification();
  settings.setAIRawValueMaxVtr(record.getAIRawValueMaxVtrRef(), status);
  settings.setAIRawValueMinVtr(record.getAIRawValueMinVtrRef(), status);
  settings._inputBufferSize = record.getInputBufferSize();
  settings._outputBufferSize = record.getOutputBufferSize();
  settings._isOnDemand = record.getIsOnDemand();
}

void tSimulatedStreamDeploymentInformation::_deploy(const tTerminal& terminal,
                                                    nQWMEL200::iPrimitiveSettingsManager* manager,
                                                    tSimulatedDeploymentKind kind, tStatus2& status) {
  if (status.isFatal() || !_facade) return;
  if (_deployed != 0) {
    if (kind == _kind) {
      _changeInPlace(kind, status);
      return;
    }
    _removeAll();
    _deployed = 0;
  }
  if (!isBuffered(kind) && !terminal.getStreamFlavorPtr()) return raise(status, kErrorMissingObject);
  _chooseEnvironments(manager, kind, status);
  _addAll(terminal, kind, status);
  if (status.isFatal()) return;
  _deployed = 1;
  _kind = kind;
}

void tSimulatedStreamDeploymentInformation::_changeInPlace(tSimulatedDeploymentKind kind, tStatus2& status) {
  if (!isBuffered(kind)) {
    _facade->changePrimitiveSettings(_simulatedStream, _simulatedEnvironment, 0, status);
    return;
  }
  if (isInput(kind)) {
    const std::uint32_t links = _userInput.requiresModifiedLinks(status) ? 1 : 0;
    _facade->changePrimitiveSettings(_userInput, _userEnvironment, links, status);
    _facade->changePrimitiveSettings(_kernelInput, _kernelEnvironment, 0, status);
    _facade->changePrimitiveSettings(_producer, _simulatedEnvironment, links, status);
    _userInput.acceptChanges(status);
    _kernelInput.acceptChanges(status);
  } else {
    const std::uint32_t links = _userOutput.requiresModifiedLinks(status) ? 1 : 0;
    _facade->changePrimitiveSettings(_userOutput, _userEnvironment, links, status);
    _facade->changePrimitiveSettings(_kernelOutput, _kernelEnvironment, 0, status);
    _facade->changePrimitiveSettings(_consumer, _simulatedEnvironment, 1, status);
    _userOutput.acceptChanges(status);
    _kernelOutput.acceptChanges(status);
  }
}

void tSimulatedStreamDeploymentInformation::withdraw() {
  if (_deployed == 0 || !_facade) return;
  _removeAll();
  _deployed = 0;
}

void tSimulatedStreamDeploymentInformation::_removeAll() {
  // The old primitives may already be gone; what the removals report does not matter.
  if (isBuffered(_kind)) {
    tStatus2 user;
    std::uint32_t userID = _userModeID;
    _facade->removePrimitiveSettings(userID, _userEnvironment, user);
    tStatus2 kernel;
    std::uint32_t kernelID = _kernelModeID;
    _facade->removePrimitiveSettings(kernelID, _kernelEnvironment, kernel);
  }
  tStatus2 simulated;
  std::uint32_t simulatedID = _simulatedID;
  _facade->removePrimitiveSettings(simulatedID, _simulatedEnvironment, simulated);
  if (_generating) {
    tStatus2 generator;
    std::uint32_t generatorID = _kernelModeID;
    _facade->removePrimitiveSettings(generatorID, _kernelEnvironment, generator);
    _generating = false;
  }
}

void tSimulatedStreamDeploymentInformation::_chooseEnvironments(nQWMEL200::iPrimitiveSettingsManager* manager,
                                                                tSimulatedDeploymentKind kind,
                                                                tStatus2& status) {
  if (status.isFatal()) return;
  if (isRemoteKind(kind) && manager) {
    std::u16string wide;
    manager->getRemoteHostName(wide, status);
    std::string host;
    nString::toNarrow(wide, host, status);
    if (status.isFatal()) return;
    std::int32_t code = 0;
    nQWHXT100::tEnvironmentID user(nQWHXT100::kEnvironmentUserMode, host.c_str(), &code);
    nQWHXT100::tEnvironmentID kernel(nQWHXT100::kEnvironmentKernelMode, host.c_str(), &code);
    if (code < 0) return raise(status, kErrorOutOfMemory);
    _userEnvironment = user;
    _kernelEnvironment = kernel;
  } else {
    _userEnvironment = _localUserEnvironment;
    _kernelEnvironment = _localKernelEnvironment;
  }
  _simulatedEnvironment = isBuffered(kind) ? _kernelEnvironment : _userEnvironment;
}

void tSimulatedStreamDeploymentInformation::_addAll(const tTerminal& terminal, tSimulatedDeploymentKind kind,
                                                    tStatus2& status) {
  if (status.isFatal()) return;
  if (!isBuffered(kind)) {
    std::string name;
    try {
      name = terminal.getStreamFlavorPtr()->getSimulatedSupervisorClassName(status);
    } catch (const std::bad_alloc&) {
      return raise(status, kErrorOutOfMemory);
    }
    _facade->addPrimitiveSettings(_simulatedStream, name, _simulatedEnvironment, status);
    return;
  }
  if (isInput(kind)) {
    _facade->addPrimitiveSettings(_userInput, _userInput.getSupervisorClassName(status), _userEnvironment,
                                  status);
    _facade->addPrimitiveSettings(_kernelInput, _kernelInput.getSupervisorClassName(status),
                                  _kernelEnvironment, status);
    _facade->addPrimitiveSettings(_producer, kProducerSupervisor, _simulatedEnvironment, status);
    _userInput.acceptChanges(status);
    _kernelInput.acceptChanges(status);
  } else {
    _facade->addPrimitiveSettings(_userOutput, _userOutput.getSupervisorClassName(status), _userEnvironment,
                                  status);
    _facade->addPrimitiveSettings(_kernelOutput, _kernelOutput.getSupervisorClassName(status),
                                  _kernelEnvironment, status);
    _facade->addPrimitiveSettings(_consumer, kConsumerSupervisor, _simulatedEnvironment, status);
    _userOutput.acceptChanges(status);
    _kernelOutput.acceptChanges(status);
  }
}

}  // namespace nQWMSEL200
