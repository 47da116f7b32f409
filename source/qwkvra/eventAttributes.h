#pragma once

/// The timing attributes through which task events reach the devices: the interval of every-N-samples
/// events, the signal of a signal event and the observer that it reports to, and where the devices want
/// the events' runtime primitives.

#include <cstdint>

#include "qwkvra/rows.h"
#include "qwkvra/timingSources.h"

inline namespace nQWKVRA100 {

/// A signal of a device, as the devices number their signals; passed through unchanged.
using tSignal = std::int32_t;

// clang-format off
/// N of an every-N-samples event, counted as samples enter the buffer (U64).
inline constexpr tAttributeID kAttrEveryNSamplesAcquiredInterval = 0x2314;
/// N of an every-N-samples event, counted as samples leave the buffer (U64).
inline constexpr tAttributeID kAttrEveryNSamplesTransferredInterval = 0x2315;
/// The environment kind of a stand-alone every-N-samples primitive (U32).
inline constexpr tAttributeID kAttrEveryNSamplesEventEnvironment = 0x2552;
/// The primitive that a stand-alone every-N-samples primitive links to (U32).
inline constexpr tAttributeID kAttrEveryNSamplesEventLinkedPrimitive = 0x2553;
/// The signal of the signal event (I32); the same attribute names a timing source's signal.
inline constexpr tAttributeID kAttrSignalEventSignal = kAttrTimingSourceSignal;
/// The environment kind of the signal event's primitive (U32).
inline constexpr tAttributeID kAttrSignalEventEnvironment = 0x306F;
/// The observer ID that names no observer, also the signal event's observer attribute when it has none.
inline constexpr std::uint32_t kNoObserver = 0xFFFFFFFF;
/// The types of task events under which the measurement interface registers observers.
inline constexpr std::int32_t kTaskEventTypeSignal = 12575;
inline constexpr std::int32_t kTaskEventTypeDone = 12576;
inline constexpr std::int32_t kTaskEventTypeEveryNSamplesAcquired = 12580;
inline constexpr std::int32_t kTaskEventTypeEveryNSamplesTransferred = 12581;
/// The event types of the software actions that the stream runtime hands to a task: done, a status
/// event, and the range of the actions for the task's observers, whose second value is done too.
inline constexpr std::uint32_t kEventDone = 1;
inline constexpr std::uint32_t kEventStatus = 2;
inline constexpr std::uint32_t kEventSchedulerAction = 10000;  ///< first of the client events
inline constexpr std::uint32_t kEventClientDone = 10001;
inline constexpr std::uint32_t kEventLastClient = 19999;
// clang-format on

}  // namespace nQWKVRA100
