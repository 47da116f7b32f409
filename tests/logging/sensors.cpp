// Sensor and scaled channels made through the measurement interface on the stored simulated device: their
// log records name the units of their values.

#include <gtest/gtest.h>

#include <string>

#include "logReader.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/scales/customScales.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "support/home.h"
#include "taskroads/fixture.h"

namespace {

using namespace nQWMSAI100;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

constexpr std::int32_t kLogOnly = 15844, kCreateOrReplace = 15847;
constexpr std::int32_t kFiniteSamples = 10178;
const tCaseInsensitiveWString kNoScale;

using LoggedSensors = taskroads::tTaskRoad;

TEST_F(LoggedSensors, EachChannelsLogRecordNamesTheUnitsOfItsSensor) {
  tTask* handle = nullptr;
  tCaseInsensitiveWString name(u"Sensors");
  MAPICreateTask(&handle, name, u"", u"", nullptr, status);
  ASSERT_EQ(status.code, 0) << taskroads::where(status);
  tNameList created;
  MAPICreateAIThrmcplChan(handle, u"Dev1/ai0", u"Heat", 0.0, 400.0, 10143, 10073, 10116, 25.0, kNoScale,
                          created, status);
  MAPICreateAIStrainGageChan(handle, u"Dev1/ai1", u"Gage", -0.001, 0.001, 10299, 10271, 2.0, 0.0, 10200, 2.5,
                             0.3, 350.0, 0.0, kNoScale, created, status);
  MAPICreateAIAccelChan(handle, u"Dev1/ai2", u"Shake", -1, -5.0, 5.0, 10186, 1000.0, 12509, 10200, 0.004,
                        kNoScale, created, status);
  MAPICreateAIVoltageChan(handle, u"Dev1/ai3", u"Plain", -1, -10.0, 10.0, 10348, kNoScale, created, status);
  tCaseInsensitiveWString made;
  MAPICreateLinScale(u"Milli", 1000.0, 0.0, 10348, u"mV", made, status);
  MAPICreateAIVoltageChan(handle, u"Dev1/ai4", u"Scaled", -1, -5000.0, 5000.0, 10348, u"Milli", created,
                          status);
  MAPICfgSampClkTiming(handle, u"", 10000.0, 0, kFiniteSamples, 100, status);
  const auto file = nTest::home() / "sensors.h5";
  MAPIConfigureLogging(handle, tCaseInsensitiveWString(file.u16string()), kLogOnly, u"Sensors",
                       kCreateOrReplace, status);
  MAPIControl(handle, kControlStart, status);
  MAPIWaitUntilDone(handle, 10.0, status);
  MAPIControl(handle, kControlStop, status);
  ASSERT_EQ(status.code, 0) << taskroads::where(status);
  MAPIDestroyTask(handle, nullptr, status);

  const nLogTest::tLogFile log = nLogTest::readLogFile(file);
  const auto& channels = log.groups.at("Sensors").channels;
  const struct {
    const char* channel;
    const char* unit;
  } cases[] = {{"Heat", "degC"}, {"Gage", "strain"}, {"Shake", "g"}, {"Plain", "Volts"}, {"Scaled", "mV"}};
  for (const auto& [channel, unit] : cases) {
    const std::string* logged =
        nLogTest::property<std::string>(channels.at(channel).properties, "unit_string");
    ASSERT_NE(logged, nullptr) << channel;
    EXPECT_EQ(*logged, unit) << channel;
  }
}

}  // namespace
