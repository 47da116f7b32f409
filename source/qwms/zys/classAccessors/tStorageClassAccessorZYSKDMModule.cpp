#include "qwms/zys/classAccessors/tStorageClassAccessorZYSKDMModule.h"

#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

constexpr tSSGUID kModuleClass{0x50B1B30A, 0x5A5F, 0x3FC8, {0x1C, 0x7A, 0xF6, 0xCA, 0xD5, 0x48, 0xE3, 0x7F}};
constexpr nZYS::tTag kNameTag = 0xB8C00032;

/// The module type that the bag's 1585 names; -229750 when the bag has none.
tSSGUID typeOfBag(nQWTVC100::tKDMConfiguration& kdm, const tPropertyBag& bag, bool& named, tStatus2& status) {
  tCaseInsensitiveWString typeName;
  named = bag.findString(kAttrProductName, typeName, status);
  if (!named) {
    if (status.isNotFatal()) raise(status, kErrorStoreOperationUnsupported);
    return {};
  }
  return kdm.getKDMModuleCLSIDFromProductDisplayName(typeName, status);
}

}  // namespace

void tStorageClassAccessorZYSKDMModule::appendObjects(const tZYSAccessorContext& context,
                                                      tObjectIDNamePairAdder& adder, tStatus2& status) const {
  if (status.isFatal()) return;
  sharedZYSObjectQueries::listDeviceIdentifiersOfClass(context, kModuleClass, 0, {}, adder, status);
}

std::uint32_t tStorageClassAccessorZYSKDMModule::isType(const tZYSAccessorContext&, const tSSGUID& classID,
                                                        tStatus2& status) const {
  if (status.isFatal()) return 0;
  return nQWTVC100::isType(classID, kModuleClass, status) ? 1 : 0;
}

void tStorageClassAccessorZYSKDMModule::getProperties(const tZYSAccessorContext& context,
                                                      const tSSGUID& object, tPropertyBag& bag,
                                                      tStatus2& status) const {
  if (status.isFatal()) return;
  bag.clear();
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tKDMConfiguration& kdm = configuration->getKDMConfiguration();
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tSSGUID carrier = kdm.getConnectorBlockConfigGUIDFromKDMModule(object, status);
  tCaseInsensitiveWString name, productName, carrierName;
  devices.getDeviceIdentifier(object, name, status);
  devices.getDeviceProductNameForAPI(object, productName, status);
  kdm.getKDMConnectorBlockID(carrier, carrierName, status);
  const std::uint32_t slot = kdm.getKDMModuleSlot(carrier, object, status);
  const std::uint32_t simulated = kdm.isCarrierSimulated(carrier, status);
  IzysObjectEZPtr stored = openZYSObject(context.storage, object, status);
  const tSSGUID classID = getZYSObjectClassID(stored.get(), status);
  if (status.isFatal()) return;
  bag.setAttribute<kAttrClassGUID>(classID, status);
  bag.setAttribute<kAttrDeviceName>(name, status);
  bag.setAttribute<kAttrProductName>(productName, status);
  bag.setAttribute<kAttrKDMModuleCarrier>(carrierName, status);
  bag.setAttribute<kAttrKDMModuleSlot>(slot + 1, status);
  if (simulated != 0) bag.setAttribute<kAttrSimulated>(simulated, status);
}

tStorageClass tStorageClassAccessorZYSKDMModule::getStorageClass(tStatus2&) const {
  return tStorageClass::KDMModule;
}

tSSGUID tStorageClassAccessorZYSKDMModule::setProperties(const tZYSAccessorContext& context,
                                                         const tSSGUID& object, const tPropertyBag& bag,
                                                         tStatus2& status) const {
  if (status.isFatal()) return {};
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tKDMConfiguration& kdm = configuration->getKDMConfiguration();
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  IzysObjectEZPtr stored = openZYSObject(context.storage, object, status);
  const tSSGUID classID = getZYSObjectClassID(stored.get(), status);
  bool named = false;
  const tSSGUID type = typeOfBag(kdm, bag, named, status);
  if (!named) return {};
  if (status.isNotFatal() && type != classID)
    return raise(status, kErrorStoreOperationUnsupported), tSSGUID{};
  // A module never moves: the bag must name its carrier (in any letter case) and its slot.
  const tSSGUID carrier = kdm.getConnectorBlockConfigGUIDFromKDMModule(object, status);
  tCaseInsensitiveWString carrierName;
  kdm.getKDMConnectorBlockID(carrier, carrierName, status);
  const std::uint32_t slot = kdm.getKDMModuleSlot(carrier, object, status);
  const tCaseInsensitiveWString bagCarrier =
      bagValueOr(bag, kAttrKDMModuleCarrier, tCaseInsensitiveWString(), status);
  const std::uint32_t bagSlot = bagValueOr<std::uint32_t>(bag, kAttrKDMModuleSlot, 1, status);
  if (status.isNotFatal() && (bagCarrier != carrierName || bagSlot - 1 != slot))
    return raise(status, kErrorStoreOperationUnsupported), tSSGUID{};
  const tCaseInsensitiveWString name = bagValueOr(bag, kAttrDeviceName, tCaseInsensitiveWString(), status);
  setZYSStringProperty(stored.get(), kNameTag, name.str(), status);
  tCaseInsensitiveWString display;
  devices.getDeviceProductNameForAPI(object, display, status);
  display += u": ";
  display += name;
  devices.setDevicePRXDisplayName(object, display, status);
  devices.setPhantomDeviceState(object, bagValueOr<std::uint32_t>(bag, kAttrSimulated, 0, status), status);
  devices.setTemporaryPhantomDeviceState(object, 0, status);
  return status.isFatal() ? tSSGUID{} : object;
}

tSSGUID tStorageClassAccessorZYSKDMModule::addObject(const tZYSAccessorContext& context,
                                                     const tPropertyBag& bag, tStatus2& status) const {
  if (status.isFatal()) return {};
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tKDMConfiguration& kdm = configuration->getKDMConfiguration();
  bool named = false;
  const tSSGUID type = typeOfBag(kdm, bag, named, status);
  if (!named) return {};
  const std::uint32_t index = bagValueOr<std::uint32_t>(bag, kAttrKDMModuleSlot, 1, status) - 1;
  const tCaseInsensitiveWString carrierName =
      bagValueOr(bag, kAttrKDMModuleCarrier, tCaseInsensitiveWString(), status);
  tSSGUID carrier{};
  std::vector<tSSGUID> carriers;
  kdm.getSavedKDMConnectorBlocks(carriers, status);
  for (const tSSGUID& each : carriers) {
    tCaseInsensitiveWString name;
    kdm.getKDMConnectorBlockID(each, name, status);
    if (status.isFatal()) return {};
    if (name == carrierName) {
      carrier = each;
      break;
    }
  }
  const tSSGUID created = kdm.addKDMModule(carrier, type, index, status);
  if (status.isFatal()) return {};
  return writeNewObject(
      context, created, bag,
      [&](const tSSGUID&, tStatus2& undoing) { kdm.removeKDMModule(carrier, index, undoing); }, status);
}

void tStorageClassAccessorZYSKDMModule::deleteObject(const tZYSAccessorContext& context,
                                                     const tSSGUID& object, tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration || status.isFatal()) return;
  nQWTVC100::tKDMConfiguration& kdm = configuration->getKDMConfiguration();
  const tSSGUID carrier = kdm.getConnectorBlockConfigGUIDFromKDMModule(object, status);
  kdm.removeKDMModule(carrier, kdm.getKDMModuleSlot(carrier, object, status), status);
}

}  // namespace nQWMS100
