#pragma once

/// The numbers of timing sources: their kinds, the signals their default constructors give, the
/// timing-source attributes that name them, and the task attributes that their accessors read.

#include <cstdint>

#include "qwkvra/attributes/synchronization.h"  // the signal of a timing source
#include "qwkvra/rows.h"

inline namespace nQWKVRA100 {

// clang-format off
inline constexpr std::uint32_t kTimingSourceFrequency = 12532;
inline constexpr std::uint32_t kTimingSourceDigitalChangeDetection = 12533;
inline constexpr std::uint32_t kTimingSourceDigitalEdgeUsingCounter = 12534;
inline constexpr std::uint32_t kTimingSourceSignalFromTask = 12535;

inline constexpr std::uint32_t kSignalDefaultFrequency = 12494;
inline constexpr std::uint32_t kSignalDefaultChangeDetection = 12511;
inline constexpr std::uint32_t kSignalDefaultFromTask = 12487;

/// Counters below this one read the task's master timing; the others read its channels.
inline constexpr std::uint32_t kFirstChannelCounter = 2;

inline constexpr tAttributeID kAttrTimingSourceType = 0x2269;
inline constexpr tAttributeID kAttrTimingSourceRate = 0x2554;
inline constexpr tAttributeID kAttrTimingSourceFrequencyChannels = 0x226A;
inline constexpr tAttributeID kAttrTimingSourceFrequencyLevel = 0x224A;
inline constexpr tAttributeID kAttrTimingSourceRisingEdgeLines = 0x226F;
inline constexpr tAttributeID kAttrTimingSourceFallingEdgeLines = 0x2270;
inline constexpr tAttributeID kAttrTimingSourceCounterChannels = 0x226C;
inline constexpr tAttributeID kAttrTimingSourceCounterEdge = 0x224C;
inline constexpr tAttributeID kAttrTimingSourceCounter = 0x224D;
inline constexpr tAttributeID kAttrTimingSourceCounterTerminal = 0x224E;

inline constexpr tAttributeID kAttrCounterEdge833 = 0x0341;
// clang-format on

}  // namespace nQWKVRA100
