#pragma once

/// Report-item usages of the measurement interface's task handles, timing sources and
/// exported signals.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageTimingSourceName, 234, "Timing Source")
QW_USAGE(kUsageSignal, 282, "Signal")
QW_USAGE(kUsageTasksInText, 446, "Tasks in the text")
// clang-format on
