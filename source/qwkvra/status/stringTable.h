#pragma once

/// Status codes of the attribute string table and its accessor.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorUnknownAttributeName, -201086, "The attribute string table knows no attribute of this name in the requested group.")
QW_STATUS(kErrorAttributeNotInGroup, -229777, "The attribute string table does not know this attribute in the requested group.")
QW_STATUS(kErrorStringTableMissing, -229800, "The attribute string table library is not available.")
QW_STATUS(kErrorNotAnEnumerationText, -229811, "The text names no value of the attribute's enumeration.")
