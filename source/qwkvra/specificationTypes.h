#pragma once

/// The enumerations that the stored specifications of channels and scales keep as signed 32-bit numbers.

#include <cstdint>

#include "qwkvra/attributes/channelsTasksScales.h"  // the scale types

inline namespace nQWKVRA100 {

using tChannelType = std::int32_t;
using tScaleType = std::int32_t;

/// The channel type of a specification that was never given one.
inline constexpr tChannelType kChannelTypeUnset = 10100;

}  // namespace nQWKVRA100
