#pragma once

/// The usages of report items that name an argument of an interface call.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageArgumentName, 452, "Argument")
