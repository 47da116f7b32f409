#pragma once

/// Time-unit codes, epochs and rounding modes of the time arithmetic.

#include "qwkvra/rows.h"

inline namespace nQWKVRA100 {
using tTimeUnit = std::uint32_t;
using tEpoch = std::int32_t;
using tRoundingMode = std::int32_t;
}  // namespace nQWKVRA100

/// The names under which the platform library's interfaces take them.
namespace nQWSS100 {
using tTimeUnit = nQWKVRA100::tTimeUnit;
using tEpoch = nQWKVRA100::tEpoch;
}  // namespace nQWSS100

// clang-format off
QW_NUMBER(tTimeUnit, kTimeUnitAttosecond, 919263159)    // 10^-18 s
QW_NUMBER(tTimeUnit, kTimeUnitFemtosecond, 919263162)   // 10^-15 s
QW_NUMBER(tTimeUnit, kTimeUnitPicosecond, 919263165)    // 10^-12 s
QW_NUMBER(tTimeUnit, kTimeUnitNanosecond, 919263168)
QW_NUMBER(tTimeUnit, kTimeUnitFileTimeTick, 919263170)  // 100 ns
QW_NUMBER(tTimeUnit, kTimeUnitMicrosecond, 919263171)
QW_NUMBER(tTimeUnit, kTimeUnitMillisecond, 919263174)
QW_NUMBER(tTimeUnit, kTimeUnitSecond, 919263177)
QW_NUMBER(tTimeUnit, kTimeUnitMinute, 919263179)
QW_NUMBER(tTimeUnit, kTimeUnitHour, 919263181)
QW_NUMBER(tTimeUnit, kTimeUnitDay, 919263183)

QW_NUMBER(tEpoch, kEpoch1970, 1970)  // counted from 1970-01-01 00:00:00

QW_NUMBER(tRoundingMode, kRoundToNearestEven, 1)
QW_NUMBER(tRoundingMode, kRoundTowardZero, 2)
QW_NUMBER(tRoundingMode, kRoundUp, 3)
QW_NUMBER(tRoundingMode, kRoundDown, 4)
