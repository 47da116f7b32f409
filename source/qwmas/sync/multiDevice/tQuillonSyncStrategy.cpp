/*
 * Runs several analog-input devices from one reference clock with common triggers, then gives them
 * one common duration. Applicability depends on the bus family and on which product types occur
 * together. beginVerify hands the export lists to verifySharingOneClock, and the overrides here
 * supply the checks, the choice of master, the clock terminal and the trigger sharing. endVerify
 * works on coerced values, so it first ends the verification of each root device and then compares
 * durations. The task's shadowed timing attributes and the root devices' timing experts carry the
 * settings between these steps.
 */
#include "qwmas/sync/multiDevice/tQuillonSyncStrategy.h"

#include <algorithm>
#include <cmath>

#include "qwkvra/attributes/all.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/time.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/synchronizationValues.h"
#include "qwmarlet/raise.h"
#include "qwmas/sync/multiDevice/driverValues.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/session/tURL.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tQuillonSyncStrategy);

using nQWKVRF100::raise;
using nQWMEL200::iTimingExpert;
using nQWMEL200::kValueStateSetByDriver;
using nQWMEL200::kValueStateUserDesired;
using tText = tCaseInsensitiveWString;

namespace {

// A product type that contains `fragment` belongs to `group`. The group is used as an index into
// the 16 flags of checkModelGroups, so it must stay below 16.
struct tModelGroupFragment {
  std::u16string_view fragment;
  std::uint32_t group;
};

/// The model families of the analysers, by a part of their product type, in the order they are tried.
/// Models of group 3 cannot run with those of groups 0, 1 and 15; every other group runs with all.
constexpr tModelGroupFragment kModelGroups[] = {
    {u"5910", 0},  {u"5911", 1},  {u"5912", 2},  {u"5980", 3},  {u"5913", 4},  {u"5920", 5},
    {u"5921", 5},  {u"5930", 6},  {u"5940", 8},  {u"5950", 9},  {u"5951", 9},  {u"5952", 9},
    {u"5953", 9},  {u"5960", 10}, {u"5961", 11}, {u"5962", 11}, {u"5963", 11}, {u"5964", 11},
    {u"5965", 11}, {u"5970", 13}, {u"5971", 14}, {u"5972", 14}, {u"5981", 15},
};
/// A model that is tested before the table.
constexpr std::u16string_view kGroup6Model = u"5990";
// The same number as the table's "5930" row, so both models set the same flag in checkModelGroups.
constexpr std::uint32_t kGroup6 = 6;
// No table row uses 7, and the rule in checkModelGroups does not read that flag, so an unknown
// model never excludes the strategy.
constexpr std::uint32_t kNoGroup = 7;

// A match at position 0 counts as found; npos alone means that the part is absent.
bool contains(std::u16string_view text, std::u16string_view part) {
  return nQWKVRS100::tLocaleConsideringWideStringComparitor::find(text.data(), text.size(), 0, part.data(),
                                                                  part.size()) != tText::npos;
}

}  // namespace

// The first matching row wins, so a product type with two fragments gets the group of the earlier
// row. kGroup6Model is not tested here: "5990" alone gives 7, and checkModelGroups handles it
// before calling.
std::uint32_t tQuillonSyncStrategy::getModelGroup(std::u16string_view productType) {
  for (const tModelGroupFragment& row : kModelGroups)
    if (contains(productType, row.fragment)) return row.group;
  return kNoGroup;
}

// Converts through timebase ticks as the common unit. For example, 10 sample periods at a 300 kHz
// sample rate and a 1 MHz timebase are 33.3 ticks, rounded up to 34, which gives 34 microseconds
// in seconds or 10.2 when expressed as sample periods.
double tQuillonSyncStrategy::convertDuration(std::int32_t from, std::int32_t to, double value,
                                             double timebaseRate, double sampleRate, tStatus2& status) {
  if (status.isFatal()) return 0;
  // Equal units return the value unrounded, and this comes before any check that the unit is
  // known.
  if (from == to) return value;
  // Rounding up to whole ticks keeps the converted duration from falling below the one given.
  double ticks = 0;
  if (from == kDurationSamplePeriods)
    ticks = std::ceil(value * timebaseRate / sampleRate);
  else if (from == kDurationTicks)
    ticks = std::ceil(value);
  else if (from == kDurationSeconds)
    ticks = std::ceil(value * timebaseRate);
  else
    return raise(status, kErrorValueNotAccepted), 0.0;
  if (to == kDurationSamplePeriods) return ticks * sampleRate / timebaseRate;
  if (to == kDurationTicks) return ticks;
  if (to == kDurationSeconds) return ticks / timebaseRate;
  return raise(status, kErrorValueNotAccepted), 0.0;
}

// The product types are read only when the bus check has passed.
bool tQuillonSyncStrategy::isApplicable(tStatus2& status) {
  return areAnalogInputsOnOneBusFamily(status) && checkModelGroups(status);
}

bool tQuillonSyncStrategy::checkModelGroups(tStatus2& status) {
  if (status.isFatal()) return false;
  bool groups[16] = {};
  for (const nQWOBK100::tGUID& device : rootGUIDs()) {
    tSSGUID classID{};
    {
      // The block ends the reader's life before the product type is looked up; only the class ID
      // is needed afterwards.
      nQWMS100::tStorageSessionReaderWithLock reader(getStorageSession(), status);
      reader.getClassIDForObject(device.value, classID, status);
    }
    tCaseInsensitiveWString productType;
    if (status.isNotFatal())
      nQWMS100::tCapabilitiesAccessor::getClassStringAttribute(nQWMS100::tURL(), classID, kAttrProductType,
                                                               productType, status);
    // A device whose product type cannot be read makes the strategy inapplicable, with the error
    // left in `status`.
    if (status.isFatal()) return false;
    const std::u16string_view type(productType.data(), productType.size());
    // Several devices of one group set the same flag, so only the presence of a group matters, not
    // its count.
    groups[contains(type, kGroup6Model) ? kGroup6 : getModelGroup(type)] = true;
  }
  // "5980" with "5910" sets flags 3 and 0 and gives false; "5980" with "5920" sets 3 and 5 and
  // gives true.
  return !(groups[3] && (groups[0] || groups[1] || groups[15]));
}

// Every clock export list goes to the clock device, and none to kTimebase, because chooseClock
// makes both roles the same device.
void tQuillonSyncStrategy::beginVerify(tStatus2& status) {
  static constexpr tExportedList kLists[] = {
      {kAttrStartTriggerExportTerminals, tListDevice::kStartTrigger},
      {kAttrReferenceTriggerExportTerminals, tListDevice::kReferenceTrigger},
      {kAttrSampleClockExportTerminals, tListDevice::kClock},
      {kAttrExportTerminals5767, tListDevice::kClock},
      {kAttrExportTerminals8814, tListDevice::kClock},
  };
  verifySharingOneClock({.checkClockRank = false, .referenceTriggerFirst = true, .exportedLists = kLists},
                        status);
}

// The check of 9001 runs only when a device is on bus 14706; the check of 6177 runs in either
// case.
void tQuillonSyncStrategy::checkBeforeClockChoice(const tClockSharing&, const tGUIDVector& guids,
                                                  const tTimingExpertVector&, tStatus2& status) {
  if (isAnyDeviceOnBus14706(guids, status)) checkPXIDeviceAttribute9001(guids, status);
  checkChannelAttribute6177(status);
}

void tQuillonSyncStrategy::chooseClock(nQWLZB220::iTerminalUtilities&, const tGUIDVector& guids,
                                       const tTimingExpertVector&, tSharedTrigger& clock,
                                       tSharedTrigger& timebase, tStatus2& status) {
  // With no devices there is no front element to read, so both outputs stay as they came in.
  if (status.isFatal() || guids.empty()) return;
  clock.hasMaster = true;
  clock.deviceIndex = 0;
  clock.deviceGUID = guids.front();
  timebase = clock;
}

void tQuillonSyncStrategy::shareTriggers(const tSharedTrigger& clock,
                                         nQWLZB220::iTerminalUtilities& utilities, const tGUIDVector& guids,
                                         const tTimingExpertVector& experts, bool& startConfigured,
                                         tSharedTrigger& start, bool& referenceConfigured,
                                         tSharedTrigger& reference, tStatus2& status) {
  shareStartAndReferenceTriggers(clock, utilities, guids, experts, startConfigured, start,
                                 referenceConfigured, reference, status);
}

void tQuillonSyncStrategy::applyTriggersToFollowers(const tClockSharing&, bool startConfigured,
                                                    const tSharedTrigger& start, bool referenceConfigured,
                                                    const tSharedTrigger& reference, const tGUIDVector& guids,
                                                    const tTimingExpertVector& experts, tStatus2& status) {
  shareTriggersFromStartMaster(startConfigured, start, referenceConfigured, reference, guids, experts,
                               getShadowedTimingAttributes(), status);
}

// Without a device on bus 14706, a first device named "Dev1" gives "/Dev1/10MHzRefClock" at 10
// MHz.
void tQuillonSyncStrategy::routeClock(const tSharedTrigger& clock, const tGUIDVector& guids,
                                      const tTimingExpertVector& experts, tStatus2& status) {
  if (status.isFatal()) return;
  const tText name = deviceName(clock.deviceGUID, status);
  // One device on that bus is enough to move all of them to the backplane clock.
  const bool express = isAnyDeviceOnBus14706(guids, status);
  if (status.isFatal()) return;
  const tText terminal = express ? tText(u"PXIe_Clk100")
                                 : tText(u"/" + std::u16string(name.data(), name.size()) + u"/10MHzRefClock");
  // The rate must be chosen by the same condition as the terminal, since both are written together
  // to each device.
  const double rate = express ? 100'000'000.0 : 10'000'000.0;
  // The first device locks to the clock as well.
  for (std::size_t index = 0; index < experts.size() && status.isNotFatal(); ++index)
    writeClockSource(*experts[index], kAttrReferenceClockSource, kAttrReferenceClockRate, terminal, rate, {},
                     true, status);
}

void tQuillonSyncStrategy::endVerify(tStatus2& status) { alignDeviceDurations(status); }

// A duration set by the user is passed on unchanged; otherwise the longest device duration, in the
// task's units, is written to all devices and becomes the task's default.
void tQuillonSyncStrategy::alignDeviceDurations(tStatus2& status) {
  if (status.isFatal()) return;
  const tTimingExpertVector experts = rootTimingExperts(status);
  auto* taskDuration = getShadowedTimingAttributes().getCopy<double>(kAttrSyncDuration6230);
  auto* taskUnits = getShadowedTimingAttributes().getCopy<std::int32_t>(kAttrSyncDurationUnits6344);
  if (status.isFatal() || experts.empty()) return;
  // Both task attributes are dereferenced below, so a missing one ends the step here. Only the
  // first device is required to have them; the later loops skip others that lack one.
  if (!taskDuration || !taskUnits || !findTyped<double>(*experts.front(), kAttrSyncDuration6230, status) ||
      !findTyped<std::int32_t>(*experts.front(), kAttrSyncDurationUnits6344, status))
    return raise(status, kErrorInvalidArgument);
  // The user's values go to every device as the user's.
  for (iTimingExpert* expert : experts) {
    // Units and duration are tested separately, as the user may have set only one of them.
    if (taskUnits->getValueState() == kValueStateUserDesired)
      if (auto* units = findTyped<std::int32_t>(*expert, kAttrSyncDurationUnits6344, status))
        writeValue(*units, taskUnits->getUserDesiredValue(), kValueStateUserDesired, status);
    if (taskDuration->getValueState() == kValueStateUserDesired)
      if (auto* duration = findTyped<double>(*expert, kAttrSyncDuration6230, status))
        writeValue(*duration, taskDuration->getUserDesiredValue(), kValueStateUserDesired, status);
  }
  // This loop must stay between the user's values written above and the coerced values read below,
  // so that verification sees the former and the comparison uses its results.
  for (nQWMEL200::iDeviceExpertAccessor* accessor : rootDevices(status)) {
    auto* device = nQWOBK100::classCast<nQWMEL200::iDeviceExpert>(&accessor->___OBKGetTObject());
    if (!device) return raise(status, kErrorWrongClass);
    device->endVerification(status);
    if (status.isFatal()) return;
  }
  const std::int32_t units = taskUnits->getCoercedValue();
  // Starting from the task's own value means that the result is never shorter than it.
  double longest = taskDuration->getCoercedValue();
  if (taskDuration->getValueState() != kValueStateUserDesired) {
    // The first device's timebase rate serves for all conversions, while the sample rate is taken
    // from each device.
    auto* timebase = findTyped<double>(*experts.front(), kAttrConverterTimebaseRate, status);
    const double timebaseRate = timebase ? timebase->getCoercedValue() : 0;
    for (iTimingExpert* expert : experts) {
      auto* duration = findTyped<double>(*expert, kAttrSyncDuration6230, status);
      auto* own = findTyped<std::int32_t>(*expert, kAttrSyncDurationUnits6344, status);
      auto* rate = findTyped<double>(*expert, kAttrSampleRate, status);
      if (!duration || !own || !rate) continue;
      // With task units of seconds and a 100 kHz timebase, 0.002 s on one device and 300 ticks on
      // another compare as 0.002 and 0.003, so 0.003 wins if the task's value is no longer.
      const double converted = convertDuration(own->getCoercedValue(), units, duration->getCoercedValue(),
                                               timebaseRate, rate->getCoercedValue(), status);
      longest = std::max(longest, converted);
    }
    // Writing needs a second pass, because the longest value is known only after every device has
    // been compared.
    for (iTimingExpert* expert : experts) {
      // `longest` is expressed in `units`, so a device that kept other units would misread the
      // number. Units chosen by the user have already been written above.
      if (taskUnits->getValueState() != kValueStateUserDesired)
        if (auto* own = findTyped<std::int32_t>(*expert, kAttrSyncDurationUnits6344, status))
          writeAsDriverValue(*own, units, status);
      if (auto* duration = findTyped<double>(*expert, kAttrSyncDuration6230, status))
        writeAsDriverValue(*duration, longest, status);
    }
  }
  // After a failure the task's attributes are not marked as verified.
  if (status.isFatal()) return;
  if (taskDuration->getValueState() != kValueStateUserDesired) taskDuration->setDefaultValue(longest, status);
  taskDuration->setVerified(1);
  taskUnits->setVerified(1);
}

nQWOBK100::tObject* tQuillonSyncStrategy::queryDeviceInterface(const nQWOBK100::tClass& type,
                                                               tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // Only this one interface is redirected to the clock master; every other type takes the base
  // class's path.
  if (type.record() != &nQWMEL200::iWaitForNextSampleClockExpert::___myClassImplementation)
    return tBaseSyncStrategy::queryDeviceInterface(type, status);
  const std::vector<nQWMEL200::iDeviceExpertAccessor*> devices = rootDevices(status);
  // The index is checked against the current device list before use, which also covers an empty
  // list.
  if (getClockMasterIndex() >= devices.size()) return raise(status, kErrorInvalidArgument), nullptr;
  return devices[getClockMasterIndex()]->queryInterface(type, status);
}

}  // namespace nQWMAS100
