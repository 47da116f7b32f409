#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/modularChassis.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/storageClasses.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/classReaders/modularClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/session/storageReports.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindHardware;

namespace {

constexpr tAttributeID kChassisAttributes[] = {kAttrDeviceName,
                                               kAttrProductName,
                                               kAttrSerialNumber,
                                               kAttrSimulated,
                                               kAttrNotPresent,
                                               kAttrDeviceAttribute12360,
                                               kAttrDeviceAttribute12361,
                                               kAttrBootLoaderAddress,
                                               kAttrClassGUID,
                                               kAttrBusType};
/// What a networked chassis carries besides.
constexpr tAttributeID kNetworkAttributes[] = {
    kAttrNetworkName10891,       kAttrNetworkAddress10892,  kAttrNetworkAddress10893,
    kAttrNetworkNumber10890,     kAttrDeviceAttribute12238, kAttrNetworkAttribute12228,
    kAttrDeviceAttribute12233,   kAttrDeviceAttribute12234, kAttrNetworkAttribute12200,
    kAttrNetworkIdentifier12201, kAttrNetworkAttribute12258};

constexpr tHardwareClass kZMODChassis{
    .storageClass = tStorageClass::ZMODChassis,
    .nameAttribute = kAttrDeviceName,
    .productTypeAttribute = kAttrProductName,
    .productNumberAttribute = 0,
    .simulationAttribute = kAttrSimulated,
    .slotAttribute = 0,
    .permitted = kChassisAttributes,
    .reportKey = kUsageChassisName,
};

}  // namespace

bool nModularReaders::checkIdentity(const tStorageSessionClassReaderHardware& reader,
                                    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                    const tStorageSessionReaderWithLock& destination,
                                    const std::vector<tAttributeID>& permitted, tCaseInsensitiveWString& name,
                                    tStatus2& description, tStatus2& status) {
  if (status.isFatal()) return false;
  tPropertyBag properties;
  view.getProperties(object, properties, status);
  if (status.isFatal()) return false;
  checkOnlyAllowedAttributes(properties, permitted, description);
  if (description.isFatal()) return true;
  const tHardwareClass& own = reader.hardwareClass();
  for (tAttributeID required : {own.nameAttribute, own.productTypeAttribute}) {
    tCaseInsensitiveWString text;
    view.getAttributeString(object, required, text, description);
    if (isMissing(description)) putRequiredMissing(description, required);
    if (description.isFatal()) return true;
    if (required == own.nameAttribute) name = text;
  }
  tSSGUID classID;
  reader.resolveClassID(view, object, destination, classID, description);
  if (description.isFatal()) return true;
  if (!tStorageSessionClassReaderBase::isClassSupportedOnPlatform(destination, classID, status) ||
      status.isFatal()) {
    putFinding(description, kErrorClassNotSupportedOnPlatform, {{kUsageObjectName, name}});
    return true;
  }
  checkName(name.view(), kNameKindHardware, description);
  if (description.isFatal()) {
    reportWideString(name.view(), kUsageObjectName, description);
    return true;
  }
  tSSGUID other;
  if (view.findOtherObjectWithSameName(object, other, status)) {
    putFinding(description, kErrorNameInUse, {{kUsageObjectName, name}});
    return true;
  }
  return false;
}

const tHardwareClass& tStorageSessionClassReaderZMODChassis::hardwareClass() const { return kZMODChassis; }

void tStorageSessionClassReaderZMODChassis::getParent(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                                      tSSGUID& parent, tStatus2& status) const {
  if (status.isNotFatal()) parent = {};
}

void tStorageSessionClassReaderZMODChassis::getChildren(const tStorageSessionReaderWithLock& view,
                                                        const tSSGUID& object, tGUIDList& objects,
                                                        tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  appendChildrenByParent(view, object, {tStorageClass::ZMODModule}, objects, status);
}

std::uint32_t tStorageSessionClassReaderZMODChassis::isInIllegalState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  auto& home = const_cast<tStorageSessionReaderWithLock&>(view);
  return isInIllegalStateForDestination(view, object, home, description, status);
}

std::uint32_t tStorageSessionClassReaderZMODChassis::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  tStatus2 resolving;
  resolveClassID(view, object, view, classID, resolving);
  std::int32_t bus = kBusTypeUnknown;
  tStatus2 busStatus;
  readCapability(view, classID, kAttrBusType, bus, busStatus);
  std::vector<tAttributeID> permitted(std::begin(kChassisAttributes), std::end(kChassisAttributes));
  if (bus == kBusTypeTCPIP && busStatus.isNotFatal())
    permitted.insert(permitted.end(), std::begin(kNetworkAttributes), std::end(kNetworkAttributes));
  tCaseInsensitiveWString name;
  return nModularReaders::checkIdentity(*this, view, object, destination, permitted, name, description,
                                        status)
             ? 1
             : 0;
}

void tStorageSessionClassReaderZMODChassis::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  tCaseInsensitiveWString productType, name;
  view.getAttributeString(object, kAttrProductName, productType, status);
  view.getName(object, name, status);
  std::vector<tSSGUID> chassis;
  destination.appendObjectsForStorageClass(tStorageClass::ZMODChassis, chassis, status);
  for (const tSSGUID& candidate : chassis) {
    if (status.isFatal()) return;
    tStatus2 own;
    tCaseInsensitiveWString candidateType, candidateName;
    destination.getAttributeString(candidate, kAttrProductName, candidateType, own);
    destination.getName(candidate, candidateName, own);
    if (own.isFatal() || candidateType != productType) continue;
    matches.push_back(candidate);
    if (candidateName == name) defaultMatch = candidate;
  }
}

std::uint32_t tStorageSessionClassReaderZMODChassis::getNumberOfSlots(
    const tStorageSessionReaderWithLock& view, const tSSGUID& chassis, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  getClassIDForObject(view, chassis, classID, status);
  std::uint32_t slots = 0;
  readCapability(view, classID, kAttrZMODChassisProperty10847, slots, status);
  return status.isFatal() ? 0 : slots;
}

}  // namespace nQWMS100
