#include "qwms/zys/classAccessors/tStorageClassAccessorZYSBootLoader.h"

#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSAccessory.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;

namespace {

constexpr nZYS::tTag kSerialNumberTag = 0x58C0000B;
constexpr nZYS::tTag kIdentificationNumberTag = 0x58C0000A;
constexpr nZYS::tTag kIdentificationTextTag = 0xB8C0000C;

/// How the class's boot loaders are identified; 16039 when the class does not say.
std::int32_t identificationKind(const tURL& url, const tSSGUID& classID, const tStatus2& status) {
  std::int32_t kind = kIdentifierSchemeNone;
  tStatus2 asking = status;
  tCapabilitiesAccessor::getClassI32Attribute(url, classID, kAttrCapability12411, kind, asking);
  return asking.isNotFatal() ? kind : kIdentifierSchemeNone;
}

bool isUnsupportedKind(std::int32_t kind) {
  return kind == kIdentifierSchemeNone || kind == kCapabilityValue16042;
}

}  // namespace

void tStorageClassAccessorZYSBootLoader::appendObjects(const tZYSAccessorContext& context,
                                                       tObjectIDNamePairAdder& adder,
                                                       tStatus2& status) const {
  if (status.isFatal()) return;
  if (!context.storage) return raise(status, kErrorMissingObject);
  tSSGUID base{};
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::BootLoader, base, status);
  tZYSPointer<nZYS::IzysQuery> query;
  if (!checkZYSResult(context.storage->createQuery(base, nZYS::kQueryWithDerived, 0, query.out()), status))
    return;
  std::vector<tSSGUID> objects;
  sharedZYSObjectQueries::findObjectsOfClass(context.storage, query.get(), objects, status);
  for (const tSSGUID& object : objects) {
    if (status.isFatal()) return;
    IzysObjectEZPtr stored = openZYSObject(context.storage, object, status);
    if (!isType(context, getZYSObjectClassID(stored.get(), status), status)) continue;
    std::u16string name;
    convertGUIDToWideString(object, name, status);
    adder.add({object, tString(name)}, status);
  }
}

std::uint32_t tStorageClassAccessorZYSBootLoader::isType(const tZYSAccessorContext&, const tSSGUID& classID,
                                                         tStatus2& status) const {
  if (status.isFatal()) return 0;
  tStatus2 mapping;
  tStorageClass storageClass = tStorageClass::None;
  nStorageClassStaticQueries::getStorageClassFromClass(classID, storageClass, mapping);
  return mapping.isNotFatal() && storageClass == tStorageClass::BootLoader ? 1 : 0;
}

void tStorageClassAccessorZYSBootLoader::getProperties(const tZYSAccessorContext& context,
                                                       const tSSGUID& object, tPropertyBag& bag,
                                                       tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  bag.clear();
  const tStoredObject stored = fetch(context, object, status);
  bag.setAttribute<kAttrClassGUID>(stored.classID, status);
  std::u16string name;
  convertGUIDToWideString(object, name, status);
  tString productName;
  devices.getDeviceProductNameForAPI(object, productName, status);
  std::int32_t busType = 0;
  devices.getBusType(object, busType, status);
  const std::uint32_t productNumber = devices.getProductNumber(stored.classID, status);
  bag.setAttribute<kAttrDeviceName>(tString(name), status);
  bag.setAttribute<kAttrProductName>(productName, status);
  bag.setAttribute<kAttrBusType>(busType, status);
  bag.setAttribute<kAttrProductNumber>(productNumber, status);
  bag.setAttribute<kAttrSerialNumber>(getZYSBoolProperty(stored.hardware.get(), kSerialNumberTag, status),
                                      status);
  if (sharedZYSObjectQueries::isPhantomDevice(*configuration, object, status))
    bag.setAttribute<kAttrSimulated>(1, status);
  if (!isLiveStore(context, status) || status.isFatal()) return;
  readPresenceAttributes(stored, 1, bag, status);
  if (status.isFatal()) return;
  const std::int32_t kind = identificationKind(*context.url, stored.classID, status);
  if (kind == kCapabilityValue16040) {
    bag.setAttribute<kAttrBootLoaderAddress>(
        getZYSBoolProperty(stored.hardware.get(), kIdentificationNumberTag, status), status);
  } else if (kind == kIdentifierSchemeUnique16041) {
    std::u16string text;
    getZYSStringProperty(stored.hardware.get(), kIdentificationTextTag, text, status);
    bag.setAttribute<kAttrBootLoaderIdentifier>(tString(text), status);
  } else if (isUnsupportedKind(kind)) {
    raise(status, kErrorUnsupported);
  }
}

tStorageClass tStorageClassAccessorZYSBootLoader::getStorageClass(tStatus2&) const {
  return tStorageClass::BootLoader;
}

tSSGUID tStorageClassAccessorZYSBootLoader::setProperties(const tZYSAccessorContext& context,
                                                          const tSSGUID& object, const tPropertyBag& bag,
                                                          tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  const tStoredObject stored = fetch(context, object, status);
  if (status.isFatal()) return {};
  tSSGUID classID{};
  if (!bag.find<kAttrClassGUID>(classID, status) || classID != stored.classID) {
    if (status.isNotFatal())
      raise(status, kErrorStoreOperationUnsupported,
            {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrClassGUID}}});
    return {};
  }
  // Every value is read before anything is written, so that a refused bag leaves the boot loader as it was.
  std::uint32_t serialNumber = 0, simulated = 0, number = 0, value12360 = 0;
  std::int32_t value12361 = 0;
  tString text;
  const bool hasSerial = bag.find<kAttrSerialNumber>(serialNumber, status);
  bag.find<kAttrSimulated>(simulated, status);
  bag.find<kAttrDeviceAttribute12360>(value12360, status);
  bag.find<kAttrDeviceAttribute12361>(value12361, status);
  const bool hasNumber = bag.find<kAttrBootLoaderAddress>(number, status);
  const bool hasText = bag.find<kAttrBootLoaderIdentifier>(text, status);
  // Past the class test the object is answered even on failure; the status tells.
  if (status.isFatal()) return object;
  if (hasSerial) setZYSU32Property(stored.hardware.get(), kSerialNumberTag, serialNumber, status);
  if (simulated != 0)
    configuration->getDeviceConfiguration().setPhantomDeviceState(object, simulated, status);
  if (!isLiveStore(context, status)) return object;
  writePresenceTags(stored, bag, status);
  tURL host;
  sharedZYSObjectQueries::getHostURLForObject(context, host, status);
  if (status.isFatal()) return object;
  const std::int32_t kind = identificationKind(host, classID, status);
  if (kind == kCapabilityValue16040 && hasNumber)
    setZYSU32Property(stored.hardware.get(), kIdentificationNumberTag, number, status);
  else if (kind == kIdentifierSchemeUnique16041 && hasText)
    setZYSStringProperty(stored.hardware.get(), kIdentificationTextTag, text.str(), status);
  else if (isUnsupportedKind(kind))
    raise(status, kErrorUnsupported);
  return object;
}

tSSGUID tStorageClassAccessorZYSBootLoader::addObject(const tZYSAccessorContext& context,
                                                      const tPropertyBag& bag, tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  tSSGUID classID{};
  if (!bag.find<kAttrClassGUID>(classID, status)) {
    if (status.isNotFatal())
      raise(status, kErrorStoreOperationUnsupported,
            {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrClassGUID}}});
    return {};
  }
  const tSSGUID created = devices.createInstanceOfProduct(classID, 0, status);
  return writeNewObject(
      context, created, bag,
      [&](const tSSGUID& instance, tStatus2& undoing) {
        devices.destroyProductObjectInstance(instance, undoing);
      },
      status);
}

void tStorageClassAccessorZYSBootLoader::deleteObject(const tZYSAccessorContext& context,
                                                      const tSSGUID& object, tStatus2& status) const {
  if (nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status))
    configuration->getDeviceConfiguration().destroyProductObjectInstance(object, status);
}

}  // namespace nQWMS100
