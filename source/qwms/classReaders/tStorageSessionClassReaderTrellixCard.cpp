#include <algorithm>

#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/switches.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/switchNumbers.h"
#include "qwkvra/usages.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classReaders/switchClassReaders.h"
#include "qwms/classReaders/switchReaderSupport.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using namespace nSwitchReaderSupport;
using nQWKVRF100::tPropertyID;
using tString = tCaseInsensitiveWString;

namespace {

constexpr tAttributeID kCardAttributes[] = {kAttrTrellixName,
                                            kAttrTrellixAttribute12124,
                                            kAttrTrellixCardSerialNumber,
                                            kAttrSwitchTopology,
                                            kAttrTrellixCardDevice,
                                            kAttrTrellixCardCarrier,
                                            kAttrTrellixCardSlot,
                                            kAttrTrellixSimulated,
                                            kAttrTrellixNotPresent,
                                            kAttrTrellixIVISimulated,
                                            kAttrClassGUID};

constexpr tHardwareClass kTrellixCard{
    .storageClass = tStorageClass::TrellixCard,
    .nameAttribute = kAttrTrellixName,
    .productTypeAttribute = kAttrTrellixAttribute12124,
    .productNumberAttribute = 0,
    .simulationAttribute = kAttrTrellixSimulated,
    .slotAttribute = kAttrTrellixCardSlot,
    .permitted = kCardAttributes,
    .reportKey = kUsageDevice,
};

const tStorageSessionClassReaderTrellixCarrier kCarrierReader;

/// The card's product type, carrier name and slot, which locate it in a destination.
struct tCardPlace {
  tString productType, carrier;
  std::uint32_t slot = 0;
};

tCardPlace placeOf(const tStorageSessionReaderWithLock& view, const tSSGUID& card, tStatus2& status) {
  tCardPlace place;
  place.productType = readText(view, card, kAttrTrellixAttribute12124, status);
  place.carrier = readText(view, card, kAttrTrellixCardCarrier, status);
  if (status.isNotFatal()) place.slot = view.getAttributeU32(card, kAttrTrellixCardSlot, status);
  return place;
}

}  // namespace

const tHardwareClass& tStorageSessionClassReaderTrellixCard::hardwareClass() const { return kTrellixCard; }

void tStorageSessionClassReaderTrellixCard::getCarrierOfCard(const tStorageSessionReaderWithLock& view,
                                                             const tSSGUID& card, tSSGUID& carrier,
                                                             tStatus2& status) {
  if (status.isFatal()) return;
  const tString name = readText(view, card, kAttrTrellixCardCarrier, status);
  carrier = status.isFatal() ? tSSGUID{} : findByName(view, tStorageClass::TrellixCarrier, name);
}

bool tStorageSessionClassReaderTrellixCard::findCardInSlot(const tStorageSessionReaderWithLock& view,
                                                           const tSSGUID& excluded,
                                                           const tString& productType,
                                                           const tString& carrierName, std::uint32_t slot,
                                                           tSSGUID& card, tStatus2& status) {
  if (status.isFatal()) return false;
  const iStorageSessionClassReader* cards = getClassReaderForStorageClass(tStorageClass::TrellixCard, status);
  for (const tSSGUID& candidate : objectsOf(view, tStorageClass::TrellixCard, status)) {
    if (candidate == excluded) continue;
    tStatus2 own;
    const tString carrier = readText(view, candidate, kAttrTrellixCardCarrier, own);
    const std::uint32_t candidateSlot = view.getAttributeU32(candidate, kAttrTrellixCardSlot, own);
    if (own.isFatal() || carrier != carrierName || candidateSlot != slot) continue;
    tSSGUID device;
    cards->getParent(view, candidate, device, own);
    const tStorageClass deviceClass = view.getStorageClassForObject(device, own);
    const std::uint32_t discovered =
        getClassReaderForStorageClass(deviceClass, own)->isOSDiscoveredDevice(view, device, own);
    // Only for a device that the operating system finds does the product type decide.
    if (own.isFatal() || !discovered ||
        readText(view, candidate, kAttrTrellixAttribute12124, own) == productType) {
      card = candidate;
      return true;
    }
  }
  return false;
}

void tStorageSessionClassReaderTrellixCard::getParent(const tStorageSessionReaderWithLock& view,
                                                      const tSSGUID& object, tSSGUID& parent,
                                                      tStatus2& status) const {
  if (status.isFatal()) return;
  const tString name = readText(view, object, kAttrTrellixCardDevice, status);
  parent = status.isFatal() ? tSSGUID{} : findByName(view, tStorageClass::TrellixDevice, name);
}

void tStorageSessionClassReaderTrellixCard::getDependencies(const tStorageSessionReaderWithLock& view,
                                                            const tSSGUID& object, tGUIDList& objects,
                                                            tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  tSSGUID carrier;
  getCarrierOfCard(view, object, carrier, status);
  if (status.isNotFatal() && !carrier.isNull()) objects.push_back(carrier);
}

std::uint32_t tStorageSessionClassReaderTrellixCard::isSimulated(const tStorageSessionReaderWithLock& view,
                                                                 const tSSGUID& object,
                                                                 tStatus2& status) const {
  tSSGUID device;
  getParent(view, object, device, status);
  if (status.isFatal()) return 0;
  if (device.isNull()) return readFlag(view, object, kAttrTrellixSimulated);
  return view.isSimulated(device, status);
}

std::uint32_t tStorageSessionClassReaderTrellixCard::isInIllegalState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (breaksOwnSessionRules(*this, view, object, kAttrTrellixIVISimulated, description, status)) return 1;
  tSSGUID device;
  getParent(view, object, device, status);
  return differsFromParentInSimulation(view, object, device, kAttrTrellixSimulated, kAttrTrellixIVISimulated,
                                       kAttrTrellixIVISimulated, description, status)
             ? 1
             : 0;
}

std::uint32_t tStorageSessionClassReaderTrellixCard::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (holdsAttributeNotPermitted(view, object, kCardAttributes, description, status)) return 1;
  if (status.isFatal()) return 0;
  tString name, productType, carrierName, deviceName;
  std::uint32_t slot = 0;
  for (auto [attribute, read] : std::initializer_list<std::pair<tAttributeID, std::function<void()>>>{
           {kAttrTrellixName, [&] { name = readText(view, object, kAttrTrellixName, description); }},
           {kAttrTrellixAttribute12124,
            [&] { productType = readText(view, object, kAttrTrellixAttribute12124, description); }},
           {kAttrTrellixCardCarrier,
            [&] { carrierName = readText(view, object, kAttrTrellixCardCarrier, description); }},
           {kAttrTrellixCardSlot,
            [&] { slot = view.getAttributeU32(object, kAttrTrellixCardSlot, description); }},
           {kAttrTrellixCardDevice,
            [&] { deviceName = readText(view, object, kAttrTrellixCardDevice, description); }}}) {
    read();
    if (isMissing(description)) putRequiredMissing(description, attribute);
    if (description.isFatal()) return 1;
  }
  const tSSGUID classID = resolveClassIDForDestinationCheck(*this, view, object, description, status);
  if (description.isFatal()) return 1;
  if (status.isFatal() || !isClassSupportedOnPlatform(destination, classID, status)) {
    putFinding(description, kErrorClassNotSupportedOnPlatform, {{kUsageDevice, name}});
    return 1;
  }
  tSSGUID other;
  if (view.findOtherObjectWithSameName(object, other, status)) {
    putFinding(description, kErrorNameInUse, {{kUsageDevice, name}});
    return 1;
  }
  if (status.isFatal()) return 0;
  for (const tSSGUID& card : objectsOf(view, tStorageClass::TrellixCard, status)) {
    if (card == object) continue;
    tStatus2 own;
    const tString theirCarrier = readText(view, card, kAttrTrellixCardCarrier, own);
    const std::uint32_t theirSlot = view.getAttributeU32(card, kAttrTrellixCardSlot, own);
    if (own.isNotFatal() && theirCarrier == carrierName && theirSlot == slot) {
      putFinding(description, kErrorSlotTaken,
                 {{kUsageAttribute, tPropertyID{kAttrTrellixCardSlot}}, {kUsageSlotNumber, slot}});
      break;
    }
  }
  if (description.isNotFatal() && status.isNotFatal()) {
    tSSGUID carrier;
    getCarrierOfCard(view, object, carrier, status);
    if (carrier.isNull()) {
      putFinding(description, kErrorReferencedObjectsMissing,
                 {{kUsageAttribute, tPropertyID{kAttrTrellixCardCarrier}}, {kUsageDevice, carrierName}});
    } else {
      const std::uint32_t slots = kCarrierReader.getNumberOfSlots(view, carrier, status);
      if (status.isNotFatal() && (slot == 0 || slot > slots))
        putFinding(description, kErrorSwitchSlotOutOfRange,
                   {{kUsageAttribute, tPropertyID{kAttrTrellixCardSlot}}, {kUsageSlotNumber, slot}});
    }
  }
  if (description.isNotFatal() && status.isNotFatal() &&
      findByName(view, tStorageClass::TrellixDevice, deviceName).isNull())
    putFinding(description, kErrorReferencedObjectsMissing,
               {{kUsageAttribute, tPropertyID{kAttrTrellixCardDevice}}, {kUsageDevice, deviceName}});
  if (description.isNotFatal() && status.isNotFatal()) {
    tSSGUID storedClass;
    view.getClassIDForObject(object, storedClass, status);
    const tString topology = readText(view, object, kAttrSwitchTopology, status);
    std::vector<tString> offered;
    readCapability(view, storedClass, kAttrTrellixTopologies, offered, status);
    if (status.isNotFatal() && std::find(offered.begin(), offered.end(), topology) == offered.end())
      putFinding(description, kErrorSwitchTopologyNotListed,
                 {{kUsageAttribute, tPropertyID{kAttrSwitchTopology}},
                  {kUsageSwitchTopology, topology},
                  {kUsageDevice, name}});
  }
  return description.isFatal() ? 1 : 0;
}

void tStorageSessionClassReaderTrellixCard::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  const tCardPlace place = placeOf(view, object, status);
  tSSGUID found{};
  if (findCardInSlot(destination, object, place.productType, place.carrier, place.slot, found, status)) {
    defaultMatch = found;
    matches.push_back(found);
  }
}

void tStorageSessionClassReaderTrellixCard::getMatchingObjectInDestinationParent(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, const tSSGUID& destinationParent, tSSGUID& match,
    tStatus2& status) const {
  if (status.isFatal()) return;
  match = {};
  if (destinationParent.isNull()) return;
  const tCardPlace place = placeOf(view, object, status);
  findCardInSlot(destination, object, place.productType, place.carrier, place.slot, match, status);
}

void tStorageSessionClassReaderTrellixCard::getSupportedClassIDs(const tStorageSessionReaderWithLock&,
                                                                 const tSSGUID&, std::uint32_t,
                                                                 tNameList& productNames,
                                                                 tStatus2& status) const {
  if (status.isNotFatal()) productNames.clear();
}

void tStorageSessionClassReaderTrellixCard::appendObjectsAffectedByChanges(
    const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed,
    tGUIDSet& affected, tStatus2& status) const {
  if (status.isFatal()) return;
  if (changedClass != tStorageClass::TrellixCarrier && changedClass != tStorageClass::TrellixDevice) return;
  for (const tSSGUID& card : objectsOf(view, tStorageClass::TrellixCard, status)) {
    tStatus2 own;
    tSSGUID relative;
    if (changedClass == tStorageClass::TrellixCarrier)
      getCarrierOfCard(view, card, relative, own);
    else
      getParent(view, card, relative, own);
    if (own.isNotFatal() && !relative.isNull() && changed.count(relative)) affected.insert(card);
  }
}

}  // namespace nQWMS100
