#pragma once

/// The usages of the report items that the calibration functions attach.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsagePhysicalChannelCount, 45, "Number of physical channels")
QW_USAGE(kUsageValueCount, 271, "Number of values")
QW_USAGE(kUsageCalibrationSession, 470, "Calibration session")
// clang-format on
