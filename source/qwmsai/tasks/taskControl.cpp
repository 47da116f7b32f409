#include "qwmsai/tasks/taskControl.h"

#include <memory>
#include <new>

#include "os/threads.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/measurementTasks.h"
#include "qwkvra/status/measurementUtilities.h"
#include "qwkvra/status/support.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/events/tObserverManager.h"
#include "qwmas/events/tSoftwareActionReader.h"
#include "qwmsai/tasks/tMutexWrapper.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/tasks/timingSources.h"
#include "qwmsai/utilities/clientCalls.h"
#include "qwosku/sync.h"

namespace nQWMSAI100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

constexpr std::uint32_t kDestructionPollMilliseconds = 10;

/// The task model's observer manager of the task; -89000 when the task has none of that class.
nQWMAS100::tObserverManager* observerManager(tTask& task, tStatus2& status) {
  auto* manager = queryTaskInterface<nQWMAS100::iObserverManager>(task, status, kErrorWrongClass);
  if (!manager) return nullptr;
  auto* concrete = nQWOBK100::classCast<nQWMAS100::tObserverManager>(manager);
  if (!concrete) raise(status, kErrorWrongClass);
  return concrete;
}

/// Stops the delivery of the task's event callbacks; the answer settles the callbacks still queued and
/// must be completed outside the task lock.
nQWMAS100::iTaskNotificationsSynchronizer* stopCallbacks(tTask& task, tStatus2& status) {
  nQWMAS100::tObserverManager* manager = observerManager(task, status);
  return manager ? manager->cancelAsynchronousNotifications(1, status) : nullptr;
}

/// A stop that succeeded tells of the callbacks that threw since the last report (-229676); a refused
/// one leaves them for the next.
void stopAndReportCallbacks(tTask& task, tStatus2& status) {
  task.stop(status);
  if (status.isFatal()) return;
  tStatus2 asking;
  if (nQWMAS100::tObserverManager* manager = observerManager(task, asking))
    manager->reportCallbackFailures(status);
}

void runControlAction(tTask& task, std::uint32_t action, tStatus2& status) {
  switch (action) {
    case kControlStart:
      return task.start(status);
    case kControlStop:
      return stopAndReportCallbacks(task, status);
    case kControlVerify:
      return task.verify(status);
    case kControlCommit:
      return task.commit(status);
    case kControlReserve:
      return task.reserve(status);
    case kControlUnreserve:
      return task.unreserve(status);
    default:
      return raise(status, kErrorControlActionInvalid, {{kUsageRequestedValue, action}});
  }
}

}  // namespace

void MAPIControl(tTask* task, std::uint32_t action, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (status.isFatal()) return;
  if (!task) return raise(status, kErrorTaskNotRegistered);
  runControlAction(*task, action, status);
  nameTaskOfRefusal(*task, status);
}

void MAPIControl130(tTask* task, std::uint32_t action, std::uint32_t& hadActiveObserver, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (status.isFatal()) return;
  if (!task) return raise(status, kErrorTaskNotRegistered);
  hadActiveObserver = 0;
  nQWMAS100::iTaskNotificationsSynchronizer* finisher = nullptr;
  {
    tTaskLock lock(task, status);
    nQWMAS100::tObserverManager* manager = status.isNotFatal() ? observerManager(*task, status) : nullptr;
    if (!manager) return;
    hadActiveObserver = manager->hasActiveObservers(status);
    tStatus2 attempt = status;
    MAPIControl(task, action, attempt);
    if (attempt.code == kErrorCallbacksQueued)
      finisher = manager->cancelAsynchronousNotifications(1, status);
    else
      merge(status, attempt);
  }
  if (!finisher) return;
  // The callbacks that the finisher settles never run under their own task's lock.
  finisher->completeCancellation(status);
  tTaskLock lock(task, status);
  MAPIControl(task, action, status);
}

void MAPIAbort(tTask* task, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (status.isFatal()) return;
  if (!task) return raise(status, kErrorTaskNotRegistered);
  task->abort(status);
}

void MAPIIsTaskDone(tTask* task, std::int32_t value, std::uint32_t& done, tStatus2& status) {
  if (value < 0) {
    done = 1;
    return;
  }
  if (status.isFatal()) return;
  tTaskLock lock(task, status);
  if (status.isFatal()) return;
  auto* accessor = queryTaskInterface<nQWMAS100::iTaskDoneAccessor>(*task, status, kErrorWrongClass);
  if (accessor) done = accessor->isTaskDone(status);
  nameTaskOfRefusal(*task, status);
}

void MAPIWaitUntilDone(tTask* task, double timeout, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (status.isFatal()) return;
  if (!task) return raise(status, kErrorTaskNotRegistered);
  auto* accessor = queryTaskInterface<nQWMAS100::iTaskDoneAccessor>(*task, status, kErrorWrongClass);
  if (!accessor) return;
  // A wait of no time on a task with an event thread does not wait and answers "not done" without an
  // error; the client has only the status, so that answer is the time-out that it is.
  const std::uint32_t done = accessor->waitUntilDone(timeout, status);
  if (!done && !status.isFatal()) raise(status, kErrorWaitUntilDoneTimedOut);
  nameTaskOfRefusal(*task, status);
}

void MAPIWaitForValidTimestamp(tTask* task, nQWKVRA100::tTimestampEvent event, double timeout,
                               tSSTimeAbsolute& timestamp, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  if (status.isFatal()) return;
  if (!task) return raise(status, kErrorTaskNotRegistered);
  if (nQWMEL200::iWaitForValidTimestamp* wait = task->getWaitForValidTimestampInterface(status))
    wait->waitForValidTimestamp(event, timeout, timestamp, status);
}

namespace {

/// Whether the caller runs inside a callback that the task's own software-action reader delivers: the
/// task cannot go while that thread is in its callback, for the task owns and ends it.
bool inOwnCallback(tTask& task) {
  tStatus2 asking;
  auto* accessor = queryTaskInterface<nQWMAS100::iTaskDoneAccessor>(task, asking);
  const auto* reader = accessor ? nQWOBK100::classCast<nQWMAS100::tSoftwareActionReader>(accessor) : nullptr;
  return reader && reader->onWorkerThread();
}

/// Waits until no other call uses the unregistered task, then deletes it.
void finishDestruction(tTask* task, tMutexWrapper* lock) {
  // One user may wait for the run without limit (a wait until done), so the run is aborted for the users
  // while they are there: their wait ends with the abort named, instead of holding the destruction for
  // as long as the task could run.
  while (lock->getUseCount() > 0) {
    tStatus2 aborting;
    task->abort(aborting);
    std::int32_t sleeping = 0;
    nQWOSK100::tThreadUtility::sleep(kDestructionPollMilliseconds, &sleeping);
  }
  // Its timing sources go before the handle, so that no reader of a source meets a deleted task and a
  // new task in the same pool slot starts without them.
  if (tTimingSourceManager* sources = tTimingSourceManager::getInstance()) {
    tStatus2 dropping;
    sources->removeTimingSourcesOfTask(task, dropping);
  }
  delete task;
}

struct tPendingDestruction {
  tTask* task;
  tMutexWrapper* lock;
};

void finishPendingDestruction(void* argument) {
  const std::unique_ptr<tPendingDestruction> pending(static_cast<tPendingDestruction*>(argument));
  finishDestruction(pending->task, pending->lock);
}

/// The destruction's end on a thread of its own. Without that thread the task stays, unregistered,
/// rather than go under the callback that runs in it.
void finishDestructionLater(tTask* task, tMutexWrapper* lock, tStatus2& status) {
  auto* pending = new (std::nothrow) tPendingDestruction{task, lock};
  if (!pending) return raise(status, kErrorOutOfMemory);
  nOS::tThread thread;
  if (!thread.start(&finishPendingDestruction, pending, "qwkvrfu")) {
    delete pending;
    return raise(status, kErrorThreadNotCreated);
  }
  thread.detach();
}

}  // namespace

void MAPIDestroyTask(tTask* task, iTaskRegistrar* registrar, tStatus2& status) {
  tTaskSyncManager* registry = tTaskSyncManager::getInstance();
  if (!registry) return;
  nQWMAS100::iTaskNotificationsSynchronizer* finisher = nullptr;
  bool deferred = false;
  // The callbacks that threw since the last stop are told of once the task is gone.
  tStatus2 callbacks;
  {
    // A task that is not registered is no error of this call: its report stays in the local status.
    tStatus2 local = status;
    tTaskLock lock(task, local);
    if (local.isNotFatal()) {
      deferred = inOwnCallback(*task);
      finisher = stopCallbacks(*task, local);
      tStatus2 asking;
      if (nQWMAS100::tObserverManager* manager = observerManager(*task, asking)) {
        manager->reportCallbackFailures(callbacks);
        // The run goes on until the task goes, after this callback: its reader, this thread, delivers
        // nothing more of it.
        if (deferred) manager->silenceObservers();
      }
    }
  }
  if (finisher) finisher->completeCancellation(status);
  tMutexWrapper* lock = registry->unregisterTask(task, registrar, status);
  if (!lock) return;
  // No new user can lock the task now; those that hold a use finish first. Inside the task's own
  // callback the rest runs on a thread of its own once the callback has returned: the name is free and
  // the handle gone for every caller at once, as after any destruction.
  if (deferred)
    finishDestructionLater(task, lock, status);
  else
    finishDestruction(task, lock);
  merge(status, callbacks);
}

namespace {

template <class tState, class tRead>
void readState(tTask* task, tState* state, tStatus2& status, tRead read) {
  if (status.isFatal()) return;
  if (!task) return raise(status, kErrorTaskNotRegistered);
  if (!state) return raise(status, kErrorNullPointer);
  if (nQWMAS100::iStateAccessor* accessor = task->getStateAccessor()) {
    const tState answer = read(*accessor);
    if (status.isNotFatal()) *state = answer;
  }
}

}  // namespace

void MAPIGetTaskState(tTask* task, nQWMAS100::tTaskState* state, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readState(task, state, status,
            [&](nQWMAS100::iStateAccessor& accessor) { return accessor.getTaskState(status); });
}

void MAPIGetRuntimeState(tTask* task, nQWMAS100::tRuntimeState* state, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readState(task, state, status,
            [&](nQWMAS100::iStateAccessor& accessor) { return accessor.getRuntimeState(status); });
}

void MAPIGetAttributeState(tTask* task, nQWMAS100::tAttributeState* state, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  readState(task, state, status,
            [&](nQWMAS100::iStateAccessor& accessor) { return accessor.getVerificationState(status); });
}

}  // namespace nQWMSAI100
