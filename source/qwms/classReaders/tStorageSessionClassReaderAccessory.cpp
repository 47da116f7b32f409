#include <algorithm>

#include "qwkvra/accessoryAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/accessories.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/storageClasses.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classReaders/accessoryClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::tPropertyID;
using enum tStorageClass;
using tString = tCaseInsensitiveWString;

namespace {

/// What an accessory can be plugged into, in the order of the look-up by name.
constexpr tStorageClass kParentClasses[] = {Device, LMBRModule, ZMODModule};
constexpr std::uint32_t kNoConnector = 0xFFFFFFFF;

const std::vector<tAttributeID> kPermitted{kAttrSecondaryObjectName,
                                           kAttrAccessoryAttribute9537,
                                           kAttrAccessoryAttribute9539,
                                           kAttrAccessoryAttribute9540,
                                           kAttrAccessoryCJCSetting,
                                           kAttrAccessoryGainSettings,
                                           kAttrClassGUID,
                                           kAttrAccessorySerialNumber,
                                           kAttrAccessoryAttribute9538,
                                           kAttrAccessoryNotPresent};

const tPropertyID kNameItem{kAttrSecondaryObjectName};

/// Reads a required text into the description; absent clears it and puts `code` naming the name attribute.
bool requiredText(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tAttributeID attribute,
                  tStatusCode code, tStatus2& description) {
  tString value;
  view.getAttributeString(object, attribute, value, description);
  if (isMissing(description)) {
    nQWKVRF100::clearStatus(description);
    putFinding(description, code, {{kUsageAttribute, kNameItem}});
  }
  return description.isNotFatal();
}

}  // namespace

void tStorageSessionClassReaderAccessory::findConnectedDevice(const tStorageSessionReaderWithLock& view,
                                                              const tString& deviceName, tSSGUID& device) {
  device = {};
  for (tStorageClass storageClass : kParentClasses)
    if (device = findNamedObject(view, storageClass, deviceName); !device.isNull()) return;
}

bool tStorageSessionClassReaderAccessory::isProductSupportedOnConnector(
    const tStorageSessionReaderWithLock& view, const tSSGUID& device, std::uint32_t connector,
    const tString& product, tStatus2& status) {
  if (status.isFatal()) return false;
  const tStorageClass storageClass = view.getStorageClassForObject(device, status);
  tNameList names;
  getClassReaderForStorageClass(storageClass, status)
      ->getSupportedClassIDs(view, device, connector, names, status);
  return status.isNotFatal() && std::find(names.begin(), names.end(), product) != names.end();
}

bool tStorageSessionClassReaderAccessory::findAccessoryOnConnector(const tStorageSessionReaderWithLock& view,
                                                                   const tSSGUID& excluded,
                                                                   const tString& deviceName,
                                                                   std::uint32_t connector, tSSGUID& found,
                                                                   tStatus2& status) {
  found = {};
  if (status.isFatal()) return false;
  tGUIDList accessories;
  view.appendObjectsForStorageClass(Accessory, accessories, status);
  for (const tSSGUID& each : accessories) {
    if (status.isFatal()) return false;
    if (each == excluded) continue;
    tStatus2 own;
    tString name;
    view.getAttributeString(each, kAttrAccessoryAttribute9539, name, own);
    const std::uint32_t plugged = view.getAttributeU32(each, kAttrAccessoryAttribute9540, own);
    if (own.isNotFatal() && name == deviceName && plugged == connector) {
      found = each;
      return true;
    }
  }
  return false;
}

bool tStorageSessionClassReaderAccessory::checkProductNumber(const tStorageSessionReaderWithLock& view,
                                                             const tURL& host, const tSSGUID& object,
                                                             const tSSGUID& classID, tStatus2& description,
                                                             tStatus2& status) {
  if (status.isFatal()) return false;
  tStatus2 own;
  const std::uint32_t stored = view.getAttributeU32(object, kAttrAccessoryAttribute9538, own);
  if (own.isFatal() || stored == 0) return true;
  std::uint32_t classNumber = 0;
  tCapabilitiesAccessor::getClassU32Attribute(host, classID, kAttrProductNumber, classNumber, status);
  if (status.isFatal() || classNumber == stored) return true;
  putFinding(description, kErrorProductNumberUnknown,
             {{kUsageAttribute, kNameItem}, {kUsageUnsignedNumber, stored}});
  return false;
}

void tStorageSessionClassReaderAccessory::resolveClassID(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    const tStorageSessionReaderWithLock& second, const tString& productType, const tString& deviceName,
    std::uint32_t connector, tSSGUID& classID, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return;
  const tStorageSessionReaderWithLock* home = &view;
  tSSGUID device;
  findConnectedDevice(view, deviceName, device);
  if (device.isNull()) {
    home = &second;
    findConnectedDevice(second, deviceName, device);
  }
  if (device.isNull())
    return putFinding(description, kErrorReferencedObjectsMissing,
                      {{kUsageAttribute, kNameItem}, {kUsageDevice, deviceName}});
  const std::uint32_t connectors =
      nStorageSessionMultiClass::getNumberOfConnectorsForAccessories(*home, device, status);
  if (status.isFatal() || connector >= connectors)
    return putFinding(description, kErrorConnectorOutOfRange,
                      {{kUsageAttribute, kNameItem}, {kUsageConnector, connector}});
  tURL host;
  second.getHostURL(host, status);
  tSSGUID found{};
  tStatus2 own;
  view.getAttributeGUID(object, kAttrClassGUID, found, own);
  if (own.isFatal()) {
    found = {};
    tSSGUID deviceClass{};
    home->getClassIDForObject(device, deviceClass, status);
    if (status.isFatal()) return;
    tCapabilitiesAccessor::getClassIDForProductTypeName(host, productType, deviceClass, deviceName, connector,
                                                        found, description);
    if (found.isNull()) {
      putFinding(description, kErrorProductTypeUnknown,
                 {{kUsageAttribute, kNameItem}, {kUsageClassName, productType}});
      return;
    }
    if (!checkProductNumber(view, host, object, found, description, status)) return;
  }
  tString listedName;
  tCapabilitiesAccessor::getClassStringAttribute(host, found, kAttrListedName, listedName, status);
  if (status.isFatal() || !isProductSupportedOnConnector(*home, device, connector, listedName, status))
    putFinding(description, kErrorProductTypeAmbiguous,
               {{kUsageAttribute, kNameItem}, {kUsageDevice, deviceName}});
  classID = found;
}

void tStorageSessionClassReaderAccessory::getClassIDOfObject(const tStorageSessionReaderWithLock& view,
                                                             const tSSGUID& object,
                                                             const tStorageSessionReaderWithLock& second,
                                                             tSSGUID& classID, tStatus2& description,
                                                             tStatus2& status) const {
  if (status.isFatal()) return;
  tString productType, deviceName;
  view.getAttributeString(object, kAttrAccessoryAttribute9537, productType, status);
  view.getAttributeString(object, kAttrAccessoryAttribute9539, deviceName, status);
  const std::uint32_t connector = view.getAttributeU32(object, kAttrAccessoryAttribute9540, status);
  resolveClassID(view, object, second, productType, deviceName, connector, classID, description, status);
}

void tStorageSessionClassReaderAccessory::getClassIDFromProperties(const tPropertyBag& properties,
                                                                   const tStorageSessionReaderWithLock& view,
                                                                   tSSGUID& classID, tStatus2& description,
                                                                   tStatus2& status) const {
  if (status.isFatal()) return;
  tString productType, deviceName;
  std::uint32_t connector = kNoConnector;
  properties.findTypedAttribute(kAttrAccessoryAttribute9537, productType, status);
  properties.findTypedAttribute(kAttrAccessoryAttribute9539, deviceName, status);
  properties.findTypedAttribute(kAttrAccessoryAttribute9540, connector, status);
  resolveClassID(view, {}, view, productType, deviceName, connector, classID, description, status);
}

void tStorageSessionClassReaderAccessory::getClassIDForObject(const tStorageSessionReaderWithLock& view,
                                                              const tSSGUID& object, tSSGUID& classID,
                                                              tStatus2& status) const {
  getClassIDOfObject(view, object, view, classID, status, status);
}

void tStorageSessionClassReaderAccessory::getClassIDsForProperties(const tStorageSessionReaderWithLock& view,
                                                                   const tPropertyBag& properties,
                                                                   tGUIDList& classIDs,
                                                                   tStatus2& status) const {
  if (status.isFatal()) return;
  classIDs.clear();
  tString productType;
  properties.findTypedAttribute(kAttrAccessoryAttribute9537, productType, status);
  if (status.isNotFatal()) getClassIDsForProduct(Accessory, productType, 0, view, classIDs, status);
}

void tStorageSessionClassReaderAccessory::getName(const tStorageSessionReaderWithLock& view,
                                                  const tSSGUID& object, tString& name,
                                                  tStatus2& status) const {
  if (status.isNotFatal()) view.getAttributeString(object, kAttrSecondaryObjectName, name, status);
}

void tStorageSessionClassReaderAccessory::getParent(const tStorageSessionReaderWithLock& view,
                                                    const tSSGUID& object, tSSGUID& parent,
                                                    tStatus2& status) const {
  if (status.isFatal()) return;
  parent = {};
  tString deviceName;
  view.getAttributeString(object, kAttrAccessoryAttribute9539, deviceName, status);
  if (status.isNotFatal()) findConnectedDevice(view, deviceName, parent);
}

std::uint32_t tStorageSessionClassReaderAccessory::isSimulated(const tStorageSessionReaderWithLock& view,
                                                               const tSSGUID& object,
                                                               tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID parent;
  getParent(view, object, parent, status);
  if (status.isFatal() || parent.isNull()) return 0;
  return view.isSimulated(parent, status);
}

std::uint32_t tStorageSessionClassReaderAccessory::isInIllegalState(const tStorageSessionReaderWithLock& view,
                                                                    const tSSGUID& object,
                                                                    tStatus2& description,
                                                                    tStatus2& status) const {
  if (status.isFatal()) return 0;
  auto& home = const_cast<tStorageSessionReaderWithLock&>(view);
  if (isInIllegalStateForDestination(view, object, home, description, status)) return 1;
  tSSGUID classID{};
  if (status.isNotFatal()) getClassIDOfObject(view, object, view, classID, description, status);
  if (description.isFatal()) return 1;
  if (status.isFatal()) return 0;
  tStatus2 own;
  tSSGUID stored;
  view.getAttributeGUID(object, kAttrClassGUID, stored, own);
  if (auto* writer = dynamic_cast<tStorageSessionWriterWithLock*>(&home); writer && own.isFatal())
    writer->setAttributeGUID(object, kAttrClassGUID, classID, status);
  return 0;
}

std::uint32_t tStorageSessionClassReaderAccessory::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (holdsAttributeNotPermitted(view, object, kPermitted, description, status)) return 1;
  if (status.isFatal()) return 0;
  if (!requiredText(view, object, kAttrSecondaryObjectName, kErrorRequiredAttributeMissing, description) ||
      !requiredText(view, object, kAttrAccessoryAttribute9537, kErrorProductTypeUnknown, description) ||
      !requiredText(view, object, kAttrAccessoryAttribute9539, kErrorDeviceNotFound, description))
    return 1;
  view.getAttributeU32(object, kAttrAccessoryAttribute9540, description);
  if (isMissing(description)) {
    nQWKVRF100::clearStatus(description);
    putFinding(description, kErrorConnectorOutOfRange, {{kUsageAttribute, kNameItem}});
  }
  if (description.isFatal()) return 1;
  tSSGUID classID{};
  getClassIDOfObject(view, object, destination, classID, description, status);
  if (description.isFatal()) return 1;
  tString name;
  getName(view, object, name, status);
  if (status.isFatal() || !isClassSupportedOnPlatform(destination, classID, status)) {
    putFinding(description, kErrorClassNotSupportedOnPlatform, {{kUsageAccessoryName, name}});
    return 1;
  }
  tURL host;
  destination.getHostURL(host, status);
  tStatus2 has;
  view.getAttributeU32(object, kAttrAccessoryCJCSetting, has);
  if (has.isNotFatal()) {
    tStatus2 asking;
    std::uint32_t supported = 0;
    tCapabilitiesAccessor::getClassU32Attribute(host, classID, kAttrAccessoryGoesWithCarrier, supported,
                                                asking);
    if (asking.isFatal() || supported == 0) {
      putFinding(description, kErrorAccessorySettingUnsupported,
                 {{kUsageAttribute, tPropertyID{kAttrAccessoryGoesWithCarrier}}});
      return 1;
    }
  }
  tStatus2 hasGains;
  std::vector<double> gains;
  view.getAttributeF64Vtr(object, kAttrAccessoryGainSettings, gains, hasGains);
  if (hasGains.isNotFatal()) {
    std::vector<double> allowed;
    tStatus2 asking;
    tCapabilitiesAccessor::getClassF64VtrAttribute(host, classID, kAttrAccessoryCalibration, allowed, asking);
    for (double gain : gains) {
      const double reciprocal = gain == 0 ? 0 : 1 / gain;
      if (std::find(allowed.begin(), allowed.end(), reciprocal) == allowed.end()) {
        putFinding(description, kErrorAccessorySettingUnsupported,
                   {{kUsageAttribute, tPropertyID{kAttrAccessoryCalibration}}});
        return 1;
      }
    }
  }
  tString deviceName;
  view.getAttributeString(object, kAttrAccessoryAttribute9539, deviceName, status);
  const std::uint32_t connector = view.getAttributeU32(object, kAttrAccessoryAttribute9540, status);
  tSSGUID other;
  const bool taken = findAccessoryOnConnector(view, object, deviceName, connector, other, status);
  if (status.isFatal()) return 0;
  if (taken) {
    putFinding(description, kErrorAccessoryConnectorTaken,
               {{kUsageAttribute, kNameItem}, {kUsageDevice, deviceName}});
    return 1;
  }
  return 0;
}

void tStorageSessionClassReaderAccessory::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  tString deviceName;
  view.getAttributeString(object, kAttrAccessoryAttribute9539, deviceName, status);
  const std::uint32_t connector = view.getAttributeU32(object, kAttrAccessoryAttribute9540, status);
  tSSGUID found;
  if (!findAccessoryOnConnector(destination, object, deviceName, connector, found, status)) return;
  if (isOSDiscoveredDevice(destination, found, status)) {
    tString ours, theirs;
    tStatus2 own;
    view.getAttributeString(object, kAttrAccessoryAttribute9537, ours, own);
    destination.getAttributeString(found, kAttrAccessoryAttribute9537, theirs, own);
    // An accessory that the system found is no match for one of another product.
    if (ours != theirs) return;
  }
  matches.push_back(found);
  defaultMatch = found;
}

void tStorageSessionClassReaderAccessory::getMatchingObjectInDestinationParent(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, const tSSGUID& destinationParent, tSSGUID& match,
    tStatus2& status) const {
  if (status.isFatal()) return;
  match = {};
  if (destinationParent.isNull()) return;
  tString parentName;
  destination.getName(destinationParent, parentName, status);
  const std::uint32_t connector = view.getAttributeU32(object, kAttrAccessoryAttribute9540, status);
  if (status.isNotFatal())
    findAccessoryOnConnector(destination, object, parentName, connector, match, status);
}

std::uint32_t tStorageSessionClassReaderAccessory::isOSDiscoveredDevice(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tStatus2& status) const {
  if (status.isFatal()) return 0;
  std::uint32_t notPresent = 0;
  if (properties.findTypedAttribute(kAttrAccessoryNotPresent, notPresent, status) && notPresent != 0)
    return 0;
  tStatus2 own;
  tSSGUID classID{};
  getClassIDFromProperties(properties, view, classID, own, own);
  if (own.isFatal()) return 0;
  tString deviceName;
  properties.findTypedAttribute(kAttrAccessoryAttribute9539, deviceName, status);
  tSSGUID device;
  findConnectedDevice(view, deviceName, device);
  const std::uint32_t simulated = view.isSimulated(device, status);
  if (status.isFatal()) return 0;
  return isOSDiscoveredForClass(view, classID, simulated, status);
}

std::uint32_t tStorageSessionClassReaderAccessory::isOSDiscoveredDevice(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tStatus2 presence;
  if (view.getAttributeU32(object, kAttrAccessoryNotPresent, presence) != 0 && presence.isNotFatal())
    return 0;
  tStatus2 own;
  tSSGUID classID{};
  getClassIDOfObject(view, object, view, classID, own, own);
  if (own.isFatal()) return 0;
  const std::uint32_t simulated = isSimulated(view, object, status);
  if (status.isFatal()) return 0;
  return isOSDiscoveredForClass(view, classID, simulated, status);
}

std::uint32_t tStorageSessionClassReaderAccessory::isOnDiscoverableBus(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID{};
  getClassIDFromProperties(properties, view, classID, status, status);
  if (status.isFatal()) return 0;
  return isClassOnDiscoverableBus(view, classID, status);
}

std::uint32_t tStorageSessionClassReaderAccessory::isOnDiscoverableBus(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID{};
  getClassIDOfObject(view, object, view, classID, status, status);
  if (status.isFatal()) return 0;
  return isClassOnDiscoverableBus(view, classID, status);
}

std::uint32_t tStorageSessionClassReaderAccessory::isCompatibleWithProperties(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, const tSSGUID& object,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID{};
  getClassIDOfObject(view, object, view, classID, status, status);
  if (status.isFatal()) return 0;
  tGUIDList classes;
  getClassIDsForProperties(view, properties, classes, status);
  return std::find(classes.begin(), classes.end(), classID) != classes.end() ? 1 : 0;
}

void tStorageSessionClassReaderAccessory::appendObjectsAffectedByChanges(
    const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed,
    tGUIDSet& affected, tStatus2& status) const {
  if (status.isFatal() || std::find(std::begin(kParentClasses), std::end(kParentClasses), changedClass) ==
                              std::end(kParentClasses))
    return;
  appendAffectedByRelatives(
      view, Accessory, changed, affected,
      [&](const tSSGUID& each, tGUIDList& parents, tStatus2& own) {
        tSSGUID parent;
        getParent(view, each, parent, own);
        if (!parent.isNull()) parents.push_back(parent);
      },
      status);
}

}  // namespace nQWMS100
