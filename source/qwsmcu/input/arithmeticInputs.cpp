/*
 * Applies arithmetic to the doubles that an input stage has already placed in the caller's buffer.
 * Each _transform changes 64-bit floating-point data in place and leaves other formats as
 * delivered; parameters set beforehand are only read there. Each writeScale describes the same
 * arithmetic to a scale writer, input first, because the new scale refers to the input's id. The
 * table and piece-wise stages take two lists through separate setters, so they compare the list
 * lengths when they scale and not when they are set.
 */
#include "qwsmcu/input/arithmeticInputs.h"

#include <cmath>
#include <limits>

#include "qwsmcu/core/allocation.h"
#include "qwsmcu/core/kernels.h"

namespace nQWKVRF100::nQWSMCU100 {

using namespace nQWMSRL100;

QW_DEFINE_CLASS(tInputLinearScaler);
QW_DEFINE_CLASS(tInputPolynomialScaler);
QW_DEFINE_CLASS(tInputTableScaler);
QW_DEFINE_CLASS(tInputPieceWisePolynomialScaler);
QW_DEFINE_CLASS(tInputReciprocalScaler);

// ---- linear

void tInputLinearScaler::_transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count,
                                    tScaledDataFormat format, tStatus2&) {
  if (format != kFormatF64 || count == 0) return;
  // Computes _m * x + _b. Both start at 0, so a stage whose slope and intercept were never set
  // turns every value into 0.
  nKernels::mapInPlace(data, dataStride, count, nKernels::tLinearMap{_m, _b});
}

tScaleID tInputLinearScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  // With an input that cannot be described, the result of _describeInput is passed on and no
  // linear scale is created on top of it. The other stages here follow the same pattern.
  if (!_isInputWriteable()) return _describeInput(writer, status);
  const tScaleID input = _describeInput(writer, status);
  return writer.createLinearScale(_m, _b, input, status);
}

// ---- polynomial

bool tInputPolynomialScaler::setCoefficients(const std::vector<double>& coefficients, tStatus2& status) {
  return copyParameter(_coefficients, coefficients, status);
}

void tInputPolynomialScaler::_transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count,
                                        tScaledDataFormat format, tStatus2&) {
  if (format != kFormatF64 || count == 0) return;
  // The map holds a bare pointer into _coefficients, so the list must not change while the block
  // loop runs.
  nKernels::mapInPlace(data, dataStride, count,
                       nKernels::tPolynomialMap{_coefficients.data(), _coefficients.size()});
}

tScaleID tInputPolynomialScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  if (!_isInputWriteable()) return _describeInput(writer, status);
  const tScaleID input = _describeInput(writer, status);
  return writer.createPolynomialScale(_coefficients, input, status);
}

// ---- table

bool tInputTableScaler::setXCoordinates(const std::vector<double>& x, tStatus2& status) {
  // On a failed copy the derived fields are left alone. The x and y lists may be set in either
  // order, as each successful copy recomputes all of them.
  if (!copyParameter(_x, x, status)) return false;
  _recompute();
  return true;
}

bool tInputTableScaler::setYCoordinates(const std::vector<double>& y, tStatus2& status) {
  if (!copyParameter(_y, y, status)) return false;
  _recompute();
  return true;
}

// Keeps the counts, end points and direction in step with the lists, so it must run after every
// change to _x or _y.
void tInputTableScaler::_recompute() {
  _nX = static_cast<std::uint32_t>(_x.size());
  _nY = static_cast<std::uint32_t>(_y.size());
  _xFirst = _nX ? _x.front() : 0.0;
  _xLast = _nX ? _x.back() : 0.0;
  // The direction is judged from the two end points alone: {0, 5, 10} is ascending, {10, 5, 0} is
  // not, and neither is a single point. The points between must therefore run the same way.
  _ascending = _nX && _xLast > _xFirst ? 1 : 0;
}

void tInputTableScaler::_transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count,
                                   tScaledDataFormat format, tStatus2& status) {
  if (format != kFormatF64 || count == 0) return;
  // Caught here because between the two setters the lists may differ in length. More y than x
  // coordinates are accepted.
  if (_nX == 0 || _nY < _nX) return raise(status, kErrorInvalidArgument);
  const nKernels::tTableView table{_x.data(), _y.data(), _nX, _nY, _ascending != 0};
  nKernels::forEachBlock(data, dataStride, count, [&](double* block, std::size_t n) {
    for (std::size_t j = 0; j < n; ++j) block[j] = nKernels::interpolate(table, block[j]);
  });
}

tScaleID tInputTableScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  if (!_isInputWriteable()) return _describeInput(writer, status);
  const tScaleID input = _describeInput(writer, status);
  return writer.createTableScale(_x, _y, input, status);
}

// ---- piece-wise polynomial

bool tInputPieceWisePolynomialScaler::setCoefficientSets(const std::vector<std::vector<double>>& sets,
                                                         tStatus2& status) {
  return copyParameter(_sets, sets, status);
}

bool tInputPieceWisePolynomialScaler::setRanges(const std::vector<double>& ranges, tStatus2& status) {
  return copyParameter(_ranges, ranges, status);
}

void tInputPieceWisePolynomialScaler::_transform(std::uint8_t* data, std::uint32_t dataStride,
                                                 std::uint64_t count, tScaledDataFormat format,
                                                 tStatus2& status) {
  if (format != kFormatF64 || count == 0) return;
  // Every range needs its own coefficient set, since k indexes both lists; surplus sets are not
  // used.
  if (_ranges.empty() || _sets.size() < _ranges.size()) return raise(status, kErrorInvalidArgument);
  nKernels::forEachBlock(data, dataStride, count, [&](double* block, std::size_t n) {
    for (std::size_t j = 0; j < n; ++j) {
      const double x = block[j];
      // Scans down from the last range to the first start that is not above x, which needs
      // ascending starts. With {0, 10, 20}, 15 stops at k = 1, and -5 falls through to k = 0. A
      // NaN compares false and stays in the last range.
      std::size_t k = _ranges.size() - 1;
      while (k > 0 && _ranges[k] > x) --k;
      block[j] = nKernels::horner(_sets[k].data(), _sets[k].size(), x);
    }
  });
}

tScaleID tInputPieceWisePolynomialScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  if (!_isInputWriteable()) return _describeInput(writer, status);
  const tScaleID input = _describeInput(writer, status);
  return writer.createPieceWisePolynomialScale(_sets, _ranges, input, status);
}

// ---- reciprocal

bool tInputReciprocalScaler::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2&) {
  return format == kFormatF64 || format == kFormatRawU32;
}

std::uint32_t tInputReciprocalScaler::getScaledDataWidth(tScaledDataFormat format, tStatus2&) const {
  return format == kFormatF64 || format == kFormatRawU32 ? analogFormatWidth(format) : 0;
}

// A missing input yields 0 without raising an error.
std::uint32_t tInputReciprocalScaler::setMask(std::uint32_t streamIndex, std::uint8_t* mask,
                                              tStatus2& status) {
  if (status.isFatal() || !_input) return 0;
  return _input->setMask(streamIndex, mask, status);
}

void tInputReciprocalScaler::_transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count,
                                        tScaledDataFormat format, tStatus2&) {
  if (format != kFormatF64 || count == 0) return;
  constexpr double kSmallest = std::numeric_limits<double>::epsilon();
  nKernels::forEachBlock(data, dataStride, count, [](double* block, std::size_t n) {
    // The negated comparison lets a NaN through to the division, where it stays NaN. Zero is left
    // as 0 and does not become infinity; 4 becomes 0.25, and 1e-17 is unchanged because it lies
    // below about 2.2e-16.
    for (std::size_t j = 0; j < n; ++j)
      if (!(std::fabs(block[j]) < kSmallest)) block[j] = 1.0 / block[j];
  });
}

tScaleID tInputReciprocalScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  if (!_isInputWriteable()) return _describeInput(writer, status);
  const tScaleID input = _describeInput(writer, status);
  return writer.createReciprocalScale(input, status);
}

}  // namespace nQWKVRF100::nQWSMCU100
