// A task's life through the measurement interface: created, given channels and timing, run, read, waited
// for, stopped and destroyed; and the refusals on the way.

#include <cmath>

#include "fixture.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "support/simulatedSignal.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

/// The device's signal: sample k of a run lies k codes above the bottom of the range.
double signalAt(std::uint64_t sample, std::uint32_t channel, std::uint32_t channels) {
  return testsupport::producedVolts(sample, channel, channels);
}

TEST_F(MeasurementRoad, AFiniteAcquisitionFollowsItsActionsAndLeavesItsNameFree) {
  constexpr std::uint64_t kSamples = 400;
  tTask* task = createTask(u"Finite");
  EXPECT_EQ(state(task), nQWMAS100::kTaskNotVerified);
  addVoltageChannels(task, u"Dev1/ai0:1", status);
  clock(task, 10000.0, kSamples, status);
  MAPIControl(task, kControlVerify, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(task), nQWMAS100::kTaskVerified);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(task), nQWMAS100::kTaskRunning);

  const tSamples samples = read(task, kSamples, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(samples.count, kSamples);
  for (std::uint32_t channel = 0; channel < 2; ++channel)
    for (std::uint64_t sample = 0; sample < kSamples; ++sample)
      ASSERT_NEAR(samples.at(channel, sample), signalAt(sample, channel, 2), 1e-9)
          << channel << " at " << sample;

  MAPIWaitUntilDone(task, 10.0, status);
  std::uint32_t done = 0;
  MAPIIsTaskDone(task, 0, done, status);
  EXPECT_EQ(done, 1u);
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(task), nQWMAS100::kTaskVerified);
  destroy(task);
  tTask* again = createTask(u"FINITE");
  destroy(again);
}

TEST_F(MeasurementRoad, EmptyTasksUnknownActionsAndRatesOutOfRangeAreRefused) {
  tTask* task = createTask(u"Refusing");
  tStatus2 empty;
  MAPIControl(task, kControlVerify, empty);
  EXPECT_EQ(empty.code, -200478);

  addVoltageChannels(task, u"Dev1/ai0", status);
  MAPICfgSampClkTiming(task, u"PFI3", 1000.0, kRisingEdge, kFiniteSamples, 100, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 unknown;
  MAPIControl(task, 6, unknown);
  EXPECT_EQ(unknown.code, -200538);

  // The rate is written before the clock's source, so a refused rate leaves the source as it was.
  tStatus2 fast;
  MAPICfgSampClkTiming(task, u"PFI5", 1e9, kRisingEdge, kFiniteSamples, 100, fast);
  EXPECT_EQ(fast.code, -200077);
  tCaseInsensitiveWString source;
  getMasterTimingAttributeString(*task, {}, 0x1852, source, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(source, u"PFI3");
  destroy(task);
}

}  // namespace
}  // namespace mapiroads
