#pragma once

/// Report-item usages of a task's devices and their attributes.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageAttributeQualifier, 23, "Qualifier")
// clang-format on
