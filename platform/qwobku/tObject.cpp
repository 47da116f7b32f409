#include "qwobku/tObject.h"

#include <mutex>

#include "qwkvra/status/general.h"
#include "qwosku/types.h"

namespace nQWOBK100 {
namespace {

// A power of two, about the number of classes that the library and its device libraries enroll.
constexpr std::size_t kBuckets = 4096;
constexpr std::uint64_t kHashOffsetBasis = 14695981039346656037ull, kHashPrime = 1099511628211ull;

// Registration lists taken but not yet enrolled, oldest first: more than the library and a few device
// libraries hand over at load. A list that finds no room has the waiting ones and itself enrolled at once.
constexpr std::size_t kMaxWaitingLists = 256;

constinit std::mutex gRegistryLock;
constinit tClassImplementation* gBuckets[kBuckets] = {};
constinit std::span<const tRegistration> gWaitingLists[kMaxWaitingLists] = {};
constinit std::size_t gWaitingCount = 0;
constinit std::atomic<bool> gListsWaiting{false};

}  // namespace

/// The classes known by name: a table of buckets that chains the enrolled records themselves, so that
/// enrolling a class costs no allocation and no copy of its name. It is constant data with nothing to
/// destroy, so records may enroll and withdraw while any library's statics are being built or destroyed.
class tClassRegistry {
 public:
  /// Enrolls one record, after the lists that wait, so that a name goes to the record that asked first.
  static void enroll(tClassImplementation& record, std::string_view name, tFactory factory, tDeleter deleter,
                     tClassID classID, tKindTest isKindOf) {
    std::lock_guard hold(gRegistryLock);
    enrollWaitingLists();
    enrollOne(record, name, factory, deleter, classID, isKindOf);
  }

  static void withdraw(tClassImplementation& record) {
    std::lock_guard hold(gRegistryLock);
    enrollWaitingLists();
    withdrawOne(record);
  }

  static const tClassImplementation* find(std::string_view name) {
    std::lock_guard hold(gRegistryLock);
    enrollWaitingLists();
    return find(bucket(name), name);
  }

  static void takeList(std::span<const tRegistration> classes) {
    std::lock_guard hold(gRegistryLock);
    if (gWaitingCount == kMaxWaitingLists) {
      enrollWaitingLists();
      return enrollList(classes);
    }
    gWaitingLists[gWaitingCount++] = classes;
    gListsWaiting.store(true, std::memory_order_release);
  }

  static void withdrawList(std::span<const tRegistration> classes) {
    std::lock_guard hold(gRegistryLock);
    // A list that waits at the end, as the lists of a library being stopped in reverse do, leaves without
    // being enrolled: enrolling it and withdrawing it again would leave the names as they are. Anywhere
    // else, the lists before it are enrolled first, as they would have been when it was taken.
    while (gWaitingCount > 0 && isSameList(gWaitingLists[gWaitingCount - 1], classes))
      gWaitingLists[--gWaitingCount] = {};
    if (gWaitingCount == 0) gListsWaiting.store(false, std::memory_order_release);
    for (std::size_t index = 0; index < gWaitingCount; ++index) {
      if (!isSameList(gWaitingLists[index], classes)) continue;
      enrollWaitingLists();
      break;
    }
    for (auto each = classes.rbegin(); each != classes.rend(); ++each) withdrawOne(*each->record);
  }

  static void settle() {
    if (!gListsWaiting.load(std::memory_order_acquire)) return;
    std::lock_guard hold(gRegistryLock);
    enrollWaitingLists();
  }

 private:
  static bool isSameList(std::span<const tRegistration> one, std::span<const tRegistration> other) {
    return one.data() == other.data() && one.size() == other.size();
  }

  /// With the lock held.
  static void enrollWaitingLists() {
    for (std::size_t index = 0; index < gWaitingCount; ++index) {
      enrollList(gWaitingLists[index]);
      gWaitingLists[index] = {};
    }
    gWaitingCount = 0;
    gListsWaiting.store(false, std::memory_order_release);
  }

  static void enrollList(std::span<const tRegistration> classes) {
    for (const tRegistration& each : classes)
      enrollOne(*each.record, each.name, each.factory, each.deleter, each.classID, each.isKindOf);
  }

  static void enrollOne(tClassImplementation& record, std::string_view name, tFactory factory,
                        tDeleter deleter, tClassID classID, tKindTest isKindOf) {
    if (record._enrolled) return;
    record._name = name;
    record._factory = factory;
    record._deleter = deleter;
    record._classID = classID;
    record._isKindOf = isKindOf;
    record._enrolled = add(record);
  }

  static void withdrawOne(tClassImplementation& record) {
    if (!record._enrolled) return;
    remove(record);
    record._enrolled = false;
  }

  /// False when another record holds the name.
  static bool add(tClassImplementation& record) {
    tClassImplementation*& head = bucket(record._name);
    if (find(head, record._name)) return false;
    record._nextInBucket = head;
    head = &record;
    return true;
  }

  static void remove(tClassImplementation& record) {
    for (tClassImplementation** link = &bucket(record._name); *link; link = &(*link)->_nextInBucket) {
      if (*link != &record) continue;
      *link = record._nextInBucket;
      record._nextInBucket = nullptr;
      return;
    }
  }

  static tClassImplementation*& bucket(std::string_view name) {
    // FNV-1a over the name's bytes.
    std::uint64_t hash = kHashOffsetBasis;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * kHashPrime;
    return gBuckets[hash & (kBuckets - 1)];
  }

  static tClassImplementation* find(tClassImplementation* record, std::string_view name) {
    while (record && record->_name != name) record = record->_nextInBucket;
    return record;
  }
};

const void* tObject::___classID = nullptr;
constinit tClassImplementation tObject::___myClassImplementation;
const void* tObject::___ownClassQuery = nullptr;

// ---- tClassImplementation

void settleEnrolment() { tClassRegistry::settle(); }

tClassImplementation::~tClassImplementation() { withdraw(); }

void tClassImplementation::enroll(std::string_view name, tFactory factory, tDeleter deleter, tClassID classID,
                                  tKindTest isKindOf) {
  tClassRegistry::enroll(*this, name, factory, deleter, classID, isKindOf);
}

void tClassImplementation::withdraw() {
  // A record destroyed while nothing waits and it is not enrolled has nothing to undo.
  if (!_enrolled && !gListsWaiting.load(std::memory_order_acquire)) return;
  tClassRegistry::withdraw(*this);
}

// ---- tClass

tClass tClass::forName(std::string_view name, tLongStatus& status) {
  if (status < 0) return {};
  const tClassImplementation* record = tClassRegistry::find(name);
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

void* tObject::___CPPKRLDynamicCast(tClassID wanted) {
  if (wanted == &___ownClassQuery) return &___myClassImplementation;
  return ___CPPKRLCast(this, wanted);
}

tClass tObject::getClass(tLongStatus& status) const {
  const void* own = ___CPPKRLDynamicCast(&___ownClassQuery);
  return _classOr(own ? *static_cast<const tClassImplementation*>(own) : ___myClassImplementation, status);
}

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

void enroll(std::span<const tRegistration> classes) { tClassRegistry::takeList(classes); }

void withdraw(std::span<const tRegistration> classes) { tClassRegistry::withdrawList(classes); }

}  // namespace nQWOBK100
