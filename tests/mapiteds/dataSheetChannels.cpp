// A channel made from a sensor's data sheet: scaled by the data sheet's calibration, in the data sheet's
// unit, and reading inside its range, on the simulated device; a range beyond the device, there or through
// a custom scale, is refused in the client's units.

#include <gtest/gtest.h>

#include <functional>

#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/scales/customScales.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/teds/tedsConfiguration.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsai/utilities/clearCaches.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwosku/deviceLoader.h"
#include "support/englishReport.h"
#include "support/simulatedDevice.h"
#include "tedsStreams.h"

namespace {

using namespace nQWMSAI100;

// Voltage channels get their ranges in scaled units here, and the tests check what comes back in
// those units. The fixture stores the simulated device, loads its library and attaches the data
// sheet to Dev1/ai0, so both tests start from a configured channel. One test follows a range the
// device can measure through to the samples read. The other runs a table of ranges it cannot
// measure, where creating the channel succeeds and the verify step refuses it, and compares the
// report line by line.
constexpr std::int32_t kVolts = 10348;

/// The simulated device, its library loaded, with a pressure sensor's data sheet on Dev1/ai0: 0 to 1000 Pa
/// over -10 to 10 V.
class DataSheetChannels : public testing::Test {
 protected:
  void SetUp() override {
    nTest::storeDevices({{nTest::kMultifunctionProduct, 1}}, status);
    library = nTest::loadSimulatedDeviceLibrary(status);
    // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, which is
    // why it tests the handle before unloading.
    ASSERT_TRUE(library) << status.code;
    MAPIConfigureTeds(u"Dev1/ai0", nTest::writeVirtualTedsFile(nTest::pressureSensor(), "pressure.ted"),
                      status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    clearCaches();
    // The unload gets a fresh code of its own, since status may still hold an error from the test
    // body.
    std::int32_t code = 0;
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
  }

  tStatus2 status;
  nQWOSK100::tLibraryHandle library{};
};

TEST_F(DataSheetChannels, AreScaledByTheDataSheetInItsUnitAndReadInsideTheirRange) {
  tTask* task = nullptr;
  tCaseInsensitiveWString name;
  MAPICreateTask(&task, name, u"", u"", nullptr, status);
  ASSERT_TRUE(task);
  nQWMEL200::tNameList created;
  // The limits are pascals, not volts. The data sheet maps -10 to 10 V onto 0 to 1000 Pa, or 50 Pa
  // per volt, so 200 to 800 Pa is -6 to 6 V and fits the device.
  MAPICreateTEDSAIVoltageChan(task, u"Dev1/ai0", u"pressure", -1, 200.0, 800.0, 10348, u"", created, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tCaseInsensitiveWString units;
  get21E0(task, u"pressure", units, status);
  EXPECT_EQ(units, u"Pa");

  constexpr std::uint64_t kSamples = 200;
  MAPICfgSampClkTiming(task, u"", 1000.0, 0, 10178, kSamples, status);
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  ASSERT_TRUE(reader) << status.code;
  // One channel is read, so kSamples doubles are enough. The strategy receives only the raw
  // pointer, so the vector must not be resized before the read is over.
  std::vector<double> values(kSamples);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> scaled(nQWMSRL100::kFormatF64);
  scaled.setDestination(values.data());
  std::uint64_t read = 0;
  reader->read(0, kSamples, scaled, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(read, kSamples);
  // The lower bound also catches missing scaling: raw readings within ±10 V would all fall below
  // 200.
  for (double value : values) {
    EXPECT_GE(value, 200.0);
    EXPECT_LE(value, 800.0);
  }
  // A constant reading, such as 500 throughout, would pass both range checks, so the samples must
  // also differ among themselves.
  EXPECT_NE(*std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
  MAPIDestroyTask(task, nullptr, status);
}

TEST_F(DataSheetChannels, ARangeBeyondTheDeviceIsRefusedInTheClientsUnits) {
  // The scales give a hundred units to the volt, so the device's ±10 V are ±1000 units.
  MAPICreateScaleLinear(u"Hundredfold", 100.0, 0.0, status);
  // The two coefficient lists, lowest power first, undo each other: 100 × 10 V gives 1000 units,
  // and 0.01 × 1000 gives 10 V back.
  MAPICreateScalePolynomial(u"Curve", {0.0, 100.0}, {0.0, 0.01}, status);
  // The table runs to ±20 V, twice the device's reach, so the expected limit of 1000 units comes
  // from the device and not from the table's last point, 2000.
  MAPICreateScaleTable(u"Steps", {-20.0, 20.0}, {-2000.0, 2000.0}, status);
  // A square has no value below zero to come from: the minimum allowed has none in the scale's units.
  MAPICreateScalePolynomial(u"Square", {0.0, 1.0}, {0.0, 0.0, 0.001}, status);
  ASSERT_EQ(status.code, 0);

  using tCreate = std::function<void(tTask*, double, double, tNameList&, tStatus2&)>;
  const tCreate fromDataSheet = [](tTask* task, double low, double high, tNameList& created, tStatus2& s) {
    MAPICreateTEDSAIVoltageChan(task, u"Dev1/ai0", u"pressure", -1, low, high, kVolts, u"", created, s);
  };
  // The returned function keeps only the pointer to the scale's name. The callers pass string
  // literals, which outlive it; a temporary buffer would not. These channels use ai1, apart from
  // the data sheet on ai0.
  const auto scaledBy = [](const char16_t* scale) {
    return tCreate([scale](tTask* task, double low, double high, tNameList& created, tStatus2& s) {
      MAPICreateAIVoltageChan(task, u"Dev1/ai1", u"pressure", -1, low, high, kVolts, scale, created, s);
    });
  };
  // Each case breaks one limit, and its lines name that attribute. For the data sheet, 5000 Pa
  // would need 90 V and -500 Pa would need -20 V. The last case expects no maximum or minimum
  // line, because the device's lower limit has no counterpart in that scale's units.
  const struct {
    const char* what;
    tCreate create;
    double low, high;
    std::vector<std::string> lines;
  } cases[] = {
      {"data sheet, maximum",
       fromDataSheet,
       0.0,
       5000.0,
       {"Channel: pressure", "Attribute: RangeMaximum", "Requested value:  5.0e3", "Maximum value:  1.0e3",
        "Minimum value:  0.0"}},
      {"data sheet, minimum",
       fromDataSheet,
       -500.0,
       800.0,
       {"Channel: pressure", "Attribute: RangeMinimum", "Requested value: -500.0", "Maximum value:  1.0e3",
        "Minimum value:  0.0"}},
      {"linear scale, maximum",
       scaledBy(u"Hundredfold"),
       -100.0,
       5000.0,
       {"Channel: pressure", "Scale: Hundredfold", "Attribute: RangeMaximum", "Requested value:  5.0e3",
        "Maximum value:  1.0e3", "Minimum value: -1.0e3"}},
      {"polynomial scale, minimum",
       scaledBy(u"Curve"),
       -3000.0,
       100.0,
       {"Channel: pressure", "Scale: Curve", "Attribute: RangeMinimum", "Requested value: -3.0e3",
        "Maximum value:  1.0e3", "Minimum value: -1.0e3"}},
      {"table scale, maximum",
       scaledBy(u"Steps"),
       0.0,
       3000.0,
       {"Channel: pressure", "Scale: Steps", "Attribute: RangeMaximum", "Requested value:  3.0e3",
        "Maximum value:  1.0e3", "Minimum value: -1.0e3"}},
      {"a scale without a way back",
       scaledBy(u"Square"),
       -5000.0,
       10.0,
       {"Channel: pressure", "Scale: Square", "Attribute: RangeMinimum", "Requested value: -5.0e3"}},
  };
  for (const auto& [what, create, low, high, lines] : cases) {
    // Every case starts with a new status and task, so an error in one cannot carry over into the
    // next.
    tStatus2 own;
    tTask* task = nullptr;
    tCaseInsensitiveWString name;
    MAPICreateTask(&task, name, u"", u"", nullptr, own);
    ASSERT_TRUE(task) << what;
    tNameList created;
    create(task, low, high, created, own);
    ASSERT_EQ(own.code, 0) << what << ": " << own.getFile() << ":" << own.getLine();
    // The expected error is collected apart from own, which therefore stays usable for destroying
    // the task.
    tStatus2 refused;
    MAPIControl(task, kControlVerify, refused);
    EXPECT_EQ(refused.code, -200077) << what;
    const std::string report = nTest::englishReport(refused);
    // The newlines on both sides make each expected text match a whole line, so a longer line that
    // merely contains it does not count.
    for (const std::string& line : lines)
      EXPECT_NE(report.find("\n" + line + "\n"), std::string::npos) << what << ": " << line << " in\n"
                                                                    << report;
    // Nothing of it is in the device's volts.
    EXPECT_EQ(report.find("value:  10.0\n"), std::string::npos) << what << " in\n" << report;
    MAPIDestroyTask(task, nullptr, own);
  }
}

}  // namespace
