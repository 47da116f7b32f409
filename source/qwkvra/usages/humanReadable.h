#pragma once

/// The usages of the report items that say where in a configuration text an entry stands.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageLineNumber, 8, "Line")
QW_USAGE(kUsageValueText, 25, "Value")
QW_USAGE(kUsageColumnIndex, 298, "Column")
QW_USAGE(kUsageMarkerText, 299, "Marker")
QW_USAGE(kUsageConfigurationFile, 437, "Configuration file")
// clang-format on
