#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTrellixCard.h"

#include "qwkvra/storageAttributes.h"
#include "qwkvra/switchNumbers.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/classAccessors/switchAccessorSupport.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using namespace nSwitchAccessorSupport;
using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;

namespace {

constexpr nZYS::tTag kCarrierTag = 0x20C003E8;
constexpr nZYS::tTag kDeviceTag = 0x20C003E9;
constexpr nZYS::tTag kSlotTag = 0x58C003EA;
constexpr nZYS::tTag kTopologyTag = 0xB8C003EB;
constexpr nZYS::tTag kNameTag = 0xB8C00032;
constexpr nZYS::tTag kSerialNumberTag = 0x58C0000B;

/// The name of the object that the card refers to under the tag; -50004 when it refers to none.
tString referencedName(nZYS::IzysObject* card, nZYS::tTag tag, tStatus2& status) {
  std::u16string name;
  IzysObjectEZPtr referenced = getZYSReferenceProperty(card, tag, status);
  if (status.isFatal()) return {};
  if (!referenced) {
    raise(status, kErrorMissingObject);
    return {};
  }
  getZYSStringProperty(referenced.get(), kNameTag, name, status);
  return tString(name);
}

/// The card's name, made from its carrier's current name and its slot.
tString cardName(nZYS::IzysObject* card, tStatus2& status) {
  const std::uint32_t slot = getZYSBoolProperty(card, kSlotTag, status);
  const tString carrier = referencedName(card, kCarrierTag, status);
  return nStorageSessionTrellix::generateTrellixCardName(carrier, slot, status);
}

/// The object of the class with that name becomes the card's reference under the tag; a name that names
/// none clears it.
void referByName(const tZYSAccessorContext& context, nZYS::IzysObject* card, nZYS::tTag tag,
                 tStorageClass storageClass, const tString& name, tStatus2& status) {
  const tSSGUID found = findByName(context, storageClass, name, status);
  IzysObjectEZPtr target;
  if (!found.isNull()) target = openZYSObject(context.storage, found, status);
  setZYSReferenceProperty(card, tag, target.get(), status);
}

}  // namespace

void tStorageClassAccessorZYSTrellixCard::appendObjects(const tZYSAccessorContext& context,
                                                        tObjectIDNamePairAdder& adder,
                                                        tStatus2& status) const {
  if (status.isFatal()) return;
  if (!context.storage) return raise(status, kErrorMissingObject);
  for (const IzysObjectEZPtr& card :
       queryZYSObjects(context.storage, classOf(tStorageClass::TrellixCard, status), true, 0, {}, status)) {
    if (status.isFatal()) return;
    tObjectIDNamePair item{getZYSObjectID(card.get(), status), cardName(card.get(), status)};
    adder.add(item, status);
  }
}

std::uint32_t tStorageClassAccessorZYSTrellixCard::isType(const tZYSAccessorContext&, const tSSGUID& classID,
                                                          tStatus2& status) const {
  return isOfStorageClass(classID, tStorageClass::TrellixCard, status);
}

void tStorageClassAccessorZYSTrellixCard::getProperties(const tZYSAccessorContext& context,
                                                        const tSSGUID& object, tPropertyBag& bag,
                                                        tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const bool live = isLiveStore(context, status);
  bag.clear();

  tString productName;
  devices.getDeviceProductNameForAPI(object, productName, status);
  const std::uint32_t phantom = sharedZYSObjectQueries::isPhantomDevice(*configuration, object, status);
  const std::uint32_t temporary =
      sharedZYSObjectQueries::isTemporaryPhantomDevice(*configuration, object, status);
  std::uint32_t present = 1;
  if (status.isNotFatal()) devices.getDevicePresentState(object, present, status);

  const tStoredObject stored = fetch(context, object, status);
  const std::uint32_t serialNumber = getZYSBoolProperty(stored.hardware.get(), kSerialNumberTag, status);
  std::u16string topology;
  getZYSStringProperty(stored.object.get(), kTopologyTag, topology, status);
  const std::uint32_t slot = getZYSBoolProperty(stored.object.get(), kSlotTag, status);
  const tString carrier = referencedName(stored.object.get(), kCarrierTag, status);
  const tString device = referencedName(stored.object.get(), kDeviceTag, status);
  const tString name = nStorageSessionTrellix::generateTrellixCardName(carrier, slot, status);

  bag.setAttribute<kAttrClassGUID>(stored.classID, status);
  bag.setAttribute<kAttrTrellixName>(name, status);
  bag.setAttribute<kAttrTrellixAttribute12124>(productName, status);
  bag.setAttribute<kAttrTrellixCardSerialNumber>(serialNumber, status);
  bag.setAttribute<kAttrSwitchTopology>(tString(topology), status);
  bag.setAttribute<kAttrTrellixCardDevice>(device, status);
  bag.setAttribute<kAttrTrellixCardCarrier>(carrier, status);
  bag.setAttribute<kAttrTrellixCardSlot>(slot, status);
  if (!present && live) bag.setAttribute<kAttrTrellixNotPresent>(1, status);
  if (phantom) bag.setAttribute<kAttrTrellixSimulated>(phantom, status);
  if (temporary) bag.setAttribute<kAttrTrellixIVISimulated>(temporary, status);
}

tStorageClass tStorageClassAccessorZYSTrellixCard::getStorageClass(tStatus2&) const {
  return tStorageClass::TrellixCard;
}

tSSGUID tStorageClassAccessorZYSTrellixCard::setProperties(const tZYSAccessorContext& context,
                                                           const tSSGUID& object, const tPropertyBag& bag,
                                                           tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tStoredObject stored = fetch(context, object, status);
  if (!namesStoredClass(context, bag, kAttrTrellixAttribute12124, stored.classID, status)) return {};
  const bool live = isLiveStore(context, status);
  std::uint32_t simulated = 0, temporary = 0;
  bag.find<kAttrTrellixSimulated>(simulated, status);
  bag.find<kAttrTrellixIVISimulated>(temporary, status);
  const std::uint32_t phantom =
      writePhantomStates(devices, stored.object.get(), object, simulated, temporary, status);
  if (live) {
    std::uint32_t notPresent = 0;
    bag.find<kAttrTrellixNotPresent>(notPresent, status);
    devices.setDevicePresentState(object, notPresent == 0 ? 1 : 0, status);
  }
  std::uint32_t serialNumber = 0;
  if (!phantom && bag.find<kAttrTrellixCardSerialNumber>(serialNumber, status))
    setZYSU32Property(stored.hardware.get(), kSerialNumberTag, serialNumber, status);
  tString topology, device, carrier;
  bag.find<kAttrSwitchTopology>(topology, status);
  setZYSStringProperty(stored.object.get(), kTopologyTag, topology.str(), status);
  bag.find<kAttrTrellixCardDevice>(device, status);
  referByName(context, stored.object.get(), kDeviceTag, tStorageClass::TrellixDevice, device, status);
  bag.find<kAttrTrellixCardCarrier>(carrier, status);
  referByName(context, stored.object.get(), kCarrierTag, tStorageClass::TrellixCarrier, carrier, status);
  std::uint32_t slot = 0;
  bag.find<kAttrTrellixCardSlot>(slot, status);
  setZYSU32Property(stored.object.get(), kSlotTag, slot, status);
  return object;
}

tSSGUID tStorageClassAccessorZYSTrellixCard::addObject(const tZYSAccessorContext& context,
                                                       const tPropertyBag& bag, tStatus2& status) const {
  return addProductFromBag(*this, context, bag, kAttrTrellixAttribute12124, status);
}

void tStorageClassAccessorZYSTrellixCard::deleteObject(const tZYSAccessorContext& context,
                                                       const tSSGUID& object, tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  if (!context.storage) return raise(status, kErrorMissingObject);
  IzysObjectEZPtr card = openZYSObject(context.storage, object, status);
  setZYSReferenceProperty(card.get(), kDeviceTag, nullptr, status);
  setZYSReferenceProperty(card.get(), kCarrierTag, nullptr, status);
  configuration->getDeviceConfiguration().destroyProductObjectInstance(object, status);
}

}  // namespace nQWMS100
