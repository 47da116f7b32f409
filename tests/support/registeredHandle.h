#pragma once

// Handles that a test builds itself over a task model, registered as task creation registers them, so
// that the measurement interface takes them, and unregistered again before they are deleted.

#include <memory>
#include <thread>

#include "qwmsai/tasks/tMutexWrapper.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"

namespace nTest {

inline void registerHandle(nQWMSAI100::tTask* handle, nQWSDX100::tStatus2& status) {
  // Before the library starts there is no registry: the handle stays unknown, as calls on it then say.
  auto* registry = nQWMSAI100::tTaskSyncManager::getInstance();
  if (!handle || !registry || status.isFatal()) return;
  registry->registerTask(handle, handle->getName(), nQWMSAI100::tTask::getLockObject(handle), nullptr,
                         status);
}

/// Unregisters the handle, waits until no call uses it, and deletes it.
inline void destroyHandle(nQWMSAI100::tTask* handle) {
  if (!handle) return;
  nQWSDX100::tStatus2 status;
  auto* registry = nQWMSAI100::tTaskSyncManager::getInstance();
  if (nQWMSAI100::tMutexWrapper* lock =
          registry ? registry->unregisterTask(handle, nullptr, status) : nullptr)
    while (lock->getUseCount() > 0) std::this_thread::yield();
  delete handle;
}

/// A registered handle over a task model for one scope.
class tRegisteredHandle {
 public:
  explicit tRegisteredHandle(std::unique_ptr<nQWMAS100::iTask> task,
                             nQWKVRS100::tCaseInsensitiveWString name = {}) {
    nQWSDX100::tStatus2 status;
    _handle = new nQWMSAI100::tTask(std::move(task), name, u"", status);
    registerHandle(_handle, status);
  }
  ~tRegisteredHandle() { destroyHandle(_handle); }
  tRegisteredHandle(const tRegisteredHandle&) = delete;
  tRegisteredHandle& operator=(const tRegisteredHandle&) = delete;
  nQWMSAI100::tTask* get() const { return _handle; }

 private:
  nQWMSAI100::tTask* _handle = nullptr;
};

}  // namespace nTest
