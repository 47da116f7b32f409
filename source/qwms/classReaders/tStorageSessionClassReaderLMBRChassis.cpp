#include <algorithm>
#include <vector>

#include "qwkvra/busTypes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/conditioningNumbers.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/conditioning.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classReaders/accessoryClassReaders.h"
#include "qwms/classReaders/conditioningClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/session/storageReports.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::merge;
using nQWKVRF100::tPropertyID;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindHardware;
using enum tStorageClass;

namespace {

constexpr tAttributeID kChassisAttributes[] = {
    kAttrChassisName,          kAttrLMBRChassisProductType,  kAttrLMBRChassisProductNumber,
    kAttrLMBRChassisAddress,   kAttrLMBRChassisCommunicator, kAttrLMBRChassisCommSlot,
    kAttrLMBRChassisCommMode,  kAttrLMBRChassisSimulated,    kAttrIVISimulated,
    kAttrDeviceAttribute12360, kAttrDeviceAttribute12361,    kAttrClassGUID};

constexpr tHardwareClass kLMBRChassis{
    .storageClass = LMBRChassis,
    .nameAttribute = kAttrChassisName,
    .productTypeAttribute = kAttrLMBRChassisProductType,
    .productNumberAttribute = kAttrLMBRChassisProductNumber,
    .simulationAttribute = kAttrLMBRChassisSimulated,
    .slotAttribute = 0,
    .permitted = kChassisAttributes,
    .reportKey = kUsageChassisName,
};

const tStorageSessionClassReaderDevice kDeviceQuestions;

/// The chassis whose simulated flag is being asked on this thread, outermost first.
thread_local std::vector<tSSGUID> tSimulationWalk;

/// The device of the name, else the module of the name.
tSSGUID lookUpCommunicator(const tStorageSessionReaderWithLock& view, const tCaseInsensitiveWString& name) {
  const tSSGUID device = findNamedObject(view, Device, name);
  return device.isNull() ? findNamedObject(view, LMBRModule, name) : device;
}

/// A number of another object, or the stand-in that equals no real one.
std::uint32_t numberOrStandIn(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                              tAttributeID attribute) {
  tStatus2 own;
  const std::uint32_t value = view.getAttributeU32(object, attribute, own);
  return own.isNotFatal() ? value : kLMBRUnreadableNumber;
}

/// A finding that names the communicating object.
void putCommunicatorFinding(tStatus2& description, tStatusCode code, const tCaseInsensitiveWString& name) {
  putFinding(description, code,
             {{kUsageAttribute, tPropertyID{kAttrLMBRChassisCommunicator}}, {kUsageDevice, name}});
}

}  // namespace

const tHardwareClass& tStorageSessionClassReaderLMBRChassis::hardwareClass() const { return kLMBRChassis; }

void tStorageSessionClassReaderLMBRChassis::getCommunicatingDevice(const tStorageSessionReaderWithLock& view,
                                                                   const tSSGUID& chassis, tSSGUID& device,
                                                                   tStatus2& status) const {
  device = {};
  if (status.isFatal()) return;
  tCaseInsensitiveWString name;
  view.getAttributeString(chassis, kAttrLMBRChassisCommunicator, name, status);
  if (status.isNotFatal()) device = lookUpCommunicator(view, name);
}

std::uint32_t tStorageSessionClassReaderLMBRChassis::getNumberOfSlots(
    const tStorageSessionReaderWithLock& view, const tSSGUID& chassis, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  getClassIDForObject(view, chassis, classID, status);
  std::uint32_t slots = 0;
  tStatus2 own = status;
  readCapability(view, classID, kAttrLMBRChassisProperty10853, slots, own);
  return own.isNotFatal() ? slots : 0;
}

void tStorageSessionClassReaderLMBRChassis::checkProductIdentity(const tStorageSessionReaderWithLock& view,
                                                                 const tSSGUID& chassis, tSSGUID& classID,
                                                                 tStatus2& description,
                                                                 tStatus2& status) const {
  classID = {};
  checkProductInDestination(view, chassis, view, classID, description, status);
}

void tStorageSessionClassReaderLMBRChassis::getDependencies(const tStorageSessionReaderWithLock& view,
                                                            const tSSGUID& object, tGUIDList& objects,
                                                            tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  tStatus2 own;
  tSSGUID device;
  getCommunicatingDevice(view, object, device, own);
  if (own.isNotFatal() && !device.isNull()) objects.push_back(device);
}

void tStorageSessionClassReaderLMBRChassis::getChildren(const tStorageSessionReaderWithLock& view,
                                                        const tSSGUID& object, tGUIDList& objects,
                                                        tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  appendChildrenByParent(view, object, {LMBRModule}, objects, status);
}

std::uint32_t tStorageSessionClassReaderLMBRChassis::isSimulated(const tStorageSessionReaderWithLock& view,
                                                                 const tSSGUID& object,
                                                                 tStatus2& status) const {
  if (status.isFatal()) return 0;
  // A chassis that communicates through one of its own modules, or a ring of chassis, would ask itself
  // again through its module's parent: the second time it answers from its own flag.
  const bool onWalk =
      std::find(tSimulationWalk.begin(), tSimulationWalk.end(), object) != tSimulationWalk.end();
  if (!onWalk) {
    tSimulationWalk.push_back(object);
    struct tLeave {
      ~tLeave() { tSimulationWalk.pop_back(); }
    } leave;
    tGUIDList dependencies;
    getDependencies(view, object, dependencies, status);
    if (!dependencies.empty() && view.isSimulated(dependencies.front(), status)) return 1;
  }
  return tStorageSessionClassReaderHardware::isSimulated(view, object, status);
}

std::uint32_t tStorageSessionClassReaderLMBRChassis::isInIllegalState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  auto& home = const_cast<tStorageSessionReaderWithLock&>(view);
  if (isInIllegalStateForDestination(view, object, home, description, status)) return 1;
  tSSGUID classID;
  checkProductIdentity(view, object, classID, description, status);
  if (description.isFatal()) return 1;
  tStatus2 own;
  tSSGUID device;
  getCommunicatingDevice(view, object, device, own);
  if (own.isNotFatal() && !device.isNull() &&
      (view.isSimulated(device, status) != 0) != (isSimulated(view, object, status) != 0)) {
    putFinding(description, kErrorSimulationDiffersFromRelative,
               {{kUsageAttribute, tPropertyID{kAttrLMBRChassisCommunicator}},
                {kUsageAttribute, tPropertyID{kAttrLMBRChassisSimulated}}});
    return 1;
  }
  if (isIVISimulated(view, object)) {
    if (getClassBool12179(view, classID, status)) return 0;
    putFinding(description, kErrorIVISimulationNotAllowed,
               {{kUsageAttribute, tPropertyID{kAttrIVISimulated}}});
    return 1;
  }
  return 0;
}

std::uint32_t tStorageSessionClassReaderLMBRChassis::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  {
    tPropertyBag properties;
    view.getProperties(object, properties, status);
    if (status.isFatal()) return 0;
    checkOnlyAllowedAttributes(properties, {std::begin(kChassisAttributes), std::end(kChassisAttributes)},
                               description);
    if (description.isFatal()) return 1;
  }
  tCaseInsensitiveWString name;
  view.getAttributeString(object, kAttrChassisName, name, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrChassisName);
  if (description.isFatal()) return 1;
  const std::uint32_t address = view.getAttributeU32(object, kAttrLMBRChassisAddress, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrLMBRChassisAddress);
  if (description.isFatal()) return 1;
  const std::int32_t mode = view.getAttributeI32(object, kAttrLMBRChassisCommMode, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrLMBRChassisCommMode);
  if (description.isFatal()) return 1;
  tStatus2 slotStatus;
  view.getAttributeU32(object, kAttrLMBRChassisCommSlot, slotStatus);
  switch (mode) {
    case kLMBRCommDirect:
    case kLMBRCommThroughModule:
      if (slotStatus.isNotFatal()) {
        putFinding(description, kErrorAttributeNotPermitted,
                   {{kUsageAttribute, tPropertyID{kAttrLMBRChassisCommSlot}}});
        return 1;
      }
      break;
    case kLMBRCommThroughSlot:
      if (slotStatus.isFatal()) {
        putRequiredMissing(description, kAttrLMBRChassisCommSlot);
        return 1;
      }
      break;
    default:
      putFinding(description, kErrorLMBRCommModeUnsupported,
                 {{kUsageAttribute, tPropertyID{kAttrLMBRChassisCommMode}}});
      return 1;
  }
  tSSGUID classID;
  checkProductIdentity(view, object, classID, description, status);
  if (description.isFatal()) return 1;
  if (!isClassSupportedOnPlatform(destination, classID, status) || status.isFatal()) {
    putFinding(description, kErrorClassNotSupportedOnPlatform, {{kUsageChassisName, name}});
    return 1;
  }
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
    putFinding(description, kErrorNameInUse, {{kUsageChassisName, name}});
    return 1;
  }
  if (address > kLMBRHighestChassisAddress) {
    putFinding(description, kErrorLMBRChassisAddressTooHigh,
               {{kUsageAttribute, tPropertyID{kAttrLMBRChassisAddress}}, {kUsageChassisAddress, address}});
    return 1;
  }
  return 0;
}

std::uint32_t tStorageSessionClassReaderLMBRChassis::isInInvalidState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  const std::uint32_t address = view.getAttributeU32(object, kAttrLMBRChassisAddress, status);
  const std::int32_t mode = view.getAttributeI32(object, kAttrLMBRChassisCommMode, status);
  const bool throughSlot = mode == kLMBRCommThroughSlot;
  const std::uint32_t slot = throughSlot ? view.getAttributeU32(object, kAttrLMBRChassisCommSlot, status) : 1;
  const bool knownMode = mode == kLMBRCommDirect || throughSlot || mode == kLMBRCommThroughModule;
  tCaseInsensitiveWString name;
  if (knownMode) {
    tStatus2 own;
    view.getAttributeString(object, kAttrLMBRChassisCommunicator, name, own);
    if (own.isFatal() && !isMissing(own)) merge(status, own);
  }
  if (status.isFatal()) return 0;
  tSSGUID classID;
  checkProductIdentity(view, object, classID, description, status);
  if (description.isFatal()) return 1;
  std::vector<std::int32_t> modes;
  tStatus2 modesStatus = status;
  readCapability(view, classID, kAttrLMBRChassisKinds, modes, modesStatus);
  if (std::find(modes.begin(), modes.end(), mode) == modes.end()) {
    putFinding(description, kErrorLMBRCommModeUnsupported,
               {{kUsageAttribute, tPropertyID{kAttrLMBRChassisCommMode}}});
    return 1;
  }
  tSSGUID communicator;
  if (knownMode) {
    communicator = lookUpCommunicator(view, name);
    if (communicator.isNull())
      return putCommunicatorFinding(description, kErrorReferencedObjectsMissing, name), 1;
    tStatus2 presence;
    const std::uint32_t notPresent = view.getAttributeU32(communicator, kAttrNotPresent, presence);
    if (presence.isFatal() && !isMissing(presence)) merge(status, presence);
    if (presence.isNotFatal() && notPresent != 0)
      return putCommunicatorFinding(description, kErrorLMBRCommunicatorNotPresent, name), 1;
    tStatus2 support = status;
    if (!kDeviceQuestions.getLMBRCommunicationSupport(view, communicator, support) || support.isFatal())
      return putCommunicatorFinding(description, kErrorLMBRCommunicatorUnsupported, name), 1;
    if (mode == kLMBRCommDirect) {
      const std::int32_t bus = kDeviceQuestions.getBusType(view, communicator, status);
      if (status.isFatal()) return 0;
      if (bus != kBusTypePXI && bus != kBusTypePXIExpress)
        return putCommunicatorFinding(description, kErrorLMBRCommunicatorOnWrongBus, name), 1;
    }
  }
  tGUIDList modules;
  view.getChildren(object, modules, status);
  if (status.isFatal()) return 0;
  if (modules.empty()) return putCommunicatorFinding(description, kErrorLMBRChassisWithoutModules, name), 1;
  if (throughSlot) {
    const bool cabled = std::any_of(modules.begin(), modules.end(), [&](const tSSGUID& module) {
      tStatus2 own = status;
      tCaseInsensitiveWString device;
      view.getAttributeString(module, kAttrLMBRModuleCabledDevice, device, own);
      return own.isNotFatal() && !device.empty();
    });
    if (!cabled) return putCommunicatorFinding(description, kErrorLMBRChassisWithoutModules, name), 1;
    if (getNumberOfSlots(view, object, status) < slot) {
      putFinding(description, kErrorLMBRSlotOutOfRange,
                 {{kUsageAttribute, tPropertyID{kAttrLMBRChassisCommSlot}}, {kUsageSlotNumber, slot}});
      return 1;
    }
  }
  if (!communicator.isNull()) {
    tGUIDList chassis;
    view.appendObjectsForStorageClass(LMBRChassis, chassis, status);
    if (status.isFatal()) return 0;
    for (const tSSGUID& other : chassis) {
      if (other == object) continue;
      tStatus2 own;
      tSSGUID otherCommunicator;
      getCommunicatingDevice(view, other, otherCommunicator, own);
      if (own.isNotFatal() && otherCommunicator == communicator &&
          numberOrStandIn(view, other, kAttrLMBRChassisAddress) == address) {
        putFinding(description, kErrorLMBRCommunicatorAddressInUse,
                   {{kUsageAttribute, tPropertyID{kAttrLMBRChassisAddress}}});
        return 1;
      }
    }
    tGUIDList interfaces;
    view.appendObjectsForStorageClass(TEDSInterface, interfaces, status);
    if (status.isFatal()) return 0;
    for (const tSSGUID& interface : interfaces) {
      tSSGUID connected;
      tStorageSessionClassReaderTEDSInterface::getConnectedDevice(view, interface, connected);
      if (connected == communicator &&
          numberOrStandIn(view, interface, kAttrTEDSInterfaceAddress) == address) {
        putFinding(description, kErrorLMBRCommunicatorAddressInUse,
                   {{kUsageAttribute, tPropertyID{kAttrTEDSInterfaceAddress}}});
        return 1;
      }
    }
  }
  return checkClassCompatibility(view, object, description, status);
}

void tStorageSessionClassReaderLMBRChassis::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  tCaseInsensitiveWString name;
  view.getAttributeString(object, kAttrChassisName, name, status);
  if (status.isFatal()) return;
  const tSSGUID named = findNamedObject(destination, LMBRChassis, name);
  if (!named.isNull()) {
    defaultMatch = named;
    matches.push_back(named);
    return;
  }
  const std::int32_t mode = view.getAttributeI32(object, kAttrLMBRChassisCommMode, status);
  if (status.isFatal()) return;
  const auto communicatorName = [](const tStorageSessionReaderWithLock& session, const tSSGUID& chassis) {
    tStatus2 own;
    tCaseInsensitiveWString text;
    session.getAttributeString(chassis, kAttrLMBRChassisCommunicator, text, own);
    return own.isNotFatal() ? text : tCaseInsensitiveWString();
  };
  const tCaseInsensitiveWString communicator = communicatorName(view, object);
  const std::uint32_t address = numberOrStandIn(view, object, kAttrLMBRChassisAddress);
  tGUIDList candidates;
  destination.appendObjectsForStorageClass(LMBRChassis, candidates, status);
  for (const tSSGUID& candidate : candidates) {
    if (status.isFatal() || candidate == object) continue;
    tStatus2 own;
    const std::int32_t candidateMode = destination.getAttributeI32(candidate, kAttrLMBRChassisCommMode, own);
    if (own.isFatal() || candidateMode != mode || communicatorName(destination, candidate) != communicator ||
        numberOrStandIn(destination, candidate, kAttrLMBRChassisAddress) != address)
      continue;
    defaultMatch = candidate;
    matches.push_back(candidate);
    return;
  }
}

void tStorageSessionClassReaderLMBRChassis::appendObjectsAffectedByChanges(
    const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed,
    tGUIDSet& affected, tStatus2& status) const {
  if (status.isFatal() || (changedClass != Device && changedClass != LMBRModule)) return;
  appendAffectedByRelatives(
      view, LMBRChassis, changed, affected,
      [&](const tSSGUID& chassis, tGUIDList& relatives, tStatus2& own) {
        getDependencies(view, chassis, relatives, own);
      },
      status);
}

std::uint32_t tStorageSessionClassReaderLMBRChassis::needsPostSaveAction(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (!tStorageSessionClassReaderBase::needsPostSaveAction(view, object, status)) return 0;
  tStatus2 own = status;
  tSSGUID device;
  getCommunicatingDevice(view, object, device, own);
  if (own.isFatal() || device.isNull()) return 0;
  tStatus2 presence = status;
  return isPresent(view, device, presence) && presence.isNotFatal() ? 1 : 0;
}

}  // namespace nQWMS100
