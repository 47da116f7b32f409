/*
 * Moves a task between its states. A step takes the lock, polls to catch up with the runtime, and
 * calls the current state object, whose return value becomes the new state. Three marks record
 * which of reserve, commit and start the caller asked for, and stop and uncommit read them to
 * decide how far back to go. Abort alone among the transitions skips the lock and leaves the new
 * state for a later poll to find.
 */
#include "qwmas/task/tTask.h"

#include "qwkvra/status/general.h"
#include "qwkvra/status/tasks.h"
#include "qwmarlet/raise.h"
#include "qwmas/experts/tTaskExpertData.h"

namespace nQWMAS100 {

namespace {

using nQWKVRF100::merge;

template <class T>
bool isClass(const nQWOBK100::tClass& type) {
  return type.record() == &T::___myClassImplementation;
}

// A session without a storage URL gives a default URL and no error. An error already in the status
// is kept rather than replaced.
nQWMS100::tURL runtimeStorageURL(nQWMS100::iStorageSession* session, tStatus2& status) {
  const nQWMS100::tURL* url = getTaskStorageURL(session);
  if (!url) return nQWMS100::tURL();
  if (!url->hasRecord() && !status.isFatal()) nQWKVRF100::raise(status, kErrorInvalidArgument);
  return *url;
}

}  // namespace

// `_observers` and `_registrar` are declared before `_runtime`, so they exist when it receives
// their addresses and outlive it on destruction.
tTask::tTask(nQWMS100::iStorageSession* session, tStatus2& status)
    : _runtime(runtimeStorageURL(session, status), &_observers, &_registrar, status) {
  // Set before the fatal check, so that steps and destruction find a state object even after a
  // failed construction.
  _state = getTaskState(kTaskNotVerified);
  if (status.isFatal()) return;
  _events.setRuntimeController(&_runtime);
  _context.calibration = this;
  _context.runtime = &_runtime;
  _stateAccessor.setReferences(this, nullptr, &_runtime);
}

tTask::~tTask() = default;

void tTask::setExpertData(tTaskExpertData* expertData) {
  _expertData = expertData;
  _context.expertData = expertData;
  _stateAccessor.setReferences(this, expertData, &_runtime);
}

void tTask::unreserveForDestruction() {
  tStatus2 own;
  unreserve(own);
  if (own.code != kErrorCallbacksQueued) return;
  // Needs a second status: `own` already holds an error, and abort does nothing on a fatal one.
  tStatus2 aborting;
  abort(aborting);
}

void tTask::poll(tStatus2& status) {
  const std::lock_guard turn(_steps);
  if (status.isFatal()) return;
  tStepOutcome outcome = kStepSucceeded;
  // Any result but 1 means that the runtime did not move by itself, so state and marks stay.
  if (_runtime.poll(outcome, status) != 1) return;
  if (outcome == kStepFellBack) {
    _state = getTaskState(kTaskReserved);
    // The caller's start or commit shrinks to a reserve. With marks reserve 0, commit 0, start 1,
    // the result is 1, 0, 0, and a later stop then keeps the reservation. After a purely implicit
    // start the marks stay 0, and that stop unreserves as well.
    if (_explicitStart || _explicitCommit) {
      _explicitStart = 0;
      _explicitCommit = 0;
      _explicitReserve = 1;
    }
    return;
  }
  _state = getTaskState(kTaskVerified);
  _explicitReserve = 0;
  _explicitCommit = 0;
  _explicitStart = 0;
}

// The expert data is asked before the runtime, so its answer wins for the last two types. An
// unknown type gives null without raising an error here.
nQWOBK100::tObject* tTask::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (isClass<iSoftwareEventGenerator>(type)) return &_events;
  if (isClass<iStateAccessor>(type)) return &_stateAccessor;
  if (isClass<iObserverManager>(type)) return &_observers;
  if (_expertData) {
    if (nQWOBK100::tObject* answer = _expertData->queryInterface(type, status)) return answer;
  }
  if (isClass<iTaskDoneAccessor>(type)) return &_runtime.getSoftwareActionReader();
  if (isClass<iRuntimeController>(type)) return &_runtime;
  return nullptr;
}

// A step refused because the task runs leaves the explicit marks as they were.
void tTask::verify(tStatus2& status) {
  const std::lock_guard turn(_steps);
  poll(status);
  if (status.isFatal()) return;
  // Read before the transition, which replaces `_state`.
  const bool running = _state.load()->getStateID() == kTaskRunning;
  _state = _state.load()->verify(_context, status);
  if (running) return;
  _explicitReserve = 0;
  _explicitCommit = 0;
  _explicitStart = 0;
}

// A reserve after an explicit commit lowers the goal: the commit mark is cleared, so the next stop
// goes back to reserved. A failed reserve clears the later marks too, but sets none.
void tTask::reserve(tStatus2& status) {
  const std::lock_guard turn(_steps);
  poll(status);
  if (status.isFatal()) return;
  const bool running = _state.load()->getStateID() == kTaskRunning;
  _state = _state.load()->reserve(_context, status);
  if (running) return;
  if (!status.isFatal()) _explicitReserve = 1;
  _explicitCommit = 0;
  _explicitStart = 0;
}

// Leaves the reserve mark alone, because uncommit needs it to tell whether to end at reserved or
// go on to unreserve.
void tTask::commit(tStatus2& status) {
  const std::lock_guard turn(_steps);
  poll(status);
  if (status.isFatal()) return;
  const bool running = _state.load()->getStateID() == kTaskRunning;
  _state = _state.load()->commit(_context, status);
  if (running) return;
  if (!status.isFatal()) _explicitCommit = 1;
  _explicitStart = 0;
}

void tTask::start(tStatus2& status) {
  const std::lock_guard turn(_steps);
  poll(status);
  if (status.isFatal()) return;
  _state = _state.load()->start(_context, status);
  if (!status.isFatal()) _explicitStart = 1;
}

// Undoes just what was implicit. After start alone it stops, uncommits and unreserves; after
// reserve and start it ends reserved; after commit and start it ends committed. The deferred
// status is merged even when the status is already fatal, so that what the runtime held back is
// reported.
void tTask::stop(tStatus2& status) {
  const std::lock_guard turn(_steps);
  _observers.prepareForStop(status);
  poll(status);
  if (!status.isFatal()) {
    _state = _state.load()->stop(_context, status);
    if (!_explicitCommit) _uncommit(status);
    _explicitStart = 0;
  }
  merge(status, _runtime.takeDeferredStatus());
}

void tTask::uncommit(tStatus2& status) {
  const std::lock_guard turn(_steps);
  _observers.prepareForStop(status);
  poll(status);
  if (!status.isFatal()) _uncommit(status);
  merge(status, _runtime.takeDeferredStatus());
}

void tTask::unreserve(tStatus2& status) {
  const std::lock_guard turn(_steps);
  _observers.prepareForStop(status);
  poll(status);
  if (!status.isFatal()) _unreserve(status);
  merge(status, _runtime.takeDeferredStatus());
}

// Expects the caller to hold the lock and to have polled, as does `_unreserve`.
void tTask::_uncommit(tStatus2& status) {
  _state = _state.load()->uncommit(_context, status);
  if (!_explicitReserve) _unreserve(status);
  _explicitStart = 0;
  _explicitCommit = 0;
}

void tTask::_unreserve(tStatus2& status) {
  _state = _state.load()->unreserve(_context, status);
  _explicitReserve = 0;
  _explicitCommit = 0;
  _explicitStart = 0;
}

void tTask::verifyImplicitly(tStatus2& status) {
  const std::lock_guard turn(_steps);
  poll(status);
  if (!status.isFatal()) _state = _state.load()->verify(_context, status);
}

void tTask::startImplicitly(tStatus2& status) {
  const std::lock_guard turn(_steps);
  poll(status);
  if (!status.isFatal()) _state = _state.load()->start(_context, status);
}

// Works from one atomic load of the state and does not store a new one.
void tTask::abort(tStatus2& status) {
  if (status.isFatal()) return;
  _state.load()->abort(_context, status);
}

void tTask::reapplyAttributeChanges(tStatus2& status) {
  const std::lock_guard turn(_steps);
  poll(status);
  if (status.isFatal()) return;
  _state = _state.load()->reapplyAttributeChanges(_context, status);
}

// The done mark is set only without a fatal status, so a failed pass runs again on the next call.
// With an empty list no verify follows, yet the steps count as done.
void tTask::executeCalibrationSteps(tStatus2& status) {
  if (status.isFatal() || !_expertData || _expertData->areCalibrationStepsDone()) return;
  const auto& steps = _expertData->getCalibrationSteps();
  for (iCalibrationStep* step : steps) step->execute(*this, status);
  if (!steps.empty()) _expertData->verifyIfNeeded(status);
  if (!status.isFatal()) _expertData->setCalibrationStepsDone(1);
}

}  // namespace nQWMAS100
