// A task that logs to a file that its file operation cannot open or make is refused when it is verified,
// naming the path, and nothing is made or changed on the disk.

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "fixture.h"
#include "package/startUp.h"
#include "qwkvra/attributes/logging.h"
#include "qwkvra/attributes/streamBuffers.h"
#include "qwkvra/attributes/streamExperts.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "refusals.h"
#include "support/childProcess.h"
#include "support/englishReport.h"
#include "support/home.h"
#include "support/readLog.h"
#include "support/simulatedDevice.h"

namespace mapiroads {
namespace {

namespace fs = std::filesystem;
using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

// A missing file and an empty one both give an empty string: inserting a stream buffer that yields
// no characters only sets the fail state of the target stream.
std::string contentOf(const fs::path& file) {
  std::ostringstream content;
  content << std::ifstream(file).rdbuf();
  return content.str();
}

/// A continuous task `name` of `channel` at 1 kHz that logs and reads into `file` under `group`, replacing
/// it.
tTask* createTaskLoggingTo(tMeasurementRoad& road, std::u16string_view name, const char16_t* channel,
                           const fs::path& file, std::u16string_view group) {
  // Failures gather in the fixture's status and are not checked here, so the caller looks at
  // road.status before it relies on the task. The task comes back configured but not started.
  tStatus2& status = road.status;
  tTask* task = road.createTask(name);
  road.addVoltageChannels(task, channel, status);
  road.clock(task, 1000.0, 0, status);
  MAPIConfigureLogging(task, tCaseInsensitiveWString(file.u16string()), kLoggingModeLogAndRead,
                       tCaseInsensitiveWString(group), kLoggingOperationCreateOrReplace, status);
  return task;
}

/// Starts a continuous task "Logged" of Dev1/ai0 at 1 kHz that logs and reads into `file` under the group
/// "Run", in files of `perFile` samples (0: one file).
tTask* startLoggedRun(tMeasurementRoad& road, const fs::path& file, std::uint64_t perFile) {
  // The task comes back running. The caller checks road.status, then stops and destroys the task
  // before TearDown counts the session references.
  tStatus2& status = road.status;
  tTask* task = createTaskLoggingTo(road, u"Logged", u"Dev1/ai0", file, u"Run");
  auto* samples = nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(
      getReadAttributePtr(*task, kAttrLoggingSamplesPerFile, status));
  EXPECT_TRUE(samples) << where(status);
  // Set before the start, so that the run spans its files from its first sample: with 100 per
  // file, samples 0 to 99 go to the first file and sample 100 opens the next.
  if (samples) samples->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, perFile, status);
  MAPIControl(task, kControlStart, status);
  return task;
}

/// Runs a continuous task named "Logged" of Dev1/ai0 that logs and reads into `file` under the group "Run",
/// with `between` done between its two reads of 100 samples, and expects the file to hold every value read.
void expectTheLogHoldsWhatTwoReadsAroundGot(tMeasurementRoad& road, const fs::path& file,
                                            const std::function<void(tTask*)>& between) {
  tStatus2& status = road.status;
  tTask* task = startLoggedRun(road, file, 0);
  std::vector<double> values = road.read(task, 100, status).values;
  // A failed ASSERT returns from this helper only; the calling test goes on with its own checks
  // after it.
  ASSERT_EQ(status.code, 0) << where(status);
  // At this point the task is running and has logged its first 100 samples. A refusal that the
  // callback expects has to go into a status of its own, because the check after the second read
  // demands that road.status is still 0.
  between(task);
  const std::vector<double> more = road.read(task, 100, status).values;
  values.insert(values.end(), more.begin(), more.end());
  MAPIControl(task, kControlStop, status);
  ASSERT_EQ(status.code, 0) << where(status);
  road.destroy(task);
  // The file is read after the task is destroyed, when nothing writes to it any more. The values
  // are compared exactly and in order, so a sample that is lost, doubled or moved between the two
  // reads shows up as well as a wrong one.
  EXPECT_EQ(nTest::readLogValues(file).at("Run/Dev1/ai0"), values);
}

// The codes tell three reasons apart: -201304 for a path that cannot be opened or made, -201311
// for a file that is already there when the operation may only create, and -201303 for an existing
// file that is not a log. The same notes.h5 meets the last two, depending on the operation alone.
TEST_F(MeasurementRoad, ALogFileThatItsOperationCannotOpenOrMakeIsRefusedAtVerification) {
  const fs::path home = nTest::home();
  // These two are the obstacles of the table below: a folder where a file is wanted, and a text
  // file that is no log. The names "missing" and "run.h5" must stay unused up to the checks after
  // the refusals.
  fs::create_directory(home / "folder");
  std::ofstream(home / "notes.h5") << "not a log file\n";
  const struct {
    const char* name;
    fs::path file;
    std::int32_t operation;
    std::int32_t code;
  } cases[] = {
      {"a missing folder", home / "missing" / "run.h5", kLoggingOperationCreateOrReplace, -201304},
      {"a file for a folder", home / "notes.h5" / "run.h5", kLoggingOperationOpenOrCreate, -201304},
      {"a folder for the file", home / "folder", kLoggingOperationCreateOrReplace, -201304},
      {"a device for the file", "/dev/null", kLoggingOperationCreateOrReplace, -201304},
      {"no path", "", kLoggingOperationCreateOrReplace, -201304},
      {"a missing file to open", home / "run.h5", kLoggingOperationOpen, -201304},
      {"a file that exists to create", home / "notes.h5", kLoggingOperationCreate, -201311},
      {"a file of another kind to open", home / "notes.h5", kLoggingOperationOpen, -201303},
      {"a file of another kind to open or create", home / "notes.h5", kLoggingOperationOpenOrCreate, -201303},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tTask* task = createTask();
    addVoltageChannels(task, u"Dev1/ai0:1", status);
    clock(task, 1000.0, 100, status);
    const std::u16string path = c.file.u16string();
    MAPIConfigureLogging(task, tCaseInsensitiveWString(path), kLoggingModeLogAndRead, u"Run", c.operation,
                         status);
    // Configuring accepts the bad path; the refusal comes from verify. An error here would mean
    // that the case failed before it reached the step it is about.
    ASSERT_EQ(status.code, 0) << c.name;
    // The report shows an empty path as a pair of quotation marks, so that case needs its own
    // expected text.
    const std::string named = "Requested value: " + (path.empty() ? "\"\"" : c.file.string());
    expectRefused(verify(task), c.code, {"Attribute: LoggingFilePath", named.c_str()});
    destroy(task);
  }
  // A path with a zero would name another file: the one before the zero.
  tTask* zero = createTask();
  // The string with the zero is put together from parts, because a zero inside a plain literal
  // would end the text there and leave the harmless name run.h5.
  addVoltageChannels(zero, u"Dev1/ai0", status);
  clock(zero, 1000.0, 100, status);
  MAPIConfigureLogging(
      zero, tCaseInsensitiveWString((home / "run.h5").u16string() + std::u16string(1, 0) + u".old"),
      kLoggingModeLogAndRead, u"Run", kLoggingOperationCreateOrReplace, status);
  EXPECT_EQ(verify(zero).code, -201304);
  destroy(zero);
  // These checks stand between the refusals and the accepted runs, since the runs below do create
  // run.h5. They prove that verifying a path left no trace: no new file, no new folder and the old
  // text unchanged.
  EXPECT_FALSE(fs::exists(home / "run.h5"));
  EXPECT_FALSE(fs::exists(home / "missing"));
  EXPECT_EQ(contentOf(home / "notes.h5"), "not a log file\n");

  // What the operations can open or make passes, and the second task adds its group to the first's file.
  for (std::int32_t operation : {kLoggingOperationOpenOrCreate, kLoggingOperationOpen}) {
    // The order of the two operations matters. Open-or-create comes first and makes run.h5, which
    // plain open then finds; the other way round, open would meet a missing file, the case refused
    // above with -201304.
    tTask* task = createTask();
    addVoltageChannels(task, u"Dev1/ai0:1", status);
    clock(task, 1000.0, 100, status);
    MAPIConfigureLogging(task, tCaseInsensitiveWString((home / "run.h5").u16string()), kLoggingModeLogAndRead,
                         u"Run", operation, status);
    EXPECT_EQ(verify(task).code, 0) << operation;
    // No start action is given: the read itself starts the verified task, and the stop below ends
    // that run.
    read(task, 100, status);
    MAPIControl(task, kControlStop, status);
    EXPECT_EQ(status.code, 0) << where(status);
    destroy(task);
  }
  EXPECT_TRUE(fs::is_regular_file(home / "run.h5"));
}

// Each bad name is accepted when it is configured and refused at verification, and the report
// gives the place of the offending character, so that it can be found even though it may not be
// printable.
TEST_F(MeasurementRoad, AGroupNameThatTheFileCannotHoldIsRefusedAtVerificationNamingItsCharacter) {
  // The position counts UTF-16 units from 0. In the first name "Run" takes 0 to 2, which puts the
  // zero at 3; in the second "R" takes 0 and the lone low surrogate is at 1.
  const struct {
    const char* name;
    std::u16string group;
    const char* position;
  } cases[] = {
      {"a zero", std::u16string(u"Run") + char16_t(0) + u"2", "Position of the character, counted from 0: 3"},
      {"half of a surrogate pair", u"R" + std::u16string(1, char16_t(0xDC00)),
       "Position of the character, counted from 0: 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tTask* task = createTask();
    addVoltageChannels(task, u"Dev1/ai0", status);
    clock(task, 1000.0, 100, status);
    MAPIConfigureLogging(task, tCaseInsensitiveWString((nTest::home() / "run.h5").u16string()),
                         kLoggingModeLogAndRead, tCaseInsensitiveWString(c.group),
                         kLoggingOperationCreateOrReplace, status);
    expectRefused(verify(task), -200552, {"Attribute: LoggingGroup", c.position});
    destroy(task);
  }
  // Both refused tasks asked for create-or-replace on this path, so its absence shows that the
  // refusal came before the file was made. The accepted run below then creates it.
  EXPECT_FALSE(fs::exists(nTest::home() / "run.h5"));

  // A name of any other characters, a whole surrogate pair among them, is taken.
  const std::u16string group = u"Caf\u00e9 \U0001F600 #1/2";
  tTask* task = createTask();
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 1000.0, 10, status);
  MAPIConfigureLogging(task, tCaseInsensitiveWString((nTest::home() / "run.h5").u16string()),
                       kLoggingModeLogAndRead, tCaseInsensitiveWString(group),
                       kLoggingOperationCreateOrReplace, status);
  read(task, 10, status);
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(task);
  EXPECT_TRUE(fs::exists(nTest::home() / "run.h5"));
}

TEST_F(MeasurementRoad, AGroupNamedAsOneOfTheFilesOwnGroupsIsKeptApartFromThemAndReadsBack) {
  // The file keeps its raw data and scale records in groups of its own; a task's group of such a name
  // stays a group of the task's channels, which readers find under the name given.
  for (const std::u16string group : {u"vdsf_scales", u"vdsf_raw", u"vdsf_mine"}) {
    // Copying unit by unit from 16 to 8 bits is enough for these three names, which are plain
    // ASCII.
    const std::string name(group.begin(), group.end());
    SCOPED_TRACE(name);
    // The three rounds share one path. Create-or-replace empties it each time, so a channel found
    // afterwards belongs to the current round.
    const fs::path log = nTest::home() / "own.h5";
    tTask* task = createTask();
    addVoltageChannels(task, u"Dev1/ai0", status);
    clock(task, 1000.0, 50, status);
    MAPIConfigureLogging(task, tCaseInsensitiveWString(log.u16string()), kLoggingModeLogAndRead,
                         tCaseInsensitiveWString(group), kLoggingOperationCreateOrReplace, status);
    const tSamples samples = read(task, 50, status);
    MAPIControl(task, kControlStop, status);
    ASSERT_EQ(status.code, 0) << where(status);
    destroy(task);
    const std::map<std::string, std::vector<double>> rebuilt = nTest::readLogValues(log);
    const std::string channel = name + "/Dev1/ai0";
    ASSERT_TRUE(rebuilt.contains(channel)) << rebuilt.size() << " channels";
    // The lengths are compared first because the loop below indexes both sequences up to
    // samples.count.
    ASSERT_EQ(rebuilt.at(channel).size(), samples.count);
    for (std::uint64_t i = 0; i < samples.count; ++i)
      ASSERT_EQ(rebuilt.at(channel)[i], samples.at(0, i)) << i;
  }
}

// Three sources have to agree for each line and sample: the bytes that the read delivered, the
// values in the log and the bit worked out from the sample number. The same channels run once
// under the sample clock and once on demand, since the two ways of timing must log alike.
TEST_F(MeasurementRoad, LoggedDigitalLinesReadBackLineByLineAsTheTaskReadThem) {
  // A digital channel's group holds one channel per line, whose values are the line's bit of the byte
  // that carries it. Every byte of the device's digital samples counts the samples, so line L of sample
  // k is bit L mod 8 of k mod 256.
  constexpr std::uint64_t kSamples = 300;
  const struct {
    const char* what;
    bool clocked;
  } cases[] = {{"clocked", true}, {"on demand", false}};
  const struct {
    const char* channel;
    const char* port;
    std::vector<std::uint32_t> bits;
  } channels[] = {
      {"line", "Dev1/port0", {10}},
      {"port", "Dev1/port1", {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (const auto& [what, clocked] : cases) {
    SCOPED_TRACE(what);
    const fs::path log = nTest::home() / "lines.h5";
    tTask* task = createTask();
    tNameList created;
    MAPICreateDILineChan(task, u"Dev1/port0/line10", u"line", created, status);
    MAPICreateDIPortChan(task, u"Dev1/port1", u"port", created, status);
    if (clocked) clock(task, 1000.0, kSamples, status);
    MAPIConfigureLogging(task, tCaseInsensitiveWString(log.u16string()), kLoggingModeLogAndRead, u"Run",
                         kLoggingOperationCreateOrReplace, status);
    nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
    ASSERT_NE(reader, nullptr) << where(status);
    // One byte per line, a block per channel, each sample as wide as the widest channel's eight lines.
    constexpr std::uint64_t kWidth = 8;
    // The fill value 0xFF is neither 0 nor 1, so a byte that the read should have written but did
    // not cannot pass for a line state. The size is 300 samples times 8 bytes times 2 channels,
    // 4800 bytes.
    std::vector<std::uint8_t> bytes(kSamples * kWidth * 2, 0xFF);
    nQWMSRL100::tNoninterleavedInputScalingStrategy<double> lines(nQWMSRL100::kFormatLines);
    lines.setDestination(bytes.data());
    std::uint64_t read = 0;
    // Reads through the expert directly, because the fixture's read uses a scaling strategy for
    // volts into doubles while this one needs a byte per line. The local `read` is the count of
    // samples delivered.
    reader->read(0, kSamples, lines, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                 status);
    MAPIControl(task, kControlStop, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(read, kSamples);
    destroy(task);
    const std::map<std::string, std::vector<double>> rebuilt = nTest::readLogValues(log);
    // Start of the current channel's bytes. It moves on by 300 * 8 = 2400 for each channel, also
    // for the single line, which uses just the first of the eight bytes of a sample.
    std::size_t block = 0;
    for (const auto& [channel, port, bits] : channels) {
      for (std::size_t line = 0; line < bits.size(); ++line) {
        // The key joins the task's group and the channel's name into one group, followed by the
        // physical line: "Run - line/Dev1/port0/line10".
        const std::string key =
            std::string("Run - ") + channel + "/" + port + "/line" + std::to_string(bits[line]);
        SCOPED_TRACE(key);
        ASSERT_TRUE(rebuilt.contains(key)) << rebuilt.size() << " channels";
        const std::vector<double>& values = rebuilt.at(key);
        ASSERT_EQ(values.size(), kSamples);
        for (std::uint64_t k = 0; k < kSamples; ++k) {
          const std::uint8_t documented = ((k % 256) >> (bits[line] % 8)) & 1;
          ASSERT_EQ(bytes[block + k * kWidth + line], documented) << "sample " << k;
          ASSERT_EQ(values[k], documented) << "sample " << k;
        }
      }
      block += kSamples * kWidth;
    }
  }
}

// While a task runs, a bad path is refused by the call that asks for the new file, with the code
// that verification uses for such a path, and not by a later read.
TEST_F(MeasurementRoad, ANewFileThatCannotBeOpenedIsRefusedWhenAskedForAndTheRunGoesOn) {
  const fs::path home = nTest::home();
  tTask* task = createTask(u"Opener");
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 1000.0, 0, status);
  MAPIConfigureLogging(task, tCaseInsensitiveWString((home / "first.h5").u16string()), kLoggingModeLogAndRead,
                       u"Run", kLoggingOperationCreateOrReplace, status);
  MAPIControl(task, kControlStart, status);
  EXPECT_EQ(read(task, 100, status).count, 100u);
  ASSERT_EQ(status.code, 0) << where(status);

  const fs::path missing = home / "missing" / "second.h5";
  // The refusal goes into a status of its own, so that `status` still tells whether the run itself
  // has stayed without error.
  tStatus2 refused;
  MAPIStartNewFile(task, tCaseInsensitiveWString(missing.u16string()), refused);
  expectRefused(
      refused, -201304,
      {"Attribute: LoggingFilePath", ("Requested value: " + missing.string()).c_str(), "Task: Opener"});
  EXPECT_EQ(read(task, 100, status).count, 100u) << "the run goes on in its file";
  // A second request, with a path that can be made, is accepted on the same run, so the refused
  // one has left nothing behind that blocks it.
  MAPIStartNewFile(task, tCaseInsensitiveWString((home / "second.h5").u16string()), status);
  EXPECT_EQ(read(task, 100, status).count, 100u);
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(task);
  EXPECT_TRUE(fs::is_regular_file(home / "second.h5"));
}

// Covers the two ways of not logging, never configured and configured with the mode off, each with
// the task idle and running. The answer has to be the same in the four cases.
TEST_F(MeasurementRoad, ANewFileAskedOfATaskThatDoesNotLogIsRefusedNamingItsLoggingModeAndChangesNothing) {
  const fs::path home = nTest::home();
  const struct {
    const char* name;
    bool configured, running;
  } cases[] = {
      {"logging never set up", false, false},
      {"logging never set up, running", false, true},
      {"logging set off", true, false},
      {"logging set off, running", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tTask* task = createTask(u"Quiet");
    addVoltageChannels(task, u"Dev1/ai0", status);
    clock(task, 1000.0, 0, status);
    // The path that the setting has to show after the refusal: the one configured before, or an
    // empty one where logging was never set up.
    const std::u16string earlier = c.configured ? (home / "off.h5").u16string() : u"";
    if (c.configured)
      MAPIConfigureLogging(task, tCaseInsensitiveWString(earlier), kLoggingModeOff, u"Run",
                           kLoggingOperationCreateOrReplace, status);
    if (c.running) {
      MAPIControl(task, kControlStart, status);
      EXPECT_EQ(read(task, 10, status).count, 10u);
    }
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 refused;
    MAPIStartNewFile(task, tCaseInsensitiveWString((home / "next.h5").u16string()), refused);
    // The report has to name two settings: the request that was refused and the mode that stands
    // in its way, along with the modes in which the request would be permitted.
    expectRefused(refused, -201298,
                  {"Attribute: LoggingStartNewFile\nValue of the attribute: 1",
                   "Attribute: LoggingMode\nValue of the attribute: Off", "Permitted values: Log, LogAndRead",
                   "Task: Quiet"});
    auto* path = nQWOBK100::classCast<nQWMEL200::tAttribute<tCaseInsensitiveWString>>(
        getReadAttributePtr(*task, 11972, status));
    ASSERT_TRUE(path) << where(status);
    // Reads the setting back to show that the refused request did not store its path, which would
    // otherwise point a later logging run at next.h5.
    EXPECT_EQ(path->getUserDesiredValue().str(), earlier);
    if (c.running) {
      EXPECT_EQ(read(task, 10, status).count, 10u) << "the run goes on";
      MAPIControl(task, kControlStop, status);
    }
    EXPECT_EQ(status.code, 0) << where(status);
    destroy(task);
  }
  // The absence of off.h5 also shows that a run with the mode off creates no file, although it was
  // given a path and create-or-replace.
  EXPECT_FALSE(fs::exists(home / "next.h5"));
  EXPECT_FALSE(fs::exists(home / "off.h5"));
}

TEST_F(MeasurementRoad, LoggingSettingsRefusedWhileATaskRunsLeaveItLoggingToItsFile) {
  expectTheLogHoldsWhatTwoReadsAroundGot(*this, nTest::home() / "kept.h5", [](tTask* task) {
    // A mode cannot change while the task runs; the path given with it does not reach the running logger.
    tStatus2 refused;
    // One call asks for a new mode and a new path together. The two reads around it must both land
    // in kept.h5, which the helper checks once the task is gone.
    MAPIConfigureLogging(task, tCaseInsensitiveWString((nTest::home() / "other.h5").u16string()),
                         kLoggingModeLog, u"Run", kLoggingOperationCreateOrReplace, refused);
    EXPECT_EQ(refused.code, -200557);
  });
  EXPECT_FALSE(fs::exists(nTest::home() / "other.h5"));
}

TEST_F(MeasurementRoad,
       SamplesPerFileThatAreNoMultipleOfTheWriteSizeAreRefusedNamingTheNextOneThatCanBeCounted) {
  // The per-file count has to be a multiple of 500 here. 1250 lies between 1000 and 1500, so 1500
  // is offered. 18446744073709551499 is one short of the last multiple that 64 bits can hold,
  // which is still offered; above that one there is none.
  const struct {
    std::uint64_t perFile;
    const char* next;  // null: no multiple above can be counted
  } cases[] = {
      {1250, "Next allowed value: 1500"},
      {18446744073709551615ull, nullptr},
      {18446744073709551500ull - 1, "Next allowed value: 18446744073709551500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.perFile);
    tTask* task = createTask();
    addVoltageChannels(task, u"Dev1/ai0", status);
    clock(task, 1000.0, 0, status);
    MAPIConfigureLogging(task, tCaseInsensitiveWString((nTest::home() / "span.h5").u16string()),
                         kLoggingModeLog, u"Run", kLoggingOperationCreateOrReplace, status);
    // The 500 is the size that the per-file count is measured against. Both values are accepted
    // when they are set, as the status check below shows; how they fit together is judged by
    // verify.
    for (const auto& [id, value] : {std::pair{12227u, std::uint64_t{500}}, std::pair{12260u, c.perFile}}) {
      auto* attribute =
          nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(getReadAttributePtr(*task, id, status));
      ASSERT_TRUE(attribute) << where(status);
      attribute->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, value, status);
    }
    ASSERT_EQ(status.code, 0) << where(status);
    const tStatus2 refused = verify(task);
    expectRefused(
        refused, -201402,
        {"Attribute: LoggingSamplesPerFile", ("Value given: " + std::to_string(c.perFile)).c_str()});
    // For 18446744073709551615 the next multiple would be 18446744073709552000, which wraps to 384
    // in 64 bits. The report must leave the suggestion out instead of offering such a number.
    if (c.next)
      expectRefused(refused, -201402, {c.next});
    else
      EXPECT_EQ(reportOf(refused).find("Next allowed value"), std::string::npos) << reportOf(refused);
    destroy(task);
  }
}

// The conflict is found at the start and not when the path is configured. The first task keeps
// running through the refusals and is read again afterwards, so any harm done to its open file
// would show in the final comparison.
TEST_F(MeasurementRoad, ASecondTaskThatLogsToTheFileOfARunningTaskIsRefusedAtStartAndTheFirstLogIsWhole) {
  const fs::path file = nTest::home() / "shared.h5";
  const std::u16string path = file.u16string();
  tTask* first = createTask();
  addVoltageChannels(first, u"Dev1/ai0", status);
  clock(first, 1000.0, 0, status);
  MAPIConfigureLogging(first, tCaseInsensitiveWString(path), kLoggingModeLogAndRead, u"First",
                       kLoggingOperationCreateOrReplace, status);
  MAPIControl(first, kControlStart, status);
  std::vector<double> read1 = read(first, 100, status).values;
  ASSERT_EQ(status.code, 0) << where(status);

  // Whatever the second task's operation, the file in use is refused naming it, and nothing of the second
  // task runs.
  for (const std::int32_t operation :
       {kLoggingOperationCreateOrReplace, kLoggingOperationOpenOrCreate, kLoggingOperationOpen}) {
    // Plain create is not in the list, because it refuses an existing file on its own account,
    // with -201311 in the first test. These three could otherwise open or replace the file.
    SCOPED_TRACE(operation);
    tTask* second = createTask();
    addVoltageChannels(second, u"Dev1/ai1", status);
    clock(second, 1000.0, 0, status);
    MAPIConfigureLogging(second, tCaseInsensitiveWString(path), kLoggingModeLogAndRead, u"Second", operation,
                         status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 refused;
    MAPIControl(second, kControlStart, refused);
    expectRefused(refused, -201302,
                  {"Attribute: LoggingFilePath", ("Requested value: " + file.string()).c_str()});
    // An error from the start action alone would not tell whether the task was left running, so
    // its state is asked for as well.
    EXPECT_NE(state(second), nQWMAS100::kTaskRunning);
    destroy(second);
  }

  const std::vector<double> more = read(first, 100, status).values;
  // Joins the samples from before and after the refused starts, as the log has to hold them in one
  // unbroken sequence.
  read1.insert(read1.end(), more.begin(), more.end());
  MAPIControl(first, kControlStop, status);
  ASSERT_EQ(status.code, 0) << where(status);
  destroy(first);

  const std::map<std::string, std::vector<double>> rebuilt = nTest::readLogValues(file);
  ASSERT_EQ(rebuilt.size(), 1u) << "only the first task's group is in the file";
  ASSERT_TRUE(rebuilt.contains("First/Dev1/ai0"));
  EXPECT_EQ(rebuilt.at("First/Dev1/ai0"), read1);
}

/// The task's logging settings as last set: path, mode, group name and file operation.
struct tLoggingSettings {
  // Plain strings and integers, so that the defaulted comparison checks the four settings exactly.
  // Letter case counts in the strings, which a case-insensitive type would hide.
  std::u16string path;
  std::int32_t mode = 0;
  std::u16string group;
  std::int32_t operation = 0;
  bool operator==(const tLoggingSettings&) const = default;
};

template <class T>
T settingOf(tTask* task, std::uint32_t id) {
  // T has to be the attribute's own value type: the class cast gives null for any other, which
  // fails the test and returns a default value. EXPECT stands here because a gtest ASSERT cannot
  // be used in a function that returns a value.
  tStatus2 reading;
  auto* attribute = nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(getReadAttributePtr(*task, id, reading));
  EXPECT_TRUE(attribute) << where(reading);
  return attribute ? attribute->getUserDesiredValue() : T{};
}

tLoggingSettings loggingSettingsOf(tTask* task) {
  // The order of the ids follows the order of the struct's fields, path, mode, group and
  // operation. The initialisation goes by position, so moving a field means moving its line here
  // as well.
  return {settingOf<tCaseInsensitiveWString>(task, 11972).str(), settingOf<std::int32_t>(task, 11973),
          settingOf<tCaseInsensitiveWString>(task, 11974).str(), settingOf<std::int32_t>(task, 11975)};
}

// Configuring sets four things in one call, and a refusal has to leave all four alone. The
// settings are taken just before the refused call and compared just after it.
TEST_F(MeasurementRoad, ARefusedLoggingConfigurationLeavesEveryLoggingSettingAsItWas) {
  const fs::path home = nTest::home();
  const std::u16string first = (home / "first.h5").u16string();
  const std::u16string other = (home / "other.h5").u16string();
  enum tWhen { kConfigured, kRunning };
  // The first two cases pair one bad value with a good new path and group, so a call that stored
  // settings one by one up to the bad one would be caught. The last repeats the task's own
  // settings unchanged: with create-or-replace that would replace the file that the run is
  // writing.
  const struct {
    const char* name;
    tWhen when;
    std::u16string path;
    std::int32_t mode;
    const char16_t* group;
    std::int32_t operation;
    std::int32_t code;
  } cases[] = {
      {"an operation out of range", kConfigured, other, kLoggingModeLog, u"New", 999, -200077},
      {"a mode out of range", kConfigured, other, 999, u"New", kLoggingOperationOpenOrCreate, -200077},
      {"a new group while running", kRunning, first, kLoggingModeLogAndRead, u"New",
       kLoggingOperationCreateOrReplace, -200557},
      {"its own file while running", kRunning, first, kLoggingModeLogAndRead, u"Run",
       kLoggingOperationCreateOrReplace, -201302},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tTask* task = createTask(u"Logged");
    addVoltageChannels(task, u"Dev1/ai0", status);
    clock(task, 1000.0, 0, status);
    MAPIConfigureLogging(task, tCaseInsensitiveWString(first), kLoggingModeLogAndRead, u"Run",
                         kLoggingOperationCreateOrReplace, status);
    if (c.when == kRunning) {
      MAPIControl(task, kControlStart, status);
      EXPECT_EQ(read(task, 100, status).count, 100u);
    }
    ASSERT_EQ(status.code, 0) << where(status);
    // Taken after the start, so that the comparison covers the refused call alone and not anything
    // that the start may do to the settings.
    const tLoggingSettings before = loggingSettingsOf(task);
    tStatus2 refused;
    MAPIConfigureLogging(task, tCaseInsensitiveWString(c.path), c.mode, c.group, c.operation, refused);
    expectRefused(refused, c.code, {"Task: Logged"});
    EXPECT_EQ(loggingSettingsOf(task), before);
    if (c.when == kRunning) {
      EXPECT_EQ(read(task, 100, status).count, 100u) << "the run goes on";
      MAPIControl(task, kControlStop, status);
    }
    EXPECT_EQ(status.code, 0) << where(status);
    destroy(task);
  }
  // The first two cases asked for this path. Its absence shows that the refused values did not
  // reach the disk either.
  EXPECT_FALSE(fs::exists(home / "other.h5"));
}

/// In a child process: a task of Dev1/ai0, clocked at `rate` for `samples` (0: continuously), that logs and
/// reads into the file at `path` under the group of its name.
tTask* loggingTaskOfAChild(const char16_t* name, double rate, std::uint64_t samples, const std::string& path,
                           tStatus2& status) {
  // A child process has no fixture object, so the task and its channel are made through the
  // interface directly, and just the static helpers of the fixture are used. Nothing is checked
  // here; the role reports the status to its parent.
  tTask* task = nullptr;
  tCaseInsensitiveWString taskName(name);
  MAPICreateTask(&task, taskName, u"", u"", nullptr, status);
  nQWMEL200::tNameList created;
  MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", -1, -10.0, 10.0, kVolts, u"", created, status);
  tMeasurementRoad::clock(task, rate, samples, status);
  // The path arrives as bytes and is widened one by one, which is right for ASCII paths. The
  // task's name serves as the group, so the parent looks for the channel under that name.
  MAPIConfigureLogging(task, tCaseInsensitiveWString(std::u16string(path.begin(), path.end())),
                       kLoggingModeLogAndRead, name, kLoggingOperationCreateOrReplace, status);
  return task;
}

/// Runs a finite task that logs 100 samples of Dev1/ai0 to the file of its argument, sends "logged" once it
/// has read them all (or the failing code), and stops the task once the parent answers.
QW_CHILD_ROLE(logWhileTheParentWorks) {
  // The exit code separates the outcomes for the parent: 2 for a wrong number of arguments, 1 for
  // a failure in the run or the unloading, 0 for success.
  if (channel.arguments().size() != 1) return 2;
  // The child is a process of its own and brings up everything itself, in the order of the
  // fixture: components, library, task, and at the end the reverse.
  nQWKVRF100::startComponents();
  tStatus2 status;
  nQWOSK100::tLibraryHandle library = nTest::loadSimulatedDeviceLibrary(status);
  tTask* task = loggingTaskOfAChild(u"Held", 1000.0, 100, channel.arguments()[0], status);
  MAPIControl(task, kControlStart, status);
  const std::uint64_t logged = tMeasurementRoad::read(task, 100, status).count;
  // On failure the code is sent in place of the word, so the parent's comparison fails at once and
  // shows the reason.
  channel.send(status.code == 0 && logged == 100 ? "logged" : std::to_string(status.code));
  // Blocks until the parent answers. Up to then the task is neither stopped nor destroyed and so
  // keeps its file, which is the state that the parent needs for its attempt.
  channel.receive();
  MAPIControl(task, kControlStop, status);
  tMeasurementRoad::destroy(task);
  std::int32_t unloaded = 0;
  if (library) nQWOSK100::unloadDeviceLibrary(library, &unloaded);
  nQWKVRF100::stopComponents();
  return status.code == 0 && unloaded == 0 ? 0 : 1;
}

TEST_F(MeasurementRoad, ATaskThatReplacesTheFileThatAnotherProcessLogsToIsRefusedAndLeavesThatLogWhole) {
  const fs::path file = nTest::home() / "held.h5";
  nTest::tChild child("logWhileTheParentWorks", {file.string()});
  // Waiting for this word makes the order certain: the child has logged its 100 samples and still
  // holds the file when the second task starts.
  ASSERT_EQ(child.receive(), "logged");

  tTask* task = createTaskLoggingTo(*this, u"", u"Dev1/ai1", file, u"Second");
  tStatus2 refused;
  MAPIControl(task, kControlStart, refused);
  // The same code and the same attribute as for a file in use by a task of this process, so a
  // caller need not tell the two apart.
  expectRefused(refused, -201302,
                {"Attribute: LoggingFilePath", ("Requested value: " + file.string()).c_str()});
  destroy(task);
  // Read while the child still holds the file: the first eight bytes of an HDF5 file are its
  // signature, and an emptied file would have lost them. The array starts as zeros, so a short
  // read fails the comparison.
  char signature[8] = {};
  std::ifstream(file, std::ios::binary).read(signature, sizeof signature);
  EXPECT_EQ(std::string(signature, sizeof signature), std::string("\x89HDF\r\n\x1a\n", 8))
      << "the other process's file keeps its start";

  // Any message releases the child, which ignores the text. Its exit code is checked before the
  // log is read, so the file is read after its writer has ended.
  child.send("go on");
  ASSERT_EQ(child.wait(), 0);
  const std::map<std::string, std::vector<double>> rebuilt = nTest::readLogValues(file);
  ASSERT_EQ(rebuilt.size(), 1u);
  // The group is the name of the child's task. The single entry checked above rules out that the
  // refused task left its group "Second" in the file.
  ASSERT_TRUE(rebuilt.contains("Held/Dev1/ai0"));
  const std::vector<double>& logged = rebuilt.at("Held/Dev1/ai0");
  ASSERT_EQ(logged.size(), 100u);
  for (std::uint64_t sample = 0; sample < logged.size(); ++sample)
    ASSERT_NEAR(logged[sample], signalAt(sample), 1e-9) << sample;
}

// Asks for 2^50 samples per channel, 1125899906842624 in the report, and then for 1000. The large
// request goes first, so that the check for the missing file cannot be upset by the small one.
TEST_F(MeasurementRoad, ARequiredReservationThatTheDiskHasNoRoomForIsRefusedAtVerification) {
  for (const std::uint64_t samples : {std::uint64_t(1) << 50, std::uint64_t(1000)}) {
    tTask* task = createTask();
    addVoltageChannels(task, u"Dev1/ai0:1", status);
    clock(task, 1000.0, 0, status);
    MAPIConfigureLogging(task, tCaseInsensitiveWString((nTest::home() / "reserved.h5").u16string()),
                         kLoggingModeLog, u"Run", kLoggingOperationCreateOrReplace, status);
    auto* reserve = nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(
        getReadAttributePtr(*task, kAttrLoggingPreallocationSize, status));
    ASSERT_TRUE(reserve) << where(status);
    reserve->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, samples, status);
    ASSERT_EQ(status.code, 0) << where(status);
    const tStatus2 verified = verify(task);
    // The control case: the same settings with a reservation that fits pass, so the refusal of the
    // other is due to its size.
    if (samples == 1000) {
      EXPECT_EQ(verified.code, 0) << where(verified);
    } else {
      expectRefused(verified, -201305,
                    {"Attribute: LoggingReserveSamples", "Requested value: 1125899906842624"});
      EXPECT_FALSE(fs::exists(nTest::home() / "reserved.h5"));
    }
    destroy(task);
  }
}

/// Logs and reads a continuous run of Dev1/ai0 into the file of its argument, in a process whose files may
/// not grow beyond 3 MiB, until a read fails; then reads once more. Sends the samples read before the
/// failure, the failed read's count and code, whether every sample read was the device's, the next read's
/// count and code and its report, in one line: the items apart by ";", the report's lines by "|".
QW_CHILD_ROLE(logAndReadUntilTheDiskIsFull) {
  if (channel.arguments().size() != 1) return 2;
  nQWKVRF100::startComponents();
  tStatus2 status;
  nQWOSK100::tLibraryHandle library = nTest::loadSimulatedDeviceLibrary(status);
  tTask* task = loggingTaskOfAChild(u"Filling", 250000.0, 0, channel.arguments()[0], status);
  // A write beyond the file size limit raises SIGXFSZ, which ends the process by default. With the
  // signal ignored the write fails with an error instead, and the logger meets it much as it would
  // meet a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  // 3 << 20 is 3145728 bytes. The limit is set in the child because it holds for the whole process
  // and would hit the other files of the parent too.
  const rlimit limit{3 << 20, RLIM_INFINITY};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
  MAPIControl(task, kControlStart, status);
  std::uint64_t total = 0;
  bool theDevices = true;
  tSamples samples;
  // Ends at the first read that fails, or after 1000 reads, so that a limit that is never reached
  // ends the role instead of leaving the parent waiting.
  for (int reads = 0; reads < 1000 && status.code == 0; ++reads) {
    samples = tMeasurementRoad::read(task, 10000, status);
    // The failing read is checked too, since it may have delivered samples before it failed.
    // `total` still counts the earlier reads here: with 20000 read before, k = 5 is compared with
    // sample 20005 of the signal.
    for (std::uint64_t k = 0; k < samples.count; ++k)
      theDevices = theDevices && std::abs(samples.values[k] - signalAt(total + k)) < 1e-9;
    total += samples.count;
  }
  tStatus2 next;
  // A fresh status shows that the task itself refuses the next read, not that an old error was
  // carried along.
  const tSamples after = tMeasurementRoad::read(task, 100, next);
  std::string report = nTest::englishReport(next);
  // The message to the parent is a single line, so the line breaks of the report become bars,
  // which the parent also uses to match whole lines.
  std::replace(report.begin(), report.end(), '\n', '|');
  // `total` already includes the failing read, so its count is taken off again to give the samples
  // read before it; that count follows as the second item.
  channel.send(std::to_string(total - samples.count) + ";" + std::to_string(samples.count) + ";" +
               std::to_string(status.code) + ";" + (theDevices ? "the device's" : "others") + ";" +
               std::to_string(after.count) + ";" + std::to_string(next.code) + ";" + report);
  tStatus2 stopping;
  MAPIControl(task, kControlStop, stopping);
  tMeasurementRoad::destroy(task);
  (void)library;
  // The file may have failed to close on the full disk; HDF5 would count its records as lost at exit.
  std::_Exit(0);
}

// A log file that cannot grow ends the logging of the run where it stopped: the read that met it counts what
// it delivered, later reads are refused as it was, and the file holds the samples written before, each at
// its place, with none of a later read appended behind them.
TEST_F(MeasurementRoad, ALogFileThatCannotGrowKeepsItsSamplesInPlaceAndLaterReadsAreRefused) {
  const fs::path file = nTest::home() / "filling.h5";
  nTest::tChild child("logAndReadUntilTheDiskIsFull", {file.string()});
  std::istringstream said(child.receive());
  EXPECT_EQ(child.wait(), 0);
  std::string before, failedCount, failedCode, samples, nextCount, nextCode;
  // Six items are split off at the semicolons. The report was sent last and is taken whole from
  // what remains, so semicolons inside it do no harm.
  for (std::string* item : {&before, &failedCount, &failedCode, &samples, &nextCount, &nextCode})
    std::getline(said, *item, ';');
  const std::string report{std::istreambuf_iterator<char>(said), {}};
  EXPECT_EQ(failedCode, "-201305");
  EXPECT_EQ(samples, "the device's");
  EXPECT_EQ(nextCode, "-201305");
  EXPECT_EQ(nextCount, "0");
  for (const std::string& line : {"|Requested value: " + file.string() + "|", std::string("|Task: Filling|")})
    EXPECT_NE(report.find(line), std::string::npos) << line << " in " << report;

  const std::map<std::string, std::vector<double>> rebuilt = nTest::readLogValues(file);
  ASSERT_TRUE(rebuilt.contains("Filling/Dev1/ai0"));
  const std::vector<double>& logged = rebuilt.at("Filling/Dev1/ai0");
  EXPECT_GT(logged.size(), 0u);
  // The log may fall short of what the reads delivered, because the failing write may have stored
  // a part or nothing, but it can never hold more. A log that is longer would contain samples that
  // no read returned.
  EXPECT_LE(logged.size(), std::stoull(before) + std::stoull(failedCount));
  // Position by position against the signal, so that a gap, or samples of a later read placed
  // behind the end, would be noticed even though the length is not fixed.
  for (std::uint64_t sample = 0; sample < logged.size(); ++sample)
    ASSERT_NEAR(logged[sample], signalAt(sample), 1e-9) << sample << " of " << logged.size();
}

TEST_F(MeasurementRoad,
       ALoggingModeThatTheTaskCannotLogInIsRefusedAtVerificationNamingModeAndTheModesAllowed) {
  // The first case sets no sample clock, so the task is timed on demand: samples are then taken
  // when a read asks for them, and logging without reading has nothing to log. An output task
  // acquires nothing, so Off is the one mode left to it.
  const struct {
    const char* name;
    bool output;
    std::int32_t mode;
    std::int32_t code;
    const char* mode_named;
    const char* allowed;
  } cases[] = {
      {"logging without reading, timed on demand", false, kLoggingModeLog, -201299,
       "Attribute: LoggingMode\nValue of the attribute: Log", "Permitted values: Off, LogAndRead"},
      {"an output task", true, kLoggingModeLogAndRead, -201332,
       "Attribute: LoggingMode\nValue of the attribute: LogAndRead", "Permitted values: Off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tTask* task = createTask(u"Logged");
    tNameList created;
    if (c.output)
      MAPICreateAOVoltageChan(task, u"Dev1/ao0", u"", -1, -10.0, 10.0, kVolts, u"", created, status);
    else
      addVoltageChannels(task, u"Dev1/ai0", status);
    MAPIConfigureLogging(task, tCaseInsensitiveWString((nTest::home() / "never.h5").u16string()), c.mode,
                         u"Run", kLoggingOperationCreateOrReplace, status);
    // Mode and path are accepted when they are configured; whether they suit the channels and the
    // timing is decided by verify.
    ASSERT_EQ(status.code, 0) << where(status);
    expectRefused(verify(task), c.code, {c.mode_named, c.allowed, "Task: Logged"});
    destroy(task);
  }
  EXPECT_FALSE(fs::exists(nTest::home() / "never.h5"));
}

TEST_F(MeasurementRoad, AReadOffsetGivenWhileATaskLogsAndReadsIsRefusedAndTheLogKeepsTheDevicesSamples) {
  // Reading again from an earlier sample would log that sample a second time, at the time of a later one.
  const fs::path file = nTest::home() / "offset.h5";
  // The first read has delivered samples 0 to 99, and an offset of -50 would let the second begin
  // again at an earlier one. The value type is given outright because the class cast needs the
  // attribute's own type.
  expectTheLogHoldsWhatTwoReadsAroundGot(*this, file, [](tTask* task) {
    tStatus2 refused;
    setReadSetting<std::int64_t>(task, kAttrReadOffset, -50, refused);
    expectRefused(refused, -201300, {"Attribute: ReadOffset", "Requested value: -50", "Task: Logged"});
  });
  // The helper has shown that log and reads agree, but they would also agree if both held a sample
  // twice. The comparison with samples 0 to 199 of the signal rules that out.
  const std::vector<double> logged = nTest::readLogValues(file).at("Run/Dev1/ai0");
  ASSERT_EQ(logged.size(), 200u);
  for (std::uint64_t sample = 0; sample < logged.size(); ++sample)
    ASSERT_NEAR(logged[sample], signalAt(sample), 1e-9) << sample;
}

TEST_F(MeasurementRoad, AReadThatANewPathWithoutANewFileKeepsFromTheLogNamesThePathAndTheTask) {
  // A path given to a running task waits for the new file; the reads until then are not logged.
  const fs::path first = nTest::home() / "first.h5", second = nTest::home() / "second.h5";
  tTask* task = createTask(u"Logged");
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 1000.0, 0, status);
  MAPIConfigureLogging(task, tCaseInsensitiveWString(first.u16string()), kLoggingModeLogAndRead, u"Run",
                       kLoggingOperationCreateOrReplace, status);
  MAPIControl(task, kControlStart, status);
  const std::vector<double> logged = read(task, 100, status).values;
  // The same settings but for the path, which is accepted while the task runs. From here on the
  // path set and the file being written differ until a new file is asked for.
  MAPIConfigureLogging(task, tCaseInsensitiveWString(second.u16string()), kLoggingModeLogAndRead, u"Run",
                       kLoggingOperationCreateOrReplace, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 refused;
  // The samples of this read are dropped on purpose: they belong to neither file, as the two
  // comparisons at the end show.
  read(task, 100, refused);
  expectRefused(
      refused, -201403,
      {"Attribute: LoggingFilePath", ("Requested value: " + second.string()).c_str(), "Task: Logged"});
  // Asks for the path that is already set. This is what brings the file into use, so the next read
  // succeeds and is logged there.
  MAPIStartNewFile(task, tCaseInsensitiveWString(second.u16string()), status);
  const std::vector<double> next = read(task, 100, status).values;
  MAPIControl(task, kControlStop, status);
  ASSERT_EQ(status.code, 0) << where(status);
  destroy(task);
  EXPECT_EQ(nTest::readLogValues(first).at("Run/Dev1/ai0"), logged);
  EXPECT_EQ(nTest::readLogValues(second).at("Run/Dev1/ai0"), next);
}

TEST_F(MeasurementRoad, APathGivenBeforeARunOfAHeldTaskIsTheFileOfThatRun) {
  // A task held between runs (reserved or committed) logs its next run into the path given meanwhile.
  const fs::path home = nTest::home();
  const struct {
    const char* name;
    std::uint32_t held;
    bool runFirst;
  } cases[] = {
      {"reserved", kControlReserve, false},
      {"committed", kControlCommit, false},
      {"committed, after a run", kControlCommit, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every round uses the same two names, so leftovers are removed first; otherwise a file from
    // the round before could satisfy or spoil the checks. Removing a file that is not there is no
    // error.
    fs::remove(home / "first.h5");
    fs::remove(home / "next.h5");
    tTask* task = createTask();
    addVoltageChannels(task, u"Dev1/ai0", status);
    clock(task, 1000.0, 0, status);
    MAPIConfigureLogging(task, tCaseInsensitiveWString((home / "first.h5").u16string()),
                         kLoggingModeLogAndRead, u"Run", kLoggingOperationCreateOrReplace, status);
    MAPIControl(task, c.held, status);
    std::vector<double> first;
    if (c.runFirst) {
      MAPIControl(task, kControlStart, status);
      first = read(task, 100, status).values;
      MAPIControl(task, kControlStop, status);
    }
    // Given after the task was reserved or committed, and in the last case after a complete run.
    // The start below has to use this path and not the one known when the task entered its held
    // state.
    MAPIConfigureLogging(task, tCaseInsensitiveWString((home / "next.h5").u16string()),
                         kLoggingModeLogAndRead, u"Run", kLoggingOperationCreateOrReplace, status);
    MAPIControl(task, kControlStart, status);
    const std::vector<double> next = read(task, 100, status).values;
    EXPECT_EQ(status.code, 0) << where(status) << "\n" << reportOf(status);
    MAPIControl(task, kControlStop, status);
    destroy(task);
    // The check above is an EXPECT, so a failure does not end the loop. Clearing the status keeps
    // an error of one case from showing up in the next.
    status = {};
    EXPECT_EQ(nTest::readLogValues(home / "next.h5").at("Run/Dev1/ai0"), next);
    // Without an earlier run the first path must not exist at all: reserving or committing a task
    // creates no log file.
    if (c.runFirst)
      EXPECT_EQ(nTest::readLogValues(home / "first.h5").at("Run/Dev1/ai0"), first);
    else
      EXPECT_FALSE(fs::exists(home / "first.h5"));
  }

  // Logging without reading, the second of two finite runs of a committed task: each file holds its run.
  tTask* task = createTask();
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 10000.0, 3000, status);
  MAPIControl(task, kControlCommit, status);
  for (const char* file : {"first log.h5", "next log.h5"}) {
    MAPIConfigureLogging(task, tCaseInsensitiveWString((home / file).u16string()), kLoggingModeLog, u"Run",
                         kLoggingOperationCreateOrReplace, status);
    MAPIControl(task, kControlStart, status);
    // The stop has to wait for the end of the finite run, or it could cut the log short of its
    // 3000 samples.
    MAPIWaitUntilDone(task, -1, status);
    MAPIControl(task, kControlStop, status);
  }
  ASSERT_EQ(status.code, 0) << where(status);
  destroy(task);
  for (const char* file : {"first log.h5", "next log.h5"}) {
    const std::map<std::string, std::vector<double>> rebuilt = nTest::readLogValues(home / file);
    // One group in each file: had the second run gone on in the first file, that file would hold
    // two, and the second would be missing.
    ASSERT_EQ(rebuilt.size(), 1u) << file;
    const std::vector<double>& logged = rebuilt.at("Run/Dev1/ai0");
    ASSERT_EQ(logged.size(), 3000u) << file;
    for (std::uint64_t sample = 0; sample < logged.size(); ++sample)
      ASSERT_NEAR(logged[sample], signalAt(sample), 1e-9) << file << " sample " << sample;
  }
}

TEST_F(MeasurementRoad, ANewFileThatWouldReplaceTheFileThatTheRunLogsToIsRefusedAndTheRunGoesOnInIt) {
  const fs::path home = nTest::home();
  fs::create_directory(home / "logs");
  const fs::path file = home / "logs" / "run.h5";
  // Two spellings of one file, the second with a "." folder in the middle. The texts differ, so
  // the refusal has to rest on the file that a path leads to.
  for (const fs::path& again : {file, home / "logs" / "." / "run.h5"}) {
    SCOPED_TRACE(again.string());
    expectTheLogHoldsWhatTwoReadsAroundGot(*this, file, [&](tTask* task) {
      tStatus2 refused;
      MAPIStartNewFile(task, tCaseInsensitiveWString(again.u16string()), refused);
      // The report repeats the path as it was asked for, not a shortened form, so the expected
      // text is built from the same spelling.
      expectRefused(
          refused, -201302,
          {"Attribute: LoggingFilePath", ("Requested value: " + again.string()).c_str(), "Task: Logged"});
    });
  }
}

TEST_F(MeasurementRoad, ANewFileThatAnotherRunningTaskLogsToIsRefusedAndBothLogsAreWhole) {
  // Accepted, the next read of the task met the other's open file and the task logged nothing more.
  const fs::path home = nTest::home();
  const fs::path theirs = home / "theirs.h5";
  // Again the plain spelling and one with a "." folder, this time for a file that belongs to
  // another task.
  for (const fs::path& asked : {theirs, home / "." / "theirs.h5"}) {
    SCOPED_TRACE(asked.string());
    tTask* other = createTask(u"Other");
    addVoltageChannels(other, u"Dev1/ai1", status);
    clock(other, 1000.0, 0, status);
    MAPIConfigureLogging(other, tCaseInsensitiveWString(theirs.u16string()), kLoggingModeLogAndRead, u"Other",
                         kLoggingOperationCreateOrReplace, status);
    MAPIControl(other, kControlStart, status);
    std::vector<double> logged = read(other, 100, status).values;
    ASSERT_EQ(status.code, 0) << where(status);
    const fs::path own = home / "own.h5";
    // While the callback runs, two tasks are running: "Other" on ai1 into theirs.h5 and the
    // helper's "Logged" on ai0 into own.h5. The helper checks the second log, the code after it
    // the first.
    expectTheLogHoldsWhatTwoReadsAroundGot(*this, own, [&](tTask* task) {
      tStatus2 refused;
      MAPIStartNewFile(task, tCaseInsensitiveWString(asked.u16string()), refused);
      expectRefused(
          refused, -201302,
          {"Attribute: LoggingFilePath", ("Requested value: " + asked.string()).c_str(), "Task: Logged"});
      // The setting still names the task's own file, so the refused path cannot come into effect
      // at a later run.
      EXPECT_EQ(settingOf<tCaseInsensitiveWString>(task, 11972).str(), own.u16string());
    });
    const std::vector<double> more = read(other, 100, status).values;
    logged.insert(logged.end(), more.begin(), more.end());
    MAPIControl(other, kControlStop, status);
    ASSERT_EQ(status.code, 0) << where(status);
    destroy(other);
    const std::map<std::string, std::vector<double>> rebuilt = nTest::readLogValues(theirs);
    ASSERT_EQ(rebuilt.size(), 1u);
    // Includes the samples read after the refused request, so the other task's log was neither cut
    // off nor restarted by it.
    EXPECT_EQ(rebuilt.at("Other/Dev1/ai1"), logged);
  }
}

/// The values of `channel` in each file, one after the other in the order given.
std::vector<double> loggedInTurn(const fs::path& folder, std::initializer_list<const char*> files,
                                 const std::string& channel) {
  std::vector<double> values;
  for (const char* file : files) {
    const std::map<std::string, std::vector<double>> rebuilt = nTest::readLogValues(folder / file);
    // The files of one run hold a single channel here; a second entry would mean that something
    // else was logged into the file.
    EXPECT_EQ(rebuilt.size(), 1u) << file;
    // A missing channel is recorded as a failure and skipped, as at() would throw. The shorter
    // result then fails the caller's comparison too.
    if (!rebuilt.contains(channel)) {
      ADD_FAILURE() << file << " holds no " << channel;
      continue;
    }
    values.insert(values.end(), rebuilt.at(channel).begin(), rebuilt.at(channel).end());
  }
  return values;
}

/// Reads two more blocks of 100 samples onto `values`, then stops and destroys the task.
void readTwiceMoreAndEnd(tMeasurementRoad& road, tTask* task, std::vector<double>& values) {
  // The samples returned by read stay alive through the inner loop, because binding a reference to
  // a member of the temporary extends the life of the whole object.
  for (int more = 0; more < 2; ++more)
    for (const double value : road.read(task, 100, road.status).values) values.push_back(value);
  MAPIControl(task, kControlStop, road.status);
  EXPECT_EQ(road.status.code, 0) << where(road.status);
  road.destroy(task);
}

// With 100 samples per file and reads of 100, each read fills one file: f.h5, then f_0001, f_0002
// and f_0003. When the second path is asked for, the run has written f.h5 and f_0001, and both
// have to stay protected to its end.
TEST_F(MeasurementRoad, ANewFileThatLeadsToAFileThatTheRunLoggedIntoIsRefusedAndTheRunKeepsEverySample) {
  // Replacing the spanned file being written, or a file that the run wrote before, would lose the samples
  // that it holds: the file being replaced is reopened empty under the same name.
  const struct {
    // In the second case the path "f" is itself unused, but the files that span it would be named
    // from f_0001 on, which the run has written. In the third, f.h5 is no longer being written but
    // still holds the first 100 samples.
    const char* name;
    std::uint64_t perFile;
    const char* accepted;  // a new file asked for first, or null
    const char* refused;   // null: `accepted` alone, which must not be refused
    std::initializer_list<const char*> files;
  } cases[] = {
      {"the spanned file being written", 100, nullptr, "f_0001", {"f.h5", "f_0001", "f_0002", "f_0003"}},
      {"a path whose spanned files reach it", 100, nullptr, "f", {"f.h5", "f_0001", "f_0002", "f_0003"}},
      {"the first file of the run, after a new one", 0, "g.h5", "f.h5", {"f.h5", "g.h5"}},
      {"the folder of the spanned files", 100, "./", nullptr, {"f.h5", "f_0001", "f_0002", "f_0003"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases use the same file names, so each gets a folder of its own.
    const fs::path folder = nTest::home() / c.name;
    fs::create_directory(folder);
    const std::u16string first = (folder / "f.h5").u16string();
    tTask* task = startLoggedRun(*this, folder / "f.h5", c.perFile);
    std::vector<double> values = read(task, 100, status).values;
    std::u16string path = first;
    if (c.accepted) {
      // `path` follows the last accepted request, as the setting must still show it after a
      // refused one. For the folder "./" the spanned files go on counting in the same place.
      path = (folder / c.accepted).u16string();
      MAPIStartNewFile(task, tCaseInsensitiveWString(path), status);
    }
    for (const double value : read(task, 100, status).values) values.push_back(value);
    ASSERT_EQ(status.code, 0) << where(status);
    if (c.refused) {
      const fs::path again = folder / c.refused;
      tStatus2 refused;
      MAPIStartNewFile(task, tCaseInsensitiveWString(again.u16string()), refused);
      expectRefused(
          refused, -201302,
          {"Attribute: LoggingFilePath", ("Requested value: " + again.string()).c_str(), "Task: Logged"});
      auto* given = nQWOBK100::classCast<nQWMEL200::tAttribute<tCaseInsensitiveWString>>(
          getReadAttributePtr(*task, kAttrLoggingFilePath, status));
      ASSERT_TRUE(given) << where(status);
      EXPECT_EQ(given->getUserDesiredValue().str(), path) << "the refused path is not kept";
    }
    readTwiceMoreAndEnd(*this, task, values);
    // One read before the new file, one after it and two in the helper make 400 samples.
    ASSERT_EQ(values.size(), 400u);
    // The files taken in turn give back exactly what was read. A file that was emptied and written
    // again would lack its first samples and break the sequence.
    EXPECT_EQ(loggedInTurn(folder, c.files, "Run/Dev1/ai0"), values);
    for (std::uint64_t sample = 0; sample < values.size(); ++sample)
      ASSERT_NEAR(values[sample], signalAt(sample), 1e-9) << sample;
  }
}

TEST_F(MeasurementRoad, ARunAfterARunOfTheSameLoggingSettingsAddsItsSamplesToTheFile) {
  // Each run, implicit or not, once opened its file by the file operation again: a create-or-replace kept
  // only the last run, and a create refused every run after the first.
  const fs::path home = nTest::home();
  // A rate of 0 leaves the clock out. The create operation in the second case is the strictest:
  // applied again at the second run, it would refuse the file that the first run made.
  const struct {
    const char* name;
    double rate;  // 0: on demand
    std::uint64_t samples;
    std::int32_t mode, operation;
    bool explicitly;
  } cases[] = {
      {"reads on demand", 0.0, 1, kLoggingModeLogAndRead, kLoggingOperationCreateOrReplace, false},
      {"finite reads", 10000.0, 100, kLoggingModeLogAndRead, kLoggingOperationCreate, false},
      {"started and stopped, logging only", 10000.0, 1000, kLoggingModeLog, kLoggingOperationCreateOrReplace,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = home / (std::string(c.name) + ".h5");
    tTask* task = createTask();
    addVoltageChannels(task, u"Dev1/ai0", status);
    if (c.rate > 0) clock(task, c.rate, c.samples, status);
    MAPIConfigureLogging(task, tCaseInsensitiveWString(file.u16string()), c.mode, u"Run", c.operation,
                         status);
    std::vector<std::vector<double>> runs;
    for (int run = 0; run < 3; ++run) {
      // A task that only logs returns no samples, so the expected values are taken from the
      // signal, which starts anew with each finite run. The wait keeps the stop from cutting the
      // run short.
      if (c.explicitly) {
        MAPIControl(task, kControlStart, status);
        MAPIWaitUntilDone(task, -1, status);
        MAPIControl(task, kControlStop, status);
        runs.emplace_back();
        for (std::uint64_t sample = 0; sample < c.samples; ++sample) runs.back().push_back(signalAt(sample));
      } else {
        // One read of all the run's samples starts the task and completes it, so three reads are
        // three runs without a start or stop action.
        runs.push_back(read(task, c.samples, status).values);
      }
      ASSERT_EQ(status.code, 0) << where(status) << "\n" << reportOf(status);
    }
    // The runs of a finite task each start at the signal's first sample; reads on demand go on with its
    // phase, so that no two of them read the same.
    for (std::uint64_t run = 0; run < runs.size(); ++run)
      for (std::uint64_t sample = 0; c.rate > 0 && sample < c.samples; ++sample)
        ASSERT_NEAR(runs[run][sample], signalAt(sample), 1e-9) << run << " " << sample;
    // If neighbouring reads were equal, groups that had been mixed up would go unnoticed in the
    // comparison below.
    if (c.rate == 0) {
      EXPECT_TRUE(runs[0] != runs[1] && runs[1] != runs[2]);
    }
    const std::map<std::string, std::vector<double>> rebuilt = nTest::readLogValues(file);
    EXPECT_EQ(rebuilt.size(), runs.size());
    // Later runs are kept apart within one file by numbered groups: the first has the plain name,
    // the second "#1", the third "#2".
    const char* groups[] = {"Run/Dev1/ai0", "Run #1/Dev1/ai0", "Run #2/Dev1/ai0"};
    for (std::size_t run = 0; run < runs.size(); ++run)
      EXPECT_EQ(rebuilt.contains(groups[run]) ? rebuilt.at(groups[run]) : std::vector<double>{}, runs[run])
          << groups[run];

    // Settings given anew apply the file operation at the next run again.
    if (c.operation == kLoggingOperationCreateOrReplace) {
      // Configuring again with another group means that the next run is no longer a continuation.
      // The file then holds the single group "Again", so create-or-replace was carried out. The
      // create case is left out, as the file exists by now.
      MAPIConfigureLogging(task, tCaseInsensitiveWString(file.u16string()), c.mode, u"Again", c.operation,
                           status);
      MAPIControl(task, kControlStart, status);
      if (c.explicitly) MAPIWaitUntilDone(task, -1, status);
      if (!c.explicitly) read(task, c.samples, status);
      MAPIControl(task, kControlStop, status);
      ASSERT_EQ(status.code, 0) << where(status);
      const std::map<std::string, std::vector<double>> replaced = nTest::readLogValues(file);
      ASSERT_EQ(replaced.size(), 1u);
      EXPECT_TRUE(replaced.contains("Again/Dev1/ai0"));
    }
    destroy(task);
  }

  // The file that a run went on in after a new file was asked for is a file of that run too.
  tTask* task = createTask();
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 10000.0, 200, status);
  MAPIConfigureLogging(task, tCaseInsensitiveWString((home / "first.h5").u16string()), kLoggingModeLogAndRead,
                       u"Run", kLoggingOperationCreateOrReplace, status);
  // Takes the first 100 of a finite run of 200. The new file is asked for in the middle of the
  // run, the next read of 100 ends it in second.h5, and the read of 200 after that is a second
  // run.
  read(task, 100, status);
  MAPIStartNewFile(task, tCaseInsensitiveWString((home / "second.h5").u16string()), status);
  const std::vector<double> secondHalf = read(task, 100, status).values;
  const std::vector<double> next = read(task, 200, status).values;
  ASSERT_EQ(status.code, 0) << where(status);
  destroy(task);
  // The second run goes on in the file where the first one ended, not in the one that was
  // configured: second.h5 holds half a run under "Run" and a whole one under "Run #1".
  const std::map<std::string, std::vector<double>> rebuilt = nTest::readLogValues(home / "second.h5");
  EXPECT_EQ(rebuilt.size(), 2u);
  EXPECT_EQ(rebuilt.contains("Run/Dev1/ai0") ? rebuilt.at("Run/Dev1/ai0") : std::vector<double>{},
            secondHalf);
  EXPECT_EQ(rebuilt.contains("Run #1/Dev1/ai0") ? rebuilt.at("Run #1/Dev1/ai0") : std::vector<double>{},
            next);
}

TEST_F(MeasurementRoad, AFileThatAnotherTaskLoggedIntoIsNotReplacedWhileThatTaskRunsOrIsHeld) {
  // Replaced, the file lost what the running or held task had logged into it before it went on elsewhere.
  const struct {
    // The file in question is one that the run has left, either for a new file or for the next
    // spanned file. It counts as in use all the same, as long as the task runs or is held.
    const char* name;
    bool held;              // committed, and stopped before the other tasks ask for its file
    std::uint64_t perFile;  // 0: the run asks for a new file after its first read
    const char* left;       // the file that the run logged into and left
  } cases[] = {
      {"running, after a new file", false, 0, "a.h5"},
      {"running, after a spanned file", false, 100, "a.h5"},
      {"committed and stopped, after a new file", true, 0, "a.h5"},
      {"committed and stopped, after a spanned file", true, 100, "a.h5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = nTest::home() / c.name;
    fs::create_directory(folder);
    const fs::path left = folder / c.left;
    tTask* task = createTaskLoggingTo(*this, u"Logged", u"Dev1/ai0", left, u"Run");
    auto* perFile = nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(
        getReadAttributePtr(*task, kAttrLoggingSamplesPerFile, status));
    ASSERT_TRUE(perFile) << where(status);
    perFile->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, c.perFile, status);
    // An explicit commit keeps the task committed after the stop, and so it keeps its claim on the
    // files of its run although it is no longer running.
    if (c.held) MAPIControl(task, kControlCommit, status);
    MAPIControl(task, kControlStart, status);
    const std::vector<double> first = read(task, 100, status).values;
    if (c.perFile == 0)
      MAPIStartNewFile(task, tCaseInsensitiveWString((folder / "b.h5").u16string()), status);
    // This read moves the run out of a.h5: into b.h5 after the request, or into the next spanned
    // file once the first has its 100 samples. From here on a.h5 is a file left behind.
    read(task, 100, status);
    if (c.held) MAPIControl(task, kControlStop, status);
    ASSERT_EQ(status.code, 0) << where(status);

    // Neither as the file of a run nor as a new file of a running task.
    const std::string named = "Requested value: " + left.string();
    tTask* other = createTaskLoggingTo(*this, u"Other", u"Dev1/ai1", left, u"Other");
    tStatus2 refused;
    MAPIControl(other, kControlStart, refused);
    expectRefused(refused, -201302, {"Attribute: LoggingFilePath", named.c_str()});
    // The task that was refused is used again with a file of its own, since the second way of
    // asking needs a task that is running and logging.
    MAPIConfigureLogging(other, tCaseInsensitiveWString((folder / "other.h5").u16string()),
                         kLoggingModeLogAndRead, u"Other", kLoggingOperationCreateOrReplace, status);
    MAPIControl(other, kControlStart, status);
    read(other, 10, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 asked;
    MAPIStartNewFile(other, tCaseInsensitiveWString(left.u16string()), asked);
    expectRefused(asked, -201302, {"Attribute: LoggingFilePath", named.c_str(), "Task: Other"});
    MAPIControl(other, kControlStop, status);
    destroy(other);
    ASSERT_EQ(status.code, 0) << where(status);
    // The log is opened while the first task still exists. It has to hold exactly the first read,
    // untouched by the two refused attempts.
    EXPECT_EQ(nTest::readLogValues(left).at("Run/Dev1/ai0"), first);

    // Once the task lets its files go, they are anybody's.
    if (!c.held) MAPIControl(task, kControlStop, status);
    // Destroying the task gives up its files, whether it was still running a moment ago or
    // committed and stopped.
    destroy(task);
    tTask* later = createTaskLoggingTo(*this, u"Later", u"Dev1/ai1", left, u"Later");
    read(later, 10, status);
    destroy(later);
    ASSERT_EQ(status.code, 0) << where(status);
    const std::map<std::string, std::vector<double>> replaced = nTest::readLogValues(left);
    // The single group shows that the file was really replaced and not added to, so the protection
    // ends with the task that needed it.
    EXPECT_EQ(replaced.size(), 1u);
    EXPECT_TRUE(replaced.contains("Later/Dev1/ai1"));
  }
}

TEST_F(MeasurementRoad, OfTwoNewFilesAskedForBeforeTheNextReadTheLaterTakesItsSamples) {
  // The later path takes the place of the earlier one, as a later setting does; no sample is lost.
  const fs::path home = nTest::home();
  tTask* task = startLoggedRun(*this, home / "t.h5", 0);
  std::vector<double> values = read(task, 100, status).values;
  MAPIStartNewFile(task, tCaseInsensitiveWString((home / "t1.h5").u16string()), status);
  MAPIStartNewFile(task, tCaseInsensitiveWString((home / "t2.h5").u16string()), status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The setting already names the later path before any read has taken place, so the second
  // request replaced the first at once.
  EXPECT_EQ(settingOf<tCaseInsensitiveWString>(task, kAttrLoggingFilePath).str(),
            (home / "t2.h5").u16string());
  std::vector<double> inSecond = read(task, 100, status).values;
  MAPIControl(task, kControlStop, status);
  ASSERT_EQ(status.code, 0) << where(status);
  destroy(task);
  EXPECT_EQ(nTest::readLogValues(home / "t.h5").at("Run/Dev1/ai0"), values);
  EXPECT_EQ(nTest::readLogValues(home / "t2.h5").at("Run/Dev1/ai0"), inSecond);
  // The earlier path was never written to, because no read came between the two requests; not even
  // an empty file is left.
  EXPECT_FALSE(fs::exists(home / "t1.h5"));

  // Between the runs of a held task, the path given last is the file of its next run.
  tTask* held = createTaskLoggingTo(*this, u"", u"Dev1/ai0", home / "h.h5", u"Run");
  // The commit lets the task stay held after its stop, so both requests below reach a task that is
  // between runs. They are accepted there, and the next start uses the later one.
  MAPIControl(held, kControlCommit, status);
  MAPIControl(held, kControlStart, status);
  read(held, 100, status);
  MAPIControl(held, kControlStop, status);
  MAPIStartNewFile(held, tCaseInsensitiveWString((home / "h1.h5").u16string()), status);
  MAPIStartNewFile(held, tCaseInsensitiveWString((home / "h2.h5").u16string()), status);
  ASSERT_EQ(status.code, 0) << where(status);
  MAPIControl(held, kControlStart, status);
  const std::vector<double> next = read(held, 100, status).values;
  MAPIControl(held, kControlStop, status);
  ASSERT_EQ(status.code, 0) << where(status);
  destroy(held);
  EXPECT_EQ(nTest::readLogValues(home / "h2.h5").at("Run/Dev1/ai0"), next);
  EXPECT_FALSE(fs::exists(home / "h1.h5"));
}

TEST_F(MeasurementRoad, AReadOfATaskThatLogsWithoutReadingIsRefusedNamingTheTask) {
  tTask* task = createTask(u"Logger");
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 1000.0, 0, status);
  MAPIConfigureLogging(task, tCaseInsensitiveWString((nTest::home() / "only.h5").u16string()),
                       kLoggingModeLog, u"Run", kLoggingOperationCreateOrReplace, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The read has a status of its own. The run must go on undisturbed by the refusal, and the stop
  // below shows that with `status` still at 0.
  tStatus2 refused;
  EXPECT_EQ(read(task, 10, refused).count, 0u);
  expectRefused(refused, -201301,
                {"Attribute: LoggingMode\nValue of the attribute: Log", "Permitted values: Off, LogAndRead",
                 "Task: Logger"});
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(task);
}

// Both cases give -201304, for different reasons: the first folder exists but the task writes one
// file and cannot use a folder as its name, while the second task could use a folder but the one
// named is missing.
TEST_F(MeasurementRoad, AFolderForNewFilesThatCannotHoldThemIsRefusedWhenAskedForAndTheRunGoesOn) {
  // A folder names the next files only of a task that spans its files; accepted, it ended the run's
  // logging at the read that met it.
  const struct {
    const char* name;
    std::uint64_t perFile;
    const char* folder;
    std::initializer_list<const char*> files;
  } cases[] = {
      {"without spanning", 0, "", {"f.h5"}},
      {"a missing folder, spanning", 100, "missing/", {"f.h5", "f_0001", "f_0002"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = nTest::home() / c.name;
    fs::create_directory(folder);
    tTask* task = startLoggedRun(*this, folder / "f.h5", c.perFile);
    std::vector<double> values = read(task, 100, status).values;
    ASSERT_EQ(status.code, 0) << where(status);
    // With an empty entry this gives the case's own folder with a slash at the end, with
    // "missing/" a folder inside it that was never made.
    const std::string asked = folder.string() + "/" + c.folder;
    tStatus2 refused;
    MAPIStartNewFile(task, tCaseInsensitiveWString(std::u16string(asked.begin(), asked.end())), refused);
    expectRefused(refused, -201304,
                  {"Attribute: LoggingFilePath", ("Requested value: " + asked).c_str(), "Task: Logged"});
    readTwiceMoreAndEnd(*this, task, values);
    // 100 samples before the refusal and 200 after it. Without spanning they all lie in f.h5; with
    // 100 per file they fill f.h5, f_0001 and f_0002, in the old folder as before.
    ASSERT_EQ(values.size(), 300u);
    EXPECT_EQ(loggedInTurn(folder, c.files, "Run/Dev1/ai0"), values);
  }
}

}  // namespace
}  // namespace mapiroads
