/*
 * Exercises the position block through which a producer publishes its progress and a consumer
 * waits for it, together with the timer that bounds the wait. A producer calls setPosition with a
 * position, an auxiliary value and a status code; getPosition returns once the target is reached,
 * the producer ends the stream or the timer expires. Threaded tests check waking and untorn
 * copies, and single-threaded ones check status rules, interval counting and timer states. A timer
 * has to be reset and set before each wait that relies on it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "qwmsl/buffers/iSchedulerAction.h"
#include "qwmsl/buffers/iTimerTimeout.h"
#include "qwmsl/buffers/tBufferPosition.h"
#include "qwmsl/classes.h"
#include "qwmsl/tEmbeddedStatusStatusDescription.h"
#include "qwosku/sync.h"

namespace {

using nQWMSL100::_tPosition;
using nQWMSL100::tBufferPosition;
using nQWMSL100::tStreamTimerTimeout;
using nQWSDX100::tStatus2;

// The timer's code for its unit; the conversion table at the end uses the same numbers.
constexpr std::uint32_t kMilliseconds = 3;

class BufferPosition : public testing::Test {
 protected:
  void SetUp() override { nQWMSL100::startUp(); }
  void TearDown() override { nQWMSL100::shutDown(); }

  /// Arms the block's timer for `milliseconds` and starts waiting on it.
  void arm(std::uint64_t milliseconds) {
    std::int32_t code = 0;
    // Must come first, because setTimeout refuses a timer that is still running from an earlier
    // wait.
    timer.reset(&code);
    timer.setTimeout(milliseconds, kMilliseconds, &code);
    ASSERT_EQ(code, 0);
    // The block refers to the fixture's timer, so the test can query the same timer afterwards. A
    // test that never calls arm() has a block without a timer.
    block.setTimer(&timer);
  }

  tBufferPosition block;
  tStreamTimerTimeout timer;
};

struct tCountingUpdater : nQWMSL100::iBufferUpdater {
  void update(std::uint32_t kind, tStatus2&, std::uint64_t context) override {
    ++calls;
    lastKind = kind;
    lastContext = context;
  }
  int calls = 0;
  // Starts at a value the tests do not expect, so a call with kind 0 can be told from no call.
  std::uint32_t lastKind = 99;
  std::uint64_t lastContext = 0;
};

struct tRecordingAction : nQWWZTL100::iSchedulerAction {
  // Copies the number at once, as the pointer is only used during the call.
  void execute(std::uint64_t* count, std::uint64_t) override { counts.push_back(*count); }
  std::vector<std::uint64_t> counts;
};

TEST_F(BufferPosition, WaiterReturnsWhenAnotherThreadPublishesTheTarget) {
  // Far longer than the test needs; it only keeps a lost wake-up from hanging the run.
  arm(60'000);
  block.setWaitMode(nQWMSL100::kWaitModeYield);
  // Holds the producer back until the main thread is about to wait, so that publishing and waiting
  // overlap.
  std::atomic<bool> waiting{false};
  std::thread producer([&] {
    while (!waiting.load()) std::this_thread::yield();
    tStatus2 status;
    for (std::uint64_t position = 8; position <= 8000; position += 8)
      block.setPosition(position, position, 0, status);
    EXPECT_EQ(status.code, 0);
  });
  std::uint64_t position = 0, end = 0;
  tStatus2 peer, status;
  waiting = true;
  block.getPosition(position, end, peer, status, 8000, nQWMSL100::kPositionRefreshAndWait);
  producer.join();
  EXPECT_EQ(status.code, 0);
  // Exact and not just at least 8000, since the producer stops there.
  EXPECT_EQ(position, 8000u);
  EXPECT_EQ(peer.code, 0);
}

// Ties the three fields of a slot together so that a copy mixing two writes shows up. Position 5,
// for example, must come with auxiliary 16 and code 5.
TEST_F(BufferPosition, ReaderNeverSeesATornSlot) {
  std::atomic<bool> done{false};
  std::thread producer([&] {
    tStatus2 status;
    for (std::uint64_t position = 1; position <= 200'000; ++position)
      block.setPosition(position, position * 3 + 1, static_cast<std::int32_t>(position & 0x7FFF), status);
    done = true;
  });
  std::uint64_t last = 0, torn = 0, backwards = 0;
  while (!done.load()) {
    _tPosition copy = block.readSlot();
    // Nothing has been published yet, and the empty slot does not follow the formula: its
    // auxiliary would have to be 1.
    if (copy.position == 0) continue;
    if (copy.auxiliary != copy.position * 3 + 1 ||
        copy.code != static_cast<std::int32_t>(copy.position & 0x7FFF))
      ++torn;
    // Seeing the same position twice is fine; only a smaller one counts.
    if (copy.position < last) ++backwards;
    last = copy.position;
  }
  producer.join();
  EXPECT_EQ(torn, 0u);
  EXPECT_EQ(backwards, 0u);
  EXPECT_EQ(block.readSlot().position, 200'000u);
}

TEST_F(BufferPosition, ExpiredTimerEndsTheWaitWithTheTimeOutWarning) {
  for (std::uint32_t mode : {nQWMSL100::kWaitModeYield, nQWMSL100::kWaitModeSleep, 0u}) {
    // Armed anew for each mode, because the previous round left the timer expired.
    arm(20);
    block.setWaitMode(mode);
    block.setSleepTime(5);
    std::uint64_t position = 0, end = 0;
    tStatus2 peer, status;
    block.getPosition(position, end, peer, status, 64, nQWMSL100::kPositionRefreshAndWait);
    // The time-out is a positive code, a warning, and the position read so far is still returned.
    EXPECT_EQ(status.code, 50400) << mode;
    EXPECT_EQ(position, 0u);
    std::int32_t code = 0;
    EXPECT_TRUE(timer.hasExpired(&code));
  }
}

// A nonzero code published with a position ends the wait short of its target. The waiter's own
// status becomes 223800, while the producer's code 10 comes back separately in `peer`.
TEST_F(BufferPosition, ProducerThatEndsTheStreamEndsTheWait) {
  arm(60'000);
  block.setWaitMode(nQWMSL100::kWaitModeSleep);
  block.setSleepTime(1);
  std::atomic<bool> waiting{false};
  std::thread producer([&] {
    while (!waiting.load()) std::this_thread::yield();
    tStatus2 status;
    block.setPosition(16, 16, 0, status);
    block.setPosition(24, 24, 10, status);  // ends short of the target, with a status of its own
  });
  std::uint64_t position = 0, end = 0;
  tStatus2 peer, status;
  waiting = true;
  block.getPosition(position, end, peer, status, 1000, nQWMSL100::kPositionRefreshAndWait);
  producer.join();
  EXPECT_EQ(status.code, 223800);
  EXPECT_EQ(position, 24u);
  EXPECT_EQ(peer.code, 10);
}

TEST_F(BufferPosition, ReachedTargetReturnsAtOnceAndNoTimerMeansOneLastRefresh) {
  tCountingUpdater updater;
  block.setUpdater(&updater);
  block.setUpdaterCookie(77);
  tStatus2 status;
  block.setPosition(40, 40, 0, status);

  _tPosition current = block.readSlot();
  tStatus2 held;
  held.code = 5;  // a warning already held stays
  // The target equals the current position, so the call returns without asking the updater and
  // without touching the status.
  block._blockUntil(current, 40, held);
  EXPECT_EQ(held.code, 5);
  EXPECT_EQ(updater.calls, 0);

  tStatus2 waited;
  // One short of the target and with no timer set, the block asks the updater once, passing the
  // cookie as context, and then reports the time-out.
  block._blockUntil(current, 41, waited);
  EXPECT_EQ(waited.code, 50400);
  EXPECT_EQ(updater.calls, 1);
  EXPECT_EQ(updater.lastKind, 0u);
  EXPECT_EQ(updater.lastContext, 77u);
}

TEST_F(BufferPosition, ZeroTimeOutEndsAtOnceUnlessTheDataIsThere) {
  // A time-out of zero, not the lack of a timer.
  arm(0);
  tStatus2 status;
  block.setPosition(100, 100, 0, status);
  std::uint64_t position = 0, end = 0;
  tStatus2 peer, there, missing;
  block.getPosition(position, end, peer, there, 100, nQWMSL100::kPositionRefreshAndWait);
  EXPECT_EQ(there.code, 0);
  // The wait starts the timer, which a time-out of zero lets pass after one timebase step.
  block.getPosition(position, end, peer, missing, 101, nQWMSL100::kPositionRefreshAndWait);
  EXPECT_EQ(missing.code, 50400);
}

TEST_F(BufferPosition, StickyStatusIsReportedByEveryOperation) {
  // Returns the code in force afterwards, which is why the second post gives back the first error.
  EXPECT_EQ(block.postStickyStatus(-88710), -88710);
  EXPECT_EQ(block.postStickyStatus(-88709), -88710);  // an error already there stays
  std::uint64_t position = 0, end = 0;
  tStatus2 peer, read, written;
  block.getPosition(position, end, peer, read, 0, nQWMSL100::kPositionRefreshOnce);
  block.setPosition(8, 8, 0, written);
  EXPECT_EQ(read.code, -88710);
  EXPECT_EQ(written.code, -88710);
  // The refused setPosition published nothing, so the slot is still empty.
  EXPECT_EQ(block.readSlot().position, 0u);
  // Clears the sticky status, after which the block works again.
  block.reset();
  tStatus2 clear;
  block.setPosition(8, 8, 0, clear);
  EXPECT_EQ(clear.code, 0);
  EXPECT_EQ(block.readSlot().position, 8u);
}

// The observer is called once per setPosition with the number of whole intervals of 10 passed, and
// the rest is carried on. From 41, one is left over; 100 more make 101, so it hears 10 and keeps
// 1.
TEST_F(BufferPosition, EveryNObserverHearsWholeIntervalsOnce) {
  tRecordingAction action;
  block.setEveryN(&action, 10, 0);
  tStatus2 status;
  const struct {
    std::uint64_t position;
    std::vector<std::uint64_t> heard;
  } steps[] = {
      {4, {}},       // 4 left over
      {35, {3}},     // 4 + 31: three intervals in one call
      {39, {3}},     // 5 + 4: none
      {41, {3, 1}},  // the rest carries over
      {141, {3, 1, 10}},
  };
  for (const auto& [position, heard] : steps) {
    block.setPosition(position, position, 0, status);
    EXPECT_EQ(action.counts, heard) << position;
  }
  // 141 samples are 14 intervals, heard as 3 + 1 + 10, and 1 over.
  EXPECT_EQ(block.getEveryNRemainder(), 1u);
}

TEST_F(BufferPosition, TimerArmsOneStepLongerAndChecksItsState) {
  nQWOSK100::tPreciseTimerTimeout precise;
  std::int32_t code = 0;
  precise.stop(&code);
  EXPECT_EQ(code, -50006);
  // Cleared so that the next call is judged on its own and not with the earlier error still in
  // `code`.
  code = 0;
  precise.waitUntilExpired(&code);
  EXPECT_EQ(code, -50104);
  code = 0;
  precise.setTimeout(5, kMilliseconds, &code);
  precise.start(&code);
  EXPECT_EQ(code, 0);
  // The calls that must fail get a code variable of their own, leaving `code` at zero for the
  // checks that follow.
  std::int32_t again = 0;
  precise.start(&again);
  EXPECT_EQ(again, -50006);
  std::int32_t running = 0;
  precise.setTimeout(1, kMilliseconds, &running);
  EXPECT_EQ(running, -50006);
  // A time-out of 5 ms is armed one step longer, so up to 6 may remain.
  EXPECT_LE(precise.getRemaining(kMilliseconds, &code), 6u);
  precise.waitUntilExpired(&code);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(precise.hasExpired(&code));
  EXPECT_EQ(precise.getRemaining(kMilliseconds, &code), 0u);
  // The extra step makes sure that at least the full 5 ms have gone by.
  EXPECT_GE(precise.getElapsed(nQWOSK100::kTimerMicroseconds, &code), 5000u);
}

// Conversions to a larger unit round down, so 1999 milliseconds are 1 second. An unknown unit such
// as 9 returns the value unchanged, and a product too large for 64 bits stops at the maximum.
TEST(TimerUnits, ConvertBetweenEveryPair) {
  const struct {
    std::uint64_t value;
    std::uint32_t from, to;
    std::uint64_t expected;
  } cases[] = {
      {3, 3, 1, 3'000'000}, {1, 6, 3, 3'600'000}, {1999, 3, 4, 1},
      {90, 4, 5, 1},        {7, 2, 2, 7},         {1, 6, 0, 3'600'000'000'000'000},
      {5, 9, 3, 5},         {~0ull, 4, 0, ~0ull},  // saturates
  };
  for (const auto& [value, from, to, expected] : cases)
    EXPECT_EQ(nQWOSK100::tTimerUtility::convert(value, from, to), expected)
        << value << " " << from << "->" << to;
}

}  // namespace
