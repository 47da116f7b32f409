#pragma once

/// Status codes of the value formatting and the time arithmetic.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorValueNotAccepted, -50003, "A unit, mode or kind is not one of those that the operation accepts.")
QW_STATUS(kErrorTimeOutOfRange, -50175, "A time or a count of time units does not fit the range of its type.")
