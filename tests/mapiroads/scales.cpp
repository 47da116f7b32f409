// A custom linear scale made through the measurement interface, used by a voltage channel, changed and
// saved for other processes.

#include "fixture.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/scales/customScales.h"
#include "qwmsai/scales/scaleAttributes.h"
#include "qwmsai/tasks/taskControl.h"
#include "support/childProcess.h"
#include "support/simulatedSignal.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

/// Reads the stored slope and intercept of the scale in a process of its own.
QW_CHILD_ROLE(readStoredLine) {
  tStatus2 status;
  double slope = 0.0, intercept = 0.0;
  get1227(u"Doubled", slope, status);
  get1228(u"Doubled", intercept, status);
  tStatus2 clearing;
  nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(clearing);
  channel.send(std::to_string(status.code) + " " + std::to_string(slope) + " " + std::to_string(intercept));
  return 0;
}

TEST_F(MeasurementRoad, ALinearScaleScalesAChannelAndItsSavedChangeReachesAnotherProcess) {
  tCaseInsensitiveWString made;
  MAPICreateLinScale(u"Doubled", 2.0, 0.5, kVolts, u"mV", made, status);
  ASSERT_EQ(made, u"Doubled");
  tTask* task = createTask(u"Scaled");
  addVoltageChannels(task, u"Dev1/ai0", status, u"Doubled");
  clock(task, 10000.0, 100, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const tSamples samples = read(task, 100, status);
  ASSERT_EQ(samples.count, 100u) << where(status);
  // The range of -10 to 10 is in the scale's units: the device measures over the volts that make it, so
  // the signal spans the scaled range as it spans a plain channel's.
  for (std::uint64_t sample = 0; sample < 100; ++sample)
    ASSERT_NEAR(samples.at(0, sample), testsupport::producedVolts(sample, 0, 1), 1e-9) << sample;
  MAPIControl(task, kControlStop, status);
  destroy(task);

  set1227(u"Doubled", 4.0, status);
  tCaseInsensitiveWString saveAs;
  MAPISaveScale(u"Doubled", saveAs, u"", 0, 1, 1, status);
  ASSERT_EQ(status.code, 0) << where(status);
  nTest::tChild child("readStoredLine");
  EXPECT_EQ(child.receive(), "0 4.000000 0.500000");

  tStatus2 again;
  MAPICreateLinScale(u"Doubled", 1.0, 0.0, kVolts, u"V", made, again);
  EXPECT_EQ(again.code, -200356);
  EXPECT_EQ(made, u"");
  tStatus2 table;
  std::vector<double> values{1.0};
  get1236(u"Doubled", values, table);
  EXPECT_EQ(table.code, -200601);
  EXPECT_TRUE(values.empty());
  MAPIDeleteScaleConfig(u"Doubled", status);
  EXPECT_EQ(status.code, 0) << where(status);
}

}  // namespace
}  // namespace mapiroads
