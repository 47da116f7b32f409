#include "qwmas/sync/multiDevice/tMasterTimebaseSyncStrategy.h"

#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/synchronizationValues.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwkvra/usages/general.h"
#include "qwlzb2u/terminalUtilities.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/sync/multiDevice/driverValues.h"
#include "qwmel/interfaces/experts.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tMasterTimebaseSyncStrategy);

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWMEL200::iTimingExpert;
using nQWMEL200::kValueStateUserDesired;
using tText = tCaseInsensitiveWString;

namespace {

constexpr double kTimebaseRate = 20'000'000.0;
/// Converters faster than this many samples per second run in a mode of their own.
constexpr std::uint64_t kFastConverterRate = 1'000'000;

const tText kDefaultTimebase(u"20MHzTimebase");
const tText kDefaultSampleClock(u"ai/SampleClockTimebase");
const tText kOnboardClock(u"OnboardClock");

bool contains(const tText& text, std::u16string_view part) {
  return nQWKVRS100::tLocaleConsideringWideStringComparitor::find(text.data(), text.size(), 0, part.data(),
                                                                  part.size()) != tText::npos;
}

/// A source on a line of the trigger cable or backplane, or on a device's PFI line: it fixes no device.
bool namesALine(const tText& source) {
  return contains(source, u"QLNK") || contains(source, u"PFI") || contains(source, u"PXI_Trig") ||
         contains(source, u"PXI_Star");
}

void raiseMissing(tAttributeID id, tStatus2& status) {
  raise(status, kErrorMissingObject, {{kUsageAttribute, tPropertyID{id}}});
}

}  // namespace

bool tMasterTimebaseSyncStrategy::isApplicable(tStatus2& status) {
  return isApplicableToTimebaseSharing(status);
}

bool tMasterTimebaseSyncStrategy::isApplicableToTimebaseSharing(tStatus2& status) {
  if (status.isFatal()) return false;
  const tGUIDVector& guids = rootGUIDs();
  const tTimingExpertVector experts = rootTimingExperts(status);
  if (status.isFatal() || guids.empty() || guids.size() != experts.size()) return false;
  if (iChannelManager* channels = getChannelManager()) {
    tAttributeList types;
    channels->getChannelAttributes(kAttrChannelType, types, status);
    if (status.isFatal()) return false;
    for (nQWMEL200::iAttribute* attribute : types) {
      auto* type = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(attribute);
      if (!type) return false;
      if (auto* retrieval = type->getRetrievalStrategy()) retrieval->retrieve(*type, status);
      if (status.isFatal() || type->getCoercedValue() != kChannelTypeAnalogInput) return false;
    }
  }
  return areAllDevicesOnOneBusFamily(guids, status);
}

void tMasterTimebaseSyncStrategy::beginVerify(tStatus2& status) {
  if (status.isFatal()) return;
  tBaseSyncStrategy::beginVerify(status);
  const tGUIDVector guids = rootGUIDs();
  const tTimingExpertVector experts = rootTimingExperts(status);
  checkAttribute4935(experts, status);
  nQWLZB220::iTerminalUtilities* utilities = createTerminalUtilities(status);
  if (status.isFatal() || !utilities) return;
  // The rank kept from earlier verifications belongs to the devices it was taken from.
  if (_rankedDevices != guids) {
    _timebaseMaxRank = 0;
    _timebaseMaxRankIndex = 0;
    try {
      _rankedDevices = guids;
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
    }
  }
  checkChannelAttribute6177(status);
  tSharedTrigger clock, timebase, start, reference;
  chooseTimebaseMaster(*utilities, guids, experts, clock, timebase, status);
  if (status.isNotFatal() && !clock.hasMaster && clock.deviceIndex < experts.size()) {
    auto* rank = findTyped<std::int32_t>(*experts[clock.deviceIndex], kAttrTimebaseRank, status);
    if (!rank && status.isNotFatal()) raiseMissing(kAttrTimebaseRank, status);
    if (rank && rank->getUserDesiredValue() != _timebaseMaxRank)
      raise(status, kErrorClockDeviceNotTimebaseMaster);
  }
  bool referenceConfigured = false;
  shareStartTrigger(timebase, *utilities, guids, experts, start, status);
  shareReferenceTrigger(start, *utilities, guids, experts, referenceConfigured, reference, status);
  routeMasterTimebase(timebase, guids, experts, status);
  applyStartTriggerToFollowers(start, guids, experts, status);
  propagateAttribute5189(getShadowedTimingAttributes(), experts, status);
  if (referenceConfigured && status.isNotFatal()) {
    applyReferenceTriggerToFollowers(reference, guids, experts, status);
    tAttributeList channelAttributes;
    if (iChannelManager* channels = getChannelManager()) {
      tNameList names;
      channels->getChannelNamesWithAttribute(kAttrChannelSetting6283, names, status);
      if (!names.empty())
        channels->getChannelAttributes(names, kAttrChannelSetting6283, channelAttributes, status);
    }
    alignChannelAttribute188B(rootDevices(status), channelAttributes, status);
  }
  checkAttribute4966(experts, status);
  const std::uint32_t clockIndex = clock.hasMaster ? timebase.deviceIndex : clock.deviceIndex;
  distributeExportedTerminals(getShadowedTimingAttributes(), *utilities, guids, experts, clockIndex,
                              timebase.deviceIndex, start.deviceIndex, reference.deviceIndex, status);
  writeCopyToAllDevices<std::uint32_t>(kAttrTimingSetting8784, experts, status);
  writeCopyToAllDevices<std::int32_t>(kAttrTimingSetting8783, experts, status);
  destroyTerminalUtilities(utilities, status);
  if (status.isNotFatal()) setMasterIndices(clockIndex, start.deviceIndex, reference.deviceIndex);
}

void tMasterTimebaseSyncStrategy::chooseClockByRank(nQWLZB220::iTerminalUtilities& utilities,
                                                    const tGUIDVector& guids,
                                                    const tTimingExpertVector& experts,
                                                    const tText& clockSource, tSharedTrigger& clock,
                                                    tStatus2& status) {
  findGreatestAttribute10592(experts, _timebaseMaxRank, _timebaseMaxRankIndex, status);
  if (status.isFatal() || _timebaseMaxRankIndex >= guids.size()) return;
  findTerminalOwnerFromDevice(utilities, guids, clockSource, guids[_timebaseMaxRankIndex], clock, status);
  if (status.isFatal()) return;
  if (!clock.hasMaster) {
    clock.deviceIndex = _timebaseMaxRankIndex;
    clock.deviceGUID = guids[_timebaseMaxRankIndex];
  }
  if (namesALine(clockSource)) clock.hasMaster = false;
}

void tMasterTimebaseSyncStrategy::chooseTimebaseMaster(nQWLZB220::iTerminalUtilities& utilities,
                                                       const tGUIDVector& guids,
                                                       const tTimingExpertVector& experts,
                                                       tSharedTrigger& clock, tSharedTrigger& timebase,
                                                       tStatus2& status) {
  if (status.isFatal() || guids.empty()) return;
  if (isAnyDeviceOnPXIBus(guids, status)) checkPXIDeviceAttribute9001(guids, status);
  const tCollectedValues<tText> timebases =
      collectStringAttributeValues(experts, kAttrSampleClockTimebaseSource, {kDefaultTimebase}, status);
  const tCollectedValues<tText> clocks =
      collectStringAttributeValues(experts, kAttrSampleClockSource, {kDefaultSampleClock}, status);
  if (status.isFatal() || timebases.values.empty() || clocks.values.empty()) return;
  if (timebases.allAllowed && clocks.allAllowed) {
    // Nobody chose a clock: the first device gives its timebase to the others.
    timebase.hasMaster = true;
    timebase.deviceIndex = 0;
    timebase.deviceGUID = guids.front();
    clock = timebase;
    return;
  }
  if (timebases.allAllowed) {
    chooseClockByRank(utilities, guids, experts, clocks.values.front(), clock, status);
    timebase = clock;
    return;
  }
  findTerminalOwnerFromDevice(utilities, guids, timebases.values.front(), guids.front(), timebase, status);
  if (clocks.allAllowed) {
    clock = timebase;
    clock.hasMaster = true;
    return;
  }
  chooseClockByRank(utilities, guids, experts, clocks.values.front(), clock, status);
}

void tMasterTimebaseSyncStrategy::routeMasterTimebase(const tSharedTrigger& timebase,
                                                      const tGUIDVector& guids,
                                                      const tTimingExpertVector& experts, tStatus2& status) {
  if (status.isFatal()) return;
  const tText name = deviceName(timebase.deviceGUID, status);
  if (status.isFatal()) return;
  const tText terminal = u"/" + std::u16string(name.data(), name.size()) + u"/20MHzTimebase";
  for (std::size_t index = 0; index < guids.size() && index < experts.size() && status.isNotFatal();
       ++index) {
    iTimingExpert& expert = *experts[index];
    const bool master = timebase.hasMaster && timebase.deviceIndex == index;
    if (auto* role = findTyped<std::int32_t>(expert, kAttrTimebaseRole, status))
      writeAsDriverValue(*role, master ? kSyncRoleMaster : kSyncRoleFollower, status);
    if (master || status.isFatal()) continue;
    auto* source = findTyped<tText>(expert, kAttrSampleClockTimebaseSource, status);
    auto* rate = findTyped<double>(expert, kAttrSampleClockTimebaseRate, status);
    if (status.isFatal()) return;
    if (!source) return raiseMissing(kAttrSampleClockTimebaseSource, status);
    if (!rate) return raiseMissing(kAttrSampleClockTimebaseRate, status);
    if (source->getValueState() == kValueStateUserDesired) {
      const tText& chosen = source->getUserDesiredValue();
      // A follower whose user chose another device's timebase keeps it.
      if (!(chosen == kOnboardClock) && !(chosen == kDefaultTimebase)) continue;
      source->revertToDefault(status);
    }
    writeAsDriverValue(*source, terminal, status);
    writeAsDriverValue(*rate, kTimebaseRate, status);
  }
}

void tMasterTimebaseSyncStrategy::distributeExportedTerminals(
    nQWMEL200::iAttributeProvider& provider, nQWLZB220::iTerminalUtilities& utilities,
    const tGUIDVector& guids, const tTimingExpertVector& experts, std::uint32_t clockIndex,
    std::uint32_t timebaseIndex, std::uint32_t startIndex, std::uint32_t referenceIndex, tStatus2& status) {
  const struct {
    tAttributeID id;
    std::uint32_t defaultIndex;
  } lists[] = {
      {kAttrExportTerminals1412, startIndex},
      {kAttrExportTerminals1424, referenceIndex},
      {kAttrSampleClockExportTerminals, clockIndex},
      {kAttrExportTerminals5719, timebaseIndex},
  };
  for (const auto& [id, defaultIndex] : lists)
    distributeTerminalList(id, provider, utilities, guids, experts, defaultIndex, status);
}

void tMasterTimebaseSyncStrategy::alignChannelAttribute188B(
    const std::vector<nQWMEL200::iDeviceExpertAccessor*>& devices,
    const nQWMEL200::tAttributeList& channelAttributes, tStatus2& status) {
  if (status.isFatal() || devices.empty()) return;
  std::vector<bool> fast;
  try {
    fast.reserve(devices.size());
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  bool disagree = false;
  for (nQWMEL200::iDeviceExpertAccessor* device : devices) {
    auto* rate = nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(
        device->getAttribute(kAttrBufferSetting8970, status));
    if (status.isFatal()) return;
    if (!rate) return raiseMissing(kAttrBufferSetting8970, status);
    if (auto* retrieval = rate->getRetrievalStrategy()) retrieval->retrieve(*rate, status);
    if (status.isFatal()) return;
    fast.push_back(rate->getCoercedValue() > kFastConverterRate);
    if (fast.size() > 1 && fast.back() != fast[fast.size() - 2]) disagree = true;
  }
  if (!disagree) return;
  for (std::size_t index = 0; index < channelAttributes.size() && status.isNotFatal(); ++index) {
    auto* setting = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(channelAttributes[index]);
    if (!setting) continue;
    if (setting->getValueState() != kValueStateUserDesired)
      writeAsDriverValue(*setting, kChannelSetting6283Aligned, status);
  }
}

}  // namespace nQWMAS100
