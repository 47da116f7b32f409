#pragma once

/// The process-wide record of the task handles that exist: it keeps task names unique, hands out each
/// task's lock with a use count that destruction waits on, remembers why an automatic creation failed so
/// that later calls on that handle report it again, and numbers default task names. Thread-safe. Its own
/// lock is never held while a task lock is awaited.

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tMutexWrapper;
class tTask;

/// A caller's hook on the registration of the handles it creates and destroys.
class iTaskRegistrar {
 public:
  virtual ~iTaskRegistrar() = default;
  virtual void registerTask(const tCaseInsensitiveWString& name, tTask* handle, tStatus2& status) = 0;
  /// Called when a registration is rolled back and when the handle is unregistered.
  virtual void release(tStatus2& status) = 0;
};

class tTaskSyncManager {
 public:
  /// Null before start-up and after shut-down.
  static tTaskSyncManager* getInstance();
  static void initialize();
  static void destroy();

  virtual ~tTaskSyncManager() = default;

  /// The handle's lock object with its use count raised, or null with -200088 (or the recorded failure of
  /// a failed handle). The caller lowers the use count when it is done. A pooled handle costs two atomic
  /// operations and no registry lock.
  tMutexWrapper* getTaskMutex(const tTask* handle, tStatus2& status);
  /// The name of a registered or failed handle; the name stays as it was for any other handle.
  void getTaskName(const tTask* handle, tCaseInsensitiveWString& name, tStatus2& status);
  /// The counter before it moves on; 0 when the status holds an error.
  std::uint64_t getNextTaskNumber(tStatus2& status);
  /// {false, handle} after a registration or a failure; {true, the registered handle} when the name (in
  /// any letter case) is taken, leaving `handle` to its creator. Then `sameStorage`, when given, tells
  /// whether the registered handle has the storage URL text of `handle`: it is compared here, while the
  /// registered handle cannot be destroyed.
  std::pair<bool, tTask*> registerTask(tTask* handle, const tCaseInsensitiveWString& name,
                                       tMutexWrapper* lock, iTaskRegistrar* registrar, tStatus2& status,
                                       bool* sameStorage = nullptr);
  /// Clears a pooled handle's alive flag, even with an error in the status; with a clean status the
  /// handle leaves the registry (a failed one is deleted here). Returns the lock object of a registered
  /// handle, on which the caller waits before it deletes the handle.
  tMutexWrapper* unregisterTask(tTask* handle, iTaskRegistrar* registrar, tStatus2& status);
  /// Records `failed` (which holds the error) under the handle.
  void registerFailedTask(tTask* handle, const tStatus2& failed);
  /// Why the handle has no lock: the recorded failure of a failed handle, else -200088.
  void reportUnregisteredTask(const tTask* handle, tStatus2& status);

 private:
  /// The same, with the registry lock held.
  void _reportUnregisteredTask(const tTask* handle, tStatus2& status);

  std::mutex _lock;
  std::map<const tTask*, tMutexWrapper*> _registered;
  std::map<const tTask*, tStatus2> _failed;
  std::set<tCaseInsensitiveWString> _names;
  std::uint64_t _taskCounter = 0;
};

/// Holds the task lock of one handle for a scope: the use count is raised and the fast mutex taken, or
/// the status says why not (then nothing is held and the caller's work does nothing).
class tTaskLock {
 public:
  tTaskLock(const tTask* handle, tStatus2& status);
  ~tTaskLock() { unlock(); }
  tTaskLock(const tTaskLock&) = delete;
  tTaskLock& operator=(const tTaskLock&) = delete;

  /// Releases the lock early; a second call does nothing.
  void unlock();
  bool isHeld() const { return _lock != nullptr; }

 private:
  tMutexWrapper* _lock = nullptr;
};

/// Holds a use of one registered handle for a call that takes no task lock: a destroyer waits until the
/// use ends, and a handle that was destroyed or never issued is refused before anything behind it is
/// touched (-200088, or a failed task's own status). False, holding nothing, when the status already
/// holds an error.
class tTaskUse {
 public:
  tTaskUse(const tTask* handle, tStatus2& status);
  ~tTaskUse();
  tTaskUse(const tTaskUse&) = delete;
  tTaskUse& operator=(const tTaskUse&) = delete;

  explicit operator bool() const { return _lock != nullptr; }

 private:
  tMutexWrapper* _lock = nullptr;
};

}  // namespace nQWMSAI100
