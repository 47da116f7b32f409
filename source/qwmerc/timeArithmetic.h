#pragma once

/// Fixed-point arithmetic of absolute times: signed 64.64 numbers of seconds (the fraction in the low word,
/// the signed whole seconds in the high word), their conversion to counts of a time unit and to file
/// times. The conversions take a signed 32-bit status (null for none), which takes an error unless it
/// already holds one.

#include <cstdint>

#include "qwkvra/timeUnits.h"
#include "qwosku/types.h"

namespace nQWMERC100 {

/// A signed 64.64 fixed-point number, laid out as an absolute time.
using tFixedPoint = tSSTimeAbsolute;

enum tScaleDirection : std::int32_t {
  kCountToSeconds = 1,
  kSecondsToCount = 2,
};

/// The count of `unit` in `time`, rounded by `mode`.
std::int64_t convertTimeToCount(const tSSTimeAbsolute& time, tTimeUnit unit, tRoundingMode mode,
                                std::int32_t* status);
/// 100-ns ticks since 1601-01-01, rounded to nearest, ties to even.
std::int64_t convertTimeToFileTime(const tSSTimeAbsolute& time, std::int32_t* status);
/// Multiplies or divides the value in place by the factor of the unit.
void scaleTimeByUnit(tScaleDirection direction, tTimeUnit unit, tFixedPoint& value, std::int32_t* status);
/// Rounds the value in place to a whole number and checks minimum <= value <= maximum. A negative value
/// that rounds to zero gives zero.
void roundFixedPoint(tRoundingMode mode, const tFixedPoint& maximum, const tFixedPoint& minimum,
                     tFixedPoint& value, std::int32_t* status);

/// a := a x b, rounding the discarded fraction half away from zero. Returns whether the exact product
/// fits; when it does not, `a` holds the low 128 bits of the scaled product.
bool multiplyInt128(tFixedPoint& a, const tFixedPoint& b);
/// result := a / b, truncated toward zero. `b` must not be zero.
void divideInt128(tFixedPoint& result, const tFixedPoint& a, const tFixedPoint& b);
/// The unsigned core: a x 2^64 / b, truncated.
void divideUnsignedInt128(tFixedPoint& result, const tFixedPoint& a, const tFixedPoint& b);
/// Right by `count` bits (sign-filled when `arithmetic` and negative), left for a negative count.
void shiftInt128(tFixedPoint& value, std::int32_t count, bool arithmetic);

}  // namespace nQWMERC100
