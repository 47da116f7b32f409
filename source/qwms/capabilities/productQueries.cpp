// Classes by product number and product-type text, product types of classes, and class lists.

#include <algorithm>
#include <tuple>

#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/status/storageClasses.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/session/storageReports.h"
#include "qwmuck/parseUtilities.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

namespace {

using nQWKVRF100::raise;
using nQWTVC100::getStatDevCapHierarchyTableInstance;
using nQWTVC100::tStatDevCapHierarchyTable;

constexpr tSSGUID kProductTypeBase{
    0xA37414E2, 0xE1DE, 0x3C02, {0x8B, 0x46, 0xB5, 0xD4, 0xAE, 0x81, 0xCE, 0xF9}};
constexpr tSSGUID kListedNameBase{
    0xB07C464C, 0x8061, 0x3B1B, {0xDF, 0xA6, 0x8A, 0xD0, 0xBA, 0x3E, 0x01, 0x83}};

/// The order of class GUIDs: the first word, the two half words, then the tail bytes.
bool guidLess(const tSSGUID& a, const tSSGUID& b) {
  return std::tie(a.data1, a.data2, a.data3, a.data4) < std::tie(b.data1, b.data2, b.data3, b.data4);
}

bool textLess(const tCaseInsensitiveWString& a, const tCaseInsensitiveWString& b) { return a < b; }

void raiseSeveral(tAttributeID attribute, std::uint32_t number, tStatus2& status) {
  raise(status, kErrorSeveralClassesMatch);
  reportAttributeID(attribute, status);
  reportU32({number}, kUsageUnsignedNumber, status);
}

std::vector<tSSGUID> classesWith(const tStatDevCapHierarchyTable& table, tAttributeID attribute,
                                 std::uint32_t value, tStatus2& status) {
  std::vector<tSSGUID> found;
  std::uint32_t count = 0;
  table.getClassGUIDsForU32Attribute(tSSGUID{}, attribute, value, found, count, status);
  return found;
}

template <class T>
T readOr(const tURL& url, const tSSGUID& classID, tAttributeID attribute, T fallback, tStatus2& status,
         void (*read)(const tURL&, const tSSGUID&, tAttributeID, T&, tStatus2&)) {
  T value = fallback;
  read(url, classID, attribute, value, status);
  return status.isFatal() ? fallback : value;
}

/// The classes that match the bus and the vendor; their reads are only filters and never fail the search.
std::vector<tSSGUID> matching(const tURL& url, const std::vector<tSSGUID>& candidates, tBusType bus,
                              std::uint32_t vendor, const tStatus2& status) {
  std::vector<tSSGUID> kept;
  for (const tSSGUID& each : candidates) {
    tStatus2 copy = status;
    const std::uint32_t ownVendor = readOr<std::uint32_t>(url, each, kAttrVendorNumber, 0, copy,
                                                          tCapabilitiesAccessor::getClassU32Attribute);
    tStatus2 other = status;
    const std::int32_t ownBus = readOr<std::int32_t>(url, each, kAttrBusType, kBusTypeUnknown, other,
                                                     tCapabilitiesAccessor::getClassI32Attribute);
    if (ownVendor == vendor && ownBus == bus) kept.push_back(each);
  }
  return kept;
}

}  // namespace

std::uint32_t tCapabilitiesAccessor::getClassIDFromProductNumber(const tURL&, std::uint32_t productNumber,
                                                                 tSSGUID& classID, tStatus2& status) {
  if (status.isFatal() || productNumber == 0) return 0;
  const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status);
  if (!table) return 0;
  std::vector<tSSGUID> found = classesWith(*table, kAttrProductNumber, productNumber, status);
  if (!found.empty()) {
    tSSGUID accessory;
    tStatus2 facts;
    nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::Accessory, accessory, facts);
    if (isType(found.front(), accessory, status)) {
      raise(status, kErrorClassOfWrongKind);
      reportAttributeID(kAttrProductNumber, status);
      reportU32({productNumber}, kUsageUnsignedNumber, status);
      return 0;
    }
  }
  if (found.size() == 1) classID = found.front();
  if (found.size() > 1) raiseSeveral(kAttrProductNumber, productNumber, status);
  return found.size() == 1 && status.isNotFatal() ? 1 : 0;
}

std::uint32_t tCapabilitiesAccessor::getClassIDFromProductNumber(const tURL& url, tBusType bus,
                                                                 std::uint32_t vendor,
                                                                 std::uint32_t productNumber,
                                                                 tSSGUID& classID, tStatus2& status) {
  std::vector<tSSGUID> kept;
  if (!getClassIDsFromProductNumber(url, bus, vendor, productNumber, kept, status)) return 0;
  if (kept.size() > 1) {
    raiseSeveral(kAttrProductNumber, productNumber, status);
    return 0;
  }
  classID = kept.front();
  return 1;
}

std::uint32_t tCapabilitiesAccessor::getClassIDsFromProductNumber(const tURL& url, tBusType bus,
                                                                  std::uint32_t vendor,
                                                                  std::uint32_t productNumber,
                                                                  std::vector<tSSGUID>& classIDs,
                                                                  tStatus2& status) {
  if (status.isFatal() || productNumber == 0) return 0;
  const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status);
  if (!table) return 0;
  std::vector<tSSGUID> found = classesWith(*table, kAttrProductNumber, productNumber, status);
  classIDs = matching(url, found, bus, vendor, status);
  return classIDs.empty() ? 0 : 1;
}

std::uint32_t tCapabilitiesAccessor::getClassIDFromAPIProductNumber(const tURL& url, tBusType bus,
                                                                    std::uint32_t vendor,
                                                                    std::uint32_t apiProductNumber,
                                                                    tSSGUID& classID, tStatus2& status) {
  if (status.isFatal()) return 0;
  constexpr tBusType plainBuses[] = {kBusTypePCI,
                                     kBusTypePXI,
                                     kBusTypeSignalConditioningChassis,
                                     kBusTypeDiscovered12585,
                                     kBusTypeNetworkSide,
                                     kBusTypeDiscovered12587,
                                     kBusTypeUnknown,
                                     kBusTypePCIExpress,
                                     kBusTypeModularChassis,
                                     kBusTypePXIExpress,
                                     kBusTypeCarrier,
                                     kBusTypeTCPIP,
                                     kBusTypeSwitch,
                                     kBusTypeConnectorModule,
                                     kBusTypeDistributed};
  tAttributeID attribute = 0;
  tBusType matched = bus;
  if (std::find(std::begin(plainBuses), std::end(plainBuses), bus) != std::end(plainBuses))
    attribute = kAttrProductNumberForAPI;
  else if (bus == kBusTypeEmbeddedChassis)
    attribute = kAttrProductNumberForAPIInEmbeddedChassis, matched = kBusTypeModularChassis;
  const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status);
  if (!table) return 0;
  std::vector<tSSGUID> found = classesWith(*table, attribute, apiProductNumber, status);
  std::vector<tSSGUID> kept;
  for (const tSSGUID& each : found) {
    std::int32_t ownBus = kBusTypeUnknown;
    std::uint32_t ownVendor = 0;
    getClassI32Attribute(url, each, kAttrBusType, ownBus, status);
    getClassU32Attribute(url, each, kAttrVendorNumber, ownVendor, status);
    if (ownBus == matched && ownVendor == vendor) kept.push_back(each);
  }
  if (status.isFatal()) return 0;
  if (kept.size() == 1) {
    classID = kept.front();
    return 1;
  }
  if (kept.empty())
    return getClassIDFromProductNumber(url, matched, vendor, apiProductNumber, classID, status);
  raiseSeveral(attribute, apiProductNumber, status);
  return 0;
}

std::uint32_t tCapabilitiesAccessor::getClassIDsFromProductType(const tURL& url,
                                                                const tCaseInsensitiveWString& productType,
                                                                std::vector<tSSGUID>& classIDs,
                                                                tStatus2& status) {
  return getClassIDsFromProductType(url, productType, kProductTypeBase, classIDs, status);
}

std::uint32_t tCapabilitiesAccessor::getClassIDsFromProductType(const tURL&,
                                                                const tCaseInsensitiveWString& productType,
                                                                const tSSGUID& baseClassID,
                                                                std::vector<tSSGUID>& classIDs,
                                                                tStatus2& status) {
  if (status.isFatal()) return 0;
  const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status);
  if (!table) return 0;
  std::vector<tSSGUID> found;
  std::uint32_t count = 0;
  table->getClassGUIDsForStringAttribute(baseClassID, kAttrProductType, productType, found, count, status);
  table->getClassGUIDsForStringAttribute(baseClassID, kAttrProductDisplayType, productType, found, count,
                                         status);
  if (status.isFatal() || found.empty()) return 0;
  std::sort(found.begin(), found.end(), guidLess);
  found.erase(std::unique(found.begin(), found.end()), found.end());
  classIDs = std::move(found);
  return 1;
}

void tCapabilitiesAccessor::getProductTypeFromClassID(const tURL& url, const tSSGUID& classID,
                                                      tCaseInsensitiveWString& productType,
                                                      tStatus2& status) {
  productType.clear();
  if (status.isFatal()) return;
  getClassStringAttribute(url, classID, kAttrProductDisplayType, productType, status);
  if (productType.empty()) getClassStringAttribute(url, classID, kAttrProductType, productType, status);
}

std::uint32_t tCapabilitiesAccessor::getClassIDForProductTypeName(const tURL& url,
                                                                  const tCaseInsensitiveWString& productType,
                                                                  const tSSGUID& hostClassID,
                                                                  const tCaseInsensitiveWString& nameToReport,
                                                                  std::uint32_t connectorIndex,
                                                                  tSSGUID& classID, tStatus2& status) {
  std::vector<tSSGUID> candidates;
  if (!getClassIDsFromProductType(url, productType, candidates, status)) return 0;
  if (candidates.size() == 1) {
    classID = candidates.front();
    return 1;
  }
  tNameVector connectors, listed;
  getClassStringVtrAttribute(url, hostClassID, kAttrAccessoryConnectors, connectors, status);
  if (connectorIndex < connectors.size())
    nQWMUCK100::parseColonSyntaxStringToVectorW(connectors[connectorIndex], listed, status);
  for (const tSSGUID& each : candidates) {
    tCaseInsensitiveWString name;
    getClassStringAttribute(url, each, kAttrListedName, name, status);
    if (status.isFatal()) return 0;
    if (std::find(listed.begin(), listed.end(), name) != listed.end()) {
      classID = each;
      return 1;
    }
  }
  raise(status, kErrorProductTypeAmbiguous);
  reportAttributeID(kAttrSecondaryObjectName, status);
  reportWideString(nameToReport.str(), kUsageDevice, status);
  return 0;
}

void tCapabilitiesAccessor::getClassIDsForNames(const tNameVector& names, std::vector<tSSGUID>& classIDs,
                                                tStatus2& status) {
  classIDs.clear();
  if (status.isFatal()) return;
  const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status);
  if (!table) return;
  std::vector<tSSGUID> found;
  std::uint32_t count = 0;
  for (const tCaseInsensitiveWString& name : names)
    table->getClassGUIDsForStringAttribute(kListedNameBase, kAttrListedName, name, found, count, status);
  if (status.isNotFatal()) classIDs.insert(classIDs.end(), found.begin(), found.end());
}

void tCapabilitiesAccessor::getProductDisplayNamesFromClassGUID(const tURL& url, const tSSGUID& baseClassID,
                                                                tNameVector& sortedNames, tNameVector& names,
                                                                std::vector<tSSGUID>& classIDs,
                                                                tStatus2& status) {
  if (status.isFatal()) return;
  const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status);
  if (!table) return;
  std::vector<tSSGUID> listed;
  table->getSubClassGUIDsFromBaseClass(baseClassID, listed, status);
  if (url.getBackingStoreLocality(status) == tURL::kRemote) {
    std::string host;
    url.getIPv4NetworkAddressPortion(host, status);
    nQWTVC100::tRemoteTVCProxy(host.c_str()).filterInstalledClassIDs(baseClassID, listed, status);
  }
  for (const tSSGUID& each : listed) {
    if (status.isFatal()) break;
    // Structural classes of the tree have no product type: they are left out like an empty one.
    tCaseInsensitiveWString type;
    tStatus2 reading = status;
    table->getClassStringAttribute(each, kAttrProductType, type, reading);
    if (reading.code != kErrorNoSuchCapability) status = reading;
    if (status.isFatal() || type.empty()) continue;
    sortedNames.push_back(type);
    names.push_back(type);
    classIDs.push_back(each);
  }
  std::sort(sortedNames.begin(), sortedNames.end(), textLess);
}

void tCapabilitiesAccessor::getSupportedProductTypes(
    const tURL&, const tSSGUID& baseClassID, std::vector<std::pair<tSSGUID, tCaseInsensitiveWString>>& types,
    tStatus2& status) {
  if (status.isFatal()) return;
  const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status);
  if (!table) return;
  std::vector<tSSGUID> listed;
  table->getSubClassGUIDsFromBaseClass(baseClassID, listed, status);
  for (const tSSGUID& each : listed) {
    std::uint32_t number = 0;
    tCaseInsensitiveWString type;
    tStatus2 absent;
    table->getClassU32Attribute(each, kAttrProductNumber, number, absent);
    tStatus2 noText;
    table->getClassStringAttribute(each, kAttrProductType, type, noText);
    if (status.isNotFatal() && number != 0) types.emplace_back(each, type);
  }
  std::sort(types.begin(), types.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
}

}  // namespace nQWMS100
