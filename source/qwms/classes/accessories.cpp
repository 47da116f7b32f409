// Accessories on device connectors, TEDS interfaces and the locality of scales.

#include "qwavl/tValue.h"
#include "qwkvra/accessoryAttributes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/storageAttributes.h"
#include "qwmarlet/raise.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classReaders/iStorageSessionClassReader.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/classes/creationSupport.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/utilities/storageNames.h"
#include "qwtvcu/capabilities.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

using nCreationSupport::put;
using nCreationSupport::sessionURL;

/// The base classes of the two accessory families whose product text is their display name.
constexpr tSSGUID kDisplayNameFamily1{
    0x4857F29F, 0x7CBA, 0x3C1F, {0x96, 0xB4, 0x8C, 0x18, 0xAA, 0x4D, 0xD3, 0x41}};
constexpr tSSGUID kDisplayNameFamily2{
    0x7DB1B78C, 0x19C1, 0x3F5B, {0x04, 0xF0, 0xD2, 0xE4, 0x34, 0xAD, 0x61, 0x31}};
constexpr std::u16string_view kFreeTEDSChannel = u"None";

std::uint32_t isOfFamily(const tSSGUID& classID, const tSSGUID& family, tStatus2& status) {
  if (status.isFatal() || classID.isNull()) return 0;
  return nQWTVC100::isType(classID, family, status) ? 1 : 0;
}

/// Never raises: the object's class through its reader, then the family test.
std::uint32_t isObjectOfFamily(const tStorageSessionReaderWithLock& reader, const tSSGUID& accessory,
                               const tSSGUID& family, const tStatus2& status) {
  if (status.isFatal()) return 0;
  tStatus2 own;
  const tStorageClass storageClass = reader.getStorageClassForObject(accessory, own);
  tSSGUID classID{};
  getClassReaderForStorageClass(storageClass, own)->getClassIDForObject(reader, accessory, classID, own);
  const std::uint32_t answer = isOfFamily(classID, family, own);
  return own.isFatal() ? 0 : answer;
}

}  // namespace

tSSGUID nStorageSessionAccessory::createAccessory(tStorageSessionWriterWithLock& writer,
                                                  const tSSGUID& classID, const tSSGUID& device,
                                                  std::uint32_t connector, tStatus2& status) {
  if (status.isFatal()) return {};
  const tURL url = sessionURL(writer, status);
  std::uint32_t productNumber = 0;
  tCaseInsensitiveWString productType, deviceName, name;
  tCapabilitiesAccessor::getClassU32Attribute(url, classID, kAttrProductNumber, productNumber, status);
  tCapabilitiesAccessor::getClassStringAttribute(url, classID, kAttrProductType, productType, status);
  writer.getName(device, deviceName, status);
  if (status.isFatal()) return {};
  joinNamesAndNumberWithSlashes(productType, deviceName, connector, name);
  tPropertyBag bag;
  put(bag, kAttrSecondaryObjectName, name, status);
  put(bag, kAttrClassGUID, classID, status);
  put(bag, kAttrAccessoryAttribute9538, productNumber, status);
  put(bag, kAttrAccessoryAttribute9537, productType, status);
  put(bag, kAttrAccessoryAttribute9539, deviceName, status);
  put(bag, kAttrAccessoryAttribute9540, connector, status);
  if (status.isFatal()) return {};
  const tSSGUID added = writer.addObject(tStorageClass::Accessory, bag, status);
  return status.isFatal() ? tSSGUID{} : added;
}

void nStorageSessionAccessory::getSupportedClassIDs(const tStorageSessionReaderWithLock& reader,
                                                    const tSSGUID& device, std::uint32_t connector,
                                                    std::vector<tSSGUID>& classIDs, tStatus2& status) {
  classIDs.clear();
  if (status.isFatal()) return;
  const tStorageClass storageClass = reader.getStorageClassForObject(device, status);
  tNameList names;
  getClassReaderForStorageClass(storageClass, status)
      ->getSupportedClassIDs(reader, device, connector, names, status);
  sessionURL(reader, status);
  if (status.isFatal()) return;
  tCapabilitiesAccessor::getClassIDsForNames(names, classIDs, status);
}

void nStorageSessionAccessory::getConnectedAccessory(const tStorageSessionReaderWithLock& reader,
                                                     const tSSGUID& device, std::uint32_t connector,
                                                     tSSGUID& accessory, tStatus2& status) {
  accessory = {};
  if (status.isFatal()) return;
  std::vector<tSSGUID> accessories;
  reader.appendObjectsForStorageClass(tStorageClass::Accessory, accessories, status);
  for (const tSSGUID& each : accessories) {
    // An accessory whose parent or connector cannot be read is on no connector.
    tStatus2 own;
    tSSGUID parent{};
    reader.getParent(each, parent, own);
    const std::uint32_t plugged = reader.getAttributeU32(each, kAttrAccessoryAttribute9540, own);
    if (own.isNotFatal() && parent == device && plugged == connector) {
      accessory = each;
      return;
    }
  }
}

std::uint32_t nStorageSessionAccessory::isAccessoryClassWithDisplayName1(const tSSGUID& classID,
                                                                         tStatus2& status) {
  return isOfFamily(classID, kDisplayNameFamily1, status);
}

std::uint32_t nStorageSessionAccessory::isAccessoryClassWithDisplayName2(const tSSGUID& classID,
                                                                         tStatus2& status) {
  return isOfFamily(classID, kDisplayNameFamily2, status);
}

std::uint32_t nStorageSessionAccessory::isAccessoryObjectWithDisplayName1(
    const tStorageSessionReaderWithLock& reader, const tSSGUID& accessory, tStatus2& status) {
  return isObjectOfFamily(reader, accessory, kDisplayNameFamily1, status);
}

std::uint32_t nStorageSessionAccessory::isAccessoryObjectWithDisplayName2(
    const tStorageSessionReaderWithLock& reader, const tSSGUID& accessory, tStatus2& status) {
  return isObjectOfFamily(reader, accessory, kDisplayNameFamily2, status);
}

tSSGUID nStorageSessionTEDSInterface::createTEDSInterface(tStorageSessionWriterWithLock& writer,
                                                          const tSSGUID& classID, std::uint32_t simulated,
                                                          tStatus2& status) {
  if (status.isFatal()) return {};
  tCaseInsensitiveWString name, productType;
  nStorageSessionMultiClass::generateDefaultNameForSpecificClass(writer, classID, name, status);
  const tURL url = sessionURL(writer, status);
  std::uint32_t productNumber = 0, channels = 0;
  tCapabilitiesAccessor::getClassU32Attribute(url, classID, kAttrProductNumber, productNumber, status);
  tCapabilitiesAccessor::getClassStringAttribute(url, classID, kAttrProductType, productType, status);
  tCapabilitiesAccessor::getClassU32Attribute(url, classID, kAttrTEDSInterfaceProperty10852, channels,
                                              status);
  if (status.isFatal()) return {};
  tPropertyBag bag;
  put(bag, kAttrSecondaryObjectName, name, status);
  put(bag, kAttrTEDSInterfaceProductNumber, productNumber, status);
  put(bag, kAttrTEDSInterfaceProductType, productType, status);
  put(bag, kAttrTEDSInterfaceAddress, std::uint32_t{0}, status);
  put(bag, kAttrTEDSInterfaceChannels,
      std::vector<tCaseInsensitiveWString>(channels, tCaseInsensitiveWString(kFreeTEDSChannel)), status);
  if (simulated != 0) put(bag, kAttrTEDSInterfaceSimulated, simulated, status);
  put(bag, kAttrTEDSInterfaceConnector, std::uint32_t{0}, status);
  if (status.isFatal()) return {};
  const tSSGUID added = writer.addObject(tStorageClass::TEDSInterface, bag, status);
  return status.isFatal() ? tSSGUID{} : added;
}

void nStorageSessionTEDSInterface::configureTEDSInterfaceCommunication(
    tStorageSessionWriterWithLock& writer, const tSSGUID& interface, std::uint32_t number,
    const tSSGUID& device, std::uint32_t connector, tStatus2& status) {
  if (status.isFatal()) return;
  writer.setAttributeU32(interface, kAttrTEDSInterfaceAddress, number, status);
  tCaseInsensitiveWString deviceName;
  writer.getName(device, deviceName, status);
  writer.setAttributeString(interface, kAttrTEDSInterfaceDevice, deviceName, status);
  writer.setAttributeU32(interface, kAttrTEDSInterfaceConnector, connector, status);
}

std::uint32_t nStorageSessionScale::isLocalScale(const tStorageSessionReaderWithLock& reader,
                                                 const tSSGUID& scale, tStatus2& status) {
  if (status.isFatal()) return 0;
  tCaseInsensitiveWString name;
  reader.getName(scale, name, status);
  if (status.isFatal()) return 0;
  return name.view().rfind(u'/') != std::u16string_view::npos ? 1 : 0;
}

}  // namespace nQWMS100
