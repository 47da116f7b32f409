#pragma once

/// Report-item usages of the simulated streams.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageChannelTypeProperty, 202, "Channel type")
QW_USAGE(kUsageMeasurementTypeProperty, 238, "Measurement type")
// clang-format on
