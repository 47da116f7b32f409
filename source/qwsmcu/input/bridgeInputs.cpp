/*
 * Turns bridge and resistance readings into strain, completed-bridge ratios or corrected
 * resistance, working on doubles. The strain, completion and leakage stages rewrite the values of
 * one input in place, while the rosette stage reads up to three gages into local blocks and
 * combines them through a member function chosen beforehand by _select. That choice depends on
 * both the rosette type and the measurement type, so each setter repeats it. Every stage can also
 * describe itself to a scale writer, inputs before the scale built on them.
 */
#include "qwsmcu/input/bridgeInputs.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "qwsmcu/core/kernels.h"
#include "qwsmcu/input/sensorFormats.h"

namespace nQWKVRF100::nQWSMCU100 {

using namespace nQWMSRL100;

QW_DEFINE_CLASS(tInputStrainScaler);
QW_DEFINE_CLASS(tInputRosetteStrainScaler);
QW_DEFINE_CLASS(tSoftwareQuarterBridgeCompletionScaler);
QW_DEFINE_CLASS(tInputResistanceWithLeakageScaler);

// ---- strain equations

void convertBridgeOutputToStrain(double* values, std::uint32_t stride, std::uint64_t count,
                                 std::int32_t configuration, double nu, double rg, double rl, double initial,
                                 double gf, double g, double excitation, tStatus2& status) {
  // The range test relies on the configuration constants lying between kFullBridgeI and
  // kQuarterBridgeII. A value outside leaves the data untouched and raises nothing.
  if (status.isFatal() || configuration < kFullBridgeI || configuration > kQuarterBridgeII) return;
  auto* at = reinterpret_cast<std::uint8_t*>(values);
  // Takes the formula as a parameter so that the switch runs once per call and not once per
  // sample. Each formula receives the change from the initial ratio, divided by the excitation,
  // which must therefore not be zero. The stride is in bytes.
  auto each = [&](auto&& strainOf) {
    nKernels::forEachBlock(at, stride, count, [&](double* block, std::size_t n) {
      for (std::size_t j = 0; j < n; ++j) block[j] = strainOf((block[j] - initial) / excitation);
    });
  };
  switch (configuration) {
    case kFullBridgeI:
      // With a gage factor of 2 and a gain adjustment of 1, a ratio of -0.002 gives a strain of
      // 0.001. The full-bridge formulas use neither the lead nor the gage resistance.
      return each([&](double vr) { return -(vr / gf) * g; });
    case kFullBridgeII:
      // Poisson's ratio enters through 1 + nu: at nu = 0.3, gf = 2 and g = 1, a ratio of -0.002
      // gives 0.004 / 2.6, about 0.00154.
      return each([&](double vr) { return vr * (-2) / ((1 + nu) * gf) * g; });
    case kFullBridgeIII:
      // The ratio also stands in the denominator, so this conversion is not linear, and a gain
      // applied to the ratio beforehand would not equal the factor g applied to the result.
      return each([&](double vr) { return vr * (-2) / (((1 + nu) - (nu - 1) * vr) * gf) * g; });
    case kHalfBridgeI:
      // The factor rl / rg + 1 makes up for the sensitivity lost in the lead wires: 1 ohm on a 100
      // ohm gage raises the strain by 1 percent. A gage resistance of zero would divide by zero.
      return each(
          [&](double vr) { return vr * (-4) * (rl / rg + 1) / (((1 + nu) - 2 * vr * (nu - 1)) * gf) * g; });
    case kHalfBridgeII:
      return each([&](double vr) { return vr * (-2) * (rl / rg + 1) / gf * g; });
    // Both quarter-bridge types share one formula. With no lead resistance, gf = 2 and g = 1, a
    // ratio of -0.001 gives 0.004 / (0.998 * 2), about 0.002004.
    case kQuarterBridgeI:
    case kQuarterBridgeII:
      return each([&](double vr) { return vr * (-4) * (rl / rg + 1) / ((2 * vr + 1) * gf) * g; });
    default:
      return;
  }
}

void tInputStrainScaler::_convert(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count,
                                  tStatus2& status) {
  convertBridgeOutputToStrain(reinterpret_cast<double*>(data), dataStride, count,
                              static_cast<std::int32_t>(_p.bridgeConfiguration), _p.poissonRatio,
                              _p.gageResistance, _p.leadResistance, _p.initialBridgeVoltage, _p.gageFactor,
                              _p.gainAdjustment, _p.excitationVoltage, status);
}

tScaleID tInputStrainScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  if (!_isInputWriteable()) return _describeInput(writer, status);
  const tScaleID input = _describeInput(writer, status);
  return writer.createStrainScale(_p.bridgeConfiguration, _p.poissonRatio, _p.gageResistance,
                                  _p.leadResistance, _p.initialBridgeVoltage, _p.gageFactor,
                                  _p.gainAdjustment, _p.excitationVoltage, input, status);
}

// ---- rosettes

namespace {

constexpr double kShearAngleOffset = 45.0;  // degrees

// The arctangent yields twice the wanted angle, hence the half; the result lies within a quarter
// turn either side of zero. atan2 keeps the quadrant and accepts x = 0, and equal gages, with both
// arguments 0, give 0 degrees.
double halfAngleInDegrees(double y, double x) {
  return 0.5 * std::atan2(y, x) * kDegreesPerHalfTurn / std::numbers::pi;
}
double rectangularSpread(double a, double b, double c) {
  return std::sqrt((a - b) * (a - b) + (b - c) * (b - c));
}
double deltaSpread(double a, double b, double c) {
  return std::sqrt((a - b) * (a - b) + (b - c) * (b - c) + (c - a) * (c - a));
}
// The strain at right angles to gage a, derived from three gages 60 degrees apart: a = 300 and b =
// c = 0 give -100.
double deltaY(double a, double b, double c) { return (2 * (b + c) - a) / 3; }
// The shear strain in the axes of gage a; it vanishes when b and c agree.
double deltaW(double b, double c) { return 2 * (b - c) / std::sqrt(3.0); }

using tCalculation = tInputRosetteStrainScaler::tCalculation;
using S = tInputRosetteStrainScaler;

// One measurement with its formula for each rosette type. The rows below are filled by position,
// so the field order must match them.
struct tRosetteRow {
  std::uint32_t measurement;
  tCalculation rectangular;
  tCalculation delta;
  tCalculation tee;
};

// _select searches this table, so a new measurement needs a row here with all three formulas.
const tRosetteRow kRosetteCalculations[] = {
    {kRosettePrincipalStrain1, &S::rectangularPrincipal1, &S::deltaPrincipal1, &S::teePrincipal1},
    {kRosettePrincipalStrain2, &S::rectangularPrincipal2, &S::deltaPrincipal2, &S::teePrincipal2},
    {kRosettePrincipalStrainAngle, &S::rectangularPrincipalAngle, &S::deltaPrincipalAngle,
     &S::teePrincipalAngle},
    {kRosetteCartesianStrainX, &S::rectangularCartesianX, &S::deltaCartesianX, &S::teeCartesianX},
    {kRosetteCartesianStrainY, &S::rectangularCartesianY, &S::deltaCartesianY, &S::teeCartesianY},
    {kRosetteCartesianShearStrainXY, &S::rectangularShearXY, &S::deltaShearXY, &S::teeShearXY},
    {kRosetteMaximumShearStrain, &S::rectangularMaximumShear, &S::deltaMaximumShear, &S::teeMaximumShear},
    {kRosetteMaximumShearStrainAngle, &S::rectangularMaximumShearAngle, &S::deltaMaximumShearAngle,
     &S::teeMaximumShearAngle},
};

}  // namespace

// The mean of the two perpendicular gages plus the radius of the strain circle. For a = 100, b =
// 50, c = 0 the spread is 70.7 and the radius 50, so the principal strains are 100 and 0.
double S::rectangularPrincipal1(double a, double b, double c) const {
  return (a + c) / 2 + rectangularSpread(a, b, c) / std::numbers::sqrt2;
}
double S::rectangularPrincipal2(double a, double b, double c) const {
  return (a + c) / 2 - rectangularSpread(a, b, c) / std::numbers::sqrt2;
}
// Measured from gage a, in degrees: a = b = 100 and c = 0 give atan2(100, 100) = 45 degrees,
// halved to 22.5.
double S::rectangularPrincipalAngle(double a, double b, double c) const {
  return halfAngleInDegrees(2 * b - a - c, a - c);
}
double S::rectangularCartesianX(double a, double b, double c) const {
  // std::cos and std::sin take radians, so _orientation must be in radians, although the angle
  // results are in degrees. Strain rotates by twice the geometric angle. At orientation 0 this
  // method returns a, and the Y counterpart returns c.
  const double t = 2 * _orientation;
  return 0.5 * (std::cos(t) * (a - c) + (a + c) + std::sin(t) * (2 * b - (a + c)));
}
double S::rectangularCartesianY(double a, double b, double c) const {
  const double t = 2 * _orientation;
  // The rotation terms have the opposite sign to those for X, so X + Y stays a + c at any
  // orientation. Changing one formula requires the same change in the other.
  return 0.5 * ((a + c) - std::cos(t) * (a - c) - std::sin(t) * (2 * b - (a + c)));
}
double S::rectangularShearXY(double a, double b, double c) const {
  const double t = 2 * _orientation;
  return std::cos(t) * (2 * b - (a + c)) + std::sin(t) * (c - a);
}
double S::rectangularMaximumShear(double a, double b, double c) const {
  // Equals the difference of the two principal strains: a spread of 70.7 gives 100.
  return std::numbers::sqrt2 * rectangularSpread(a, b, c);
}
double S::rectangularMaximumShearAngle(double a, double b, double c) const {
  // Maximum shear lies 45 degrees from the principal axis. The sum is not wrapped, so it can reach
  // 135 degrees.
  return rectangularPrincipalAngle(a, b, c) + kShearAngleOffset;
}
double S::deltaPrincipal1(double a, double b, double c) const {
  // For a = 300 and b = c = 0 the spread is 424.3 and its product with the square root of 2 is
  // 600, so the principal strains are 300 and -100.
  return (a + b + c + std::numbers::sqrt2 * deltaSpread(a, b, c)) / 3;
}
double S::deltaPrincipal2(double a, double b, double c) const {
  return (a + b + c - std::numbers::sqrt2 * deltaSpread(a, b, c)) / 3;
}
double S::deltaPrincipalAngle(double a, double b, double c) const {
  return halfAngleInDegrees(std::sqrt(3.0) * (b - c), 2 * a - b - c);
}
double S::deltaCartesianX(double a, double b, double c) const {
  const double t = 2 * _orientation;
  const double y = deltaY(a, b, c);
  // The same rotation as for the rectangular rosette, with deltaY in place of the perpendicular
  // gage and deltaW as the shear. At orientation 0 it returns a.
  return 0.5 * std::cos(t) * (a - y) + 0.5 * (y + a) + 0.5 * std::sin(t) * deltaW(b, c);
}
double S::deltaCartesianY(double a, double b, double c) const {
  const double t = 2 * _orientation;
  const double y = deltaY(a, b, c);
  return 0.5 * (y + a) - 0.5 * std::cos(t) * (a - y) - 0.5 * std::sin(t) * deltaW(b, c);
}
double S::deltaShearXY(double a, double b, double c) const {
  const double t = 2 * _orientation;
  return std::sin(t) * (deltaY(a, b, c) - a) + std::cos(t) * deltaW(b, c);
}
double S::deltaMaximumShear(double a, double b, double c) const {
  // For the spread of 424.3 from a = 300 and b = c = 0 this gives 400, the distance between the
  // principal strains 300 and -100.
  return 2 * std::numbers::sqrt2 / 3 * deltaSpread(a, b, c);
}
double S::deltaMaximumShearAngle(double a, double b, double c) const {
  return deltaPrincipalAngle(a, b, c) + kShearAngleOffset;
}
// A tee rosette is taken to have gages a and b along the principal axes, so its principal strains
// are the readings themselves and its angles are constants. None of the tee formulas reads the
// third gage.
double S::teePrincipal1(double a, double, double) const { return a; }
double S::teePrincipal2(double, double b, double) const { return b; }
double S::teePrincipalAngle(double, double, double) const { return 0.0; }
double S::teeCartesianX(double a, double b, double) const {
  return 0.5 * std::cos(2 * _orientation) * (a - b) + 0.5 * (a + b);
}
double S::teeCartesianY(double a, double b, double) const {
  return 0.5 * std::cos(2 * _orientation) * (b - a) + 0.5 * (a + b);
}
double S::teeShearXY(double a, double b, double) const { return std::sin(2 * _orientation) * (b - a); }
double S::teeMaximumShear(double a, double b, double) const { return a - b; }
double S::teeMaximumShearAngle(double, double, double) const { return kShearAngleOffset; }

void S::setRosetteType(std::uint32_t type) {
  _rosetteType = type;
  _select();
}

void S::setMeasurementType(std::uint32_t type) {
  _measurementType = type;
  _select();
}

// Starts from null, so a type or measurement that is not in the table leaves no formula behind
// from an earlier setting, and scale then refuses. Both setters call this, so they may come in
// either order.
void S::_select() {
  _calculation = nullptr;
  for (const tRosetteRow& row : kRosetteCalculations) {
    if (row.measurement != _measurementType) continue;
    if (_rosetteType == kRosetteRectangular) _calculation = row.rectangular;
    if (_rosetteType == kRosetteDelta) _calculation = row.delta;
    if (_rosetteType == kRosetteTee) _calculation = row.tee;
  }
}

bool S::_needsGageC() const { return _rosetteType != kRosetteTee; }

bool S::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2&) { return format == kFormatF64; }

std::uint32_t S::setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) {
  if (status.isFatal()) return 0;
  std::uint32_t marked = 0;
  // Passes over missing gages but includes gage C of a tee when one is connected, which matches
  // the set of inputs that scale reads. The result is the sum of what the gages report.
  for (iScaler* gage : _inputs)
    if (gage) marked |= gage->setMask(streamIndex, mask, status);
  return marked;
}

void S::scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
              const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
              tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return;
  auto* values = static_cast<std::uint8_t*>(data);
  if (format != kFormatF64) {
    // Strain exists only as doubles; the raw integer formats are filled with zeros of their own
    // width. For any other format the width is 0, which ends the loop at once and leaves the data
    // untouched.
    const std::uint32_t width = format == kFormatRawI16 || format == kFormatRawU16   ? sizeof(std::uint16_t)
                                : format == kFormatRawI32 || format == kFormatRawU32 ? sizeof(std::uint32_t)
                                                                                     : 0;
    for (std::uint64_t k = 0; width && k < count; ++k) std::memset(values + k * dataStride, 0, width);
    return;
  }
  if (!_calculation) return raise(status, kErrorInvalidArgument);
  if (!_inputs[kGageA] || !_inputs[kGageB] || (_needsGageC() && !_inputs[kGageC]))
    return raise(status, kErrorMissingObject);
  // Zeroed so that a tee without gage C hands its formula a defined value for the unused argument.
  double gages[3][kStageBlockSize] = {};
  for (std::uint64_t done = 0; done < count && status.isNotFatal(); done += kStageBlockSize) {
    // The last block may be short: a count one above kStageBlockSize runs a full block and then a
    // block of 1.
    const std::uint64_t n = std::min(count - done, kStageBlockSize);
    for (std::size_t g = 0; g < 3; ++g)
      if (_inputs[g])
        _inputs[g]->scale(gages[g], sizeof(double), streamBuffers, sampleStrides, firstSample + done, n,
                          kFormatF64, status);
    // A gage that failed wrote nothing: the caller's data stays as it was.
    if (status.isFatal()) return;
    for (std::uint64_t j = 0; j < n; ++j) {
      const double y = (this->*_calculation)(gages[kGageA][j], gages[kGageB][j], gages[kGageC][j]);
      // Copied bytewise because the caller's stride need not keep the doubles aligned.
      std::memcpy(values + (done + j) * dataStride, &y, sizeof y);
    }
  }
}

tScaleID S::writeScale(iScaleWriter& writer, tStatus2& status) {
  // A tee may lack gage C, so it is described through the two-gage call and not through the helper
  // that works with three ids.
  if (!_needsGageC()) {
    auto* a = dynamic_cast<iWriteableScale*>(_inputs[kGageA]);
    auto* b = dynamic_cast<iWriteableScale*>(_inputs[kGageB]);
    // dynamic_cast turns a null pointer into null, so a missing gage is reported like one that
    // cannot be described. Both are tested before either writes a scale.
    if (!a || !b) {
      writer.reportUnsupportedScale(status);
      return kNoScale;
    }
    const tScaleID idA = a->writeScale(writer, status);
    const tScaleID idB = b->writeScale(writer, status);
    return writer.createTwoGageRosetteStrainScale(kRosetteTee, _measurementType, _orientation, idA, idB,
                                                  status);
  }
  return _describeWith(writer, status, [&](const std::array<tScaleID, 3>& ids) {
    return writer.createThreeGageRosetteStrainScale(_rosetteType, _measurementType, _orientation, ids[0],
                                                    ids[1], ids[2], status);
  });
}

// ---- quarter-bridge completion

tSoftwareQuarterBridgeCompletionScaler::~tSoftwareQuarterBridgeCompletionScaler() { delete _input; }

bool tSoftwareQuarterBridgeCompletionScaler::isScaledDataFormatSupported(tScaledDataFormat format,
                                                                         tStatus2& status) {
  return status.isNotFatal() && isSensorFormat(format);
}

std::uint32_t tSoftwareQuarterBridgeCompletionScaler::getScaledDataWidth(tScaledDataFormat format,
                                                                         tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (!_input) {
    raise(status, kErrorMissingObject);
    return 0;
  }
  return _input->getScaledDataWidth(format, status);
}

std::uint32_t tSoftwareQuarterBridgeCompletionScaler::setMask(std::uint32_t streamIndex, std::uint8_t* mask,
                                                              tStatus2& status) {
  if (status.isFatal()) return 0;
  if (!_input) {
    raise(status, kErrorMissingObject);
    return 0;
  }
  return _input->setMask(streamIndex, mask, status);
}

void tSoftwareQuarterBridgeCompletionScaler::scale(void* data, std::uint32_t dataStride,
                                                   std::uint8_t* const* streamBuffers,
                                                   const std::uint32_t* sampleStrides,
                                                   std::uint64_t firstSample, std::uint64_t count,
                                                   tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_input) return raise(status, kErrorMissingObject);
  // The input fills the caller's buffer first, and the resistances are then replaced in place.
  // Other sensor formats stay as the input delivered them, and the format is only refused after
  // this call.
  _input->scale(data, dataStride, streamBuffers, sampleStrides, firstSample, count, format, status);
  if (format != kFormatF64) {
    if (!isSensorFormat(format)) raise(status, kErrorInvalidArgument);
    return;
  }
  constexpr double kHalf = 0.5;
  nKernels::forEachBlock(static_cast<std::uint8_t*>(data), dataStride, count,
                         [&](double* block, std::size_t n) {
                           // The ratio of a divider with _r0, less one half: a reading equal to
                           // _r0 gives 0, a short gives 0.5, and an open circuit tends to -0.5.
                           // With _r0 = 350, a reading of 353.5 gives about -0.00249. Negative
                           // readings count as a short.
                           for (std::size_t j = 0; j < n; ++j)
                             block[j] = block[j] < 0 ? kHalf : _r0 / (block[j] + _r0) - kHalf;
                         });
}

tScaleID tSoftwareQuarterBridgeCompletionScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  auto* input = dynamic_cast<iWriteableScale*>(_input);
  if (!input) {
    writer.reportUnsupportedScale(status);
    return kNoScale;
  }
  // The input's id must exist before the completion scale that refers to it is created.
  const tScaleID id = input->writeScale(writer, status);
  return writer.createSoftwareQuarterBridgeCompletionScale(_r0, id, status);
}

// ---- resistance with leakage

std::uint32_t tInputResistanceWithLeakageScaler::getScaledDataWidth(tScaledDataFormat format,
                                                                    tStatus2& status) const {
  return _hasInput(status) ? _input->getScaledDataWidth(format, status) : 0;
}

void tInputResistanceWithLeakageScaler::_transform(std::uint8_t* data, std::uint32_t dataStride,
                                                   std::uint64_t count, tScaledDataFormat format, tStatus2&) {
  if (format != kFormatF64) return;
  nKernels::forEachBlock(data, dataStride, count, [&](double* block, std::size_t n) {
    // Removes a leakage resistance lying parallel to the sensor: a reading of 99 with a leakage of
    // 9900 gives 99 * 9900 / 9801 = 100. A reading at or above the leakage would divide by zero or
    // turn negative, so it becomes the largest double, as does a NaN.
    for (std::size_t j = 0; j < n; ++j)
      block[j] = block[j] < _leakage ? block[j] * _leakage / (_leakage - block[j])
                                     : std::numeric_limits<double>::max();
  });
}

tScaleID tInputResistanceWithLeakageScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  if (!_isInputWriteable()) return _describeInput(writer, status);
  const tScaleID input = _describeInput(writer, status);
  return writer.createResistanceScale(_leakage, input, status);
}

}  // namespace nQWKVRF100::nQWSMCU100
