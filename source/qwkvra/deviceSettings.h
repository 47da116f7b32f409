#pragma once

/// The codes that the device settings outside a task (sensor data sheets, power-up states) raise under the
/// names of their own use.

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/rows.h"
#include "qwkvra/status/accessories.h"
#include "qwkvra/status/deviceSettings.h"
#include "qwkvra/status/specifications.h"

/// The data to write into a sensor is no valid TEDS.
QW_NUMBER(tStatusCode, kErrorTedsDataInvalid, kErrorVirtualTedsTemplatesInvalid)
/// The data of the virtual TEDS file to write into a sensor is no valid TEDS.
QW_NUMBER(tStatusCode, kErrorTedsFileDataInvalid, kErrorVirtualTedsPathEmpty)
/// The physical channel hangs on nothing that reads TEDS.
QW_NUMBER(tStatusCode, kErrorNoTedsCarrier, kErrorVirtualTedsNotSupported)
/// A power-up output type that is none of the accepted ones.
QW_NUMBER(tStatusCode, kErrorPowerUpOutputTypeInvalid, kErrorTextDoesNotFitType)

// How a sensor write treats the basic TEDS: into the memory with the rest, or into the register of a 0x14
// memory; any other value keeps the sensor's present basic TEDS.
inline namespace nQWKVRA100 {
using tWriteBasicTEDSOptions = std::int32_t;
}
QW_NUMBER(tWriteBasicTEDSOptions, kWriteBasicTEDSIntoMemory, 12538)
QW_NUMBER(tWriteBasicTEDSOptions, kWriteBasicTEDSIntoRegister, 12539)

// The class capabilities that name a device's power-up expert for static analog output and for the
// pull-up and pull-down settings of its lines.
QW_NUMBER(tAttributeID, kAttrClassStaticAOPowerUpExpert, 12368)
QW_NUMBER(tAttributeID, kAttrClassPullUpPullDownExpert, 12206)
/// The output types a static analog output takes at power-up: voltage, current, and one without a value.
QW_NUMBER(std::int32_t, kPowerUpOutputVoltage, kMeasurementVoltage)
QW_NUMBER(std::int32_t, kPowerUpOutputCurrent, kMeasurementCurrent)
QW_NUMBER(std::int32_t, kPowerUpOutputHighImpedance, 12527)
