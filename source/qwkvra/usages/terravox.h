#pragma once

/// The usages of the report items that name the banks of distributed acquisition devices.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageBankName, 436, "Bank")
// clang-format on
