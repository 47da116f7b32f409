// What a read and a channel creation say they did: a read that cannot deliver its values is refused and
// counts nothing, a read bounded by its run tells its sink what was asked for, and a creation that failed
// leaves no name behind.

#include <cmath>
#include <functional>

#include "fixture.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/channels/rosetteAndNavigationChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsai/triggers/triggers.h"
#include "qwmsrl/transfer/tScalingStrategy.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;
using tCreate = std::function<void(tTask*, tNameList&, tStatus2&)>;

constexpr double kUntouched = 12345.0;
constexpr std::uint32_t kAllChannels = 0;
const tCaseInsensitiveWString kNoScale;

/// Gives the counter input channels the measurement type `type`.
void counterMeasures(tTask& task, const tNameList& channels, std::int32_t type, tStatus2& status) {
  constexpr tAttributeID kCounterMeasurementType = 6304;
  setChannelAttribute<std::int32_t, nQWMEL200::tAttributeSerializationStrategy, tAttributeClass::kPlain,
                      true>(task, channels, kCounterMeasurementType, type, status);
}

std::vector<std::u16string> channelNames(tTask* task) {
  tStatus2 own;
  tNameList names;
  get1273(task, names, own);
  EXPECT_EQ(own.code, 0);
  return {names.begin(), names.end()};
}

/// Reads `count` samples of the channels of `type` into the sink through the task's reader, without
/// attributes; the count read, which starts at 77 so that a read that sets none shows.
std::uint64_t readInto(tTask* task, std::uint32_t type, std::uint64_t count,
                       nQWMSRL100::iScalingStrategy& sink, tStatus2& status) {
  std::uint64_t read = 77;
  tStatus2 finding;
  task->getReaderExpert(finding)->read(
      type, count, sink, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), status);
  EXPECT_EQ(finding.code, 0);
  return read;
}

std::string reportOf(const tStatus2& status) {
  std::u16string text;
  nQWMERC100::tErrorReporter("nQWCESR100::tCEnglishStringPack").createErrorReport(status, nullptr, text);
  return {text.begin(), text.end()};
}

TEST_F(MeasurementRoad, AReadThatCannotDeliverItsValuesIsRefusedAndCountsNothing) {
  const tCreate voltage = [](tTask* t, tNameList& c, tStatus2& s) {
    MAPICreateAIVoltageChan(t, u"Dev1/ai0", u"", -1, -10.0, 10.0, kVolts, kNoScale, c, s);
  };
  const struct {
    const char* what;
    tCreate create;
    std::uint32_t type;
    nQWMSRL100::tScaledDataFormat format;
    const char* named;  ///< the channel that the report names, or the read type passed
  } cases[] = {
      {"a digital line as doubles",
       [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateDILineChan(t, u"Dev1/port2/line3", u"", c, s); },
       kAllChannels, nQWMSRL100::kFormatF64, "Channel: Dev1/port2/line3"},
      {"the navigation time as doubles",
       [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateNavigationChannels(t, u"", u"Dev1/nav6", c, s); },
       kAllChannels, nQWMSRL100::kFormatF64, "Channel: Dev1/nav6"},
      {"a counter measuring the navigation time as doubles",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCICountEdgesChan(t, u"Dev1/ctr1", u"", 10280, 0u, 10128, c, s);
         counterMeasures(*t, c, 15986, s);
       },
       kAllChannels, nQWMSRL100::kFormatF64, "Channel: Dev1/ctr1"},
      {"an analog input as port words", voltage, kAllChannels, nQWMSRL100::kFormatPortU32,
       "Channel: Dev1/ai0"},
      {"an analog input as 64-bit integers", voltage, kAllChannels, nQWMSRL100::kFormat64Bit,
       "Channel: Dev1/ai0"},
      {"a read type that no read knows", voltage, 99, nQWMSRL100::kFormatF64, "Requested value: 99\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    tTask* task = createTask();
    tNameList created;
    row.create(task, created, status);
    MAPIControl(task, kControlStart, status);
    ASSERT_EQ(status.code, 0) << where(status);
    std::vector<double> values(8, kUntouched);
    nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(row.format);
    sink.setDestination(values.data());
    tStatus2 refused;
    const std::uint64_t read = readInto(task, row.type, 5, sink, refused);
    EXPECT_EQ(refused.code, -200525) << where(refused);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(values, std::vector<double>(8, kUntouched));
    if (row.named) {
      EXPECT_NE(reportOf(refused).find(row.named), std::string::npos) << reportOf(refused);
    }
    MAPIControl(task, kControlStop, status);
    destroy(task);
  }
}

// A scaler that claims a format and refuses it only when it scales: the refusal comes before the read, so
// the samples stay in the buffer for the next read.
TEST_F(MeasurementRoad, AReadRefusedForItsFormatLeavesItsSamplesForTheNextRead) {
  constexpr std::uint64_t kRun = 1000, kAsked = 500;
  tTask* task = createTask();
  addVoltageChannels(task, u"Dev1/ai0:1", status);
  clock(task, 10000.0, kRun, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // Eight bytes a value, as doubles are.
  std::vector<double> words(2 * kAsked, kUntouched);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(nQWMSRL100::kFormat64Bit);
  sink.setDestination(words.data());
  tStatus2 refused;
  const std::uint64_t count = readInto(task, kAllChannels, kAsked, sink, refused);
  EXPECT_EQ(refused.code, -200525) << where(refused);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(words, std::vector<double>(2 * kAsked, kUntouched));
  // The report names the formats in words, and the channel.
  EXPECT_EQ(reportOf(refused),
            "Message:\n"
            "The requested values cannot be delivered: the scaler does not deliver or accept the requested "
            "format, or the task has no channel of the type that the read asks for.\n"
            "Requested format: Integer64\n"
            "Supported formats: Float64, RawSigned16, RawUnsigned16, RawSigned32, RawUnsigned32\n"
            "Channel: Dev1/ai0\n"
            "\n"
            "Status code: -200525");

  tStatus2 next;
  const tSamples samples = read(task, kAsked, next);
  ASSERT_EQ(next.code, 0) << where(next);
  ASSERT_EQ(samples.count, kAsked);
  for (std::uint64_t sample = 0; sample < kAsked; ++sample)
    EXPECT_NEAR(samples.at(1, sample), signalAt(sample, 1, 2), 1e-9) << "sample " << sample;
  MAPIControl(task, kControlStop, status);
  destroy(task);
}

TEST_F(MeasurementRoad, AFailedCreationLeavesNoNameInTheListOfCreatedChannels) {
  const struct {
    const char* what;
    tCreate create;
    std::int32_t code;
  } cases[] = {
      {"voltage range beyond the device",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIVoltageChan(t, u"Dev1/ai0:1", u"", -1, -1.0, 50.0, kVolts, kNoScale, c, s);
       },
       -200077},
      {"unknown units",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIVoltageChan(t, u"Dev1/ai0", u"", -1, -1.0, 1.0, 12345, kNoScale, c, s);
       },
       -200077},
      {"sensitivity that is not a number",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAIAccelChan(t, u"Dev1/ai0", u"", -1, -5.0, 5.0, 10186, std::nan(""), 12509, 10200, 0.004,
                               kNoScale, c, s);
       },
       -200077},
      {"output range beyond the device",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAOVoltageChan(t, u"Dev1/ao0", u"", -1, -1.0, 50.0, kVolts, kNoScale, c, s);
       },
       -200077},
      {"duty cycle above one",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"", 10373, 10214, 0.0, 500.0, 2.0, c, s);
       },
       -200077},
      {"unknown edge",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCICountEdgesChan(t, u"Dev1/ctr0", u"", 99999, 0u, 10128, c, s);
       },
       -200077},
      {"a port among lines",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateDILineChan(t, u"Dev1/port0/line0, Dev1/port1", u"", c, s);
       },
       -200376},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    tTask* task = createTask();
    // The list may hold the names of earlier calls: those stay.
    tNameList created{u"earlier"};
    tStatus2 failed;
    row.create(task, created, failed);
    EXPECT_EQ(failed.code, row.code) << where(failed);
    EXPECT_EQ(created, tNameList{u"earlier"});
    EXPECT_TRUE(channelNames(task).empty());
    destroy(task);
  }
}

/// Doubles of every channel, one block per channel, that remembers what each read's completion was told.
class tCompletionHeard final : public nQWMSRL100::tNoninterleavedInputScalingStrategy<double> {
 public:
  tCompletionHeard() : tNoninterleavedInputScalingStrategy(nQWMSRL100::kFormatF64) {}
  void endScaling(std::uint64_t requested, std::uint64_t read, tStatus2& status) override {
    heard = {requested, read};
    tNoninterleavedInputScalingStrategy::endScaling(requested, read, status);
  }
  std::pair<std::uint64_t, std::uint64_t> heard{};
};

TEST_F(MeasurementRoad, AReadLongerThanItsRunTellsItsSinkWhatWasAskedForAndWhatCame) {
  constexpr std::uint64_t kRun = 100, kAsked = 150;
  constexpr std::uint32_t kChannels = 2;
  tTask* task = createTask();
  addVoltageChannels(task, u"Dev1/ai0:1", status);
  clock(task, 10000.0, kRun, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  std::vector<double> values(kChannels * kAsked, kUntouched);
  tCompletionHeard sink;
  sink.setDestination(values.data());
  tStatus2 past;
  const std::uint64_t read = readInto(task, kAllChannels, kAsked, sink, past);
  EXPECT_EQ(past.code, -200278);
  EXPECT_EQ(read, kRun);
  EXPECT_EQ(sink.heard, std::make_pair(kAsked, kRun));
  // The channels follow one another for the samples read.
  for (std::uint32_t channel = 0; channel < kChannels; ++channel)
    for (std::uint64_t sample = 0; sample < kRun; ++sample)
      ASSERT_NEAR(values[channel * kRun + sample], signalAt(sample, channel, kChannels), 1e-9)
          << channel << " at " << sample;
  MAPIControl(task, kControlStop, status);
  destroy(task);
}

// The position that a read past the end asked for counts from where it was told to begin: a read that
// begins beyond the end of the finished run reads nothing.
TEST_F(MeasurementRoad, AReadPastTheEndOfItsRunReportsThePositionThatItAskedFor) {
  constexpr tAttributeID kReadRelativeTo = 6410, kReadOffset = 6411;
  constexpr std::int32_t kFirstSample = 10424, kCurrentReadPosition = 10425, kMostRecentSample = 10428;
  constexpr std::uint64_t kRun = 100;
  const struct {
    std::uint64_t before;
    std::int32_t relativeTo;
    std::int64_t offset;
    std::uint64_t asked, delivered, position;
  } cases[] = {
      {0, kCurrentReadPosition, 0, 150, 100, 150},  // longer than the run
      {40, kCurrentReadPosition, 0, 150, 60, 190},  // past the end, part of it delivered
      {100, kCurrentReadPosition, 0, 150, 0, 250},  // after the whole run, nothing left to deliver
      {100, kCurrentReadPosition, 0, 30, 0, 130},
      {0, kFirstSample, 2000, 10, 0, 2010},  // begins beyond the end
      {0, kCurrentReadPosition, 150, 10, 0, 160},
      {0, kMostRecentSample, 5, 10, 0, 115},
  };
  for (const auto& [before, relativeTo, offset, asked, delivered, position] : cases) {
    SCOPED_TRACE(testing::Message() << before << " then " << asked << " from " << relativeTo << " + "
                                    << offset);
    tTask* task = createTask();
    addVoltageChannels(task, u"Dev1/ai0", status);
    clock(task, 10000.0, kRun, status);
    if (offset) {
      setReadSetting<std::int32_t>(task, kReadRelativeTo, relativeTo, status);
      setReadSetting<std::int64_t>(task, kReadOffset, offset, status);
    }
    MAPIControl(task, kControlStart, status);
    if (offset) MAPIWaitUntilDone(task, 10.0, status);
    if (before) read(task, before, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 past;
    const tSamples samples = read(task, asked, past);
    EXPECT_EQ(samples.count, delivered);
    ASSERT_EQ(past.code, -200278) << where(past);
    const std::string report = reportOf(past);
    EXPECT_NE(report.find("\nPosition asked for: " + std::to_string(position) + "\n"), std::string::npos)
        << report;
    MAPIControl(task, kControlStop, status);
    destroy(task);
  }
}

}  // namespace
}  // namespace mapiroads

namespace mapiroads {
namespace {

// An analog input holds its physical channel as a text of its own, which the measurement interface reads
// back; the other channels hold the list that the task writes.
TEST_F(MeasurementRoad, AChannelHoldsItsPhysicalChannelNamesAsTheTaskMirrorsThem) {
  constexpr tAttributeID kPhysicalChannels = 6389;
  const struct {
    const char* what;
    tCreate create;
    nQWMEL200::tNameVector names;
  } cases[] = {
      {"analog output",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateAOVoltageChan(t, u"Dev1/ao1", u"", -1, -1.0, 1.0, kVolts, kNoScale, c, s);
       },
       {u"ao1"}},
      {"digital line",
       [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateDILineChan(t, u"Dev1/port0/line3", u"", c, s); },
       {u"port0/line3"}},
      {"counter input",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCICountEdgesChan(t, u"Dev1/ctr1", u"", 10280, 0u, 10128, c, s);
       },
       {u"ctr1"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    tTask* task = createTask();
    tNameList created;
    row.create(task, created, status);
    ASSERT_EQ(status.code, 0) << where(status);
    nQWOBK100::tLongStatus cast = 0;
    auto* manager = nQWOBK100::classCast<nQWMAS100::iChannelManager>(
        task->queryInterface(nQWMAS100::iChannelManager::staticGetClass(cast), status));
    ASSERT_TRUE(manager);
    nQWMEL200::tAttributeList attributes;
    manager->getChannelAttributes(kPhysicalChannels, attributes, status);
    ASSERT_EQ(attributes.size(), 1u) << where(status);
    auto* physical = nQWOBK100::classCast<nQWMEL200::tAttribute<nQWMEL200::tNameVector>>(attributes.front());
    ASSERT_TRUE(physical) << "a list of wide strings";
    EXPECT_EQ(physical->getCoercedValue(), row.names);
    EXPECT_EQ(physical->getValueState(), nQWMEL200::kValueStateSetByDriver);
    destroy(task);
  }
}

}  // namespace
}  // namespace mapiroads

namespace mapiroads {
namespace {

// The producer of a finite run finishes its side of the buffer with the carrier's own code, which the warning
// then carries: the report says that the other side finished the stream.
constexpr const char* kFinishedStreamReport =
    "Message:\n"
    "The other side of the stream reported a status, which is attached.\n"
    "Attached status code: 223800\n"
    "The other side of the stream finished it without an error.\n"
    "\n"
    "Status code: 223800";

void referenceTriggered(tMeasurementRoad& road, tTask* task, tStatus2& status) {
  road.addVoltageChannels(task, u"Dev1/ai0", status);
  tMeasurementRoad::clock(task, 20000.0, 1000, status);
  MAPICfgAnlgEdgeRefTrig(task, u"Dev1/ai0", 0, 2.0, 100, status);
}

TEST_F(MeasurementRoad, TheWarningOfAFinishedStreamShowsTheStatusItCarries) {
  constexpr tAttributeID kAvailableSamples = 4643;
  tTask* task = createTask();
  referenceTriggered(*this, task, status);
  MAPIControl(task, kControlStart, status);
  MAPIWaitUntilDone(task, 10.0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The finished producer closed its side of the buffer with the warning, which the query hands on.
  tStatus2 finished;
  auto* available = nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(
      getReadAttributePtr(*task, kAvailableSamples, finished));
  ASSERT_TRUE(available);
  available->_invokeRetrievalStrategy(finished);
  EXPECT_EQ(available->getCoercedValue(), 1000u);
  ASSERT_EQ(finished.code, 223800);
  EXPECT_EQ(reportOf(finished), kFinishedStreamReport);
  MAPIControl(task, kControlStop, status);
  destroy(task);
}

// A reference-triggered read that starts its task and reads the whole run: the task stops when its samples
// are read, and the stop's look at the samples left meets the finished stream.
TEST_F(MeasurementRoad, AReferenceTriggeredReadOfTheWholeRunWarnsThatTheStreamFinished) {
  tTask* task = createTask();
  referenceTriggered(*this, task, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 whole;
  const tSamples samples = read(task, 1000, whole);
  EXPECT_EQ(samples.count, 1000u);
  ASSERT_EQ(whole.code, 223800) << where(whole);
  EXPECT_EQ(reportOf(whole), kFinishedStreamReport);
  destroy(task);
}

}  // namespace
}  // namespace mapiroads
