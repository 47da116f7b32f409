// Analog output tasks written without an explicit start: the first write of a run sizes the output
// buffer, commits and, once written, starts the task; the device's stream takes the rounded codes.

#include <cmath>

#include "fixture.h"

namespace outputroads {
namespace {

using AnalogOutput = tOutputRoad;

constexpr std::uint32_t kRunning = 4;
constexpr std::uint32_t kCommitted = 3;
constexpr std::uint32_t kVerified = 1;

TEST_F(AnalogOutput, TheFirstWriteSizesTheBufferCommitsWritesAndStartsAFiniteRun) {
  addChannel(u"Out", u"Dev1/ao0", 10102, 0x1108, 10322);
  setSampleClock(10178, 1000, 20000.0);
  ASSERT_EQ(status.code, 0) << where(status);
  const std::vector<double> sent = ramp(1000, -9.99, 0.02);
  tValues values = tValues::of({sent});
  EXPECT_EQ(write(values, 1000, status), 1000u);
  ASSERT_EQ(status.code, 0) << where(status);

  auto* buffer = bufferAttribute(0x186D);
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->getCoercedValue(), 1000u);
  EXPECT_EQ(buffer->getValueState(), nQWMEL200::kValueStateSetByDriver);
  EXPECT_EQ(channelTask().getWriterExpert().isFirstWrite(), 0u);
  EXPECT_EQ(channelTask().isExplicitlyStarted(), 0u);
  EXPECT_EQ(state(), kRunning);

  auto* done = part<nQWMAS100::iTaskDoneAccessor>();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->waitUntilDone(10.0, status), 1u);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 negative;
  done->waitUntilDone(-2.0, negative);
  EXPECT_EQ(negative.code, -200453);

  // Every code as the limit-verifying tree rounded it, in order.
  const std::vector<std::uint8_t> bytes = consumedBytes();
  ASSERT_EQ(bytes.size(), 2000u);
  for (std::size_t i = 0; i < sent.size(); ++i) {
    std::int16_t code = 0;
    std::memcpy(&code, bytes.data() + 2 * i, sizeof code);
    ASSERT_EQ(code, static_cast<std::int16_t>(std::lround(sent[i] * kCodesPerVolt))) << i;
  }

  // The run was committed by the first write, which a stop leaves as it is.
  task->stop(status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(), kCommitted);
  EXPECT_EQ(channelTask().getWriterExpert().isFirstWrite(), 1u);
}

TEST_F(AnalogOutput, AValueBeyondTheRangeIsRefusedAndTheTaskCannotBeRead) {
  addChannel(u"Voltage", u"Dev1/ao0", 10102, 0x1108, 10322);
  addChannel(u"Current", u"Dev1/ao1", 10102, 0x1108, 10134);
  setSampleClock(10178, 100, 20000.0);
  ASSERT_EQ(status.code, 0) << where(status);
  auto* range = channelAttribute<double>(u"Current", 4486);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->getCoercedValue(), 0.02);

  // Nothing of a block with a refused value reaches the buffer, and the write says so.
  tValues beyond = tValues::of({ramp(100, 10.5, -0.1), ramp(100, 0.0, 0.0001)});
  tStatus2 refused;
  EXPECT_EQ(write(beyond, 100, refused), 0u);
  EXPECT_EQ(refused.code, -200561);

  tValues current = tValues::of({ramp(100, 0, 0.01), ramp(100, 0.0, 0.0002)});
  tStatus2 inside;
  EXPECT_EQ(write(current, 100, inside), 100u);
  EXPECT_EQ(inside.code, 0) << where(inside);
  auto* done = part<nQWMAS100::iTaskDoneAccessor>();
  EXPECT_EQ(done->waitUntilDone(10.0, inside), 1u);
  const std::vector<std::uint8_t> bytes = consumedBytes();
  ASSERT_EQ(bytes.size(), 400u);
  std::int16_t last[2];
  std::memcpy(last, bytes.data() + 396, sizeof last);
  EXPECT_EQ(last[0], std::lround(0.99 * kCodesPerVolt));
  // 0.0198 A of a range of 0 to 0.02 A.
  EXPECT_EQ(last[1], std::lround((0.0198 - 0.01) * 32767 / 0.01));

  tStatus2 reading;
  std::vector<double> into(10);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(nQWMSRL100::kFormatF64);
  sink.setDestination(into.data());
  std::uint64_t read = 7;
  part<nQWMSEL200::iReaderExpert>()->read(
      0, 5, sink, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), reading);
  EXPECT_EQ(reading.code, -200460);
  EXPECT_EQ(read, 0u);
}

/// A write that meets a refused value late in its samples leaves the buffer of the task that it
/// committed as it found it, so the whole run can be written again.
TEST_F(AnalogOutput, AWriteRefusedPartWayLeavesTheBufferForTheNextFirstWrite) {
  addChannel(u"Out", u"Dev1/ao0", 10102, 0x1108, 10322);
  setSampleClock(10178, 400, 40000.0);
  const std::vector<double> sent = ramp(400, -9.0, 0.04);
  std::vector<double> withOffender = sent;
  withOffender[350] = 11.0;
  tValues first = tValues::of({withOffender});
  tStatus2 refused;
  EXPECT_EQ(write(first, 400, refused), 0u);
  EXPECT_EQ(refused.code, -200561);
  EXPECT_EQ(state(), kCommitted);
  EXPECT_EQ(channelTask().getWriterExpert().isFirstWrite(), 1u);

  tValues again = tValues::of({sent});
  EXPECT_EQ(write(again, 400, status), 400u);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(part<nQWMAS100::iTaskDoneAccessor>()->waitUntilDone(10.0, status), 1u);
  const std::vector<std::uint8_t> bytes = consumedBytes();
  ASSERT_EQ(bytes.size(), 800u);
  for (std::size_t i = 0; i < sent.size(); ++i) {
    std::int16_t code = 0;
    std::memcpy(&code, bytes.data() + 2 * i, sizeof code);
    ASSERT_EQ(code, static_cast<std::int16_t>(std::lround(sent[i] * kCodesPerVolt))) << i;
  }
}

TEST_F(AnalogOutput, AnOnDemandWriteStartsAndStopsTheTaskUnlessAutoStartIsOffAndTheRefusalNamesBoth) {
  addChannel(u"Out", u"Dev1/ao0", 10102, 0x1108, 10322);
  setOnDemand();
  tValues one = tValues::of({{2.5}});
  EXPECT_EQ(write(one, 1, status), 1u);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(), kVerified);

  autoStart().setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 0, status);
  tStatus2 refused;
  EXPECT_EQ(write(one, 1, refused), 0u);
  EXPECT_EQ(refused.code, -200846);
  const std::string report = englishReport(refused);
  for (const char* line : {"Attribute: SampleTimingType\nValue of the attribute: OnDemand\n",
                           "Attribute: WriteStartsTask\nValue of the attribute: 0\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
  EXPECT_EQ(state(), kVerified);
}

// A raw write given no samples to take is refused before anything reaches the stream, as a raw read into
// no array is; with nothing to write it has nothing to take.
TEST_F(AnalogOutput, ARawWriteWithoutItsSamplesIsRefusedAndWritesNothing) {
  const struct {
    std::uint64_t samples;
    std::int32_t code;
  } cases[] = {{4, -200604}, {0, 0}};
  addChannel(u"Out", u"Dev1/ao0", 10102, 0x1108, 10322);
  setSampleClock(10178, 4, 10000.0);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.samples);
    std::uint64_t written = 7;
    tStatus2 writing;
    writer().writeRaw(row.samples, nullptr, written, writing);
    EXPECT_EQ(writing.code, row.code) << where(writing);
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(consumedBytes().empty());
  }
}

}  // namespace
}  // namespace outputroads
