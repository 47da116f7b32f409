/*
 * Turns what a simulated channel measures into a sensor's quantity, and turns a range of that
 * quantity back into what the channel below must cover. A static table describes the sensor kinds:
 * their settings with defaults and limits, their scaling and their unit. A channel expert wraps a
 * parent channel, answers for the settings it holds itself and leaves the rest to the parent.
 * Readings go up through expression nodes laid over the parent's tree, while range ends come down
 * through the inverse formula, so a change to one direction needs the same change in the other.
 * The range is passed down before the parent's tree is fetched, and the finished tree is kept
 * until a setting, the bridge correction or the parent's tree changes.
 */
#include "simdevice/sensors/sensorExperts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <new>
#include <utility>

#include "qwkvra/attributes/all.h"
#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/classAccessorNumbers.h"
#include "qwkvra/scalers.h"
#include "qwkvra/status/attributeAccess.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwkvra/usages.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmarlet/raise.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsel/expressions/inputExpressions.h"
#include "qwmsel/expressions/rawTypes.h"
#include "qwsmcu/core/tScalerFactory.h"
#include "qwsmcu/input/bridgeInputs.h"
#include "qwsmcu/input/temperatureInputs.h"
#include "simdevice/bridge/tSimulatedBridgeModule.h"
#include "simdevice/experts/classes.h"
#include "simdevice/experts/refusals.h"
#include "simdevice/experts/tSimulatedDeviceExpert.h"
#include "simdevice/sensors/customScale.h"
#include "simdevice/sensors/tCustomScaleExpert.h"

namespace nQWSNSE100 {

QW_DEFINE_CLASS(tSensorChannelExpert);
using enum tSensorScaling;
QW_DEFINE_CLASS(tSensorExpert);

using nQWKVRF100::raise;
using nQWMEL200::iAttribute;
using nQWMSEL200::iInputExpression;
using nQWMSRL100::iScaler;
using nQWMSRL100::tScalerFactory;
using nQWSIMDEV100::kAngleUnits;
using nQWSIMDEV100::kCurrentUnits;
using nQWSIMDEV100::kLengthUnits;
using nQWSIMDEV100::kVelocityUnits;
using nQWSIMDEV100::tAttributeRow;
using nQWSIMDEV100::tValueKind;

namespace {

/// Marks that a channel was made from a sensor's data sheet.
constexpr tAttributeID kAttrTEDSMeasurementType = kAttrPhysicalChannelObject8808;
constexpr tAttributeID kAttrTEDSChannel = kAttrPhysicalChannelObject10627;
/// The cold-junction settings, which the stored-channel readers know by the channel they may name.

constexpr double kFirstEnumValue = 0;
// With kFirstEnumValue this bounds the measurement type that a data-sheet channel stores. The row
// has no list of values; whether the type suits the data sheet is decided later, in
// _checkSettings.
constexpr double kLastEnumValue = 20000;
// The thermocouple reference functions work in microvolts and the channel in volts, so the forward
// path multiplies by this and _toParent divides by it.
constexpr double kMicrovoltsPerVolt = 1e6;
// Sensitivities are held in millivolts per unit and bridge outputs in millivolts per volt.
// Dividing by this gives volts: 50 mV per pascal becomes 0.05 V per pascal.
constexpr double kMillivoltsPerVolt = 1e3;
/// A bridge table maps between at least two points.
constexpr std::size_t kLeastTablePoints = 2;
/// Callendar-Van Dusen coefficients of a platinum RTD of alpha 0.00385.
constexpr double kPlatinumA = 3.9083e-3;
// Coefficient of the square term, used on both sides of 0 degrees.
constexpr double kPlatinumB = -5.775e-7;
// Coefficient of the cubic term, which _toParent adds below 0 degrees and leaves out from 0
// upwards.
constexpr double kPlatinumC = -4.183e-12;
/// Degrees Celsius of the cubic term's offset in the Callendar-Van Dusen equation.
constexpr double kCubicTermFrom = 100;
// Steinhart-Hart works in kelvins while ranges are in degrees Celsius, so this is added before a
// temperature is inverted.
constexpr double kKelvinOffset = 273.15;
/// The temperatures that a thermocouple of each type reads: those that both reference functions of its
/// type cover, from degrees to microvolts and back. Beyond them the polynomials give no temperature.
constexpr struct {
  // _checkSettings finds a row by comparing this with the thermocouple type setting. A type
  // without a row gets no check of its span, so a type added to kThermocoupleTypes needs a row
  // here too.
  std::uint32_t type;
  double lowest, highest;
} kThermocoupleSpans[] = {
    {kThermocoupleB, 250, 1820},   {kThermocoupleE, -200, 1000}, {kThermocoupleJ, -210, 1200},
    {kThermocoupleK, -200, 1372},  {kThermocoupleN, -200, 1300}, {kThermocoupleR, -50, 1768.1},
    {kThermocoupleS, -50, 1768.1}, {kThermocoupleT, -200, 400},
};
/// A bridge's output stays within this share of its excitation either way.
constexpr double kLargestBridgeRatio = 0.45;

/// The x in [low, high] where the rising function reaches `target`, by halving; an end when it never does.
template <class tFunction>
double solveRising(tFunction f, double target, double low, double high) {
  // The count is fixed instead of testing a tolerance. Each step halves the interval, so an
  // interval of 60 reaches the resolution of a double well before 200 steps, and the remaining
  // steps change nothing that matters.
  for (int step = 0; step < 200; ++step) {
    const double middle = (low + high) / 2;
    // For f(x) = x, target 3 and the interval 0 to 8, the middle 4 becomes the new high, 2 the new
    // low, and 3 the new high, after which the low end closes in on 3. If f stays below the
    // target, the low end climbs to the high end; if f stays above it, the result settles at the
    // low end.
    if (f(middle) < target) {
      low = middle;
    } else {
      high = middle;
    }
  }
  // The caller gets a number even when the target lies outside what f reaches, with no sign of it.
  // A caller that must know puts the result back into f, as isThermistorCurve does.
  return (low + high) / 2;
}

/// Whether Steinhart-Hart, 1/T = a + b·ln R + c·ln³ R, gives every temperature from `minimum` to `maximum`
/// (degrees Celsius) one resistance that falls as the sensor warms: 1/T must rise with ln R over the
/// logarithms that the range reads, or the readings cannot be told apart or run backwards.
bool isThermistorCurve(double a, double b, double c, double minimum, double maximum) {
  // The curve takes the logarithm of the resistance, not the resistance, and gives the reciprocal
  // of the temperature in kelvins.
  const auto inverse = [&](double x) { return a + b * x + c * x * x * x; };
  // The derivative of the curve with respect to ln R. Its sign tells whether a resistance that
  // rises reads as a colder sensor, which is what this kind of thermistor does.
  const auto slope = [&](double x) { return b + 3 * c * x * x; };
  double ends[2] = {};
  const double temperatures[2] = {minimum, maximum};
  for (int k = 0; k < 2; ++k) {
    const double target = 1.0 / (temperatures[k] + kKelvinOffset);
    // The search covers logarithms from -20 to 40, that is from about 2e-9 to 2e17 ohms, far
    // beyond real thermistors on both sides. _toParent searches the same interval, so a curve
    // accepted here is solved there too.
    ends[k] = solveRising(inverse, target, -20, 40);
    // solveRising returns an end of its interval when the curve misses the target, so the solution
    // is checked by putting it back. At 25 degrees the target is 1/298.15 = 0.003354 and the
    // tolerance about 3.4e-12. The negated comparison also turns down coefficients that give NaN.
    if (!(std::fabs(inverse(ends[k]) - target) <= 1e-9 * target)) return false;
  }
  // The higher temperature has the smaller reciprocal and thus the smaller logarithm, so ends[1]
  // is normally below ends[0]. Sorting them makes the test independent of that order.
  const double low = std::fmin(ends[0], ends[1]), high = std::fmax(ends[0], ends[1]);
  // The slope is a parabola about 0: its least over the logarithms lies at an end or at 0.
  double least = std::fmin(slope(low), slope(high));
  // The ends alone can mislead when the logarithms span 0. With b = -1e-6, c = 1e-7 and logarithms
  // from -2 to 8, the slope is 2e-7 and 1.82e-5 at the ends but -1e-6 at 0, so the curve turns
  // around in between.
  if (low < 0 && high > 0) least = std::fmin(least, slope(0));
  return least > 0;
}

/// What each sensor's values and settings can be given in: the sensor scales in these units and no other,
/// so another value would read something other than what was asked for and is refused when set.
constexpr std::int32_t kTemperatureUnits[] = {kTemperatureUnitsDegreesCelsius};
constexpr std::int32_t kResistanceUnits[] = {kUnitsOhms};
constexpr std::int32_t kStrainUnits[] = {kStrainUnitsStrain};
// Serves both the unit of an unscaled bridge channel and the electrical side of a bridge scaling,
// since the scaling nodes work in millivolts per volt in both places.
constexpr std::int32_t kBridgeElectricalUnits[] = {kUnitsMillivoltsPerVolt};
constexpr std::int32_t kForceUnits[] = {kUnitsNewtons, kUnitsPounds};
constexpr std::int32_t kPressureUnits[] = {kUnitsPressure15882};
constexpr std::int32_t kTorqueUnits[] = {kUnitsTorque15884};
// Joins the force, pressure and torque lists, because one setting holds the physical unit of a
// bridge scaling whichever of the three quantities it gives. A unit added to one of those lists
// for bridges belongs here as well.
constexpr std::int32_t kBridgePhysicalUnits[] = {kUnitsNewtons, kUnitsPounds, kUnitsPressure15882,
                                                 kUnitsTorque15884};
constexpr std::int32_t kBridgeScalings[] = {kBridgeScalingNone, kBridgeScalingPolynomial, kBridgeScalingTable,
                                            kBridgeScalingTwoPointLinear};
constexpr std::int32_t kSoundPressureUnits[] = {kUnitsPascals};
constexpr std::int32_t kAccelerationUnits[] = {kAccelerationUnitsG};
constexpr std::int32_t kAccelerometerSensitivityUnits[] = {kAccelerometerSensitivityMillivoltsPerG};
constexpr std::int32_t kChargeSensitivityUnits[] = {kChargeSensitivityPicocoulombsPerG};
constexpr std::int32_t kVelocitySensitivityUnits[] = {kVelocitySensitivityMillivoltsPerMillimeterPerSecond};
constexpr std::int32_t kForceSensitivityUnits[] = {kForceSensitivityMillivoltsPerNewton};
constexpr std::int32_t kLVDTSensitivityUnits[] = {kLVDTSensitivityMillivoltsPerVoltPerMil};
constexpr std::int32_t kRVDTSensitivityUnits[] = {kRVDTSensitivityMillivoltsPerVoltPerDegree};
constexpr std::int32_t kEddyCurrentSensitivityUnits[] = {kEddyCurrentSensitivityMillivoltsPerMil};
constexpr std::int32_t kChargeUnits[] = {kUnitsCoulombs};
/// The RTD scaler knows the platinum curve of alpha 0.00385 alone.
constexpr std::int32_t kRTDTypes[] = {kRTDTypePt3851};
/// A cold junction is read from a channel, taken as a constant or read on the board.
constexpr std::int32_t kCJCSources[] = {kCJCSourceChannel, kCJCSourceConstant, kCJCSourceBuiltIn};
/// The thermocouples whose reference functions the scaler knows: a type between two of them is none.
constexpr std::int32_t kThermocoupleTypes[] = {kThermocoupleTypeB, kThermocoupleTypeE, kThermocoupleTypeJ,
                                               kThermocoupleTypeK, kThermocoupleTypeN, kThermocoupleTypeR,
                                               kThermocoupleTypeS, kThermocoupleTypeT};
/// A current channel reads the voltage across the device's own shunt.
constexpr std::int32_t kShuntLocations[] = {kShuntResistorLocationInternal};
/// The bridges that the strain scaler solves.
constexpr std::int32_t kStrainBridgeTypes[] = {kFullBridgeI,  kFullBridgeII,   kFullBridgeIII,  kHalfBridgeI,
                                               kHalfBridgeII, kQuarterBridgeI, kQuarterBridgeII};

// clang-format off
constexpr tAttributeRow kCurrentRows[] = {
    {kAttrRangeMaximum,          tValueKind::kF64, 0.02, -0.1, 0.1},
    {kAttrRangeMinimum,          tValueKind::kF64, -0.02, -0.1, 0.1},
    {kAttrCurrentUnits,          tValueKind::kI32, kUnitsAmperes, 0, 0, nullptr, false, kCurrentUnits},
    {kAttrRMSCurrentUnits,       tValueKind::kI32, kUnitsAmperes, 0, 0, nullptr, false, kCurrentUnits},
    {kAttrShuntResistorLocation, tValueKind::kI32, 0, 0, 0, nullptr, false, kShuntLocations},
    {kAttrShuntResistorValue,    tValueKind::kF64, 249, 0.001, 1e6},
};
// The range rows admit the temperatures of the thermocouple types taken together, -270 to 1820. A
// row cannot depend on another setting, so the narrower span of the chosen type is enforced in
// _checkSettings; type J, for one, ends at 1200.
constexpr tAttributeRow kThermocoupleRows[] = {
    {kAttrRangeMaximum,      tValueKind::kF64, 100, -270, 1820},
    {kAttrRangeMinimum,      tValueKind::kF64, 0, -270, 1820},
    {kAttrTemperatureUnits,  tValueKind::kI32, kTemperatureUnitsDegreesCelsius, 0, 0, nullptr, false, kTemperatureUnits},
    {kAttrThermocoupleType,  tValueKind::kI32, kThermocoupleJ, 0, 0, nullptr, false, kThermocoupleTypes},
    {kAttrCJCSource,         tValueKind::kI32, kCJCSourceBuiltIn, 0, 0, nullptr, false, kCJCSources},
    {kAttrColdJunctionValue, tValueKind::kF64, 25, -50, 150},
    {kAttrCJCChannel,        tValueKind::kChannelName},
};
constexpr tAttributeRow kRTDRows[] = {
    {kAttrRangeMaximum,         tValueKind::kF64, 100, -200, 850},
    {kAttrRangeMinimum,         tValueKind::kF64, 0, -200, 850},
    {kAttrTemperatureUnits,     tValueKind::kI32, kTemperatureUnitsDegreesCelsius, 0, 0, nullptr, false, kTemperatureUnits},
    {kAttrRTDType,              tValueKind::kI32, kRTDTypePt3851, 0, 0, nullptr, false, kRTDTypes},
    {kAttrRTDNominalResistance, tValueKind::kF64, 100, 1, 100000},
};
// The default coefficients put 5000 ohms at 25 degrees: ln 5000 is 8.517, and a + b·8.517 +
// c·617.9 is 0.003354, the reciprocal of 298.15 kelvins. The reference resistance is a separate
// quantity, the resistor in series with the thermistor under voltage excitation.
constexpr tAttributeRow kThermistorRows[] = {
    {kAttrRangeMaximum,                  tValueKind::kF64, 100, -80, 300},
    {kAttrRangeMinimum,                  tValueKind::kF64, 0, -80, 300},
    {kAttrTemperatureUnits,              tValueKind::kI32, kTemperatureUnitsDegreesCelsius, 0, 0, nullptr, false, kTemperatureUnits},
    {kAttrThermistorA,                   tValueKind::kF64, 1.295361e-3, -1, 1},
    {kAttrThermistorB,                   tValueKind::kF64, 2.343159e-4, -1, 1},
    {kAttrThermistorC,                   tValueKind::kF64, 1.018703e-7, -1, 1},
    {kAttrThermistorReferenceResistance, tValueKind::kF64, 5000, 1, 1e7},
};
constexpr tAttributeRow kResistanceRows[] = {
    {kAttrRangeMaximum,   tValueKind::kF64, 1000, 0, 1e7},
    {kAttrRangeMinimum,   tValueKind::kF64, 0, 0, 1e7},
    {kAttrResistanceUnits, tValueKind::kI32, kUnitsOhms, 0, 0, nullptr, false, kResistanceUnits},
};
// Strain is a plain ratio here, so the default range of 0.001 either way is 1000 microstrain. The
// limits of -1 and 1 are only the outer bounds: what the bridge can give at the chosen gage factor
// and bridge type narrows them in _checkSettings.
constexpr tAttributeRow kStrainRows[] = {
    {kAttrRangeMaximum,            tValueKind::kF64, 0.001, -1, 1},
    {kAttrRangeMinimum,            tValueKind::kF64, -0.001, -1, 1},
    {kAttrStrainUnits,             tValueKind::kI32, kStrainUnitsStrain, 0, 0, nullptr, false, kStrainUnits},
    {kAttrStrainGageBridgeType,    tValueKind::kI32, kQuarterBridgeI, 0, 0, nullptr, false, kStrainBridgeTypes},
    {kAttrGageFactor,              tValueKind::kF64, 2, 0.01, 100},
    {kAttrInitialBridgeVoltage,    tValueKind::kF64, 0, -10, 10},
    {kAttrPoissonRatio,            tValueKind::kF64, 0.3, 0, 0.5},
    {kAttrNominalBridgeResistance, tValueKind::kF64, 350, 1, 100000},
    {kAttrStrainLeadResistance,    tValueKind::kF64, 0, 0, 10000},
};
/// A gage of a strain rosette carries a mark.
constexpr tAttributeRow kRosetteGageMark[] = {
    {kAttrRosetteGage, tValueKind::kU32, 0, 0, 1},
};
/// A channel derived from a rosette's gages: its orientation, its rosette and measurement types, its gages.
constexpr tAttributeRow kRosetteMeasurement[] = {
    {kAttrRosetteGageOrientation, tValueKind::kF64, 0, -360, 360},
    {kAttrExpertChannelKind,      tValueKind::kI32, kRosetteRectangular, kRosetteRectangular, kRosetteTee},
    {kAttrRosetteMeasurementType, tValueKind::kI32, kRosettePrincipalStrain1, kRosettePrincipalStrain1, kRosetteMaximumShearStrainAngle},
    {kAttrChannelDependencies,    tValueKind::kTextVector},
};
// Joins two lists at compile time, the first list's rows ahead of the second's. Unlike
// forEachFirstRow it does not drop an ID that both lists hold, and the two uses below have none in
// common.
template <std::size_t kFirst, std::size_t kSecond>
constexpr std::array<tAttributeRow, kFirst + kSecond> joinRows(const tAttributeRow (&first)[kFirst],
                                                               const tAttributeRow (&second)[kSecond]) {
  std::array<tAttributeRow, kFirst + kSecond> rows{};
  std::copy(first, first + kFirst, rows.begin());
  std::copy(second, second + kSecond, rows.begin() + kFirst);
  return rows;
}
constexpr auto kStrainGageRows = joinRows(kStrainRows, kRosetteGageMark);
constexpr auto kRosetteRows = joinRows(kStrainRows, kRosetteMeasurement);
// Holds the settings of the two-point, table and polynomial scalings side by side; the bridge
// scale type chooses which of them is read, and the others are ignored. The two-point defaults map
// 0 to 2 mV/V onto 0 to 100, so 1 mV/V reads 50.
constexpr tAttributeRow kBridgeRows[] = {
    {kAttrRangeMaximum,               tValueKind::kF64, 2, -1e12, 1e12},
    {kAttrRangeMinimum,               tValueKind::kF64, -2, -1e12, 1e12},
    {kAttrForceUnits,                 tValueKind::kI32, kUnitsNewtons, 0, 0, nullptr, false, kForceUnits},
    {kAttrPressureUnits,              tValueKind::kI32, kUnitsPressure15882, 0, 0, nullptr, false, kPressureUnits},
    {kAttrTorqueUnits,                tValueKind::kI32, kUnitsTorque15884, 0, 0, nullptr, false, kTorqueUnits},
    {kAttrBridgeUnits,                tValueKind::kI32, kUnitsMillivoltsPerVolt, 0, 0, nullptr, false, kBridgeElectricalUnits},
    {kAttrNominalBridgeResistance,    tValueKind::kF64, 350, 1, 100000},
    {kAttrBridgeScaleType,            tValueKind::kI32, kBridgeScalingNone, 0, 0, nullptr, false, kBridgeScalings},
    {kAttrBridgeElectricalUnits,      tValueKind::kI32, kUnitsMillivoltsPerVolt, 0, 0, nullptr, false, kBridgeElectricalUnits},
    {kAttrBridgePhysicalUnits,        tValueKind::kI32, kUnitsNewtons, 0, 0, nullptr, false, kBridgePhysicalUnits},
    {kAttrBridgeFirstElectricalValue, tValueKind::kF64, 0, -1e12, 1e12},
    {kAttrBridgeSecondElectricalValue, tValueKind::kF64, 2, -1e12, 1e12},
    {kAttrBridgeFirstPhysicalValue,   tValueKind::kF64, 0, -1e12, 1e12},
    {kAttrBridgeSecondPhysicalValue,  tValueKind::kF64, 100, -1e12, 1e12},
    {kAttrBridgeTableElectricalValues, tValueKind::kF64Vector},
    {kAttrBridgeTablePhysicalValues,  tValueKind::kF64Vector},
    {kAttrBridgeForwardCoefficients,  tValueKind::kF64Vector},
    {kAttrBridgeReverseCoefficients,  tValueKind::kF64Vector},
};
// With no range rows among its settings, _ownRange returns false for this kind even though the
// kind's table entry lets it pass a range.
constexpr tAttributeRow kBuiltInTemperatureRows[] = {
    {kAttrTemperatureUnits, tValueKind::kI32, kTemperatureUnitsDegreesCelsius, 0, 0, nullptr, false, kTemperatureUnits},
};
// The microphone is described by a maximum level instead of a range, so it has no range rows and
// _ownRange returns false for it.
constexpr tAttributeRow kMicrophoneRows[] = {
    {kAttrSoundPressureUnits,     tValueKind::kI32, kUnitsPascals, 0, 0, nullptr, false, kSoundPressureUnits},
    {kAttrMicrophoneSensitivity,  tValueKind::kF64, 50, 0.001, 10000},
    {kAttrMicrophoneMaximumLevel, tValueKind::kF64, 140, 0, 250},
};
constexpr tAttributeRow kAccelerometerRows[] = {
    {kAttrRangeMaximum,                        tValueKind::kF64, 5, -1e6, 1e6},
    {kAttrRangeMinimum,                        tValueKind::kF64, -5, -1e6, 1e6},
    {kAttrAccelerationUnits,                   tValueKind::kI32, kAccelerationUnitsG, 0, 0, nullptr, false, kAccelerationUnits},
    {kAttrAccelerometerSensitivity,            tValueKind::kF64, 100, 0.001, 100000},
    {kAttrAccelerometerSensitivityUnits,       tValueKind::kI32, kAccelerometerSensitivityMillivoltsPerG, 0, 0, nullptr, false, kAccelerometerSensitivityUnits},
    {kAttrDCAccelerometerSensitivity,          tValueKind::kF64, 100, 0.001, 100000},
    {kAttrDCAccelerometerSensitivityUnits,     tValueKind::kI32, kAccelerometerSensitivityMillivoltsPerG, 0, 0, nullptr, false, kAccelerometerSensitivityUnits},
    {kAttrChargeAccelerometerSensitivity,      tValueKind::kF64, 100, 0.001, 100000},
    {kAttrChargeAccelerometerSensitivityUnits, tValueKind::kI32, kChargeSensitivityPicocoulombsPerG, 0, 0, nullptr, false, kChargeSensitivityUnits},
};
constexpr tAttributeRow kVelocityRows[] = {
    {kAttrRangeMaximum,             tValueKind::kF64, 1, -1e6, 1e6},
    {kAttrRangeMinimum,             tValueKind::kF64, -1, -1e6, 1e6},
    {kAttrVelocityUnits,            tValueKind::kI32, kUnitsMetersPerSecond, 0, 0, nullptr, false, kVelocityUnits},
    {kAttrVelocitySensitivity,      tValueKind::kF64, 100, 0.001, 100000},
    {kAttrVelocitySensitivityUnits, tValueKind::kI32, kVelocitySensitivityMillivoltsPerMillimeterPerSecond, 0, 0, nullptr, false, kVelocitySensitivityUnits},
};
constexpr tAttributeRow kForceRows[] = {
    {kAttrRangeMaximum,                tValueKind::kF64, 1000, -1e9, 1e9},
    {kAttrRangeMinimum,                tValueKind::kF64, -1000, -1e9, 1e9},
    {kAttrForceUnits,                  tValueKind::kI32, kUnitsNewtons, 0, 0, nullptr, false, kForceUnits},
    {kAttrForceSensorSensitivity,      tValueKind::kF64, 2.25, 0.001, 100000},
    {kAttrForceSensorSensitivityUnits, tValueKind::kI32, kForceSensitivityMillivoltsPerNewton, 0, 0, nullptr, false, kForceSensitivityUnits},
};
constexpr tAttributeRow kLVDTRows[] = {
    {kAttrRangeMaximum,         tValueKind::kF64, 0.1, -1e3, 1e3},
    {kAttrRangeMinimum,         tValueKind::kF64, -0.1, -1e3, 1e3},
    {kAttrLVDTLengthUnits,      tValueKind::kI32, kUnitsMeters, 0, 0, nullptr, false, kLengthUnits},
    {kAttrLVDTSensitivity,      tValueKind::kF64, 50, 0.001, 100000},
    {kAttrLVDTSensitivityUnits, tValueKind::kI32, kLVDTSensitivityMillivoltsPerVoltPerMil, 0, 0, nullptr, false, kLVDTSensitivityUnits},
};
constexpr tAttributeRow kRVDTRows[] = {
    {kAttrRangeMaximum,         tValueKind::kF64, 70, -360, 360},
    {kAttrRangeMinimum,         tValueKind::kF64, -70, -360, 360},
    {kAttrRVDTAngleUnits,       tValueKind::kI32, kUnitsDegrees, 0, 0, nullptr, false, kAngleUnits},
    {kAttrRVDTSensitivity,      tValueKind::kF64, 2, 0.001, 100000},
    {kAttrRVDTSensitivityUnits, tValueKind::kI32, kRVDTSensitivityMillivoltsPerVoltPerDegree, 0, 0, nullptr, false, kRVDTSensitivityUnits},
};
constexpr tAttributeRow kEddyCurrentRows[] = {
    {kAttrRangeMaximum,                tValueKind::kF64, 0.002, -1, 1},
    {kAttrRangeMinimum,                tValueKind::kF64, 0, -1, 1},
    {kAttrEddyCurrentUnits,            tValueKind::kI32, kUnitsMeters, 0, 0, nullptr, false, kLengthUnits},
    {kAttrEddyCurrentSensitivity,      tValueKind::kF64, 200, 0.001, 100000},
    {kAttrEddyCurrentSensitivityUnits, tValueKind::kI32, kEddyCurrentSensitivityMillivoltsPerMil, 0, 0, nullptr, false, kEddyCurrentSensitivityUnits},
};
// This kind has no scaling, so the reading of the channel below passes through unchanged and the
// rows contribute the range and the unit.
constexpr tAttributeRow kChargeRows[] = {
    {kAttrRangeMaximum, tValueKind::kF64, 1e-9, -1e-3, 1e-3},
    {kAttrRangeMinimum, tValueKind::kF64, -1e-9, -1e-3, 1e-3},
    {kAttrChargeUnits,  tValueKind::kI32, kUnitsCoulombs, 0, 0, nullptr, false, kChargeUnits},
};
/// The unit descriptions of the sensors' values.
constexpr tAttributeRow kUnitDegreesCelsius[] = {{kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u"degC"}};
constexpr tAttributeRow kUnitAmperes[] = {{kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u"A"}};
constexpr tAttributeRow kUnitOhms[] = {{kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u"Ohm"}};
constexpr tAttributeRow kUnitStrain[] = {{kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u"strain"}};
constexpr tAttributeRow kUnitMillivoltsPerVolt[] = {{kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u"mVperV"}};
constexpr tAttributeRow kUnitPascals[] = {{kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u"Pa"}};
constexpr tAttributeRow kUnitAcceleration[] = {{kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u"g"}};
constexpr tAttributeRow kUnitMetresPerSecond[] = {{kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u"mpers"}};
constexpr tAttributeRow kUnitMetres[] = {{kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u"m"}};
constexpr tAttributeRow kUnitDegrees[] = {{kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u"degrees"}};
constexpr tAttributeRow kUnitNewtons[] = {{kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u"N"}};
constexpr tAttributeRow kUnitCoulombs[] = {{kAttrUnitDescription, tValueKind::kText, 0, 0, 0, u"C"}};
/// A bridge with a scaling reads its measurement's physical quantity.
struct tBridgeUnit {
  // Compared with the channel's measurement type, which _updateUnit reads from the parent. A type
  // without a row keeps the electrical unit.
  std::int32_t measurementType;
  const char16_t* unit;
};
constexpr tBridgeUnit kBridgeUnits[] = {
    {kMeasurementBridge15899, u"N"},
    {kMeasurementBridge15902, u"Pa"},
    {kMeasurementBridge15905, u"Nm"},
};

// clang-format on

/// A channel made from a data sheet holds what the twins of the sensors write, and the two marks; its
/// scaling comes from the data sheet.
constexpr std::span<const tAttributeRow> kDataSheetSources[] = {
    kCurrentRows, kThermocoupleRows, kRTDRows,           kThermistorRows, kResistanceRows, kStrainRows,
    kBridgeRows,  kMicrophoneRows,   kAccelerometerRows, kForceRows,      kLVDTRows,       kRVDTRows,
};
// These rows come first and take the place of the sensors' own range rows. The data sheet may
// describe a sensor of whichever quantity, so the limits here are far wider than those of a single
// kind.
constexpr tAttributeRow kDataSheetMarks[] = {
    {kAttrRangeMaximum, tValueKind::kF64, 10, -1e12, 1e12},
    {kAttrRangeMinimum, tValueKind::kF64, -10, -1e12, 1e12},
    {kAttrTEDSMeasurementType, tValueKind::kI32, 0, kFirstEnumValue, kLastEnumValue},
    {kAttrTEDSChannel, tValueKind::kU32, 0, 0, 1},
};

/// Calls `take` for each row of the sources whose ID no earlier row had.
template <class tTake>
constexpr void forEachFirstRow(tTake take) {
  // The marks hold the range of a channel made from a data sheet.
  tAttributeID ids[256] = {kAttrRangeMaximum, kAttrRangeMinimum};
  // Must equal the number of IDs seeded above: a smaller number would let a sensor's range rows in
  // beside those of the marks. The callers run this at compile time, so overfilling the 256 places
  // stops the build instead of writing past the array.
  std::size_t seen = 2;
  for (std::span<const tAttributeRow> source : kDataSheetSources) {
    for (const tAttributeRow& row : source) {
      // Where several sensors share a setting, the row of the earlier source wins with its default
      // and limits. The temperature units come from the thermocouple rows, and the same ID in the
      // RTD and thermistor rows is skipped, so the order of kDataSheetSources matters.
      if (std::find(ids, ids + seen, row.id) != ids + seen) continue;
      ids[seen++] = row.id;
      take(row);
    }
  }
}

// The array's size must be a constant before its rows can be written. Counting and filling walk
// the same forEachFirstRow, so the count matches the rows that are stored.
constexpr std::size_t countDataSheetRows() {
  std::size_t count = std::size(kDataSheetMarks);
  forEachFirstRow([&](const tAttributeRow&) { ++count; });
  return count;
}

// The marks are written first and the sensors' rows after them, which fills the array to exactly
// the counted size.
constexpr auto kDataSheetRows = [] {
  std::array<tAttributeRow, countDataSheetRows()> rows{};
  std::size_t next = 0;
  for (const tAttributeRow& row : kDataSheetMarks) rows[next++] = row;
  forEachFirstRow([&](const tAttributeRow& row) { rows[next++] = row; });
  return rows;
}();

/// In the order of the sensor map, less the custom scales, which have a body of their own.
constexpr tSensorKind kSensorKinds[] = {
    {u"_TimestampCustomScale", "nQWSNSE100::tTimestampCustomScaleExpert", {}},
    {u"_Thermistor", "nQWSNSE100::tThermistorExpert", kThermistorRows, kThermistor, 0, true,
     kUnitDegreesCelsius},
    {u"_RTD", "nQWSNSE100::tRTDExpert", kRTDRows, kRTD, 0, true, kUnitDegreesCelsius},
    {u"_Current", "nQWSNSE100::tCurrentExpert", kCurrentRows, kCurrent, 0, true, kUnitAmperes},
    {u"_Strain Gage", "nQWSNSE100::tStrainGaugeExpert", kStrainGageRows, kStrain, 0, true, kUnitStrain},
    // A rosette's own place in the frames keeps the fixed raw range of rosettes; its values come from its
    // gages.
    {u"_Rosette Strain Gage", "nQWSNSE100::tRosetteStrainGageExpert", kRosetteRows, kRosette, 0, false,
     kUnitStrain},
    {u"_Thermocouple", "nQWSNSE100::tThermocoupleExpert", kThermocoupleRows, kThermocouple, 0, true,
     kUnitDegreesCelsius},
    {u"_BuiltInTemperature", "nQWSNSE100::tCJCExpert", kBuiltInTemperatureRows, kNone, 0, true,
     kUnitDegreesCelsius},
    {u"_CustomVoltage", "nQWSNSE100::tCustomVoltageExpert", {}},
    {u"_Bridge", "nQWSNSE100::tBridgeExpert", kBridgeRows, kBridge, 0, true, kUnitMillivoltsPerVolt},
    {u"_Resistance", "nQWSNSE100::tResistanceExpert", kResistanceRows, kResistance, 0, true, kUnitOhms},
    {u"_Microphone", "nQWSNSE100::tMicrophoneExpert", kMicrophoneRows, kSensitivity,
     kAttrMicrophoneSensitivity, true, kUnitPascals},
    {u"_Accelerometer", "nQWSNSE100::tAccelerometerExpert", kAccelerometerRows, kSensitivity,
     kAttrAccelerometerSensitivity, true, kUnitAcceleration},
    {u"_VelocityIEPESensor", "nQWSNSE100::tVelocityIEPESensorExpert", kVelocityRows, kSensitivity,
     kAttrVelocitySensitivity, true, kUnitMetresPerSecond},
    {u"_LVDT", "nQWSNSE100::tLVDTExpert", kLVDTRows, kSensitivity, kAttrLVDTSensitivity, true, kUnitMetres},
    {u"_RVDT", "nQWSNSE100::tRVDTExpert", kRVDTRows, kSensitivity, kAttrRVDTSensitivity, true, kUnitDegrees},
    {u"_TEDS", "nQWSNSE100::tTEDSExpert", kDataSheetRows, kDataSheet, 0, true},
    {u"_EddyCurrentProxProbe", "nQWSNSE100::tEddyCurrentProxExpert", kEddyCurrentRows, kSensitivity,
     kAttrEddyCurrentSensitivity, true, kUnitMetres},
    {u"_SystemCalScale", "nQWSNSE100::tSystemCalExpert", {}},
    {u"_IEPEForceSensor", "nQWSNSE100::tIEPEForceSensorExpert", kForceRows, kSensitivity,
     kAttrForceSensorSensitivity, true, kUnitNewtons},
    {u"_Charge", "nQWSNSE100::tChargeExpert", kChargeRows, kNone, 0, true, kUnitCoulombs},
    {u"_DummyData", "nQWSNSE100::tDummyDataExpert", {}},
};

constexpr std::size_t kSensorCount = std::size(kSensorKinds);

/// One sensor scaler over the scaler of the node's input.
class tSensorStageExpression final : public iInputExpression {
 public:
  // The input node is borrowed: it belongs to the node list being built or to the parent's tree,
  // and must outlive this one. The maker runs when a scaler is created, later than the tree, so
  // the lambdas passed in copy their settings instead of reading the expert.
  tSensorStageExpression(const iInputExpression* input, std::function<iScaler*(iScaler*, tStatus2&)> make)
      : _input(input), _make(std::move(make)) {}
  iScaler* createScaler(const nQWMSEL200::tRawScalerCreationData& creation, tStatus2& status) const override {
    // stageOver supplies the scaler of the input node as `below`, and the maker lays the sensor's
    // stage on it.
    return nQWMSEL200::stageOver(_input, creation, status,
                                 [&](iScaler* below) { return _make(below, status); });
  }

 private:
  const iInputExpression* _input;
  std::function<iScaler*(iScaler*, tStatus2&)> _make;
};

/// One quantity of a strain rosette from the strains of its two or three gages, in their order.
class tRosetteExpression final : public iInputExpression {
 public:
  // The gages' trees are borrowed and their order is kept, since the scaler takes each strain by
  // its position. The nodes live in the same list as this one.
  tRosetteExpression(std::uint32_t type, std::uint32_t measurement, double orientation,
                     std::vector<const iInputExpression*> gages)
      : _type(type), _measurement(measurement), _orientation(orientation), _gages(std::move(gages)) {}
  iScaler* createScaler(const nQWMSEL200::tRawScalerCreationData& creation, tStatus2& status) const override {
    if (status.isFatal()) return nullptr;
    // A tee rosette has two gages, so its third place stays null and is handed to the factory like
    // that.
    iScaler* inputs[3] = {};
    const auto discard = [&] {
      for (iScaler* input : inputs) nQWMSEL200::discardScaler(input);
    };
    // Bounded by the list and by the three places, so a longer list cannot write past the array.
    for (std::size_t gage = 0; gage < _gages.size() && gage < std::size(inputs); ++gage) {
      inputs[gage] = _gages[gage]->createScaler(creation, status);
      // One missing input makes the combination impossible. If the second gage fails, the scaler
      // made for the first is discarded here, because no stage exists yet to hold it.
      if (!inputs[gage]) {
        discard();
        return nullptr;
      }
    }
    iScaler* stage = tScalerFactory::createInputRosetteStrainScaler(_type, _measurement, _orientation,
                                                                    inputs[0], inputs[1], inputs[2], status);
    // Only a stage that could not be made leaves its inputs to be discarded here; once it exists
    // they are left to it.
    if (!stage) discard();
    return stage;
  }

 private:
  std::uint32_t _type;
  std::uint32_t _measurement;
  double _orientation;
  std::vector<const iInputExpression*> _gages;
};

/// The device's channel below `parent`: the parent itself, the channel that a bridge module's channel wraps,
/// or the one that a sensor below measures with.
nQWSIMDEV100::tSimulatedChannelExpert* measuredChannelBelow(nQWMEL200::iChannelExpert& parent) {
  // The kinds of parent are tried from the plain device channel to a stacked sensor. A sensor
  // below has worked out its own measured channel in its constructor, so a stack of sensors is
  // resolved by one call and not walked again.
  if (auto* device = dynamic_cast<nQWSIMDEV100::tSimulatedChannelExpert*>(&parent)) return device;
  if (auto* bridge = dynamic_cast<nQWSIMDEV100::tBridgeChannelExpert*>(&parent))
    return &bridge->getDeviceChannel();
  if (auto* sensor = dynamic_cast<tSensorChannelExpert*>(&parent)) return sensor->getMeasuredChannel();
  return nullptr;
}

/// The bridge module's channel below `parent`, or null.
nQWSIMDEV100::tBridgeChannelExpert* bridgeBelow(nQWMEL200::iChannelExpert& parent) {
  // Same lookup as measuredChannelBelow, but a plain device channel gives null here. That null is
  // what tells the change callback that there is no module to notify.
  if (auto* bridge = dynamic_cast<nQWSIMDEV100::tBridgeChannelExpert*>(&parent)) return bridge;
  if (auto* sensor = dynamic_cast<tSensorChannelExpert*>(&parent)) return sensor->getBridge();
  return nullptr;
}

}  // namespace

// The span refers to a static table, so it and pointers to its rows stay valid while the library
// is loaded.
std::span<const tSensorKind> getSensorKinds() { return kSensorKinds; }

// The comparison ignores case, so "_rtd" finds "_RTD". The custom scales are not in this table, so
// their names give null here just as unknown names do.
const tSensorKind* findSensorKind(std::u16string_view sensorName) {
  for (const tSensorKind& kind : kSensorKinds)
    if (tCaseInsensitiveWString(kind.sensorName) == tCaseInsensitiveWString(sensorName)) return &kind;
  return nullptr;
}

// ---- the wrapped channel

tSensorChannelExpert::tSensorChannelExpert(const tSensorKind& kind, const tCaseInsensitiveWString& name,
                                           nQWMEL200::iChannelExpert& parent, nQWMEL200::iTaskFacade* facade,
                                           tStatus2& status)
    : tScalingLink(parent),
      _kind(kind),
      _name(name),
      _parent(parent),
      _deviceChannel(dynamic_cast<nQWSIMDEV100::tSimulatedChannelExpert*>(&parent)),
      _measured(measuredChannelBelow(parent)),
      _bridge(bridgeBelow(parent)),
      _attributes([this](tAttributeID) {
        // Marks the kept tree as outdated. Nothing is rebuilt at this point: the next
        // getInputExpression does that once, however many settings changed in the meantime.
        _settingsChanged = true;
        // The module reads its bridge as a code of the range that the sensor passes down, which its
        // settings move (a nulled strain gage's range sits about its offset).
        if (_bridge) _bridge->markStreamChanged();
      }) {
  // The unit description comes from a list of its own, so it becomes an attribute of this channel
  // beside the kind's settings and hides the parent's. A kind without a unit, such as the data
  // sheet, passes an empty list.
  _attributes.create(kind.rows, facade, status);
  _attributes.create(kind.unit, facade, status);
  // Only a sensor placed directly on the device's channel registers as its sensor, which is how a
  // rosette later reaches its gages. A sensor further up adds just its name to the channel that it
  // measures with.
  if (_deviceChannel) _deviceChannel->setSensor(this);
  if (_measured) _measured->addSensorName(kind.sensorName);
}

tSensorChannelExpert::~tSensorChannelExpert() = default;

// Derives the unit from other settings, so it runs each time the unit description is asked for
// instead of when those settings change. It replaces the default alone, leaving a unit that the
// user has set, and its private status keeps a failure here out of the caller's request.
void tSensorChannelExpert::_updateUnit() {
  if (_kind.scaling == kRosette) {
    const auto measurement =
        static_cast<std::uint32_t>(_setting<std::int32_t>(kAttrRosetteMeasurementType, 0));
    // Two of the rosette's quantities are directions and read in degrees; the others are strains.
    const bool angle =
        measurement == kRosettePrincipalStrainAngle || measurement == kRosetteMaximumShearStrainAngle;
    tStatus2 own;
    _attributes.setDefaultUnlessUserSet(
        kAttrUnitDescription, tCaseInsensitiveWString(angle ? kUnitDegrees[0].text : kUnitStrain[0].text),
        own);
    return;
  }
  if (_kind.scaling == kDataSheet) {
    tStatus2 own;
    // The call refreshes _sheet, so it must come before the use of _sheet.unit. A data sheet that
    // names no unit leaves the description as it was.
    if (!_dataSheet().unit.empty())
      _attributes.setDefaultUnlessUserSet(kAttrUnitDescription, tCaseInsensitiveWString(_sheet.unit), own);
    return;
  }
  if (_kind.scaling != kBridge) return;
  const tAttributeRow& plain = kUnitMillivoltsPerVolt[0];
  const char16_t* unit = plain.text;
  // Without a scaling the bridge reads millivolts per volt whatever the measurement is called.
  // With one it reads the physical quantity: a measurement of type kMeasurementBridge15899 with a
  // table shows N.
  if (_setting<std::int32_t>(kAttrBridgeScaleType, kBridgeScalingNone) != kBridgeScalingNone) {
    const std::int32_t measurement = _setting<std::int32_t>(kAttrMeasurementType1685, 0);
    for (const tBridgeUnit& row : kBridgeUnits)
      if (row.measurementType == measurement) unit = row.unit;
  }
  tStatus2 own;
  _attributes.setDefaultUnlessUserSet(kAttrUnitDescription, tCaseInsensitiveWString(unit), own);
}

// Reads the data sheet anew on each call and keeps it in _sheet. Callers use this and then take
// further fields from _sheet; the returned reference is to that same member, so the next call
// overwrites it. Without a device channel directly below, the sheet stays as it was.
const nQWSIMDEV100::tDataSheetScaling& tSensorChannelExpert::_dataSheet() const {
  if (!_deviceChannel) return _sheet;
  _sheet = nQWSIMDEV100::readDataSheetScaling(_deviceChannel->getPhysicalChannel());
  return _sheet;
}

template <class T>
T tSensorChannelExpert::_setting(tAttributeID id, T fallback) const {
  // The sensor's own setting hides the parent's of the same ID. Settings that the rows do not
  // hold, such as the excitation of an RTD, come from the parent. The fallback answers when
  // neither side has the attribute with the value type T, so a wrong T gives the fallback
  // silently.
  if (_attributes.find(id)) return _attributes.value<T>(id, fallback);
  tStatus2 own;
  auto* attribute = nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(_parent.getAttribute(id, own));
  return attribute ? attribute->getCoercedValue() : fallback;
}

void tSensorChannelExpert::configureChannel(nQWOBK100::tObject* argument, tStatus2& status) {
  _parent.configureChannel(argument, status);
}

void tSensorChannelExpert::releaseChannel(nQWOBK100::tObject* argument, tStatus2& status) {
  _parent.releaseChannel(argument, status);
}

iAttribute* tSensorChannelExpert::getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& names,
                                                    tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The unit is derived on demand, so it must be brought up to date before the attribute is handed
  // out.
  if (id == kAttrUnitDescription) _updateUnit();
  // An ID held here hides the parent's: the range maximum of a thermocouple channel is in degrees,
  // while the same ID on the parent is in volts.
  if (iAttribute* own = _attributes.find(id)) return own;
  return _parent.getNamedAttribute(id, names, status);
}

iAttribute* tSensorChannelExpert::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // Needed here as in getNamedAttribute, since the unit can be asked for by either way.
  if (id == kAttrUnitDescription) _updateUnit();
  if (iAttribute* own = _attributes.find(id)) return own;
  return _parent.getAttribute(id, status);
}

nQWOBK100::tObject* tSensorChannelExpert::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  // The parent is queried merely to see whether it has the interface; the object returned is this
  // one, so that the caller's tree includes the sensor's scaling.
  if (type == nQWMSEL200::iInputProviderExpert::staticGetClass(ignored)) {
    // Only a channel whose parent gives an input expression has one to extend.
    return _parent.queryInterface(type, status) ? &___OBKGetTObject() : nullptr;
  }
  // Needs both a parent that offers the interface and a scaling chain that reaches codes. Other
  // interfaces go straight to the parent, so an answer from there knows nothing of this sensor's
  // scaling.
  if (type == nQWMEL200::iChannelExpertScaler::staticGetClass(ignored))
    return _parent.queryInterface(type, status) && reachesCodes()
               ? static_cast<nQWMEL200::iChannelExpertScaler*>(this)
               : nullptr;
  return _parent.queryInterface(type, status);
}

void tSensorChannelExpert::exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) {
  _parent.exportUserDesiredValues(writer, status);
  _attributes.exportUserDesiredValues(writer, status);
}

namespace {

// The list owns the node and the caller gets a plain pointer. The pointer stays valid while the
// list grows or is moved, because the list moves its owning pointers and not the nodes. Running
// out of memory throws, and the callers turn that into a status.
template <class tNode, class... tArguments>
const iInputExpression* add(std::vector<std::unique_ptr<iInputExpression>>& nodes,
                            tArguments&&... arguments) {
  nodes.push_back(std::make_unique<tNode>(std::forward<tArguments>(arguments)...));
  return nodes.back().get();
}

}  // namespace

// Lays the kind's scaling over `tree` and returns the new top, or `tree` itself for a kind without
// one. Settings are read now and copied into the nodes, so a later change needs a new tree.
// _toParent must undo exactly what is built here.
const iInputExpression* tSensorChannelExpert::_scalingOver(const iInputExpression* tree, tNodes& nodes,
                                                           tStatus2& status) const {
  if (status.isFatal() || !tree) return nullptr;
  const double excitation = _setting<double>(kAttrExcitationValue, 0);
  const std::int32_t configuration = _setting<std::int32_t>(kAttrResistanceConfiguration, kFourWire);
  // A zero divisor gives a gain of 1 instead of infinity, so that a tree can still be built from
  // an unset value.
  const auto over = [](double divisor) { return divisor != 0 ? 1 / divisor : 1.0; };
  using nQWMSEL200::tInputLinearScaleExpression;
  try {
    switch (_kind.scaling) {
      case kNone:
        break;
      case kDataSheet:
        // Both arguments are passed on as references into _sheet and are read when the node is
        // made, after the refresh, whichever of the two is evaluated first.
        tree = add<tInputLinearScaleExpression>(nodes, _dataSheet().slope, _sheet.offset, tree);
        break;
      case kSensitivity:
        // An accelerometer of 100 mV per g gives 0.1 V per g, so the gain is 10 and a reading of
        // 0.5 V becomes 5 g.
        tree = add<tInputLinearScaleExpression>(
            nodes, over(_setting<double>(_kind.sensitivity, 0) / kMillivoltsPerVolt), 0.0, tree);
        break;
      case kCurrent:
        // Ohm's law over the shunt: with 249 ohms, 4.98 V reads as 0.02 A.
        tree = add<tInputLinearScaleExpression>(nodes, over(_setting<double>(kAttrShuntResistorValue, 0)),
                                                0.0, tree);
        break;
      case kResistance:
        // The excitation is a current here, so dividing the voltage by it gives ohms: 0.1 V at 1
        // mA is 100 ohms.
        tree = add<tInputLinearScaleExpression>(nodes, over(excitation), 0.0, tree);
        break;
      case kThermocouple: {
        // The reading plus the voltage of the cold junction, in microvolts, gives the temperature.
        const auto type = static_cast<std::uint32_t>(_setting<std::int32_t>(kAttrThermocoupleType, 0));
        // The flag picks the direction from temperature to voltage, since the junction's
        // temperature is known and its voltage is needed. A type without polynomials counts as a
        // junction of 0 microvolts.
        const auto* toVoltage = nQWKVRF100::nQWSMCU100::findThermocouplePolynomials(type, true);
        const double junction = toVoltage ? nQWKVRF100::nQWSMCU100::evaluateThermocouple(
                                                *toVoltage, _setting<double>(kAttrColdJunctionValue, 0))
                                          : 0.0;
        // One line does both the change to microvolts and the cold-junction offset. A type J wire
        // with its junction at 25 degrees reads about 3992 microvolts at 100; adding about 1277
        // for the junction gives 5269, which the next stage turns into 100 degrees.
        tree = add<tInputLinearScaleExpression>(nodes, kMicrovoltsPerVolt, junction, tree);
        tree = add<tSensorStageExpression>(nodes, tree, [type](iScaler* below, tStatus2& own) {
          return tScalerFactory::createInputThermocoupleMultiRangePolynomialScaler(
              type, nQWMSRL100::kVoltageToTemperature, below, own);
        });
        break;
      }
      case kRTD: {
        const double r0 = _setting<double>(kAttrRTDNominalResistance, 100);
        // The numbers are captured by value, because the scaler is made after this function has
        // returned.
        tree = add<tSensorStageExpression>(nodes, tree, [=](iScaler* below, tStatus2& own) {
          return tScalerFactory::createInputRTDScaler(excitation, r0, kPlatinumA, kPlatinumB, kPlatinumC, 0.0,
                                                      configuration, below, own);
        });
        break;
      }
      case kThermistor: {
        // The excitation kind decides between a current through the thermistor and a voltage
        // across it and the series resistor r1, which matters for the second alone.
        const auto kind = static_cast<std::uint32_t>(_setting<std::int32_t>(kAttrExcitationKind, 0));
        const double r1 = _setting<double>(kAttrThermistorReferenceResistance, 5000);
        const double a = _setting<double>(kAttrThermistorA, 0);
        const double b = _setting<double>(kAttrThermistorB, 0);
        const double c = _setting<double>(kAttrThermistorC, 0);
        tree = add<tSensorStageExpression>(nodes, tree, [=](iScaler* below, tStatus2& own) {
          // Steinhart-Hart gives kelvins; the channel reads degrees Celsius.
          return tScalerFactory::createInputThermistorScaler(configuration, kind, excitation, r1, 0.0, a, b,
                                                             c, kKelvinOffset, below, own);
        });
        break;
      }
      case kBridge: {
        // Millivolts per volt of what the bridge puts out beyond its unloaded output, times the gain
        // adjustment: g · (v − v0) / Vex.
        const tBridgeCorrection correction = _bridgeCorrection();
        // With a gain adjustment of 1, an excitation of 2.5 V and 1 mV unloaded, the factor is
        // 400. A reading of 6 mV becomes 400 · 0.006 - 0.4 = 2 mV/V. The offset is multiplied by
        // the same factor because it is taken off after the scaling.
        const double perVolt = correction.gain * over(excitation) * kMillivoltsPerVolt;
        tree = add<tInputLinearScaleExpression>(nodes, perVolt, -perVolt * correction.initial, tree);
        const std::int32_t scaling = _setting<std::int32_t>(kAttrBridgeScaleType, kBridgeScalingNone);
        if (scaling == kBridgeScalingTwoPointLinear) {
          const double e1 = _setting<double>(kAttrBridgeFirstElectricalValue, 0);
          const double e2 = _setting<double>(kAttrBridgeSecondElectricalValue, 1);
          const double p1 = _setting<double>(kAttrBridgeFirstPhysicalValue, 0);
          const double p2 = _setting<double>(kAttrBridgeSecondPhysicalValue, 1);
          // For 0 to 2 mV/V onto 0 to 100 the slope is 50 and the offset 0. _checkSettings refuses
          // two electrical values that are equal; the slope of 1 merely avoids a division by zero
          // when a tree is built before that.
          const double m = e2 != e1 ? (p2 - p1) / (e2 - e1) : 1.0;
          tree = add<tInputLinearScaleExpression>(nodes, m, p1 - m * e1, tree);
        } else if (scaling == kBridgeScalingTable) {
          // The electrical values are the table's input side here, and _toParent passes the same
          // two lists the other way round.
          tree = add<nQWMSEL200::tInputTableScaleExpression>(
              nodes, _setting<std::vector<double>>(kAttrBridgeTableElectricalValues, {}),
              _setting<std::vector<double>>(kAttrBridgeTablePhysicalValues, {}), tree);
        } else if (scaling == kBridgeScalingPolynomial) {
          tree = add<nQWMSEL200::tInputPolynomialScaleExpression>(
              nodes, _setting<std::vector<double>>(kAttrBridgeForwardCoefficients, {}), tree);
        }
        break;
      }
      case kStrain: {
        const auto bridge = static_cast<std::uint32_t>(_setting<std::int32_t>(kAttrStrainGageBridgeType, 0));
        const double poisson = _setting<double>(kAttrPoissonRatio, 0.3);
        const double resistance = _setting<double>(kAttrNominalBridgeResistance, 350);
        const double lead = _setting<double>(kAttrStrainLeadResistance, 0);
        // The unloaded voltage and the gain adjustment go into the strain scaler itself, so no
        // separate line is laid below it as for the plain bridge.
        const tBridgeCorrection correction = _bridgeCorrection();
        const double factor = _setting<double>(kAttrGageFactor, 2);
        tree = add<tSensorStageExpression>(nodes, tree, [=](iScaler* below, tStatus2& own) {
          return tScalerFactory::createInputStrainScaler(bridge, poisson, resistance, lead,
                                                         correction.initial, factor, correction.gain,
                                                         excitation, below, own);
        });
        break;
      }
      // A rosette combines several channels and cannot be laid over a single tree;
      // getInputExpression sends it to _rosetteOver instead.
      case kRosette:
        break;
    }
  } catch (const std::bad_alloc&) {
    // Nodes made before the failure stay in the list, unused. The null result makes
    // getInputExpression try the whole build again next time.
    raise(status, kErrorOutOfMemory);
    tree = nullptr;
  }
  return tree;
}

// Sets `changed` to 1 when the tree differs from the one given before and otherwise leaves it
// alone, so the caller must start it at 0. After a change the earlier pointer must not be used,
// since its nodes are gone.
const iInputExpression* tSensorChannelExpert::getInputExpression(std::uint32_t& changed, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  auto* provider = nQWOBK100::classCast<nQWMSEL200::iInputProviderExpert>(
      _parent.queryInterface(nQWMSEL200::iInputProviderExpert::staticGetClass(ignored), status));
  if (!provider) {
    if (status.isNotFatal()) raise(status, kErrorMissingObject);
    return nullptr;
  }
  // Comes before the parent is asked for its tree, so that the parent answers for the range that
  // this sensor's settings call for.
  passRangeDown(status);
  std::uint32_t parentChanged = 0;
  const iInputExpression* parentTree = provider->getInputExpression(parentChanged, status);
  if (status.isFatal() || !parentTree) return parentTree;
  if (_kind.scaling == kRosette) {
    // The gages' channels change without this one hearing of it, so the combination is made anew.
    tNodes nodes;
    // Built into a local list and moved over on success, so a refused gage leaves the previous
    // tree in place. The parent's tree is not part of it: a rosette's values come from its gages
    // alone.
    const iInputExpression* built = _rosetteOver(nodes, status);
    if (!built) return nullptr;
    _nodes = std::move(nodes);
    _built = built;
    changed = 1;
    return _built;
  }
  const tBridgeCorrection correction = _bridgeCorrection();
  // The correction is compared by value because the gain adjustment is not among this sensor's
  // rows: it changes on the parent, without setting _settingsChanged. A build that failed before
  // left _built null and is tried again.
  if (parentChanged || _settingsChanged || !_built || correction != _builtCorrection) {
    // The old nodes are destroyed before the new ones are made, so a failure here leaves no tree
    // at all, unlike the rosette's path above.
    _nodes.clear();
    _built = _scalingOver(parentTree, _nodes, status);
    _settingsChanged = false;
    _builtCorrection = correction;
    changed = 1;
  }
  return _built;
}

// Builds a separate tree for a gage, from a fresh leaf up, with the nodes in the caller's list;
// the gage's own kept tree is not touched or shared. A rosette is turned away, so a rosette cannot
// be a gage of another. Null without an error in the status means unsuitable, and the caller
// reports it.
const iInputExpression* tSensorChannelExpert::buildSensorTree(tNodes& nodes, tStatus2& status) {
  if (status.isFatal() || !_deviceChannel || _kind.scaling == kRosette) return nullptr;
  // The leaf is made after the range is down, for the same reason as in getInputExpression.
  passRangeDown(status);
  try {
    std::unique_ptr<iInputExpression> leaf = _deviceChannel->makeReadingLeaf(status);
    if (!leaf) return nullptr;
    nodes.push_back(std::move(leaf));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
  return _scalingOver(nodes.back().get(), nodes, status);
}

const iInputExpression* tSensorChannelExpert::_rosetteOver(tNodes& nodes, tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const auto type = static_cast<std::uint32_t>(_setting<std::int32_t>(kAttrExpertChannelKind, 0));
  const auto measurement = static_cast<std::uint32_t>(_setting<std::int32_t>(kAttrRosetteMeasurementType, 0));
  const double orientation = _setting<double>(kAttrRosetteGageOrientation, 0);
  const auto gageNames = _attributes.typed<std::vector<tCaseInsensitiveWString>>(kAttrChannelDependencies);
  // The tee rosette has two gages and the other types three. tRosetteExpression relies on this
  // number and does not check it.
  const std::size_t gageCount = type == kRosetteTee ? 2 : 3;
  std::vector<std::u16string> named;
  if (gageNames)
    for (const auto& gage : gageNames->getCoercedValue()) named.emplace_back(gage.view());
  // The rosette's type sets how many gages it takes: any other number leaves a gage out or unread.
  if (named.size() != gageCount) {
    nQWSIMDEV100::refuseBesideSetting(
        status, _name, kAttrChannelDependencies, named,
        {{kUsageValueCount, named.size()}, {kUsageMaximum, gageCount}, {kUsageMinimum, gageCount}},
        kAttrExpertChannelKind,
        nQWKVRF100::tEnumProperty{kAttrExpertChannelKind, static_cast<std::int32_t>(type)});
    return nullptr;
  }
  std::vector<const iInputExpression*> gages;
  std::vector<const nQWSIMDEV100::tSimulatedChannelExpert*> gageChannels;
  for (const std::u16string& gage : named) {
    // Without a device channel directly below there is nowhere to look a gage up, so the first
    // name is refused as unknown.
    nQWSIMDEV100::tSimulatedChannelExpert* channel =
        _deviceChannel ? _deviceChannel->getDevice().findChannel(tCaseInsensitiveWString(gage)) : nullptr;
    // Each gage is a strain gage of the task on a physical channel of its own: a gage read twice, or a
    // sensor of another kind, gives the rosette no strains of three directions to combine.
    const bool repeated =
        channel && std::any_of(gageChannels.begin(), gageChannels.end(), [&](const auto* other) {
          // Physical channels are compared and not names, since two channels of a task with
          // different names may read the same input.
          return other->getPhysicalChannel() == channel->getPhysicalChannel();
        });
    if (repeated) {
      nQWSIMDEV100::refuseBesideSetting(status, _name, kAttrChannelDependencies, named,
                                        {{kUsageExcludedValue, std::u16string_view(gage)}},
                                        kAttrPhysicalChannels, channel->getPhysicalChannel().view());
      return nullptr;
    }
    // The literal must match the sensor name of the strain gage in kSensorKinds; if they differ,
    // every gage is refused.
    nQWSIMDEV100::iSensorValues* sensor =
        channel && channel->readsSensor(u"_Strain Gage") ? channel->getSensor() : nullptr;
    const iInputExpression* tree = sensor ? sensor->buildSensorTree(nodes, status) : nullptr;
    // Checked before the null test, so that an error raised while the gage's tree was being built
    // is kept and not replaced by the general refusal below.
    if (status.isFatal()) return nullptr;
    if (!tree) {
      nQWSIMDEV100::refuseSetting(status, _name, kAttrChannelDependencies, named);
      return nullptr;
    }
    gages.push_back(tree);
    gageChannels.push_back(channel);
  }
  try {
    return add<tRosetteExpression>(nodes, type, measurement, orientation, std::move(gages));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
}

// False means that the sensor has no range of its own to pass down, and then both arguments stay
// untouched. A kind needs the flag in the table as well as both range rows.
bool tSensorChannelExpert::_ownRange(double& minimum, double& maximum) const {
  if (!_kind.passesRange || !_attributes.find(kAttrRangeMaximum) || !_attributes.find(kAttrRangeMinimum))
    return false;
  minimum = _attributes.value<double>(kAttrRangeMinimum, 0);
  maximum = _attributes.value<double>(kAttrRangeMaximum, 0);
  return true;
}

// The inverse of _scalingOver for one value: what the channel below reads when the sensor reads
// `value`. It serves the range ends, so a difference between the two functions shows up as a range
// that does not fit the readings.
double tSensorChannelExpert::_toParent(double value) const {
  const double excitation = _setting<double>(kAttrExcitationValue, 0);
  switch (_kind.scaling) {
    case kNone:
    case kRosette:
      return value;
    case kDataSheet:
      // The condition refreshes _sheet before the fields in the chosen branch are read. A slope of
      // 0 has no inverse, so the value passes unchanged.
      return _dataSheet().slope != 0 ? (value - _sheet.offset) / _sheet.slope : value;
    case kSensitivity:
      // 5 g at 100 mV per g needs 0.5 V from the channel below.
      return value * _setting<double>(_kind.sensitivity, 0) / kMillivoltsPerVolt;
    case kCurrent:
      return value * _setting<double>(kAttrShuntResistorValue, 0);
    case kResistance:
      return value * excitation;
    case kThermocouple: {
      const auto type = static_cast<std::uint32_t>(_setting<std::int32_t>(kAttrThermocoupleType, 0));
      const auto* toVoltage = nQWKVRF100::nQWSMCU100::findThermocouplePolynomials(type, true);
      if (!toVoltage) return value;
      const double junction = nQWKVRF100::nQWSMCU100::evaluateThermocouple(
          *toVoltage, _setting<double>(kAttrColdJunctionValue, 0));
      // The forward path backwards: the junction's voltage comes off first and then microvolts
      // become volts. For type J at 100 degrees with the junction at 25, that is (5269 - 1277) /
      // 1e6, about 0.004 V.
      return (nQWKVRF100::nQWSMCU100::evaluateThermocouple(*toVoltage, value) - junction) /
             kMicrovoltsPerVolt;
    }
    case kRTD: {
      // Callendar-Van Dusen, with its cubic term below 0 degrees.
      const double r0 = _setting<double>(kAttrRTDNominalResistance, 100);
      // With a nominal 100 ohms, 100 degrees gives 1 + 0.39083 - 0.005775, or 138.5 ohms. At -100
      // degrees the cubic term adds -0.00084 and the result is 60.26 ohms. Above 0 that term would
      // spoil the curve, so it is switched off there.
      const double cubic = value < 0 ? kPlatinumC * (value - kCubicTermFrom) * value * value * value : 0.0;
      return excitation * r0 * (1 + kPlatinumA * value + kPlatinumB * value * value + cubic);
    }
    case kThermistor: {
      // Steinhart-Hart backwards: the logarithm of the resistance, then the reading across it.
      const double a = _setting<double>(kAttrThermistorA, 0), b = _setting<double>(kAttrThermistorB, 0);
      const double c = _setting<double>(kAttrThermistorC, 0);
      const double target = 1.0 / (value + kKelvinOffset);
      // Resistance has no simple closed form from the temperature, so the logarithm is searched
      // for. This needs a curve that rises with it, which isThermistorCurve checks over the
      // range's temperatures.
      const double l = solveRising([&](double x) { return a + b * x + c * x * x * x; }, target, -20, 40);
      const double r = std::exp(l);
      if (_setting<std::int32_t>(kAttrExcitationKind, 0) ==
          static_cast<std::int32_t>(kExcitationVoltageThroughResistor)) {
        const double r1 = _setting<double>(kAttrThermistorReferenceResistance, 5000);
        // The thermistor and the series resistor divide the voltage. With both at 5000 ohms and
        // 2.5 V of excitation the channel reads 1.25 V.
        return excitation * r / (r + r1);
      }
      return excitation * r;
    }
    case kBridge: {
      const std::int32_t scaling = _setting<std::int32_t>(kAttrBridgeScaleType, kBridgeScalingNone);
      // Undoes the steps of _scalingOver in the opposite order: the physical scaling, the gain
      // adjustment, the share of the excitation and last the unloaded voltage. With 0 to 2 mV/V
      // onto 0 to 100, 2.5 V and 1 mV unloaded, a value of 100 becomes 2 mV/V and then 6 mV.
      double electrical = value;
      if (scaling == kBridgeScalingTwoPointLinear) {
        const double e1 = _setting<double>(kAttrBridgeFirstElectricalValue, 0);
        const double e2 = _setting<double>(kAttrBridgeSecondElectricalValue, 1);
        const double p1 = _setting<double>(kAttrBridgeFirstPhysicalValue, 0);
        const double p2 = _setting<double>(kAttrBridgeSecondPhysicalValue, 1);
        electrical = p2 != p1 ? e1 + (value - p1) * (e2 - e1) / (p2 - p1) : value;
      } else if (scaling == kBridgeScalingTable) {
        // The physical values are the x side here. interpolate holds the end points beyond the
        // table, so a range wider than the table asks for no more than the table's own electrical
        // ends.
        electrical = interpolate(_setting<std::vector<double>>(kAttrBridgeTablePhysicalValues, {}),
                                 _setting<std::vector<double>>(kAttrBridgeTableElectricalValues, {}), value);
      } else if (scaling == kBridgeScalingPolynomial) {
        const auto reverse = _setting<std::vector<double>>(kAttrBridgeReverseCoefficients, {});
        // Uses the reverse coefficients, a setting separate from the forward ones that scale the
        // readings. The range is therefore as right as the agreement between the two lists.
        electrical = reverse.empty() ? value : evaluatePolynomial(reverse, value);
      }
      const tBridgeCorrection correction = _bridgeCorrection();
      // A gain of 0 cannot be undone and is left out instead of dividing by it.
      if (correction.gain != 0) electrical /= correction.gain;
      return electrical * excitation / kMillivoltsPerVolt + correction.initial;
    }
    case kStrain: {
      // The bridge's ratio that reads the strain, within half the excitation either way. Strain falls as
      // the ratio rises in every bridge configuration.
      const double initial = _setting<double>(kAttrInitialBridgeVoltage, 0);
      // solveRising needs a rising function, so both the strain and the target are negated. A
      // strain beyond what the bridge gives ends at 0.45 of the excitation one way or the other.
      const double ratio = solveRising([&](double x) { return -_strainOf(x); }, -value, -kLargestBridgeRatio,
                                       kLargestBridgeRatio);
      // The ratio is counted from the unloaded bridge, so the unloaded voltage is added back: a
      // ratio of 0.001 at 2.5 V over 0.2 mV unloaded is 2.7 mV.
      return initial + ratio * excitation;
    }
  }
  return value;
}

// Tells whether the thermocouple may take its cold junction from the named channel. `thermocouple`
// is set when the name fails because that channel reads a thermocouple, which lets the caller
// report the reason; the caller must start it at false.
bool tSensorChannelExpert::_isJunctionChannel(const tCaseInsensitiveWString& name, bool& thermocouple) const {
  // An empty name is refused. Without a device channel directly below there is nothing to compare
  // with, so a name that is not empty is accepted as it stands.
  if (name.empty() || !_deviceChannel) return !name.empty();
  const nQWSIMDEV100::tSimulatedDeviceExpert& device = _deviceChannel->getDevice();
  // Without its device: "ai0" of "Dev1/ai0".
  const auto withoutDevice = [](std::u16string_view physical) {
    const std::size_t named = nQWSIMDEV100::devicePart(physical).size();
    return tCaseInsensitiveWString(named ? physical.substr(named + 1) : physical);
  };
  // The thermocouple's own channel reads the thermocouple, not the junction.
  const tCaseInsensitiveWString own = withoutDevice(_deviceChannel->getPhysicalChannel().view());
  // "ai3" has no device part and counts as this device, as does a name when the device's own name
  // is not known.
  const std::u16string_view named = nQWSIMDEV100::devicePart(name.view());
  const bool ownDevice = named.empty() || device.getDeviceName().empty() ||
                         tCaseInsensitiveWString(named) == device.getDeviceName();
  // A channel of the task, by its name or by its physical channel on this device. Another thermocouple
  // reads the voltage of its own junctions, not the temperature of this one's cold junction.
  const auto* channel = ownDevice ? device.findNamedChannel(name) : device.findChannel(name);
  if (!channel) {
    // A channel that is not in the task is accepted when it is a physical channel of this device
    // other than the thermocouple's own. On another device, a channel that was not found is
    // refused.
    return ownDevice && nQWSIMDEV100::isPhysicalChannelOfDevice(name.view()) &&
           withoutDevice(name.view()) != own;
  }
  // Both tests are needed: a second channel of the task may read the same physical input under
  // another name. `thermocouple` stays false, so the refusal names the channel without giving that
  // reason.
  if (channel == _deviceChannel || withoutDevice(channel->getPhysicalChannel().view()) == own) return false;
  thermocouple = channel->readsSensor(_kind.sensorName);
  return !thermocouple;
}

// Kinds other than bridge and strain give a default value, so their comparison in
// getInputExpression comes out equal. The gain adjustment counts as 1 where neither the sensor nor
// the parent holds it.
tSensorChannelExpert::tBridgeCorrection tSensorChannelExpert::_bridgeCorrection() const {
  if (_kind.scaling != kBridge && _kind.scaling != kStrain) return {};
  return {_setting<double>(kAttrInitialBridgeVoltage, 0), _setting<double>(kAttrGainAdjustment, 1)};
}

// The strain that the bridge reads when its output beyond the unloaded voltage is `ratio` of the
// excitation. It uses the settings that _scalingOver gives the strain scaler, so that range limits
// and readings follow one formula.
double tSensorChannelExpert::_strainOf(double ratio) const {
  const auto bridge = _setting<std::int32_t>(kAttrStrainGageBridgeType, 0);
  const double excitation = _setting<double>(kAttrExcitationValue, 0);
  const tBridgeCorrection correction = _bridgeCorrection();
  double volts = correction.initial + ratio * excitation;
  tStatus2 own;
  // Converts a buffer of one value in place: `volts` goes in as a voltage and comes out as a
  // strain.
  nQWKVRF100::nQWSMCU100::convertBridgeOutputToStrain(
      &volts, sizeof volts, 1, bridge, _setting<double>(kAttrPoissonRatio, 0.3),
      _setting<double>(kAttrNominalBridgeResistance, 350), _setting<double>(kAttrStrainLeadResistance, 0),
      correction.initial, _setting<double>(kAttrGageFactor, 2), correction.gain, excitation, own);
  return volts;
}

void tSensorChannelExpert::_refuseRangeEnd(bool maximum, double value,
                                           const nQWSIMDEV100::tAllowedSpan& allowed,
                                           tStatus2& status) const {
  nQWSIMDEV100::refuseSetting(status, _name, maximum ? kAttrRangeMaximum : kAttrRangeMinimum, value, allowed);
}

// The widest range that the sensor can be given, as the overlap of what its scaling reaches and
// what its range rows admit. A kind without range rows keeps the first unclipped.
bool tSensorChannelExpert::widestRange(double& minimum, double& maximum) const {
  if (_kind.scaling == kStrain) {
    // The strains that the bridge reads within its share of the excitation, which the device measures.
    minimum = _strainOf(kLargestBridgeRatio);
    // Strain falls as the ratio rises, so the positive end of the ratio gives the lowest strain
    // and the negative end the highest.
    maximum = _strainOf(-kLargestBridgeRatio);
  } else if (!tScalingLink::widestRange(minimum, maximum)) {
    return false;
  }
  for (const nQWSIMDEV100::tAttributeRow& row : _kind.rows) {
    if (row.id != kAttrRangeMaximum && row.id != kAttrRangeMinimum) continue;
    // The limits can only narrow the span: a thermocouple whose channel would reach from -300 to
    // 2000 is cut to -270 and 1820.
    minimum = std::fmax(minimum, row.minimum);
    maximum = std::fmin(maximum, row.maximum);
  }
  // False when the two spans do not overlap; the arguments then hold crossed ends and are not a
  // range.
  return minimum <= maximum;
}

// Two ends that do not form a range are reported against the maximum, which must lie strictly
// above the minimum.
void tSensorChannelExpert::_refuseOwnRange(double minimum, double maximum, tStatus2& status) const {
  nQWSIMDEV100::refuseSetting(status, _name, kAttrRangeMaximum, maximum,
                              {.minimum = minimum, .aboveMinimum = true});
}

// Checks what the limits of a single row cannot express, namely settings that are valid alone but
// not together. The first problem found is the one reported, so the order of the tests decides
// what the user sees.
void tSensorChannelExpert::_checkSettings(tStatus2& status) const {
  using nQWSIMDEV100::refuseSetting;
  if (status.isFatal()) return;
  if (_kind.scaling == kDataSheet) {
    if (!_deviceChannel) return;
    const bool present = _dataSheet().present;
    const std::int32_t measurement = _setting<std::int32_t>(kAttrTEDSMeasurementType, 0);
    // _sheet was refreshed by the call to _dataSheet above, and the template is compared only when
    // a sheet is present.
    if (present && nQWSIMDEV100::measuresSensorOfTemplate(measurement, _sheet.firstTemplate)) return;
    // The physical channel is fetched for the report alone. A separate status keeps a failed
    // lookup from replacing the error about to be raised, which then carries an empty name.
    tStatus2 reading;
    auto* physical = nQWOBK100::classCast<nQWMEL200::tAttribute<tCaseInsensitiveWString>>(
        _deviceChannel->getAttribute(kAttrPhysicalChannels, reading));
    const std::u16string_view physicalChannel =
        physical ? physical->getCoercedValue().view() : std::u16string_view();
    if (!present)
      return raise(status, kErrorChannelHasNoDataSheet,
                   {{kUsageChannelName, _name.view()}, {kUsagePhysicalChannel, physicalChannel}});
    // The data sheet describes a sensor with a voltage output: a measurement of another kind would read its
    // volts as something they are not.
    using nQWKVRF100::tEnumProperty;
    using nQWSIMDEV100::kVoltageOutputMeasurements;
    return raise(
        status, kErrorValueOutOfRange,
        {{kUsageChannelName, _name.view()},
         {kUsagePhysicalChannel, physicalChannel},
         {kUsageAttribute, nQWKVRF100::tPropertyID{kAttrMeasurementType1685}},
         {kUsageRequestedValue, tEnumProperty(kAttrMeasurementType1685, measurement)},
         {kUsageAllowedValues, tEnumProperty(kAttrMeasurementType1685, kVoltageOutputMeasurements)}});
  }
  const bool excited = _kind.scaling == kResistance || _kind.scaling == kRTD ||
                       _kind.scaling == kThermistor || _kind.scaling == kBridge || _kind.scaling == kStrain;
  // Read through the parent where the sensor has no such row. The negated comparison below refuses
  // 0, negative values and NaN alike.
  const double excitation = _setting<double>(kAttrExcitationValue, 0);
  // The reading is a share of the excitation: without one there is nothing to scale.
  if (excited && !(excitation > 0))
    return refuseSetting(status, _name, kAttrExcitationValue, excitation,
                         {.minimum = 0, .aboveMinimum = true});
  if (_kind.scaling == kThermocouple) {
    // The channel name matters for this source alone, so a leftover name does not stop a task
    // whose junction is constant or built in.
    if (_setting<std::int32_t>(kAttrCJCSource, 0) == static_cast<std::int32_t>(kCJCSourceChannel)) {
      // The cold junction is read from a channel: one of the task's, or a physical channel of the device.
      using nQWMEL200::tChannelNameAttributeSerializationStrategy;
      // The row is of the channel-name kind, so the lookup names that serialization strategy
      // besides the value type.
      const auto* named =
          _attributes.typed<tCaseInsensitiveWString, tChannelNameAttributeSerializationStrategy>(
              kAttrCJCChannel);
      const tCaseInsensitiveWString junction = named ? named->getCoercedValue() : tCaseInsensitiveWString();
      bool thermocouple = false;
      if (!_isJunctionChannel(junction, thermocouple)) {
        if (!thermocouple) return refuseSetting(status, _name, kAttrCJCChannel, junction.view());
        // The report says why: the channel named reads a thermocouple.
        return nQWSIMDEV100::refuseBesideSetting(
            status, _name, kAttrCJCChannel, junction.view(), {}, kAttrMeasurementType1685,
            nQWKVRF100::tEnumProperty{kAttrMeasurementType1685, kMeasurementThermocouple});
      }
    }
    const auto type = static_cast<std::uint32_t>(_setting<std::int32_t>(kAttrThermocoupleType, 0));
    const auto* span = std::find_if(std::begin(kThermocoupleSpans), std::end(kThermocoupleSpans),
                                    [&](const auto& each) { return each.type == type; });
    double minimum = 0, maximum = 0;
    if (span == std::end(kThermocoupleSpans) || !_range(minimum, maximum)) return;
    const nQWSIMDEV100::tAllowedSpan allowed{span->lowest, span->highest};
    // A type J channel set from 0 to 1300 is refused with the span -210 to 1200. The maximum is
    // tested first, so it is the one named when both ends lie outside.
    if (maximum > span->highest) return refuseSetting(status, _name, kAttrRangeMaximum, maximum, allowed);
    if (minimum < span->lowest) refuseSetting(status, _name, kAttrRangeMinimum, minimum, allowed);
    return;
  }
  if (_kind.scaling == kStrain) {
    // A range that needs more of the excitation than a bridge gives reads only part of itself.
    double minimum = 0, maximum = 0;
    if (!_range(minimum, maximum)) return;
    // The same two ends that widestRange starts from, so what is offered there passes here unless
    // the rows cut it further.
    const double lowest = _strainOf(kLargestBridgeRatio), highest = _strainOf(-kLargestBridgeRatio);
    const nQWSIMDEV100::tAllowedSpan allowed{lowest, highest};
    if (maximum > highest) return refuseSetting(status, _name, kAttrRangeMaximum, maximum, allowed);
    if (minimum < lowest) refuseSetting(status, _name, kAttrRangeMinimum, minimum, allowed);
    return;
  }
  if (_kind.scaling == kThermistor) {
    const double a = _setting<double>(kAttrThermistorA, 0), b = _setting<double>(kAttrThermistorB, 0);
    const double c = _setting<double>(kAttrThermistorC, 0);
    // Tested by itself because the refusals below can name just b or c, which would be misleading
    // when a is the number at fault.
    if (!std::isfinite(a)) return refuseSetting(status, _name, kAttrThermistorA, a);
    double minimum = 0, maximum = 0;
    if (!_range(minimum, maximum) || isThermistorCurve(a, b, c, minimum, maximum)) return;
    // The range reads no thermistor through these coefficients. With b and c at 0 or above every range
    // does, so the one below 0 is refused, b first.
    if (!(b > 0)) return refuseSetting(status, _name, kAttrThermistorB, b, {.minimum = 0.0});
    // Reached with b above 0, so what is left to name is c.
    return refuseSetting(status, _name, kAttrThermistorC, c, {.minimum = 0.0});
  }
  if (_kind.scaling != kBridge) return;
  const std::int32_t scaling = _setting<std::int32_t>(kAttrBridgeScaleType, kBridgeScalingNone);
  if (scaling == kBridgeScalingTable) {
    const auto electrical = _setting<std::vector<double>>(kAttrBridgeTableElectricalValues, {});
    const auto physical = _setting<std::vector<double>>(kAttrBridgeTablePhysicalValues, {});
    // Each electrical value maps onto the physical value of its place, one way or the other.
    if (electrical.size() < kLeastTablePoints)
      return nQWSIMDEV100::refuseValueCount(status, _name, kAttrBridgeTableElectricalValues, electrical,
                                            kLeastTablePoints);
    // A list such as 0, 1, 1 would give two physical values for one electrical value. It may run
    // downwards, as long as it does so all the way.
    if (!allFinite(electrical) || !isStrictlyMonotonic(electrical))
      return refuseSetting(status, _name, kAttrBridgeTableElectricalValues, electrical);
    // As many physical values as electrical ones.
    if (physical.size() != electrical.size())
      return nQWSIMDEV100::refuseBesideSetting(status, _name, kAttrBridgeTablePhysicalValues, physical,
                                               {{kUsageValueCount, physical.size()},
                                                {kUsageMaximum, electrical.size()},
                                                {kUsageMinimum, electrical.size()}},
                                               kAttrBridgeTableElectricalValues, electrical);
    // Held to the same rule as the electrical list, because _toParent reads the table from the
    // physical side.
    if (!allFinite(physical) || !isStrictlyMonotonic(physical))
      return refuseSetting(status, _name, kAttrBridgeTablePhysicalValues, physical);
  } else if (scaling == kBridgeScalingPolynomial) {
    const auto forward = _setting<std::vector<double>>(kAttrBridgeForwardCoefficients, {});
    const auto reverse = _setting<std::vector<double>>(kAttrBridgeReverseCoefficients, {});
    if (forward.empty())
      return nQWSIMDEV100::refuseValueCount(status, _name, kAttrBridgeForwardCoefficients, forward, 1);
    if (!allFinite(forward)) return refuseSetting(status, _name, kAttrBridgeForwardCoefficients, forward);
    // The reverse list is demanded even though readings need the forward one alone: without it
    // _toParent would pass a physical value on as if it were electrical.
    if (reverse.empty())
      return nQWSIMDEV100::refuseValueCount(status, _name, kAttrBridgeReverseCoefficients, reverse, 1);
    if (!allFinite(reverse)) return refuseSetting(status, _name, kAttrBridgeReverseCoefficients, reverse);
  } else if (scaling == kBridgeScalingTwoPointLinear) {
    const double e1 = _setting<double>(kAttrBridgeFirstElectricalValue, 0);
    const double e2 = _setting<double>(kAttrBridgeSecondElectricalValue, 1);
    const double p1 = _setting<double>(kAttrBridgeFirstPhysicalValue, 0);
    const double p2 = _setting<double>(kAttrBridgeSecondPhysicalValue, 1);
    // Two points that coincide on either side give no line.
    if (!(e1 != e2)) return refuseSetting(status, _name, kAttrBridgeSecondElectricalValue, e2);
    // Equal electrical values would break the slope of the readings and equal physical values the
    // way back in _toParent, so each pair is tested and the second point is named.
    if (!(p1 != p2)) return refuseSetting(status, _name, kAttrBridgeSecondPhysicalValue, p2);
  }
}

// ---- the sensor expert

tSensorExpert::~tSensorExpert() = default;

// Passes the ranges down at verification, so that the channels below have them without waiting for
// a tree to be fetched.
void tSensorExpert::verify(tStatus2& status) {
  for (const auto& channel : _getChannels()) channel->passRangeDown(status);
}

std::unique_ptr<tSensorChannelExpert> tSensorExpert::_wrapChannel(const tCaseInsensitiveWString& name,
                                                                  nQWMEL200::iChannelExpert& parentChannel,
                                                                  nQWMEL200::iTaskFacade* facade,
                                                                  tStatus2& status) {
  // The wrapper takes the expert's one kind, so the channels of an expert share the same table row
  // and differ in name, parent and settings.
  return std::make_unique<tSensorChannelExpert>(_kind, name, parentChannel, facade, status);
}

// ---- registration

namespace {

// The two index packs arrive as sensors first and custom scales second, but the array lists the
// custom scales first. Each index becomes a template argument, so the position of a row in its
// table selects the class registered under that row's name.
template <std::size_t... kRows, std::size_t... kScales>
constexpr auto makeRegistrations(std::index_sequence<kRows...>, std::index_sequence<kScales...>) {
  return std::array<nQWOBK100::tRegistration, sizeof...(kRows) + sizeof...(kScales)>{
      nQWOBK100::registration<tCustomScaleExpertOf<kScales>>(getCustomScaleKinds()[kScales].className)...,
      nQWOBK100::registration<tSensorExpertOf<kRows>>(kSensorKinds[kRows].className)...};
}

/// Built on first use: the custom-scale rows live in their own source.
const auto& sensorClasses() {
  // The counts must be passed in the order of the packs above. Swapping them would pair the
  // indices with the wrong table.
  static const auto classes = makeRegistrations(std::make_index_sequence<kSensorCount>(),
                                                std::make_index_sequence<kCustomScaleKindCount>());
  return classes;
}

}  // namespace

void enrollSensorExpertClasses() { nQWOBK100::enroll(sensorClasses()); }

// Gets the very array that was enrolled, since sensorClasses returns the same static object on
// each call.
void withdrawSensorExpertClasses() { nQWOBK100::withdraw(sensorClasses()); }

}  // namespace nQWSNSE100
