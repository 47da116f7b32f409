// Custom scales of output and counter channels on the simulated device: an output's scaled range is
// checked in volts through the scale, and a counter input reads its counts through the scale.

#include <string>
#include <vector>

#include "fixture.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/scales/customScales.h"
#include "qwmsai/tasks/taskControl.h"
#include "refusals.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

constexpr std::int32_t kHertz = 10373, kRising = 10280, kMethod = 10164;

TEST_F(MeasurementRoad, AScaledOutputRangeIsCheckedInVoltsThroughTheScale) {
  tCaseInsensitiveWString made;
  MAPICreateLinScale(u"Line", 20.0, 0.0, 10348, u"%", made, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // 0 to 100 % is 0 to 5 V; 300 % would be 15 V, more than the device generates.
  const struct {
    double maximum;
    std::int32_t code;
  } cases[] = {{100.0, 0}, {300.0, -200077}};
  for (const auto& [maximum, code] : cases) {
    tStatus2 verifying;
    tTask* task = createTask();
    tNameList created;
    MAPICreateAOVoltageChan(task, u"Dev1/ao0", u"", -1, 0.0, maximum, kVolts, u"Line", created, verifying);
    ASSERT_EQ(verifying.code, 0) << where(verifying);
    MAPIControl(task, kControlVerify, verifying);
    EXPECT_EQ(verifying.code, code) << maximum;
    destroy(task);
  }
  // A table holds its ends beyond its points, so an output beyond them would generate the end's volts for
  // every value past it: its range must lie within the table's scaled values.
  MAPICreateTableScale(u"Percent", {0.0, 10.0}, {0.0, 100.0}, 10348, u"%", made, status);
  ASSERT_EQ(status.code, 0) << where(status);
  for (const double maximum : {100.0, 120.0}) {
    tTask* task = createTask();
    tNameList created;
    MAPICreateAOVoltageChan(task, u"Dev1/ao0", u"drive", -1, 0.0, maximum, kVolts, u"Percent", created,
                            status);
    ASSERT_EQ(status.code, 0) << where(status);
    if (maximum == 100.0) {
      EXPECT_EQ(verify(task).code, 0);
    } else {
      expectRefused(verify(task), -200077,
                    {"Attribute: OutputMaximum", "Requested value:  120.0", "Maximum value:  100.0",
                     "Minimum value:  0.0", "Channel: drive", "Scale: Percent"});
    }
    destroy(task);
  }
}
TEST_F(MeasurementRoad, EachKindOfCustomScaleScalesACounterInputsCounts) {
  // The device's counter inputs count nothing: each channel reads what its scale makes of 0.
  tCaseInsensitiveWString made;
  MAPICreateLinScale(u"Offset", 2.0, 5.0, 10373, u"Hz", made, status);
  MAPICreateMapScale(u"Shifted", 50.0, 100.0, 0.0, 10.0, 10373, u"Hz", made, status);
  MAPICreatePolynomialScale(u"Curve", {3.0, 1.0}, {-3.0, 1.0}, 10373, u"Hz", made, status);
  MAPICreateTableScale(u"Lookup", {-1.0, 1.0}, {10.0, 30.0}, 10373, u"Hz", made, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const struct {
    const char16_t* scale;
    double reads;
  } cases[] = {{u"Offset", 5.0}, {u"Shifted", 50.0}, {u"Curve", 3.0}, {u"Lookup", 20.0}};
  for (const auto& [scale, reads] : cases) {
    SCOPED_TRACE(reads);
    tTask* task = createTask();
    tNameList created;
    MAPICreateCIFreqChan(task, u"Dev1/ctr0", u"", 2.0, 100.0, kHertz, kRising, kMethod, 0.01, 8u, scale,
                         created, status);
    MAPIControl(task, kControlStart, status);
    const tSamples samples = read(task, 5, status);
    ASSERT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(samples.values, std::vector<double>(5, reads));
    destroy(task);
  }
}

}  // namespace
}  // namespace mapiroads
