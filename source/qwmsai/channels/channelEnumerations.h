/*
 * Gives the enumerated creation arguments separate names over one integer type, so that signatures
 * such as MAPICreateCIFreqChan say which value belongs where. The names are aliases and not types
 * of their own: the compiler does not tell tEdge from tTimeUnits, accepts two of them in swapped
 * order and cannot overload on them. In an argument list they all select the std::int32_t
 * alternative of tArgument, which decides the setter that writes them.
 */
#pragma once

/// The enumerated arguments of the channel-creation functions. Each is a signed 32-bit value that is
/// passed through unchanged and written as an i32 setting; what a value means belongs to the device.

#include <cstdint>

#include "qwkvra/rows.h"

// Because the namespace is inline, its names are also found in the enclosing scope; the creation
// functions in nQWMSAI100 use tEdge or tLevel without qualification.
inline namespace nQWKVRA100 {

using tTerminalConfiguration = std::int32_t;
using tCurrentShuntResistorLocation = std::int32_t;
using tVoltageUnits = std::int32_t;
using tCurrentUnits = std::int32_t;
using tTemperatureUnits = std::int32_t;
using tThermocoupleType = std::int32_t;
using tCJCSource = std::int32_t;
using tRTDType = std::int32_t;
using tResistanceConfiguration = std::int32_t;
using tExcitationSource = std::int32_t;
using tFrequencyUnits = std::int32_t;
using tResistanceUnits = std::int32_t;
using tBridgeConfiguration = std::int32_t;
using tStrainUnits = std::int32_t;
using tStrainGageBridgeType = std::int32_t;
using tForceUnits = std::int32_t;
using tPressureUnits = std::int32_t;
using tTorqueUnits = std::int32_t;
using tBridgeElectricalUnits = std::int32_t;
using tBridgePhysicalUnits = std::int32_t;
using tBridgeUnits = std::int32_t;
using tLengthUnits = std::int32_t;
using tAngleUnits = std::int32_t;
using tLVDTSensitivityUnits = std::int32_t;
using tRVDTSensitivityUnits = std::int32_t;
using tACExcitWireMode = std::int32_t;
using tEddyCurrentProxProbeSensitivityUnits = std::int32_t;
using tAccelUnits = std::int32_t;
using tAccelSensitivityUnits = std::int32_t;
using tAccelChargeSensitivityUnits = std::int32_t;
using tVelocityUnits = std::int32_t;
using tVelocityIEPESensorSensitivityUnits = std::int32_t;
using tForceIEPESensorSensitivityUnits = std::int32_t;
using tSoundPressureUnits = std::int32_t;
using tChargeUnits = std::int32_t;
using tFuncGenType = std::int32_t;
using tTimeUnits = std::int32_t;
using tEdge = std::int32_t;
using tCounterFrequencyMethod = std::int32_t;
using tCountDirection = std::int32_t;
using tEncoderType = std::int32_t;
using tEncoderZIndexPhase = std::int32_t;
using tAngularVelocityUnits = std::int32_t;
using tGpsSignalType = std::int32_t;
using tLevel = std::int32_t;

}  // namespace nQWKVRA100
