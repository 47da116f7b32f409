// Modular chassis with their modules, and distributed acquisition devices with their banks.

#include "qwms/classes/modularProducts.h"

#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/modularChassis.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwmarlet/raise.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/classes/creationSupport.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

namespace {

using nCreation::addProduct;
using nCreation::put;
using nCreation::sessionURL;
using tString = tCaseInsensitiveWString;

constexpr std::u16string_view kUnplacedAddress = u"0.0.0.0";
constexpr std::u16string_view kUnplacedHardwareAddress = u"00:00:00:00:00:00";
constexpr std::u16string_view kUnlinkedPort = u"None";
constexpr std::uint32_t kBankNotPresent = 1;

/// The name and product type of a stand-alone product, and the placeholders of a networked class.
tPropertyBag standAloneBag(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                           std::uint32_t simulated, tStatus2& status) {
  tPropertyBag bag;
  tString name, productType;
  nStorageSessionMultiClass::generateDefaultNameForSpecificClass(writer, classID, name, status);
  const tURL url = sessionURL(writer, status);
  tCapabilitiesAccessor::getClassStringAttribute(url, classID, kAttrProductType, productType, status);
  std::int32_t busType = kBusTypeUnknown;
  tCapabilitiesAccessor::getClassI32Attribute(url, classID, kAttrBusType, busType, status);
  if (status.isFatal()) return bag;
  put(bag, kAttrDeviceName, name, status);
  put(bag, kAttrProductName, productType, status);
  if (busType == kBusTypeTCPIP) {
    put(bag, kAttrNetworkName, tString(), status);
    std::uint32_t first = 0, second = 0;
    getClassCapabilityValueFlags(url, classID, first, second);
    if (first) {
      put(bag, kAttrNetworkAddress, tString(kUnplacedAddress), status);
      put(bag, kAttrNetworkAttribute12200, tString(kUnplacedHardwareAddress), status);
    }
    if (second) put(bag, kAttrSecondNetworkAddress, tString(kUnplacedAddress), status);
  }
  if (simulated != 0) put(bag, kAttrSimulated, simulated, status);
  return bag;
}

}  // namespace

tSSGUID nStorageSessionZMOD::createZMODChassis(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                                               std::uint32_t simulated, tStatus2& status) {
  if (status.isFatal()) return {};
  const tPropertyBag bag = standAloneBag(writer, classID, simulated, status);
  return addProduct(writer, tStorageClass::ZMODChassis, bag, status);
}

tSSGUID nStorageSessionZMOD::createKSeriesModule(tStorageSessionWriterWithLock& writer,
                                                 const tSSGUID& classID, const tSSGUID& chassis,
                                                 std::uint32_t slot, tStatus2& status) {
  if (status.isFatal()) return {};
  tString name, productType, chassisName;
  nStorageSessionMultiClass::generateDefaultNameForChildModule(writer, chassis, tStorageClass::ZMODModule,
                                                               slot, name, status);
  const tURL url = sessionURL(writer, status);
  tCapabilitiesAccessor::getClassStringAttribute(url, classID, kAttrProductType, productType, status);
  std::uint32_t ports = 0;
  tCapabilitiesAccessor::getClassU32Attribute(url, classID, kAttrModulePortCount, ports, status);
  writer.getAttributeString(chassis, kAttrDeviceName, chassisName, status);
  const std::uint32_t simulated = writer.isSimulated(chassis, status);
  if (status.isFatal()) return {};
  tPropertyBag bag;
  put(bag, kAttrDeviceName, name, status);
  put(bag, kAttrProductName, productType, status);
  put(bag, kAttrZMODModuleChassis, chassisName, status);
  put(bag, kAttrZMODModuleSlot, slot, status);
  if (simulated != 0) put(bag, kAttrSimulated, simulated, status);
  if (ports > 0) put(bag, kAttrModulePortLinks, std::vector<tString>(ports, tString(kUnlinkedPort)), status);
  return addProduct(writer, tStorageClass::ZMODModule, bag, status);
}

std::uint32_t nStorageSessionZMOD::isModuleInFamily(const tURL& url, const tSSGUID& classID,
                                                    const tCaseInsensitiveWString& family, tStatus2& status) {
  if (status.isFatal()) return 0;
  std::vector<tString> families;
  tCapabilitiesAccessor::getClassStringVtrAttribute(url, classID, kAttrModuleFamilies, families, status);
  if (status.isFatal()) return 0;
  for (const tString& each : families)
    if (each.empty() || each == family) return 1;
  return 0;
}

std::uint32_t nStorageSessionZMOD::isVLOXChassis(const tURL& url, const tSSGUID& classID, tStatus2& status) {
  if (status.isFatal()) return 0;
  std::int32_t kind = kBusTypeUnknown;
  tCapabilitiesAccessor::getClassI32Attribute(url, classID, kAttrChassisKind, kind, status);
  if (status.code == kErrorNoSuchCapability) nQWKVRF100::clearStatus(status);
  return status.isNotFatal() && kind == kBusTypeEmbeddedChassis ? 1 : 0;
}

tSSGUID nStorageSessionTerravox::createTerravox(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                                                std::uint32_t simulated, tStatus2& status) {
  if (status.isFatal()) return {};
  const tPropertyBag bag = standAloneBag(writer, classID, simulated, status);
  const tSSGUID device = addProduct(writer, tStorageClass::TerravoxDevice, bag, status);
  if (device.isNull()) return {};
  std::vector<tSSGUID> bankClasses;
  tCapabilitiesAccessor::getClassGUIDVtrAttribute(sessionURL(writer, status), classID,
                                                  kAttrTerravoxBankClasses, bankClasses, status);
  for (std::uint32_t i = 0; i < bankClasses.size() && status.isNotFatal(); ++i)
    createTerravoxBank(writer, bankClasses[i], device, i + 1, status);
  return status.isFatal() ? tSSGUID{} : device;
}

tSSGUID nStorageSessionTerravox::createTerravoxBank(tStorageSessionWriterWithLock& writer,
                                                    const tSSGUID& bankClassID, const tSSGUID& device,
                                                    std::uint32_t number, tStatus2& status) {
  if (status.isFatal()) return {};
  tString deviceName, bankName, productType;
  writer.getAttributeString(device, kAttrDeviceName, deviceName, status);
  makeBankName(deviceName, number, bankName, status);
  const tURL url = sessionURL(writer, status);
  tCapabilitiesAccessor::getClassStringAttribute(url, bankClassID, kAttrProductDisplayType, productType,
                                                 status);
  if (productType.empty())
    tCapabilitiesAccessor::getClassStringAttribute(url, bankClassID, kAttrProductType, productType, status);
  const std::uint32_t simulated = writer.isSimulated(device, status);
  if (status.isFatal()) return {};
  tPropertyBag bag;
  put(bag, kAttrDeviceName, bankName, status);
  put(bag, kAttrProductName, productType, status);
  put(bag, kAttrTerravoxBankDeviceName, deviceName, status);
  put(bag, kAttrTerravoxBankSlot, number, status);
  if (simulated != 0)
    put(bag, kAttrSimulated, simulated, status);
  else
    put(bag, kAttrNotPresent, kBankNotPresent, status);
  return addProduct(writer, tStorageClass::TerravoxBank, bag, status);
}

tSSGUID nStorageSessionTerravox::getBank(const tStorageSessionReaderWithLock& reader, const tSSGUID& device,
                                         std::uint32_t number, tStatus2& status) {
  if (status.isFatal()) return {};
  std::vector<tSSGUID> children;
  reader.getChildren(device, children, status);
  for (const tSSGUID& child : children) {
    if (status.isFatal()) return {};
    if (reader.getAttributeU32(child, kAttrTerravoxBankSlot, status) == number && status.isNotFatal())
      return child;
  }
  return {};
}

}  // namespace nQWMS100
