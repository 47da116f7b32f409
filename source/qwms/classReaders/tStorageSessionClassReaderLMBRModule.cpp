#include <algorithm>

#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/conditioningNumbers.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/conditioning.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classReaders/conditioningClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwmuck/parseUtilities.h"
#include "qwtvcu/capabilities.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::tPropertyID;
using enum tStorageClass;

namespace {

constexpr tAttributeID kModuleAttributes[] = {kAttrDeviceName,
                                              kAttrProductName,
                                              kAttrProductNumber,
                                              kAttrLMBRModuleChassis,
                                              kAttrLMBRModuleSlot,
                                              kAttrLMBRModuleFurtherName,
                                              kAttrLMBRModuleDigitizationMode,
                                              kAttrLMBRModuleCabledOffset,
                                              kAttrLMBRModuleCabledDevice,
                                              kAttrLMBRJumperedFilter774,
                                              kAttrLMBRJumperedFilterOn774,
                                              kAttrLMBRJumperedGains770,
                                              kAttrLMBRJumperedExcitationTypes770,
                                              kAttrLMBRJumperedExcitations770,
                                              kAttrLMBRJumperedFilters770,
                                              kAttrLMBRJumperedGains772,
                                              kAttrLMBRJumperedFilters772,
                                              kAttrLMBRJumperedGains836,
                                              kAttrLMBRJumperedFilters836,
                                              kAttrLMBRJumperedGains776,
                                              kAttrSimulated,
                                              kAttrLMBRModuleDaisyChainIndex,
                                              kAttrNotPresent,
                                              kAttrIVISimulated,
                                              kAttrDeviceAttribute12360,
                                              kAttrDeviceAttribute12361,
                                              kAttrBootLoaderAddress,
                                              kAttrClassGUID};

constexpr tHardwareClass kLMBRModule{
    .storageClass = LMBRModule,
    .nameAttribute = kAttrDeviceName,
    .productTypeAttribute = kAttrProductName,
    .productNumberAttribute = kAttrProductNumber,
    .simulationAttribute = kAttrSimulated,
    .slotAttribute = kAttrLMBRModuleSlot,
    .permitted = kModuleAttributes,
    .reportKey = kUsageModuleName,
};

/// The product type by which the digitizing model is known where no product number is stored.
constexpr std::u16string_view kDigitizingModuleProductType = u"LMC-809";

const tStorageSessionClassReaderLMBRChassis kChassisQuestions;

/// A capability of the class from the device-class table, else through the capability switch when the
/// table does not hold it.
template <class T>
void readTableCapability(const tStorageSessionReaderWithLock& view, const tSSGUID& classID,
                         tAttributeID attribute, T& value, tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 own;
  if (const auto* table = nQWTVC100::getStatDevCapHierarchyTableInstance(own)) {
    if constexpr (std::is_same_v<T, std::uint32_t>)
      table->getClassU32Attribute(classID, attribute, value, own);
    else
      table->getClassStringVtrAttribute(classID, attribute, value, own);
  }
  if (own.isNotFatal()) return;
  if (own.code != kErrorNoSuchCapability) return nQWKVRF100::merge(status, own);
  readCapability(view, classID, attribute, value, status);
}

}  // namespace

const tHardwareClass& tStorageSessionClassReaderLMBRModule::hardwareClass() const { return kLMBRModule; }

std::uint32_t tStorageSessionClassReaderLMBRModule::classProductNumber(
    const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tStatus2& status) const {
  std::uint32_t number = 0;
  readCapability(view, classID, kAttrProductNumber, number, status);
  return number;
}

void tStorageSessionClassReaderLMBRModule::getCabledDevice(const tStorageSessionReaderWithLock& view,
                                                           const tSSGUID& module, tSSGUID& device,
                                                           tStatus2& status) const {
  device = {};
  if (status.isFatal()) return;
  tCaseInsensitiveWString name;
  view.getAttributeString(module, kAttrLMBRModuleCabledDevice, name, status);
  if (status.isNotFatal()) device = findNamedObject(view, Device, name);
}

void tStorageSessionClassReaderLMBRModule::getDigitizingDevice(const tStorageSessionReaderWithLock& view,
                                                               const tSSGUID& module, tSSGUID& device,
                                                               tStatus2& status) const {
  device = {};
  if (status.isFatal()) return;
  tCaseInsensitiveWString name;
  view.getAttributeString(module, kAttrLMBRModuleFurtherName, name, status);
  if (status.isFatal()) return;
  device = findNamedObject(view, Device, name);
  if (device.isNull()) view.getObjectGUIDFromName(LMBRModule, name, device, status);
}

void tStorageSessionClassReaderLMBRModule::checkClassInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& module,
    const tStorageSessionReaderWithLock& destination, tSSGUID& classID, tStatus2& description,
    tStatus2& status) const {
  classID = {};
  if (status.isFatal()) return;
  checkProductInDestination(view, module, destination, classID, description, status);
  tStatus2 own;
  tSSGUID stored;
  view.getAttributeGUID(module, kAttrClassGUID, stored, own);
  if (own.isNotFatal() && stored != classID) putFinding(description, kErrorProductTypeUnknown);
}

bool tStorageSessionClassReaderLMBRModule::findModuleInChassisSlot(const tStorageSessionReaderWithLock& view,
                                                                   const tCaseInsensitiveWString& chassis,
                                                                   std::uint32_t slot, tSSGUID& module,
                                                                   tStatus2& status) const {
  module = {};
  if (status.isFatal()) return false;
  tGUIDList modules;
  view.appendObjectsForStorageClass(LMBRModule, modules, status);
  for (const tSSGUID& candidate : modules) {
    tStatus2 own;
    tCaseInsensitiveWString name;
    view.getAttributeString(candidate, kAttrLMBRModuleChassis, name, own);
    if (own.isFatal() || name != chassis) continue;
    const std::uint32_t candidateSlot = view.getAttributeU32(candidate, kAttrLMBRModuleSlot, own);
    if (own.isNotFatal() && candidateSlot == slot) {
      module = candidate;
      return true;
    }
  }
  return false;
}

bool tStorageSessionClassReaderLMBRModule::isDigitizingModuleClass(const tStorageSessionReaderWithLock& view,
                                                                   const tSSGUID& classID,
                                                                   tStatus2& status) const {
  if (status.isFatal()) return false;
  return classProductNumber(view, classID, status) == kLMBRDigitizingModuleProduct;
}

bool tStorageSessionClassReaderLMBRModule::isOSDiscoveredClass(const tStorageSessionReaderWithLock& view,
                                                               const tSSGUID& classID,
                                                               std::uint32_t simulated,
                                                               tStatus2& status) const {
  if (status.isFatal() || !view.isZYSGlobalSystemStorage(status) || simulated != 0) return false;
  return isDigitizingModuleClass(view, classID, status);
}

void tStorageSessionClassReaderLMBRModule::getParent(const tStorageSessionReaderWithLock& view,
                                                     const tSSGUID& object, tSSGUID& parent,
                                                     tStatus2& status) const {
  if (status.isFatal()) return;
  parent = {};
  tCaseInsensitiveWString chassis;
  view.getAttributeString(object, kAttrLMBRModuleChassis, chassis, status);
  if (status.isNotFatal()) parent = findNamedObject(view, LMBRChassis, chassis);
}

void tStorageSessionClassReaderLMBRModule::getDependencies(const tStorageSessionReaderWithLock& view,
                                                           const tSSGUID& object, tGUIDList& objects,
                                                           tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  tStatus2 cabledStatus;
  tSSGUID cabled;
  getCabledDevice(view, object, cabled, cabledStatus);
  if (cabledStatus.isNotFatal() && !cabled.isNull() && cabled != object) objects.push_back(cabled);
  tStatus2 digitizerStatus;
  tSSGUID digitizer;
  getDigitizingDevice(view, object, digitizer, digitizerStatus);
  if (digitizerStatus.isNotFatal() && !digitizer.isNull() && digitizer != object && digitizer != cabled)
    objects.push_back(digitizer);
}

void tStorageSessionClassReaderLMBRModule::getChildren(const tStorageSessionReaderWithLock& view,
                                                       const tSSGUID& object, tGUIDList& objects,
                                                       tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  appendChildrenByParent(view, object, {Accessory, PhysicalChannel}, objects, status);
}

std::uint32_t tStorageSessionClassReaderLMBRModule::isSimulated(const tStorageSessionReaderWithLock& view,
                                                                const tSSGUID& object,
                                                                tStatus2& status) const {
  if (status.isFatal()) return 0;
  tStatus2 numberStatus;
  const std::uint32_t productNumber = view.getAttributeU32(object, kAttrProductNumber, numberStatus);
  if (numberStatus.isFatal()) {
    tStatus2 typeStatus;
    tCaseInsensitiveWString productType;
    view.getAttributeString(object, kAttrProductName, productType, typeStatus);
    if (typeStatus.isNotFatal() && productType == tCaseInsensitiveWString(kDigitizingModuleProductType))
      return 0;
  } else if (productNumber == kLMBRDigitizingModuleProduct) {
    return 0;
  }
  tSSGUID chassis;
  getParent(view, object, chassis, status);
  if (status.isFatal()) return 0;
  if (!chassis.isNull()) return view.isSimulated(chassis, status);
  return tStorageSessionClassReaderHardware::isSimulated(view, object, status);
}

std::uint32_t tStorageSessionClassReaderLMBRModule::isInIllegalState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (checkConfiguration(view, object, view, description, status)) return 1;
  tSSGUID classID;
  checkClassInDestination(view, object, view, classID, description, status);
  if (description.isFatal()) return 1;
  const std::uint32_t simulated = isSimulated(view, object, status);
  if (isIVISimulated(view, object) && (status.isFatal() || !getClassBool12179(view, classID, status))) {
    putFinding(description, kErrorIVISimulationNotAllowed,
               {{kUsageAttribute, tPropertyID{kAttrIVISimulated}}});
    return 1;
  }
  tStatus2 numberStatus = status;
  if (classProductNumber(view, classID, numberStatus) != kLMBRDigitizingModuleProduct) {
    tSSGUID chassis;
    getParent(view, object, chassis, status);
    if (status.isNotFatal() && (view.isSimulated(chassis, status) != 0) != (simulated != 0)) {
      putFinding(description, kErrorLMBRModuleSimulationDiffersFromChassis,
                 {{kUsageAttribute, tPropertyID{kAttrLMBRModuleChassis}},
                  {kUsageAttribute, tPropertyID{kAttrSimulated}}});
      return 1;
    }
  }
  // The cabled device and the digitizer must be simulated exactly when the module is.
  const struct {
    void (tStorageSessionClassReaderLMBRModule::*find)(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                                       tSSGUID&, tStatus2&) const;
    tAttributeID attribute;
  } relatives[] = {{&tStorageSessionClassReaderLMBRModule::getCabledDevice, kAttrLMBRModuleCabledDevice},
                   {&tStorageSessionClassReaderLMBRModule::getDigitizingDevice, kAttrLMBRModuleFurtherName}};
  for (const auto& [find, attribute] : relatives) {
    tStatus2 own;
    tSSGUID relative;
    (this->*find)(view, object, relative, own);
    if (own.isFatal() || relative.isNull()) continue;
    tStatus2 relativeStatus;
    const iStorageSessionClassReader* reader = getClassReaderForStorageClass(
        view.getStorageClassForObject(relative, relativeStatus), relativeStatus);
    const std::uint32_t relativeSimulated = reader ? reader->isSimulated(view, relative, relativeStatus) : 0;
    if ((relativeSimulated != 0) != (simulated != 0)) {
      putFinding(description, kErrorSimulationDiffersFromRelative,
                 {{kUsageAttribute, tPropertyID{attribute}}, {kUsageAttribute, tPropertyID{kAttrSimulated}}});
      return 1;
    }
  }
  return 0;
}

std::uint32_t tStorageSessionClassReaderLMBRModule::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (checkConfiguration(view, object, destination, description, status)) return 1;
  tSSGUID classID;
  checkClassInDestination(view, object, destination, classID, description, status);
  if (description.isFatal()) return 1;
  if (status.isNotFatal()) checkSystemStorageTarget(view, object, classID, destination, description, status);
  return description.isFatal() ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderLMBRModule::isInInvalidState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (isNotPresent(view, object) && isOnDiscoverableBus(view, object, status) &&
      view.isZYSGlobalSystemStorage(status)) {
    putFinding(description, kErrorDeviceNotPresentOnDiscoverableBus);
    return 1;
  }
  checkDigitizerNameResolves(view, object, view, description, status);
  if (description.isFatal()) return 1;
  checkCabledDeviceNameResolves(view, object, view, description, status);
  if (description.isFatal()) return 1;
  return checkClassCompatibility(view, object, description, status);
}

void tStorageSessionClassReaderLMBRModule::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  tCaseInsensitiveWString chassis;
  view.getAttributeString(object, kAttrLMBRModuleChassis, chassis, status);
  const std::uint32_t slot = view.getAttributeU32(object, kAttrLMBRModuleSlot, status);
  tSSGUID found;
  if (status.isNotFatal() && findModuleInChassisSlot(destination, chassis, slot, found, status)) {
    defaultMatch = found;
    matches.push_back(found);
  }
}

void tStorageSessionClassReaderLMBRModule::getMatchingObjectInDestinationParent(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, const tSSGUID& destinationParent, tSSGUID& match,
    tStatus2& status) const {
  if (status.isFatal()) return;
  match = {};
  if (destinationParent.isNull()) return;
  tCaseInsensitiveWString chassis;
  destination.getName(destinationParent, chassis, status);
  const std::uint32_t slot = view.getAttributeU32(object, kAttrLMBRModuleSlot, status);
  tSSGUID found;
  if (status.isNotFatal() && findModuleInChassisSlot(destination, chassis, slot, found, status))
    match = found;
}

std::uint32_t tStorageSessionClassReaderLMBRModule::isOSDiscoveredDevice(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tStatus2& status) const {
  if (status.isFatal()) return 0;
  std::uint32_t notPresent = 0;
  if (properties.findTypedAttribute(kAttrNotPresent, notPresent, status) && notPresent != 0) return 0;
  if (status.isFatal()) return 0;
  tStatus2 own;
  tSSGUID classID;
  resolveClassIDFromProperties(properties, view, classID, own);
  if (own.isFatal()) return 0;
  std::uint32_t simulated = view.isSimulatedInPropertyBag(LMBRModule, properties, status);
  if (!simulated) simulated = nStorageSessionModularInstr::isIVISimulated(LMBRModule, properties, status);
  return status.isNotFatal() && isOSDiscoveredClass(view, classID, simulated, status) ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderLMBRModule::isOSDiscoveredDevice(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (status.isFatal() || isNotPresent(view, object)) return 0;
  tStatus2 own;
  tSSGUID classID;
  resolveClassID(view, object, view, classID, own);
  if (own.isFatal()) return 0;
  const std::uint32_t simulated = isSimulatedOrIVISimulated(view, object, status);
  return status.isNotFatal() && isOSDiscoveredClass(view, classID, simulated, status) ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderLMBRModule::isOnDiscoverableBus(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tStatus2& status) const {
  tSSGUID classID;
  resolveClassIDFromProperties(properties, view, classID, status);
  return isDigitizingModuleClass(view, classID, status) ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderLMBRModule::isOnDiscoverableBus(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  tSSGUID classID;
  resolveClassID(view, object, view, classID, status);
  return isDigitizingModuleClass(view, classID, status) ? 1 : 0;
}

void tStorageSessionClassReaderLMBRModule::getDigitizer(const tStorageSessionReaderWithLock& view,
                                                        const tSSGUID& object, tSSGUID& digitizer,
                                                        tStatus2& status) const {
  if (status.isFatal()) return;
  digitizer = {};
  tStatus2 own;
  getDigitizingDevice(view, object, digitizer, own);
  if (own.isNotFatal()) return;
  digitizer = {};
  tStatus2 classStatus;
  tSSGUID classID;
  resolveClassID(view, object, view, classID, classStatus);
  std::uint32_t number = 0;
  readTableCapability(view, classID, kAttrProductNumber, number, classStatus);
  if (classStatus.isNotFatal() && number == kLMBRDigitizingModuleProduct) digitizer = object;
}

std::uint32_t tStorageSessionClassReaderLMBRModule::getNumberOfConnectorsForAccessories(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  resolveClassID(view, object, view, classID, status);
  if (status.isFatal()) return 0;
  std::uint32_t connectors = 0;
  tStatus2 own;
  readTableCapability(view, classID, kAttrConnectorCount, connectors, own);
  return own.isNotFatal() ? connectors : 0;
}

void tStorageSessionClassReaderLMBRModule::getSupportedClassIDs(const tStorageSessionReaderWithLock& view,
                                                                const tSSGUID& object,
                                                                std::uint32_t connector,
                                                                tNameList& productNames,
                                                                tStatus2& status) const {
  if (status.isFatal()) return;
  productNames.clear();
  tSSGUID classID;
  resolveClassID(view, object, view, classID, status);
  if (status.isFatal()) return;
  std::vector<tCaseInsensitiveWString> entries;
  tStatus2 own;
  readTableCapability(view, classID, kAttrAccessoryConnectors, entries, own);
  if (own.isFatal() || connector >= entries.size()) return;
  nQWMUCK100::parseColonSyntaxStringToVectorW(entries[connector], productNames, status);
}

void tStorageSessionClassReaderLMBRModule::appendObjectsAffectedByChanges(
    const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed,
    tGUIDSet& affected, tStatus2& status) const {
  if (status.isFatal()) return;
  if (changedClass == LMBRChassis)
    return appendAffectedByRelatives(
        view, LMBRModule, changed, affected,
        [&](const tSSGUID& module, tGUIDList& relatives, tStatus2& own) {
          tSSGUID chassis;
          getParent(view, module, chassis, own);
          if (own.isNotFatal() && !chassis.isNull()) relatives.push_back(chassis);
        },
        status);
  if (changedClass == Device || changedClass == LMBRModule)
    appendAffectedByRelatives(
        view, LMBRModule, changed, affected,
        [&](const tSSGUID& module, tGUIDList& relatives, tStatus2& own) {
          getDependencies(view, module, relatives, own);
        },
        status);
}

std::uint32_t tStorageSessionClassReaderLMBRModule::needsPostSaveAction(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (!tStorageSessionClassReaderBase::needsPostSaveAction(view, object, status)) return 0;
  tStatus2 own = status;
  tSSGUID chassis;
  getParent(view, object, chassis, own);
  if (own.isFatal() || chassis.isNull()) return 0;
  return kChassisQuestions.needsPostSaveAction(view, chassis, status);
}

}  // namespace nQWMS100
