#pragma once

/// The usages of the report items that the configuration store and the hardware configuration attach.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageClassName, 291, "Class")
QW_USAGE(kUsageDeviceIdentifier, 440, "Device identifier")
QW_USAGE(kUsageClassListedTwice, 441, "Class listed twice")
// clang-format on
