// What the simulated device's refusals at verification say of a setting that has the wrong form: a
// terminal written without its leading "/", and bridge scales of the wrong number of values.

#include <gtest/gtest.h>

#include <functional>

#include "mapiroads/fixture.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/triggers/triggers.h"
#include "support/englishReport.h"

namespace {

using namespace nQWMSAI100;
using mapiroads::where;

using RefusalReports = mapiroads::tMeasurementRoad;

TEST_F(RefusalReports, NameWhatTheSettingNeeds) {
  using tValues = std::vector<double>;
  const auto table = [](tValues electrical, tValues physical) {
    return [=](tTask* task, tStatus2& s) {
      tNameList created;
      MAPICreateAIForceBridgeTableChan(task, u"Dev1/ai0", u"", 0.0, 100.0, 15876, 10182, 10200, 2.5, 350.0,
                                       electrical, 15897, physical, 15876, u"", created, s);
    };
  };
  const auto polynomial = [](tValues forward, tValues reverse) {
    return [=](tTask* task, tStatus2& s) {
      tNameList created;
      MAPICreateAIForceBridgePolynomialChan(task, u"Dev1/ai0", u"", 0.0, 100.0, 15876, 10182, 10200, 2.5,
                                            350.0, forward, reverse, 15897, 15876, u"", created, s);
    };
  };
  const struct {
    const char* what;
    std::function<void(tTask*, tStatus2&)> make;
    std::int32_t code;
    const char* named;
  } cases[] = {
      {"a terminal without its leading slash",
       [](tTask* task, tStatus2& s) {
         tNameList created;
         MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", -1, -5.0, 5.0, mapiroads::kVolts, u"", created, s);
         MAPICfgDigEdgeStartTrig(task, u"Dev1/PFI0", mapiroads::kRisingEdge, s);
       },
       -89129,
       "Requested value: Dev1/PFI0\nDevice: Dev1\n"
       "A terminal begins with \"/\" and its device, as in: /Dev1/PFI0\n"},
      {"a table of one point", table({0.0}, {0.0}), -200077,
       "Attribute: BridgeTableElectricalValues\nRequested value:  0.0\nNumber of values: 1\n"
       "Minimum value: 2\n"},
      {"fewer physical values than electrical ones", table({0.0, 1.0, 2.0}, {0.0, 100.0}), -200077,
       "Attribute: BridgeTablePhysicalValues\nRequested value:  0.0,  100.0\nNumber of values: 2\n"
       "Maximum value: 3\nMinimum value: 3\nAttribute: BridgeTableElectricalValues\n"},
      {"no forward coefficients", polynomial({}, {}), -200077,
       "Attribute: BridgeForwardCoefficients\nRequested value: (none)\nNumber of values: 0\nMinimum value: "
       "1\n"},
      {"no reverse coefficients", polynomial({0.0, 50.0}, {}), -200077,
       "Attribute: BridgeReverseCoefficients\nRequested value: (none)\nNumber of values: 0\nMinimum value: "
       "1\n"},
  };
  for (const auto& [what, make, code, named] : cases) {
    tTask* task = createTask();
    make(task, status);
    ASSERT_EQ(status.code, 0) << what << " " << where(status);
    tStatus2 verifying;
    MAPIControl(task, kControlVerify, verifying);
    EXPECT_EQ(verifying.code, code) << what;
    EXPECT_NE(nTest::englishReport(verifying).find(named), std::string::npos)
        << what << "\n"
        << nTest::englishReport(verifying);
    destroy(task);
  }
}

}  // namespace
