#include "qwms/classReaders/tStorageSessionClassReaderBase.h"

#include <algorithm>

#include "qwkvra/attributes/objects.h"
#include "qwkvra/busTypeSelection.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/stringTable.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/session/storageReports.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;

namespace {

/// Per host platform code: the capability that says a class is supported there, and the one that says it
/// can be simulated there. Codes 7 and 8 share a pair.
struct tPlatformCapabilities {
  tAttributeID supported, simulatable;
};
constexpr tPlatformCapabilities kPlatforms[] = {
    {kCapSupportedOnPlatform0, kAttrSimulatableOnPlatform0},
    {kCapSupportedOnPlatform1, kAttrSimulatableOnPlatform1},
    {kCapSupportedOnPlatform2, kAttrSimulatableOnPlatform2},
    {kCapSupportedOnPlatform3, kAttrSimulatable},
    {kCapSupportedOnPlatform4, kAttrSimulatableOnPlatform4},
    {kCapSupportedOnPlatform5, kAttrSimulatableOnPlatform5},
    {kCapSupportedOnPlatform6, kAttrSimulatableOnPlatform6},
    {kCapSupportedOnPlatform7, kAttrSimulatableOnPlatform7},
    {kCapSupportedOnPlatform7, kAttrSimulatableOnPlatform7},
};

const tPlatformCapabilities* platformCapabilities(const tStorageSessionReaderWithLock& view,
                                                  tStatus2& status) {
  const std::uint32_t platform = getPlatform(view, status);
  if (status.isFatal() || platform >= kFirstPlatformWithoutCapabilities) return nullptr;
  return &kPlatforms[platform];
}

}  // namespace

std::uint32_t tStorageSessionClassReaderBase::isDeletable(const tStorageSessionReaderWithLock& view,
                                                          const tSSGUID& object, tStatus2& status) const {
  return view.isOSDiscoveredDevice(object, status) ? 0 : 1;
}

std::uint32_t tStorageSessionClassReaderBase::isDeletedWithParent(const tStorageSessionReaderWithLock& view,
                                                                  const tSSGUID&, const tSSGUID& child,
                                                                  tStatus2& status) const {
  if (status.isFatal()) return 0;
  return view.isDeletable(child, status);
}

std::uint32_t tStorageSessionClassReaderBase::needsPostSaveAction(const tStorageSessionReaderWithLock& view,
                                                                  const tSSGUID& object,
                                                                  tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  view.getClassIDForObject(object, classID, status);
  tCaseInsensitiveWString driver;
  tStatus2 own = status;
  readCapability(view, classID, kCapPostSaveDriver, driver, own);
  const std::uint32_t present = isPresent(view, object, status);
  return own.isNotFatal() && !driver.empty() && present ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderBase::isSimulatedOrIVISimulated(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (status.isFatal()) return 0;
  const std::uint32_t simulated = isSimulated(view, object, status);
  const std::uint32_t iviSimulated = isIVISimulated(view, object);
  return simulated || iviSimulated ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderBase::isClassOnDiscoverableBus(
    const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tStatus2& status) {
  tURL url;
  getHostURL(view, url, status);
  tStatus2 copy = status;
  std::int32_t bus = kBusTypeUnknown;
  if (copy.isNotFatal()) tCapabilitiesAccessor::getClassI32Attribute(url, classID, kAttrBusType, bus, copy);
  if (copy.isFatal()) return 0;
  return nQWDCL100::isSelectedBusType(bus) ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderBase::isOSDiscoveredForClass(
    const tStorageSessionReaderWithLock& view, const tSSGUID& classID, std::uint32_t simulated,
    tStatus2& status) {
  if (status.isFatal() || !view.getSession(status)) return 0;
  if (!view.isSystemStorageForChecks(status) || simulated) return 0;
  tURL url;
  if (!getHostURL(view, url, status)) return 0;
  std::int32_t bus = kBusTypeUnknown;
  tStatus2 own;
  tCapabilitiesAccessor::getClassI32Attribute(url, classID, kAttrBusType, bus, own);
  if (own.isFatal()) bus = kBusTypeUnknown;
  return nQWDCL100::isSelectedBusType(bus) ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderBase::isClassSupportedOnPlatform(
    const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tStatus2& status) {
  if (status.isFatal() || !view.getSession(status)) return 1;
  if (!view.isSystemStorageForChecks(status)) return 1;
  const tPlatformCapabilities* capabilities = platformCapabilities(view, status);
  if (!capabilities) return 0;
  std::uint32_t supported = 0;
  readCapability(view, classID, capabilities->supported, supported, status);
  return status.isNotFatal() && supported ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderBase::isClassSimulatableOnPlatform(
    const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tStatus2& status) {
  if (status.isFatal()) return 0;
  const tPlatformCapabilities* capabilities = platformCapabilities(view, status);
  if (!capabilities) return 0;
  std::uint32_t simulatable = 0;
  readCapability(view, classID, capabilities->simulatable, simulatable, status);
  return status.isNotFatal() && simulatable ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderBase::getClassBool12179(const tStorageSessionReaderWithLock& view,
                                                                const tSSGUID& classID, tStatus2& status) {
  std::uint32_t value = 0;
  readCapability(view, classID, kAttrCategoryFlag12179, value, status);
  return status.isNotFatal() && value ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderBase::checkClassCompatibility(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  tURL url;
  getHostURL(view, url, status);
  tSSGUID classID;
  getClassIDForObject(view, object, classID, status);
  std::uint32_t reported = 0;
  tStatus2 copy = status;
  readCapability(view, classID, kCapReportedInvalid, reported, copy);
  if (copy.isNotFatal() && reported) {
    std::int32_t code = 0;
    readCapability(view, classID, kCapInvalidCode, code, status);
    tCaseInsensitiveWString text;
    tStatus2 textStatus = status;
    readCapability(view, classID, kCapInvalidText, text, textStatus);
    if (code != 0 && description.isNotFatal()) {
      if (text.empty())
        raise(description, code);
      else
        raise(description, code, {{kUsageClassText, text}});
    }
    if (description.isFatal()) return 1;
  }
  tStatus2 own = status;
  const std::int32_t stored = view.getAttributeI32(object, kAttrDeviceAttribute12361, own);
  if (own.isNotFatal() && stored != 0 && description.isNotFatal()) raise(description, stored);
  return description.isFatal() ? 1 : 0;
}

void tStorageSessionClassReaderBase::checkDestinationSupportsClass(
    tStorageClass storageClass, const tCaseInsensitiveWString& productType, std::uint32_t productNumber,
    std::int32_t context, const tStorageSessionReaderWithLock& destination, tSSGUID& classID,
    tStatus2& description, tStatus2& status) {
  classID = {};
  tURL url;
  getHostURL(destination, url, status);
  tSSGUID base;
  if (status.isNotFatal()) nStorageClassStaticQueries::getClassFromStorageClass(storageClass, base, status);
  tGUIDList fromText;
  if (!productType.empty() && status.isNotFatal()) {
    tCapabilitiesAccessor::getClassIDsFromProductType(url, productType, base, fromText, status);
    if (fromText.empty())
      return putFinding(description, kErrorProductTypeUnknown, {{kUsageClassName, productType}});
  }
  tSSGUID fromNumber;
  if (productNumber != 0 && status.isNotFatal()) {
    tStatus2 own = status;
    if (!tCapabilitiesAccessor::getClassIDFromProductNumber(url, productNumber, fromNumber, own))
      return putFinding(description, kErrorProductNumberUnknown, {{kUsageUnsignedNumber, productNumber}});
  }
  if (!fromText.empty()) {
    if (productNumber == 0) {
      if (status.isNotFatal())
        chooseClassForDestination(fromText, context, destination, classID, description, status);
      return;
    }
    if (std::find(fromText.begin(), fromText.end(), fromNumber) == fromText.end())
      return putFinding(description, kErrorProductTypeAndNumberDisagree, {{kUsageClassName, productType}});
  } else {
    if (productNumber == 0)
      return putFinding(description, kErrorRequiredAttributeMissing,
                        {{kUsageAttribute, tPropertyID{kAttrProductName}}});
    std::int32_t ofClass = static_cast<std::int32_t>(tStorageClass::None);
    readCapability(destination, fromNumber, kAttrStorageClassOfClass, ofClass, status);
    if (status.isNotFatal() && ofClass != static_cast<std::int32_t>(storageClass))
      return putFinding(description, kErrorProductNumberUnknown, {{kUsageUnsignedNumber, productNumber}});
  }
  classID = fromNumber;
}

void tStorageSessionClassReaderBase::resolveClassForProduct(tStorageClass storageClass,
                                                            const tCaseInsensitiveWString& productType,
                                                            std::uint32_t productNumber, std::int32_t context,
                                                            const tStorageSessionReaderWithLock& destination,
                                                            tSSGUID& classID, tStatus2& status) {
  classID = {};
  if (productNumber != 0) return resolveClassForProductNumber(productNumber, destination, classID, status);
  if (!productType.empty())
    return resolveClassForProductType(storageClass, productType, context, destination, classID, status);
  if (status.isFatal()) return;
  raise(status, kErrorRequiredAttributeMissing, {{kUsageAttribute, tPropertyID{kAttrProductName}}});
}

void tStorageSessionClassReaderBase::resolveClassForProductNumber(
    std::uint32_t productNumber, const tStorageSessionReaderWithLock& destination, tSSGUID& classID,
    tStatus2& status) {
  if (status.isFatal()) return;
  classID = {};
  tURL url;
  if (!getHostURL(destination, url, status)) return;
  tSSGUID found;
  if (productNumber == 0 ||
      !tCapabilitiesAccessor::getClassIDFromProductNumber(url, productNumber, found, status)) {
    if (status.isFatal()) return;
    return raise(status, kErrorProductNumberUnknown, {{kUsageUnsignedNumber, productNumber}});
  }
  classID = found;
}

void tStorageSessionClassReaderBase::resolveClassForProductType(
    tStorageClass storageClass, const tCaseInsensitiveWString& productType, std::int32_t context,
    const tStorageSessionReaderWithLock& destination, tSSGUID& classID, tStatus2& status) {
  if (status.isFatal()) return;
  classID = {};
  tURL url;
  if (!getHostURL(destination, url, status)) return;
  if (productType.empty())
    return raise(status, kErrorRequiredAttributeMissing, {{kUsageAttribute, tPropertyID{kAttrProductName}}});
  tSSGUID base;
  nStorageClassStaticQueries::getClassFromStorageClass(storageClass, base, status);
  tGUIDList candidates;
  tCapabilitiesAccessor::getClassIDsFromProductType(url, productType, base, candidates, status);
  if (status.isFatal()) return;
  if (candidates.empty()) return raise(status, kErrorProductTypeUnknown, {{kUsageClassName, productType}});
  chooseClassForDestination(candidates, context, destination, classID, status, status);
}

void tStorageSessionClassReaderBase::chooseClassForDestination(
    const tGUIDList& candidates, std::int32_t context, const tStorageSessionReaderWithLock& destination,
    tSSGUID& classID, tStatus2& description, tStatus2& status) {
  classID = {};
  tURL url;
  getHostURL(destination, url, status);
  if (candidates.empty())
    return putFinding(description, kErrorRequiredAttributeMissing,
                      {{kUsageAttribute, tPropertyID{kAttrProductName}}});
  if (candidates.size() == 1) {
    classID = candidates.front();
    return;
  }
  bool found = false, ambiguous = false;
  if (context != 0)
    for (const tSSGUID& candidate : candidates) {
      if (status.isFatal()) break;
      std::uint32_t passedOver = 0;
      const std::uint32_t simulatable = isClassSimulatableOnPlatform(destination, candidate, status);
      if (status.isNotFatal())
        readCapability(destination, candidate, kAttrSimulatableNowhere, passedOver, status);
      if (status.isFatal() || !simulatable || passedOver) continue;
      if (found) {
        ambiguous = true;
        break;
      }
      classID = candidate;
      found = true;
    }
  if (!found || ambiguous)
    putFinding(description, kErrorRequiredAttributeMissing,
               {{kUsageAttribute, tPropertyID{kAttrProductNumber}}});
}

void tStorageSessionClassReaderBase::getClassIDsForProduct(tStorageClass storageClass,
                                                           const tCaseInsensitiveWString& productType,
                                                           std::uint32_t productNumber,
                                                           const tStorageSessionReaderWithLock& view,
                                                           tGUIDList& classIDs, tStatus2& status) {
  classIDs.clear();
  tURL url;
  if (!getHostURL(view, url, status)) return;
  tSSGUID byNumber;
  if (productNumber != 0) {
    tStatus2 own = status;
    if (tCapabilitiesAccessor::getClassIDFromProductNumber(url, productNumber, byNumber, own)) {
      classIDs.push_back(byNumber);
      return;
    }
  }
  if (productType.empty()) return;
  tSSGUID base;
  nStorageClassStaticQueries::getClassFromStorageClass(storageClass, base, status);
  tCapabilitiesAccessor::getClassIDsFromProductType(url, productType, base, classIDs, status);
}

void tStorageSessionClassReaderBase::keepObjectsWithEqualAttribute(const tStorageSessionReaderWithLock& view,
                                                                   const tSSGUID& object,
                                                                   const tStorageSessionReaderWithLock& other,
                                                                   tAttributeID attribute,
                                                                   tGUIDList& candidates) {
  tStatus2 own;
  const std::uint32_t value = view.getAttributeU32(object, attribute, own);
  if (own.isFatal()) return;
  // Each candidate is read with a status of its own: one that cannot be read goes, the others are judged.
  std::erase_if(candidates, [&](const tSSGUID& candidate) {
    tStatus2 candidateStatus;
    const std::uint32_t theirs = other.getAttributeU32(candidate, attribute, candidateStatus);
    return candidateStatus.isFatal() || theirs != value;
  });
}

}  // namespace nQWMS100
