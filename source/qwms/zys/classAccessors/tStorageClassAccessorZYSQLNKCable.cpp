#include "qwms/zys/classAccessors/tStorageClassAccessorZYSQLNKCable.h"

#include <cstring>

#include "qwkvra/storageAttributes.h"
#include "qwkvra/switchNumbers.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/tZYSPointer.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;
using tStrings = std::vector<tCaseInsensitiveWString>;

namespace {

constexpr nZYS::tTag kCableGUIDTag = 0xE0C10023;
constexpr nZYS::tTag kBusNameTag = 0xB8C0001E;
constexpr nZYS::tTag kBusDisplayNameTag = 0xB8C0000B;
constexpr nZYS::tTag kBusFlagTag = 0x5AC00009;
constexpr nZYS::tTag kBusKindTag = 0x5AC0000E;
constexpr nZYS::tTag kBusSimulatedTag = 0x58C00022;
constexpr nZYS::tTag kBusDevicesTag = 0xEEC0001F;
constexpr std::uint32_t kBusFlagSet = 1;
constexpr std::u16string_view kDisplayNamePrefix = u"QLNK Cable: ";

/// A record code that is not 0 enters the status by the merge rule, with the library's own origin.
void mergeRecord(const nQWHVT100::tStatusRecord& record, tStatus2& status) {
  if (record.code != 0)
    status.setCodeByRule(record.code, record.component, record.file, record.line, nullptr);
}

tSSGUID cableStorageClassID(tStatus2& status) {
  tSSGUID classID{};
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::QLNKCable, classID, status);
  return classID;
}

/// The store objects of the devices that the bag's 9543 names, in order. A name that names no device
/// fails with the store's code for an unknown object, before anything is written.
std::vector<IzysObjectEZPtr> devicesOfBag(const tZYSAccessorContext& context, const tPropertyBag& bag,
                                          tStatus2& status) {
  std::vector<IzysObjectEZPtr> devices;
  tStrings names;
  if (!bag.find<kAttrQLNKCableDevices>(names, status)) return devices;
  tSSGUID deviceClass{};
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::Device, deviceClass, status);
  for (const tString& name : names) {
    tSSGUID found{};
    tDeviceIDForNameQuery query(found);
    sharedZYSObjectQueries::listDeviceIdentifiersOfClass(context, deviceClass, 1, name, query, status);
    IzysObjectEZPtr device = openZYSObject(context.storage, found, status);
    if (status.isFatal()) return {};
    devices.push_back(std::move(device));
  }
  return devices;
}

}  // namespace

void openQLNKCableSession(tQLNKCableSessionHolder& holder, const tZYSAccessorContext& context,
                          std::uint32_t writeMode, tStatus2& status) {
  holder.release();
  if (status.isFatal()) return;
  if (!context.url) return raise(status, kErrorMissingObject);
  tStatus2 asking;
  tURL::tBackingStoreType type = context.url->getBackingStoreType(asking);
  if (asking.isFatal()) {
    merge(status, asking);
    type = tURL::kConfigurationStore;
  }
  if (status.isFatal()) return;
  nQWHVT100::tStatusRecord record;
  if (type == tURL::kConfigurationStore) {
    if (!context.configuration) return raise(status, kErrorMissingObject);
    std::u16string host;
    context.configuration->getHostname(host);
    holder.session = std::make_unique<nQWHVT100::tQLNKSession>(host.c_str(), &record);
  } else {
    holder.session = std::make_unique<nQWHVT100::tQLNKSession>(context.storage, &record);
  }
  if (writeMode) {
    holder.writer = std::make_unique<nQWHVT100::tQLNKWriterWithLock>(*holder.session, &record);
    if (record.code >= 0) holder.read = holder.write = &holder.writer->configuration();
  } else {
    holder.reader = std::make_unique<nQWHVT100::tQLNKReaderWithLock>(*holder.session, &record);
    if (record.code >= 0) holder.read = &holder.reader->configuration();
  }
  mergeRecord(record, status);
}

void getQLNKCableName(tQLNKCableSessionHolder& holder, const tSSGUID& cable, tCaseInsensitiveWString& name,
                      tStatus2& status) {
  if (status.isFatal()) return;
  if (!holder.read) return raise(status, kErrorMissingObject);
  nQWHVT100::tStatusRecord record;
  std::uint32_t count = 0;
  std::u16string buffer;
  bool fitted = holder.read->getCableName(cable, nullptr, &count, &record);
  while (!fitted && record.code >= 0) {
    buffer.assign(count, u'\0');
    fitted = holder.read->getCableName(cable, buffer.data(), &count, &record);
  }
  mergeRecord(record, status);
  if (status.isFatal()) return;
  buffer.resize(count > 0 ? count - 1 : 0);
  name = tString(buffer);
}

void getQLNKCableIDs(tQLNKCableSessionHolder& holder, std::vector<tSSGUID>& cables, tStatus2& status) {
  if (status.isFatal()) return;
  if (!holder.read) return raise(status, kErrorMissingObject);
  nQWHVT100::tStatusRecord record;
  std::uint32_t count = 0;
  cables.clear();
  bool fitted = holder.read->getCableIDs(nullptr, &count, &record);
  while (!fitted && record.code >= 0) {
    cables.resize(count);
    fitted = holder.read->getCableIDs(cables.data(), &count, &record);
  }
  cables.resize(record.code >= 0 ? count : 0);
  mergeRecord(record, status);
}

bool findQLNKBusObjectForCable(const tSSGUID& cable, nZYS::IzysStorage* storage, tSSGUID& bus,
                               tStatus2& status) {
  if (status.isFatal()) return false;
  if (!storage) return raise(status, kErrorMissingObject), false;
  tZYSPointer<nZYS::IzysQuery> query;
  if (!checkZYSResult(
          storage->createQuery(cableStorageClassID(status), nZYS::kQueryWithDerived, 0, query.out()), status))
    return false;
  if (!query) return raise(status, kErrorMissingObject), false;
  if (!checkZYSResult(query->addGUIDCondition(kCableGUIDTag, cable), status)) return false;
  std::vector<tSSGUID> found;
  sharedZYSObjectQueries::findObjectsOfClass(storage, query.get(), found, status);
  if (status.isFatal() || found.empty()) return false;
  bus = found.front();
  return true;
}

std::uint32_t getQLNKBusObjectFlag(const tZYSAccessorContext& context, const tSSGUID& bus, tStatus2& status) {
  IzysObjectEZPtr object = openZYSObject(context.storage, bus, status);
  return getZYSBoolProperty(object.get(), kBusSimulatedTag, status);
}

// ---- class accessor

void tStorageClassAccessorZYSQLNKCable::appendObjects(const tZYSAccessorContext& context,
                                                      tObjectIDNamePairAdder& adder, tStatus2& status) const {
  if (status.isFatal()) return;
  tQLNKCableSessionHolder holder;
  openQLNKCableSession(holder, context, 0, status);
  std::vector<tSSGUID> cables;
  getQLNKCableIDs(holder, cables, status);
  for (const tSSGUID& cable : cables) {
    if (status.isFatal()) return;
    tObjectIDNamePair item{cable, {}};
    getQLNKCableName(holder, cable, item.name, status);
    adder.add(item, status);
  }
}

std::uint32_t tStorageClassAccessorZYSQLNKCable::isType(const tZYSAccessorContext&, const tSSGUID& classID,
                                                        tStatus2& status) const {
  if (status.isFatal()) return 0;
  return nQWTVC100::isType(classID, nQWHVT100::kCableClass, status) ? 1 : 0;
}

void tStorageClassAccessorZYSQLNKCable::getProperties(const tZYSAccessorContext& context,
                                                      const tSSGUID& cable, tPropertyBag& bag,
                                                      tStatus2& status) const {
  if (status.isFatal()) return;
  bag.clear();
  tQLNKCableSessionHolder holder;
  openQLNKCableSession(holder, context, 0, status);
  tString name;
  getQLNKCableName(holder, cable, name, status);
  std::uint32_t reservation = 0;
  if (status.isNotFatal() && holder.read) {
    nQWHVT100::tStatusRecord record;
    reservation = holder.read->getLineReservation(cable, &record);
    mergeRecord(record, status);
  }
  holder.release();
  tStrings devices;
  std::uint32_t simulated = 0;
  tSSGUID bus{};
  if (findQLNKBusObjectForCable(cable, context.storage, bus, status)) {
    if (!context.configuration) return raise(status, kErrorMissingObject);
    nQWTVC100::tDeviceConfiguration& configuration = context.configuration->getDeviceConfiguration();
    std::vector<tSSGUID> onBus;
    configuration.getDevicesOnQLNKBus(bus, onBus, status);
    for (const tSSGUID& device : onBus) {
      tString identifier;
      configuration.getDeviceIdentifier(device, identifier, status);
      devices.push_back(identifier);
    }
    simulated = getQLNKBusObjectFlag(context, bus, status);
  }
  bag.setAttribute<kAttrSecondaryObjectName>(name, status);
  bag.setAttribute<kAttrQLNKCableDevices>(devices, status);
  bag.setAttribute<kAttrQLNKCableReservation>(reservation, status);
  if (simulated) bag.setAttribute<kAttrQLNKCableSimulated>(simulated, status);
}

tStorageClass tStorageClassAccessorZYSQLNKCable::getStorageClass(tStatus2&) const {
  return tStorageClass::QLNKCable;
}

tSSGUID tStorageClassAccessorZYSQLNKCable::setProperties(const tZYSAccessorContext& context,
                                                         const tSSGUID& cable, const tPropertyBag& bag,
                                                         tStatus2& status) const {
  if (status.isFatal()) return {};
  if (!context.configuration || !context.storage) {
    raise(status, kErrorMissingObject);
    return {};
  }
  nQWTVC100::tDeviceConfiguration& configuration = context.configuration->getDeviceConfiguration();
  // The bus-cable library keeps what it commits, so every device must be known before it is written to.
  const std::vector<IzysObjectEZPtr> devices = devicesOfBag(context, bag, status);
  if (status.isFatal()) return {};
  tString name;
  std::uint32_t reservation = 0, simulated = 0;
  bag.find<kAttrSecondaryObjectName>(name, status);
  bag.find<kAttrQLNKCableReservation>(reservation, status);
  bag.find<kAttrQLNKCableSimulated>(simulated, status);

  tSSGUID bus{};
  bool found = false;
  {
    tQLNKCableSessionHolder holder;
    openQLNKCableSession(holder, context, 1, status);
    found = findQLNKBusObjectForCable(cable, context.storage, bus, status);
    if (status.isNotFatal() && holder.write) {
      nQWHVT100::tStatusRecord record;
      holder.write->setCableName(cable, name.c_str(), &record);
      holder.write->setLineReservation(cable, reservation, &record);
      holder.write->commit(&record);
      mergeRecord(record, status);
    }
  }
  if (!found) bus = configuration.createQLNKBus(status);
  IzysObjectEZPtr object = openZYSObject(context.storage, bus, status);
  if (status.isFatal()) return {};
  std::u16string display(kDisplayNamePrefix);
  display += name.str();
  setZYSStringProperty(object.get(), kBusNameTag, name.str(), status);
  setZYSStringProperty(object.get(), kBusDisplayNameTag, display, status);
  setZYSI32Property(object.get(), kBusFlagTag, kBusFlagSet, status);
  setZYSI32Property(object.get(), kBusKindTag, kBusFlagSet, status);
  setZYSGUIDProperty(object.get(), kCableGUIDTag, cable, status);
  setZYSU32Property(object.get(), kBusSimulatedTag, simulated, status);
  std::vector<tSSGUID> onBus;
  configuration.getDevicesOnQLNKBus(bus, onBus, status);
  for (const tSSGUID& device : onBus) configuration.removeDeviceFromQLNKBus(bus, device, status);
  for (const IzysObjectEZPtr& device : devices)
    if (status.isNotFatal()) checkZYSResult(object->appendReference(kBusDevicesTag, device.get()), status);
  configuration.setQLNKBusLineReservationState(bus, reservation, status);
  return cable;
}

tSSGUID tStorageClassAccessorZYSQLNKCable::addObject(const tZYSAccessorContext& context,
                                                     const tPropertyBag& bag, tStatus2& status) const {
  if (status.isFatal()) return {};
  devicesOfBag(context, bag, status);
  if (status.isFatal()) return {};
  tString name;
  bag.find<kAttrSecondaryObjectName>(name, status);
  tSSGUID cable{};
  {
    tQLNKCableSessionHolder holder;
    openQLNKCableSession(holder, context, 1, status);
    if (status.isNotFatal() && holder.write) {
      nQWHVT100::tStatusRecord record;
      if (!holder.read->findCableByName(name.c_str(), &cable, &record) && record.code >= 0) {
        holder.write->createCable(&cable, &record);
        holder.write->commit(&record);
      }
      mergeRecord(record, status);
    }
  }
  if (status.isFatal()) return {};
  setProperties(context, cable, bag, status);
  return status.isFatal() ? tSSGUID{} : cable;
}

void tStorageClassAccessorZYSQLNKCable::deleteObject(const tZYSAccessorContext& context, const tSSGUID& cable,
                                                     tStatus2& status) const {
  if (status.isFatal()) return;
  tSSGUID bus{};
  if (findQLNKBusObjectForCable(cable, context.storage, bus, status))
    checkZYSResult(context.storage->deleteObject(bus, nullptr), status);
}

// ---- the observer of the bus-cable library

void updateQLNKCableObjects(const tSSGUID& cable, const char16_t* text, const char16_t* name,
                            std::uint32_t value, tStatus2& status) {
  if (status.isFatal()) return;
  const std::u16string unused(text ? text : u"");
  const tString newName(std::u16string_view(name ? name : u""));
  iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
  if (status.isFatal()) return;
  {
    tStorageSessionWriterWithLock writer(session, status);
    tStatus2 own = status;
    writer.setName(cable, newName, 0, own);
    writer.setAttributeU32(cable, kAttrQLNKCableReservation, value, own);
    writer.save(own);
    // A cable that the store does not hold is none of the store's business.
    if (own.code != 0 && own.code != kErrorStoreObjectMissing) merge(status, own);
  }
  tStatus2 releasing;
  tStorageSessionBuilderAndBroker::releaseSession(session, releasing);
}

}  // namespace nQWMS100

extern "C" void observeQLNKConfigurationChange(const tSSGUID* cable, const char16_t* text,
                                               const char16_t* name, std::uint32_t value,
                                               nQWHVT100::tStatusRecord* record) {
  if (!record) return;
  nQWSDX100::tStatus2 status;
  nQWMS100::mergeRecord(*record, status);
  if (!cable)
    nQWKVRF100::raise(status, kErrorMissingObject);
  else
    nQWMS100::updateQLNKCableObjects(*cable, text, name, value, status);
  if (status.code == record->code) return;
  record->code = status.code;
  if (record->size < nQWHVT100::tStatusRecord::kFullSize) return;
  std::strncpy(record->component, status.getComponent() ? status.getComponent() : "",
               sizeof(record->component) - 1);
  std::strncpy(record->file, status.getFile() ? status.getFile() : "", sizeof(record->file) - 1);
  record->line = status.getLine();
}
