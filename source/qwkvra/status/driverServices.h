#pragma once

/// Status codes of the driver-framework services library.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorDeviceIdentifierNotFound, -88720, "No device with that identifier is known to the driver services.")
