/*
 * Queues software actions from posting threads for a reader, all state guarded by one lock and
 * waits woken through one condition. Done events are counted rather than queued one by one, and a
 * single done action is delivered per run. A run opens with beginRun, which empties the queue and
 * clears abort and failure, and ends through the last poster's done, or through endRun or stopRun.
 * Abort hides queued actions from read, while a failure shows only once the queue is empty.
 */
#include "qwkpwu/softwareActionQueue.h"

#include <chrono>
#include <new>

#include "qwkpwu/raise.h"
#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/streams.h"
#include "qwosku/sync.h"

namespace nQWHXT110 {

QW_DEFINE_CLASS(tSoftwareActionQueue);

using nQWHXT100::raiseCode;

// The caller must already hold _lock. The flag is set after the push, so a push that throws leaves
// done undelivered.
void tSoftwareActionQueue::_deliverDone(std::uint32_t observerID, std::uint64_t data) {
  _actions.push_back(tSoftwareActionForIsDoneEvent(observerID, data));
  _doneDelivered = true;
  _posted.notify_all();
}

void tSoftwareActionQueue::write(const tSoftwareAction& action, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard guard(_lock);
  try {
    if (action.getEventType() == kEventDone) {
      // Done reaches the reader once every registered poster has said so in this run.
      ++_donePosted;
      // With two registrants the first done only raises the count to 1; the second makes it 2 and
      // is delivered with its own observer ID and data. Done skips the bound below, so a full
      // queue can still end its run.
      if (!_doneDelivered && _donePosted >= _doneRegistrants)
        _deliverDone(action.getObserverID(), action.getData());
      return;
    }
    // A reader that takes nothing, a far client that never asks for its actions among them, does not make
    // the queue grow without end.
    if (_bound > 0 && _actions.size() >= _bound) return raiseCode(status, kErrorRemoteCallTooManyObjects);
    _actions.push_back(action);
    _posted.notify_all();
  } catch (const std::bad_alloc&) {
    raiseCode(status, kErrorOutOfMemory);
  }
}

void tSoftwareActionQueue::setBound(std::size_t actions) {
  std::lock_guard guard(_lock);
  // Zero means no bound; a lower bound drops nothing already queued.
  _bound = actions;
}

void tSoftwareActionQueue::addEventType(std::uint32_t eventType, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard guard(_lock);
  if (eventType == kEventDone) ++_doneRegistrants;
}

void tSoftwareActionQueue::removeEventType(std::uint32_t eventType, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard guard(_lock);
  if (eventType == kEventDone && _doneRegistrants > 0) --_doneRegistrants;
}

std::uint32_t tSoftwareActionQueue::read(tSoftwareAction& action, tStatus2& status) {
  if (status.isFatal()) return 0;
  std::lock_guard guard(_lock);
  if (_aborted) {
    raiseCode(status, kErrorRuntimeAborted);
    return 0;
  }
  // What was posted before the failure is still read first.
  if (_actions.empty()) {
    nQWHXT100::mergeStatus(status, _failure);
    return 0;
  }
  action = _actions.front();
  _actions.pop_front();
  return 1;
}

std::uint32_t tSoftwareActionQueue::isEmpty(tStatus2& status) {
  if (status.isFatal()) return 1;
  std::lock_guard guard(_lock);
  return _actions.empty() ? 1 : 0;
}

void tSoftwareActionQueue::wait(std::uint32_t milliseconds, tStatus2& status) {
  if (status.isFatal()) return;
  std::unique_lock guard(_lock);
  // A non-fatal status in _failure does not end a wait.
  auto ready = [&] { return _aborted || !_actions.empty() || _failure.isFatal(); };
  if (milliseconds == nQWOSK100::kWaitForever) {
    _posted.wait(guard, ready);
  } else if (!_posted.wait_for(guard, std::chrono::milliseconds(milliseconds), ready)) {
    return raiseCode(status, kWarningWaitTimedOut);
  }
  if (_aborted) raiseCode(status, kErrorRuntimeAborted);
  if (_actions.empty()) nQWHXT100::mergeStatus(status, _failure);
}

void tSoftwareActionQueue::beginRun(bool posters) {
  std::lock_guard guard(_lock);
  _posters = posters;
  _actions.clear();
  // _doneRegistrants is left alone, so registrations carry over from run to run.
  _donePosted = 0;
  _doneDelivered = false;
  _aborted = false;
  _failure.clear();
}

void tSoftwareActionQueue::endRun() {
  std::lock_guard guard(_lock);
  if (!_doneDelivered) {
    try {
      _deliverDone(0xFFFFFFFF, 0);
    } catch (const std::bad_alloc&) {
      // The reader is woken regardless: a wait ends on any change.
      _posted.notify_all();
    }
  }
}

void tSoftwareActionQueue::stopRun() {
  {
    std::lock_guard guard(_lock);
    if (_posters) return;
  }
  // endRun takes _lock itself, so the guard above is released first.
  endRun();
}

void tSoftwareActionQueue::abort() {
  std::lock_guard guard(_lock);
  _aborted = true;
  _posted.notify_all();
}

void tSoftwareActionQueue::fail(const tStatus2& status) {
  std::lock_guard guard(_lock);
  nQWHXT100::mergeStatus(_failure, status);
  _posted.notify_all();
}

void tSoftwareActionQueue::resume() {
  std::lock_guard guard(_lock);
  // Queued actions, the failure and the done count survive, unlike in beginRun.
  _aborted = false;
}

}  // namespace nQWHXT110
