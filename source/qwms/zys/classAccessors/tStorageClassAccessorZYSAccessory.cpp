/*
 * Presents accessory configurations, the links between an accessory, a device and one of its
 * connectors, as storage objects with property bags. Two GUIDs must be kept apart: the
 * configuration's own, by which callers name the object, and that of the accessory it refers to.
 * Names, product number and presence belong to the accessory, CJC and gain settings to the
 * configuration. addObject connects an accessory and then has the new link written from the bag,
 * setProperties checks a bag against the stored link before it writes, and deleteObject
 * disconnects.
 */
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSAccessory.h"

#include <cstdio>

#include "qwkvra/accessoryAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/zya/narrowToWideString.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/utilities/storageNames.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;

namespace {

// The product number and display name tags are written on the accessory's instance object, the
// serial number tag on the object that the instance refers to through kHardwareObjectTag.
constexpr nZYS::tTag kProductNumberTag = 0x58C00010;
constexpr nZYS::tTag kDisplayNameTag = 0xB8C0000B;
constexpr nZYS::tTag kSerialNumberTag = 0x58C0000B;
// Goes on the configuration's own object, not on the accessory's.
constexpr nZYS::tTag kWrittenTag = 0x5AC00009;
constexpr nZYS::tTag kHardwareObjectTag = 0x20C00012;

// isType accepts this class and those derived from it. It is the class of the link; the class GUID
// in a bag is the accessory's.
constexpr tSSGUID kAccessoryConfigurationClass{
    0x4AEE07F0, 0x608E, 0x3FD2, {0x7A, 0x26, 0xB8, 0x20, 0x72, 0x14, 0xF2, 0x83}};

// Callers test isNotFatal first where a bag read precedes it, so that a failed read is reported as
// itself and not as a refusal.
void raiseRefused(tStatus2& status, tAttributeID attribute) {
  raise(status, kErrorStoreOperationUnsupported, {{kUsageAttribute, nQWKVRF100::tPropertyID{attribute}}});
}

// Decides where the accessory's name lives: for these classes in the display name, for others in
// the product name. Reading and writing must both go by it, or a written name would not be the one
// read back.
bool isDisplayNameClass(const tSSGUID& classID, tStatus2& status) {
  return nStorageSessionAccessory::isAccessoryClassWithDisplayName1(classID, status) ||
         nStorageSessionAccessory::isAccessoryClassWithDisplayName2(classID, status);
}

/// The store object and class of an object that the hardware configuration names.
struct tClassedObject {
  IzysObjectEZPtr object;
  tSSGUID classID{};
};

// Both steps use the caller's status, so a single test after the call covers opening the object
// and reading its class.
tClassedObject open(const tZYSAccessorContext& context, const tSSGUID& id, tStatus2& status) {
  tClassedObject opened;
  opened.object = openZYSObject(context.storage, id, status);
  opened.classID = getZYSObjectClassID(opened.object.get(), status);
  return opened;
}

/// The device of that name; the last of several, and the null GUID when none has it.
tSSGUID deviceNamed(const tZYSAccessorContext& context, const tString& name, tStatus2& status) {
  tSSGUID device{}, deviceClass{};
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::Device, deviceClass, status);
  // The query writes straight into the local device through a reference, so a listing without a
  // match leaves the null GUID there.
  tDeviceIDForNameQuery query(device);
  sharedZYSObjectQueries::listDeviceIdentifiersOfClass(context, deviceClass, 1, name, query, status);
  return device;
}

/// product name / device / connector.
void fullName(const tString& accessory, const tString& device, std::uint32_t connector, tString& name) {
  joinNamesAndNumberWithSlashes(accessory, device, connector, name);
}

}  // namespace

void convertGUIDToWideString(const tSSGUID& guid, std::u16string& text, tStatus2& status) {
  if (status.isFatal()) return;
  // The canonical GUID text has 32 hex digits and 4 hyphens; with the terminating zero these 36
  // characters fill the buffer exactly.
  char buffer[37];
  formatGUID(guid, buffer, nullptr);
  nQWDCL100::narrowToWideString(buffer, text, status);
}

// Presence counts as tracked when both classes say so: device 1 and accessory 0 give 0. A null
// class is an error in the caller's status, while a capability question that fails merely gives 0.
std::uint32_t tStorageClassAccessorZYSAccessory::tracksAccessoryPresence(const tURL& url,
                                                                         const tSSGUID& deviceClass,
                                                                         const tSSGUID& accessoryClass,
                                                                         tStatus2& status) {
  if (status.isFatal()) return 0;
  if (deviceClass.isNull() || accessoryClass.isNull()) {
    raise(status, kErrorStoreOperationUnsupported);
    return 0;
  }
  std::uint32_t device = 0, accessory = 0;
  // Kept apart from the caller's status so that an unanswered question does not make the whole
  // read or write fail.
  tStatus2 asking;
  tCapabilitiesAccessor::getClassBoolAttribute(url, deviceClass, kAttrTracksAccessoryPresence, device,
                                               asking);
  tCapabilitiesAccessor::getClassBoolAttribute(url, accessoryClass, kAttrTracksAccessoryPresence, accessory,
                                               asking);
  return asking.isNotFatal() && device && accessory ? 1 : 0;
}

void tStorageClassAccessorZYSAccessory::getAccessoryName(const tZYSAccessorContext& context,
                                                         const tSSGUID& accessory,
                                                         const tSSGUID& accessoryClass, tString& name,
                                                         tStatus2& status) {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  // A null class returns without an error and leaves the name untouched, so callers pass in an
  // empty one.
  if (!configuration || accessoryClass.isNull()) return;
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  if (isDisplayNameClass(accessoryClass, status))
    devices.getDevicePRXDisplayName(accessory, name, status);
  else
    devices.getDeviceProductNameForAPI(accessory, name, status);
}

void tStorageClassAccessorZYSAccessory::appendObjects(const tZYSAccessorContext& context,
                                                      tObjectIDNamePairAdder& adder, tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  std::vector<tSSGUID> configurations;
  devices.getAllAccessoryConfigurations(configurations, status);
  // The first configuration that cannot be read ends the listing; those already handed to the
  // adder stay there.
  for (const tSSGUID& each : configurations) {
    if (status.isFatal()) return;
    const tSSGUID device = devices.getAccessoryConfigurationConnectedDevice(each, status);
    tString identifier, name, full;
    devices.getDeviceIdentifier(device, identifier, status);
    const std::uint32_t connector = devices.getAccessoryConfigurationConnector(each, status);
    const tSSGUID accessory = devices.getAccessoryConfigurationAccessory(each, status);
    const tClassedObject instance = open(context, accessory, status);
    getAccessoryName(context, accessory, instance.classID, name, status);
    // Tested before the name is joined, so that no item with a half-read name reaches the adder.
    if (status.isFatal()) return;
    fullName(name, identifier, connector, full);
    // The pair carries the configuration's GUID, the one that getProperties, setProperties and
    // deleteObject expect.
    adder.add({each, full}, status);
  }
}

std::uint32_t tStorageClassAccessorZYSAccessory::isType(const tZYSAccessorContext&, const tSSGUID& classID,
                                                        tStatus2& status) const {
  if (status.isFatal()) return 0;
  // The namespace is needed: a plain isType would find this member function instead.
  return nQWTVC100::isType(classID, kAccessoryConfigurationClass, status) ? 1 : 0;
}

// Collects the values first and fills the bag afterwards. Device, connector and settings are asked
// of the configuration, while class, name, product number and own presence are asked of the
// accessory found through it.
void tStorageClassAccessorZYSAccessory::getProperties(const tZYSAccessorContext& context,
                                                      const tSSGUID& object, tPropertyBag& bag,
                                                      tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  bag.clear();
  tStatus2 urlStatus;
  const bool live = isLiveStore(context, urlStatus);
  nQWKVRF100::merge(status, urlStatus);
  // Opened for the status alone; the returned object is not used.
  openZYSObject(context.storage, object, status);
  const tSSGUID accessory = devices.getAccessoryConfigurationAccessory(object, status);
  const tClassedObject instance = open(context, accessory, status);
  const tSSGUID device = devices.getAccessoryConfigurationConnectedDevice(object, status);
  tString identifier, name, full;
  devices.getDeviceIdentifier(device, identifier, status);
  const tClassedObject host = open(context, device, status);
  const std::uint32_t phantom =
      status.isFatal() ? 0 : sharedZYSObjectQueries::isPhantomDevice(*configuration, device, status);
  const std::uint32_t connector = devices.getAccessoryConfigurationConnector(object, status);
  IzysObjectEZPtr hardware = getZYSReferenceProperty(instance.object.get(), kHardwareObjectTag, status);
  const std::uint32_t serialNumber =
      hardware ? getZYSBoolProperty(hardware.get(), kSerialNumberTag, status) : 0;
  const std::uint32_t tracked =
      context.url ? tracksAccessoryPresence(*context.url, host.classID, instance.classID, status) : 0;
  getAccessoryName(context, accessory, instance.classID, name, status);
  std::uint32_t present = 0;
  // A tracked accessory on a device that is not phantom is present when both it and the device
  // are: accessory 0 and device 1 give 0. In the other cases the device's state decides alone, so
  // an untracked accessory on a present device gives 1.
  if (tracked && !phantom) {
    std::uint32_t own = 0, hosts = 0;
    devices.getDevicePresentState(accessory, own, status);
    devices.getDevicePresentState(device, hosts, status);
    present = own && hosts ? 1 : 0;
  } else {
    devices.getDevicePresentState(device, present, status);
  }
  // Nothing has been put into the bag since it was cleared, so a failure up to this point leaves
  // it empty.
  if (status.isFatal()) return;
  fullName(name, identifier, connector, full);
  // The accessory's class, which setProperties later demands unchanged.
  bag.setAttribute<kAttrClassGUID>(instance.classID, status);
  bag.setAttribute<kAttrSecondaryObjectName>(full, status);
  bag.setAttribute<kAttrAccessoryAttribute9537>(name, status);
  bag.setAttribute<kAttrAccessoryAttribute9539>(identifier, status);
  bag.setAttribute<kAttrAccessoryAttribute9540>(connector, status);
  if (serialNumber != 0) bag.setAttribute<kAttrAccessorySerialNumber>(serialNumber, status);
  bag.setAttribute<kAttrAccessoryAttribute9538>(devices.getProductNumber(accessory, status), status);
  // Absence is recorded for a live store only; for other stores the attribute is left out whatever
  // the state.
  if (!present && live) bag.setAttribute<kAttrAccessoryNotPresent>(1, status);
  if (status.isFatal()) return;
  // Settings that the accessory does not have are left out.
  tStatus2 cjcStatus;
  const std::uint32_t cjc = devices.getAccessoryCJCSetting(object, cjcStatus);
  if (cjcStatus.isNotFatal()) bag.setAttribute<kAttrAccessoryCJCSetting>(cjc, status);
  // Separate from the CJC status, so that an accessory without a CJC setting can still report its
  // gains.
  tStatus2 gainStatus;
  std::vector<double> gains;
  devices.getAccessoryGainSettings(object, gains, gainStatus);
  if (gainStatus.isNotFatal()) {
    // The bag holds the reciprocal of the stored gain: a stored 0.5 appears as 2. setProperties
    // inverts again, so the two conversions have to change together.
    for (double& gain : gains) gain = 1.0 / gain;
    bag.setAttribute<kAttrAccessoryGainSettings>(gains, status);
  }
}

tStorageClass tStorageClassAccessorZYSAccessory::getStorageClass(tStatus2&) const {
  return tStorageClass::Accessory;
}

// Works in three stages: check that class, device and connector are those already stored, read the
// remaining values, then write. A refused bag gives the null GUID. After the write stage the
// object's GUID is returned whatever the status says, so callers have to go by the status.
tSSGUID tStorageClassAccessorZYSAccessory::setProperties(const tZYSAccessorContext& context,
                                                         const tSSGUID& object, const tPropertyBag& bag,
                                                         tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  IzysObjectEZPtr stored = openZYSObject(context.storage, object, status);
  const tSSGUID accessory = devices.getAccessoryConfigurationAccessory(object, status);
  const tClassedObject instance = open(context, accessory, status);
  if (status.isFatal()) return {};
  tSSGUID classID{};
  // An accessory cannot change its class in place; a bag without the class is refused in the same
  // way as one naming another.
  if (!bag.find<kAttrClassGUID>(classID, status) || classID != instance.classID) {
    if (status.isNotFatal()) raiseRefused(status, kAttrClassGUID);
    return {};
  }
  std::uint32_t newConnector = 0;
  tString newDeviceName;
  bag.find<kAttrAccessoryAttribute9540>(newConnector, status);
  bag.find<kAttrAccessoryAttribute9539>(newDeviceName, status);
  // The bag names the device by text, so it is resolved to a GUID before it can be compared with
  // the stored link.
  const tSSGUID newDevice = deviceNamed(context, newDeviceName, status);
  const tClassedObject newHost = open(context, newDevice, status);
  const std::uint32_t tracked =
      context.url ? tracksAccessoryPresence(*context.url, newHost.classID, instance.classID, status) : 0;
  const std::uint32_t connector = devices.getAccessoryConfigurationConnector(object, status);
  const tSSGUID device = devices.getAccessoryConfigurationConnectedDevice(object, status);
  // Moving an accessory is refused too. With an error already held the comparison is skipped,
  // because its values may not have been read; the later status test then returns before any
  // write. For device A, connector 0, a bag with device A, connector 1 is refused naming the
  // connector attribute; if both differ, the device is named.
  if (status.isNotFatal() && (newDevice != device || newConnector != connector)) {
    raiseRefused(status, newDevice != device ? kAttrAccessoryAttribute9539 : kAttrAccessoryAttribute9540);
    return {};
  }
  // Every value is read before anything is written, so that a refused bag leaves the accessory as it was.
  // A display-name accessory takes its name from the bag: a bag without it would erase the stored one.
  const bool displayName = isDisplayNameClass(instance.classID, status);
  tString productName;
  const bool hasName = bag.find<kAttrAccessoryAttribute9537>(productName, status);
  if (displayName && !hasName) {
    if (status.isNotFatal())
      raise(status, kErrorAttributeMissing,
            {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrAccessoryAttribute9537}}});
    return {};
  }
  std::uint32_t productNumber = 0, serialNumber = 0, notPresent = 0, cjc = 0;
  std::vector<double> values;
  // The flags tell an absent attribute from one whose value is 0, so that a CJC setting of 0 is
  // still written and an absent one leaves the stored setting alone.
  const bool hasNumber = bag.find<kAttrAccessoryAttribute9538>(productNumber, status);
  const bool hasSerial = bag.find<kAttrAccessorySerialNumber>(serialNumber, status);
  // The result is not tested because the starting value 0 already means present.
  bag.find<kAttrAccessoryNotPresent>(notPresent, status);
  const bool hasCJC = bag.find<kAttrAccessoryCJCSetting>(cjc, status);
  const bool hasGains = bag.find<kAttrAccessoryGainSettings>(values, status);
  // The last exit before the writes. Nothing further down takes back a write that succeeded before
  // another failed.
  if (status.isFatal()) return {};
  // For other classes a name or product number in the bag is passed over without an error.
  if (displayName) {
    if (hasNumber) setZYSU32Property(instance.object.get(), kProductNumberTag, productNumber, status);
    setZYSStringProperty(instance.object.get(), kDisplayNameTag, productName.str(), status);
  }
  IzysObjectEZPtr hardware = getZYSReferenceProperty(instance.object.get(), kHardwareObjectTag, status);
  // Without a hardware object there is nowhere to keep the serial number, and the bag's value is
  // dropped silently.
  if (hardware && hasSerial) setZYSU32Property(hardware.get(), kSerialNumberTag, serialNumber, status);
  // The bag states absence and the device configuration presence, hence the inversion: 0 in the
  // bag writes 1. Where presence is not tracked the stored state is left alone.
  if (tracked) devices.setDevicePresentState(accessory, notPresent == 0 ? 1 : 0, status);
  if (hasCJC) devices.setAccessoryCJCSetting(object, cjc, status);
  if (hasGains) {
    // Inverts a local copy, the bag being const: 2 in the bag is stored as 0.5.
    for (double& value : values) value = 1.0 / value;
    devices.setAccessoryGainSettings(object, values, status);
  }
  setZYSI32Property(stored.get(), kWrittenTag, 1, status);
  return object;
}

// Connects with the bag's own class, device and connector, the three values that setProperties
// insists on matching. The call yields two GUIDs: the accessory, needed to undo the connection,
// and the created configuration, which is the new object.
tSSGUID tStorageClassAccessorZYSAccessory::addObject(const tZYSAccessorContext& context,
                                                     const tPropertyBag& bag, tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return {};
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  tSSGUID classID{};
  if (!bag.find<kAttrClassGUID>(classID, status)) {
    if (status.isNotFatal()) raiseRefused(status, kAttrClassGUID);
    return {};
  }
  std::uint32_t connector = 0;
  tString deviceName;
  bag.find<kAttrAccessoryAttribute9540>(connector, status);
  bag.find<kAttrAccessoryAttribute9539>(deviceName, status);
  const tSSGUID device = deviceNamed(context, deviceName, status);
  tSSGUID accessory{}, created{};
  devices.connectAccessoryToDeviceConnector(device, connector, classID, accessory, created, status);
  return writeNewObject(
      context, created, bag,
      [&](const tSSGUID&, tStatus2& undoing) {
        // Disconnecting takes the device and the accessory, not the configuration, so the GUID
        // passed in is ignored. Both are captured by reference and live until writeNewObject
        // returns; the lambda must not be kept beyond that.
        devices.disconnectAccessoryFromDevice(device, accessory, undoing);
      },
      status);
}

void tStorageClassAccessorZYSAccessory::deleteObject(const tZYSAccessorContext& context,
                                                     const tSSGUID& object, tStatus2& status) const {
  nQWTVC100::tTVCConfiguration* configuration = configurationOf(context, status);
  if (!configuration) return;
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  // Device and accessory are looked up through the configuration, so both must be read before the
  // disconnection. That disconnection is the whole deletion; no store object is removed separately
  // here.
  const tSSGUID device = devices.getAccessoryConfigurationConnectedDevice(object, status);
  const tSSGUID accessory = devices.getAccessoryConfigurationAccessory(object, status);
  devices.disconnectAccessoryFromDevice(device, accessory, status);
}

}  // namespace nQWMS100
