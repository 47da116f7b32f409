// Writes through the measurement interface: analog-output tasks of "Dev1", a simulated multifunction
// device of the local store whose driver library the device loader has started, made, clocked and
// controlled by the interface's functions and written through the handle's writer expert.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "package/startUp.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/buffers/bufferAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwosku/deviceLoader.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/englishReport.h"

namespace {

using namespace nQWMSAI100;
using nQWKVRS100::tCaseInsensitiveWString;

/// The catalogue's multifunction PCI device.
constexpr tSSGUID kMultifunctionProduct{
    0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

std::string where(const tStatus2& status) {
  return std::string(status.getFile() ? status.getFile() : "") + ":" + std::to_string(status.getLine());
}

/// The values of every written channel: one block of doubles per channel, channel after channel.
class tValues final : public nQWMSRL100::tScalingStrategy {
 public:
  explicit tValues(std::vector<double> values)
      : tScalingStrategy(nQWMSRL100::kFormatF64), _values(std::move(values)) {}

  void scale(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
             const std::vector<std::uint8_t*>& rawData, const std::vector<std::uint32_t>& bytesPerSample,
             tStatus2& status) override {
    for (std::size_t channel = 0; _channelIDs && channel < _channelIDs->size(); ++channel)
      if (nQWMSRL100::iScaler* scaler = _scalerAt(channel))
        scaler->scale(_values.data() + channel * samplesPerChannel + start, sizeof(double), rawData.data(),
                      bytesPerSample.data(), 0, count, _format, status);
  }

 private:
  std::vector<double> _values;
};

/// `count` values from `first` on, `step` apart, for each of `channels` channels (channel c adds c).
std::vector<double> ramps(std::size_t channels, std::size_t count, double first, double step) {
  std::vector<double> values;
  for (std::size_t channel = 0; channel < channels; ++channel)
    for (std::size_t i = 0; i < count; ++i)
      values.push_back(first + static_cast<double>(channel) + step * static_cast<double>(i));
  return values;
}

class MeasurementWrites : public testing::Test {
 protected:
  void SetUp() override {
    nQWKVRF100::startComponents();
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration);
    configuration->getDeviceConfiguration().createInstanceOfProduct(kMultifunctionProduct, 1, status);
    configuration->saveConfiguration(status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    ASSERT_EQ(status.code, 0) << where(status);
    std::int32_t code = 0;
    library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
    ASSERT_TRUE(library) << code;
  }
  void TearDown() override {
    tStatus2 ending;
    MAPIDestroyTask(task, nullptr, ending);
    EXPECT_EQ(ending.code, 0) << where(ending);
    std::int32_t code = 0;
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(ending), 0u);
    nQWKVRF100::stopComponents();
  }

  /// A task of `channels` voltage outputs of ±10 V, Dev1/ao0 on.
  void createOutputTask(std::uint32_t channels) {
    tCaseInsensitiveWString name;
    MAPICreateTask(&task, name, u"", u"", nullptr, status);
    ASSERT_EQ(status.code, 0) << where(status);
    const std::u16string last(1, static_cast<char16_t>(u'0' + channels - 1));
    nQWMEL200::tNameList created;
    MAPICreateAOVoltageChan(task, tCaseInsensitiveWString(u"Dev1/ao0:" + last), u"", -1, -10.0, 10.0, 10348,
                            u"", created, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(created.size(), channels);
  }
  void clockFinite(std::uint64_t samplesPerChannel, double rate) {
    MAPICfgSampClkTiming(task, u"", rate, 0, 10178, samplesPerChannel, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  /// The count written; `type` 0 writes every channel.
  std::uint64_t write(std::vector<double> values, std::uint64_t samplesPerChannel, tStatus2& into,
                      std::uint32_t type = 0) {
    tValues sink(std::move(values));
    std::uint64_t written = 0;
    nQWMSEL200::iWriterExpert* writer = task->getWriterExpert(into);
    if (writer) writer->write(type, samplesPerChannel, sink, written, into);
    return written;
  }
  nQWMAS100::tTaskStateID state() {
    tStatus2 own;
    nQWMAS100::tTaskStateID current = nQWMAS100::kTaskRunning;
    MAPIGetTaskState(task, &current, own);
    EXPECT_EQ(own.code, 0) << where(own);
    return current;
  }
  std::uint64_t outputBufferSize() {
    tStatus2 own;
    std::uint64_t size = 7;
    get186D(task, size, own);
    EXPECT_EQ(own.code, 0) << where(own);
    return size;
  }
  bool isDone() {
    tStatus2 own;
    std::uint32_t done = 7;
    MAPIIsTaskDone(task, 0, done, own);
    EXPECT_EQ(own.code, 0) << where(own);
    return done == 1;
  }

  /// Another task of a voltage channel on `physical` (an input for an ai, else an output) commits: no task
  /// of the process holds the channel.
  void expectFreeForAnotherTask(const char16_t* physical) {
    tStatus2 own;
    tTask* other = nullptr;
    tCaseInsensitiveWString name;
    MAPICreateTask(&other, name, u"", u"", nullptr, own);
    nQWMEL200::tNameList created;
    if (std::u16string_view(physical).find(u"/ai") != std::u16string_view::npos)
      MAPICreateAIVoltageChan(other, physical, u"", -1, -10.0, 10.0, 10348, u"", created, own);
    else
      MAPICreateAOVoltageChan(other, physical, u"", -1, -10.0, 10.0, 10348, u"", created, own);
    MAPIControl(other, kControlCommit, own);
    EXPECT_EQ(own.code, 0) << where(own);
    tStatus2 ending;
    MAPIDestroyTask(other, nullptr, ending);
    EXPECT_EQ(ending.code, 0) << where(ending);
  }
  /// The samples that the device has generated (5208).
  std::uint64_t samplesSent() {
    tStatus2 own;
    auto* total =
        nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(getWriteAttributePtr(*task, 5208, own));
    EXPECT_TRUE(total) << where(own);
    if (!total) return 0;
    total->_invokeRetrievalStrategy(own);
    EXPECT_EQ(own.code, 0) << where(own);
    return total->getCoercedValue();
  }

  tStatus2 status;
  tTask* task = nullptr;
  nQWOSK100::tLibraryHandle library = nullptr;
};

TEST_F(MeasurementWrites, TheFirstWriteOfEachRunSizesTheBufferCommitsWritesAndStartsAFiniteRun) {
  createOutputTask(2);
  clockFinite(1000, 20000.0);
  EXPECT_EQ(write(ramps(2, 1000, -5.0, 0.005), 1000, status), 1000u);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(outputBufferSize(), 1000u);
  EXPECT_EQ(state(), nQWMAS100::kTaskRunning);

  MAPIWaitUntilDone(task, 10.0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_TRUE(isDone());
  // The write committed the task before it started it: a stop leaves it committed.
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(state(), nQWMAS100::kTaskCommitted);

  // The stop ended the run: the next write is a first write again, of a run of its own length.
  clockFinite(400, 20000.0);
  EXPECT_EQ(write(ramps(2, 400, 0.0, 0.01), 400, status), 400u);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(outputBufferSize(), 400u);
  MAPIWaitUntilDone(task, 10.0, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_TRUE(isDone());
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(MeasurementWrites, ANegativeTimeOutOtherThanMinusOneIsRefusedBeforeAnyWait) {
  createOutputTask(1);
  clockFinite(1000, 1000.0);
  write(ramps(1, 1000, 0.0, 0.001), 1000, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 waiting;
  MAPIWaitUntilDone(task, -2.0, waiting);
  EXPECT_EQ(waiting.code, -200453);
  MAPIAbort(task, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(MeasurementWrites, AnOnDemandWriteStartsAndStopsTheTaskUnlessAutoStartIsOff) {
  createOutputTask(1);
  setTimingAttribute<std::int32_t>(*task, 4935, 10390, status);
  EXPECT_EQ(write({2.5}, 1, status), 1u);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(), nQWMAS100::kTaskVerified);

  auto* autoStart =
      nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint32_t>>(getWriteAttributePtr(*task, 6437, status));
  ASSERT_TRUE(autoStart) << where(status);
  autoStart->setUserDesiredValue(1, 0, status);
  tStatus2 refused;
  EXPECT_EQ(write({2.5}, 1, refused), 0u);
  EXPECT_EQ(refused.code, -200846);
  EXPECT_EQ(state(), nQWMAS100::kTaskVerified);
  // Started first, the same task takes the write.
  MAPIControl(task, kControlStart, status);
  EXPECT_EQ(write({-2.5}, 1, status), 1u);
  EXPECT_EQ(status.code, 0) << where(status);
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(MeasurementWrites, ARefusedOnDemandWriteStopsTheTaskItStartedAndFreesItsChannel) {
  createOutputTask(1);
  setTimingAttribute<std::int32_t>(*task, 4935, 10390, status);
  ASSERT_EQ(status.code, 0) << where(status);
  for (const double value : {12.0, -10.5, std::nan("")}) {
    SCOPED_TRACE(value);
    tStatus2 refused;
    EXPECT_EQ(write({value}, 1, refused), 0u);
    EXPECT_EQ(refused.code, -200561);
    EXPECT_EQ(state(), nQWMAS100::kTaskVerified);
    expectFreeForAnotherTask(u"Dev1/ao0");
  }
  // A stop finds nothing to stop; a task that the client started stays running after a refused write.
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
  MAPIControl(task, kControlStart, status);
  tStatus2 refused;
  EXPECT_EQ(write({12.0}, 1, refused), 0u);
  EXPECT_EQ(refused.code, -200561);
  EXPECT_EQ(state(), nQWMAS100::kTaskRunning);
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(MeasurementWrites, AnOutputTaskHasNothingToReadAndARefusedReadLeavesItUnstarted) {
  createOutputTask(1);
  clockFinite(100, 1000.0);
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  ASSERT_TRUE(reader) << where(status);
  std::vector<double> into(10, 99.0);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(nQWMSRL100::kFormatF64);
  sink.setDestination(into.data());
  std::uint64_t read = 7;
  tStatus2 reading;
  reader->read(0, 10, sink, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), reading);
  EXPECT_EQ(reading.code, -200460);
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(into, std::vector<double>(10, 99.0));
  // The refused read did not start the task, which holds no channel.
  EXPECT_EQ(state(), nQWMAS100::kTaskVerified);
  expectFreeForAnotherTask(u"Dev1/ao0");
}

TEST_F(MeasurementWrites, AWriteToATaskWithoutOutputsIsRefusedWithoutCommittingOrStartingIt) {
  const struct {
    const char* what;
    void (*timing)(tTask*, tStatus2&);
  } timings[] = {
      {"on demand", [](tTask* t, tStatus2& s) { setTimingAttribute<std::int32_t>(*t, 4935, 10390, s); }},
      {"finite", [](tTask* t, tStatus2& s) { MAPICfgSampClkTiming(t, u"", 1000.0, 0, 10178, 100, s); }},
      {"continuous", [](tTask* t, tStatus2& s) { MAPICfgSampClkTiming(t, u"", 1000.0, 0, 10123, 100, s); }},
  };
  for (const auto& [what, timing] : timings) {
    SCOPED_TRACE(what);
    tCaseInsensitiveWString name;
    MAPICreateTask(&task, name, u"", u"", nullptr, status);
    nQWMEL200::tNameList created;
    MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", -1, -10.0, 10.0, 10348, u"", created, status);
    timing(task, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 refused;
    EXPECT_EQ(write(ramps(1, 100, 0.0, 0.01), 100, refused), 0u);
    EXPECT_EQ(refused.code, -200459);
    EXPECT_EQ(state(), nQWMAS100::kTaskVerified);
    expectFreeForAnotherTask(u"Dev1/ai0");
    MAPIDestroyTask(task, nullptr, status);
    task = nullptr;
    ASSERT_EQ(status.code, 0) << where(status);
  }
}

TEST_F(MeasurementWrites, AWriteOfAChannelTypeTheTaskLacksOrOfNoTypeAtAllIsRefusedNamingWhatItAskedFor) {
  createOutputTask(1);
  clockFinite(100, 1000.0);
  // A type that the writes know names its channel type; any other number is given back as it was
  // passed, beside the types that a write takes.
  const struct {
    std::uint32_t type;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {2, {"Channel type asked for: DigitalOutput\n", "Channel types of the task: AnalogOutput\n"}},
      {4,
       {"Requested value: 4\n", "Allowed values: 0, 1, 2, 3\n", "Channel types of the task: AnalogOutput\n"}},
      {7, {"Requested value: 7\n", "Allowed values: 0, 1, 2, 3\n"}},
      {4294967295u, {"Requested value: 4294967295\n"}},
  };
  for (const auto& [type, lines] : cases) {
    SCOPED_TRACE(type);
    tStatus2 refused;
    EXPECT_EQ(write(ramps(1, 100, 0.0, 0.01), 100, refused, type), 0u);
    EXPECT_EQ(refused.code, -200526);
    const std::string report = nTest::englishReport(refused);
    for (const char* line : lines)
      EXPECT_NE(report.find(line), std::string::npos) << line << "in\n" << report;
    EXPECT_EQ(report.find("Channel type asked for: 0"), std::string::npos) << report;
    EXPECT_NE(state(), nQWMAS100::kTaskRunning);
  }
  // Nothing of the refusals was written: the run takes its whole block of every channel.
  EXPECT_EQ(write(ramps(1, 100, 0.0, 0.01), 100, status), 100u);
  EXPECT_EQ(status.code, 0) << where(status);
  MAPIControl(task, kControlStop, status);
}

TEST_F(MeasurementWrites, AValueBeyondTheChannelsLimitsRefusesTheWholeWrite) {
  createOutputTask(2);
  clockFinite(100, 20000.0);
  const struct {
    const char* what;
    std::size_t channel;
    std::size_t sample;
    double value;
  } offenders[] = {{"above the first channel's maximum", 0, 0, 10.5},
                   {"below the second channel's minimum, late in the block", 1, 99, -10.01},
                   {"not a number", 0, 50, std::nan("")}};
  for (const auto& [what, channel, sample, value] : offenders) {
    SCOPED_TRACE(what);
    std::vector<double> values = ramps(2, 100, 0.0, 0.01);
    values[channel * 100 + sample] = value;
    tStatus2 refused;
    EXPECT_EQ(write(values, 100, refused), 0u);
    EXPECT_EQ(refused.code, -200561);
    EXPECT_NE(state(), nQWMAS100::kTaskRunning);
  }
  // The refusals left the run unwritten: the whole of it goes in with values inside the limits.
  EXPECT_EQ(write(ramps(2, 100, 0.0, 0.01), 100, status), 100u);
  ASSERT_EQ(status.code, 0) << where(status);
  MAPIWaitUntilDone(task, 10.0, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_TRUE(isDone());
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(MeasurementWrites, AFiniteRunWithoutABufferGeneratesItsSamplesAndEnds) {
  // Without a buffer the device takes each write as it comes: the run's samples per channel, and no more.
  const struct {
    const char* what;
    bool handshaking;
    std::uint64_t firstWrite, firstTaken;
    std::int32_t firstCode;
  } rows[] = {
      {"clocked, the whole run at once", false, 10, 10, 0},
      {"clocked, more than the run", false, 25, 10, -200288},
      {"handshaking, the whole run at once", true, 10, 10, 0},
      {"handshaking, more than the run", true, 25, 10, -200288},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    createOutputTask(1);
    if (row.handshaking) {
      MAPICfgHandshakingTiming(task, 10178, 10, status);
    } else {
      clockFinite(10, 1000.0);
      MAPIOutputBufferConfig(task, 0, u"", status);
    }
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 first;
    EXPECT_EQ(write(ramps(1, row.firstWrite, 0.0, 0.1), row.firstWrite, first), row.firstTaken);
    EXPECT_EQ(first.code, row.firstCode) << where(first);
    // Handshaking writes before it starts the task, and a refused write leaves the task where it was.
    if (state() != nQWMAS100::kTaskRunning) MAPIControl(task, kControlStart, status);
    MAPIWaitUntilDone(task, 10.0, status);
    EXPECT_EQ(status.code, 0) << where(status);
    EXPECT_TRUE(isDone());
    EXPECT_EQ(samplesSent(), 10u);
    // The run has ended: a later write finds nothing left to generate.
    tStatus2 late;
    EXPECT_EQ(write(ramps(1, 4, 0.0, 0.1), 4, late), 0u);
    EXPECT_EQ(late.code, -200288) << where(late);
    EXPECT_EQ(samplesSent(), 10u);
    // A stop ends the run, and the next write begins one of its own.
    MAPIControl(task, kControlStop, status);
    EXPECT_EQ(write(ramps(1, 10, 0.0, 0.1), 10, status), 10u);
    EXPECT_EQ(status.code, 0) << where(status);
    MAPIWaitUntilDone(task, 10.0, status);
    EXPECT_EQ(status.code, 0) << where(status);
    MAPIControl(task, kControlStop, status);
    EXPECT_EQ(status.code, 0) << where(status);
    MAPIDestroyTask(task, nullptr, status);
    task = nullptr;
    ASSERT_EQ(status.code, 0) << where(status);
  }
}

TEST_F(MeasurementWrites, ABufferSizeSetWhileTheTaskRunsIsRefusedNamingTheTaskAndKeepsTheBuffer) {
  createOutputTask(1);
  MAPICfgSampClkTiming(task, u"", 1000.0, 0, 10123, 100, status);
  EXPECT_EQ(write(ramps(1, 100, 0.0, 0.01), 100, status), 100u);
  ASSERT_EQ(state(), nQWMAS100::kTaskRunning);
  const struct {
    const char* what;
    void (*change)(tTask*, tStatus2&);
  } changes[] = {
      {"set", [](tTask* t, tStatus2& s) { MAPIOutputBufferConfig(t, 500, u"", s); }},
      {"reset", [](tTask* t, tStatus2& s) { reset186D(t, s); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    tStatus2 refused;
    change(task, refused);
    EXPECT_EQ(refused.code, -200557);
    const std::string report = nTest::englishReport(refused);
    for (const char* line : {"Attribute: BufferOutputBufferSize\n", "Task: _unnamedTask<"})
      EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
    EXPECT_EQ(outputBufferSize(), 100u);
    EXPECT_EQ(state(), nQWMAS100::kTaskRunning);
  }
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

}  // namespace
