#include "qwmas/events/tAsynchronousEventCallbackHandler.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwkvra/status/tasks.h"
#include "qwmarlet/raise.h"
#include "qwmas/events/eventActionAdapters.h"

namespace nQWMAS100 {

namespace {

using nQWKVRF100::raise;

/// The done and status actions that end a run, one or two a run, which its done callback must not miss.
bool endsRun(const nQWHXT110::tSoftwareAction& action) {
  return action.getEventType() == nQWHXT110::kEventDone || action.getEventType() == nQWHXT110::kEventStatus;
}

}  // namespace

tAsynchronousEventCallbackHandler* tAsynchronousEventCallbackHandler::createInstance(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  auto* handler = new (std::nothrow) tAsynchronousEventCallbackHandler();
  if (!handler) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
  handler->startThread(status);
  if (!status.isFatal()) return handler;
  delete handler;
  return nullptr;
}

// The thread runs on by itself: its controller is given up at once, and the thread deletes the handler
// as its last step.
void tAsynchronousEventCallbackHandler::startThread(tStatus2& status) {
  nQWKVRF100::nQWAOSK000::tThreadController controller;
  nQWKVRF100::nQWAOSK000::tStatusRecord record;
  controller.start(*this, record);
  if (record.isFatal()) raise(status, record.code);
}

void tAsynchronousEventCallbackHandler::run() {
  for (;;) {
    tEntry entry;
    bool toRun = false;
    {
      std::unique_lock guard(_lock);
      _work.wait(guard, [this] { return _wakeUps != 0; });
      --_wakeUps;
      if (_queue.empty()) {
        // Whoever gave up the last reference did so under this lock, so nobody touches the handler now.
        if (_references.get() != 0) continue;
        guard.unlock();
        delete this;
        return;
      }
      entry = _queue.front();
      _queue.pop_front();
      toRun = !_cancelled && entry.adapter;
    }
    tStatus2 local;
    if (toRun) entry.adapter->run(entry.action, local);
    if (entry.adapter) entry.adapter->release(local);
  }
}

void tAsynchronousEventCallbackHandler::enqueue(const nQWHXT110::tSoftwareAction& action,
                                                iEventActionAdapter* adapter, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard guard(_lock);
  if (_cancelled) return;
  if (_queue.size() >= kMostQueuedActions && !endsRun(action)) {
    // The callback is slower than its events: the queue keeps its bound, and no count is lost where
    // the client can be told of several intervals in one call.
    tEntry& last = _queue.back();
    if (last.adapter == adapter && last.action.getEventType() == action.getEventType() &&
        dynamic_cast<tEveryNSamplesEventActionAdapter*>(adapter))
      return last.action.setData(last.action.getData() + action.getData());
    ++_dropped;
    return;
  }
  if (adapter) adapter->addReference(status);
  try {
    _queue.push_back({action, adapter});
  } catch (const std::bad_alloc&) {
    tStatus2 released;
    if (adapter) adapter->release(released);
    return raise(status, kErrorOutOfMemory);
  }
  _quiet = 0;
  ++_wakeUps;
  _work.notify_one();
}

iTaskNotificationsSynchronizer* tAsynchronousEventCallbackHandler::cancel(std::uint32_t wait,
                                                                          std::uint32_t takeLock,
                                                                          tStatus2& status) {
  if (status.isFatal()) return nullptr;
  std::unique_lock guard(_lock, std::defer_lock);
  if (takeLock) guard.lock();
  _cancelled = 1;
  _quiet = 1;
  if (wait) _references.increment();
  ++_wakeUps;
  _work.notify_one();
  return wait ? this : nullptr;
}

iTaskNotificationsSynchronizer* tAsynchronousEventCallbackHandler::cancelNotifications(std::uint32_t wait,
                                                                                       tStatus2& status) {
  return cancel(wait, 1, status);
}

void tAsynchronousEventCallbackHandler::prepareForStop(tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard guard(_lock);
  if (!_quiet) return raise(status, kErrorCallbacksQueued);
  cancel(0, 0, status);
}

void tAsynchronousEventCallbackHandler::restart() {
  std::lock_guard guard(_lock);
  _cancelled = 0;
  _quiet = 1;
}

void tAsynchronousEventCallbackHandler::dropReferenceLocked() {
  if (_references.get() != 0) _references.decrement();
  ++_wakeUps;
  _work.notify_one();
}

void tAsynchronousEventCallbackHandler::releaseReference() {
  std::lock_guard guard(_lock);
  dropReferenceLocked();
}

std::uint64_t tAsynchronousEventCallbackHandler::takeDroppedCount() {
  std::lock_guard guard(_lock);
  const std::uint64_t dropped = _dropped;
  _dropped = 0;
  return dropped;
}

void tAsynchronousEventCallbackHandler::completeCancellation(tStatus2& status) {
  std::deque<tEntry> dropped;
  {
    std::lock_guard guard(_lock);
    dropped.swap(_queue);
    dropReferenceLocked();
  }
  // The dropped entries' wake-ups find the queue empty; their adapters are released without running.
  for (tEntry& entry : dropped)
    if (entry.adapter) entry.adapter->release(status);
}

}  // namespace nQWMAS100
