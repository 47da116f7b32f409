#pragma once

/// Status codes of the device clients, their factories and the device attributes they answer.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorDriverNotInstalled, -201427, "The driver software of the device is not installed.")
QW_STATUS(kErrorNoCalibrationInterface, -200445, "The device does not support the requested calibration operation.")
QW_STATUS(kErrorNoDriverClient, -229823, "The device has no driver client: its driver offers no device-level operations.")
QW_STATUS(kWarningNetworkDeviceAlreadyStored, 200057, "The network device is in the configuration already; its stored name is returned.")
QW_STATUS(kErrorObjectNotInStore, -223807, "The configuration store holds no object of that GUID.")
QW_STATUS(kErrorNoClassForProductNumber, -201247, "No device class has the product number that the network device reports.")
QW_STATUS(kErrorNoNetworkDeviceAtAddress, -201194, "No network device answers at the address: the registry describes none there.")
QW_STATUS(kErrorNoFirmwareVersionProvider, -229821, "The device does not report its firmware version.")
// clang-format on
