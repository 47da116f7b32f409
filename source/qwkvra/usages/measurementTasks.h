#pragma once

/// Report-item usages of the measurement interface's task handles and timing sources.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageTimingSourceName, 234, "Timing Source")
// clang-format on
