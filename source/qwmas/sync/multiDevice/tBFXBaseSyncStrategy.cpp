/*
 * Runs the checks that multifunction-device strategies place around the choice of a shared clock,
 * and picks the clock's device by timebase rank. beginClockChoice has to come first, because it
 * drops the kept rank when the root devices changed; chooseClockByRank then raises that rank, and
 * checkClockDevice compares the chosen device with it. writeClockSource points a follower at the
 * shared clock while respecting what the user set. The small second strategy accepts a task with
 * several root devices only to fail its verification.
 */
#include "qwmas/sync/multiDevice/tBFXBaseSyncStrategy.h"

#include <algorithm>
#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/attributes/objects.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/reporting.h"
#include "qwlzb2u/terminalUtilities.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/sync/itemAdders.h"
#include "qwmas/sync/multiDevice/driverValues.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tBFXBaseSyncStrategy);
QW_DEFINE_CLASS(tOstrel2SyncStrategy);

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;

void tBFXBaseSyncStrategy::checkAttribute4966(const tTimingExpertVector& experts, tStatus2& status) const {
  // A value that the driver set never clears allAllowed, so a device fails here only when its
  // value has another state and is not kTriggerNone.
  const tCollectedValues<std::int32_t> values =
      collectI32AttributeValues(experts, kAttrBurstHandshakingSetting4966, {kTriggerNone}, status);
  if (status.isNotFatal() && !values.allAllowed) raise(status, kErrorHandshakingWithSeveralDevices);
}

// Ties keep the earlier device, because only a strictly greater rank wins. Starting from 0, the
// ranks 2, 5, 5 give greatest 5 and index 1; a second run that starts from 5 changes nothing.
void tBFXBaseSyncStrategy::findGreatestAttribute10592(const tTimingExpertVector& experts,
                                                      std::int32_t& greatest, std::uint32_t& index,
                                                      tStatus2& status) const {
  if (status.isFatal()) return;
  for (std::uint32_t position = 0; position < experts.size(); ++position) {
    auto* rank = findTyped<std::int32_t>(*experts[position], kAttrTimebaseRank, status);
    if (status.isFatal()) return;
    if (!rank) return raise(status, kErrorMissingObject, {{kUsageAttribute, tPropertyID{kAttrTimebaseRank}}});
    if (rank->getUserDesiredValue() > greatest) {
      greatest = rank->getUserDesiredValue();
      index = position;
    }
  }
}

void tBFXBaseSyncStrategy::checkChannelAttribute6177(tStatus2& status) const {
  iChannelManager* channels = getChannelManager();
  if (status.isFatal() || !channels) return;
  tNameList names;
  channels->getChannelNamesWithAttribute(kAttrChannelSetting6177, names, status);
  if (status.isFatal() || names.empty()) return;
  tAttributeList attributes;
  channels->getChannelAttributes(names, kAttrChannelSetting6177, attributes, status);
  if (status.isFatal() || attributes.empty()) return;
  // The first channel gives the value that the others must match. If its attribute is not a 32-bit
  // integer nothing is compared, and a later attribute of another type is passed over.
  auto* first = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(attributes.front());
  if (!first) return;
  for (nQWMEL200::iAttribute* attribute : attributes) {
    auto* typed = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(attribute);
    if (typed && typed->getUserDesiredValue() != first->getUserDesiredValue())
      return raise(status, kErrorChannelsDisagreeOnSetting,
                   {{kUsageRangeAttribute, tPropertyID{kAttrChannelSetting6177}}});
  }
}

namespace {

bool contains(const tCaseInsensitiveWString& text, std::u16string_view part) {
  return nQWKVRS100::tLocaleConsideringWideStringComparitor::find(
             text.data(), text.size(), 0, part.data(), part.size()) != tCaseInsensitiveWString::npos;
}

/// A source on a line of the trigger cable or backplane, or on a device's PFI line: it fixes no device.
bool namesALine(const tCaseInsensitiveWString& source) {
  // The name may stand anywhere in the source, so a full terminal such as /Dev1/PFI0 counts as a
  // line too.
  return contains(source, u"QLNK") || contains(source, u"PFI") || contains(source, u"PXI_Trig") ||
         contains(source, u"PXI_Star");
}

}  // namespace

void tBFXBaseSyncStrategy::beginClockChoice(const tGUIDVector& guids, tStatus2& status) {
  // The rank kept from earlier verifications belongs to the devices it was taken from.
  if (_rankedDevices == guids) return;
  // Zero is the floor for the new devices: a rank must exceed it to be taken, so when no rank is
  // positive the first device, index 0, stays chosen.
  _timebaseMaxRank = 0;
  _timebaseMaxRankIndex = 0;
  try {
    _rankedDevices = guids;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tBFXBaseSyncStrategy::checkBeforeClockChoice(const tClockSharing& steps, const tGUIDVector& guids,
                                                  const tTimingExpertVector&, tStatus2& status) {
  // The flag is tested first, so bus types are read only for a strategy that wants the chassis
  // check.
  if (steps.checkChassisFirst && isAnyDeviceOnPXIBus(guids, status))
    checkPXIDeviceAttribute9001(guids, status);
  checkChannelAttribute6177(status);
}

void tBFXBaseSyncStrategy::checkClockDevice(const tClockSharing& steps, const tSharedTrigger& clock,
                                            const tTimingExpertVector& experts, tStatus2& status) {
  // A source owned by a task device needs no rank check. chooseClockByRank clears hasMaster for a
  // source on a line, so that clock is checked even when its owner was found.
  if (!steps.checkClockRank || status.isFatal() || clock.hasMaster || clock.deviceIndex >= experts.size())
    return;
  auto* rank = findTyped<std::int32_t>(*experts[clock.deviceIndex], kAttrTimebaseRank, status);
  if (!rank && status.isNotFatal())
    return raise(status, kErrorMissingObject, {{kUsageAttribute, tPropertyID{kAttrTimebaseRank}}});
  // Relies on _timebaseMaxRank already covering these devices: with ranks 3 and 5, a clock on the
  // first device is refused.
  if (rank && rank->getUserDesiredValue() != _timebaseMaxRank)
    raise(status, kErrorClockDeviceNotTimebaseMaster);
}

void tBFXBaseSyncStrategy::checkAfterTriggers(const tTimingExpertVector& experts, tStatus2& status) {
  checkAttribute4966(experts, status);
}

void tBFXBaseSyncStrategy::chooseClockByRank(nQWLZB220::iTerminalUtilities& utilities,
                                             const tGUIDVector& guids, const tTimingExpertVector& experts,
                                             const tCaseInsensitiveWString& clockSource,
                                             tSharedTrigger& clock, tStatus2& status) {
  findGreatestAttribute10592(experts, _timebaseMaxRank, _timebaseMaxRankIndex, status);
  if (status.isFatal() || _timebaseMaxRankIndex >= guids.size()) return;
  findTerminalOwnerFromDevice(utilities, guids, clockSource, guids[_timebaseMaxRankIndex], clock, status);
  if (status.isFatal()) return;
  // Without an owner among the task's devices, the device of the greatest rank stands in as the
  // clock's device.
  if (!clock.hasMaster) {
    clock.deviceIndex = _timebaseMaxRankIndex;
    clock.deviceGUID = guids[_timebaseMaxRankIndex];
  }
  // Cleared last, so that an owner found above keeps its index and GUID. Clearing it before the
  // fallback would replace that owner with the device of the greatest rank.
  if (namesALine(clockSource)) clock.hasMaster = false;
}

void tBFXBaseSyncStrategy::writeClockSource(nQWMEL200::iTimingExpert& expert, tAttributeID sourceID,
                                            tAttributeID rateID, const tCaseInsensitiveWString& terminal,
                                            double rate, std::span<const std::u16string_view> overridden,
                                            bool keepUserRate, tStatus2& status) {
  // Both attributes are looked up before either is written, so a device that lacks one is left
  // unchanged.
  auto* source = findTyped<tCaseInsensitiveWString>(expert, sourceID, status);
  auto* clockRate = findTyped<double>(expert, rateID, status);
  if (status.isFatal()) return;
  if (!source || !clockRate)
    return raise(status, kErrorMissingObject, {{kUsageAttribute, tPropertyID{source ? rateID : sourceID}}});
  bool writeSource = true;
  if (source->getValueState() == nQWMEL200::kValueStateUserDesired) {
    const tCaseInsensitiveWString& chosen = source->getUserDesiredValue();
    if (overridden.empty()) {
      // A user's source that already is the terminal keeps its user state; any other is replaced.
      writeSource = !(chosen == terminal);
    } else {
      writeSource = std::any_of(overridden.begin(), overridden.end(), [&](std::u16string_view name) {
        return chosen == tCaseInsensitiveWString(name);
      });
      // The user chose another device's clock: the follower keeps it.
      if (!writeSource) return;
    }
    // The user's value is dropped before the driver's value goes in. If the revert fails, the
    // fatal status turns both writes below into no-ops.
    if (writeSource) source->revertToDefault(status);
  }
  if (writeSource) writeAsDriverValue(*source, terminal, status);
  if (keepUserRate && clockRate->getValueState() == nQWMEL200::kValueStateUserDesired) return;
  writeAsDriverValue(*clockRate, rate, status);
}

// The name must match exactly, including case. A device without the interface answers false with
// no error raised here, and a failure while the names are collected also gives false, not an
// answer from a partial list.
bool tBFXBaseSyncStrategy::supportsStrategy(nQWMEL200::iDeviceExpertAccessor& device, const char* className,
                                            tStatus2& status) const {
  if (status.isFatal()) return false;
  nQWOBK100::tLongStatus ignored = 0;
  auto* supported = nQWOBK100::classCast<nQWMEL200::iSupportedSyncStrategies>(
      device.queryInterface(nQWMEL200::iSupportedSyncStrategies::staticGetClass(ignored), status));
  if (!supported) return false;
  std::vector<std::string> names;
  tVectorItemAdder<std::string> adder(names);
  supported->getSupportedSyncStrategies(adder, status);
  return status.isNotFatal() && std::find(names.begin(), names.end(), className) != names.end();
}

// A task with one root device or none is not taken by this strategy, so it never meets the refusal
// in beginVerify.
bool tOstrel2SyncStrategy::isApplicable(tStatus2& status) {
  return status.isNotFatal() && rootGUIDs().size() > 1;
}

void tOstrel2SyncStrategy::beginVerify(tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorDevicesCannotBeSynchronised);
}

}  // namespace nQWMAS100
