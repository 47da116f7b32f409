/*
 * Tracks which task handles may be used and lets callers lock them or hold them alive. tTaskLock
 * and tTaskUse both go through getTaskMutex, which raises a use count on the handle's lock object.
 * Pool handles are checked by their alive flag and heap handles by the map. registerTask makes a
 * handle reachable; unregisterTask makes it unreachable and returns the lock object, on which the
 * destroyer waits before deleting the handle. The maps, the names and the counter are guarded by
 * `_lock`.
 */
#include "qwmsai/tasks/tTaskSyncManager.h"

#include <memory>

#include "qwkvra/status/measurementTasks.h"
#include "qwmarlet/raise.h"
#include "qwmsai/tasks/tMutexWrapper.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/utilities/clientCalls.h"

namespace nQWMSAI100 {

namespace {

// Owns the registry. Pointers from getInstance are borrowed and must not be used after destroy.
std::unique_ptr<tTaskSyncManager> instance;

}  // namespace

tTaskSyncManager* tTaskSyncManager::getInstance() { return instance.get(); }

[[gnu::section(".text.startup")]] void tTaskSyncManager::initialize() {
  // A repeated call keeps the existing registry with its records.
  if (!instance) instance = std::make_unique<tTaskSyncManager>();
}

void tTaskSyncManager::destroy() { instance.reset(); }

tMutexWrapper* tTaskSyncManager::getTaskMutex(const tTask* handle, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (std::atomic<std::uint32_t>* alive = tTask::getAliveFlag(handle)) {
    // Counted first, checked after: unregistering clears the flag before destruction waits for the count,
    // so a caller either backs out here or is waited for.
    // A slot whose lock object could not be made at start-up cannot be locked.
    tMutexWrapper* lock = tTask::getLockObject(handle);
    if (lock) {
      lock->addUse();
      // The clearing store in unregisterTask is sequentially consistent too. Weaker ordering would
      // not by itself keep this load behind the raised count, and caller and destroyer could then
      // miss each other.
      if (alive->load(std::memory_order_seq_cst)) return lock;
      // The count is given back before the refusal is reported, or a destroyer would wait for a
      // use that never began.
      lock->dropUse();
    }
    std::lock_guard hold(_lock);
    _reportUnregisteredTask(handle, status);
    return nullptr;
  }
  std::lock_guard hold(_lock);
  auto found = _registered.find(handle);
  if (found == _registered.end()) {
    _reportUnregisteredTask(handle, status);
    return nullptr;
  }
  // Raised while `_lock` is still held, so the handle cannot be unregistered between the look-up
  // and the count.
  found->second->addUse();
  return found->second;
}

void tTaskSyncManager::reportUnregisteredTask(const tTask* handle, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_lock);
  _reportUnregisteredTask(handle, status);
}

// std::mutex is not recursive, so code that already holds `_lock` must call this form and not the
// public one.
void tTaskSyncManager::_reportUnregisteredTask(const tTask* handle, tStatus2& status) {
  auto failed = _failed.find(handle);
  if (failed != _failed.end()) return nQWKVRF100::merge(status, failed->second);
  nQWKVRF100::raise(status, kErrorTaskNotRegistered);
}

void tTaskSyncManager::getTaskName(const tTask* handle, tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_lock);
  // The address is looked up first and the handle is read only when it is on record, so an unknown
  // pointer is never dereferenced.
  if (_registered.count(handle) || _failed.count(handle)) name = handle->getName();
}

std::uint64_t tTaskSyncManager::getNextTaskNumber(tStatus2& status) {
  if (status.isFatal()) return 0;
  std::lock_guard hold(_lock);
  return _taskCounter++;
}

std::pair<bool, tTask*> tTaskSyncManager::registerTask(tTask* handle, const tCaseInsensitiveWString& name,
                                                       tMutexWrapper* lock, iTaskRegistrar* registrar,
                                                       tStatus2& status, bool* sameStorage) {
  if (status.isFatal()) return {false, handle};
  std::lock_guard hold(_lock);
  // A container that cannot grow is -50352, and the registration is rolled back.
  bool added = false;
  // Inserting the name both tests and reserves it in one step.
  guardClientCall(status, [&] { added = _names.insert(name).second; });
  if (status.isFatal()) return {false, handle};
  if (!added) {
    for (const auto& [registered, ignored] : _registered)
      if (registered->getName() == name) {
        if (sameStorage) *sameStorage = registered->getStorageURL() == handle->getStorageURL();
        return {true, const_cast<tTask*>(registered)};
      }
    // Callers must allow for a null handle beside true: the name is reserved, but no registered
    // handle carries it.
    if (sameStorage) *sameStorage = true;
    return {true, nullptr};
  }
  // Runs with `_lock` held, so a registrar that called back into the registry would deadlock.
  if (registrar) registrar->registerTask(name, handle, status);
  if (status.isNotFatal()) guardClientCall(status, [&] { _registered.emplace(handle, lock); });
  if (status.isNotFatal()) {
    // Set last, once the map holds the entry; until then getTaskMutex refuses a pooled handle.
    if (std::atomic<std::uint32_t>* alive = tTask::getAliveFlag(handle)) alive->store(1);
    return {false, handle};
  }
  _names.erase(name);
  // Also reached when the registrar's own registerTask was the step that failed, so release must
  // cope with that.
  if (registrar) registrar->release(status);
  return {false, handle};
}

tMutexWrapper* tTaskSyncManager::unregisterTask(tTask* handle, iTaskRegistrar* registrar, tStatus2& status) {
  tMutexWrapper* lock = nullptr;
  {
    std::lock_guard hold(_lock);
    // Cleared before anything else, so that new callers back out while the destroyer waits for
    // those already counted.
    if (std::atomic<std::uint32_t>* alive = tTask::getAliveFlag(handle)) alive->store(0);
    if (status.isNotFatal()) {
      auto registered = _registered.find(handle);
      if (registered != _registered.end()) {
        lock = registered->second;
        _registered.erase(registered);
        _names.erase(handle->getName());
      }
      auto failed = _failed.find(handle);
      if (failed != _failed.end()) {
        _failed.erase(failed);
        // A failed handle was never given out with a lock, so there is no use to wait for. The
        // deletion can take the pool lock while `_lock` is held, so pool code must not call the
        // registry under `poolLock`.
        if (!lock) delete handle;
      }
    }
  }
  if (registrar) registrar->release(status);
  return lock;
}

// Leaves the alive flag alone, so getTaskMutex refuses the handle and reports this record. If the
// handle already has a record, emplace keeps the earlier one.
void tTaskSyncManager::registerFailedTask(tTask* handle, const tStatus2& failed) {
  std::lock_guard hold(_lock);
  // A record that cannot be kept leaves the handle unknown, which is reported as -200088.
  tStatus2 recording;
  guardClientCall(recording, [&] { _failed.emplace(handle, failed); });
}

tTaskLock::tTaskLock(const tTask* handle, tStatus2& status) {
  tTaskSyncManager* registry = tTaskSyncManager::getInstance();
  if (!registry) {
    if (status.isNotFatal()) nQWKVRF100::raise(status, kErrorTaskNotRegistered);
    return;
  }
  _lock = registry->getTaskMutex(handle, status);
  // Waits without the registry lock; the use count already taken keeps the lock object in
  // existence meanwhile.
  if (_lock) _lock->getFastMutex().acquire();
}

void tTaskLock::unlock() {
  if (!_lock) return;
  _lock->getFastMutex().release();
  // Must follow the release: once the last use is dropped a destroyer may delete a heap handle,
  // and its lock object goes with it.
  _lock->dropUse();
  _lock = nullptr;
}

// Takes no mutex, so several uses of one handle can overlap, also with a holder of the task lock.
tTaskUse::tTaskUse(const tTask* handle, tStatus2& status) {
  if (status.isFatal()) return;
  tTaskSyncManager* registry = tTaskSyncManager::getInstance();
  if (!registry) {
    nQWKVRF100::raise(status, kErrorTaskNotRegistered);
    return;
  }
  _lock = registry->getTaskMutex(handle, status);
}

tTaskUse::~tTaskUse() {
  if (_lock) _lock->dropUse();
}

}  // namespace nQWMSAI100
