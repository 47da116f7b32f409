#pragma once

/// The enumerated arguments of the timing, trigger, software-trigger and signal-export functions. Each is
/// a signed 32-bit value that is passed through unchanged and written as an i32 setting; what a value means
/// belongs to the device.

#include <cstdint>

#include "qwkvra/rows.h"
#include "qwmsai/channels/channelEnumerations.h"  // tEdge, tLevel

inline namespace nQWKVRA100 {

using tAcquisitionType = std::int32_t;
using tPolarity = std::int32_t;
using tSlope = std::int32_t;
using tWindowTriggerCondition1 = std::int32_t;
using tTimescale = std::int32_t;
using tSoftwareTrigger = std::int32_t;
using tSoftwareLevelTriggerState = std::int32_t;
using tSignal = std::int32_t;

}  // namespace nQWKVRA100
