#pragma once

/// The calibration-information values of a device that the configuration client interface reads.

#include "qwkvra/rows.h"

// clang-format off
QW_NUMBER(tAttributeID, kAttrCalibrationText6241, 6241)
QW_NUMBER(tAttributeID, kAttrCalibrationTime6242, 6242)
QW_NUMBER(tAttributeID, kAttrCalibrationF64x6244, 6244)
QW_NUMBER(tAttributeID, kAttrCalibrationTime6245, 6245)
QW_NUMBER(tAttributeID, kAttrCalibrationF64x6247, 6247)
QW_NUMBER(tAttributeID, kAttrCalibrationU32x6248, 6248)
QW_NUMBER(tAttributeID, kAttrDeviceCalibrationTemperature, 8763)
// clang-format on
