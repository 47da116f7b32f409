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
#include "qwosku/sync.h"
#include "qwosku/timer.h"

namespace nQWHXT110 {
class iRuntime;
class iSoftwareActionStreamReadable;
class tSoftwareAction;
}  // namespace nQWHXT110

namespace nQWMAS100 {

class iObserverManager;

class tSoftwareActionReader : public virtual iTaskDoneAccessor, private nQWKVRF100::nQWAOSK000::iThread {
  QW_CLASS(tSoftwareActionReader, iTaskDoneAccessor)
 public:
  /// A reader that reports to no observers; what the broker makes by name.
  tSoftwareActionReader() : tSoftwareActionReader(nullptr) {}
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
  bool hasThread() const { return _threadFlag.load() != 0; }
  /// Whether the caller runs on the worker thread: inside a callback that the reader delivers.
  bool onWorkerThread() const;

  std::uint32_t isTaskDone(tStatus2& status) override;
  std::uint32_t waitUntilDone(double seconds, tStatus2& status) override;

 private:
  enum tDoneState : std::uint32_t { kRunning = 0, kDone = 1, kFailed = 2 };
  enum tCommand : std::uint32_t { kIdle = 0, kRead = 1, kExit = 2 };

  void run() override;
  /// Reads until done, an error or the time-out (milliseconds; 0 polls once, 0xFFFFFFFF has no limit).
  void readSoftwareActions(std::uint32_t milliseconds, tStatus2& status, std::uint32_t refresh);
  void readUntilDone(nQWHXT110::iSoftwareActionStreamReadable& stream, std::uint32_t milliseconds,
                     nQWOSK100::tEfficientTimerTimeout* deadline, tStatus2& status, std::uint32_t refresh);
  void handleAction(const nQWHXT110::tSoftwareAction& action);
  void failRun(tStatus2& status);
  std::uint32_t checkDone(tStatus2& status);
  void setDoneEvent(tStatus2& status);
  void storeStatus(const tStatus2& status);

  iObserverManager* _observers = nullptr;
  nQWHXT110::iRuntime* _runtime = nullptr;
  std::atomic<nQWHXT110::iSoftwareActionStreamReadable*> _stream{nullptr};
  std::unique_ptr<nQWKVRF100::nQWAOSK000::tThreadController> _thread;
  std::atomic<std::uint32_t> _threadFlag{0};
  std::atomic<std::uint32_t> _command{kIdle};
  std::atomic<std::uint64_t> _workerThreadID{0};
  nQWOSK100::iSyncObject* _doneEvent = nullptr;
  nQWOSK100::iSyncObject* _wakeUp = nullptr;
  /// Guards the two statuses; never held while an observer runs.
  std::mutex _lock;
  std::atomic<std::uint32_t> _done{kDone};
  tStatus2 _runStatus;
  tStatus2 _threadStatus;
};

}  // namespace nQWMAS100
