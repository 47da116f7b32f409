#include <algorithm>
#include <map>

#include "qwkvra/busTypes.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/storageClasses.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/switchNumbers.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classReaders/switchClassReaders.h"
#include "qwms/classReaders/switchReaderSupport.h"
#include "qwms/session/storageReports.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using namespace nSwitchReaderSupport;
using nQWKVRF100::tPropertyID;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindHardware;
using tString = tCaseInsensitiveWString;

namespace {

constexpr tAttributeID kCarrierAttributes[] = {
    kAttrDeviceName,        kAttrProductName,          kAttrSerialNumber,
    kAttrBusType,           kAttrBusAttribute8999,     kAttrBusAttribute9000,
    kAttrPXIChassisNumber,  kAttrPXISlotNumber,        kAttrTrellixCarrierCards,
    kAttrSimulated,         kAttrNotPresent,           kAttrIVISimulated,
    kAttrBootLoaderAddress, kAttrDeviceAttribute12360, kAttrDeviceAttribute12361,
    kAttrClassGUID};

constexpr tHardwareClass kTrellixCarrier{
    .storageClass = tStorageClass::TrellixCarrier,
    .nameAttribute = kAttrDeviceName,
    .productTypeAttribute = kAttrProductName,
    .productNumberAttribute = 0,
    .simulationAttribute = kAttrSimulated,
    .slotAttribute = 0,
    .permitted = kCarrierAttributes,
    .reportKey = kUsageDevice,
};

/// Slot → product type of the carrier's present cards; the first card listed for a slot wins.
using tCardSlotMap = std::map<std::uint32_t, tString>;

/// Each card is read with a status of its own, so that one unreadable card leaves only itself out.
tCardSlotMap getCardSlotMap(const tStorageSessionReaderWithLock& view, const tSSGUID& carrier,
                            tStatus2& status) {
  tCardSlotMap slots;
  for (const tSSGUID& card : objectsOf(view, tStorageClass::TrellixCard, status)) {
    tSSGUID cardCarrier;
    tStorageSessionClassReaderTrellixCard::getCarrierOfCard(view, card, cardCarrier, status);
    if (status.isFatal()) return slots;
    if (cardCarrier != carrier) continue;
    tStatus2 own;
    const tString product = readText(view, card, kAttrTrellixAttribute12124, own);
    const std::uint32_t slot = view.getAttributeU32(card, kAttrTrellixCardSlot, own);
    if (own.isFatal() || !isPresent(view, card, own) || own.isFatal()) continue;
    slots.emplace(slot, product);
  }
  return slots;
}

/// Reads a setting that the carrier must hold into the description: absent is `missing`, and any other
/// failure stays there as the finding. True when it was read.
template <class Read>
bool readOnDescription(tStatus2& description, const Read& read, const std::function<void()>& missing) {
  read(description);
  if (isMissing(description)) {
    nQWKVRF100::clearStatus(description);
    missing();
  }
  return description.isNotFatal();
}

}  // namespace

const tHardwareClass& tStorageSessionClassReaderTrellixCarrier::hardwareClass() const {
  return kTrellixCarrier;
}

void tStorageSessionClassReaderTrellixCarrier::getChildren(const tStorageSessionReaderWithLock& view,
                                                           const tSSGUID& object, tGUIDList& objects,
                                                           tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  const iStorageSessionClassReader* cards = getClassReaderForStorageClass(tStorageClass::TrellixCard, status);
  for (const tSSGUID& card : objectsOf(view, tStorageClass::TrellixCard, status)) {
    tSSGUID carrier, device;
    tStorageSessionClassReaderTrellixCard::getCarrierOfCard(view, card, carrier, status);
    if (status.isFatal()) return;
    if (carrier != object) continue;
    cards->getParent(view, card, device, status);
    if (status.isFatal()) return;
    // A card that names no device leaves out only itself.
    if (device.isNull()) continue;
    if (std::find(objects.begin(), objects.end(), device) == objects.end()) objects.push_back(device);
  }
}

std::uint32_t tStorageSessionClassReaderTrellixCarrier::isInIllegalState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  return breaksOwnSessionRules(*this, view, object, kAttrIVISimulated, description, status) ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderTrellixCarrier::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (holdsAttributeNotPermitted(view, object, kCarrierAttributes, description, status)) return 1;
  if (status.isFatal()) return 0;
  const tString name = readText(view, object, kAttrDeviceName, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrDeviceName);
  if (description.isFatal()) return 1;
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
  const tSSGUID classID = resolveClassIDForDestinationCheck(*this, view, object, description, status);
  if (description.isFatal()) return 1;
  if (status.isFatal() || !isClassSupportedOnPlatform(destination, classID, status)) {
    putFinding(description, kErrorClassNotSupportedOnPlatform, {{kUsageDevice, name}});
    return 1;
  }
  std::int32_t bus = kBusTypeUnknown;
  readCapability(destination, classID, kAttrBusType, bus, status);
  if ((bus == kBusTypePXI || bus == kBusTypePXIExpress) && isSimulated(view, object, status)) {
    for (tAttributeID location : {kAttrPXIChassisNumber, kAttrPXISlotNumber})
      if (!readOnDescription(
              description, [&](tStatus2& into) { view.getAttributeU32(object, location, into); },
              [&] {
                putFinding(description, kErrorPXIPositionInvalid,
                           {{kUsageAttribute, tPropertyID{kAttrBusType}},
                            {kUsageAttribute, tPropertyID{kAttrPXIChassisNumber}},
                            {kUsageAttribute, tPropertyID{kAttrPXISlotNumber}}});
              }))
        return 1;
  }
  std::vector<tString> cards;
  return readOnDescription(
             description,
             [&](tStatus2& into) {
               view.getAttributeStringVtr(object, kAttrTrellixCarrierCards, cards, into);
             },
             [&] { putRequiredMissing(description, kAttrTrellixCarrierCards); })
             ? 0
             : 1;
}

std::uint32_t tStorageSessionClassReaderTrellixCarrier::isInInvalidState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (isNotPresent(view, object) && isOnDiscoverableBus(view, object, status) &&
      view.isZYSGlobalSystemStorage(status)) {
    putFinding(description, kErrorDeviceNotPresentOnDiscoverableBus);
    return 1;
  }
  return checkClassCompatibility(view, object, description, status);
}

void tStorageSessionClassReaderTrellixCarrier::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext context,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  appendMatchingCarriers(view, object, destination, matches, status);
  if (status.isFatal() || matches.empty()) return;
  const std::int32_t selection = static_cast<std::int32_t>(context);
  if (selection == 0 || selection == 1) {
    if (matches.size() == 1) {
      defaultMatch = matches.front();
      return;
    }
    tGUIDList narrowed = matches;
    for (tAttributeID attribute : {kAttrPXIChassisNumber, kAttrPXISlotNumber, kAttrBusAttribute8999,
                                   kAttrBusAttribute9000, kAttrSerialNumber}) {
      keepObjectsWithEqualAttribute(view, object, destination, attribute, narrowed);
      // A single candidate is chosen after the position, after the location and after the serial number.
      const bool stage = attribute == kAttrPXISlotNumber || attribute == kAttrBusAttribute9000 ||
                         attribute == kAttrSerialNumber;
      if (stage && narrowed.size() == 1) {
        defaultMatch = narrowed.front();
        return;
      }
    }
  } else if (selection == 2 || selection == 3) {
    const tString name = readText(view, object, kAttrDeviceName, status);
    for (const tSSGUID& match : matches) {
      tStatus2 own;
      if (readText(destination, match, kAttrDeviceName, own) == name && own.isNotFatal()) {
        defaultMatch = match;
        return;
      }
    }
  }
}

void tStorageSessionClassReaderTrellixCarrier::appendMatchingCarriers(
    const tStorageSessionReaderWithLock& view, const tSSGUID& carrier,
    const tStorageSessionReaderWithLock& destination, tGUIDList& matches, tStatus2& status) const {
  tSSGUID classID;
  resolveClassID(view, carrier, view, classID, status);
  const tCardSlotMap slots = getCardSlotMap(view, carrier, status);
  for (const tSSGUID& candidate : objectsOf(destination, tStorageClass::TrellixCarrier, status)) {
    if (status.isFatal()) return;
    tStatus2 own;
    tSSGUID candidateClass;
    resolveClassID(destination, candidate, destination, candidateClass, own);
    if (own.isFatal() || candidateClass != classID) continue;
    bool matching = isSimulated(destination, candidate, status) != 0;
    if (!matching && !isIVISimulated(destination, candidate)) {
      const tCardSlotMap theirs = getCardSlotMap(destination, candidate, status);
      matching = std::equal(slots.begin(), slots.end(), theirs.begin(), theirs.end());
    } else if (!matching) {
      nQWKVRF100::raise(status, kErrorUnsupported);
    }
    if (matching && status.isNotFatal()) matches.push_back(candidate);
  }
}

void tStorageSessionClassReaderTrellixCarrier::getSupportedClassIDs(const tStorageSessionReaderWithLock&,
                                                                    const tSSGUID&, std::uint32_t,
                                                                    tNameList& productNames,
                                                                    tStatus2& status) const {
  if (status.isNotFatal()) productNames.clear();
}

void tStorageSessionClassReaderTrellixCarrier::appendObjectsAffectedByChangesFirstPass(
    const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed,
    tGUIDSet& affected, tStatus2& status) const {
  if (status.isFatal()) return;
  if (changedClass == tStorageClass::TrellixCard) {
    for (const tSSGUID& card : changed) {
      const tSSGUID carrier = findByName(view, tStorageClass::TrellixCarrier,
                                         readText(view, card, kAttrTrellixCardCarrier, status));
      if (status.isFatal()) return;
      if (!carrier.isNull()) affected.insert(carrier);
    }
  } else if (changedClass == tStorageClass::TrellixDevice) {
    const iStorageSessionClassReader* devices =
        getClassReaderForStorageClass(tStorageClass::TrellixDevice, status);
    for (const tSSGUID& device : changed) {
      tSSGUID carrier;
      devices->getParent(view, device, carrier, status);
      if (status.isFatal()) return;
      if (!carrier.isNull()) affected.insert(carrier);
    }
  }
}

std::uint32_t tStorageSessionClassReaderTrellixCarrier::getNumberOfSlots(
    const tStorageSessionReaderWithLock& view, const tSSGUID& carrier, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  resolveClassID(view, carrier, view, classID, status);
  std::uint32_t slots = 0;
  readCapability(view, classID, kAttrTrellixSlotCount, slots, status);
  return slots;
}

}  // namespace nQWMS100
