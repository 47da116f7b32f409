#pragma once

/// The one road by which the factory builds a task of either kind: the wait for the device loader, the
/// session of the storage (paired with the configuration store behind it where it has one), the task on
/// that session and its initializer. The session goes back exactly once on every path: to the broker
/// while no task holds it, with the task's expert data once a task does.

#include <memory>
#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/experts/tDeviceExpertTree.h"
#include "qwmas/task/systemStorageURL.h"
#include "qwmas/task/tTaskFactory.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"

namespace nQWMAS100 {

/// The session of the storage; null with the broker's reason.
inline nQWMS100::iStorageSession* openTaskSession(const nQWMS100::tURL& storage, tStatus2& status) {
  nQWMS100::tURL system;
  if (nQWMSAI100::resolveSystemStorageURL(storage, system, status))
    return nQWMS100::tStorageSessionBuilderAndBroker::getSession(storage, system, status);
  if (status.isFatal()) return nullptr;
  return nQWMS100::tStorageSessionBuilderAndBroker::getSession(storage, status);
}

/// Gives the session back to the broker, under a status of its own, unless a task took it.
inline void releaseUntakenSession(nQWMS100::iStorageSession* session) {
  if (!session) return;
  tStatus2 own;
  nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(session, own);
}

/// T is constructed from (session, status); its expert data takes the session and clears the pointer.
template <class T>
iTask* buildTask(iTaskInitializer<T>& initializer, const nQWMS100::tURL& storage, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tDeviceInitializationMgr::waitForDeviceSystemInitialization(status);
  nQWMS100::iStorageSession* session = openTaskSession(storage, status);
  if (!session || status.isFatal()) {
    releaseUntakenSession(session);
    return nullptr;
  }
  std::unique_ptr<T> task;
  try {
    task = std::make_unique<T>(session, status);
  } catch (const std::bad_alloc&) {
    // A construction cut short gave the session back itself once its expert data had taken it.
    releaseUntakenSession(session);
    nQWKVRF100::raise(status, kErrorOutOfMemory);
    return nullptr;
  }
  initializer.initialize(*task, status);
  if (status.isFatal()) return nullptr;
  return task.release();
}

}  // namespace nQWMAS100
