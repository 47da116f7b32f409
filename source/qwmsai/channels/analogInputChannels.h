/*
 * Declares free functions that turn a channel string and a set of sensor settings into
 * analog-input channels on a task. They return void, so results come back through two references:
 * the names of the new channels in the list and the outcome in the status. A run of calls can
 * therefore share one list and one status and be checked once at the end. The signatures follow
 * one order: where and under which names, then the range and units, then sensor, wiring and
 * excitation, then a scale, and last the two outputs. Many settings are plain doubles side by
 * side, so a swapped pair still compiles.
 */
#pragma once

/// The measurement interface's functions that add analog-input channels, one per measurement type, and
/// their twins for sensors with a data sheet (TEDS). Each takes the task, the physical channels (a
/// channel string with colon ranges), the names to give (empty: "Dev1/ai0" and so on), the settings of its
/// type in the order of the type's arguments, a custom scale name where the type takes one, the list that
/// the names of the new channels are appended to, and the status. A terminal configuration or shunt
/// location of -1 leaves the device's choice. When anything fails, the channels of the call are removed
/// again and the first error is returned. A twin writes what its data sheet does not give, marks the
/// channels as made from a data sheet and scales them by it. Nothing is done when the status already holds
/// an error; one task is used by one thread at a time.

#include <cstdint>
#include <vector>

#include "qwmsai/channels/channelEnumerations.h"
#include "qwmsai/channels/createChannel.h"

namespace nQWMSAI100 {

/// Writes the cold-junction source and the cold-junction channel on the channels.
void MAPISetCJCParameters(tTask* task, const tNameList& channels, tCJCSource source,
                          const tCaseInsensitiveWString& channel, tStatus2& status);

// This is the basic shape that the other signatures extend. With physical channels "Dev1/ai0:1"
// and empty names, the call adds two channels with the same settings and appends "Dev1/ai0" and
// "Dev1/ai1" to the list. Names that an earlier call left in the list stay in front, so pass an
// empty list to see only the channels of this call.
void MAPICreateAIVoltageChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names,
                             tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                             tVoltageUnits units, const tCaseInsensitiveWString& customScale,
                             tNameList& created, tStatus2& status);
// Current is read as the voltage across a shunt resistor, so the shunt's location and value come
// between the units and the scale. By Ohm's law a 250 ohm shunt turns 20 mA into 5 V, and a wrong
// value shifts every reading by the same factor. The location can be left to the device with -1;
// the value is a plain double that must be passed in each call.
void MAPICreateAICurrentChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names,
                             tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                             tCurrentUnits units, tCurrentShuntResistorLocation shuntLocation,
                             double shuntValue, const tCaseInsensitiveWString& customScale,
                             tNameList& created, tStatus2& status);
// Takes exactly the same argument types as MAPICreateAIVoltageChan, including the voltage units,
// so calling one in place of the other compiles and only the measurement differs. An RMS value is
// never negative: a sine with a 10 V peak reads about 7.07 V here, which matters when choosing the
// range. There is no data-sheet twin in this header.
void MAPICreateAIVoltageRMSChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names,
                                tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                                tVoltageUnits units, const tCaseInsensitiveWString& customScale,
                                tNameList& created, tStatus2& status);
// Has the argument list of MAPICreateAICurrentChan, shunt included, and the same risk of mixing up
// the two, since the compiler sees no difference. A sine of 20 mA peak has an RMS value of about
// 14.1 mA. This header declares no data-sheet twin for it.
void MAPICreateAICurrentRMSChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names,
                                tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                                tCurrentUnits units, tCurrentShuntResistorLocation shuntLocation,
                                double shuntValue, const tCaseInsensitiveWString& customScale,
                                tNameList& created, tStatus2& status);
// A thermocouple only senses the difference between its two ends, so the temperature of the cold
// junction has to come from somewhere: that is what the three cjc arguments describe. Both the
// value and the channel are passed whatever the source is. The string before the list is the
// cold-junction channel, not a custom scale; this type takes no scale and no terminal
// configuration, so a scale name put there by habit would be taken as a channel.
void MAPICreateAIThrmcplChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names, double minimum, double maximum,
                             tTemperatureUnits units, tThermocoupleType thermocoupleType,
                             tCJCSource cjcSource, double cjcValue, const tCaseInsensitiveWString& cjcChannel,
                             tNameList& created, tStatus2& status);
// The excitation value and r0 are neighbouring doubles, so exchanging them compiles. As with the
// thermocouple there is no custom scale, and the temperature units are the only choice of output.
// The sensor is resistive, which is why a resistance configuration and an excitation are needed to
// read it at all.
void MAPICreateAIRTDChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                         const tCaseInsensitiveWString& names, double minimum, double maximum,
                         tTemperatureUnits units, tRTDType rtdType,
                         tResistanceConfiguration resistanceConfiguration, tExcitationSource excitationSource,
                         double excitationValue, double r0, tNameList& created, tStatus2& status);
// The excitation value, a, b and c are four doubles in a row, and the compiler cannot tell when
// their order is wrong. This form has no r1; MAPICreateAIThrmstrChanVex takes the same arguments
// plus that one, so changing from one form to the other means changing the argument count as well
// as the name.
void MAPICreateAIThrmstrChanIex(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tTemperatureUnits units, tResistanceConfiguration resistanceConfiguration,
                                tExcitationSource excitationSource, double excitationValue, double a,
                                double b, double c, tNameList& created, tStatus2& status);
// Here r1 comes after c and directly before the list, which makes five doubles in a row from the
// excitation value on. The data-sheet twin drops a, b and c but still asks for r1.
void MAPICreateAIThrmstrChanVex(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tTemperatureUnits units, tResistanceConfiguration resistanceConfiguration,
                                tExcitationSource excitationSource, double excitationValue, double a,
                                double b, double c, double r1, tNameList& created, tStatus2& status);
// The input is a voltage but the units are those of frequency, so the result is a rate of
// crossings and not a level. The threshold and the hysteresis are neighbouring doubles with that
// order. Hysteresis keeps noise around the threshold from counting as extra crossings: with none,
// a slow edge with a small ripple can cross several times and read too high.
void MAPICreateAIFreqVoltageChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names, double minimum, double maximum,
                                 tFrequencyUnits units, double thresholdLevel, double hysteresis,
                                 const tCaseInsensitiveWString& customScale, tNameList& created,
                                 tStatus2& status);
// Uses the same wiring and excitation arguments as the RTD and thermistor forms but returns the
// resistance itself, and it does take a custom scale. That makes it the way to a resistive sensor
// whose curve the temperature forms do not cover. Its data-sheet twin has an identical argument
// list.
void MAPICreateAIResistanceChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tResistanceUnits units, tResistanceConfiguration resistanceConfiguration,
                                tExcitationSource excitationSource, double excitationValue,
                                const tCaseInsensitiveWString& customScale, tNameList& created,
                                tStatus2& status);
// Extends the plain voltage form with a bridge configuration and an excitation. The flag for
// scaling by the excitation is a 32-bit integer, not a bool, and it follows the excitation value:
// C++ converts silently between the two types, so passing 1 and 2.5 in the wrong order compiles
// and turns 2.5 into 2.
void MAPICreateAIVoltageChanWithExcit(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    tTerminalConfiguration terminalConfiguration, double minimum, double maximum, tVoltageUnits units,
    tBridgeConfiguration bridgeConfiguration, tExcitationSource excitationSource, double excitationValue,
    std::uint32_t useExcitationForScaling, const tCaseInsensitiveWString& customScale, tNameList& created,
    tStatus2& status);
// The bridge type has its own enumeration here, not the tBridgeConfiguration that the other bridge
// functions use. The doubles come in two runs: gage factor and initial bridge voltage before the
// excitation source, then excitation value, Poisson ratio, nominal gage resistance and lead
// resistance after it. The gage factor divides into the strain, since it is the relative
// resistance change per unit of strain: with a factor of 2, a change of 0.001 means a strain of
// 0.0005.
void MAPICreateAIStrainGageChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tStrainUnits units, tStrainGageBridgeType bridgeType, double gageFactor,
                                double initialBridgeVoltage, tExcitationSource excitationSource,
                                double excitationValue, double poissonRatio, double nominalGageResistance,
                                double leadResistance, const tCaseInsensitiveWString& customScale,
                                tNameList& created, tStatus2& status);
// The scaling is a straight line through two points, but the arguments are grouped by axis and not
// by point: both electrical values, their units, both physical values, their units. For a cell
// that gives 0 at no load and 2 at a load of 100, pass 0 and 2, then 0 and 100; a reading of 1
// then means 50. The two electrical values must differ, or they define no line.
void MAPICreateAIForceBridgeTwoPointLinChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tForceUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    double firstElectricalValue, double secondElectricalValue, tBridgeElectricalUnits electricalUnits,
    double firstPhysicalValue, double secondPhysicalValue, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status);
// The two vectors form one table, entry by entry: {0, 1, 2} with {0, 50, 100} says that an
// electrical value of 1 stands for a physical value of 50. The signature does not tie their
// lengths together, so the caller has to keep them equal. The units of the range and the physical
// units of the table are separate arguments.
void MAPICreateAIForceBridgeTableChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tForceUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    const std::vector<double>& electricalValues, tBridgeElectricalUnits electricalUnits,
    const std::vector<double>& physicalValues, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status);
// The caller supplies the polynomials for both directions, and they must describe the same curve:
// if one is y = 50x, the other is x = 0.02y. The two vectors are neighbours of the same type, so
// exchanging them compiles. Unlike the table form, both unit arguments follow after the vectors.
void MAPICreateAIForceBridgePolynomialChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tForceUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    const std::vector<double>& forwardCoefficients, const std::vector<double>& reverseCoefficients,
    tBridgeElectricalUnits electricalUnits, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status);
// Follows the force form argument by argument, with pressure units for the range. Four doubles
// stand in a row before the electrical units: excitation value, nominal bridge resistance, first
// and second electrical value. Leaving one out and adding one elsewhere shifts the rest without a
// type error.
void MAPICreateAIPressureBridgeTwoPointLinChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tPressureUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    double firstElectricalValue, double secondElectricalValue, tBridgeElectricalUnits electricalUnits,
    double firstPhysicalValue, double secondPhysicalValue, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status);
// The vectors are passed by const reference, so the call cannot change the caller's table. Index i
// of one belongs to index i of the other; sorting one of them alone would break the pairing.
void MAPICreateAIPressureBridgeTableChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tPressureUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    const std::vector<double>& electricalValues, tBridgeElectricalUnits electricalUnits,
    const std::vector<double>& physicalValues, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status);
// The coefficients convert between the electrical and the physical units given after them, while
// the minimum and maximum go with the pressure units given before. A change of the physical units
// therefore needs new coefficients, not only a new enumeration value.
void MAPICreateAIPressureBridgePolynomialChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tPressureUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    const std::vector<double>& forwardCoefficients, const std::vector<double>& reverseCoefficients,
    tBridgeElectricalUnits electricalUnits, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status);
// Same grouping by axis as the force form, with torque units for the range. A sensor with an
// offset is covered too, since neither point has to be zero: electrical 0.1 and 2.1 with physical
// 0 and 10 gives a slope of 5 and reads 5 at 1.1.
void MAPICreateAITorqueBridgeTwoPointLinChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tTorqueUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    double firstElectricalValue, double secondElectricalValue, tBridgeElectricalUnits electricalUnits,
    double firstPhysicalValue, double secondPhysicalValue, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status);
// A table suits a sensor whose calibration points do not lie on one line; with only two points it
// holds the same information as MAPICreateAITorqueBridgeTwoPointLinChan.
void MAPICreateAITorqueBridgeTableChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tTorqueUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    const std::vector<double>& electricalValues, tBridgeElectricalUnits electricalUnits,
    const std::vector<double>& physicalValues, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status);
// Both coefficient vectors have to be replaced together when a sensor is recalibrated, because
// neither is marked as derived from the other in the call.
void MAPICreateAITorqueBridgePolynomialChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    double minimum, double maximum, tTorqueUnits units, tBridgeConfiguration bridgeConfiguration,
    tExcitationSource excitationSource, double excitationValue, double nominalBridgeResistance,
    const std::vector<double>& forwardCoefficients, const std::vector<double>& reverseCoefficients,
    tBridgeElectricalUnits electricalUnits, tBridgePhysicalUnits physicalUnits,
    const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status);
// The general bridge form: it has bridge units and no electrical-to-physical mapping, so it
// returns the bridge reading itself. A conversion to a physical quantity can only enter through
// the custom scale.
void MAPICreateAIBridgeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                            const tCaseInsensitiveWString& names, double minimum, double maximum,
                            tBridgeUnits units, tBridgeConfiguration bridgeConfiguration,
                            tExcitationSource excitationSource, double excitationValue,
                            double nominalBridgeResistance, const tCaseInsensitiveWString& customScale,
                            tNameList& created, tStatus2& status);
// The shortest signature of the set: no range, no custom scale and no wiring, only the temperature
// units. The data-sheet twin takes the same arguments.
void MAPICreateAITempBuiltInSensorChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                       const tCaseInsensitiveWString& names, tTemperatureUnits units,
                                       tNameList& created, tStatus2& status);
// An LVDT is a transformer and works only on alternating current, so the excitation needs a
// frequency and a wire mode besides its value. Value and frequency are neighbouring doubles, in
// that order. The sensitivity means nothing without the units argument right after it.
void MAPICreateAIPosLVDTChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names, double minimum, double maximum,
                             tLengthUnits units, double sensitivity, tLVDTSensitivityUnits sensitivityUnits,
                             tExcitationSource excitationSource, double excitationValue,
                             double excitationFrequency, tACExcitWireMode wireMode,
                             const tCaseInsensitiveWString& customScale, tNameList& created,
                             tStatus2& status);
// The rotary counterpart of the LVDT form: the order of arguments is the same, while the range is
// in angle units and the sensitivity has its own enumeration.
void MAPICreateAIPosRVDTChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names, double minimum, double maximum,
                             tAngleUnits units, double sensitivity, tRVDTSensitivityUnits sensitivityUnits,
                             tExcitationSource excitationSource, double excitationValue,
                             double excitationFrequency, tACExcitWireMode wireMode,
                             const tCaseInsensitiveWString& customScale, tNameList& created,
                             tStatus2& status);
// Takes a sensitivity but no excitation arguments and no terminal configuration, unlike the LVDT
// form that shares its length units. No data-sheet twin is declared for it.
void MAPICreateAIPosEddyCurrProxProbeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                          const tCaseInsensitiveWString& names, double minimum,
                                          double maximum, tLengthUnits units, double sensitivity,
                                          tEddyCurrentProxProbeSensitivityUnits sensitivityUnits,
                                          const tCaseInsensitiveWString& customScale, tNameList& created,
                                          tStatus2& status);
// The terminal configuration comes before the range here, as in the voltage form, while the
// position sensors above take none. The range is in acceleration units, not volts: with a
// sensitivity of 100 mV per g, a range of 50 g corresponds to 5 V at the input.
void MAPICreateAIAccelChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                           const tCaseInsensitiveWString& names, tTerminalConfiguration terminalConfiguration,
                           double minimum, double maximum, tAccelUnits units, double sensitivity,
                           tAccelSensitivityUnits sensitivityUnits, tExcitationSource excitationSource,
                           double excitationValue, const tCaseInsensitiveWString& customScale,
                           tNameList& created, tStatus2& status);
// IEPE sensors carry their own electronics and run on a constant current fed over the signal line,
// so the excitation arguments describe a current. The argument order matches the accelerometer
// form. This type has no data-sheet twin here.
void MAPICreateAIVelocityIEPEChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                  const tCaseInsensitiveWString& names,
                                  tTerminalConfiguration terminalConfiguration, double minimum,
                                  double maximum, tVelocityUnits units, double sensitivity,
                                  tVelocityIEPESensorSensitivityUnits sensitivityUnits,
                                  tExcitationSource excitationSource, double excitationValue,
                                  const tCaseInsensitiveWString& customScale, tNameList& created,
                                  tStatus2& status);
// Shares the force units with the bridge forms but nothing of their bridge settings: one
// sensitivity replaces the line, table or polynomial, so the response is taken as proportional.
void MAPICreateAIForceIEPEChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    tTerminalConfiguration terminalConfiguration, double minimum, double maximum, tForceUnits units,
    double sensitivity, tForceIEPESensorSensitivityUnits sensitivityUnits, tExcitationSource excitationSource,
    double excitationValue, const tCaseInsensitiveWString& customScale, tNameList& created, tStatus2& status);
// There is no minimum and maximum; the maximum sound pressure level takes their place. A level is
// logarithmic, so 20 dB more means ten times the pressure, and 94 dB is about 1 Pa. The
// sensitivity stands right before it as another double and, unlike in the other sensor forms, has
// no units argument.
void MAPICreateAIMicrophoneChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names,
                                tTerminalConfiguration terminalConfiguration, tSoundPressureUnits units,
                                double sensitivity, double maximumSoundPressureLevel,
                                tExcitationSource excitationSource, double excitationValue,
                                const tCaseInsensitiveWString& customScale, tNameList& created,
                                tStatus2& status);
// Equals the accelerometer form plus the integer flag for scaling by the excitation, which comes
// after the excitation value as in MAPICreateAIVoltageChanWithExcit. The same silent conversion
// between double and integer applies.
void MAPICreateAIAccel4WireDCVoltageChan(
    tTask* task, const tCaseInsensitiveWString& physicalChannels, const tCaseInsensitiveWString& names,
    tTerminalConfiguration terminalConfiguration, double minimum, double maximum, tAccelUnits units,
    double sensitivity, tAccelSensitivityUnits sensitivityUnits, tExcitationSource excitationSource,
    double excitationValue, std::uint32_t useExcitationForScaling, const tCaseInsensitiveWString& customScale,
    tNameList& created, tStatus2& status);
// A charge-output accelerometer needs no supply, hence no excitation arguments. Its sensitivity
// units are a separate enumeration from those of the voltage-output accelerometers.
void MAPICreateAIAccelChargeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names,
                                 tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                                 tAccelUnits units, double sensitivity,
                                 tAccelChargeSensitivityUnits sensitivityUnits,
                                 const tCaseInsensitiveWString& customScale, tNameList& created,
                                 tStatus2& status);
// Mirrors the plain voltage form with charge units and returns the charge itself, so no
// sensitivity is asked for; a sensor factor can be applied through the custom scale.
void MAPICreateAIChargeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                            const tCaseInsensitiveWString& names,
                            tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                            tChargeUnits units, const tCaseInsensitiveWString& customScale,
                            tNameList& created, tStatus2& status);

// Sensors with a data sheet.
void MAPICreateTEDSAIVoltageChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names,
                                 tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                                 tVoltageUnits units, const tCaseInsensitiveWString& customScale,
                                 tNameList& created, tStatus2& status);
// The argument list is that of MAPICreateAICurrentChan unchanged: the shunt is still the caller's
// to describe.
void MAPICreateTEDSAICurrentChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names,
                                 tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                                 tCurrentUnits units, tCurrentShuntResistorLocation shuntLocation,
                                 double shuntValue, const tCaseInsensitiveWString& customScale,
                                 tNameList& created, tStatus2& status);
// Only the thermocouple type is missing compared with the plain form. The cold-junction arguments
// remain, because that temperature belongs to the place of connection and not to the sensor. The
// last string is again the cold-junction channel.
void MAPICreateTEDSAIThrmcplChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names, double minimum, double maximum,
                                 tTemperatureUnits units, tCJCSource cjcSource, double cjcValue,
                                 const tCaseInsensitiveWString& cjcChannel, tNameList& created,
                                 tStatus2& status);
// Drops the RTD type and r0; the wiring and the excitation still come from the caller.
void MAPICreateTEDSAIRTDChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                             const tCaseInsensitiveWString& names, double minimum, double maximum,
                             tTemperatureUnits units, tResistanceConfiguration resistanceConfiguration,
                             tExcitationSource excitationSource, double excitationValue, tNameList& created,
                             tStatus2& status);
// Drops a, b and c, so the excitation value is the last setting before the list.
void MAPICreateTEDSAIThrmstrChanIex(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                    const tCaseInsensitiveWString& names, double minimum, double maximum,
                                    tTemperatureUnits units, tResistanceConfiguration resistanceConfiguration,
                                    tExcitationSource excitationSource, double excitationValue,
                                    tNameList& created, tStatus2& status);
// Keeps r1 while a, b and c are gone. The excitation value and r1 now stand next to each other and
// can be exchanged without a type error.
void MAPICreateTEDSAIThrmstrChanVex(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                    const tCaseInsensitiveWString& names, double minimum, double maximum,
                                    tTemperatureUnits units, tResistanceConfiguration resistanceConfiguration,
                                    tExcitationSource excitationSource, double excitationValue, double r1,
                                    tNameList& created, tStatus2& status);
// Nothing is dropped here, so this call and the plain one differ only in name to the compiler; the
// choice between them decides whether the data sheet is used for scaling.
void MAPICreateTEDSAIResistanceChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                    const tCaseInsensitiveWString& names, double minimum, double maximum,
                                    tResistanceUnits units, tResistanceConfiguration resistanceConfiguration,
                                    tExcitationSource excitationSource, double excitationValue,
                                    const tCaseInsensitiveWString& customScale, tNameList& created,
                                    tStatus2& status);
// Drops the bridge configuration and the flag for scaling by the excitation, but keeps the
// terminal configuration.
void MAPICreateTEDSAIVoltageChanWithExcit(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                          const tCaseInsensitiveWString& names,
                                          tTerminalConfiguration terminalConfiguration, double minimum,
                                          double maximum, tVoltageUnits units,
                                          tExcitationSource excitationSource, double excitationValue,
                                          const tCaseInsensitiveWString& customScale, tNameList& created,
                                          tStatus2& status);
// The gage factor and the initial bridge voltage are still arguments, even with a data sheet. The
// bridge type, the Poisson ratio and the nominal gage and lead resistances are not.
void MAPICreateTEDSAIStrainGageChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                    const tCaseInsensitiveWString& names, double minimum, double maximum,
                                    tStrainUnits units, double gageFactor, double initialBridgeVoltage,
                                    tExcitationSource excitationSource, double excitationValue,
                                    const tCaseInsensitiveWString& customScale, tNameList& created,
                                    tStatus2& status);
// One function stands against the three plain force bridge forms: the caller does not choose
// between line, table and polynomial and gives no bridge configuration or nominal resistance.
void MAPICreateTEDSAIForceBridgeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                     const tCaseInsensitiveWString& names, double minimum, double maximum,
                                     tForceUnits units, tExcitationSource excitationSource,
                                     double excitationValue, const tCaseInsensitiveWString& customScale,
                                     tNameList& created, tStatus2& status);
// Replaces the three plain pressure bridge forms in the same way; what stays with the caller is
// the range, its units, the excitation and the scale.
void MAPICreateTEDSAIPressureBridgeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                        const tCaseInsensitiveWString& names, double minimum, double maximum,
                                        tPressureUnits units, tExcitationSource excitationSource,
                                        double excitationValue, const tCaseInsensitiveWString& customScale,
                                        tNameList& created, tStatus2& status);
void MAPICreateTEDSAITorqueBridgeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                      const tCaseInsensitiveWString& names, double minimum, double maximum,
                                      tTorqueUnits units, tExcitationSource excitationSource,
                                      double excitationValue, const tCaseInsensitiveWString& customScale,
                                      tNameList& created, tStatus2& status);
// Keeps the bridge units but drops the bridge configuration and the nominal resistance of the
// plain form.
void MAPICreateTEDSAIBridgeChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                const tCaseInsensitiveWString& names, double minimum, double maximum,
                                tBridgeUnits units, tExcitationSource excitationSource,
                                double excitationValue, const tCaseInsensitiveWString& customScale,
                                tNameList& created, tStatus2& status);
void MAPICreateTEDSAITempBuiltInSensorChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                           const tCaseInsensitiveWString& names, tTemperatureUnits units,
                                           tNameList& created, tStatus2& status);
// The sensitivity and its units are gone, while the excitation value, its frequency and the wire
// mode still describe how the caller drives the sensor.
void MAPICreateTEDSAIPosLVDTChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names, double minimum, double maximum,
                                 tLengthUnits units, tExcitationSource excitationSource,
                                 double excitationValue, double excitationFrequency,
                                 tACExcitWireMode wireMode, const tCaseInsensitiveWString& customScale,
                                 tNameList& created, tStatus2& status);
void MAPICreateTEDSAIPosRVDTChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                 const tCaseInsensitiveWString& names, double minimum, double maximum,
                                 tAngleUnits units, tExcitationSource excitationSource,
                                 double excitationValue, double excitationFrequency,
                                 tACExcitWireMode wireMode, const tCaseInsensitiveWString& customScale,
                                 tNameList& created, tStatus2& status);
// Without the sensitivity, the range still has to be given in acceleration units, so the caller
// must know what span to expect from the sensor.
void MAPICreateTEDSAIAccelChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                               const tCaseInsensitiveWString& names,
                               tTerminalConfiguration terminalConfiguration, double minimum, double maximum,
                               tAccelUnits units, tExcitationSource excitationSource, double excitationValue,
                               const tCaseInsensitiveWString& customScale, tNameList& created,
                               tStatus2& status);
void MAPICreateTEDSAIForceIEPEChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                   const tCaseInsensitiveWString& names,
                                   tTerminalConfiguration terminalConfiguration, double minimum,
                                   double maximum, tForceUnits units, tExcitationSource excitationSource,
                                   double excitationValue, const tCaseInsensitiveWString& customScale,
                                   tNameList& created, tStatus2& status);
// Drops the sensitivity but keeps the maximum sound pressure level, which is still the only
// statement of the range.
void MAPICreateTEDSAIMicrophoneChan(tTask* task, const tCaseInsensitiveWString& physicalChannels,
                                    const tCaseInsensitiveWString& names,
                                    tTerminalConfiguration terminalConfiguration, tSoundPressureUnits units,
                                    double maximumSoundPressureLevel, tExcitationSource excitationSource,
                                    double excitationValue, const tCaseInsensitiveWString& customScale,
                                    tNameList& created, tStatus2& status);

}  // namespace nQWMSAI100
