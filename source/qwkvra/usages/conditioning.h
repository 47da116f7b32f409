#pragma once

/// The usages of report items that the checks of stored chassis and modules attach.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageModuleName, 32, "Module")
QW_USAGE(kUsageChassisAddress, 289, "Chassis address")
QW_USAGE(kUsageChassisName, 300, "Chassis")
// clang-format on
