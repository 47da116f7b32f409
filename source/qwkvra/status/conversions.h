#pragma once

/// Status codes of the text conversions.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorConversionToNarrow, -200810, "A text could not be converted to the narrow code page.")
QW_STATUS(kErrorConversionToWide, -200811, "A text could not be converted to wide characters.")
