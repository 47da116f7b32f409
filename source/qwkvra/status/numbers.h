#pragma once

/// Error codes of the exceptions of the numeric text conversion and the checked arithmetic.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorUnableToConvert, static_cast<tStatusCode>(0x8ABC7034u), "A text could not be converted to a number.")
QW_STATUS(kErrorNumberOutOfRange, static_cast<tStatusCode>(0x8ABC7007u), "A number or size is out of the range that the operation can hold.")
