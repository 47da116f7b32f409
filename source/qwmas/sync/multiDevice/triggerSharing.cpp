// How the base strategy shares a start or reference trigger between the root devices: the device whose
// settings name the trigger source is its master, and every other device triggers from the master's
// exported trigger terminal.

#include <algorithm>
#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/measurementTasks.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/status/time.h"
#include "qwkvra/synchronizationValues.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/reporting.h"
#include "qwlzb2u/terminalUtilities.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/sync/multiDevice/driverValues.h"
#include "qwmas/sync/multiDevice/tBaseSyncStrategy.h"
#include "qwmel/attributes/tAttributeObservable.h"
#include "qwmel/channels/tPhysicalChannelConfiguration.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWMEL200::iTimingExpert;
using nQWMEL200::kValueStateSetByDriver;
using nQWMEL200::kValueStateUserDesired;
using tText = tCaseInsensitiveWString;

namespace {

/// The settings of one trigger.
struct tTriggerColumn {
  // Holds the trigger type; the three source attributes below are read according to its value.
  tAttributeID type;
  tAttributeID analogEdgeSource;
  tAttributeID analogWindowSource;
  // Plays two parts: the user's source on the master when the type is a digital edge, and on a
  // follower the place where the master's exported terminal is written.
  tAttributeID digitalEdgeSource;
  tAttributeID followerEdge;
  // Set to master or follower on every device by _applyTriggerToFollowers.
  tAttributeID role;
  // Appended to "/" and the master's device name to form the exported terminal, for instance
  // "/Dev1/ai/StartTrigger".
  std::u16string_view exportedSuffix;
  /// Whether a follower's trigger type is written as the user's value.
  bool followerTypeUserSet;
};
// Followers get their start trigger type as a driver value, which isConfigured does not count. A
// later verification therefore does not mistake a follower's digital edge for a start trigger that
// the user asked for.
constexpr tTriggerColumn kStartTrigger{kAttrStartTriggerKind,
                                       kAttrAnalogEdgeStartTriggerSource,
                                       kAttrAnalogWindowStartTriggerSource,
                                       kAttrDigitalEdgeStartTriggerSource,
                                       kAttrDigitalEdgeStartTriggerEdge,
                                       kAttrStartTriggerRole,
                                       u"/ai/StartTrigger",
                                       false};
// Followers get their reference trigger type as a user value, so it does count as configured when
// the types are collected again. _shareOneTrigger has to tell it apart from the master's own type.
constexpr tTriggerColumn kReferenceTrigger{kAttrReferenceTriggerKind,
                                           kAttrAnalogEdgeReferenceTriggerSource,
                                           kAttrAnalogWindowReferenceTriggerSource,
                                           kAttrDigitalEdgeReferenceTriggerSource,
                                           kAttrDigitalEdgeReferenceTriggerEdge,
                                           kAttrReferenceTriggerRole,
                                           u"/ai/ReferenceTrigger",
                                           true};

// Anything but the reference trigger's type attribute yields the start trigger's column, so
// callers that may hold another ID must check it first, as getTriggerSourceAttributeID does.
const tTriggerColumn& columnOf(tAttributeID typeAttribute) {
  return typeAttribute == kAttrReferenceTriggerKind ? kReferenceTrigger : kStartTrigger;
}

/// The source that a device holds until it is configured.
const tText kDefaultSource(u"PFI0");

// Only a match at offset 0 counts: "PFI3" starts with "PFI", while in "/Dev1/PFI3" the match lies
// at offset 6 and the answer is false.
bool startsWith(const tText& text, std::u16string_view prefix) {
  return nQWKVRS100::tLocaleConsideringWideStringComparitor::find(text.data(), text.size(), 0, prefix.data(),
                                                                  prefix.size()) == 0;
}

/// A line of the trigger cable or of the backplane: no device owns it.
bool isBusLine(const tText& terminal) {
  return startsWith(terminal, u"QLNK") || startsWith(terminal, u"PXI_Trig");
}

// The source of an analog trigger may be a channel of the task instead of a terminal, which is why
// findTriggerSource collects and resolves these two types differently.
bool isChannelSource(std::int32_t type) { return type == kTriggerAnalogEdge || type == kTriggerAnalogWindow; }

/// Whether some device holds a trigger type that the driver did not set and that is not "none".
bool isConfigured(const tCollectedValues<std::int32_t>& types) { return !types.allAllowed; }

}  // namespace

// Picks the source attribute that belongs to a trigger type, so a digital edge on the reference
// trigger gives kAttrDigitalEdgeReferenceTriggerSource. kAttrChannelType is the answer when the ID
// is not a trigger type attribute or the type has none of the three sources.
tAttributeID tBaseSyncStrategy::getTriggerSourceAttributeID(tAttributeID typeAttribute,
                                                            std::int32_t triggerType) {
  if (typeAttribute != kAttrStartTriggerKind && typeAttribute != kAttrReferenceTriggerKind)
    return kAttrChannelType;
  const tTriggerColumn& column = columnOf(typeAttribute);
  if (triggerType == kTriggerAnalogEdge) return column.analogEdgeSource;
  if (triggerType == kTriggerAnalogWindow) return column.analogWindowSource;
  if (triggerType == kTriggerDigitalEdge) return column.digitalEdgeSource;
  return kAttrChannelType;
}

void tBaseSyncStrategy::shareStartTrigger(const tSharedTrigger& source,
                                          nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                                          const tTimingExpertVector& experts, tSharedTrigger& result,
                                          tStatus2& status) {
  // The flag is dropped here; shareStartAndReferenceTriggers determines it for the start trigger
  // before it calls this method.
  bool configured = false;
  _shareOneTrigger(false, source, utilities, guids, experts, configured, result, status);
}

void tBaseSyncStrategy::shareReferenceTrigger(const tSharedTrigger& source,
                                              nQWLZB220::iTerminalUtilities& utilities,
                                              const tGUIDVector& guids, const tTimingExpertVector& experts,
                                              bool& configured, tSharedTrigger& result, tStatus2& status) {
  _shareOneTrigger(true, source, utilities, guids, experts, configured, result, status);
}

// Settles terminal and master of one trigger. An unconfigured trigger takes over `source`
// unchanged, which is how one trigger inherits the master of the other; a configured one is
// resolved by findTriggerSource. The result is also remembered in the strategy for the next
// verification.
void tBaseSyncStrategy::_shareOneTrigger(bool reference, const tSharedTrigger& source,
                                         nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                                         const tTimingExpertVector& experts, bool& configured,
                                         tSharedTrigger& result, tStatus2& status) {
  if (status.isFatal()) return;
  const tTriggerColumn& column = reference ? kReferenceTrigger : kStartTrigger;
  // Still the result of the previous verification at this point. Its terminal is passed by
  // reference into findTriggerSource, so it must not be overwritten before that call returns.
  tSharedTrigger& kept = reference ? _referenceTrigger : _startTrigger;
  const tCollectedValues<std::int32_t> types =
      collectI32AttributeValues(experts, column.type, {kTriggerNone}, status);
  if (status.isFatal()) return;
  configured = isConfigured(types);
  if (!configured) {
    result = source;
  } else {
    // The followers of an earlier verification hold the digital edge the driver gave them.
    std::int32_t type = types.values.front();
    // With mixed types, the first one that is not a digital edge is taken as the user's. For the
    // types digital edge, analog edge, digital edge the result is analog edge. If all are digital
    // edges the front value stands, and the sources decide who is master.
    if (!types.allEqual) {
      auto other = std::find_if(types.values.begin(), types.values.end(),
                                [](std::int32_t value) { return value != kTriggerDigitalEdge; });
      if (other != types.values.end()) type = *other;
    }
    findTriggerSource(source, column.type, type, kept.terminal, guids, experts, utilities, result, status);
  }
  try {
    kept = result;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

// Decides which trigger is resolved first, since the second one receives the first one's result as
// its starting point. If only the reference trigger is configured, say on the second device, the
// start trigger follows it there. In all other cases the start trigger goes first and an
// unconfigured reference trigger inherits from it.
void tBaseSyncStrategy::shareStartAndReferenceTriggers(
    const tSharedTrigger& source, nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
    const tTimingExpertVector& experts, bool& startConfigured, tSharedTrigger& start,
    bool& referenceConfigured, tSharedTrigger& reference, tStatus2& status) {
  if (status.isFatal()) return;
  startConfigured =
      isConfigured(collectI32AttributeValues(experts, kAttrStartTriggerKind, {kTriggerNone}, status));
  if (status.isFatal()) return;
  if (!startConfigured) {
    referenceConfigured =
        isConfigured(collectI32AttributeValues(experts, kAttrReferenceTriggerKind, {kTriggerNone}, status));
    // An unconfigured start trigger comes from the reference trigger's master.
    if (referenceConfigured) {
      shareReferenceTrigger(source, utilities, guids, experts, referenceConfigured, reference, status);
      return shareStartTrigger(reference, utilities, guids, experts, start, status);
    }
  }
  shareStartTrigger(source, utilities, guids, experts, start, status);
  shareReferenceTrigger(start, utilities, guids, experts, referenceConfigured, reference, status);
}

// Finds the terminal or channel that triggers the task and the device that owns it. The steps are:
// collect the source setting of all devices, choose the user's value among them, look for the
// owner of that terminal, and on kErrorTerminalNotFound try it as a channel or a bus line.
void tBaseSyncStrategy::findTriggerSource(const tSharedTrigger& source, tAttributeID typeAttribute,
                                          std::int32_t triggerType, const tText& previousTerminal,
                                          const tGUIDVector& guids, const tTimingExpertVector& experts,
                                          nQWLZB220::iTerminalUtilities& utilities, tSharedTrigger& result,
                                          tStatus2& status) {
  // The starting point for every early return: whatever is not found out below keeps the caller's
  // master and index.
  result = source;
  if (status.isFatal()) return;
  const tAttributeID sourceAttribute = getTriggerSourceAttributeID(typeAttribute, triggerType);
  const bool channelSource = isChannelSource(triggerType);
  const tCollectedValues<tText> sources =
      channelSource ? collectChannelNameAttributeValues(experts, sourceAttribute, {kDefaultSource}, status)
                    : collectStringAttributeValues(experts, sourceAttribute, {kDefaultSource}, status);
  if (status.isFatal() || sources.values.empty()) return;
  // Nobody chose a source, so the terminal is the default one and the master stays the one given
  // in `source`. This has to come before the PFI check below, which would refuse the default
  // "PFI0".
  if (sources.allAllowed) {
    result.terminal = sources.values.front();
    return;
  }
  tText chosen = sources.values.front();
  // Suppose the first device holds "/Dev1/PFI3" from the user and the second
  // "/Dev1/ai/StartTrigger" from the last run. With "/Dev1/PFI3" as the previous terminal, that
  // one is chosen. When the sources differ and none equals the previous terminal, there is no way
  // to tell which one is meant, and the values are refused.
  if (!sources.allEqual) {
    // The master kept the user's source; the followers hold the terminal it exports.
    auto previous = std::find(sources.values.begin(), sources.values.end(), previousTerminal);
    if (previous == sources.values.end()) return raise(status, kErrorValueNotAccepted);
    chosen = *previous;
  }
  // A bare name such as "PFI3" exists on several devices at once and so does not say which of them
  // should be the master.
  if (startsWith(chosen, u"PFI"))
    return raise(status, kErrorTriggerSourceWithoutDevice,
                 {{kUsageAttribute, tPropertyID{sourceAttribute}}, {kUsageAttributeValue, chosen}});
  result.terminal = chosen;
  findTerminalOwner(utilities, guids, chosen, result, status);
  // Success leaves here with the owner filled in, and so does any other error. Only an unknown
  // terminal gets a second try.
  if (status.code != kErrorTerminalNotFound) return;
  if (channelSource) {
    // The status must be cleared before the second search, because the search functions return at
    // once on a fatal one. The channel search gets its own status so that its various errors can
    // be replaced by a single one that names the attribute and the value.
    status = tStatus2();
    tStatus2 finding;
    result.deviceIndex = findChannelOwner(guids, chosen, finding);
    if (finding.isFatal()) {
      result.deviceIndex = 0;
      return raise(status, kErrorTriggerSourceNotInTask,
                   {{kUsageAttribute, tPropertyID{sourceAttribute}}, {kUsageAttributeValue, chosen}});
    }
    result.hasMaster = true;
    result.deviceGUID = guids[result.deviceIndex];
    return;
  }
  if (!isBusLine(chosen)) return;
  // A bus line is no device's: it is only checked from the device the caller named.
  status = tStatus2();
  // Without a master _applyTriggerToFollowers does nothing, so each device keeps the bus line as
  // its own source. The owner found below goes into a scratch record, which leaves the index
  // inherited from `source` in the result.
  result.hasMaster = false;
  tSharedTrigger scratch;
  findTerminalOwnerFromDevice(utilities, guids, chosen, source.deviceGUID, scratch, status);
}

void tBaseSyncStrategy::findTerminalOwner(nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                                          const tText& terminal, tSharedTrigger& record, tStatus2& status) {
  findTerminalOwnerFromDevice(utilities, guids, terminal, nQWOBK100::tGUID(), record, status);
}

// Asks the terminal utilities for the owner and translates its GUID into a position in `guids`.
// With the devices A, B, C and the owner C, the record gets index 2. A null `device` selects the
// general search, any other one the search as seen from that device.
void tBaseSyncStrategy::findTerminalOwnerFromDevice(nQWLZB220::iTerminalUtilities& utilities,
                                                    const tGUIDVector& guids, const tText& terminal,
                                                    const nQWOBK100::tGUID& device, tSharedTrigger& record,
                                                    tStatus2& status) {
  if (status.isFatal()) return;
  std::string detail;
  tSSGUID owner{};
  const std::u16string name(terminal.data(), terminal.size());
  if (device.value.isNull())
    utilities.findTerminalOwner(name, owner, detail, status);
  else
    utilities.findTerminalOwnerFromDevice(name, device.value, owner, detail, status);
  // Written before the status check, so a failed search also clears hasMaster. The index is
  // touched only on success, and findTriggerSource relies on it surviving a failure.
  record.deviceGUID = nQWOBK100::tGUID(owner);
  record.hasMaster = false;
  if (status.isFatal()) return;
  record.deviceIndex = 0;
  // A terminal of a device outside the task has no master among the task's devices.
  auto found = std::find_if(guids.begin(), guids.end(),
                            [&](const nQWOBK100::tGUID& guid) { return guid.value == owner; });
  if (found == guids.end()) return;
  record.hasMaster = true;
  // The position is later used for the timing experts too, so `guids` and `experts` must list the
  // devices in the same order.
  record.deviceIndex = static_cast<std::uint32_t>(found - guids.begin());
}

// Resolves a channel name of the task to the position of its device, judging by the first physical
// channel behind the name. 0 is returned on errors as well but is also a valid position, so
// callers have to check the status.
std::uint32_t tBaseSyncStrategy::findChannelOwner(const tGUIDVector& guids, const tText& channel,
                                                  tStatus2& status) {
  if (status.isFatal()) return 0;
  if (!_channelManager) return raise(status, kErrorMissingObject), 0;
  tNameList names;
  _channelManager->getChannelNames(names, status);
  if (status.isFatal()) return 0;
  // The name has to be one of the task's own channels; any other raises an error before its
  // physical channels are looked up.
  auto name = std::find(names.begin(), names.end(), channel);
  if (name == names.end()) return raise(status, kErrorSettingNamesForeignChannel), 0;
  nQWMEL200::tPhysicalChannelConfigurationList configurations;
  try {
    _channelManager->getPhysicalChannelConfigurations({*name}, configurations, status);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory), 0;
  }
  if (status.isFatal() || configurations.empty()) return 0;
  const nQWOBK100::tGUID& device = configurations.front().getComponentGUIDRef(status);
  auto found = std::find_if(guids.begin(), guids.end(),
                            [&](const nQWOBK100::tGUID& guid) { return guid.value == device.value; });
  if (found == guids.end()) return raise(status, kErrorTimingContextInvalid), 0;
  return static_cast<std::uint32_t>(found - guids.begin());
}

void tBaseSyncStrategy::applyStartTriggerToFollowers(const tSharedTrigger& record, const tGUIDVector& guids,
                                                     const tTimingExpertVector& experts, tStatus2& status) {
  _applyTriggerToFollowers(false, record, guids, experts, status);
}

void tBaseSyncStrategy::applyReferenceTriggerToFollowers(const tSharedTrigger& record,
                                                         const tGUIDVector& guids,
                                                         const tTimingExpertVector& experts,
                                                         tStatus2& status) {
  _applyTriggerToFollowers(true, record, guids, experts, status);
}

// Marks one device as master and the others as followers, and points each follower at the terminal
// that the master exports. For the master "Dev1" and the start trigger, the followers' digital
// edge source becomes "/Dev1/ai/StartTrigger".
void tBaseSyncStrategy::_applyTriggerToFollowers(bool reference, const tSharedTrigger& record,
                                                 const tGUIDVector& guids, const tTimingExpertVector& experts,
                                                 tStatus2& status) {
  if (status.isFatal() || !record.hasMaster) return;
  const tTriggerColumn& column = reference ? kReferenceTrigger : kStartTrigger;
  const tText name = deviceName(record.deviceGUID, status);
  if (status.isFatal()) return;
  const tText exported =
      u"/" + std::u16string(name.data(), name.size()) + std::u16string(column.exportedSuffix);
  for (std::size_t index = 0; index < guids.size() && index < experts.size() && status.isNotFatal();
       ++index) {
    const bool master = index == record.deviceIndex;
    // A device without the role attribute is still configured as a follower; only the role is
    // skipped.
    if (auto* role = findTyped<std::int32_t>(*experts[index], column.role, status))
      writeAsDriverValue(*role, master ? kSyncRoleMaster : kSyncRoleFollower, status);
    if (!master)
      configureFollowerTrigger(*experts[index], column.type, column.followerTypeUserSet,
                               column.digitalEdgeSource, exported, column.followerEdge, status);
  }
}

// Turns one device into a follower: digital edge type, the given terminal as source, and the fixed
// follower edge. All three attributes are required, and the first one that is absent raises
// kErrorMissingObject with its ID and ends the work, leaving the earlier ones written.
void tBaseSyncStrategy::configureFollowerTrigger(iTimingExpert& expert, tAttributeID typeAttribute,
                                                 bool userSet, tAttributeID sourceAttribute,
                                                 const tText& terminal, tAttributeID edgeAttribute,
                                                 tStatus2& status) {
  if (status.isFatal()) return;
  const auto missing = [&](tAttributeID id) {
    raise(status, kErrorMissingObject, {{kUsageAttribute, tPropertyID{id}}});
  };
  auto* type = nQWOBK100::classCast<nQWMEL200::tAttributeObservable<std::int32_t>>(
      expert.getAttribute(typeAttribute, status));
  if (!type) return missing(typeAttribute);
  // When the type is to be a driver value, a value set by the user is withdrawn first, so that it
  // does not remain beside the driver's.
  if (!userSet && type->getValueState() == kValueStateUserDesired) type->revertToDefault(status);
  type->setUserDesiredValue(userSet ? kValueStateUserDesired : kValueStateSetByDriver, kTriggerDigitalEdge,
                            status);
  if (status.isFatal()) return;

  auto* source = findTyped<tText>(expert, sourceAttribute, status);
  if (!source) return missing(sourceAttribute);
  // The follower's own source gives way to the master's terminal. After that the user's choice
  // survives only on the master, which is what findTriggerSource counts on when it compares with
  // the previous terminal.
  if (source->getValueState() == kValueStateUserDesired) source->revertToDefault(status);
  writeAsDriverValue(*source, terminal, status);
  if (status.isFatal()) return;

  auto* edge = findTyped<std::int32_t>(expert, edgeAttribute, status);
  if (!edge) return missing(edgeAttribute);
  // An edge that the user had set stays marked as the user's, but its value becomes the follower
  // edge. One that was not set is written as a driver value.
  if (edge->getValueState() == kValueStateUserDesired) {
    edge->revertToDefault(status);
    return writeValue(*edge, kFollowerTriggerEdge, kValueStateUserDesired, status);
  }
  writeAsDriverValue(*edge, kFollowerTriggerEdge, status);
}

// Makes the start trigger's master export both triggers and all other devices follow it, then
// updates the task's copies of the terminals in use. An index outside the lists ends the call
// without an error.
void tBaseSyncStrategy::shareTriggersFromStartMaster(
    bool startConfigured, const tSharedTrigger& start, bool referenceConfigured,
    const tSharedTrigger& reference, const tGUIDVector& guids, const tTimingExpertVector& experts,
    nQWMEL200::iAttributeProvider& provider, tStatus2& status) {
  if (status.isFatal() || start.deviceIndex >= experts.size() || start.deviceIndex >= guids.size()) return;
  // One device exports both triggers here, so two configured triggers must share their master. A
  // start trigger on Dev1 with a reference trigger on Dev2 is refused with both names in the
  // error.
  if (start.hasMaster && referenceConfigured && reference.hasMaster &&
      start.deviceIndex != reference.deviceIndex) {
    const tText first = deviceName(start.deviceGUID, status);
    const tText second = deviceName(reference.deviceGUID, status);
    return raise(status, kErrorTriggerMastersDiffer, {{kUsageDevice, first}, {kUsageDevice, second}});
  }
  const tText name = deviceName(guids[start.deviceIndex], status);
  if (status.isFatal()) return;
  // The usual case, in which the followers listen to the master's own outputs. Both texts are
  // replaced further down if the user made the master a follower.
  tText startTerminal = u"/" + std::u16string(name.data(), name.size()) + u"/ai/StartTrigger";
  tText referenceTerminal = u"/" + std::u16string(name.data(), name.size()) + u"/ai/ReferenceTrigger";
  iTimingExpert& master = *experts[start.deviceIndex];
  auto* role = findTyped<std::int32_t>(master, kAttrTriggerExportRole, status);
  if (role)
    if (auto* retrieval = role->getRetrievalStrategy()) retrieval->retrieve(*role, status);
  // The user made the master follow: it takes the triggers that its own settings name.
  const bool madeFollower = role && role->getValueState() == kValueStateUserDesired &&
                            role->getCoercedValue() == kTriggerExportRoleFollower;
  if (madeFollower) {
    if (!startConfigured)
      return raise(status, kErrorTriggerMasterMadeFollower,
                   {{kUsageRangeAttribute, tPropertyID{kAttrStartTriggerKind}}});
    // With the master itself following, the other devices are given the same terminal that its own
    // settings name, so all of them listen to one common source.
    startTerminal = start.terminal;
    if (referenceConfigured) referenceTerminal = reference.terminal;
  } else if (role) {
    role->revertToDefault(status);
    writeAsDriverValue(*role, kTriggerExportRoleMaster, status);
  }
  for (auto [id, terminal] : {std::pair{kAttrStartTriggerTerminalInUse, &startTerminal},
                              std::pair{kAttrReferenceTriggerTerminalInUse, &referenceTerminal}}) {
    auto* inUse = nQWOBK100::classCast<nQWMEL200::tAttribute<tText>>(provider.getAttribute(id, status));
    if (!inUse) continue;
    // The value is written only if it differs, which spares the attribute a needless change. It is
    // marked as verified in either case.
    if (!(inUse->getCoercedValue() == *terminal)) inUse->setCoercedValue(*terminal, status);
    inUse->setVerified(1);
  }
  for (std::size_t index = 0; index < experts.size() && status.isNotFatal(); ++index) {
    if (index == start.deviceIndex) continue;
    // If the user made the master follow, the roles of the other devices stay as they are; only
    // their trigger settings are written.
    if (role && !madeFollower)
      if (auto* follower = findTyped<std::int32_t>(*experts[index], kAttrTriggerExportRole, status)) {
        follower->revertToDefault(status);
        writeAsDriverValue(*follower, kTriggerExportRoleFollower, status);
      }
    // Done even when no start trigger is configured, because the followers then start with the
    // master's own start. The reference trigger is passed on only if there is one.
    configureFollowerTrigger(*experts[index], kAttrStartTriggerKind, false,
                             kAttrDigitalEdgeStartTriggerSource, startTerminal,
                             kAttrDigitalEdgeStartTriggerEdge, status);
    if (referenceConfigured)
      configureFollowerTrigger(*experts[index], kAttrReferenceTriggerKind, true,
                               kAttrDigitalEdgeReferenceTriggerSource, referenceTerminal,
                               kAttrDigitalEdgeReferenceTriggerEdge, status);
  }
}

// Raises kErrorTerminalNotFound for an export terminal, adding the spellings that would work where
// some exist. For "PFI0" in a task with Dev1 and Dev2 these are "/Dev1/PFI0" and "/Dev2/PFI0",
// each listed only if the lookup confirms that device as its owner.
void tBaseSyncStrategy::_refuseExportTerminal(tAttributeID id, const tText& terminal,
                                              nQWLZB220::iTerminalUtilities& utilities,
                                              const tGUIDVector& guids, tStatus2& status) const {
  // No one device answers for a terminal without its device in a task of several: the same terminal
  // written with one of the task's devices is what such an export takes.
  std::vector<std::u16string> allowed;
  // A name with a slash is not tried with other devices in front, and its error carries no
  // suggestions.
  if (terminal.view().find(u'/') == std::u16string_view::npos) {
    try {
      for (const nQWOBK100::tGUID& guid : guids) {
        // A fresh status for every device, so that one failed lookup neither stops the others nor
        // reaches the caller.
        tStatus2 looking;
        const tText device = deviceName(guid, looking);
        if (looking.isFatal() || device.empty()) continue;
        const std::u16string qualified = u"/" + device.str() + u"/" + terminal.str();
        std::string detail;
        tSSGUID owner{};
        utilities.findTerminalOwner(qualified, owner, detail, looking);
        if (looking.isNotFatal() && owner == guid.value) allowed.push_back(qualified);
      }
    } catch (const std::bad_alloc&) {
      return raise(status, kErrorOutOfMemory);
    }
  }
  // Drops the plain lookup error the caller arrived with, so that the one raised below, with
  // attribute and value, takes its place.
  status = tStatus2();
  if (allowed.empty())
    return raise(status, kErrorTerminalNotFound,
                 {{kUsageAttribute, tPropertyID{id}}, {kUsageRequestedValue, terminal.view()}});
  raise(status, kErrorTerminalNotFound,
        {{kUsageAttribute, tPropertyID{id}},
         {kUsageRequestedValue, terminal.view()},
         {kUsageAllowedValues, allowed}});
}

// Splits the task's list of export terminals among the devices: each terminal is added to the list
// of the device that owns it, or to the default device if none in the task does. With "/Dev2/PFI1"
// and an unowned "PXI_Trig0" and a default index of 0, the second device gets the first terminal
// and the first device the other.
void tBaseSyncStrategy::distributeTerminalList(tAttributeID id, nQWMEL200::iAttributeProvider& provider,
                                               nQWLZB220::iTerminalUtilities& utilities,
                                               const tGUIDVector& guids, const tTimingExpertVector& experts,
                                               std::uint32_t defaultIndex, tStatus2& status) {
  using tList = std::vector<tText>;
  if (status.isFatal()) return;
  auto* terminals = nQWOBK100::classCast<nQWMEL200::tAttribute<tList>>(provider.getAttribute(id, status));
  // A verified list has already been distributed, and repeating the work would only rebuild the
  // same device lists.
  if (!terminals || terminals->isVerified()) return;
  // All device lists are reverted before the first terminal is added. The loop below appends, so
  // terminals of an earlier distribution would otherwise stay and pile up. Failures here go to a
  // local status and are ignored.
  for (iTimingExpert* expert : experts) {
    tStatus2 own;
    if (auto* list = findTyped<tList>(*expert, id, own)) list->revertToDefault(own);
  }
  for (const tText& terminal : terminals->getUserDesiredValue()) {
    if (status.isFatal()) return;
    tSharedTrigger owner;
    findTerminalOwner(utilities, guids, terminal, owner, status);
    // The general search can fail for a bus line, as no device owns it. It is tried again from the
    // default device, which is also the one to receive it.
    if (status.isFatal() && isBusLine(terminal) && defaultIndex < guids.size()) {
      status = tStatus2();
      findTerminalOwnerFromDevice(utilities, guids, terminal, guids[defaultIndex], owner, status);
    }
    if (status.code == kErrorTerminalNotFound)
      return _refuseExportTerminal(id, terminal, utilities, guids, status);
    if (status.isFatal()) return;
    const std::uint32_t receiver = owner.hasMaster ? owner.deviceIndex : defaultIndex;
    if (receiver >= experts.size()) continue;
    auto* list = findTyped<tList>(*experts[receiver], id, status);
    if (!list) continue;
    try {
      tList value = list->getUserDesiredValue();
      // A list with a single empty text stands for an empty list. Without this step, adding
      // "/Dev1/PFI1" would give two entries, the first of them blank.
      if (value.size() == 1 && value.front().empty()) value.clear();
      value.push_back(terminal);
      writeAsDriverValue(*list, value, status);
    } catch (const std::bad_alloc&) {
      return raise(status, kErrorOutOfMemory);
    }
  }
  // Marked only after every terminal has been handled. An error on the way leaves the list
  // unverified, so the next call starts over with the revert above.
  if (status.isNotFatal()) terminals->setVerified(1);
}

}  // namespace nQWMAS100
