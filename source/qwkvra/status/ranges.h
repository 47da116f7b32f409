#pragma once

/// Status codes of the ranges that check and coerce attribute values.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorValueOutOfRange, -200077, "The requested value is outside the range that the attribute allows.")
QW_STATUS(kErrorUnknownCoercionMode, -229650, "The range names a coercion mode other than exact, down, up or nearest.")
