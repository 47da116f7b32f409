/*
 * Serves a store held in this process by passing each object operation to an owned
 * iResourceStorage under the accessor's mutex. It also holds the pointer to the plugged-in file
 * format and the counted process-wide store. That store goes through initialize, which only marks
 * it pending, then getInstance, which builds it and counts each hand-out, and finally release and
 * clear, which drop references until the last one deletes it. Its state sits in one struct behind
 * one mutex, separate from the mutex of the accessor itself.
 */
#include "qwms/accessors/tStorageAccessorInMemory.h"

#include <atomic>
#include <map>
#include <memory>

#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwmarlet/raise.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/session/tStorageSession.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

// The storage is made while the arguments are evaluated, so a failure there reaches the delegated
// constructor as a fatal status and ends it at its first check.
tStorageAccessorInMemory::tStorageAccessorInMemory(const tURL& url, tStatus2& status)
    : tStorageAccessorInMemory(url, makeResourceStorage(status), status) {}

tStorageAccessorInMemory::tStorageAccessorInMemory(const tURL& url, std::unique_ptr<iResourceStorage> storage,
                                                   tStatus2& status)
    : _storage(std::move(storage)), _url(url) {
  // Leaving early keeps _lock null, and possibly _storage too. The methods dereference both
  // without a test, so an accessor whose construction failed must be discarded, as the factory
  // does.
  if (status.isFatal()) return;
  if (!_storage) {
    raise(status, kErrorMissingObject);
    return;
  }
  _lock = std::make_unique<tStorageLockLocal>(status);
  url.getStatus(status);
}

tStorageAccessorInMemory::~tStorageAccessorInMemory() = default;

void tStorageAccessorInMemory::getURL(tURL& url, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_accessorMutex);
  url = _url;
  url.getStatus(status);
}

std::uint32_t tStorageAccessorInMemory::getPlatform(tStatus2&) { return kPlatformThisMachine; }

std::uint64_t tStorageAccessorInMemory::getLastChangeNumber(tStatus2& status) {
  if (status.isFatal()) return 0;
  std::lock_guard hold(_accessorMutex);
  return _storage->getLastChangeNumber();
}

void tStorageAccessorInMemory::getSupportedStorageClasses(std::vector<tStorageClass>& classes,
                                                          tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_accessorMutex);
  // An empty list can be filled by the storage directly. Otherwise the storage fills a separate
  // list and only missing classes are appended, so the caller's entries keep their place: {A, B}
  // joined with {B, C} gives {A, B, C}.
  if (classes.empty()) return _storage->getSupportedStorageClasses(classes, status);
  std::vector<tStorageClass> own;
  _storage->getSupportedStorageClasses(own, status);
  for (tStorageClass storageClass : own)
    if (std::find(classes.begin(), classes.end(), storageClass) == classes.end())
      classes.push_back(storageClass);
}

void tStorageAccessorInMemory::appendObjectsForStorageClass(tStorageClass storageClass,
                                                            tObjectIDNamePairAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  // Held across the adder calls too, so other threads wait until the listing ends. The mutex is
  // recursive, so an adder that calls this accessor again on the same thread does not deadlock.
  std::lock_guard hold(_accessorMutex);
  std::vector<tSSGUID> objects;
  _storage->appendObjectsForStorageClass(storageClass, objects, status);
  for (const tSSGUID& object : objects) {
    // The first fatal error ends the listing; pairs added before it stay with the adder.
    if (status.isFatal()) return;
    tObjectIDNamePair pair{object, {}};
    _storage->getObjectName(object, pair.name, status);
    if (status.isNotFatal()) adder.add(pair, status);
  }
}

tSSGUID tStorageAccessorInMemory::getObjectGUIDFromName(tStorageClass storageClass,
                                                        const tCaseInsensitiveWString& name,
                                                        tStatus2& status) {
  if (status.isFatal()) return {};
  std::lock_guard hold(_accessorMutex);
  return _storage->getObjectGUIDFromName(storageClass, name, status);
}

void tStorageAccessorInMemory::getProperties(const tSSGUID& object, tPropertyBag& properties,
                                             tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_accessorMutex);
  _storage->getProperties(object, properties, status);
}

tStorageClass tStorageAccessorInMemory::getStorageClassForObject(const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return tStorageClass::None;
  std::lock_guard hold(_accessorMutex);
  return _storage->getStorageClassForObject(object, status);
}

tSSGUID tStorageAccessorInMemory::addObject(tStorageClass storageClass, const tPropertyBag& properties,
                                            tStatus2& status) {
  if (status.isFatal()) return {};
  std::lock_guard hold(_accessorMutex);
  return _storage->addObject(storageClass, properties, status);
}

tSSGUID tStorageAccessorInMemory::setProperties(const tSSGUID& object, const tPropertyBag& properties,
                                                tStatus2& status) {
  if (status.isFatal()) return {};
  std::lock_guard hold(_accessorMutex);
  // The GUID is returned even when this fails, so success shows in the status and not in the
  // result.
  _storage->replaceObject(object, properties, status);
  return object;
}

void tStorageAccessorInMemory::deleteObject(const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_accessorMutex);
  _storage->deleteObject(object, status);
}

void tStorageAccessorInMemory::commit(tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_accessorMutex);
  _storage->commit(status);
}

void tStorageAccessorInMemory::revert(tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_accessorMutex);
  _storage->revert(status);
}

iStorageLock* tStorageAccessorInMemory::createLock(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // Does not take the accessor's mutex. Every call passes the same _lock, which is what makes the
  // sessions of this accessor compete with each other.
  return nStorageLockFactory::tInProcessFactory::createLock(*_lock, _url, status);
}

void tStorageAccessorInMemory::releaseLock(iStorageLock*& lock, tStatus2&) { lock = nullptr; }

namespace {
// A borrowed pointer, null until a format is plugged in; nothing here deletes it.
std::atomic<iFileStorageFormat*> gFileFormat{nullptr};
}

[[gnu::section(".text.startup")]] void setFileStorageFormat(iFileStorageFormat* format) {
  gFileFormat.store(format);
}

iFileStorageFormat* getFileStorageFormat() { return gFileFormat.load(); }

namespace {

/// The process-wide in-memory store with its references: the process's own and one per hand-out.
struct tInMemorySingletonState {
  // Guards all the fields below. It is not recursive, so code that holds it must not call another
  // public method of the singleton.
  std::mutex mutex;
  // The outcome of the last build, merged into the status of each getInstance until shutDown
  // clears it.
  tStatus2 construction;
  // The store that getInstance hands out: null before the build, after a failed build and after
  // clear, even while earlier users still hold the old store.
  tStorageAccessorInMemory* instance = nullptr;
  /// Stores that were handed out and are still in use, also after clear.
  std::map<const iStorageAccessor*, std::uint32_t> references;
  // Keeps clear from dropping the process's reference twice.
  bool processHoldsReference = false;
  /// Started and not built yet: the first getInstance builds the store.
  bool pending = false;
};

tInMemorySingletonState& singleton() {
  // Constructed on first use, so it is ready whichever function is called first, and the language
  // makes that construction thread-safe.
  static tInMemorySingletonState state;
  return state;
}

/// Drops one reference under the state's mutex; returns the store to delete when it was the last.
tStorageAccessorInMemory* dropReference(tInMemorySingletonState& state, const iStorageAccessor* accessor) {
  auto found = state.references.find(accessor);
  // The decrement happens inside the condition: a count of 2 becomes 1 and returns null, while 1
  // becomes 0 and goes on to erase the entry. An unknown or null accessor also returns null.
  if (found == state.references.end() || --found->second != 0) return nullptr;
  state.references.erase(found);
  if (state.instance == accessor) state.instance = nullptr;
  // The interface is a virtual base, which rules out a static_cast down to the class; the const
  // comes from the map's key type.
  return const_cast<tStorageAccessorInMemory*>(dynamic_cast<const tStorageAccessorInMemory*>(accessor));
}

}  // namespace

namespace {

/// Builds the store that start-up left pending, under the state's mutex, so that the first callers of
/// getInstance on several threads get the one store; its failure is kept as the construction status.
void buildPendingStore(tInMemorySingletonState& state) {
  if (!state.pending) return;
  // Cleared before the attempt, so a failed build is not retried by later callers; they get the
  // kept status until initialize runs again.
  state.pending = false;
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.1", status);
  auto accessor = std::make_unique<tStorageAccessorInMemory>(url, status);
  state.construction = status;
  if (status.isFatal()) return;
  state.instance = accessor.release();
  // This 1 is the process's own reference. The getInstance that triggered the build then raises it
  // to 2.
  state.references[state.instance] = 1;
  state.processHoldsReference = true;
}

}  // namespace

[[gnu::section(".text.startup")]] void tStorageAccessorInMemorySingleton::initialize() {
  // Starts from a clean state if a store or a failure is left from before. It must precede the
  // lock below, since shutDown takes the same mutex.
  shutDown();
  tInMemorySingletonState& state = singleton();
  std::lock_guard hold(state.mutex);
  // Most processes never use the process-wide store, so it is built when first asked for.
  state.pending = true;
}

void tStorageAccessorInMemorySingleton::shutDown() {
  clear();
  tInMemorySingletonState& state = singleton();
  std::lock_guard hold(state.mutex);
  state.construction.clear();
}

iStorageAccessor* tStorageAccessorInMemorySingleton::getInstance(tStatus2& status) {
  tInMemorySingletonState& state = singleton();
  std::lock_guard hold(state.mutex);
  buildPendingStore(state);
  nQWKVRF100::merge(status, state.construction);
  // Null without an error means that the store was cleared or never initialized. No reference is
  // counted on either kind of null, so there is nothing to give back.
  if (status.isFatal() || !state.instance) return nullptr;
  ++state.references[state.instance];
  return state.instance;
}

void tStorageAccessorInMemorySingleton::clear() {
  tInMemorySingletonState& state = singleton();
  tStorageAccessorInMemory* last = nullptr;
  {
    std::lock_guard hold(state.mutex);
    // Also cancels a store that was never built, so a getInstance after clear cannot create it.
    state.pending = false;
    if (!state.processHoldsReference) return;
    state.processHoldsReference = false;
    const iStorageAccessor* instance = state.instance;
    // Set to null here because dropReference does so only for the last reference. With two
    // hand-outs the count goes from 3 to 2 and the store lives on, but must not be handed out
    // again.
    state.instance = nullptr;
    last = dropReference(state, instance);
  }
  // Runs after the mutex is released, so the store's destructor never executes under the
  // singleton's lock.
  delete last;
}

bool tStorageAccessorInMemorySingleton::isInstance(const iStorageAccessor* accessor) {
  tInMemorySingletonState& state = singleton();
  std::lock_guard hold(state.mutex);
  // True for a cleared store that someone still holds, and false once its last reference is gone.
  // The network socket relies on this to tell whether its store outlives the connection.
  return state.references.count(accessor) != 0;
}

bool tStorageAccessorInMemorySingleton::release(iStorageAccessor* accessor) {
  tInMemorySingletonState& state = singleton();
  tStorageAccessorInMemory* last = nullptr;
  {
    std::lock_guard hold(state.mutex);
    // Checked apart from dropReference, whose null means either unknown or still in use. On false,
    // destroyStorageAccessor goes on to treat the accessor as an ordinary in-memory store.
    if (state.references.count(accessor) == 0) return false;
    last = dropReference(state, accessor);
  }
  delete last;
  return true;
}

}  // namespace nQWMS100
