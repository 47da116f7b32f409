/*
 * Publishes a position through two alternating slots and a sequence counter, and lets the other
 * side read it or wait for a target. setPosition works out the every-N count from the old slot,
 * publishes the new one and then calls the observer and the notifier. getPosition copies the
 * current slot and, when it must wait, hands that copy to _blockUntil, which polls until the
 * target, a slot code, an error or the timer ends it. The sticky status is how one side interrupts
 * the other: it is merged on entry and again on each pass of the wait.
 */
#include "qwmsl/buffers/tBufferPosition.h"

#include "qwkvra/status/platform.h"
#include "qwkvra/status/streams.h"
#include "qwmarlet/raise.h"
#include "qwmsl/buffers/iSchedulerAction.h"
#include "qwmsl/buffers/iTimerTimeout.h"
#include "qwosku/sync.h"

namespace nQWMSL100 {
namespace {

using nQWKVRF100::clearStatus;
using nQWKVRF100::raise;
using nQWKVRF100::supersedes;

/// Remaining times above this are waited for in steps of at most this.
constexpr std::uint64_t kLongestPause = 0x0FFFFFFF;

}  // namespace

void tBufferPosition::_mergeSticky(tStatus2& status) const {
  if (std::int32_t sticky = getStickyStatus()) raise(status, sticky);
}

// With the counter at 6 the reader copies slot 0. Publication 7 writes slot 1 and leaves the copy
// whole; publication 8 rewrites slot 0, but a reader that sees any of its values also sees a
// counter of at least 7 and starts again.
_tPosition tBufferPosition::readSlot() const {
  for (;;) {
    std::uint32_t before = _sequence.load(std::memory_order_acquire);
    const tSlot& slot = _slots[before & 1];
    // Acquire loads: a value of a later publication brings the counter that precedes it along.
    _tPosition copy{slot.position.load(std::memory_order_acquire),
                    slot.auxiliary.load(std::memory_order_acquire),
                    slot.code.load(std::memory_order_acquire)};
    if (_sequence.load(std::memory_order_relaxed) == before) return copy;
  }
}

// With interval 100, remainder 30 and a move from 1000 to 1250, the sum is 280: the observer gets
// 2 and 80 stays as the remainder.
void tBufferPosition::setPosition(std::uint64_t position, std::uint64_t claimedEnd, std::int32_t positionCode,
                                  tStatus2& status) {
  if (status.isFatal()) return;
  _mergeSticky(status);
  if (status.isFatal()) return;

  std::uint64_t intervals = 0;
  nQWWZTL100::iSchedulerAction* observer = getEveryNObserver();
  std::uint64_t interval = getEveryNInterval();
  // An interval of 0 must not reach the division below.
  if (observer && interval && position != 0) {
    // The previous position has to be read before _publish makes the new slot current.
    std::uint64_t previous = readSlot().position;
    // A position that did not advance adds 0; the unsigned difference would otherwise wrap to a
    // huge distance.
    std::uint64_t remainder = getEveryNRemainder() + (position > previous ? position - previous : 0);
    intervals = remainder / interval;
    _everyNRemainder.store(remainder % interval, std::memory_order_relaxed);
  }

  _publish(position, claimedEnd, positionCode);

  // One call carries the whole count. It follows _publish, so an observer that reads the block
  // finds the new position.
  if (intervals) observer->execute(&intervals, 0);
  if (iBufferUpdater* notifier = getNotifier()) notifier->update(1, status, position);
}

void tBufferPosition::_refresh(tStatus2& status) {
  if (iBufferUpdater* updater = getUpdater()) updater->update(0, status, getUpdaterCookie());
}

// Errors of the call itself go to `status`, the owner's slot code to `positionStatus`. An early
// return leaves the outputs untouched, while a wait that fails still hands out the last copy.
void tBufferPosition::getPosition(std::uint64_t& position, std::uint64_t& claimedEnd,
                                  tStatus2& positionStatus, tStatus2& status, std::uint64_t target,
                                  std::uint32_t mode, tSlotCodeRecord record) {
  if (status.isFatal()) return;
  _mergeSticky(status);
  if (status.isFatal()) return;
  if (mode == kPositionRefreshOnce || mode == kPositionRefreshAndWait) _refresh(status);
  _tPosition current = readSlot();
  if (mode != kPositionRefreshOnce && current.position < target) {
    if (mode == kPositionRefreshAndWait) {
      // A timer that is already running is not restarted, so its time limit keeps counting across
      // calls.
      if (iTimerTimeout* timer = getTimer(); timer && !timer->isRunning(nullptr)) timer->start(nullptr);
    }
    _blockUntil(current, target, status);
  }
  position = current.position;
  claimedEnd = current.auxiliary;
  if (current.code == 0) return;
  if (record == tSlotCodeRecord::kWarningsAsCodes && current.code > 0) {
    if (supersedes(current.code, positionStatus.code)) {
      positionStatus.clear();
      positionStatus.code = current.code;
    }
    return;
  }
  raise(positionStatus, current.code);
}

// The target is tested before the slot code, so an owner that finished at or beyond the target
// ends the wait without a warning.
void tBufferPosition::_blockUntil(_tPosition& current, const std::uint64_t& target, tStatus2& status) {
  _mergeSticky(status);
  if (current.position >= target) return;
  bool expiredOnce = false;
  for (;;) {
    if (status.isFatal()) return;
    // The slot is closed below the target. A warning already held is kept in place of the peer
    // warning.
    if (current.code != 0) {
      if (status.code == 0) raise(status, kWarningPeerStatus);
      return;
    }
    // Without a timer this stays 0 and counts as expired: the first pass refreshes once more, the
    // second ends the wait.
    std::uint64_t remaining = 0;
    if (iTimerTimeout* timer = getTimer()) {
      remaining = timer->getRemaining(nQWOSK100::kTimerMilliseconds, nullptr);
      // The cap makes the 32-bit cast for sleep lossless; a longer remaining time is simply asked
      // for again on the next pass.
      if (remaining > kLongestPause) remaining = kLongestPause;
    }
    if (remaining != 0) {
      std::uint32_t mode = getWaitMode();
      if (mode == kWaitModeYield) {
        nQWOSK100::tThreadUtility::yield();
      } else if (mode == kWaitModeSleep) {
        std::uint64_t pause = getSleepTime() < remaining ? getSleepTime() : remaining;
        std::int32_t code = status.code;
        nQWOSK100::tThreadUtility::sleep(static_cast<std::uint32_t>(pause), &code);
        if (code == kErrorWaitTimedOut) {
          // The time-out error of sleep becomes a warning here; clearing first drops any warning
          // held so far.
          clearStatus(status);
          return raise(status, kWarningWaitTimedOut);
        }
      }
    } else if (expiredOnce) {
      // The first expiry cleared the status, so a warning found here came later, from a refresh or
      // the sticky status, and is kept.
      if (status.code == 0) raise(status, kWarningWaitTimedOut);
      return;
    } else {
      // One more refresh after expiry: the data may have come while the last pause ran.
      clearStatus(status);
      expiredOnce = true;
    }
    // The copy must follow the refresh to pick up what it brought. The sticky status is merged
    // before the target test, so an abort is reported even when the target was reached.
    _refresh(status);
    current = readSlot();
    _mergeSticky(status);
    if (current.position >= target) return;
  }
}

// The counter is loaded and stored rather than incremented atomically, so only one thread may
// publish at a time, reset included. From counter 4, slot 1 is written and 5 makes it current;
// wrapping to 0 keeps the slots alternating.
void tBufferPosition::_publish(std::uint64_t position, std::uint64_t claimedEnd, std::int32_t code) {
  // The slot that is not current. Release stores: a reader that sees one of them also sees the counter
  // of the publication before, so a slot being rewritten always fails the reader's counter check.
  std::uint32_t sequence = _sequence.load(std::memory_order_relaxed);
  tSlot& slot = _slots[(sequence + 1) & 1];
  slot.position.store(position, std::memory_order_release);
  slot.auxiliary.store(claimedEnd, std::memory_order_release);
  slot.code.store(code, std::memory_order_release);
  _sequence.store(sequence + 1, std::memory_order_release);
}

// Publishes zeros as a new slot and lets the counter run on, so a reader in progress notices the
// change. The every-N observer and interval stay set.
void tBufferPosition::reset() {
  _publish(0, 0, 0);
  clearStickyStatus();
  clearEveryNRemainder();
}

void tBufferPosition::setEveryN(nQWWZTL100::iSchedulerAction* observer, std::uint64_t intervalInBytes,
                                std::uint64_t remainder) {
  _everyNInterval.store(intervalInBytes, std::memory_order_relaxed);
  _everyNRemainder.store(remainder, std::memory_order_relaxed);
  // Stored last with release order: setPosition loads the observer first, so one that sees it also
  // sees its interval and remainder.
  _everyNObserver.store(observer, std::memory_order_release);
}

std::int32_t tBufferPosition::postStickyStatus(std::int32_t code) {
  std::int32_t held = _closeCode.load(std::memory_order_acquire);
  // A failed exchange reloads `held`, so an error posted meanwhile ends the loop. Posting -7 over
  // 5 returns -7; over -5 it returns -5.
  while (held >= 0 && !_closeCode.compare_exchange_weak(held, code, std::memory_order_acq_rel)) {
  }
  return held < 0 ? held : code;
}

}  // namespace nQWMSL100
