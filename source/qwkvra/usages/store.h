#pragma once

/// The usages of the report items that the configuration store and the hardware configuration attach.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageClassName, 291, "Class")
QW_USAGE(kUsageDeviceIdentifier, 440, "Device identifier")
QW_USAGE(kUsageStorageClass, 441, "Storage class")
QW_USAGE(kUsageStorageClassListedTwice, 442, "Storage class listed twice")
// clang-format on
