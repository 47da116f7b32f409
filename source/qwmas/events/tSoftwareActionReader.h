#pragma once

/// Reads the software actions of the task's runtime: done and status events end the run, event actions
/// go to the observer manager. With event observers at commit it reads on a worker thread of its own;
/// otherwise on demand inside is-task-done, wait-until-done and stop. Embedded in the runtime controller.
/// The done state and the statuses are shared between the task's thread, the worker and an aborting
/// thread, and guarded; no lock is held during a callback.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "qwaosk/thread.h"
#include "qwmas/interfaces/taskInterfaces.h"

namespace nQWHXT110 {
class iRuntime;
class iSoftwareActionStreamReadable;
}  // namespace nQWHXT110

namespace nQWMAS100 {

class iObserverManager;

class tSoftwareActionReader : public virtual iTaskDoneAccessor, private nQWKVRF100::nQWAOSK000::iThread {
  QW_CLASS(tSoftwareActionReader, iTaskDoneAccessor)
 public:
  explicit tSoftwareActionReader(iObserverManager* observers);
  ~tSoftwareActionReader() override;

  void setRuntime(nQWHXT110::iRuntime* runtime) { _runtime = runtime; }
  /// Starts the worker thread when the task has event observers.
  void createThread(tStatus2& status);
  /// A new run reads from `stream`.
  void start(nQWHXT110::iSoftwareActionStreamReadable* stream, tStatus2& status);
  /// Reads up to the done action (on the worker thread itself too) and reports the run's status.
  void stop(tStatus2& status);
  /// Ends the worker thread.
  void shutdown(tStatus2& status);

  std::uint32_t isTaskDone(tStatus2& status) override;
  std::uint32_t waitUntilDone(double seconds, tStatus2& status) override;

 private:
  void run() override;

  iObserverManager* _observers = nullptr;
  nQWHXT110::iRuntime* _runtime = nullptr;
  nQWHXT110::iSoftwareActionStreamReadable* _stream = nullptr;
  std::unique_ptr<nQWKVRF100::nQWAOSK000::tThreadController> _thread;
  std::mutex _lock;
  std::atomic<std::uint32_t> _done{0};
  tStatus2 _runStatus;
  tStatus2 _threadStatus;
};

}  // namespace nQWMAS100
