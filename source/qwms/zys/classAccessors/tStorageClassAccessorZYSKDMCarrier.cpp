#include "qwms/zys/classAccessors/tStorageClassAccessorZYSKDMCarrier.h"

#include "qwkvra/kdmNumbers.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSDevice.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

constexpr tSSGUID kConfigurationClass{
    0x291A27E9, 0xF917, 0x3E4C, {0x7A, 0x86, 0xE0, 0x06, 0xA9, 0xEB, 0x67, 0xC9}};
constexpr nZYS::tTag kNameTag = 0xB8C00022;
constexpr nZYS::tTag kDisplayTextTag = 0xB8C0000B;

/// The carrier object of the configuration, opened with its class.
tStorageClassAccessorZYSHardware::tStoredObject carrierOf(const tZYSAccessorContext& context,
                                                          nQWTVC100::tKDMConfiguration& kdm,
                                                          const tSSGUID& configuration, tStatus2& status) {
  tStorageClassAccessorZYSHardware::tStoredObject stored;
  const tSSGUID carrier = kdm.getConnectorBlockGUIDFromConfig(configuration, status);
  stored.object = openZYSObject(context.storage, carrier, status);
  stored.classID = getZYSObjectClassID(stored.object.get(), status);
  return stored;
}

/// Whether the carrier's class keeps 12360 and 12361 at the store's host.
bool hasPresenceTags(const tZYSAccessorContext& context, const tSSGUID& classID, tStatus2& status) {
  tURL host;
  sharedZYSObjectQueries::getHostURLForObject(context, host, status);
  std::uint32_t kept = 0;
  if (status.isNotFatal())
    tCapabilitiesAccessor::getClassU32Attribute(host, classID, kCapKDMCarrierHasPresenceTags, kept, status);
  return status.isNotFatal() && kept != 0;
}

}  // namespace

void tStorageClassAccessorZYSKDMCarrier::appendObjects(const tZYSAccessorContext& context,
                                                       tObjectIDNamePairAdder& adder,
                                                       tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tKDMConfiguration& kdm = configuration->getKDMConfiguration();
  std::vector<tSSGUID> carriers;
  kdm.getSavedKDMConnectorBlocks(carriers, status);
  for (const tSSGUID& each : carriers) {
    if (status.isFatal()) return;
    tObjectIDNamePair item{each, {}};
    kdm.getKDMConnectorBlockID(each, item.name, status);
    adder.add(item, status);
  }
}

std::uint32_t tStorageClassAccessorZYSKDMCarrier::isType(const tZYSAccessorContext&, const tSSGUID& classID,
                                                         tStatus2& status) const {
  if (status.isFatal()) return 0;
  return nQWTVC100::isType(classID, kConfigurationClass, status) ? 1 : 0;
}

void tStorageClassAccessorZYSKDMCarrier::getProperties(const tZYSAccessorContext& context,
                                                       const tSSGUID& object, tPropertyBag& bag,
                                                       tStatus2& status) const {
  if (status.isFatal()) return;
  tStatus2 urlStatus;
  const bool live = isLiveStore(context, urlStatus) || urlStatus.code == kErrorInvalidArgument;
  bag.clear();
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tKDMConfiguration& kdm = configuration->getKDMConfiguration();
  tCaseInsensitiveWString name, typeName, deviceName;
  kdm.getKDMConnectorBlockTypeName(object, typeName, status);
  kdm.getKDMConnectorBlockID(object, name, status);
  const tSSGUID device = kdm.getKDMConnectorBlockDigitizer(object, status);
  const std::uint32_t connector = kdm.getKDMCarrierDigitizerConnectorNumber(object, status);
  const std::int32_t carrierType = kdm.getKDMCarrierType(object, status);
  configuration->getDeviceConfiguration().getDeviceIdentifier(device, deviceName, status);
  const tSSGUID carrier = kdm.getConnectorBlockGUIDFromConfig(object, status);
  std::uint32_t phantom = 0;
  configuration->getDeviceConfiguration().getPhantomDeviceState(carrier, phantom, status);
  const tStoredObject stored = carrierOf(context, kdm, object, status);
  if (status.isFatal()) return;
  bag.setAttribute<kAttrClassGUID>(stored.classID, status);
  bag.setAttribute<kAttrChassisName>(name, status);
  bag.setAttribute<kAttrKDMCarrierProductType>(typeName, status);
  bag.setAttribute<kAttrKDMCarrierDevice>(deviceName, status);
  bag.setAttribute<kAttrKDMCarrierConnector>(connector, status);
  if (phantom != 0) bag.setAttribute<kAttrKDMCarrierSimulated>(phantom, status);
  if (carrierType != kKDMCarrierTypeDefault) bag.setAttribute<kAttrKDMCarrierType>(carrierType, status);
  if (live && hasPresenceTags(context, stored.classID, status) && !deviceName.empty())
    readPresenceAttributes(stored, 1, bag, status);
}

tStorageClass tStorageClassAccessorZYSKDMCarrier::getStorageClass(tStatus2&) const {
  return tStorageClass::KDMCarrier;
}

tSSGUID tStorageClassAccessorZYSKDMCarrier::setProperties(const tZYSAccessorContext& context,
                                                          const tSSGUID& object, const tPropertyBag& bag,
                                                          tStatus2& status) const {
  if (status.isFatal()) return {};
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tKDMConfiguration& kdm = configuration->getKDMConfiguration();
  IzysObjectEZPtr configurationObject = openZYSObject(context.storage, object, status);
  tStatus2 urlStatus;
  const bool live = isLiveStore(context, urlStatus) || urlStatus.code == kErrorInvalidArgument;
  const tStoredObject stored = carrierOf(context, kdm, object, status);
  // A stored carrier keeps its type and simulated state; nothing is written for a bag that would change
  // them or that names no type.
  tCaseInsensitiveWString typeName;
  if (!bag.findString(kAttrKDMCarrierProductType, typeName, status)) {
    if (status.isNotFatal()) raise(status, kErrorStoreOperationUnsupported);
    return {};
  }
  const tSSGUID type = kdm.getKDMCarrierClassGUIDFromDisplayName(typeName, status);
  if (status.isNotFatal() && type != stored.classID)
    return raise(status, kErrorStoreOperationUnsupported), tSSGUID{};
  const std::uint32_t simulated = bagValueOr<std::uint32_t>(bag, kAttrKDMCarrierSimulated, 0, status);
  if (status.isNotFatal() && simulated != kdm.isCarrierSimulated(object, status))
    return raise(status, kErrorStoreOperationUnsupported), tSSGUID{};
  const tCaseInsensitiveWString name = bagValueOr(bag, kAttrChassisName, tCaseInsensitiveWString(), status);
  setZYSStringProperty(configurationObject.get(), kNameTag, name.str(), status);
  tCaseInsensitiveWString storedType;
  kdm.getKDMConnectorBlockTypeName(object, storedType, status);
  std::u16string display = storedType.str() + u": \"" + name.str() + u"\"";
  setZYSStringProperty(configurationObject.get(), kDisplayTextTag, display, status);
  tSSGUID device{};
  const tCaseInsensitiveWString deviceName =
      bagValueOr(bag, kAttrKDMCarrierDevice, tCaseInsensitiveWString(), status);
  if (status.isNotFatal() && !deviceName.empty()) {
    std::vector<tSSGUID> devices;
    findZYSDevicesForName(context, deviceName, devices, status);
    if (!devices.empty()) device = devices.front();
  }
  kdm.setKDMConnectorBlockDigitizer(object, device, status);
  std::uint32_t connector = 0;
  if (bag.find<kAttrKDMCarrierConnector>(connector, status))
    kdm.setKDMCarrierDigitizerConnectorNumber(object, connector, status);
  std::int32_t carrierType = 0;
  if (bag.find<kAttrKDMCarrierType>(carrierType, status)) kdm.setKDMCarrierType(object, carrierType, status);
  if (live && hasPresenceTags(context, stored.classID, status)) writePresenceTags(stored, bag, status);
  return status.isFatal() ? tSSGUID{} : object;
}

tSSGUID tStorageClassAccessorZYSKDMCarrier::addObject(const tZYSAccessorContext& context,
                                                      const tPropertyBag& bag, tStatus2& status) const {
  if (status.isFatal()) return {};
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tKDMConfiguration& kdm = configuration->getKDMConfiguration();
  tCaseInsensitiveWString typeName;
  if (!bag.findString(kAttrKDMCarrierProductType, typeName, status)) {
    if (status.isNotFatal()) raise(status, kErrorStoreOperationUnsupported);
    return {};
  }
  const tSSGUID type = kdm.getKDMCarrierClassGUIDFromDisplayName(typeName, status);
  const std::uint32_t simulated = bagValueOr<std::uint32_t>(bag, kAttrKDMCarrierSimulated, 0, status);
  const tSSGUID created = kdm.createKDMConnectorBlock(type, simulated, status);
  if (status.isFatal()) return {};
  const tSSGUID carrier = kdm.getConnectorBlockGUIDFromConfig(created, status);
  configuration->getDeviceConfiguration().setPhantomDeviceState(carrier, simulated, status);
  configuration->getDeviceConfiguration().setTemporaryPhantomDeviceState(carrier, 0, status);
  if (status.isFatal()) {
    tStatus2 undoing;
    kdm.removeKDMConnectorBlock(created, undoing);
    return {};
  }
  return writeNewObject(
      context, created, bag,
      [&](const tSSGUID& made, tStatus2& undoing) { kdm.removeKDMConnectorBlock(made, undoing); }, status);
}

void tStorageClassAccessorZYSKDMCarrier::deleteObject(const tZYSAccessorContext& context,
                                                      const tSSGUID& object, tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (configuration) configuration->getKDMConfiguration().removeKDMConnectorBlock(object, status);
}

}  // namespace nQWMS100
