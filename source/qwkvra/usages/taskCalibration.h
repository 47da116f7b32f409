#pragma once

/// The usages of the report items that the shunt calibration adds to a refused gain adjustment.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageExpectedValue, 430, "Expected value")
QW_USAGE(kUsageMeasuredValue, 431, "Measured value")
// clang-format on
