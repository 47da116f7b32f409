// The modular chassis of a store and the modules in their slots.

#include <algorithm>

#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwtvcu/raise.h"
#include "qwtvcu/storeAccess.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "qwtvcu/tZMODConfiguration.h"
#include "zyscatalogue/tCatalogue.h"

namespace nQWTVC100 {

namespace {

constexpr tSSGUID kChassisBase{0xB61D6721, 0x60CE, 0x3A6D, {0xF2, 0x5C, 0xB3, 0x89, 0x3E, 0x7C, 0xC9, 0xC5}};
constexpr tSSGUID kModuleBase{0x08E33CD6, 0x13DC, 0x3A39, {0x16, 0xCB, 0xE1, 0x21, 0x5A, 0x71, 0x3F, 0xB9}};
/// The slot count on a chassis class's own store object.
constexpr nZYS::tTag kTagClassSlotCount = 0x58C00046;

// A module's position is kept on the module's own object as a chassis GUID and a slot number. The
// functions here that need a chassis's modules therefore read the module objects and compare their
// places.
struct tPlace {
  tSSGUID chassis{};
  std::uint32_t slot = 0;
};

// Reads both place properties from the module's stored object. If the object cannot be opened the
// result is the default place, a null chassis and slot 0, and slot 0 is also a real slot, so the
// status has to be consulted before the place is believed.
tPlace placeOf(tTVCConfiguration& owner, const tSSGUID& module, tStatus2& status) {
  tPlace place;
  tHeld<nZYS::IzysObject> object;
  object.p = owner.openObject(module, status);
  if (!object.p) return place;
  check(object.p->getGUID(kTagModuleChassis, &place.chassis), status);
  place.slot = readU32(object.p, kTagModuleSlot, status);
  return place;
}

// Looks up the object's class in the store, then asks the catalogue whether that class descends
// from the base. A failed look-up gives false as well, so a caller that must tell "wrong class"
// from "could not read" has to look at the status.
bool isOfClass(tTVCConfiguration& owner, const tSSGUID& object, const tSSGUID& base, tStatus2& status) {
  const tStatDevCapHierarchyTable* table = owner.table(status);
  const tSSGUID classID = owner.getObjectClass(object, status);
  return table && status.isNotFatal() && table->catalogue().isType(classID, base);
}

}  // namespace

tZMODConfiguration tTVCConfiguration::getZMODConfiguration() { return tZMODConfiguration(*this); }

tSSGUID tZMODConfiguration::createZMODChassis(const tSSGUID& chassisClass, std::uint32_t simulated,
                                              tStatus2& status) {
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return {};
  // The class must lie below the chassis base. The base itself is refused separately, since it
  // stands for the whole family and not for one product.
  if (!table->catalogue().isType(chassisClass, kChassisBase) || chassisClass == kChassisBase) {
    raise(status, kErrorInvalidArgument);
    return {};
  }
  return _owner.getDeviceConfiguration().createInstanceOfProduct(chassisClass, simulated, status);
}

// The modules are collected first and destroyed before their chassis. They are found only through
// the chassis GUID they carry, and this order keeps that GUID pointing at an existing object while
// they are being removed.
void tZMODConfiguration::removeZMODChassisObject(const tSSGUID& chassis, tStatus2& status) {
  std::vector<tSSGUID> modules;
  getZMODModules(chassis, modules, status);
  for (const tSSGUID& module : modules)
    _owner.getDeviceConfiguration().destroyProductInstance(module, status);
  _owner.getDeviceConfiguration().destroyProductInstance(chassis, status);
}

void tZMODConfiguration::getSavedZMODChassis(std::vector<tSSGUID>& chassis, tStatus2& status) {
  // Checked before the storage pointer is dereferenced. On an earlier fatal status the caller's
  // vector keeps its old contents.
  if (status.isFatal()) return;
  chassis = query(*_owner.getPrimaryStorage(status), kChassisBase, 0, nullptr, status);
}

// Reduces the phantom state to exactly 0 or 1, which lets addZMODModule pass the result on as the
// simulated argument of a new instance.
std::uint32_t tZMODConfiguration::isOfflineZMODChassis(const tSSGUID& chassis, tStatus2& status) {
  std::uint32_t phantom = 0;
  _owner.getDeviceConfiguration().getPhantomDeviceState(chassis, phantom, status);
  return phantom != 0 ? 1 : 0;
}

// The slot count belongs to the chassis class, not to the single chassis, so this goes from the
// chassis to its class GUID and reads the count from the class's object in primary storage. Any
// failure on the way gives 0, which leaves no slot valid.
std::uint32_t tZMODConfiguration::getZMODChassisSlotCount(const tSSGUID& chassis, tStatus2& status) {
  const tSSGUID classID = _owner.getObjectClass(chassis, status);
  if (status.isFatal()) return 0;
  tHeld<nZYS::IzysObject> classObject;
  if (!check(_owner.getPrimaryStorage(status)->getObject(classID, classObject.out()), status)) return 0;
  return readU32(classObject.p, kTagClassSlotCount, status);
}

// Checks the chassis, the module class and the slot, in that order, before it creates anything, so
// a refused request leaves the store as it was. The module is created first and given its chassis
// and slot afterwards.
tSSGUID tZMODConfiguration::addZMODModule(const tSSGUID& chassis, const tSSGUID& moduleClass,
                                          std::uint32_t slot, tStatus2& status) {
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return {};
  if (chassis.isNull()) {
    raise(status, kErrorDeviceNotFound);
    return {};
  }
  // A separate status keeps the result of the class check away from the caller's until it has been
  // translated. An unknown object and an existing object that is no chassis both become
  // kErrorDeviceNotFound; another fatal code is passed on as it is.
  tStatus2 finding;
  if (!isOfClass(_owner, chassis, kChassisBase, finding)) {
    raise(status, finding.code == static_cast<std::int32_t>(nZYS::kUnknownObject) || finding.isNotFatal()
                      ? kErrorDeviceNotFound
                      : finding.code);
    return {};
  }
  if (!table->catalogue().isType(moduleClass, kModuleBase) || moduleClass == kModuleBase) {
    raise(status, kErrorInvalidArgument);
    return {};
  }
  const std::uint32_t slots = getZMODChassisSlotCount(chassis, status);
  std::vector<tSSGUID> modules;
  getZMODModules(chassis, modules, status);
  if (status.isFatal()) return {};
  const bool taken = std::any_of(modules.begin(), modules.end(), [&](const tSSGUID& each) {
    return placeOf(_owner, each, status).slot == slot;
  });
  // Slots count from 0: with a slot count of 8, slots 0 to 7 are accepted and 8 is refused. An
  // occupied slot gives the same error as one out of range.
  if (slot >= slots || taken) {
    raise(status, kErrorInvalidArgument);
    return {};
  }
  // The module takes over the offline state of its chassis, so a module added to a simulated
  // chassis is simulated too.
  const tSSGUID module = _owner.getDeviceConfiguration().createInstanceOfProduct(
      moduleClass, isOfflineZMODChassis(chassis, status), status);
  tHeld<nZYS::IzysObject> object;
  object.p = _owner.openObject(module, status);
  if (!object.p) return {};
  check(object.p->setGUID(kTagModuleChassis, chassis), status);
  check(object.p->setU32(kTagModuleSlot, slot), status);
  return status.isFatal() ? tSSGUID{} : module;
}

// Destroys the first module found in the slot and returns at once. Reaching the end of the loop
// means the slot is empty, which is an error unless the status already holds a fatal one.
void tZMODConfiguration::removeZMODModuleObject(const tSSGUID& chassis, std::uint32_t slot,
                                                tStatus2& status) {
  std::vector<tSSGUID> modules;
  getZMODModules(chassis, modules, status);
  for (const tSSGUID& module : modules)
    if (placeOf(_owner, module, status).slot == slot)
      return _owner.getDeviceConfiguration().destroyProductInstance(module, status);
  if (status.isNotFatal()) raise(status, kErrorInvalidArgument);
}

tSSGUID tZMODConfiguration::getZMODChassisGUIDFromZMODModule(const tSSGUID& module, tStatus2& status) {
  if (status.isFatal()) return {};
  return placeOf(_owner, module, status).chassis;
}

std::uint32_t tZMODConfiguration::getZMODModuleSlot(const tSSGUID& chassis, const tSSGUID& module,
                                                    tStatus2& status) {
  if (status.isFatal()) return 0;
  const tPlace place = placeOf(_owner, module, status);
  // A null chassis is refused explicitly, because it would otherwise equal the null chassis of a
  // module that has no place. A module sitting in another chassis is refused as well.
  if (status.isNotFatal() && (chassis.isNull() || place.chassis != chassis))
    raise(status, kErrorInvalidArgument);
  return status.isFatal() ? 0 : place.slot;
}

// Goes through all modules of the store and stops at the first whose chassis and slot both match.
// A null chassis skips the search and ends in the same error as an empty slot.
tSSGUID tZMODConfiguration::getZMODModuleGUID(const tSSGUID& chassis, std::uint32_t slot, tStatus2& status) {
  if (status.isFatal()) return {};
  if (!chassis.isNull())
    for (const tSSGUID& each : query(*_owner.getPrimaryStorage(status), kModuleBase, 0, nullptr, status)) {
      const tPlace place = placeOf(_owner, each, status);
      if (status.isFatal()) return {};
      if (place.chassis == chassis && place.slot == slot) return each;
    }
  raise(status, kErrorInvalidArgument);
  return {};
}

// Fills the vector in ascending slot order, whatever order the query returns: modules read with
// slots 5, 1 and 3 come out as 1, 3, 5. The vector is cleared even when the call then returns
// early, so no stale entries remain. A null chassis yields an empty list without an error.
void tZMODConfiguration::getZMODModules(const tSSGUID& chassis, std::vector<tSSGUID>& modules,
                                        tStatus2& status) {
  modules.clear();
  if (status.isFatal() || chassis.isNull()) return;
  std::vector<std::pair<std::uint32_t, tSSGUID>> placed;
  for (const tSSGUID& each : query(*_owner.getPrimaryStorage(status), kModuleBase, 0, nullptr, status)) {
    const tPlace place = placeOf(_owner, each, status);
    if (place.chassis == chassis) placed.emplace_back(place.slot, each);
  }
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [slot, module] : placed) modules.push_back(module);
}

tSSGUID tZMODConfiguration::getZMODModuleCLSIDFromProductDisplayName(const tCaseInsensitiveWString& name,
                                                                     tStatus2& status) {
  const tStatDevCapHierarchyTable* table = _owner.table(status);
  if (!table || status.isFatal()) return {};
  std::vector<tSSGUID> classes;
  table->getSubClassGUIDsFromBaseClass(kModuleBase, classes, status);
  // The first class whose display type or product type equals the name wins, ignoring case. Empty
  // texts are skipped, so an empty name matches no class.
  for (const tSSGUID& each : classes) {
    // Reading errors go to this local status, so a class that lacks one of the texts does not make
    // the whole search fail.
    tStatus2 reading;
    for (tAttributeID attribute : {kAttrProductDisplayType, kAttrProductType}) {
      tCaseInsensitiveWString text;
      table->getClassStringAttribute(each, attribute, text, reading);
      if (!text.empty() && text == name) return each;
    }
  }
  raise(status, kErrorInvalidArgument);
  return {};
}

}  // namespace nQWTVC100
