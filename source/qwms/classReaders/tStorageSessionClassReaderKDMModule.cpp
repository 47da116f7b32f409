#include <vector>

#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/kdmNumbers.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/conditioning.h"
#include "qwkvra/status/kdm.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classReaders/kdmClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/session/storageReports.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::tPropertyID;
using enum tStorageClass;

namespace {

constexpr tAttributeID kModuleAttributes[] = {
    kAttrDeviceName,           kAttrProductName,          kAttrProductNumber,
    kAttrKDMModuleCarrier,     kAttrKDMModuleSlot,        kAttrSimulated,
    kAttrDeviceAttribute12360, kAttrDeviceAttribute12361, kAttrClassGUID};

constexpr tHardwareClass kKDMModule{
    .storageClass = KDMModule,
    .nameAttribute = kAttrDeviceName,
    .productTypeAttribute = kAttrProductName,
    .productNumberAttribute = kAttrProductNumber,
    .simulationAttribute = kAttrSimulated,
    .slotAttribute = kAttrKDMModuleSlot,
    .permitted = kModuleAttributes,
    .reportKey = kUsageKDMModuleName,
};

const tStorageSessionClassReaderKDMCarrier kCarrierQuestions;

/// Reads a required attribute into the description; a missing one becomes -201039 naming it.
template <class Read>
bool required(tStatus2& description, tAttributeID attribute, const Read& read) {
  read(description);
  if (isMissing(description)) putRequiredMissing(description, attribute);
  return description.isNotFatal();
}

}  // namespace

const tHardwareClass& tStorageSessionClassReaderKDMModule::hardwareClass() const { return kKDMModule; }

void tStorageSessionClassReaderKDMModule::getParent(const tStorageSessionReaderWithLock& view,
                                                    const tSSGUID& object, tSSGUID& parent,
                                                    tStatus2& status) const {
  if (status.isFatal()) return;
  parent = {};
  tCaseInsensitiveWString carrier;
  view.getAttributeString(object, kAttrKDMModuleCarrier, carrier, status);
  if (status.isNotFatal()) parent = findNamedObject(view, KDMCarrier, carrier);
}

void tStorageSessionClassReaderKDMModule::getChildren(const tStorageSessionReaderWithLock& view,
                                                      const tSSGUID& object, tGUIDList& objects,
                                                      tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  appendChildrenByParent(view, object, {PhysicalChannel}, objects, status);
}

std::uint32_t tStorageSessionClassReaderKDMModule::isSimulated(const tStorageSessionReaderWithLock& view,
                                                               const tSSGUID& object,
                                                               tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID carrier;
  getParent(view, object, carrier, status);
  if (status.isFatal()) return 0;
  if (!carrier.isNull()) return view.isSimulated(carrier, status);
  tStatus2 own;
  const std::uint32_t simulated = view.getAttributeU32(object, kAttrSimulated, own);
  return own.isNotFatal() ? simulated : 0;
}

std::uint32_t tStorageSessionClassReaderKDMModule::isInIllegalState(const tStorageSessionReaderWithLock& view,
                                                                    const tSSGUID& object,
                                                                    tStatus2& description,
                                                                    tStatus2& status) const {
  if (status.isFatal()) return 0;
  auto& home = const_cast<tStorageSessionReaderWithLock&>(view);
  if (isInIllegalStateForDestination(view, object, home, description, status)) return 1;
  tSSGUID carrier;
  getParent(view, object, carrier, status);
  const std::uint32_t carrierSimulated = carrier.isNull() ? 0 : view.isSimulated(carrier, status);
  if ((carrierSimulated != 0) == (isSimulated(view, object, status) != 0) || status.isFatal()) return 0;
  putFinding(
      description, kErrorKDMModuleSimulationDiffersFromCarrier,
      {{kUsageAttribute, tPropertyID{kAttrDeviceName}}, {kUsageAttribute, tPropertyID{kAttrSimulated}}});
  return 1;
}

std::uint32_t tStorageSessionClassReaderKDMModule::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (holdsAttributeNotPermitted(view, object, kModuleAttributes, description, status)) return 1;
  if (status.isFatal()) return 0;
  tCaseInsensitiveWString name, carrier;
  std::uint32_t slot = 0;
  if (!required(description, kAttrDeviceName,
                [&](tStatus2& into) { view.getAttributeString(object, kAttrDeviceName, name, into); }) ||
      !required(
          description, kAttrKDMModuleCarrier,
          [&](tStatus2& into) { view.getAttributeString(object, kAttrKDMModuleCarrier, carrier, into); }) ||
      !required(description, kAttrKDMModuleSlot,
                [&](tStatus2& into) { slot = view.getAttributeU32(object, kAttrKDMModuleSlot, into); }))
    return 1;
  tSSGUID classID;
  if (status.isNotFatal()) resolveClassIDForDestinationCheck(view, object, classID, description, status);
  if (description.isFatal()) return 1;
  if (status.isFatal() || !isClassSupportedOnPlatform(destination, classID, status) || status.isFatal()) {
    // The name goes under the other key here than in the findings below.
    putFinding(description, kErrorClassNotSupportedOnPlatform, {{kUsageKDMObjectName, name}});
    return 1;
  }
  if (isNameRefused(view, object, name, kUsageKDMModuleName, description, status)) return 1;
  if (status.isFatal()) return 0;
  tSSGUID occupant;
  const bool taken = findModuleInSlot(view, object, carrier, slot, occupant, status);
  if (status.isFatal()) return 0;
  if (taken) {
    putFinding(description, kErrorSlotTaken, {{kUsageAttribute, tPropertyID{kAttrKDMModuleSlot}}});
    return 1;
  }
  checkCarrierSlot(carrier, slot, classID, view, destination, description, status);
  return description.isFatal() ? 1 : 0;
}

void tStorageSessionClassReaderKDMModule::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  tCaseInsensitiveWString carrier;
  view.getAttributeString(object, kAttrKDMModuleCarrier, carrier, status);
  const std::uint32_t slot = view.getAttributeU32(object, kAttrKDMModuleSlot, status);
  tSSGUID found;
  if (status.isNotFatal() && findModuleInSlot(destination, object, carrier, slot, found, status)) {
    defaultMatch = found;
    matches.push_back(found);
  }
}

void tStorageSessionClassReaderKDMModule::getMatchingObjectInDestinationParent(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, const tSSGUID& destinationParent, tSSGUID& match,
    tStatus2& status) const {
  if (status.isFatal()) return;
  match = {};
  if (destinationParent.isNull()) return;
  tCaseInsensitiveWString carrier;
  destination.getName(destinationParent, carrier, status);
  const std::uint32_t slot = view.getAttributeU32(object, kAttrKDMModuleSlot, status);
  if (status.isNotFatal()) findModuleInSlot(destination, object, carrier, slot, match, status);
}

void tStorageSessionClassReaderKDMModule::getDigitizer(const tStorageSessionReaderWithLock& view,
                                                       const tSSGUID& object, tSSGUID& digitizer,
                                                       tStatus2&) const {
  digitizer = {};
  tStatus2 own;
  tSSGUID carrier;
  getParent(view, object, carrier, own);
  if (own.isNotFatal() && !carrier.isNull()) kCarrierQuestions.getCabledDevice(view, carrier, digitizer);
}

void tStorageSessionClassReaderKDMModule::appendObjectsAffectedByChanges(
    const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed,
    tGUIDSet& affected, tStatus2& status) const {
  if (status.isFatal() || changedClass != KDMCarrier) return;
  appendAffectedByRelatives(
      view, KDMModule, changed, affected,
      [&](const tSSGUID& module, tGUIDList& relatives, tStatus2& own) {
        tSSGUID carrier;
        getParent(view, module, carrier, own);
        if (!carrier.isNull()) relatives.push_back(carrier);
      },
      status);
}

bool tStorageSessionClassReaderKDMModule::findModuleInSlot(const tStorageSessionReaderWithLock& view,
                                                           const tSSGUID& leaveOut,
                                                           const tCaseInsensitiveWString& carrier,
                                                           std::uint32_t slot, tSSGUID& module,
                                                           tStatus2& status) const {
  module = {};
  if (status.isFatal()) return false;
  std::vector<tSSGUID> modules;
  view.appendObjectsForStorageClass(KDMModule, modules, status);
  if (status.isFatal()) return false;
  for (const tSSGUID& each : modules) {
    if (each == leaveOut) continue;
    tStatus2 own;
    tCaseInsensitiveWString name;
    view.getAttributeString(each, kAttrKDMModuleCarrier, name, own);
    if (own.isFatal() || name != carrier) continue;
    if (view.getAttributeU32(each, kAttrKDMModuleSlot, own) == slot && own.isNotFatal()) {
      module = each;
      return true;
    }
  }
  return false;
}

void tStorageSessionClassReaderKDMModule::resolveClassIDForDestinationCheck(
    const tStorageSessionReaderWithLock& view, const tSSGUID& module, tSSGUID& classID, tStatus2& description,
    tStatus2& status) const {
  classID = {};
  if (status.isFatal()) return;
  tStatus2 typeStatus, numberStatus;
  tCaseInsensitiveWString productType;
  view.getAttributeString(module, kAttrProductName, productType, typeStatus);
  if (typeStatus.isFatal()) productType.clear();
  std::uint32_t productNumber = view.getAttributeU32(module, kAttrProductNumber, numberStatus);
  if (numberStatus.isFatal()) productNumber = 0;
  const std::uint32_t simulated = isSimulated(view, module, status);
  if (status.isNotFatal())
    checkDestinationSupportsClass(KDMModule, productType, productNumber, static_cast<std::int32_t>(simulated),
                                  view, classID, description, status);
  tStatus2 own;
  tSSGUID stored;
  view.getAttributeGUID(module, kAttrClassGUID, stored, own);
  if (own.isNotFatal() && stored != classID) putFinding(description, kErrorProductTypeUnknown);
}

void tStorageSessionClassReaderKDMModule::checkCarrierSlot(const tCaseInsensitiveWString& carrier,
                                                           std::uint32_t slot, const tSSGUID& classID,
                                                           const tStorageSessionReaderWithLock& view,
                                                           const tStorageSessionReaderWithLock& destination,
                                                           tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return;
  const tStorageSessionReaderWithLock* holder = &view;
  tSSGUID found = findNamedObject(view, KDMCarrier, carrier);
  if (found.isNull()) {
    holder = &destination;
    found = findNamedObject(destination, KDMCarrier, carrier);
  }
  if (found.isNull()) {
    putFinding(description, kErrorKDMCarrierMissing,
               {{kUsageAttribute, tPropertyID{kAttrKDMModuleCarrier}}, {kUsageKDMObjectName, carrier}});
    return;
  }
  tStatus2 own;
  const std::uint32_t slots = kCarrierQuestions.getNumberOfCarrierSlots(*holder, found, own);
  if (slot == 0 || (own.isNotFatal() && slot > slots)) {
    putFinding(description, kErrorKDMSlotOutOfRange,
               {{kUsageAttribute, tPropertyID{kAttrKDMModuleSlot}}, {kUsageSlotNumber, slot}});
    return;
  }
  std::int32_t slotType = 0;
  readCapability(destination, classID, kCapKDMModuleSlotType, slotType, status);
  const bool fits = kCarrierQuestions.isModuleTypeSupportedInSlot(*holder, found, slotType, slot, status);
  if (status.isFatal() || !fits)
    putFinding(description, kErrorKDMSlotRefusesModule, {{kUsageAttribute, tPropertyID{kAttrKDMModuleSlot}}});
}

}  // namespace nQWMS100
