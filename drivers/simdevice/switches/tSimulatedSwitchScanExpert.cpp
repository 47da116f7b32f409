/*
 * Turns the attributes of a scanning task into a scan primitive and into the start and stop
 * operations that drive it. Initialising creates the attributes from one table, and verification
 * copies the entries, the passes and the task's name from them into settings for the runtime. The
 * primitive's ID ties the steps together: the first verification with entries allocates it, later
 * ones change the settings under it, and the start and stop operations are addressed to it.
 */
#include "simdevice/switches/tSimulatedSwitchScanExpert.h"

#include "qwkpwu/controlOperation.h"
#include "qwkpwu/runtime.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/status/general.h"
#include "qwkvra/switchServiceNumbers.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwmarlet/raise.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "simdevice/experts/channelReservations.h"
#include "simdevice/switches/tSimulatedSwitchScan.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tSimulatedSwitchScanExpert);

namespace {

using nQWKVRF100::raise;

constexpr std::int32_t kScanTimingTypes[] = {kTimingImplicit};
constexpr std::int32_t kScanSampleModes[] = {kSampleModeContinuous, kSampleModeFinite};

// clang-format off
constexpr tAttributeRow kScanRows[] = {
    {kAttrSwitchScanList, tValueKind::kText},
    {kAttrSwitchScanEntries, tValueKind::kTextVector},
    {kAttrSwitchExpandedScanList, tValueKind::kText},
    {kAttrTimingType,        tValueKind::kI32, kTimingImplicit,   0, 0, nullptr, false, kScanTimingTypes},
    {kAttrSampleMode,        tValueKind::kI32, kSampleModeFinite, 0, 0, nullptr, false, kScanSampleModes},
    {kAttrSamplesPerChannel, tValueKind::kU64, 1, 1, 4294967295.0},
};
// clang-format on

constexpr nQWOBK100::tRegistration kScanExpertClasses[] = {
    nQWOBK100::registration<tSimulatedSwitchScanExpert>("nQWSIMDEV100::tSimulatedSwitchScanExpert"),
};

// Verification names this same environment when it adds the settings and when it changes them.
nQWHXT100::tEnvironmentID localUserMode() {
  std::int32_t code = 0;
  return nQWHXT100::tEnvironmentID(nQWHXT100::kEnvironmentUserMode, &code);
}

}  // namespace

// The store's callback does nothing, as the expert reads its attributes afresh at each
// verification and rebuilds the expanded list on request.
tSimulatedSwitchScanExpert::tSimulatedSwitchScanExpert()
    : _attributes([](tAttributeID) {}), _primitiveID(nQWHXT100::kNoPrimitiveID) {}

tSimulatedSwitchScanExpert::~tSimulatedSwitchScanExpert() = default;

void tSimulatedSwitchScanExpert::_refreshExpandedList() {
  auto* entries = _attributes.typed<std::vector<tCaseInsensitiveWString>>(kAttrSwitchScanEntries);
  auto* expanded = _attributes.typed<tCaseInsensitiveWString>(kAttrSwitchExpandedScanList);
  if (!entries || !expanded) return;
  // Entries "a->b" and "c->d" give "a->b; c->d"; the separator is left out while the text is still
  // empty, and no entries give an empty text.
  std::u16string text;
  for (const tCaseInsensitiveWString& entry : entries->getCoercedValue())
    text += (text.empty() ? u"" : u"; ") + entry.str();
  tStatus2 setting;
  // The text becomes the attribute's default, not a value that a user asked for.
  expanded->setDefaultValue(tCaseInsensitiveWString(text), setting);
}

nQWOBK100::tObject* tSimulatedSwitchScanExpert::queryInterface(const nQWOBK100::tClass& type,
                                                               tStatus2& status) {
  // A type other than these two gives null and leaves the status as it was.
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  if (type == nQWMEL200::iTimingExpert::staticGetClass(ignored) ||
      type == nQWMEL200::iControlProviderExpert::staticGetClass(ignored))
    return this;
  return nullptr;
}

nQWMEL200::iAttribute* tSimulatedSwitchScanExpert::getNamedAttribute(tAttributeID id,
                                                                     const nQWMEL200::tNameList&,
                                                                     tStatus2& status) {
  // The device names play no part, as the expert has one set of attributes; going through
  // getAttribute also refreshes the expanded list here.
  return getAttribute(id, status);
}

nQWMEL200::iAttribute* tSimulatedSwitchScanExpert::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The expanded list is read from the entries as they are now.
  if (id == kAttrSwitchExpandedScanList) _refreshExpandedList();
  return _attributes.find(id);
}

void tSimulatedSwitchScanExpert::initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown*,
                                            tStatus2& status) {
  if (status.isFatal()) return;
  _facade = facade;
  _attributes.create(kScanRows, facade, status);
}

void tSimulatedSwitchScanExpert::verify(tStatus2& status) {
  if (status.isFatal() || !_facade) return;
  auto* entries = _attributes.typed<std::vector<tCaseInsensitiveWString>>(kAttrSwitchScanEntries);
  // Of a scan over several switches one expert holds the entries and runs them all.
  if (!entries || entries->getCoercedValue().empty()) return;
  tSimulatedSwitchScanSettings settings;
  // Running out of memory becomes a status here and below, before an ID is allocated, so that
  // there is nothing to undo.
  try {
    for (const tCaseInsensitiveWString& entry : entries->getCoercedValue())
      settings.entries.push_back(entry.str());
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  const bool continuous =
      _attributes.value<std::int32_t>(kAttrSampleMode, kSampleModeFinite) == kSampleModeContinuous;
  // Passes of 0 mean an endless scan. A finite scan of 5 samples per channel gets 5 passes, and
  // its attribute starts at 1.
  settings.passes = continuous ? 0 : _attributes.value<std::uint64_t>(kAttrSamplesPerChannel, 1);
  std::u16string host;
  try {
    describeHoldingTask(_facade, settings.task, host);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  const nQWHXT100::tEnvironmentID environment = localUserMode();
  // Read before the allocation below, which sets the ID that it tests. A first verification finds
  // no ID, allocates one and adds the settings; a second finds it and changes them, so that the
  // task keeps a single scan primitive.
  const bool added = _primitiveID != nQWHXT100::kNoPrimitiveID;
  if (!added) _primitiveID = _facade->allocatePrimitiveID(status);
  if (status.isFatal()) return;
  // The settings must carry the ID before the facade receives them.
  settings.setRuntimePrimitiveID(_primitiveID, status.code);
  if (added)
    _facade->changePrimitiveSettings(settings, environment, 0, status);
  else
    _facade->addPrimitiveSettings(settings, kScanSupervisorClass, environment, status);
  // Only a failed first addition is undone. The release gets a status of its own, so the error
  // that the caller sees stays the original one, and clearing the ID lets the next verification
  // add the primitive again. After a failed change the ID stays, as the primitive was added
  // earlier.
  if (status.isFatal() && !added) {
    tStatus2 releasing;
    _facade->releasePrimitiveID(_primitiveID, releasing);
    _primitiveID = nQWHXT100::kNoPrimitiveID;
  }
}

void tSimulatedSwitchScanExpert::exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) {
  _attributes.exportUserDesiredValues(writer, status);
}

void tSimulatedSwitchScanExpert::configureTiming(nQWOBK100::tObject*, nQWOBK100::tObject*, tStatus2& status) {
  // An error that is already in the status stays the one reported.
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}
void tSimulatedSwitchScanExpert::prepareTiming(nQWOBK100::tObject*, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}
void tSimulatedSwitchScanExpert::releaseTiming(nQWOBK100::tObject*, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

// Commit and uncommit add nothing, because the primitive takes its channels and switches at start
// and gives them back at stop.
void tSimulatedSwitchScanExpert::getCommitControlOperations(nQWMEL200::tControlOperationAdder&, tStatus2&) {}
void tSimulatedSwitchScanExpert::getUncommitControlOperations(nQWMEL200::tControlOperationAdder&, tStatus2&) {
}

void tSimulatedSwitchScanExpert::getStartControlOperations(nQWMEL200::tControlOperationAdder& operations,
                                                           tStatus2& status) {
  // Without an ID there is no primitive to address, as for an expert that never held entries.
  if (status.isNotFatal() && _primitiveID != nQWHXT100::kNoPrimitiveID)
    operations.add({_primitiveID, nQWHXT100::kControlStart}, status);
}

void tSimulatedSwitchScanExpert::getStopControlOperations(nQWMEL200::tControlOperationAdder& operations,
                                                          tStatus2& status) {
  // The same condition as at start, so a started scan also gets its stop.
  if (status.isNotFatal() && _primitiveID != nQWHXT100::kNoPrimitiveID)
    operations.add({_primitiveID, nQWHXT100::kControlStop}, status);
}

void enrollScanExpertClasses() {
  nQWOBK100::enroll(kScanExpertClasses);
  enrollScanPrimitiveClasses();
}
void withdrawScanExpertClasses() {
  // Withdraws in the reverse order of enrolment.
  withdrawScanPrimitiveClasses();
  nQWOBK100::withdraw(kScanExpertClasses);
}

}  // namespace nQWSIMDEV100
