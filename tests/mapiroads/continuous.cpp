// Reads of running tasks through the handle's reader expert: a continuous acquisition over several laps
// of its buffer, and the reads that come too early, too late or after the end.

#include <algorithm>
#include <cmath>
#include <thread>

#include "fixture.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/buffers/bufferAttributes.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "refusals.h"
#include "support/englishReport.h"
#include "support/simulatedSignal.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

/// A continuous task of the channels, running with an input buffer of `buffer` samples per channel.
tTask* runContinuously(tMeasurementRoad& road, const char16_t* channels, double rate, std::uint64_t buffer,
                       tStatus2& status) {
  tTask* task = road.createTask(u"Continuous");
  road.addVoltageChannels(task, channels, status);
  tMeasurementRoad::clock(task, rate, 0, status);
  MAPIInputBufferConfig(task, buffer, status);
  MAPIControl(task, kControlStart, status);
  return task;
}

TEST_F(MeasurementRoad, UnevenReadsOverSeveralLapsOfTheBufferFollowTheSignalWithoutGapOrRepeat) {
  constexpr std::uint64_t kBuffer = 500;
  tTask* task = runContinuously(*this, u"Dev1/ai0:1", 2000.0, kBuffer, status);
  ASSERT_EQ(status.code, 0) << where(status);

  std::uint64_t total = 0, previousCount = 0;
  tSSTimeAbsolute previousStart{};
  for (std::uint64_t count : {130u, 270u, 310u, 1u, 499u, 77u, 333u, 402u, 250u, 228u, 61u, 439u}) {
    tReadTiming timing;
    const tSamples samples = read(task, count, status, &timing);
    ASSERT_EQ(status.code, 0) << where(status) << " after " << total;
    ASSERT_EQ(samples.count, count);
    for (std::uint32_t channel = 0; channel < 2; ++channel)
      for (std::uint64_t sample = 0; sample < count; ++sample)
        ASSERT_NEAR(samples.at(channel, sample), signalAt(total + sample, channel, 2), 1e-9)
            << channel << " at " << total + sample;
    EXPECT_NEAR(timing.interval.toSeconds(), 1.0 / 2000.0, 1e-12);
    if (total) {
      EXPECT_NEAR((timing.start - previousStart).toSeconds(), previousCount * timing.interval.toSeconds(),
                  1e-9)
          << "after " << total;
    }
    previousStart = timing.start;
    previousCount = count;
    total += count;
  }
  EXPECT_GT(total, 5 * kBuffer);
  MAPIControl(task, kControlStop, status);
  destroy(task);
}

TEST_F(MeasurementRoad, ATimeOutTooShortReturnsTheSamplesThatArePresent) {
  tTask* task = runContinuously(*this, u"Dev1/ai0", 100.0, 1000, status);
  setReadTimeout(task, 0.0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 early;
  const tSamples present = read(task, 50, early);
  EXPECT_EQ(early.code, -200284);
  ASSERT_LT(present.count, 50u);
  for (std::uint64_t sample = 0; sample < present.count; ++sample)
    EXPECT_NEAR(present.at(0, sample), signalAt(sample), 1e-9) << sample;

  // The next read goes on from the samples that the short one took.
  setReadTimeout(task, 10.0, status);
  const tSamples next = read(task, 5, status);
  ASSERT_EQ(next.count, 5u) << where(status);
  EXPECT_NEAR(next.at(0, 0), signalAt(present.count), 1e-9);
  MAPIControl(task, kControlStop, status);
  destroy(task);
}

// A read of samples that are gone, or that lie before the first one, counts none, leaves the caller's
// array as it was and names its task, as the other reads that cannot deliver do.
TEST_F(MeasurementRoad, AReadOfSamplesThatAreGoneOrNeverWereCountsNoneAndNamesItsTask) {
  constexpr std::uint64_t kBuffer = 200, kAsked = 50;
  constexpr double kUntouched = 12345.0;
  constexpr std::int32_t kFromFirstSample = 10424;
  const struct {
    const char* what;
    std::int32_t relativeTo;  ///< 0: the current read position
    std::int64_t offset;
    std::int32_t code;
  } cases[] = {
      {"the reader fell a lap behind", 0, 0, -200279},
      {"before the first sample", kFromFirstSample, -5, -200277},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    tTask* task = runContinuously(*this, u"Dev1/ai0:1", 10000.0, kBuffer, status);
    read(task, 10, status);
    while (acquired(task, status) < 10 + 2 * kBuffer && status.code == 0) std::this_thread::yield();
    if (row.relativeTo) {
      auto* relativeTo = castToI32Attribute(getReadAttributePtr(*task, 6410, status), nullptr);
      auto* offset =
          nQWOBK100::classCast<nQWMEL200::tAttribute<std::int64_t>>(getReadAttributePtr(*task, 6411, status));
      ASSERT_TRUE(relativeTo && offset) << where(status);
      relativeTo->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, row.relativeTo, status);
      offset->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, row.offset, status);
    }
    ASSERT_EQ(status.code, 0) << where(status);
    std::vector<double> values(2 * kAsked, kUntouched);
    nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
    volts.setDestination(values.data());
    std::uint64_t count = 77;
    tStatus2 refused;
    task->getReaderExpert(status)->read(
        0, kAsked, volts, count, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), refused);
    EXPECT_EQ(refused.code, row.code) << where(refused);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(values, std::vector<double>(2 * kAsked, kUntouched));
    const std::string report = nTest::englishReport(refused);
    EXPECT_NE(report.find("Task: Continuous\n"), std::string::npos) << report;
    MAPIControl(task, kControlStop, status);
    destroy(task);
  }
}

TEST_F(MeasurementRoad, AReaderThatFallsALapBehindIsTold) {
  constexpr std::uint64_t kBuffer = 200;
  tTask* task = runContinuously(*this, u"Dev1/ai0", 10000.0, kBuffer, status);
  read(task, 10, status);
  ASSERT_EQ(status.code, 0) << where(status);
  while (acquired(task, status) < 10 + 2 * kBuffer && status.code == 0) std::this_thread::yield();
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 behind;
  read(task, 10, behind);
  EXPECT_EQ(behind.code, -200279);
  MAPIControl(task, kControlStop, status);
  destroy(task);
}

// A finite run longer than its buffer goes on while nobody reads: what it overwrote is gone, and a read of
// it is told so at once rather than that it timed out.
TEST_F(MeasurementRoad, AReadOfAFiniteRunThatOverranItsBufferIsToldTheSamplesAreGone) {
  constexpr std::uint64_t kRun = 1000, kBuffer = 100;
  tTask* task = createTask(u"Finite");
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 20000.0, kRun, status);
  MAPIInputBufferConfig(task, kBuffer, status);
  MAPIControl(task, kControlStart, status);
  MAPIWaitUntilDone(task, 10.0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(acquired(task, status), kRun);
  for (const std::uint64_t asked : {kRun, std::uint64_t{10}}) {
    tStatus2 gone;
    const tSamples none = read(task, asked, gone);
    EXPECT_EQ(gone.code, -200279) << asked;
    EXPECT_EQ(none.count, 0u);
  }
  MAPIControl(task, kControlStop, status);
  destroy(task);
}

// A clocked input always streams through its buffer, so a buffer that holds no sample cannot run: the task
// verifies, but its commit or start is refused naming the setting and holds nothing, and the task runs once
// the buffer has a size.
TEST_F(MeasurementRoad, AnInputBufferOfNoSamplesIsRefusedWhenTheTaskIsCommitted) {
  for (const std::uint64_t run : {std::uint64_t{0}, std::uint64_t{100}}) {
    SCOPED_TRACE(run ? "finite" : "continuous");
    tTask* task = createTask(u"Unbuffered");
    addVoltageChannels(task, u"Dev1/ai0:1", status);
    clock(task, 10000.0, run, status);
    MAPIInputBufferConfig(task, 0, status);
    MAPIControl(task, kControlVerify, status);
    ASSERT_EQ(status.code, 0) << where(status);
    for (const std::uint32_t action : {kControlCommit, kControlStart}) {
      tStatus2 refused;
      MAPIControl(task, action, refused);
      expectRefused(refused, -200077, {"Buffer size asked for: 0", "Minimum value: 1", "Task: Unbuffered"});
      EXPECT_EQ(state(task), nQWMAS100::kTaskVerified) << action;
    }
    // The refused reserve held no channel: another task takes them.
    tTask* other = createTask(u"Other");
    addVoltageChannels(other, u"Dev1/ai0:1", status);
    clock(other, 10000.0, 100, status);
    MAPIControl(other, kControlCommit, status);
    ASSERT_EQ(status.code, 0) << where(status);
    destroy(other);

    MAPIInputBufferConfig(task, 500, status);
    MAPIControl(task, kControlStart, status);
    const tSamples samples = read(task, 50, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(samples.count, 50u);
    for (std::uint64_t sample = 0; sample < samples.count; ++sample)
      EXPECT_NEAR(samples.at(1, sample), signalAt(sample, 1, 2), 1e-9) << sample;
    MAPIControl(task, kControlStop, status);
    destroy(task);
  }
}

TEST_F(MeasurementRoad, AReadPastTheEndOfAFiniteRunIsRefused) {
  tTask* task = createTask(u"Finite");
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 10000.0, 100, status);
  MAPIControl(task, kControlStart, status);
  const tSamples all = read(task, 100, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(all.count, 100u);
  tStatus2 past;
  const tSamples none = read(task, 1, past);
  EXPECT_EQ(past.code, -200278);
  EXPECT_EQ(none.count, 0u);
  MAPIControl(task, kControlStop, status);
  destroy(task);
}

// Two threads that read one running task take turns: each read is a run of the signal of its own, the
// runs of both threads together hold every sample once, and each thread's runs follow each other.
TEST_F(MeasurementRoad, TwoThreadsReadingOneTaskShareItsSamplesWithoutOverlapOrGap) {
  constexpr std::uint64_t kPerRead = 25, kReads = 20;
  tTask* task = runContinuously(*this, u"Dev1/ai0", 4000.0, 4 * kPerRead * kReads, status);
  setReadTimeout(task, 10.0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  struct tRun {
    double start, interval;
    tSamples samples;
    std::int32_t code;
  };
  std::vector<tRun> runs[2];
  auto reader = [&](std::vector<tRun>& into) {
    for (std::uint64_t i = 0; i < kReads; ++i) {
      tStatus2 own;
      tReadTiming timing;
      tSamples samples = read(task, kPerRead, own, &timing);
      into.push_back({timing.start.toSeconds(), timing.interval.toSeconds(), std::move(samples), own.code});
    }
  };
  std::thread other(reader, std::ref(runs[1]));
  reader(runs[0]);
  other.join();
  MAPIControl(task, kControlStop, status);
  destroy(task);

  std::vector<const tRun*> all;
  for (const auto& thread : runs) {
    for (std::size_t i = 0; i < thread.size(); ++i) {
      ASSERT_EQ(thread[i].code, 0) << "read " << i;
      ASSERT_EQ(thread[i].samples.count, kPerRead) << "read " << i;
      EXPECT_NEAR(thread[i].interval, 1.0 / 4000.0, 1e-12) << "read " << i;
      if (i) {
        EXPECT_GT(thread[i].start, thread[i - 1].start) << "read " << i;
      }
      all.push_back(&thread[i]);
    }
  }
  const double interval = 1.0 / 4000.0;
  std::sort(all.begin(), all.end(), [](const tRun* a, const tRun* b) { return a->start < b->start; });
  const double first = all.front()->start;
  std::uint64_t next = 0;
  for (const tRun* run : all) {
    const auto position = static_cast<std::uint64_t>(std::llround((run->start - first) / interval));
    ASSERT_EQ(position, next) << "a read began at sample " << position;
    for (std::uint64_t sample = 0; sample < kPerRead; ++sample)
      ASSERT_NEAR(run->samples.at(0, sample), signalAt(position + sample), 1e-9) << position + sample;
    next += kPerRead;
  }
  EXPECT_EQ(next, 2 * kPerRead * kReads);
}

}  // namespace
}  // namespace mapiroads
