#pragma once

/// Status codes of the platform library: waits, sleeps and loading.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorWaitTimedOut, -50550, "The wait ended before the object was signalled.")
QW_STATUS(kErrorModuleNotFound, -50251, "The module could not be found or loaded.")
