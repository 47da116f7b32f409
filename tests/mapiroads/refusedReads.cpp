// Reads that cannot be done: they write nothing into the caller's array, take no sample from the buffer,
// leave the read position where it was, and name the task and what was wrong.

#include <cstring>
#include <functional>

#include "fixture.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/channels/rosetteAndNavigationChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "support/englishReport.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

// A fill that is not zero, so that a read which clears the array or writes a 0.0 shows as clearly
// as one that writes samples.
constexpr std::uint8_t kUntouched = 0x5A;
constexpr std::uint64_t kRun = 100;

// Gives back the lines that the report does not hold as whole lines: the newlines on both sides
// keep "Port width: 3" from matching "Port width: 32", and a text on the report's very first line
// is not found. Returning the absent ones lets a failed comparison with an empty list print them.
std::vector<std::string> missingLines(const std::string& report, const std::vector<std::string>& lines) {
  std::vector<std::string> missing;
  for (const std::string& line : lines)
    if (report.find("\n" + line + "\n") == std::string::npos) missing.push_back(line);
  return missing;
}

/// Reads `count` samples of every channel through a sink of elements T in `format` into `bytes`.
template <class T>
std::uint64_t readAs(tTask* task, nQWMSRL100::tScaledDataFormat format, std::uint64_t count,
                     std::vector<std::uint8_t>& bytes, tStatus2& status) {
  nQWMSRL100::tNoninterleavedInputScalingStrategy<T> sink(format);
  sink.setDestination(bytes.data());
  // A count that the callers do not accept: they expect 0, so a refused read that returns without
  // setting its count shows up as 77.
  std::uint64_t read = 77;
  tStatus2 finding;
  task->getReaderExpert(finding)->read(
      0, count, sink, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), status);
  EXPECT_EQ(finding.code, 0);
  return read;
}

using tCreate = std::function<void(tMeasurementRoad&, tTask*, tStatus2&)>;

/// A task of that name with the channels that `create` makes, whose finite run of kRun samples has ended.
tTask* finishedRun(tMeasurementRoad& road, std::u16string_view name, const tCreate& create,
                   tStatus2& status) {
  tTask* task = road.createTask(name);
  create(road, task, status);
  // A finite run: 100 samples at 10 kHz take 10 ms, well within the wait of 10 s. Once the run has
  // ended nothing more arrives, so a later count of available samples can change only through a
  // read.
  tMeasurementRoad::clock(task, 10000.0, kRun, status);
  MAPIControl(task, kControlStart, status);
  MAPIWaitUntilDone(task, 10.0, status);
  return task;
}

// Asks the read attribute afresh: the retrieval strategy runs first and the coerced value is taken
// after it. When the cast yields no attribute the result is 0, which fails the callers' comparison
// with kRun instead of passing unnoticed.
std::uint64_t availableSamples(tTask* task) {
  constexpr tAttributeID kAvailableSamples = 4643;
  tStatus2 asking;
  auto* available = nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(
      getReadAttributePtr(*task, kAvailableSamples, asking));
  if (!available) return 0;
  available->_invokeRetrievalStrategy(asking);
  return available->getCoercedValue();
}

// A sink lays its blocks out one element apart, so values wider than its element would overlap one another
// and run past the array: such a read is refused before it takes a sample.
TEST_F(MeasurementRoad, AReadIntoElementsNarrowerThanItsValuesIsRefusedBeforeItWrites) {
  // The first row asks for 10 samples of two channels as 8-byte doubles over 4-byte elements, 80
  // bytes of array for 160 bytes of values. The second asks for 4 time stamps of 16 bytes over
  // 8-byte doubles, 32 bytes for 64. In both, the array is sized by the sink's element type.
  const struct {
    const char* what;
    tCreate create;
    std::function<std::uint64_t(tTask*, std::vector<std::uint8_t>&, tStatus2&)> read;
    std::size_t elements;  ///< of the sink's type, for the samples asked for
    std::vector<std::string> named;
  } cases[] = {
      {"doubles into 32-bit elements",
       [](tMeasurementRoad& road, tTask* t, tStatus2& s) { road.addVoltageChannels(t, u"Dev1/ai0:1", s); },
       [](tTask* t, std::vector<std::uint8_t>& b, tStatus2& s) {
         return readAs<std::int32_t>(t, nQWMSRL100::kFormatF64, 10, b, s);
       },
       2 * 10 * sizeof(std::int32_t),
       {"Width of the scaled values: 8", "Width required: 4", "Requested format: Float64",
        "Channel: Dev1/ai0", "Task: narrow"}},
      {"time stamps into doubles",
       [](tMeasurementRoad&, tTask* t, tStatus2& s) {
         tNameList created;
         MAPICreateNavigationChannels(t, u"", u"Dev1/nav6", created, s);
       },
       [](tTask* t, std::vector<std::uint8_t>& b, tStatus2& s) {
         return readAs<double>(t, nQWMSRL100::kFormatTimestamp, 4, b, s);
       },
       4 * sizeof(double),
       {"Width of the scaled values: 16", "Width required: 8", "Requested format: Timestamp",
        "Channel: Dev1/nav6", "Task: narrow"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    tTask* task = finishedRun(*this, u"narrow", row.create, status);
    ASSERT_EQ(status.code, 0) << where(status);
    // Room for twice what the read asks for, so that a write past the array shows and harms nothing.
    std::vector<std::uint8_t> bytes(2 * row.elements, kUntouched);
    tStatus2 refused;
    EXPECT_EQ(row.read(task, bytes, refused), 0u);
    EXPECT_EQ(refused.code, -200463) << where(refused);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(2 * row.elements, kUntouched));
    const std::string report = nTest::englishReport(refused);
    EXPECT_EQ(missingLines(report, row.named), std::vector<std::string>{}) << report;
    // Nothing was taken: the whole run is still there to read.
    EXPECT_EQ(availableSamples(task), kRun);
    MAPIControl(task, kControlStop, status);
    destroy(task);
  }
}

// The sink's elements are 32 bits wide in each row, so what fails is the width that the format
// gives a port, 8 or 16 bits against the 32 lines of port0, or the absent destination. A single
// line is refused like the whole port, since the width that counts is that of the port it belongs
// to.
TEST_F(MeasurementRoad, AReadRefusedForItsSinkNamesTheTaskAndTakesNothing) {
  const tCreate port0 = [](tMeasurementRoad&, tTask* t, tStatus2& s) {
    tNameList created;
    MAPICreateDIPortChan(t, u"Dev1/port0", u"", created, s);
  };
  const tCreate line = [](tMeasurementRoad&, tTask* t, tStatus2& s) {
    tNameList created;
    MAPICreateDILineChan(t, u"Dev1/port0/line4", u"", created, s);
  };
  const tCreate voltage = [](tMeasurementRoad& road, tTask* t, tStatus2& s) {
    road.addVoltageChannels(t, u"Dev1/ai0", s);
  };
  const struct {
    const char* what;
    tCreate create;
    nQWMSRL100::tScaledDataFormat format;
    bool destination;
    std::int32_t code;
    std::vector<std::string> named;
  } cases[] = {
      {"a 32-line port as bytes",
       port0,
       nQWMSRL100::kFormatPortU8,
       true,
       -200563,
       {"Port width: 32", "Channel: Dev1/port0", "Task: refused"}},
      {"a 32-line port as 16-bit words",
       port0,
       nQWMSRL100::kFormatPortU16,
       true,
       -200878,
       {"Port width: 32", "Channel: Dev1/port0", "Task: refused"}},
      {"a line of a 32-line port as bytes",
       line,
       nQWMSRL100::kFormatPortU8,
       true,
       -200563,
       {"Port width: 32", "Channel: Dev1/port0/line4", "Task: refused"}},
      {"no destination", voltage, nQWMSRL100::kFormatRawI32, false, -200604, {"Task: refused"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    tTask* task = finishedRun(*this, u"refused", row.create, status);
    ASSERT_EQ(status.code, 0) << where(status);
    // Eight elements for a read of four samples of one channel: the second half shows a write that
    // runs past the samples asked for.
    std::vector<std::int32_t> values(8, 0x5A5A5A5A);
    nQWMSRL100::tNoninterleavedInputScalingStrategy<std::int32_t> sink(row.format);
    if (row.destination) sink.setDestination(values.data());
    std::uint64_t read = 77;
    tStatus2 refused;
    task->getReaderExpert(status)->read(
        0, 4, sink, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), refused);
    EXPECT_EQ(refused.code, row.code) << where(refused);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(values, std::vector<std::int32_t>(8, 0x5A5A5A5A));
    EXPECT_EQ(availableSamples(task), kRun);
    const std::string report = nTest::englishReport(refused);
    EXPECT_EQ(missingLines(report, row.named), std::vector<std::string>{}) << report;
    MAPIControl(task, kControlStop, status);
    destroy(task);
  }
}

// Reads 10 samples, asks for a position relative to a trigger that the run never had, then returns
// to the current position and expects samples 10 to 14. Had the refused read moved the position,
// the comparison with signalAt(10 + sample) would fail. Writing the setting succeeds; it is the
// read that finds the trigger lacking.
TEST_F(MeasurementRoad, AReadFromATriggerThatTheRunLacksLeavesTheReadPositionWhereItWas) {
  constexpr tAttributeID kReadRelativeTo = 6410;
  constexpr std::int32_t kCurrentReadPosition = 10425;
  constexpr std::uint64_t kBefore = 10, kNext = 5;
  const struct {
    std::int32_t relativeTo;
    const char* named;
  } cases[] = {
      {10426, "Value of the attribute: ReferenceTrigger"},
      {10427, "Value of the attribute: FirstPretriggerSample"},
  };
  for (const auto& [relativeTo, named] : cases) {
    SCOPED_TRACE(named);
    tTask* task = finishedRun(
        *this, u"untriggered",
        [](tMeasurementRoad& road, tTask* t, tStatus2& s) { road.addVoltageChannels(t, u"Dev1/ai0", s); },
        status);
    read(task, kBefore, status);
    setReadSetting<std::int32_t>(task, kReadRelativeTo, relativeTo, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 refused;
    EXPECT_EQ(read(task, kNext, refused).count, 0u);
    EXPECT_EQ(refused.code, -200282) << where(refused);
    const std::string report = nTest::englishReport(refused);
    EXPECT_EQ(missingLines(report, {"Attribute: ReadRelativeTo", named, "Task: untriggered"}),
              std::vector<std::string>{})
        << report;

    // The setting still names the trigger after the refusal, so it has to be put back before the
    // next read can succeed.
    setReadSetting<std::int32_t>(task, kReadRelativeTo, kCurrentReadPosition, status);
    const tSamples next = read(task, kNext, status);
    ASSERT_EQ(next.count, kNext) << where(status);
    for (std::uint64_t sample = 0; sample < kNext; ++sample)
      EXPECT_NEAR(next.at(0, sample), signalAt(kBefore + sample), 1e-9) << sample;
    MAPIControl(task, kControlStop, status);
    destroy(task);
  }
}

}  // namespace
}  // namespace mapiroads
