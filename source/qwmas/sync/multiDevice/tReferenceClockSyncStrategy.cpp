/*
 * Holds two strategies for analog-input devices that differ in how a follower gets its clock. The
 * first locks followers to a 10 MHz reference clock; the second decides for each follower between
 * the master's timebase and a reference clock. In both, beginVerify passes the export lists to
 * verifySharingOneClock, chooseClock names the master, and routeClock writes the terminal and rate
 * to the followers' timing experts. Both choosers set clock and timebase to the same device, and
 * the routing relies on that device's index and GUID belonging together.
 */
#include "qwmas/sync/multiDevice/tReferenceClockSyncStrategy.h"

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/general.h"
#include "qwkvra/synchronizationValues.h"
#include "qwmarlet/raise.h"
#include "qwmas/sync/multiDevice/driverValues.h"
#include "qwmel/interfaces/experts.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tReferenceClockSyncStrategy);
QW_DEFINE_CLASS(tMixedSyncStrategy);

using nQWMEL200::iTimingExpert;
using tText = tCaseInsensitiveWString;

namespace {

constexpr double kReferenceClockRate = 10'000'000.0;
// In the mixed strategy this is also the rate of the reference clock, since there the followers'
// terminal is the master's 20 MHz timebase.
constexpr double kTimebaseRate = 20'000'000.0;
// These names are plain text for supportsStrategy, so the compiler does not notice when a class is
// renamed and its string is not.
constexpr const char* kMasterTimebaseStrategy = "nQWMAS100::tMasterTimebaseSyncStrategy";
constexpr const char* kReferenceClockStrategy = "nQWMAS100::tReferenceClockSyncStrategy";

// The device "Dev1" and the terminal "10MHzRefClock" give "/Dev1/10MHzRefClock".
tText deviceTerminal(const tText& device, std::u16string_view terminal) {
  return u"/" + std::u16string(device.data(), device.size()) + u"/" + std::u16string(terminal);
}

}  // namespace

// ---- the reference clock

bool tReferenceClockSyncStrategy::isApplicable(tStatus2& status) {
  return areAnalogInputsOnOneBusFamily(status);
}

// Has no list for kTimebase: the terminals of 8814 go to the clock device here, but to the
// timebase device in the mixed strategy.
void tReferenceClockSyncStrategy::beginVerify(tStatus2& status) {
  static constexpr tExportedList kLists[] = {
      {kAttrStartTriggerExportTerminals, tListDevice::kStartTrigger},
      {kAttrReferenceTriggerExportTerminals, tListDevice::kReferenceTrigger},
      {kAttrSampleClockExportTerminals, tListDevice::kClock},
      {kAttrExportTerminals8814, tListDevice::kClock},
  };
  verifySharingOneClock({.checkChassisFirst = true,
                         .checkClockRank = false,
                         .referenceTriggerFirst = true,
                         .exportedLists = kLists},
                        status);
}

void tReferenceClockSyncStrategy::chooseClock(nQWLZB220::iTerminalUtilities&, const tGUIDVector& guids,
                                              const tTimingExpertVector&, tSharedTrigger& clock,
                                              tSharedTrigger& timebase, tStatus2& status) {
  // An empty device list has no front element, so the outputs stay unchanged.
  if (status.isFatal() || guids.empty()) return;
  // The first device gives the reference clock.
  clock.hasMaster = true;
  clock.deviceIndex = 0;
  clock.deviceGUID = guids.front();
  timebase = clock;
}

void tReferenceClockSyncStrategy::routeClock(const tSharedTrigger& clock, const tGUIDVector& guids,
                                             const tTimingExpertVector& experts, tStatus2& status) {
  if (status.isFatal()) return;
  const tText name = deviceName(clock.deviceGUID, status);
  // One device on PXI is enough to choose the backplane clock for all followers.
  const bool backplane = isAnyDeviceOnPXIBus(guids, status);
  if (status.isFatal()) return;
  const tText terminal = backplane ? tText(u"PXI_Clk10") : deviceTerminal(name, u"10MHzRefClock");
  for (std::size_t index = 0; index < guids.size() && index < experts.size() && status.isNotFatal();
       ++index) {
    // The index counts only when hasMaster is set. The master is skipped with either terminal, so
    // its reference clock source is not written here, even when the others use "PXI_Clk10".
    if (clock.hasMaster && clock.deviceIndex == index) continue;
    writeClockSource(*experts[index], kAttrReferenceClockSource, kAttrReferenceClockRate, terminal,
                     kReferenceClockRate, {}, true, status);
  }
}

// ---- the mix

bool tMixedSyncStrategy::isApplicable(tStatus2& status) { return areAnalogInputsOnOneBusFamily(status); }

void tMixedSyncStrategy::beginVerify(tStatus2& status) {
  static constexpr tExportedList kLists[] = {
      {kAttrStartTriggerExportTerminals, tListDevice::kStartTrigger},
      {kAttrReferenceTriggerExportTerminals, tListDevice::kReferenceTrigger},
      {kAttrSampleClockExportTerminals, tListDevice::kClock},
      {kAttrExportTerminals5719, tListDevice::kTimebase},
      {kAttrExportTerminals8814, tListDevice::kTimebase},
  };
  verifySharingOneClock({.checkChassisFirst = true, .referenceTriggerFirst = true, .exportedLists = kLists},
                        status);
}

// Either a sample clock source outside the allowed value decides the master by rank, or the
// devices' strategy lists decide it.
void tMixedSyncStrategy::chooseClock(nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                                     const tTimingExpertVector& experts, tSharedTrigger& clock,
                                     tSharedTrigger& timebase, tStatus2& status) {
  if (status.isFatal() || guids.empty()) return;
  if (isAnyDeviceOnPXIBus(guids, status)) checkPXIDeviceAttribute9001(guids, status);
  const tCollectedValues<tText> clocks = collectStringAttributeValues(
      experts, kAttrSampleClockSource, {tText(u"ai/SampleClockTimebase")}, status);
  // With no collected value there is nothing to rank, and no master is chosen.
  if (status.isFatal() || clocks.values.empty()) return;
  if (!clocks.allAllowed) {
    // Only the first collected source is passed on to decide the master.
    chooseClockByRank(utilities, guids, experts, clocks.values.front(), clock, status);
    timebase = clock;
    return;
  }
  // The first device that can give its timebase to others is the master.
  const std::vector<nQWMEL200::iDeviceExpertAccessor*> devices = rootDevices(status);
  // The lowest index wins: if device 0 does not list the strategy but 1 and 2 do, device 1 becomes
  // master. If none lists it, `timebase` keeps the values it came in with.
  for (std::uint32_t index = 0; index < devices.size() && index < guids.size() && status.isNotFatal();
       ++index) {
    if (!supportsStrategy(*devices[index], kMasterTimebaseStrategy, status)) continue;
    timebase.hasMaster = true;
    timebase.deviceIndex = index;
    timebase.deviceGUID = guids[index];
    break;
  }
  // Keeps both roles on one device, as the branch above does.
  clock = timebase;
}

// Gives every device a role and then each follower the master's 20 MHz terminal, as a timebase or
// as a reference clock.
void tMixedSyncStrategy::routeClock(const tSharedTrigger& timebase, const tGUIDVector& guids,
                                    const tTimingExpertVector& experts, tStatus2& status) {
  if (status.isFatal()) return;
  const tText terminal = deviceTerminal(deviceName(timebase.deviceGUID, status), u"20MHzTimebase");
  const std::vector<nQWMEL200::iDeviceExpertAccessor*> devices = rootDevices(status);
  for (std::size_t index = 0;
       index < guids.size() && index < experts.size() && index < devices.size() && status.isNotFatal();
       ++index) {
    iTimingExpert& expert = *experts[index];
    const bool master = timebase.hasMaster && timebase.deviceIndex == index;
    // The role is written before the master is skipped, so the master gets one too.
    if (auto* role = findTyped<std::int32_t>(expert, kAttrTimebaseRole, status))
      writeAsDriverValue(*role, master ? kSyncRoleMaster : kSyncRoleFollower, status);
    if (master || status.isFatal()) continue;
    static constexpr std::u16string_view kOverridden[] = {u"OnboardClock", u"20MHzTimebase",
                                                          u"MasterTimebase"};
    // The order matters for a device that lists both strategies: it takes the terminal as its
    // sample clock timebase. A device that lists neither gets only its role.
    if (supportsStrategy(*devices[index], kMasterTimebaseStrategy, status))
      writeClockSource(expert, kAttrSampleClockTimebaseSource, kAttrSampleClockTimebaseRate, terminal,
                       kTimebaseRate, kOverridden, false, status);
    else if (supportsStrategy(*devices[index], kReferenceClockStrategy, status))
      writeClockSource(expert, kAttrReferenceClockSource, kAttrReferenceClockRate, terminal, kTimebaseRate,
                       {}, true, status);
  }
}

}  // namespace nQWMAS100
