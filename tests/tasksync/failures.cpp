/*
 * Gives tasks devices, terminals, rates and delays that cannot work, and checks that each is
 * refused with the expected code and, in many cases, with report lines naming the setting at
 * fault. Some bad values are refused by the call that sets them and leave the old value in place;
 * others are accepted there and refused only when a control has the task verified, which leaves it
 * not verified. Several tests then correct the setting on the same task and expect it to verify.
 * The table-driven tests create and destroy a task for each row, and where devices are added per
 * row they accumulate, so their names depend on row order.
 */
#include <gtest/gtest.h>

#include <limits>

#include "qwkvra/attributes/all.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/signals/exportedSignals.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/triggers/triggers.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/englishReport.h"
#include "support/reportItems.h"
#include "syncFixture.h"

namespace tasksync {

namespace {

constexpr std::int32_t kRisingEdge = 0;
// These are the values expected from verificationState(): 1 after a refused verification, 3 after
// one that passed.
constexpr std::uint32_t kNotVerified = 1;
constexpr std::uint32_t kVerified = 3;

class Failures : public tSyncTask {};

// Describes one pairing with a PCI-7760: `second` is the product that becomes Dev2, and `code` is
// the error that verifying the two together must give.
struct tUnsynchronisable {
  // Becomes the suffix of the test's name, so it must be unique among the rows and hold only
  // letters, digits and underscores, as gtest requires.
  const char* what;
  tSSGUID second;
  std::int32_t code;
};

// The base is already a gtest fixture, so only WithParamInterface is added, which brings
// GetParam() without a second Test base.
class Unsynchronisable : public tSyncTask, public ::testing::WithParamInterface<tUnsynchronisable> {};

// Shows that the refusal belongs to the pairing and not to the task. Dev1 and Dev2 are refused
// together, then Dev2's channel is taken out and the same task verifies on Dev1 alone. No new task
// is created in between, so a refused verification must leave the task open to changes.
TEST_P(Unsynchronisable, DevicesLeaveTheTaskNotVerifiedUntilTheDeviceGoes) {
  addDevices({kPCI7760, GetParam().second});
  tStatus2 status;
  createTask(u"Dev1/ai0, Dev2/ai0", status);
  clock(1000, 100, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, status);
  EXPECT_EQ(status.code, GetParam().code) << where(status);
  EXPECT_EQ(verificationState(), kNotVerified);
  removeChannel(u"Dev2/ai0");
  // The first status still holds the refusal, so the second attempt gets one of its own.
  tStatus2 again;
  clock(1000, 100, again);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, again);
  EXPECT_EQ(again.code, 0) << where(again);
  EXPECT_EQ(verificationState(), kVerified);
}

// Each row gives another reason for refusal and another code. The generator reads `what`, so the
// last row runs as Devices/Unsynchronisable with the suffix PCIAndPXI.
INSTANTIATE_TEST_SUITE_P(Devices, Unsynchronisable,
                         ::testing::Values(tUnsynchronisable{"NoStrategyInCommon", kPCI7790, -201425},
                                           tUnsynchronisable{"OneListsNone", kPCI7732, -201426},
                                           tUnsynchronisable{"PCIAndPXI", kPXI7760, -201424}),
                         [](const auto& info) { return std::string(info.param.what); });

// Two devices of the same product are still refused if that product lists no strategy, with the
// same code as the row above in which only one device lists none. Creating the task succeeds; the
// refusal comes with the reservation, which verifies the task first.
TEST_F(Failures, TwoCopiesOfTheMultifunctionDeviceShareNoTaskAndTheRefusalNamesBoth) {
  // The plain multifunction device lists no strategy: only the synchronised products span a task.
  addDevices({kPCI7732, kPCI7732});
  tStatus2 status;
  createTask(u"Dev1/ai0, Dev2/ai0", status);
  ASSERT_EQ(status.code, 0) << where(status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlReserve, status);
  EXPECT_EQ(status.code, -201426) << where(status);
  const std::string report = nTest::englishReport(status);
  // Searched as one string, so the two device lines must be adjacent and in channel order.
  EXPECT_NE(report.find("Device: Dev1\nDevice: Dev2\n"), std::string::npos) << report;
  EXPECT_EQ(verificationState(), kNotVerified);
}

// Covers the two ways of getting the device wrong on a task of two. A terminal must say whose it
// is, so plain PFI1 is refused at verification while /Dev1/PFI1 passes. The sample rate belongs to
// the whole task, so setting it for Dev1 alone is refused by the setter itself.
TEST_F(Failures, SettingsThatNameNoDeviceOrOneDeviceAreRefused) {
  addDevices({kPCI7760, kPCI7760});
  createTask(u"Dev1/ai0, Dev2/ai0");
  tStatus2 status;
  nQWMSAI100::MAPICfgDigEdgeStartTrig(task, u"PFI1", kRisingEdge, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, status);
  EXPECT_EQ(status.code, -200853) << where(status);
  EXPECT_EQ(verificationState(), kNotVerified);

  tStatus2 named;
  nQWMSAI100::setTimingAttribute<double>(*task, kAttrSampleRate, 500.0, named, {u"Dev1"});
  EXPECT_EQ(named.code, -201207) << where(named);

  tStatus2 fixed;
  // Configuring the trigger again replaces the terminal that was refused, and the same task then
  // verifies.
  nQWMSAI100::MAPICfgDigEdgeStartTrig(task, u"/Dev1/PFI1", kRisingEdge, fixed);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, fixed);
  EXPECT_EQ(fixed.code, 0) << where(fixed);
  EXPECT_EQ(verificationState(), kVerified);
}

// An unknown edge is refused when it is set, so the valid one stays and the task still verifies
// afterwards. The test never configures a reference trigger, yet its edge also reads back as
// rising.
TEST_F(Failures, ATriggerEdgeOtherThanRisingOrFallingIsRefusedOnSynchronisedDevices) {
  constexpr std::int32_t kNoSuchEdge = 7;
  addDevices({kPCI7760, kPCI7760});
  createTask(u"Dev1/ai0, Dev2/ai0");
  tStatus2 status;
  nQWMSAI100::MAPICfgDigEdgeStartTrig(task, u"/Dev1/PFI1", kRisingEdge, status);
  ASSERT_EQ(status.code, 0) << where(status);
  for (const tAttributeID edge : {kAttrDigitalEdgeStartTriggerEdge, kAttrDigitalEdgeReferenceTriggerEdge}) {
    SCOPED_TRACE(edge);
    tStatus2 refused;
    nQWMSAI100::setTimingAttributeI32(*task, edge, kNoSuchEdge, refused);
    EXPECT_EQ(refused.code, -200077) << where(refused);
    // Starts at the refused value, so a read that wrote nothing would fail the comparison below.
    std::int32_t kept = kNoSuchEdge;
    nQWMSAI100::getMasterTimingAttributeI32(*task, {}, edge, kept, status);
    EXPECT_EQ(kept, kRisingEdge);
  }
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

// Unlike a trigger edge, an unknown unit is accepted by the setter and refused only at
// verification, with a report listing the allowed names. Setting a known unit on the same task is
// enough to make it verify.
TEST_F(Failures, AnAnalysersWaitInUnitsThatItDoesNotKnowIsRefusedAtVerification) {
  constexpr std::int32_t kNoSuchUnits = 12345, kTicks = 10304;
  addDevices({kPXIe5980, kPXIe5980});
  createTask(u"Dev1/ai0, Dev2/ai0");
  tStatus2 status, verifying;
  nQWMSAI100::setTimingAttributeI32(*task, kAttrSyncDurationUnits6344, kNoSuchUnits, status);
  ASSERT_EQ(status.code, 0) << where(status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, verifying);
  EXPECT_EQ(verifying.code, -200077) << where(verifying);
  const std::string report = nTest::englishReport(verifying);
  for (const char* line : {"Attribute: SyncDurationUnits6344\n", "Requested value: 12345\n",
                           "Allowed values: SamplePeriods, Ticks, Seconds\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
  EXPECT_EQ(verificationState(), kNotVerified);
  nQWMSAI100::setTimingAttributeI32(*task, kAttrSyncDurationUnits6344, kTicks, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(Failures, ADelayOrWaitBeyondWhatTheDevicesRunWithIsRefusedWhenSetAndChangesNothing) {
  // The task holds these once for its devices, which run with them: each takes what the devices take.
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // Each row goes past one bound: -1 is below 0.0, 5 is above 1.0. NaN needs its own row because
  // it compares false with both bounds, so a check that only looks for values too small or too
  // large would let it through; the report gives it the maximum.
  const struct {
    tSSGUID product;
    nQWKVRA100::tAttributeID setting;
    double refused, kept;
    // The report writes numbers with exponents in steps of three and puts a space where a minus
    // sign would stand: 1e7 appears as " 10.0e6" and -0.5 as "-500.0e-3". The double spaces in
    // these strings are therefore needed.
    const char* lines[3];
  } cases[] = {
      {kPCI4470,
       kAttrTimingSetting8766,
       -1,
       0.00032,
       {"Attribute: TimingSetting8766\n", "Requested value: -1.0\n", "Minimum value:  0.0\n"}},
      {kPXI4470,
       kAttrTimingSetting8767,
       5,
       0.00032,
       {"Attribute: TimingSetting8767\n", "Requested value:  5.0\n", "Maximum value:  1.0\n"}},
      {kPCI4470,
       kAttrTimingSetting8767,
       kNaN,
       0.00032,
       {"Attribute: TimingSetting8767\n", "Requested value: NaN\n", "Maximum value:  1.0\n"}},
      {kPXIe5980,
       kAttrSyncDuration6230,
       1e7,
       0.001,
       {"Attribute: SyncDuration6230\n", "Requested value:  10.0e6\n", "Maximum value:  1.0e6\n"}},
      {kPXIe5981,
       kAttrSyncDuration6230,
       -0.5,
       0.001,
       {"Attribute: SyncDuration6230\n", "Requested value: -500.0e-3\n", "Minimum value:  0.0\n"}},
  };
  for (const auto& [product, setting, refused, kept, lines] : cases) {
    SCOPED_TRACE(lines[0]);
    addDevices({product, product});
    createTask((names[names.size() - 2] + u"/ai0, " + names.back() + u"/ai0").c_str());
    tStatus2 status, refusal;
    nQWMSAI100::setTimingAttributeF64(*task, setting, refused, refusal);
    EXPECT_EQ(refusal.code, -200077) << where(refusal);
    const std::string report = nTest::englishReport(refusal);
    for (const char* line : {lines[0], lines[1], lines[2], "Task: "})
      EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    // Nothing changed: the task verifies and runs with what it had.
    nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlCommit, status);
    // Starts at a value that no row expects to be kept, so a read that wrote nothing is noticed.
    double value = -1;
    nQWMSAI100::getMasterTimingAttributeF64(*task, {}, setting, value, status);
    EXPECT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(value, kept);
    nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
    // The fixture's pointer would otherwise still refer to the destroyed task.
    task = nullptr;
  }
  // A delay that the devices take is the one they run with.
  addDevices({kPCI4470, kPCI4470});
  createTask((names[names.size() - 2] + u"/ai0, " + names.back() + u"/ai0").c_str());
  tStatus2 status;
  nQWMSAI100::setTimingAttributeF64(*task, kAttrTimingSetting8767, 0.5, status);
  ASSERT_EQ(status.code, 0) << where(status);
  startAndStop();
  // The delay was set once, on the task; reading it from the second device shows that it reached
  // the devices and not just the task.
  EXPECT_EQ(committed(names.back().c_str()).commonDelay, 0.5);
}

TEST_F(Failures, APretriggerCountBelowWhatTheDevicesTakeIsRefusedWhenSetAndChangesNothing) {
  // The task holds the pretrigger samples once for its devices, each of which keeps at least two.
  const struct {
    // `asked` is what the test sets and `held` what the task must report afterwards. Asking for 0
    // or 1 is an error and leaves 2, while 5 is taken as it is.
    std::uint32_t asked, held;
    // Null marks a row whose value is accepted, for which no report is examined.
    const char* line;
  } cases[] = {
      {0, 2, "Requested value: 0\n"},
      {1, 2, "Requested value: 1\n"},
      {5, 5, nullptr},
  };
  for (const auto& [asked, held, line] : cases) {
    SCOPED_TRACE(asked);
    addDevices({kPCI4470, kPCI4470});
    createTask((names[names.size() - 2] + u"/ai0, " + names.back() + u"/ai0").c_str());
    tStatus2 status, setting;
    nQWMSAI100::setTimingAttributeU32(*task, kAttrPretriggerSamples, asked, setting);
    if (line) {
      EXPECT_EQ(setting.code, -200077) << where(setting);
      const std::string report = nTest::englishReport(setting);
      for (const char* each : {"Attribute: PretriggerSamples\n", line, "Minimum value: 2\n", "Task: "})
        EXPECT_NE(report.find(each), std::string::npos) << each << " in\n" << report;
    } else {
      EXPECT_EQ(setting.code, 0) << where(setting);
    }
    std::uint32_t value = 0;
    nQWMSAI100::getMasterTimingAttributeU32(*task, {}, kAttrPretriggerSamples, value, status);
    EXPECT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(value, held);
    nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
    task = nullptr;
  }
}

// The setter takes any of these names, and verification then looks them up. A terminal that cannot
// serve gives -89129, while a terminal on a device that is not configured gives -200220: five rows
// add five devices, so Dev9 never exists. /Dev1/1MHzTimebase names the device added by the first
// row, not the task's own, which is Dev3 by then, and so gets the terminal's code.
TEST_F(Failures, AClockOrTimebaseSourceThatTheDeviceLacksIsRefusedAtVerification) {
  const struct {
    tSSGUID product;
    nQWKVRA100::tAttributeID source;
    const char16_t* terminal;
    std::int32_t code;
    // Every row must fill all the entries, since the loop passes each to find() and a null pointer
    // there is undefined behaviour.
    const char* lines[2];
  } cases[] = {
      {kPCI7762,
       kAttrReferenceClockSource,
       u"PFI99",
       -89129,
       {"Attribute: ReferenceClockSource\n", "Requested value: PFI99\n"}},
      {kPCI7762,
       kAttrReferenceClockSource,
       u"/Dev9/10MHzRefClock",
       -200220,
       {"Attribute: ReferenceClockSource\n", "Requested value: /Dev9/10MHzRefClock\n"}},
      {kPCI7760,
       kAttrSampleClockTimebaseSource,
       u"/Dev1/1MHzTimebase",
       -89129,
       {"Attribute: SampleClockTimebaseSource\n", "Requested value: /Dev1/1MHzTimebase\n"}},
      // A dynamic-signal device has no 20 MHz timebase of its own.
      {kPCI4470,
       kAttrConverterTimebaseSource,
       u"20MHzTimebase",
       -89129,
       {"Attribute: ConverterTimebaseSource\n", "Requested value: 20MHzTimebase\n"}},
      {kPCI4470,
       kAttrSyncPulseSource,
       u"PFI2",
       -89129,
       {"Attribute: SyncPulseSource\n", "Requested value: PFI2\n"}},
  };
  for (const auto& [product, source, terminal, code, lines] : cases) {
    SCOPED_TRACE(lines[1]);
    addDevices({product});
    tStatus2 status, verifying;
    createTask((names.back() + u"/ai0").c_str(), status);
    clock(1000, 100, status);
    nQWMSAI100::setTimingAttributeString(*task, source, tCaseInsensitiveWString(terminal), status);
    ASSERT_EQ(status.code, 0) << where(status);
    nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, verifying);
    EXPECT_EQ(verifying.code, code) << where(verifying);
    const std::string report = nTest::englishReport(verifying);
    for (const char* line : lines)
      EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    EXPECT_EQ(verificationState(), kNotVerified);
    nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
    task = nullptr;
  }
}

// The wrong rate is accepted when set and refused when the start verifies the task. Setting the
// source's true rate on the same task then lets it verify.
TEST_F(Failures, AClockRateOtherThanWhatItsSourceTerminalRunsAtIsRefusedAtVerification) {
  // The strategies keep a rate that the user set; the device's clock still runs at its source's rate.
  const struct {
    tSSGUID product;
    nQWKVRA100::tAttributeID rate;
    // `right` is the rate at which the source runs, the only one that the row expects to pass.
    double wrong, right;
    // The bound checked is the one that the wrong rate did not cross: 7e6 is too low and the
    // maximum is checked, 20e6 is too high and the minimum is checked. Both equal the source's
    // rate, so nothing else fits between them.
    const char* lines[4];
  } cases[] = {
      {kPCI7762,
       kAttrReferenceClockRate,
       7e6,
       10e6,
       {"Attribute: ReferenceClockRate\n",
        "Attribute: ReferenceClockSource\nValue of the attribute: /Dev1/10MHzRefClock\n", "Device: Dev2\n",
        "Maximum value:  10.0e6\n"}},
      {kPXI7762,
       kAttrReferenceClockRate,
       20e6,
       10e6,
       {"Attribute: ReferenceClockRate\n", "Value of the attribute: PXI_Clk10\n", "Device: Dev4\n",
        "Minimum value:  10.0e6\n"}},
      // The first device gives its own 20 MHz timebase to the other, so it divides that one.
      {kPCI7760,
       kAttrSampleClockTimebaseRate,
       13e6,
       20e6,
       {"Attribute: SampleClockTimebaseRate\n", "Value of the attribute: 20MHzTimebase\n", "Device: Dev5\n",
        "Maximum value:  20.0e6\n"}},
      // A dynamic-signal device's converters run from its own 26.2144 MHz oscillator or another's.
      {kPCI4470,
       kAttrConverterTimebaseRate,
       13107200,
       26214400,
       {"Attribute: ConverterTimebaseRate\n", "Attribute: ConverterTimebaseSource\n", "Device: Dev7\n",
        "Maximum value:  26.214400e6\n"}},
      {kPXI4470,
       kAttrConverterTimebaseRate,
       100e6,
       26214400,
       {"Attribute: ConverterTimebaseRate\n", "Value of the attribute: OnboardClock\n", "Device: Dev9\n",
        "Minimum value:  26.214400e6\n"}},
      // An analyser's timebase is the backplane's 100 MHz clock, which it has no source to choose.
      {kPXIe5980,
       kAttrConverterTimebaseRate,
       1,
       100e6,
       {"Attribute: ConverterTimebaseRate\n", "Requested value:  1.0\n", "Device: Dev11\n",
        "Maximum value:  100.0e6\n"}},
      {kPXIe5981,
       kAttrConverterTimebaseRate,
       1e9,
       100e6,
       {"Attribute: ConverterTimebaseRate\n", "Requested value:  1.0e9\n", "Device: Dev13\n",
        "Minimum value:  100.0e6\n"}},
  };
  for (const auto& [product, rate, wrong, right, lines] : cases) {
    SCOPED_TRACE(lines[2]);
    // Each row adds two more devices, so row n, counting from 0, runs on Dev(2n+1) and Dev(2n+2):
    // row 2 has Dev5 and Dev6. The device names in the table rely on this, so a row inserted or
    // moved changes the names expected in those after it.
    addDevices({product, product});
    createTask((names[names.size() - 2] + u"/ai0, " + names.back() + u"/ai0").c_str());
    tStatus2 status, verifying;
    nQWMSAI100::setTimingAttributeF64(*task, rate, wrong, status);
    ASSERT_EQ(status.code, 0) << where(status);
    nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, verifying);
    EXPECT_EQ(verifying.code, -200077) << where(verifying);
    const std::string report = nTest::englishReport(verifying);
    for (const char* line : lines)
      EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    EXPECT_EQ(verificationState(), kNotVerified);
    nQWMSAI100::setTimingAttributeF64(*task, rate, right, status);
    nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, status);
    EXPECT_EQ(status.code, 0) << where(status);
    nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
    task = nullptr;
  }
}

// The task is verified while both devices exist, then one is removed and a changed rate forces a
// new verification, which must name the missing device whether it was the one giving the timebase
// or the one following.
TEST_F(Failures, ADeviceTakenFromTheConfigurationIsNamedWhenTheTaskIsVerifiedAgain) {
  // These select which item reportedText() takes from the status: the device's name or the task's.
  constexpr std::int32_t kUsageDevice = 1, kUsageTask = 267;
  // The first device gives the timebase; the second follows it.
  for (const std::size_t removed : {0u, 1u}) {
    SCOPED_TRACE(removed);
    addDevices({kPCI7760, kPCI7760});
    // Names are taken from the end of the list because the second pass does not get Dev1 and Dev2
    // again: one device of the first pass is still configured.
    const std::u16string devices[] = {names[names.size() - 2], names.back()};
    createTask((devices[0] + u"/ai0, " + devices[1] + u"/ai0").c_str());
    tStatus2 status;
    nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, status);
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration) << where(status);
    configuration->getDeviceConfiguration().destroyProductInstance(deviceGUID(devices[removed].c_str()),
                                                                   status);
    configuration->saveConfiguration(status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    ASSERT_EQ(status.code, 0) << where(status);
    // Keeps the list in step with the configuration. With `removed` 0 the last but one entry goes,
    // with 1 the last.
    names.erase(names.end() - 2 + static_cast<std::ptrdiff_t>(removed));
    // A new rate has the task verified again.
    clock(500, 100, status);
    nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
    EXPECT_EQ(status.code, -200220) << where(status);
    EXPECT_EQ(nTest::reportedText(status, kUsageDevice), devices[removed]);
    // The test gives the task no name of its own, so it checks only that one is reported.
    EXPECT_FALSE(nTest::reportedText(status, kUsageTask).empty());
    EXPECT_EQ(verificationState(), kNotVerified);
    nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
    task = nullptr;
  }
}

}  // namespace

}  // namespace tasksync

namespace tasksync {

namespace {

// A task of several devices cannot tell which device a terminal without its device means: the refusal
// names the export, the terminal and the same terminal on each device of the task that has it.
TEST_F(Failures, AnExportToATerminalWithoutItsDeviceNamesTheExportAndTheDevicesTerminals) {
  // These identify the signal to export in the call below.
  constexpr std::int32_t kStartTriggerSignal = 12491;
  constexpr std::int32_t kSampleClockSignal = 12487;
  const struct {
    std::int32_t signal;
    const char16_t* terminal;
    // A vector, because the number of lines differs: a terminal that both devices have adds a line
    // of allowed values, and PFI99 has none to offer.
    std::vector<const char*> lines;
    // Text that the report must not contain, or null where there is nothing to rule out.
    const char* absent;
  } cases[] = {
      {kStartTriggerSignal,
       u"PFI6",
       {"Attribute: StartTriggerExportTerminals\n", "Requested value: PFI6\n",
        "Allowed values: /Dev1/PFI6, /Dev2/PFI6\n"},
       nullptr},
      {kSampleClockSignal,
       u"PFI3",
       {"Attribute: SampleClockExportTerminals\n", "Requested value: PFI3\n",
        "Allowed values: /Dev1/PFI3, /Dev2/PFI3\n"},
       nullptr},
      // A terminal that no device has allows nothing in its place.
      {kStartTriggerSignal,
       u"PFI99",
       {"Attribute: StartTriggerExportTerminals\n", "Requested value: PFI99\n"},
       "Allowed values"},
  };
  // Added once, before the loop, so that every row runs on Dev1 and Dev2, which the expected lines
  // name.
  addDevices({kPCI7760, kPCI7760});
  for (const auto& [signal, terminal, lines, absent] : cases) {
    SCOPED_TRACE(lines[1]);
    tStatus2 status;
    createTask(u"Dev1/ai0, Dev2/ai0", status);
    clock(1000, 100, status);
    // The export call itself accepts the bare terminal; only the verification refuses it.
    nQWMSAI100::MAPIExportHWSignalMostSignals(task, signal, terminal, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 verifying;
    nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, verifying);
    EXPECT_EQ(verifying.code, -89129) << where(verifying);
    const std::string report = nTest::englishReport(verifying);
    for (const char* line : lines)
      EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    if (absent) {
      EXPECT_EQ(report.find(absent), std::string::npos) << report;
    }
    EXPECT_EQ(verificationState(), kNotVerified);
    nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
    task = nullptr;
  }
}

}  // namespace

}  // namespace tasksync
