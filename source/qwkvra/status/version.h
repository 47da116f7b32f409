#pragma once

/// Status codes of the version check between this library and its callers.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorVersionRangeEmpty, -50000, "A value lies outside the range it may take: a range of versions whose upper bound lies below its lower bound, a size above the largest allowed, or a sample rate that is negative or not a number.")
QW_STATUS(kErrorVersionTooNew, -50252, "The caller needs a newer version of the library than the one installed.")
QW_STATUS(kErrorVersionTooOld, -50253, "The caller accepts only versions of the library older than the oldest one it is compatible with.")
