#include "qwmerc/timeArithmetic.h"

#include "qwkvra/status/time.h"

namespace nQWMERC100 {

namespace {

using tUnsigned128 = unsigned __int128;

/// Whole seconds from 1601-01-01 to 1904-01-01: 110667 days.
constexpr std::int64_t kFileTimeEpochOffset = 9561628800;
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

struct tUnit {
  tTimeUnit code;
  std::uint64_t factor;
  bool multiply;  ///< seconds per unit; otherwise units per second
};

constexpr tUnit kUnits[] = {
    {kTimeUnitAttosecond, 1'000'000'000'000'000'000, false},
    {kTimeUnitFemtosecond, 1'000'000'000'000'000, false},
    {kTimeUnitPicosecond, 1'000'000'000'000, false},
    {kTimeUnitNanosecond, 1'000'000'000, false},
    {kTimeUnitFileTimeTick, 10'000'000, false},
    {kTimeUnitMicrosecond, 1'000'000, false},
    {kTimeUnitMillisecond, 1'000, false},
    {kTimeUnitMinute, 60, true},
    {kTimeUnitHour, 3'600, true},
    {kTimeUnitDay, 86'400, true},
};

tUnsigned128 bits(const tFixedPoint& value) {
  return static_cast<tUnsigned128>(static_cast<std::uint64_t>(value.seconds)) << 64 | value.fraction;
}

tFixedPoint fromBits(tUnsigned128 value) {
  return {static_cast<std::uint64_t>(value),
          static_cast<std::int64_t>(static_cast<std::uint64_t>(value >> 64))};
}

bool isNegative(const tFixedPoint& value) { return value.seconds < 0; }
bool isZero(const tFixedPoint& value) { return value.seconds == 0 && value.fraction == 0; }

tUnsigned128 magnitude(const tFixedPoint& value) { return isNegative(value) ? 0 - bits(value) : bits(value); }

void setError(std::int32_t* status, std::int32_t code) {
  if (*status >= 0) *status = code;
}

std::uint64_t low(tUnsigned128 value) { return static_cast<std::uint64_t>(value); }
std::uint64_t high(tUnsigned128 value) { return static_cast<std::uint64_t>(value >> 64); }

}  // namespace

bool multiplyInt128(tFixedPoint& a, const tFixedPoint& b) {
  const bool negative = isNegative(a) != isNegative(b);
  const tUnsigned128 x = magnitude(a), y = magnitude(b);
  // The 256-bit product in four 64-bit words.
  const tUnsigned128 p00 = static_cast<tUnsigned128>(low(x)) * low(y);
  const tUnsigned128 p01 = static_cast<tUnsigned128>(low(x)) * high(y);
  const tUnsigned128 p10 = static_cast<tUnsigned128>(high(x)) * low(y);
  const tUnsigned128 p11 = static_cast<tUnsigned128>(high(x)) * high(y);
  const tUnsigned128 middle = static_cast<tUnsigned128>(high(p00)) + low(p01) + low(p10);
  const tUnsigned128 upper = static_cast<tUnsigned128>(high(middle)) + high(p01) + high(p10) + low(p11);
  const std::uint64_t word0 = low(p00), word1 = low(middle), word2 = low(upper);
  const std::uint64_t word3 = high(upper) + high(p11);

  tUnsigned128 result = static_cast<tUnsigned128>(word2) << 64 | word1;
  bool carry = false;
  if (word0 & kHalf) {
    ++result;
    carry = result == 0;
  }
  const tUnsigned128 largest = (tUnsigned128{1} << 127) - (negative ? 0 : 1);
  const bool fits = word3 == 0 && !carry && result <= largest;
  a = fromBits(negative ? 0 - result : result);
  return fits;
}

void divideUnsignedInt128(tFixedPoint& result, const tFixedPoint& a, const tFixedPoint& b) {
  const tUnsigned128 dividend = bits(a), divisor = bits(b);
  if (dividend == 0 || divisor == 0) {
    result = {};
    return;
  }
  // Restoring long division of the 192-bit dividend a x 2^64.
  tUnsigned128 remainder = 0, quotient = 0;
  for (int bit = 191; bit >= 0; --bit) {
    const bool overflow = remainder >> 127;
    const unsigned next = bit >= 64 ? static_cast<unsigned>(dividend >> (bit - 64)) & 1 : 0;
    remainder = remainder << 1 | next;
    quotient <<= 1;
    if (overflow || remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1;
    }
  }
  result = fromBits(quotient);
}

void divideInt128(tFixedPoint& result, const tFixedPoint& a, const tFixedPoint& b) {
  if (isZero(a)) {
    result = {};
    return;
  }
  const bool negative = isNegative(a) != isNegative(b);
  tFixedPoint quotient;
  divideUnsignedInt128(quotient, fromBits(magnitude(a)), fromBits(magnitude(b)));
  result = negative ? fromBits(0 - bits(quotient)) : quotient;
}

void shiftInt128(tFixedPoint& value, std::int32_t count, bool arithmetic) {
  if (count == 0) return;
  const tUnsigned128 v = bits(value);
  if (count < 0) {
    value = count < -127 ? tFixedPoint{} : fromBits(v << -count);
    return;
  }
  const bool fill = arithmetic && isNegative(value);
  if (count >= 128) {
    value = fill ? fromBits(~tUnsigned128{0}) : tFixedPoint{};
    return;
  }
  tUnsigned128 shifted = v >> count;
  if (fill) shifted |= ~tUnsigned128{0} << (127 - count) << 1;
  value = fromBits(shifted);
}

void scaleTimeByUnit(tScaleDirection direction, tTimeUnit unit, tFixedPoint& value, std::int32_t* status) {
  std::int32_t local = 0;
  if (!status) status = &local;
  if (unit == kTimeUnitSecond) return;
  const tUnit* found = nullptr;
  for (const tUnit& entry : kUnits)
    if (entry.code == unit) found = &entry;
  if (!found) return setError(status, kErrorValueNotAccepted);
  const tFixedPoint factor{0, static_cast<std::int64_t>(found->factor)};
  const bool multiply = direction == kSecondsToCount ? !found->multiply : found->multiply;
  if (!multiply) return divideInt128(value, value, factor);
  if (!multiplyInt128(value, factor)) setError(status, kErrorTimeOutOfRange);
}

void roundFixedPoint(tRoundingMode mode, const tFixedPoint& maximum, const tFixedPoint& minimum,
                     tFixedPoint& value, std::int32_t* status) {
  std::int32_t local = 0;
  if (!status) status = &local;
  const bool negative = isNegative(value);
  // Truncate toward zero, keeping the fraction removed.
  tUnsigned128 v = bits(value);
  std::uint64_t removed = value.fraction;
  if (!negative) {
    v -= value.fraction;
  } else if (value.fraction != 0) {
    removed = 0 - value.fraction;
    v += removed;
  }
  const tUnsigned128 one = tUnsigned128{1} << 64;
  const tUnsigned128 awayFromZero = negative ? 0 - one : one;
  switch (mode) {
    case kRoundToNearestEven:
      if (removed > kHalf || (removed == kHalf && (high(v) & 1))) v += awayFromZero;
      break;
    case kRoundTowardZero:
      break;
    case kRoundUp:
      if (!negative && removed != 0) v += one;
      break;
    case kRoundDown:
      if (negative && removed != 0) v -= one;
      break;
    default:
      setError(status, kErrorValueNotAccepted);
      break;
  }
  value = fromBits(v);
  // A negative value may round to zero; any other change of sign is a wrap.
  const bool wrapped = !isZero(value) && isNegative(value) != negative;
  if (wrapped || value > maximum || value < minimum) setError(status, kErrorTimeOutOfRange);
}

std::int64_t convertTimeToCount(const tSSTimeAbsolute& time, tTimeUnit unit, tRoundingMode mode,
                                std::int32_t* status) {
  std::int32_t local = 0;
  if (!status) status = &local;
  tFixedPoint count = time;
  scaleTimeByUnit(kSecondsToCount, unit, count, status);
  roundFixedPoint(mode, tFixedPoint{0, INT64_MAX}, tFixedPoint{0, INT64_MIN}, count, status);
  return count.seconds;
}

std::int64_t convertTimeToFileTime(const tSSTimeAbsolute& time, std::int32_t* status) {
  std::int32_t local = 0;
  if (!status) status = &local;
  tSSTimeAbsolute sum = time;
  if (__builtin_add_overflow(time.seconds, kFileTimeEpochOffset, &sum.seconds))
    setError(status, kErrorTimeOutOfRange);
  return convertTimeToCount(sum, kTimeUnitFileTimeTick, kRoundToNearestEven, status);
}

}  // namespace nQWMERC100
