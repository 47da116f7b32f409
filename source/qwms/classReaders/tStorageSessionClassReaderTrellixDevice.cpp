#include <algorithm>
#include <string>

#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/switches.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/switchNumbers.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classReaders/switchClassReaders.h"
#include "qwms/classReaders/switchReaderSupport.h"
#include "qwms/session/storageReports.h"
#include "qwms/synchronization/nDeviceConfigurationSynchronizationUtils.h"
#include "qwms/utilities/storageNames.h"
#include "qwtvcu/deviceLibraries.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using namespace nSwitchReaderSupport;
using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindHardware;
using tString = tCaseInsensitiveWString;

namespace {

constexpr tAttributeID kSwitchDeviceAttributes[] = {kAttrTrellixName,          kAttrTrellixAttribute12124,
                                                    kAttrSwitchTopology,       kAttrTrellixSimulated,
                                                    kAttrTrellixNotPresent,    kAttrTrellixIVISimulated,
                                                    kAttrBootLoaderAddress,    kAttrDeviceAttribute12360,
                                                    kAttrDeviceAttribute12361, kAttrClassGUID};

constexpr tHardwareClass kTrellixDevice{
    .storageClass = tStorageClass::TrellixDevice,
    .nameAttribute = kAttrTrellixName,
    .productTypeAttribute = kAttrTrellixAttribute12124,
    .productNumberAttribute = 0,
    .simulationAttribute = kAttrTrellixSimulated,
    .slotAttribute = 0,
    .permitted = kSwitchDeviceAttributes,
    .reportKey = kUsageDevice,
};

void mergeBrokerCode(nQWOBK100::tLongStatus code, tStatus2& status) {
  if (code != 0) raise(status, code);
}

/// Creates the storage-state check that the class names by its broker class name, lets it look at the
/// device and deletes it again. Failures of the broker are kept apart and merged afterwards.
void runStorageStateCheck(const tStorageSessionReaderWithLock& view, const tSSGUID& device,
                          const tSSGUID& classID, tStatus2& description, tStatus2& status) {
  tString className;
  readCapability(view, classID, kAttrTrellixStateCheckClass, className, status);
  if (status.isFatal()) return;
  std::string narrow;
  for (char16_t unit : className.str()) narrow.push_back(static_cast<char>(unit & 0xFF));
  tStatus2 brokering = status;
  // The class is registered by the device library of the device's class.
  nQWTVC100::useDeviceLibraryOfClass(classID, brokering);
  nQWOBK100::tLongStatus code = brokering.isFatal() ? brokering.code : 0;
  const nQWOBK100::tClass type = nQWOBK100::tClass::forName(narrow, code);
  nQWOBK100::tObject* object = type.newInstance(code);
  mergeBrokerCode(code, brokering);
  if (object) {
    if (auto* check = nQWOBK100::classCast<iDeviceSpecificStorageStateCheck>(object))
      check->checkStorageState(const_cast<tStorageSessionReaderWithLock&>(view), device, description, status);
    else
      raise(brokering, kErrorWrongClass);
    nQWOBK100::tLongStatus deleting = 0;
    type.deleteInstance(object, deleting);
    mergeBrokerCode(deleting, brokering);
  }
  merge(status, brokering);
}

}  // namespace

const tHardwareClass& tStorageSessionClassReaderTrellixDevice::hardwareClass() const {
  return kTrellixDevice;
}

void tStorageSessionClassReaderTrellixDevice::getParent(const tStorageSessionReaderWithLock& view,
                                                        const tSSGUID& object, tSSGUID& parent,
                                                        tStatus2& status) const {
  if (status.isFatal()) return;
  parent = {};
  tGUIDList cards;
  getChildren(view, object, cards, status);
  if (!cards.empty())
    tStorageSessionClassReaderTrellixCard::getCarrierOfCard(view, cards.front(), parent, status);
}

void tStorageSessionClassReaderTrellixDevice::getChildren(const tStorageSessionReaderWithLock& view,
                                                          const tSSGUID& object, tGUIDList& objects,
                                                          tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  const iStorageSessionClassReader* cards = getClassReaderForStorageClass(tStorageClass::TrellixCard, status);
  for (const tSSGUID& card : objectsOf(view, tStorageClass::TrellixCard, status)) {
    tSSGUID device;
    cards->getParent(view, card, device, status);
    if (status.isFatal()) return;
    if (device == object) objects.push_back(card);
  }
}

std::uint32_t tStorageSessionClassReaderTrellixDevice::isSimulated(const tStorageSessionReaderWithLock& view,
                                                                   const tSSGUID& object,
                                                                   tStatus2& status) const {
  tSSGUID carrier;
  getParent(view, object, carrier, status);
  if (status.isFatal()) return 0;
  if (carrier.isNull()) return readFlag(view, object, kAttrTrellixSimulated);
  return view.isSimulated(carrier, status);
}

std::uint32_t tStorageSessionClassReaderTrellixDevice::isInIllegalState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (breaksOwnSessionRules(*this, view, object, kAttrTrellixIVISimulated, description, status)) return 1;
  tSSGUID carrier;
  getParent(view, object, carrier, status);
  return differsFromParentInSimulation(view, object, carrier, kAttrTrellixSimulated, kAttrTrellixIVISimulated,
                                       kAttrIVISimulated, description, status)
             ? 1
             : 0;
}

std::uint32_t tStorageSessionClassReaderTrellixDevice::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (holdsAttributeNotPermitted(view, object, kSwitchDeviceAttributes, description, status)) return 1;
  if (status.isFatal()) return 0;
  const tString name = readText(view, object, kAttrTrellixName, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrTrellixName);
  if (description.isFatal()) return 1;
  readText(view, object, kAttrTrellixAttribute12124, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrTrellixAttribute12124);
  if (description.isFatal()) return 1;
  // The findings of the class resolution go on the description, its failures on the status.
  const tSSGUID classID = resolveClassIDForDestinationCheck(*this, view, object, description, status);
  if (description.isFatal()) return 1;
  if (status.isFatal() || !isClassSupportedOnPlatform(destination, classID, status)) {
    putFinding(description, kErrorClassNotSupportedOnPlatform, {{kUsageDevice, name}});
    return 1;
  }
  if (!isIVISimulated(view, object)) {
    checkName(name.view(), kNameKindHardware, description);
    if (description.isFatal()) {
      reportWideString(name.view(), kUsageDevice, description);
      return 1;
    }
  }
  tSSGUID other;
  if (view.findOtherObjectWithSameName(object, other, status)) {
    putFinding(description, kErrorNameInUse, {{kUsageDevice, name}});
    return 1;
  }
  tGUIDList cards;
  getChildren(view, object, cards, status);
  if (status.isFatal()) return 0;
  if (cards.empty()) {
    putFinding(description, kErrorSwitchDeviceWithoutCards, {{kUsageDevice, name}});
    return 1;
  }
  const tString carrierName = readText(view, cards.front(), kAttrTrellixCardCarrier, status);
  for (const tSSGUID& card : cards) {
    tStatus2 own;
    const tString theirs = readText(view, card, kAttrTrellixCardCarrier, own);
    if (own.isNotFatal() && theirs != carrierName) {
      tString cardName;
      view.getName(card, cardName, status);
      putFinding(description, kErrorSwitchCardsInSeveralCarriers, {{kUsageDevice, cardName}});
      return 1;
    }
  }
  if (status.isNotFatal() && findByName(view, tStorageClass::TrellixCarrier, carrierName).isNull())
    putFinding(description, kErrorReferencedObjectsMissing, {{kUsageDevice, carrierName}});
  runStorageStateCheck(view, object, classID, description, status);
  return description.isFatal() ? 1 : 0;
}

void tStorageSessionClassReaderTrellixDevice::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  const tString name = readText(view, object, kAttrTrellixName, status);
  const tString productType = readText(view, object, kAttrTrellixAttribute12124, status);
  for (const tSSGUID& candidate : objectsOf(destination, tStorageClass::TrellixDevice, status)) {
    tStatus2 own;
    if (readText(destination, candidate, kAttrTrellixAttribute12124, own) != productType || own.isFatal())
      continue;
    matches.push_back(candidate);
    if (defaultMatch.isNull() && readText(destination, candidate, kAttrTrellixName, own) == name &&
        own.isNotFatal())
      defaultMatch = candidate;
  }
}

void tStorageSessionClassReaderTrellixDevice::getSupportedClassIDs(const tStorageSessionReaderWithLock&,
                                                                   const tSSGUID&, std::uint32_t,
                                                                   tNameList& productNames,
                                                                   tStatus2& status) const {
  if (status.isNotFatal()) productNames.clear();
}

void tStorageSessionClassReaderTrellixDevice::appendObjectsAffectedByChanges(
    const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed,
    tGUIDSet& affected, tStatus2& status) const {
  if (status.isFatal()) return;
  if (changedClass == tStorageClass::TrellixCarrier) {
    for (const tSSGUID& device : objectsOf(view, tStorageClass::TrellixDevice, status)) {
      tStatus2 own;
      tSSGUID carrier;
      getParent(view, device, carrier, own);
      if (own.isNotFatal() && !carrier.isNull() && changed.count(carrier)) affected.insert(device);
    }
  } else if (changedClass == tStorageClass::TrellixCard) {
    const iStorageSessionClassReader* cards =
        getClassReaderForStorageClass(tStorageClass::TrellixCard, status);
    for (const tSSGUID& card : changed) {
      tStatus2 own;
      tSSGUID device;
      cards->getParent(view, card, device, own);
      if (own.isNotFatal() && !device.isNull()) affected.insert(device);
    }
  }
}

}  // namespace nQWMS100
