// Finite, clocked acquisitions of two voltage channels, read without an explicit start.

#include <cmath>
#include <set>

#include "fixture.h"
#include "qwsdxu/tStatus2Description.h"
#include "support/englishReport.h"

namespace taskroads {
namespace {

using FiniteRead = tTaskRoad;

TEST_F(FiniteRead, ReadsInThreePartsRunUntilTheLastSample) {
  addChannel(u"First", u"Dev1/ai0", status);
  addChannel(u"Second", u"Dev1/ai1", status);
  setSampleClock(10178, 1000, 10000.0);
  ASSERT_EQ(status.code, 0) << where(status);
  const struct {
    std::uint64_t count;
    std::uint32_t stateAfter;
  } reads[] = {{400, 4}, {400, 4}, {200, 1}};
  std::set<double> seen[2];
  for (const auto& [count, stateAfter] : reads) {
    const tSamples samples = read(count, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(samples.channels, 2u);
    ASSERT_EQ(samples.count, count);
    for (std::uint32_t channel = 0; channel < 2; ++channel)
      for (std::uint64_t i = 0; i < count; ++i) {
        ASSERT_GE(samples.at(channel, i), -10.0);
        ASSERT_LE(samples.at(channel, i), 10.0);
        seen[channel].insert(samples.at(channel, i));
      }
    EXPECT_EQ(state(), stateAfter);
  }
  EXPECT_GT(seen[0].size(), 100u);
  EXPECT_GT(seen[1].size(), 100u);
}

// The kernel side holds a buffer of at most 4294967295 bytes: an input buffer whose frames of two 16-bit
// samples would not fit, set by the user or sized by the device for the run's samples, is refused when the
// task is verified, naming the setting, its value and the largest that fits.
TEST_F(FiniteRead, AnInputBufferLargerThanTheKernelSideHoldsIsRefusedAtVerification) {
  addChannel(u"First", u"Dev1/ai0", status);
  addChannel(u"Second", u"Dev1/ai1", status);
  const struct {
    const char* what;
    std::uint64_t samplesPerChannel, userBuffer;
    const char* requested;
  } cases[] = {
      {"sized for the run", 3000000000, 0, "Requested value: 3000000000\n"},
      {"set by the user", 1000, 1073741824, "Requested value: 1073741824\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    setSampleClock(10178, row.samplesPerChannel, 10000.0);
    if (row.userBuffer) set(bufferAttribute(6252), row.userBuffer, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 refused;
    task->verify(refused);
    EXPECT_EQ(refused.code, -200077) << where(refused);
    const std::string report = nTest::englishReport(refused);
    for (const char* line :
         {"Attribute: BufferInputBufferSize\n", row.requested, "Maximum value: 1073741823\n"})
      EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
  }
}

// Handshaking and burst handshaking move each sample as it is read: a finite run delivers its samples per
// channel and ends, and a read past them reports it as a clocked run does. The next read runs again.
TEST_F(FiniteRead, ARunThatMovesEachSampleAsItIsReadEndsAfterItsSamples) {
  addChannel(u"First", u"Dev1/ai0", status);
  addChannel(u"Second", u"Dev1/ai1", status);
  const struct {
    std::uint64_t count, delivered;
    std::int32_t code;
    std::uint32_t stateAfter;
  } reads[] = {{6, 6, 0, 4}, {6, 4, -200278, 1}, {20, 10, -200278, 1}};
  for (std::int32_t timingType : {10389, 12548}) {
    SCOPED_TRACE(timingType);
    set(timing<std::int32_t>(4935), timingType, status);
    set(timing<std::int32_t>(4864), 10178, status);
    set(timing<std::uint64_t>(4880), 10, status);
    ASSERT_EQ(status.code, 0) << where(status);
    for (const auto& [count, delivered, code, stateAfter] : reads) {
      tStatus2 read;
      const tSamples samples = this->read(count, read);
      EXPECT_EQ(read.code, code) << where(read);
      ASSERT_EQ(samples.count, delivered) << count;
      // Each value is a 16-bit code over the range of -10 to 10 volts.
      for (double value : samples.values) {
        const double step = value * 65536.0 / 20.0;
        ASSERT_NEAR(step, std::round(step), 1e-6) << value;
        ASSERT_GE(step, -32768.0);
        ASSERT_LT(step, 32768.0);
      }
      EXPECT_EQ(state(), stateAfter) << count;
    }
  }
}

TEST_F(FiniteRead, ALinearCustomScaleMapsEachValue) {
  storeLinearScale(u"Doubled", 2.0, 3.0);
  addChannel(u"Scaled", u"Dev1/ai0", status, u"Doubled");
  setSampleClock(10178, 100, 10000.0);
  const tSamples samples = read(100, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(samples.count, 100u);
  std::set<double> seen;
  // The range of -10 to 10 is in scaled units: the device measures over the volts that the scale makes of
  // it, so each value is a 16-bit code over the scaled range.
  for (double value : samples.values) {
    const double code = value * 65536.0 / 20.0;
    ASSERT_NEAR(code, std::round(code), 1e-6) << value;
    ASSERT_GE(code, -32768.0);
    ASSERT_LT(code, 32768.0);
    seen.insert(value);
  }
  EXPECT_GT(seen.size(), 10u);
  EXPECT_EQ(state(), 1u);
}

TEST_F(FiniteRead, EachRunStartsAgainFromTheFirstSample) {
  addChannel(u"First", u"Dev1/ai0", status);
  setSampleClock(10178, 100, 10000.0);
  double firsts[3] = {};
  for (double& first : firsts) {
    task->start(status);
    const tSamples samples = read(100, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(samples.count, 100u);
    first = samples.at(0, 0);
    task->stop(status);
    ASSERT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(state(), 1u);
  }
  EXPECT_EQ(firsts[1], firsts[0]);
  EXPECT_EQ(firsts[2], firsts[0]);
}

/// The usages of the status's report items, in order.
std::vector<std::int32_t> usagesOf(const tStatus2& status) {
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  std::vector<std::int32_t> usages;
  for (std::uint32_t at = 0; description && at < description->getNumberOfReportItems(); ++at)
    usages.push_back(description->getUsageTypeAtIndex(at));
  return usages;
}

// A count far beyond the run is bounded by it before the caller's array is laid out: an array for the run
// holds every channel, and the read reports -200278 with where it was asked to go.
TEST_F(FiniteRead, ACountBeyondTheRunReadsTheRunAndReportsWhereItAskedToGo) {
  addChannel(u"First", u"Dev1/ai0", status);
  addChannel(u"Second", u"Dev1/ai1", status);
  setSampleClock(10178, 100, 10000.0);
  ASSERT_EQ(status.code, 0) << where(status);
  constexpr std::uint64_t kHuge = std::uint64_t(1) << 40;
  std::vector<double> values(2 * 100 + 1, 7.0);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(nQWMSRL100::kFormatF64);
  sink.setDestination(values.data());
  std::uint64_t count = 0;
  tStatus2 beyond;
  reader().read(0, kHuge, sink, count, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                beyond);
  EXPECT_EQ(beyond.code, -200278) << where(beyond);
  EXPECT_EQ(count, 100u);
  // The position asked for, the two position settings and the task.
  EXPECT_EQ(usagesOf(beyond), (std::vector<std::int32_t>{190, 43, 83, 43, 83, 267}));
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(beyond.getDescription());
  ASSERT_TRUE(description);
  const auto* requested =
      description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::uint64_t>>(0);
  ASSERT_TRUE(requested);
  EXPECT_EQ(requested->values, std::vector<std::uint64_t>{kHuge});
  // Both channels' blocks lie inside the array, and nothing past them was written.
  for (std::uint64_t i = 0; i < 200; ++i) ASSERT_GE(values[i], -10.0) << i;
  EXPECT_EQ(values[200], 7.0);
}

// A read without a destination takes no sample: the next read finds them all still there.
TEST_F(FiniteRead, AReadWithoutADestinationIsRefusedAndTakesNothing) {
  addChannel(u"First", u"Dev1/ai0", status);
  setSampleClock(10178, 100, 10000.0);
  task->start(status);
  ASSERT_EQ(status.code, 0) << where(status);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(nQWMSRL100::kFormatF64);
  std::uint64_t count = 5;
  tStatus2 refused;
  reader().read(0, 10, sink, count, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                refused);
  EXPECT_EQ(refused.code, -200604);
  EXPECT_EQ(count, 0u);
  std::uint64_t rawCount = 5;
  tStatus2 raw;
  reader().readRaw(10, nullptr, rawCount, nullptr, raw);
  EXPECT_EQ(raw.code, -200604);
  EXPECT_EQ(rawCount, 0u);
  EXPECT_EQ(read(100, status).count, 100u);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(FiniteRead, ANewCountOnACommittedTaskTakesEffectAtTheNextStart) {
  addChannel(u"First", u"Dev1/ai0", status);
  setSampleClock(10178, 100, 10000.0);
  task->commit(status);
  set(timing<std::uint64_t>(4880), 200, status);
  task->start(status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(read(200, status).count, 200u);
  EXPECT_EQ(status.code, 0) << where(status);
  task->stop(status);
  EXPECT_EQ(state(), 3u);
}

TEST_F(FiniteRead, AutoStartOffRefusesToStartTheTask) {
  addChannel(u"First", u"Dev1/ai0", status);
  set(readerAttribute<std::uint32_t>(6182), 0, status);
  const struct {
    const char* what;
    std::int32_t timingType, sampleMode;
    std::uint64_t bufferSize;
    std::int32_t code;
  } cases[] = {
      {"on demand", 10390, 10178, 0, -200832},
      {"finite into no buffer", 10388, 10178, 0, -200834},
      {"finite into a buffer", 10388, 10178, 1000, -200473},
  };
  for (const auto& [what, timingType, sampleMode, bufferSize, code] : cases) {
    set(timing<std::int32_t>(4935), timingType, status);
    set(timing<std::int32_t>(4864), sampleMode, status);
    set(bufferAttribute(6252), bufferSize, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 refused;
    const tSamples samples = read(10, refused);
    EXPECT_EQ(refused.code, code) << what;
    EXPECT_EQ(samples.count, 0u) << what;
    EXPECT_EQ(state(), 1u) << what;
  }
}

}  // namespace
}  // namespace taskroads
