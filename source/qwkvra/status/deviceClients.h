#pragma once

/// Status codes of the device clients, their factories and the device attributes they answer.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorDriverNotInstalled, -201427, "The driver software of the device is not installed.")
QW_STATUS(kErrorNoCalibrationInterface, -200445, "The device does not support the requested calibration operation.")
QW_STATUS(kErrorNoDriverClient, -229823, "The device has no driver client: its driver offers no device-level operations.")
// clang-format on

// Numbers that already have a row elsewhere: the device clients raise them under names of their own.
// Only constants, so that the tables collected as data keep one row per number.
#ifndef QW_ROWS_AS_DATA
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/storageClasses.h"

inline namespace nQWKVRA100 {
inline constexpr tStatusCode kErrorAttributeNotForDevice = kErrorAccessoryWithoutAssociations;
inline constexpr tStatusCode kErrorNoNetworkDeviceController = kErrorBothSimulations;
inline constexpr tStatusCode kErrorRemoteDriverIncompatible = kErrorClassNotInstalledOnHost;
}  // namespace nQWKVRA100
#endif
