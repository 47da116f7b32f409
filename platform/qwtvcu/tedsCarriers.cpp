// TEDS carrier configurations: the TEDS interfaces of the store and the sensor records on their channels.

#include "qwkvra/status/general.h"
#include "qwkvra/storageAttributes.h"
#include "qwtvcu/raise.h"
#include "qwtvcu/storeAccess.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zyscatalogue/tCatalogue.h"

namespace nQWTVC100 {

namespace {

using nZYS::IzysObject;

constexpr tSSGUID kCarrierConfigurationClass{
    0x984A8180, 0x3AB4, 0x3DC1, {0xD6, 0x24, 0xAB, 0xCE, 0x49, 0xD9, 0xA7, 0xDB}};
constexpr tSSGUID kTEDSInterfaceClass{
    0x86C5131B, 0xC8C1, 0x3D87, {0x1C, 0x51, 0xA5, 0x06, 0xE9, 0x69, 0x85, 0x21}};
constexpr tSSGUID kPhysicalChannelClass{
    0xDC48BD6A, 0x84B5, 0x3E1E, {0x70, 0x94, 0xE6, 0xBE, 0x17, 0xB7, 0xB2, 0x90}};

/// The class's display text: 10691, or 10690 when that is empty.
tCaseInsensitiveWString displayTextOf(const tStatDevCapHierarchyTable& table, const tSSGUID& classID) {
  tCaseInsensitiveWString text;
  tStatus2 reading;
  table.getClassStringAttribute(classID, kAttrProductDisplayType, text, reading);
  if (text.empty()) table.getClassStringAttribute(classID, kAttrProductType, text, reading);
  return text;
}

tCaseInsensitiveWString productTypeOf(const tStatDevCapHierarchyTable& table, const tSSGUID& classID) {
  tCaseInsensitiveWString text;
  tStatus2 reading;
  table.getClassStringAttribute(classID, kAttrProductType, text, reading);
  return text;
}

/// The configuration's store object with one reference; -50150 for an object of another class.
IzysObject* openCarrierConfiguration(tTVCConfiguration& owner, const tSSGUID& configuration,
                                     tStatus2& status) {
  const tSSGUID classID = owner.getObjectClass(configuration, status);
  const tStatDevCapHierarchyTable* table = owner.table(status);
  if (!table || status.isFatal()) return nullptr;
  if (!table->catalogue().isType(classID, kCarrierConfigurationClass))
    return raise(status, kErrorInvalidArgument), nullptr;
  return owner.openObject(configuration, status);
}

}  // namespace

void tDeviceConfiguration::getDeviceProductDisplayName(const tSSGUID& device, tCaseInsensitiveWString& name,
                                                       tStatus2& status) {
  const tSSGUID classID = _owner.getObjectClass(device, status);
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (table && status.isNotFatal()) name = displayTextOf(*table, classID);
}

tSSGUID tTEDSConfiguration::createTEDSCarrierConfiguration(const tSSGUID& carrierClass, tStatus2& status) {
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return {};
  if (!table->catalogue().isType(carrierClass, kTEDSInterfaceClass) || carrierClass == kTEDSInterfaceClass)
    return raise(status, kErrorInvalidArgument), tSSGUID{};
  nZYS::IzysStorage& storage = *_owner.getPrimaryStorage(status);
  tHeld<IzysObject> record, carrier;
  tSSGUID recordID, carrierID;
  // The configuration first: it owns the carrier, so that a failure below removes both with it.
  if (!check(storage.createObject(kCarrierConfigurationClass, 1, record.out()), status) ||
      !check(record.p->getID(&recordID), status))
    return {};
  if (check(storage.createObject(carrierClass, 1, carrier.out()), status) &&
      check(carrier.p->getID(&carrierID), status) && check(carrier.p->setU32(kTagPhantom, 0), status) &&
      check(record.p->setReference(kTagTEDSCarrier, carrier.p), status) &&
      check(record.p->setU32(kTagTEDSConnector, 0), status) &&
      check(record.p->setU32(kTagTEDSCarrierNumber, 0), status))
    return recordID;
  storage.deleteObject(recordID, nullptr);
  if (!carrierID.isNull()) storage.deleteObject(carrierID, nullptr);
  return {};
}

void tTEDSConfiguration::deleteTEDSCarrierConfiguration(const tSSGUID& configuration, tStatus2& status) {
  tHeld<IzysObject> record;
  record.p = openCarrierConfiguration(_owner, configuration, status);
  if (!record.p) return;
  nZYS::IzysStorage& storage = *_owner.getPrimaryStorage(status);
  for (const tSSGUID& each : query(storage, kPhysicalChannelClass, 0, nullptr, status)) {
    if (status.isFatal()) return;
    tHeld<IzysObject> sensor;
    sensor.p = _owner.openObject(each, status);
    tSSGUID carrier;
    if (sensor.p && sensor.p->getGUID(kTagCarrier, &carrier) == nZYS::kOK && carrier == configuration)
      check(storage.deleteObject(each, nullptr), status);
  }
  check(storage.deleteObject(configuration, nullptr), status);
}

void tTEDSConfiguration::getSavedTEDSCarriers(std::vector<tSSGUID>& configurations, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tSSGUID> found =
      query(*_owner.getPrimaryStorage(status), kCarrierConfigurationClass, 0, nullptr, status);
  if (status.isNotFatal()) configurations = std::move(found);
}

tSSGUID tTEDSConfiguration::getTEDSCarrierFromCarrierConfiguration(const tSSGUID& configuration,
                                                                   tStatus2& status) {
  tHeld<IzysObject> record;
  record.p = openCarrierConfiguration(_owner, configuration, status);
  return readReference(record.p, kTagTEDSCarrier, status);
}

void tTEDSConfiguration::getTEDSCarrierParameters(const tSSGUID& configuration, tSSGUID& communicator,
                                                  tCaseInsensitiveWString& name, std::uint32_t& number,
                                                  tStatus2& status) {
  tHeld<IzysObject> record;
  record.p = openCarrierConfiguration(_owner, configuration, status);
  const tSSGUID device = readReference(record.p, kTagTEDSCommunicator, status);
  const std::u16string text = readText(record.p, kTagTEDSCarrierName, status);
  const std::uint32_t value = readU32(record.p, kTagTEDSCarrierNumber, status);
  if (status.isFatal()) return;
  communicator = device;
  name = tCaseInsensitiveWString(text);
  number = value;
}

void tTEDSConfiguration::setTEDSCarrierCommunicator(const tSSGUID& configuration, const tSSGUID& communicator,
                                                    tStatus2& status) {
  tHeld<IzysObject> record, device;
  record.p = openCarrierConfiguration(_owner, configuration, status);
  if (!record.p) return;
  if (!communicator.isNull()) device.p = _owner.openObject(communicator, status);
  if (status.isNotFatal()) check(record.p->setReference(kTagTEDSCommunicator, device.p), status);
}

std::uint32_t tTEDSConfiguration::getTEDSCarrierDigitizerConnectorNumber(const tSSGUID& configuration,
                                                                         tStatus2& status) {
  tHeld<IzysObject> record;
  record.p = openCarrierConfiguration(_owner, configuration, status);
  return readU32(record.p, kTagTEDSConnector, status);
}

void tTEDSConfiguration::setTEDSCarrierDigitizerConnectorNumber(const tSSGUID& configuration,
                                                                std::uint32_t connector, tStatus2& status) {
  tHeld<IzysObject> record;
  record.p = openCarrierConfiguration(_owner, configuration, status);
  if (record.p) check(record.p->setU32(kTagTEDSConnector, connector), status);
}

void tTEDSConfiguration::getConnectedPhysicalChannel(const tSSGUID& configuration, std::uint32_t index,
                                                     tCaseInsensitiveWString& channel, tStatus2& status) {
  if (status.isFatal()) return;
  channel.clear();
  for (const tSSGUID& each :
       query(*_owner.getPrimaryStorage(status), kPhysicalChannelClass, 0, nullptr, status)) {
    tHeld<IzysObject> sensor;
    sensor.p = _owner.openObject(each, status);
    tSSGUID carrier;
    if (!sensor.p || sensor.p->getGUID(kTagCarrier, &carrier) != nZYS::kOK || carrier != configuration)
      continue;
    if (readU32(sensor.p, kTagCarrierIndex, status) != index) continue;
    const std::u16string name = readText(sensor.p, kTagIdentifier, status);
    if (status.isNotFatal()) channel = tCaseInsensitiveWString(name);
    return;
  }
}

tSSGUID tTEDSConfiguration::getTEDSInterfaceClassGUIDFromDisplayName(const tCaseInsensitiveWString& name,
                                                                     tStatus2& status) {
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return {};
  for (const nZYSCatalogue::tClass& each : table->catalogue().classes())
    if (each.id != kTEDSInterfaceClass && table->catalogue().isType(each.id, kTEDSInterfaceClass) &&
        (displayTextOf(*table, each.id) == name || productTypeOf(*table, each.id) == name))
      return each.id;
  raise(status, kErrorInvalidArgument);
  return {};
}

}  // namespace nQWTVC100
