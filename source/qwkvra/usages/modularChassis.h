#pragma once

/// The usages of the report items that name modules and their chassis.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageModularModuleName, 305, "Module")
QW_USAGE(kUsageModuleUnderCheck, 315, "Module checked")
QW_USAGE(kUsageModularChassisName, 402, "Chassis")
QW_USAGE(kUsagePortLink, 412, "Port link")
QW_USAGE(kUsagePortCount, 414, "Ports")
QW_USAGE(kUsagePortLinkCount, 415, "Port links")
// clang-format on
