// Names checked against a task's channels and timing contexts, channel types, device actions outside a
// task, and a task's logging settings.

#include <functional>

#include "device.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/taskChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "support/englishReport.h"

namespace {

using namespace nQWMSAI100;
using nTest::where;

struct TaskChecks : nTest::tDeviceTasks {
  void SetUp() override {
    tDeviceTasks::SetUp();
    task = create(u"Checked");
    addChannel(task, u"a", u"ai0", status);
    addChannel(task, u"b", u"ai1", status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  void TearDown() override {
    MAPIDestroyTask(task, nullptr, status);
    EXPECT_EQ(status.code, 0) << where(status);
    tDeviceTasks::TearDown();
  }
  template <class T>
  nQWMEL200::tAttribute<T>* readerAttribute(nQWKVRA100::tAttributeID id) {
    tStatus2 own;
    auto* reader = queryTaskInterface<nQWMSEL200::iReaderExpert>(*task, own);
    return reader ? nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(reader->getAttribute(id, own)) : nullptr;
  }

  nQWMAS100::tVerificationState attributeState() {
    nQWMAS100::tVerificationState current = nQWMAS100::kBeforeInitialization;
    tStatus2 own;
    MAPIGetAttributeState(task, &current, own);
    return current;
  }

  tTask* task = nullptr;
};

TEST_F(TaskChecks, ListedChannelsMustBeInTheTask) {
  // The report names the listed names that no channel of the task took.
  const struct {
    std::u16string_view listed;
    std::int32_t code;
    std::u16string_view left;
  } cases[] = {{u"a, b", 0, u""},
               {u"B", 0, u""},
               {u"c, a, d", -200486, u"c, d"},
               {u"a, a", -200486, u"a"},
               {u"", 0, u""}};
  for (const auto& [listed, code, left] : cases) {
    tStatus2 plain, resolved;
    MAPIVerifyChannelsInTask(task, tCaseInsensitiveWString(listed), plain);
    EXPECT_EQ(plain.code, code) << std::string(listed.begin(), listed.end());
    EXPECT_EQ(nTest::reportedText(plain, 0), left) << std::string(listed.begin(), listed.end());
    MAPIVerifyVirtualOrPhysicalChannelsInTask(task, tCaseInsensitiveWString(listed), resolved);
    // A name listed twice resolves to its one channel both times.
    EXPECT_EQ(resolved.code, listed == u"a, a" ? 0 : code) << std::string(listed.begin(), listed.end());
  }
}

TEST_F(TaskChecks, RefusedChannelsAndStoredSettingsAreReportedWithTheirTask) {
  auto voltage = [this](std::u16string_view physical, std::u16string_view names) {
    return [this, physical, names](tStatus2& s) {
      tNameList created;
      MAPICreateAIVoltageChan(task, tCaseInsensitiveWString(physical), tCaseInsensitiveWString(names), -1,
                              -10.0, 10.0, 10348, u"", created, s);
    };
  };
  auto fromText = [](std::string physical, std::string setting) {
    return [physical, setting](tStatus2& s) {
      const std::string text =
          "[Movra]\nMajorVersion = 18\nMinorVersion = 6\n\n[MovraChannel T1/ai0]\nAIMeasurementType = "
          "Voltage\n"
          "ChannelType = AnalogInput\nPhysicalChannelName = " +
          physical + "\n\n[MovraTask T1]\nTaskChannels = T1/ai0\n" + setting;
      tTask* loaded = nullptr;
      MAPICreateTaskFromString(&loaded, u"", nQWMS100::tURL::kIni, std::u16string(text.begin(), text.end()),
                               nullptr, s);
      EXPECT_EQ(loaded, nullptr);
    };
  };
  const struct {
    const char* what;
    std::function<void(tStatus2&)> call;
    std::int32_t code;
    std::vector<std::string> lines;
  } cases[] = {
      {"no such channel",
       voltage(u"Dev1/ai99", u""),
       -200170,
       {"Task: Checked", "Physical channel: Dev1/ai99"}},
      {"no such device", voltage(u"Nodev9/ai0", u""), -200220, {"Task: Checked"}},
      {"a channel twice",
       voltage(u"Dev1/ai2, Dev1/ai2", u""),
       -200489,
       {"Task: Checked", "Channel: Dev1/ai2"}},
      {"a name taken", voltage(u"Dev1/ai2", u"a"), -200489, {"Task: Checked", "Channel: a"}},
      {"a stored rate out of range",
       fromText("Dev1/ai0", "SampleClockRate = 1e300\n"),
       -200077,
       {"Task: T1", "Attribute: SampleClockRate"}},
      {"a stored channel of no device", fromText("Nodev9/ai0", ""), -200220, {"Task: T1"}},
  };
  for (const auto& [what, call, code, lines] : cases) {
    tStatus2 refused;
    call(refused);
    EXPECT_EQ(refused.code, code) << what << ": " << where(refused);
    const std::string report = nTest::englishReport(refused);
    for (const std::string& line : lines)
      EXPECT_NE(report.find("\n" + line + "\n"), std::string::npos) << what << ": " << line << " in\n"
                                                                    << report;
  }
  EXPECT_EQ(channelNames(task), (std::vector<std::u16string>{u"a", u"b"})) << "no refused channel stays";
}

TEST_F(TaskChecks, ChannelTypesFollowChannelOrder) {
  std::vector<nQWKVRA100::tChannelType> types{1, 2, 3};
  MAPIGetChannelTypes(task, {}, types, status);
  EXPECT_EQ(types, (std::vector<nQWKVRA100::tChannelType>{10100, 10100}));
  MAPIGetChannelTypes(task, {tCaseInsensitiveWString(u"b")}, types, status);
  EXPECT_EQ(types, (std::vector<nQWKVRA100::tChannelType>{10100}));
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(TaskChecks, TimingContextsAreTheTasksDevices) {
  const struct {
    tNameList names;
    std::int32_t code;
  } cases[] = {{{}, 0}, {{u"dev1"}, 0}, {{u"Dev1", u"Dev9"}, -200482}};
  for (const auto& [names, code] : cases) {
    tStatus2 validating;
    MAPIValidateTimingContextString(task, names, validating);
    EXPECT_EQ(validating.code, code) << names.size();
    EXPECT_EQ(nTest::reportedText(validating, 1), code ? u"Dev9" : u"");
  }
}

TEST_F(TaskChecks, DevicesAreResetAndTestedOutsideTasks) {
  MAPIDeviceReset(u"Dev1", status);
  MAPIDeviceSelfTest(u"Dev1", status);
  MAPIDeviceSelfTest(u"Dev1", u"", status);
  EXPECT_EQ(status.code, 0) << where(status);
  tStatus2 unknown;
  MAPIDeviceReset(u"Dev9", unknown);
  EXPECT_EQ(unknown.code, -200220);
  // A store of a host that cannot be reached is refused by the host's name.
  tStatus2 unreachable;
  MAPIDeviceSelfTest(u"Dev1", u"lab9", unreachable);
  EXPECT_EQ(unreachable.code, -201192);
  EXPECT_EQ(nTest::reportedText(unreachable, 438), u"lab9");
}

TEST_F(TaskChecks, LoggingSettingsGoToTheReaderAndChangeOnlyWhatDiffers) {
  MAPIControl(task, kControlVerify, status);
  MAPIConfigureLogging(task, u"/tmp/run.log", 15844, u"", 15848, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(attributeState(), nQWMAS100::kNotVerified);
  EXPECT_EQ(readerAttribute<tCaseInsensitiveWString>(11972)->getUserDesiredValue().str(), u"/tmp/run.log");
  EXPECT_EQ(readerAttribute<std::int32_t>(11973)->getUserDesiredValue(), 15844);
  EXPECT_EQ(readerAttribute<tCaseInsensitiveWString>(11974)->getUserDesiredValue().str(), u"Checked");
  EXPECT_EQ(readerAttribute<std::int32_t>(11975)->getUserDesiredValue(), 15848);

  // A task that logs cannot be verified here yet; one that does not log takes the same settings.
  MAPIConfigureLogging(task, u"/tmp/run.log", 10231, u"", 15848, status);
  MAPIControl(task, kControlVerify, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The file path has a committal strategy, which takes even an unchanged path again: the task is to be
  // verified again, while the values that differ only in case stay as they were.
  MAPIConfigureLogging(task, u"/TMP/RUN.LOG", 10231, u"checked", 15848, status);
  EXPECT_EQ(attributeState(), nQWMAS100::kNotVerified);
  EXPECT_EQ(readerAttribute<tCaseInsensitiveWString>(11974)->getUserDesiredValue().str(), u"Checked");
  MAPIControl(task, kControlVerify, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // A task that does not log makes no new file: the request is refused and sets nothing.
  tStatus2 refused;
  MAPIStartNewFile(task, u"/tmp/next.log", refused);
  EXPECT_EQ(refused.code, -201298);
  EXPECT_EQ(readerAttribute<tCaseInsensitiveWString>(11972)->getUserDesiredValue().str(), u"/tmp/run.log");
  EXPECT_EQ(readerAttribute<std::uint32_t>(12266)->getUserDesiredValue(), 0u);
  EXPECT_EQ(attributeState(), nQWMAS100::kVerified);
  MAPIConfigureLogging(task, u"/tmp/run.log", 15844, u"", 15848, status);
  MAPIStartNewFile(task, u"/tmp/next.log", status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(readerAttribute<tCaseInsensitiveWString>(11972)->getUserDesiredValue().str(), u"/tmp/next.log");
  EXPECT_EQ(readerAttribute<std::uint32_t>(12266)->getUserDesiredValue(), 1u);

  tStatus2 gone;
  MAPIConfigureLogging(nullptr, u"/tmp/run.log", 15844, u"", 15848, gone);
  EXPECT_EQ(gone.code, -200088);
}

}  // namespace
