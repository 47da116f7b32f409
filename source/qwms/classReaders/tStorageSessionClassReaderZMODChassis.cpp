/*
 * Implements the rules for a chassis stored in a session: whether it is legal, which modules it
 * holds, and which chassis in another session correspond to it. The legality check first resolves
 * the class from the product type, then passes that class to a device check shared through
 * nModularReaders, which looks at attributes, name, platform and bus in turn. Matching compares
 * product types and slot-to-module maps, then picks a default according to the context.
 * Throughout, description carries findings about the object, while status carries failures of the
 * work itself, and most methods do nothing once status is fatal.
 */
#include <algorithm>
#include <map>

#include "qwkvra/busTypeSelection.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/modularChassis.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/storageClasses.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/classReaders/modularClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classReaders/tIllegalStateCheckBus.h"
#include "qwms/session/storageReports.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindHardware;

namespace {

// The attributes a chassis may hold besides those its bus adds. The list serves both as the
// permitted set of kZMODChassis and as the own argument of the destination check, so an attribute
// newly stored on a chassis must be added here or the chassis is judged illegal.
constexpr tAttributeID kChassisAttributes[] = {kAttrDeviceName,
                                               kAttrProductName,
                                               kAttrSerialNumber,
                                               kAttrSimulated,
                                               kAttrNotPresent,
                                               kAttrDeviceAttribute12360,
                                               kAttrDeviceAttribute12361,
                                               kAttrBootLoaderAddress,
                                               kAttrClassGUID,
                                               kAttrBusType};
constexpr tHardwareClass kZMODChassis{
    .storageClass = tStorageClass::ZMODChassis,
    .nameAttribute = kAttrDeviceName,
    .productTypeAttribute = kAttrProductName,
    .productNumberAttribute = 0,
    .simulationAttribute = kAttrSimulated,
    .slotAttribute = 0,
    .permitted = kChassisAttributes,
    .reportKey = kUsageModularChassisName,
};

}  // namespace

// Returns 1 when the object is illegal and 0 when it is legal or when status was already fatal on
// entry, so a caller must look at status before trusting a 0. The checks run in a fixed order and
// the first that fails ends the run, so description holds the earliest problem.
std::uint32_t nModularReaders::checkDeviceForDestination(const tStorageSessionReaderWithLock& view,
                                                         const tSSGUID& object, const tSSGUID& classID,
                                                         std::span<const tAttributeID> own,
                                                         tStorageSessionReaderWithLock& destination,
                                                         tStatus2& description, tStatus2& status) {
  if (status.isFatal()) return 0;
  // Buses that no check serves carry no settings of their own to check.
  tIllegalStateCheckBus bus(classID);
  // The bus strategy is chosen on a copy of status, so a class without a usable strategy leaves
  // the caller's status untouched and the check goes on without one.
  tStatus2 choosing = status;
  const iBusStrategy& strategy = tIllegalStateCheckBus::getBusStrategy(view, classID, choosing);
  if (choosing.isNotFatal()) bus.setBusStrategy(strategy);
  // Copied because own is a read-only span and the bus appends its attributes to the list before
  // the comparison.
  std::vector<tAttributeID> permitted(own.begin(), own.end());
  bus.appendCheckedAttributes(view, object, permitted, status);
  if (holdsAttributeNotPermitted(view, object, permitted, description, status)) return 1;
  if (status.isFatal()) return 0;

  // The name is judged in the object's own session, whatever the destination.
  tCaseInsensitiveWString name;
  // The read reports into description, so a missing or unreadable name counts as a fault of the
  // object and returns 1 below, not as a failure of the check.
  view.getAttributeString(object, kAttrDeviceName, name, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrDeviceName);
  if (description.isFatal() || isNameRefused(view, object, name, kUsageDevice, description, status)) return 1;
  // The bus settings are judged only after the destination's platform is known to support the
  // class. A fatal description counts as illegal even if the bus check itself returns 0.
  if (status.isNotFatal() &&
      tStorageSessionClassReaderBase::isClassSupportedOnPlatform(destination, classID, status) &&
      status.isNotFatal())
    return bus.isInIllegalState(view, object, description, status) || description.isFatal() ? 1 : 0;
  putFinding(description, kErrorClassNotSupportedOnPlatform, {{kUsageDevice, name}});
  return 1;
}

// Derives classID from the product type, not from the stored class GUID, which is only compared
// afterwards. A missing product type ends the work with a finding and leaves classID as the caller
// passed it.
void nModularReaders::resolveClassForDestinationCheck(const tStorageSessionClassReaderHardware& reader,
                                                      const tStorageSessionReaderWithLock& view,
                                                      const tSSGUID& object, tSSGUID& classID,
                                                      tStatus2& description, tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString productType;
  view.getAttributeString(object, kAttrProductName, productType, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrProductName);
  if (description.isFatal()) return;
  const std::uint32_t simulated = reader.isSimulated(view, object, status);
  // The object's own session is passed where a destination is expected, so the class is resolved
  // against the session that holds the object.
  if (status.isNotFatal())
    tStorageSessionClassReaderBase::checkDestinationSupportsClass(
        reader.hardwareClass().storageClass, productType, 0, static_cast<std::int32_t>(simulated), view,
        classID, description, status);
  // A separate status keeps an object without a stored class GUID from failing: the comparison is
  // skipped then, and only a stored GUID that differs gives a finding.
  tStatus2 own;
  tSSGUID stored;
  view.getAttributeGUID(object, kAttrClassGUID, stored, own);
  if (own.isNotFatal() && stored != classID) putFinding(description, kErrorProductTypeUnknown);
}

void tStorageSessionClassReaderZMODChassis::resolveClassIDForDestinationCheck(
    const tStorageSessionReaderWithLock& view, const tSSGUID& chassis, tSSGUID& classID,
    tStatus2& description, tStatus2& status) const {
  nModularReaders::resolveClassForDestinationCheck(*this, view, chassis, classID, description, status);
}

const tHardwareClass& tStorageSessionClassReaderZMODChassis::hardwareClass() const { return kZMODChassis; }

// Replaces the contents of objects with the modules whose parent is this chassis. On a fatal
// status the list is left as it was, not emptied.
void tStorageSessionClassReaderZMODChassis::getChildren(const tStorageSessionReaderWithLock& view,
                                                        const tSSGUID& object, tGUIDList& objects,
                                                        tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  appendChildrenByParent(view, object, {tStorageClass::ZMODModule}, objects, status);
}

std::uint32_t tStorageSessionClassReaderZMODChassis::isInIllegalState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  // The destination parameter is not const, so the cast is needed to pass the same session as both
  // source and destination.
  auto& home = const_cast<tStorageSessionReaderWithLock&>(view);
  return isInIllegalStateForDestination(view, object, home, description, status);
}

std::uint32_t tStorageSessionClassReaderZMODChassis::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  resolveClassIDForDestinationCheck(view, object, classID, description, status);
  // Stops here because the device check needs a resolved class, and a product type that is missing
  // or refused has already made the chassis illegal.
  if (description.isFatal()) return 1;
  return nModularReaders::checkDeviceForDestination(view, object, classID, kChassisAttributes, destination,
                                                    description, status);
}

// Maps each module's slot number to its product type, as the basis for comparing two chassis. The
// map is cleared before status is tested, so a failed call yields an empty map and not stale
// entries.
void tStorageSessionClassReaderZMODChassis::getModuleSlotMap(const tStorageSessionReaderWithLock& view,
                                                             const tSSGUID& chassis, tModuleSlotMap& slots,
                                                             tStatus2& status) const {
  slots.clear();
  if (status.isFatal()) return;
  tGUIDList modules;
  getChildren(view, chassis, modules, status);
  tSSGUID classID;
  view.getClassIDForObject(chassis, classID, status);
  std::int32_t bus = kBusTypeUnknown;
  // Reading the bus type on a copy means that a class without one counts as not discoverable and
  // does not fail the call.
  tStatus2 busStatus = status;
  readCapability(view, classID, kAttrBusType, bus, busStatus);
  const bool discoverable = busStatus.isNotFatal() && nQWDCL100::isSelectedBusType(bus);
  for (const tSSGUID& module : modules) {
    // Each module gets its own status, so one with an unreadable slot or product type is left out
    // without stopping the others.
    tStatus2 own = status;
    const std::uint32_t notPresent = isPresent(view, module, own) ? 0 : 1;
    tCaseInsensitiveWString productType;
    view.getAttributeString(module, kAttrProductName, productType, own);
    const std::uint32_t slot = view.getAttributeU32(module, kAttrZMODModuleSlot, own);
    // Absent modules are dropped only on a discoverable bus. With type A present in slot 1 and
    // type B absent in slot 2, the map is {1: A} on such a bus and {1: A, 2: B} on other buses.
    if (own.isFatal() || (notPresent != 0 && discoverable)) continue;
    slots.emplace(slot, productType);
  }
}

void tStorageSessionClassReaderZMODChassis::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext context,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  // Matches must be filled first, because the default is chosen from them alone.
  appendMatchingChassis(view, object, destination, matches, status);
  selectDefaultMatch(view, object, static_cast<std::int32_t>(context), destination, matches, defaultMatch,
                     status);
}

void tStorageSessionClassReaderZMODChassis::appendMatchingChassis(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    const tStorageSessionReaderWithLock& destination, tGUIDList& matches, tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  tModuleSlotMap own;
  getModuleSlotMap(view, object, own, status);
  tCaseInsensitiveWString productType;
  view.getAttributeString(object, kAttrProductName, productType, status);
  std::vector<tSSGUID> chassis;
  destination.appendObjectsForStorageClass(tStorageClass::ZMODChassis, chassis, status);
  for (const tSSGUID& candidate : chassis) {
    if (status.isFatal()) return;
    // An unreadable candidate is passed over through its own status, while a fatal status from the
    // later steps ends the loop and keeps the matches found so far.
    tStatus2 reading;
    tCaseInsensitiveWString candidateType;
    destination.getAttributeString(candidate, kAttrProductName, candidateType, reading);
    if (reading.isFatal() || candidateType != productType) continue;
    // A simulated candidate matches on product type alone. A real one must also have the same
    // modules in the same slots, so one extra or moved module rules it out.
    if (isSimulated(destination, candidate, status)) {
      matches.push_back(candidate);
      continue;
    }
    tModuleSlotMap theirs;
    getModuleSlotMap(destination, candidate, theirs, status);
    if (theirs == own) matches.push_back(candidate);
  }
}

// Leaves defaultMatch empty unless exactly one chassis can be justified. Contexts 0 and 1 go by
// identity, 2 and 3 by name, and negative or higher values select nothing.
void tStorageSessionClassReaderZMODChassis::selectDefaultMatch(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, std::int32_t context,
    const tStorageSessionReaderWithLock& destination, const tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  defaultMatch = {};
  if (matches.empty() || context < 0 || status.isFatal()) return;
  if (context <= 1) {
    if (matches.size() == 1) return void(defaultMatch = matches.front());
    // Works on a copy, since narrowing must not shrink the caller's matches. If three matches
    // become two after both bus attributes, the serial number is tried, and a default is set only
    // if one is left.
    tGUIDList narrowed = matches;
    for (tAttributeID identity : {kAttrBusAttribute8999, kAttrBusAttribute9000})
      keepObjectsWithEqualAttribute(view, object, destination, identity, narrowed);
    if (narrowed.size() != 1)
      keepObjectsWithEqualAttribute(view, object, destination, kAttrSerialNumber, narrowed);
    if (narrowed.size() == 1) defaultMatch = narrowed.front();
  } else if (context <= 3) {
    tCaseInsensitiveWString name;
    view.getAttributeString(object, kAttrDeviceName, name, status);
    if (status.isFatal()) return;
    // A name unknown to the destination is no error, only the lack of a default, so the lookup
    // does not report into status.
    tStatus2 lookUp;
    tSSGUID named;
    destination.getObjectGUIDFromName(tStorageClass::ZMODChassis, name, named, lookUp);
    // The named chassis must also be among the matches, or a chassis of another type or module
    // layout could become the default merely by sharing the name.
    if (lookUp.isNotFatal() && std::find(matches.begin(), matches.end(), named) != matches.end())
      defaultMatch = named;
  }
}

// The slot count comes from the capabilities of the chassis class, not from counting modules, so
// empty slots are included. A failure gives 0, which only status tells apart from a real zero.
std::uint32_t tStorageSessionClassReaderZMODChassis::getNumberOfSlots(
    const tStorageSessionReaderWithLock& view, const tSSGUID& chassis, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  getClassIDForObject(view, chassis, classID, status);
  std::uint32_t slots = 0;
  readCapability(view, classID, kAttrZMODChassisProperty10847, slots, status);
  return status.isFatal() ? 0 : slots;
}

}  // namespace nQWMS100
