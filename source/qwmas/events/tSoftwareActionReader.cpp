/*
 * Turns the software actions of a run into a done state, a run status and calls to the observer
 * manager. With a worker thread, `start` wakes the worker, which reads until the run ends, while
 * other threads block on the done event. Without one, the callers of the done query, the wait and
 * `stop` do the reading themselves. Both ways meet in `readUntilDone`, which passes actions to
 * `handleAction` and errors to `failRun`; `checkDone` then reports what they left in `_done` and
 * `_runStatus`. The thread must be created before `start` for a run to be read on it.
 */
#include "qwmas/events/tSoftwareActionReader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "qwkpwu/runtime.h"
#include "qwkpwu/softwareActions.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/platform.h"
#include "qwkvra/status/streams.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages/tasks.h"
#include "qwmarlet/raise.h"
#include "qwmas/events/tObserverManager.h"
#include "qwosku/timer.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tSoftwareActionReader);

namespace {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWOSK100::kWaitForever;

void mergeCode(tStatus2& status, std::int32_t code) {
  if (code != 0) raise(status, code);
}

// Setting the lowest bit keeps the result from being 0, the value `_workerThreadID` holds before
// the worker has run. A hash of 6 gives 7.
std::uint64_t currentThreadID() {
  return static_cast<std::uint64_t>(std::hash<std::thread::id>{}(std::this_thread::get_id())) | 1;
}

/// How long a wait on the stream lasts before it checks whether another thread saw the end of the run.
constexpr std::uint32_t kLookAgainMilliseconds = 10;

bool isDoneType(std::uint32_t type) {
  return type == nQWHXT110::kEventDone || type == nQWHXT110::kEventClientDone;
}

// Relies on the numeric order of the event constants, both ends included. `handleAction` tests for
// done and status types first.
bool isObserverType(std::uint32_t type) {
  return type >= nQWHXT110::kEventSchedulerAction && type <= nQWHXT110::kEventLastClient;
}

/// Milliseconds of a time-out in seconds: -1 and infinity wait without limit.
std::uint32_t convertTimeout(double seconds, tStatus2& status) {
  if (status.isFatal()) return 0;
  if (seconds == -1.0 || seconds == std::numeric_limits<double>::infinity()) return kWaitForever;
  // Rounding up keeps a tiny wait from turning into a poll: 0.0001 s is 0.1 ms and becomes 1 ms,
  // not 0.
  const double milliseconds = std::ceil(seconds * 1000.0);
  // The sign is tested on the seconds, because -0.0001 s would round up to zero. The upper bound
  // keeps 0xFFFFFFFF free for the wait without limit, so the longest finite wait is 4294967294 ms.
  if (std::isnan(seconds) || seconds < 0.0 || !(milliseconds < 4294967295.0)) {
    raise(status, kErrorTimeoutInvalid, {{kUsageTimeout, seconds}});
    return 0;
  }
  return static_cast<std::uint32_t>(milliseconds);
}

}  // namespace

tSoftwareActionReader::tSoftwareActionReader(iObserverManager* observers) : _observers(observers) {}

tSoftwareActionReader::~tSoftwareActionReader() {
  tStatus2 dropped;
  shutdown(dropped);
}

bool tSoftwareActionReader::onWorkerThread() const {
  return _threadFlag && _workerThreadID.load() == currentThreadID();
}

void tSoftwareActionReader::createThread(tStatus2& status) {
  if (status.isFatal() || _threadFlag) return;
  std::int32_t code = 0;
  // Starts out set, matching the initial `kDone`, so a `stop` before the first run does not block.
  _doneEvent = nQWOSK100::syncOpen(
      {.kind = nQWOSK100::kSyncManualEvent, .attributes = nQWOSK100::kSyncInitiallySet}, &code);
  _wakeUp = nQWOSK100::syncOpen({.kind = nQWOSK100::kSyncWakeUp}, &code);
  mergeCode(status, code);
  if (status.isFatal()) return shutdown(status);
  try {
    _thread = std::make_unique<nQWKVRF100::nQWAOSK000::tThreadController>();
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return shutdown(status);
  }
  // Set before the thread starts, because the worker itself tests the flag when it reads and
  // dispatches.
  _threadFlag = 1;
  nQWKVRF100::nQWAOSK000::tStatusRecord record;
  _thread->start(*this, record);
  mergeCode(status, record.code);
  if (status.isFatal()) {
    _threadFlag = 0;
    _thread.reset();
  }
}

void tSoftwareActionReader::setDoneEvent(tStatus2& status) {
  if (!_doneEvent) return;
  std::int32_t code = 0;
  _doneEvent->release(&code);
  mergeCode(status, code);
}

void tSoftwareActionReader::storeStatus(const tStatus2& status) {
  std::lock_guard guard(_lock);
  merge(_runStatus, status);
}

void tSoftwareActionReader::start(nQWHXT110::iSoftwareActionStreamReadable* stream, tStatus2& status) {
  if (status.isFatal()) return;
  _stream = stream;
  std::int32_t code = 0;
  if (_threadFlag && _doneEvent) _doneEvent->reset(&code);
  mergeCode(status, code);
  {
    std::lock_guard guard(_lock);
    _runStatus.clear();
    _threadStatus.clear();
  }
  // Must precede the wake-up below: a worker that woke and still saw the old done state would skip
  // its read loop and go back to sleep.
  _done = kRunning;
  if (auto* manager = nQWOBK100::classCast<tObserverManager>(_observers)) manager->restartCallbackHandler();
  if (!stream && !status.isFatal()) raise(status, kErrorMissingObject);
  code = 0;
  if (_threadFlag && !status.isFatal()) {
    _command = kRead;
    _wakeUp->release(&code);
    mergeCode(status, code);
  }
  if (!status.isFatal()) return;
  // A start that failed leaves a finished run behind. Setting the done event lets a later `stop`
  // return instead of waiting for a done action that will not come, and the stored status tells it
  // why.
  _command = kIdle;
  _done = kDone;
  storeStatus(status);
  tStatus2 dropped;
  setDoneEvent(dropped);
}

// Each wake-up leads to one look at `_command`. After the `kIdle` that `stop` sets, the worker
// finds nothing to read and waits again; `kExit` ends the loop.
void tSoftwareActionReader::run() {
  _workerThreadID = currentThreadID();
  while (_command != kExit) {
    std::int32_t code = 0;
    _wakeUp->wait(kWaitForever, &code);
    if (code < 0) {
      std::lock_guard guard(_lock);
      raise(_threadStatus, code);
      return;
    }
    // A failed read ends this run only, and its status is already the run's; the thread waits for the
    // next run.
    tStatus2 reading;
    while (_command == kRead && _done == kRunning && !reading.isFatal())
      readSoftwareActions(kWaitForever, reading, 0);
  }
}

void tSoftwareActionReader::handleAction(const nQWHXT110::tSoftwareAction& action) {
  const std::uint32_t type = action.getEventType();
  if (isDoneType(type)) {
    // The state changes before the observers run, so a callback that asks finds the task done, and
    // a `stop` from it reads no further. The done event follows the dispatch, so a `stop` on
    // another thread returns only after the observers have been told.
    _done = kDone;
    if (_threadFlag) {
      if (_observers) _observers->dispatchSoftwareAction(action);
      tStatus2 dropped;
      setDoneEvent(dropped);
    }
  } else if (type == nQWHXT110::kEventStatus) {
    // The run's status keeps the code and its origin, not the description.
    const tStatus2& reported = action.getStatus();
    {
      std::lock_guard guard(_lock);
      nQWKVRF100::setStatusCode(_runStatus, reported.code, nullptr, reported.getComponent(),
                                reported.getFile(), reported.getLine());
    }
    if (_threadFlag && _observers) _observers->dispatchSoftwareAction(action);
  } else if (isObserverType(type)) {
    if (_threadFlag && _observers) _observers->dispatchSoftwareAction(action);
  }
}

// Makes a read error the end of the run. For example, `kErrorSoftwareActionStreamFailed` on the
// worker aborts the runtime, is replaced by `kErrorEventStreamFailed` and goes to the observers.
// The original code is kept in `failure` because the later test needs it after that replacement.
void tSoftwareActionReader::failRun(tStatus2& status) {
  const std::int32_t failure = status.code;
  tStatus2 fresh;
  if (failure == kErrorSoftwareActionStreamFailed) {
    if (_runtime) _runtime->abort(fresh);
    if (_threadFlag) {
      status.clear();
      raise(status, kErrorEventStreamFailed);
    }
  }
  // The observers learn of the failure once: a status event, then the end of the run.
  if ((failure == kErrorSoftwareActionStreamFailed || failure == kErrorRuntimeAborted) && _observers) {
    _observers->dispatchSoftwareAction(nQWHXT110::tSoftwareActionForStatusEvent(0xFFFFFFFF, status));
    _observers->dispatchSoftwareAction(nQWHXT110::tSoftwareActionForIsDoneEvent(0xFFFFFFFF));
  }
  _done = kFailed;
  // Stored before the done event is set, so that a thread woken by the event finds the error in
  // `_runStatus`.
  storeStatus(status);
  if (_threadFlag) setDoneEvent(fresh);
  merge(status, fresh);
}

void tSoftwareActionReader::readSoftwareActions(std::uint32_t milliseconds, tStatus2& status,
                                                std::uint32_t refresh) {
  if (_done != kRunning) return;
  nQWHXT110::iSoftwareActionStreamReadable* stream = _stream;
  if (!stream) return raise(status, kErrorMissingObject);
  // Only a finite, nonzero wait needs a timer: 250 gets a deadline, while 0 and `kWaitForever`
  // pass none.
  const bool limited = milliseconds != 0 && milliseconds != kWaitForever;
  nQWOSK100::tEfficientTimerTimeout deadline;
  std::int32_t timer = 0;
  if (limited) {
    deadline.setTimeout(milliseconds, nQWOSK100::kTimerMilliseconds, &timer);
    deadline.start(&timer);
  }
  readUntilDone(*stream, milliseconds, limited ? &deadline : nullptr, status, refresh);
  if (!limited) return;
  // A clock that went back leaves the wait longer, never shorter, and says so.
  deadline.stop(&timer);
  mergeCode(status, timer);
}

void tSoftwareActionReader::readUntilDone(nQWHXT110::iSoftwareActionStreamReadable& stream,
                                          std::uint32_t milliseconds,
                                          nQWOSK100::tEfficientTimerTimeout* deadline, tStatus2& status,
                                          std::uint32_t refresh) {
  for (;;) {
    // Without a worker thread every caller reads: another one (a stop, a poll, a second wait) may read the
    // end of the run meanwhile, and the run is then over here too. The stream tells nobody else, so such a
    // wait looks again now and then.
    if (_done != kRunning) return;
    std::int32_t timer = 0;
    // Computed anew on each pass, so arriving actions do not extend the total wait. Without a
    // worker, an idle wait of 25 ms is split into about 10, 10 and 5 ms.
    const std::uint32_t remaining =
        deadline ? static_cast<std::uint32_t>(deadline->getRemaining(nQWOSK100::kTimerMilliseconds, &timer))
                 : milliseconds;
    stream.wait(_threadFlag ? remaining : std::min(remaining, kLookAgainMilliseconds), status);
    if (refresh && _runtime) _runtime->refresh(status);
    nQWHXT110::tSoftwareAction action;
    const std::uint32_t read = stream.read(action, status);
    // The end of one slice is not yet the end of the whole wait, which is decided below. The read
    // above was tried regardless, so a poll with 0 ms takes every action already queued.
    if (status.code == kWarningWaitTimedOut) status.clear();
    if (status.isFatal()) return failRun(status);
    if (read) {
      handleAction(action);
      if (_done != kRunning) return;
      continue;
    }
    if (milliseconds == kWaitForever) continue;
    // No deadline here means a poll with 0 ms, which gives up as soon as the stream has nothing to
    // read.
    if (!deadline || deadline->hasExpired(&timer)) return raise(status, kErrorWaitUntilDoneTimedOut);
  }
}

// Merges the run's status even while the run goes on, so a reported problem shows before the end.
// A failed run counts as done.
std::uint32_t tSoftwareActionReader::checkDone(tStatus2& status) {
  const std::uint32_t done = _done;
  if (done == kFailed) raise(status, kErrorRuntimeAborted);
  {
    std::lock_guard guard(_lock);
    merge(status, _runStatus);
  }
  return done != kRunning ? 1 : 0;
}

void tSoftwareActionReader::stop(tStatus2& status) {
  // The worker must not take this branch: it would wait for an event that only it can set.
  if (_threadFlag && !onWorkerThread()) {
    std::int32_t code = 0;
    _doneEvent->wait(kWaitForever, &code);
    _command = kIdle;
    _wakeUp->release(&code);
    mergeCode(status, code);
    std::lock_guard guard(_lock);
    merge(status, _runStatus);
    merge(status, _threadStatus);
    // Cleared once reported, so a second `stop` does not repeat the errors of the same run.
    _runStatus.clear();
    _threadStatus.clear();
    return;
  }
  // Without a worker thread, or on it from a callback: read up to the done action here.
  for (;;) {
    // A new status for each pass keeps earlier errors from blocking the next read. A failed read
    // ends the loop too, since `failRun` leaves `kFailed` for `checkDone`.
    tStatus2 fresh;
    if (checkDone(fresh)) return merge(status, fresh);
    readSoftwareActions(kWaitForever, fresh, 0);
    merge(status, fresh);
  }
}

void tSoftwareActionReader::shutdown(tStatus2& status) {
  if (_threadFlag && _thread) {
    _command = kExit;
    std::int32_t code = 0;
    _wakeUp->release(&code);
    mergeCode(status, code);
    // A read in progress is not interrupted: the join returns once the run's end or an error has
    // finished it. The sync objects are closed only afterwards, because the worker uses both.
    _thread->join();
    _thread.reset();
  }
  _threadFlag = 0;
  if (_wakeUp) nQWOSK100::syncClose(_wakeUp);
  if (_doneEvent) nQWOSK100::syncClose(_doneEvent);
  _wakeUp = nullptr;
  _doneEvent = nullptr;
}

// A run that failed while it was read here is done, as it is for every later question.
std::uint32_t tSoftwareActionReader::isTaskDone(tStatus2& status) {
  if (status.isFatal()) return 0;
  if (!_threadFlag && _done == kRunning) {
    tStatus2 fresh;
    readSoftwareActions(0, fresh, 1);
    // A time-out of this poll just means that the task is still running, so it is not reported.
    if (fresh.code != kErrorWaitUntilDoneTimedOut) merge(status, fresh);
  }
  return checkDone(status);
}

std::uint32_t tSoftwareActionReader::waitUntilDone(double seconds, tStatus2& status) {
  const std::uint32_t milliseconds = convertTimeout(seconds, status);
  if (status.isFatal()) return 0;
  if (!_threadFlag) {
    if (_done == kRunning) readSoftwareActions(milliseconds, status, 0);
  } else if (_done != kDone && seconds != 0.0) {
    std::int32_t code = 0;
    _doneEvent->wait(milliseconds, &code);
    // Gives the same time-out code as a wait that reads the stream itself.
    if (code == kErrorWaitTimedOut) code = kErrorWaitUntilDoneTimedOut;
    mergeCode(status, code);
  }
  return checkDone(status);
}

}  // namespace nQWMAS100
