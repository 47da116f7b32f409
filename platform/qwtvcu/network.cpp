// The network settings of devices, kept on their store objects.

#include "qwkvra/busTypes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/storageAttributes.h"
#include "qwtvcu/raise.h"
#include "qwtvcu/storeAccess.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWTVC100 {

namespace {

using nZYS::IzysObject;

}  // namespace

tSSGUID tNetworkConfiguration::createNetworkedDevice(std::uint32_t productNumber,
                                                     const tCaseInsensitiveWString& hostname,
                                                     const tCaseInsensitiveWString& wirelessIP,
                                                     const tCaseInsensitiveWString& ethernetIP,
                                                     const tCaseInsensitiveWString& name,
                                                     std::uint32_t sleeveSerial, std::uint32_t serialNumber,
                                                     tStatus2& status) {
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return {};
  std::vector<tSSGUID> classes;
  std::uint32_t count = 0;
  table->getClassGUIDsForU32Attribute(kDeviceClass, kAttrProductNumber, productNumber, classes, count,
                                      status);
  tDeviceConfiguration& devices = _owner.getDeviceConfiguration();
  std::erase_if(classes, [&](const tSSGUID& classID) {
    std::int32_t bus = 0;
    devices.getBusType(classID, bus, status);
    return bus != kBusTypeTCPIP;
  });
  if (status.isFatal()) return {};
  if (classes.empty()) return raise(status, kErrorInvalidArgument), tSSGUID{};

  tSSGUID device = devices.createInstanceOfProduct(classes.front(), 0, status);
  if (!name.empty()) devices.setDeviceIdentifier(device, name, status);
  setHostname(device, hostname, status);
  setWirelessIP(device, wirelessIP, status);
  setEthernetIP(device, ethernetIP, status);
  setSleeveSerial(device, sleeveSerial, status);
  tHeld<IzysObject> object, hardware;
  object.p = _owner.openObject(device, status);
  if (object.p && check(object.p->getReference(kTagHardwareObject, hardware.out()), status) && hardware.p)
    check(hardware.p->setU32(kTagSerialNumber, serialNumber), status);
  if (status.isNotFatal()) return device;
  // A device left half made goes again; the first error stays.
  tStatus2 undoing;
  if (!device.isNull()) devices.destroyProductInstance(device, undoing);
  return {};
}

void tNetworkConfiguration::_readText(const tSSGUID& device, std::uint32_t tag, tCaseInsensitiveWString& text,
                                      tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  std::u16string value = readText(object.p, tag, status);
  if (status.isNotFatal()) text = tCaseInsensitiveWString(std::move(value));
}

void tNetworkConfiguration::_writeText(const tSSGUID& device, std::uint32_t tag,
                                       const tCaseInsensitiveWString& text, tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  if (object.p) check(object.p->setText(tag, text.c_str()), status);
}

void tNetworkConfiguration::getHostname(const tSSGUID& device, tCaseInsensitiveWString& hostname,
                                        tStatus2& status) {
  _readText(device, kTagNetworkHostname, hostname, status);
}

void tNetworkConfiguration::setHostname(const tSSGUID& device, const tCaseInsensitiveWString& hostname,
                                        tStatus2& status) {
  _writeText(device, kTagNetworkHostname, hostname, status);
}

void tNetworkConfiguration::getEthernetIP(const tSSGUID& device, tCaseInsensitiveWString& address,
                                          tStatus2& status) {
  _readText(device, kTagEthernetIP, address, status);
}

void tNetworkConfiguration::setEthernetIP(const tSSGUID& device, const tCaseInsensitiveWString& address,
                                          tStatus2& status) {
  _writeText(device, kTagEthernetIP, address, status);
}

void tNetworkConfiguration::getHardwareAddress(const tSSGUID& device, tCaseInsensitiveWString& address,
                                               tStatus2& status) {
  _readText(device, kTagNetworkHardwareAddress, address, status);
}

void tNetworkConfiguration::setHardwareAddress(const tSSGUID& device, const tCaseInsensitiveWString& address,
                                               tStatus2& status) {
  _writeText(device, kTagNetworkHardwareAddress, address, status);
}

void tNetworkConfiguration::getServiceInstance(const tSSGUID& device, tCaseInsensitiveWString& name,
                                               tStatus2& status) {
  _readText(device, kTagNetworkServiceInstance, name, status);
}

void tNetworkConfiguration::setServiceInstance(const tSSGUID& device, const tCaseInsensitiveWString& name,
                                               tStatus2& status) {
  _writeText(device, kTagNetworkServiceInstance, name, status);
}

void tNetworkConfiguration::getWirelessIP(const tSSGUID& device, tCaseInsensitiveWString& address,
                                          tStatus2& status) {
  _readText(device, kTagWirelessIP, address, status);
}

void tNetworkConfiguration::setWirelessIP(const tSSGUID& device, const tCaseInsensitiveWString& address,
                                          tStatus2& status) {
  _writeText(device, kTagWirelessIP, address, status);
}

void tNetworkConfiguration::getIPPreference(const tSSGUID& device, tIPPreference& preference,
                                            tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  std::uint32_t value = readU32(object.p, kTagIPPreference, status);
  if (object.p && status.isNotFatal()) preference = static_cast<tIPPreference>(value);
}

void tNetworkConfiguration::setIPPreference(const tSSGUID& device, tIPPreference preference,
                                            tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  if (object.p) check(object.p->setU32(kTagIPPreference, preference), status);
}

void tNetworkConfiguration::getSleeveSerial(const tSSGUID& device, std::uint32_t& serial, tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  std::uint32_t value = readU32(object.p, kTagSleeveSerial, status);
  if (object.p && status.isNotFatal()) serial = value;
}

void tNetworkConfiguration::setSleeveSerial(const tSSGUID& device, std::uint32_t serial, tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(device, status);
  if (object.p) check(object.p->setU32(kTagSleeveSerial, serial), status);
}

}  // namespace nQWTVC100
