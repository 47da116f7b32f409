#pragma once

/// The usages of the report items that name modules and their chassis.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageModuleName, 305, "Module")
QW_USAGE(kUsageChassisName, 402, "Chassis")
// clang-format on
