// A buffered analog-output task made, clocked, sized and controlled through the measurement interface's
// functions on the simulated "Dev1", with auto-start off: what a start or a write before the start is
// refused with, and that the device takes exactly the written codes of a prefilled and refilled run, also
// after a stop and a restart.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <thread>

#include "fixture.h"
#include "qwmas/readers/tAutoTransitioningWriterExpert.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/buffers/bufferAttributes.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/events/eventRegistration.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "support/reportItems.h"

namespace outputroads {
namespace {

using namespace nQWMSAI100;

constexpr std::int32_t kFinite = 10178;

/// The 16-bit codes that the device is documented to take for the voltages of a ±10 V output.
std::vector<std::uint8_t> codesOf(const std::vector<double>& volts) {
  std::vector<std::uint8_t> bytes(volts.size() * 2);
  for (std::size_t i = 0; i < volts.size(); ++i) {
    const auto code = static_cast<std::int16_t>(std::lround(volts[i] * kCodesPerVolt));
    std::memcpy(bytes.data() + 2 * i, &code, sizeof code);
  }
  return bytes;
}

class BufferedStarts : public testing::Test {
 protected:
  void SetUp() override {
    library = nTest::addSimulatedDevice(status);
    ASSERT_TRUE(library) << where(status);
    makeTask();
  }
  /// The task "generation" of one voltage output, Dev1/ao0, with auto-start off.
  void makeTask() {
    tCaseInsensitiveWString name(u"generation");
    MAPICreateTask(&task, name, u"", u"", nullptr, status);
    nQWMEL200::tNameList created;
    MAPICreateAOVoltageChan(task, tCaseInsensitiveWString(u"Dev1/ao0"), u"", -1, -10.0, 10.0, 10348, u"",
                            created, status);
    ASSERT_EQ(status.code, 0) << where(status);
    auto* autoStart =
        nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint32_t>>(getWriteAttributePtr(*task, 6437, status));
    ASSERT_TRUE(autoStart) << where(status);
    autoStart->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 0, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  void TearDown() override {
    tStatus2 ending;
    MAPIDestroyTask(task, nullptr, ending);
    EXPECT_EQ(ending.code, 0) << where(ending);
    std::int32_t code = 0;
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
    EXPECT_EQ(code, 0);
  }

  /// A finite run of `samplesPerChannel` at `rate` through an output buffer of `bufferSamples`.
  void clock(std::uint64_t samplesPerChannel, double rate, std::uint64_t bufferSamples) {
    MAPICfgSampClkTiming(task, u"", rate, 0, kFinite, samplesPerChannel, status);
    set186D(task, bufferSamples, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  std::uint64_t write(const std::vector<double>& volts, tStatus2& into) {
    tValues values = tValues::of({volts});
    std::uint64_t written = 0;
    if (nQWMSEL200::iWriterExpert* writer = task->getWriterExpert(into))
      writer->write(0, volts.size(), values, written, into);
    return written;
  }
  /// A long run at 1000 samples a second whose buffer of 100 the prefill fills: a write of more waits for
  /// the device to take room.
  void startRunWithFullBuffer() {
    clock(100000, 1000.0, 100);
    write(ramp(100, -1.0, 0.01), status);
    MAPIControl(task, kControlStart, status);
  }
  tStatus2 status;
  tTask* task = nullptr;
  nQWOSK100::tLibraryHandle library = nullptr;
};

TEST_F(BufferedStarts, AStartBeforeAnyWriteAndAPrefillBeyondTheBufferAreRefused) {
  const struct {
    const char* what;
    std::size_t prefill;
    std::uint64_t written;
    std::int32_t writeCode;
    std::int32_t startCode;
  } cases[] = {
      {"nothing written", 0, 0, 0, -200462},
      {"more than the buffer of 100 holds", 150, 100, -200293, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    clock(1000, 10000.0, 100);
    tStatus2 writing;
    if (row.prefill) {
      EXPECT_EQ(write(ramp(row.prefill, -1.0, 0.01), writing), row.written);
    }
    EXPECT_EQ(writing.code, row.writeCode) << where(writing);
    if (row.writeCode != 0) {
      const std::string report = englishReport(writing);
      for (const char* line :
           {"Attribute: BufferOutputBufferSize\nValue of the attribute: 100\n", "Task: generation\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    }
    tStatus2 starting;
    MAPIControl(task, kControlStart, starting);
    EXPECT_EQ(starting.code, row.startCode) << where(starting);
    if (row.startCode != 0) {
      const std::string report = englishReport(starting);
      EXPECT_NE(report.find("Task: generation\n"), std::string::npos) << report;
    }
    tStatus2 stopping;
    MAPIControl(task, kControlStop, stopping);
  }
}

TEST_F(BufferedStarts,
       APrefilledRunIsRefilledWhileItRunsAndTheDeviceTakesEveryCodeInOrderAgainAfterARestart) {
  std::vector<std::uint8_t> expected;
  for (const double first : {-9.0, 3.0}) {
    SCOPED_TRACE(first);
    clock(600, 2000.0, 200);
    const std::vector<double> run = ramp(600, first, 0.01);
    // The prefill fills the buffer; the two refills wait for the device to take room.
    for (std::size_t block = 0; block < 3; ++block) {
      const std::vector<double> part(run.begin() + 200 * block, run.begin() + 200 * (block + 1));
      EXPECT_EQ(write(part, status), 200u);
      ASSERT_EQ(status.code, 0) << where(status);
      if (block == 0) {
        MAPIControl(task, kControlStart, status);
        ASSERT_EQ(status.code, 0) << where(status);
      }
    }
    MAPIWaitUntilDone(task, 10.0, status);
    ASSERT_EQ(status.code, 0) << where(status);
    // The run went through the buffer of 200 that the user set: the writer sized nothing.
    std::uint64_t bufferSamples = 0;
    get186D(task, bufferSamples, status);
    EXPECT_EQ(bufferSamples, 200u);
    MAPIControl(task, kControlStop, status);
    ASSERT_EQ(status.code, 0) << where(status);
    const std::vector<std::uint8_t> codes = codesOf(run);
    expected.insert(expected.end(), codes.begin(), codes.end());
    EXPECT_EQ(consumedBytesOf(*task), expected);
  }
}

// The kernel side holds a buffer of at most 4294967295 bytes: an output buffer whose 16-bit frames would not
// fit is refused when the task is verified, naming the setting, its value and the largest that fits, and
// not left to fail when the task commits; a size that fits then runs.
TEST_F(BufferedStarts, AnOutputBufferLargerThanTheKernelSideHoldsIsRefusedAtVerification) {
  const struct {
    std::uint64_t samples;
    std::int32_t code;
  } cases[] = {{3000000000, -200077}, {2147483648, -200077}, {2147483647, 0}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.samples);
    clock(1000, 10000.0, row.samples);
    tStatus2 verifying;
    MAPIControl(task, kControlVerify, verifying);
    EXPECT_EQ(verifying.code, row.code) << where(verifying);
    if (row.code == 0) continue;
    const std::string report = englishReport(verifying);
    const std::string requested = "Requested value: " + std::to_string(row.samples) + "\n";
    for (const char* line :
         {"Attribute: BufferOutputBufferSize\n", requested.c_str(), "Maximum value: 2147483647\n"})
      EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
  }
  clock(100, 10000.0, 100);
  EXPECT_EQ(write(ramp(100, -1.0, 0.01), status), 100u);
  MAPIControl(task, kControlStart, status);
  MAPIWaitUntilDone(task, 10.0, status);
  EXPECT_EQ(status.code, 0) << where(status);
  MAPIControl(task, kControlStop, status);
}

// A write position is taken from the start of the buffer or from where the last write ended; another value
// is refused once the task holds its buffer, naming the setting, the value and what it may be.
TEST_F(BufferedStarts, AWritePositionThatTheBufferDoesNotKnowIsRefusedNamingSettingAndValue) {
  constexpr std::int32_t kNoSuchPosition = 12345;
  clock(100, 10000.0, 100);
  auto* relativeTo =
      nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(getWriteAttributePtr(*task, 6412, status));
  ASSERT_TRUE(relativeTo) << where(status);
  relativeTo->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, kNoSuchPosition, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 refused;
  EXPECT_EQ(write(ramp(100, -1.0, 0.01), refused), 0u);
  EXPECT_EQ(refused.code, -50012) << where(refused);
  const std::string report = englishReport(refused);
  for (const char* line : {"Attribute: WriteRelativeTo\n", "Requested value: 12345\n",
                           "Allowed values: FirstSample, CurrentWritePosition\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
  EXPECT_TRUE(consumedBytesOf(*task).empty());
}

// A time-out that no wait can keep is refused before anything is generated, naming the setting and the value.
TEST_F(BufferedStarts, AWriteTimeOutThatNoWaitCanKeepIsRefusedNamingSettingAndValue) {
  const struct {
    double seconds;
    const char* requested;
  } kRefused[] = {{-2.0, "Time-out (seconds): -2.0\n"},
                  {-0.5, "Time-out (seconds): -500.0e-3\n"},
                  {std::numeric_limits<double>::quiet_NaN(), "Time-out (seconds): NaN\n"}};
  clock(100, 10000.0, 100);
  auto* timeout =
      nQWOBK100::classCast<nQWMEL200::tAttribute<double>>(getWriteAttributePtr(*task, 5217, status));
  ASSERT_TRUE(timeout) << where(status);
  for (const auto& row : kRefused) {
    SCOPED_TRACE(row.requested);
    tStatus2 refused;
    timeout->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, row.seconds, refused);
    if (refused.code == 0) write(ramp(100, -1.0, 0.01), refused);
    EXPECT_EQ(refused.code, -200453) << where(refused);
    const std::string report = englishReport(refused);
    for (const char* line : {"Attribute: WriteWaitSeconds\n", row.requested})
      EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    EXPECT_TRUE(consumedBytesOf(*task).empty());
  }
}

// A running write that finds no room before its time-out keeps what fitted and says how long it waited,
// how many samples it was given and how many it wrote, where it wrote them, and in which task.
TEST_F(BufferedStarts, AWriteThatTimesOutWhileRunningNamesItsTimeOutAndTheSamplesWritten) {
  clock(1000, 1000.0, 100);
  auto* timeout =
      nQWOBK100::classCast<nQWMEL200::tAttribute<double>>(getWriteAttributePtr(*task, 5217, status));
  ASSERT_TRUE(timeout) << where(status);
  timeout->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 0.2, status);
  EXPECT_EQ(write(ramp(100, -1.0, 0.01), status), 100u);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // Nine tenths of a second of samples through a full buffer of a tenth of a second.
  tStatus2 timedOut;
  const std::uint64_t written = write(ramp(900, 0.0, 0.001), timedOut);
  EXPECT_EQ(timedOut.code, -200292) << where(timedOut);
  EXPECT_LT(written, 900u);
  const std::string report = englishReport(timedOut);
  const std::string writtenLine = "Samples written: " + std::to_string(written) + "\n";
  for (const char* line :
       {"Time-out (seconds):  200.0e-3\n", "Samples asked for: 900\n", writtenLine.c_str(),
        "Attribute: WriteRelativeTo\nValue of the attribute: CurrentWritePosition\n",
        "Attribute: BufferOutputBufferSize\nValue of the attribute: 100\n", "Task: generation\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
  MAPIControl(task, kControlStop, status);
}

// A running write whose values are refused part way counts the parts of the buffer that it filled before
// the refused value (the first ends at the buffer's first quarter), the device generates exactly those, and
// the next write goes on after them.
TEST_F(BufferedStarts, ARunningWriteRefusedPartWayCountsWhatTheDeviceGenerates) {
  clock(20000, 2000.0, 8000);
  const std::vector<double> prefill(100, 0.0), next(10, 2.0);
  EXPECT_EQ(write(prefill, status), prefill.size());
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  std::vector<double> refused(3000, 1.0);
  refused[2000] = 11.0;
  tStatus2 writing;
  const std::uint64_t written = write(refused, writing);
  EXPECT_EQ(writing.code, -200561) << where(writing);
  EXPECT_EQ(written, 1900u);
  EXPECT_EQ(write(next, status), next.size());
  EXPECT_EQ(status.code, 0) << where(status);
  // The run then catches up with its writes before it has written its buffer whole, and underruns.
  tStatus2 waiting;
  MAPIWaitUntilDone(task, 10.0, waiting);
  EXPECT_EQ(waiting.code, -200289) << where(waiting);
  std::vector<double> generated(prefill);
  generated.insert(generated.end(), written, 1.0);
  generated.insert(generated.end(), next.begin(), next.end());
  EXPECT_EQ(consumedBytesOf(*task), codesOf(generated));
  MAPIControl(task, kControlStop, status);
}

// Into a full running buffer a write goes in parts that end at a quarter of the buffer or where the space
// that the device has freed so far ends: a write refused part way counts every part before the one that
// holds the refused value, less than a quarter of the buffer short of it, and the device generates
// exactly those values after the buffer it had, and none of the refused part as it goes round again.
TEST_F(BufferedStarts, AWriteIntoAFullRunningBufferCountsThePartsBeforeTheRefusedValue) {
  for (const std::size_t refusedAt : {10u, 30u, 60u, 90u}) {
    SCOPED_TRACE(refusedAt);
    // A task of its own, whose device keeps what this run generated.
    MAPIDestroyTask(task, nullptr, status);
    makeTask();
    clock(100000, 2000.0, 100);
    const std::vector<double> prefill(100, 0.0);
    EXPECT_EQ(write(prefill, status), prefill.size());
    MAPIControl(task, kControlStart, status);
    ASSERT_EQ(status.code, 0) << where(status);
    std::vector<double> refused(100, 1.0);
    refused[refusedAt] = 11.0;
    tStatus2 writing;
    const std::uint64_t written = write(refused, writing);
    EXPECT_EQ(writing.code, -200561) << where(writing);
    EXPECT_LE(written, refusedAt);
    EXPECT_GT(written + 25, refusedAt);
    // The device goes round the buffer again: what was written, then what the buffer held before.
    std::vector<double> generated(prefill);
    generated.insert(generated.end(), written, 1.0);
    generated.insert(generated.end(), prefill.begin() + static_cast<std::ptrdiff_t>(written), prefill.end());
    const std::vector<std::uint8_t> expected = codesOf(generated);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (consumedByteCountOf(*task) < expected.size() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    std::vector<std::uint8_t> consumed = consumedBytesOf(*task);
    ASSERT_GE(consumed.size(), expected.size());
    consumed.resize(expected.size());
    EXPECT_EQ(consumed, expected);
    MAPIControl(task, kControlStop, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
}

// A continuous run at the device's top rate holds no more of what it generated than the most recent part,
// which is the written buffer over and over, beside the count of all that it generated.
TEST_F(BufferedStarts, AContinuousRunAtTheTopRateKeepsOnlyTheMostRecentBytesItGenerated) {
  nQWMEL200::tNameList created;
  MAPICreateAOVoltageChan(task, tCaseInsensitiveWString(u"Dev1/ao1"), u"", -1, -10.0, 10.0, 10348, u"",
                          created, status);
  constexpr std::int32_t kContinuous = 10123;
  constexpr std::uint64_t kKept = nQWMSRL100::iPacedConsumer::kKeptConsumedBytes, kBuffer = 1000;
  MAPICfgSampClkTiming(task, u"", 250000.0, 0, kContinuous, kBuffer, status);
  set186D(task, kBuffer, status);
  const std::vector<double> first = ramp(kBuffer, -5.0, 0.01), second = ramp(kBuffer, 5.0, -0.01);
  tValues values = tValues::of({first, second});
  std::uint64_t written = 0;
  task->getWriterExpert(status)->write(0, kBuffer, values, written, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // Two 16-bit channels at 250000 samples a second: 1 MB a second.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (consumedByteCountOf(*task) < kKept + kKept / 4 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  MAPIControl(task, kControlStop, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const std::uint64_t count = consumedByteCountOf(*task);
  const std::vector<std::uint8_t> kept = consumedBytesOf(*task);
  ASSERT_GT(count, kKept);
  ASSERT_EQ(kept.size(), kKept);
  // The kept frames are the last ones taken: frame n holds sample n of the buffer on each channel.
  const std::vector<std::uint8_t> codes0 = codesOf(first), codes1 = codesOf(second);
  const std::uint64_t firstFrame = (count - kKept) / 4;
  for (std::uint64_t frame = 0; frame < kKept / 4; ++frame) {
    const std::uint64_t sample = (firstFrame + frame) % kBuffer;
    ASSERT_EQ(kept[4 * frame], codes0[2 * sample]) << frame;
    ASSERT_EQ(kept[4 * frame + 1], codes0[2 * sample + 1]) << frame;
    ASSERT_EQ(kept[4 * frame + 2], codes1[2 * sample]) << frame;
    ASSERT_EQ(kept[4 * frame + 3], codes1[2 * sample + 1]) << frame;
  }
}

// The device regenerates: a continuous run that outpaces its writes takes the buffer again from its start,
// the next write warns that old samples were generated again and is generated all the same, and the
// setting that would forbid regeneration is refused when it is set, whichever of its two IDs a client uses.
TEST_F(BufferedStarts, AContinuousRunRegeneratesItsBufferTheNextWriteWarnsAndTheRegenerationModeIsRefused) {
  constexpr std::int32_t kContinuous = 10123;
  const struct {
    tAttributeID id;
    const char* line;
  } modes[] = {{0x1211, "Attribute: BufferOveraccess\n"}, {0x1453, "Attribute: BufferOveraccessLegacy\n"}};
  for (const auto& [mode, line] : modes) {
    tStatus2 refused;
    EXPECT_EQ(getWriteAttributePtr(*task, mode, refused), nullptr);
    EXPECT_EQ(refused.code, -200452) << where(refused);
    const std::string report = englishReport(refused);
    EXPECT_NE(report.find(line), std::string::npos) << report;
  }

  MAPICfgSampClkTiming(task, u"", 10000.0, 0, kContinuous, 100, status);
  set186D(task, 100, status);
  const std::vector<double> volts = ramp(100, -1.0, 0.01);
  write(volts, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (consumedBytesOf(*task).size() < 3 * 2 * volts.size() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const std::vector<std::uint8_t> codes = codesOf(volts), regenerated = consumedBytesOf(*task);
  ASSERT_GE(regenerated.size(), 3 * codes.size());
  for (std::size_t i = 0; i < regenerated.size(); ++i)
    ASSERT_EQ(regenerated[i], codes[i % codes.size()]) << i;

  const std::vector<double> next = ramp(100, 5.0, 0.01);
  tStatus2 warned;
  EXPECT_EQ(write(next, warned), next.size());
  EXPECT_EQ(warned.code, 200015) << where(warned);
  // The device goes on with the samples just written, in order.
  const std::vector<std::uint8_t> nextCodes = codesOf(next);
  auto generated = [&] {
    const std::vector<std::uint8_t> taken = consumedBytesOf(*task);
    return std::search(taken.begin(), taken.end(), nextCodes.begin(), nextCodes.end()) != taken.end();
  };
  while (!generated() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(generated());
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

// A finite run that outpaces its writes takes the buffer again only once the run has written all of it:
// before that, the part of the buffer that it has not written holds no sample of the run, and the run
// fails with an underrun after the samples written instead of generating what was never written.
TEST_F(BufferedStarts, ARunRegeneratesOnlyABufferThatItHasWrittenWhole) {
  const std::vector<double> volts = ramp(200, -1.0, 0.01);
  const struct {
    const char* what;
    std::size_t written;
    std::int32_t doneCode;
    std::size_t generated;
  } cases[] = {
      {"half of the buffer written", 100, -200289, 100},
      {"the whole buffer written", 200, 0, 300},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    clock(300, 10000.0, 200);
    const std::vector<double> part(volts.begin(), volts.begin() + row.written);
    EXPECT_EQ(write(part, status), row.written);
    MAPIControl(task, kControlStart, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 waiting;
    MAPIWaitUntilDone(task, 10.0, waiting);
    EXPECT_EQ(waiting.code, row.doneCode) << where(waiting);
    // The samples written, then those of the buffer again from its start; the device keeps what earlier
    // runs took before them.
    std::vector<double> expected;
    for (std::size_t i = 0; i < row.generated; ++i) expected.push_back(part[i % part.size()]);
    const std::vector<std::uint8_t> taken = consumedBytesOf(*task), codes = codesOf(expected);
    ASSERT_GE(taken.size(), codes.size());
    EXPECT_EQ(std::vector<std::uint8_t>(taken.end() - codes.size(), taken.end()), codes);
    tStatus2 stopping;
    MAPIControl(task, kControlStop, stopping);
  }
}

// A rewrite before the start of samples already written replaces just those: the device generates every
// sample of the run, each as last written at its place; a rewrite whose values are refused leaves them as
// they were; and a later run that writes less of its buffer underruns after what it wrote instead of
// generating what an earlier run left there.
TEST_F(BufferedStarts, ARewriteBeforeTheStartKeepsTheSamplesWrittenAfterIt) {
  auto* relativeTo =
      nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(getWriteAttributePtr(*task, 6412, status));
  auto* offset =
      nQWOBK100::classCast<nQWMEL200::tAttribute<std::int64_t>>(getWriteAttributePtr(*task, 6413, status));
  ASSERT_TRUE(relativeTo && offset) << where(status);
  const struct {
    const char* what;
    std::size_t prefill;
    std::size_t rewriteAt, rewritten;
    bool refused;
    std::int32_t doneCode;
  } cases[] = {
      {"ten samples in the middle", 100, 50, 10, false, 0},
      {"the first ten", 100, 0, 10, false, 0},
      {"the last ten", 100, 90, 10, false, 0},
      {"ten in the middle, one of them beyond the channel's limits", 100, 50, 10, true, 0},
      {"a later run that writes half of its buffer", 50, 0, 0, false, -200289},
  };
  // The runs share one buffer: what one run wrote is still in it when the next one starts.
  clock(100, 10000.0, 100);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    std::vector<double> expected = ramp(row.prefill, -1.0, 0.01);
    EXPECT_EQ(write(expected, status), row.prefill);
    ASSERT_EQ(status.code, 0) << where(status);
    if (row.rewritten) {
      relativeTo->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 10424, status);
      offset->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, std::int64_t(row.rewriteAt), status);
      std::vector<double> again = ramp(row.rewritten, 5.0, 0.01);
      if (row.refused) again[row.rewritten / 2] = 10.5;
      tStatus2 rewriting;
      EXPECT_EQ(write(again, rewriting), row.refused ? 0u : row.rewritten);
      EXPECT_EQ(rewriting.code, row.refused ? -200561 : 0) << where(rewriting);
      if (!row.refused)
        std::copy(again.begin(), again.end(), expected.begin() + std::ptrdiff_t(row.rewriteAt));
      relativeTo->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 10430, status);
      offset->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 0, status);
      ASSERT_EQ(status.code, 0) << where(status);
    }
    MAPIControl(task, kControlStart, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 waiting;
    MAPIWaitUntilDone(task, 10.0, waiting);
    EXPECT_EQ(waiting.code, row.doneCode) << where(waiting);
    if (row.doneCode != 0) {
      // The failed run is reported, naming the task, by the wait and by the question whether it is done.
      tStatus2 asking;
      std::uint32_t done = 0;
      MAPIIsTaskDone(task, 0, done, asking);
      EXPECT_EQ(asking.code, row.doneCode) << where(asking);
      for (const tStatus2* report : {&waiting, &asking})
        EXPECT_NE(englishReport(*report).find("Task: generation\n"), std::string::npos)
            << englishReport(*report);
    }
    const std::vector<std::uint8_t> taken = consumedBytesOf(*task), codes = codesOf(expected);
    ASSERT_GE(taken.size(), codes.size());
    EXPECT_EQ(std::vector<std::uint8_t>(taken.end() - std::ptrdiff_t(codes.size()), taken.end()), codes);
    tStatus2 stopping;
    MAPIControl(task, kControlStop, stopping);
  }
}

/// Counts the intervals that an every-N-samples event reports.
class tIntervals final : public iEveryNSamplesEventAction {
 public:
  explicit tIntervals(std::atomic<std::uint64_t>& count) : _count(count) {}
  void samplesReached(const std::uint64_t* data, const std::uint64_t*) override { _count += *data; }

 private:
  std::atomic<std::uint64_t>& _count;
};

// With an event registered, a write does not start the task; with auto-start off it commits it and fills
// the buffer, so that the start that follows can run.
TEST_F(BufferedStarts, AnOutputTaskWithAnEveryNSamplesEventIsWrittenFirstAndThenStarted) {
  clock(200, 2000.0, 200);
  std::atomic<std::uint64_t> intervals = 0;
  registerEveryNSamplesTransferredFromBufferEvent(*task, 50, new tIntervals(intervals), 0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(write(ramp(200, -1.0, 0.01), status), 200u);
  EXPECT_EQ(status.code, 0) << where(status);
  MAPIControl(task, kControlStart, status);
  EXPECT_EQ(status.code, 0) << where(status);
  MAPIWaitUntilDone(task, 10.0, status);
  std::uint32_t hadActiveObserver = 0;
  MAPIControl130(task, kControlStop, hadActiveObserver, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(intervals, 4u);
}

// The buffer that the first write sizes bounds the interval of the event: a longer one would never come,
// so the write that sizes the buffer is refused and leaves nothing to start.
TEST_F(BufferedStarts, AnEveryNSamplesEventLongerThanTheBufferThatTheFirstWriteSizesRefusesTheWrite) {
  MAPICfgSampClkTiming(task, u"", 2000.0, 0, kFinite, 200, status);
  std::atomic<std::uint64_t> intervals = 0;
  registerEveryNSamplesTransferredFromBufferEvent(*task, 201, new tIntervals(intervals), 0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 writing;
  EXPECT_EQ(write(ramp(200, -1.0, 0.01), writing), 0u);
  EXPECT_EQ(writing.code, -200077);
  const std::string report = englishReport(writing);
  for (const char* line : {"Attribute: 8981\n", "Requested value: 201\n", "Maximum value: 200\n"})
    EXPECT_NE(report.find(line), std::string::npos) << report;
  tStatus2 starting;
  MAPIControl(task, kControlStart, starting);
  EXPECT_EQ(starting.code, -200077);
  EXPECT_EQ(intervals, 0u);
}

/// Hands over the report of the failure that ends a run, once.
class tFailureReport final : public iDoneEventAction {
 public:
  explicit tFailureReport(std::shared_ptr<std::promise<std::string>> report) : _report(std::move(report)) {}
  void taskDone() override {}
  void taskFailed(tStatus2& failure) override {
    if (!_given.exchange(true))
      _report->set_value(std::to_string(failure.code) + "\n" + englishReport(failure));
  }

 private:
  std::shared_ptr<std::promise<std::string>> _report;
  std::atomic<bool> _given = false;
};

// The done event of a run that underruns tells the client which task failed, as the wait for the task
// and its next write do.
TEST_F(BufferedStarts, TheDoneEventOfAnUnderrunNamesTheTask) {
  clock(300, 10000.0, 200);
  auto report = std::make_shared<std::promise<std::string>>();
  std::future<std::string> reported = report->get_future();
  registerDoneStatusEvent(*task, new tFailureReport(report), 0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(write(ramp(100, -1.0, 0.01), status), 100u);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(reported.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  const std::string text = reported.get();
  EXPECT_EQ(text.rfind("-200289\n", 0), 0u) << text;
  EXPECT_NE(text.find("Task: generation\n"), std::string::npos) << text;
  tStatus2 stopping;
  MAPIControl(task, kControlStop, stopping);
}

/// Writes `asked` samples of a slow ramp, and runs `meanwhile` on another thread once the write has scaled
/// its first samples; the write's count and status go to `written` and `writing`, and `returned`, when
/// given, is set once the write has returned.
template <class F>
void writeWhile(tTask* task, std::uint64_t asked, F&& meanwhile, std::uint64_t& written, tStatus2& writing,
                std::atomic<bool>* returned = nullptr) {
  tValues values = tValues::of({ramp(asked, -1.0, 0.0005)});
  std::atomic<bool> underWay = false;
  values.onScaled = [&](std::uint64_t) { underWay = true; };
  std::thread other([&] {
    while (!underWay) std::this_thread::yield();
    meanwhile();
  });
  task->getWriterExpert(writing)->write(0, asked, values, written, writing);
  if (returned) *returned = true;
  other.join();
}

// An unreserve from another thread meets a write under way. A buffered write that waits for the device to
// take room is ended by the stop that the unreserve begins with, at the last sample taken, as the end of a
// run ends it; an unbuffered write is paced to its end. (That the streams outlive the write cannot be told
// from here: the moment between the write's leaving them and its return is too short to see.)
TEST_F(BufferedStarts, AWriteThatAnUnreserveFromAnotherThreadMeetsEndsAsARunWouldEndIt) {
  constexpr std::uint64_t kAsked = 3000;
  const struct {
    const char* what;
    double rate;
    std::uint64_t bufferSamples;
    std::int32_t code;
  } cases[] = {
      // Three seconds of samples through a buffer of a tenth of a second.
      {"buffered, waiting for room", 1000.0, 100, -200288},
      {"unbuffered, paced", 10000.0, 0, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    clock(100000, row.rate, row.bufferSamples);
    if (row.bufferSamples) write(ramp(row.bufferSamples, -1.0, 0.01), status);
    MAPIControl(task, kControlStart, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 unreserving, writing;
    std::uint64_t written = 0;
    writeWhile(
        task, kAsked, [&] { MAPIControl(task, kControlUnreserve, unreserving); }, written, writing);
    EXPECT_EQ(unreserving.code, 0) << where(unreserving);
    EXPECT_EQ(writing.code, row.code) << where(writing);
    // A stopped write keeps what fitted before the stop; a paced one is written whole.
    EXPECT_GT(written, 0u);
    EXPECT_EQ(written == kAsked, row.code == 0) << written;
    tStatus2 verifying;
    MAPIControl(task, kControlVerify, verifying);
    EXPECT_EQ(verifying.code, 0) << where(verifying);
  }
}

// A write that waits for room while another thread clears the task ends with the abort, naming the task,
// and keeps what fitted; it has left the task before the task's parts go.
TEST_F(BufferedStarts, AWriteWaitingForRoomThatAClearFromAnotherThreadMeetsEndsWithTheAbortNamed) {
  constexpr std::uint64_t kAsked = 3000;
  startRunWithFullBuffer();
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 destroying, writing;
  std::uint64_t written = 0;
  writeWhile(
      task, kAsked, [&] { MAPIDestroyTask(task, nullptr, destroying); }, written, writing);
  task = nullptr;
  EXPECT_EQ(destroying.code, 0) << where(destroying);
  EXPECT_TRUE(writing.code == -88709 || writing.code == -88710) << writing.code << " " << where(writing);
  EXPECT_EQ(nTest::reportedText(writing, 267), u"generation");
  EXPECT_GT(written, 0u);
  EXPECT_LT(written, kAsked);
}

// A write that waits for its turn behind one under way when another thread clears the task is refused
// with the abort when it gets its turn: it writes nothing and starts nothing on the task that is going.
TEST_F(BufferedStarts, AWriteWaitingForItsTurnWhenTheTaskIsClearedIsRefusedAndWritesNothing) {
  constexpr std::uint64_t kAsked = 3000;
  startRunWithFullBuffer();
  ASSERT_EQ(status.code, 0) << where(status);
  auto* writer = dynamic_cast<nQWMAS100::tAutoTransitioningWriterExpert*>(task->getWriterExpert(status));
  ASSERT_TRUE(writer);
  tStatus2 destroying, writing, waiting;
  std::uint64_t written = 0, waited = 77;
  std::thread second;
  writeWhile(
      task, kAsked,
      [&] {
        second = std::thread([&] {
          tValues values = tValues::of({ramp(10, 1.0, 0.01)});
          writer->write(0, 10, values, waited, waiting);
        });
        while (writer->getCallsUnderWay() < 2) std::this_thread::yield();
        MAPIDestroyTask(task, nullptr, destroying);
      },
      written, writing);
  second.join();
  task = nullptr;
  EXPECT_EQ(destroying.code, 0) << where(destroying);
  EXPECT_TRUE(writing.code == -88709 || writing.code == -88710) << writing.code << " " << where(writing);
  EXPECT_LT(written, kAsked);
  EXPECT_EQ(waiting.code, -88709) << where(waiting);
  EXPECT_EQ(nTest::reportedText(waiting, 267), u"generation");
  EXPECT_EQ(waited, 0u);
}

// An abort from another thread ends an unbuffered write that is being paced out: it counts only the
// samples whose time had come, and ends with the abort, naming the task. (The other thread aborts until the
// write returns, for an abort that comes before the write reaches the device is not the write's.)
TEST_F(BufferedStarts, AnUnbufferedWriteThatAnAbortMeetsCountsOnlyTheSamplesPacedOut) {
  // Thirty seconds of samples, unless the abort ends them.
  constexpr std::uint64_t kAsked = 3000;
  clock(100000, 100.0, 0);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 aborting, writing;
  std::uint64_t written = 0;
  std::atomic<bool> returned = false;
  writeWhile(
      task, kAsked,
      [&] {
        while (!returned) {
          MAPIAbort(task, aborting);
          std::this_thread::yield();
        }
      },
      written, writing, &returned);
  EXPECT_EQ(aborting.code, 0) << where(aborting);
  EXPECT_TRUE(writing.code == -88709 || writing.code == -88710) << writing.code << " " << where(writing);
  EXPECT_EQ(nTest::reportedText(writing, 267), u"generation");
  EXPECT_LT(written, kAsked);
}

// Two threads that write one task take turns: the device takes every block that either wrote, each whole
// and once, and each thread's blocks in the order that it wrote them.
TEST_F(BufferedStarts, TwoThreadsWritingOneTaskEachPutWholeBlocksInTheBufferOnce) {
  constexpr std::size_t kPerWrite = 50, kWrites = 20, kBlocks = 2 * kWrites;
  clock(kPerWrite * kBlocks, 100000.0, kPerWrite * kBlocks);
  // Block b holds its own run of values, kept apart from every other block's.
  auto block = [&](std::size_t b) { return ramp(kPerWrite, -8.0 + 0.4 * static_cast<double>(b), 0.001); };
  std::int32_t codes[2] = {0, 0};
  std::uint64_t written[2] = {0, 0};
  auto writer = [&](std::size_t thread) {
    for (std::size_t i = 0; i < kWrites; ++i) {
      tStatus2 own;
      written[thread] += write(block(thread * kWrites + i), own);
      if (own.code && !codes[thread]) codes[thread] = own.code;
    }
  };
  std::thread other(writer, 1);
  writer(0);
  other.join();
  EXPECT_EQ(codes[0], 0);
  EXPECT_EQ(codes[1], 0);
  EXPECT_EQ(written[0] + written[1], kPerWrite * kBlocks);
  MAPIControl(task, kControlStart, status);
  MAPIWaitUntilDone(task, 10.0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  MAPIControl(task, kControlStop, status);

  const std::vector<std::uint8_t> consumed = consumedBytesOf(*task);
  ASSERT_EQ(consumed.size(), 2 * kPerWrite * kBlocks);
  std::vector<bool> seen(kBlocks, false);
  std::size_t lastOf[2] = {0, 0};
  bool begun[2] = {false, false};
  for (std::size_t at = 0; at < consumed.size(); at += 2 * kPerWrite) {
    const std::vector<std::uint8_t> taken(consumed.begin() + at, consumed.begin() + at + 2 * kPerWrite);
    std::size_t found = kBlocks;
    for (std::size_t b = 0; b < kBlocks && found == kBlocks; ++b)
      if (codesOf(block(b)) == taken) found = b;
    ASSERT_LT(found, kBlocks) << "the samples from " << at / 2 << " on are no block that was written";
    EXPECT_FALSE(seen[found]) << "block " << found << " twice";
    seen[found] = true;
    const std::size_t thread = found / kWrites;
    if (begun[thread]) {
      EXPECT_GT(found, lastOf[thread]) << "block " << found << " out of order";
    }
    begun[thread] = true;
    lastOf[thread] = found;
  }
}

// Stops and starts, and aborts, from another thread meet writes under way: neither side crashes or hangs,
// and a write counts at most what it was given.
TEST_F(BufferedStarts, StopsStartsAndAbortsFromAnotherThreadMeetWritesUnderWaySafely) {
  constexpr std::int32_t kContinuous = 10123;
  constexpr std::uint64_t kPerWrite = 100;
  const struct {
    const char* what;
    bool abort;
  } cases[] = {{"stop and start", false}, {"abort", true}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    MAPICfgSampClkTiming(task, u"", 20000.0, 0, kContinuous, 1000, status);
    set186D(task, 1000, status);
    write(ramp(1000, -1.0, 0.001), status);
    MAPIControl(task, kControlStart, status);
    ASSERT_EQ(status.code, 0) << where(status);
    std::atomic<bool> end = false;
    std::atomic<std::uint64_t> writes = 0;
    std::thread writer([&] {
      const std::vector<double> volts = ramp(kPerWrite, 1.0, 0.001);
      while (!end) {
        tStatus2 own;
        const std::uint64_t written = write(volts, own);
        EXPECT_LE(written, kPerWrite);
        if (own.code == 0) {
          EXPECT_EQ(written, kPerWrite);
        }
        ++writes;
      }
    });
    for (int i = 0; i < 30; ++i) {
      const std::uint64_t until = writes + 2;
      while (writes < until) std::this_thread::yield();
      tStatus2 driving;
      if (row.abort) {
        MAPIAbort(task, driving);
      } else {
        MAPIControl(task, kControlStop, driving);
        MAPIControl(task, kControlStart, driving);
      }
    }
    end = true;
    writer.join();
    tStatus2 stopping;
    MAPIControl(task, kControlStop, stopping);
    MAPIControl(task, kControlUnreserve, stopping);
  }
}

}  // namespace
}  // namespace outputroads
