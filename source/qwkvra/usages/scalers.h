#pragma once

/// Usages of the reports of the scalers.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageLowerLimit, 37, "Lower limit")
QW_USAGE(kUsageUpperLimit, 38, "Upper limit")
QW_USAGE(kUsageOffendingValue, 195, "Value")
QW_USAGE(kUsagePermittedValues, 197, "Permitted values")
QW_USAGE(kUsagePortWidth, 280, "Port width")
QW_USAGE(kUsageDataPortWidth, 281, "Port width of the data")
QW_USAGE(kUsageRequestedScaledFormat, 432, "Requested format")
QW_USAGE(kUsageSupportedScaledFormats, 433, "Supported formats")
// clang-format on
