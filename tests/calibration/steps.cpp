// What each family's calibration steps hand the session's device: the maps the simulated device records,
// the checks made before anything is sent, and the results read back.

#include <functional>
#include <limits>

#include "fixture.h"
#include "mapEntries.h"
#include "qwmsai/calibration/calibrationInformation.h"
#include "qwmsai/calibration/calibrationSessions.h"
#include "qwmsai/calibration/familyCalibration.h"
#include "reports.h"
#include "support/englishReport.h"
#include "support/reportItems.h"

namespace nTest {
namespace {

using namespace nQWMSAI100;

// Opens one external calibration session on the input device before each test and closes it
// afterwards. A test that closes the session itself must open another and store it in handle,
// because TearDown closes whatever handle holds.
struct tSessionSteps : tCalibrationFixture {
  void SetUp() override {
    tCalibrationFixture::SetUp();
    tStatus2 status;
    MAPIInitExtCal(input, kPassword, &handle, status);
    // A fatal failure here makes GoogleTest skip the test body, so no step runs without an open
    // session.
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    tStatus2 status;
    MAPICloseExtCal(handle, 1, status);
    tCalibrationFixture::TearDown();
  }
  /// The last step the device was sent.
  nQWSIMDEV100::tCalibrationCall last() const { return record(inputGUID).calls.back(); }

  std::uint32_t handle = 0;
};

// Runs each row's step in the same session and compares the operation and the whole map that the
// device recorded last.
TEST_F(tSessionSteps, EachStepSendsItsFamilysMap) {
  // The channels are the session device's, whose name the maps hold as given.
  ASSERT_EQ(input.str(), u"zMOD1Mod1");
  // The family set-ups send this name with its device. The calprSetup rows expect just "ai0",
  // whether the caller wrote "/zMOD1Mod1/ai0" or "ai0".
  const tCaseInsensitiveWString ai0(u"zMOD1Mod1/ai0");
  // The bridge rows show how the configuration argument is split: 16163 and 16164 both send 10270
  // under key 135, with 120 and 350 under key 6124, while 10271 is sent unchanged with 350.
  const struct {
    const char* name;
    std::function<void(std::uint32_t, tStatus2&)> step;
    const char* operation;
    // Each entry pairs a map key with the type and value stored there. The type matters: the gain
    // set-up sends 4294967295 as f64, which holds it exactly, where an i32 could not. Comparing
    // whole maps also catches a surplus entry.
    tEntries expected;
  } cases[] = {
      {"one-value adjustment",
       [](std::uint32_t h, tStatus2& s) { MAPIRSeriesCalAdjust(h, 1.5, s); },
       "adjust",
       {{8960, "f64 1.5"}, {8962, "i32 15853"}, {10757, "i32 14830"}}},
      {"calibration temperature",
       [](std::uint32_t h, tStatus2& s) { MAPIGVKSetCalTemp(h, 24.0, s); },
       "adjust",
       {{8960, "f64 24"}, {10757, "i32 15919"}}},
      {"model R set-up",
       [&](std::uint32_t h, tStatus2& s) { MAPIModelRSetup(h, ai0, 10.0, -10.0, 3, s); },
       "setup",
       {{1685, "i32 3"},
        {6109, "f64 10"},
        {6110, "f64 -10"},
        {6389, "text zMOD1Mod1/ai0"},
        {8962, "i32 16046"}}},
      {"bridge set-up of 120 ohms",
       [&](std::uint32_t h, tStatus2& s) { MAPITerravoxCalBridgeSetup(h, 16200, ai0, 16163, 2.5, s); },
       "setup",
       {{135, "i32 10270"},
        {6124, "f64 120"},
        {6133, "f64 2.5"},
        {6389, "text zMOD1Mod1/ai0"},
        {8962, "i32 16200"}}},
      {"bridge set-up of 350 ohms",
       [&](std::uint32_t h, tStatus2& s) { MAPITerravoxCalBridgeSetup(h, 16200, ai0, 16164, 2.5, s); },
       "setup",
       {{135, "i32 10270"},
        {6124, "f64 350"},
        {6133, "f64 2.5"},
        {6389, "text zMOD1Mod1/ai0"},
        {8962, "i32 16200"}}},
      {"bridge set-up of another configuration",
       [&](std::uint32_t h, tStatus2& s) { MAPITerravoxCalBridgeSetup(h, 16200, ai0, 10271, 2.5, s); },
       "setup",
       {{135, "i32 10271"},
        {6124, "f64 350"},
        {6133, "f64 2.5"},
        {6389, "text zMOD1Mod1/ai0"},
        {8962, "i32 16200"}}},
      {"output channel by number",
       [](std::uint32_t h, tStatus2& s) { adjustGVKAOCal(h, 12, 1.0, 2.0, 3.0, 4.0, 5.0, s); },
       "adjust",
       {{280, "f64 5"},
        {6271, "i32 10102"},
        {6389, "text 12"},
        {8962, "i32 15851"},
        {10724, "f64s 1 2 3 4"},
        {10757, "i32 14830"}}},
      {"selected input adjustment",
       [](std::uint32_t h, tStatus2& s) { adjustGVKAICal(h, 7u, 0.5, s); },
       "adjust",
       {{6271, "i32 10100"}, {8960, "f64 0.5"}, {8962, "i32 15850"}, {10757, "i32 14841"}}},
      {"express model C set-up",
       [&](std::uint32_t h, tStatus2& s) { MAPIDuvaneModelCCalSetup(h, ai0, 1.0, 2.0, s); },
       "setup",
       {{6109, "f64 1"}, {6110, "f64 2"}, {6389, "text zMOD1Mod1/ai0"}, {8962, "i32 16087"}}},
      {"express model F set-up",
       [&](std::uint32_t h, tStatus2& s) { MAPIDuvaneModelFCalSetup(h, ai0, 1.0, 2.0, s); },
       "setup",
       {{6109, "f64 1"}, {6110, "f64 2"}, {6389, "text zMOD1Mod1/ai0"}, {8962, "i32 16093"}}},
      {"express group A adjustment",
       [](std::uint32_t h, tStatus2& s) { MAPIDuvaneModelGrpACalAdjust(h, 1.0, 2.0, 12467, s); },
       "adjust",
       {{6275, "f64 2"}, {8553, "i32 12467"}, {8962, "i32 15912"}, {10718, "f64 1"}, {10757, "i32 14830"}}},
      {"express model M over a range",
       [](std::uint32_t h, tStatus2& s) {
         // The range ai0:1 covers two channels and so takes two values. Both go out in one map,
         // with the range still written as the caller gave it.
         MAPIDuvaneModelMCalAdjust(h, u"zMOD1Mod1/ai0:1", {1.0, 2.0}, s);
       },
       "adjust",
       {{6389, "text zMOD1Mod1/ai0:1"}, {8962, "i32 15979"}, {10757, "i32 14830"}, {12294, "f64s 1 2"}}},
      {"procedure set-up without its device",
       [](std::uint32_t h, tStatus2& s) { calprSetup(h, u"/zMOD1Mod1/ai0", 5, 6, s); },
       "setup",
       {{6389, "text ai0"}, {10757, "i32 5"}, {10880, "i32 6"}}},
      {"procedure set-up of a bare channel",
       [](std::uint32_t h, tStatus2& s) { calprSetup(h, u"ai0", 5, s); },
       "setup",
       {{6389, "text ai0"}, {10757, "i32 5"}}},
      {"procedure adjustment", [](std::uint32_t h, tStatus2& s) { calprCalAdjust(h, s); }, "adjust", {}},
      {"conditioning gain set-up",
       [&](std::uint32_t h, tStatus2& s) { lmbrAOChanRangeCalSetup(h, ai0, 2, 4294967295u, 16200, s); },
       "setup",
       {{6389, "text zMOD1Mod1/ai0"}, {8960, "f64 4294967295"}, {8962, "i32 16200"}, {10609, "i32 2"}}},
      {"conditioning frequency set-up",
       [&](std::uint32_t h, tStatus2& s) { lmbrAIChanFreqCalSetup(h, ai0, 5.0, 16200, s); },
       "setup",
       {{1685, "i32 10181"}, {6109, "f64 5"}, {6389, "text zMOD1Mod1/ai0"}, {8962, "i32 16200"}}},
  };
  for (const auto& [name, step, operation, expected] : cases) {
    tStatus2 status;
    // The status is new for each row, so an error in one step cannot carry over into the next.
    step(handle, status);
    EXPECT_EQ(status.code, 0) << name;
    // If the step sent nothing, last() is still the previous row's call; the status check above
    // helps to tell that case from a wrong map.
    EXPECT_EQ(last().operation, operation) << name;
    EXPECT_EQ(entriesOf(last().map), expected) << name;
  }

  // The module adjustment records its values for the set-up step, then adjusts.
  tStatus2 status;
  // One call by the caller becomes two on the device: a set-up carrying 1.5, 4 and 2.5 under keys
  // 6147, 6170 and 8960, then the adjustment.
  moduleModelACalAdjust(handle, ai0, 1.5, 4u, 2.5, status);
  EXPECT_EQ(status.code, 0);
  const auto& calls = record(inputGUID).calls;
  // Stops the test before size() - 2, which is unsigned and would wrap to a huge index with fewer
  // than two calls.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2].operation, "setup");
  EXPECT_EQ(entriesOf(calls[calls.size() - 2].map), (tEntries{{6147, "f64 1.5"},
                                                              {6170, "u32 4"},
                                                              {6389, "text zMOD1Mod1/ai0"},
                                                              {8960, "f64 2.5"},
                                                              {8962, "i32 12567"}}));
  EXPECT_EQ(calls.back().operation, "adjust");
}

TEST_F(tSessionSteps, RefusedArgumentsSendNothing) {
  // Counted after SetUp, so whatever opening the session recorded does not matter; only the steps
  // below could change the number.
  const std::size_t before = record(inputGUID).calls.size();
  tStatus2 coupling;
  // 10046 lies between the accepted 10045 and 10050, which shows that the accepted values are a
  // set and not a range.
  adjustGVKAICal(handle, 10046, 1.0, 2.0, coupling);
  EXPECT_EQ(coupling.code, -201275);
  // Item 36 carries the refused value and item 171 the accepted ones. Both pointers are asserted
  // before they are read.
  const auto* given = reportedItem<nQWSDX100::tEnumPropertyReportable>(coupling, 36);
  const auto* accepted = reportedItem<nQWSDX100::tEnumPropertyReportable>(coupling, 171);
  ASSERT_TRUE(given && accepted);
  EXPECT_EQ(given->attributeID, 100);
  EXPECT_EQ(given->values, (std::vector<std::int32_t>{10046}));
  EXPECT_EQ(accepted->values, (std::vector<std::int32_t>{10045, 10050}));

  tStatus2 kind;
  MAPIDuvaneModelGrpACalAdjust(handle, 1.0, 2.0, 0, kind);
  EXPECT_EQ(kind.code, -201338);
  const auto* kinds = reportedItem<nQWSDX100::tEnumPropertyReportable>(kind, 171);
  ASSERT_TRUE(kinds);
  EXPECT_EQ(kinds->attributeID, 8553);
  // Comparing vectors fixes the order of the accepted values as well as their content.
  EXPECT_EQ(kinds->values, (std::vector<std::int32_t>{12467, 14813, 10230}));

  // The count is checked before the handle: an unknown handle does not hide it.
  tStatus2 count;
  // The range names two channels but three values are given, so item 45 must say 2 and item 271
  // must say 3. Had the handle been looked up first, the code would be -200112, as in
  // UnknownHandleReachesNoDevice.
  MAPIDuvaneModelMCalAdjust(0xDEAD, u"ZM1/ai0:1", {1.0, 2.0, 3.0}, count);
  EXPECT_EQ(count.code, -200672);
  const auto* channels = reportedItem<nQWSDX100::tIntrinsicTypeReportable<std::uint32_t>>(count, 45);
  const auto* values = reportedItem<nQWSDX100::tIntrinsicTypeReportable<std::uint32_t>>(count, 271);
  ASSERT_TRUE(channels && values);
  EXPECT_EQ(channels->values, (std::vector<std::uint32_t>{2}));
  EXPECT_EQ(values->values, (std::vector<std::uint32_t>{3}));
  EXPECT_EQ(record(inputGUID).calls.size(), before);
}

// Three codes are told apart: -200170 for a channel the device lacks, -50150 for a value that is
// not finite or an unknown function, and -200077 for a finite value or range outside the
// adjustment points.
TEST_F(tSessionSteps, StepsThatTheDeviceCannotTakeAreRefusedNamingWhatIsWrong) {
  // Only the second channel of this list is absent. The report must single out ai99 instead of
  // quoting the whole list.
  const tCaseInsensitiveWString missing =
      input + tCaseInsensitiveWString(u"/ai0,") + input + tCaseInsensitiveWString(u"/ai99");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  const tCaseInsensitiveWString ai0 = input + tCaseInsensitiveWString(u"/ai0");
  const struct {
    const char* name;
    std::function<void(tStatus2&)> step;
    std::int32_t code;
  } cases[] = {
      {"set-up of a channel the device lacks",
       [&](tStatus2& s) { MAPIKSeriesCalSetupF64(handle, 16200, missing, 2.5, s); }, -200170},
      {"adjustment of a channel the device lacks",
       [&](tStatus2& s) { MAPIKSeriesAdjustPhysicalChannels(handle, 16202, missing, 1.0, s); }, -200170},
      {"NaN adjustment", [&](tStatus2& s) { MAPIKSeriesAdjustPhysicalChannels(handle, 16202, ai0, nan, s); },
       -50150},
      {"infinite set-up", [&](tStatus2& s) { MAPIKSeriesCalSetupF64(handle, 16200, ai0, infinity, s); },
       -50150},
      {"NaN among several values",
       [&](tStatus2& s) {
         // The first value is valid, so this row passes only if the check looks beyond the first
         // element.
         MAPIDuvaneModelMCalAdjust(handle, input + tCaseInsensitiveWString(u"/ai0:1"), {1.0, nan}, s);
       },
       -50150},
      {"NaN one-value adjustment", [&](tStatus2& s) { MAPIRSeriesCalAdjust(handle, nan, s); }, -50150},
      {"unknown set-up function", [&](tStatus2& s) { MAPIKSeriesCalSetupF64(handle, 99, ai0, 2.5, s); },
       -50150},
      {"unknown adjustment function",
       [&](tStatus2& s) { MAPIKSeriesAdjustPhysicalChannels(handle, 12345, ai0, 1.0, s); }, -50150},
      {"set-up beyond the adjustment points",
       [&](tStatus2& s) { MAPIKSeriesCalSetupF64(handle, 16200, ai0, 10.5, s); }, -200077},
      {"adjustment beyond the adjustment points",
       [&](tStatus2& s) { MAPIKSeriesAdjustPhysicalChannels(handle, 16202, ai0, -1e300, s); }, -200077},
      {"adjustment over a range beyond the channel's",
       [&](tStatus2& s) {
         // The value 5.0 lies within -10 to 10, so it is the range of -100 to 100 that causes the
         // refusal.
         MAPIKSeriesAdjustPhysicalChannelsWithRange(handle, 16202, ai0, -100.0, 100.0, 5.0, s);
       },
       -200077},
  };
  const std::size_t before = record(inputGUID).calls.size();
  for (const auto& [name, step, code] : cases) {
    tStatus2 status;
    step(status);
    EXPECT_EQ(status.code, code) << name;
    // The code decides which details the report must hold: the absent channel here, and a named
    // attribute for the other codes.
    if (code == -200170) {
      const auto* channel = reportedItem<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(status, 30);
      ASSERT_TRUE(channel) << name;
      EXPECT_EQ(channel->values.front(), (input + tCaseInsensitiveWString(u"/ai99")).str()) << name;
    } else {
      EXPECT_NE(reportedAttribute(status), 0) << name;
    }
    // 10.5 is just past the upper end, and -1e300 is far outside but still finite, hence this code
    // and not -50150.
    if (code == -200077) {
      // The channel, and the span of the adjustment points -10 to 10.
      EXPECT_EQ(nTest::reportedText(status, 0), ai0.str()) << name;
      // Item 116 is the lower bound and item 115 the upper one.
      const auto* least = reportedItem<nQWSDX100::tIntrinsicTypeReportable<double>>(status, 116);
      const auto* greatest = reportedItem<nQWSDX100::tIntrinsicTypeReportable<double>>(status, 115);
      ASSERT_TRUE(least && greatest) << name;
      EXPECT_EQ(least->values.front(), -10.0) << name;
      EXPECT_EQ(greatest->values.front(), 10.0) << name;
    }
  }
  // A value that is not finite is refused naming the channel of its step.
  tStatus2 notFinite;
  // Repeats the NaN adjustment of the table to look at item 30. A value out of range has its
  // channel in item 0 instead.
  MAPIKSeriesAdjustPhysicalChannels(handle, 16202, ai0, nan, notFinite);
  EXPECT_EQ(nTest::reportedText(notFinite, 30), ai0.str());
  EXPECT_EQ(record(inputGUID).calls.size(), before);
  // Checked apart from the calls, so that a refused step leaves neither a recorded call nor
  // anything pending.
  EXPECT_TRUE(record(inputGUID).pending.empty());
}

/// Whether the report holds each line whole.
void expectReportLines(const tStatus2& status, std::initializer_list<std::string> lines) {
  const std::string report = englishReport(status);
  // The added newline ties the match to the end of a line: "Requested value: 99" would not be
  // found in "Requested value: 9999". The start is not tied, so other text may come before it on
  // the line.
  for (const std::string& line : lines)
    EXPECT_NE(report.find(line + "\n"), std::string::npos) << line << " in\n" << report;
}

TEST_F(tSessionSteps, RefusedStepsNameTheirSettingByNameTheValueAndWhatTheDeviceAllows) {
  const tCaseInsensitiveWString ai0 = input + tCaseInsensitiveWString(u"/ai0");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::size_t before = record(inputGUID).calls.size();

  // Points of a procedure that the device does not know are refused, not answered with another's.
  std::vector<double> points{1.0};
  tStatus2 unknown;
  // The vector starts with 1.0 so that a change would show. An unknown procedure must leave it
  // alone, unlike points of the wrong type, which empty it in
  // ResultsAndPointsComeBackFromTheDevice.
  MAPIKSeriesGetAdjustmentPointsF64(handle, 9999, points, unknown);
  EXPECT_EQ(unknown.code, -50150);
  EXPECT_EQ(points, std::vector<double>{1.0});
  expectReportLines(unknown, {"Attribute: CalibrationProcedure", "Requested value: 9999"});
  // Only the label is looked for, so the list of procedures may change without breaking this test.
  EXPECT_NE(englishReport(unknown).find("Allowed values: "), std::string::npos) << englishReport(unknown);

  // Values that are not finite, and a calibration temperature that no device reaches, name their map key
  // and the span that the step allows.
  const struct {
    const char* name;
    std::function<void(tStatus2&)> step;
    std::int32_t code;
    // The attribute name that the report prints: set-ups name CalibrationSetupValue, while
    // adjustments and temperatures name CalibrationValue.
    const char* key;
    // The span depends on the step. A step on ai0 allows -10 to 10, a temperature -273.15 to 150,
    // and the one-value adjustment, which names no channel, allows every finite double. Its lower
    // end is lowest(), since min() is the smallest positive normal value.
    double least, greatest;
  } refused[] = {
      {"NaN set-up", [&](tStatus2& s) { MAPIKSeriesCalSetupF64(handle, 16200, ai0, nan, s); }, -50150,
       "CalibrationSetupValue", -10.0, 10.0},
      {"NaN adjustment", [&](tStatus2& s) { MAPIKSeriesAdjustPhysicalChannels(handle, 16202, ai0, nan, s); },
       -50150, "CalibrationValue", -10.0, 10.0},
      {"NaN one-value adjustment", [&](tStatus2& s) { MAPIRSeriesCalAdjust(handle, nan, s); }, -50150,
       "CalibrationValue", std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()},
      {"temperature of 1e6", [&](tStatus2& s) { MAPIKSeriesSetCalTemp(handle, 1e6, s); }, -200077,
       "CalibrationValue", -273.15, 150.0},
      {"temperature just too high", [&](tStatus2& s) { MAPIKSeriesSetCalTemp(handle, 150.5, s); }, -200077,
       "CalibrationValue", -273.15, 150.0},
      {"temperature below absolute zero", [&](tStatus2& s) { MAPIKSeriesSetCalTemp(handle, -300.0, s); },
       -200077, "CalibrationValue", -273.15, 150.0},
      {"NaN temperature", [&](tStatus2& s) { MAPIKSeriesSetCalTemp(handle, nan, s); }, -50150,
       "CalibrationValue", -273.15, 150.0},
  };
  for (const auto& [name, step, code, key, least, greatest] : refused) {
    SCOPED_TRACE(name);
    tStatus2 status;
    step(status);
    EXPECT_EQ(status.code, code);
    expectReportLines(status, {std::string("Attribute: ") + key});
    // The span is required for NaN too, although NaN is refused as not finite and not as out of
    // range.
    const auto* minimum = reportedItem<nQWSDX100::tIntrinsicTypeReportable<double>>(status, 116);
    const auto* maximum = reportedItem<nQWSDX100::tIntrinsicTypeReportable<double>>(status, 115);
    ASSERT_TRUE(minimum && maximum) << englishReport(status);
    EXPECT_EQ(minimum->values.front(), least);
    EXPECT_EQ(maximum->values.front(), greatest);
  }
  EXPECT_EQ(record(inputGUID).calls.size(), before);
  EXPECT_TRUE(record(inputGUID).pending.empty());
  // The highest temperature is taken and is the one that the close keeps.
  tStatus2 status;
  // The upper bound is inclusive: 150.0 is taken here, while 150.5 was refused above.
  MAPIKSeriesSetCalTemp(handle, 150.0, status);
  // The temperature is read from the record after this close, which passes 0 where TearDown passes
  // 1.
  MAPICloseExtCal(handle, 0, status);
  ASSERT_EQ(status.code, 0) << englishReport(status);
  EXPECT_EQ(record(inputGUID).externalTemperature, 150.0);
  // Opens a new session so that TearDown has a valid handle to close.
  MAPIInitExtCal(input, kPassword, &handle, status);
  ASSERT_EQ(status.code, 0);
}

TEST_F(tSessionSteps, AStepThatNamesAChannelOfAnotherDeviceIsRefusedNamingBoth) {
  // The other module has a channel of the same name, which the session's device has too.
  const tCaseInsensitiveWString other = secondInput + tCaseInsensitiveWString(u"/ai0");
  const tCaseInsensitiveWString slashed = tCaseInsensitiveWString(u"/") + other;
  // The session's own channel comes first, so the check has to go through the whole list to find
  // the foreign one.
  const tCaseInsensitiveWString mixed = input + tCaseInsensitiveWString(u"/ai1,") + other;
  const struct {
    const char* name;
    std::function<void(tStatus2&)> step;
    // What the report must quote: for the list only the foreign channel, and for the slashed name
    // the text as the caller wrote it, slash included. It refers to the strings above, which
    // outlive the table.
    const tCaseInsensitiveWString& named;
  } cases[] = {
      {"family set-up", [&](tStatus2& s) { MAPIKSeriesCalSetupF64(handle, 16200, other, 2.5, s); }, other},
      {"family adjustment of a list",
       [&](tStatus2& s) { MAPIKSeriesAdjustPhysicalChannels(handle, 16202, mixed, 1.0, s); }, other},
      {"procedure set-up", [&](tStatus2& s) { calprSetup(handle, other, 5, s); }, other},
      {"procedure set-up with a leading slash",
       [&](tStatus2& s) { calprPhysicalChannelOnlySetup(handle, slashed, s); }, slashed},
      {"adjuster set-up", [&](tStatus2& s) { lmbrAIChanGainCalSetup(handle, other, 1.0, 16200, s); }, other},
      {"adjuster gain adjustment",
       [&](tStatus2& s) { aiChanGainCalAdjust(handle, other, 1.0, 2.0, 16200, s); }, other},
  };
  const std::size_t before = record(inputGUID).calls.size();
  for (const auto& [name, step, named] : cases) {
    tStatus2 status;
    step(status);
    EXPECT_EQ(status.code, -200170) << name;
    const auto* channel = reportedItem<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(status, 30);
    // Item 1 names the session's device, not the one that the foreign channel belongs to.
    const auto* device = reportedItem<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(status, 1);
    ASSERT_TRUE(channel && device) << name;
    EXPECT_EQ(channel->values.front(), named.str()) << name;
    EXPECT_EQ(device->values.front(), input.str()) << name;
  }
  EXPECT_EQ(record(inputGUID).calls.size(), before);
  EXPECT_TRUE(record(inputGUID).pending.empty());
  // The session's own channels, named with its device in any case or without it, are taken.
  tStatus2 own;
  // The device name is written in capitals to show that case does not matter.
  MAPIKSeriesCalSetupF64(handle, 16200, tCaseInsensitiveWString(u"ZMOD1MOD1/ai0"), 2.5, own);
  calprSetup(handle, tCaseInsensitiveWString(u"/") + input + tCaseInsensitiveWString(u"/ai0"), 5, own);
  calprSetup(handle, tCaseInsensitiveWString(u"ai0"), 5, own);
  EXPECT_EQ(own.code, 0);
  // The three steps share one status, so the count confirms that each of them reached the device.
  EXPECT_EQ(record(inputGUID).calls.size(), before + 3);
}

// Makes one valid connection, then checks that refused ones leave it in place, and finally that
// closing the session removes it.
TEST_F(tSessionSteps, TheAccessoryRoutesOnlyItsOwnChannelsToTheDevicesAndTheRoutingEndsWithTheSession) {
  using tText = nQWSDX100::tIntrinsicTypeReportable<std::u16string>;
  const tCaseInsensitiveWString ai0 = input + tCaseInsensitiveWString(u"/ai0");
  const tCaseInsensitiveWString ai1 = input + tCaseInsensitiveWString(u"/ai1");
  const tCaseInsensitiveWString missing = input + tCaseInsensitiveWString(u"/ai99");
  tStatus2 status;
  MAPIDuvaneConnectCalAccChannels(handle, tCaseInsensitiveWString(u"cal1"), ai0, status);
  MAPIDuvaneSetCalAccBridgeOutput(handle, 2.0, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  // The accessory's channel comes first, as in the call above. The same pair serves as the
  // reference that each refused connection must leave unchanged.
  const std::vector<std::u16string> routed{u"cal1", ai0.str()};
  EXPECT_EQ(record(inputGUID).connectedChannels, routed);

  const struct {
    const char* what;
    tCaseInsensitiveWString first, second;
    std::int32_t code;
    // Null where the test leaves open which channel the report names; some channel must be
    // reported even then.
    const tCaseInsensitiveWString* named;
  } cases[] = {
      {"a channel that the device lacks", missing, tCaseInsensitiveWString(u"cal0"), -200170, &missing},
      {"an accessory channel that the accessory lacks", ai1, tCaseInsensitiveWString(u"cal9"), -200170,
       nullptr},
      {"two channels of the device", ai0, ai1, -50150, nullptr},
      {"two channels of the accessory", tCaseInsensitiveWString(u"cal0"), tCaseInsensitiveWString(u"cal2"),
       -50150, nullptr},
  };
  // An unknown channel on either side gives -200170. Two known channels on the same side give
  // -50150, since a connection needs one of each.
  for (const auto& [what, first, second, code, named] : cases) {
    tStatus2 refused;
    MAPIDuvaneConnectCalAccChannels(handle, first, second, refused);
    EXPECT_EQ(refused.code, code) << what;
    const auto* device = reportedItem<tText>(refused, 1);
    ASSERT_TRUE(device) << what;
    EXPECT_EQ(device->values.front(), input.str()) << what;
    const auto* channel = reportedItem<tText>(refused, 30);
    ASSERT_TRUE(channel) << what;
    if (named) {
      EXPECT_EQ(channel->values.front(), named->str()) << what;
    }
    EXPECT_EQ(record(inputGUID).connectedChannels, routed) << what;
  }
  tStatus2 notANumber;
  MAPIDuvaneSetCalAccBridgeOutput(handle, std::numeric_limits<double>::quiet_NaN(), notANumber);
  EXPECT_EQ(notANumber.code, -50150);
  // The refused NaN must not replace the 2.0 set at the start.
  EXPECT_EQ(record(inputGUID).bridgeOutput, 2.0);

  // What the accessory offers is asked for a channel of the device, without a session.
  std::vector<tCaseInsensitiveWString> offered{u"kept"};
  MAPIDuvaneGetPossibleCalAccConnections(input, ai0, offered, status);
  EXPECT_EQ(offered, (std::vector<tCaseInsensitiveWString>{u"kept", u"cal0", u"cal1", u"cal2", u"cal3"}));
  tStatus2 absent;
  MAPIDuvaneGetPossibleCalAccConnections(input, missing, offered, absent);
  EXPECT_EQ(absent.code, -200170);
  EXPECT_EQ(offered.size(), 5u);

  MAPICloseExtCal(handle, 1, status);
  EXPECT_EQ(status.code, 0);
  // Must be read before the next open, so that the empty list is the work of the close alone.
  EXPECT_TRUE(record(inputGUID).connectedChannels.empty());
  // TearDown closes handle again, so it needs a live session.
  MAPIInitExtCal(input, kPassword, &handle, status);
  ASSERT_EQ(status.code, 0);
}

TEST_F(tSessionSteps, ResultsAndPointsComeBackFromTheDevice) {
  tStatus2 status;
  double fromSetup = -1.0;
  setupGVKAOTimebaseCal(handle, &fromSetup, status);
  // Starts at 99, unlike the expected 1, so an output that was not written would show.
  std::uint32_t adjustments = 99;
  adjustGVKAOTimebaseCal(handle, 2.0, adjustments, status);
  std::vector<double> points, procedurePoints;
  std::vector<std::int32_t> signedPoints{4};
  MAPIDuvaneModelKGetAdjustmentPointsF64(handle, points, status);
  // Compared at once, because the next query replaces the last recorded call.
  EXPECT_EQ(entriesOf(last().map), (tEntries{{8962, "i32 16049"}}));
  // The procedures ask the device's calibration information about the collector's results.
  calprGetAdjustmentPointsf64(handle, procedurePoints, status);
  EXPECT_EQ(last().operation, "getCalibrationInfo");
  // One status gathers all the steps above, so it is checked before any of their results are
  // trusted.
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(fromSetup, nQWSIMDEV100::kSimulatedDeviceTemperature);
  EXPECT_EQ(adjustments, 1u);
  EXPECT_EQ(points, nQWSIMDEV100::simulatedAdjustmentPoints());
  EXPECT_EQ(procedurePoints, nQWSIMDEV100::simulatedAdjustmentPoints());

  // Points of another type empty the caller's vector.
  tStatus2 wrongType;
  // The simulated points are doubles, so asking for them as integers fails. The vector starts with
  // a 4 so that its being empty proves it was cleared.
  MAPIKSeriesGetAdjustmentPointsI32(handle, 16201, signedPoints, wrongType);
  EXPECT_EQ(wrongType.code, -89000);
  EXPECT_TRUE(signedPoints.empty());

  double errors[3] = {0.0, 0.0, 0.0};
  MAPITerravoxAdjustWithErrorReporting(handle, 16202, 2.5, &errors[0], &errors[1], &errors[2], status);
  EXPECT_EQ(status.code, 0);
  // The second output returns the 2.5 that was passed in as the value.
  EXPECT_EQ(errors[1], 2.5);
  tStatus2 noPointer;
  // One null output is enough for a refusal, even though the other two are valid.
  MAPITerravoxAdjustWithErrorReporting(handle, 16202, 2.5, &errors[0], &errors[1], nullptr, noPointer);
  EXPECT_EQ(noPointer.code, -50150);
  EXPECT_EQ(last().operation, "adjust");
}

// Uses the plain fixture, which has no tSessionSteps::SetUp to open a session, so 41 belongs to
// none. The channel "a" and function 1 are placeholders: the handle is refused before they matter,
// in contrast to the value count of MAPIDuvaneModelMCalAdjust, which is checked first.
TEST_F(tCalibrationFixture, UnknownHandleReachesNoDevice) {
  const struct {
    const char* name;
    std::function<void(tStatus2&)> step;
  } cases[] = {
      {"adjust", [](tStatus2& s) { MAPIKSeriesAdjustPhysicalChannels(41, 1, u"a", 1.0, s); }},
      {"points",
       [](tStatus2& s) {
         std::vector<double> points{1.0};
         MAPIKSeriesGetAdjustmentPointsF64(41, 1, points, s);
       }},
      {"adjuster", [](tStatus2& s) { moduleModelACalAdjust(41, u"a", 1.0, 2, 3.0, s); }},
      {"procedure", [](tStatus2& s) { calprCalAdjustUsingValue(41, 1.0, s); }},
      {"accessory", [](tStatus2& s) { MAPIDuvaneDisconnectCalAccChannels(41, s); }},
      {"gain", [](tStatus2& s) { aiChanGainCalAdjust(41, u"a", 1.0, 2.0, 3, s); }},
  };
  for (const auto& [name, step] : cases) {
    tStatus2 status;
    step(status);
    // The families, adjusters, procedures and accessory steps all have to report an unknown handle
    // with the same code.
    EXPECT_EQ(status.code, -200112) << name;
  }
  // The list must be empty outright, not just unchanged, because this test opened no session on
  // the device.
  EXPECT_TRUE(record(inputGUID).calls.empty());
}

}  // namespace
}  // namespace nTest
