#pragma once

/// Status codes of stored signal-conditioning carriers and their modules: why a carrier or a module may
/// not be stored as it is, and the findings of the carrier's slot rules.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorKDMConnectorCannotDigitize, -201049, "The device's connector cannot digitize a signal-conditioning carrier.")
QW_STATUS(kErrorKDMCarrierMissing, -201050, "No carrier bears the name that the module names.")
QW_STATUS(kErrorKDMSlotOutOfRange, -201079, "The slot is not one of the carrier's slots.")
QW_STATUS(kErrorKDMSlotRefusesModule, -201080, "The carrier's slot does not take a module of this kind.")
QW_STATUS(kErrorKDMModuleSimulationDiffersFromCarrier, -201156, "The module's simulated setting differs from that of its carrier.")
QW_STATUS(kErrorKDMSecondStageModuleNeedsNone, -201325, "The module in the second-stage slot cannot work there.")
QW_STATUS(kErrorKDMFirstStageNeedsSecondStage, -201326, "The module in the first-stage slot needs a module in its second-stage slot.")
QW_STATUS(kErrorKDMStagesDoNotPair, -201327, "The modules of the first-stage and second-stage slots cannot work together.")
QW_STATUS(kErrorKDMSecondStageNeedsFirstStage, -201328, "The module in the second-stage slot needs a module in its first-stage slot.")
// clang-format on
