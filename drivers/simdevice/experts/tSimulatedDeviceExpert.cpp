#include "simdevice/experts/tSimulatedDeviceExpert.h"

#include "qwms/hardware/tvcConfigInstance.h"
#include "qwtvcu/tTVCConfiguration.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <span>

#include "qwkvra/attributes/all.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/eventAttributes.h"
#include "qwkvra/status/events.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwkvra/usages.h"
#include "qwkvrs/nameRules.h"
#include "qwlzb2u/terminalCatalogue.h"
#include "qwlzb2u/terminalUtilities.h"
#include "qwmarlet/raise.h"
#include "qwmel/channels/tPhysicalChannelConfiguration.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmsel/experts/iStreamExpert.h"
#include "qwmsel/terminals/streamFlavors.h"
#include "qwmsrl/usermode/tBufferStreamUserModeSettings.h"
#include "qwmuck/parseUtilities.h"
#include "simdevice/experts/channelReservations.h"
#include "simdevice/experts/refusals.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tSimulatedDeviceExpert);

using nQWKVRF100::raise;
using nQWMEL200::iAttribute;

namespace {

/// The terminals that the device's signals are exported to.
constexpr tAttributeID kExportTerminalAttributes[] = {
    kAttrSampleClockExportTerminals,  kAttrExportTerminals5767, kAttrExportTerminals5719,
    kAttrExportTerminals5701,         kAttrExportTerminals5653, kAttrReferenceTriggerExportTerminals,
    kAttrStartTriggerExportTerminals,
};

/// The signals of a task's timing engine ("ai/StartTrigger" of a task with inputs), each with the setting
/// that exports it: the sample clock, then the triggers.
constexpr struct tTimingSignal {
  std::u16string_view signal;
  tAttributeID exports;
} kTimingSignals[] = {
    {u"SampleClock", kAttrSampleClockExportTerminals},
    {u"StartTrigger", kAttrStartTriggerExportTerminals},
    {u"ReferenceTrigger", kAttrReferenceTriggerExportTerminals},
};
constexpr std::span<const tTimingSignal> kTriggerSignals = std::span(kTimingSignals).subspan(1);

/// The device's own terminals as a trigger source names them, a numbered run as a range ("/Dev1/PFI0:15");
/// none for a device that no configuration names or whose product the catalogue lacks.
std::vector<std::u16string> ownTerminals(std::u16string_view device) {
  std::vector<std::u16string> terminals;
  tStatus2 looking;
  nQWTVC100::tTVCConfiguration* configuration = nQWMSAI100::getTVCConfigInstanceNoDelay(u"", looking);
  if (!configuration || device.empty()) return terminals;
  auto& devices = configuration->getDeviceConfiguration();
  const tSSGUID found = devices.getDeviceGuidByDeviceIdentifier(tCaseInsensitiveWString(device), looking);
  const nQWLZB220::tTerminalFamily* family =
      looking.isFatal() ? nullptr : nQWLZB220::findTerminalFamily(devices.getProductNumber(found, looking));
  if (!family || looking.isFatal()) return terminals;
  const std::u16string prefix = u"/" + std::u16string(device) + u"/";
  for (const nQWLZB220::tTerminalGroup& group : family->terminals) {
    std::u16string name = prefix + std::u16string(group.name);
    if (group.count) {
      const std::string last = std::to_string(group.count - 1);
      name += u"0:" + std::u16string(last.begin(), last.end());
    }
    terminals.push_back(std::move(name));
  }
  return terminals;
}

/// The channels whose ticks come from a timebase terminal, and the setting that names it.
constexpr struct {
  nQWMSEL200::tStreamDirection direction;
  std::int32_t type;
  tAttributeID attribute;
} kTickSources[] = {
    {nQWMSEL200::kStreamOutput, kOutputPulseTicks, kAttrPulseTicksSource},
    {nQWMSEL200::kStreamInput, kMeasurementPulseTicks, kAttrCounterTicksSource},
};

constexpr std::uint32_t kLocalEnvironment = 1;

constexpr std::int32_t kSampleModes[] = {kSampleModeContinuous, kSampleModeFinite, kSampleModeSinglePoint};

/// Every sample timing type; only the two sample clocks pace a buffered stream, the others move each
/// sample as it is read or written.
constexpr std::int32_t kTimingTypes[] = {kTimingSampleClock,
                                         kTimingHandshaking,
                                         kTimingOnDemand,
                                         kTimingImplicit,
                                         kTimingChangeDetection,
                                         kTimingBurstHandshaking,
                                         kTimingPipelinedSampleClock};

bool isClocked(std::int32_t timingType) {
  return timingType == kTimingSampleClock || timingType == kTimingPipelinedSampleClock;
}

/// The timing types that only channels of one family take: change detection moves digital samples,
/// implicit timing paces a counter by its own signal.
struct tTimingFamily {
  std::int32_t timingType;
  tChannelFamily family;
};
constexpr tTimingFamily kTimingFamilies[] = {
    {kTimingChangeDetection, tChannelFamily::kDigital},
    {kTimingImplicit, tChannelFamily::kCounter},
};

// clang-format off
/// The task-level attributes of the device: timing, then buffers.
constexpr tAttributeRow kDeviceRows[] = {
    {kAttrTimingType,        tValueKind::kI32, kTimingOnDemand,    0, 0, nullptr, false, kTimingTypes},
    {kAttrSampleMode,        tValueKind::kI32, kSampleModeFinite,  0, 0, nullptr, false, kSampleModes},
    {kAttrSampleClockActiveEdge, tValueKind::kI32, 0, 0, 1},
    {kAttrSamplesPerChannel, tValueKind::kU64, 1000, 2, 4294967295.0},
    {kAttrSampleRate,        tValueKind::kF64, 1000, 0.1, 250000, nullptr, true},
    {kAttrSampleClockSource, tValueKind::kText, 0, 0, 0, u"OnboardClock"},
    {kAttrInputBufferSize,   tValueKind::kU64, 0, 0, 4294967295.0},
    {kAttrBufferSizeInSamples, tValueKind::kU64, 0, 0, 4294967295.0},
    {kAttrEveryNSamplesAcquiredInterval, tValueKind::kU64, 0, 0, 4294967295.0},
    {kAttrEveryNSamplesTransferredInterval, tValueKind::kU64, 0, 0, 4294967295.0},
};

// clang-format on

/// The software triggers that the device answers: the attribute of each one's code, the control code
/// that its producer takes for it, and the trigger kind without which the task has nothing for it to fire
/// (0 when it always has). A software trigger without a row has no code attribute, so sending it is
/// refused; one whose trigger the task lacks is a software event that is not enabled, so sending it is
/// refused too.
struct tSoftwareTriggerRow {
  tAttributeID code;
  std::uint32_t control;
  tAttributeID needsKind;
};
constexpr tSoftwareTriggerRow kSoftwareTriggers[] = {
    {kAttrSoftwareStartTriggerCode, nQWMSRL100::kControlFireStartTrigger, 0},
    {kAttrSoftwareReferenceTriggerCode, nQWMSRL100::kControlFireReferenceTrigger, kAttrReferenceTriggerKind},
};

std::u16string decimalText(std::uint32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::span<const tAttributeRow> deviceAttributeRows() { return kDeviceRows; }

// ---- the device

tSimulatedDeviceExpert::tSimulatedDeviceExpert() : _attributes([this](tAttributeID) { markChanged(); }) {}

tSimulatedDeviceExpert::~tSimulatedDeviceExpert() {
  _releaseResources();
  // The channels ask the device for their places while they go.
  _channels.clear();
  for (tDirectionTerminal& stream : _terminals) {
    tStatus2 discarded;
    nQWMSEL200::tStreamFlavorFactory::destroyStreamFlavor(stream.flavor, discarded);
    if (_facade && stream.ready) _facade->releasePrimitiveID(stream.terminal.getPrimitiveID(), discarded);
  }
  for (const tSoftwareTrigger& trigger : _softwareTriggers) {
    tStatus2 destroying;
    if (_facade && trigger.token) _facade->destroySoftwareEvent(trigger.token, destroying);
  }
}

nQWOBK100::tObject* tSimulatedDeviceExpert::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  if (type == nQWMEL200::iTimingExpert::staticGetClass(ignored) ||
      type == nQWMEL200::iBufferExpert::staticGetClass(ignored) ||
      type == nQWMEL200::iResourceController::staticGetClass(ignored) ||
      type == nQWMSEL200::iTerminalProviderExpert::staticGetClass(ignored) ||
      type == nQWMSEL200::iSimulatedTriggeringExpert::staticGetClass(ignored))
    return this;
  return nullptr;
}

iAttribute* tSimulatedDeviceExpert::getNamedAttribute(tAttributeID id,
                                                      const nQWMEL200::tNameList& deviceNames,
                                                      tStatus2& status) {
  // The expert serves one device: a name of another device names no attribute of its.
  if (!_deviceName.empty())
    for (const tCaseInsensitiveWString& name : deviceNames)
      if (!name.empty() && name != _deviceName) return nullptr;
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
  _createSoftwareTriggers(status);
}

void tSimulatedDeviceExpert::_createSoftwareTriggers(tStatus2& status) {
  if (status.isFatal() || !_facade) return;
  try {
    _softwareTriggers.resize(std::size(kSoftwareTriggers));
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  for (std::size_t row = 0; row < std::size(kSoftwareTriggers); ++row) {
    auto* code = _attributes.typed<std::uint32_t>(kSoftwareTriggers[row].code);
    if (!code) continue;
    // The code of a software trigger is the task's software event that fires it.
    const std::uint32_t event = _facade->createSoftwareEvent(status);
    if (status.isFatal()) return;
    _softwareTriggers[row].token = event;
    _softwareTriggers[row].descriptor = _facade->enableSoftwareEvent(event, status);
    code->setDefaultValue(event, status);
  }
  _switchSoftwareTriggers(status);
}

void tSimulatedDeviceExpert::_switchSoftwareTriggers(tStatus2& status) {
  if (status.isFatal() || !_facade) return;
  for (std::size_t row = 0; row < _softwareTriggers.size(); ++row) {
    const std::uint32_t token = _softwareTriggers[row].token;
    const tAttributeID kind = kSoftwareTriggers[row].needsKind;
    if (!token || !kind) continue;
    if (_attributes.value<std::int32_t>(kind, kTriggerNone) == kTriggerNone)
      _facade->disableSoftwareEvent(token, status);
    else
      _facade->enableSoftwareEvent(token, status);
  }
}

void tSimulatedDeviceExpert::setSampleProducer(std::uint32_t primitiveID, tStatus2& status) {
  if (status.isFatal()) return;
  for (std::size_t row = 0; row < _softwareTriggers.size(); ++row) {
    nQWMEL200::tSoftwareEventDescriptor* descriptor = _softwareTriggers[row].descriptor;
    if (!descriptor) continue;
    // The descriptor is the runtime's control request: the primitive, then its code.
    descriptor->firstRuntimeWord = static_cast<std::int32_t>(primitiveID);
    descriptor->secondRuntimeWord = kSoftwareTriggers[row].control;
  }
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
  nQWMEL200::tNameVector portLines;
  const bool listedByProduct = _checkPhysicalChannels(configurations.front(), portLines, status);
  if (status.isFatal()) return nullptr;
  if (_deviceGUID != configurations.front().getComponentGUIDRef(own).value) {
    _deviceGUID = configurations.front().getComponentGUIDRef(own).value;
    tStatus2 naming;
    if (auto* configuration = nQWMSAI100::getTVCConfigInstanceNoDelay(u"", naming))
      configuration->getDeviceConfiguration().getDeviceIdentifier(_deviceGUID, _deviceName, naming);
  }
  std::unique_ptr<tSimulatedChannelExpert> channel = tSimulatedChannelExpert::create(
      *this, channelName, configurations.front().getPhysicalChannelNameVtrRef(own), listedByProduct,
      portLines, status);
  if (!channel) return nullptr;
  try {
    _channels.push_back(std::move(channel));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
  markChanged();
  return _channels.back().get();
}

bool tSimulatedDeviceExpert::_checkPhysicalChannels(
    const nQWMEL200::tPhysicalChannelConfiguration& configuration, nQWMEL200::tNameVector& portLines,
    tStatus2& status) {
  tStatus2 own;
  // A module, a bank or a smaller device has other channels than the device's families hold: its
  // product's physical channels (with their aliases) say which.
  std::vector<nQWTVC100::tPhysicalChannelInfo> listed;
  tStatus2 listing;
  if (auto* hardware = nQWMSAI100::getTVCConfigInstanceNoDelay(u"", listing))
    hardware->getCapabilityAccess().getDevicePhysicalChannels(configuration.getComponentGUIDRef(own).value,
                                                              listed, listing);
  const auto isChannel = [&](std::u16string_view name) {
    const std::u16string_view device = devicePart(name);
    const tCaseInsensitiveWString channel(device.empty() ? name : name.substr(device.size() + 1));
    if (listed.empty()) return isPhysicalChannelOfDevice(name);
    if (!isAnalogChannelName(channel.view()) && !isPhysicalChannelOfDevice(name)) return false;
    return std::any_of(listed.begin(), listed.end(), [&](const nQWTVC100::tPhysicalChannelInfo& record) {
      const std::vector<tCaseInsensitiveWString>& aliases = record.getAliases();
      if (record.getName() != channel && std::find(aliases.begin(), aliases.end(), channel) == aliases.end())
        return false;
      // A port stands for the lines that the product lists of it.
      if (record.isComposite()) portLines = record.getExpansionList();
      return true;
    });
  };
  for (const tCaseInsensitiveWString& each : configuration.getPhysicalChannelNameVtrRef(own)) {
    if (isChannel(each.view())) continue;
    const tCaseInsensitiveWString& device = configuration.getEndpointDeviceIdentifierRef(own);
    const std::u16string named = device.empty() ? each.str() : device.str() + u"/" + each.str();
    raise(status, kErrorPhysicalChannelNotOnDevice, {{kUsagePhysicalChannel, named}});
    return false;
  }
  return !listed.empty();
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

void tSimulatedDeviceExpert::beginVerification(tStatus2& status) {
  // Before a task of several devices looks its devices up in the store to synchronise them.
  _refuseWhenDeviceGone(status);
  _takeNewName(status);
  for (const auto& channel : _channels) channel->fetchScale(status);
  _switchSoftwareTriggers(status);
}

std::uint32_t tSimulatedDeviceExpert::_lookUpName(tCaseInsensitiveWString& name) const {
  // Only a device that was configured when the channels were made on it can have gone since, and only
  // this machine's configuration tells.
  if (_deviceGUID.isNull() || _deviceName.empty()) return kNameUnknown;
  std::u16string task, host;
  describeHoldingTask(_facade, task, host);
  if (!host.empty()) return kNameUnknown;
  tStatus2 finding;
  nQWTVC100::tTVCConfiguration* configuration = nQWMSAI100::getTVCConfigInstanceNoDelay(u"", finding);
  if (!configuration) return kNameUnknown;
  configuration->getDeviceConfiguration().getDeviceIdentifier(_deviceGUID, name, finding);
  return finding.isFatal() ? kDeviceGone : kNameFound;
}

void tSimulatedDeviceExpert::_refuseWhenDeviceGone(tStatus2& status) {
  tCaseInsensitiveWString name;
  if (status.isFatal() || _lookUpName(name) != kDeviceGone) return;
  std::u16string task, host;
  describeHoldingTask(_facade, task, host);
  raise(status, kErrorDeviceNotFound,
        {{kUsageDevice, _deviceName.view()}, {kUsageTaskName, std::u16string_view{task}}});
}

void tSimulatedDeviceExpert::_takeNewName(tStatus2& status) {
  // A device renamed in the configuration is the same device: the task's verification names it anew, so
  // that the devices that follow it in a task find it under that name.
  tCaseInsensitiveWString name;
  if (status.isNotFatal() && _lookUpName(name) == kNameFound && !name.empty()) _deviceName = name;
}

void tSimulatedDeviceExpert::verify(tStatus2& status) {
  if (status.isFatal()) return;
  // A task whose device was taken from the configuration cannot run again.
  _refuseWhenDeviceGone(status);
  for (const auto& channel : _channels) channel->verify(status);
  _verifyOneChannelPerCounter(status);
  _verifyOneOutputPerLine(status);
  _verifyTimingType(status);
  _verifyEveryNSamplesEvents(status);
  // Change detection buffers the changes of the lines as they come, at the pace of the task's stream.
  const std::int32_t timingType = _attributes.value<std::int32_t>(kAttrTimingType, kTimingOnDemand);
  const bool onDemand = !isClocked(timingType) && timingType != kTimingChangeDetection;
  if (_hasChannels(nQWMSEL200::kStreamInput)) _sizeInputBuffer(onDemand, status);
  _setUpTerminal(nQWMSEL200::kStreamInput, onDemand, status);
  _setUpTerminal(nQWMSEL200::kStreamOutput, onDemand, status);
  _verifyEventsCanOccur(onDemand, status);
}

void tSimulatedDeviceExpert::endVerification(tStatus2&) {}

void tSimulatedDeviceExpert::_verifyEveryNSamplesEvents(tStatus2& status) const {
  if (status.isFatal()) return;
  // The device moves one side of a task's buffer: an input acquires into it, an output transfers from it.
  // An event on the other side would count the samples of this one as if they were its own.
  const struct {
    tAttributeID interval;
    nQWMSEL200::tStreamDirection without;
    tStatusCode refusal;
  } events[] = {
      {kAttrEveryNSamplesAcquiredInterval, nQWMSEL200::kStreamInput, kErrorAcquiredSamplesEventUnsupported},
      {kAttrEveryNSamplesTransferredInterval, nQWMSEL200::kStreamOutput,
       kErrorTransferredSamplesEventUnsupported},
  };
  for (const auto& event : events) {
    const std::uint64_t samples = _attributes.value<std::uint64_t>(event.interval, 0);
    if (samples == 0 || _hasChannels(event.without) || _channels.empty()) continue;
    return raise(
        status, event.refusal,
        {{kUsageAttribute, nQWKVRF100::tPropertyID{event.interval}}, {kUsageRequestedValue, samples}});
  }
}

void tSimulatedDeviceExpert::_verifyEventsCanOccur(bool onDemand, tStatus2& status) const {
  if (status.isFatal() || _channels.empty()) return;
  // The buffer counts the samples that pass through it: without one nothing counts them, and an interval
  // longer than the buffer would have the samples overwritten before the event came.
  const struct {
    tAttributeID interval;
    nQWMSEL200::tStreamDirection direction;
    tAttributeID bufferSize;
  } events[] = {
      {kAttrEveryNSamplesAcquiredInterval, nQWMSEL200::kStreamInput, kAttrInputBufferSize},
      {kAttrEveryNSamplesTransferredInterval, nQWMSEL200::kStreamOutput, kAttrBufferSizeInSamples},
  };
  const std::int32_t timingType = _attributes.value<std::int32_t>(kAttrTimingType, kTimingOnDemand);
  for (const auto& event : events) {
    const std::uint64_t samples = _attributes.value<std::uint64_t>(event.interval, 0);
    if (samples == 0 || !_hasChannels(event.direction)) continue;
    // An output's buffer that the first write sizes is checked at that write's verification.
    const bool singlePoint = !onDemand && _isSinglePoint();
    if (onDemand || singlePoint) {
      const tAttributeID rulesOut = singlePoint ? kAttrSampleMode : kAttrTimingType;
      const std::int32_t value = singlePoint ? kSampleModeSinglePoint : timingType;
      return raise(status, kErrorValueOutOfRange,
                   {{kUsageAttribute, nQWKVRF100::tPropertyID{event.interval}},
                    {kUsageRequestedValue, samples},
                    {kUsageAttribute, nQWKVRF100::tPropertyID{rulesOut}},
                    {kUsageAttributeValue, nQWKVRF100::tEnumProperty{rulesOut, value}}});
    }
    const std::uint64_t size = _attributes.value<std::uint64_t>(event.bufferSize, 0);
    if (size != 0 && samples > size)
      return raise(status, kErrorValueOutOfRange,
                   {{kUsageAttribute, nQWKVRF100::tPropertyID{event.interval}},
                    {kUsageRequestedValue, samples},
                    {kUsageMaximum, size}});
  }
  if (_attributes.value<std::uint32_t>(kAttrSignalEventObserver, kNoObserver) == kNoObserver) return;
  const std::int32_t signal = _attributes.value<std::int32_t>(kAttrSignalEventSignal, kSignalSampleClock);
  const bool noReference =
      signal == kSignalReferenceTrigger &&
      _attributes.value<std::int32_t>(kAttrReferenceTriggerKind, kTriggerNone) == kTriggerNone;
  // A task timed on demand has no clock and no triggers; the other signals need their timing or channels.
  if (timingType == kTimingOnDemand || noReference ||
      _heardSignal() == nQWMSRL100::tPacedTriggering::kNothing) {
    const tAttributeID rulesOut = noReference ? kAttrReferenceTriggerKind : kAttrTimingType;
    const std::int32_t value = noReference ? kTriggerNone : timingType;
    return raise(status, kErrorValueOutOfRange,
                 {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrSignalEventSignal}},
                  {kUsageRequestedValue, nQWKVRF100::tEnumProperty{kAttrSignalEventSignal, signal}},
                  {kUsageAttribute, nQWKVRF100::tPropertyID{rulesOut}},
                  {kUsageAttributeValue, nQWKVRF100::tEnumProperty{rulesOut, value}}});
  }
}

void tSimulatedDeviceExpert::_verifyTimingType(tStatus2& status) const {
  if (status.isFatal()) return;
  const std::int32_t timingType = _attributes.value<std::int32_t>(kAttrTimingType, kTimingOnDemand);
  for (const tTimingFamily& row : kTimingFamilies) {
    if (row.timingType != timingType) continue;
    for (const auto& channel : _channels)
      if (channel->getKind().family != row.family) return _refuse(kAttrTimingType, status);
  }
  _verifyTrigger(kAttrStartTriggerKind, kAttrDigitalEdgeStartTriggerSource,
                 kAttrAnalogWindowStartTriggerSource, kAttrAnalogWindowStartTriggerFirstLevel,
                 kAttrAnalogWindowStartTriggerSecondLevel, status);
  _verifyTrigger(kAttrReferenceTriggerKind, kAttrDigitalEdgeReferenceTriggerSource,
                 kAttrAnalogWindowReferenceTriggerSource, kAttrAnalogWindowReferenceTriggerFirstLevel,
                 kAttrAnalogWindowReferenceTriggerSecondLevel, status);
  if (timingType == kTimingChangeDetection) _verifyChangeDetectionLines(status);
  if (timingType == kTimingImplicit) _verifyOnePulsePace(status);
  _verifyTerminals(status);
  if (status.isFatal()) return;
  // The device looks for a start trigger's condition in the samples of a clocked input; a read on demand
  // starts at once, so an analog or pattern start trigger there would never be acted on.
  const std::int32_t start = _attributes.value<std::int32_t>(kAttrStartTriggerKind, kTriggerNone);
  if ((start == kTriggerAnalogEdge || start == kTriggerAnalogWindow || start == kTriggerDigitalPattern) &&
      !isClocked(timingType)) {
    return raise(status, kErrorValueOutOfRange,
                 {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrStartTriggerKind}},
                  {kUsageRequestedValue, nQWKVRF100::tEnumProperty{kAttrStartTriggerKind, start}},
                  {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrTimingType}},
                  {kUsageAttributeValue, nQWKVRF100::tEnumProperty{kAttrTimingType, timingType}}});
  }
  // A reference trigger ends a finite run, after its pretrigger samples and at least one more. The refusal
  // names the sample mode that the trigger cannot end, or the most pretrigger samples that the run allows.
  const std::int32_t reference = _attributes.value<std::int32_t>(kAttrReferenceTriggerKind, kTriggerNone);
  if (reference == kTriggerNone) return;
  // The device looks for it in the samples of a clocked input; without one nothing would end the run.
  if (!isClocked(timingType) || !_hasChannels(nQWMSEL200::kStreamInput)) {
    return raise(status, kErrorValueOutOfRange,
                 {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrReferenceTriggerKind}},
                  {kUsageRequestedValue, nQWKVRF100::tEnumProperty{kAttrReferenceTriggerKind, reference}},
                  {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrTimingType}},
                  {kUsageAttributeValue, nQWKVRF100::tEnumProperty{kAttrTimingType, timingType}}});
  }
  const std::int32_t mode = _attributes.value<std::int32_t>(kAttrSampleMode, kSampleModeFinite);
  if (mode != kSampleModeFinite) {
    return raise(status, kErrorValueOutOfRange,
                 {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrReferenceTriggerKind}},
                  {kUsageRequestedValue, nQWKVRF100::tEnumProperty{kAttrReferenceTriggerKind, reference}},
                  {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrSampleMode}},
                  {kUsageAttributeValue, nQWKVRF100::tEnumProperty{kAttrSampleMode, mode}}});
  }
  const std::uint32_t pretrigger = _attributes.value<std::uint32_t>(kAttrPretriggerSamples, 0);
  const std::uint64_t samples = _attributes.value<std::uint64_t>(kAttrSamplesPerChannel, 0);
  if (pretrigger >= samples)
    refuseSetting(status, {}, kAttrPretriggerSamples, pretrigger,
                  {.maximum = samples ? static_cast<double>(samples - 1) : 0.0});
}

void tSimulatedDeviceExpert::_verifyTrigger(tAttributeID kind, tAttributeID edgeSource,
                                            tAttributeID windowSource, tAttributeID firstLevel,
                                            tAttributeID secondLevel, tStatus2& status) const {
  if (status.isFatal()) return;
  const std::int32_t selected = _attributes.value<std::int32_t>(kind, kTriggerNone);
  if (selected == kTriggerAnalogWindow) {
    // The window lies between the two levels, in either order; two equal levels leave none.
    const double first = _attributes.value<double>(firstLevel, 0),
                 second = _attributes.value<double>(secondLevel, 0);
    if (!(first != second))
      refuseEqualSettings(status, _attributes.channelNames(windowSource), secondLevel, firstLevel, second);
    return;
  }
  if (selected != kTriggerDigitalEdge) return;
  const tCaseInsensitiveWString source = _attributes.value<tCaseInsensitiveWString>(edgeSource, {});
  // A digital edge comes from a terminal: the device's own ("PFI0") or one named with its device
  // ("/Dev1/PFI0"), whose device must be configured and have that terminal.
  if (source.empty())
    return refuseChoice(status, edgeSource, source.view(), ownTerminals(_deviceName.view()));
  _verifyTerminal(edgeSource, source, status);
  // No trigger comes from the task's own signals, at their own terminals or at ones they are exported to.
  // A trigger would wait for itself. The sample clock ticks, and the reference trigger is looked for, only
  // once the start trigger has fired, so neither can fire it, and it has fired once and for all before the
  // reference trigger is looked for. The clock would end the run at its first tick after the pretrigger
  // samples, whatever the signal does.
  for (const auto& [signal, exports] : kTimingSignals)
    _refuseOwnSignal(edgeSource, source, signal, exports, status);
}

void tSimulatedDeviceExpert::_refuseOwnSignal(tAttributeID attribute, const tCaseInsensitiveWString& source,
                                              std::u16string_view signal, tAttributeID exports,
                                              tStatus2& status,
                                              const tCaseInsensitiveWString& channel) const {
  if (status.isNotFatal() && _isOwnSignal(source, signal))
    refuseSetting(status, channel, attribute, source.view());
  if (status.isNotFatal() && _isExportedTo(exports, source))
    refuseEqualSettings(status, channel, attribute, exports, source.view());
}

bool tSimulatedDeviceExpert::_isExportedTo(tAttributeID exports,
                                           const tCaseInsensitiveWString& terminal) const {
  const tCaseInsensitiveWString key(_terminalKey(terminal.view()));
  for (const tCaseInsensitiveWString& exported :
       _attributes.value<std::vector<tCaseInsensitiveWString>>(exports, {}))
    if (tCaseInsensitiveWString(_terminalKey(exported.view())) == key) return true;
  return false;
}

bool tSimulatedDeviceExpert::_isOwnSignal(const tCaseInsensitiveWString& terminal,
                                          std::u16string_view signal) const {
  std::u16string_view name = terminal.view();
  if (!name.empty() && name.front() == u'/') {
    name.remove_prefix(1);
    const std::size_t slash = name.find(u'/');
    if (slash == std::u16string_view::npos ||
        (!_deviceName.empty() && tCaseInsensitiveWString(name.substr(0, slash)) != _deviceName))
      return false;
    name.remove_prefix(slash + 1);
  }
  // An input task's signals are those of the analog input timing engine, an output task's those of the
  // output one.
  const std::u16string own =
      std::u16string(_hasChannels(nQWMSEL200::kStreamInput) ? u"ai/" : u"ao/") + std::u16string(signal);
  return tCaseInsensitiveWString(name) == tCaseInsensitiveWString(own);
}

std::u16string tSimulatedDeviceExpert::_terminalKey(std::u16string_view terminal) const {
  if (terminal.starts_with(u'/')) terminal.remove_prefix(1);
  const std::size_t slash = terminal.find(u'/');
  if (slash != std::u16string_view::npos && !_deviceName.empty() &&
      tCaseInsensitiveWString(std::u16string(terminal.substr(0, slash))) == _deviceName)
    terminal.remove_prefix(slash + 1);
  return std::u16string(terminal);
}

void tSimulatedDeviceExpert::_verifyOneSignalPerExportTerminal(tStatus2& status) const {
  if (status.isFatal()) return;
  // An output terminal carries one signal: a second signal exported to it would drive it against the first.
  struct tDriven {
    tCaseInsensitiveWString terminal;
    tAttributeID exports;
  };
  std::vector<tDriven> driven;
  for (const tAttributeID exports : kExportTerminalAttributes)
    for (const tCaseInsensitiveWString& terminal :
         _attributes.value<std::vector<tCaseInsensitiveWString>>(exports, {})) {
      const tCaseInsensitiveWString key(_terminalKey(terminal.view()));
      const auto first = std::find_if(driven.begin(), driven.end(), [&](const tDriven& each) {
        return each.terminal == key && each.exports != exports;
      });
      if (first != driven.end())
        return refuseEqualSettings(status, {}, exports, first->exports, terminal.view());
      try {
        driven.push_back({key, exports});
      } catch (const std::bad_alloc&) {
        return raise(status, kErrorOutOfMemory);
      }
    }
}

void tSimulatedDeviceExpert::_verifyExportedSignalsExist(tStatus2& status) const {
  if (status.isFatal()) return;
  // A sample clock is exported only by a task that has one (the two sample clocks, and burst handshaking,
  // whose clock paces its bursts), a reference trigger only by a task that sets one; otherwise the terminal
  // would never see it.
  const std::int32_t timingType = _attributes.value<std::int32_t>(kAttrTimingType, kTimingOnDemand);
  const struct {
    tAttributeID exports;
    tAttributeID setting;
    bool exists;
  } signals[] = {
      {kAttrSampleClockExportTerminals, kAttrTimingType,
       isClocked(timingType) || timingType == kTimingBurstHandshaking},
      {kAttrReferenceTriggerExportTerminals, kAttrReferenceTriggerKind,
       _attributes.value<std::int32_t>(kAttrReferenceTriggerKind, kTriggerNone) != kTriggerNone},
  };
  for (const auto& [exports, setting, exists] : signals) {
    const auto terminals = _attributes.value<std::vector<tCaseInsensitiveWString>>(exports, {});
    if (exists || terminals.empty()) continue;
    const std::int32_t value = _attributes.value<std::int32_t>(setting, 0);
    return raise(status, kErrorValueOutOfRange,
                 {{kUsageAttribute, nQWKVRF100::tPropertyID{exports}},
                  {kUsageRequestedValue, terminals.front().view()},
                  {kUsageAttribute, nQWKVRF100::tPropertyID{setting}},
                  {kUsageAttributeValue, nQWKVRF100::tEnumProperty{setting, value}}});
  }
}

void tSimulatedDeviceExpert::_verifyOneChannelPerCounter(tStatus2& status) const {
  if (status.isFatal()) return;
  // A counter measures or generates one signal: a second channel on it would take the first one's.
  for (auto channel = _channels.begin(); channel != _channels.end(); ++channel) {
    if ((*channel)->getKind().family != tChannelFamily::kCounter) continue;
    const auto first = std::find_if(_channels.begin(), channel, [&](const auto& earlier) {
      return earlier->getKind().family == tChannelFamily::kCounter &&
             earlier->getPhysicalChannel() == (*channel)->getPhysicalChannel();
    });
    if (first != channel)
      return raise(status, kErrorValueOutOfRange,
                   {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrPhysicalChannels}},
                    {kUsageRequestedValue, (*channel)->getPhysicalChannel().view()},
                    {kUsageChannelName, (*channel)->getName().view()},
                    {kUsageFirstChannelOfTask, (*first)->getName().view()}});
    // A two-counter method takes the other counter of its pair as well, which no other channel may use,
    // whichever of the two the task names first.
    for (auto earlier = _channels.begin(); earlier != channel; ++earlier) {
      if ((*earlier)->getKind().family != tChannelFamily::kCounter) continue;
      const tSimulatedChannelExpert* twoCounters = channel->get();
      const tSimulatedChannelExpert* other = earlier->get();
      auto companion = twoCounters->companionCounter();
      if (companion.counter.empty() || companion.counter != other->getPhysicalChannel()) {
        std::swap(twoCounters, other);
        companion = twoCounters->companionCounter();
        if (companion.counter.empty() || companion.counter != other->getPhysicalChannel()) continue;
      }
      const tAttributeID method = companion.method;
      return raise(status, kErrorValueOutOfRange,
                   {{kUsageAttribute, nQWKVRF100::tPropertyID{method}},
                    {kUsageRequestedValue, nQWKVRF100::tEnumProperty{method, companion.chosen}},
                    {kUsageAllowedValues, nQWKVRF100::tEnumProperty{method, kCounterMethodLowFrequency}},
                    {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrPhysicalChannels}},
                    {kUsageAttributeValue, companion.counter.view()},
                    {kUsageChannelName, twoCounters->getName().view()},
                    {kUsageFirstChannelOfTask, other->getName().view()}});
    }
  }
}

void tSimulatedDeviceExpert::_verifyOneOutputPerLine(tStatus2& status) const {
  if (status.isFatal()) return;
  // A line takes one value per sample: two outputs that drive it would write against each other, and the
  // value of one of them would be lost.
  const auto drivesLines = [](const tSimulatedChannelExpert& channel) {
    return channel.getKind().family == tChannelFamily::kDigital &&
           channel.getDirection() == nQWMSEL200::kStreamOutput;
  };
  for (auto channel = _channels.begin(); channel != _channels.end(); ++channel) {
    if (!drivesLines(**channel)) continue;
    const std::vector<std::uint32_t>& lines = (*channel)->getLines();
    for (auto line = lines.begin(); line != lines.end(); ++line) {
      const auto drives = [&](const auto& earlier) {
        const std::vector<std::uint32_t>& held = earlier->getLines();
        return drivesLines(*earlier) && earlier->getPort() == (*channel)->getPort() &&
               std::find(held.begin(), held.end(), *line) != held.end();
      };
      const auto first = std::find_if(_channels.begin(), channel, drives);
      const bool twiceInItself = std::find(lines.begin(), line, *line) != line;
      if (first == channel && !twiceInItself) continue;
      const std::u16string name = lineName((*channel)->getPort(), *line);
      if (first == channel)
        return raise(status, kErrorValueOutOfRange,
                     {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrPhysicalChannels}},
                      {kUsageRequestedValue, std::u16string_view(name)},
                      {kUsageChannelName, (*channel)->getName().view()}});
      return raise(status, kErrorValueOutOfRange,
                   {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrPhysicalChannels}},
                    {kUsageRequestedValue, std::u16string_view(name)},
                    {kUsageChannelName, (*channel)->getName().view()},
                    {kUsageFirstChannelOfTask, (*first)->getName().view()}});
    }
  }
}

std::u16string tSimulatedDeviceExpert::lineName(std::uint32_t port, std::uint32_t line) const {
  std::u16string name = _deviceName.str();
  if (!name.empty()) name += u'/';
  return name + u"port" + decimalText(port) + u"/line" + decimalText(line);
}

void tSimulatedDeviceExpert::_verifyOnePulsePace(tStatus2& status) const {
  // Implicit timing paces the task by the pulses of its counter output; a second train of another period
  // or delay would run at the first one's pace, so it is refused naming both channels.
  const tSimulatedChannelExpert* first = nullptr;
  double firstPeriod = 0, firstDelay = 0;
  for (const auto& channel : _channels) {
    double period = 0, delay = 0;
    if (channel->getDirection() != nQWMSEL200::kStreamOutput || !channel->pulseTiming(period, delay))
      continue;
    if (!first) {
      first = channel.get();
      firstPeriod = period;
      firstDelay = delay;
      continue;
    }
    if (period == firstPeriod && delay == firstDelay) continue;
    return raise(status, kErrorValueOutOfRange,
                 {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrTimingType}},
                  {kUsageRequestedValue, nQWKVRF100::tEnumProperty{kAttrTimingType, kTimingImplicit}},
                  {kUsageChannelName, channel->getName().view()},
                  {kUsageFirstChannelOfTask, first->getName().view()}});
  }
}

void tSimulatedDeviceExpert::_verifyChangeDetectionLines(tStatus2& status) const {
  if (status.isFatal()) return;
  // Changes are detected on lines of the task's digital inputs; a task that names none detects nothing.
  using tLines = std::vector<tCaseInsensitiveWString>;
  const tLines rising = _attributes.value<tLines>(kAttrChangeDetectRisingLines, {});
  const tLines falling = _attributes.value<tLines>(kAttrChangeDetectFallingLines, {});
  if (rising.empty() && falling.empty())
    return refuseSetting(status, {}, kAttrChangeDetectRisingLines, std::u16string_view());
  const std::pair<tAttributeID, const tLines*> lists[] = {{kAttrChangeDetectRisingLines, &rising},
                                                          {kAttrChangeDetectFallingLines, &falling}};
  const auto isDigitalInput = [](const auto& channel) {
    return channel->getDirection() == nQWMSEL200::kStreamInput &&
           channel->getKind().family == tChannelFamily::kDigital;
  };
  const auto holds = [&](const tCaseInsensitiveWString& name) {
    return _namesOwnDevice(name.view()) &&
           std::any_of(_channels.begin(), _channels.end(), [&](const auto& channel) {
             return isDigitalInput(channel) && channel->holdsLines(name.view());
           });
  };
  // An entry is a list of the name rules: ranges ("port1/line0:7") and names joined by commas.
  for (const auto& [attribute, entries] : lists)
    for (const tCaseInsensitiveWString& entry : *entries) {
      tStatus2 expanding;
      nQWMUCK100::tNameVector names;
      nQWMUCK100::parseStringToChannelVectorW(entry, names, expanding);
      if (expanding.isNotFatal() && !names.empty() && std::all_of(names.begin(), names.end(), holds))
        continue;
      std::vector<std::u16string> allowed;
      for (const auto& channel : _channels)
        if (isDigitalInput(channel)) allowed.push_back(channel->getPhysicalChannel().str());
      return refuseChoice(status, attribute, entry.view(), allowed);
    }
}

bool tSimulatedDeviceExpert::_namesOwnDevice(std::u16string_view name) const {
  const std::u16string_view device = devicePart(name);
  return device.empty() || _deviceName.empty() || tCaseInsensitiveWString(device) == _deviceName;
}

void tSimulatedDeviceExpert::_verifyTerminals(tStatus2& status) const {
  // A sample clock from a terminal, and a signal exported to one, take terminals of the device's own or of
  // one named with its device, as a digital edge comes from one. The device's own clock needs none.
  const auto* clock = _attributes.typed<tCaseInsensitiveWString>(kAttrSampleClockSource);
  const tCaseInsensitiveWString source = clock ? clock->getCoercedValue() : tCaseInsensitiveWString();
  const bool ownClock = !clock || source.empty() || source == tCaseInsensitiveWString(u"OnboardClock") ||
                        source == clock->getDefaultValue();
  const std::int32_t timingType = _attributes.value<std::int32_t>(kAttrTimingType, kTimingOnDemand);
  if ((isClocked(timingType) || timingType == kTimingBurstHandshaking) && !ownClock) {
    _verifyTerminal(kAttrSampleClockSource, source, status);
    // The task's own sample clock cannot tick without a clock; its start trigger fires once, and its
    // reference trigger only after the clock has made the pretrigger samples. None of them can be the
    // clock, at its own terminal or at one that it is exported to.
    for (const auto& [signal, exports] : kTimingSignals)
      _refuseOwnSignal(kAttrSampleClockSource, source, signal, exports, status);
  }
  for (const tAttributeID exports : kExportTerminalAttributes)
    for (const tCaseInsensitiveWString& terminal :
         _attributes.value<std::vector<tCaseInsensitiveWString>>(exports, {})) {
      if (status.isFatal()) return;
      _verifyTerminal(exports, terminal, status);
      // An oscillator of a device drives terminals but takes no signal.
      if (status.isNotFatal() &&
          nQWLZB220::isOwnSource(nQWLZB220::splitTerminalName(terminal.view()).terminal))
        refuseSetting(status, {}, exports, terminal.view());
      // The timing engine drives the terminals of its own signals: an export there would drive one with
      // itself, or feed a clock or trigger of the task from another that waits for it.
      if (status.isNotFatal() &&
          std::any_of(std::begin(kTimingSignals), std::end(kTimingSignals),
                      [&](const auto& own) { return _isOwnSignal(terminal, own.signal); }))
        refuseSetting(status, {}, exports, terminal.view());
    }
  _verifyOneSignalPerExportTerminal(status);
  _verifyExportedSignalsExist(status);
  // A pulse train given in ticks, generated or measured, counts them on its timebase: the device's own, or
  // a terminal of a device.
  for (const auto& channel : _channels) {
    if (status.isFatal()) return;
    const tChannelKind& kind = channel->getKind();
    const auto counted = std::find_if(std::begin(kTickSources), std::end(kTickSources), [&](const auto& row) {
      return row.direction == kind.direction && row.type == kind.type;
    });
    if (counted == std::end(kTickSources)) continue;
    tStatus2 looking;
    const auto* timebase = nQWOBK100::classCast<nQWMEL200::tAttribute<tCaseInsensitiveWString>>(
        channel->getAttribute(counted->attribute, looking));
    if (!timebase) continue;
    const tCaseInsensitiveWString& ticks = timebase->getCoercedValue();
    if (ticks.empty() || ticks == tCaseInsensitiveWString(u"OnboardClock") ||
        ticks == timebase->getDefaultValue())
      continue;
    _verifyTerminal(counted->attribute, ticks, status, channel->getName());
    // A trigger of the task fires once: its terminal gives no train of ticks to count.
    for (const auto& [signal, exports] : kTriggerSignals)
      _refuseOwnSignal(counted->attribute, ticks, signal, exports, status, channel->getName());
  }
}

namespace {

/// The configured device of that name, with the configuration that holds it; the all-zero GUID when no
/// configuration names it.
tSSGUID configuredDevice(std::u16string_view device, nQWTVC100::tTVCConfiguration*& configuration) {
  tStatus2 looking;
  configuration = nQWMSAI100::getTVCConfigInstanceNoDelay(u"", looking);
  if (!configuration) return {};
  const tSSGUID found = configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(
      tCaseInsensitiveWString(device), looking);
  return looking.isFatal() ? tSSGUID{} : found;
}

}  // namespace

void tSimulatedDeviceExpert::_verifyTerminal(tAttributeID attribute, const tCaseInsensitiveWString& source,
                                             tStatus2& status, const tCaseInsensitiveWString& channel) const {
  if (status.isFatal()) return;
  std::u16string_view device = _deviceName.view(), terminal = source.view();
  if (!terminal.empty() && terminal.front() == u'/') {
    terminal.remove_prefix(1);
    const std::size_t slash = terminal.find(u'/');
    device = terminal.substr(0, slash);
    terminal = slash == std::u16string_view::npos ? std::u16string_view() : terminal.substr(slash + 1);
  } else if (device.empty()) {
    // A device that no configuration names has no catalogue entry to hold its own terminals against.
    return;
  }
  nQWTVC100::tTVCConfiguration* configuration = nullptr;
  const tSSGUID found = configuredDevice(device, configuration);
  if (found == tSSGUID{})
    return refuseTerminal(status, kErrorDeviceNotFound, attribute, source, device, channel);
  tStatus2 looking;
  // The terminals of a product that the catalogue lists; one that it does not list is taken as it is.
  const nQWLZB220::tTerminalFamily* family =
      nQWLZB220::findTerminalFamily(configuration->getDeviceConfiguration().getProductNumber(found, looking));
  if (looking.isNotFatal() && family && !nQWLZB220::hasTerminal(*family, terminal)) {
    // "Dev1/PFI0" is a terminal of this device's own named so, not PFI0 of Dev1: the report says how
    // that one is written.
    const std::u16string meant = terminal.find(u'/') != std::u16string_view::npos
                                     ? nQWKVRS100::terminalWithLeadingSlash(source.view())
                                     : std::u16string();
    refuseTerminal(status, kErrorTerminalNotFound, attribute, source, device, channel, meant);
  }
}

// The size the timing needs becomes the attribute's default: a size that the user or the task's logging
// set stays, and when they give it back the default is what the device sized.
void tSimulatedDeviceExpert::_sizeInputBuffer(bool onDemand, tStatus2& status) {
  if (status.isFatal()) return;
  std::uint64_t size = 0;
  if (!onDemand && !_isSinglePoint()) {
    const bool finite =
        _attributes.value<std::int32_t>(kAttrSampleMode, kSampleModeFinite) == kSampleModeFinite;
    size = finite ? _attributes.value<std::uint64_t>(kAttrSamplesPerChannel, 0)
                  : nQWMSEL200::getDefaultContinuousBufferSize(_attributes.value<double>(kAttrSampleRate, 0),
                                                               status);
  }
  _attributes.setDeviceDefault(kAttrInputBufferSize, size, status);
}

bool tSimulatedDeviceExpert::makesPulsesFromSettings() const {
  return _attributes.value<std::int32_t>(kAttrTimingType, kTimingOnDemand) == kTimingImplicit;
}

bool tSimulatedDeviceExpert::_isSinglePoint() const {
  return _attributes.value<std::int32_t>(kAttrSampleMode, kSampleModeFinite) == kSampleModeSinglePoint;
}

bool tSimulatedDeviceExpert::_hasChannels(nQWMSEL200::tStreamDirection direction) const {
  return std::any_of(_channels.begin(), _channels.end(),
                     [&](const auto& channel) { return channel->getDirection() == direction; });
}

void tSimulatedDeviceExpert::_setUpTerminal(nQWMSEL200::tStreamDirection direction, bool onDemand,
                                            tStatus2& status) {
  if (status.isFatal() || !_hasChannels(direction)) return;
  tDirectionTerminal& stream = _terminals[direction];
  nQWMSEL200::tTerminal& terminal = stream.terminal;
  if (!stream.ready) {
    const std::uint32_t id = _facade ? _facade->allocatePrimitiveID(status) : 0;
    if (status.isFatal()) return;
    std::int32_t code = 0;
    terminal.setEnvironment(nQWHXT100::tEnvironmentID(kLocalEnvironment, "", &code));
    terminal.setPrimitiveID(id);
    stream.ready = true;
    _changed = 1;
  }
  // Clocked streams are buffered, but for single points; an output only once its buffer has a size (from
  // the user or the first write), and until then each write goes straight to the running device.
  const bool input = direction == nQWMSEL200::kStreamInput;
  const bool buffered = !onDemand && !_isSinglePoint() &&
                        (input || _attributes.value<std::uint64_t>(kAttrBufferSizeInSamples, 0) > 0);
  if (!stream.flavor || nQWMSEL200::isBufferedStreamFlavor(stream.flavor) != buffered) {
    using nQWMSEL200::tStreamFlavorFactory;
    nQWMSEL200::iStreamFlavor* flavor =
        input ? (buffered ? tStreamFlavorFactory::createBufferInputStreamFlavor(status)
                          : tStreamFlavorFactory::createInputStreamFlavor(status))
              : (buffered ? tStreamFlavorFactory::createBufferOutputStreamFlavor(status)
                          : tStreamFlavorFactory::createOutputStreamFlavor(status));
    if (status.isFatal()) return;
    tStreamFlavorFactory::destroyStreamFlavor(stream.flavor, status);
    stream.flavor = flavor;
    terminal.setStreamFlavorPtr(flavor);
    _changed = 1;
  }
  std::uint32_t width = 0;
  for (const auto& channel : _channels)
    if (channel->getDirection() == direction) width += channel->getSampleWidth();
  // A buffer whose frames the kernel side cannot hold is refused now, not when the task commits.
  if (buffered && width) {
    const tAttributeID size = input ? kAttrInputBufferSize : kAttrBufferSizeInSamples;
    const std::uint64_t samples = _attributes.value<std::uint64_t>(size, 0);
    const std::uint64_t largest = nQWMSRL100::kLargestBufferInBytes / width;
    if (samples > largest)
      return raise(status, kErrorValueOutOfRange,
                   {{kUsageAttribute, nQWKVRF100::tPropertyID{size}},
                    {kUsageRequestedValue, samples},
                    {kUsageMaximum, largest}});
  }
  const double rate = onDemand ? 0.0 : actualSampleRate(_attributes.value<double>(kAttrSampleRate, 0));
  if (width != terminal.getRawDataWidth() || rate != terminal.getSampleRate()) _changed = 1;
  terminal.setRawDataWidth(width);
  terminal.setSampleRate(rate);
}

std::uint32_t tSimulatedDeviceExpert::getTerminals(nQWMSEL200::tTerminalAdder& terminals,
                                                   std::uint32_t& changed, tStatus2& status) {
  if (status.isFatal()) return 0;
  const std::uint32_t previous = _changed;
  for (auto direction : {nQWMSEL200::kStreamInput, nQWMSEL200::kStreamOutput})
    if (_terminals[direction].ready && _hasChannels(direction))
      terminals.add(&_terminals[direction].terminal, status);
  changed |= _changed;
  _changed = 0;
  return previous;
}

std::uint32_t tSimulatedDeviceExpert::getChannelOffset(const tSimulatedChannelExpert& channel) const {
  std::uint32_t offset = 0;
  for (const auto& held : _channels) {
    if (held.get() == &channel) break;
    if (held->getDirection() == channel.getDirection()) offset += held->getSampleWidth();
  }
  return offset;
}

tSimulatedChannelExpert* tSimulatedDeviceExpert::findChannel(const tCaseInsensitiveWString& name) const {
  for (const auto& held : _channels)
    if (held->getName() == name) return held.get();
  return nullptr;
}

tSimulatedChannelExpert* tSimulatedDeviceExpert::findNamedChannel(
    const tCaseInsensitiveWString& source) const {
  if (tSimulatedChannelExpert* named = findChannel(source)) return named;
  for (const auto& held : _channels)
    if (held->isNamed(source)) return held.get();
  return nullptr;
}

/// The attributes of one trigger: its kind, its analog edge and its analog window.
struct tSimulatedDeviceExpert::tTriggerRow {
  tAttributeID kind;
  tAttributeID edgeSource, edgeSlope, edgeLevel;
  tAttributeID windowSource, windowFirst, windowSecond, windowCondition;
  tAttributeID patternLines, pattern, patternCondition;
};

namespace {

constexpr std::int32_t kFallingSlope = kEdgeFalling;

}  // namespace

nQWMSRL100::tPacedTriggering::tTrigger tSimulatedDeviceExpert::_trigger(const tTriggerRow& row,
                                                                        tStatus2& status) const {
  const std::int32_t kind = _attributes.value<std::int32_t>(row.kind, kTriggerNone);
  if (status.isFatal()) return {};
  if (kind == kTriggerAnalogEdge || kind == kTriggerAnalogWindow) return _analogTrigger(row, kind, status);
  if (kind == kTriggerDigitalPattern) return _patternTrigger(row, status);
  // A digital edge comes from a line of the device that changes as the run starts; none fires at once.
  return {};
}

nQWMSRL100::tPacedTriggering::tTrigger tSimulatedDeviceExpert::_analogTrigger(const tTriggerRow& row,
                                                                              std::int32_t kind,
                                                                              tStatus2& status) const {
  using tPaced = nQWMSRL100::tPacedTriggering;
  tPaced::tTrigger trigger;
  const bool edge = kind == kTriggerAnalogEdge;
  const tAttributeID sourceID = edge ? row.edgeSource : row.windowSource;
  const tCaseInsensitiveWString source = _attributes.channelNames(sourceID);
  // A source named with another device's name is none of this device's channels, whatever its own part.
  const bool ownDevice = _namesOwnDevice(source.view());
  if (!ownDevice) {
    nQWTVC100::tTVCConfiguration* configuration = nullptr;
    const std::u16string_view device = devicePart(source.view());
    if (configuredDevice(device, configuration) == tSSGUID{}) {
      refuseTerminal(status, kErrorDeviceNotFound, sourceID, source, device, {});
      return trigger;
    }
  }
  std::uint32_t channel = 0;
  for (const auto& held : _channels) {
    if (!ownDevice) break;
    if (held->getDirection() != nQWMSEL200::kStreamInput) continue;
    if (held->getKind().coding == tSampleCoding::kAnalog16 && held->isNamed(source)) {
      trigger.channel = channel;
      if (edge) {
        trigger.kind = _attributes.value<std::int32_t>(row.edgeSlope, 0) == kFallingSlope
                           ? tPaced::kFallingEdge
                           : tPaced::kRisingEdge;
        // The signal never leaves the range that its channel measures over, so a level beyond it is never
        // crossed.
        const double level = _attributes.value<double>(row.edgeLevel, 0);
        double minimum = 0, maximum = 0;
        held->measuredRange(minimum, maximum);
        if (!(level >= minimum && level <= maximum))
          refuseSetting(status, held->getName(), row.edgeLevel, level, {minimum, maximum});
        trigger.low = trigger.high = held->rawCode(level);
      } else {
        trigger.kind = _attributes.value<std::int32_t>(row.windowCondition, 0) == kWindowLeaving
                           ? tPaced::kLeavingWindow
                           : tPaced::kEnteringWindow;
        // A window wholly beyond the range that the channel measures over is never entered nor left.
        const double firstLevel = _attributes.value<double>(row.windowFirst, 0);
        const double secondLevel = _attributes.value<double>(row.windowSecond, 0);
        double minimum = 0, maximum = 0;
        held->measuredRange(minimum, maximum);
        if (!(std::fmax(firstLevel, secondLevel) >= minimum && std::fmin(firstLevel, secondLevel) <= maximum))
          refuseSetting(status, held->getName(), row.windowFirst, firstLevel, {minimum, maximum});
        const std::int32_t first = held->rawCode(firstLevel);
        const std::int32_t second = held->rawCode(secondLevel);
        trigger.low = std::min(first, second);
        trigger.high = std::max(first, second);
      }
      return trigger;
    }
    ++channel;
  }
  // The source must be one of the analog inputs that the task reads on this device.
  std::vector<std::u16string> inputs;
  for (const auto& held : _channels)
    if (held->getDirection() == nQWMSEL200::kStreamInput &&
        held->getKind().coding == tSampleCoding::kAnalog16)
      inputs.emplace_back(held->getName().view());
  refuseChoice(status, sourceID, source.view(), inputs);
  return trigger;
}

nQWMSRL100::tPacedTriggering::tTrigger tSimulatedDeviceExpert::_patternTrigger(const tTriggerRow& row,
                                                                               tStatus2& status) const {
  using tPaced = nQWMSRL100::tPacedTriggering;
  tPaced::tTrigger trigger;
  auto* linesAttribute = _attributes.typed<std::vector<tCaseInsensitiveWString>>(row.patternLines);
  const std::vector<tCaseInsensitiveWString> lines =
      linesAttribute ? linesAttribute->getCoercedValue() : std::vector<tCaseInsensitiveWString>{};
  const tCaseInsensitiveWString pattern = _attributes.value<tCaseInsensitiveWString>(row.pattern, {});
  // The refusals name the lines beside the pattern: which of the two does not fit shows only together.
  std::vector<std::u16string> named;
  for (const auto& line : lines) named.emplace_back(line.view());
  // One character per line, in the order of the lines: 1 high, 0 low, X either.
  if (pattern.view().size() != lines.size() ||
      pattern.view().find_first_not_of(u"01Xx") != std::u16string_view::npos) {
    raise(status, kErrorValueOutOfRange,
          {{kUsageAttribute, nQWKVRF100::tPropertyID{row.pattern}},
           {kUsageRequestedValue, pattern.view()},
           {kUsageAttribute, nQWKVRF100::tPropertyID{row.patternLines}},
           {kUsageAttributeValue, named}});
    return trigger;
  }
  std::uint32_t channel = 0;
  // A line named with another device's name is no line of this device's inputs.
  const bool ownDevice =
      std::all_of(lines.begin(), lines.end(), [&](const auto& line) { return _namesOwnDevice(line.view()); });
  for (const auto& held : _channels) {
    if (!ownDevice) break;
    if (held->getDirection() != nQWMSEL200::kStreamInput) continue;
    std::uint32_t mask = 0, value = 0, bit = 0;
    std::size_t found = 0;
    for (; found < lines.size() && held->lineBit(lines[found].view(), bit); ++found) {
      const char16_t wanted = pattern.view()[found];
      if (wanted == u'X' || wanted == u'x') continue;
      mask |= 1u << bit;
      if (wanted == u'1') value |= 1u << bit;
    }
    if (!lines.empty() && found == lines.size()) {
      trigger.kind = _attributes.value<std::int32_t>(row.patternCondition, kPatternConditionMatches) ==
                             kPatternConditionDiffers
                         ? tPaced::kPatternDiffers
                         : tPaced::kPatternMatches;
      trigger.channel = channel;
      trigger.mask = mask;
      trigger.pattern = value;
      return trigger;
    }
    ++channel;
  }
  // The lines must be among the digital inputs that the task reads on this device.
  std::vector<std::u16string> read;
  for (const auto& held : _channels)
    if (held->getDirection() == nQWMSEL200::kStreamInput && held->getKind().coding == tSampleCoding::kPort32)
      read.emplace_back(held->getPhysicalChannel().view());
  refuseChoice(status, row.patternLines, named, read);
  return trigger;
}

void tSimulatedDeviceExpert::_refuse(tAttributeID id, tStatus2& status) const {
  // The report gives the value that the attribute holds, whatever its type.
  using nQWMEL200::tChannelNameAttributeSerializationStrategy;
  if (auto* text = _attributes.typed<tCaseInsensitiveWString, tChannelNameAttributeSerializationStrategy>(id))
    return refuseSetting(status, {}, id, text->getCoercedValue().view());
  if (auto* text = _attributes.typed<tCaseInsensitiveWString>(id))
    return refuseSetting(status, {}, id, text->getCoercedValue().view());
  if (auto* number = _attributes.typed<std::int32_t>(id))
    return refuseSetting(status, {}, id, number->getCoercedValue());
  if (auto* number = _attributes.typed<std::uint32_t>(id))
    return refuseSetting(status, {}, id, number->getCoercedValue());
  if (auto* number = _attributes.typed<std::uint64_t>(id))
    return refuseSetting(status, {}, id, number->getCoercedValue());
  if (auto* number = _attributes.typed<double>(id))
    return refuseSetting(status, {}, id, number->getCoercedValue());
  auto* named = nQWOBK100::classCast<nQWMEL200::tAttributeBase>(_attributes.find(id));
  named ? named->setStatusAndDescription(kErrorValueOutOfRange, status)
        : raise(status, kErrorValueOutOfRange);
}

nQWMSRL100::tPacedTriggering tSimulatedDeviceExpert::getSimulatedTriggering(tStatus2& status) const {
  static constexpr tTriggerRow kStart{kAttrStartTriggerKind,
                                      kAttrAnalogEdgeStartTriggerSource,
                                      kAttrAnalogEdgeStartTriggerSlope,
                                      kAttrAnalogEdgeStartTriggerLevel,
                                      kAttrAnalogWindowStartTriggerSource,
                                      kAttrAnalogWindowStartTriggerFirstLevel,
                                      kAttrAnalogWindowStartTriggerSecondLevel,
                                      kAttrAnalogWindowStartTriggerCondition,
                                      kAttrDigitalPatternStartTriggerLines,
                                      kAttrDigitalPatternStartTriggerPattern,
                                      kAttrDigitalPatternStartTriggerCondition};
  static constexpr tTriggerRow kReference{kAttrReferenceTriggerKind,
                                          kAttrAnalogEdgeReferenceTriggerSource,
                                          kAttrAnalogEdgeReferenceTriggerSlope,
                                          kAttrAnalogEdgeReferenceTriggerLevel,
                                          kAttrAnalogWindowReferenceTriggerSource,
                                          kAttrAnalogWindowReferenceTriggerFirstLevel,
                                          kAttrAnalogWindowReferenceTriggerSecondLevel,
                                          kAttrAnalogWindowReferenceTriggerCondition,
                                          kAttrDigitalPatternReferenceTriggerLines,
                                          kAttrDigitalPatternReferenceTriggerPattern,
                                          kAttrDigitalPatternReferenceTriggerCondition};
  nQWMSRL100::tPacedTriggering triggering;
  if (status.isFatal()) return triggering;
  triggering.start = _trigger(kStart, status);
  triggering.reference = _trigger(kReference, status);
  if (_attributes.value<std::int32_t>(kAttrReferenceTriggerKind, kTriggerNone) != kTriggerNone)
    triggering.pretrigger = _attributes.value<std::uint32_t>(kAttrPretriggerSamples, 0);
  triggering.observer = _attributes.value<std::uint32_t>(kAttrSignalEventObserver, kNoObserver);
  triggering.heard = _heardSignal();
  // With implicit timing a pulse train runs from its channel's settings, not from written pulses; timed on
  // demand, a counter output makes one pulse of its settings per run.
  const std::int32_t timingType = _attributes.value<std::int32_t>(kAttrTimingType, kTimingOnDemand);
  if (timingType == kTimingImplicit || timingType == kTimingOnDemand)
    for (const auto& channel : _channels)
      if (channel->getDirection() == nQWMSEL200::kStreamOutput &&
          channel->pulseTiming(triggering.pulsePeriod, triggering.initialDelay))
        break;
  return triggering;
}

std::u16string tSimulatedDeviceExpert::getTriggerMaster(bool reference) const {
  // A digital edge from another device's export of the same trigger: "/Dev1/ai/StartTrigger".
  const tAttributeID kind = reference ? kAttrReferenceTriggerKind : kAttrStartTriggerKind;
  if (_attributes.value<std::int32_t>(kind, kTriggerNone) != kTriggerDigitalEdge) return {};
  const tCaseInsensitiveWString source = _attributes.value<tCaseInsensitiveWString>(
      reference ? kAttrDigitalEdgeReferenceTriggerSource : kAttrDigitalEdgeStartTriggerSource, {});
  std::u16string_view name = source.view();
  if (!name.starts_with(u'/')) return {};
  name.remove_prefix(1);
  const std::size_t slash = name.find(u'/');
  if (slash == std::u16string_view::npos) return {};
  const tCaseInsensitiveWString device(name.substr(0, slash));
  const tCaseInsensitiveWString signal(reference ? u"ai/ReferenceTrigger" : u"ai/StartTrigger");
  if (device.empty() || device == _deviceName || tCaseInsensitiveWString(name.substr(slash + 1)) != signal)
    return {};
  return std::u16string(device.view());
}

nQWMSRL100::tPacedTriggering::tHeard tSimulatedDeviceExpert::_heardSignal() const {
  using tPaced = nQWMSRL100::tPacedTriggering;
  switch (_attributes.value<std::int32_t>(kAttrSignalEventSignal, kSignalSampleClock)) {
    case kSignalStartTrigger:
      return tPaced::kStartTrigger;
    case kSignalReferenceTrigger:
      return tPaced::kReferenceTrigger;
    case kSignalChangeDetectionEvent:
      // Every sample of the byte pattern differs from the one before: each is a change.
      return _attributes.value<std::int32_t>(kAttrTimingType, kTimingOnDemand) == kTimingChangeDetection
                 ? tPaced::kEveryFrame
                 : tPaced::kNothing;
    case kSignalCounterOutputEvent: {
      // Each pulse specification that a counter output takes is one pulse.
      const bool pulses = std::any_of(_channels.begin(), _channels.end(), [](const auto& channel) {
        return channel->getKind().family == tChannelFamily::kCounter &&
               channel->getDirection() == nQWMSEL200::kStreamOutput;
      });
      return pulses ? tPaced::kEveryTakenFrame : tPaced::kNothing;
    }
    default:
      return tPaced::kEveryFrame;
  }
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
    // A task that runs again and again keeps only its latest steps.
    if (_steps.size() > kKeptDeviceSteps) _steps.pop_front();
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tSimulatedDeviceExpert::_reserveChannels(tStatus2& status) {
  if (status.isFatal()) return;
  // The channels that one signal occupies are the analog ones, the counters and the lines that an output
  // drives, each held by its own name whether a port or the line named it. Inputs may read a line
  // together, and a navigation channel is a stream of the device's own.
  std::vector<tCaseInsensitiveWString> held;
  std::u16string task, host;
  try {
    for (const auto& channel : _channels) {
      const tChannelFamily family = channel->getKind().family;
      if (family == tChannelFamily::kAnalogInput || family == tChannelFamily::kAnalogOutput ||
          family == tChannelFamily::kCounter)
        held.push_back(channel->getPhysicalChannel());
      // A two-counter method holds the other counter of its pair as well.
      if (auto companion = channel->companionCounter(); !companion.counter.empty())
        held.push_back(std::move(companion.counter));
      if (family == tChannelFamily::kDigital && channel->getDirection() == nQWMSEL200::kStreamOutput)
        for (std::uint32_t line : channel->getLines())
          held.push_back(tCaseInsensitiveWString(lineName(channel->getPort(), line)));
    }
    describeHoldingTask(_facade, task, host);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  reservePhysicalChannels(this, host, _deviceGUID, held, task, status);
}

void tSimulatedDeviceExpert::_reserveExportTerminals(tStatus2& status) {
  if (status.isFatal() || _deviceName.empty()) return;
  // A terminal carries one signal, whichever task drives it.
  std::vector<tExportTerminal> held;
  std::u16string task, host;
  try {
    for (const tAttributeID exports : kExportTerminalAttributes)
      for (const tCaseInsensitiveWString& terminal :
           _attributes.value<std::vector<tCaseInsensitiveWString>>(exports, {})) {
        std::u16string key = _terminalKey(terminal.view());
        if (key.find(u'/') == std::u16string::npos) key = _deviceName.str() + u"/" + key;
        held.push_back({tCaseInsensitiveWString(key), terminal.str(), exports, _exportedSignal(exports)});
      }
    describeHoldingTask(_facade, task, host);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  reserveExportTerminals(this, _facade, host, held, task, status);
}

std::u16string tSimulatedDeviceExpert::_exportedSignal(tAttributeID exports) const {
  const std::u16string device = u"/" + _deviceName.str() + u"/";
  const std::u16string engine = _hasChannels(nQWMSEL200::kStreamInput) ? u"ai/" : u"ao/";
  for (const auto& [signal, exporting] : kTimingSignals)
    if (exporting == exports) return device + engine + std::u16string(signal);
  // The other signals have no terminal of the timing engine: they go by the setting that exports them, as
  // its reports name it.
  return device + u"ExportTerminals" + decimalText(exports);
}

void tSimulatedDeviceExpert::_releaseResources() {
  // The settings that the device ran with read back as that once the task lets the device go.
  if (_holdsResources) _attributes.keepDeviceValues();
  _holdsResources = false;
  releasePhysicalChannels(this);
  releaseExportTerminals(this);
}

void tSimulatedDeviceExpert::applySettings(tStatus2& status) { _record(tDeviceStep::kApplySettings, status); }
void tSimulatedDeviceExpert::reserve(tStatus2& status) {
  _refuseWhenDeviceGone(status);
  _reserveChannels(status);
  _reserveExportTerminals(status);
  // A refused reserve holds nothing.
  if (status.isFatal()) _releaseResources();
  _holdsResources = status.isNotFatal();
  _record(tDeviceStep::kReserve, status);
}
void tSimulatedDeviceExpert::commit(tStatus2& status) { _record(tDeviceStep::kCommit, status); }
void tSimulatedDeviceExpert::start(tStatus2& status) {
  // A task committed before its device was taken from the configuration does not start on it.
  _refuseWhenDeviceGone(status);
  _record(tDeviceStep::kStart, status);
}
void tSimulatedDeviceExpert::stop(tStatus2& status) { _record(tDeviceStep::kStop, status); }
void tSimulatedDeviceExpert::uncommit(tStatus2& status) { _record(tDeviceStep::kUncommit, status); }
void tSimulatedDeviceExpert::unreserve(tStatus2& status) {
  _releaseResources();
  _record(tDeviceStep::kUnreserve, status);
}
void tSimulatedDeviceExpert::abort(tStatus2& status) {
  _releaseResources();
  _record(tDeviceStep::kAbort, status);
}
// A task that falls back is reserved still: it keeps its channels and terminals until it is unreserved or
// aborted, so that no other task takes them under it.
void tSimulatedDeviceExpert::fallBack(tStatus2& status) { _record(tDeviceStep::kFallBack, status); }

}  // namespace nQWSIMDEV100
