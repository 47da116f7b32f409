#pragma once

/// The usages of the report items that the device clients attach.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageProductTypeShown, 390, "Product type")
// clang-format on
