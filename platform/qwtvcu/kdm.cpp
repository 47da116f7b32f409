// The signal-conditioning carriers of a store: each carrier's configuration is a store object of its own
// that bears the carrier's name, cable and type and refers to (and owns) the carrier; each module is a
// device instance that names its carrier's configuration and its slot.

#include <algorithm>

#include "qwkvra/kdmNumbers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/storageAttributes.h"
#include "qwtvcu/raise.h"
#include "qwtvcu/storeAccess.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zyscatalogue/tCatalogue.h"

namespace nQWTVC100 {

namespace {

using nZYS::IzysObject;

constexpr tSSGUID kKDMConfigurationClass{
    0x291A27E9, 0xF917, 0x3E4C, {0x7A, 0x86, 0xE0, 0x06, 0xA9, 0xEB, 0x67, 0xC9}};
constexpr tSSGUID kKDMCarrierClass{
    0x98D45CDF, 0x317F, 0x3DF8, {0x2E, 0x41, 0xA5, 0x4B, 0x5D, 0x0B, 0x72, 0x11}};
constexpr tSSGUID kKDMModuleClass{
    0x50B1B30A, 0x5A5F, 0x3FC8, {0x1C, 0x7A, 0xF6, 0xCA, 0xD5, 0x48, 0xE3, 0x7F}};
/// The reference from a carrier configuration to its carrier.
constexpr nZYS::tTag kTagConfiguredCarrier = 0x20C00025;
constexpr nZYS::tTag kTagCarrierName = 0xB8C00022;

/// What `use` answers of the store object; a value-initialised answer when the status holds an error or the
/// object cannot be opened.
template <class Use>
auto withObject(tTVCConfiguration& owner, const tSSGUID& id, tStatus2& status, const Use& use) {
  using tAnswer = decltype(use(static_cast<IzysObject*>(nullptr)));
  if (status.isFatal()) return tAnswer();
  tHeld<IzysObject> object;
  object.p = owner.openObject(id, status);
  return object.p ? use(object.p) : tAnswer();
}

}  // namespace

void tKDMConfiguration::getSavedKDMConnectorBlocks(std::vector<tSSGUID>& configurations, tStatus2& status) {
  if (status.isFatal()) return;
  configurations = query(*_owner.getPrimaryStorage(status), kKDMConfigurationClass, 0, nullptr, status);
}

tSSGUID tKDMConfiguration::createKDMConnectorBlock(const tSSGUID& carrierClass, std::uint32_t simulated,
                                                   tStatus2& status) {
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return {};
  if (!table->catalogue().isType(carrierClass, kKDMCarrierClass) || carrierClass == kKDMCarrierClass) {
    raise(status, kErrorInvalidArgument);
    return {};
  }
  nZYS::IzysStorage& storage = *_owner.getPrimaryStorage(status);
  tHeld<IzysObject> carrier, configuration;
  if (status.isFatal() || !check(storage.createObject(carrierClass, 1, carrier.out()), status)) return {};
  check(carrier.p->setU32(kTagPhantom, simulated != 0 ? 1 : 0), status);
  check(carrier.p->setU32(kTagPresent, simulated != 0 ? 0 : 1), status);
  tSSGUID carrierID, id;
  check(carrier.p->getID(&carrierID), status);
  if (status.isNotFatal() &&
      check(storage.createObject(kKDMConfigurationClass, 1, configuration.out()), status)) {
    check(configuration.p->setReference(kTagConfiguredCarrier, carrier.p), status);
    check(configuration.p->setI32(kTagKDMCarrierType, kKDMCarrierTypeDefault), status);
    check(configuration.p->getID(&id), status);
  }
  if (status.isNotFatal()) return id;
  if (!id.isNull()) storage.deleteObject(id, nullptr);
  storage.deleteObject(carrierID, nullptr);
  return {};
}

void tKDMConfiguration::removeKDMConnectorBlock(const tSSGUID& configuration, tStatus2& status) {
  const std::vector<tSSGUID> slots = _slots(configuration, status);
  for (const tSSGUID& module : slots)
    if (!module.isNull()) _owner.getDeviceConfiguration().destroyProductInstance(module, status);
  if (status.isNotFatal())
    check(_owner.getPrimaryStorage(status)->deleteObject(configuration, nullptr), status);
}

tSSGUID tKDMConfiguration::getConnectorBlockGUIDFromConfig(const tSSGUID& configuration, tStatus2& status) {
  if (status.isFatal()) return {};
  tHeld<IzysObject> object;
  object.p = _owner.openObject(configuration, status);
  tSSGUID carrier;
  if (object.p) {
    tHeld<IzysObject> type;
    tSSGUID classID;
    if (check(object.p->getClass(type.out()), status) && check(type.p->getID(&classID), status) &&
        classID != kKDMConfigurationClass)
      raise(status, kErrorInvalidArgument);
    else
      carrier = readReference(object.p, kTagConfiguredCarrier, status);
  }
  if (status.isNotFatal() && carrier.isNull()) raise(status, kErrorInvalidArgument);
  return status.isFatal() ? tSSGUID{} : carrier;
}

void tKDMConfiguration::getKDMConnectorBlockID(const tSSGUID& configuration, tCaseInsensitiveWString& name,
                                               tStatus2& status) {
  withObject(_owner, configuration, status, [&](IzysObject* object) {
    name = tCaseInsensitiveWString(readText(object, kTagCarrierName, status));
    return 0;
  });
}

void tKDMConfiguration::getKDMConnectorBlockTypeName(const tSSGUID& configuration,
                                                     tCaseInsensitiveWString& typeName, tStatus2& status) {
  const tSSGUID carrier = getConnectorBlockGUIDFromConfig(configuration, status);
  const tSSGUID classID = status.isFatal() ? tSSGUID{} : _owner.getObjectClass(carrier, status);
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (table && status.isNotFatal())
    table->getClassStringAttribute(classID, kAttrProductType, typeName, status);
}

tSSGUID tKDMConfiguration::getKDMConnectorBlockDigitizer(const tSSGUID& configuration, tStatus2& status) {
  return withObject(_owner, configuration, status,
                    [&](IzysObject* object) { return readGUIDValue(object, kTagKDMDigitizer, status); });
}

void tKDMConfiguration::setKDMConnectorBlockDigitizer(const tSSGUID& configuration, const tSSGUID& device,
                                                      tStatus2& status) {
  withObject(_owner, configuration, status,
             [&](IzysObject* object) { return check(object->setGUID(kTagKDMDigitizer, device), status); });
}

std::uint32_t tKDMConfiguration::getKDMCarrierDigitizerConnectorNumber(const tSSGUID& configuration,
                                                                       tStatus2& status) {
  return withObject(_owner, configuration, status,
                    [&](IzysObject* object) { return readU32(object, kTagKDMConnectorNumber, status); });
}

void tKDMConfiguration::setKDMCarrierDigitizerConnectorNumber(const tSSGUID& configuration,
                                                              std::uint32_t connector, tStatus2& status) {
  withObject(_owner, configuration, status, [&](IzysObject* object) {
    return check(object->setU32(kTagKDMConnectorNumber, connector), status);
  });
}

std::int32_t tKDMConfiguration::getKDMCarrierType(const tSSGUID& configuration, tStatus2& status) {
  const std::int32_t type = withObject(_owner, configuration, status, [&](IzysObject* object) {
    std::int32_t value = kKDMCarrierTypeDefault;
    check(object->getI32(kTagKDMCarrierType, &value), status);
    return value;
  });
  return status.isFatal() ? 0 : type;
}

void tKDMConfiguration::setKDMCarrierType(const tSSGUID& configuration, std::int32_t type, tStatus2& status) {
  withObject(_owner, configuration, status,
             [&](IzysObject* object) { return check(object->setI32(kTagKDMCarrierType, type), status); });
}

std::uint32_t tKDMConfiguration::isCarrierSimulated(const tSSGUID& configuration, tStatus2& status) {
  const tSSGUID carrier = getConnectorBlockGUIDFromConfig(configuration, status);
  std::uint32_t phantom = 0;
  if (status.isNotFatal()) _owner.getDeviceConfiguration().getPhantomDeviceState(carrier, phantom, status);
  return status.isFatal() ? 0 : phantom;
}

tSSGUID tKDMConfiguration::_classOfType(const tSSGUID& base, const tCaseInsensitiveWString& typeName,
                                        tStatus2& status) {
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return {};
  std::vector<tSSGUID> classes;
  std::uint32_t count = 0;
  table->getClassGUIDsForStringAttribute(base, kAttrProductType, typeName, classes, count, status);
  if (status.isNotFatal() && classes.empty()) raise(status, kErrorInvalidArgument);
  return status.isFatal() || classes.empty() ? tSSGUID{} : classes.front();
}

tSSGUID tKDMConfiguration::getKDMCarrierClassGUIDFromDisplayName(const tCaseInsensitiveWString& typeName,
                                                                 tStatus2& status) {
  return _classOfType(kKDMCarrierClass, typeName, status);
}

tSSGUID tKDMConfiguration::getKDMModuleCLSIDFromProductDisplayName(const tCaseInsensitiveWString& typeName,
                                                                   tStatus2& status) {
  return _classOfType(kKDMModuleClass, typeName, status);
}

std::vector<tSSGUID> tKDMConfiguration::_slots(const tSSGUID& configuration, tStatus2& status) {
  const tSSGUID carrier = getConnectorBlockGUIDFromConfig(configuration, status);
  const tSSGUID classID = status.isFatal() ? tSSGUID{} : _owner.getObjectClass(carrier, status);
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  std::uint32_t count = 0;
  if (table && status.isNotFatal())
    table->getClassU32Attribute(classID, kCapKDMCarrierSlotCount, count, status);
  if (status.isFatal()) return {};
  std::vector<tSSGUID> slots(count);
  for (const tSSGUID& module :
       query(*_owner.getPrimaryStorage(status), kKDMModuleClass, 0, nullptr, status)) {
    tHeld<IzysObject> object;
    object.p = _owner.openObject(module, status);
    if (!object.p || readGUIDValue(object.p, kTagKDMModuleConfiguration, status) != configuration) continue;
    const std::uint32_t index = readU32(object.p, kTagKDMModuleSlot, status);
    if (index < count) slots[index] = module;
  }
  return status.isFatal() ? std::vector<tSSGUID>() : slots;
}

tSSGUID tKDMConfiguration::addKDMModule(const tSSGUID& configuration, const tSSGUID& moduleClass,
                                        std::uint32_t index, tStatus2& status) {
  const std::vector<tSSGUID> slots = _slots(configuration, status);
  if (status.isFatal()) return {};
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return {};
  if (index >= slots.size() || !slots[index].isNull() ||
      !table->catalogue().isType(moduleClass, kKDMModuleClass)) {
    raise(status, kErrorInvalidArgument);
    return {};
  }
  const std::uint32_t simulated = isCarrierSimulated(configuration, status);
  const tSSGUID module =
      _owner.getDeviceConfiguration().createInstanceOfProduct(moduleClass, simulated, status);
  if (status.isFatal()) return {};
  tHeld<IzysObject> object;
  object.p = _owner.openObject(module, status);
  if (object.p) {
    check(object.p->setGUID(kTagKDMModuleConfiguration, configuration), status);
    check(object.p->setU32(kTagKDMModuleSlot, index), status);
  }
  if (status.isNotFatal()) return module;
  tStatus2 undoing;
  _owner.getDeviceConfiguration().destroyProductInstance(module, undoing);
  return {};
}

void tKDMConfiguration::removeKDMModule(const tSSGUID& configuration, std::uint32_t index, tStatus2& status) {
  const std::vector<tSSGUID> slots = _slots(configuration, status);
  if (status.isFatal()) return;
  if (index >= slots.size() || slots[index].isNull()) return raise(status, kErrorInvalidArgument);
  _owner.getDeviceConfiguration().destroyProductInstance(slots[index], status);
}

tSSGUID tKDMConfiguration::getConnectorBlockConfigGUIDFromKDMModule(const tSSGUID& module, tStatus2& status) {
  return withObject(_owner, module, status, [&](IzysObject* object) {
    return readGUIDValue(object, kTagKDMModuleConfiguration, status);
  });
}

std::uint32_t tKDMConfiguration::getKDMModuleSlot(const tSSGUID& configuration, const tSSGUID& module,
                                                  tStatus2& status) {
  const std::vector<tSSGUID> slots = _slots(configuration, status);
  const auto found = std::find(slots.begin(), slots.end(), module);
  if (status.isNotFatal() && (module.isNull() || found == slots.end())) raise(status, kErrorInvalidArgument);
  return status.isFatal() ? 0 : static_cast<std::uint32_t>(found - slots.begin());
}

}  // namespace nQWTVC100
