#pragma once

/// The usages of report items that only range errors attach.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageAttributeWithoutValues, 185, "Attribute that allows no value")
QW_USAGE(kUsageExcludedValue, 450, "Value not allowed")
