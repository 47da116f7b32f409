#pragma once

/// The timing, sample-mode and trigger values with which reads and writes decide whether to start and
/// stop their task.

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/timingAndTriggers.h"  // the trigger kinds
#include "qwkvra/rows.h"

// clang-format off
// The channel types that a read selects (the first argument of a reader expert's read): every channel in
// delivery order, or the channels of one read type.
QW_NUMBER(std::uint32_t, kReadTypeAll, 0)
QW_NUMBER(std::uint32_t, kReadTypeAnalog, 1)
QW_NUMBER(std::uint32_t, kReadTypeDigital, 2)
QW_NUMBER(std::uint32_t, kReadTypeCounter, 3)
QW_NUMBER(std::uint32_t, kReadTypePulse, 4)
QW_NUMBER(std::uint32_t, kReadTypePulse15986, 5)
// The channels that a write takes its values for (the first argument of a writer expert's write): every
// output channel in delivery order.
QW_NUMBER(std::uint32_t, kWriteTypeAll, 0)
// clang-format on
