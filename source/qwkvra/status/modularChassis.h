#pragma once

/// Status codes of modular chassis and their modules.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorModuleSlotTaken, -201033, "Another module of the chassis is stored in the same slot.")
QW_STATUS(kErrorModuleSimulationDiffersFromChassis, -201158, "The module is simulated and its chassis is not, or the other way round.")
QW_STATUS(kErrorModuleSlotOutsideChassis, -201159, "The module's slot is not one of its chassis's slots.")
QW_STATUS(kErrorModuleNotInChassisFamily, -201384, "The module does not belong to the family of modules that its chassis takes.")
// clang-format on
