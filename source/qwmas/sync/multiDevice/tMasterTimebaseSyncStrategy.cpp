/*
 * Runs a multi-device task from one device's 20 MHz timebase. beginVerify passes the options to
 * verifySharingOneClock; chooseClock and routeClock forward to chooseTimebaseMaster, which fills
 * the clock and timebase records, and routeMasterTimebase, which writes roles and follower
 * sources. Separately, alignChannelsToConverters collects a channel setting and has it aligned
 * when the devices' converters are partly fast and partly slow.
 */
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

// A source equal to this or to the sample-clock default below counts as no choice by the user in
// chooseTimebaseMaster.
const tText kDefaultTimebase(u"20MHzTimebase");
const tText kDefaultSampleClock(u"ai/SampleClockTimebase");

void raiseMissing(tAttributeID id, tStatus2& status) {
  raise(status, kErrorMissingObject, {{kUsageAttribute, tPropertyID{id}}});
}

}  // namespace

bool tMasterTimebaseSyncStrategy::isApplicable(tStatus2& status) {
  return areAnalogInputsOnOneBusFamily(status);
}

void tMasterTimebaseSyncStrategy::beginVerify(tStatus2& status) {
  static constexpr tExportedList kLists[] = {
      {kAttrStartTriggerExportTerminals, tListDevice::kStartTrigger},
      {kAttrReferenceTriggerExportTerminals, tListDevice::kReferenceTrigger},
      {kAttrSampleClockExportTerminals, tListDevice::kClock},
      {kAttrExportTerminals5719, tListDevice::kTimebase},
  };
  verifySharingOneClock({.alignConverterModes = true, .exportedLists = kLists}, status);
}

void tMasterTimebaseSyncStrategy::chooseClock(nQWLZB220::iTerminalUtilities& utilities,
                                              const tGUIDVector& guids, const tTimingExpertVector& experts,
                                              tSharedTrigger& clock, tSharedTrigger& timebase,
                                              tStatus2& status) {
  chooseTimebaseMaster(utilities, guids, experts, clock, timebase, status);
}

void tMasterTimebaseSyncStrategy::routeClock(const tSharedTrigger& timebase, const tGUIDVector& guids,
                                             const tTimingExpertVector& experts, tStatus2& status) {
  routeMasterTimebase(timebase, guids, experts, status);
}

void tMasterTimebaseSyncStrategy::alignChannelsToConverters(tStatus2& status) {
  nQWMEL200::tAttributeList channelAttributes;
  // Without a channel manager the list stays empty. The device rates are then still read and
  // checked, but no channel is written.
  if (iChannelManager* channels = getChannelManager()) {
    tNameList names;
    channels->getChannelNamesWithAttribute(kAttrChannelSetting6283, names, status);
    if (!names.empty())
      channels->getChannelAttributes(names, kAttrChannelSetting6283, channelAttributes, status);
  }
  alignChannelAttribute188B(rootDevices(status), channelAttributes, status);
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
  // Guards the front() calls below, which need at least one value in each list.
  if (status.isFatal() || timebases.values.empty() || clocks.values.empty()) return;
  if (timebases.allAllowed && clocks.allAllowed) {
    // Nobody chose a clock: the first device gives its timebase to the others.
    timebase.hasMaster = true;
    timebase.deviceIndex = 0;
    timebase.deviceGUID = guids.front();
    clock = timebase;
    return;
  }
  // Only a sample clock was chosen: the ranked search picks its device, and the timebase comes
  // from the same one.
  if (timebases.allAllowed) {
    chooseClockByRank(utilities, guids, experts, clocks.values.front(), clock, status);
    timebase = clock;
    return;
  }
  // A timebase was chosen, so its owner is looked up as seen from the first device.
  findTerminalOwnerFromDevice(utilities, guids, timebases.values.front(), guids.front(), timebase, status);
  // The clock takes over the timebase's device, but is marked as having a master even when the
  // timebase record has none.
  if (clocks.allAllowed) {
    clock = timebase;
    clock.hasMaster = true;
    return;
  }
  // With both chosen, the two records are filled independently and may name different devices.
  chooseClockByRank(utilities, guids, experts, clocks.values.front(), clock, status);
}

void tMasterTimebaseSyncStrategy::routeMasterTimebase(const tSharedTrigger& timebase,
                                                      const tGUIDVector& guids,
                                                      const tTimingExpertVector& experts, tStatus2& status) {
  if (status.isFatal()) return;
  const tText name = deviceName(timebase.deviceGUID, status);
  if (status.isFatal()) return;
  // For a master called "Dev1" this gives "/Dev1/20MHzTimebase", the name each follower is pointed
  // at.
  const tText terminal = u"/" + std::u16string(name.data(), name.size()) + u"/20MHzTimebase";
  for (std::size_t index = 0; index < guids.size() && index < experts.size() && status.isNotFatal();
       ++index) {
    iTimingExpert& expert = *experts[index];
    // Without a master no index matches, so every device, the first included, becomes a follower.
    const bool master = timebase.hasMaster && timebase.deviceIndex == index;
    // The role is written before the master is skipped, since the master needs its role too. A
    // device without this attribute is still routed.
    if (auto* role = findTyped<std::int32_t>(expert, kAttrTimebaseRole, status))
      writeAsDriverValue(*role, master ? kSyncRoleMaster : kSyncRoleFollower, status);
    if (master || status.isFatal()) continue;
    static constexpr std::u16string_view kOverridden[] = {u"OnboardClock", u"20MHzTimebase"};
    writeClockSource(expert, kAttrSampleClockTimebaseSource, kAttrSampleClockTimebaseRate, terminal,
                     kTimebaseRate, kOverridden, false, status);
  }
}

void tMasterTimebaseSyncStrategy::alignChannelAttribute188B(
    const std::vector<nQWMEL200::iDeviceExpertAccessor*>& devices,
    const nQWMEL200::tAttributeList& channelAttributes, tStatus2& status) {
  if (status.isFatal() || devices.empty()) return;
  std::vector<bool> fast;
  try {
    // Reserving one entry per device means the later push_back calls need no allocation, so
    // running out of memory can only show here, where it becomes a status error instead of an
    // exception.
    fast.reserve(devices.size());
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  bool disagree = false;
  for (nQWMEL200::iDeviceExpertAccessor* device : devices) {
    auto* rate = nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(
        device->getAttribute(kAttrBufferSetting8970, status));
    if (status.isFatal()) return;
    // Every device must have this rate; a missing one fails the method before any channel is
    // touched.
    if (!rate) return raiseMissing(kAttrBufferSetting8970, status);
    if (auto* retrieval = rate->getRetrievalStrategy()) retrieval->retrieve(*rate, status);
    if (status.isFatal()) return;
    // The limit itself is still slow: 1,000,000 gives false and 1,250,000 gives true.
    fast.push_back(rate->getCoercedValue() > kFastConverterRate);
    // Comparing neighbours is enough: if no device differs from the one before it, all are alike.
    // For fast, fast, slow the third entry sets the flag.
    if (fast.size() > 1 && fast.back() != fast[fast.size() - 2]) disagree = true;
  }
  // When all converters are on the same side of the limit, the channels keep their settings.
  if (!disagree) return;
  for (std::size_t index = 0; index < channelAttributes.size() && status.isNotFatal(); ++index) {
    auto* setting = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(channelAttributes[index]);
    // An attribute of another type is passed over without an error.
    if (!setting) continue;
    // The channel at the last device's place keeps the user's choice but reports the aligned mode.
    if (index == devices.size() - 1 && fast.back() &&
        setting->getUserDesiredValue() == kChannelSetting6283Value12546)
      setting->setCoercedValue(kChannelSetting6283Aligned, status);
    // A value the user set is not overwritten by the driver's; channels in any other state take
    // the aligned mode.
    if (setting->getValueState() != kValueStateUserDesired)
      writeAsDriverValue(*setting, kChannelSetting6283Aligned, status);
  }
}

}  // namespace nQWMAS100
