#pragma once

/// The thread on which a task's event callbacks run when its events were registered with non-zero
/// options. The observer manager queues event actions into it and holds one reference; every
/// synchronizer handed out by a waiting cancellation holds another. The thread runs the queued actions in
/// order and, once no reference is left and the queue is empty, deletes the handler and ends. The queue,
/// the flags and the count are guarded by one lock, which is never held while an adapter runs.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

#include "qwaosk/thread.h"
#include "qwkpwu/softwareActions.h"
#include "qwmas/interfaces/eventInterfaces.h"
#include "qwosku/sync.h"

namespace nQWMAS100 {

class tAsynchronousEventCallbackHandler : private nQWKVRF100::nQWAOSK000::iThread,
                                          public virtual iTaskNotificationsSynchronizer {
 public:
  /// A handler with its thread running, holding the caller's reference; null on failure.
  static tAsynchronousEventCallbackHandler* createInstance(tStatus2& status);

  /// At most this many actions wait for the thread. Beyond it an every-N-samples action adds its intervals
  /// to the one of its adapter at the end of the queue, an action that ends the run is queued all the
  /// same, and any other is not called back and counted for takeDroppedCount().
  static constexpr std::size_t kMostQueuedActions = 5000;

  /// Queues the action for the thread, unless notifications are cancelled (then it is dropped).
  void enqueue(const nQWHXT110::tSoftwareAction& action, iEventActionAdapter* adapter, tStatus2& status);
  /// Stops the run's further callbacks. Flag 1: the caller also gets a synchronizer to complete later.
  iTaskNotificationsSynchronizer* cancelNotifications(std::uint32_t wait, tStatus2& status);
  /// Before a stop, uncommit or unreserve: cancels when nothing was queued since the run began or the
  /// last cancellation; otherwise -229673.
  void prepareForStop(tStatus2& status);
  /// At the start of a run: callbacks are delivered again.
  void restart();
  /// Gives up the observer manager's reference; the thread ends once the queue is empty.
  void releaseReference();
  void completeCancellation(tStatus2& status) override;
  /// The actions left out because the queue was full, since the last call.
  std::uint64_t takeDroppedCount();

 private:
  struct tEntry {
    nQWHXT110::tSoftwareAction action;
    iEventActionAdapter* adapter = nullptr;
  };

  tAsynchronousEventCallbackHandler() = default;
  ~tAsynchronousEventCallbackHandler() override = default;
  void startThread(tStatus2& status);
  void run() override;
  /// Cancelled and quiet, under the lock unless the caller holds it (`takeLock` 0); with `wait` the
  /// synchronizer's reference is taken and returned.
  iTaskNotificationsSynchronizer* cancel(std::uint32_t wait, std::uint32_t takeLock, tStatus2& status);
  /// Under the lock: one reference fewer, and the thread woken to look.
  void dropReferenceLocked();

  std::mutex _lock;
  std::condition_variable _work;
  std::deque<tEntry> _queue;
  /// Wake-ups not yet taken by the thread: one per queued action and per reference given up. No limit.
  std::uint64_t _wakeUps = 0;
  /// Changed under the lock too, so that the thread sees a releaser's decrement and wake-up together and
  /// never deletes the handler while a releaser still holds it.
  nQWOSK100::tSyncAtomicU32 _references{1};
  std::uint64_t _dropped = 0;
  std::uint32_t _cancelled = 0;
  std::uint32_t _quiet = 1;
};

}  // namespace nQWMAS100
