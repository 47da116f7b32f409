#pragma once

/// Report-item usages of logging to files.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageSuggestedValue, 112, "Suggested value")
QW_USAGE(kUsageAcceptedValues, 171, "Accepted values")
QW_USAGE(kUsageMeasurementType, 204, "Measurement type")
QW_USAGE(kUsageWriteSize, 244, "Write size")
// clang-format on
