// Channel tasks on the stored simulated device that log what they acquire.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "logReader.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmas/task/tTaskFactory.h"
#include "support/home.h"
#include "taskroads/fixture.h"

namespace {

namespace fs = std::filesystem;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

// Values for attribute 11973. With the first, the samples go to the file and a read fails with
// -201301; with the second, reads return the samples that the file also gets.
constexpr std::int32_t kLogOnly = 15844, kLogAndRead = 15842;
constexpr std::int32_t kOpenOrCreate = 15846, kCreateOrReplace = 15847;
constexpr std::int32_t kFiniteSamples = 10178;

// The helpers work on whatever `task` points at. A test that needs a second task therefore
// repoints `task`, destroys the second one through it and then puts the first pointer back.
struct LoggedTask : taskroads::tTaskRoad {
  /// Two voltage channels, 1000 samples at 10 kS/s.
  void SetUp() override {
    taskroads::tTaskRoad::SetUp();
    addChannel(u"First", u"Dev1/ai0", status);
    addChannel(u"Second", u"Dev1/ai1", status);
    // 1000 samples at 10000 per second last 0.1 s. The counts given to run() add up to this
    // number, as 300 + 300 + 400 does in the first test.
    setSampleClock(kFiniteSamples, 1000, 10000.0);
  }
  /// Sets the attribute as the measurement interface does: a changed value marks the task not verified.
  template <class T>
  void setAttribute(nQWMEL200::tAttribute<T>* attribute, const std::type_identity_t<T>& value) {
    // A failed ASSERT here leaves this helper alone; the calling test records the failure and runs
    // on.
    ASSERT_TRUE(attribute);
    // Setting the value that is already there leaves the task's verified state alone, and so does
    // a fatal status.
    if (attribute->setUserDesiredValue(1, value, status) && status.isNotFatal())
      part<nQWMAS100::iAttributeStateFacade>()->setNotVerified(status);
  }
  // None of the four settings is checked here; a bad one shows in `status`, which the tests look
  // at after the run, or in the verification that follows.
  void logTo(const fs::path& file, std::int32_t mode, const char16_t* group,
             std::int32_t operation = kCreateOrReplace) {
    setAttribute(readerAttribute<std::int32_t>(11973), mode);
    setAttribute(readerAttribute<tCaseInsensitiveWString>(11974), tCaseInsensitiveWString(group));
    setAttribute(readerAttribute<tCaseInsensitiveWString>(11972), tCaseInsensitiveWString(file.u16string()));
    setAttribute(readerAttribute<std::int32_t>(11975), operation);
  }
  /// Starts the task, reads it in the counts given, and stops it; the samples, channel after channel.
  std::vector<std::vector<double>> run(const std::vector<std::uint64_t>& counts) {
    // Room for two channels: the loop drops further ones, and a one-channel task leaves the second
    // list empty.
    std::vector<std::vector<double>> values(2);
    task->start(status);
    for (std::uint64_t count : counts) {
      const taskroads::tSamples samples = read(count, status);
      for (std::uint32_t channel = 0; channel < samples.channels && channel < values.size(); ++channel)
        for (std::uint64_t i = 0; i < samples.count; ++i) values[channel].push_back(samples.at(channel, i));
    }
    task->stop(status);
    return values;
  }
};

TEST_F(LoggedTask, LogsWhatItReadsAndASecondTaskGetsAGroupOfItsOwn) {
  const fs::path file = nTest::home() / "read.h5";
  logTo(file, kLogAndRead, u"name");
  const std::vector<std::vector<double>> values = run({300, 300, 400});
  ASSERT_EQ(status.code, 0) << taskroads::where(status);
  ASSERT_EQ(values[0].size(), 1000u);

  nLogTest::tLogFile log = nLogTest::readLogFile(file);
  ASSERT_EQ(log.groupNames(), std::vector<std::string>{"name"});
  const char* channels[] = {"First", "Second"};
  for (std::uint32_t channel = 0; channel < 2; ++channel) {
    const std::vector<double> logged = nLogTest::scaledValues(log, "name", channels[channel]);
    ASSERT_EQ(logged.size(), values[channel].size()) << channels[channel];
    for (std::size_t i = 0; i < logged.size(); ++i)
      ASSERT_DOUBLE_EQ(logged[i], values[channel][i]) << channels[channel] << " " << i;
  }

  // Another task, logging to the same file without replacing it.
  nQWMAS100::iTask* first = task;
  // From here on the helpers act on the second task; the first stays alive, stopped, in `first`.
  task = nQWMAS100::tTaskFactory::createChannelTask(status);
  addChannel(u"Third", u"Dev1/ai2", status);
  setSampleClock(kFiniteSamples, 100, 10000.0);
  logTo(file, kLogAndRead, u"name", kOpenOrCreate);
  const std::vector<double> third = run({100})[0];
  nQWMAS100::tTaskFactory::destroyTask(task, status);
  // The first task goes back before the assertion, whose failure would leave the test at once.
  task = first;
  ASSERT_EQ(status.code, 0) << taskroads::where(status);
  log = nLogTest::readLogFile(file);
  // The second task asked for `name` as well; that was taken, so its group became `name #1` and
  // the first group stayed.
  EXPECT_EQ(log.groupNames(), (std::vector<std::string>{"name", "name #1"}));
  EXPECT_EQ(nLogTest::scaledValues(log, "name #1", "Third"), third);
}

TEST_F(LoggedTask, AnEmptyGroupNameFailsVerificationAndTheMendedTaskKeepsItsRawWidth) {
  task->verify(status);
  ASSERT_EQ(status.code, 0) << taskroads::where(status);
  // Taken from the verified task before logging is set up, as the width to compare with after the
  // refused verification and the run.
  const std::uint32_t width = reader().getRawDataWidth(status);
  logTo(nTest::home() / "empty.h5", kLogAndRead, u"");
  // The expected error goes to a status of its own, so that `status` stays usable for the run that
  // must succeed.
  tStatus2 refused;
  task->verify(refused);
  EXPECT_EQ(refused.code, -200467);
  setAttribute(readerAttribute<tCaseInsensitiveWString>(11974), tCaseInsensitiveWString(u"name"));
  const std::vector<std::vector<double>> values = run({1000});
  ASSERT_EQ(status.code, 0) << taskroads::where(status);
  EXPECT_EQ(reader().getRawDataWidth(status), width) << "no stream is listed twice";
  EXPECT_EQ(values[0].size(), 1000u);
  EXPECT_EQ(nLogTest::scaledValues(nLogTest::readLogFile(nTest::home() / "empty.h5"), "name", "First"),
            values[0]);
}

TEST_F(LoggedTask, ALogOnlyTaskRefusesReadsAndSpansFilesThatHoldEverySampleOnce) {
  setSampleClock(kFiniteSamples, 5000, 10000.0);
  const fs::path file = nTest::home() / "log.h5";
  logTo(file, kLogOnly, u"name");
  setAttribute(readerAttribute<std::uint64_t>(12227), 1024);
  // 5000 samples with a file limit of 2048 give 2048, 2048 and 5000 - 4096 = 904. Since 2048 is
  // twice the 1024 set above, a read ends exactly on the limit.
  setAttribute(readerAttribute<std::uint64_t>(12260), 2048);
  task->start(status);
  ASSERT_EQ(status.code, 0) << taskroads::where(status);
  tStatus2 refused;
  read(100, refused);
  EXPECT_EQ(refused.code, -201301);
  // The wait comes before stop(), which would otherwise cut the acquisition short of its 5000
  // samples.
  EXPECT_EQ(part<nQWMAS100::iTaskDoneAccessor>()->waitUntilDone(-1, status), 1u);
  task->stop(status);
  ASSERT_EQ(status.code, 0) << taskroads::where(status);

  // Files change at the first read boundary at or after 2048 samples; later names carry no extension.
  const struct {
    const char* name;
    std::size_t count;
  } files[] = {{"log.h5", 2048}, {"log_0001", 2048}, {"log_0002", 904}};
  std::uint64_t before = 0;
  tSSTimeAbsolute firstStart{};
  for (const auto& [name, count] : files) {
    nLogTest::tLogFile log = nLogTest::readLogFile(nTest::home() / name);
    ASSERT_TRUE(log.opened) << name;
    EXPECT_EQ(nLogTest::scaledValues(log, "name", "First").size(), count) << name;
    EXPECT_EQ(nLogTest::scaledValues(log, "name", "Second").size(), count) << name;
    const auto& properties = log.groups.at("name").channels.at("First").properties;
    const auto* start = nLogTest::property<nVDSF::tVdsTime>(properties, "wf_start_time");
    const auto* increment = nLogTest::property<double>(properties, "wf_increment");
    ASSERT_TRUE(start && increment) << name;
    // The file's time names its seconds and fraction, while tSSTimeAbsolute takes the fraction
    // first; the fraction counts units of 2^-64 s.
    const tSSTimeAbsolute at{start->fraction, start->seconds};
    if (before == 0) firstStart = at;
    // Each file starts where the samples before it end.
    const double offset = double((at - firstStart).seconds) + double((at - firstStart).fraction) * 0x1p-64;
    // At 10 kS/s the second file starts 2048 × 0.0001 = 0.2048 s after the first, and the third
    // 0.4096 s after it.
    EXPECT_NEAR(offset, double(before) * *increment, 1e-9) << name;
    before += count;
  }
  EXPECT_FALSE(fs::exists(nTest::home() / "log_0003"));
}

TEST_F(LoggedTask, LoggingSettingsSurviveSavingAndLoadingTheTask) {
  logTo(nTest::home() / "saved.h5", kLogOnly, u"saved group", kOpenOrCreate);
  setAttribute(readerAttribute<std::uint64_t>(12260), 0);
  part<nQWMAS100::iTaskManager>()->saveTask(tCaseInsensitiveWString(u"Logged"), status, 0, 0);
  ASSERT_EQ(status.code, 0) << taskroads::where(status);
  nQWMAS100::iTask* first = task;
  // The task is never started, so the values checked below can have come only from what saveTask
  // stored.
  task = nQWMAS100::tTaskFactory::loadChannelTask(tCaseInsensitiveWString(u"Logged"), status);
  ASSERT_TRUE(task) << taskroads::where(status);
  EXPECT_EQ(readerAttribute<std::int32_t>(11973)->getCoercedValue(), kLogOnly);
  EXPECT_EQ(readerAttribute<tCaseInsensitiveWString>(11974)->getCoercedValue(),
            tCaseInsensitiveWString(u"saved group"));
  EXPECT_EQ(readerAttribute<tCaseInsensitiveWString>(11972)->getCoercedValue(),
            tCaseInsensitiveWString((nTest::home() / "saved.h5").u16string()));
  EXPECT_EQ(readerAttribute<std::int32_t>(11975)->getCoercedValue(), kOpenOrCreate);
  nQWMAS100::tTaskFactory::destroyTask(task, status);
  task = first;
  EXPECT_EQ(status.code, 0) << taskroads::where(status);
}

}  // namespace
