#pragma once

/// Status codes of the calibration functions (arguments that the family functions refuse before a device
/// sees them) and of the simulated devices' calibration.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorCalibrationCouplingInvalid, -201275, "The coupling is not one that this calibration step accepts.")
QW_STATUS(kErrorCalibrationKindInvalid, -201338, "The kind of adjustment is not one that this calibration step accepts.")
QW_STATUS(kErrorCalibrationPasswordRefused, -201280, "The external calibration password is not correct.")
QW_STATUS(kErrorCalibrationStorageOutOfOrder, -201281, "The calibration storage was used out of order.")
QW_STATUS(kErrorCalibrationNoSession, -201282, "The calibration step needs an open calibration session on the device.")
QW_STATUS(kErrorCalibrationNotKept, -201283, "The device cannot keep its calibration: what was to be stored is not stored, and the calibration it had stays.")
QW_STATUS(kErrorCalibrationValueCountMismatch, -200672, "The number of values differs from the number of physical channels.")
// clang-format on
