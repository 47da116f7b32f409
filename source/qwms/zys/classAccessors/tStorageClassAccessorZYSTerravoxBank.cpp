/*
 * Creates, reads and changes the banks of a device and keeps the device's two bank lists in bank
 * order. Bags count banks from one, while the store and the class list count from zero, so the
 * conversion happens where a bag is read or filled. Adding finds the device by name, picks the
 * bank's class, creates the object, enters it into the lists and then lets setProperties check and
 * write the bag; a failure after creation takes the bank out again. The device and number of an
 * existing bank are fixed. Single deletion is refused, as banks are deleted with their device.
 */
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTerravoxBank.h"

#include <algorithm>

#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/modularChassis.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTerravox.h"
#include "qwms/zys/zysRelations.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;

namespace {

constexpr nZYS::tTag kNameTag = 0xB8C00032;
// Holds the zero-based number: bank 1 of a bag is stored as 0.
constexpr nZYS::tTag kBankNumberTag = 0x58C00046;
constexpr nZYS::tTag kSerialNumberTag = 0x58C0000B;
constexpr nZYS::tTag kSimulatedTag = 0x58C00025;
constexpr nZYS::tTag kSimulatedCompanionTag = 0x58C00028;
// createBankObject gives this tag and the next two the values 1, 0 and 1 on each new bank; no
// other function here touches them.
constexpr nZYS::tTag kCreationTag9 = 0x5AC00009;
constexpr nZYS::tTag kCreationTagE = 0x5AC0000E;
constexpr nZYS::tTag kCreationTag11 = 0x5AC00011;
// Links a bank to its device. collectOwnedZYSObjectIDs leaves this link out, which is why deleting
// a bank's tree does not reach the device.
constexpr nZYS::tTag kBankDeviceRelation = 0xEEC001A4;
/// The device's banks in bank order; both lists are kept alike.
constexpr nZYS::tTag kBankRelations[] = {0xEEC00047, 0xEEC0000C};

// The list functions report through a plain code; this moves a negative one into the status
// without replacing an earlier error. Zero and positive codes pass unreported.
void raiseCode(std::int32_t code, tStatus2& status) {
  if (code < 0 && status.isNotFatal()) raise(status, code);
}

void raiseUnsupported(tAttributeID attribute, tStatus2& status) {
  raise(status, kErrorStoreOperationUnsupported, {{kUsageAttribute, nQWKVRF100::tPropertyID{attribute}}});
}

/// The bag's bank number (one-based), 1 when absent.
std::uint32_t bankNumberOf(const tPropertyBag& bag, tStatus2& status) {
  std::uint32_t number = 1;
  bag.find<kAttrTerravoxBankSlot>(number, status);
  return number;
}

// Reading the first relation is enough because writeBankLists gives both the same content. Whoever
// changes one list alone breaks this.
void readBankList(nZYS::IzysObject* device, std::vector<IzysObjectEZPtr>& banks, tStatus2& status) {
  if (status.isFatal()) return;
  std::int32_t code = 0;
  getAssociatedZYSObjects(device, kBankRelations[0], banks, &code);
  raiseCode(code, status);
}

// Each call hands over the complete list, so a change means reading, editing and writing back
// everything. A failure on the first relation leaves the second unwritten.
void writeBankLists(nZYS::IzysObject* device, const std::vector<IzysObjectEZPtr>& banks, tStatus2& status) {
  for (const nZYS::tTag relation : kBankRelations) {
    if (status.isFatal()) return;
    std::int32_t code = 0;
    setAssociatedZYSObjects(device, relation, banks, &code);
    raiseCode(code, status);
  }
}

/// Takes a bank that could not be completed out of its device's lists and out of the store.
void withdrawBank(const tZYSAccessorContext& context, const tSSGUID& device, const tSSGUID& bank) {
  // The clean-up uses its own statuses, so it runs although the caller's status is fatal, and that
  // first error stays intact. If the list cannot be read, `undoing` is fatal and writeBankLists
  // does nothing, so an empty list never overwrites the stored one.
  tStatus2 undoing;
  const IzysObjectEZPtr deviceObject = openZYSObject(context.storage, device, undoing);
  std::vector<IzysObjectEZPtr> banks;
  readBankList(deviceObject.get(), banks, undoing);
  std::erase_if(banks, [&](const IzysObjectEZPtr& each) {
    tStatus2 reading;
    return getZYSObjectID(each.get(), reading) == bank;
  });
  writeBankLists(deviceObject.get(), banks, undoing);
  // A second status lets the bank be deleted even when taking it out of the lists has failed.
  tStatus2 deleting;
  const IzysObjectEZPtr bankObject = openZYSObject(context.storage, bank, deleting);
  deleteZYSObjectTree(context.storage, bankObject.get());
}

}  // namespace

// The link is stored as a list, but a bank belongs to exactly one device: none or several linked
// objects are refused, and `device` stays empty.
void tStorageClassAccessorZYSTerravoxBank::getTerravoxForBank(const tZYSAccessorContext& context,
                                                              const tSSGUID& bank, tSSGUID& device,
                                                              tStatus2& status) {
  device = {};
  if (status.isFatal()) return;
  if (!context.storage) return raise(status, kErrorMissingObject);
  const IzysObjectEZPtr object = openZYSObject(context.storage, bank, status);
  if (status.isFatal()) return;
  std::vector<IzysObjectEZPtr> linked;
  std::int32_t code = 0;
  getAssociatedZYSObjects(object.get(), kBankDeviceRelation, linked, &code);
  raiseCode(code, status);
  if (status.isFatal()) return;
  if (linked.size() != 1) return raise(status, kErrorStoreOperationUnsupported);
  device = getZYSObjectID(linked.front().get(), status);
}

// After a failure `number` is 0, which is also the valid number of the first bank, so the status
// must be checked before it is used.
void tStorageClassAccessorZYSTerravoxBank::getBankNumber(const tZYSAccessorContext& context,
                                                         const tSSGUID& bank, std::uint32_t& number,
                                                         tStatus2& status) {
  number = 0;
  if (status.isFatal()) return;
  if (!context.storage) return raise(status, kErrorMissingObject);
  const IzysObjectEZPtr object = openZYSObject(context.storage, bank, status);
  // The class id is not kept; the call is made for its status, so an object whose class cannot be
  // read yields no number.
  getZYSObjectClassID(object.get(), status);
  // Despite its name, the property function is used here to fetch a full number, not just 0 or 1.
  const std::uint32_t read = getZYSBoolProperty(object.get(), kBankNumberTag, status);
  if (status.isNotFatal()) number = read;
}

// `productType` is looked up under the device class, and `number` is the zero-based index into
// that class's list of bank classes. Bank 2 of a bag arrives as 1 and takes the second entry.
void tStorageClassAccessorZYSTerravoxBank::getBankClass(const tZYSAccessorContext& context,
                                                        const tString& productType, std::uint32_t number,
                                                        tSSGUID& classID, tStatus2& status) {
  classID = {};
  if (status.isFatal()) return;
  if (!context.url) return raise(status, kErrorMissingObject);
  tSSGUID base{};
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::TerravoxDevice, base, status);
  std::vector<tSSGUID> devices;
  tCapabilitiesAccessor::getClassIDsFromProductType(*context.url, productType, base, devices, status);
  if (status.isFatal()) return;
  if (devices.empty()) return raise(status, kErrorStoreOperationUnsupported);
  std::vector<tSSGUID> banks;
  tCapabilitiesAccessor::getClassGUIDVtrAttribute(*context.url, devices.front(), kAttrTerravoxBankClasses,
                                                  banks, status);
  if (status.isFatal()) return;
  // Besides numbers that are too high, this catches a bank number 0 in the bag: callers subtract
  // one, which wraps to 4294967295 and exceeds the size of the list.
  if (number >= banks.size()) return raiseUnsupported(kAttrTerravoxBankSlot, status);
  classID = banks[number];
}

// Builds a bank that knows its device, while the device does not list it yet;
// insertBankIntoTerravox does that afterwards. `created` is set only when each step has succeeded.
void tStorageClassAccessorZYSTerravoxBank::createBankObject(const tZYSAccessorContext& context,
                                                            const tSSGUID& device, const tSSGUID& classID,
                                                            std::uint32_t number, tSSGUID& created,
                                                            tStatus2& status) {
  created = {};
  if (status.isFatal()) return;
  if (!context.storage) return raise(status, kErrorMissingObject);
  const IzysObjectEZPtr deviceObject = openZYSObject(context.storage, device, status);
  const IzysObjectEZPtr bank = createZYSObject(context.storage, classID, status);
  if (status.isNotFatal() && !bank) raise(status, kErrorMissingObject);
  setZYSI32Property(bank.get(), kCreationTag9, 1, status);
  setZYSI32Property(bank.get(), kCreationTagE, 0, status);
  setZYSI32Property(bank.get(), kCreationTag11, 1, status);
  setZYSU32Property(bank.get(), kBankNumberTag, number, status);
  // setAssociatedZYSObjects takes a code and not the status, so an earlier failure has to be
  // tested here by hand.
  if (status.isNotFatal()) {
    std::int32_t code = 0;
    setAssociatedZYSObjects(bank.get(), kBankDeviceRelation, {deviceObject}, &code);
    raiseCode(code, status);
  }
  // The bank inherits the flag from its device and not from a bag, so the two agree from the
  // start. After an earlier failure the query returns false and the block is skipped.
  if (isZYSObjectSimulated(context, device, status)) {
    setZYSU32Property(bank.get(), kSimulatedTag, 1, status);
    setZYSU32Property(bank.get(), kSimulatedCompanionTag, 0, status);
  }
  const tSSGUID id = getZYSObjectID(bank.get(), status);
  if (status.isNotFatal()) {
    created = id;
    return;
  }
  // A bank that could not be completed does not stay behind in the store.
  if (bank) deleteZYSObjectTree(context.storage, bank.get());
}

// A null object or an unreadable number counts as 0 and therefore sorts with the first bank. The
// comparison reports no error.
bool tStorageClassAccessorZYSTerravoxBank::isBankNumberLess(nZYS::IzysObject* first,
                                                            nZYS::IzysObject* second) {
  std::uint32_t a = 0, b = 0;
  if (first) first->getU32(kBankNumberTag, &a);
  if (second) second->getU32(kBankNumberTag, &b);
  return a < b;
}

void tStorageClassAccessorZYSTerravoxBank::insertBankIntoTerravox(const tZYSAccessorContext& context,
                                                                  const tSSGUID& device, const tSSGUID& bank,
                                                                  tStatus2& status) {
  if (status.isFatal()) return;
  if (!context.storage) return raise(status, kErrorMissingObject);
  const IzysObjectEZPtr deviceObject = openZYSObject(context.storage, device, status);
  std::vector<IzysObjectEZPtr> banks;
  readBankList(deviceObject.get(), banks, status);
  IzysObjectEZPtr bankObject = openZYSObject(context.storage, bank, status);
  if (status.isFatal()) return;
  // The search relies on the list already being sorted by bank number. With stored banks 0 and 2,
  // a new bank 1 lands between them; a bank with a number already present goes behind the existing
  // one.
  const auto at = std::upper_bound(
      banks.begin(), banks.end(), bankObject,
      [](const IzysObjectEZPtr& a, const IzysObjectEZPtr& b) { return isBankNumberLess(a.get(), b.get()); });
  banks.insert(at, std::move(bankObject));
  writeBankLists(deviceObject.get(), banks, status);
}

void tStorageClassAccessorZYSTerravoxBank::appendObjects(const tZYSAccessorContext& context,
                                                         tObjectIDNamePairAdder& adder,
                                                         tStatus2& status) const {
  appendObjectsOfStorageClass(context, tStorageClass::TerravoxBank, adder, status);
}

std::uint32_t tStorageClassAccessorZYSTerravoxBank::isType(const tZYSAccessorContext&, const tSSGUID& classID,
                                                           tStatus2& status) const {
  return isOfStorageClass(classID, tStorageClass::TerravoxBank, status);
}

void tStorageClassAccessorZYSTerravoxBank::getProperties(const tZYSAccessorContext& context,
                                                         const tSSGUID& object, tPropertyBag& bag,
                                                         tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tDeviceIdentity identity = beginDeviceProperties(context, devices, object, bag, status);
  tString deviceName;
  tSSGUID device{};
  getTerravoxForBank(context, object, device, status);
  devices.getDeviceIdentifier(device, deviceName, status);
  // Simulated state and serial number are those of the device, not of the bank, hence the second
  // fetch for the device's hardware object.
  const std::uint32_t simulated = isZYSObjectSimulated(context, device, status) ? 1 : 0;
  std::uint32_t number = 0, present = 0;
  getBankNumber(context, object, number, status);
  devices.getDevicePresentState(object, present, status);
  const tStoredObject deviceObjects = fetch(context, device, status);
  const std::uint32_t serialNumber =
      getZYSBoolProperty(deviceObjects.hardware.get(), kSerialNumberTag, status);
  const tStoredObject stored = fetch(context, object, status);

  bag.setAttribute<kAttrClassGUID>(stored.classID, status);
  bag.setAttribute<kAttrDeviceName>(identity.identifier, status);
  bag.setAttribute<kAttrProductName>(identity.productName, status);
  bag.setAttribute<kAttrTerravoxBankDeviceName>(deviceName, status);
  bag.setAttribute<kAttrSerialNumber>(serialNumber, status);
  // Back to the one-based count of the bag: stored 0 is shown as 1.
  bag.setAttribute<kAttrTerravoxBankSlot>(number + 1, status);
  // The flag appears only when set, so its absence means a real bank; setProperties reads it back
  // the same way, with 0 as the default.
  if (simulated) bag.setAttribute<kAttrSimulated>(simulated, status);
  if (identity.live) readLiveStoreAttributes(stored, present, bag, status);
}

tStorageClass tStorageClassAccessorZYSTerravoxBank::getStorageClass(tStatus2&) const {
  return tStorageClass::TerravoxBank;
}

// Device name, bank number and product type must describe the bank as it is stored; they are
// compared before the first write and each mismatch names the offending attribute. What can change
// is the name, the display name, the simulated state and, in a live store, the live attributes.
tSSGUID tStorageClassAccessorZYSTerravoxBank::setProperties(const tZYSAccessorContext& context,
                                                            const tSSGUID& object, const tPropertyBag& bag,
                                                            tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tStoredObject stored = fetch(context, object, status);
  const bool live = isLiveStore(context, status);

  tSSGUID device{};
  getTerravoxForBank(context, object, device, status);
  tString deviceName, namedDevice;
  devices.getDeviceIdentifier(device, deviceName, status);
  std::uint32_t number = 0;
  getBankNumber(context, object, number, status);
  bag.find<kAttrTerravoxBankDeviceName>(namedDevice, status);
  const std::uint32_t namedNumber = bankNumberOf(bag, status);
  if (status.isFatal()) return {};
  if (namedDevice != deviceName) {
    raiseUnsupported(kAttrTerravoxBankDeviceName, status);
    return {};
  }
  // The bag's 3 matches a stored 2. A bag number of 0 wraps to 4294967295, so it does not pass for
  // the first bank.
  if (namedNumber - 1 != number) {
    raiseUnsupported(kAttrTerravoxBankSlot, status);
    return {};
  }

  tString productType;
  if (!bag.find<kAttrProductName>(productType, status)) {
    if (status.isNotFatal()) raiseUnsupported(kAttrProductName, status);
    return {};
  }
  tSSGUID expected{};
  getBankClass(context, productType, namedNumber - 1, expected, status);
  if (status.isFatal()) return {};
  // The product type is accepted when it leads to the class the bank already has at this number; a
  // change of class would need a new object.
  if (expected != stored.classID) {
    raiseUnsupported(kAttrProductName, status);
    return {};
  }
  // The name and the display name need both the name and the bank number: refuse a bag without them
  // before anything is written.
  if (!hasRequiredAttributes(bag, {kAttrDeviceName, kAttrTerravoxBankSlot}, status)) return {};
  tString name;
  bag.find<kAttrDeviceName>(name, status);

  setZYSStringProperty(stored.object.get(), kNameTag, name.str(), status);
  writeDisplayName(context, object, expected, bag, status);
  std::uint32_t simulated = 0;
  bag.find<kAttrSimulated>(simulated, status);
  // The state is taken from the bag, and a bag without the flag sets 0. The temporary state is
  // cleared along with it.
  devices.setPhantomDeviceState(object, simulated, status);
  devices.setTemporaryPhantomDeviceState(object, 0, status);
  if (live) writeLiveStoreAttributes(devices, object, stored, bag, simulated, status);
  // Once writing has begun the object is returned also after a failure; the status tells the caller.
  return object;
}

// The order matters: the class depends on the product type and number, the object needs the class
// and the device, and the lists need the finished object with its number, by which it is sorted.
tSSGUID tStorageClassAccessorZYSTerravoxBank::addObject(const tZYSAccessorContext& context,
                                                        const tPropertyBag& bag, tStatus2& status) const {
  if (status.isFatal()) return {};
  const std::uint32_t number = bankNumberOf(bag, status);
  tString deviceName;
  bag.find<kAttrTerravoxBankDeviceName>(deviceName, status);

  tSSGUID device{};
  tSSGUID deviceClass{};
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::Device, deviceClass, status);
  // The query object is built on `device` and delivers the identifier there, so it must be run
  // before `device` is used below.
  tDeviceIDForNameQuery lookUp(device);
  sharedZYSObjectQueries::listDeviceIdentifiersOfClass(context, deviceClass, 1, deviceName, lookUp, status);

  tString productType;
  if (!bag.find<kAttrProductName>(productType, status)) {
    if (status.isNotFatal()) raiseUnsupported(kAttrProductName, status);
    return {};
  }
  tSSGUID bankClass{}, created{};
  getBankClass(context, productType, number - 1, bankClass, status);
  createBankObject(context, device, bankClass, number - 1, created, status);
  // One check covers the class lookup and the creation. Up to here createBankObject has removed
  // its own leftovers, so withdrawBank is not needed.
  if (status.isFatal()) return {};
  insertBankIntoTerravox(context, device, created, status);
  // Its return value is no sign of success, since setProperties returns the object even when
  // writing failed; the status decides.
  if (status.isNotFatal()) setProperties(context, created, bag, status);
  if (status.isNotFatal()) return created;
  // Also reached when only the first of the two lists was written: withdrawBank reads that list,
  // drops the bank and writes both again.
  withdrawBank(context, device, created);
  return {};
}

// Banks leave the store together with their device through deleteTerravox, or through withdrawBank
// when adding fails. An earlier error in the status is kept.
void tStorageClassAccessorZYSTerravoxBank::deleteObject(const tZYSAccessorContext&, const tSSGUID&,
                                                        tStatus2& status) const {
  if (status.isNotFatal()) raise(status, kErrorStoreOperationUnsupported);
}

}  // namespace nQWMS100
