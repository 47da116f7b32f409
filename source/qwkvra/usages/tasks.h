#pragma once

/// The usages of report items that the task model attaches.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageTimeout, 200, "Time-out (seconds)")
// clang-format on
