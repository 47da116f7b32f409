#include "qwobku/tObject.h"

#include <map>
#include <mutex>

#include "qwkvra/status/general.h"
#include "qwosku/types.h"

namespace nQWOBK100 {
namespace {

/// The classes known by name. Built on first use, so that records may enroll while any library's
/// statics are being built.
/// Set when the registry goes at the process's exit: libraries that withdraw their classes later, when
/// they unload, find nothing left to withdraw from.
bool gRegistryGone = false;

class tRegistry {
 public:
  /// Null once the registry has gone.
  static tRegistry* instance() {
    static tRegistry registry;
    return gRegistryGone ? nullptr : &registry;
  }
  ~tRegistry() { gRegistryGone = true; }

  bool add(const std::string& name, const tClassImplementation* record) {
    std::lock_guard lock(_mutex);
    return _records.try_emplace(name, record).second;
  }

  void remove(const std::string& name, const tClassImplementation* record) {
    std::lock_guard lock(_mutex);
    auto found = _records.find(name);
    if (found != _records.end() && found->second == record) _records.erase(found);
  }

  const tClassImplementation* find(std::string_view name) {
    std::lock_guard lock(_mutex);
    auto found = _records.find(name);
    return found == _records.end() ? nullptr : found->second;
  }

 private:
  std::mutex _mutex;
  std::map<std::string, const tClassImplementation*, std::less<>> _records;
};

}  // namespace

const void* tObject::___classID = nullptr;
constinit tClassImplementation tObject::___myClassImplementation;

// ---- tClassImplementation

tClassImplementation::~tClassImplementation() { withdraw(); }

void tClassImplementation::enroll(std::string_view name, tFactory factory, tDeleter deleter, tClassID classID,
                                  tKindTest isKindOf) {
  if (_enrolled) return;
  _name = name;
  _factory = factory;
  _deleter = deleter;
  _classID = classID;
  _isKindOf = isKindOf;
  tRegistry* registry = tRegistry::instance();
  _enrolled = registry && registry->add(*_name, this);
}

void tClassImplementation::withdraw() {
  if (!_enrolled) return;
  if (tRegistry* registry = tRegistry::instance()) registry->remove(*_name, this);
  _enrolled = false;
}

// ---- tClass

tClass tClass::forName(std::string_view name, tLongStatus& status) {
  if (status < 0) return {};
  tRegistry* registry = tRegistry::instance();
  const tClassImplementation* record = registry ? registry->find(name) : nullptr;
  if (!record) nQWOSK100::mergeCode(status, kErrorClassNotFound);
  return tClass(record);
}

tObject* tClass::newInstance(tLongStatus& status) const {
  if (status < 0) return nullptr;
  if (!_record || !_record->isEnrolled()) {
    nQWOSK100::mergeCode(status, kErrorClassNotFound);
    return nullptr;
  }
  tObject* object = _record->factory()(status);
  if (object) object->setTObjectClass(*this, status);
  return object;
}

bool tClass::isKindOf(tClassID wanted) const { return _record && _record->isKindOf(wanted); }

void tClass::deleteInstance(tObject* object, tLongStatus& status) const {
  if (status < 0) return;
  if (!_record || !_record->isEnrolled()) return nQWOSK100::mergeCode(status, kErrorClassNotFound);
  _record->deleter()(object, status);
}

std::string tClass::getName(tLongStatus& status) const {
  if (status < 0) return {};
  if (!_record) {
    nQWOSK100::mergeCode(status, kErrorClassNotFound);
    return {};
  }
  return std::string(_record->name());
}

// ---- tObject

const void* tObject::___CPPKRLDynamicCast(tClassID wanted) const { return ___CPPKRLCast(this, wanted); }
void* tObject::___CPPKRLDynamicCast(tClassID wanted) { return ___CPPKRLCast(this, wanted); }

tClass tObject::getClass(tLongStatus& status) const { return _classOr(___myClassImplementation, status); }

tClass tObject::getTObjectClass(tLongStatus& status) const {
  if (status < 0) return {};
  return tClass(_class.load(std::memory_order_acquire));
}

void tObject::setTObjectClass(const tClass& type, tLongStatus& status) {
  if (status < 0) return;
  _class.store(type.record(), std::memory_order_release);
}

tClass tObject::_classOr(const tClassImplementation& own, tLongStatus& status) const {
  const tClassImplementation* stored = _class.load(std::memory_order_acquire);
  if (!stored && status >= 0) {
    // Every thread stores the same value, so a race between two first queries is harmless.
    _class.compare_exchange_strong(stored, &own, std::memory_order_acq_rel);
    stored = _class.load(std::memory_order_acquire);
  }
  return tClass(stored);
}

// ---- factories, deleters, registration lists

tObject* refuseInstance(tLongStatus& status) {
  if (status >= 0) status = kErrorAbstractClass;
  return nullptr;
}

void refuseDeletion(tObject*, tLongStatus& status) {
  if (status >= 0) status = kErrorAbstractClass;
}

void deleteThroughDestructor(tObject* object, tLongStatus& status) {
  if (status < 0 || !object) return;
  delete object;
}

void noteOutOfMemory(tLongStatus& status) { nQWOSK100::mergeCode(status, kErrorOutOfMemory); }

void enroll(std::span<const tRegistration> classes) {
  for (const tRegistration& each : classes)
    each.record->enroll(each.name, each.factory, each.deleter, each.classID, each.isKindOf);
}

void withdraw(std::span<const tRegistration> classes) {
  for (auto each = classes.rbegin(); each != classes.rend(); ++each) each->record->withdraw();
}

}  // namespace nQWOBK100
