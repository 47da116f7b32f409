/*
 * Reads and checks KDM carriers, the chassis that hold KDM modules and are cabled to a device
 * named by one of their attributes. The illegal-state checks test attributes, name, class, cabling
 * and dual-stage slots in turn and stop at the first finding, while the invalid-state check looks
 * for the cabled device and class compatibility. Slot questions first resolve the carrier's class
 * and then read that class's capabilities. Dual-stage and power checks also walk the carrier's
 * children and read the capabilities of each module's class through the host URL. Findings go on
 * description, failures of the questions themselves on status, except in the dual-stage helpers,
 * which put both on the one status they are given.
 */
#include <vector>

#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/kdmNumbers.h"
#include "qwkvra/status/accessories.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/conditioning.h"
#include "qwkvra/status/kdm.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwkvra/usages/accessories.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classReaders/kdmClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/session/storageReports.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using enum tStorageClass;

namespace {

// isInIllegalStateForDestination reports a carrier that holds any attribute outside this list, so
// a new carrier attribute has to be added here before objects may carry it.
constexpr tAttributeID kCarrierAttributes[] = {
    kAttrChassisName,      kAttrKDMCarrierProductType, kAttrKDMCarrierProductNumber,
    kAttrKDMCarrierDevice, kAttrKDMCarrierConnector,   kAttrKDMCarrierSimulated,
    kAttrKDMCarrierType,   kAttrDeviceAttribute12360,  kAttrDeviceAttribute12361,
    kAttrClassGUID};

// Many methods below name these same attributes directly instead of going through this record, so
// a changed id has to be changed there too.
constexpr tHardwareClass kKDMCarrier{
    .storageClass = KDMCarrier,
    .nameAttribute = kAttrChassisName,
    .productTypeAttribute = kAttrKDMCarrierProductType,
    .productNumberAttribute = kAttrKDMCarrierProductNumber,
    .simulationAttribute = kAttrKDMCarrierSimulated,
    .slotAttribute = 0,
    .permitted = kCarrierAttributes,
    .reportKey = kUsageKDMObjectName,
};

/// The product names of the carrier model whose upper slots are second-stage slots, and of the power module.
constexpr std::u16string_view kDualStageCarrierProduct = u"KDM-16D";
// Both names are compared without regard to case, and against the product type of the resolved
// class, not the text stored on the object.
constexpr std::u16string_view kPowerModuleProduct = u"KDM-P5";

// A device reader kept for checkCabledDeviceConnector, which puts its connector questions to it
// directly.
const tStorageSessionClassReaderDevice kDeviceQuestions;

// Missing and unreadable both come back as empty text. Code that must tell them apart, such as the
// chassis name check, reads the attribute itself.
tCaseInsensitiveWString readOrEmpty(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                    tAttributeID attribute) {
  tStatus2 own;
  tCaseInsensitiveWString text;
  view.getAttributeString(object, attribute, text, own);
  return own.isNotFatal() ? text : tCaseInsensitiveWString();
}

// A result of 0 may mean a stored 0, a missing attribute or a failed read; the caller can't tell
// which.
std::uint32_t readOrZero(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                         tAttributeID attribute) {
  tStatus2 own;
  const std::uint32_t value = view.getAttributeU32(object, attribute, own);
  return own.isNotFatal() ? value : 0;
}

/// The class that the reader of the object's storage class gives it.
tSSGUID classOfObject(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) {
  tSSGUID classID;
  view.getClassIDForObject(object, classID, status);
  return status.isFatal() ? tSSGUID{} : classID;
}

// Does nothing once status is fatal, so callers can chain several reads and test the status once
// at the end.
double readDouble(const tURL& url, const tSSGUID& classID, tAttributeID attribute, tStatus2& status) {
  double value = 0;
  if (status.isNotFatal())
    tCapabilitiesAccessor::getClassF64Attribute(url, classID, attribute, value, status);
  return value;
}

std::uint32_t readNumber(const tURL& url, const tSSGUID& classID, tAttributeID attribute, tStatus2& status) {
  std::uint32_t value = 0;
  if (status.isNotFatal())
    tCapabilitiesAccessor::getClassU32Attribute(url, classID, attribute, value, status);
  return value;
}

/// The slot list capability that names the slots taking a module of the slot type; 0 for a type that
/// fits no slot.
tAttributeID slotListFor(std::int32_t slotType) {
  // kKDMSlotTypeAny has no list and would give 0 here, so isModuleTypeSupportedInSlot deals with
  // it before calling.
  switch (slotType) {
    case kKDMSlotType1:
      return kCapKDMSlotsForType1;
    case kKDMSlotType2:
      return kCapKDMSlotsForType2;
    case kKDMSlotType4:
      return kCapKDMSlotsForType4;
    case kKDMSlotType8:
      return kCapKDMSlotsForType8;
    case kKDMSlotType16:
      return kCapKDMSlotsForType16;
    default:
      return 0;
  }
}

/// Puts a dual-stage finding with the slot number that it names (usage 288) on the status.
void putSlotFinding(tStatus2& status, tStatusCode code, std::int64_t slot) {
  putFinding(status, code, {{kUsageSlotNumber, slot}});
}

}  // namespace

const tHardwareClass& tStorageSessionClassReaderKDMCarrier::hardwareClass() const { return kKDMCarrier; }

// The link is by name, not GUID. The result is null when the carrier names no device or when this
// session holds none of that name, and callers test for that.
void tStorageSessionClassReaderKDMCarrier::getCabledDevice(const tStorageSessionReaderWithLock& view,
                                                           const tSSGUID& carrier, tSSGUID& device) const {
  device = findNamedObject(view, Device, readOrEmpty(view, carrier, kAttrKDMCarrierDevice));
}

// Yields at most one object, the cabled device. A named device that isn't in this session is left
// out without an error; checkCarrierDevice is what reports it.
void tStorageSessionClassReaderKDMCarrier::getDependencies(const tStorageSessionReaderWithLock& view,
                                                           const tSSGUID& object, tGUIDList& objects,
                                                           tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  tSSGUID device;
  getCabledDevice(view, object, device);
  if (!device.isNull()) objects.push_back(device);
}

void tStorageSessionClassReaderKDMCarrier::getChildren(const tStorageSessionReaderWithLock& view,
                                                       const tSSGUID& object, tGUIDList& objects,
                                                       tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  appendChildrenByParent(view, object, {KDMModule}, objects, status);
}

// Returns the stored number as it is, so callers compare it with 0 rather than with 1. The status
// argument is ignored: a missing attribute reads as 0.
std::uint32_t tStorageSessionClassReaderKDMCarrier::isSimulated(const tStorageSessionReaderWithLock& view,
                                                                const tSSGUID& object, tStatus2&) const {
  return readOrZero(view, object, kAttrKDMCarrierSimulated);
}

// Runs the destination check with the carrier's own session as destination, then adds the one rule
// that needs the cabled device: both must be simulated or neither. A carrier whose device can't be
// found passes that rule.
std::uint32_t tStorageSessionClassReaderKDMCarrier::isInIllegalState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  // The destination parameter is a non-const reference, so the carrier's own session can serve as
  // destination only through this cast.
  auto& home = const_cast<tStorageSessionReaderWithLock&>(view);
  if (isInIllegalStateForDestination(view, object, home, description, status)) return 1;
  tSSGUID device;
  getCabledDevice(view, object, device);
  if (device.isNull()) return 0;
  if ((view.isSimulated(device, status) != 0) != (isSimulated(view, object, status) != 0)) {
    putFinding(description, kErrorSimulationDiffersFromRelative,
               {{kUsageAttribute, tPropertyID{kAttrKDMCarrierDevice}},
                {kUsageAttribute, tPropertyID{kAttrKDMCarrierSimulated}}});
    return 1;
  }
  return 0;
}

// The tests run in a fixed order and the first finding ends them. The name is read early because
// later findings quote it.
std::uint32_t tStorageSessionClassReaderKDMCarrier::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (holdsAttributeNotPermitted(view, object, kCarrierAttributes, description, status)) return 1;
  if (status.isFatal()) return 0;
  tCaseInsensitiveWString name;
  // Reading onto description makes any failure a finding about the carrier. A missing name is then
  // replaced by the more precise "required attribute" finding, and other read failures stand as
  // they are.
  view.getAttributeString(object, kAttrChassisName, name, description);
  if (isMissing(description)) {
    putRequiredMissing(description, kAttrChassisName);
    return 1;
  }
  if (description.isFatal()) return 1;
  tSSGUID classID;
  if (status.isNotFatal()) resolveClassIDForDestinationCheck(view, object, classID, description, status);
  if (description.isFatal()) return 1;
  // Status is tested on both sides: first so that a class that failed to resolve isn't queried,
  // then because the query itself may fail. Either way the carrier is reported as unsupported.
  if (status.isFatal() || !isClassSupportedOnPlatform(destination, classID, status) || status.isFatal()) {
    putFinding(description, kErrorClassNotSupportedOnPlatform, {{kUsageKDMObjectName, name}});
    return 1;
  }
  if (isNameRefused(view, object, name, kUsageKDMObjectName, description, status)) return 1;
  // A carrier without a connector attribute is checked as if cabled to connector 0, which is a
  // real connector on any device that has one.
  const std::uint32_t connector = readOrZero(view, object, kAttrKDMCarrierConnector);
  const tCaseInsensitiveWString device = readOrEmpty(view, object, kAttrKDMCarrierDevice);
  if (status.isNotFatal())
    checkCabledDeviceConnector(device, connector, view, destination, description, status);
  if (description.isFatal()) return 1;
  std::uint32_t slot = 0;
  // Description doubles as the status here, so a failed read during the slot check makes the
  // carrier illegal just as a pairing finding does. The carrier's name is then added to whichever
  // it was.
  checkDualStageSlots(view, object, slot, description);
  if (description.isNotFatal()) return 0;
  reportWideString(name.view(), kUsageKDMObjectName, description);
  return 1;
}

// A device name that matches nothing is a finding here, whereas the illegal-state check lets it
// pass. The device is tested first, and a finding there skips the class check.
std::uint32_t tStorageSessionClassReaderKDMCarrier::isInInvalidState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  checkCarrierDevice(view, object, view, description, status);
  if (description.isFatal()) return 1;
  return checkClassCompatibility(view, object, description, status);
}

// Matches by chassis name alone, so there is at most one match and it is also the default. No
// match leaves the list empty and defaultMatch null.
void tStorageSessionClassReaderKDMCarrier::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  tCaseInsensitiveWString name;
  view.getAttributeString(object, kAttrChassisName, name, status);
  if (status.isFatal()) return;
  const tSSGUID found = findNamedObject(destination, KDMCarrier, name);
  // When the destination is the session the object came from, the name finds the object itself,
  // which must not count as its own match.
  if (found.isNull() || found == object) return;
  defaultMatch = found;
  matches.push_back(found);
}

void tStorageSessionClassReaderKDMCarrier::appendObjectsAffectedByChanges(
    const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed,
    tGUIDSet& affected, tStatus2& status) const {
  // Carriers depend on nothing but their device, so changes to other storage classes can't affect
  // them.
  if (status.isFatal() || changedClass != Device) return;
  appendAffectedByRelatives(
      view, KDMCarrier, changed, affected,
      [&](const tSSGUID& carrier, tGUIDList& relatives, tStatus2& own) {
        getDependencies(view, carrier, relatives, own);
      },
      status);
}

// A carrier needs the action only if the base reader says so and it names a device; whether that
// device exists isn't looked at.
std::uint32_t tStorageSessionClassReaderKDMCarrier::needsPostSaveAction(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (!tStorageSessionClassReaderBase::needsPostSaveAction(view, object, status)) return 0;
  return readOrEmpty(view, object, kAttrKDMCarrierDevice).empty() ? 0 : 1;
}

std::uint32_t tStorageSessionClassReaderKDMCarrier::getNumberOfCarrierSlots(
    const tStorageSessionReaderWithLock& view, const tSSGUID& carrier, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  getClassIDForObject(view, carrier, classID, status);
  std::uint32_t slots = 0;
  readCapability(view, classID, kCapKDMCarrierSlotCount, slots, status);
  return status.isFatal() ? 0 : slots;
}

// Slots count from 1. The carrier's class must resolve even for kKDMSlotTypeAny, which then
// accepts any non-zero slot without reading a slot list.
bool tStorageSessionClassReaderKDMCarrier::isModuleTypeSupportedInSlot(
    const tStorageSessionReaderWithLock& view, const tSSGUID& carrier, std::int32_t slotType,
    std::uint32_t slot, tStatus2& status) const {
  if (status.isFatal() || slot == 0) return false;
  tSSGUID classID;
  getClassIDForObject(view, carrier, classID, status);
  if (status.isFatal()) return false;
  if (slotType == kKDMSlotTypeAny) return true;
  const tAttributeID list = slotListFor(slotType);
  if (list == 0) return false;
  tStatus2 own;
  std::vector<std::uint32_t> slots;
  readBoolVectorCapability(view, classID, list, slots, own);
  // Slot 1 is entry 0. With the list 1, 0, 1, slot 3 is accepted, slot 2 is refused for its 0, and
  // slot 4 fails the size test. The early return for slot 0 keeps slot - 1 from wrapping.
  return own.isNotFatal() && slot - 1 < slots.size() && slots[slot - 1] != 0;
}

// Derives the class from the product data, then compares it with the class GUID stored on the
// carrier. A stored GUID that differs is a finding; a carrier without one is accepted with the
// derived class.
void tStorageSessionClassReaderKDMCarrier::resolveClassIDForDestinationCheck(
    const tStorageSessionReaderWithLock& view, const tSSGUID& carrier, tSSGUID& classID,
    tStatus2& description, tStatus2& status) const {
  classID = {};
  if (status.isFatal()) return;
  const tCaseInsensitiveWString productType = readOrEmpty(view, carrier, kAttrKDMCarrierProductType);
  const std::uint32_t productNumber = readOrZero(view, carrier, kAttrKDMCarrierProductNumber);
  const std::uint32_t simulated = isSimulated(view, carrier, status);
  if (status.isNotFatal())
    checkDestinationSupportsClass(KDMCarrier, productType, productNumber,
                                  static_cast<std::int32_t>(simulated), view, classID, description, status);
  tStatus2 own;
  tSSGUID stored;
  view.getAttributeGUID(carrier, kAttrClassGUID, stored, own);
  if (own.isNotFatal() && stored != classID) putFinding(description, kErrorProductTypeUnknown);
}

void tStorageSessionClassReaderKDMCarrier::checkCabledDeviceConnector(
    const tCaseInsensitiveWString& deviceName, std::uint32_t connector,
    const tStorageSessionReaderWithLock& view, const tStorageSessionReaderWithLock& destination,
    tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return;
  // Remembers which session the device was found in, because the connector questions below must go
  // to the session that owns the GUID. The carrier's own session takes precedence over the
  // destination.
  const tStorageSessionReaderWithLock* holder = &view;
  tSSGUID device = findNamedObject(view, Device, deviceName);
  if (device.isNull()) {
    holder = &destination;
    device = findNamedObject(destination, Device, deviceName);
  }
  // An unknown device isn't a finding at this point, since without it there are no connectors to
  // check against.
  if (device.isNull()) return;
  const std::uint32_t connectors =
      kDeviceQuestions.getNumberOfConnectorsForAccessories(*holder, device, status);
  // Connectors count from 0: a device with two accepts 0 and 1 and refuses 2. A device with none
  // refuses every number.
  if (connector >= connectors) {
    putFinding(description, kErrorConnectorOutOfRange,
               {{kUsageAttribute, tPropertyID{kAttrKDMCarrierConnector}}, {kUsageConnector, connector}});
    return;
  }
  const std::uint32_t supported =
      status.isNotFatal() ? kDeviceQuestions.getKDMDigitizationSupport(*holder, device, connector, status)
                          : 0;
  // A failed query is reported in the same way as a connector that can't digitize, so the carrier
  // never passes on an unanswered question.
  if (supported == 0 || status.isFatal())
    putFinding(description, kErrorKDMConnectorCannotDigitize,
               {{kUsageAttribute, tPropertyID{kAttrKDMCarrierDevice}}, {kUsageDevice, deviceName}});
}

// The device may be in either session; only a name unknown to both is a finding. An absent or
// unreadable device attribute leaves its read failure on description.
void tStorageSessionClassReaderKDMCarrier::checkCarrierDevice(const tStorageSessionReaderWithLock& view,
                                                              const tSSGUID& carrier,
                                                              const tStorageSessionReaderWithLock& other,
                                                              tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return;
  tCaseInsensitiveWString name;
  view.getAttributeString(carrier, kAttrKDMCarrierDevice, name, description);
  if (description.isFatal()) return;
  if (!findNamedObject(view, Device, name).isNull() || !findNamedObject(other, Device, name).isNull()) return;
  putFinding(description, kErrorReferencedObjectsMissing,
             {{kUsageAttribute, tPropertyID{kAttrKDMCarrierDevice}}, {kUsageDevice, name}});
}

// Checks the slot of each module and stops at the first failure, leaving that module's slot number
// in slot. If the slot number itself can't be read, slot becomes 0. When nothing fails, slot keeps
// the caller's value.
void tStorageSessionClassReaderKDMCarrier::checkDualStageSlots(const tStorageSessionReaderWithLock& view,
                                                               const tSSGUID& carrier, std::uint32_t& slot,
                                                               tStatus2& status) const {
  if (!isDualStageCarrier(view, carrier, status)) return;
  std::vector<tSSGUID> children;
  view.getChildren(carrier, children, status);
  for (const tSSGUID& child : children) {
    if (status.isFatal()) return;
    if (view.getStorageClassForObject(child, status) != KDMModule) continue;
    const std::uint32_t childSlot = view.getAttributeU32(child, kAttrKDMModuleSlot, status);
    if (status.isFatal()) {
      slot = 0;
      return;
    }
    checkDualStageModules(view, carrier, static_cast<std::int32_t>(childSlot), status);
    if (status.isFatal()) slot = childSlot;
  }
}

// Takes an upper slot and pairs it with the slot kStage below it. If kStage were 8, slot 11 would
// pair with slot 3, while slots 8 and 17 would return at once. Pairing rules come from
// capabilities of the modules' classes, and two empty slots are fine.
void tStorageSessionClassReaderKDMCarrier::checkDualStageModules(const tStorageSessionReaderWithLock& view,
                                                                 const tSSGUID& carrier, std::int32_t slot,
                                                                 tStatus2& status) const {
  constexpr auto kStage = static_cast<std::int32_t>(kKDMFirstStageSlots);
  if (status.isFatal() || slot <= kStage || slot > 2 * kStage) return;
  tURL url;
  if (!getHostURL(view, url, status)) return;
  tSSGUID second, first, secondClass, firstClass;
  const bool hasSecond = getModuleForSlot(view, carrier, static_cast<std::uint32_t>(slot), second, status);
  if (hasSecond) secondClass = classOfObject(view, second, status);
  const bool hasFirst =
      getModuleForSlot(view, carrier, static_cast<std::uint32_t>(slot - kStage), first, status);
  if (hasFirst) firstClass = classOfObject(view, first, status);
  if (status.isFatal() || (!hasFirst && !hasSecond)) return;
  const std::int64_t secondReport = slot + 1, firstReport = slot - kStage + 1;
  if (!hasSecond) {
    if (readNumber(url, firstClass, kCapKDMModuleAISupport1, status) != 1)
      putSlotFinding(status, kErrorKDMFirstStageNeedsSecondStage, firstReport);
    return;
  }
  // A second-stage module that pairs needs a first-stage module below it, and one whose class has
  // a non-zero third support value.
  const bool pairs = readNumber(url, secondClass, kCapKDMModuleAISupport2, status) == 1;
  if (pairs) {
    if (!hasFirst)
      putSlotFinding(status, kErrorKDMSecondStageNeedsFirstStage, firstReport);
    else if (readNumber(url, firstClass, kCapKDMModuleAISupport3, status) == 0)
      putFinding(status, kErrorKDMStagesDoNotPair,
                 {{kUsageSlotNumber, secondReport}, {kUsageSlotNumber, firstReport}});
    return;
  }
  // A module in an upper slot that doesn't pair is accepted only if its first support value is 0.
  if (readNumber(url, secondClass, kCapKDMModuleAISupport1, status) != 0)
    putSlotFinding(status, kErrorKDMSecondStageModuleNeedsNone, secondReport);
}

// Returns the first module found in the slot and leaves module untouched when there is none, so
// callers must go by the result.
bool tStorageSessionClassReaderKDMCarrier::getModuleForSlot(const tStorageSessionReaderWithLock& view,
                                                            const tSSGUID& carrier, std::uint32_t slot,
                                                            tSSGUID& module, tStatus2& status) const {
  if (status.isFatal()) return false;
  std::vector<tSSGUID> children;
  view.getChildren(carrier, children, status);
  for (const tSSGUID& child : children) {
    if (status.isFatal()) return false;
    if (view.getStorageClassForObject(child, status) != KDMModule) continue;
    // A module whose slot can't be read is passed over instead of ending the search, and its
    // failure stays out of the caller's status.
    tStatus2 own;
    if (view.getAttributeU32(child, kAttrKDMModuleSlot, own) == slot && own.isNotFatal()) {
      module = child;
      return true;
    }
  }
  return false;
}

// Compares what the power module in the slot supplies with the sum over all other children,
// separately for A and B. Exceeding either one is an overload, while an exact match is not: a
// supply of 2.0 carries demands of 1.5 and 0.5.
bool tStorageSessionClassReaderKDMCarrier::isPowerModuleOverloaded(const tStorageSessionReaderWithLock& view,
                                                                   const tSSGUID& carrier, std::uint32_t slot,
                                                                   tStatus2& status) const {
  if (status.isFatal()) return false;
  tURL url;
  if (!getHostURL(view, url, status)) return false;
  const tSSGUID classID = classOfObject(view, carrier, status);
  std::vector<std::uint32_t> powerSlots;
  readBoolVectorCapability(view, classID, kCapKDMSlotsForType16, powerSlots, status);
  if (status.isFatal()) return false;
  // Asking about a slot that can't take a power module is an error, not a "no". Slot 0 and slots
  // past the list are caught before the index is used.
  if (slot == 0 || slot > powerSlots.size() || powerSlots[slot - 1] != 1) {
    raise(status, kErrorStoreOperationUnsupported);
    return false;
  }
  double capacityA = 0, capacityB = 0, demandA = 0, demandB = 0;
  std::vector<tSSGUID> children;
  view.getChildren(carrier, children, status);
  for (const tSSGUID& child : children) {
    if (status.isFatal()) return false;
    const tSSGUID childClass = classOfObject(view, child, status);
    const double a = readDouble(url, childClass, kCapKDMModuleSupplyA, status);
    const double b = readDouble(url, childClass, kCapKDMModuleSupplyB, status);
    const std::uint32_t childSlot = view.getAttributeU32(child, kAttrKDMModuleSlot, status);
    if (status.isFatal()) return false;
    // The same two capabilities are read for every child: they count as supply for the module in
    // the asked slot and as demand for the rest.
    if (childSlot != slot) {
      demandA += a;
      demandB += b;
      continue;
    }
    tCaseInsensitiveWString product;
    tCapabilitiesAccessor::getClassStringAttribute(url, childClass, kAttrProductType, product, status);
    // With some other product in the slot there is no power module to overload, so the totals
    // gathered so far don't matter.
    if (product != tCaseInsensitiveWString(kPowerModuleProduct)) return false;
    capacityA = a;
    capacityB = b;
  }
  return status.isNotFatal() && (demandA > capacityA || demandB > capacityB);
}

// Decides by the product type of the carrier's resolved class. A failure gives false and stays on
// status, so checkDualStageSlots skips its checks while its caller still sees the error.
bool tStorageSessionClassReaderKDMCarrier::isDualStageCarrier(const tStorageSessionReaderWithLock& view,
                                                              const tSSGUID& carrier,
                                                              tStatus2& status) const {
  if (status.isFatal()) return false;
  const tSSGUID classID = classOfObject(view, carrier, status);
  tURL url;
  if (!getHostURL(view, url, status)) return false;
  tCaseInsensitiveWString product;
  tCapabilitiesAccessor::getClassStringAttribute(url, classID, kAttrProductType, product, status);
  return status.isNotFatal() && product == tCaseInsensitiveWString(kDualStageCarrierProduct);
}

}  // namespace nQWMS100
