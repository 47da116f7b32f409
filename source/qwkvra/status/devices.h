#pragma once

/// Status codes of the device-tree queries.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorDeviceAttributeMissing, -50104, "The device holds no usable value for the requested attribute.")
QW_STATUS(kWarningDeviceNotFound, 50002, "No device with the requested identity was found.")
