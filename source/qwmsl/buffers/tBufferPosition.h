#pragma once

/// The position block of one side of a circular buffer that a user-mode stream shares with the kernel
/// component. Each side owns one block and publishes its position there; the other side only reads it,
/// and sets the configuration fields (timer, updater, notifier, wait mode, sleep time, every-N fields,
/// updater cookie, buffer identity, and the sticky status on abort).
///
/// Publication: the owner writes {position, claimed end, status code} into the slot that is not current
/// and then increments the sequence counter; a reader copies the current slot and repeats until the
/// counter is the same before and after, so it never sees a half-written slot. No lock is taken: the
/// fields are atomics stored with release and loaded with acquire order.
///
/// Positions are absolute byte counts from the start of the acquisition or generation; they never wrap.
/// Every operation takes the status last, does nothing when it holds an error, and first merges the
/// sticky status into it.

#include <atomic>
#include <cstdint>

#include "qwsdxu/tStatus2.h"

namespace nQWWZTL100 {
class iSchedulerAction;
}

namespace nQWMSL100 {

using nQWSDX100::tStatus2;
class iTimerTimeout;

/// Asked to refresh a position block before it is read, or told after it was written.
class iBufferUpdater {
 public:
  virtual ~iBufferUpdater() = default;
  /// `kind` 0 asks for a fresh position; a notifier gets 1 with the position just published. `context`
  /// is the block's updater cookie.
  virtual void update(std::uint32_t kind, tStatus2& status, std::uint64_t context) = 0;
};

/// Told when a position block is closed.
class iCloseObserver {
 public:
  virtual ~iCloseObserver() = default;
  virtual void closed(std::int32_t code, tStatus2& status) = 0;
};

/// Wait modes of a block: pause between polls by yielding or by sleeping; any other value polls on.
inline constexpr std::uint32_t kWaitModeYield = 2;
inline constexpr std::uint32_t kWaitModeSleep = 3;

/// Modes of getPosition.
inline constexpr std::uint32_t kPositionRefreshAndWait = 0;
inline constexpr std::uint32_t kPositionRefreshOnce = 2;
/// Any other mode waits without refreshing; this is the one callers use.
inline constexpr std::uint32_t kPositionWaitOnly = 1;

/// How getPosition hands on a non-zero slot code: raised into the position status, with where it was
/// raised; or, for a caller that uses a warning by its code alone, an error raised so and a warning set as
/// the bare code.
enum class tSlotCodeRecord : std::uint32_t { kRaise, kWarningsAsCodes };

/// The block's record of one publication, as a reader copies it.
struct _tPosition {
  std::uint64_t position = 0;
  /// The end of the region that the owner has claimed; equal to the position when nothing is claimed.
  std::uint64_t auxiliary = 0;
  /// 0 while open; positive when the owner finished, negative when it failed.
  std::int32_t code = 0;
};

class tBufferPosition {
 public:
  tBufferPosition() = default;
  tBufferPosition(const tBufferPosition&) = delete;
  tBufferPosition& operator=(const tBufferPosition&) = delete;

  /// Publishes a position. When an every-N observer is set and the new position is not 0, the distance
  /// from the previous position is added to the remainder, and the number of whole intervals in it (if
  /// any) is handed to the observer's execute; the rest stays in the remainder. Then the notifier hears.
  void setPosition(std::uint64_t position, std::uint64_t claimedEnd, std::int32_t positionCode,
                   tStatus2& status);
  /// Reads the block. kPositionRefreshOnce refreshes through the updater and reads once;
  /// kPositionRefreshAndWait refreshes, reads and, when the position is below `target`, starts the timer
  /// (if not running) and waits for it; other modes read and wait without refreshing. A non-zero slot code
  /// is merged into `positionStatus` as `record` says.
  void getPosition(std::uint64_t& position, std::uint64_t& claimedEnd, tStatus2& positionStatus,
                   tStatus2& status, std::uint64_t target, std::uint32_t mode,
                   tSlotCodeRecord record = tSlotCodeRecord::kRaise);
  /// One consistent copy of the current slot.
  _tPosition readSlot() const;

  /// Polls until `current` reaches `target`, refreshing through the updater and pausing by the wait mode
  /// for at most the sleep time and the timer's remaining time. A closed slot (non-zero code) ends the wait
  /// with the warning 223800; an expired timer (or none) with the warning 50400 after one last refresh.
  /// `current` holds the copy at which the wait ended.
  void _blockUntil(_tPosition& current, const std::uint64_t& target, tStatus2& status);

  /// Back to position 0, open, with a clear sticky status and every-N remainder.
  void reset();

  /// The identity of the buffer's memory block (the platform's memory-block identity).
  void setBufferIdentity(std::uint32_t identity) {
    _bufferReference.store(identity, std::memory_order_release);
  }
  std::uint32_t getBufferIdentity() const {
    return static_cast<std::uint32_t>(_bufferReference.load(std::memory_order_acquire));
  }

  void setTimer(iTimerTimeout* timer) { _timer.store(timer, std::memory_order_release); }
  iTimerTimeout* getTimer() const { return _timer.load(std::memory_order_acquire); }
  void setUpdater(iBufferUpdater* updater) { _updater.store(updater, std::memory_order_release); }
  iBufferUpdater* getUpdater() const { return _updater.load(std::memory_order_acquire); }
  void setNotifier(iBufferUpdater* notifier) { _notifier.store(notifier, std::memory_order_release); }
  iBufferUpdater* getNotifier() const { return _notifier.load(std::memory_order_acquire); }
  void setWaitMode(std::uint32_t mode) { _waitMode.store(mode, std::memory_order_relaxed); }
  std::uint32_t getWaitMode() const { return _waitMode.load(std::memory_order_relaxed); }
  /// Milliseconds of one sleep between polls at most.
  void setSleepTime(std::uint32_t milliseconds) { _sleepTime.store(milliseconds, std::memory_order_relaxed); }
  std::uint32_t getSleepTime() const { return _sleepTime.load(std::memory_order_relaxed); }
  void setUpdaterCookie(std::uint64_t cookie) { _updaterCookie.store(cookie, std::memory_order_relaxed); }
  std::uint64_t getUpdaterCookie() const { return _updaterCookie.load(std::memory_order_relaxed); }

  /// Arms the every-N events: `intervalInBytes` at least 1 with an observer; none with 0 disarms.
  void setEveryN(nQWWZTL100::iSchedulerAction* observer, std::uint64_t intervalInBytes,
                 std::uint64_t remainder);
  nQWWZTL100::iSchedulerAction* getEveryNObserver() const {
    return _everyNObserver.load(std::memory_order_acquire);
  }
  std::uint64_t getEveryNInterval() const { return _everyNInterval.load(std::memory_order_relaxed); }
  std::uint64_t getEveryNRemainder() const { return _everyNRemainder.load(std::memory_order_relaxed); }
  void clearEveryNRemainder() { _everyNRemainder.store(0, std::memory_order_relaxed); }

  /// Sets the sticky status unless it already holds an error; returns the code held afterwards.
  std::int32_t postStickyStatus(std::int32_t code);
  std::int32_t getStickyStatus() const { return _closeCode.load(std::memory_order_acquire); }
  void clearStickyStatus() { _closeCode.store(0, std::memory_order_release); }

 private:
  struct tSlot {
    std::atomic<std::uint64_t> position{0};
    std::atomic<std::uint64_t> auxiliary{0};
    std::atomic<std::int32_t> code{0};
  };

  void _publish(std::uint64_t position, std::uint64_t claimedEnd, std::int32_t code);
  void _mergeSticky(tStatus2& status) const;
  void _refresh(tStatus2& status);

  // The layout follows the block that the kernel component lays out: 144 bytes.
  std::atomic<std::uint64_t> _bufferReference{0};
  std::uint64_t _reserved = 0;
  std::atomic<std::uint32_t> _sequence{0};
  tSlot _slots[2];
  std::atomic<iTimerTimeout*> _timer{nullptr};
  std::atomic<iBufferUpdater*> _updater{nullptr};
  std::atomic<iBufferUpdater*> _notifier{nullptr};
  std::atomic<std::uint32_t> _waitMode{kWaitModeYield};
  std::atomic<std::int32_t> _closeCode{0};
  std::atomic<std::uint64_t> _everyNInterval{0};
  std::atomic<std::uint64_t> _everyNRemainder{0};
  std::atomic<std::uint32_t> _sleepTime{1};
  std::atomic<nQWWZTL100::iSchedulerAction*> _everyNObserver{nullptr};
  std::atomic<std::uint64_t> _updaterCookie{0};
};

static_assert(sizeof(tBufferPosition) == 144, "the position block is shared with the kernel component");

}  // namespace nQWMSL100
