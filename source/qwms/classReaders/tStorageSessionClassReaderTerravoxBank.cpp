/*
 * Reads, checks and matches stored TerravoxBank objects, which refer to their device by a stored
 * name and carry a bank number counted from 1. A bank's class comes from its stored class GUID or,
 * without one, from the bank list of the device's class at index number minus 1. The check against
 * a destination goes from the bank's own attributes to its class, then to other banks and the
 * device; the check within one storage builds on it. Findings about a bank go into a description
 * and errors of the operation into status. Several lookups use a status of their own, so that a
 * miss on one object does not end the whole call.
 */
#include <algorithm>

#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/modularChassis.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/modularChassis.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/status/terravox.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwkvra/usages/modularChassis.h"
#include "qwkvra/usages/terravox.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classReaders/terravoxClassReaders.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/storageReports.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;

namespace {

// isInIllegalStateForDestination refuses a bank that holds an attribute outside this list, so a
// new bank attribute has to be entered here before banks carrying it can pass.
constexpr tAttributeID kBankAttributes[] = {
    kAttrDeviceName,           kAttrProductName,       kAttrSerialNumber, kAttrTerravoxBankDeviceName,
    kAttrTerravoxBankSlot,     kAttrSimulated,         kAttrNotPresent,   kAttrDeviceAttribute12360,
    kAttrDeviceAttribute12361, kAttrBootLoaderAddress, kAttrClassGUID};

constexpr tHardwareClass kTerravoxBank{
    .storageClass = tStorageClass::TerravoxBank,
    .nameAttribute = kAttrDeviceName,
    .productTypeAttribute = kAttrProductName,
    .productNumberAttribute = 0,
    .simulationAttribute = kAttrSimulated,
    .slotAttribute = kAttrTerravoxBankSlot,
    .permitted = kBankAttributes,
    .reportKey = kUsageBankName,
};

/// The bag's value, `fallback` when absent; an entry without a value is -50004.
template <class T>
T bagValueOr(const tPropertyBag& properties, tAttributeID id, T fallback, tStatus2& status) {
  // With a fatal status the bag is not searched and the fallback comes back. Callers can therefore
  // read several values in a row and test status once afterwards.
  T value = fallback;
  if (status.isNotFatal() && !properties.findTypedAttribute(id, value, status)) value = fallback;
  return value;
}

/// A finding read from the source into the description: a missing attribute becomes -201039 naming it.
bool readIntoDescription(tStatus2& description, tAttributeID attribute) {
  // The missing case is handled first because it needs the attribute's name in the finding; other
  // fatal errors stay as they were read. True tells the caller that description now holds a
  // finding and the check is over.
  if (isMissing(description)) {
    putRequiredMissing(description, attribute);
    return true;
  }
  return description.isFatal();
}

}  // namespace

const tHardwareClass& tStorageSessionClassReaderTerravoxBank::hardwareClass() const { return kTerravoxBank; }

// The index counts from zero while stored bank numbers count from one, so bank 3 arrives here as
// index 2. A stored number of 0 wraps to 4294967295 in the callers' subtraction, falls outside the
// list and ends in the unsupported error. classID is written only on success.
void tStorageSessionClassReaderTerravoxBank::getBankClassOfDevice(const tStorageSessionReaderWithLock& view,
                                                                  const tString& productType,
                                                                  std::uint32_t index,
                                                                  std::uint32_t simulated, tSSGUID& classID,
                                                                  tStatus2& status) {
  if (status.isFatal()) return;
  tSSGUID deviceClass;
  resolveClassForProduct(tStorageClass::TerravoxDevice, productType, 0, static_cast<std::int32_t>(simulated),
                         view, deviceClass, status);
  tURL url;
  getHostURL(view, url, status);
  std::vector<tSSGUID> banks;
  tCapabilitiesAccessor::getClassGUIDVtrAttribute(url, deviceClass, kAttrTerravoxBankClasses, banks, status);
  if (status.isFatal()) return;
  if (index < banks.size())
    classID = banks[index];
  else
    raise(status, kErrorStoreOperationUnsupported);
}

// A stored class GUID wins outright. Only without one is the class worked out from product type,
// simulation and bank number, which needs all three to be readable.
void tStorageSessionClassReaderTerravoxBank::resolveBankClassID(const tStorageSessionReaderWithLock& view,
                                                                const tSSGUID& bank, tSSGUID& classID,
                                                                tStatus2& status) const {
  if (status.isFatal()) return;
  // Lacking a stored class GUID is an ordinary case that leads to the calculation below, so this
  // read must not mark the caller's status.
  tStatus2 own;
  tSSGUID stored;
  view.getAttributeGUID(bank, kAttrClassGUID, stored, own);
  if (own.isNotFatal()) {
    classID = stored;
    return;
  }
  tString productType;
  view.getAttributeString(bank, kAttrProductName, productType, status);
  if (isMissing(status)) return putRequiredMissing(status, kAttrProductName);
  const std::uint32_t simulated = isSimulated(view, bank, status);
  const std::uint32_t number = view.getAttributeU32(bank, kAttrTerravoxBankSlot, status);
  // If the calculation fails, classID is still overwritten with a default-constructed GUID.
  // Callers have to test status before using it.
  tSSGUID resolved;
  if (status.isNotFatal()) getBankClassOfDevice(view, productType, number - 1, simulated, resolved, status);
  classID = resolved;
}

// Works on a bag that need not belong to a stored bank. Absent values get defaults: an empty
// product type, not simulated and bank 1, which gives index 0. Unlike resolveBankClassID, it takes
// the simulation flag from the bag itself and does not ask a device.
void tStorageSessionClassReaderTerravoxBank::resolveBankClassIDFromProperties(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tSSGUID& classID,
    tStatus2& status) const {
  if (status.isFatal()) return;
  tSSGUID stored;
  if (properties.findTypedAttribute(kAttrClassGUID, stored, status)) {
    classID = stored;
    return;
  }
  const tString productType = bagValueOr(properties, kAttrProductName, tString(), status);
  const std::uint32_t simulated = bagValueOr<std::uint32_t>(properties, kAttrSimulated, 0, status);
  const std::uint32_t number = bagValueOr<std::uint32_t>(properties, kAttrTerravoxBankSlot, 1, status);
  getBankClassOfDevice(view, productType, number - 1, simulated, classID, status);
}

// Works the class out from the product type even when a class GUID is stored, and then compares
// the two. resolveBankClassID would hand back the stored GUID and so could not show a
// disagreement. A bank without a stored GUID passes the comparison.
void tStorageSessionClassReaderTerravoxBank::resolveClassIDForDestinationCheck(
    const tStorageSessionReaderWithLock& view, const tSSGUID& bank, tSSGUID& classID, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return;
  tString productType;
  view.getAttributeString(bank, kAttrProductName, productType, description);
  if (isMissing(description)) return putRequiredMissing(description, kAttrProductName);
  if (description.isFatal()) return;
  const std::uint32_t simulated = isSimulated(view, bank, status);
  const std::uint32_t number = view.getAttributeU32(bank, kAttrTerravoxBankSlot, status);
  if (status.isNotFatal()) getBankClassOfDevice(view, productType, number - 1, simulated, classID, status);
  tStatus2 own;
  tSSGUID stored;
  view.getAttributeGUID(bank, kAttrClassGUID, stored, own);
  if (own.isNotFatal() && stored != classID) putFinding(description, kErrorProductTypeUnknown);
}

void tStorageSessionClassReaderTerravoxBank::getClassIDForObject(const tStorageSessionReaderWithLock& view,
                                                                 const tSSGUID& object, tSSGUID& classID,
                                                                 tStatus2& status) const {
  resolveBankClassID(view, object, classID, status);
}

void tStorageSessionClassReaderTerravoxBank::getClassIDsForProperties(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tGUIDList& classIDs,
    tStatus2& status) const {
  if (status.isFatal()) return;
  classIDs.clear();
  const tString productType = bagValueOr(properties, kAttrProductName, tString(), status);
  getClassIDsForProduct(tStorageClass::TerravoxBank, productType, 0, view, classIDs, status);
  // The banks of one device share its product type but not always their class: a bag that says which
  // bank it is describes that bank's class alone, so that a copy of a bank replaces it in place.
  if (status.isFatal() || classIDs.size() < 2 || !properties.findValue(kAttrTerravoxBankSlot)) return;
  // Narrowing is a refinement only, so it has its own status. If the bank's class cannot be
  // resolved, or is not among the classes of the product, the full list stays. For classes A and B
  // and a bag whose bank resolves to B, the result is B alone.
  tStatus2 resolving;
  tSSGUID bankClass;
  resolveBankClassIDFromProperties(view, properties, bankClass, resolving);
  if (resolving.isNotFatal() && std::find(classIDs.begin(), classIDs.end(), bankClass) != classIDs.end())
    classIDs.assign(1, bankClass);
}

// The link to the device is by name, so a name that matches no device gives a null parent and no
// error. Callers have to test for null; only an unreadable name reaches status.
void tStorageSessionClassReaderTerravoxBank::getParent(const tStorageSessionReaderWithLock& view,
                                                       const tSSGUID& object, tSSGUID& parent,
                                                       tStatus2& status) const {
  if (status.isFatal()) return;
  parent = {};
  tString deviceName;
  view.getAttributeString(object, kAttrTerravoxBankDeviceName, deviceName, status);
  if (status.isNotFatal()) parent = findNamedObject(view, tStorageClass::TerravoxDevice, deviceName);
}

void tStorageSessionClassReaderTerravoxBank::getChildren(const tStorageSessionReaderWithLock& view,
                                                         const tSSGUID& object, tGUIDList& objects,
                                                         tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  appendChildrenByParent(view, object, {tStorageClass::Accessory, tStorageClass::PhysicalChannel}, objects,
                         status);
}

// The device decides for its banks. The bank's own flag counts only when no device of that name is
// found, and an unreadable flag then means not simulated.
std::uint32_t tStorageSessionClassReaderTerravoxBank::isSimulated(const tStorageSessionReaderWithLock& view,
                                                                  const tSSGUID& object,
                                                                  tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID device;
  getParent(view, object, device, status);
  if (status.isFatal()) return 0;
  if (!device.isNull()) return view.isSimulated(device, status);
  tStatus2 own;
  const std::uint32_t simulated = view.getAttributeU32(object, kAttrSimulated, own);
  return own.isNotFatal() && simulated != 0 ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderTerravoxBank::isInIllegalState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  // The view also serves as destination here, and that parameter is not const, hence the cast.
  auto& home = const_cast<tStorageSessionReaderWithLock&>(view);
  // This check has to come first. It reports a bank whose device is not found, so when it passes
  // without error the device looked up below exists in the view.
  if (isInIllegalStateForDestination(view, object, home, description, status)) return 1;
  tSSGUID device;
  getParent(view, object, device, status);
  tString name, deviceName;
  view.getName(object, name, status);
  view.getName(device, deviceName, status);
  if (status.isFatal()) return 0;
  const std::uint32_t bankSimulated = isSimulated(view, object, status);
  if (view.isSimulated(device, status) != bankSimulated && status.isNotFatal()) {
    putFinding(description, kErrorBankSimulationDiffersFromDevice,
               {{kUsageBankName, name}, {kUsageModularChassisName, deviceName}});
    return 1;
  }
  // Presence is compared only in the global system storage; for other storages the check goes
  // straight on to the class comparison.
  if (view.isZYSGlobalSystemStorage(status)) {
    const std::uint32_t bankPresent = nStorageSessionMultiClass::isPresent(view, object, status);
    const std::uint32_t devicePresent = nStorageSessionMultiClass::isPresent(view, device, status);
    if (bankPresent && !devicePresent && status.isNotFatal()) {
      putFinding(description, kErrorDeviceNotPresent,
                 {{kUsageBankName, name}, {kUsageModularChassisName, deviceName}});
      return 1;
    }
    // Reading into a copy keeps a device without this attribute from failing the whole check.
    // Starting from status rather than from an empty one means that an earlier fatal error also
    // skips the finding.
    tStatus2 copy = status;
    const std::uint32_t ready = view.getAttributeU32(device, kAttrNetworkAttribute12228, copy);
    if (bankPresent && !bankSimulated && copy.isNotFatal() && ready == 0) {
      putFinding(description, kErrorRealModuleInUnreadyChassis,
                 {{kUsageBankName, name}, {kUsageModularChassisName, deviceName}});
      return 1;
    }
  }
  // The last test compares the bank's class with the entry its number selects in the device
  // class's bank list.
  tSSGUID deviceClass, bankClass;
  const iStorageSessionClassReader* deviceReader =
      getClassReaderForStorageClass(tStorageClass::TerravoxDevice, status);
  if (deviceReader) deviceReader->getClassIDForObject(view, device, deviceClass, status);
  tURL url;
  getHostURL(view, url, status);
  std::vector<tSSGUID> banks;
  tCapabilitiesAccessor::getClassGUIDVtrAttribute(url, deviceClass, kAttrTerravoxBankClasses, banks, status);
  const std::uint32_t number = view.getAttributeU32(object, kAttrTerravoxBankSlot, status);
  view.getClassIDForObject(object, bankClass, status);
  if (status.isFatal()) return 0;
  // The test for at least 1 must precede the subtraction, as the number is unsigned and 0 would
  // wrap. With two entries in the list, bank 2 is compared with banks[1], and bank 3 fails the
  // bound and gets the finding.
  if (number >= 1 && number - 1 < banks.size() && banks[number - 1] == bankClass) return 0;
  // The finding alone tells the save why; the product types say which bank and device disagree.
  tString bankType, deviceType;
  // The product types serve only the text of the finding. Separate statuses keep an unreadable
  // type from suppressing the finding or the read of the other type.
  tStatus2 own;
  view.getAttributeString(object, kAttrProductName, bankType, own);
  tStatus2 ownDevice;
  view.getAttributeString(device, kAttrProductName, deviceType, ownDevice);
  putFinding(description, kErrorBankClassNotOfDevice,
             {{kUsageBankName, name},
              {kUsageClassName, bankType},
              {kUsageModularChassisName, deviceName},
              {kUsageClassName, deviceType}});
  return 1;
}

// Finds the first bank with the given device name, number and product type, passing over the
// excluded one. The match is null whenever the result is false, and false can also mean a fatal
// status, so callers that treat it as absence have to check status too.
bool tStorageSessionClassReaderTerravoxBank::findMatchingBank(const tStorageSessionReaderWithLock& reader,
                                                              const tSSGUID& excluded,
                                                              const tString& productType,
                                                              const tString& deviceName, std::uint32_t number,
                                                              tSSGUID& match, tStatus2& status) {
  match = {};
  if (status.isFatal()) return false;
  std::vector<tSSGUID> banks;
  reader.appendObjectsForStorageClass(tStorageClass::TerravoxBank, banks, status);
  for (const tSSGUID& bank : banks) {
    if (status.isFatal()) return false;
    if (bank == excluded) continue;
    // Device name and number share one status, so a single test covers both reads. A bank lacking
    // either is skipped and does not end the search.
    tStatus2 own;
    tString otherDevice, otherType;
    reader.getAttributeString(bank, kAttrTerravoxBankDeviceName, otherDevice, own);
    const std::uint32_t otherNumber = reader.getAttributeU32(bank, kAttrTerravoxBankSlot, own);
    if (own.isFatal() || otherDevice != deviceName || otherNumber != number) continue;
    tStatus2 typeStatus;
    reader.getAttributeString(bank, kAttrProductName, otherType, typeStatus);
    if (typeStatus.isNotFatal() && otherType == productType) {
      match = bank;
      return true;
    }
  }
  return false;
}

// Two banks conflict when they name the same device and number, whatever their product types: a
// second bank 1 of the same device is refused even if it is of another type. findMatchingBank, in
// contrast, also asks for an equal type.
bool tStorageSessionClassReaderTerravoxBank::checkDuplicateBank(const tStorageSessionReaderWithLock& view,
                                                                const tSSGUID& object,
                                                                const tString& deviceName,
                                                                std::uint32_t number, tStatus2& description,
                                                                tStatus2& status) {
  if (status.isFatal()) return false;
  std::vector<tSSGUID> banks;
  view.appendObjectsForStorageClass(tStorageClass::TerravoxBank, banks, status);
  for (const tSSGUID& bank : banks) {
    // The bank under check is in the list as well and would otherwise count as its own duplicate.
    if (status.isFatal() || bank == object) continue;
    tStatus2 own;
    tString otherDevice;
    view.getAttributeString(bank, kAttrTerravoxBankDeviceName, otherDevice, own);
    const std::uint32_t otherNumber = view.getAttributeU32(bank, kAttrTerravoxBankSlot, own);
    if (own.isNotFatal() && otherDevice == deviceName && otherNumber == number) {
      putFinding(
          description, kErrorSlotTaken,
          {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrTerravoxBankSlot}}, {kUsageSlotNumber, number}});
      return true;
    }
  }
  return false;
}

// Looks for the device by name, checks the bank number against it and, for a discovered device of
// the destination, asks that the bank already be there. The result lies in description alone.
void tStorageSessionClassReaderTerravoxBank::checkBankOfDevice(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, const tString& productType,
    const tString& deviceName, std::uint32_t number, const tStorageSessionReaderWithLock& destination,
    tStatus2& description, tStatus2& status) {
  if (status.isFatal()) return;
  // The device, in the source or else in the destination.
  tSSGUID device = findNamedObject(view, tStorageClass::TerravoxDevice, deviceName);
  // Set only for a device taken from the destination. When the source holds the device too, the
  // last test below does not apply.
  bool foundBySystem = false;
  const bool inSource = !device.isNull();
  if (!inSource) {
    device = findNamedObject(destination, tStorageClass::TerravoxDevice, deviceName);
    tStatus2 own;
    if (!device.isNull()) foundBySystem = destination.isOSDiscoveredDevice(device, own) != 0;
  }
  if (device.isNull())
    return putFinding(description, kErrorReferencedObjectsMissing,
                      {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrTerravoxBankDeviceName}},
                       {kUsageDevice, deviceName}});
  // The device GUID came from one of the two storages, and its bank count has to be read from that
  // same one.
  const tStorageSessionReaderWithLock& home = inSource ? view : destination;
  const tStorageSessionClassReaderTerravox deviceReader;
  const std::uint32_t count = deviceReader.getNumberOfBanks(home, device, status);
  // For a device with 2 banks, numbers 1 and 2 pass, while 0 and 3 give the finding.
  if (number == 0 || number > count)
    return putFinding(
        description, kErrorBankNumberOutsideDevice,
        {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrTerravoxBankSlot}}, {kUsageSlotNumber, number}});
  tSSGUID match;
  // The search runs only for a discovered device. The status test at the end keeps a failed search
  // from being reported as a missing bank.
  if (foundBySystem &&
      !findMatchingBank(destination, object, productType, deviceName, number, match, status) &&
      status.isNotFatal())
    putFinding(description, kErrorBankMissingOnFoundDevice,
               {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrProductName}}});
}

// The order matters, since each step relies on values the earlier ones established, and a finding
// ends the check. Attributes are read straight into description, because a bank lacking one is
// itself at fault and the call has not failed.
std::uint32_t tStorageSessionClassReaderTerravoxBank::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (holdsAttributeNotPermitted(view, object, kBankAttributes, description, status)) return 1;
  if (status.isFatal()) return 0;

  tString name, deviceName;
  view.getAttributeString(object, kAttrDeviceName, name, description);
  if (readIntoDescription(description, kAttrDeviceName)) return 1;
  view.getAttributeString(object, kAttrTerravoxBankDeviceName, deviceName, description);
  if (readIntoDescription(description, kAttrTerravoxBankDeviceName)) return 1;
  const std::uint32_t number = view.getAttributeU32(object, kAttrTerravoxBankSlot, description);
  if (readIntoDescription(description, kAttrTerravoxBankSlot)) return 1;

  // A bank's name is not free: it has to equal the one made from the device name and number.
  // Changing any of the three alone makes the bank illegal.
  tString expected;
  makeBankName(deviceName, number, expected, status);
  if (status.isNotFatal() && expected != name) {
    // Description is not fatal here, so the reset can drop no more than a non-fatal entry before
    // the finding is raised.
    description = tStatus2();
    raise(description, kErrorBankNameNotFromDevice,
          {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrDeviceName}}});
    return 1;
  }
  tString productType;
  view.getAttributeString(object, kAttrProductName, productType, description);
  if (readIntoDescription(description, kAttrProductName)) return 1;

  tSSGUID classID;
  resolveClassIDForDestinationCheck(view, object, classID, description, status);
  if (description.isFatal()) return 1;
  // Status is tested before and after the platform query. A class that could not be resolved and a
  // query that failed both end in the same finding as an unsupported class.
  if (status.isFatal() || !isClassSupportedOnPlatform(destination, classID, status) || status.isFatal()) {
    putFinding(description, kErrorClassNotSupportedOnPlatform, {{kUsageBankName, name}});
    return 1;
  }
  if (isNameRefused(view, object, name, kUsageBankName, description, status)) return 1;

  if (status.isNotFatal() && checkDuplicateBank(view, object, deviceName, number, description, status))
    return 1;
  if (status.isNotFatal())
    checkBankOfDevice(view, object, productType, deviceName, number, destination, description, status);
  // checkBankOfDevice returns nothing, so its verdict is read from description.
  return description.isFatal() ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderTerravoxBank::isInInvalidState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  return checkPresenceAndClassCompatibility(view, object, description, status);
}

// There is at most one match, and it is also the default, so the selection context has no
// influence. The object is excluded from the search, which keeps it from matching itself when
// source and destination are the same storage.
void tStorageSessionClassReaderTerravoxBank::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  tString productType, deviceName;
  view.getAttributeString(object, kAttrProductName, productType, status);
  view.getAttributeString(object, kAttrTerravoxBankDeviceName, deviceName, status);
  const std::uint32_t number = view.getAttributeU32(object, kAttrTerravoxBankSlot, status);
  tSSGUID match;
  if (findMatchingBank(destination, object, productType, deviceName, number, match, status)) {
    defaultMatch = match;
    matches.push_back(match);
  }
}

// Searches under the given parent's name instead of the bank's stored device name. Bank 2 of one
// device thus finds bank 2 of another, provided the product types agree. A null parent gives a
// null match without error.
void tStorageSessionClassReaderTerravoxBank::getMatchingObjectInDestinationParent(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, const tSSGUID& destinationParent, tSSGUID& match,
    tStatus2& status) const {
  if (status.isFatal()) return;
  match = {};
  if (destinationParent.isNull()) return;
  tString productType, parentName;
  view.getAttributeString(object, kAttrProductName, productType, status);
  destination.getName(destinationParent, parentName, status);
  const std::uint32_t number = view.getAttributeU32(object, kAttrTerravoxBankSlot, status);
  if (status.isNotFatal()) findMatchingBank(destination, {}, productType, parentName, number, match, status);
}

// A bag marked not present, or one whose class cannot be resolved, counts as not discovered. The
// failed class lookup stays in its own status and is no error for the caller.
std::uint32_t tStorageSessionClassReaderTerravoxBank::isOSDiscoveredDevice(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (bagValueOr<std::uint32_t>(properties, kAttrNotPresent, 0, status) != 0 || status.isFatal()) return 0;
  tStatus2 own;
  tSSGUID classID;
  resolveBankClassIDFromProperties(view, properties, classID, own);
  if (own.isFatal()) return 0;
  const std::uint32_t simulated = bagValueOr<std::uint32_t>(properties, kAttrSimulated, 0, status);
  return isOSDiscoveredForClass(view, classID, simulated, status);
}

// Follows the same steps for a stored bank, but the simulation flag comes through isSimulated and
// so from the device when there is one.
std::uint32_t tStorageSessionClassReaderTerravoxBank::isOSDiscoveredDevice(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (status.isFatal() || isNotPresent(view, object)) return 0;
  tStatus2 own;
  tSSGUID classID;
  resolveBankClassID(view, object, classID, own);
  if (own.isFatal()) return 0;
  const std::uint32_t simulated = isSimulated(view, object, status);
  return isOSDiscoveredForClass(view, classID, simulated, status);
}

// Here a class that cannot be resolved is an error for the caller, unlike in isOSDiscoveredDevice.
// The resolving call itself leaves early on a fatal status, so no test is needed before it.
std::uint32_t tStorageSessionClassReaderTerravoxBank::isOnDiscoverableBus(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tStatus2& status) const {
  tSSGUID classID;
  resolveBankClassIDFromProperties(view, properties, classID, status);
  return status.isFatal() ? 0 : isClassOnDiscoverableBus(view, classID, status);
}

std::uint32_t tStorageSessionClassReaderTerravoxBank::isOnDiscoverableBus(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  tSSGUID classID;
  resolveBankClassID(view, object, classID, status);
  return status.isFatal() ? 0 : isClassOnDiscoverableBus(view, classID, status);
}

// The device name has to agree before classes are compared, so an identical bank of another device
// is not compatible. A bag with a bank number may narrow its classes to one, and then only a bank
// of that class fits.
std::uint32_t tStorageSessionClassReaderTerravoxBank::isCompatibleWithProperties(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, const tSSGUID& object,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  tString deviceName, named;
  view.getAttributeString(object, kAttrTerravoxBankDeviceName, deviceName, status);
  properties.findString<kAttrTerravoxBankDeviceName>(named, status);
  if (status.isFatal() || deviceName != named) return 0;
  tSSGUID classID;
  resolveBankClassID(view, object, classID, status);
  tGUIDList classes;
  getClassIDsForProperties(view, properties, classes, status);
  if (status.isFatal()) return 0;
  return std::find(classes.begin(), classes.end(), classID) != classes.end() ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderTerravoxBank::getNumberOfConnectorsForAccessories(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  return readConnectorCount(view, object, status);
}

void tStorageSessionClassReaderTerravoxBank::getSupportedClassIDs(const tStorageSessionReaderWithLock& view,
                                                                  const tSSGUID& object,
                                                                  std::uint32_t connector,
                                                                  tNameList& productNames,
                                                                  tStatus2& status) const {
  readConnectorProducts(view, object, connector, productNames, status);
}

// Banks depend on their device alone here, so changes to other classes are ignored. The relation
// is looked up from each bank to its parent, and a bank whose device is not found adds no
// relative.
void tStorageSessionClassReaderTerravoxBank::appendObjectsAffectedByChanges(
    const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed,
    tGUIDSet& affected, tStatus2& status) const {
  if (status.isFatal() || changedClass != tStorageClass::TerravoxDevice) return;
  appendAffectedByRelatives(
      view, tStorageClass::TerravoxBank, changed, affected,
      [&](const tSSGUID& bank, tGUIDList& relatives, tStatus2& own) {
        tSSGUID device;
        getParent(view, bank, device, own);
        if (own.isNotFatal() && !device.isNull()) relatives.push_back(device);
      },
      status);
}

}  // namespace nQWMS100
