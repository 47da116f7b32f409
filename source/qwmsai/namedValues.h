#pragma once

/// The names of the values that a client passes to the measurement functions, so that no client writes
/// a bare number: one include brings them all. Every value is a constant of the inline namespace
/// nQWKVRA100, named after the setting it belongs to:
///
/// - the values of enumerated settings, from the attribute tables: sample modes (`kSampleModeFinite`),
///   timing types (`kTimingSampleClock`), clock and trigger edges (`kEdgeRising`), counter edges and
///   directions (`kCounterEdgeRising`, `kCountDirectionUp`), measurement types (`kMeasurementVoltage`),
///   thermocouple types (`kThermocoupleTypeK`), cold-junction sources (`kCJCSourceBuiltIn`), temperature
///   and strain units (`kTemperatureUnitsDegreesCelsius`, `kStrainUnitsStrain`), the units of voltage,
///   current, frequency, time, length and angle (`kUnitsAmperes`, `kDurationSeconds`), RTD types and
///   wirings (`kRTDTypePt3851`, `kResistanceFourWire`), trigger kinds and window and pattern conditions
///   (`kTriggerAnalogEdge`, `kWindowLeaving`, `kPatternConditionDiffers`), rosette types (`kRosetteTee`),
///   bridge types (`kQuarterBridgeI`), excitation sources (`kExcitationSourceInternal`), logging modes and
///   file operations (`kLoggingModeLogAndRead`, `kLoggingOperationCreateOrReplace`);
/// - the voltage unit and the device's own terminal configuration (`kUnitsVolts`,
///   `kTerminalConfigurationDefault`);
/// - trigger kinds (`kTriggerDigitalEdge`) and software triggers;
/// - the channel types that a read or write selects (`kReadTypeAll`, `kWriteTypeAll`);
/// - calibration procedures and the end actions of a calibration session (`kCalProcedureChannelAdjustment`,
///   `kEndCalActionKeep`).
///
/// The attribute IDs (`kAttr...`) come with them. A device may take values of some settings that no name
/// stands for; those are passed, and kept in configuration files, as their numbers.

#include "qwkvra/attributes/all.h"
#include "qwkvra/calibrationNumbers.h"
#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/readWriteNumbers.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwkvra/timingAndTriggerValues.h"
