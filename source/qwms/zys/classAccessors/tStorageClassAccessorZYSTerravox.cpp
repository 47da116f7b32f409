/*
 * Turns property bags into store objects of the TerravoxDevice class and back, and supplies the
 * owned-object walk that the bank accessor uses as well. Adding resolves the product type to a
 * class, creates an instance, lets the bus strategy set it up and then writes the bag. Changing
 * compares the bag with the stored object first and writes last. Deleting takes the banks first,
 * then the device's own tree. Two error channels run side by side: a tStatus2 whose fatal state
 * stops further steps, and a negative code that remembers the first store failure while a deletion
 * goes on.
 */
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTerravox.h"

#include <algorithm>

#include "qwkpwu/deviceIdentifiers.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/status/deviceClients.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/tZYSBusAccessor.h"
#include "qwms/zys/zysRelations.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;

namespace {

// createProductInstance writes this pair, as 1 and 0, for simulated devices; a real device gets
// neither tag from it.
constexpr nZYS::tTag kSimulatedTag = 0x58C00025;
constexpr nZYS::tTag kSimulatedCompanionTag = 0x58C00028;
// The bank accessor keeps its bank lists under this tag too; the two must agree, because
// deleteTerravox finds the banks through it.
constexpr nZYS::tTag kBanksRelation = 0xEEC00047;
constexpr nZYS::tTag kBankDeviceRelation = 0xEEC001A4;
/// The store class that declares a bank's link to its device.
constexpr tSSGUID kBankLinkClass{
    0xC6F302B8, 0x5260, 0x43C3, {0xA8, 0x1D, 0xBF, 0x74, 0x1E, 0x6D, 0x3A, 0x80}};

// Negative codes are failures and the first one sticks: after -5, a later -7 leaves `code` at -5.
// A deletion can thus carry on past a failed object and still report what went wrong first.
void rememberFailure(nZYS::tResult result, std::int32_t& code) {
  if (nZYS::failed(result) && code >= 0) code = static_cast<std::int32_t>(result);
}

/// A deletion that failed; an object that is already gone is not a failure.
void rememberDeletion(nZYS::tResult result, std::int32_t& code) {
  if (result != nZYS::kUnknownObject) rememberFailure(result, code);
}

// The result means nothing after a failure, so a caller checks the status before it uses the
// class.
tSSGUID terravoxClass(tStatus2& status) {
  tSSGUID base{};
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::TerravoxDevice, base, status);
  return base;
}

}  // namespace

// False also stands for a failed read. A caller that must tell a real device from an error looks
// at the status afterwards.
bool isZYSObjectSimulated(const tZYSAccessorContext& context, const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return false;
  if (!context.storage) {
    raise(status, kErrorMissingObject);
    return false;
  }
  const IzysObjectEZPtr stored = openZYSObject(context.storage, object, status);
  return getZYSBoolProperty(stored.get(), kSimulatedTag, status) != 0 && status.isNotFatal();
}

// A missing product type and one without a class both end in kErrorStoreOperationUnsupported,
// while a lookup that itself fails keeps its own error. When several classes carry the product
// type, the first in the list wins; getBankClass makes the same choice, so a device and its banks
// are derived from the same class.
void tStorageClassAccessorZYSTerravox::getClassForProductType(const tZYSAccessorContext& context,
                                                              const tPropertyBag& bag, tSSGUID& classID,
                                                              tStatus2& status) {
  classID = {};
  if (status.isFatal()) return;
  tString productType;
  if (!bag.find<kAttrProductName>(productType, status)) {
    if (status.isNotFatal()) raise(status, kErrorStoreOperationUnsupported);
    return;
  }
  const tSSGUID base = terravoxClass(status);
  if (status.isFatal()) return;
  if (!context.url) return raise(status, kErrorMissingObject);
  std::vector<tSSGUID> classes;
  tCapabilitiesAccessor::getClassIDsFromProductType(*context.url, productType, base, classes, status);
  if (status.isFatal()) return;
  if (classes.empty()) return raise(status, kErrorStoreOperationUnsupported);
  classID = classes.front();
}

void tStorageClassAccessorZYSTerravox::appendObjects(const tZYSAccessorContext& context,
                                                     tObjectIDNamePairAdder& adder, tStatus2& status) const {
  appendObjectsOfStorageClass(context, tStorageClass::TerravoxDevice, adder, status);
}

std::uint32_t tStorageClassAccessorZYSTerravox::isType(const tZYSAccessorContext&, const tSSGUID& classID,
                                                       tStatus2& status) const {
  return isOfStorageClass(classID, tStorageClass::TerravoxDevice, status);
}

void tStorageClassAccessorZYSTerravox::getProperties(const tZYSAccessorContext& context,
                                                     const tSSGUID& object, tPropertyBag& bag,
                                                     tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  const std::int32_t busType = readBusDeviceProperties(context, configuration->getDeviceConfiguration(),
                                                       object, tStorageClass::TerravoxDevice, bag, status);
  bag.setAttribute<kAttrBusType>(busType, status);
}

tStorageClass tStorageClassAccessorZYSTerravox::getStorageClass(tStatus2&) const {
  return tStorageClass::TerravoxDevice;
}

// The steps up to hasRequiredAttributes read and compare; writeBusDeviceProperties comes last, so
// a refused bag leaves the store as it was. The product type is mandatory even when it does not
// change, because getClassForProductType fails without it.
tSSGUID tStorageClassAccessorZYSTerravox::setProperties(const tZYSAccessorContext& context,
                                                        const tSSGUID& object, const tPropertyBag& bag,
                                                        tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tStoredObject stored = fetch(context, object, status);
  tURL host;
  sharedZYSObjectQueries::getHostURLForObject(context, host, status);
  if (status.isFatal()) return {};

  tSSGUID named{};
  getClassForProductType(context, bag, named, status);
  if (status.isFatal()) return {};
  if (named != stored.classID) {
    raise(status, kErrorStoreOperationUnsupported,
          {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrProductName}}});
    return {};
  }
  const std::uint32_t storedSimulated = isZYSObjectSimulated(context, object, status) ? 1 : 0;
  // A bag without the flag counts as real: for a simulated device that gives 0 against a stored 1,
  // and the change is refused. The stored side is reduced to 0 or 1, so a bag value of 2 would
  // match neither.
  std::uint32_t simulated = 0;
  bag.find<kAttrSimulated>(simulated, status);
  // This also catches a failed read of the stored flag, which would otherwise pass for a real
  // device in the comparison below.
  if (status.isFatal()) return {};
  if (simulated != storedSimulated) {
    raise(status, kErrorStoreOperationUnsupported,
          {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrSimulated}}});
    return {};
  }
  // A bag without the name would clear the stored name and then fail: refuse it first.
  if (!hasRequiredAttributes(bag, {kAttrDeviceName}, status)) return {};
  tString name;
  bag.find<kAttrDeviceName>(name, status);

  writeBusDeviceProperties(context, devices, object, stored, host, name, simulated,
                           tStorageClass::TerravoxDevice, bag, status);
  // Once writing has begun the object is returned also after a failure; the status tells the caller.
  return object;
}

// `created` is filled last, so a caller that finds it set knows that the instance exists and, for
// a simulated device, that both tags are written.
void tStorageClassAccessorZYSTerravox::createProductInstance(const tZYSAccessorContext& context,
                                                             const tSSGUID& classID, std::uint32_t simulated,
                                                             tSSGUID& created, tStatus2& status) {
  created = {};
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  const tSSGUID instance =
      configuration->getDeviceConfiguration().createInstanceOfProduct(classID, simulated, status);
  const IzysObjectEZPtr object = openZYSObject(context.storage, instance, status);
  if (simulated != 0) {
    setZYSU32Property(object.get(), kSimulatedTag, 1, status);
    setZYSU32Property(object.get(), kSimulatedCompanionTag, 0, status);
  }
  const tSSGUID own = getZYSObjectID(object.get(), status);
  if (status.isNotFatal()) created = own;
}

tSSGUID tStorageClassAccessorZYSTerravox::addObject(const tZYSAccessorContext& context,
                                                    const tPropertyBag& bag, tStatus2& status) const {
  if (status.isFatal()) return {};
  std::uint32_t simulated = 0;
  bag.find<kAttrSimulated>(simulated, status);
  tSSGUID classID{};
  getClassForProductType(context, bag, classID, status);
  tURL host;
  sharedZYSObjectQueries::getHostURLForObject(context, host, status);
  // The bus type is taken from the capabilities of the class and not from the bag, so the product
  // type alone decides which bus strategy sets up the new device.
  std::int32_t classBusType = kBusTypeUnknown;
  tCapabilitiesAccessor::getClassI32Attribute(host, classID, kAttrBusType, classBusType, status);
  tSSGUID created{};
  createProductInstance(context, classID, simulated, created, status);
  if (status.isFatal()) return {};
  // Serves two failure paths: the bus step below calls it directly, and writeNewObject receives it
  // for a failure while the bag is written.
  auto undo = [&](const tSSGUID& object, tStatus2& undoing) { deleteTerravox(context, object, undoing); };
  tZYSBusAccessor::getBusStrategy(classBusType, tStorageClass::TerravoxDevice, status)
      .initializeBusProperties(context, created, bag, status);
  if (status.isFatal()) {
    // deleteTerravox returns at once on a fatal status, so the clean-up needs a fresh one. The
    // original error also stays in `status` for the caller.
    tStatus2 undoing;
    undo(created, undoing);
    return {};
  }
  return writeNewObject(context, created, bag, undo, status);
}

void tStorageClassAccessorZYSTerravox::deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                                                    tStatus2& status) const {
  if (status.isNotFatal()) deleteTerravox(context, object, status);
}

void tStorageClassAccessorZYSTerravox::deleteTerravox(const tZYSAccessorContext& context,
                                                      const tSSGUID& device, tStatus2& status) {
  if (status.isFatal()) return;
  // Opening gets a status of its own so that whatever goes wrong here reaches the caller as
  // kErrorObjectNotInStore and not as the store's own code.
  tStatus2 opening;
  IzysObjectEZPtr object;
  if (context.storage) object = openZYSObject(context.storage, device, opening);
  if (!object || opening.isFatal()) return raise(status, kErrorObjectNotInStore);

  std::int32_t failure = 0;
  std::vector<IzysObjectEZPtr> banks;
  std::int32_t code = 0;
  getAssociatedZYSObjects(object.get(), kBanksRelation, banks, &code);
  rememberFailure(code, failure);
  // Banks go through deleteBank because it also removes the TEDS records found by device
  // identifier and withdraws the identifier, which deleteZYSObjectTree does not do. A failed store
  // deletion lands in `failure` and the loop goes on; a fatal status turns the remaining calls
  // into no-ops.
  for (IzysObjectEZPtr& bank : banks) deleteBank(context, std::move(bank), failure, status);
  // A bank that could not be processed keeps its device: the device's tree is deleted only when no
  // bank left a fatal status.
  if (status.isFatal()) return;
  rememberFailure(deleteZYSObjectTree(context.storage, object.get()), failure);
  if (failure < 0) checkZYSResult(failure, status);
}

// Failures before the first deletion go into `status` and leave the bank untouched; from the
// sensor records on they go into `deletion` and the work continues.
void tStorageClassAccessorZYSTerravox::deleteBank(const tZYSAccessorContext& context, IzysObjectEZPtr bank,
                                                  std::int32_t& deletion, tStatus2& status) {
  if (status.isFatal()) return;
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!bank && status.isNotFatal()) raise(status, kErrorMissingObject);
  const tSSGUID id = getZYSObjectID(bank.get(), status);
  tString identifier;
  // The lookup acts as a gate: when the bank's identifier cannot be read, the check below returns
  // before anything is deleted.
  if (configuration) configuration->getDeviceConfiguration().getDeviceIdentifier(id, identifier, status);
  if (status.isFatal()) return;

  // Listing the records works on a copy, so a failure there is noted in `deletion` without making
  // `status` fatal, and the bank itself is still deleted.
  tStatus2 sensors = status;
  std::vector<tSSGUID> records;
  configuration->getTEDSConfiguration().getTEDSSensorInfoObjectsForDeviceID(id, records, sensors);
  rememberFailure(sensors.isFatal() ? sensors.code : 0, deletion);
  for (const tSSGUID& record : records)
    rememberDeletion(context.storage->deleteObject(record, nullptr), deletion);

  rememberFailure(deleteZYSObjectTree(context.storage, bank.get()), deletion);

  // The identifier is built from the id read earlier, since the store object is gone by now. A
  // failure to withdraw it is not reported.
  tStatus2 withdrawing;
  nQWHXT120::tDeviceIdentifierManager::unregisterDeviceIdentifier(nQWHXT120::tDeviceIdentifier(id),
                                                                  withdrawing);
}

// For an object P that owns C singly and lists C and D, the result is P, C, D: the second visit to
// C returns at once. A null object adds nothing and is no error, which covers empty references.
void collectOwnedZYSObjectIDs(nZYS::IzysObject* object, std::vector<tSSGUID>& objects, std::int32_t& code) {
  if (!object || code < 0) return;
  tSSGUID id{};
  nZYS::tResult result = object->getID(&id);
  if (nZYS::failed(result)) return rememberFailure(result, code);
  // The id is entered before its relations are walked, so a cycle such as A to B to A ends here
  // instead of recursing forever.
  if (std::find(objects.begin(), objects.end(), id) != objects.end()) return;
  objects.push_back(id);

  IzysObjectEZPtr current;
  result = object->getClass(current.out());
  // Each class reports its own relations, so the walk climbs from the object's class through its
  // bases until there is none. `code` is tested as well because a recursive call may have failed.
  while (code >= 0 && !nZYS::failed(result) && current) {
    tSSGUID classID{};
    tZYSPointer<nZYS::IzysTagEnumerator> tags;
    if (nZYS::failed(result = current->getID(&classID)) ||
        nZYS::failed(result = current->getRelationTags(tags.out())))
      break;
    nZYS::tTag tag = 0;
    while (code >= 0 && tags && tags->next(&tag) == nZYS::kOK) {
      // Followed as an owned relation, this link would draw the device, and through it the other
      // banks, into the deletion of a single bank. Both tag and declaring class must match; the
      // same tag declared by another class is treated normally.
      if (tag == kBankDeviceRelation && classID == kBankLinkClass) continue;
      std::uint32_t kind = 0, flag = 0;
      if (nZYS::failed(result = current->getRelation(tag, &kind, &flag))) break;
      if (flag != nZYS::kRelationOwned) continue;
      if (kind == nZYS::kRelationSingle) {
        IzysObjectEZPtr referenced;
        if (nZYS::failed(result = object->getReference(tag, referenced.out()))) break;
        collectOwnedZYSObjectIDs(referenced.get(), objects, code);
      } else if (kind == nZYS::kRelationList) {
        std::vector<IzysObjectEZPtr> listed;
        // The listing error gets its own variable and passes through `result`, so that the one
        // rememberFailure at the end records it like the other failures of this level.
        std::int32_t listing = 0;
        getAssociatedZYSObjects(object, tag, listed, &listing);
        if (listing < 0) {
          result = listing;
          break;
        }
        for (const IzysObjectEZPtr& each : listed) collectOwnedZYSObjectIDs(each.get(), objects, code);
      }
    }
    // A break in the inner loop leaves that loop alone; this test carries the failure out of the
    // class loop too. Running out of tags does not touch `result`, so it is not taken for a
    // failure.
    if (nZYS::failed(result)) break;
    IzysObjectEZPtr base;
    result = current->getBaseClass(base.out());
    current = std::move(base);
  }
  rememberFailure(result, code);
}

// A null object yields an empty list and the result 0, whereas a missing storage is an error.
nZYS::tResult deleteZYSObjectTree(nZYS::IzysStorage* storage, nZYS::IzysObject* object) {
  std::int32_t failure = 0;
  std::vector<tSSGUID> objects;
  // The whole tree is collected before the first deletion, because the references of a deleted
  // object could no longer be followed. If the walk breaks off, the objects found so far are still
  // deleted and the walk's error is returned.
  collectOwnedZYSObjectIDs(object, objects, failure);
  if (!storage) return kErrorMissingObject;
  for (const tSSGUID& each : objects) rememberDeletion(storage->deleteObject(each, nullptr), failure);
  return failure;
}

}  // namespace nQWMS100
