#include <algorithm>

#include "qwkvra/accessoryAttributes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/accessories.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/conditioning.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classReaders/accessoryClassReaders.h"
#include "qwms/classReaders/conditioningClassReaders.h"
#include "qwms/classReaders/hardwareClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/storageReports.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::merge;
using nQWKVRF100::tPropertyID;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindHardware;
using enum tStorageClass;
using tString = tCaseInsensitiveWString;
using tStrings = std::vector<tCaseInsensitiveWString>;

namespace {

/// Where the object of a channel entry is looked for, in this order.
constexpr tStorageClass kChannelObjectClasses[] = {Device, LMBRModule, KDMModule, ZMODModule};
constexpr std::uint32_t kHighestAddress = 23;

const std::vector<tAttributeID> kPermitted{kAttrSecondaryObjectName,
                                           kAttrTEDSInterfaceAddress,
                                           kAttrTEDSInterfaceDevice,
                                           kAttrTEDSInterfaceChannels,
                                           kAttrTEDSInterfaceProductType,
                                           kAttrTEDSInterfaceProductNumber,
                                           kAttrTEDSInterfaceConnector,
                                           kAttrTEDSInterfaceSimulated,
                                           kAttrDeviceAttribute12360,
                                           kAttrDeviceAttribute12361,
                                           kAttrClassGUID};

const tStorageSessionClassReaderDevice kDeviceQuestions;

/// An entry that stands for no channel.
bool isFree(const tString& entry) { return entry.empty() || entry == tString(u"none"); }

/// The part of a channel entry before its first '/'; -201237 with the entry reported.
bool getChannelObjectName(const tString& entry, tString& name, tStatus2& status) {
  if (status.isFatal()) return false;
  tString rest;
  splitAtSlashStrict(entry, name, rest, status);
  if (status.isNotFatal()) return true;
  reportAttributeID(kAttrTEDSInterfaceChannels, status);
  reportWideString(entry.view(), kUsagePhysicalChannel, status);
  return false;
}

/// The first device or module of the name; the all-zero GUID when none has it.
tSSGUID findChannelObject(const tStorageSessionReaderWithLock& view, const tString& name) {
  for (tStorageClass storageClass : kChannelObjectClasses) {
    tStatus2 own;
    tSSGUID found;
    view.getObjectGUIDFromName(storageClass, name, found, own);
    if (own.isNotFatal() && !found.isNull()) return found;
  }
  return {};
}

tSSGUID findDevice(const tStorageSessionReaderWithLock& view, const tString& name) {
  tStatus2 own;
  tSSGUID found;
  view.getObjectGUIDFromName(Device, name, found, own);
  return own.isFatal() ? tSSGUID{} : found;
}

std::uint32_t ownFlag(const tStorageSessionReaderWithLock& view, const tSSGUID& interface) {
  tStatus2 own;
  const std::uint32_t flag = view.getAttributeU32(interface, kAttrTEDSInterfaceSimulated, own);
  return own.isNotFatal() && flag != 0 ? 1 : 0;
}

/// The chassis's communicating device: the device that its 9529 names.
/// The device (or module) that the chassis communicates through; the all-zero GUID when it cannot be read.
tSSGUID communicatingDeviceOf(const tStorageSessionReaderWithLock& view, const tSSGUID& chassis) {
  static const tStorageSessionClassReaderLMBRChassis kChassisReader;
  tStatus2 own;
  tSSGUID device;
  kChassisReader.getCommunicatingDevice(view, chassis, device, own);
  return device;
}

}  // namespace

void tStorageSessionClassReaderTEDSInterface::getConnectedDevice(const tStorageSessionReaderWithLock& view,
                                                                 const tSSGUID& object, tSSGUID& device) {
  device = {};
  tStatus2 own;
  tString name;
  view.getAttributeString(object, kAttrTEDSInterfaceDevice, name, own);
  if (own.isNotFatal()) device = findDevice(view, name);
}

void tStorageSessionClassReaderTEDSInterface::resolveClassID(const tStorageSessionReaderWithLock& view,
                                                             const tSSGUID& object, tSSGUID& classID,
                                                             tStatus2& status) const {
  if (status.isFatal()) return;
  tStatus2 own;
  tSSGUID stored;
  view.getAttributeGUID(object, kAttrClassGUID, stored, own);
  if (own.isNotFatal()) {
    classID = stored;
    return;
  }
  // A missing product type is no failure of its own: without a number either, the resolution names it.
  tString productType;
  tStatus2 typeStatus;
  view.getAttributeString(object, kAttrTEDSInterfaceProductType, productType, typeStatus);
  if (typeStatus.isFatal()) productType.clear();
  tStatus2 numberStatus;
  std::uint32_t productNumber = view.getAttributeU32(object, kAttrTEDSInterfaceProductNumber, numberStatus);
  if (numberStatus.isFatal()) productNumber = 0;
  const std::uint32_t simulated = isSimulated(view, object, status);
  tSSGUID found{};
  if (status.isNotFatal())
    resolveClassForProduct(TEDSInterface, productType, productNumber, static_cast<std::int32_t>(simulated),
                           view, found, status);
  classID = found;
}

void tStorageSessionClassReaderTEDSInterface::getClassIDForObject(const tStorageSessionReaderWithLock& view,
                                                                  const tSSGUID& object, tSSGUID& classID,
                                                                  tStatus2& status) const {
  resolveClassID(view, object, classID, status);
}

void tStorageSessionClassReaderTEDSInterface::getClassIDsForProperties(
    const tStorageSessionReaderWithLock& view, const tPropertyBag& properties, tGUIDList& classIDs,
    tStatus2& status) const {
  if (status.isFatal()) return;
  classIDs.clear();
  tString productType;
  std::uint32_t productNumber = 0;
  properties.findTypedAttribute(kAttrTEDSInterfaceProductType, productType, status);
  properties.findTypedAttribute(kAttrTEDSInterfaceProductNumber, productNumber, status);
  if (status.isNotFatal())
    getClassIDsForProduct(TEDSInterface, productType, productNumber, view, classIDs, status);
}

void tStorageSessionClassReaderTEDSInterface::getName(const tStorageSessionReaderWithLock& view,
                                                      const tSSGUID& object, tString& name,
                                                      tStatus2& status) const {
  if (status.isNotFatal()) view.getAttributeString(object, kAttrSecondaryObjectName, name, status);
}

void tStorageSessionClassReaderTEDSInterface::getDependencies(const tStorageSessionReaderWithLock& view,
                                                              const tSSGUID& object, tGUIDList& objects,
                                                              tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  tSSGUID device;
  getConnectedDevice(view, object, device);
  if (!device.isNull()) objects.push_back(device);
  tStrings channels;
  view.getAttributeStringVtr(object, kAttrTEDSInterfaceChannels, channels, status);
  for (const tString& entry : channels) {
    if (status.isFatal() || isFree(entry)) continue;
    tStatus2 own;
    tString name;
    if (!getChannelObjectName(entry, name, own)) continue;
    const tSSGUID found = findChannelObject(view, name);
    if (!found.isNull() && std::find(objects.begin(), objects.end(), found) == objects.end())
      objects.push_back(found);
  }
}

std::uint32_t tStorageSessionClassReaderTEDSInterface::isSimulated(const tStorageSessionReaderWithLock& view,
                                                                   const tSSGUID& object,
                                                                   tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID device;
  getConnectedDevice(view, object, device);
  if (!device.isNull() && view.isSimulated(device, status)) return 1;
  return ownFlag(view, object);
}

std::uint32_t tStorageSessionClassReaderTEDSInterface::isSimulatableInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID{};
  resolveClassID(view, object, classID, status);
  if (status.isFatal()) return 0;
  return isClassSimulatableOnPlatform(destination, classID, status);
}

void tStorageSessionClassReaderTEDSInterface::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  tString name;
  view.getAttributeString(object, kAttrSecondaryObjectName, name, status);
  if (status.isFatal()) return;
  tStatus2 own;
  tSSGUID found;
  destination.getObjectGUIDFromName(TEDSInterface, name, found, own);
  if (own.isFatal() || found.isNull()) return;
  matches.push_back(found);
  defaultMatch = found;
}

void tStorageSessionClassReaderTEDSInterface::appendObjectsAffectedByChanges(
    const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed,
    tGUIDSet& affected, tStatus2& status) const {
  if (status.isFatal() || changedClass != Device) return;
  tGUIDList interfaces;
  view.appendObjectsForStorageClass(TEDSInterface, interfaces, status);
  for (const tSSGUID& each : interfaces) {
    tStatus2 own;
    tGUIDList dependencies;
    getDependencies(view, each, dependencies, own);
    if (std::any_of(dependencies.begin(), dependencies.end(),
                    [&](const tSSGUID& d) { return changed.count(d); }))
      affected.insert(each);
  }
}

std::uint32_t tStorageSessionClassReaderTEDSInterface::needsPostSaveAction(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tSSGUID classID{};
  getClassIDForObject(view, object, classID, status);
  tString action, device;
  tStatus2 own;
  readCapability(view, classID, kCapPostSaveDriver, action, own);
  if (own.isFatal() || action.empty() || !nStorageSessionMultiClass::isPresent(view, object, status))
    return 0;
  tStatus2 named;
  view.getAttributeString(object, kAttrTEDSInterfaceDevice, device, named);
  return named.isNotFatal() && !device.empty() ? 1 : 0;
}

std::uint32_t tStorageSessionClassReaderTEDSInterface::isInIllegalState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (isInIllegalStateForDestination(view, object, const_cast<tStorageSessionReaderWithLock&>(view),
                                     description, status))
    return 1;
  const std::uint32_t simulated = isSimulated(view, object, status);
  tSSGUID device;
  getConnectedDevice(view, object, device);
  if (!device.isNull() && view.isSimulated(device, status) != ownFlag(view, object)) {
    putFinding(description, kErrorSimulationDiffersFromRelative,
               {{kUsageAttribute, tPropertyID{kAttrTEDSInterfaceDevice}},
                {kUsageAttribute, tPropertyID{kAttrTEDSInterfaceSimulated}}});
    return 1;
  }
  tStrings channels;
  view.getAttributeStringVtr(object, kAttrTEDSInterfaceChannels, channels, status);
  for (const tString& entry : channels) {
    if (status.isFatal()) return 0;
    if (isFree(entry)) continue;
    tString name;
    if (!getChannelObjectName(entry, name, status)) return 0;
    const tSSGUID found = findChannelObject(view, name);
    if (!found.isNull() && view.isSimulated(found, status) != simulated) {
      putFinding(description, kErrorSimulationDiffersFromRelative,
                 {{kUsageAttribute, tPropertyID{kAttrTEDSInterfaceChannels}},
                  {kUsageAttribute, tPropertyID{kAttrTEDSInterfaceSimulated}},
                  {kUsageDevice, name}});
      return 1;
    }
  }
  return 0;
}

void tStorageSessionClassReaderTEDSInterface::checkClassForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& classID, tStatus2& description,
    tStatus2& status) const {
  tString productType;
  tStatus2 typeStatus, numberStatus;
  view.getAttributeString(object, kAttrTEDSInterfaceProductType, productType, typeStatus);
  if (typeStatus.isFatal()) productType.clear();
  std::uint32_t productNumber = view.getAttributeU32(object, kAttrTEDSInterfaceProductNumber, numberStatus);
  if (numberStatus.isFatal()) productNumber = 0;
  const std::uint32_t simulated = isSimulated(view, object, status);
  classID = {};
  if (status.isNotFatal())
    checkDestinationSupportsClass(TEDSInterface, productType, productNumber,
                                  static_cast<std::int32_t>(simulated), view, classID, description, status);
}

void tStorageSessionClassReaderTEDSInterface::checkConnection(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    const tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  tStatus2 ownAddress;
  const std::uint32_t address = view.getAttributeU32(object, kAttrTEDSInterfaceAddress, ownAddress);
  if (address > kHighestAddress)
    putFinding(description, kErrorTEDSInterfaceAddressOutOfRange,
               {{kUsageAttribute, tPropertyID{kAttrTEDSInterfaceDevice}}, {kUsageChassisAddress, address}});
  tStatus2 named;
  tString deviceName;
  view.getAttributeString(object, kAttrTEDSInterfaceDevice, deviceName, named);
  if (named.isFatal() && !isMissing(named)) merge(status, named);
  if (named.isFatal()) return;
  const tStorageSessionReaderWithLock* home = &view;
  tSSGUID device = findDevice(view, deviceName);
  if (device.isNull()) {
    home = &destination;
    device = findDevice(destination, deviceName);
  }
  if (device.isNull()) return;
  tStatus2 connectorStatus;
  const std::uint32_t connector = view.getAttributeU32(object, kAttrTEDSInterfaceConnector, connectorStatus);
  if (connectorStatus.isNotFatal() &&
      connector >= kDeviceQuestions.getNumberOfConnectorsForAccessories(*home, device, status))
    putFinding(description, kErrorConnectorOutOfRange,
               {{kUsageAttribute, tPropertyID{kAttrTEDSInterfaceConnector}}, {kUsageConnector, connector}});
  if (status.isFatal() || !kDeviceQuestions.getTedsCommunicationSupport(*home, device, connector, status))
    putFinding(description, kErrorTEDSCommunicationUnsupported,
               {{kUsageAttribute, tPropertyID{kAttrTEDSInterfaceDevice}}, {kUsageDevice, deviceName}});
  if (description.isFatal()) return;
  tGUIDList others;
  view.appendObjectsForStorageClass(TEDSInterface, others, status);
  for (const tSSGUID& each : others) {
    if (each == object) continue;
    tStatus2 theirs;
    tSSGUID theirDevice;
    getConnectedDevice(view, each, theirDevice);
    const std::uint32_t theirAddress = view.getAttributeU32(each, kAttrTEDSInterfaceAddress, theirs);
    if (theirs.isNotFatal() && theirDevice == device && theirAddress == address)
      return putFinding(description, kErrorLMBRCommunicatorAddressInUse,
                        {{kUsageAttribute, tPropertyID{kAttrTEDSInterfaceAddress}}});
  }
  tGUIDList chassis;
  view.appendObjectsForStorageClass(LMBRChassis, chassis, status);
  for (const tSSGUID& each : chassis) {
    tStatus2 theirs;
    const std::uint32_t theirAddress = view.getAttributeU32(each, kAttrLMBRChassisAddress, theirs);
    if (theirs.isNotFatal() && theirAddress == address && communicatingDeviceOf(view, each) == device)
      return putFinding(description, kErrorLMBRCommunicatorAddressInUse,
                        {{kUsageAttribute, tPropertyID{kAttrTEDSInterfaceAddress}}});
  }
}

void tStorageSessionClassReaderTEDSInterface::checkChannels(const tStorageSessionReaderWithLock& view,
                                                            const tSSGUID& object, const tSSGUID& classID,
                                                            const tStorageSessionReaderWithLock& destination,
                                                            tStatus2& description, tStatus2& status) const {
  tStrings channels;
  view.getAttributeStringVtr(object, kAttrTEDSInterfaceChannels, channels, status);
  std::uint32_t most = 0;
  readCapability(destination, classID, kAttrTEDSInterfaceProperty10852, most, status);
  if (most < channels.size())
    putFinding(description, kErrorTEDSInterfaceTooManyChannels,
               {{kUsageAttribute, tPropertyID{kAttrTEDSInterfaceChannels}}});
  tStrings used;
  tGUIDList others;
  view.appendObjectsForStorageClass(TEDSInterface, others, status);
  for (const tSSGUID& each : others) {
    if (each == object) continue;
    tStrings theirs;
    view.getAttributeStringVtr(each, kAttrTEDSInterfaceChannels, theirs, status);
    used.insert(used.end(), theirs.begin(), theirs.end());
  }
  for (const tString& entry : channels) {
    if (status.isFatal() || description.isFatal()) return;
    if (isFree(entry)) continue;
    tString channelObject;
    if (!getChannelObjectName(entry, channelObject, description)) return;
    tSSGUID found = findChannelObject(view, channelObject);
    if (found.isNull()) found = findChannelObject(destination, channelObject);
    if (!found.isNull() && std::find(used.begin(), used.end(), entry) != used.end())
      return putFinding(
          description, kErrorTEDSChannelServedTwice,
          {{kUsageAttribute, tPropertyID{kAttrTEDSInterfaceChannels}}, {kUsagePhysicalChannel, entry}});
  }
}

std::uint32_t tStorageSessionClassReaderTEDSInterface::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  tPropertyBag properties;
  view.getProperties(object, properties, status);
  if (status.isFatal()) return 0;
  if (description.isNotFatal()) checkOnlyAllowedAttributes(properties, kPermitted, description);
  if (description.isFatal()) return 1;
  tString name;
  view.getAttributeString(object, kAttrSecondaryObjectName, name, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrSecondaryObjectName);
  if (description.isFatal()) return 1;
  view.getAttributeU32(object, kAttrTEDSInterfaceAddress, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrTEDSInterfaceAddress);
  if (description.isFatal()) return 1;
  tStrings channels;
  view.getAttributeStringVtr(object, kAttrTEDSInterfaceChannels, channels, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrTEDSInterfaceChannels);
  if (description.isFatal()) return 1;

  tSSGUID classID{};
  checkClassForDestination(view, object, classID, description, status);
  if (description.isFatal()) return 1;
  if (!isClassSupportedOnPlatform(destination, classID, status) || status.isFatal()) {
    putFinding(description, kErrorClassNotSupportedOnPlatform, {{kUsageTEDSInterfaceName, name}});
    return 1;
  }
  checkName(name.view(), kNameKindHardware, description);
  if (description.isFatal()) {
    reportWideString(name.view(), kUsageTEDSInterfaceName, description);
    return 1;
  }
  tSSGUID other;
  if (view.findOtherObjectWithSameName(object, other, status)) {
    putFinding(description, kErrorNameInUse, {{kUsageTEDSInterfaceName, name}});
    return 1;
  }
  checkConnection(view, object, destination, description, status);
  if (description.isFatal()) return 1;
  checkChannels(view, object, classID, destination, description, status);
  return description.isFatal() ? 1 : 0;
}

bool tStorageSessionClassReaderTEDSInterface::checkConnectedDeviceExists(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) {
  tStatus2 named;
  tString deviceName;
  view.getAttributeString(object, kAttrTEDSInterfaceDevice, deviceName, named);
  if (named.isFatal() && !isMissing(named)) merge(status, named);
  if (isMissing(named) || (named.isNotFatal() && findDevice(view, deviceName).isNull())) {
    putFinding(description, kErrorReferencedObjectsMissing,
               {{kUsageAttribute, tPropertyID{kAttrTEDSInterfaceDevice}}, {kUsageDevice, deviceName}});
    return false;
  }
  return true;
}

bool tStorageSessionClassReaderTEDSInterface::checkChannelObjectsExist(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) {
  tStrings channels;
  view.getAttributeStringVtr(object, kAttrTEDSInterfaceChannels, channels, status);
  for (const tString& entry : channels) {
    if (status.isFatal()) return true;
    if (isFree(entry)) continue;
    tString name;
    if (!getChannelObjectName(entry, name, description)) return false;
    if (findChannelObject(view, name).isNull()) {
      putFinding(description, kErrorReferencedObjectsMissing,
                 {{kUsageAttribute, tPropertyID{kAttrTEDSInterfaceChannels}}, {kUsageDevice, name}});
      return false;
    }
  }
  return true;
}

std::uint32_t tStorageSessionClassReaderTEDSInterface::isInInvalidState(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& description,
    tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (!checkConnectedDeviceExists(view, object, description, status)) return 1;
  if (!checkChannelObjectsExist(view, object, description, status)) return 1;
  if (status.isFatal()) return 0;
  return checkClassCompatibility(view, object, description, status);
}

}  // namespace nQWMS100
