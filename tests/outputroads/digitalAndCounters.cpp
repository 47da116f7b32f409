// Digital lines, ports and counters of the simulated device written and read through a task: each
// channel's word in the device's frames holds what its tree made of the values.

#include <functional>

#include "fixture.h"
#include "qwmas/task/tTaskFactory.h"

namespace outputroads {
namespace {

using DigitalAndCounters = tOutputRoad;

constexpr std::int32_t kFinite = 10178;

/// Values of every channel in one format, each element as wide as its channel's scaler makes it.
tValues bytesOf(nQWMSRL100::tScaledDataFormat format, std::vector<std::vector<std::uint8_t>> channels) {
  tValues values(format, 0);
  values.channels = std::move(channels);
  return values;
}

std::vector<std::uint32_t> wordsOf(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint32_t> words(bytes.size() / 4);
  std::memcpy(words.data(), bytes.data(), words.size() * 4);
  return words;
}

TEST_F(DigitalAndCounters, LinesAndPortsGoToTheirBitsOfEachFrame) {
  addChannel(u"First", u"Dev1/port0/line0", 10153);
  addChannel(u"Second", u"Dev1/port0/line1", 10153);
  addChannel(u"Port", u"Dev1/port1", 10153);
  setSampleClock(kFinite, 4, 1000.0);
  ASSERT_EQ(status.code, 0) << where(status);
  // One byte per line, in each channel's line order.
  tValues lines =
      bytesOf(nQWMSRL100::kFormatLines,
              {{1, 0, 1, 0}, {0, 0, 1, 1}, {0,      1, 0, 1, 1, 0, 1, 0, /**/ 1, 1, 1, 1, 0, 0, 0, 0,
                                            /**/ 0, 0, 0, 0, 1, 1, 1, 1, /**/ 1, 0, 0, 0, 0, 0, 0, 1}});
  EXPECT_EQ(write(lines, 4, status), 4u);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(part<nQWMAS100::iTaskDoneAccessor>()->waitUntilDone(10.0, status), 1u);
  ASSERT_EQ(status.code, 0) << where(status);
  // Frames of three 32-bit port words: line 0 of the first, line 1 of the second, port 1's 8 lines.
  const std::vector<std::uint32_t> expected = {1, 0, 0x5A, /**/ 0, 0, 0x0F, /**/ 1, 2, 0xF0, /**/ 0, 2, 0x81};
  EXPECT_EQ(wordsOf(consumedBytes()), expected);
}

TEST_F(DigitalAndCounters, APortOfEightLinesTakesByteValuesAndALineOnlyZeroOrOne) {
  addChannel(u"Port", u"Dev1/port1", 10153);
  setOnDemand();
  tValues port = bytesOf(nQWMSRL100::kFormatPortU8, {{0x3C}});
  EXPECT_EQ(write(port, 1, status), 1u);
  EXPECT_EQ(status.code, 0) << where(status);
  tValues lines = bytesOf(nQWMSRL100::kFormatLines, {{1, 0, 2, 0, 0, 0, 0, 0}});
  tStatus2 refused;
  write(lines, 1, refused);
  EXPECT_EQ(refused.code, -200562);
}

/// Writes two pulses of a counter output of `outputType`, given in `format`, and checks the tick pairs that
/// the device takes: at 20 MHz, 1 kHz at half duty is 10000 ticks high and low, 2 kHz at a quarter 2500
/// high and 7500 low.
void writesTheTwoPulses(tOutputRoad& road, std::int32_t outputType, nQWMSRL100::tScaledDataFormat format,
                        const void* pulses, std::size_t size) {
  road.addChannel(u"Pulses", u"Dev1/ctr0", 10132, 0x18B5, outputType);
  road.setSampleClock(kFinite, 2, 1000.0);
  ASSERT_EQ(road.status.code, 0) << where(road.status);
  std::vector<std::uint8_t> bytes(size);
  std::memcpy(bytes.data(), pulses, size);
  tValues values = bytesOf(format, {bytes});
  EXPECT_EQ(road.write(values, 2, road.status), 2u);
  ASSERT_EQ(road.status.code, 0) << where(road.status);
  EXPECT_EQ(road.part<nQWMAS100::iTaskDoneAccessor>()->waitUntilDone(10.0, road.status), 1u);
  EXPECT_EQ(wordsOf(road.consumedBytes()), (std::vector<std::uint32_t>{10000, 10000, 2500, 7500}));
}

TEST_F(DigitalAndCounters, APulseTrainByFrequencyIsWrittenAsTickPairsOfTheTimebase) {
  const double dutyAndFrequency[] = {0.5, 1000.0, /**/ 0.25, 2000.0};
  writesTheTwoPulses(*this, 10119, nQWMSRL100::kFormatPulseDutyFrequency, dutyAndFrequency,
                     sizeof dutyAndFrequency);
}

TEST_F(DigitalAndCounters, APulseTrainByTimeIsWrittenAsTickPairsOfTheTimebase) {
  const double highAndLow[] = {0.0005, 0.0005, /**/ 0.000125, 0.000375};
  writesTheTwoPulses(*this, 10269, nQWMSRL100::kFormatPulseHighLowTime, highAndLow, sizeof highAndLow);
}

TEST_F(DigitalAndCounters, APulseTrainByTicksIsWrittenAsTheTickPairs) {
  const std::uint32_t ticks[] = {10000, 10000, /**/ 2500, 7500};
  writesTheTwoPulses(*this, 10268, nQWMSRL100::kFormatPulseTicks, ticks, sizeof ticks);
}

/// The channel whose value the device refused is named, beside the value and what the channel takes.
TEST_F(DigitalAndCounters, ARefusedValueIsReportedWithItsChannel) {
  const double pulses[] = {0.5, 1000.0, /**/ 0.5, -5.0};
  std::vector<std::uint8_t> pulseBytes(sizeof pulses);
  std::memcpy(pulseBytes.data(), pulses, sizeof pulses);
  const struct {
    const char* what;
    std::function<void(tOutputRoad&)> add;
    std::function<tValues()> values;
    std::int32_t code;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"the second of two voltages",
       [](tOutputRoad& road) {
         road.addChannel(u"First", u"Dev1/ao0", 10102, 0x1108, 10322);
         road.addChannel(u"Second", u"Dev1/ao1", 10102, 0x1108, 10322);
       },
       [] {
         return tValues::of({{1.0, 2.0}, {1.0, 30.0}});
       },
       -200561,
       {"Value:  30.0", "Upper limit:  10.0", "Channel: Second"}},
      {"a line of a port",
       [](tOutputRoad& road) { road.addChannel(u"Lines", u"Dev1/port1", 10153); },
       [] {
         return bytesOf(nQWMSRL100::kFormatLines, {{1, 0, 0, 0, 0, 0, 0, 0, /**/ 1, 2, 0, 0, 0, 0, 0, 0}});
       },
       -200562,
       {"Value: 2", "Channel: Lines"}},
      {"a pulse's frequency",
       [](tOutputRoad& road) { road.addChannel(u"Pulses", u"Dev1/ctr0", 10132, 0x18B5, 10119); },
       [&] { return bytesOf(nQWMSRL100::kFormatPulseDutyFrequency, {pulseBytes}); },
       -200685,
       {"Value: -5.0", "Channel: Pulses"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    nQWMAS100::tTaskFactory::destroyTask(task, status);
    task = nQWMAS100::tTaskFactory::createChannelTask(status);
    ASSERT_TRUE(task);
    row.add(*this);
    setSampleClock(kFinite, 2, 1000.0);
    ASSERT_EQ(status.code, 0) << where(status);
    tValues values = row.values();
    tStatus2 refused;
    EXPECT_EQ(write(values, 2, refused), 0u);
    EXPECT_EQ(refused.code, row.code) << where(refused);
    const std::string report = englishReport(refused);
    for (const char* line : row.lines)
      EXPECT_NE(report.find(std::string(line) + "\n"), std::string::npos) << line << " in\n" << report;
  }
}

/// A write in a format that a channel does not take reaches no device: a digital port given doubles or raw
/// counts would otherwise be driven to zeros.
TEST_F(DigitalAndCounters, AFormatThatAChannelDoesNotTakeIsRefusedBeforeAnythingIsGenerated) {
  const double doubles[] = {5.0, 3.0};
  const std::uint32_t counts[] = {1, 2};
  const auto bytes = [](const void* values, std::size_t size) {
    std::vector<std::uint8_t> copy(size);
    std::memcpy(copy.data(), values, size);
    return copy;
  };
  const struct {
    const char* what;
    std::function<void(tOutputRoad&)> add;
    nQWMSRL100::tScaledDataFormat format;
    std::vector<std::uint8_t> values;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"doubles to a port",
       [](tOutputRoad& road) { road.addChannel(u"Port", u"Dev1/port1", 10153); },
       nQWMSRL100::kFormatF64,
       bytes(doubles, sizeof doubles),
       {"Channel: Port"}},
      {"raw counts to a port",
       [](tOutputRoad& road) { road.addChannel(u"Port", u"Dev1/port1", 10153); },
       nQWMSRL100::kFormatRawU32,
       bytes(counts, sizeof counts),
       {"Channel: Port"}},
      {"lines to a voltage",
       [](tOutputRoad& road) { road.addChannel(u"Volts", u"Dev1/ao0", 10102, 0x1108, 10322); },
       nQWMSRL100::kFormatLines,
       {1, 0},
       {"Channel: Volts"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    nQWMAS100::tTaskFactory::destroyTask(task, status);
    task = nQWMAS100::tTaskFactory::createChannelTask(status);
    ASSERT_TRUE(task);
    row.add(*this);
    setSampleClock(kFinite, 2, 1000.0);
    ASSERT_EQ(status.code, 0) << where(status);
    tValues values(row.format, 0);
    values.channels = {row.values};
    tStatus2 refused;
    EXPECT_EQ(write(values, 2, refused), 0u);
    EXPECT_EQ(refused.code, -200525) << where(refused);
    const std::string report = englishReport(refused);
    for (const char* line : row.lines)
      EXPECT_NE(report.find(std::string(line) + "\n"), std::string::npos) << line << " in\n" << report;
    EXPECT_TRUE(consumedBytes().empty());
  }
}

/// A digital input read through the task's reader expert: the simulated device's lines stay low, and a
/// read of analog channels names the type that the task has.
TEST_F(DigitalAndCounters, ALineIsReadAsAPortValueAndNotAsAnalogValues) {
  addChannel(u"Lines", u"Dev1/port0/line1", 10151);
  setOnDemand();
  auto& reader = *part<nQWMSEL200::iReaderExpert>();
  nQWMSRL100::tNoninterleavedInputScalingStrategy<std::int32_t> sink(nQWMSRL100::kFormatPortU32);
  std::uint32_t port = 0xFFFFFFFF;
  sink.setDestination(&port);
  std::uint64_t read = 0;
  reader.read(2, 1, sink, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(read, 1u);
  EXPECT_EQ(port, 0u);
  tStatus2 analog;
  reader.read(1, 1, sink, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), analog);
  EXPECT_EQ(analog.code, -200525);
}

}  // namespace
}  // namespace outputroads

namespace outputroads {
namespace {

// Raw tick pairs go to the device as they are, so they are held against what the counter counts as
// written ticks are: a phase shorter than two ticks of the timebase is refused, naming the channel and
// the value, and nothing is generated.
/// Writes two pulses to a new task of one counter output of `outputType`, through `write`, and expects
/// them refused with `code` and a report of each of the lines, nothing generated; or, for code 0, generated
/// as the tick pairs `ticks`.
void expectPulsesWrittenOrRefused(tOutputRoad& road, std::int32_t outputType,
                                  const std::function<std::uint64_t(tStatus2&)>& write, std::int32_t code,
                                  std::initializer_list<const char*> lines,
                                  const std::vector<std::uint32_t>& ticks) {
  nQWMAS100::tTaskFactory::destroyTask(road.task, road.status);
  road.task = nQWMAS100::tTaskFactory::createChannelTask(road.status);
  ASSERT_TRUE(road.task);
  road.addChannel(u"Pulses", u"Dev1/ctr0", 10132, 0x18B5, outputType);
  road.setSampleClock(kFinite, 2, 1000.0);
  ASSERT_EQ(road.status.code, 0) << where(road.status);
  tStatus2 writing;
  const std::uint64_t written = write(writing);
  EXPECT_EQ(writing.code, code) << where(writing);
  if (code != 0) {
    EXPECT_EQ(written, 0u);
    const std::string report = englishReport(writing);
    for (const char* line : lines)
      EXPECT_NE(report.find(std::string(line) + "\n"), std::string::npos) << line << " in\n" << report;
    EXPECT_TRUE(road.consumedBytes().empty());
    return;
  }
  EXPECT_EQ(written, 2u);
  EXPECT_EQ(road.part<nQWMAS100::iTaskDoneAccessor>()->waitUntilDone(10.0, road.status), 1u);
  EXPECT_EQ(wordsOf(road.consumedBytes()), ticks);
}

TEST_F(DigitalAndCounters, ARawPulseTrainTakesOnlyPhasesThatTheCounterCanCount) {
  const struct {
    const char* what;
    std::uint32_t ticks[4];
    std::int32_t code;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"a high phase of one tick", {1, 10000, 2500, 7500}, -200688, {"Value: 1", "Channel: Pulses"}},
      {"a low phase of no tick", {10000, 10000, 2500, 0}, -200689, {"Value: 0", "Channel: Pulses"}},
      {"phases of two ticks and more", {2, 2, 2500, 7500}, 0, {}},
  };
  for (const auto& [what, ticks, code, lines] : cases) {
    SCOPED_TRACE(what);
    const auto write = [&](tStatus2& writing) {
      std::uint64_t written = 0;
      writer().writeRaw(2, ticks, written, writing);
      return written;
    };
    expectPulsesWrittenOrRefused(*this, 10268, write, code, lines,
                                 std::vector<std::uint32_t>(std::begin(ticks), std::end(ticks)));
  }
}

TEST_F(DigitalAndCounters, APulseTrainByTimeTakesEveryPhaseThatTheCounterCanCount) {
  // A phase lasts 2 to 2^32 - 1 ticks of the 20 MHz timebase: 100 ns to 214.748364 s.
  const struct {
    const char* what;
    double times[4];
    std::int32_t code;
    std::initializer_list<const char*> lines;
    std::vector<std::uint32_t> ticks;
  } cases[] = {
      {"phases of two and three ticks", {100e-9, 150e-9, 0.0005, 0.0005}, 0, {}, {2, 3, 10000, 10000}},
      {"a high phase of one tick",
       {50e-9, 0.0005, 0.0005, 0.0005},
       -200686,
       {"Value:  50.000000e-9", "Lower limit:  100.000000e-9", "Upper limit:  214.748364",
        "Channel: Pulses"}},
      {"a low phase longer than the ticks count",
       {0.0005, 300.0, 0.0005, 0.0005},
       -200687,
       {"Value:  300.0", "Lower limit:  100.000000e-9", "Upper limit:  214.748364", "Channel: Pulses"}},
  };
  for (const auto& [what, times, code, lines, ticks] : cases) {
    SCOPED_TRACE(what);
    const auto write = [&](tStatus2& writing) {
      std::vector<std::uint8_t> bytes(sizeof times);
      std::memcpy(bytes.data(), times, sizeof times);
      tValues values = bytesOf(nQWMSRL100::kFormatPulseHighLowTime, {bytes});
      return this->write(values, 2, writing);
    };
    expectPulsesWrittenOrRefused(*this, 10269, write, code, lines, ticks);
  }
}

}  // namespace
}  // namespace outputroads

namespace outputroads {
namespace {

// With implicit timing the device makes a pulse train from the channel's settings and takes no written
// pulses: a write is refused, naming the channel and the timing, and counts nothing.
TEST_F(DigitalAndCounters, APulseTrainMadeFromItsSettingsRefusesWrittenPulses) {
  constexpr std::int32_t kImplicit = 10451, kContinuous = 10123;
  const double dutyAndFrequency[] = {0.25, 2000.0};
  const std::uint32_t ticks[] = {2500, 7500};
  const struct {
    std::int32_t outputType;
    nQWMSRL100::tScaledDataFormat format;
    const void* pulse;
  } cases[] = {
      {10119, nQWMSRL100::kFormatPulseDutyFrequency, dutyAndFrequency},
      {10268, nQWMSRL100::kFormatPulseTicks, ticks},
  };
  for (const auto& [outputType, format, pulse] : cases) {
    SCOPED_TRACE(outputType);
    nQWMAS100::tTaskFactory::destroyTask(task, status);
    task = nQWMAS100::tTaskFactory::createChannelTask(status);
    ASSERT_TRUE(task);
    addChannel(u"Pulses", u"Dev1/ctr0", 10132, 0x18B5, outputType);
    timing<std::int32_t>(4935)->setUserDesiredValue(1, kImplicit, status);
    timing<std::int32_t>(4864)->setUserDesiredValue(1, kContinuous, status);
    ASSERT_EQ(status.code, 0) << where(status);
    std::vector<std::uint8_t> bytes(format == nQWMSRL100::kFormatPulseTicks ? sizeof ticks
                                                                            : sizeof dutyAndFrequency);
    std::memcpy(bytes.data(), pulse, bytes.size());
    tValues values = bytesOf(format, {bytes});
    tStatus2 refused;
    EXPECT_EQ(write(values, 1, refused), 0u);
    EXPECT_EQ(refused.code, -200842) << where(refused);
    const std::string report = englishReport(refused);
    for (const char* line :
         {"Attribute: SampleTimingType\n", "Value of the attribute: Implicit\n", "Channel: Pulses\n"})
      EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
  }
  // Clocked, the same channel takes its written pulses.
  nQWMAS100::tTaskFactory::destroyTask(task, status);
  task = nQWMAS100::tTaskFactory::createChannelTask(status);
  writesTheTwoPulses(*this, 10119, nQWMSRL100::kFormatPulseDutyFrequency,
                     std::array<double, 4>{0.5, 1000.0, 0.25, 2000.0}.data(), 4 * sizeof(double));
}

}  // namespace
}  // namespace outputroads
