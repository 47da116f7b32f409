#pragma once

/// Status codes of device tasks: the devices that a task drives without channels.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorDeviceNotInTask, -229669, "The device is not one of the task's devices.")
QW_STATUS(kErrorDeviceAlreadyInTask, -229670, "A device of that name is already in the task.")
// clang-format on
