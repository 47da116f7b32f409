/*
 * Prepares tasks whose devices share one clock and one sync pulse, in two ways: all lock to
 * PXI_Clk10, or all follow one device's sample-clock timebase. Both strategies enter through
 * beginVerify and hand the shared sequence to verifySharingOneClock. Their chooseClock fills a
 * record naming the driving device, and their routeClock turns such a record into terminal names
 * on the followers. finishClockSharing then settles channel settings, and endVerify gives the
 * devices a common delay. One status runs through it all, and the steps return early once it is
 * fatal.
 */
#include "qwmas/sync/multiDevice/tGVKBaseSyncStrategy.h"

#include <algorithm>
#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/streamExperts.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/synchronizationValues.h"
#include "qwkvra/usages/general.h"
#include "qwlzb2u/terminalUtilities.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/sync/multiDevice/driverValues.h"
#include "qwmel/interfaces/experts.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tGVKBaseSyncStrategy);
QW_DEFINE_CLASS(tGVKRefClockSyncStrategy);
QW_DEFINE_CLASS(tGVKSampleTimebaseSyncStrategy);

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWMEL200::iTimingExpert;
using nQWMEL200::kValueStateSetByDriver;
using nQWMEL200::kValueStateUserDesired;
using tText = tCaseInsensitiveWString;

namespace {

/// The PXI slot that gives the chassis its timing.
constexpr std::uint32_t kTimingSlot = 2;
/// Devices from eleven on need to know where their channels lie among all of the task's.
constexpr std::size_t kDevicesThatNeedOffsets = 11;
/// Converter timebases faster than this are shared, and the timing slot's must be at least the second.
constexpr std::uint32_t kFastTimebase = 13107200;
constexpr std::uint32_t kFastestTimebase = 26214400;

// A hit counts only at position 0. "PXI_Trig0" therefore passes the bus-line test below, while
// "/Dev1/PXI_Trig0" does not, because its match begins later in the text.
bool startsWith(const tText& text, std::u16string_view prefix) {
  return nQWKVRS100::tLocaleConsideringWideStringComparitor::find(text.data(), text.size(), 0, prefix.data(),
                                                                  prefix.size()) == 0;
}

bool isBusLine(const tText& terminal) {
  return startsWith(terminal, u"QLNK") || startsWith(terminal, u"PXI_Trig");
}

// Builds the fully qualified form, so "Dev1" and "SyncPulse" give "/Dev1/SyncPulse". The name is
// not checked here; callers look at the status of the name lookup before they go on.
tText deviceTerminal(const tText& device, std::u16string_view terminal) {
  return u"/" + std::u16string(device.data(), device.size()) + u"/" + std::u16string(terminal);
}

/// The channels' attributes of the ID, for the channels that have it.
template <class T>
std::vector<nQWMEL200::tAttribute<T>*> channelAttributes(iChannelManager* channels, tAttributeID id,
                                                         tStatus2& status) {
  // An empty result can mean no channel manager, an earlier failure or no channel with the
  // attribute, so callers must test the status as well as the list.
  std::vector<nQWMEL200::tAttribute<T>*> typed;
  if (!channels || status.isFatal()) return typed;
  tNameList names;
  channels->getChannelNamesWithAttribute(id, names, status);
  if (names.empty() || status.isFatal()) return typed;
  nQWMEL200::tAttributeList attributes;
  channels->getChannelAttributes(names, id, attributes, status);
  for (nQWMEL200::iAttribute* attribute : attributes) {
    // Attributes of another value type are dropped without an error. The result can be shorter
    // than the list of names, so a position in it does not identify a channel.
    auto* one = nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(attribute);
    if (!one) continue;
    // The retrieval strategy runs before the attribute is handed out, because callers go straight
    // on to read its coerced value.
    if (auto* retrieval = one->getRetrievalStrategy()) retrieval->retrieve(*one, status);
    typed.push_back(one);
  }
  return typed;
}

// Reads the default rate, not the one now set, so a user's setting does not influence the choice
// of master. A device without the attribute yields 0 and thus counts as slow in every comparison
// below.
double defaultTimebaseRate(iTimingExpert& expert, tStatus2& status) {
  auto* rate = findTyped<double>(expert, kAttrConverterTimebaseRate, status);
  return rate ? rate->getDefaultValue() : 0;
}

}  // namespace

// ---- the common sequence

void tGVKBaseSyncStrategy::verifySharingClockAndSyncPulse(bool ownStatusForUtilities, tStatus2& status) {
  // Static storage keeps the table alive for as long as the options passed on refer to it.
  static constexpr tExportedList kLists[] = {
      {kAttrStartTriggerExportTerminals, tListDevice::kStartTrigger},
      {kAttrReferenceTriggerExportTerminals, tListDevice::kReferenceTrigger},
      {kAttrSampleClockExportTerminals, tListDevice::kClock},
      {kAttrExportTerminals6393, tListDevice::kClock},
      {kAttrExportTerminals8764, tListDevice::kClock},
      {kAttrExportTerminals8609, tListDevice::kClock},
  };
  // The two strategies differ here only in ownStatusForUtilities: the reference-clock strategy
  // passes true, the timebase strategy false.
  verifySharingOneClock({.checkTimingType = false,
                         .checkClockRank = false,
                         .referenceTriggerFirst = true,
                         .ownStatusForUtilities = ownStatusForUtilities,
                         .exportedLists = kLists},
                        status);
}

// The channel rules come first and the derived strategy's finishChannels last. Each of the three
// rules here returns by itself on a fatal status, so they can be called in a row without checks
// between them.
void tGVKBaseSyncStrategy::finishClockSharing(tStatus2& status) {
  alignChannelAttribute2294(status);
  applyChannelDefaults(status);
  checkChannelAttribute22D8(status);
  finishChannels(status);
  if (status.isFatal()) return;
  // A copy may be absent, hence the null test. This only marks the copies as verified;
  // alignDeviceAttribute223F writes their coerced values later and marks them again.
  for (tAttributeID id : {kAttrTimingSetting8766, kAttrTimingSetting8767})
    if (auto* copy = getShadowedTimingAttributes().getCopy<double>(id)) copy->setVerified(1);
}

void tGVKBaseSyncStrategy::alignChannelAttribute2294(tStatus2& status) {
  const auto settings =
      channelAttributes<std::uint32_t>(getChannelManager(), kAttrChannelSetting8852, status);
  // none_of is also true for an empty list, so a task without such channels leaves here. With
  // coerced values 1, 0, 1 the test fails and all three channels are written as 0. Each keeps its
  // user-desired state if it had one, so that later code can still tell a user's choice from the
  // driver's.
  if (status.isFatal() ||
      std::none_of(settings.begin(), settings.end(), [](auto* one) { return one->getCoercedValue() == 0; }))
    return;
  // One channel that has it off switches it off on all of them.
  for (auto* setting : settings)
    writeValue(
        *setting, 0u,
        setting->getValueState() == kValueStateUserDesired ? kValueStateUserDesired : kValueStateSetByDriver,
        status);
}

void tGVKBaseSyncStrategy::applyChannelDefaults(tStatus2& status) {
  if (status.isFatal()) return;
  // The first lookup gets a status of its own, so that devices lacking this setting do not fail
  // the task. Only the not-supported error is swallowed; any other fatal one is merged into the
  // caller's status.
  tStatus2 own;
  const auto sizes = channelAttributes<std::uint32_t>(getChannelManager(), kAttrChannelSetting8972, own);
  if (own.isFatal()) {
    if (own.code != kErrorAttributeNotSupported) nQWKVRF100::merge(status, own);
    return;
  }
  // A single user-set channel, in either setting, leaves both settings alone on all channels. Both
  // tests come before the first write, so the driver's pair of values is never applied beside a
  // user's choice.
  const auto userSet = [](auto* one) { return one->getValueState() == kValueStateUserDesired; };
  // An empty list of sizes ends the method, but an empty list of modes further down does not: the
  // sizes are then still written.
  if (sizes.empty() || std::any_of(sizes.begin(), sizes.end(), userSet)) return;
  const auto modes = channelAttributes<std::int32_t>(getChannelManager(), kAttrChannelSetting6283, status);
  if (status.isFatal() || std::any_of(modes.begin(), modes.end(), userSet)) return;
  for (auto* size : sizes) writeAsDriverValue(*size, kChannelSetting8972Shared, status);
  for (auto* mode : modes) writeAsDriverValue(*mode, kChannelSetting6283Shared, status);
}

void tGVKBaseSyncStrategy::checkChannelAttribute22D8(tStatus2& status) {
  const auto modes = channelAttributes<std::int32_t>(getChannelManager(), kAttrCompressionMode, status);
  if (status.isFatal()) return;
  // Comparing each mode with the first is enough to prove them all equal. With no channels the
  // body never runs, so front() is not called on an empty vector.
  for (auto* mode : modes)
    if (mode->getCoercedValue() != modes.front()->getCoercedValue())
      return raise(status, kErrorCompressionModesDiffer);
  const auto flags = channelAttributes<std::uint32_t>(getChannelManager(), kAttrChannelSetting10785, status);
  // One channel with a coerced 0 brings all of them to 0. Unlike in alignChannelAttribute2294, the
  // value is written as the driver's on every channel, whatever its state was.
  if (status.isFatal() ||
      std::none_of(flags.begin(), flags.end(), [](auto* one) { return one->getCoercedValue() == 0; }))
    return;
  for (auto* flag : flags) writeAsDriverValue(*flag, 0u, status);
}

void tGVKBaseSyncStrategy::endVerify(tStatus2& status) { alignDeviceAttribute223F(status); }

// Works in two passes, since the largest delay must be known before any device is written. Delays
// of 17, 32 and 25 with a user target of 40 give largest 32 and target 40; a user target of 20
// would leave the target at 32.
void tGVKBaseSyncStrategy::alignDeviceAttribute223F(tStatus2& status) {
  if (status.isFatal()) return;
  const tTimingExpertVector experts = rootTimingExperts(status);
  double largest = 0;
  for (iTimingExpert* expert : experts) {
    auto* delay = findTyped<double>(*expert, kAttrTimingSetting8766, status);
    // A device without this attribute has no say in the maximum and is not an error. Because the
    // search starts at 0, the result is never negative.
    if (!delay) continue;
    if (auto* retrieval = delay->getRetrievalStrategy()) retrieval->retrieve(*delay, status);
    largest = std::max(largest, delay->getCoercedValue());
  }
  if (status.isFatal()) return;
  auto* taskDelay = getShadowedTimingAttributes().getCopy<double>(kAttrTimingSetting8766);
  auto* taskTarget = getShadowedTimingAttributes().getCopy<double>(kAttrTimingSetting8767);
  double target = largest;
  // The user's target can only raise the common value. Taking a smaller one would give some device
  // less delay than it reported.
  if (taskTarget && taskTarget->getValueState() == kValueStateUserDesired)
    target = std::max(target, taskTarget->getUserDesiredValue());
  for (iTimingExpert* expert : experts) {
    // Fetched untyped on purpose: an absent attribute skips the device, while one of another value
    // type is an error. A typed lookup would not keep the two cases apart so plainly.
    nQWMEL200::iAttribute* found = expert->getAttribute(kAttrTimingSetting8767, status);
    if (!found) continue;
    auto* common = nQWOBK100::classCast<nQWMEL200::tAttribute<double>>(found);
    if (!common) return raise(status, kErrorWrongClass);
    // A target set by the user on one device gives way to the common one, so its user value is
    // withdrawn before the driver's value is written.
    if (common->getValueState() == kValueStateUserDesired) common->revertToDefault(status);
    writeAsDriverValue(*common, target, status);
  }
  // After a failed device write the task's copies stay as they were, rather than report a delay
  // that not every device has.
  if (status.isFatal()) return;
  // The task's copies report what the devices now run with; what the user asked for stays.
  for (auto [copy, value] : {std::pair{taskDelay, largest}, std::pair{taskTarget, target}}) {
    if (!copy) continue;
    copy->setCoercedValue(value, status);
    copy->setVerified(1);
  }
}

void tGVKBaseSyncStrategy::findDeviceWithStored232A(const tGUIDVector& guids, bool& found,
                                                    std::uint32_t& index, tStatus2& status) const {
  // index is written only together with found = true, so callers must not use it otherwise. When
  // several devices match, the first in the order of guids wins.
  found = false;
  if (status.isFatal()) return;
  nQWMS100::tStorageSessionReaderWithLock reader(getStorageSession(), status);
  for (std::uint32_t position = 0; position < guids.size() && status.isNotFatal(); ++position) {
    // A fresh status per device lets one without a readable slot number be passed over instead of
    // ending the search. Both the value and this status are tested, since the value means nothing
    // after a failed read.
    tStatus2 reading;
    if (reader.getAttributeU32(guids[position].value, kAttrPXISlotNumber, reading) != kTimingSlot ||
        reading.isFatal())
      continue;
    found = true;
    index = position;
    return;
  }
}

// With "SyncPulse" as the overridden name, a user's "SyncPulse" is replaced by, say,
// "/Dev1/SyncPulse", whereas "/Dev3/PFI0" stays. An absent attribute is an error here, because the
// device could not follow without it.
void tGVKBaseSyncStrategy::writeFollowerSource(iTimingExpert& expert, tAttributeID id, const tText& terminal,
                                               std::span<const std::u16string_view> overridden,
                                               tStatus2& status) {
  auto* source = findTyped<tText>(expert, id, status);
  if (status.isFatal()) return;
  if (!source) return raise(status, kErrorMissingObject, {{kUsageAttribute, tPropertyID{id}}});
  if (source->getValueState() == kValueStateUserDesired) {
    const tText& chosen = source->getUserDesiredValue();
    if (std::none_of(overridden.begin(), overridden.end(),
                     [&](std::u16string_view name) { return chosen == tText(name); }))
      return;
    // The user's value must be compared before this call, since chosen refers into the attribute
    // that is being reset.
    source->revertToDefault(status);
  }
  writeAsDriverValue(*source, terminal, status);
}

// ---- the reference clock and sync pulse

bool tGVKRefClockSyncStrategy::isApplicable(tStatus2& status) {
  if (!areAnalogInputsOnOneBusFamily(status)) return false;
  const tTimingExpertVector experts = rootTimingExperts(status);
  const tCollectedValues<tText> sources =
      collectStringAttributeValues(experts, kAttrReferenceClockSource, {tText()}, status);
  if (status.isFatal()) return false;
  // When every source is among the allowed values there is no name to resolve, so the terminal
  // utilities are not created at all.
  if (sources.allAllowed) return true;
  nQWLZB220::iTerminalUtilities* utilities = createTerminalUtilities(status);
  if (!utilities) return false;
  // Errors from resolving are kept apart from the caller's status, so that the utilities are
  // destroyed on the failing path too. For the same reason the loop breaks rather than returns.
  tStatus2 resolving;
  for (iTimingExpert* expert : experts) {
    auto* source = findTyped<tText>(*expert, kAttrReferenceClockSource, resolving);
    if (!source || source->getValueState() == nQWMEL200::kValueStateDefault) continue;
    std::u16string resolved;
    // The names are resolved from the first root device, and only success or failure matters: the
    // resolved text is not used.
    utilities->resolveTerminalName(
        std::u16string(source->getUserDesiredValue().data(), source->getUserDesiredValue().size()),
        rootGUIDs().front().value, resolved, 1, resolving);
    if (resolving.isFatal()) break;
  }
  tStatus2 destroying;
  destroyTerminalUtilities(utilities, destroying);
  nQWKVRF100::merge(resolving, destroying);
  // A source that ends in "None" runs every device without reference clock; the strategy then does not apply.
  const bool none = std::any_of(sources.values.begin(), sources.values.end(), [](const tText& value) {
    // The length test keeps the pointer arithmetic from going before the start of a short name.
    // "None" and "/Dev1/None" both match.
    return value.size() >= 4 &&
           tText(std::u16string_view(value.data() + value.size() - 4, 4)) == tText(u"None");
  });
  // A failed resolve is reported before the "None" case acts, so no source is changed when the
  // method ends in an error.
  if (resolving.isFatal()) {
    nQWKVRF100::merge(status, resolving);
    return false;
  }
  if (!none) return true;
  // Every device runs without reference clock; what the user asked for stays as it was asked.
  for (iTimingExpert* expert : experts)
    if (auto* source = findTyped<tText>(*expert, kAttrReferenceClockSource, status))
      source->setCoercedValue(tText(u"None"), status);
  return false;
}

void tGVKRefClockSyncStrategy::beginVerify(tStatus2& status) { verifySharingClockAndSyncPulse(true, status); }

void tGVKRefClockSyncStrategy::chooseClock(nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                                           const tTimingExpertVector& experts, tSharedTrigger& clock,
                                           tSharedTrigger& timebase, tStatus2& status) {
  checkPXIDeviceAttribute9001(guids, status);
  const tCollectedValues<tText> pulses =
      collectStringAttributeValues(experts, kAttrSyncPulseSource, {tText()}, status);
  if (status.isFatal() || guids.empty()) return;
  // With no pulse source chosen, the first device becomes the master and sends its pulse to the
  // others.
  if (pulses.allAllowed) {
    clock.hasMaster = true;
    clock.deviceIndex = 0;
    clock.deviceGUID = guids.front();
  } else {
    const tText& first = pulses.values.front();
    findTerminalOwner(utilities, guids, first, clock, status);
    // A bus line without an owner among the devices is not yet a failure. The error is cleared,
    // the line is looked up again from the device in the record, and the record then names the
    // first device, whose name routeClock uses.
    if (status.code == kErrorTerminalNotFound && isBusLine(first)) {
      status = tStatus2();
      findTerminalOwnerFromDevice(utilities, guids, first, clock.deviceGUID, clock, status);
      clock.deviceGUID = guids.front();
    }
    if (!clock.hasMaster) clock.deviceIndex = 0;
  }
  // One device supplies both signals in these strategies, so the two records are the same.
  timebase = clock;
}

void tGVKRefClockSyncStrategy::routeClock(const tSharedTrigger& master, const tGUIDVector& guids,
                                          const tTimingExpertVector& experts, tStatus2& status) {
  if (status.isFatal()) return;
  const tText pulse = deviceTerminal(deviceName(master.deviceGUID, status), u"SyncPulse");
  static constexpr std::u16string_view kOverriddenPulse[] = {u"SyncPulse"};
  // guids and experts run in parallel, one entry of each per device; the loop stops at the shorter
  // of the two.
  for (std::size_t index = 0; index < guids.size() && index < experts.size() && status.isNotFatal();
       ++index) {
    iTimingExpert& expert = *experts[index];
    // Every device locks to the backplane clock, unless its user named it already in either form.
    const tText own = deviceTerminal(deviceName(guids[index], status), u"PXI_Clk10");
    auto* source = findTyped<tText>(expert, kAttrReferenceClockSource, status);
    if (!source && status.isNotFatal())
      return raise(status, kErrorMissingObject, {{kUsageAttribute, tPropertyID{kAttrReferenceClockSource}}});
    if (status.isFatal()) return;
    const tText& chosen = source->getUserDesiredValue();
    // On Dev2, the user's "PXI_Clk10" and "/Dev2/PXI_Clk10" are kept. "/Dev1/PXI_Clk10" is
    // replaced, as it names another device's terminal.
    const bool kept =
        source->getValueState() == kValueStateUserDesired && (chosen == tText(u"PXI_Clk10") || chosen == own);
    if (!kept) {
      if (source->getValueState() == kValueStateUserDesired) source->revertToDefault(status);
      writeAsDriverValue(*source, tText(u"PXI_Clk10"), status);
    }
    // The master is skipped only after its reference clock is set, because it needs PXI_Clk10 as
    // much as the others; it just must not follow its own pulse. Without a master every device
    // gets the pulse source.
    if (master.hasMaster && master.deviceIndex == index) continue;
    writeFollowerSource(expert, kAttrSyncPulseSource, pulse, kOverriddenPulse, status);
  }
}

// All counts are collected before anything is written, since each device needs the total. If one
// device has no count or a count of 0, the method ends with no device changed.
void tGVKRefClockSyncStrategy::assignDeviceOffsets(tStatus2& status) {
  if (status.isFatal()) return;
  const tTimingExpertVector experts = rootTimingExperts(status);
  if (experts.size() < kDevicesThatNeedOffsets) return;
  std::vector<std::uint32_t> counts;
  std::uint32_t total = 0;
  for (iTimingExpert* expert : experts) {
    auto* count = findTyped<std::uint32_t>(*expert, kAttrChannelsOfDevice, status);
    if (!count) return;
    if (auto* retrieval = count->getRetrievalStrategy()) retrieval->retrieve(*count, status);
    if (status.isFatal() || count->getCoercedValue() == 0) return;
    counts.push_back(count->getCoercedValue());
    total += counts.back();
  }
  // Eleven devices with four channels each all get a total of 44, and the earlier-channel values
  // 0, 4, 8 and so on up to 40.
  std::uint32_t before = 0;
  for (std::size_t index = 0; index < experts.size() && status.isNotFatal(); ++index) {
    if (auto* all = findTyped<std::uint32_t>(*experts[index], kAttrChannelsOfAllDevices, status))
      writeAsDriverValue(*all, total, status);
    if (auto* earlier = findTyped<std::uint32_t>(*experts[index], kAttrChannelsOfEarlierDevices, status))
      writeAsDriverValue(*earlier, before, status);
    // The index is valid because the first loop either added a count for every expert or left the
    // method.
    before += counts[index];
  }
}

// ---- the sample-clock timebase and sync pulse

bool tGVKSampleTimebaseSyncStrategy::isApplicable(tStatus2& status) {
  return areAnalogInputsOnOneBusFamily(status);
}

void tGVKSampleTimebaseSyncStrategy::beginVerify(tStatus2& status) {
  verifySharingClockAndSyncPulse(false, status);
}

void tGVKSampleTimebaseSyncStrategy::chooseClock(nQWLZB220::iTerminalUtilities& utilities,
                                                 const tGUIDVector& guids, const tTimingExpertVector& experts,
                                                 tSharedTrigger& clock, tSharedTrigger& timebase,
                                                 tStatus2& status) {
  // The cases are tried in a fixed order: a chosen timebase source decides first, then a chosen
  // sync-pulse source. With neither, a task outside PXI takes its first fast device, and one on
  // PXI takes the device in the timing slot.
  if (status.isFatal() || guids.empty()) return;
  const bool chassis = isAnyDeviceOnPXIBus(guids, status);
  if (chassis) checkPXIDeviceAttribute9001(guids, status);
  const tCollectedValues<tText> timebases =
      collectStringAttributeValues(experts, kAttrConverterTimebaseSource, {tText(u"OnboardClock")}, status);
  const tCollectedValues<tText> pulses =
      collectStringAttributeValues(experts, kAttrSyncPulseSource, {tText()}, status);
  if (status.isFatal()) return;
  // The owner of a sync-pulse source; a bus line is checked from the device it was asked from.
  const auto findPulse = [&](tSharedTrigger& record, bool lineHasNoMaster) {
    const tText& first = pulses.values.front();
    findTerminalOwner(utilities, guids, first, record, status);
    if (status.code == kErrorTerminalNotFound && isBusLine(first)) {
      status = tStatus2();
      findTerminalOwnerFromDevice(utilities, guids, first, record.deviceGUID, record, status);
      record.deviceGUID = guids.front();
    } else if (status.isNotFatal() && lineHasNoMaster && isBusLine(first)) {
      record.hasMaster = false;
    }
  };
  if (!timebases.allAllowed) {
    const tText& first = timebases.values.front();
    bool found = false;
    std::uint32_t slot = 0;
    // On PXI the name is looked up from the timing-slot device if the task has one, otherwise from
    // the first device.
    if (chassis) findDeviceWithStored232A(guids, found, slot, status);
    const nQWOBK100::tGUID from = guids[found ? slot : 0];
    findTerminalOwnerFromDevice(utilities, guids, first, from, clock, status);
    if (chassis && startsWith(first, u"PXI_Star")) {
      if (status.code == kErrorTerminalNotFound) {
        status = tStatus2();
        findTerminalOwnerFromDevice(utilities, guids, first, clock.deviceGUID, clock, status);
        clock.deviceGUID = guids.front();
      } else if (status.isNotFatal()) {
        // A star line that was found is treated as having no master device, so routeClock makes
        // every device a follower.
        clock.hasMaster = false;
      }
    }
    if (!pulses.allAllowed) {
      tSharedTrigger pulse;
      findPulse(pulse, true);
      // routeClock builds both terminal names from one device's name, so a pulse from a different
      // device than the timebase cannot be expressed.
      if (status.isNotFatal() && !(pulse.deviceGUID == clock.deviceGUID))
        raise(status, kErrorSyncPulseAndTimebaseDevicesDiffer);
    }
  } else if (!pulses.allAllowed) {
    findPulse(clock, false);
  } else if (!chassis) {
    clock.hasMaster = true;
    clock.deviceIndex = 0;
    clock.deviceGUID = guids.front();
    for (std::uint32_t index = 0; index < experts.size(); ++index) {
      // The first device above the limit wins, and the first device of all stays master if none
      // is. Default rates of 13107200 and 26214400 select index 1; a rate equal to the limit is
      // not fast.
      if (static_cast<std::uint32_t>(defaultTimebaseRate(*experts[index], status)) <= kFastTimebase) continue;
      clock.deviceIndex = index;
      clock.deviceGUID = guids[index];
      break;
    }
  } else {
    bool found = false;
    std::uint32_t slot = 0;
    findDeviceWithStored232A(guids, found, slot, status);
    if (status.isFatal()) return;
    if (!found) return raise(status, kErrorNoTimingSlotDevice);
    clock.hasMaster = true;
    clock.deviceIndex = slot;
    clock.deviceGUID = guids[slot];
    // A timing-slot device at 13107200 beside another at 26214400 is refused, while a task with
    // all devices at 13107200 passes.
    if (static_cast<std::uint32_t>(defaultTimebaseRate(*experts[slot], status)) < kFastestTimebase)
      for (std::uint32_t index = 0; index < experts.size(); ++index)
        if (index != slot &&
            static_cast<std::uint32_t>(defaultTimebaseRate(*experts[index], status)) > kFastTimebase)
          return raise(status, kErrorTimebaseMasterTooSlow);
  }
  // routeClock tests hasMaster before the index, so index 0 here does not exempt the first device
  // from following.
  if (!clock.hasMaster) clock.deviceIndex = 0;
  timebase = clock;
}

void tGVKSampleTimebaseSyncStrategy::routeClock(const tSharedTrigger& master, const tGUIDVector& guids,
                                                const tTimingExpertVector& experts, tStatus2& status) {
  if (status.isFatal()) return;
  const tText name = deviceName(master.deviceGUID, status);
  if (status.isFatal()) return;
  const tText timebase = deviceTerminal(name, u"SampleClockTimebase");
  const tText pulse = deviceTerminal(name, u"SyncPulse");
  // These names on a follower would keep it on a clock of its own, so they are replaced even when
  // the user set them.
  static constexpr std::u16string_view kOverriddenTimebase[] = {u"OnboardClock", u"SampleClockTimebase"};
  static constexpr std::u16string_view kOverriddenPulse[] = {u"SyncPulse"};
  for (std::size_t index = 0; index < guids.size() && index < experts.size() && status.isNotFatal();
       ++index) {
    // The master is left out entirely: it keeps its own timebase and pulse, and pointing them at
    // its own terminals would make it follow itself.
    if (master.hasMaster && master.deviceIndex == index) continue;
    writeFollowerSource(*experts[index], kAttrConverterTimebaseSource, timebase, kOverriddenTimebase, status);
    writeFollowerSource(*experts[index], kAttrSyncPulseSource, pulse, kOverriddenPulse, status);
  }
}

}  // namespace nQWMAS100
