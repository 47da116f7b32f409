#pragma once

/// The usages that the description readers label themselves: the property of a range error, and the code
/// of a status that another status carries.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageRangeAttribute, 166, "Property")
QW_USAGE(kUsageAttachedStatusCode, 434, "Attached status code")
