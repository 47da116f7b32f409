#pragma once

/// The usages of the report items that the specifications and the scale manager attach.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageScaleLookedUp, 151, "Scale")
// clang-format on
