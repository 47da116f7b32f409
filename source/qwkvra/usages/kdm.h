#pragma once

/// The usages of report items that the checks of stored carriers and their modules attach.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageKDMModuleName, 258, "Module")
QW_USAGE(kUsageKDMObjectName, 259, "Name")
// clang-format on
