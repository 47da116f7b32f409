#pragma once

/// Status codes of modular chassis and their modules.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorModuleSimulationDiffersFromChassis, -201158, "The module is simulated and its chassis is not, or the other way round.")
QW_STATUS(kErrorModuleSlotOutsideChassis, -201159, "The module's slot is not one of its chassis's slots.")
QW_STATUS(kErrorModuleNotInDiscoveredChassis, -201244, "The chassis that the system finds holds no module of this product type in that slot.")
QW_STATUS(kErrorRealModuleInUnreadyChassis, -201388, "A real module that is present sits in a chassis that cannot take it yet.")
QW_STATUS(kErrorModuleNotInChassisFamily, -201384, "The module does not belong to the family of modules that its chassis takes.")
QW_STATUS(kErrorLinkedModulesDifferInSimulation, -201455, "Two modules that a port link joins are not both simulated or both real.")
QW_STATUS(kErrorPortLinkOfSelf, -201457, "The port is linked to itself.")
QW_STATUS(kErrorPortLinkNotToPortZero, -201462, "A port link must join port 0 of one module to a port other than 0 of another.")
QW_STATUS(kErrorPortLinkNotReturned, -201463, "The linked module's port does not link back to this port.")
// clang-format on
