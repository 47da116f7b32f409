#pragma once

/// The usages of report items that event registrations attach.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageEventSignal, 282, "Signal of the event")
// clang-format on
