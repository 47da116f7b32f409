#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTrellixCarrier.h"

#include "qwkvra/busTypes.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/switchNumbers.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/classAccessors/switchAccessorSupport.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSDevice.h"
#include "qwms/zys/tZYSBusAccessor.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using namespace nSwitchAccessorSupport;
using tString = tCaseInsensitiveWString;

namespace {

constexpr nZYS::tTag kNameTag = 0xB8C00032;
constexpr nZYS::tTag kSerialNumberTag = 0x58C0000B;
constexpr nZYS::tTag kBootLoaderAddressTag = 0x58C0000A;
constexpr nZYS::tTag kCardListTag = 0xE2C083E9;

}  // namespace

void tStorageClassAccessorZYSTrellixCarrier::appendObjects(const tZYSAccessorContext& context,
                                                           tObjectIDNamePairAdder& adder,
                                                           tStatus2& status) const {
  sharedZYSObjectQueries::listDeviceIdentifiersOfClass(
      context, classOf(tStorageClass::TrellixCarrier, status), 0, tString(), adder, status);
}

std::uint32_t tStorageClassAccessorZYSTrellixCarrier::isType(const tZYSAccessorContext&,
                                                             const tSSGUID& classID, tStatus2& status) const {
  return isOfStorageClass(classID, tStorageClass::TrellixCarrier, status);
}

void tStorageClassAccessorZYSTrellixCarrier::getProperties(const tZYSAccessorContext& context,
                                                           const tSSGUID& object, tPropertyBag& bag,
                                                           tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tDeviceIdentity identity = beginDeviceProperties(context, devices, object, bag, status);
  const bool live = identity.live;
  const std::uint32_t phantom = sharedZYSObjectQueries::isPhantomDevice(*configuration, object, status);
  const std::uint32_t temporary =
      sharedZYSObjectQueries::isTemporaryPhantomDevice(*configuration, object, status);
  std::int32_t busType = kBusTypeUnknown;
  devices.getBusType(object, busType, status);
  std::uint32_t present = 1;
  if (live && status.isNotFatal()) devices.getDevicePresentState(object, present, status);

  const tStoredObject stored = fetch(context, object, status);
  const std::uint32_t serialNumber = getZYSBoolProperty(stored.hardware.get(), kSerialNumberTag, status);

  bag.setAttribute<kAttrClassGUID>(stored.classID, status);
  bag.setAttribute<kAttrDeviceName>(identity.identifier, status);
  bag.setAttribute<kAttrProductName>(identity.productName, status);
  bag.setAttribute<kAttrSerialNumber>(serialNumber, status);
  bag.setAttribute<kAttrBusType>(busType, status);
  if (phantom) bag.setAttribute<kAttrSimulated>(phantom, status);
  if (temporary) bag.setAttribute<kAttrIVISimulated>(temporary, status);
  if (live) readLiveStoreAttributes(stored, present ? 1 : 0, bag, status);
  tZYSBusAccessor::getBusStrategy(busType, tStorageClass::Device, status)
      .readBusProperties(context, object, bag, status);
  std::vector<tString> cards;
  getZYSStringVectorProperty(stored.object.get(), kCardListTag, cards, status);
  bag.setAttribute<kAttrTrellixCarrierCards>(cards, status);
}

tStorageClass tStorageClassAccessorZYSTrellixCarrier::getStorageClass(tStatus2&) const {
  return tStorageClass::TrellixCarrier;
}

tSSGUID tStorageClassAccessorZYSTrellixCarrier::setProperties(const tZYSAccessorContext& context,
                                                              const tSSGUID& object, const tPropertyBag& bag,
                                                              tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tStoredObject stored = fetch(context, object, status);
  if (!namesStoredClass(context, bag, kAttrProductName, stored.classID, status)) return {};
  const tSSGUID& classID = stored.classID;
  const bool live = isLiveStore(context, status);
  tURL host;
  sharedZYSObjectQueries::getHostURLForObject(context, host, status);
  std::int32_t classBusType = kBusTypeUnknown;
  tCapabilitiesAccessor::getClassI32Attribute(host, classID, kAttrBusType, classBusType, status);

  std::uint32_t simulated = 0, temporary = 0;
  bag.find<kAttrSimulated>(simulated, status);
  bag.find<kAttrIVISimulated>(temporary, status);
  const std::uint32_t phantom =
      writePhantomStates(devices, stored.object.get(), object, simulated, temporary, status);

  tString name;
  bag.find<kAttrDeviceName>(name, status);
  setZYSStringProperty(stored.object.get(), kNameTag, name.str(), status);
  nSwitchAccessorSupport::writeDisplayName(devices, object, name, status);

  if (live) {
    std::uint32_t notPresent = 0;
    bag.find<kAttrNotPresent>(notPresent, status);
    devices.setDevicePresentState(object, notPresent == 0 ? 1 : 0, status);
    writePresenceTags(stored, bag, status);
    std::uint32_t address = 0;
    if (bag.find<kAttrBootLoaderAddress>(address, status))
      setZYSU32Property(stored.hardware.get(), kBootLoaderAddressTag, address, status);
  }
  tZYSBusAccessor::getBusStrategy(classBusType, tStorageClass::Device, status)
      .writeBusProperties(context, object, bag, status);
  std::uint32_t serialNumber = 0;
  if (!phantom && !live && bag.find<kAttrSerialNumber>(serialNumber, status))
    setZYSU32Property(stored.hardware.get(), kSerialNumberTag, serialNumber, status);
  std::vector<tString> cards;
  bag.find<kAttrTrellixCarrierCards>(cards, status);
  setZYSStringVectorProperty(stored.object.get(), kCardListTag, cards, status);
  return object;
}

tSSGUID tStorageClassAccessorZYSTrellixCarrier::addObject(const tZYSAccessorContext& context,
                                                          const tPropertyBag& bag, tStatus2& status) const {
  return addProductFromBag(*this, context, bag, kAttrProductName, status);
}

void tStorageClassAccessorZYSTrellixCarrier::deleteObject(const tZYSAccessorContext& context,
                                                          const tSSGUID& object, tStatus2& status) const {
  if (nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status))
    configuration->getDeviceConfiguration().destroyProductObjectInstance(object, status);
}

}  // namespace nQWMS100
