/*
 * Creates analog input channels from constant tables, one per kind of measurement, that pair each
 * attribute with the number of the value it takes. A create function lines up its arguments in a
 * brace list and hands list and table to createChannels. Values are numbered from 4, after the
 * task, the physical channels and the names, so the order of the list and the numbers in the table
 * must change together. The TEDS twins share the table of their plain function, pass 1 instead of
 * 0, and fill the places of values flagged kNotForDataSheet with placeholders. Each function first
 * takes a tTaskUse and gives up if that fails.
 */
#include "qwmsai/channels/analogInputChannels.h"

#include <limits>

#include "qwkvra/attributes/all.h"
#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/classAccessorNumbers.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/channels/channelKinds.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"

namespace nQWMSAI100 {

using namespace nChannelKinds;

namespace {

/// The cold-junction settings, which the stored-channel readers know by the channel they may name.

/// What a data-sheet twin passes for a value that its data sheet gives; never written.
constexpr double kNotGiven = std::numeric_limits<double>::quiet_NaN();
// Passed by the kinds whose create functions have no customScale parameter: thermocouple, RTD,
// both thermistors and the built-in sensor. createChannels takes the scale by reference, so one
// shared object serves them all.
const tCaseInsensitiveWString kNoScale;

// clang-format off
/// The terminal configuration (left to the device at -1), then the range.
constexpr tSetting kTerminalAndRange[] = {
    {kAttrTerminalConfiguration, 4, kUnlessMinusOne},
    {kAttrRangeMinimum, 5},
    {kAttrRangeMaximum, 6},
};

/// The same with the maximum written before the minimum.
constexpr tSetting kTerminalAndRangeMaximumFirst[] = {
    {kAttrTerminalConfiguration, 4, kUnlessMinusOne},
    {kAttrRangeMaximum, 6},
    {kAttrRangeMinimum, 5},
};

/// The range, when it is the first argument.
constexpr tSetting kRange[] = {
    {kAttrRangeMinimum, 4},
    {kAttrRangeMaximum, 5},
};

/// The same with the maximum written before the minimum.
constexpr tSetting kRangeMaximumFirst[] = {
    {kAttrRangeMaximum, 5},
    {kAttrRangeMinimum, 4},
};

// joinSettings puts the shared entries first and these after them. For the values {configuration,
// -10, 10, units}, number 4 is the configuration, 5 the minimum -10, 6 the maximum 10 and 7 the
// units; with a configuration of -1 the first entry is left out and three remain.
constexpr auto kAIVoltageChanSettings = joinSettings(kTerminalAndRange, {
    {kAttrVoltageUnits, 7},
});
// Serves the plain function and its TEDS twin alike. No entry is flagged kNotForDataSheet, so the
// two pass the same values and differ only in the final 1.
constexpr tChannelKind kAIVoltageChan{kMeasurementVoltage, kChannelTypeAnalogInput, kAIVoltageChanSettings};

// Location and value of the shunt are separate entries, and only the location is left out at -1.
// With the location at -1 the shunt value, number 9, is still written.
constexpr auto kAICurrentChanSettings = joinSettings(kTerminalAndRange, {
    {kAttrCurrentUnits, 7},
    {kAttrShuntResistorLocation, 8, kUnlessMinusOne},
    {kAttrShuntResistorValue, 9},
});
constexpr tChannelKind kAICurrentChan{kMeasurementCurrent, kChannelTypeAnalogInput, kAICurrentChanSettings};

// The value layout is that of the plain voltage kind, but the units go to an attribute of their
// own, so the two tables cannot be merged.
constexpr auto kAIVoltageRMSChanSettings = joinSettings(kTerminalAndRange, {
    {kAttrRMSVoltageUnits, 7},
});
constexpr tChannelKind kAIVoltageRMSChan{kMeasurementVoltageRMS, kChannelTypeAnalogInput, kAIVoltageRMSChanSettings};

// Mirrors the current table entry for entry apart from the units attribute, including the rule
// that a shunt location of -1 is not written.
constexpr auto kAICurrentRMSChanSettings = joinSettings(kTerminalAndRange, {
    {kAttrRMSCurrentUnits, 7},
    {kAttrShuntResistorLocation, 8, kUnlessMinusOne},
    {kAttrShuntResistorValue, 9},
});
constexpr tChannelKind kAICurrentRMSChan{kMeasurementCurrent10351, kChannelTypeAnalogInput, kAICurrentRMSChanSettings};

// The junction source is number 8 and carries a second number, 10, for the channel it may name.
// The junction value, 9, is written before the source, so the entries do not follow the order of
// the arguments. The thermocouple type is the one entry a data sheet replaces.
constexpr auto kAIThrmcplChanSettings = joinSettings(kRangeMaximumFirst, {
    {kAttrTemperatureUnits, 6},
    {kAttrColdJunctionValue, 9},
    {kAttrCJCSource, 8, kColdJunction, 10},
    {kAttrThermocoupleType, 7, kNotForDataSheet},
});
constexpr tChannelKind kAIThrmcplChan{kMeasurementThermocouple, kChannelTypeAnalogInput, kAIThrmcplChanSettings};

// Type and nominal resistance, numbers 7 and 11, are left to the data sheet. That leaves six of
// the eight entries for a TEDS channel: both range ends, units, wiring, and excitation source and
// value.
constexpr auto kAIRTDChanSettings = joinSettings(kRangeMaximumFirst, {
    {kAttrTemperatureUnits, 6},
    {kAttrResistanceConfiguration, 8},
    {kAttrExcitationSource, 9},
    {kAttrExcitationValue, 10},
    {kAttrRTDType, 7, kNotForDataSheet},
    {kAttrRTDNominalResistance, 11, kNotForDataSheet},
});
constexpr tChannelKind kAIRTDChan{kMeasurementRTD, kChannelTypeAnalogInput, kAIRTDChanSettings};

// The last entry has kConstant, so its second field is the value itself and not an argument
// number: the excitation kind is fixed to current and no caller can change it. Without the flag,
// kMeasurementCurrent would be read as the number of a value. The three thermistor coefficients
// are left to the data sheet.
constexpr auto kAIThrmstrChanIexSettings = joinSettings(kRangeMaximumFirst, {
    {kAttrTemperatureUnits, 6},
    {kAttrResistanceConfiguration, 7},
    {kAttrExcitationSource, 8},
    {kAttrExcitationValue, 9},
    {kAttrThermistorA, 10, kNotForDataSheet},
    {kAttrThermistorB, 11, kNotForDataSheet},
    {kAttrThermistorC, 12, kNotForDataSheet},
    {kAttrExcitationKind, kMeasurementCurrent, kConstant},
});
constexpr tChannelKind kAIThrmstrChanIex{kMeasurementThermistor, kChannelTypeAnalogInput, kAIThrmstrChanIexSettings};

// Differs from the current-excited table in two entries: the reference resistance, number 13, and
// the constant voltage kind. The resistance is not flagged for the data sheet, so the TEDS twin
// must still supply a real value for it.
constexpr auto kAIThrmstrChanVexSettings = joinSettings(kRangeMaximumFirst, {
    {kAttrTemperatureUnits, 6},
    {kAttrResistanceConfiguration, 7},
    {kAttrExcitationSource, 8},
    {kAttrExcitationValue, 9},
    {kAttrThermistorA, 10, kNotForDataSheet},
    {kAttrThermistorB, 11, kNotForDataSheet},
    {kAttrThermistorC, 12, kNotForDataSheet},
    {kAttrThermistorReferenceResistance, 13},
    {kAttrExcitationKind, kMeasurementVoltage, kConstant},
});
// Shares its measurement type with the current-excited kind; what tells the two apart is the
// constant excitation kind in their tables.
constexpr tChannelKind kAIThrmstrChanVex{kMeasurementThermistor, kChannelTypeAnalogInput, kAIThrmstrChanVexSettings};

// Has no terminal configuration, so the range starts the list at number 4 and the units are 6, one
// less than in the tables that begin with a terminal configuration.
constexpr auto kAIFreqVoltageChanSettings = joinSettings(kRange, {
    {kAttrFrequencyToVoltageUnits, 6},
    {kAttrFrequencyToVoltageThreshold, 7},
    {kAttrFrequencyToVoltageHysteresis, 8},
});
constexpr tChannelKind kAIFreqVoltageChan{kMeasurementFrequencyToVoltage, kChannelTypeAnalogInput, kAIFreqVoltageChanSettings};

// Nothing is flagged for the data sheet, so a TEDS resistance channel takes wiring and excitation
// from its caller like a plain one. The excitation kind is fixed to current.
constexpr auto kAIResistanceChanSettings = joinSettings(kRange, {
    {kAttrResistanceUnits, 6},
    {kAttrResistanceConfiguration, 7},
    {kAttrExcitationSource, 8},
    {kAttrExcitationValue, 9},
    {kAttrExcitationKind, kMeasurementCurrent, kConstant},
});
constexpr tChannelKind kAIResistanceChan{kMeasurementResistance, kChannelTypeAnalogInput, kAIResistanceChanSettings};

// Bridge configuration and the use of excitation for scaling come last, and both are dropped for a
// data sheet. Unlike the resistance table, there is no entry for the excitation kind, so this kind
// sets none.
constexpr auto kAIVoltageChanWithExcitSettings = joinSettings(kTerminalAndRangeMaximumFirst, {
    {kAttrVoltageUnits, 7},
    {kAttrExcitationSource, 9},
    {kAttrExcitationValue, 10},
    {kAttrBridgeConfiguration, 8, kNotForDataSheet},
    {kAttrExcitationUsedForScaling, 11, kNotForDataSheet},
});
constexpr tChannelKind kAIVoltageChanWithExcit{kMeasurementCustomVoltage, kChannelTypeAnalogInput, kAIVoltageChanWithExcitSettings};

// Numbers and write order differ widely here: the lead resistance is the last argument, 14, yet is
// written before the Poisson ratio, 12. Four entries are left to the data sheet, but the gage
// factor is not among them and is written for TEDS channels too.
constexpr auto kAIStrainGageChanSettings = joinSettings(kRangeMaximumFirst, {
    {kAttrStrainUnits, 6},
    {kAttrInitialBridgeVoltage, 9},
    {kAttrExcitationSource, 10},
    {kAttrExcitationValue, 11},
    {kAttrGageFactor, 8},
    {kAttrStrainLeadResistance, 14, kNotForDataSheet},
    {kAttrPoissonRatio, 12, kNotForDataSheet},
    {kAttrStrainGageBridgeType, 7, kNotForDataSheet},
    {kAttrNominalBridgeResistance, 13, kNotForDataSheet},
});
constexpr tChannelKind kAIStrainGageChan{kMeasurementStrainGage, kChannelTypeAnalogInput, kAIStrainGageChanSettings};

/// What a force, pressure or torque bridge writes after its units for a two-point linear scale.
constexpr tSetting kBridgeTwoPointLinScale[] = {
    {kAttrExcitationSource, 8},
    {kAttrExcitationValue, 9},
    {kAttrBridgeConfiguration, 7, kNotForDataSheet},
    {kAttrNominalBridgeResistance, 10, kNotForDataSheet},
    {kAttrBridgeScaleType, kBridgeScalingTwoPointLinear, kConstant|kNotForDataSheet},
    {kAttrBridgeFirstElectricalValue, 11, kNotForDataSheet},
    {kAttrBridgeSecondElectricalValue, 12, kNotForDataSheet},
    {kAttrBridgeElectricalUnits, 13, kNotForDataSheet},
    {kAttrBridgeFirstPhysicalValue, 14, kNotForDataSheet},
    {kAttrBridgeSecondPhysicalValue, 15, kNotForDataSheet},
    {kAttrBridgePhysicalUnits, 16, kNotForDataSheet},
};

/// What a force, pressure or torque bridge writes after its units for a table scale.
constexpr tSetting kBridgeTableScale[] = {
    {kAttrBridgeConfiguration, 7},
    {kAttrExcitationSource, 8},
    {kAttrExcitationValue, 9},
    {kAttrNominalBridgeResistance, 10},
    {kAttrBridgeScaleType, kBridgeScalingTable, kConstant},
    {kAttrBridgeTableElectricalValues, 11},
    {kAttrBridgeElectricalUnits, 12},
    {kAttrBridgeTablePhysicalValues, 13},
    {kAttrBridgePhysicalUnits, 14},
};

/// What a force, pressure or torque bridge writes after its units for a polynomial scale.
constexpr tSetting kBridgePolynomialScale[] = {
    {kAttrBridgeConfiguration, 7},
    {kAttrExcitationSource, 8},
    {kAttrExcitationValue, 9},
    {kAttrNominalBridgeResistance, 10},
    {kAttrBridgeScaleType, kBridgeScalingPolynomial, kConstant},
    {kAttrBridgeForwardCoefficients, 11},
    {kAttrBridgeReverseCoefficients, 12},
    {kAttrBridgeElectricalUnits, 13},
    {kAttrBridgePhysicalUnits, 14},
};

// The units entry stands between range and scale because it is the only part that differs among
// force, pressure and torque; it takes number 6, and the shared scale entries start at 7. All
// fourteen entries apply to a plain channel. A data sheet replaces nine, leaving the range ends,
// units, excitation source and value.
constexpr auto kAIForceBridgeTwoPointLinChanSettings = joinSettings(kRangeMaximumFirst, {{kAttrForceUnits, 6}}, kBridgeTwoPointLinScale);
constexpr tChannelKind kAIForceBridgeTwoPointLinChan{kMeasurementBridge15899, kChannelTypeAnalogInput, kAIForceBridgeTwoPointLinChanSettings};

// Table scales number the values differently from two-point scales: 11 is the electrical array, 12
// its units, 13 the physical array and 14 its units. The scale parts are therefore not
// interchangeable without also changing the list in the create function.
constexpr auto kAIForceBridgeTableChanSettings = joinSettings(kRangeMaximumFirst, {{kAttrForceUnits, 6}}, kBridgeTableScale);
constexpr tChannelKind kAIForceBridgeTableChan{kMeasurementBridge15899, kChannelTypeAnalogInput, kAIForceBridgeTableChanSettings};

// Forward coefficients are number 11 and reverse ones 12, followed by both units. The table scale
// has its first units at 12, so the two layouts differ although both end at 14.
constexpr auto kAIForceBridgePolynomialChanSettings = joinSettings(kRangeMaximumFirst, {{kAttrForceUnits, 6}}, kBridgePolynomialScale);
constexpr tChannelKind kAIForceBridgePolynomialChan{kMeasurementBridge15899, kChannelTypeAnalogInput, kAIForceBridgePolynomialChanSettings};

// Reuses the two-point scale part unchanged; only the pressure units attribute and the measurement
// type below set it apart from the force kind.
constexpr auto kAIPressureBridgeTwoPointLinChanSettings = joinSettings(kRangeMaximumFirst, {{kAttrPressureUnits, 6}}, kBridgeTwoPointLinScale);
constexpr tChannelKind kAIPressureBridgeTwoPointLinChan{kMeasurementBridge15902, kChannelTypeAnalogInput, kAIPressureBridgeTwoPointLinChanSettings};

// As none of the table scale entries is flagged for a data sheet, this kind fits plain creation
// only; there is no TEDS function that uses it.
constexpr auto kAIPressureBridgeTableChanSettings = joinSettings(kRangeMaximumFirst, {{kAttrPressureUnits, 6}}, kBridgeTableScale);
constexpr tChannelKind kAIPressureBridgeTableChan{kMeasurementBridge15902, kChannelTypeAnalogInput, kAIPressureBridgeTableChanSettings};

// Both coefficient arrays are taken as the caller gives them. Nothing in the table derives the
// reverse polynomial from the forward one.
constexpr auto kAIPressureBridgePolynomialChanSettings = joinSettings(kRangeMaximumFirst, {{kAttrPressureUnits, 6}}, kBridgePolynomialScale);
constexpr tChannelKind kAIPressureBridgePolynomialChan{kMeasurementBridge15902, kChannelTypeAnalogInput, kAIPressureBridgePolynomialChanSettings};

// Number 6 has to stay the units here: the shared scale part fixes the bridge configuration at 7
// and counts on from there to 16.
constexpr auto kAITorqueBridgeTwoPointLinChanSettings = joinSettings(kRangeMaximumFirst, {{kAttrTorqueUnits, 6}}, kBridgeTwoPointLinScale);
constexpr tChannelKind kAITorqueBridgeTwoPointLinChan{kMeasurementBridge15905, kChannelTypeAnalogInput, kAITorqueBridgeTwoPointLinChanSettings};

// The scale type is a constant entry between the bridge resistance and the arrays, so the kind
// itself decides the scaling and no argument selects it.
constexpr auto kAITorqueBridgeTableChanSettings = joinSettings(kRangeMaximumFirst, {{kAttrTorqueUnits, 6}}, kBridgeTableScale);
constexpr tChannelKind kAITorqueBridgeTableChan{kMeasurementBridge15905, kChannelTypeAnalogInput, kAITorqueBridgeTableChanSettings};

// A change to the shared polynomial part affects this kind together with the force and pressure
// ones, so all three create functions would have to follow.
constexpr auto kAITorqueBridgePolynomialChanSettings = joinSettings(kRangeMaximumFirst, {{kAttrTorqueUnits, 6}}, kBridgePolynomialScale);
constexpr tChannelKind kAITorqueBridgePolynomialChan{kMeasurementBridge15905, kChannelTypeAnalogInput, kAITorqueBridgePolynomialChanSettings};

// The scale type is fixed to none and is not flagged, so it is written for TEDS channels as well.
// The two-point part flags its scale type, leaving it to the data sheet. Bridge configuration and
// resistance are the two entries dropped here.
constexpr auto kAIBridgeChanSettings = joinSettings(kRangeMaximumFirst, {
    {kAttrBridgeUnits, 6},
    {kAttrExcitationSource, 8},
    {kAttrExcitationValue, 9},
    {kAttrBridgeScaleType, kBridgeScalingNone, kConstant},
    {kAttrBridgeConfiguration, 7, kNotForDataSheet},
    {kAttrNominalBridgeResistance, 10, kNotForDataSheet},
});
constexpr tChannelKind kAIBridgeChan{kMeasurementBridge15908, kChannelTypeAnalogInput, kAIBridgeChanSettings};

// No range and no terminal configuration: the single value, the units, is number 4. A plain array
// is enough since there are no shared entries to join.
constexpr tSetting kAITempBuiltInSensorChanSettings[] = {
    {kAttrTemperatureUnits, 4},
};
constexpr tChannelKind kAITempBuiltInSensorChan{kMeasurementBuiltInTemperature, kChannelTypeAnalogInput, kAITempBuiltInSensorChanSettings};

// Two entries are constant: the waveform is alternating and the excitation kind is voltage. Wire
// mode, 12, is written ahead of frequency, 11. Sensitivity and its units, 7 and 8, are left to the
// data sheet, which leaves nine of eleven entries.
constexpr auto kAIPosLVDTChanSettings = joinSettings(kRange, {
    {kAttrLVDTLengthUnits, 6},
    {kAttrExcitationSource, 9},
    {kAttrExcitationValue, 10},
    {kAttrACExcitationWireMode, 12},
    {kAttrExcitationFrequency, 11},
    {kAttrLVDTSensitivity, 7, kNotForDataSheet},
    {kAttrLVDTSensitivityUnits, 8, kNotForDataSheet},
    {kAttrExcitationWaveform, kExcitationAlternating, kConstant},
    {kAttrExcitationKind, kMeasurementVoltage, kConstant},
});
constexpr tChannelKind kAIPosLVDTChan{kMeasurementLVDT, kChannelTypeAnalogInput, kAIPosLVDTChanSettings};

// Follows the LVDT table number for number, with angle units and RVDT sensitivity attributes in
// place of the length ones. An argument added to one of the two functions does not move the
// numbers of the other.
constexpr auto kAIPosRVDTChanSettings = joinSettings(kRange, {
    {kAttrRVDTAngleUnits, 6},
    {kAttrExcitationSource, 9},
    {kAttrExcitationValue, 10},
    {kAttrACExcitationWireMode, 12},
    {kAttrExcitationFrequency, 11},
    {kAttrRVDTSensitivity, 7, kNotForDataSheet},
    {kAttrRVDTSensitivityUnits, 8, kNotForDataSheet},
    {kAttrExcitationWaveform, kExcitationAlternating, kConstant},
    {kAttrExcitationKind, kMeasurementVoltage, kConstant},
});
constexpr tChannelKind kAIPosRVDTChan{kMeasurementRVDT, kChannelTypeAnalogInput, kAIPosRVDTChanSettings};

// There is no excitation entry, and the sensitivity is always the caller's, since nothing is
// flagged for a data sheet.
constexpr auto kAIPosEddyCurrProxProbeChanSettings = joinSettings(kRange, {
    {kAttrEddyCurrentUnits, 6},
    {kAttrEddyCurrentSensitivity, 7},
    {kAttrEddyCurrentSensitivityUnits, 8},
});
constexpr tChannelKind kAIPosEddyCurrProxProbeChan{kMeasurementEddyCurrentProxProbe, kChannelTypeAnalogInput, kAIPosEddyCurrProxProbeChanSettings};

// Sensitivity and its units, 8 and 9, come before the excitation, 10 and 11, among the arguments
// but after it in the table. Both are dropped for a data sheet, while the constant current kind
// stays.
constexpr auto kAIAccelChanSettings = joinSettings(kTerminalAndRange, {
    {kAttrAccelerationUnits, 7},
    {kAttrExcitationSource, 10},
    {kAttrExcitationValue, 11},
    {kAttrAccelerometerSensitivity, 8, kNotForDataSheet},
    {kAttrAccelerometerSensitivityUnits, 9, kNotForDataSheet},
    {kAttrExcitationKind, kMeasurementCurrent, kConstant},
});
constexpr tChannelKind kAIAccelChan{kMeasurementAccelerometer10356, kChannelTypeAnalogInput, kAIAccelChanSettings};

// The numbers match the acceleration table, but the sensitivity is not flagged. A TEDS twin built
// on this table as it stands would therefore write the sensitivity it was given, placeholder or
// not.
constexpr auto kAIVelocityIEPEChanSettings = joinSettings(kTerminalAndRange, {
    {kAttrVelocityUnits, 7},
    {kAttrExcitationSource, 10},
    {kAttrExcitationValue, 11},
    {kAttrVelocitySensitivity, 8},
    {kAttrVelocitySensitivityUnits, 9},
    {kAttrExcitationKind, kMeasurementCurrent, kConstant},
});
constexpr tChannelKind kAIVelocityIEPEChan{kMeasurementVelocityIEPESensor, kChannelTypeAnalogInput, kAIVelocityIEPEChanSettings};

// Takes its units attribute from the force bridges but its value layout from the acceleration
// kind: terminal configuration first, so the units are number 7 and not 6.
constexpr auto kAIForceIEPEChanSettings = joinSettings(kTerminalAndRange, {
    {kAttrForceUnits, 7},
    {kAttrExcitationSource, 10},
    {kAttrExcitationValue, 11},
    {kAttrForceSensorSensitivity, 8, kNotForDataSheet},
    {kAttrForceSensorSensitivityUnits, 9, kNotForDataSheet},
    {kAttrExcitationKind, kMeasurementCurrent, kConstant},
});
constexpr tChannelKind kAIForceIEPEChan{kMeasurementIEPEForceSensor, kChannelTypeAnalogInput, kAIForceIEPEChanSettings};

// No range is written: a maximum sound pressure level, number 7, is passed instead. The units move
// up to 5, directly after the terminal configuration. Only the sensitivity is left to the data
// sheet; the level must be given even then.
constexpr tSetting kAIMicrophoneChanSettings[] = {
    {kAttrTerminalConfiguration, 4, kUnlessMinusOne},
    {kAttrSoundPressureUnits, 5},
    {kAttrMicrophoneSensitivity, 6, kNotForDataSheet},
    {kAttrMicrophoneMaximumLevel, 7},
    {kAttrExcitationSource, 8},
    {kAttrExcitationValue, 9},
    {kAttrExcitationKind, kMeasurementCurrent, kConstant},
};
constexpr tChannelKind kAIMicrophoneChan{kMeasurementMicrophone, kChannelTypeAnalogInput, kAIMicrophoneChanSettings};

// Ten entries, the last a constant voltage kind, where the other acceleration kind with excitation
// fixes current. The scaling flag is number 12, one past the excitation value, and the maximum is
// written before the minimum.
constexpr auto kAIAccel4WireDCVoltageChanSettings = joinSettings(kTerminalAndRangeMaximumFirst, {
    {kAttrAccelerationUnits, 7},
    {kAttrExcitationSource, 10},
    {kAttrExcitationValue, 11},
    {kAttrDCAccelerometerSensitivity, 8},
    {kAttrDCAccelerometerSensitivityUnits, 9},
    {kAttrExcitationUsedForScaling, 12},
    {kAttrExcitationKind, kMeasurementVoltage, kConstant},
});
constexpr tChannelKind kAIAccel4WireDCVoltageChan{kMeasurementAccelerometer16106, kChannelTypeAnalogInput, kAIAccel4WireDCVoltageChanSettings};

// Sensitivity goes to attributes of its own, apart from those of the other two acceleration kinds.
// The list ends at number 9 because no excitation is set.
constexpr auto kAIAccelChargeChanSettings = joinSettings(kTerminalAndRangeMaximumFirst, {
    {kAttrAccelerationUnits, 7},
    {kAttrChargeAccelerometerSensitivity, 8},
    {kAttrChargeAccelerometerSensitivityUnits, 9},
});
constexpr tChannelKind kAIAccelChargeChan{kMeasurementAccelerometer16104, kChannelTypeAnalogInput, kAIAccelChargeChanSettings};

// The shortest table that still has a terminal configuration and range: four entries, or three
// when the configuration is -1.
constexpr auto kAIChargeChanSettings = joinSettings(kTerminalAndRangeMaximumFirst, {
    {kAttrChargeUnits, 7},
});
constexpr tChannelKind kAIChargeChan{kMeasurementCharge, kChannelTypeAnalogInput, kAIChargeChanSettings};
// clang-format on

}  // namespace

// Changes the cold-junction source and channel of channels already named in the task, instead of
// creating any. Thermocouple creation covers the same pair through one table entry, with source
// number 8 and channel number 10.
void MAPISetCJCParameters(tTask* task, const tNameList& channels, tCJCSource source,
                          const tCaseInsensitiveWString& channel, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  // Both setters below dereference task, so a null pointer has to be caught here, and an earlier
  // error stops the function before an attribute is touched.
  if (status.isFatal() || !task) return;
  // Source first, then channel, as two separate writes on the same status. Nothing here restores
  // the old source if the channel write fails.
  setChannelAttributeObservableI32(*task, channels, kAttrCJCSource, source, status);
  setChannelAttributeChannelName(*task, channels, kAttrCJCChannel, channel, status);
}

// Passes four values, numbered 4 to 7. A terminal configuration of -1 leaves the choice to the
// device. Minimum and maximum are passed on without being compared here.
void MAPICreateAIVoltageChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names,
                             tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                             tVoltageUnits units, const tCaseInsensitiveWString& customScale,
                             tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  // A failed tTaskUse ends the call before created is handed on, so the list keeps what the caller
  // had in it.
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIVoltageChan,
                 {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units}}, customScale, 0,
                 created, status);
}

// Needs no placeholders, because nothing in the voltage table is left to a data sheet. The 1 after
// the scale is the whole difference from the plain function.
void MAPICreateTEDSAIVoltageChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names,
                                 tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                                 tVoltageUnits units, const tCaseInsensitiveWString& customScale,
                                 tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIVoltageChan,
                 {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units}}, customScale, 1,
                 created, status);
}

// Six values, 4 to 9. A caller that leaves the shunt to the device passes -1 as location; the
// shunt value still takes its place at 9 and is written.
void MAPICreateAICurrentChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names,
                             tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                             tCurrentUnits units, tCurrentShuntResistorLocation shuntLocation,
                             double shuntValue, const tCaseInsensitiveWString& customScale,
                             tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAICurrentChan,
                 {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units},
                  std::int32_t{shuntLocation}, shuntValue},
                 customScale, 0, created, status);
}

// The data sheet replaces none of these values, so the signature is the same as the plain one,
// shunt included.
void MAPICreateTEDSAICurrentChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names,
                                 tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                                 tCurrentUnits units, tCurrentShuntResistorLocation shuntLocation,
                                 double shuntValue, const tCaseInsensitiveWString& customScale,
                                 tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAICurrentChan,
                 {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units},
                  std::int32_t{shuntLocation}, shuntValue},
                 customScale, 1, created, status);
}

// Takes the ordinary voltage units type, and the kind routes it to the RMS units attribute.
// Passing kAIVoltageChan here would compile and create a plain voltage channel, since both lists
// have the same shape.
void MAPICreateAIVoltageRMSChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names,
                                tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                                tVoltageUnits units, const tCaseInsensitiveWString& customScale,
                                tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIVoltageRMSChan,
                 {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units}}, customScale, 0,
                 created, status);
}

// The list is the same as for plain current, so only the kind argument makes this an RMS channel.
// There is no TEDS twin for it.
void MAPICreateAICurrentRMSChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names,
                                tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                                tCurrentUnits units, tCurrentShuntResistorLocation shuntLocation,
                                double shuntValue, const tCaseInsensitiveWString& customScale,
                                tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAICurrentRMSChan,
                 {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units},
                  std::int32_t{shuntLocation}, shuntValue},
                 customScale, 0, created, status);
}

// The junction channel is passed by address as the seventh value, number 10, where the source
// entry looks for it. The pointer refers to the caller's string, which lives until createChannels
// returns.
void MAPICreateAIThrmcplChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names, double minimum, double maximum,
                             tTemperatureUnits units, tThermocoupleType thermocoupleType,
                             tCJCSource cjcSource, double cjcValue, const tCaseInsensitiveWString& cjcChannel,
                             tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIThrmcplChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{thermocoupleType},
                  std::int32_t{cjcSource}, cjcValue, &cjcChannel},
                 kNoScale, 0, created, status);
}

// The thermocouple type is missing from the signature, yet its place has to be filled, or source,
// value and channel would each move down one number. kTerminalConfigurationDefault serves as an
// integer placeholder at 7, whose entry is skipped for a data sheet.
void MAPICreateTEDSAIThrmcplChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names, double minimum, double maximum,
                                 tTemperatureUnits units, tCJCSource cjcSource, double cjcValue,
                                 const tCaseInsensitiveWString& cjcChannel, tNameList& created,
                                 tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIThrmcplChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{kTerminalConfigurationDefault},
                  std::int32_t{cjcSource}, cjcValue, &cjcChannel},
                 kNoScale, 1, created, status);
}

// The nominal resistance r0 comes last, number 11, apart from the RTD type at 7. Both describe the
// sensor itself, and both are what the TEDS twin leaves out.
void MAPICreateAIRTDChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                         const tCaseInsensitiveWString& names, double minimum, double maximum,
                         tTemperatureUnits units, tRTDType rtdType,
                         tResistanceConfiguration resistanceConfiguration, tExcitationSource excitationSource,
                         double excitationValue, double r0, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIRTDChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{rtdType},
                  std::int32_t{resistanceConfiguration}, std::int32_t{excitationSource}, excitationValue, r0},
                 kNoScale, 0, created, status);
}

// Two placeholders of different types: an integer at 7 for the RTD type and kNotGiven at 11 for
// the resistance. The second is the final value, but the list is kept at full length so that it
// matches the table.
void MAPICreateTEDSAIRTDChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names, double minimum, double maximum,
                             tTemperatureUnits units, tResistanceConfiguration resistanceConfiguration,
                             tExcitationSource excitationSource, double excitationValue, tNameList& created,
                             tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(
      task, physicalChannels, names, kAIRTDChan,
      {minimum, maximum, std::int32_t{units}, std::int32_t{kTerminalConfigurationDefault},
       std::int32_t{resistanceConfiguration}, std::int32_t{excitationSource}, excitationValue, kNotGiven},
      kNoScale, 1, created, status);
}

// Nine values, 4 to 12. There is no argument for the excitation kind, which the table fixes to
// current; the excitation value is therefore the value of a current.
void MAPICreateAIThrmstrChanIex(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tTemperatureUnits units, tResistanceConfiguration resistanceConfiguration,
                                tExcitationSource excitationSource, double excitationValue, double a,
                                double b, double c, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIThrmstrChanIex,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{resistanceConfiguration},
                  std::int32_t{excitationSource}, excitationValue, a, b, c},
                 kNoScale, 0, created, status);
}

// kNotGiven stands in for the coefficients at 10, 11 and 12. All three entries are flagged for the
// data sheet, so no NaN reaches an attribute.
void MAPICreateTEDSAIThrmstrChanIex(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                    const tCaseInsensitiveWString& names, double minimum, double maximum,
                                    tTemperatureUnits units, tResistanceConfiguration resistanceConfiguration,
                                    tExcitationSource excitationSource, double excitationValue,
                                    tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIThrmstrChanIex,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{resistanceConfiguration},
                  std::int32_t{excitationSource}, excitationValue, kNotGiven, kNotGiven, kNotGiven},
                 kNoScale, 1, created, status);
}

// Adds r1 as number 13 after the coefficients. It goes to the thermistor reference resistance, and
// the excitation value is that of a voltage, as fixed in the table.
void MAPICreateAIThrmstrChanVex(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tTemperatureUnits units, tResistanceConfiguration resistanceConfiguration,
                                tExcitationSource excitationSource, double excitationValue, double a,
                                double b, double c, double r1, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIThrmstrChanVex,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{resistanceConfiguration},
                  std::int32_t{excitationSource}, excitationValue, a, b, c, r1},
                 kNoScale, 0, created, status);
}

// Here the three placeholders are needed for position as well: r1 must stay number 13, because its
// entry is written even with a data sheet. Without them r1 would be read as the first coefficient,
// and its own number would have no value.
void MAPICreateTEDSAIThrmstrChanVex(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                    const tCaseInsensitiveWString& names, double minimum, double maximum,
                                    tTemperatureUnits units, tResistanceConfiguration resistanceConfiguration,
                                    tExcitationSource excitationSource, double excitationValue, double r1,
                                    tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIThrmstrChanVex,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{resistanceConfiguration},
                  std::int32_t{excitationSource}, excitationValue, kNotGiven, kNotGiven, kNotGiven, r1},
                 kNoScale, 1, created, status);
}

// The threshold is number 7 and the hysteresis 8. Both are doubles next to each other, so swapping
// them would still compile and write each to the other's attribute.
void MAPICreateAIFreqVoltageChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names, double minimum, double maximum,
                                 tFrequencyUnits units, double thresholdLevel, double hysteresis,
                                 const tCaseInsensitiveWString& customScale, tNameList& created,
                                 tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIFreqVoltageChan,
                 {minimum, maximum, std::int32_t{units}, thresholdLevel, hysteresis}, customScale, 0, created,
                 status);
}

// The wiring is number 7 and the excitation 8 and 9, as in the thermistor kinds, but unlike those
// this function accepts a custom scale.
void MAPICreateAIResistanceChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tResistanceUnits units, tResistanceConfiguration resistanceConfiguration,
                                tExcitationSource excitationSource, double excitationValue,
                                const tCaseInsensitiveWString& customScale, tNameList& created,
                                tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIResistanceChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{resistanceConfiguration},
                  std::int32_t{excitationSource}, excitationValue},
                 customScale, 0, created, status);
}

// Passes the caller's wiring and excitation in full, because the resistance table has no entry
// that gives way to a data sheet.
void MAPICreateTEDSAIResistanceChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                    const tCaseInsensitiveWString& names, double minimum, double maximum,
                                    tResistanceUnits units, tResistanceConfiguration resistanceConfiguration,
                                    tExcitationSource excitationSource, double excitationValue,
                                    const tCaseInsensitiveWString& customScale, tNameList& created,
                                    tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIResistanceChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{resistanceConfiguration},
                  std::int32_t{excitationSource}, excitationValue},
                 customScale, 1, created, status);
}

// The scaling flag is wrapped as std::uint32_t, which keeps it unsigned in a list whose other
// integers are std::int32_t. It is number 11, the last of eight values.
void MAPICreateAIVoltageChanWithExcit(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    tTerminalConfiguration terminalConfiguration, double minimum, double maximum, tVoltageUnits units,
    tBridgeConfiguration bridgeConfiguration, tExcitationSource excitationSource, double excitationValue,
    std::uint32_t useExcitationForScaling, const tCaseInsensitiveWString& customScale, tNameList& created,
    tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIVoltageChanWithExcit,
                 {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units},
                  std::int32_t{bridgeConfiguration}, std::int32_t{excitationSource}, excitationValue,
                  std::uint32_t{useExcitationForScaling}},
                 customScale, 0, created, status);
}

// Bridge configuration and scaling flag are not arguments, so 8 gets the integer placeholder and
// 11 a zero. The zero does not switch scaling off: its entry is flagged for the data sheet and is
// not written.
void MAPICreateTEDSAIVoltageChanWithExcit(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                          const tCaseInsensitiveWString& names,
                                          tTerminalConfiguration terminalConfiguration, double minimum,
                                          double maximum, tVoltageUnits units,
                                          tExcitationSource excitationSource, double excitationValue,
                                          const tCaseInsensitiveWString& customScale, tNameList& created,
                                          tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  // The explicit std::uint32_t{0} matters, since a bare 0 is an int and would not have the type
  // the plain function passes in the same place.
  createChannels(task, physicalChannels, names, kAIVoltageChanWithExcit,
                 {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units},
                  std::int32_t{kTerminalConfigurationDefault}, std::int32_t{excitationSource},
                  excitationValue, std::uint32_t{0}},
                 customScale, 1, created, status);
}

// Eleven values, 4 to 14, seven of them doubles beyond the range ends and units. The compiler
// cannot catch a swap among them, so a change has to be checked against the table: gage factor 8,
// initial voltage 9, Poisson ratio 12, gage resistance 13, lead resistance 14.
void MAPICreateAIStrainGageChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tStrainUnits units, tStrainGageBridgeType bridgeType, double gageFactor,
                                double initialBridgeVoltage, tExcitationSource excitationSource,
                                double excitationValue, double poissonRatio, double nominalGageResistance,
                                double leadResistance, const tCaseInsensitiveWString& customScale,
                                tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(
      task, physicalChannels, names, kAIStrainGageChan,
      {minimum, maximum, std::int32_t{units}, std::int32_t{bridgeType}, gageFactor, initialBridgeVoltage,
       std::int32_t{excitationSource}, excitationValue, poissonRatio, nominalGageResistance, leadResistance},
      customScale, 0, created, status);
}

// Gage factor and initial bridge voltage remain arguments because their entries are not flagged.
// Bridge type, Poisson ratio, gage resistance and lead resistance, numbers 7 and 12 to 14, are
// placeholders.
void MAPICreateTEDSAIStrainGageChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                    const tCaseInsensitiveWString& names, double minimum, double maximum,
                                    tStrainUnits units, double gageFactor, double initialBridgeVoltage,
                                    tExcitationSource excitationSource, double excitationValue,
                                    const tCaseInsensitiveWString& customScale, tNameList& created,
                                    tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIStrainGageChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{kTerminalConfigurationDefault},
                  gageFactor, initialBridgeVoltage, std::int32_t{excitationSource}, excitationValue,
                  kNotGiven, kNotGiven, kNotGiven},
                 customScale, 1, created, status);
}

// The scale is given as two points, with the electrical pair and its units at 11 to 13 and the
// physical pair and its units at 14 to 16. For instance 0 and 2 electrical with 0 and 100 physical
// puts 1 electrical at 50, by the usual straight line through both points.
void MAPICreateAIForceBridgeTwoPointLinChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tForceUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    double firstElectricalValue, double secondElectricalValue, tBridgeElectricalUnits electricalUnits,
    double firstPhysicalValue, double secondPhysicalValue, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIForceBridgeTwoPointLinChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{bridgeConfiguration},
                  std::int32_t{excitationSource}, excitationValue, nominalBridgeResistance,
                  firstElectricalValue, secondElectricalValue, std::int32_t{electricalUnits},
                  firstPhysicalValue, secondPhysicalValue, std::int32_t{physicalUnits}},
                 customScale, 0, created, status);
}

// Covers TEDS force bridges whatever scale the data sheet holds, by using the two-point kind with
// its whole scale part skipped, the constant scale type included. Only range, units and excitation
// come from the caller.
void MAPICreateTEDSAIForceBridgeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                     const tCaseInsensitiveWString& names, double minimum, double maximum,
                                     tForceUnits units, tExcitationSource excitationSource,
                                     double excitationValue, const tCaseInsensitiveWString& customScale,
                                     tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  // Eight placeholders hold the places 7 and 10 to 16: the integer default where the table expects
  // an enumeration, kNotGiven where it expects a double. With the first one missing, the
  // excitation source would be taken as the bridge configuration.
  createChannels(task, physicalChannels, names, kAIForceBridgeTwoPointLinChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{kTerminalConfigurationDefault},
                  std::int32_t{excitationSource}, excitationValue, kNotGiven, kNotGiven, kNotGiven,
                  std::int32_t{kTerminalConfigurationDefault}, kNotGiven, kNotGiven,
                  std::int32_t{kTerminalConfigurationDefault}},
                 customScale, 1, created, status);
}

// The value arrays are passed by address, with the units of each array right behind it. Entry i of
// one array belongs to entry i of the other; their lengths are not compared here.
void MAPICreateAIForceBridgeTableChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tForceUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    const std::vector<double>& electricalValues, tBridgeElectricalUnits electricalUnits,
    const std::vector<double>& physicalValues, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIForceBridgeTableChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{bridgeConfiguration},
                  std::int32_t{excitationSource}, excitationValue, nominalBridgeResistance, &electricalValues,
                  std::int32_t{electricalUnits}, &physicalValues, std::int32_t{physicalUnits}},
                 customScale, 0, created, status);
}

// Both arrays come first and both units after them, unlike the table variant, where arrays and
// units alternate. Swapping forward and reverse coefficients would compile, as both are pointers
// to the same vector type.
void MAPICreateAIForceBridgePolynomialChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tForceUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    const std::vector<double>& forwardCoefficients, const std::vector<double>& reverseCoefficients,
    tBridgeElectricalUnits electricalUnits, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(
      task, physicalChannels, names, kAIForceBridgePolynomialChan,
      {minimum, maximum, std::int32_t{units}, std::int32_t{bridgeConfiguration},
       std::int32_t{excitationSource}, excitationValue, nominalBridgeResistance, &forwardCoefficients,
       &reverseCoefficients, std::int32_t{electricalUnits}, std::int32_t{physicalUnits}},
      customScale, 0, created, status);
}

// Thirteen values in the same order as for force. The units type is the only change in the
// signature, and the kind sends it to the pressure attribute.
void MAPICreateAIPressureBridgeTwoPointLinChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tPressureUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    double firstElectricalValue, double secondElectricalValue, tBridgeElectricalUnits electricalUnits,
    double firstPhysicalValue, double secondPhysicalValue, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIPressureBridgeTwoPointLinChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{bridgeConfiguration},
                  std::int32_t{excitationSource}, excitationValue, nominalBridgeResistance,
                  firstElectricalValue, secondElectricalValue, std::int32_t{electricalUnits},
                  firstPhysicalValue, secondPhysicalValue, std::int32_t{physicalUnits}},
                 customScale, 0, created, status);
}

// Relies on the same scheme as the force twin: caller values at 4 to 6, 8 and 9, placeholders in
// between and behind. A new entry in the shared two-point part would need a new place in all three
// bridge twins.
void MAPICreateTEDSAIPressureBridgeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                        const tCaseInsensitiveWString& names, double minimum, double maximum,
                                        tPressureUnits units, tExcitationSource excitationSource,
                                        double excitationValue, const tCaseInsensitiveWString& customScale,
                                        tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIPressureBridgeTwoPointLinChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{kTerminalConfigurationDefault},
                  std::int32_t{excitationSource}, excitationValue, kNotGiven, kNotGiven, kNotGiven,
                  std::int32_t{kTerminalConfigurationDefault}, kNotGiven, kNotGiven,
                  std::int32_t{kTerminalConfigurationDefault}},
                 customScale, 1, created, status);
}

// Electrical values are number 11 and physical values 13. The pointers stay valid because the
// vectors belong to the caller and createChannels is done with the call before this function
// returns.
void MAPICreateAIPressureBridgeTableChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tPressureUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    const std::vector<double>& electricalValues, tBridgeElectricalUnits electricalUnits,
    const std::vector<double>& physicalValues, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIPressureBridgeTableChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{bridgeConfiguration},
                  std::int32_t{excitationSource}, excitationValue, nominalBridgeResistance, &electricalValues,
                  std::int32_t{electricalUnits}, &physicalValues, std::int32_t{physicalUnits}},
                 customScale, 0, created, status);
}

// Electrical and physical units, 13 and 14, are both wrapped as std::int32_t, so their distinct
// parameter types no longer protect the order once they are in the list.
void MAPICreateAIPressureBridgePolynomialChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tPressureUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    const std::vector<double>& forwardCoefficients, const std::vector<double>& reverseCoefficients,
    tBridgeElectricalUnits electricalUnits, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(
      task, physicalChannels, names, kAIPressureBridgePolynomialChan,
      {minimum, maximum, std::int32_t{units}, std::int32_t{bridgeConfiguration},
       std::int32_t{excitationSource}, excitationValue, nominalBridgeResistance, &forwardCoefficients,
       &reverseCoefficients, std::int32_t{electricalUnits}, std::int32_t{physicalUnits}},
      customScale, 0, created, status);
}

// Resistance, number 10, belongs to the bridge and not to the scale, although it sits directly
// before the first scale point in a run of three doubles.
void MAPICreateAITorqueBridgeTwoPointLinChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tTorqueUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    double firstElectricalValue, double secondElectricalValue, tBridgeElectricalUnits electricalUnits,
    double firstPhysicalValue, double secondPhysicalValue, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAITorqueBridgeTwoPointLinChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{bridgeConfiguration},
                  std::int32_t{excitationSource}, excitationValue, nominalBridgeResistance,
                  firstElectricalValue, secondElectricalValue, std::int32_t{electricalUnits},
                  firstPhysicalValue, secondPhysicalValue, std::int32_t{physicalUnits}},
                 customScale, 0, created, status);
}

// There is one TEDS function per bridge quantity and not one per scale type, since the scale is
// the part that the data sheet supplies.
void MAPICreateTEDSAITorqueBridgeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                      const tCaseInsensitiveWString& names, double minimum, double maximum,
                                      tTorqueUnits units, tExcitationSource excitationSource,
                                      double excitationValue, const tCaseInsensitiveWString& customScale,
                                      tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  // The three leading placeholders after the excitation stand for resistance and electrical pair,
  // the two later ones for the physical pair; each pair is followed by an integer for its units.
  createChannels(task, physicalChannels, names, kAITorqueBridgeTwoPointLinChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{kTerminalConfigurationDefault},
                  std::int32_t{excitationSource}, excitationValue, kNotGiven, kNotGiven, kNotGiven,
                  std::int32_t{kTerminalConfigurationDefault}, kNotGiven, kNotGiven,
                  std::int32_t{kTerminalConfigurationDefault}},
                 customScale, 1, created, status);
}

// The scale type is not passed: choosing kAITorqueBridgeTableChan is what selects table scaling.
// The same list with the polynomial kind would put units where an array is expected.
void MAPICreateAITorqueBridgeTableChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tTorqueUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    const std::vector<double>& electricalValues, tBridgeElectricalUnits electricalUnits,
    const std::vector<double>& physicalValues, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAITorqueBridgeTableChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{bridgeConfiguration},
                  std::int32_t{excitationSource}, excitationValue, nominalBridgeResistance, &electricalValues,
                  std::int32_t{electricalUnits}, &physicalValues, std::int32_t{physicalUnits}},
                 customScale, 0, created, status);
}

// Number 11 takes the forward and 12 the reverse coefficients. Neither array is checked for being
// empty or for agreeing with the other before it is passed on.
void MAPICreateAITorqueBridgePolynomialChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tTorqueUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    const std::vector<double>& forwardCoefficients, const std::vector<double>& reverseCoefficients,
    tBridgeElectricalUnits electricalUnits, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(
      task, physicalChannels, names, kAITorqueBridgePolynomialChan,
      {minimum, maximum, std::int32_t{units}, std::int32_t{bridgeConfiguration},
       std::int32_t{excitationSource}, excitationValue, nominalBridgeResistance, &forwardCoefficients,
       &reverseCoefficients, std::int32_t{electricalUnits}, std::int32_t{physicalUnits}},
      customScale, 0, created, status);
}

// For a bridge without a physical quantity: the list stops at the resistance, number 10, because
// the kind fixes the scale type to none. Any further scaling comes from customScale.
void MAPICreateAIBridgeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                            const tCaseInsensitiveWString& names, double minimum, double maximum,
                            tBridgeUnits units, tBridgeConfiguration bridgeConfiguration,
                            tExcitationSource excitationSource, double excitationValue,
                            double nominalBridgeResistance, const tCaseInsensitiveWString& customScale,
                            tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIBridgeChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{bridgeConfiguration},
                  std::int32_t{excitationSource}, excitationValue, nominalBridgeResistance},
                 customScale, 0, created, status);
}

// Two placeholders, bridge configuration at 7 and resistance at 10. The excitation between them is
// still the caller's, so the first placeholder cannot simply be dropped.
void MAPICreateTEDSAIBridgeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tBridgeUnits units, tExcitationSource excitationSource,
                                double excitationValue, const tCaseInsensitiveWString& customScale,
                                tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIBridgeChan,
                 {minimum, maximum, std::int32_t{units}, std::int32_t{kTerminalConfigurationDefault},
                  std::int32_t{excitationSource}, excitationValue, kNotGiven},
                 customScale, 1, created, status);
}

// Takes no range and no custom scale; the brace list holds the units alone, as number 4.
void MAPICreateAITempBuiltInSensorChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                       const tCaseInsensitiveWString& names, tTemperatureUnits units,
                                       tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAITempBuiltInSensorChan, {std::int32_t{units}}, kNoScale, 0,
                 created, status);
}

// The units entry is written in both cases, so the data sheet flag is the only thing that differs
// from the plain function.
void MAPICreateTEDSAITempBuiltInSensorChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                           const tCaseInsensitiveWString& names, tTemperatureUnits units,
                                           tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAITempBuiltInSensorChan, {std::int32_t{units}}, kNoScale, 1,
                 created, status);
}

// The excitation is described by source, value, frequency and wire mode, 9 to 12. Its waveform and
// kind are absent from the signature because the table sets them to alternating voltage.
void MAPICreateAIPosLVDTChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names, double minimum, double maximum,
                             tLengthUnits units, double sensitivity, tLVDTSensitivityUnits sensitivityUnits,
                             tExcitationSource excitationSource, double excitationValue,
                             double excitationFrequency, tACExcitWireMode wireMode,
                             const tCaseInsensitiveWString& customScale, tNameList& created,
                             tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(
      task, physicalChannels, names, kAIPosLVDTChan,
      {minimum, maximum, std::int32_t{units}, sensitivity, std::int32_t{sensitivityUnits},
       std::int32_t{excitationSource}, excitationValue, excitationFrequency, std::int32_t{wireMode}},
      customScale, 0, created, status);
}

// Sensitivity and its units are replaced at 7 and 8 by a double and an integer placeholder, which
// keeps the four excitation values at 9 to 12, where their unflagged entries read them.
void MAPICreateTEDSAIPosLVDTChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names, double minimum, double maximum,
                                 tLengthUnits units, tExcitationSource excitationSource,
                                 double excitationValue, double excitationFrequency,
                                 tACExcitWireMode wireMode, const tCaseInsensitiveWString& customScale,
                                 tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(
      task, physicalChannels, names, kAIPosLVDTChan,
      {minimum, maximum, std::int32_t{units}, kNotGiven, std::int32_t{kTerminalConfigurationDefault},
       std::int32_t{excitationSource}, excitationValue, excitationFrequency, std::int32_t{wireMode}},
      customScale, 1, created, status);
}

// Same argument order as for the LVDT with angle units first. The sensitivity units have a type of
// their own, so a mix-up is caught in the signature but not in the list, where both become
// std::int32_t.
void MAPICreateAIPosRVDTChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names, double minimum, double maximum,
                             tAngleUnits units, double sensitivity, tRVDTSensitivityUnits sensitivityUnits,
                             tExcitationSource excitationSource, double excitationValue,
                             double excitationFrequency, tACExcitWireMode wireMode,
                             const tCaseInsensitiveWString& customScale, tNameList& created,
                             tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(
      task, physicalChannels, names, kAIPosRVDTChan,
      {minimum, maximum, std::int32_t{units}, sensitivity, std::int32_t{sensitivityUnits},
       std::int32_t{excitationSource}, excitationValue, excitationFrequency, std::int32_t{wireMode}},
      customScale, 0, created, status);
}

// The data sheet supplies only how strongly the sensor responds, not how it is driven: range,
// angle units and all excitation values must still be given.
void MAPICreateTEDSAIPosRVDTChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names, double minimum, double maximum,
                                 tAngleUnits units, tExcitationSource excitationSource,
                                 double excitationValue, double excitationFrequency,
                                 tACExcitWireMode wireMode, const tCaseInsensitiveWString& customScale,
                                 tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(
      task, physicalChannels, names, kAIPosRVDTChan,
      {minimum, maximum, std::int32_t{units}, kNotGiven, std::int32_t{kTerminalConfigurationDefault},
       std::int32_t{excitationSource}, excitationValue, excitationFrequency, std::int32_t{wireMode}},
      customScale, 1, created, status);
}

// Takes no excitation arguments, so the five values end at the sensitivity units, number 8. Length
// units are shared in type with the LVDT but stored under an eddy current attribute.
void MAPICreateAIPosEddyCurrProxProbeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                          const tCaseInsensitiveWString& names, double minimum,
                                          double maximum, tLengthUnits units, double sensitivity,
                                          tEddyCurrentProxProbeSensitivityUnits sensitivityUnits,
                                          const tCaseInsensitiveWString& customScale, tNameList& created,
                                          tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIPosEddyCurrProxProbeChan,
                 {minimum, maximum, std::int32_t{units}, sensitivity, std::int32_t{sensitivityUnits}},
                 customScale, 0, created, status);
}

// Eight values, 4 to 11. The excitation value is that of a current, because the kind fixes the
// excitation kind to current; the voltage-excited sensor has its own function.
void MAPICreateAIAccelChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                           const tCaseInsensitiveWString& names, tTerminalConfiguration terminalConfiguration,
                           double minimum, double maximum, tAccelUnits units, double sensitivity,
                           tAccelSensitivityUnits sensitivityUnits, tExcitationSource excitationSource,
                           double excitationValue, const tCaseInsensitiveWString& customScale,
                           tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIAccelChan,
                 {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units}, sensitivity,
                  std::int32_t{sensitivityUnits}, std::int32_t{excitationSource}, excitationValue},
                 customScale, 0, created, status);
}

// Placeholders at 8 and 9 sit in the middle of the list and keep source and excitation value at 10
// and 11. The terminal configuration is still honoured, and -1 still leaves it to the device.
void MAPICreateTEDSAIAccelChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                               const tCaseInsensitiveWString& names,
                               tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                               tAccelUnits units, tExcitationSource excitationSource, double excitationValue,
                               const tCaseInsensitiveWString& customScale, tNameList& created,
                               tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(
      task, physicalChannels, names, kAIAccelChan,
      {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units}, kNotGiven,
       std::int32_t{kTerminalConfigurationDefault}, std::int32_t{excitationSource}, excitationValue},
      customScale, 1, created, status);
}

// Lines up its values like the acceleration function, but the sensitivity always comes from the
// caller, as there is no TEDS twin.
void MAPICreateAIVelocityIEPEChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                  const tCaseInsensitiveWString& names,
                                  tTerminalConfiguration terminalConfiguration, double minimum,
                                  double maximum, tVelocityUnits units, double sensitivity,
                                  tVelocityIEPESensorSensitivityUnits sensitivityUnits,
                                  tExcitationSource excitationSource, double excitationValue,
                                  const tCaseInsensitiveWString& customScale, tNameList& created,
                                  tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIVelocityIEPEChan,
                 {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units}, sensitivity,
                  std::int32_t{sensitivityUnits}, std::int32_t{excitationSource}, excitationValue},
                 customScale, 0, created, status);
}

// Measures force with a sensor under current excitation and not with a bridge, so there is a
// terminal configuration and a sensitivity in place of bridge configuration and scale.
void MAPICreateAIForceIEPEChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                               const tCaseInsensitiveWString& names,
                               tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                               tForceUnits units, double sensitivity,
                               tForceIEPESensorSensitivityUnits sensitivityUnits,
                               tExcitationSource excitationSource, double excitationValue,
                               const tCaseInsensitiveWString& customScale, tNameList& created,
                               tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIForceIEPEChan,
                 {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units}, sensitivity,
                  std::int32_t{sensitivityUnits}, std::int32_t{excitationSource}, excitationValue},
                 customScale, 0, created, status);
}

// Separate from the TEDS force bridge function because the values left out differ: here just
// sensitivity and its units, at 8 and 9.
void MAPICreateTEDSAIForceIEPEChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                   const tCaseInsensitiveWString& names,
                                   tTerminalConfiguration terminalConfiguration, double minimum,
                                   double maximum, tForceUnits units, tExcitationSource excitationSource,
                                   double excitationValue, const tCaseInsensitiveWString& customScale,
                                   tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(
      task, physicalChannels, names, kAIForceIEPEChan,
      {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units}, kNotGiven,
       std::int32_t{kTerminalConfigurationDefault}, std::int32_t{excitationSource}, excitationValue},
      customScale, 1, created, status);
}

// The second value is already the units, since there is no range. Sensitivity, 6, and maximum
// level, 7, are neighbouring doubles, and only the first can come from a data sheet. The
// sensitivity has no units argument.
void MAPICreateAIMicrophoneChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names,
                                tTerminalConfiguration terminalConfiguration, tSoundPressureUnits units,
                                double sensitivity, double maximumSoundPressureLevel,
                                tExcitationSource excitationSource, double excitationValue,
                                const tCaseInsensitiveWString& customScale, tNameList& created,
                                tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIMicrophoneChan,
                 {std::int32_t{terminalConfiguration}, std::int32_t{units}, sensitivity,
                  maximumSoundPressureLevel, std::int32_t{excitationSource}, excitationValue},
                 customScale, 0, created, status);
}

// A single placeholder, kNotGiven at 6. It keeps the maximum level at 7; without it the level
// would land on the skipped sensitivity entry and be lost.
void MAPICreateTEDSAIMicrophoneChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                    const tCaseInsensitiveWString& names,
                                    tTerminalConfiguration terminalConfiguration, tSoundPressureUnits units,
                                    double maximumSoundPressureLevel, tExcitationSource excitationSource,
                                    double excitationValue, const tCaseInsensitiveWString& customScale,
                                    tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIMicrophoneChan,
                 {std::int32_t{terminalConfiguration}, std::int32_t{units}, kNotGiven,
                  maximumSoundPressureLevel, std::int32_t{excitationSource}, excitationValue},
                 customScale, 1, created, status);
}

// Nine values, ending with the unsigned scaling flag at 12. Sensitivity units share their type
// with the current-excited acceleration function but are stored under the DC attribute.
void MAPICreateAIAccel4WireDCVoltageChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    tTerminalConfiguration terminalConfiguration, double minimum, double maximum, tAccelUnits units,
    double sensitivity, tAccelSensitivityUnits sensitivityUnits, tExcitationSource excitationSource,
    double excitationValue, std::uint32_t useExcitationForScaling, const tCaseInsensitiveWString& customScale,
    tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIAccel4WireDCVoltageChan,
                 {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units}, sensitivity,
                  std::int32_t{sensitivityUnits}, std::int32_t{excitationSource}, excitationValue,
                  std::uint32_t{useExcitationForScaling}},
                 customScale, 0, created, status);
}

// Six values, 4 to 9, without excitation. The sensitivity units have their own type, so the units
// of the other acceleration functions cannot be passed by name here.
void MAPICreateAIAccelChargeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names,
                                 tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                                 tAccelUnits units, double sensitivity,
                                 tAccelChargeSensitivityUnits sensitivityUnits,
                                 const tCaseInsensitiveWString& customScale, tNameList& created,
                                 tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIAccelChargeChan,
                 {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units}, sensitivity,
                  std::int32_t{sensitivityUnits}},
                 customScale, 0, created, status);
}

// Reports charge itself, so there is no sensitivity: the list ends with the units at number 7.
// Conversion to another quantity is left to customScale.
void MAPICreateAIChargeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                            const tCaseInsensitiveWString& names,
                            tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                            tChargeUnits units, const tCaseInsensitiveWString& customScale,
                            tNameList& created, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  createChannels(task, physicalChannels, names, kAIChargeChan,
                 {std::int32_t{terminalConfiguration}, minimum, maximum, std::int32_t{units}}, customScale, 0,
                 created, status);
}

}  // namespace nQWMSAI100
