/*
 * Answers questions about stored objects of class TerravoxDevice: which banks lie below a device,
 * whether it may stand in a given storage, which destination devices match it and how many banks
 * its class has. The state checks end in helpers outside the class, fed by one list of permitted
 * attributes. Matching takes two steps, first collecting candidates of equal product type and then
 * choosing a default among them. Reading errors travel in a running status that the methods test
 * before working on, while findings about the object itself go into a separate description.
 */
#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/modularChassis.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classReaders/modularClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classReaders/tIllegalStateCheckBus.h"
#include "qwms/classReaders/terravoxClassReaders.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::raise;

namespace {

// One list serves both the descriptor below and the check in isInIllegalStateForDestination, so a
// change here reaches both.
constexpr tAttributeID kTerravoxAttributes[] = {kAttrDeviceName,
                                                kAttrProductName,
                                                kAttrSerialNumber,
                                                kAttrSimulated,
                                                kAttrNotPresent,
                                                kAttrDeviceAttribute12360,
                                                kAttrDeviceAttribute12361,
                                                kAttrBootLoaderAddress,
                                                kAttrClassGUID,
                                                kAttrBusType};

constexpr tHardwareClass kTerravox{
    .storageClass = tStorageClass::TerravoxDevice,
    .nameAttribute = kAttrDeviceName,
    .productTypeAttribute = kAttrProductName,
    .productNumberAttribute = 0,
    .simulationAttribute = kAttrSimulated,
    .slotAttribute = 0,
    .permitted = kTerravoxAttributes,
    .reportKey = kUsageDevice,
};

}  // namespace

const tHardwareClass& tStorageSessionClassReaderTerravox::hardwareClass() const { return kTerravox; }

// Replaces the caller's list instead of extending it. With a status that is already fatal the list
// keeps its old content, so callers have to look at status before reading it.
void tStorageSessionClassReaderTerravox::getChildren(const tStorageSessionReaderWithLock& view,
                                                     const tSSGUID& object, tGUIDList& objects,
                                                     tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  appendChildrenByParent(view, object, {tStorageClass::TerravoxBank}, objects, status);
}

// A child the system did not discover goes with its parent, so the answer is 1. A discovered child
// goes only when the parent is not on a discoverable bus. An error at any step gives 0, so a
// failed read never asks for a deletion.
std::uint32_t tStorageSessionClassReaderTerravox::isDeletedWithParent(
    const tStorageSessionReaderWithLock& view, const tSSGUID& parent, const tSSGUID& child,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (!view.isOSDiscoveredDevice(child, status)) return status.isFatal() ? 0 : 1;
  // The bus call has to stand left of the fatal test, because it may set status itself. The
  // condition groups as (on bus or fatal) ? 0 : 1.
  return isOnDiscoverableBus(view, parent, status) || status.isFatal() ? 0 : 1;
}

std::uint32_t tStorageSessionClassReaderTerravox::isInIllegalState(const tStorageSessionReaderWithLock& view,
                                                                   const tSSGUID& object,
                                                                   tStatus2& description,
                                                                   tStatus2& status) const {
  if (status.isFatal()) return 0;
  // The destination parameter is not const, and here the view plays both source and destination,
  // hence the cast.
  auto& home = const_cast<tStorageSessionReaderWithLock&>(view);
  return isInIllegalStateForDestination(view, object, home, description, status);
}

std::uint32_t tStorageSessionClassReaderTerravox::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  resolveClassIDForDestinationCheck(view, object, classID, description, status);
  // A finding made while resolving the class already settles the answer, and the device check must
  // not run on a classID that was not established.
  if (description.isFatal()) return 1;
  return nModularReaders::checkDeviceForDestination(view, object, classID, kTerravoxAttributes, destination,
                                                    description, status);
}

void tStorageSessionClassReaderTerravox::resolveClassIDForDestinationCheck(
    const tStorageSessionReaderWithLock& view, const tSSGUID& device, tSSGUID& classID, tStatus2& description,
    tStatus2& status) const {
  nModularReaders::resolveClassForDestinationCheck(*this, view, device, classID, description, status);
}

std::uint32_t tStorageSessionClassReaderTerravox::isInInvalidState(const tStorageSessionReaderWithLock& view,
                                                                   const tSSGUID& object,
                                                                   tStatus2& description,
                                                                   tStatus2& status) const {
  return checkPresenceAndClassCompatibility(view, object, description, status);
}

// The default is chosen from the collected matches, so appendMatchingDevices has to run first.
// Both outputs are reset beforehand, which keeps results of an earlier call from surviving.
void tStorageSessionClassReaderTerravox::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext context,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  appendMatchingDevices(view, object, destination, matches, status);
  selectDefaultMatch(view, object, context, destination, matches, defaultMatch, status);
}

// The bank count belongs to the device's class and not to the stored device, so the class is
// resolved first. A result of 0 can mean a failure as well as a class without banks; status tells
// them apart.
std::uint32_t tStorageSessionClassReaderTerravox::getNumberOfBanks(const tStorageSessionReaderWithLock& view,
                                                                   const tSSGUID& device,
                                                                   tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  resolveClassID(view, device, view, classID, status);
  std::uint32_t banks = 0;
  readCapability(view, classID, kAttrTerravoxBankCount, banks, status);
  return status.isFatal() ? 0 : banks;
}

void tStorageSessionClassReaderTerravox::appendMatchingDevices(
    const tStorageSessionReaderWithLock& view, const tSSGUID& device,
    const tStorageSessionReaderWithLock& destination, tGUIDList& matches, tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  tCaseInsensitiveWString productType;
  view.getAttributeString(device, kAttrProductName, productType, status);
  std::vector<tSSGUID> devices;
  destination.appendObjectsForStorageClass(tStorageClass::TerravoxDevice, devices, status);
  for (const tSSGUID& candidate : devices) {
    if (status.isFatal()) return;
    // Each candidate gets its own status, so one whose product type cannot be read is passed over
    // without ending the search or failing the caller.
    tStatus2 own;
    tCaseInsensitiveWString candidateType;
    destination.getAttributeString(candidate, kAttrProductName, candidateType, own);
    if (own.isNotFatal() && candidateType == productType) matches.push_back(candidate);
  }
}

// Contexts 0 and 1 take a lone match or else decide by serial number, contexts 2 and 3 decide by
// device name, and other values leave the default null. A null default is an ordinary result and
// does not touch status.
void tStorageSessionClassReaderTerravox::selectDefaultMatch(const tStorageSessionReaderWithLock& view,
                                                            const tSSGUID& device,
                                                            tDefaultMatchSelectionContext context,
                                                            const tStorageSessionReaderWithLock& destination,
                                                            const tGUIDList& matches, tSSGUID& defaultMatch,
                                                            tStatus2& status) const {
  defaultMatch = {};
  const auto selection = static_cast<std::int32_t>(context);
  if (status.isFatal() || matches.empty() || selection < 0) return;
  if (selection <= 1) {
    if (matches.size() == 1) {
      defaultMatch = matches.front();
      return;
    }
    // With three matches of which one shares the serial number, that one becomes the default. If
    // two share it, the choice stays open and the default null.
    tGUIDList narrowed = matches;
    keepObjectsWithEqualAttribute(view, device, destination, kAttrSerialNumber, narrowed);
    if (narrowed.size() == 1) defaultMatch = narrowed.front();
  } else if (selection <= 3) {
    tCaseInsensitiveWString name;
    view.getAttributeString(device, kAttrDeviceName, name, status);
    if (status.isFatal()) return;
    tStatus2 own;
    tSSGUID named;
    destination.getObjectGUIDFromName(tStorageClass::TerravoxDevice, name, named, own);
    // The name lookup covers every device in the destination, so it can hit one of another product
    // type. Requiring the hit to be among the matches rules that out.
    if (own.isNotFatal() && std::find(matches.begin(), matches.end(), named) != matches.end())
      defaultMatch = named;
  }
}

}  // namespace nQWMS100
