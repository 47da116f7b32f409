#pragma once

/// The usages that the readers of range errors label.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageRangeAttribute, 166, "Property")
