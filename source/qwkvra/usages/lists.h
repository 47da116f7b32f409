#pragma once

/// The usages of the report items that channel lists and name rules attach.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageOffendingName, 177, "Name")
QW_USAGE(kUsageCharacterPosition, 194, "Position of the character, counted from 0")
QW_USAGE(kUsageRangeSizeLimit, 214, "Largest number of items in a range")
QW_USAGE(kUsageRangeBoundLimit, 218, "Largest bound of a range")
