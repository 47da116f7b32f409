#pragma once

/// Status codes of distributed acquisition devices and their banks.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorBankSimulationDiffersFromDevice, -209853, "The bank is simulated and its device is not, or the other way round.")
QW_STATUS(kErrorBankClassNotOfDevice, -209854, "The bank's class is not the class that its device has at the bank's position.")
QW_STATUS(kErrorBankNumberOutsideDevice, -209855, "The bank number is not one of its device's banks.")
QW_STATUS(kErrorBankMissingOnFoundDevice, -209856, "The device was found by the system and has no such bank.")
QW_STATUS(kErrorBankNameNotFromDevice, -209858, "The bank's name is not its device's name followed by -Bank and the bank number.")
// clang-format on
