#pragma once

/// The task object: its current state and the marks of the steps its caller asked for explicitly (they
/// decide which implicit steps stop and uncommit undo), and the parts every task embeds: software event
/// generator, observer manager, state-observer registrar, runtime controller and state accessor. The
/// concrete tasks (channel task, device task) embed their expert data and facade and set the pointer to
/// it. Any thread may drive it: its steps (poll, verify, reserve, commit, start, stop, uncommit, unreserve,
/// and the implicit ones of reads and writes) take turns, so that an explicit start and the implicit start
/// of a read on another thread never both start the runtime. `abort` takes no turn, so that it can end a
/// read, write or wait under way while a step waits for them; unreserving waits for reads and writes under
/// way to leave the streams, and those hold no turn while they transfer.

#include <atomic>
#include <cstdint>
#include <mutex>

#include "qwmas/events/tObserverManager.h"
#include "qwmas/events/tSoftwareEventGenerator.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmas/runtime/tTaskRuntimeData.h"
#include "qwmas/task/tStateAccessor.h"
#include "qwmas/task/taskStates.h"

namespace nQWMS100 {
class iStorageSession;
}

namespace nQWMAS100 {

class tTaskExpertData;

class tTask : public virtual iTask, public virtual iCalibrationStepExecutor {
 public:
  /// The runtime lives where the storage behind `session` lies (the local one for a session that is not
  /// the storage core's); -50150 when that storage's URL has no record. The session stays the caller's.
  tTask(nQWMS100::iStorageSession* session, tStatus2& status);
  ~tTask() override;
  tTask(const tTask&) = delete;
  tTask& operator=(const tTask&) = delete;

  /// Takes the task to where its runtime went underneath it (aborted: verified; fell back: reserved).
  virtual void poll(tStatus2& status);

  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  void verify(tStatus2& status) override;
  void reserve(tStatus2& status) override;
  void commit(tStatus2& status) override;
  void start(tStatus2& status) override;
  void stop(tStatus2& status) override;
  void uncommit(tStatus2& status) override;
  void unreserve(tStatus2& status) override;
  void abort(tStatus2& status) override;
  void executeCalibrationSteps(tStatus2& status) override;
  /// Polls, then lets the current state re-apply a changed committed attribute value.
  void reapplyAttributeChanges(tStatus2& status);

  tTaskStateImplementation* getCurrentState() const { return _state.load(); }
  /// The steps that reads and writes take on their own: poll, then the current state's verify or start
  /// while the status holds no error. The explicit marks stay as they are.
  void verifyImplicitly(tStatus2& status);
  void startImplicitly(tStatus2& status);
  std::uint32_t isExplicitlyStarted() const { return _explicitStart.load(); }
  tTaskRuntimeData& getRuntimeController() { return _runtime; }
  tObserverManager& getObserverManager() { return _observers; }
  tTaskStateObserverRegistrarImplementation& getStateObserverRegistrar() { return _registrar; }
  tSoftwareEventGenerator& getSoftwareEventGenerator() { return _events; }
  tStateAccessor& getStateAccessor() { return _stateAccessor; }

 protected:
  /// Called by the concrete task once its expert data exists.
  void setExpertData(tTaskExpertData* expertData);
  /// The first step of a concrete task's destruction: unreserves the runtime, and aborts the run when
  /// callbacks are still queued. What it meets is dropped.
  void unreserveForDestruction();

 private:
  void _uncommit(tStatus2& status);
  void _unreserve(tStatus2& status);

  /// Held by each step for its whole length; the same thread may take it again (a step that polls first).
  std::recursive_mutex _steps;
  std::atomic<tTaskStateImplementation*> _state{nullptr};
  std::atomic<std::uint32_t> _explicitReserve{0};
  std::atomic<std::uint32_t> _explicitCommit{0};
  std::atomic<std::uint32_t> _explicitStart{0};
  tSoftwareEventGenerator _events;
  tTaskExpertData* _expertData = nullptr;
  tObserverManager _observers;
  tTaskStateObserverRegistrarImplementation _registrar;
  tTaskRuntimeData _runtime;
  tTransitionContext _context;
  tStateAccessor _stateAccessor;
};

}  // namespace nQWMAS100
