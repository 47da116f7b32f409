#include "qwms/zys/classAccessors/tStorageClassAccessorZYSZMODChassis.h"

#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/tZYSBusAccessor.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "qwtvcu/tZMODConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;

void tStorageClassAccessorZYSZMODChassis::getClassForProductType(const tZYSAccessorContext& context,
                                                                 const tPropertyBag& bag, tSSGUID& classID,
                                                                 tStatus2& status) {
  classID = {};
  if (status.isFatal()) return;
  tString productType;
  if (!bag.find<kAttrProductName>(productType, status)) {
    if (status.isNotFatal()) raise(status, kErrorStoreOperationUnsupported);
    return;
  }
  std::vector<tSSGUID> classes;
  if (!context.url) return raise(status, kErrorMissingObject);
  tCapabilitiesAccessor::getClassIDsFromProductType(*context.url, productType, classes, status);
  if (status.isFatal()) return;
  if (classes.empty()) return raise(status, kErrorStoreOperationUnsupported);
  classID = classes.front();
}

void tStorageClassAccessorZYSZMODChassis::appendObjects(const tZYSAccessorContext& context,
                                                        tObjectIDNamePairAdder& adder,
                                                        tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  std::vector<tSSGUID> chassis;
  configuration->getZMODConfiguration().getSavedZMODChassis(chassis, status);
  addIdentifiedObjects(*configuration, chassis, adder, status);
}

std::uint32_t tStorageClassAccessorZYSZMODChassis::isType(const tZYSAccessorContext&, const tSSGUID& classID,
                                                          tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID base{};
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::ZMODChassis, base, status);
  return nQWTVC100::isType(classID, base, status) ? 1 : 0;
}

void tStorageClassAccessorZYSZMODChassis::getProperties(const tZYSAccessorContext& context,
                                                        const tSSGUID& object, tPropertyBag& bag,
                                                        tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  // Only a networked chassis reports its bus.
  const std::int32_t busType = readBusDeviceProperties(context, configuration->getDeviceConfiguration(),
                                                       object, tStorageClass::ZMODChassis, bag, status);
  if (busType == kBusTypeTCPIP) bag.setAttribute<kAttrBusType>(busType, status);
}

tStorageClass tStorageClassAccessorZYSZMODChassis::getStorageClass(tStatus2&) const {
  return tStorageClass::ZMODChassis;
}

tSSGUID tStorageClassAccessorZYSZMODChassis::setProperties(const tZYSAccessorContext& context,
                                                           const tSSGUID& object, const tPropertyBag& bag,
                                                           tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tStoredObject stored = fetch(context, object, status);
  tURL host;
  sharedZYSObjectQueries::getHostURLForObject(context, host, status);
  if (status.isFatal()) return object;

  tSSGUID named{};
  getClassForProductType(context, bag, named, status);
  if (status.isFatal()) return {};
  if (named != stored.classID) {
    raise(status, kErrorStoreOperationUnsupported,
          {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrProductName}}});
    return {};
  }
  const std::uint32_t offline = configuration->getZMODConfiguration().isOfflineZMODChassis(object, status);
  std::uint32_t simulated = 0;
  bag.find<kAttrSimulated>(simulated, status);
  if (status.isFatal()) return object;
  if ((simulated != 0) != (offline != 0)) {
    raise(status, kErrorStoreOperationUnsupported,
          {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrSimulated}}});
    return {};
  }
  // A bag without the name would clear the stored name and then fail: refuse it first.
  tString name;
  if (!hasRequiredAttributes(bag, {kAttrDeviceName}, status) || !bag.find<kAttrDeviceName>(name, status))
    return {};

  writeBusDeviceProperties(context, devices, object, stored, host, name, simulated,
                           tStorageClass::ZMODChassis, bag, status);
  return object;
}

tSSGUID tStorageClassAccessorZYSZMODChassis::addObject(const tZYSAccessorContext& context,
                                                       const tPropertyBag& bag, tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  std::uint32_t simulated = 0;
  bag.find<kAttrSimulated>(simulated, status);
  tSSGUID classID{};
  getClassForProductType(context, bag, classID, status);
  tURL host;
  sharedZYSObjectQueries::getHostURLForObject(context, host, status);
  std::int32_t classBusType = kBusTypeUnknown;
  tCapabilitiesAccessor::getClassI32Attribute(host, classID, kAttrBusType, classBusType, status);
  nQWTVC100::tZMODConfiguration chassis = configuration->getZMODConfiguration();
  const tSSGUID created = chassis.createZMODChassis(classID, simulated, status);
  if (status.isFatal()) return {};
  auto undo = [&](const tSSGUID& object, tStatus2& undoing) {
    chassis.removeZMODChassisObject(object, undoing);
  };
  tZYSBusAccessor::getBusStrategy(classBusType, tStorageClass::ZMODChassis, status)
      .initializeBusProperties(context, created, bag, status);
  if (status.isFatal()) {
    tStatus2 undoing;
    undo(created, undoing);
    return {};
  }
  return writeNewObject(context, created, bag, undo, status);
}

void tStorageClassAccessorZYSZMODChassis::deleteObject(const tZYSAccessorContext& context,
                                                       const tSSGUID& object, tStatus2& status) const {
  if (nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status))
    configuration->getZMODConfiguration().removeZMODChassisObject(object, status);
}

}  // namespace nQWMS100
