/*
 * Runs buffered input and output streams from end to end against a simulated producer or consumer.
 * Each test builds a road, adds one stream to it and reserves; an input is then started, while an
 * output is committed and prefilled before its start. Input is compared with the samples the
 * producer is known to make from index 0, output with the counting values that the write helper
 * sends. The other cases provoke time-outs, overwriting, finite ends, aborts and underruns, and
 * check the status code together with the samples that still came through. One test also watches
 * that a running read allocates nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <numeric>
#include <thread>

#include "qwmsl/buffers/tBufferPosition.h"
#include "qwmsrl/events/schedulerActions.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "road.h"
#include "support/allocations.h"
#include "support/simulatedSignal.h"

namespace {

using namespace streamroads;

/// The road's producer makes one channel of 32 bits over a raw range of 0 to 2^31 - 1.
std::vector<std::uint32_t> producedFrom(std::uint64_t first, std::size_t count) {
  return testsupport::producedWordsFrom(first, count);
}

// Gives first, first + 1 and so on, the same pattern that tBufferedOutput::write sends, so
// consumed samples can be compared directly.
std::vector<std::uint32_t> countingFrom(std::uint32_t first, std::size_t count) {
  std::vector<std::uint32_t> values(count);
  std::iota(values.begin(), values.end(), first);
  return values;
}

TEST(BufferedInputRoad, UnevenReadsOverManyLapsHaveNoGapAndNoRepeat) {
  // Both deployments: the second calls the kernel's buffer updater on every refresh and publication.
  for (std::uint32_t deployment : {0u, 2u}) {
    tRoad road;
    tBufferedInput input(road, {.bufferSamples = 2048, .rate = 5000, .deployment = deployment});
    road.reserve();
    input.start();
    ASSERT_EQ(road.status.code, 0);
    // One round of these counts is 1106 samples, which does not divide the 2048 of the buffer, so
    // the reads meet its end at varying places. The loop stops in the sixth round at 6633 samples,
    // after more than three laps.
    const std::uint64_t counts[] = {37, 1, 250, 99, 16, 700, 3};
    std::vector<std::uint32_t> got;
    for (std::size_t i = 0; got.size() < 3 * 2048; ++i) {
      tStatus2 status;
      input.read(counts[i % std::size(counts)], kNoLimit, got, status);
      ASSERT_EQ(status.code, 0) << "deployment " << deployment;
    }
    // Comparing the whole sequence from index 0 catches a lost sample as well as a repeated one.
    EXPECT_EQ(got, producedFrom(0, got.size())) << "deployment " << deployment;
    input.stop();
    EXPECT_EQ(road.status.code, 0);
  }
}

TEST(BufferedInputRoad, SamplesDroppedFromTheStreamShowWhereTheyWereLost) {
  tRoad road;
  // Room for far more than the read, so that a reader slowed by a busy machine is never lapped.
  tBufferedInput input(road, {.bufferSamples = 1 << 16, .rate = 100000});
  road.reserve();
  input.start();
  std::vector<std::uint32_t> got;
  tStatus2 status;
  input.read(3000, kNoLimit, got, status);
  ASSERT_EQ(status.code, 0);
  ASSERT_EQ(got, producedFrom(0, 3000));
  // A gap of a whole period keeps the sine's phase, but not the place in the producer's blocks.
  constexpr std::ptrdiff_t kLostAt = 517;
  for (std::ptrdiff_t lost : {1, 999, 1000}) {
    std::vector<std::uint32_t> gapped = got;
    // The stream itself loses nothing here. The loss is cut out of a good read, to prove that the
    // comparison used by the other tests would notice it.
    gapped.erase(gapped.begin() + kLostAt, gapped.begin() + kLostAt + lost);
    const std::vector<std::uint32_t> expected = producedFrom(0, gapped.size());
    // Samples before the cut still match and those after it are shifted, so the first difference
    // must lie exactly at the cut.
    const auto departure = std::mismatch(gapped.begin(), gapped.end(), expected.begin());
    EXPECT_EQ(departure.first - gapped.begin(), kLostAt) << lost << " lost";
  }
}

TEST(BufferedInputRoad, TooShortATimeOutReturnsTheSamplesPresent) {
  tRoad road;
  tBufferedInput input(road, {.rate = 1000});
  road.reserve();
  input.start();
  std::vector<std::uint32_t> got;
  tStatus2 first;
  // Without a limit, so the stream is known to be flowing before the short time-out is tried.
  input.read(10, kNoLimit, got, first);
  tStatus2 timedOut;
  // At 1000 samples a second, 500 take about half a second, far more than the 0.01 allowed. The
  // samples that did arrive are still appended to got, which the last comparison needs.
  const std::uint64_t returned = input.read(500, 0.01, got, timedOut);
  EXPECT_EQ(timedOut.code, -200284);
  EXPECT_LT(returned, 500u);
  // The stream goes on where the short read stopped.
  tStatus2 after;
  input.read(5, kNoLimit, got, after);
  EXPECT_EQ(after.code, 0);
  EXPECT_EQ(got, producedFrom(0, got.size()));
}

TEST(BufferedInputRoad, ALaggingReaderIsToldOfTheOverwrittenSamples) {
  tRoad road;
  tBufferedInput input(road, {.bufferSamples = 64, .rate = 100'000, .overwrite = true});
  road.reserve();
  input.start();
  // The reader has taken nothing yet. Once the producer is well past the 64 samples that fit, the
  // oldest unread ones are overwritten, and the first read has to report that.
  tStatus2 position;
  while (input.controller->getCurrentPosition(position) < 400) std::this_thread::yield();
  // Stopped, so that the producer does not rewrite the bytes under the reader while they are copied.
  road.control(input.producerID, 3);
  std::vector<std::uint32_t> got;
  tStatus2 status;
  input.read(8, kNoLimit, got, status);
  EXPECT_EQ(status.code, -200279);
}

TEST(BufferedInputRoad, AReadPastTheFiniteEndGetsWhatIsLeft) {
  tRoad road;
  tBufferedInput input(road, {.total = 100, .rate = 0});
  road.reserve();
  input.start();
  std::vector<std::uint32_t> got;
  tStatus2 first, past, after;
  EXPECT_EQ(input.read(60, kNoLimit, got, first), 60u);
  EXPECT_EQ(first.code, 0);
  // Of 100 samples 60 are gone, so a request for 60 gets the remaining 40 together with the error.
  // Callers must use the returned count even when the status has failed.
  EXPECT_EQ(input.read(60, kNoLimit, got, past), 40u);
  EXPECT_EQ(past.code, -200278);
  EXPECT_EQ(input.read(1, kNoLimit, got, after), 0u);
  EXPECT_EQ(after.code, -200278);
  EXPECT_EQ(got, producedFrom(0, 100));
  // Nothing is left, and the query says why: the producer has ended the stream.
  tStatus2 available;
  EXPECT_EQ(input.controller->getAvailableSamples(available), 0u);
  EXPECT_EQ(available.code, 223800);
}

TEST(BufferedInputRoad, EveryHundredSamplesFiresTenTimesOnAThousandThenDoneOnce) {
  tRoad road;
  tBufferedInput input(road, {.bufferSamples = 2048, .total = 1000, .rate = 10'000});
  nQWMSRL100::tSchedulerActionPrimitiveSettings2 events;
  events._linkedStreamPrimitiveID = input.streamID;
  // One event for each 100 samples, so 1000 samples make the ten that are expected below.
  events._intervalInSamples = 100;
  const std::uint32_t eventsID = road.allocate(kUserMode);
  road.add(eventsID, events, "nQWMSRL100::tSchedulerActionSupervisor", kUserMode);
  road.reserve();
  input.start();
  ASSERT_EQ(road.status.code, 0);
  std::uint64_t fired = 0;
  nQWHXT110::tSoftwareAction action;
  for (;;) {
    ASSERT_TRUE(road.nextAction(action));
    if (action.getEventType() != nQWHXT110::kEventSchedulerAction) break;
    EXPECT_EQ(action.getObserverID(), eventsID);
    // Adds up the data instead of counting actions, since one action may stand for several
    // intervals.
    fired += action.getData();
  }
  EXPECT_EQ(action.getEventType(), nQWHXT110::kEventDone);
  EXPECT_EQ(fired, 10u);
  // Nothing follows the done action, not even after the stop.
  input.stop();
  nQWOBK100::tLongStatus code = 0;
  auto* queue = nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamReadable>(road.runtime->queryInterface(
      nQWHXT110::iSoftwareActionStreamReadable::staticGetClass(code), road.status));
  tStatus2 waiting;
  // Waits with a time of 0, so an empty queue answers at once with 50400.
  queue->wait(0, waiting);
  EXPECT_EQ(waiting.code, 50400);
  std::vector<std::uint32_t> got;
  tStatus2 status;
  // The buffer of 2048 holds the whole acquisition, so its 1000 samples can still be read after
  // the stop.
  EXPECT_EQ(input.read(1000, kNoLimit, got, status), 1000u);
}

TEST(BufferedInputRoad, AnAbortFromAnotherThreadEndsABlockedReadAndTheStreamRunsAgain) {
  tRoad road;
  tBufferedInput input(road, {.bufferSamples = 1024, .rate = 1000});
  road.reserve();
  input.start();
  // The read block is shared with the kernel side and safe to watch from here; the stream is not.
  const nQWMSL100::tBufferPosition* readBlock = input.readBlock();
  std::atomic<std::int32_t> code{1};
  std::atomic<std::uint64_t> returned{0};
  // The thread uses its own vector and status and passes its results back through the atomics;
  // road.status stays with the main thread. A million samples at 1000 a second would take over a
  // quarter of an hour, so the abort is sure to find the read waiting.
  std::thread reader([&] {
    std::vector<std::uint32_t> got;
    tStatus2 status;
    returned = input.read(1'000'000, kNoLimit, got, status);
    code = status.code;
  });
  // The read position moves once the read is under way, a quarter of the buffer at a time.
  while (readBlock->readSlot().position < 256 * 4) std::this_thread::yield();
  tStatus2 aborting;
  road.runtime->abort(aborting);
  // Joined before the results are checked, and before the variables captured by reference go out
  // of scope.
  reader.join();
  EXPECT_EQ(code.load(), -88710);
  EXPECT_LT(returned.load(), 1'000'000u);

  // Reserves on the runtime directly, because the primitives are already deployed and the road's
  // change list is spent. The new start then counts from sample 0 again.
  road.runtime->reserve(road.status);
  input.start();
  ASSERT_EQ(road.status.code, 0);
  std::vector<std::uint32_t> got;
  tStatus2 again;
  EXPECT_EQ(input.read(20, kNoLimit, got, again), 20u);
  EXPECT_EQ(again.code, 0);
  EXPECT_EQ(got, producedFrom(0, 20));
}

/// Takes each block where the transfer strategy finds it, and notes whether it lay in the stream's buffer.
class tInPlaceScaling final : public nQWMSRL100::tScalingStrategy {
 public:
  // Owns neither pointer. The size is in bytes, and the destination must have room for the largest
  // read made with this object.
  tInPlaceScaling(const std::uint8_t* buffer, std::uint64_t size, double* destination)
      : tScalingStrategy(nQWMSRL100::kFormatF64), _buffer(buffer), _size(size), _destination(destination) {}
  // There is one channel, hence raw[0]. The start is the block's offset within the current read,
  // so successive blocks land one behind the other.
  void scale(std::uint64_t, std::uint64_t start, std::uint64_t count, const std::vector<std::uint8_t*>& raw,
             const std::vector<std::uint32_t>&, tStatus2&) override {
    const std::uint8_t* block = raw[0];
    // A block that ends exactly at the buffer's end still counts as inside.
    if (block < _buffer || block + count * 4 > _buffer + _size) ++outside;
    for (std::uint64_t i = 0; i < count; ++i) {
      std::uint32_t value;
      // Copies the bytes, so the block needs no particular alignment.
      std::memcpy(&value, block + 4 * i, 4);
      _destination[start + i] = value;
    }
    ++blocks;
  }
  int blocks = 0, outside = 0;

 private:
  const std::uint8_t* _buffer;
  std::uint64_t _size;
  double* _destination;
};

TEST(BufferedInputRoad, AReadOfARunningStreamAllocatesNothingAndScalesOutOfTheBuffer) {
  tRoad road;
  tBufferedInput input(road, {.bufferSamples = 4096, .rate = 20'000});
  road.reserve();
  input.start();
  const tBufferedInput::tDescription buffer = input.describe();
  ASSERT_EQ(buffer.size, 4096u * 4);
  std::vector<double> values(700);
  tInPlaceScaling scaling(buffer.start, buffer.size, values.data());
  tStatus2 timing;
  // Set by hand, because tBufferedInput::read, which normally does it, would allocate its own
  // vectors and spoil the count.
  input.controller->setTimeout(kNoLimit, timing);
  tStatus2 warmUp;
  // Lets whatever is allocated on first use happen before the watch begins. It also consumes
  // samples 0 to 99, which is why the expected values start at 100.
  input.strategy->readScaled(100, scaling, nullptr, warmUp);

  tStatus2 status;
  std::uint64_t read = 0;
  {
    nTest::tAllocationWatch watch;
    read = input.strategy->readScaled(700, scaling, nullptr, status);
    EXPECT_EQ(watch.count, 0u);
  }
  EXPECT_EQ(read, 700u);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(scaling.outside, 0);
  // The count includes the warm-up, so each of the two reads contributes at least one block.
  EXPECT_GE(scaling.blocks, 2);  // a chunk never crosses the buffer's end
  const std::vector<std::uint32_t> expected = producedFrom(100, values.size());
  // A double holds each 32-bit integer exactly, so plain equality is right here.
  for (std::size_t i = 0; i < values.size(); ++i) ASSERT_EQ(values[i], double(expected[i])) << i;
}

TEST(BufferedOutputRoad, PrefilledStartedAndRefilledBytesReachTheConsumerInOrderAlsoAfterARestart) {
  tRoad road;
  tBufferedOutput output(road, 512, 2000);
  road.reserve();
  output.commit();
  ASSERT_EQ(road.status.code, 0);
  // The consumer's record carries on over the restart, so the second run is compared from where
  // the first one ended.
  std::size_t before = 0;
  for (int run = 0; run < 2; ++run) {
    tStatus2 prefill;
    // Fills the buffer completely before the start, because the consumer begins to drain it
    // straight away.
    EXPECT_EQ(output.write(0, 512, 0, prefill), 512u);
    ASSERT_EQ(prefill.code, 0);
    output.start();
    ASSERT_EQ(road.status.code, 0);
    for (std::uint32_t next = 512; next < 1000; next += 61) {
      tStatus2 refill;
      // The 488 samples left are exactly eight writes of 61. The minimum keeps the last write from
      // passing 1000 if these numbers change.
      const std::uint32_t count = std::min<std::uint32_t>(61, 1000 - next);
      EXPECT_EQ(output.write(next, count, kNoLimit, refill), count);
      ASSERT_EQ(refill.code, 0) << "run " << run;
    }
    while (output.consumed().size() < before + 1000) std::this_thread::yield();
    output.stop();
    ASSERT_EQ(road.status.code, 0);
    std::vector<std::uint32_t> all = output.consumed();
    std::vector<std::uint32_t> drained(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    EXPECT_EQ(drained, countingFrom(0, 1000)) << "run " << run;
    before = all.size();
  }
}

TEST(BufferedOutputRoad, ALongRunKeepsOnlyTheMostRecentBytesItDrainedAndCountsThemAll) {
  // At rate 0 every frame is due at once: 64 MiB of regenerated samples are drained within a second.
  constexpr std::uint64_t kTotal = std::uint64_t{1} << 24, kBuffer = 512;
  tRoad road;
  tBufferedOutput output(road, kBuffer, 0, kTotal, true);
  road.reserve();
  output.commit();
  tStatus2 prefill;
  // The one write of this test; with regeneration allowed, the consumer goes round these 512
  // samples until the total is reached.
  ASSERT_EQ(output.write(0, kBuffer, 0, prefill), kBuffer);
  output.start();
  ASSERT_EQ(road.status.code, 0);
  nQWHXT110::tSoftwareAction action;
  ASSERT_TRUE(road.nextAction(action));
  EXPECT_EQ(action.getEventType(), nQWHXT110::kEventDone);
  EXPECT_EQ(output.consumedByteCount(), kTotal * 4);
  const std::vector<std::uint32_t> kept = output.consumed();
  ASSERT_EQ(kept.size() * 4, nQWMSRL100::iPacedConsumer::kKeptConsumedBytes);
  // The kept samples are the run's last ones: the written buffer generated over and over.
  const std::uint64_t first = kTotal - kept.size();
  // Sample n of the run carries n modulo 512, so sample 513 is a 1 again. Here first + i is the
  // sample's place in the whole run.
  for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i], (first + i) % kBuffer) << i;
}

TEST(BufferedOutputRoad, AnUnderrunIsReported) {
  tRoad road;
  tBufferedOutput output(road, 64, 10'000);
  road.reserve();
  output.commit();
  tStatus2 prefill;
  // At 10,000 samples a second these 64 last 6.4 milliseconds, and the generation has no end, so
  // the underrun follows soon after the start.
  output.write(0, 64, 0, prefill);
  output.start();
  ASSERT_EQ(road.status.code, 0);
  // Nothing more is written: the consumer catches up with the unwritten data.
  nQWHXT110::tSoftwareAction action;
  ASSERT_TRUE(road.nextAction(action));
  EXPECT_EQ(action.getEventType(), nQWHXT110::kEventStatus);
  EXPECT_EQ(action.getStatus().code, -200289);
  tStatus2 late;
  output.write(64, 8, kNoLimit, late);
  EXPECT_EQ(late.code, -200289);
  // Exactly the written samples were taken; the consumer did not run on into old buffer contents.
  EXPECT_EQ(output.consumed(), countingFrom(0, 64));
}

TEST(BufferedOutputRoad, AWritePastTheEndOfAFinishedGenerationIsRefused) {
  tRoad road;
  // The total equals the prefill, so the same 64 samples now end in a done event instead of an
  // underrun.
  tBufferedOutput output(road, 64, 10'000, 64);
  road.reserve();
  output.commit();
  tStatus2 prefill;
  output.write(0, 64, 0, prefill);
  output.start();
  nQWHXT110::tSoftwareAction action;
  ASSERT_TRUE(road.nextAction(action));
  EXPECT_EQ(action.getEventType(), nQWHXT110::kEventDone);
  tStatus2 late;
  EXPECT_EQ(output.write(64, 8, kNoLimit, late), 0u);
  EXPECT_EQ(late.code, -200288);
  EXPECT_EQ(output.consumed(), countingFrom(0, 64));
}

}  // namespace
