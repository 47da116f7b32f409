/*
 * Tests the stages that convert between raw stream bytes and pulse trains, counter readings,
 * positions, GPS records and timestamps. Every test builds its stages through tScalerFactory, lets
 * a tChain hold them, and calls scale to move samples between a tStream and a plain array. A stage
 * that works on another's output is given that inner stage at creation, and only the outer one is
 * then called. One tStatus2 often serves several calls in a row, so a call expected to fail either
 * comes last or gets a status of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fixtures.h"
#include "qwkvra/timeUnits.h"
#include "qwsmcu/timing/timeScalers.h"

namespace {

using namespace nScalerTest;
using namespace nQWMSRL100;

// The meaning of the two fields follows the format passed to scale: duty cycle and frequency in Hz
// for kFormatPulseDutyFrequency, high and low time in seconds for kFormatPulseHighLowTime. The 16
// given as data stride in the tests is the size of this struct.
struct tPulse {
  double first, second;
};

TEST(PulseTrain, WrittenFrequencyAndDutyCycleReadBackWithinOneTick) {
  const double rate = 20e6;
  const tPulse pulses[] = {{0.5, 1000.0}, {0.25, 3.3e3}, {0.1, 123456.0}, {0.9, 77.7}, {0.55, 3e6}};
  // The writer and the reader must agree on the swap, so both orders are run with the same flag on
  // each side.
  for (std::uint32_t swap : {0u, 1u}) {
    tStatus2 status;
    tChain write(tScalerFactory::createOutputCounterPulseTrainUpdateScaler(kDataTypeU32, 0, 4, 2, 0xFFFFFFFF,
                                                                           rate, 0, swap, status));
    tChain read(
        tScalerFactory::createInputCounterPulseTrainUpdateScaler(kDataTypeU32, 0, 4, rate, swap, status));
    // Frames are 16 bytes and the pair sits at offset 4, so its two counts occupy bytes 4 to 7 and
    // 8 to 11.
    tStream stream(16, std::size(pulses));
    tPulse data[std::size(pulses)];
    std::copy(std::begin(pulses), std::end(pulses), data);
    write->scale(data, sizeof(tPulse), stream.buffers(), stream.strides(), 0, std::size(pulses),
                 kFormatPulseDutyFrequency, status);
    ASSERT_EQ(status.code, 0);
    tPulse back[std::size(pulses)];
    read->scale(back, sizeof(tPulse), stream.buffers(), stream.strides(), 0, std::size(pulses),
                kFormatPulseDutyFrequency, status);
    std::uint32_t ticks[std::size(pulses)][2];
    read->scale(ticks, 8, stream.buffers(), stream.strides(), 0, std::size(pulses), kFormatPulseTicks,
                status);
    ASSERT_EQ(status.code, 0);
    for (std::size_t k = 0; k < std::size(pulses); ++k) {
      // The counter holds whole ticks, so values are compared as tick counts and not as Hz. At 3
      // MHz the ideal period is 20e6 / 3e6 = 6.67 ticks, which no pair of counts can hit; only an
      // error of up to one tick is allowed.
      const double period = rate / pulses[k].second, readPeriod = rate / back[k].second;
      EXPECT_LE(std::fabs(readPeriod - period), 1.0) << k;
      EXPECT_LE(std::fabs(back[k].first * readPeriod - pulses[k].first * period), 1.0) << k;
      // The raw pair is in the counter's order: high first unless swapped.
      const std::uint32_t rawHigh = stream.at<std::uint32_t>(k, swap ? 8 : 4);
      EXPECT_EQ(rawHigh, ticks[k][0]);
    }
  }
}

TEST(PulseTrain, HighAndLowTimesAndTicksRoundTrip) {
  tStatus2 status;
  const double rate = 100e6;
  tChain write(tScalerFactory::createOutputCounterPulseTrainUpdateScaler(kDataTypeU32, 0, 0, 2, 1000000, rate,
                                                                         1, 1, status));
  tChain read(tScalerFactory::createInputCounterPulseTrainUpdateScaler(kDataTypeU32, 0, 0, rate, 1, status));
  tStream stream(8, 2);
  // At 100 MHz the first pulse is 100 ticks high and 250 low, the second 300000 and 4. The phases
  // have to lie within 2 to 1000000 ticks.
  tPulse times[2] = {{1e-6, 2.5e-6}, {3e-3, 4e-8}};
  write->scale(times, 16, stream.buffers(), stream.strides(), 0, 2, kFormatPulseHighLowTime, status);
  ASSERT_EQ(status.code, 0);
  // Decremented, then swapped: the low count first.
  EXPECT_EQ(stream.at<std::uint32_t>(0, 0), 249u);
  EXPECT_EQ(stream.at<std::uint32_t>(0, 4), 99u);
  std::uint32_t ticks[2] = {7, 9};
  // Sample 1 alone is rewritten: the data pointer addresses the first sample of the run, not
  // sample 0 of the stream.
  write->scale(ticks, 8, stream.buffers(), stream.strides(), 1, 1, kFormatPulseTicks, status);
  tPulse back;
  read->scale(&back, 16, stream.buffers(), stream.strides(), 1, 1, kFormatPulseHighLowTime, status);
  // The reader undoes the swap but not the decrement. The ticks 7 and 9 are stored as 6 and 8, and
  // those are the counts that come back as times.
  EXPECT_DOUBLE_EQ(back.first, 6 / rate);
  EXPECT_DOUBLE_EQ(back.second, 8 / rate);
}

TEST(PulseTrain, TheExcessTickComesOffTheBetterPhase) {
  tStatus2 status;
  tChain write(tScalerFactory::createOutputCounterPulseTrainUpdateScaler(kDataTypeU32, 0, 0, 1, 0x1000000,
                                                                         20e6, 0, 0, status));
  tStream stream(8, 3);
  tPulse pulses[3] = {{0.5, 4e6}, {0.5, 3e6}, {0.55, 3e6}};
  write->scale(pulses, 16, stream.buffers(), stream.strides(), 0, 3, kFormatPulseDutyFrequency, status);
  ASSERT_EQ(status.code, 0);
  // At 20 MHz the ideal phases are 2.5 and 2.5 ticks, 3.33 and 3.33, then 3.67 and 3. Rounding
  // both halves of the first pulse up would give 6 ticks for a period of 5, so one phase has to
  // give up a tick: 2 and 3.
  const std::uint32_t expected[3][2] = {{2, 3}, {3, 3}, {4, 3}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(stream.at<std::uint32_t>(k, 0), expected[k][0]) << k;
    EXPECT_EQ(stream.at<std::uint32_t>(k, 4), expected[k][1]) << k;
  }
}

TEST(PulseTrain, TimesAreBoundByTheTicksOfOnePhase) {
  tStatus2 status;
  // 100 ticks a second, phases of 2 to 10 ticks: 0.02 s to 0.1 s a phase.
  tChain write(tScalerFactory::createOutputCounterPulseTrainUpdateScaler(kDataTypeU32, 0, 0, 2, 10, 100, 0, 0,
                                                                         status));
  tPulse phases[2] = {{0.02, 0.03}, {0.1, 0.1}};
  tStream stream(8, 2);
  write->scale(phases, 16, stream.buffers(), stream.strides(), 0, 2, kFormatPulseHighLowTime, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(stream.at<std::uint32_t>(0, 0), 2u);
  EXPECT_EQ(stream.at<std::uint32_t>(0, 4), 3u);
  EXPECT_EQ(stream.at<std::uint32_t>(1, 0), 10u);
  // The high phase of 5 ticks is fine and the low one of 11 is over the limit of 10. The status
  // names the offending 0.11 s, then the smallest and largest time of one phase.
  tPulse longer = {0.05, 0.11};
  write->scale(&longer, 16, stream.buffers(), stream.strides(), 0, 1, kFormatPulseHighLowTime, status);
  EXPECT_EQ(status.code, -200687);
  EXPECT_EQ(itemValues<double>(status, 0), std::vector<double>{0.11});
  EXPECT_EQ(itemValues<double>(status, 1), std::vector<double>{0.02});
  EXPECT_EQ(itemValues<double>(status, 2), std::vector<double>{0.1});
}

TEST(PulseTrain, APhaseBeyondThirtyTwoBitsOfTicksIsReportedAtItsWholeCount) {
  tStatus2 status;
  tChain write(tScalerFactory::createOutputCounterPulseTrainUpdateScaler(kDataTypeU32, 0, 0, 2, 0xFFFFFFFF,
                                                                         20e6, 0, 0, status));
  // 0.003 Hz at 90 %: a high phase of 300 s, six thousand million ticks of 20 MHz.
  tPulse pulse = {0.9, 0.003};
  tStream stream(8, 1);
  write->scale(&pulse, 16, stream.buffers(), stream.strides(), 0, 1, kFormatPulseDutyFrequency, status);
  EXPECT_EQ(status.code, -200688);
  // The count is read as 64 bits because the low 32 bits of 6000000000 are 1705032704, a number
  // that would pass as a count within the limit.
  EXPECT_EQ(itemValues<std::uint64_t>(status, 0), std::vector<std::uint64_t>{6000000000u});
  EXPECT_EQ(itemValues<std::uint32_t>(status, 2), std::vector<std::uint32_t>{0xFFFFFFFFu});
}

TEST(PulseTrain, OutOfRangeStopsTheRunAtTheOffendingSample) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each case gives one bad pulse and the code expected for it. NaN fails every ordered
  // comparison, yet it must be refused with the same code as a frequency that is too high. Where
  // both phases are out of range, as with 1.0 s and 1e-6 s, the code of the high phase is
  // expected. The last case has a legal frequency: 5 Hz is 20 ticks, but 90 % of them is 18, over
  // the limit of 10.
  const struct {
    tScaledDataFormat format;
    tPulse offending;
    std::int32_t code;
  } cases[] = {
      {kFormatPulseDutyFrequency, {0.5, 1e9}, -200685},
      {kFormatPulseDutyFrequency, {0.5, nan}, -200685},
      {kFormatPulseDutyFrequency, {0.95, 10}, -200684},
      {kFormatPulseHighLowTime, {1.0, 1e-6}, -200686},
      {kFormatPulseHighLowTime, {0.05, 0.0}, -200687},
      // A phase of 15 ticks is longer than the counter counts, however short the period of two would be.
      {kFormatPulseHighLowTime, {0.15, 0.05}, -200686},
      // The converted count, not only the value, must fit the counter.
      {kFormatPulseDutyFrequency, {0.9, 5.0}, -200688},
  };
  for (const auto& c : cases) {
    tStatus2 status;
    // 100 ticks a second, phases of 2 to 10 ticks: 5 to 25 Hz.
    tChain write(tScalerFactory::createOutputCounterPulseTrainUpdateScaler(kDataTypeU32, 0, 0, 2, 10, 100, 0,
                                                                           0, status));
    // Both forms of the good pulse come to 5 ticks a phase at 100 ticks a second.
    const tPulse good = c.format == kFormatPulseDutyFrequency ? tPulse{0.5, 10.0} : tPulse{0.05, 0.05};
    tPulse data[3] = {good, c.offending, good};
    // The 0xEE fill shows which samples were written. The one before the bad pulse is converted,
    // while the bad one and the good one after it keep their fill.
    tStream stream(8, 3, 0xEE);
    write->scale(data, 16, stream.buffers(), stream.strides(), 0, 3, c.format, status);
    EXPECT_EQ(status.code, c.code);
    EXPECT_EQ(usageAt(status, 0), 195);
    EXPECT_EQ(usageAt(status, 1), 37);
    EXPECT_EQ(usageAt(status, 2), 38);
    EXPECT_EQ(stream.at<std::uint32_t>(0, 0), 5u);
    EXPECT_EQ(stream.at<std::uint32_t>(1, 0), 0xEEEEEEEEu);
    EXPECT_EQ(stream.at<std::uint32_t>(2, 0), 0xEEEEEEEEu);
  }
  tStatus2 status;
  tChain write(tScalerFactory::createOutputCounterPulseTrainUpdateScaler(kDataTypeU32, 0, 0, 2, 10, 100, 0, 0,
                                                                         status));
  // Raw ticks skip the conversion but not the range check: 1 is below the minimum of 2 and is
  // reported as it was given.
  std::uint32_t ticks[2] = {1, 5};
  tStream stream(8, 1);
  write->scale(ticks, 8, stream.buffers(), stream.strides(), 0, 1, kFormatPulseTicks, status);
  EXPECT_EQ(status.code, -200688);
  EXPECT_EQ(itemValues<std::uint32_t>(status, 0), std::vector<std::uint32_t>{1});
  // A fresh status, so that the code can only come from the unsupported format.
  tStatus2 unknown;
  write->scale(ticks, 8, stream.buffers(), stream.strides(), 0, 1, kFormatF64, unknown);
  EXPECT_EQ(unknown.code, -200525);
}

TEST(CounterStages, StatusPeriodAndPositionTransformTheirInputs) {
  tStatus2 status;
  tStream stream(16, 2500);
  // Each 16-byte frame carries three independent inputs: a 64-bit count at byte 0 and two 32-bit
  // tick counts at bytes 8 and 12. Every fifth sample has zero sample-clock ticks, which makes the
  // divisor zero.
  for (std::uint64_t k = 0; k < 2500; ++k) {
    stream.put<std::uint64_t>(k, 0, 0x1234 + k);
    stream.put<std::uint32_t>(k, 8, k % 5);     // sample-clock ticks
    stream.put<std::uint32_t>(k, 12, 100 + k);  // timebase ticks
  }
  tChain counter(tScalerFactory::createCounterStatusScaler(
      0xFF, tScalerFactory::createInputFormatChangingScaler(kDataTypeU64, 0, 0, 0, status), status));
  std::uint64_t masked[2];
  counter->scale(masked, 8, stream.buffers(), stream.strides(), 0, 2, kFormat64Bit, status);
  // The mask 0xFF keeps the low byte only: 0x1234 becomes 0x34.
  EXPECT_EQ(masked[0], 0x34u);
  EXPECT_EQ(masked[1], 0x35u);
  ASSERT_EQ(status.code, 0);

  tChain period(tScalerFactory::createSampleClockedPeriodScaler(
      tScalerFactory::createInputFormatChangingScaler(kDataTypeU32, 0, 8, 0, status),
      tScalerFactory::createInputFormatChangingScaler(kDataTypeU32, 0, 12, 0, status), status));
  std::vector<double> quotients(2500);
  std::vector<std::uint32_t> whole(2500);
  period->scale(quotients.data(), 8, stream.buffers(), stream.strides(), 0, 2500, kFormatF64, status);
  period->scale(whole.data(), 4, stream.buffers(), stream.strides(), 0, 2500, kFormatRawU32, status);
  ASSERT_EQ(status.code, 0);
  // The second input is divided by the first, and a zero divisor gives 0 and no error. Sample 2499
  // has 2599 timebase ticks over 4, which is 649.75 as a double and 649 as an integer. The samples
  // looked at are spread over the whole run.
  for (std::uint64_t k : {0u, 1u, 4u, 1024u, 2499u}) {
    const std::uint32_t ticks = k % 5;
    EXPECT_EQ(quotients[k], ticks ? double(100 + k) / ticks : 0.0) << k;
    EXPECT_EQ(whole[k], ticks ? std::uint32_t((100 + k) / ticks) : 0u) << k;
  }

  tStream positions(8, 2);
  // The fraction is dropped towards zero before the multiplication: -5.7 becomes -5 and then
  // -1.25, where rounding down would give -1.5.
  positions.put(0, 0, -5.7);
  positions.put(1, 0, 12.9);
  tChain encoder(tScalerFactory::createPositionEncoderScaler(
      0.25, tScalerFactory::createInputFormatChangingScaler(kDataTypeF64, 0, 0, 0, status), status));
  double position[2];
  encoder->scale(position, 8, positions.buffers(), positions.strides(), 0, 2, kFormatF64, status);
  EXPECT_EQ(position[0], -1.25);
  EXPECT_EQ(position[1], 3.0);

  tStatus2 refused;
  counter->scale(position, 8, stream.buffers(), stream.strides(), 0, 1, kFormatF64, refused);
  EXPECT_EQ(refused.code, -200525);
}

/// A GPS record of day, time of day, milliseconds and ticks.
std::pair<std::uint32_t, std::uint32_t> gpsRecord(int day, int hours, int minutes, int seconds, int ms,
                                                  int ticks) {
  // Writes the decimal digits four bits each, lowest digit first, beginning at bit `at`. It only
  // sets bits, so the target field must still be zero: 123 at bit 20 gives 0x12300000.
  const auto bcd = [](int value, int digits, int at, std::uint32_t& word) {
    for (int d = 0; d < digits; ++d, value /= 10) word |= std::uint32_t(value % 10) << (at + 4 * d);
  };
  // The ticks fill the low bits of the second word and must stay below 2^20, where the
  // milliseconds begin. In the first word the tens digits of seconds and minutes have three bits,
  // not four, so minutes start at bit 7 and hours at bit 14. Day 1, 12:22:33 packs to 0x149133.
  std::uint32_t time = 0, fraction = std::uint32_t(ticks);
  time |= std::uint32_t(seconds % 10) | std::uint32_t(seconds / 10) << 4;
  time |= std::uint32_t(minutes % 10) << 7 | std::uint32_t(minutes / 10) << 11;
  time |= std::uint32_t(hours % 10) << 14 | std::uint32_t(hours / 10) << 18;
  bcd(day, 3, 20, time);
  bcd(ms, 3, 20, fraction);
  return {time, fraction};
}

TEST(TimeStages, GPSRecordsBecomeSecondsOfTheYear) {
  const struct {
    double rate;
    int ticks;
    double nanoseconds;
  } cases[] = {{20e6, 20, 1000}, {80e6, 8, 100}};
  for (const auto& c : cases) {
    tStatus2 status;
    tChain gps(tScalerFactory::createInputGPSDataFormatChangingScaler(0, 0, c.rate, status));
    tStream stream(8, 1);
    const auto [time, fraction] = gpsRecord(1, 12, 22, 33, 123, c.ticks);
    stream.put(0, 0, time);
    stream.put(0, 4, fraction);
    double value = 0;
    gps->scale(&value, 8, stream.buffers(), stream.strides(), 0, 1, kFormatF64, status);
    ASSERT_EQ(status.code, 0);
    // Day 1 already counts as 24 hours, so the year starts at 86400 s and not at 0. The whole
    // seconds are 130953, and 20 ticks of 20 MHz add 1000 ns to the 123 ms. The comparison is
    // exact.
    EXPECT_EQ(value, (c.nanoseconds + 123 * 1e6) / 1e9 + ((1 * 24 + 12) * 60 + 22) * 60 + 33);
  }
  tStatus2 slow;
  tChain gps(tScalerFactory::createInputGPSDataFormatChangingScaler(0, 0, 999, slow));
  tStream stream(8, 1);
  double value = 0;
  gps->scale(&value, 8, stream.buffers(), stream.strides(), 0, 1, kFormatF64, slow);
  EXPECT_EQ(slow.code, -50150);

  // The offset stage, in a year of 365 days.
  tStatus2 status;
  // The concrete type is needed for setYear and year. The plain pointer stays usable as long as
  // owner holds the object.
  auto* offset =
      dynamic_cast<nQWKVRF100::nQWSMCU100::tGPSOffsetScaler*>(tScalerFactory::createGPSOffsetScaler(
          1, tScalerFactory::createInputFormatChangingScaler(kDataTypeF64, 0, 0, 0, status), status));
  ASSERT_NE(offset, nullptr);
  tChain owner(offset);
  offset->setYear(2025);
  tStream seconds(8, 3);
  // The stage subtracts the first day and adds the offset of 1 s and a further 0.01 s. The second
  // input lies half a second before the end of the year; the added second carries it over, so it
  // restarts at 0.51.
  seconds.put(0, 0, 86400.0);
  seconds.put(1, 0, 366 * 86400.0 - 0.5);
  seconds.put(2, 0, 86400.0 + 10);
  double out[3];
  offset->scale(out, 8, seconds.buffers(), seconds.strides(), 0, 3, kFormatF64, status);
  EXPECT_DOUBLE_EQ(out[0], 1.01);
  EXPECT_NEAR(out[1], 0.51, 1e-9);
  EXPECT_DOUBLE_EQ(out[2], 11.01);
  // Crossing the end of the year advances the stored year, so a later run carries on from 2026.
  EXPECT_EQ(offset->year(), 2026u);
}

TEST(TimeStages, TimestampsCountFrom1904) {
  tStatus2 status;
  tChain stamp(
      tScalerFactory::createInputTimestampDataFormatChangingScaler(0, 8, 1970, kTimeUnitSecond, status));
  tStream stream(16, 3);
  stream.put<std::uint64_t>(0, 8, 0);
  stream.put<std::uint64_t>(1, 8, 500000000);
  stream.put<std::int64_t>(2, 8, -1);  // before 1970: the quotient of the magnitude, 2^64 / 10^9, below
  std::uint64_t out[3][2];
  stamp->scale(out, 16, stream.buffers(), stream.strides(), 0, 3, kFormatTimestamp, status);
  ASSERT_EQ(status.code, 0);
  // The first word is the fraction of a second in units of 2^-64, the second the whole seconds
  // since 1904. 1970 began 2082844800 s after 1904, and half a second is 2^63. One nanosecond
  // before 1970 borrows a whole second and leaves 2^64 - 18446744073 as its fraction; the unsigned
  // subtraction wraps to exactly that.
  EXPECT_EQ(out[0][0], 0u);
  EXPECT_EQ(out[0][1], 2082844800u);
  EXPECT_EQ(out[1][0], 1ull << 63);
  EXPECT_EQ(out[1][1], 2082844800u);
  EXPECT_EQ(out[2][0], 0 - 18446744073ull);
  EXPECT_EQ(out[2][1], 2082844799u);
  // The stage claims the eight bytes of its 64-bit input, 8 to 15, and leaves the rest of the mask
  // alone.
  std::uint8_t mask[32] = {};
  EXPECT_NE(stamp->setMask(0, mask, status), 0u);
  for (int k = 0; k < 32; ++k) EXPECT_EQ(mask[k], k >= 8 && k < 16 ? 0xFF : 0) << k;
  // Unlike the counter stages, this one leaves the output and the status as they are when the
  // format is not its own.
  double ignored = 3;
  stamp->scale(&ignored, 8, stream.buffers(), stream.strides(), 0, 1, kFormatF64, status);
  EXPECT_EQ(ignored, 3);
  EXPECT_EQ(status.code, 0);

  // Only nanoseconds since 1970 are the stage's own.
  auto* leaf = dynamic_cast<nQWKVRF100::nQWSMCU100::tInputTimestampDataFormatChangingScaler*>(stamp.top);
  ASSERT_NE(leaf, nullptr);
  leaf->verifyEpoch(1970, status);
  leaf->verifyTimeUnit(919263168, status);
  EXPECT_EQ(status.code, 0);
  // Each refusal gets its own status, and the printed index tells whether the epoch (0) or the
  // time unit (1) went wrong.
  for (int which = 0; which < 2; ++which) {
    tStatus2 refused;
    if (which == 0)
      leaf->verifyEpoch(1904, refused);
    else
      leaf->verifyTimeUnit(919263177, refused);
    EXPECT_EQ(refused.code, -50256) << which;
  }
}

}  // namespace
