/*
 * Answers questions about hardware objects in a storage session: which class an object or property
 * bag belongs to, whether it is simulated, present, discoverable or compatible, and what
 * connectors its class has. The record from hardwareClass() supplies the storage class and
 * attribute ids, so the methods hold no ids of one particular kind of hardware. Most answers pass
 * through resolveClassID or resolveClassIDFromProperties, and the class found there goes to a
 * reader-support function that asks about the class. Failures travel on the status argument, while
 * findings about the object go on the separate description. Where a missing attribute is an
 * ordinary case, a local status takes the failure so that the caller's status stays as it was.
 */
#include <algorithm>

#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classReaders/hardwareClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwmuck/parseUtilities.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

/// A bag's value of the type, false when absent; an entry without a value is -50004.
template <class T>
bool findInBag(const tPropertyBag& properties, tAttributeID id, T& value, tStatus2& status) {
  // Id 0 means that the hardware class has no such attribute. The value is left untouched on this
  // path, so callers initialise it to the default they want to keep.
  if (id == 0 || status.isFatal()) return false;
  return properties.findTypedAttribute(id, value, status);
}

}  // namespace

// An attribute that is absent or can't be read counts as present hardware, and the caller never
// sees that read failure.
bool tStorageSessionClassReaderHardware::isNotPresent(const tStorageSessionReaderWithLock& view,
                                                      const tSSGUID& object) const {
  tStatus2 own;
  // The read has to stay on the left of the && because it is what fills the status tested on the
  // right.
  return view.getAttributeU32(object, kAttrNotPresent, own) != 0 && own.isNotFatal();
}

// Returns 1 with the reason on description. Missing hardware is a finding only when all three
// conditions hold; a device marked not present on a bus that isn't discoverable, for example, goes
// on to the ordinary class check.
std::uint32_t tStorageSessionClassReaderHardware::checkPresenceAndClassCompatibility(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (isNotPresent(view, object) && isOnDiscoverableBus(view, object, status) &&
      view.isZYSGlobalSystemStorage(status)) {
    putFinding(description, kErrorDeviceNotPresentOnDiscoverableBus);
    return 1;
  }
  return checkClassCompatibility(view, object, description, status);
}

// A class GUID stored on the object wins outright, and destination then plays no part. Only
// without one are product type, product number and simulation matched against the destination. A
// status that is fatal on entry leaves classID unchanged.
void tStorageSessionClassReaderHardware::resolveClassID(const tStorageSessionReaderWithLock& view,
                                                        const tSSGUID& object,
                                                        const tStorageSessionReaderWithLock& destination,
                                                        tSSGUID& classID, tStatus2& status) const {
  if (status.isFatal()) return;
  const tHardwareClass& kind = hardwareClass();
  tStatus2 own;
  tSSGUID stored;
  view.getAttributeGUID(object, kAttrClassGUID, stored, own);
  if (own.isNotFatal()) {
    classID = stored;
    return;
  }
  tCaseInsensitiveWString productType;
  // Type and number get a status each, so losing one doesn't discard the other: an object with a
  // readable type but no number is looked up with that type and number 0.
  tStatus2 typeStatus, numberStatus;
  view.getAttributeString(object, kind.productTypeAttribute, productType, typeStatus);
  if (typeStatus.isFatal()) productType.clear();
  std::uint32_t productNumber = view.getAttributeU32(object, kind.productNumberAttribute, numberStatus);
  if (numberStatus.isFatal()) productNumber = 0;
  // This reads on the caller's status, unlike the two reads above, so a failure here stops the
  // lookup instead of being taken as not simulated.
  const std::uint32_t simulated = isSimulatedOrIVISimulated(view, object, status);
  tSSGUID resolved;
  if (status.isNotFatal())
    resolveClassForProduct(kind.storageClass, productType, productNumber,
                           static_cast<std::int32_t>(simulated), destination, resolved, status);
  // Assigned even when the lookup was skipped, so classID is then a default tSSGUID and not a
  // leftover from an earlier call.
  classID = resolved;
}

// Follows the same precedence as resolveClassID, but every bag lookup reports on the caller's
// status. An absent entry keeps its default of empty text or 0, while a failed lookup makes the
// later ones return at once and skips the product match.
void tStorageSessionClassReaderHardware::resolveClassIDFromProperties(
    const tPropertyBag& properties, const tStorageSessionReaderWithLock& destination, tSSGUID& classID,
    tStatus2& status) const {
  if (status.isFatal()) return;
  const tHardwareClass& kind = hardwareClass();
  tSSGUID stored;
  if (findInBag(properties, kAttrClassGUID, stored, status)) {
    classID = stored;
    return;
  }
  tCaseInsensitiveWString productType;
  std::uint32_t productNumber = 0, simulated = 0;
  findInBag(properties, kind.productTypeAttribute, productType, status);
  findInBag(properties, kind.productNumberAttribute, productNumber, status);
  findInBag(properties, kind.simulationAttribute, simulated, status);
  tSSGUID resolved;
  if (status.isNotFatal())
    resolveClassForProduct(kind.storageClass, productType, productNumber,
                           static_cast<std::int32_t>(simulated), destination, resolved, status);
  classID = resolved;
}

// Gathers the same product data as resolveClassID but doesn't consult the stored class GUID, so
// the answer depends on what the destination supports for that product. An unsupported product is
// a matter for description, a failed query for status.
void tStorageSessionClassReaderHardware::checkProductInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    const tStorageSessionReaderWithLock& destination, tSSGUID& classID, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return;
  const tHardwareClass& kind = hardwareClass();
  tCaseInsensitiveWString productType;
  tStatus2 typeStatus, numberStatus;
  view.getAttributeString(object, kind.productTypeAttribute, productType, typeStatus);
  if (typeStatus.isFatal()) productType.clear();
  std::uint32_t productNumber = view.getAttributeU32(object, kind.productNumberAttribute, numberStatus);
  if (numberStatus.isFatal()) productNumber = 0;
  const std::uint32_t simulated = isSimulatedOrIVISimulated(view, object, status);
  if (status.isNotFatal())
    checkDestinationSupportsClass(kind.storageClass, productType, productNumber,
                                  static_cast<std::int32_t>(simulated), destination, classID, description,
                                  status);
}

// Simulation is not part of this query, so it can't narrow the candidates. A missing type or
// number is passed on as empty text or 0.
void tStorageSessionClassReaderHardware::getClassIDsForObject(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    const tStorageSessionReaderWithLock& destination, tGUIDList& classIDs, tStatus2& status) const {
  if (status.isFatal()) return;
  const tHardwareClass& kind = hardwareClass();
  tCaseInsensitiveWString productType;
  tStatus2 typeStatus, numberStatus;
  view.getAttributeString(object, kind.productTypeAttribute, productType, typeStatus);
  if (typeStatus.isFatal()) productType.clear();
  std::uint32_t productNumber = view.getAttributeU32(object, kind.productNumberAttribute, numberStatus);
  if (numberStatus.isFatal()) productNumber = 0;
  getClassIDsForProduct(kind.storageClass, productType, productNumber, destination, classIDs, status);
}

// Passing view as the destination as well resolves the class within the object's own session.
void tStorageSessionClassReaderHardware::getClassIDForObject(const tStorageSessionReaderWithLock& view,
                                                             const tSSGUID& object, tSSGUID& classID,
                                                             tStatus2& status) const {
  resolveClassID(view, object, view, classID, status);
}

void tStorageSessionClassReaderHardware::getClassIDsForProperties(const tStorageSessionReaderWithLock& view,
                                                                  const tPropertyBag& properties,
                                                                  tGUIDList& classIDs,
                                                                  tStatus2& status) const {
  if (status.isFatal()) return;
  // The list is emptied only after the entry check, so a call made with a fatal status leaves the
  // caller's list as it was.
  classIDs.clear();
  const tHardwareClass& kind = hardwareClass();
  tCaseInsensitiveWString productType;
  std::uint32_t productNumber = 0;
  findInBag(properties, kind.productTypeAttribute, productType, status);
  findInBag(properties, kind.productNumberAttribute, productNumber, status);
  getClassIDsForProduct(kind.storageClass, productType, productNumber, view, classIDs, status);
}

void tStorageSessionClassReaderHardware::getName(const tStorageSessionReaderWithLock& view,
                                                 const tSSGUID& object, tCaseInsensitiveWString& name,
                                                 tStatus2& status) const {
  if (status.isFatal()) return;
  view.getAttributeString(object, hardwareClass().nameAttribute, name, status);
}

// Reduces the stored number to 0 or 1, so a stored 5 gives 1. Hardware without a simulation
// attribute, and objects on which it can't be read, count as not simulated.
std::uint32_t tStorageSessionClassReaderHardware::isSimulated(const tStorageSessionReaderWithLock& view,
                                                              const tSSGUID& object, tStatus2& status) const {
  if (status.isFatal() || hardwareClass().simulationAttribute == 0) return 0;
  tStatus2 own;
  const std::uint32_t simulated = view.getAttributeU32(object, hardwareClass().simulationAttribute, own);
  return own.isNotFatal() && simulated != 0 ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderHardware::isInInvalidState(const tStorageSessionReaderWithLock& view,
                                                                   const tSSGUID& object,
                                                                   tStatus2& description,
                                                                   tStatus2& status) const {
  return checkClassCompatibility(view, object, description, status);
}

// The class is resolved against the destination and not the source session, because the same
// destination is then asked whether it can simulate that class.
std::uint32_t tStorageSessionClassReaderHardware::isSimulatableInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  resolveClassID(view, object, destination, classID, status);
  return isClassSimulatableOnPlatform(destination, classID, status);
}

std::uint32_t tStorageSessionClassReaderHardware::isOSDiscoveredDevice(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tStatus2& status) const {
  if (status.isFatal()) return 0;
  std::uint32_t notPresent = 0;
  // Hardware marked not present can't have been discovered, so the answer is settled before any
  // class is resolved.
  if (findInBag(properties, kAttrNotPresent, notPresent, status) && notPresent != 0) return 0;
  // Properties that lead to no class mean "not discovered" here, not an error, so this failure is
  // kept from the caller.
  tStatus2 own;
  tSSGUID classID;
  resolveClassIDFromProperties(properties, view, classID, own);
  if (own.isFatal()) return 0;
  std::uint32_t simulated = view.isSimulatedInPropertyBag(hardwareClass().storageClass, properties, status);
  std::uint32_t iviSimulated = 0;
  tStatus2 iviStatus;
  // The second flag is consulted only when the first says not simulated: 0 followed by a bag value
  // of 1 gives 1. Its own status keeps a bad entry from failing the whole question.
  if (!simulated && findInBag(properties, kAttrIVISimulated, iviSimulated, iviStatus))
    simulated = iviSimulated;
  return isOSDiscoveredForClass(view, classID, simulated, status);
}

// Takes the same steps as the property bag overload, with presence, class and simulation read from
// the stored object.
std::uint32_t tStorageSessionClassReaderHardware::isOSDiscoveredDevice(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (status.isFatal() || isNotPresent(view, object)) return 0;
  tStatus2 own;
  tSSGUID classID;
  resolveClassID(view, object, view, classID, own);
  if (own.isFatal()) return 0;
  const std::uint32_t simulated = isSimulatedOrIVISimulated(view, object, status);
  return isOSDiscoveredForClass(view, classID, simulated, status);
}

// Here an unresolved class is reported on status, whereas isOSDiscoveredDevice turns it into a
// plain 0. No entry check is needed, since a fatal status passes through the resolve call and is
// caught right after it.
std::uint32_t tStorageSessionClassReaderHardware::isOnDiscoverableBus(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tStatus2& status) const {
  tSSGUID classID;
  resolveClassIDFromProperties(properties, view, classID, status);
  if (status.isFatal()) return 0;
  return isClassOnDiscoverableBus(view, classID, status);
}

std::uint32_t tStorageSessionClassReaderHardware::isOnDiscoverableBus(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  tSSGUID classID;
  resolveClassID(view, object, view, classID, status);
  if (status.isFatal()) return 0;
  return isClassOnDiscoverableBus(view, classID, status);
}

// Compares one class with many: the object's resolved class must be among the candidates that the
// properties' product type and number allow. With candidates A and B, an object of class B is
// compatible and one of class C is not. An empty candidate list gives 0.
std::uint32_t tStorageSessionClassReaderHardware::isCompatibleWithProperties(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, const tSSGUID& object,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  resolveClassID(view, object, view, classID, status);
  tGUIDList candidates;
  getClassIDsForProperties(view, properties, candidates, status);
  return status.isNotFatal() && std::find(candidates.begin(), candidates.end(), classID) != candidates.end();
}

std::uint32_t tStorageSessionClassReaderHardware::readConnectorCount(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  resolveClassID(view, object, view, classID, status);
  std::uint32_t connectors = 0;
  // A copy carries any class failure into the capability read, while a failure of the read itself
  // stays out of the caller's status and simply yields 0 connectors.
  tStatus2 own = status;
  nReaderSupport::readCapability(view, classID, kAttrConnectorCount, connectors, own);
  return own.isNotFatal() ? connectors : 0;
}

// The capability holds one text per connector, indexed from 0, and each text is parsed into
// product names.
void tStorageSessionClassReaderHardware::readConnectorProducts(const tStorageSessionReaderWithLock& view,
                                                               const tSSGUID& object, std::uint32_t connector,
                                                               tNameList& productNames,
                                                               tStatus2& status) const {
  if (status.isFatal()) return;
  productNames.clear();
  tSSGUID classID;
  resolveClassID(view, object, view, classID, status);
  std::vector<tCaseInsensitiveWString> entries;
  tStatus2 own = status;
  nReaderSupport::readCapability(view, classID, kAttrAccessoryConnectors, entries, own);
  // A class without the capability, or a connector past the end, gives an empty list and no error.
  // With two entries, connectors 0 and 1 are read and connector 2 returns here.
  if (own.isFatal() || connector >= entries.size()) return;
  nQWMUCK100::parseColonSyntaxStringToVectorW(entries[connector], productNames, status);
}

}  // namespace nQWMS100
