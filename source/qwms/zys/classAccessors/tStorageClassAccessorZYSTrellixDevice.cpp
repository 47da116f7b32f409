#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTrellixDevice.h"

#include "qwkvra/storageAttributes.h"
#include "qwkvra/switchNumbers.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/classAccessors/switchAccessorSupport.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using namespace nSwitchAccessorSupport;
using tString = tCaseInsensitiveWString;

namespace {

constexpr nZYS::tTag kNameTag = 0xB8C00032;
constexpr nZYS::tTag kTopologyTag = 0xB8C003E8;
constexpr nZYS::tTag kBootLoaderAddressTag = 0x58C0000A;

}  // namespace

void tStorageClassAccessorZYSTrellixDevice::appendObjects(const tZYSAccessorContext& context,
                                                          tObjectIDNamePairAdder& adder,
                                                          tStatus2& status) const {
  sharedZYSObjectQueries::listDeviceIdentifiersOfClass(context, classOf(tStorageClass::TrellixDevice, status),
                                                       0, tString(), adder, status);
}

std::uint32_t tStorageClassAccessorZYSTrellixDevice::isType(const tZYSAccessorContext&,
                                                            const tSSGUID& classID, tStatus2& status) const {
  return isOfStorageClass(classID, tStorageClass::TrellixDevice, status);
}

void tStorageClassAccessorZYSTrellixDevice::getProperties(const tZYSAccessorContext& context,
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
  std::uint32_t present = 1;
  if (status.isNotFatal()) devices.getDevicePresentState(object, present, status);

  const tStoredObject stored = fetch(context, object, status);
  std::u16string topology;
  getZYSStringProperty(stored.object.get(), kTopologyTag, topology, status);

  bag.setAttribute<kAttrClassGUID>(stored.classID, status);
  bag.setAttribute<kAttrTrellixName>(identity.identifier, status);
  bag.setAttribute<kAttrTrellixAttribute12124>(identity.productName, status);
  bag.setAttribute<kAttrSwitchTopology>(tString(topology), status);
  if (phantom) bag.setAttribute<kAttrTrellixSimulated>(phantom, status);
  if (temporary) bag.setAttribute<kAttrTrellixIVISimulated>(temporary, status);
  if (!live) return;
  if (!present)
    bag.setAttribute<kAttrTrellixNotPresent>(1, status);
  else
    readPresenceAttributes(stored, 1, bag, status);
  bag.setAttribute<kAttrBootLoaderAddress>(
      getZYSBoolProperty(stored.hardware.get(), kBootLoaderAddressTag, status), status);
}

tStorageClass tStorageClassAccessorZYSTrellixDevice::getStorageClass(tStatus2&) const {
  return tStorageClass::TrellixDevice;
}

tSSGUID tStorageClassAccessorZYSTrellixDevice::setProperties(const tZYSAccessorContext& context,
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
  writePhantomStates(devices, stored.object.get(), object, simulated, temporary, status);

  tString name;
  bag.find<kAttrTrellixName>(name, status);
  setZYSStringProperty(stored.object.get(), kNameTag, name.str(), status);
  nSwitchAccessorSupport::writeDisplayName(devices, object, name, status);
  if (live) {
    std::uint32_t notPresent = 0;
    bag.find<kAttrTrellixNotPresent>(notPresent, status);
    devices.setDevicePresentState(object, notPresent == 0 ? 1 : 0, status);
    writePresenceTags(stored, bag, status);
    std::uint32_t address = 0;
    if (bag.find<kAttrBootLoaderAddress>(address, status))
      setZYSU32Property(stored.hardware.get(), kBootLoaderAddressTag, address, status);
  }
  tString topology;
  bag.find<kAttrSwitchTopology>(topology, status);
  setZYSStringProperty(stored.object.get(), kTopologyTag, topology.str(), status);
  return object;
}

tSSGUID tStorageClassAccessorZYSTrellixDevice::addObject(const tZYSAccessorContext& context,
                                                         const tPropertyBag& bag, tStatus2& status) const {
  return addProductFromBag(*this, context, bag, kAttrTrellixAttribute12124, status);
}

void tStorageClassAccessorZYSTrellixDevice::deleteObject(const tZYSAccessorContext& context,
                                                         const tSSGUID& object, tStatus2& status) const {
  if (nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status))
    configuration->getDeviceConfiguration().destroyProductObjectInstance(object, status);
}

}  // namespace nQWMS100
