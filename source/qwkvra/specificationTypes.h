#pragma once

/// The enumerations that the stored specifications of channels and scales keep as signed 32-bit numbers.

#include <cstdint>

inline namespace nQWKVRA100 {

using tChannelType = std::int32_t;
using tScaleType = std::int32_t;

/// The channel type of a specification that was never given one.
inline constexpr tChannelType kChannelTypeUnset = 10100;

inline constexpr tScaleType kScaleTypeLinear = 10447;
inline constexpr tScaleType kScaleTypeMapRanges = 10448;
inline constexpr tScaleType kScaleTypePolynomial = 10449;
inline constexpr tScaleType kScaleTypeTable = 10450;

}  // namespace nQWKVRA100
