#pragma once

/// Status codes of stored signal-conditioning chassis and modules: why a chassis or a module may not be
/// stored as it is, or does not fit the rest of the configuration.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorLMBRCommunicatorAddressInUse, -201031, "Another chassis or interface already uses this address on the same communicating device.")
QW_STATUS(kErrorLMBRSlotOutOfRange, -201032, "The slot is not one of the chassis's slots.")
QW_STATUS(kErrorLMBRSlotTaken, -201033, "Another module sits in the same slot of the same chassis.")
QW_STATUS(kErrorLMBRChannelOffsetWithoutParallelMode, -201035, "A cabled channel offset is given for a module that is not digitized in parallel.")
QW_STATUS(kErrorLMBRModuleSimulationDiffersFromChassis, -201152, "The module's simulated setting differs from that of its chassis.")
QW_STATUS(kErrorLMBRSystemStorageRefusesDigitizingModule, -201174, "A digitizing module cannot be copied into the system configuration.")
QW_STATUS(kErrorLMBRCommunicatorOnWrongBus, -201184, "The communicating device is not on a bus that this communication mode can use.")
QW_STATUS(kErrorLMBRChassisAddressTooHigh, -201193, "The chassis address is above the highest address allowed.")
QW_STATUS(kErrorSimulationDiffersFromRelative, -201230, "The object's simulated setting differs from that of the object it communicates through or is cabled to.")
QW_STATUS(kErrorLMBRCommModeUnsupported, -201236, "The chassis does not support this communication mode.")
QW_STATUS(kErrorLMBRDigitizerCannotDigitizeOffset, -201238, "The digitizing device cannot digitize the module at this cabled channel offset.")
QW_STATUS(kErrorLMBRDigitizerCannotMultiplex, -201239, "The digitizing device cannot digitize the module in multiplexed mode.")
QW_STATUS(kErrorLMBRDigitizationUnsupported, -201240, "The module cannot be digitized this way or by this digitizer.")
QW_STATUS(kErrorLMBRCommunicationSlotNeedsOffsetZero, -201241, "A module in the communication slot, digitized by the communicating device, needs the first cabled channel offset.")
QW_STATUS(kErrorLMBRCommunicatorUnsupported, -201242, "The communicating device cannot drive a signal-conditioning chassis.")
QW_STATUS(kErrorLMBRChassisWithoutModules, -201505, "The chassis holds no module that can carry its communication.")
QW_STATUS(kErrorLMBRCommunicatorNotPresent, -223827, "The communicating device is configured but not present.")
// clang-format on
