#pragma once

/// Status codes of attribute objects.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorAttributeChangedWhileRunning, -200557, "The attribute cannot be changed while the task is running.")
QW_STATUS(kErrorAttributeNotRetrievable, -200983, "The value of the attribute can be read back only while the task holds its resources and is not being verified.")
