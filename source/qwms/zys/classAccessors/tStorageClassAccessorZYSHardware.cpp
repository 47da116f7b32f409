/*
 * Moves the common part of a stored device between a property bag, the store's object with its
 * hardware object, and the hardware configuration. A read empties the bag, opens the store objects
 * through fetch and fills the bag step by step; a write takes objects already fetched and a bag
 * already checked. The two bus device methods chain the smaller steps and finish with the strategy
 * for the bus type. Nothing is kept between calls: the status runs through every step, and many
 * steps return at once when it is already fatal, so a chain can be judged by its final status.
 */
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSHardware.h"

#include "qwkvra/attributes/deviceFacts.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/utilities/storageNames.h"
#include "qwms/zys/tZYSBusAccessor.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

// Two objects share these tags. The hardware reference, 12360, 12361 and the name are properties
// of the store object; the boot loader address and the serial number are properties of the
// hardware object, so a tag must go with the matching member of tStoredObject.
constexpr nZYS::tTag kHardwareObjectTag = 0x20C00012;
constexpr nZYS::tTag kTag12360 = 0x58C00023;
constexpr nZYS::tTag kTag12361 = 0x5AC00024;
constexpr nZYS::tTag kBootLoaderAddressTag = 0x58C0000A;
constexpr nZYS::tTag kNameTag = 0xB8C00032;
constexpr nZYS::tTag kSerialNumberTag = 0x58C0000B;

}  // namespace

tSSGUID tStorageClassAccessorZYSHardware::getClassIDForProductNumber(const tSSGUID& base,
                                                                     std::uint32_t number, tStatus2& status) {
  const nQWTVC100::tStatDevCapHierarchyTable* table = nQWTVC100::getStatDevCapHierarchyTableInstance(status);
  std::vector<tSSGUID> classes;
  std::uint32_t count = 0;
  // Without a table, or once the status is fatal, the lookup is skipped and the empty list turns
  // into the null GUID below. When several classes carry the number, the table's order decides
  // which one is returned.
  if (table && status.isNotFatal())
    table->getClassGUIDsForU32Attribute(base, kAttrProductNumber, number, classes, count, status);
  return classes.empty() ? tSSGUID{} : classes.front();
}

tStorageClassAccessorZYSHardware::tStoredObject tStorageClassAccessorZYSHardware::fetch(
    const tZYSAccessorContext& context, const tSSGUID& object, tStatus2& status) {
  tStoredObject stored;
  if (status.isFatal()) return stored;
  if (!context.storage) {
    raise(status, kErrorMissingObject);
    return stored;
  }
  // The hardware object and the class are both reached through the object opened here, so this
  // step comes first. All three share one status; callers judge the result by that status, since a
  // failure can leave the structure partly filled.
  stored.object = openZYSObject(context.storage, object, status);
  stored.hardware = getZYSReferenceProperty(stored.object.get(), kHardwareObjectTag, status);
  stored.classID = getZYSObjectClassID(stored.object.get(), status);
  return stored;
}

bool tStorageClassAccessorZYSHardware::isLiveStore(const tZYSAccessorContext& context, tStatus2& status) {
  if (status.isFatal()) return false;
  if (!context.url) {
    raise(status, kErrorMissingObject);
    return false;
  }
  // False also comes back from the error paths above, so it means an offline store only while the
  // status is not fatal.
  return context.url->getBackingStoreType(status) == tURL::kConfigurationStore;
}

bool tStorageClassAccessorZYSHardware::hasRequiredAttributes(const tPropertyBag& bag,
                                                             std::initializer_list<tAttributeID> required,
                                                             tStatus2& status) {
  if (status.isFatal()) return false;
  // The order of the list decides which attribute the error names: with A, B and C required and
  // only A in the bag, B is reported and C is never looked at.
  for (tAttributeID attribute : required)
    if (!bag.contains(attribute)) {
      raise(status, kErrorAttributeMissing, {{kUsageAttribute, nQWKVRF100::tPropertyID{attribute}}});
      return false;
    }
  return true;
}

std::uint32_t tStorageClassAccessorZYSHardware::isOfStorageClass(const tSSGUID& classID,
                                                                 tStorageClass storageClass,
                                                                 tStatus2& status) {
  if (status.isFatal()) return 0;
  tSSGUID base{};
  nStorageClassStaticQueries::getClassFromStorageClass(storageClass, base, status);
  return nQWTVC100::isType(classID, base, status) ? 1 : 0;
}

void tStorageClassAccessorZYSHardware::appendObjectsOfStorageClass(const tZYSAccessorContext& context,
                                                                   tStorageClass storageClass,
                                                                   tObjectIDNamePairAdder& adder,
                                                                   tStatus2& status) {
  // Checked before the store is queried, because the names handed to the adder come from the
  // hardware configuration and not from the store objects.
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  tSSGUID base{};
  nStorageClassStaticQueries::getClassFromStorageClass(storageClass, base, status);
  std::vector<tSSGUID> objects;
  for (const IzysObjectEZPtr& each : queryZYSObjects(context.storage, base, true, 0, {}, status))
    objects.push_back(getZYSObjectID(each.get(), status));
  addIdentifiedObjects(*configuration, objects, adder, status);
}

void tStorageClassAccessorZYSHardware::addIdentifiedObjects(nQWTVC100::tTVCConfiguration& configuration,
                                                            const std::vector<tSSGUID>& objects,
                                                            tObjectIDNamePairAdder& adder, tStatus2& status) {
  for (const tSSGUID& each : objects) {
    // Checked again for each object, so the first failure ends the list; entries added before it
    // stay with the adder.
    if (status.isFatal()) return;
    tObjectIDNamePair item{each, {}};
    configuration.getDeviceConfiguration().getDeviceIdentifier(each, item.name, status);
    adder.add(item, status);
  }
}

nQWTVC100::tTVCConfiguration* tStorageClassAccessorZYSHardware::configurationOf(
    const tZYSAccessorContext& context, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The null pointer is still returned after the error is raised, so callers must test the pointer
  // before using it.
  if (!context.configuration) raise(status, kErrorMissingObject);
  return context.configuration;
}

void tStorageClassAccessorZYSHardware::readPresenceAttributes(const tStoredObject& stored,
                                                              std::uint32_t present, tPropertyBag& bag,
                                                              tStatus2& status) {
  if (status.isFatal()) return;
  // An object that is not present reports this flag alone; 12360 and 12361 are left out of the bag
  // whatever their tags hold.
  if (!present) return bag.setAttribute<kAttrNotPresent>(1, status);
  // Only a successful read of 0 is reported. A tag of 1 adds nothing to the bag, and the status
  // test keeps a failed read that yields 0 from passing for a stored 0.
  if (getZYSBoolProperty(stored.object.get(), kTag12360, status) == 0 && status.isNotFatal())
    bag.setAttribute<kAttrDeviceAttribute12360>(0, status);
  const std::int32_t value = getZYSU32Property(stored.object.get(), kTag12361, status);
  if (value != 0) bag.setAttribute<kAttrDeviceAttribute12361>(value, status);
}

namespace {

/// The type of a setting in the bag. Every setting is kept as a list of one number, so that a setting
/// that was never stored reads as an empty list.
enum class tSettingKind { kI32, kU32, kF64 };

// One row ties a bag attribute to its tag on the hardware object. The kind must match the type
// under which the bag holds the attribute, because both the typed lookup and the inserted value
// depend on it.
struct tStoredSetting {
  tAttributeID attribute;
  nZYS::tTag tag;
  tSettingKind kind;
};

// Reading and writing both walk this table, so a new row takes effect in both directions at once.
constexpr tStoredSetting kStoredSettings[] = {
    {kAttrStoredDeviceSetting12325, 0xE2C06040, tSettingKind::kI32},
    {kAttrStoredDeviceSetting12326, 0xE2C06041, tSettingKind::kF64},
    {kAttrStoredDeviceSetting12327, 0xE2C06042, tSettingKind::kF64},
    {kAttrStoredDeviceSetting12328, 0xE2C06043, tSettingKind::kF64},
    {kAttrStoredDeviceSetting12329, 0xE2C06044, tSettingKind::kI32},
    {kAttrStoredDeviceSetting12330, 0xE2C06045, tSettingKind::kF64},
    {kAttrStoredDeviceSetting12331, 0xE2C06046, tSettingKind::kU32},
};

}  // namespace

void tStorageClassAccessorZYSHardware::readStoredSettings(const tStoredObject& stored, tPropertyBag& bag,
                                                          tStatus2& status) {
  for (const tStoredSetting& setting : kStoredSettings) {
    if (status.isFatal()) return;
    // Each setting is read with a status of its own: a tag that was never stored or cannot be read
    // drops just that setting, and the caller's status stays as it was.
    tStatus2 reading;
    std::vector<double> value;
    getZYSF64VectorProperty(stored.hardware.get(), setting.tag, value, reading);
    // Exactly one number counts as a stored setting; an empty list or one with two numbers leaves
    // the attribute out of the bag.
    if (reading.isFatal() || value.size() != 1) continue;
    switch (setting.kind) {
      case tSettingKind::kI32:
        // A double holds every 32-bit integer exactly, so the cast returns the number that
        // writeStoredSettings stored: -3 is kept as {-3.0} and reads back as -3.
        bag.insertValue(setting.attribute, tValue<std::int32_t>(static_cast<std::int32_t>(value.front())),
                        status);
        break;
      case tSettingKind::kU32:
        bag.insertValue(setting.attribute, tValue<std::uint32_t>(static_cast<std::uint32_t>(value.front())),
                        status);
        break;
      case tSettingKind::kF64:
        bag.insertValue(setting.attribute, tValue<double>(value.front()), status);
        break;
    }
  }
}

void tStorageClassAccessorZYSHardware::writeStoredSettings(const tStoredObject& stored,
                                                           const tPropertyBag& bag, tStatus2& status) {
  for (const tStoredSetting& setting : kStoredSettings) {
    // A failure stops the remaining settings, but those written in earlier passes stay in the
    // store.
    if (status.isFatal()) return;
    double value = 0;
    bool found = false;
    switch (setting.kind) {
      case tSettingKind::kI32:
        // The assignment inside the condition is intended: it keeps the lookup's result for the
        // test after the switch. The number is looked up in the attribute's own type and only then
        // widened to double.
        if (std::int32_t number = 0; (found = bag.findTypedAttribute(setting.attribute, number, status)))
          value = number;
        break;
      case tSettingKind::kU32:
        if (std::uint32_t number = 0; (found = bag.findTypedAttribute(setting.attribute, number, status)))
          value = number;
        break;
      case tSettingKind::kF64:
        found = bag.findTypedAttribute(setting.attribute, value, status);
        break;
    }
    // A setting that the bag lacks is not written, so its stored value stays; without this test it
    // would be overwritten with 0.
    if (found) setZYSF64VectorProperty(stored.hardware.get(), setting.tag, {value}, status);
  }
}

tStorageClassAccessorZYSHardware::tDeviceIdentity tStorageClassAccessorZYSHardware::beginDeviceProperties(
    const tZYSAccessorContext& context, nQWTVC100::tDeviceConfiguration& devices, const tSSGUID& object,
    tPropertyBag& bag, tStatus2& status) {
  tDeviceIdentity identity;
  identity.live = isLiveStore(context, status);
  // Runs even when the status is already fatal, so a failed read does not leave attributes of an
  // earlier object in the bag. Anything put into the bag before this call is lost.
  bag.clear();
  devices.getDeviceIdentifier(object, identity.identifier, status);
  devices.getDeviceProductNameForAPI(object, identity.productName, status);
  return identity;
}

void tStorageClassAccessorZYSHardware::readLiveStoreAttributes(const tStoredObject& stored,
                                                               std::uint32_t present, tPropertyBag& bag,
                                                               tStatus2& status) {
  if (status.isFatal()) return;
  // The early return for an absent device ends only this call; the boot loader address below is
  // read for absent devices too.
  readPresenceAttributes(stored, present, bag, status);
  bag.setAttribute<kAttrBootLoaderAddress>(
      getZYSBoolProperty(stored.hardware.get(), kBootLoaderAddressTag, status), status);
}

std::int32_t tStorageClassAccessorZYSHardware::readBusDeviceProperties(
    const tZYSAccessorContext& context, nQWTVC100::tDeviceConfiguration& devices, const tSSGUID& object,
    tStorageClass storageClass, tPropertyBag& bag, tStatus2& status) {
  // Must come first, since it empties the bag that the rest of the method fills.
  const tDeviceIdentity identity = beginDeviceProperties(context, devices, object, bag, status);
  std::uint32_t phantom = 0, present = 0;
  devices.getPhantomDeviceState(object, phantom, status);
  devices.getDevicePresentState(object, present, status);
  // Reading takes the bus type from the device itself, while writeBusDeviceProperties takes it
  // from the class. If the lookup sets nothing, the strategy for the unknown bus type is asked
  // for.
  std::int32_t busType = kBusTypeUnknown;
  devices.getBusType(object, busType, status);
  const tStoredObject stored = fetch(context, object, status);
  const std::uint32_t serialNumber = getZYSBoolProperty(stored.hardware.get(), kSerialNumberTag, status);

  bag.setAttribute<kAttrClassGUID>(stored.classID, status);
  bag.setAttribute<kAttrDeviceName>(identity.identifier, status);
  bag.setAttribute<kAttrProductName>(identity.productName, status);
  bag.setAttribute<kAttrSerialNumber>(serialNumber, status);
  // Set only when nonzero, so a bag without this attribute describes a device that is not
  // simulated.
  if (phantom) bag.setAttribute<kAttrSimulated>(phantom, status);
  if (identity.live) readLiveStoreAttributes(stored, present, bag, status);
  tZYSBusAccessor::getBusStrategy(busType, storageClass, status)
      .readBusProperties(context, object, bag, status);
  return busType;
}

// Asks for no required attributes itself: the caller runs hasRequiredAttributes first, because
// writing starts at once and a later failure does not take back earlier steps. For a new object,
// writeNewObject undoes the creation instead.
void tStorageClassAccessorZYSHardware::writeBusDeviceProperties(
    const tZYSAccessorContext& context, nQWTVC100::tDeviceConfiguration& devices, const tSSGUID& object,
    const tStoredObject& stored, const tURL& host, const tCaseInsensitiveWString& name,
    std::uint32_t simulated, tStorageClass storageClass, const tPropertyBag& bag, tStatus2& status) {
  const bool live = isLiveStore(context, status);
  std::int32_t classBusType = kBusTypeUnknown;
  tCapabilitiesAccessor::getClassI32Attribute(host, stored.classID, kAttrBusType, classBusType, status);
  setZYSStringProperty(stored.object.get(), kNameTag, name.str(), status);
  writeDisplayName(context, object, stored.classID, bag, status);
  // The bag's serial number is stored for a real device only where the system does not read it itself:
  // in an offline store, or for a networked device.
  std::uint32_t serialNumber = 0;
  // A simulated device never gets a number from the bag, even in an offline store. A real device
  // in a live store gets one only if its class is on the TCP/IP bus.
  if (!simulated && (!live || classBusType == kBusTypeTCPIP) &&
      bag.find<kAttrSerialNumber>(serialNumber, status))
    setZYSU32Property(stored.hardware.get(), kSerialNumberTag, serialNumber, status);
  if (live) writeLiveStoreAttributes(devices, object, stored, bag, simulated, status);
  tZYSBusAccessor::getBusStrategy(classBusType, storageClass, status)
      .writeBusProperties(context, object, bag, status);
}

void tStorageClassAccessorZYSHardware::writePresenceTags(const tStoredObject& stored, const tPropertyBag& bag,
                                                         tStatus2& status) {
  std::uint32_t unsignedValue = 0;
  // A tag changes only when the bag holds its attribute; otherwise the stored value remains.
  if (bag.find<kAttrDeviceAttribute12360>(unsignedValue, status))
    setZYSU32Property(stored.object.get(), kTag12360, unsignedValue, status);
  std::int32_t signedValue = 0;
  if (bag.find<kAttrDeviceAttribute12361>(signedValue, status))
    setZYSI32Property(stored.object.get(), kTag12361, signedValue, status);
}

void tStorageClassAccessorZYSHardware::writeLiveStoreAttributes(nQWTVC100::tDeviceConfiguration& devices,
                                                                const tSSGUID& object,
                                                                const tStoredObject& stored,
                                                                const tPropertyBag& bag,
                                                                std::uint32_t simulated, tStatus2& status) {
  if (status.isFatal()) return;
  std::uint32_t notPresent = 0;
  bag.find<kAttrNotPresent>(notPresent, status);
  // The condition groups as (simulated || notPresent == 0). A real device with 10685 set to 1 is
  // stored as 0, a simulated one with the same bag as 1, and a bag without 10685 as 1, so leaving
  // it out marks the device present.
  devices.setDevicePresentState(object, simulated || notPresent == 0 ? 1 : 0, status);
  writePresenceTags(stored, bag, status);
  std::uint32_t address = 0;
  if (bag.find<kAttrBootLoaderAddress>(address, status))
    setZYSU32Property(stored.hardware.get(), kBootLoaderAddressTag, address, status);
}

void tStorageClassAccessorZYSHardware::writeDisplayName(const tZYSAccessorContext& context,
                                                        const tSSGUID& object, const tSSGUID& classID,
                                                        const tPropertyBag& bag, tStatus2& status) {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  // A missing configuration has raised an error by now, but a missing URL raises none here: the
  // display name is left unwritten and the caller carries on.
  if (!configuration || !context.url) return;
  tCaseInsensitiveWString text;
  formatDisplayNameForClass(*context.url, classID, bag, text, status);
  configuration->getDeviceConfiguration().setDevicePRXDisplayName(object, text, status);
}

}  // namespace nQWMS100
