#pragma once

/// Attributes and enumerations that many kinds of object share.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ENUMERATION(kEnumBoolean, 1)
QW_ENUM_VALUE(kEnumBoolean, kBooleanFalse, 0, "False")
QW_ENUM_VALUE(kEnumBoolean, kBooleanTrue, 1, "True")
