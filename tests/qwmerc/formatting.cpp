#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmerc/timeArithmetic.h"
#include "qwmerc/valueFormatting.h"

namespace {

using namespace nQWMERC100;

std::string narrow(const std::u16string& text) { return {text.begin(), text.end()}; }

TEST(ValueFormatting, WritesIntegersInFull) {
  tStatus2 status;
  std::u16string out;
  formatLong(-2147483647 - 1, out, status);
  EXPECT_EQ(narrow(out), "-2147483648");
  formatLong(0, out, status);
  EXPECT_EQ(narrow(out), "0");
  formatUnsignedLong(4294967295u, out, status);
  EXPECT_EQ(narrow(out), "4294967295");
  formatUnsignedInt64(std::numeric_limits<std::uint64_t>::max(), out, status);
  EXPECT_EQ(narrow(out), "18446744073709551615");
  formatInt64(std::numeric_limits<std::int64_t>::min(), out, status);
  EXPECT_EQ(narrow(out), "-9223372036854775808");
  EXPECT_EQ(status.code, 0);

  // A held error leaves the text as it was.
  nQWKVRF100::raise(status, kErrorOutOfMemory);
  formatLong(5, out, status);
  formatDouble(5, 1, out, status);
  EXPECT_EQ(narrow(out), "-9223372036854775808");
}

TEST(ValueFormatting, WritesDoublesInEngineeringNotation) {
  const struct {
    double value;
    std::uint32_t digits;
    const char* expected;
  } cases[] = {
      {1.5, 3, " 1.500"},      {-0.0025, 3, "-2.500e-3"},
      {1500, 1, " 1.5e3"},     {1500, 3, " 1.500e3"},
      {5, 3, " 5.0"},          {1, 3, " 1.0"},
      {0.001, 3, " 1.0e-3"},   {0, 3, " 0.0"},
      {-0.0, 3, " 0.0"},       {0.5, 1, " 500.0e-3"},
      {123.456, 2, " 123.46"}, {1e-9, 1, " 1.0e-9"},
      {-0.002, 2, "-2.0e-3"},  {std::nan(""), 2, "NaN"},
      {INFINITY, 2, "Inf"},    {-INFINITY, 2, "-Inf"},
  };
  for (const auto& [value, digits, expected] : cases) {
    tStatus2 status;
    std::u16string out = u"old";
    formatDouble(value, digits, out, status);
    EXPECT_EQ(narrow(out), expected) << value << " " << digits;
  }
}

TEST(ValueFormatting, ALimitShowsAValueThatItAllows) {
  const struct {
    double value;
    tLimitSide side;
    const char* expected;
  } cases[] = {
      // Nearer to the digit above: a maximum shows the one below, a minimum the nearest.
      {4294967295.0 / 2e7, tLimitSide::kUpper, " 214.748364"},
      {4294967295.0 / 2e7, tLimitSide::kLower, " 214.748365"},
      {4294967295.0 / 2e7, tLimitSide::kNone, " 214.748365"},
      // Nearer to the digit below: a minimum shows the one above.
      {1e7 / 4294967295.0, tLimitSide::kLower, " 2.328307e-3"},
      {1e7 / 4294967295.0, tLimitSide::kUpper, " 2.328306e-3"},
      {-9.0 / 19.0, tLimitSide::kLower, "-473.684210e-3"},
      {-9.0 / 19.0, tLimitSide::kUpper, "-473.684211e-3"},
      // A limit that the digits show exactly, or whose nearest text it allows, stays as it is.
      {250e3, tLimitSide::kUpper, " 250.0e3"},
      {1e-7, tLimitSide::kLower, " 100.000000e-9"},
      {4294967295.0, tLimitSide::kUpper, " 4.294967e9"},
      // A maximum whose nearest text rounds up to the next power of ten stays below it.
      {999.9999996, tLimitSide::kUpper, " 999.999999"},
      {std::nan(""), tLimitSide::kUpper, "NaN"},
  };
  for (const auto& [value, side, expected] : cases) {
    tStatus2 status;
    std::u16string out;
    formatDoubleLimit(value, 6, side, out, status);
    EXPECT_EQ(narrow(out), expected) << value << " " << static_cast<int>(side);
    EXPECT_EQ(status.code, 0);
  }
  EXPECT_EQ(limitSideOfUsage(115), tLimitSide::kUpper);
  EXPECT_EQ(limitSideOfUsage(116), tLimitSide::kLower);
  EXPECT_EQ(limitSideOfUsage(38), tLimitSide::kUpper);
  EXPECT_EQ(limitSideOfUsage(37), tLimitSide::kLower);
  EXPECT_EQ(limitSideOfUsage(36), tLimitSide::kNone);
}

tSSTimeAbsolute seconds(double value) {
  const double whole = std::floor(value);
  return {static_cast<std::uint64_t>(std::ldexp(value - whole, 64)), static_cast<std::int64_t>(whole)};
}

TEST(TimeArithmetic, RoundsCountsByMode) {
  const struct {
    double time;
    tRoundingMode mode;
    std::int64_t count;
  } cases[] = {
      {2.5, 1, 2},   {3.5, 1, 4},   {-2.5, 1, -2}, {2.7, 1, 3},    {-2.7, 2, -2},
      {2.7, 2, 2},   {2.1, 3, 3},   {-2.1, 3, -2}, {-2.1, 4, -3},  {2.1, 4, 2},
      {-0.25, 1, 0}, {-0.25, 3, 0}, {-0.25, 2, 0}, {-0.75, 1, -1}, {0.25, 4, 0},
  };
  for (const auto& [time, mode, count] : cases) {
    std::int32_t status = 0;
    EXPECT_EQ(convertTimeToCount(seconds(time), kTimeUnitSecond, mode, &status), count)
        << time << " " << mode;
    EXPECT_EQ(status, 0) << time << " " << mode;
  }
  std::int32_t status = 0;
  EXPECT_EQ(convertTimeToCount(seconds(2.7), kTimeUnitSecond, 9, &status), 2);
  EXPECT_EQ(status, -50003);
}

TEST(TimeArithmetic, ScalesByUnitAndReportsWhatDoesNotFit) {
  const struct {
    tSSTimeAbsolute time;
    tTimeUnit unit;
    std::int64_t count;
    std::int32_t status;
  } cases[] = {
      {{0, 2}, kTimeUnitMillisecond, 2000, 0},
      {seconds(1.5), kTimeUnitMicrosecond, 1500000, 0},
      {{0, 9}, kTimeUnitAttosecond, 9000000000000000000, 0},
      {{0, 20}, kTimeUnitAttosecond, 0, -50175},
      {{0, -20}, kTimeUnitAttosecond, 0, -50175},
      {{0, -9}, kTimeUnitAttosecond, -9000000000000000000, 0},
      {{0, 7200}, kTimeUnitHour, 2, 0},
      {{0, 90}, kTimeUnitMinute, 2, 0},
      {{0, 86400 * 3}, kTimeUnitDay, 3, 0},
      {{0, std::int64_t{1} << 62}, kTimeUnitMillisecond, 0, -50175},
      {{0, 42}, 919263160, 42, -50003},
  };
  for (const auto& [time, unit, count, expected] : cases) {
    std::int32_t status = 0;
    const std::int64_t result = convertTimeToCount(time, unit, kRoundToNearestEven, &status);
    EXPECT_EQ(status, expected) << time.seconds << " in " << unit;
    if (expected != -50175) {
      EXPECT_EQ(result, count) << time.seconds << " in " << unit;
    }
  }
  // A held error is kept; a warning gives way.
  std::int32_t status = -1;
  convertTimeToCount({0, 20}, kTimeUnitAttosecond, 1, &status);
  EXPECT_EQ(status, -1);
  status = 5;
  convertTimeToCount({0, 20}, kTimeUnitAttosecond, 1, &status);
  EXPECT_EQ(status, -50175);

  tFixedPoint value{0, 3};
  scaleTimeByUnit(kCountToSeconds, kTimeUnitMillisecond, value, nullptr);
  EXPECT_EQ(value.seconds, 0);
  EXPECT_EQ(value.fraction, 55340232221128654u);  // 3/1000 of 2^64, truncated
}

TEST(TimeArithmetic, ConvertsToFileTime) {
  std::int32_t status = 0;
  EXPECT_EQ(convertTimeToFileTime({0, 0}, &status), 95616288000000000);
  EXPECT_EQ(convertTimeToFileTime(seconds(-0.00000016), &status), 95616287999999998);
  EXPECT_EQ(status, 0);
  convertTimeToFileTime({0, std::numeric_limits<std::int64_t>::max() - 10}, &status);
  EXPECT_EQ(status, -50175);
  EXPECT_EQ(convertTimeToFileTime({0, 0}, nullptr), 95616288000000000);
}

TEST(TimeArithmetic, MultipliesDividesAndShifts128Bits) {
  tFixedPoint a = seconds(-1.5);
  EXPECT_TRUE(multiplyInt128(a, seconds(2.5)));
  EXPECT_EQ(a, seconds(-3.75));

  // The discarded half rounds away from zero in magnitude.
  tFixedPoint tiny{1, 0};
  EXPECT_TRUE(multiplyInt128(tiny, seconds(0.5)));
  EXPECT_EQ(tiny, (tFixedPoint{1, 0}));

  tFixedPoint quotient;
  divideInt128(quotient, seconds(-7.5), seconds(2.5));
  EXPECT_EQ(quotient, seconds(-3));
  divideInt128(quotient, {0, 0}, seconds(2.5));
  EXPECT_EQ(quotient, (tFixedPoint{}));
  divideInt128(quotient, {0, 1}, {0, 3});
  EXPECT_EQ(quotient, (tFixedPoint{0x5555555555555555u, 0}));

  const struct {
    tFixedPoint value;
    std::int32_t count;
    bool arithmetic;
    tFixedPoint expected;
  } shifts[] = {
      {{0x1234, 0}, -64, false, {0, 0x1234}},
      {{0, -1}, 64, true, {0xFFFFFFFFFFFFFFFFu, -1}},
      {{0, -1}, 64, false, {0xFFFFFFFFFFFFFFFFu, 0}},
      {{0, -2}, 200, true, {0xFFFFFFFFFFFFFFFFu, -1}},
      {{0, -2}, 200, false, {0, 0}},
      {{5, 5}, -128, false, {0, 0}},
      {{8, 0}, 3, false, {1, 0}},
      {{0, 1}, 1, false, {std::uint64_t{1} << 63, 0}},
      {{7, 7}, 0, true, {7, 7}},
  };
  for (const auto& [value, count, arithmetic, expected] : shifts) {
    tFixedPoint shifted = value;
    shiftInt128(shifted, count, arithmetic);
    EXPECT_EQ(shifted, expected) << count;
  }
}

}  // namespace
