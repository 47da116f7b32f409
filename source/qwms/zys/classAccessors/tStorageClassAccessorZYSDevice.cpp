#include "qwms/zys/classAccessors/tStorageClassAccessorZYSDevice.h"

#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/nZYSLibrary.h"
#include "qwms/zys/tZYSBusAccessor.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;
using tStrings = std::vector<tCaseInsensitiveWString>;

namespace {

constexpr nZYS::tTag kNameTag = 0xB8C00032;
constexpr nZYS::tTag kTemporaryPhantomMirrorTag = 0x5AC00009;
constexpr nZYS::tTag kSerialNumberTag = 0x58C0000B;
constexpr nZYS::tTag kBootLoaderAddressTag = 0x58C0000A;
constexpr nZYS::tTag kBootLoaderIdentifierTag = 0xB8C0000C;
constexpr nZYS::tTag kDefaultClassTag = 0xE0C10014;
constexpr nZYS::tTag kNameListTag = 0xE2C08014;
constexpr nZYS::tTag kCountTag = 0x58C00014;

constexpr tSSGUID kDefaultClassCapability{
    0x0EAAF501, 0x406A, 0x3856, {0x12, 0xE9, 0xE1, 0x71, 0x00, 0xE1, 0x12, 0x2B}};
constexpr tSSGUID kNameListCapability{
    0x7B929F4D, 0xB188, 0x3D8B, {0x68, 0x94, 0xED, 0x56, 0x57, 0x90, 0x09, 0xC0}};
constexpr tSSGUID kCountCapability{
    0xF909532A, 0x5C86, 0x3CAD, {0xBA, 0x55, 0xE4, 0x4F, 0x53, 0x71, 0x33, 0x4A}};
/// A device class that the device accessor leaves to another.
constexpr tSSGUID kExcludedDeviceClass{
    0xF39B43AD, 0x97EF, 0x3AFC, {0x6A, 0x55, 0xA7, 0x4A, 0xE9, 0xA6, 0xB4, 0x59}};
/// The storage classes whose classes derive from the device class.
constexpr tStorageClass kOwnAccessorClasses[] = {
    tStorageClass::LMBRModule,  tStorageClass::KDMModule,      tStorageClass::ZMODModule,
    tStorageClass::TrellixCard, tStorageClass::TrellixCarrier, tStorageClass::TrellixDevice,
    tStorageClass::ZMODChassis, tStorageClass::TerravoxDevice, tStorageClass::TerravoxBank,
    tStorageClass::LMBRChassis, tStorageClass::KDMCarrier};

constexpr std::u16string_view kNotSpecified = u"<Not Specified>";

tSSGUID classOf(tStorageClass storageClass, tStatus2& status) {
  tSSGUID classID{};
  nStorageClassStaticQueries::getClassFromStorageClass(storageClass, classID, status);
  return classID;
}

void freeStoreText(char16_t* text) {
  if (nZYS::tFree free = nZYSLibrary::freeFunction())
    free(text);
  else
    nZYS::zysTaskMemFree(text);
}

/// A Bool class capability from the device-class table, asked of the general capability query when the
/// table does not hold it. An error stays in `asking`.
std::uint32_t tableOrComputedFlag(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                                  tStatus2& asking) {
  std::uint32_t flag = 0;
  const nQWTVC100::tStatDevCapHierarchyTable* table = nQWTVC100::getStatDevCapHierarchyTableInstance(asking);
  if (table) table->getClassBoolAttribute(classID, attribute, flag, asking);
  if (asking.code != kErrorNoSuchCapability) return flag;
  asking = tStatus2();
  tValuePtr box;
  tCapabilitiesAccessor::getClassAttribute(url, classID, attribute, box, asking);
  if (box && asking.isNotFatal()) flag = tValue<std::uint32_t>(*box, asking).getValue();
  return flag;
}

std::int32_t classI32(const tURL& url, const tSSGUID& classID, tAttributeID attribute, std::int32_t preset,
                      tStatus2& status) {
  std::int32_t value = preset;
  tCapabilitiesAccessor::getClassI32Attribute(url, classID, attribute, value, status);
  return value;
}

/// The objects of the device class and the classes derived from it, only those of the name when one is
/// given, in the store's order.
std::vector<tSSGUID> storedDevicesOfClass(const tZYSAccessorContext& context, const tString* name,
                                          tStatus2& status) {
  std::vector<tSSGUID> objects;
  if (status.isFatal()) return objects;
  if (!context.storage) return raise(status, kErrorMissingObject), objects;
  tZYSPointer<nZYS::IzysQuery> query;
  if (!checkZYSResult(context.storage->createQuery(classOf(tStorageClass::Device, status),
                                                   nZYS::kQueryWithDerived, 0, query.out()),
                      status))
    return objects;
  if (name) addZYSStringCondition(query.get(), kNameTag, name->str(), status);
  sharedZYSObjectQueries::findObjectsOfClass(context.storage, query.get(), objects, status);
  return objects;
}

}  // namespace

// ---- device functions

IzysObjectEZPtr capabilityObject(nZYS::IzysObject* device, const tSSGUID& capabilityClass, tStatus2& status) {
  IzysObjectEZPtr capability;
  if (status.isFatal() || !device) return capability;
  nZYS::IzysObject* found = nullptr;
  if (nQWTVC100::tTVCConfiguration::getCapabilityByCLSID(device, capabilityClass, &found, status))
    capability = IzysObjectEZPtr(found);
  return capability;
}

std::uint32_t isZYSDeviceClass(const tURL& url, const tSSGUID& classID, tStatus2& status) {
  if (status.isFatal()) return 0;
  tStatus2 asking = status;
  std::uint32_t bootLoader = 0;
  tCapabilitiesAccessor::getClassBoolAttribute(url, classID, kAttrIsBootLoader, bootLoader, asking);
  if (bootLoader && asking.isNotFatal()) return 0;
  if (!nQWTVC100::isType(classID, classOf(tStorageClass::Device, status), status)) return 0;
  if (nQWTVC100::isType(classID, kExcludedDeviceClass, status)) return 0;
  for (tStorageClass other : kOwnAccessorClasses)
    if (nQWTVC100::isType(classID, classOf(other, status), status)) return 0;
  return status.isNotFatal() ? 1 : 0;
}

std::uint32_t isZYSDeviceObject(const tZYSAccessorContext& context, const tSSGUID& object, tStatus2& status) {
  if (status.isFatal() || !context.url) return 0;
  IzysObjectEZPtr stored = openZYSObject(context.storage, object, status);
  const tSSGUID classID = getZYSObjectClassID(stored.get(), status);
  return isZYSDeviceClass(*context.url, classID, status);
}

void findZYSDevicesForName(const tZYSAccessorContext& context, const tString& name,
                           std::vector<tSSGUID>& devices, tStatus2& status) {
  for (const tSSGUID& object : storedDevicesOfClass(context, &name, status))
    if (isZYSDeviceObject(context, object, status)) devices.push_back(object);
}

tSSGUID findZYSDeviceForName(const tZYSAccessorContext& context, const tString& name, tStatus2& status) {
  if (status.isFatal() || name.empty()) return {};
  std::vector<tSSGUID> devices;
  findZYSDevicesForName(context, name, devices, status);
  return devices.empty() ? tSSGUID{} : devices.front();
}

void getZYSStringVectorProperty(nZYS::IzysObject* object, nZYS::tTag tag, tStrings& value, tStatus2& status) {
  if (status.isFatal()) return;
  value.clear();
  if (!object) return raise(status, kErrorMissingObject);
  std::uint32_t count = 0;
  if (!checkZYSResult(object->getTextList(tag, &count, nullptr), status) || count == 0) return;
  std::vector<char16_t*> texts(count, nullptr);
  const bool read = checkZYSResult(object->getTextList(tag, &count, texts.data()), status);
  for (std::uint32_t i = 0; i < texts.size(); ++i) {
    if (read && i < count)
      value.emplace_back(texts[i] ? std::u16string_view(texts[i]) : std::u16string_view());
    if (texts[i]) freeStoreText(texts[i]);
  }
}

void setZYSStringVectorProperty(nZYS::IzysObject* object, nZYS::tTag tag, const tStrings& value,
                                tStatus2& status) {
  if (status.isFatal()) return;
  if (!object) return raise(status, kErrorMissingObject);
  std::vector<const char16_t*> texts;
  texts.reserve(value.size());
  for (const tString& text : value) texts.push_back(text.c_str());
  checkZYSResult(object->setTextList(tag, static_cast<std::uint32_t>(texts.size()), texts.data()), status);
}

// ---- class accessor

void tStorageClassAccessorZYSDevice::appendObjects(const tZYSAccessorContext& context,
                                                   tObjectIDNamePairAdder& adder, tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  for (const tSSGUID& object : storedDevicesOfClass(context, nullptr, status)) {
    if (status.isFatal()) return;
    if (!isZYSDeviceObject(context, object, status)) continue;
    tObjectIDNamePair item{object, {}};
    configuration->getDeviceConfiguration().getDeviceIdentifier(object, item.name, status);
    adder.add(item, status);
  }
}

std::uint32_t tStorageClassAccessorZYSDevice::isType(const tZYSAccessorContext& context,
                                                     const tSSGUID& classID, tStatus2& status) const {
  if (status.isFatal() || !context.url) return 0;
  return isZYSDeviceClass(*context.url, classID, status);
}

void tStorageClassAccessorZYSDevice::getProperties(const tZYSAccessorContext& context, const tSSGUID& object,
                                                   tPropertyBag& bag, tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const bool live = isLiveStore(context, status);
  bag.clear();
  const tStoredObject stored = fetch(context, object, status);
  const tSSGUID& classID = stored.classID;

  tString identifier, productName;
  devices.getDeviceIdentifier(object, identifier, status);
  devices.getDeviceProductNameForAPI(object, productName, status);
  const std::uint32_t phantom = sharedZYSObjectQueries::isPhantomDevice(*configuration, object, status);
  const std::uint32_t temporary =
      sharedZYSObjectQueries::isTemporaryPhantomDevice(*configuration, object, status);
  std::int32_t busType = kBusTypeUnknown;
  devices.getBusType(object, busType, status);
  std::uint32_t present = 0;
  if (status.isNotFatal()) {
    present = 1;
    if (live) devices.getDevicePresentState(object, present, status);
  }
  const std::uint32_t productNumber = devices.getProductNumber(classID, status);
  const std::uint32_t serialNumber = getZYSBoolProperty(stored.hardware.get(), kSerialNumberTag, status);

  bag.setAttribute<kAttrClassGUID>(classID, status);
  bag.setAttribute<kAttrDeviceName>(identifier, status);
  bag.setAttribute<kAttrProductName>(productName, status);
  bag.setAttribute<kAttrProductNumber>(productNumber, status);
  bag.setAttribute<kAttrSerialNumber>(serialNumber, status);
  bag.setAttribute<kAttrBusType>(busType, status);
  if (live) {
    readPresenceAttributes(stored, present ? 1 : 0, bag, status);
    readStoredSettings(stored, bag, status);
    const std::int32_t scheme =
        classI32(*context.url, classID, kAttrCapability12411, kIdentifierSchemeNone, status);
    if (scheme == kCapabilityValue16040) {
      bag.setAttribute<kAttrBootLoaderAddress>(
          getZYSBoolProperty(stored.hardware.get(), kBootLoaderAddressTag, status), status);
    } else if (scheme == kIdentifierSchemeUnique16041 || scheme == kCapabilityValue16042) {
      std::u16string text;
      getZYSStringProperty(stored.hardware.get(), kBootLoaderIdentifierTag, text, status);
      bag.setAttribute<kAttrBootLoaderIdentifier>(tString(text), status);
    }
  }
  if (phantom) bag.setAttribute<kAttrSimulated>(phantom, status);
  if (temporary) bag.setAttribute<kAttrIVISimulated>(temporary, status);
  tZYSBusAccessor::getBusStrategy(busType, tStorageClass::Device, status)
      .readBusProperties(context, object, bag, status);
  if (status.isFatal()) return;

  // The default class: a stored class that names none that exists reads as the class's own default.
  tStatus2 askingDefault = status;
  tSSGUID defaultClass{};
  tCapabilitiesAccessor::getClassGUIDAttribute(*context.url, classID, kAttrCapability12301, defaultClass,
                                               askingDefault);
  const bool defaultKnown = askingDefault.isNotFatal();
  tSSGUID chosen{};
  if (defaultKnown) {
    if (IzysObjectEZPtr capability = capabilityObject(stored.object.get(), kDefaultClassCapability, status)) {
      checkZYSResult(capability->getGUID(kDefaultClassTag, &chosen), status);
      if (!chosen.isNull() && !tCapabilitiesAccessor::doesClassExist(*context.url, chosen, status) &&
          chosen != defaultClass)
        chosen = defaultClass;
      bag.setAttribute<kAttrDefaultClass>(chosen, status);
    }
  }

  tStatus2 askingNames;
  if (tableOrComputedFlag(*context.url, classID, kAttrHasNameList, askingNames) || askingNames.isFatal()) {
    if (IzysObjectEZPtr capability = capabilityObject(stored.object.get(), kNameListCapability, status)) {
      tStrings names;
      getZYSStringVectorProperty(capability.get(), kNameListTag, names, status);
      for (tString& name : names)
        if (name.empty()) name = tString(kNotSpecified);
      bag.setAttribute<kAttrDeviceDependencies>(names, status);
      if (defaultKnown) {
        tSSGUID combined{};
        if (!chosen.isNull()) {
          const tSSGUID own = getZYSObjectID(capability.get(), status);
          const auto* a = reinterpret_cast<const unsigned char*>(&own);
          const auto* b = reinterpret_cast<const unsigned char*>(&chosen);
          auto* out = reinterpret_cast<unsigned char*>(&combined);
          for (std::size_t i = 0; i < sizeof(tSSGUID); ++i) out[i] = a[i] ^ b[i];
        }
        bag.setAttribute<kAttrNameListCombinedID>(combined, status);
      }
    }
  }

  tStatus2 askingCount;
  if (tableOrComputedFlag(*context.url, classID, kAttrStoreCapability12263, askingCount) ||
      askingCount.isFatal()) {
    if (IzysObjectEZPtr capability = capabilityObject(stored.object.get(), kCountCapability, status)) {
      const std::uint32_t count = getZYSBoolProperty(capability.get(), kCountTag, status);
      if (count != 0) bag.setAttribute<kAttrDeviceAttribute11983>(count, status);
    }
  }
}

tStorageClass tStorageClassAccessorZYSDevice::getStorageClass(tStatus2&) const {
  return tStorageClass::Device;
}

tSSGUID tStorageClassAccessorZYSDevice::setProperties(const tZYSAccessorContext& context,
                                                      const tSSGUID& object, const tPropertyBag& bag,
                                                      tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  const tStoredObject stored = fetch(context, object, status);
  if (status.isFatal()) return {};
  tSSGUID classID{};
  if (!bag.find<kAttrClassGUID>(classID, status) || classID != stored.classID) {
    if (status.isNotFatal())
      raise(status, kErrorStoreOperationUnsupported,
            {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrClassGUID}}});
    return {};
  }
  // A bag without the name would erase the stored name and then fail: refuse it first.
  tString name;
  if (!hasRequiredAttributes(bag, {kAttrDeviceName}, status) || !bag.find<kAttrDeviceName>(name, status))
    return {};

  const bool live = isLiveStore(context, status);
  tURL host;
  sharedZYSObjectQueries::getHostURLForObject(context, host, status);
  const std::int32_t classBusType = classI32(host, classID, kAttrBusType, kBusTypeUnknown, status);

  std::uint32_t simulated = 0, ivi = 0;
  bag.find<kAttrSimulated>(simulated, status);
  bag.find<kAttrIVISimulated>(ivi, status);
  const std::uint32_t phantom = simulated || ivi ? 1 : 0;
  std::uint32_t storedPhantom = 0;
  devices.getPhantomDeviceState(object, storedPhantom, status);
  if (storedPhantom != phantom) devices.setPhantomDeviceState(object, phantom, status);
  devices.setTemporaryPhantomDeviceState(object, ivi ? 1 : 0, status);
  setZYSI32Property(stored.object.get(), kTemporaryPhantomMirrorTag, ivi ? 0 : 1, status);

  setZYSStringProperty(stored.object.get(), kNameTag, name.str(), status);
  if (status.isNotFatal())
    configuration->getTEDSConfiguration().updateTEDSSensorInfoObjectPhysicalChannelByDeviceID(object, status);
  writeDisplayName(context, object, classID, bag, status);

  if (live) {
    std::uint32_t notPresent = 0;
    bag.find<kAttrNotPresent>(notPresent, status);
    devices.setDevicePresentState(object, phantom || notPresent == 0 ? 1 : 0, status);
    writePresenceTags(stored, bag, status);
    writeStoredSettings(stored, bag, status);
    const std::int32_t scheme = classI32(host, classID, kAttrCapability12411, kIdentifierSchemeNone, status);
    std::uint32_t address = 0;
    tString identifier;
    if (scheme == kCapabilityValue16040 && bag.find<kAttrBootLoaderAddress>(address, status))
      setZYSU32Property(stored.hardware.get(), kBootLoaderAddressTag, address, status);
    else if ((scheme == kIdentifierSchemeUnique16041 || scheme == kCapabilityValue16042) &&
             bag.find<kAttrBootLoaderIdentifier>(identifier, status))
      setZYSStringProperty(stored.hardware.get(), kBootLoaderIdentifierTag, identifier.str(), status);
  }
  tZYSBusAccessor::getBusStrategy(classBusType, tStorageClass::Device, status)
      .writeBusProperties(context, object, bag, status);

  std::uint32_t serialNumber = 0;
  if (classBusType != kBusTypeTCPIP && !phantom && bag.find<kAttrSerialNumber>(serialNumber, status))
    setZYSU32Property(stored.hardware.get(), kSerialNumberTag, serialNumber, status);
  tStrings names;
  if (bag.find<kAttrDeviceDependencies>(names, status)) {
    for (tString& entry : names)
      if (entry == tString(kNotSpecified)) entry.clear();
    if (IzysObjectEZPtr capability = capabilityObject(stored.object.get(), kNameListCapability, status))
      setZYSStringVectorProperty(capability.get(), kNameListTag, names, status);
  }
  tSSGUID defaultClass{};
  if (bag.find<kAttrDefaultClass>(defaultClass, status))
    if (IzysObjectEZPtr capability = capabilityObject(stored.object.get(), kDefaultClassCapability, status))
      setZYSGUIDProperty(capability.get(), kDefaultClassTag, defaultClass, status);
  std::uint32_t count = 0;
  if (bag.find<kAttrDeviceAttribute11983>(count, status))
    if (IzysObjectEZPtr capability = capabilityObject(stored.object.get(), kCountCapability, status))
      setZYSU32Property(capability.get(), kCountTag, count, status);
  return object;
}

tSSGUID tStorageClassAccessorZYSDevice::addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                                                  tStatus2& status) const {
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
  std::int32_t busType = kBusTypeUnknown;
  devices.getBusType(classID, busType, status);
  tSSGUID created{};
  if (busType != kBusTypeTCPIP) {
    created = devices.createInstanceOfProduct(classID, 0, status);
  } else {
    tString hostname, wireless, ethernet, name;
    std::uint32_t sleeve = 0, serialNumber = 0;
    bag.find<kAttrNetworkName10891>(hostname, status);
    bag.find<kAttrNetworkAddress10893>(wireless, status);
    bag.find<kAttrNetworkAddress10892>(ethernet, status);
    bag.find<kAttrDeviceName>(name, status);
    bag.find<kAttrNetworkNumber10890>(sleeve, status);
    bag.find<kAttrSerialNumber>(serialNumber, status);
    created = configuration->getNetworkConfiguration().createNetworkedDevice(
        devices.getProductNumber(classID, status), hostname, wireless, ethernet, name, sleeve, serialNumber,
        status);
  }
  return writeNewObject(
      context, created, bag,
      [&](const tSSGUID& device, tStatus2& undoing) {
        devices.destroyProductObjectInstance(device, undoing);
      },
      status);
}

void tStorageClassAccessorZYSDevice::deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                                                  tStatus2& status) const {
  if (nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status))
    configuration->getDeviceConfiguration().destroyProductObjectInstance(object, status);
}

}  // namespace nQWMS100
