#include "qwms/zys/classAccessors/tStorageClassAccessorZYSKSeriesModule.h"

#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/modularChassis.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSDevice.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "qwtvcu/tZMODConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;
using tStrings = std::vector<tCaseInsensitiveWString>;

namespace {

constexpr nZYS::tTag kNameTag = 0xB8C00032;
constexpr nZYS::tTag kSerialNumberTag = 0x58C0000B;
constexpr nZYS::tTag kPortLinksTag = 0xE2C08014;
constexpr tSSGUID kPortLinkCapability{
    0xC07ACCB2, 0x5760, 0x3BA3, {0xE1, 0xCA, 0xEF, 0xD7, 0xCF, 0x76, 0xD1, 0x34}};
constexpr std::u16string_view kUnlinkedPort = u"None";

tSSGUID classOf(tStorageClass storageClass, tStatus2& status) {
  tSSGUID classID{};
  nStorageClassStaticQueries::getClassFromStorageClass(storageClass, classID, status);
  return classID;
}

/// The module's port-link capability object; empty when it has none.
IzysObjectEZPtr portLinks(nZYS::IzysObject* module, tStatus2& status) {
  return capabilityObject(module, kPortLinkCapability, status);
}

void raiseUnsupported(tAttributeID attribute, tStatus2& status) {
  raise(status, kErrorStoreOperationUnsupported, {{kUsageAttribute, nQWKVRF100::tPropertyID{attribute}}});
}

/// Where a stored module sits: its chassis, the chassis's name and the zero-based slot.
struct tModulePlace {
  tSSGUID chassis{};
  tString chassisName;
  std::uint32_t slot = 0;
};

tModulePlace placeOf(nQWTVC100::tTVCConfiguration& configuration, const tSSGUID& module, tStatus2& status) {
  tModulePlace place;
  nQWTVC100::tZMODConfiguration modules = configuration.getZMODConfiguration();
  place.chassis = modules.getZMODChassisGUIDFromZMODModule(module, status);
  configuration.getDeviceConfiguration().getDeviceIdentifier(place.chassis, place.chassisName, status);
  place.slot = modules.getZMODModuleSlot(place.chassis, module, status);
  return place;
}

}  // namespace

void tStorageClassAccessorZYSKSeriesModule::appendObjects(const tZYSAccessorContext& context,
                                                          tObjectIDNamePairAdder& adder,
                                                          tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration || !context.storage) return;
  tZYSPointer<nZYS::IzysQuery> query;
  if (!checkZYSResult(context.storage->createQuery(classOf(tStorageClass::ZMODModule, status),
                                                   nZYS::kQueryWithDerived, 0, query.out()),
                      status))
    return;
  std::vector<tSSGUID> modules;
  sharedZYSObjectQueries::findObjectsOfClass(context.storage, query.get(), modules, status);
  addIdentifiedObjects(*configuration, modules, adder, status);
}

std::uint32_t tStorageClassAccessorZYSKSeriesModule::isType(const tZYSAccessorContext&,
                                                            const tSSGUID& classID, tStatus2& status) const {
  if (status.isFatal()) return 0;
  return nQWTVC100::isType(classID, classOf(tStorageClass::ZMODModule, status), status) ? 1 : 0;
}

void tStorageClassAccessorZYSKSeriesModule::getProperties(const tZYSAccessorContext& context,
                                                          const tSSGUID& object, tPropertyBag& bag,
                                                          tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tDeviceIdentity identity = beginDeviceProperties(context, devices, object, bag, status);
  const tModulePlace place = placeOf(*configuration, object, status);
  const std::uint32_t offline =
      configuration->getZMODConfiguration().isOfflineZMODChassis(place.chassis, status);
  std::uint32_t present = 0;
  devices.getDevicePresentState(object, present, status);
  const tStoredObject stored = fetch(context, object, status);
  const std::uint32_t serialNumber = getZYSBoolProperty(stored.hardware.get(), kSerialNumberTag, status);

  bag.setAttribute<kAttrClassGUID>(stored.classID, status);
  bag.setAttribute<kAttrDeviceName>(identity.identifier, status);
  bag.setAttribute<kAttrProductName>(identity.productName, status);
  bag.setAttribute<kAttrZMODModuleChassis>(place.chassisName, status);
  bag.setAttribute<kAttrSerialNumber>(serialNumber, status);
  bag.setAttribute<kAttrZMODModuleSlot>(place.slot + 1, status);
  if (offline) bag.setAttribute<kAttrSimulated>(offline, status);
  if (identity.live) {
    readLiveStoreAttributes(stored, present, bag, status);
    readStoredSettings(stored, bag, status);
  }
  if (status.isFatal() || !context.url) return;

  tStatus2 asking;
  std::uint32_t ports = 0;
  tCapabilitiesAccessor::getClassU32Attribute(*context.url, stored.classID, kAttrModulePortCount, ports,
                                              asking);
  if (asking.isFatal() || ports == 0) return;
  IzysObjectEZPtr capability = portLinks(stored.object.get(), status);
  if (!capability) {
    if (status.isNotFatal()) raiseUnsupported(kAttrModulePortLinks, status);
    return;
  }
  tStrings links;
  getZYSStringVectorProperty(capability.get(), kPortLinksTag, links, status);
  for (tString& link : links)
    if (link.empty()) link = tString(kUnlinkedPort);
  bag.setAttribute<kAttrModulePortLinks>(links, status);
}

tStorageClass tStorageClassAccessorZYSKSeriesModule::getStorageClass(tStatus2&) const {
  return tStorageClass::ZMODModule;
}

tSSGUID tStorageClassAccessorZYSKSeriesModule::setProperties(const tZYSAccessorContext& context,
                                                             const tSSGUID& object, const tPropertyBag& bag,
                                                             tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tStoredObject stored = fetch(context, object, status);
  const bool live = isLiveStore(context, status);
  if (status.isFatal()) return {};

  tString productType;
  if (!bag.find<kAttrProductName>(productType, status)) {
    if (status.isNotFatal()) raiseUnsupported(kAttrProductName, status);
    return {};
  }
  const tSSGUID named =
      configuration->getZMODConfiguration().getZMODModuleCLSIDFromProductDisplayName(productType, status);
  if (status.isFatal()) return object;
  if (named != stored.classID) {
    raiseUnsupported(kAttrProductName, status);
    return {};
  }
  const tModulePlace place = placeOf(*configuration, object, status);
  tString chassisName;
  bag.find<kAttrZMODModuleChassis>(chassisName, status);
  std::uint32_t slot = 1;
  bag.find<kAttrZMODModuleSlot>(slot, status);
  if (status.isFatal()) return object;
  if (chassisName != place.chassisName || slot - 1 != place.slot) {
    raiseUnsupported(chassisName != place.chassisName ? kAttrZMODModuleChassis : kAttrZMODModuleSlot, status);
    return {};
  }
  // A bag without the name or the slot would clear the stored name and then fail: refuse it first.
  tString name;
  if (!hasRequiredAttributes(bag, {kAttrDeviceName, kAttrZMODModuleSlot}, status) ||
      !bag.find<kAttrDeviceName>(name, status))
    return {};

  setZYSStringProperty(stored.object.get(), kNameTag, name.str(), status);
  writeDisplayName(context, object, named, bag, status);
  std::uint32_t simulated = 0;
  bag.find<kAttrSimulated>(simulated, status);
  devices.setPhantomDeviceState(object, simulated, status);
  devices.setTemporaryPhantomDeviceState(object, 0, status);
  if (live) {
    writeLiveStoreAttributes(devices, object, stored, bag, simulated, status);
    writeStoredSettings(stored, bag, status);
  }
  tStrings links;
  if (bag.find<kAttrModulePortLinks>(links, status)) {
    IzysObjectEZPtr capability = portLinks(stored.object.get(), status);
    if (!capability) {
      if (status.isNotFatal()) raiseUnsupported(kAttrModulePortLinks, status);
      return {};
    }
    setZYSStringVectorProperty(capability.get(), kPortLinksTag, links, status);
  }
  return object;
}

tSSGUID tStorageClassAccessorZYSKSeriesModule::addObject(const tZYSAccessorContext& context,
                                                         const tPropertyBag& bag, tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  tString productType;
  if (!bag.find<kAttrProductName>(productType, status)) {
    if (status.isNotFatal()) raiseUnsupported(kAttrProductName, status);
    return {};
  }
  nQWTVC100::tZMODConfiguration modules = configuration->getZMODConfiguration();
  const tSSGUID classID = modules.getZMODModuleCLSIDFromProductDisplayName(productType, status);
  std::uint32_t slot = 1;
  bag.find<kAttrZMODModuleSlot>(slot, status);
  tString chassisName;
  bag.find<kAttrZMODModuleChassis>(chassisName, status);
  tSSGUID chassis{};
  if (status.isNotFatal()) {
    tDeviceIDForNameQuery lastNamed(chassis);
    sharedZYSObjectQueries::listDeviceIdentifiersOfClass(context, classOf(tStorageClass::Device, status), 1,
                                                         chassisName, lastNamed, status);
  }
  const tSSGUID created = modules.addZMODModule(chassis, classID, slot - 1, status);
  if (status.isFatal()) return {};
  return writeNewObject(
      context, created, bag,
      [&](const tSSGUID&, tStatus2& undoing) { modules.removeZMODModuleObject(chassis, slot - 1, undoing); },
      status);
}

void tStorageClassAccessorZYSKSeriesModule::deleteObject(const tZYSAccessorContext& context,
                                                         const tSSGUID& object, tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tZMODConfiguration modules = configuration->getZMODConfiguration();
  const tSSGUID chassis = modules.getZMODChassisGUIDFromZMODModule(object, status);
  modules.removeZMODModuleObject(chassis, modules.getZMODModuleSlot(chassis, object, status), status);
}

}  // namespace nQWMS100
