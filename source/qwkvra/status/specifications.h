#pragma once

/// Status codes of the stored specifications of channels, tasks and scales, the scale manager, the session
/// tokens and the storage utilities.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorScaleNameInUse, -200356, "A scale of that name is already stored.")
QW_STATUS(kErrorScaleNotFound, -200378, "No scale of that name exists.")
QW_STATUS(kErrorAttributeNotPermitted, -201040, "The stored object holds an attribute that its kind may not hold.")
QW_STATUS(kErrorNameWithoutSlash, -201237, "The name holds no \"/\" between its two parts.")
// clang-format on
