/*
 * Decides whether a device may be stored, whether it is usable as it stands, which objects hang on
 * it and which devices of a destination correspond to it. Much of this starts by resolving the
 * device's class ID and reading that class's capabilities, which settle the bus, the attributes
 * allowed and the dependency rules. The legality check within one store is the destination check
 * run with the view as its own destination, plus a few steps. Matching filters by class and
 * children and then tries to single out one default. Findings about the device go to the
 * description, failures to carry out a check go to the status, and reads that are allowed to fail
 * use a local status.
 */
#include <algorithm>
#include <array>

#include "qwkvra/attributes/deviceFacts.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/storageClasses.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classReaders/hardwareClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/session/storageReports.h"
#include "qwms/utilities/storageNames.h"
#include "qwmuck/parseUtilities.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindHardware;

namespace {

/// The attributes that a device may carry into a destination; a TCP/IP class adds kNetworkAttributes.
constexpr tAttributeID kDeviceAttributes[] = {kAttrDeviceName,
                                              kAttrProductName,
                                              kAttrProductNumber,
                                              kAttrSerialNumber,
                                              kAttrBusType,
                                              kAttrSimulated,
                                              kAttrBusAttribute8999,
                                              kAttrBusAttribute9000,
                                              kAttrPXIChassisNumber,
                                              kAttrPXISlotNumber,
                                              kAttrDeviceDependencies,
                                              kAttrClassGUID,
                                              kAttrNotPresent,
                                              kAttrDeviceAttribute11983,
                                              kAttrDeviceAttribute12360,
                                              kAttrDeviceAttribute12361,
                                              kAttrBootLoaderAddress,
                                              kAttrBootLoaderIdentifier,
                                              kAttrIVISimulated,
                                              kAttrDefaultClass,
                                              kAttrNameListCombinedID,
                                              kAttrStoredDeviceSetting12325,
                                              kAttrStoredDeviceSetting12326,
                                              kAttrStoredDeviceSetting12327,
                                              kAttrStoredDeviceSetting12328,
                                              kAttrStoredDeviceSetting12329,
                                              kAttrStoredDeviceSetting12330,
                                              kAttrStoredDeviceSetting12331};
/// Besides the addresses, the settings that the TCP/IP bus check reads and that adding a network device
/// writes: a device of the driver's own making must be allowed in its own store.
constexpr tAttributeID kNetworkAttributes[] = {
    kAttrNetworkName10891,       kAttrNetworkAddress10892,  kAttrNetworkAddress10893,
    kAttrNetworkNumber10890,     kAttrDeviceAttribute12238, kAttrNetworkAttribute12228,
    kAttrDeviceAttribute12233,   kAttrDeviceAttribute12234, kAttrNetworkAttribute12200,
    kAttrNetworkIdentifier12201, kAttrNetworkAttribute12258};

// The table that hardwareClass() hands out. Its permitted list is the same array from which the
// destination check builds its allowed set, so an attribute added there takes effect in both.
constexpr tHardwareClass kDevice{
    .storageClass = tStorageClass::Device,
    .nameAttribute = kAttrDeviceName,
    .productTypeAttribute = kAttrProductName,
    .productNumberAttribute = kAttrProductNumber,
    .simulationAttribute = kAttrSimulated,
    .slotAttribute = 0,
    .permitted = kDeviceAttributes,
    .reportKey = kUsageDevice,
};

/// An entry of a dependency list that names no object: empty, or enclosed in angle brackets.
bool namesNoObject(const tCaseInsensitiveWString& name) {
  // "<x>" and "<>" name no object, while "Dev1" does. A lone "<" is too short to be a bracketed
  // entry and is treated as a name.
  return name.empty() || (name.size() >= 2 && name[0] == u'<' && name[name.size() - 1] == u'>');
}

// Any failure counts as absent, so an attribute that exists but cannot be read looks the same as
// one that was never stored.
bool isPresentAttribute(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                        tAttributeID attribute) {
  tStatus2 own;
  tValuePtr value;
  view.getAttributeValue(object, attribute, value, own);
  return own.isNotFatal();
}

/// The first of the attributes that the device carries puts -201040 naming it on the description.
bool carriesForbidden(const tStorageSessionReaderWithLock& view, const tSSGUID& device,
                      std::initializer_list<tAttributeID> attributes, tStatus2& description) {
  for (tAttributeID attribute : attributes)
    if (isPresentAttribute(view, device, attribute)) {
      putFinding(description, kErrorAttributeNotPermitted, {{kUsageAttribute, tPropertyID{attribute}}});
      return true;
    }
  return false;
}

/// Reads the string into the description; absent clears it and puts -201039 naming the attribute.
bool requiredOnDescription(const tStorageSessionReaderWithLock& view, const tSSGUID& device,
                           tAttributeID attribute, tStatus2& description) {
  // The read goes straight onto the description, so a failure other than absence, such as a wrong
  // type, stays there and also yields false. The description must not be fatal on entry, or an
  // older error would be taken for this attribute's.
  tCaseInsensitiveWString value;
  view.getAttributeString(device, attribute, value, description);
  if (isMissing(description)) putRequiredMissing(description, attribute);
  return description.isNotFatal();
}

}  // namespace

const tHardwareClass& tStorageSessionClassReaderDevice::hardwareClass() const { return kDevice; }

void tStorageSessionClassReaderDevice::getDependencies(const tStorageSessionReaderWithLock& view,
                                                       const tSSGUID& object, tGUIDList& objects,
                                                       tStatus2& status) const {
  if (status.isFatal()) return;
  // The list is emptied first, so the caller gets only this device's dependencies, unlike the
  // channel reader, which appends.
  objects.clear();
  tSSGUID classID;
  getClassIDForObject(view, object, classID, status);
  // Preset to the value for which the method returns no dependencies. The capability's read error
  // stays on a local status, so a class without it does not fail the query.
  std::int32_t scheme = kCapabilityValue15981;
  tStatus2 own;
  readCapability(view, classID, kAttrCapability12300, scheme, own);
  if (status.isFatal() || scheme == kCapabilityValue15981) return;
  tStatus2 listStatus;
  std::vector<tCaseInsensitiveWString> names;
  view.getAttributeStringVtr(object, kAttrDeviceDependencies, names, listStatus);
  objects.reserve(objects.size() + names.size());
  for (const tCaseInsensitiveWString& name : names) {
    if (namesNoObject(name)) continue;
    // A name that cannot be found is skipped without an error. The result may be shorter than the
    // stored list, and positions in the two do not correspond.
    tStatus2 lookUp;
    tSSGUID device;
    view.getObjectGUIDFromName(tStorageClass::Device, name, device, lookUp);
    if (lookUp.isNotFatal()) objects.push_back(device);
  }
}

void tStorageSessionClassReaderDevice::getChildren(const tStorageSessionReaderWithLock& view,
                                                   const tSSGUID& object, tGUIDList& objects,
                                                   tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  appendChildrenByParent(view, object, {tStorageClass::Accessory, tStorageClass::PhysicalChannel}, objects,
                         status);
}

// Has the destination resolve the device's product type, number and simulation state to a class
// ID, which is returned for the checks that follow. A problem with the class itself lands on the
// description.
void tStorageSessionClassReaderDevice::checkClassInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    const tStorageSessionReaderWithLock& destination, tSSGUID& classID, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return;
  tCaseInsensitiveWString productType;
  tStatus2 typeStatus, numberStatus;
  view.getAttributeString(object, kAttrProductName, productType, typeStatus);
  // An absent type or number is replaced by an empty string or 0, so the class check decides what
  // to report and not the read.
  if (typeStatus.isFatal()) productType.clear();
  std::uint32_t productNumber = view.getAttributeU32(object, kAttrProductNumber, numberStatus);
  if (numberStatus.isFatal()) productNumber = 0;
  const std::uint32_t simulated = isSimulatedOrIVISimulated(view, object, status);
  if (status.isNotFatal())
    checkDestinationSupportsClass(tStorageClass::Device, productType, productNumber,
                                  static_cast<std::int32_t>(simulated), destination, classID, description,
                                  status);
  tStatus2 own;
  tSSGUID stored;
  view.getAttributeGUID(object, kAttrClassGUID, stored, own);
  // The stored class GUID is optional, but if the device has one it must equal the class just
  // resolved.
  if (own.isNotFatal() && stored != classID) putFinding(description, kErrorProductTypeUnknown);
}

// Runs its checks in a fixed order and returns 1 at the first finding. The class comes first
// because its ID gives the bus, and the bus decides which attributes are allowed, required or
// forbidden further down. The status stands apart from the result, so callers have to look at
// both.
std::uint32_t tStorageSessionClassReaderDevice::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  checkClassInDestination(view, object, destination, classID, description, status);
  if (description.isFatal()) return 1;
  std::int32_t bus = kBusTypeUnknown;
  // The bus is read on a copy of the status: a class without a readable bus type is treated as
  // being on an unknown bus, not as a failure. It then takes the branches that forbid network, PCI
  // and PXI attributes.
  tStatus2 busStatus = status;
  readCapability(destination, classID, kAttrBusType, bus, busStatus);
  if (busStatus.isFatal()) bus = kBusTypeUnknown;
  {
    tPropertyBag properties;
    view.getProperties(object, properties, status);
    // Built anew for each call because the network attributes join only when the destination's
    // class is on TCP/IP.
    std::vector<tAttributeID> allowed(kDeviceAttributes, std::end(kDeviceAttributes));
    if (bus == kBusTypeTCPIP)
      allowed.insert(allowed.end(), std::begin(kNetworkAttributes), std::end(kNetworkAttributes));
    if (status.isNotFatal() && description.isNotFatal())
      checkOnlyAllowedAttributes(properties, allowed, description);
    if (description.isFatal()) return 1;
  }
  tCaseInsensitiveWString name;
  view.getAttributeString(object, kAttrDeviceName, name, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrDeviceName);
  if (description.isFatal()) return 1;
  // The two kinds of simulation exclude each other. The hardware naming rules apply only in the
  // other branch, so the name of an IVI-simulated device is not checked against them.
  if (isIVISimulated(view, object)) {
    if (isSimulated(view, object, status)) {
      putFinding(description, kErrorBothSimulations, {{kUsageDevice, name}});
      return 1;
    }
  } else {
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
  // If support cannot be determined, because the status is fatal, the class is handled as
  // unsupported: an open question refuses the device.
  if (!isClassSupportedOnPlatform(destination, classID, status) || status.isFatal()) {
    putFinding(description, kErrorClassNotSupportedOnPlatform, {{kUsageDevice, name}});
    return 1;
  }
  checkDependencyConfiguration(view, classID, object, destination, description, status);
  if (description.isFatal()) return 1;
  if (status.isNotFatal())
    checkUniqueIdentifierInDestination(view, classID, object, destination, description, status);
  if (description.isFatal()) return 1;
  if (bus != kBusTypeTCPIP) {
    // Only a simulated PXI or PXI Express device has to state its chassis and slot; for a real one
    // their absence is no finding.
    if ((bus == kBusTypePXI || bus == kBusTypePXIExpress) &&
        isSimulatedOrIVISimulated(view, object, status)) {
      for (tAttributeID location : {kAttrPXIChassisNumber, kAttrPXISlotNumber}) {
        // The value is discarded; the read is there to bring an absent or mistyped attribute to
        // light on the description.
        view.getAttributeU32(object, location, description);
        if (isMissing(description)) {
          // The plain error for a missing attribute gives way to one that names the bus type,
          // chassis and slot together. Other read errors keep their own code and are caught by the
          // test below.
          nQWKVRF100::clearStatus(description);
          raise(description, kErrorPXIPositionInvalid,
                {{kUsageAttribute, tPropertyID{kAttrBusType}},
                 {kUsageAttribute, tPropertyID{kAttrPXIChassisNumber}},
                 {kUsageAttribute, tPropertyID{kAttrPXISlotNumber}}});
        }
        if (description.isFatal()) return 1;
      }
    }
    if (carriesForbidden(view, object,
                         {kAttrNetworkName10891, kAttrNetworkAddress10892, kAttrNetworkAddress10893,
                          kAttrNetworkNumber10890},
                         description))
      return 1;
  } else {
    // The network number is not in this list: a TCP/IP device may carry it or leave it out, while
    // on any other bus its presence is refused.
    for (tAttributeID required : {kAttrNetworkName10891, kAttrNetworkAddress10892, kAttrNetworkAddress10893})
      if (!requiredOnDescription(view, object, required, description)) return 1;
  }
  // With the test after it, this ties location attributes to their bus: a PXI device may carry
  // chassis and slot but not 8999 or 9000, a PCI device the reverse, and a device on neither bus
  // none of the four.
  if (bus != kBusTypePCI && bus != kBusTypePCIExpress &&
      carriesForbidden(view, object, {kAttrBusAttribute8999, kAttrBusAttribute9000}, description))
    return 1;
  if (bus != kBusTypePXI && bus != kBusTypePXIExpress &&
      carriesForbidden(view, object, {kAttrPXIChassisNumber, kAttrPXISlotNumber}, description))
    return 1;
  // A check that left an error on the description (a value of the wrong type among them) makes it illegal.
  return description.isFatal() ? 1 : 0;
}

// Compares what the destination's class says about dependencies with what the device stores. The
// capabilities must first agree among themselves; the scheme then picks the rules. There are three
// accepted cases: a class that takes no dependencies, the scheme 15981, and dependent devices. Any
// other scheme is refused.
void tStorageSessionClassReaderDevice::checkDependencyConfiguration(
    const tStorageSessionReaderWithLock& view, const tSSGUID& classID, const tSSGUID& object,
    const tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return;
  std::uint32_t takesDependencies = 0;
  readCapability(destination, classID, kAttrHasNameList, takesDependencies, status);
  std::int32_t scheme = kCapabilityValue15981;
  // This capability may be absent, and its absence is itself information, so the read works on a
  // copy and its outcome is kept as a flag.
  tStatus2 schemeStatus = status;
  readCapability(destination, classID, kAttrCapability12300, scheme, schemeStatus);
  const bool schemeRead = schemeStatus.isNotFatal();
  if (status.isFatal()) return;
  // The flag and the scheme must come together. A nonzero flag without a readable scheme, or a
  // zero flag with one, is a contradiction in the class and ends the check.
  if (takesDependencies != 0 && !schemeRead) return putFinding(description, kErrorStoreOperationUnsupported);
  if (takesDependencies == 0 && schemeRead) return putFinding(description, kErrorStoreOperationUnsupported);
  tSSGUID compatibility;
  tStatus2 compatibilityStatus = status;
  readCapability(destination, classID, kAttrCapability12301, compatibility, compatibilityStatus);
  const bool compatibilityRead = compatibilityStatus.isNotFatal();
  const bool hasList = isPresentAttribute(view, object, kAttrDeviceDependencies);
  const bool hasDefault = isPresentAttribute(view, object, kAttrDefaultClass);
  const bool hasCompanion = isPresentAttribute(view, object, kAttrNameListCombinedID);
  // A class that takes no dependencies must not declare a compatibility capability, and the device
  // must store no list, default class or companion. A violation by the first two is reported
  // against the dependency list attribute.
  if (takesDependencies == 0) {
    if (compatibilityRead || hasList)
      return putFinding(description, kErrorAttributeNotPermitted,
                        {{kUsageAttribute, tPropertyID{kAttrDeviceDependencies}}});
    if (hasDefault || hasCompanion) return putFinding(description, kErrorStoreOperationUnsupported);
    return;
  }
  // Under this scheme a stored list is tolerated, and getDependencies returns nothing for it, but
  // the compatibility extras are refused.
  if (scheme == kCapabilityValue15981) {
    if (compatibilityRead || hasDefault || hasCompanion)
      putFinding(description, kErrorStoreOperationUnsupported);
    return;
  }
  if (scheme != kDependencySchemeDependentDevices)
    return putFinding(description, kErrorStoreOperationUnsupported);
  // Up to here an unreadable compatibility capability was acceptable. For dependent devices it is
  // required, so its error now becomes a finding.
  if (description.isNotFatal()) merge(description, compatibilityStatus);
  // Each with a status of its own: an absent compatibility class must not hide a stored companion.
  tStatus2 defaultStatus, companionStatus;
  tSSGUID defaultClass, companion;
  view.getAttributeGUID(object, kAttrDefaultClass, defaultClass, defaultStatus);
  view.getAttributeGUID(object, kAttrNameListCombinedID, companion, companionStatus);
  // The two GUIDs come as a pair: both set or both empty passes, one without the other is refused.
  if ((defaultClass == tSSGUID{}) != (companion == tSSGUID{}))
    return putFinding(description, kErrorStoreOperationUnsupported);
  if (defaultClass != tSSGUID{}) {
    // What counts is that the query succeeds, not the flag it returns. Failing to get the host URL
    // lands on the same status and refuses the device too.
    std::uint32_t flag = 0;
    tStatus2 query;
    tURL url;
    getHostURL(destination, url, query);
    tCapabilitiesAccessor::getSDCIsCompatibilityFromClass(url, defaultClass, flag, query);
    if (query.isFatal()) return putFinding(description, kErrorStoreOperationUnsupported);
  }
  tCaseInsensitiveWString ownName;
  view.getName(object, ownName, status);
  tStatus2 listStatus;
  std::vector<tCaseInsensitiveWString> names;
  view.getAttributeStringVtr(object, kAttrDeviceDependencies, names, listStatus);
  // Entries are checked for form only, not for existence. For a device named "Dev1" the list
  // "<x>", "Dev2" passes, while an entry "Dev1" is refused because a device cannot depend on
  // itself. An absent list has no entries and passes.
  for (const tCaseInsensitiveWString& entry : names) {
    tStatus2 check;
    if (!namesNoObject(entry)) checkName(entry.view(), kNameKindHardware, check);
    if (check.isFatal() || entry == ownName)
      return putFinding(description, kErrorAttributeNotPermitted,
                        {{kUsageAttribute, tPropertyID{kAttrDeviceDependencies}}});
  }
}

// Reports a device whose boot loader identifier is already used by another device of the
// destination. It compares against the devices one by one and stops at the first clash.
void tStorageSessionClassReaderDevice::checkUniqueIdentifierInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& classID, const tSSGUID& object,
    const tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return;
  std::int32_t scheme = kIdentifierSchemeNone;
  tStatus2 schemeStatus = status;
  readCapability(destination, classID, kAttrCapability12411, scheme, schemeStatus);
  // Only these two schemes call for a unique identifier. With any other value, or a class without
  // the capability, nothing is compared.
  if (schemeStatus.isFatal() || (scheme != kIdentifierSchemeUnique16041 && scheme != kCapabilityValue16042))
    return;
  tStatus2 own;
  tCaseInsensitiveWString identifier;
  view.getAttributeString(object, kAttrBootLoaderIdentifier, identifier, own);
  // A device without an identifier cannot clash, so absence and an empty string both pass.
  if (own.isFatal() || identifier.empty()) return;
  tGUIDList devices;
  destination.appendObjectsForStorageClass(tStorageClass::Device, devices, status);
  for (const tSSGUID& device : devices) {
    // When the destination is the device's own store, the device is in the list as well and would
    // clash with itself.
    if (device == object) continue;
    tStatus2 theirs;
    tCaseInsensitiveWString value;
    destination.getAttributeString(device, kAttrBootLoaderIdentifier, value, theirs);
    // Empty identifiers are left out on this side too, so devices that have none are never in
    // conflict with each other.
    if (theirs.isNotFatal() && !value.empty() && value == identifier)
      return putFinding(description, kErrorDeviceIdentifierInUse);
  }
}

// Runs the destination check with the view in both roles, then adds what matters only in the
// device's own store: recording the resolved class and deciding whether IVI simulation is allowed.
std::uint32_t tStorageSessionClassReaderDevice::isInIllegalState(const tStorageSessionReaderWithLock& view,
                                                                 const tSSGUID& object, tStatus2& description,
                                                                 tStatus2& status) const {
  if (status.isFatal()) return 0;
  // The destination check takes a non-const reader, hence the cast. The same reference is later
  // tested for being a writer.
  auto& home = const_cast<tStorageSessionReaderWithLock&>(view);
  if (isInIllegalStateForDestination(view, object, home, description, status)) return 1;
  // Resolved again because the destination check keeps its class ID to itself, and both steps
  // below need it.
  tSSGUID classID;
  checkClassInDestination(view, object, view, classID, description, status);
  if (description.isFatal()) return 1;
  // During a save the view is the saving writer: the device keeps the class it resolved to.
  if (auto* writer = dynamic_cast<tStorageSessionWriterWithLock*>(&home); writer && status.isNotFatal())
    writer->setAttributeGUID(object, kAttrClassGUID, classID, status);
  // From here only IVI-simulated devices are concerned. They pass if their class has flag 12179
  // set; a flag that cannot be read, or a status already fatal, leads to the finding.
  if (!isIVISimulated(view, object)) return 0;
  if (status.isNotFatal() && getClassBool12179(view, classID, status)) return 0;
  putFinding(description, kErrorIVISimulationNotAllowed, {{kUsageAttribute, tPropertyID{kAttrIVISimulated}}});
  return 1;
}

std::uint32_t tStorageSessionClassReaderDevice::isInInvalidState(const tStorageSessionReaderWithLock& view,
                                                                 const tSSGUID& object, tStatus2& description,
                                                                 tStatus2& status) const {
  if (status.isFatal()) return 0;
  // All three conditions must hold: the device is marked as not present, its bus is discoverable,
  // and the view counts as system storage for checks. Otherwise being absent is no finding, and
  // class compatibility alone decides.
  if (isNotPresent(view, object) && isOnDiscoverableBus(view, object, status) &&
      view.isSystemStorageForChecks(status)) {
    putFinding(description, kErrorDeviceNotPresentOnDiscoverableBus);
    return 1;
  }
  return checkClassCompatibility(view, object, description, status);
}

// Tells whether the candidate could stand in for the device as far as children go. Each child of
// the source on an OS-discoverable bus needs a present and compatible child on the candidate.
// Extra children there do not matter, and one of them may serve several source children, because
// no pairing is kept. A source without such children matches.
std::uint32_t tStorageSessionClassReaderDevice::haveMatchingChildren(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    const tStorageSessionReaderWithLock& destination, const tSSGUID& candidate, tStatus2& status) const {
  // IVI simulation on either side is an error and not a mismatch. It lands on the caller's status,
  // so appendMatchingDevices stops before its next candidate.
  if (isIVISimulated(view, object) || isIVISimulated(destination, candidate)) {
    raise(status, kErrorUnsupported);
    return 0;
  }
  // A simulated candidate is accepted without comparing children.
  if (isSimulated(destination, candidate, status)) return 1;
  tGUIDList children;
  view.getChildren(object, children, status);
  for (const tSSGUID& child : children) {
    if (status.isFatal()) return 0;
    // A child on another kind of bus is not held against the candidate.
    if (!view.isOnOSDiscoverableBus(child, status)) continue;
    tGUIDList theirs;
    getChildren(destination, candidate, theirs, status);
    if (theirs.empty()) return 0;
    tPropertyBag properties;
    view.getProperties(child, properties, status);
    const bool matched = std::any_of(theirs.begin(), theirs.end(), [&](const tSSGUID& other) {
      // The status is fresh for each candidate child, so a failure on one does not keep the next
      // from matching.
      tStatus2 own;
      const tStorageClass otherClass = destination.getStorageClassForObject(other, own);
      return isPresent(destination, other, own) &&
             getClassReaderForStorageClass(otherClass, own)
                 ->isCompatibleWithProperties(destination, properties, other, own);
    });
    if (!matched) return 0;
  }
  return status.isNotFatal() ? 1 : 0;
}

// Picks at most one of the matches and leaves `defaultMatch` untouched when none stands out.
// Contexts 0 and 1 narrow the matches by location and serial number. Contexts 2 and 3 compare the
// device name and then, for TCP/IP devices only, the network identity. Other contexts select
// nothing.
void tStorageSessionClassReaderDevice::selectDefaultMatch(const tStorageSessionReaderWithLock& view,
                                                          const tSSGUID& object, std::int32_t context,
                                                          const tStorageSessionReaderWithLock& destination,
                                                          const tGUIDList& matches, tSSGUID& defaultMatch,
                                                          tStatus2& status) const {
  if (matches.empty() || status.isFatal()) return;
  const std::int32_t bus = getBusType(view, object, status);
  if (context == 0 || context == 1) {
    // In these contexts a sole match is taken without looking at its attributes. In contexts 2 and
    // 3 even a sole match has to agree on the name or the network identity.
    if (matches.size() == 1) {
      defaultMatch = matches.front();
      return;
    }
    // One copy narrowed step by step: the PXI position, then the PCI location, then the serial number.
    constexpr tAttributeID kNarrowing[][2] = {{kAttrPXIChassisNumber, kAttrPXISlotNumber},
                                              {kAttrBusAttribute8999, kAttrBusAttribute9000},
                                              {kAttrSerialNumber, 0}};
    // The narrowing is cumulative: each step works on what the previous one left. If three matches
    // shrink to two by location, the serial number is compared between those two only. When no
    // step leaves exactly one, there is no default.
    tGUIDList narrowed = matches;
    for (const auto& attributes : kNarrowing) {
      for (tAttributeID attribute : attributes)
        if (attribute != 0) keepObjectsWithEqualAttribute(view, object, destination, attribute, narrowed);
      if (narrowed.size() == 1) {
        defaultMatch = narrowed.front();
        return;
      }
    }
    return;
  }
  if (context != 2 && context != 3) return;
  tCaseInsensitiveWString name;
  view.getAttributeString(object, kAttrDeviceName, name, status);
  for (const tSSGUID& match : matches) {
    tStatus2 own;
    tCaseInsensitiveWString theirs;
    destination.getAttributeString(match, kAttrDeviceName, theirs, own);
    // The first match in list order wins, so the order of `matches` decides between equal names.
    if (own.isNotFatal() && theirs == name) {
      defaultMatch = match;
      return;
    }
  }
  if (bus != kBusTypeTCPIP) return;
  tStatus2 own;
  tCaseInsensitiveWString network;
  view.getAttributeString(object, kAttrNetworkName10891, network, own);
  for (const tSSGUID& match : matches) {
    // Starts from the outcome of the source's read. If the source has no network name, this status
    // is already fatal and no match is accepted, so two absent names never count as equal.
    tStatus2 theirsStatus = own;
    tCaseInsensitiveWString theirs;
    destination.getAttributeString(match, kAttrNetworkName10891, theirs, theirsStatus);
    if (theirsStatus.isNotFatal() && theirs == network) {
      defaultMatch = match;
      return;
    }
  }
  tStatus2 sourceStatus;
  // The last resort needs both the serial number and the network number. One status covers the two
  // reads, so a source lacking either gets no default.
  const std::uint32_t serial = view.getAttributeU32(object, kAttrSerialNumber, sourceStatus);
  const std::uint32_t number = view.getAttributeU32(object, kAttrNetworkNumber10890, sourceStatus);
  if (sourceStatus.isFatal()) return;
  for (const tSSGUID& match : matches) {
    tStatus2 theirs;
    // The status is tested last, after both reads have run, so a number returned by a failed read
    // cannot produce a match.
    if (destination.getAttributeU32(match, kAttrSerialNumber, theirs) == serial &&
        destination.getAttributeU32(match, kAttrNetworkNumber10890, theirs) == number &&
        theirs.isNotFatal()) {
      defaultMatch = match;
      return;
    }
  }
}

// Appends the destination's devices that could replace the source. A candidate must resolve to one
// of the classes found for the source, have matching children and, if the source is a simulated
// TCP/IP device, be simulated itself.
void tStorageSessionClassReaderDevice::appendMatchingDevices(const tStorageSessionReaderWithLock& view,
                                                             const tSSGUID& object,
                                                             const tStorageSessionReaderWithLock& destination,
                                                             tGUIDList& matches, tStatus2& status) const {
  if (status.isFatal()) return;
  tGUIDList classes;
  getClassIDsForObject(view, object, destination, classes, status);
  if (classes.empty() || status.isFatal()) return;
  // A simulated network device stands for no device on the network: it matches simulated ones only.
  const bool simulatedNetworkSource =
      getBusType(view, object, status) == kBusTypeTCPIP && isSimulated(view, object, status);
  // Nothing here leaves out the source itself, so when both readers show the same store it is
  // among the candidates.
  tGUIDList candidates;
  destination.appendObjectsForStorageClass(tStorageClass::Device, candidates, status);
  for (const tSSGUID& candidate : candidates) {
    if (status.isFatal()) return;
    // A candidate whose class cannot be resolved is passed over; the local status keeps it from
    // ending the search for the others.
    tStatus2 own;
    tSSGUID classID;
    resolveClassID(destination, candidate, destination, classID, own);
    if (own.isFatal() || std::find(classes.begin(), classes.end(), classID) == classes.end()) continue;
    if (!haveMatchingChildren(view, object, destination, candidate, status)) continue;
    if (simulatedNetworkSource && !isSimulated(destination, candidate, status)) continue;
    matches.push_back(candidate);
  }
}

void tStorageSessionClassReaderDevice::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext context,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  // Both outputs are reset before the search, so finding nothing shows as an empty list and an
  // empty GUID.
  matches.clear();
  defaultMatch = {};
  appendMatchingDevices(view, object, destination, matches, status);
  // The context goes on as a plain integer that selectDefaultMatch compares with 0 to 3, so the
  // numeric values of the enumeration matter.
  selectDefaultMatch(view, object, static_cast<std::int32_t>(context), destination, matches, defaultMatch,
                     status);
}

// The bus comes from the capabilities of the device's class, not from the bus attribute stored on
// the device. A class that cannot be resolved leaves its error on the status, while a missing
// capability only gives the unknown bus.
std::int32_t tStorageSessionClassReaderDevice::getBusType(const tStorageSessionReaderWithLock& view,
                                                          const tSSGUID& object, tStatus2& status) const {
  if (status.isFatal()) return kBusTypeUnknown;
  tSSGUID classID;
  resolveClassID(view, object, view, classID, status);
  std::int32_t bus = kBusTypeUnknown;
  tStatus2 own = status;
  readCapability(view, classID, kAttrBusType, bus, own);
  return own.isNotFatal() ? bus : kBusTypeUnknown;
}

std::uint32_t tStorageSessionClassReaderDevice::getNumberOfConnectorsForAccessories(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  return readConnectorCount(view, object, status);
}

void tStorageSessionClassReaderDevice::getSupportedClassIDs(const tStorageSessionReaderWithLock& view,
                                                            const tSSGUID& object, std::uint32_t connector,
                                                            tNameList& productNames, tStatus2& status) const {
  readConnectorProducts(view, object, connector, productNames, status);
}

// Shared by the queries about a single connector. The capability is a vector indexed by connector,
// counted from 0. With entries 1, 0 the connector 0 gives 1 and connector 1 gives 0; connector 2
// lies past the end and also gives 0.
std::uint32_t tStorageSessionClassReaderDevice::_connectorEntry(const tStorageSessionReaderWithLock& view,
                                                                const tSSGUID& object,
                                                                tAttributeID capability,
                                                                std::uint32_t connector,
                                                                tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  resolveClassID(view, object, view, classID, status);
  std::vector<std::uint32_t> entries;
  // Working on a copy lets a class without the capability mean no support. If the class could not
  // be resolved, the copy is fatal as well and the result is 0, with the error still on the
  // caller's status.
  tStatus2 own = status;
  readBoolVectorCapability(view, classID, capability, entries, own);
  return own.isNotFatal() && connector < entries.size() ? entries[connector] : 0;
}

std::uint32_t tStorageSessionClassReaderDevice::getLMBRCommunicationSupport(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  // Takes no connector from the caller and answers from entry 0, whatever the other entries say.
  return _connectorEntry(view, object, kAttrConnectorCapability10849, 0, status);
}

std::uint32_t tStorageSessionClassReaderDevice::getLMBRDigitizationSupport(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, std::uint32_t connector,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  resolveClassID(view, object, view, classID, status);
  // This capability holds signed integers and not a bool vector, so _connectorEntry cannot read
  // it. The bounds check and the fallback to 0 follow the same rule.
  std::vector<std::int32_t> entries;
  tStatus2 own = status;
  readCapability(view, classID, kCapLMBRDigitization, entries, own);
  return own.isNotFatal() && connector < entries.size() ? static_cast<std::uint32_t>(entries[connector]) : 0;
}

std::uint32_t tStorageSessionClassReaderDevice::getKDMDigitizationSupport(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, std::uint32_t connector,
    tStatus2& status) const {
  return _connectorEntry(view, object, kAttrConnectorCapability10868, connector, status);
}

std::uint32_t tStorageSessionClassReaderDevice::getTedsCommunicationSupport(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, std::uint32_t connector,
    tStatus2& status) const {
  return _connectorEntry(view, object, kAttrTEDSConnectors, connector, status);
}

std::int32_t tStorageSessionClassReaderDevice::getQLNKCableSupport(const tStorageSessionReaderWithLock& view,
                                                                   const tSSGUID& object,
                                                                   tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  resolveClassID(view, object, view, classID, status);
  std::int32_t support = 0;
  tStatus2 own = status;
  readCapability(view, classID, kAttrQLNKProperty10846, support, own);
  // A class without the capability gives 0 and no error, so a caller cannot tell it from a class
  // that states 0.
  return own.isNotFatal() ? support : 0;
}

}  // namespace nQWMS100
