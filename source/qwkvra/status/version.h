#pragma once

/// Status codes of the version check between this library and its callers.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorVersionRangeEmpty, -50000, "The range of versions asked for is empty: its upper bound lies below its lower bound.")
QW_STATUS(kErrorVersionTooNew, -50252, "The caller needs a newer version of the library than the one installed.")
QW_STATUS(kErrorVersionTooOld, -50253, "The caller accepts only versions of the library older than the oldest one it is compatible with.")
