#include <algorithm>

#include "qwkvra/attributes/all.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/modularChassis.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/modularChassis.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/classReaders/modularClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classes/modularProducts.h"
#include "qwms/utilities/storageNames.h"
#include "qwmuck/parseUtilities.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::parsePortName;
using tString = tCaseInsensitiveWString;

namespace {

constexpr tAttributeID kModuleAttributes[] = {kAttrDeviceName,
                                              kAttrProductName,
                                              kAttrSerialNumber,
                                              kAttrZMODModuleChassis,
                                              kAttrZMODModuleSlot,
                                              kAttrSimulated,
                                              kAttrNotPresent,
                                              kAttrDeviceAttribute12360,
                                              kAttrDeviceAttribute12361,
                                              kAttrBootLoaderAddress,
                                              kAttrClassGUID,
                                              kAttrStoredDeviceSetting12325,
                                              kAttrStoredDeviceSetting12326,
                                              kAttrStoredDeviceSetting12327,
                                              kAttrStoredDeviceSetting12328,
                                              kAttrStoredDeviceSetting12329,
                                              kAttrStoredDeviceSetting12330,
                                              kAttrStoredDeviceSetting12331};

constexpr tHardwareClass kKSeriesModule{
    .storageClass = tStorageClass::ZMODModule,
    .nameAttribute = kAttrDeviceName,
    .productTypeAttribute = kAttrProductName,
    .productNumberAttribute = 0,
    .simulationAttribute = kAttrSimulated,
    .slotAttribute = kAttrZMODModuleSlot,
    .permitted = kModuleAttributes,
    .reportKey = kUsageModularModuleName,
};

constexpr std::u16string_view kUnlinkedPort = u"None";

/// The chassis of that name in the view; the all-zero GUID when none has it.
tSSGUID chassisNamed(const tStorageSessionReaderWithLock& view, const tString& name) {
  tStatus2 own;
  tSSGUID chassis;
  view.getObjectGUIDFromName(tStorageClass::ZMODChassis, name, chassis, own);
  return own.isFatal() ? tSSGUID{} : chassis;
}

/// The module of the view other than `excluded` in that slot of the chassis of that name.
tSSGUID findModuleInSlot(const tStorageSessionReaderWithLock& view, const tSSGUID& excluded,
                         const tString& chassis, std::uint32_t slot, tStatus2& status) {
  std::vector<tSSGUID> modules;
  view.appendObjectsForStorageClass(tStorageClass::ZMODModule, modules, status);
  for (const tSSGUID& module : modules) {
    if (module == excluded) continue;
    tStatus2 own;
    tString moduleChassis;
    view.getAttributeString(module, kAttrZMODModuleChassis, moduleChassis, own);
    const std::uint32_t moduleSlot = view.getAttributeU32(module, kAttrZMODModuleSlot, own);
    if (own.isNotFatal() && moduleChassis == chassis && moduleSlot == slot) return module;
  }
  return {};
}

/// The port links of a module with `ports` ports: as many as ports, each "None" or a port name of another
/// module, port 0 on one side only, of a module simulated like this one and linking back. The first
/// finding goes on the description.
void checkPortLinks(const tStorageSessionReaderWithLock& view, const tSSGUID& module, std::uint32_t ports,
                    tStatus2& description, tStatus2& status) {
  tString name;
  view.getName(module, name, status);
  const std::uint32_t simulated = view.isSimulated(module, status);
  std::vector<tString> links;
  view.getAttributeStringVtr(module, kAttrModulePortLinks, links, status);
  if (status.isFatal()) return;
  const tPropertyID linksAttribute{kAttrModulePortLinks};
  if (links.size() != ports)
    return putFinding(description, kErrorValueOutOfRange,
                      {{kUsageDevice, name},
                       {kUsageAttribute, linksAttribute},
                       {kUsagePortLinkCount, static_cast<std::uint32_t>(links.size())},
                       {kUsagePortCount, ports}});
  for (std::uint32_t port = 0; port < links.size(); ++port) {
    const tString& link = links[port];
    if (link == tString(kUnlinkedPort)) continue;
    tString linkedName, remainder;
    std::uint32_t linkedPort = 0;
    if (link.empty())
      return putFinding(description, kErrorPortNameInvalid,
                        {{kUsageDevice, name}, {kUsageAttribute, linksAttribute}, {kUsagePortLink, link}});
    parsePortName(link, linkedName, remainder, linkedPort, description);
    if (description.code == kErrorPortNameInvalid) {
      nQWKVRF100::clearStatus(description);
      return putFinding(description, kErrorPortNameInvalid,
                        {{kUsageDevice, name}, {kUsageAttribute, linksAttribute}, {kUsagePortLink, link}});
    }
    if (description.isFatal()) return;
    tStatus2 lookUp;
    tSSGUID linked;
    view.getObjectGUIDFromName(tStorageClass::ZMODModule, linkedName, linked, lookUp);
    if (lookUp.isFatal() || linked.isNull())
      return putFinding(description, kErrorDeviceNotFound, {{kUsageDevice, linkedName}});
    if (view.isSimulated(linked, status) != simulated)
      return putFinding(description, kErrorLinkedModulesDifferInSimulation,
                        {{kUsageDevice, name}, {kUsageDevice, linkedName}});
    std::vector<tString> theirs;
    view.getAttributeStringVtr(linked, kAttrModulePortLinks, theirs, description);
    if (description.isFatal()) return;
    if (linkedPort >= theirs.size()) {
      std::vector<std::uint32_t> numbers(theirs.size());
      for (std::uint32_t i = 0; i < numbers.size(); ++i) numbers[i] = i;
      return putFinding(description, kErrorValueOutOfRange,
                        {{kUsageDevice, linkedName},
                         {kUsageAttribute, linksAttribute},
                         {kUsagePortLink, link},
                         {kUsageNumberList, numbers}});
    }
    const tString& back = theirs[linkedPort];
    const std::initializer_list<nQWKVRF100::tReportItem> pair = {
        {kUsageDevice, name},       {kUsageAttribute, linksAttribute}, {kUsagePortLink, link},
        {kUsageDevice, linkedName}, {kUsageAttribute, linksAttribute}, {kUsagePortLink, back}};
    if (port == linkedPort || (port != 0 && linkedPort != 0))
      return putFinding(description, kErrorPortLinkNotToPortZero, pair);
    tStatus2 parsing;
    tString backName;
    std::uint32_t backPort = 0;
    parsePortName(back, backName, remainder, backPort, parsing);
    if (parsing.isFatal() || backName != name || backPort != port)
      return putFinding(description, kErrorPortLinkNotReturned, pair);
    if (back == link)
      return putFinding(description, kErrorPortLinkOfSelf, {{kUsagePortLink, link}, {kUsageDevice, name}});
  }
}

}  // namespace

const tHardwareClass& tStorageSessionClassReaderKSeriesModule::hardwareClass() const {
  return kKSeriesModule;
}

void tStorageSessionClassReaderKSeriesModule::getParent(const tStorageSessionReaderWithLock& view,
                                                        const tSSGUID& object, tSSGUID& parent,
                                                        tStatus2& status) const {
  if (status.isFatal()) return;
  parent = {};
  tString chassis;
  view.getAttributeString(object, kAttrZMODModuleChassis, chassis, status);
  if (status.isNotFatal()) parent = chassisNamed(view, chassis);
}

void tStorageSessionClassReaderKSeriesModule::getDependencies(const tStorageSessionReaderWithLock& view,
                                                              const tSSGUID& object, tGUIDList& objects,
                                                              tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  if (getNumberOfPorts(view, object, status) == 0) return;
  std::vector<tString> links;
  view.getAttributeStringVtr(object, kAttrModulePortLinks, links, status);
  for (const tString& link : links) {
    if (status.isFatal()) return;
    if (link == tString(kUnlinkedPort)) continue;
    tStatus2 parsing;
    tString module, remainder;
    std::uint32_t port = 0;
    parsePortName(link, module, remainder, port, parsing);
    if (parsing.isFatal()) continue;
    tSSGUID linked;
    view.getObjectGUIDFromName(tStorageClass::ZMODModule, module, linked, status);
    if (status.isNotFatal()) objects.push_back(linked);
  }
}

void tStorageSessionClassReaderKSeriesModule::getChildren(const tStorageSessionReaderWithLock& view,
                                                          const tSSGUID& object, tGUIDList& objects,
                                                          tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  appendChildrenByParent(view, object, {tStorageClass::Accessory, tStorageClass::PhysicalChannel}, objects,
                         status);
}

std::uint32_t tStorageSessionClassReaderKSeriesModule::isSimulated(const tStorageSessionReaderWithLock& view,
                                                                   const tSSGUID& object,
                                                                   tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID chassis;
  getParent(view, object, chassis, status);
  if (status.isFatal()) return 0;
  if (!chassis.isNull()) return view.isSimulated(chassis, status);
  tStatus2 own;
  return view.getAttributeU32(object, kAttrSimulated, own) != 0 && own.isNotFatal() ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderKSeriesModule::isInIllegalState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  auto& home = const_cast<tStorageSessionReaderWithLock&>(view);
  if (isInIllegalStateForDestination(view, object, home, description, status)) return 1;
  tSSGUID chassis;
  getParent(view, object, chassis, status);
  tString name, chassisName;
  view.getName(object, name, status);
  view.getName(chassis, chassisName, status);
  if (status.isFatal()) return 0;
  if (view.isSimulated(chassis, status) != isSimulated(view, object, status) && status.isNotFatal()) {
    putFinding(description, kErrorModuleSimulationDiffersFromChassis,
               {{kUsageModularModuleName, name}, {kUsageModularChassisName, chassisName}});
    return 1;
  }
  if (view.isZYSGlobalSystemStorage(status)) {
    const std::uint32_t present = isPresent(view, object, status);
    if (present && !isPresent(view, chassis, status) && status.isNotFatal()) {
      putFinding(description, kErrorDeviceNotPresent,
                 {{kUsageModularModuleName, name}, {kUsageModularChassisName, chassisName}});
      return 1;
    }
    tStatus2 own = status;
    const std::uint32_t ready = view.getAttributeU32(chassis, kAttrNetworkAttribute12228, own);
    if (present && own.isNotFatal() && ready == 0 && !isSimulated(view, object, status) &&
        status.isNotFatal()) {
      putFinding(description, kErrorRealModuleInUnreadyChassis,
                 {{kUsageModularModuleName, name}, {kUsageModularChassisName, chassisName}});
      return 1;
    }
  }
  tURL url;
  if (!getHostURL(view, url, status)) return 0;
  tSSGUID chassisClass, moduleClass;
  view.getClassIDForObject(chassis, chassisClass, status);
  view.getClassIDForObject(object, moduleClass, status);
  tString family;
  readCapability(view, chassisClass, kAttrChassisModuleFamily, family, status);
  if (status.isFatal() || nStorageSessionZMOD::isModuleInFamily(url, moduleClass, family, status)) return 0;
  if (status.isFatal()) return 0;
  tString moduleType, chassisType;
  view.getAttributeString(object, kAttrProductName, moduleType, status);
  view.getAttributeString(chassis, kAttrProductName, chassisType, status);
  if (status.isFatal()) return 0;
  putFinding(description, kErrorModuleNotInChassisFamily,
             {{kUsageModularModuleName, name},
              {kUsageClassName, moduleType},
              {kUsageModularChassisName, chassisName},
              {kUsageClassName, chassisType}});
  return 1;
}

std::uint32_t tStorageSessionClassReaderKSeriesModule::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  const std::uint32_t ports = getNumberOfPorts(view, object, status);
  std::vector<tAttributeID> permitted(std::begin(kModuleAttributes), std::end(kModuleAttributes));
  if (ports != 0) permitted.push_back(kAttrModulePortLinks);
  if (holdsAttributeNotPermitted(view, object, permitted, description, status)) return 1;
  if (status.isFatal()) return 0;

  tString name, chassisName, productType;
  view.getAttributeString(object, kAttrDeviceName, name, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrDeviceName);
  if (description.isFatal()) return 1;
  view.getAttributeString(object, kAttrZMODModuleChassis, chassisName, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrZMODModuleChassis);
  if (description.isFatal()) return 1;
  const std::uint32_t slot = view.getAttributeU32(object, kAttrZMODModuleSlot, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrZMODModuleSlot);
  if (description.isFatal()) return 1;
  view.getAttributeString(object, kAttrProductName, productType, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrProductName);
  if (description.isFatal()) return 1;

  tSSGUID classID;
  resolveClassIDForDestinationCheck(view, object, classID, description, status);
  if (description.isFatal()) return 1;
  if (status.isFatal() || !isClassSupportedOnPlatform(destination, classID, status) || status.isFatal()) {
    putFinding(description, kErrorClassNotSupportedOnPlatform, {{kUsageModuleUnderCheck, name}});
    return 1;
  }
  if (isNameRefused(view, object, name, kUsageModuleUnderCheck, description, status)) return 1;
  if (status.isFatal()) return 0;
  if (checkSlotOccupied(view, object, chassisName, slot, description, status)) return 1;
  if (status.isNotFatal())
    checkChassisSlot(view, object, productType, chassisName, slot, destination, description, status);
  if (description.isFatal()) return 1;
  if (status.isFatal()) return 0;
  if (ports != 0) checkPortLinks(view, object, ports, description, status);
  return description.isFatal() ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderKSeriesModule::isCompatibleWithProperties(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, const tSSGUID& object,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  tString stored, given;
  view.getAttributeString(object, kAttrZMODModuleChassis, stored, status);
  properties.findString<kAttrZMODModuleChassis>(given, status);
  if (status.isFatal() || stored != given) return 0;
  return tStorageSessionClassReaderHardware::isCompatibleWithProperties(view, properties, object, status);
}

void tStorageSessionClassReaderKSeriesModule::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  tString chassis;
  view.getAttributeString(object, kAttrZMODModuleChassis, chassis, status);
  const std::uint32_t slot = view.getAttributeU32(object, kAttrZMODModuleSlot, status);
  if (status.isFatal()) return;
  const tSSGUID found = findModuleInSlot(destination, object, chassis, slot, status);
  if (found.isNull()) return;
  matches.push_back(found);
  defaultMatch = found;
}

void tStorageSessionClassReaderKSeriesModule::getMatchingObjectInDestinationParent(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, const tSSGUID& destinationParent, tSSGUID& match,
    tStatus2& status) const {
  if (status.isFatal()) return;
  match = {};
  if (destinationParent.isNull()) return;
  tString parentName;
  destination.getName(destinationParent, parentName, status);
  const std::uint32_t slot = view.getAttributeU32(object, kAttrZMODModuleSlot, status);
  if (status.isNotFatal()) match = findModuleInSlot(destination, object, parentName, slot, status);
}

std::uint32_t tStorageSessionClassReaderKSeriesModule::getNumberOfConnectorsForAccessories(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  return readConnectorCount(view, object, status);
}

void tStorageSessionClassReaderKSeriesModule::getSupportedClassIDs(const tStorageSessionReaderWithLock& view,
                                                                   const tSSGUID& object,
                                                                   std::uint32_t connector,
                                                                   tNameList& productNames,
                                                                   tStatus2& status) const {
  readConnectorProducts(view, object, connector, productNames, status);
}

void tStorageSessionClassReaderKSeriesModule::resolveClassIDForDestinationCheck(
    const tStorageSessionReaderWithLock& view, const tSSGUID& module, tSSGUID& classID, tStatus2& description,
    tStatus2& status) const {
  nModularReaders::resolveClassForDestinationCheck(*this, view, module, classID, description, status);
}

bool tStorageSessionClassReaderKSeriesModule::checkSlotOccupied(const tStorageSessionReaderWithLock& view,
                                                                const tSSGUID& module,
                                                                const tString& chassisName,
                                                                std::uint32_t slot, tStatus2& description,
                                                                tStatus2& status) const {
  if (status.isFatal() || findModuleInSlot(view, module, chassisName, slot, status).isNull()) return false;
  putFinding(description, kErrorSlotTaken,
             {{kUsageAttribute, tPropertyID{kAttrZMODModuleSlot}}, {kUsageSlotNumber, slot}});
  return true;
}

void tStorageSessionClassReaderKSeriesModule::checkChassisSlot(
    const tStorageSessionReaderWithLock& view, const tSSGUID& module, const tString& productType,
    const tString& chassisName, std::uint32_t slot, const tStorageSessionReaderWithLock& destination,
    tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return;
  tSSGUID chassis = chassisNamed(view, chassisName);
  const bool onlyInDestination = chassis.isNull();
  if (onlyInDestination) chassis = chassisNamed(destination, chassisName);
  if (chassis.isNull())
    return putFinding(description, kErrorReferencedObjectsMissing,
                      {{kUsageAttribute, tPropertyID{kAttrZMODModuleChassis}}, {kUsageDevice, chassisName}});
  const std::uint32_t slots = tStorageSessionClassReaderZMODChassis().getNumberOfSlots(
      onlyInDestination ? destination : view, chassis, status);
  if (status.isFatal()) return;
  if (slot < kFirstModuleSlot || slot > slots)
    return putFinding(description, kErrorModuleSlotOutsideChassis,
                      {{kUsageAttribute, tPropertyID{kAttrZMODModuleSlot}}, {kUsageSlotNumber, slot}});
  // Into a chassis that the system finds in the destination only a module that it holds there may go.
  tStatus2 discovering;
  if (!onlyInDestination || !destination.isOSDiscoveredDevice(chassis, discovering) || discovering.isFatal())
    return;
  const tSSGUID there = findModuleInSlot(destination, module, chassisName, slot, status);
  tString theirs;
  tStatus2 reading;
  if (!there.isNull()) destination.getAttributeString(there, kAttrProductName, theirs, reading);
  if (status.isNotFatal() && (there.isNull() || reading.isFatal() || theirs != productType))
    putFinding(description, kErrorModuleNotInDiscoveredChassis,
               {{kUsageAttribute, tPropertyID{kAttrProductName}}});
}

void tStorageSessionClassReaderKSeriesModule::appendObjectsAffectedByChanges(
    const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed,
    tGUIDSet& affected, tStatus2& status) const {
  if (status.isFatal()) return;
  if (changedClass == tStorageClass::ZMODChassis)
    return appendAffectedByRelatives(
        view, tStorageClass::ZMODModule, changed, affected,
        [&](const tSSGUID& module, tGUIDList& relatives, tStatus2& own) {
          tSSGUID chassis;
          getParent(view, module, chassis, own);
          if (own.isNotFatal() && !chassis.isNull()) relatives.push_back(chassis);
        },
        status);
  if (changedClass == tStorageClass::ZMODModule)
    appendAffectedByRelatives(
        view, tStorageClass::ZMODModule, changed, affected,
        [&](const tSSGUID& module, tGUIDList& relatives, tStatus2& own) {
          if (!changed.contains(module)) getDependencies(view, module, relatives, own);
        },
        status);
}

std::uint32_t tStorageSessionClassReaderKSeriesModule::getNumberOfPorts(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  getClassIDForObject(view, object, classID, status);
  std::uint32_t ports = 0;
  tStatus2 own = status;
  readCapability(view, classID, kAttrModulePortCount, ports, own);
  return own.isFatal() ? 0 : ports;
}

}  // namespace nQWMS100
