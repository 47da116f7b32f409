// Accessories on device connectors. Which accessories a connector takes is the device class's: capability
// 10848 counts its connectors, and entry c of 10837 lists, separated by commas, the listed names (10692) of
// the accessories that connector c takes.

#include <bit>

#include "qwkvra/status/general.h"
#include "qwkvra/storageAttributes.h"
#include "qwtvcu/raise.h"
#include "qwtvcu/storeAccess.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zyscatalogue/tCatalogue.h"

namespace nQWTVC100 {

namespace {

using nZYS::IzysObject;

constexpr tSSGUID kAccessoryFamily{
    0xB07C464C, 0x8061, 0x3B1B, {0xDF, 0xA6, 0x8A, 0xD0, 0xBA, 0x3E, 0x01, 0x83}};
constexpr tSSGUID kAccessoryConfigurationClass{
    0x4AEE07F0, 0x608E, 0x3FD2, {0x7A, 0x26, 0xB8, 0x20, 0x72, 0x14, 0xF2, 0x83}};

/// The class's display text: 10691, or 10690 when that is empty; empty when it has neither.
tCaseInsensitiveWString displayText(const tStatDevCapHierarchyTable& table, const tSSGUID& classID) {
  tCaseInsensitiveWString text;
  tStatus2 reading;
  table.getClassStringAttribute(classID, kAttrProductDisplayType, text, reading);
  if (text.empty()) table.getClassStringAttribute(classID, kAttrProductType, text, reading);
  return text;
}

/// Whether connector `connector` of the device class takes the accessory class.
bool takes(const tStatDevCapHierarchyTable& table, const tSSGUID& deviceClass, std::uint32_t connector,
           const tSSGUID& accessoryClass) {
  tStatus2 reading;
  std::uint32_t connectors = 0;
  std::vector<tCaseInsensitiveWString> lists;
  tCaseInsensitiveWString listed;
  table.getClassU32Attribute(deviceClass, kAttrConnectorCount, connectors, reading);
  table.getClassStringVtrAttribute(deviceClass, kAttrAccessoryConnectors, lists, reading);
  table.getClassStringAttribute(accessoryClass, kAttrListedName, listed, reading);
  if (reading.isFatal() || connector >= connectors || connector >= lists.size() || listed.empty())
    return false;
  std::u16string_view list = lists[connector].view();
  for (std::size_t at = 0; at <= list.size();) {
    std::size_t comma = std::min(list.find(u',', at), list.size());
    std::u16string_view name = list.substr(at, comma - at);
    while (!name.empty() && name.front() == u' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == u' ') name.remove_suffix(1);
    if (tCaseInsensitiveWString(name) == listed) return true;
    at = comma + 1;
  }
  return false;
}

/// The device's accessory configurations, each with one reference.
std::vector<IzysObject*> configurationsOf(IzysObject* device, tStatus2& status) {
  std::vector<IzysObject*> objects;
  std::uint32_t count = 0;
  if (!device || status.isFatal() ||
      !check(device->getReferenceList(kTagAccessoryConfigurations, &count, nullptr), status) || count == 0)
    return objects;
  objects.resize(count);
  if (!check(device->getReferenceList(kTagAccessoryConfigurations, &count, objects.data()), status))
    count = 0;
  objects.resize(count);
  return objects;
}

void releaseAll(std::vector<IzysObject*>& objects) {
  for (IzysObject* each : objects) each->release();
  objects.clear();
}

}  // namespace

tSSGUID tDeviceConfiguration::getAccessoryCLSIDFromProductDisplayName(const tCaseInsensitiveWString& name,
                                                                      tStatus2& status) {
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal() || name.empty()) return {};
  std::vector<tSSGUID> classes;
  table->getSubClassGUIDsFromBaseClass(kAccessoryFamily, classes, status);
  for (const tSSGUID& each : classes)
    if (displayText(*table, each) == name) return each;
  raise(status, kErrorInvalidArgument);
  return {};
}

void tDeviceConfiguration::connectAccessoryToDeviceConnector(const tSSGUID& device, std::uint32_t connector,
                                                             const tSSGUID& accessoryClass,
                                                             tSSGUID& accessory, tSSGUID& configuration,
                                                             tStatus2& status) {
  if (status.isFatal()) return;
  accessory = configuration = {};
  if (accessoryClass.isNull()) return;
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  tSSGUID deviceClass = _owner.getObjectClass(device, status);
  if (!table || status.isFatal()) return;
  if (!table->catalogue().isType(deviceClass, kDeviceClass) ||
      !table->catalogue().isType(accessoryClass, kAccessoryFamily) ||
      !takes(*table, deviceClass, connector, accessoryClass))
    return raise(status, kErrorInvalidArgument);

  tHeld<IzysObject> host, instance, record;
  host.p = _owner.openObject(device, status);
  std::vector<IzysObject*> taken = configurationsOf(host.p, status);
  bool occupied = false;
  for (IzysObject* each : taken) occupied = occupied || readU32(each, kTagConnector, status) == connector;
  releaseAll(taken);
  if (status.isFatal()) return;
  if (occupied) return raise(status, kErrorInvalidArgument);

  // The configuration first: it owns the instance, so that a failure below removes both with it.
  nZYS::IzysStorage& storage = *_owner.getPrimaryStorage(status);
  tSSGUID recordID;
  if (!check(storage.createObject(kAccessoryConfigurationClass, 1, record.out()), status) ||
      !check(record.p->getID(&recordID), status))
    return;
  std::uint32_t present = 0;
  getDevicePresentState(device, present, status);
  tSSGUID instanceID;
  if (check(storage.createObject(accessoryClass, 1, instance.out()), status) &&
      check(instance.p->getID(&instanceID), status) &&
      check(instance.p->setU32(kTagPresent, present), status) &&
      check(record.p->setReference(kTagConfiguredAccessory, instance.p), status) &&
      check(record.p->setReference(kTagConnectedDevice, host.p), status) &&
      check(record.p->setU32(kTagConnector, connector), status) &&
      check(host.p->appendReference(kTagAccessoryConfigurations, record.p), status)) {
    accessory = instanceID;
    configuration = recordID;
    return;
  }
  storage.deleteObject(recordID, nullptr);
  if (!instanceID.isNull()) storage.deleteObject(instanceID, nullptr);
}

void tDeviceConfiguration::disconnectAccessoryFromDevice(const tSSGUID& device, const tSSGUID& accessory,
                                                         tStatus2& status) {
  tHeld<IzysObject> host;
  host.p = _owner.openObject(device, status);
  std::vector<IzysObject*> configurations = configurationsOf(host.p, status);
  tSSGUID found;
  for (IzysObject* each : configurations)
    if (found.isNull() && readReference(each, kTagConfiguredAccessory, status) == accessory)
      check(each->getID(&found), status);
  releaseAll(configurations);
  if (status.isFatal()) return;
  if (found.isNull() || accessory.isNull()) return raise(status, kErrorInvalidArgument);
  check(_owner.getPrimaryStorage(status)->deleteObject(found, nullptr), status);
}

void tDeviceConfiguration::getAllAccessoryConfigurations(std::vector<tSSGUID>& configurations,
                                                         tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tSSGUID> found =
      query(*_owner.getPrimaryStorage(status), kAccessoryConfigurationClass, 0, nullptr, status);
  if (status.isNotFatal()) configurations = std::move(found);
}

namespace {

/// The accessory configuration's store object with one reference; -50150 for an object of another class.
IzysObject* openConfiguration(tTVCConfiguration& owner, const tSSGUID& configuration, tStatus2& status) {
  tSSGUID classID = owner.getObjectClass(configuration, status);
  const tStatDevCapHierarchyTable* table = owner.table(status);
  if (!table || status.isFatal()) return nullptr;
  if (!table->catalogue().isType(classID, kAccessoryConfigurationClass))
    return raise(status, kErrorInvalidArgument), nullptr;
  return owner.openObject(configuration, status);
}

}  // namespace

tSSGUID tDeviceConfiguration::getAccessoryConfigurationAccessory(const tSSGUID& configuration,
                                                                 tStatus2& status) {
  tHeld<IzysObject> record;
  record.p = openConfiguration(_owner, configuration, status);
  return readReference(record.p, kTagConfiguredAccessory, status);
}

tSSGUID tDeviceConfiguration::getAccessoryConfigurationConnectedDevice(const tSSGUID& configuration,
                                                                       tStatus2& status) {
  tHeld<IzysObject> record;
  record.p = openConfiguration(_owner, configuration, status);
  return readReference(record.p, kTagConnectedDevice, status);
}

std::uint32_t tDeviceConfiguration::getAccessoryCJCSetting(const tSSGUID& configuration, tStatus2& status) {
  tHeld<IzysObject> record;
  record.p = openConfiguration(_owner, configuration, status);
  const std::vector<std::uint8_t> bytes = readStream(record.p, kTagAccessoryCJC, status);
  if (status.isFatal()) return 0;
  if (bytes.size() != 4) return raise(status, kErrorInvalidArgument), 0;
  return static_cast<std::uint32_t>(numberOf(bytes.data(), 4));
}

void tDeviceConfiguration::setAccessoryCJCSetting(const tSSGUID& configuration, std::uint32_t setting,
                                                  tStatus2& status) {
  tHeld<IzysObject> record;
  record.p = openConfiguration(_owner, configuration, status);
  writeStream(record.p, kTagAccessoryCJC, bytesOf(setting, 4), status);
}

void tDeviceConfiguration::getAccessoryGainSettings(const tSSGUID& configuration, std::vector<double>& gains,
                                                    tStatus2& status) {
  tHeld<IzysObject> record;
  record.p = openConfiguration(_owner, configuration, status);
  const std::vector<std::uint8_t> bytes = readStream(record.p, kTagAccessoryGains, status);
  if (status.isFatal()) return;
  if (bytes.empty() || bytes.size() % 8 != 0) return raise(status, kErrorInvalidArgument);
  gains.clear();
  for (std::size_t at = 0; at < bytes.size(); at += 8)
    gains.push_back(std::bit_cast<double>(numberOf(bytes.data() + at, 8)));
}

void tDeviceConfiguration::setAccessoryGainSettings(const tSSGUID& configuration,
                                                    const std::vector<double>& gains, tStatus2& status) {
  tHeld<IzysObject> record;
  record.p = openConfiguration(_owner, configuration, status);
  std::vector<std::uint8_t> bytes;
  for (double gain : gains) {
    const std::vector<std::uint8_t> one = bytesOf(std::bit_cast<std::uint64_t>(gain), 8);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  writeStream(record.p, kTagAccessoryGains, bytes, status);
}

std::uint32_t tDeviceConfiguration::getAccessoryConfigurationConnector(const tSSGUID& configuration,
                                                                       tStatus2& status) {
  tHeld<IzysObject> record;
  record.p = openConfiguration(_owner, configuration, status);
  return readU32(record.p, kTagConnector, status);
}

}  // namespace nQWTVC100
