// A task of two voltage channels read on demand.

#include <set>

#include "fixture.h"

namespace taskroads {
namespace {

using OnDemandRead = tTaskRoad;

// Both bounds are inclusive, so -10.0 and 10.0 pass. An empty set of values passes too, which is
// why the tests check the sample count beside it.
bool withinRange(const tSamples& samples) {
  for (double value : samples.values)
    if (value < -10.0 || value > 10.0) return false;
  return true;
}

TEST_F(OnDemandRead, StepsThroughTheLifeCycleAndReadsBothChannelsWithinTheirRange) {
  addChannel(u"First", u"Dev1/ai0", status);
  addChannel(u"Second", u"Dev1/ai1", status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The rows run in order on the same task, each expecting the state its step leaves behind: 1
  // after verify, up to 4 after start.
  const struct {
    void (nQWMAS100::iTask::*step)(tStatus2&);
    std::uint32_t state;
  } steps[] = {
      {&nQWMAS100::iTask::verify, 1},
      {&nQWMAS100::iTask::reserve, 2},
      {&nQWMAS100::iTask::commit, 3},
      {&nQWMAS100::iTask::start, 4},
  };
  for (const auto& [step, expected] : steps) {
    (task->*step)(status);
    ASSERT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(state(), expected);
  }
  // Three reads of two channels give six values. Two constant channels would leave 2 distinct
  // values here, and two channels that agree at each read at most 3, so more than 3 shows that the
  // values change and the channels differ.
  std::set<double> seen;
  for (int i = 0; i < 3; ++i) {
    const tSamples samples = read(1, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(samples.channels, 2u);
    ASSERT_EQ(samples.count, 1u);
    EXPECT_TRUE(withinRange(samples));
    seen.insert(samples.values.begin(), samples.values.end());
    // A task started by its caller stays running between reads.
    EXPECT_EQ(state(), 4u);
  }
  EXPECT_GT(seen.size(), 3u);
  task->stop(status);
  EXPECT_EQ(status.code, 0) << where(status);
  // Commit was asked for: the stop goes back to it.
  EXPECT_EQ(state(), 3u);
  task->uncommit(status);
  EXPECT_EQ(state(), 2u);
  task->unreserve(status);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(OnDemandRead, EachReadOfAnUnstartedTaskStartsAndStopsIt) {
  addChannel(u"First", u"Dev1/ai0", status);
  addChannel(u"Second", u"Dev1/ai1", status);
  // The state the read should find: 0 on the fresh task, then 1, because the first read's stop
  // goes back to verified and not to 0. It serves the failure message alone.
  for (std::uint32_t before : {0u, 1u}) {
    const tSamples samples = read(1, status);
    ASSERT_EQ(status.code, 0) << where(status) << " after state " << before;
    EXPECT_EQ(samples.count, 1u);
    EXPECT_TRUE(withinRange(samples));
    EXPECT_EQ(state(), 1u);
  }
  // A task reserved by its caller goes back to reserved after each read.
  task->reserve(status);
  read(1, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(), 2u);
}

TEST_F(OnDemandRead, StepsRefusedWhileRunningLeaveTheStopWhereTheCallerAskedForIt) {
  addChannel(u"First", u"Dev1/ai0", status);
  // Commit is left out on purpose: start passes through it unasked, so the stop below goes back to
  // 2 and not to 3.
  task->reserve(status);
  task->start(status);
  ASSERT_EQ(status.code, 0) << where(status);
  for (auto step : {&nQWMAS100::iTask::verify, &nQWMAS100::iTask::reserve, &nQWMAS100::iTask::commit}) {
    // A status of its own for each refusal, so that status stays at 0 for the stop that follows.
    tStatus2 refused;
    (task->*step)(refused);
    EXPECT_EQ(refused.code, -200479);
    EXPECT_EQ(state(), 4u);
  }
  task->stop(status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(), 2u);
}

TEST_F(OnDemandRead, ChannelsRemovedAndAddedBetweenReadsLeaveAndJoinTheRead) {
  addChannel(u"First", u"Dev1/ai0", status);
  addChannel(u"Second", u"Dev1/ai1", status);
  EXPECT_EQ(read(1, status).channels, 2u);
  part<nQWMAS100::iChannelManager>()->removeChannel(tCaseInsensitiveWString(u"First"), status);
  EXPECT_EQ(read(1, status).channels, 1u);
  addChannel(u"Third", u"Dev1/ai2", status);
  const tSamples samples = read(1, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(samples.channels, 2u);
  nQWMSEL200::tChannelNames names;
  reader().getChannelNames(0, names, status);
  // The remaining channel moves up to the first place and the new one joins behind it.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].str(), u"Second");
  EXPECT_EQ(names[1].str(), u"Third");
}

TEST_F(OnDemandRead, ClockedTimingSetAfterwardsSwitchesTheTaskToItsBuffer) {
  addChannel(u"First", u"Dev1/ai0", status);
  addChannel(u"Second", u"Dev1/ai1", status);
  read(1, status);
  // The two reads of 50 use up the 100 given here. After the first the task is still running (4);
  // after the second it has gone back to 1 by itself.
  setSampleClock(10178, 100, 10000.0);
  EXPECT_EQ(read(50, status).count, 50u);
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(read(50, status).count, 50u);
  EXPECT_EQ(state(), 1u);
  set(timing<std::int32_t>(4935), 10390, status);
  // With this timing value a read of one sample again starts and stops the task, so the state ends
  // at 1.
  EXPECT_EQ(read(1, status).count, 1u);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(), 1u);
}

}  // namespace
}  // namespace taskroads
