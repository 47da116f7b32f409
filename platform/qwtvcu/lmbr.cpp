// The signal-conditioning chassis of a store: each chassis's configuration is a store object of its own
// that bears the chassis's name and settings, refers to (and owns) the chassis, and keeps a record per slot.

#include <algorithm>
#include <array>

#include "qwkvra/busTypes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwtvcu/raise.h"
#include "qwtvcu/storeAccess.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zyscatalogue/tCatalogue.h"

namespace nQWTVC100 {

namespace {

using nZYS::IzysObject;

constexpr tSSGUID kLMBRChassisConfigurationClass{
    0x642EAEB9, 0xAA16, 0x3A36, {0xA6, 0xE3, 0xF7, 0xAB, 0xEE, 0x2F, 0xD5, 0x0D}};
constexpr tSSGUID kLMBRChassisClass{
    0xB56ABE48, 0x4AF4, 0x3CA4, {0x73, 0x95, 0xCA, 0xC7, 0x6B, 0xFD, 0x21, 0x4E}};
constexpr tSSGUID kLMBRModuleClass{
    0xEF389D48, 0x09E3, 0x3FE8, {0xD3, 0xD6, 0xB5, 0x58, 0x42, 0x7A, 0x53, 0x3C}};
/// The reference from a chassis configuration to its chassis.
constexpr nZYS::tTag kTagConfiguredChassis = 0x20C00021;
constexpr nZYS::tTag kTagChassisName = 0xB8C00020;
constexpr nZYS::tTag kTagChassisNumber = 0x58C0001F;
/// The slot count in a chassis class's store.
constexpr nZYS::tTag kTagSlotCount = 0x58C00046;

constexpr std::size_t kGUIDBytes = 16;
constexpr std::size_t kSlotBytes = 3 * kGUIDBytes + 3 * 4;

void putGUID(std::vector<std::uint8_t>& bytes, const tSSGUID& id) {
  const std::vector<std::uint8_t> head = bytesOf(id.data1, 4), middle = bytesOf(id.data2, 2),
                                  tail = bytesOf(id.data3, 2);
  bytes.insert(bytes.end(), head.begin(), head.end());
  bytes.insert(bytes.end(), middle.begin(), middle.end());
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  bytes.insert(bytes.end(), std::begin(id.data4), std::end(id.data4));
}

tSSGUID takeGUID(const std::uint8_t* bytes) {
  tSSGUID id;
  id.data1 = static_cast<std::uint32_t>(numberOf(bytes, 4));
  id.data2 = static_cast<std::uint16_t>(numberOf(bytes + 4, 2));
  id.data3 = static_cast<std::uint16_t>(numberOf(bytes + 6, 2));
  std::copy(bytes + 8, bytes + 16, std::begin(id.data4));
  return id;
}

/// 0 when unwritten.
std::uint32_t readNumber(IzysObject* object, nZYS::tTag tag, tStatus2& status) {
  std::uint32_t value = 0;
  if (status.isFatal()) return 0;
  const nZYS::tResult result = object->getU32(tag, &value);
  if (result == nZYS::kNotFound) return 0;
  check(result, status);
  return value;
}

tSSGUID readGUID(IzysObject* object, nZYS::tTag tag, tStatus2& status) {
  tSSGUID value;
  if (status.isFatal()) return value;
  const nZYS::tResult result = object->getGUID(tag, &value);
  if (result == nZYS::kNotFound) return {};
  check(result, status);
  return value;
}

std::vector<double> readFloats(IzysObject* object, nZYS::tTag tag, tStatus2& status) {
  std::uint32_t count = 0;
  if (status.isFatal()) return {};
  nZYS::tResult result = object->getF64List(tag, &count, nullptr);
  if (result == nZYS::kNotFound) return {};
  std::vector<double> values;
  if (check(result, status) && count > 0) {
    values.resize(count);
    check(object->getF64List(tag, &count, values.data()), status);
  }
  return values;
}

}  // namespace

struct tLMBRConfiguration::tSlot {
  tSSGUID module, cabled, digitizer;
  std::int32_t mode = 0;
  std::uint32_t chain = 0;
  std::int32_t offset = 0;
};

std::vector<tLMBRConfiguration::tSlot> tLMBRConfiguration::_readSlots(const tSSGUID& configuration,
                                                                      tStatus2& status) {
  std::vector<tSlot> slots;
  tHeld<IzysObject> object;
  object.p = _owner.openObject(configuration, status);
  if (!object.p) return slots;
  tHeld<IzysObject> type;
  tSSGUID classID;
  if (check(object.p->getClass(type.out()), status) && check(type.p->getID(&classID), status) &&
      classID != kLMBRChassisConfigurationClass) {
    raise(status, kErrorInvalidArgument);
    return slots;
  }
  const std::vector<std::uint8_t> bytes = readStream(object.p, kTagLMBRSlots, status);
  for (std::size_t at = 0; status.isNotFatal() && at + kSlotBytes <= bytes.size(); at += kSlotBytes) {
    const std::uint8_t* record = bytes.data() + at;
    tSlot slot;
    slot.module = takeGUID(record);
    slot.cabled = takeGUID(record + kGUIDBytes);
    slot.digitizer = takeGUID(record + 2 * kGUIDBytes);
    slot.mode = static_cast<std::int32_t>(numberOf(record + 3 * kGUIDBytes, 4));
    slot.chain = static_cast<std::uint32_t>(numberOf(record + 3 * kGUIDBytes + 4, 4));
    slot.offset = static_cast<std::int32_t>(numberOf(record + 3 * kGUIDBytes + 8, 4));
    slots.push_back(slot);
  }
  return slots;
}

void tLMBRConfiguration::_writeSlots(const tSSGUID& configuration, const std::vector<tSlot>& slots,
                                     tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(configuration, status);
  if (!object.p) return;
  std::vector<std::uint8_t> bytes;
  for (const tSlot& slot : slots) {
    putGUID(bytes, slot.module);
    putGUID(bytes, slot.cabled);
    putGUID(bytes, slot.digitizer);
    for (std::uint64_t number : {static_cast<std::uint64_t>(static_cast<std::uint32_t>(slot.mode)),
                                 static_cast<std::uint64_t>(slot.chain),
                                 static_cast<std::uint64_t>(static_cast<std::uint32_t>(slot.offset))}) {
      const std::vector<std::uint8_t> field = bytesOf(number, 4);
      bytes.insert(bytes.end(), field.begin(), field.end());
    }
  }
  writeStream(object.p, kTagLMBRSlots, bytes, status);
}

template <class Change>
void tLMBRConfiguration::_editSlot(const tSSGUID& configuration, std::uint32_t index, tStatus2& status,
                                   const Change& change) {
  if (status.isFatal()) return;
  std::vector<tSlot> slots = _readSlots(configuration, status);
  if (status.isFatal()) return;
  if (index >= slots.size()) return raise(status, kErrorInvalidArgument);
  change(slots[index]);
  if (status.isNotFatal()) _writeSlots(configuration, slots, status);
}

tSSGUID tLMBRConfiguration::getChassisConfigurationGUIDFromChassisIdentifier(
    const tCaseInsensitiveWString& identifier, tStatus2& status) {
  if (status.isFatal()) return {};
  std::vector<tSSGUID> found = identifier.empty()
                                   ? std::vector<tSSGUID>()
                                   : query(*_owner.getPrimaryStorage(status), kLMBRChassisConfigurationClass,
                                           kTagChassisName, identifier.c_str(), status);
  if (status.isNotFatal() && found.empty())
    raiseNaming(status, kErrorDeviceNotFound, kUsageNameLookedUp, identifier);
  return found.empty() || status.isFatal() ? tSSGUID{} : found.front();
}

tSSGUID tLMBRConfiguration::getChassisGUIDFromChassisConfiguration(const tSSGUID& configuration,
                                                                   tStatus2& status) {
  if (status.isFatal()) return {};
  tHeld<IzysObject> object;
  object.p = _owner.openObject(configuration, status);
  const tSSGUID chassis = object.p ? readReference(object.p, kTagConfiguredChassis, status) : tSSGUID{};
  if (status.isNotFatal() && chassis.isNull()) raise(status, kErrorDeviceNotFound);
  return status.isFatal() ? tSSGUID{} : chassis;
}

std::uint32_t tLMBRConfiguration::isPXIChassis(const tSSGUID& configuration, tStatus2& status) {
  const tSSGUID chassis = getChassisGUIDFromChassisConfiguration(configuration, status);
  const tSSGUID classID = chassis.isNull() ? tSSGUID{} : _owner.getObjectClass(chassis, status);
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return 0;
  std::int32_t bus = 0;
  tStatus2 reading;
  table->getClassI32Attribute(classID, kAttrBusType, bus, reading);
  return reading.isNotFatal() && (bus == kBusTypePXI || bus == kBusTypePXIExpress) ? 1 : 0;
}

void tLMBRConfiguration::getSupportsCablingFromBehind(const tSSGUID& configuration, std::uint32_t& supported,
                                                      tStatus2& status) {
  const tSSGUID chassis = getChassisGUIDFromChassisConfiguration(configuration, status);
  const tSSGUID classID = chassis.isNull() ? tSSGUID{} : _owner.getObjectClass(chassis, status);
  if (status.isFatal()) return;
  tHeld<IzysObject> type;
  type.p = _owner.openObject(classID, status);
  if (type.p) supported = readNumber(type.p, kTagCablingFromBehind, status);
}

void tLMBRConfiguration::getSavedLMBRChassis(std::vector<tSSGUID>& configurations, tStatus2& status) {
  if (status.isFatal()) return;
  configurations =
      query(*_owner.getPrimaryStorage(status), kLMBRChassisConfigurationClass, 0, nullptr, status);
}

tSSGUID tLMBRConfiguration::_classOfType(const tSSGUID& base, const tCaseInsensitiveWString& typeName,
                                         tStatus2& status) {
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return {};
  std::vector<tSSGUID> classes;
  std::uint32_t count = 0;
  table->getClassGUIDsForStringAttribute(base, kAttrProductType, typeName, classes, count, status);
  if (status.isNotFatal() && classes.empty())
    raiseNaming(status, kErrorInvalidArgument, kUsageProductTypeShown, typeName);
  return status.isFatal() || classes.empty() ? tSSGUID{} : classes.front();
}

tSSGUID tLMBRConfiguration::getLMBRChassisCLSID(const tCaseInsensitiveWString& typeName, tStatus2& status) {
  return _classOfType(kLMBRChassisClass, typeName, status);
}

tSSGUID tLMBRConfiguration::getLMBRModuleCLSID(const tCaseInsensitiveWString& typeName, tStatus2& status) {
  return _classOfType(kLMBRModuleClass, typeName, status);
}

void tLMBRConfiguration::getLMBRChassisTypeName(const tSSGUID& configuration,
                                                tCaseInsensitiveWString& typeName, tStatus2& status) {
  const tSSGUID chassis = getChassisGUIDFromChassisConfiguration(configuration, status);
  const tSSGUID classID = status.isFatal() ? tSSGUID{} : _owner.getObjectClass(chassis, status);
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (table && status.isNotFatal())
    table->getClassStringAttribute(classID, kAttrProductType, typeName, status);
}

tSSGUID tLMBRConfiguration::createChassis(const tSSGUID& chassisClass, std::uint32_t simulated,
                                          tStatus2& status) {
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return {};
  if (!table->catalogue().isType(chassisClass, kLMBRChassisClass) || chassisClass == kLMBRChassisClass) {
    raise(status, kErrorInvalidArgument);
    return {};
  }
  nZYS::IzysStorage& storage = *_owner.getPrimaryStorage(status);
  tHeld<IzysObject> classObject, chassis, configuration;
  std::uint32_t slots = 0;
  if (check(storage.getObject(chassisClass, classObject.out()), status))
    slots = readNumber(classObject.p, kTagSlotCount, status);
  if (status.isFatal() || !check(storage.createObject(chassisClass, 1, chassis.out()), status)) return {};
  check(chassis.p->setU32(kTagPhantom, simulated != 0 ? 1 : 0), status);
  check(chassis.p->setU32(kTagPresent, simulated != 0 ? 0 : 1), status);
  tSSGUID chassisID, id;
  check(chassis.p->getID(&chassisID), status);
  if (status.isNotFatal() &&
      check(storage.createObject(kLMBRChassisConfigurationClass, 1, configuration.out()), status)) {
    check(configuration.p->setReference(kTagConfiguredChassis, chassis.p), status);
    check(configuration.p->getID(&id), status);
  }
  if (status.isNotFatal()) _writeSlots(id, std::vector<tSlot>(slots), status);
  if (status.isNotFatal()) return id;
  if (!id.isNull()) storage.deleteObject(id, nullptr);
  storage.deleteObject(chassisID, nullptr);
  return {};
}

void tLMBRConfiguration::removeChassis(const tSSGUID& configuration, tStatus2& status) {
  const std::vector<tSlot> slots = _readSlots(configuration, status);
  for (const tSlot& slot : slots)
    if (!slot.module.isNull()) _owner.getDeviceConfiguration().destroyProductInstance(slot.module, status);
  if (status.isNotFatal())
    check(_owner.getPrimaryStorage(status)->deleteObject(configuration, nullptr), status);
}

void tLMBRConfiguration::getChassisParameters(const tSSGUID& configuration, std::uint32_t& number,
                                              tCaseInsensitiveWString& name, tSSGUID& communicator,
                                              tStatus2& status) {
  if (status.isFatal()) return;
  tHeld<IzysObject> object;
  object.p = _owner.openObject(configuration, status);
  if (!object.p) return;
  number = readNumber(object.p, kTagChassisNumber, status);
  name = tCaseInsensitiveWString(readText(object.p, kTagChassisName, status));
  communicator = readGUID(object.p, kTagLMBRCommunicator, status);
}

void tLMBRConfiguration::setChassisParameters(const tSSGUID& configuration, std::uint32_t number,
                                              const tCaseInsensitiveWString& name,
                                              const tSSGUID& communicator, tStatus2& status) {
  if (status.isFatal()) return;
  tHeld<IzysObject> object;
  object.p = _owner.openObject(configuration, status);
  if (!object.p) return;
  // A name that another chassis holds would make look-ups by name answer one of two chassis.
  const std::vector<tSSGUID> holders =
      name.empty() ? std::vector<tSSGUID>()
                   : query(*_owner.getPrimaryStorage(status), kLMBRChassisConfigurationClass, kTagChassisName,
                           name.c_str(), status);
  if (std::any_of(holders.begin(), holders.end(),
                  [&](const tSSGUID& holder) { return holder != configuration; }))
    return raiseNaming(status, kErrorNameInUse, kUsageNameChecked, name);
  check(object.p->setU32(kTagChassisNumber, number), status);
  if (status.isNotFatal()) check(object.p->setText(kTagChassisName, name.c_str()), status);
  setChassisCommunicator(configuration, communicator, status);
}

void tLMBRConfiguration::setChassisCommunicator(const tSSGUID& configuration, const tSSGUID& communicator,
                                                tStatus2& status) {
  if (status.isFatal()) return;
  tHeld<IzysObject> object;
  object.p = _owner.openObject(configuration, status);
  if (object.p) check(object.p->setGUID(kTagLMBRCommunicator, communicator), status);
}

void tLMBRConfiguration::getChassisID(const tSSGUID& configuration, tCaseInsensitiveWString& name,
                                      tStatus2& status) {
  if (status.isFatal()) return;
  if (configuration.isNull()) return raise(status, kErrorInvalidArgument);
  std::uint32_t number = 0;
  tSSGUID communicator;
  getChassisParameters(configuration, number, name, communicator, status);
}

std::int32_t tLMBRConfiguration::getLMBRCommMode(const tSSGUID& configuration, tStatus2& status) {
  if (status.isFatal()) return 0;
  tHeld<IzysObject> object;
  object.p = _owner.openObject(configuration, status);
  std::int32_t mode = 0;
  if (object.p) {
    const nZYS::tResult result = object.p->getI32(kTagLMBRCommMode, &mode);
    if (result != nZYS::kNotFound) check(result, status);
  }
  return status.isFatal() ? 0 : mode;
}

void tLMBRConfiguration::setLMBRCommMode(const tSSGUID& configuration, std::int32_t mode, tStatus2& status) {
  if (status.isFatal()) return;
  tHeld<IzysObject> object;
  object.p = _owner.openObject(configuration, status);
  if (object.p) check(object.p->setI32(kTagLMBRCommMode, mode), status);
}

std::uint32_t tLMBRConfiguration::getNumSlots(const tSSGUID& configuration, tStatus2& status) {
  if (status.isFatal()) return 0;
  return static_cast<std::uint32_t>(_readSlots(configuration, status).size());
}

tSSGUID tLMBRConfiguration::getCabledDevice(const tSSGUID& configuration, std::uint32_t index,
                                            tStatus2& status) {
  tSSGUID device;
  _editSlot(configuration, index, status, [&](tSlot& slot) { device = slot.cabled; });
  return device;
}

void tLMBRConfiguration::setCabledDevice(const tSSGUID& configuration, std::uint32_t index,
                                         const tSSGUID& device, tStatus2& status) {
  _editSlot(configuration, index, status, [&](tSlot& slot) { slot.cabled = device; });
}

tSSGUID tLMBRConfiguration::addModule(const tSSGUID& configuration, std::uint32_t index,
                                      const tSSGUID& moduleClass, tStatus2& status) {
  if (status.isFatal()) return {};
  std::vector<tSlot> slots = _readSlots(configuration, status);
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (status.isFatal() || !table) return {};
  if (index >= slots.size() || !slots[index].module.isNull() ||
      !table->catalogue().isType(moduleClass, kLMBRModuleClass)) {
    raise(status, kErrorInvalidArgument);
    return {};
  }
  const tSSGUID module = _owner.getDeviceConfiguration().createInstanceOfProduct(moduleClass, 0, status);
  tHeld<IzysObject> object;
  if (status.isNotFatal()) object.p = _owner.openObject(module, status);
  if (object.p) check(object.p->setGUID(kTagLMBRModuleChassis, configuration), status);
  slots[index] = tSlot{};
  slots[index].module = module;
  if (status.isNotFatal()) _writeSlots(configuration, slots, status);
  if (status.isNotFatal()) return module;
  if (!module.isNull()) _owner.getPrimaryStorage(status)->deleteObject(module, nullptr);
  return {};
}

void tLMBRConfiguration::removeModule(const tSSGUID& configuration, std::uint32_t index, tStatus2& status) {
  tSSGUID module;
  _editSlot(configuration, index, status, [&](tSlot& slot) {
    module = slot.module;
    slot = tSlot{};
  });
  if (status.isNotFatal() && module.isNull()) return raise(status, kErrorInvalidArgument);
  _owner.getDeviceConfiguration().destroyProductInstance(module, status);
}

tSSGUID tLMBRConfiguration::getChassisConfigurationGUIDFromModule(const tSSGUID& module, tStatus2& status) {
  if (status.isFatal()) return {};
  tHeld<IzysObject> object;
  object.p = _owner.openObject(module, status);
  return object.p ? readGUID(object.p, kTagLMBRModuleChassis, status) : tSSGUID{};
}

std::uint32_t tLMBRConfiguration::getModuleSlot(const tSSGUID& configuration, const tSSGUID& module,
                                                tStatus2& status) {
  const std::vector<tSlot> slots = _readSlots(configuration, status);
  if (status.isFatal()) return 0;
  const auto found =
      std::find_if(slots.begin(), slots.end(), [&](const tSlot& slot) { return slot.module == module; });
  if (found == slots.end() || module.isNull()) return raise(status, kErrorInvalidArgument), 0;
  return static_cast<std::uint32_t>(found - slots.begin()) + 1;
}

std::uint32_t tLMBRConfiguration::getModuleDaisyChainIndex(const tSSGUID& configuration, std::uint32_t index,
                                                           tStatus2& status) {
  std::uint32_t chain = 0;
  _editSlot(configuration, index, status, [&](tSlot& slot) { chain = slot.chain; });
  return chain;
}

void tLMBRConfiguration::setModuleDaisyChainIndex(const tSSGUID& configuration, std::uint32_t index,
                                                  std::uint32_t chain, tStatus2& status) {
  _editSlot(configuration, index, status, [&](tSlot& slot) { slot.chain = chain; });
}

tSSGUID tLMBRConfiguration::getModuleDigitizer(const tSSGUID& configuration, std::uint32_t index,
                                               tStatus2& status) {
  tSSGUID digitizer;
  _editSlot(configuration, index, status, [&](tSlot& slot) { digitizer = slot.digitizer; });
  return digitizer;
}

void tLMBRConfiguration::setModuleDigitizer(const tSSGUID& configuration, std::uint32_t index,
                                            const tSSGUID& digitizer, tStatus2& status) {
  _editSlot(configuration, index, status, [&](tSlot& slot) { slot.digitizer = digitizer; });
}

std::int32_t tLMBRConfiguration::getModuleDigitizationMode(const tSSGUID& configuration, std::uint32_t index,
                                                           tStatus2& status) {
  std::int32_t mode = 0;
  _editSlot(configuration, index, status, [&](tSlot& slot) { mode = slot.mode; });
  return mode;
}

void tLMBRConfiguration::setModuleDigitizationMode(const tSSGUID& configuration, std::uint32_t index,
                                                   std::int32_t mode, tStatus2& status) {
  _editSlot(configuration, index, status, [&](tSlot& slot) { slot.mode = mode; });
}

void tLMBRConfiguration::getCabledChannelOffsets(const tSSGUID& configuration,
                                                 std::vector<std::int32_t>& offsets, tStatus2& status) {
  const std::vector<tSlot> slots = _readSlots(configuration, status);
  if (status.isFatal()) return;
  offsets.clear();
  for (const tSlot& slot : slots) offsets.push_back(slot.offset);
}

void tLMBRConfiguration::setCabledChannelOffsets(const tSSGUID& configuration,
                                                 const std::vector<std::int32_t>& offsets, tStatus2& status) {
  std::vector<tSlot> slots = _readSlots(configuration, status);
  if (status.isFatal()) return;
  if (offsets.size() != slots.size()) return raise(status, kErrorInvalidArgument);
  for (std::size_t index = 0; index < slots.size(); ++index) slots[index].offset = offsets[index];
  _writeSlots(configuration, slots, status);
}

namespace {

/// The module object, or null with -50150 for an object that is no module of a chassis family.
IzysObject* openModule(tTVCConfiguration& owner, const tSSGUID& module, tStatus2& status) {
  IzysObject* object = owner.openObject(module, status);
  if (!object) return nullptr;
  tHeld<IzysObject> type;
  tSSGUID classID;
  const tStatDevCapHierarchyTable* table = owner.table(status);
  if (check(object->getClass(type.out()), status) && check(type.p->getID(&classID), status) && table &&
      table->catalogue().isType(classID, kLMBRModuleClass))
    return object;
  object->release();
  if (status.isNotFatal()) raise(status, kErrorInvalidArgument);
  return nullptr;
}

void readList(tTVCConfiguration& owner, const tSSGUID& module, nZYS::tTag tag, std::vector<double>& values,
              tStatus2& status) {
  if (status.isFatal()) return;
  tHeld<IzysObject> object;
  object.p = openModule(owner, module, status);
  if (object.p) values = readFloats(object.p, tag, status);
}

void writeList(tTVCConfiguration& owner, const tSSGUID& module, nZYS::tTag tag,
               const std::vector<double>& values, tStatus2& status) {
  if (status.isFatal()) return;
  tHeld<IzysObject> object;
  object.p = openModule(owner, module, status);
  if (object.p)
    check(object.p->setF64List(tag, static_cast<std::uint32_t>(values.size()), values.data()), status);
}

}  // namespace

void tLMBRConfiguration::getLMBRJumperedModuleGainSetting(const tSSGUID& module, std::vector<double>& gains,
                                                          tStatus2& status) {
  readList(_owner, module, kTagLMBRJumperedGains, gains, status);
}
void tLMBRConfiguration::setLMBRJumperedModuleGainSetting(const tSSGUID& module,
                                                          const std::vector<double>& gains,
                                                          tStatus2& status) {
  writeList(_owner, module, kTagLMBRJumperedGains, gains, status);
}
void tLMBRConfiguration::getLMBRJumperedModuleFilterSetting(const tSSGUID& module,
                                                            std::vector<double>& filters, tStatus2& status) {
  readList(_owner, module, kTagLMBRJumperedFilters, filters, status);
}
void tLMBRConfiguration::setLMBRJumperedModuleFilterSetting(const tSSGUID& module,
                                                            const std::vector<double>& filters,
                                                            tStatus2& status) {
  writeList(_owner, module, kTagLMBRJumperedFilters, filters, status);
}
void tLMBRConfiguration::getLMBRJumperedModuleExcitationSetting(const tSSGUID& module,
                                                                std::vector<double>& excitations,
                                                                tStatus2& status) {
  readList(_owner, module, kTagLMBRJumperedExcitations, excitations, status);
}
void tLMBRConfiguration::setLMBRJumperedModuleExcitationSetting(const tSSGUID& module,
                                                                const std::vector<double>& excitations,
                                                                tStatus2& status) {
  writeList(_owner, module, kTagLMBRJumperedExcitations, excitations, status);
}

void tLMBRConfiguration::getLMBRJumperedModuleExcitationTypeSetting(const tSSGUID& module,
                                                                    std::vector<std::int32_t>& types,
                                                                    tStatus2& status) {
  if (status.isFatal()) return;
  tHeld<IzysObject> object;
  object.p = openModule(_owner, module, status);
  if (!object.p) return;
  const std::vector<std::uint8_t> bytes = readStream(object.p, kTagLMBRJumperedExcitationTypes, status);
  types.clear();
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4)
    types.push_back(static_cast<std::int32_t>(numberOf(bytes.data() + at, 4)));
}

void tLMBRConfiguration::setLMBRJumperedModuleExcitationTypeSetting(const tSSGUID& module,
                                                                    const std::vector<std::int32_t>& types,
                                                                    tStatus2& status) {
  if (status.isFatal()) return;
  tHeld<IzysObject> object;
  object.p = openModule(_owner, module, status);
  if (!object.p) return;
  std::vector<std::uint8_t> bytes;
  for (std::int32_t type : types) {
    const std::vector<std::uint8_t> field = bytesOf(static_cast<std::uint32_t>(type), 4);
    bytes.insert(bytes.end(), field.begin(), field.end());
  }
  writeStream(object.p, kTagLMBRJumperedExcitationTypes, bytes, status);
}

std::uint32_t tLMBRConfiguration::getLMBRJumperedModuleBypassFilter(const tSSGUID& module, tStatus2& status) {
  if (status.isFatal()) return 0;
  tHeld<IzysObject> object;
  object.p = openModule(_owner, module, status);
  std::uint32_t bypass = 0;
  if (object.p) {
    const nZYS::tResult result = object.p->getU32(kTagLMBRJumperedBypass, &bypass);
    if (result != nZYS::kNotFound) check(result, status);
  }
  return status.isFatal() ? 0 : bypass;
}

void tLMBRConfiguration::setLMBRJumperedModuleBypassFilter(const tSSGUID& module, std::uint32_t bypass,
                                                           tStatus2& status) {
  if (status.isFatal()) return;
  tHeld<IzysObject> object;
  object.p = openModule(_owner, module, status);
  if (object.p) check(object.p->setU32(kTagLMBRJumperedBypass, bypass), status);
}

}  // namespace nQWTVC100
