// A continuous acquisition read over several laps of a small buffer.

#include <atomic>
#include <thread>

#include "fixture.h"
#include "support/simulatedSignal.h"

namespace taskroads {
namespace {

using ContinuousRead = tTaskRoad;

/// The position of the reader's next sample, refreshed.
std::uint64_t refreshed(nQWMEL200::tAttribute<std::uint64_t>& attribute, tStatus2& status) {
  // Reading the coerced value alone would give what an earlier retrieval left there, so the
  // retrieval comes first.
  attribute._invokeRetrievalStrategy(status);
  return attribute.getCoercedValue();
}

TEST_F(ContinuousRead, UnevenReadsOverSeveralLapsFollowTheSignalWithoutGapOrRepeat) {
  addChannel(u"First", u"Dev1/ai0", status);
  addChannel(u"Second", u"Dev1/ai1", status);
  setSampleClock(10123, 1000, 2000.0);
  set(bufferAttribute(6252), 400, status);
  task->start(status);
  ASSERT_EQ(status.code, 0) << where(status);

  tSSTimeAbsolute previousStart{};
  std::uint64_t previousCount = 0;
  std::uint64_t total = 0;
  // The first two reads end exactly on the lap boundary, 130 + 270 = 400. The reads of 499 and 402
  // ask for more than the buffer of 400 holds, so they must gather samples while the acquisition
  // goes on.
  for (std::uint64_t count : {130u, 270u, 310u, 1u, 499u, 77u, 333u, 402u, 250u, 228u}) {
    tAttributesSeen seen;
    const tSamples samples = read(count, status, &seen);
    ASSERT_EQ(status.code, 0) << where(status) << " after " << total;
    ASSERT_EQ(samples.count, count);
    // The expected value is computed from the sample's number since the start, total + i, so one
    // lost or repeated sample shifts the comparison for what follows.
    for (std::uint32_t channel = 0; channel < 2; ++channel)
      for (std::uint64_t i = 0; i < count; ++i)
        ASSERT_NEAR(samples.at(channel, i), testsupport::producedVolts(total + i, channel, 2), 1e-9)
            << channel << " at " << total + i;
    ASSERT_EQ(seen.starts.size(), 2u);
    EXPECT_EQ(seen.starts[0], seen.starts[1]);
    const double interval = seen.intervals[0].toSeconds();
    // At 2000 samples per second, two samples lie 1 / 2000 = 5e-4 seconds apart.
    EXPECT_NEAR(interval, 5e-4, 1e-12);
    // The first read has no predecessor to measure from. The second must start 130 * 5e-4 = 0.065
    // seconds after the first.
    if (total) {
      EXPECT_NEAR((seen.starts[0] - previousStart).toSeconds(), previousCount * interval, 1e-9)
          << "after " << total;
    }
    previousStart = seen.starts[0];
    previousCount = count;
    // Advanced only after the checks, which need the number of samples read before this pass.
    total += count;
  }
  // The ten counts add up to 2500, just over six laps of 400.
  EXPECT_GE(total, 6u * 400u);
}

// Unlike a finite run, whose last read takes the task back to state 1, this one stays in state 4
// until it is stopped.
TEST_F(ContinuousRead, AReadStartsTheTaskAndLeavesItRunning) {
  addChannel(u"First", u"Dev1/ai0", status);
  setSampleClock(10123, 1000, 10000.0);
  EXPECT_EQ(read(100, status).count, 100u);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(), 4u);
  task->stop(status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(), 1u);
}

/// Tells when a read has delivered its first samples.
class tSignallingSink final : public nQWMSRL100::tNoninterleavedInputScalingStrategy<double> {
 public:
  tSignallingSink() : tNoninterleavedInputScalingStrategy(nQWMSRL100::kFormatF64) {}
  // Runs on the thread that reads, and the flag is raised after the base class has scaled, so
  // whoever sees it knows that a first piece was handled.
  void scale(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
             const std::vector<std::uint8_t*>& rawData, const std::vector<std::uint32_t>& bytesPerSample,
             tStatus2& status) override {
    tNoninterleavedInputScalingStrategy::scale(samplesPerChannel, start, count, rawData, bytesPerSample,
                                               status);
    delivered = true;
  }
  // Atomic because one thread sets it while another polls it. It is never lowered, so a sink can
  // announce only one read.
  std::atomic<bool> delivered{false};
};

TEST_F(ContinuousRead, AnAbortFromAnotherThreadEndsABlockedReadAndTheTaskRunsAgain) {
  addChannel(u"First", u"Dev1/ai0", status);
  setSampleClock(10123, 1000, 100.0);
  set(bufferAttribute(6252), 40, status);
  task->start(status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The read waits for a hundred seconds of samples; the abort comes once it has received some.
  tSignallingSink sink;
  // Room for the full count of the one channel, as the sink writes through a bare pointer.
  std::vector<double> values(10000);
  sink.setDestination(values.data());
  std::thread aborter([&] {
    while (!sink.delivered) std::this_thread::yield();
    // The abort gets a status of its own, since the reading thread is using `blocked` at the same
    // time.
    tStatus2 aborting;
    task->abort(aborting);
    EXPECT_EQ(aborting.code, 0) << where(aborting);
  });
  tStatus2 blocked;
  std::uint64_t count = 0;
  reader().read(0, 10000, sink, count, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                blocked);
  // Must come before the results are judged and the captured locals go away; a std::thread
  // destroyed while joinable ends the program.
  aborter.join();
  EXPECT_TRUE(blocked.code == -88709 || blocked.code == -88710) << blocked.code << " " << where(blocked);
  EXPECT_LT(count, 10000u);

  // The next step finds the task verified; a new run starts, reads and stops.
  task->start(status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The fixture's status is still usable here because the aborted read reported into `blocked`.
  EXPECT_EQ(read(2, status).count, 2u);
  task->stop(status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(), 1u);
}

TEST_F(ContinuousRead, ATimeOutTooShortReturnsWhatIsThere) {
  addChannel(u"First", u"Dev1/ai0", status);
  setSampleClock(10123, 1000, 10.0);
  task->start(status);
  set(readerAttribute<double>(4644), 0.0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // Fifty samples at 10 per second take five seconds, so a time-out of zero cannot deliver them
  // all.
  tStatus2 early;
  const tSamples samples = read(50, early);
  EXPECT_EQ(early.code, -200284);
  EXPECT_LT(samples.count, 50u);
  auto* position = readerAttribute<std::uint64_t>(4641);
  // Samples handed out along with the error count as read: the position moves by just that many.
  EXPECT_EQ(refreshed(*position, status), samples.count);
}

TEST_F(ContinuousRead, AReaderThatFallsALapBehindIsTold) {
  addChannel(u"First", u"Dev1/ai0", status);
  setSampleClock(10123, 1000, 10000.0);
  set(bufferAttribute(6252), 200, status);
  task->start(status);
  ASSERT_EQ(status.code, 0) << where(status);
  read(10, status);
  // The wait below ends at 410 acquired samples: the 10 already read plus two laps of 200. By then
  // sample 10, the next to be read, has been overwritten.
  auto* acquired = readerAttribute<std::uint64_t>(6442);
  ASSERT_TRUE(acquired);
  while (refreshed(*acquired, status) < 10 + 2 * 200 && status.code == 0) std::this_thread::yield();
  tStatus2 behind;
  read(10, behind);
  EXPECT_EQ(behind.code, -200279);
}

}  // namespace
}  // namespace taskroads
