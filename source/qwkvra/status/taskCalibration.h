#pragma once

/// Status codes of the calibrations that run on the channels of a task.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorOffsetNullingNotSupported, -200696, "The channel does not support bridge offset nulling.")
QW_STATUS(kErrorBridgeShuntCalibrationNotSupported, -201204, "The channel does not support bridge shunt calibration.")
QW_STATUS(kErrorStrainShuntCalibrationNotSupported, -201203, "The channel does not support strain shunt calibration.")
QW_STATUS(kErrorLeadOffsetNullingNotSupported, -201375, "The channel does not support thermocouple lead-offset nulling.")
QW_STATUS(kErrorShuntGainOutOfRange, -201493, "The gain that the shunt calibration measured is outside the range of the gain adjustment.")
QW_STATUS(kErrorShuntCalibrationClassTooOld, -529665, "The shunt calibration class of the channel takes only the default shunt select and source.")
QW_STATUS(kErrorCalibrationSamplesMissing, -200697, "The calibration read returned another number of samples than requested, or a channel has no device scaling.")
// clang-format on
