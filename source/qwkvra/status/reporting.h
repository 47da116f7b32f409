#pragma once

/// Status codes of the error reports and the device names that they show.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorNoSuchDevice, -200220, "No device of the given name or identity is configured.")
