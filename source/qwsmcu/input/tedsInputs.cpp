#include "qwsmcu/input/tedsInputs.h"

#include <cmath>

#include "qwkvra/status/scalers.h"
#include "qwsmcu/core/allocation.h"
#include "qwsmcu/core/kernels.h"
#include "qwsmcu/input/sensorFormats.h"

namespace nQWKVRF100::nQWSMCU100 {

using namespace nQWMSRL100;

QW_DEFINE_CLASS(tInputTEDSLinearScaler);
QW_DEFINE_CLASS(tInputTEDSPieceWisePolynomialScaler);

std::uint32_t tInputTEDSLinearScaler::getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const {
  return sensorFormatWidth(format, status);
}

void tInputTEDSLinearScaler::_transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count,
                                        tScaledDataFormat format, tStatus2& status) {
  if (format != kFormatF64) return;
  const double m = _m;
  const double b = _b;
  auto each = [&](auto&& map) {
    nKernels::forEachBlock(data, dataStride, count, [&](double* block, std::size_t n) {
      for (std::size_t j = 0; j < n; ++j) block[j] = map(block[j]);
    });
  };
  switch (_mapping) {
    case kTEDSMappingLinear:
      return each([&](double x) { return m * x + b; });
    case kTEDSMappingInverseOffset:
      return each([&](double x) { return m / (b + x); });
    case kTEDSMappingInverse:
      return each([&](double x) { return m / x + b; });
    case kTEDSMappingReciprocal:
      return each([&](double x) { return 1.0 / (m / x + b); });
    default:
      return raise(status, kErrorSensorMappingUnknown);
  }
}

tScaleID tInputTEDSLinearScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  if (!_isInputWriteable()) return _describeInput(writer, status);
  const tScaleID input = _describeInput(writer, status);
  return writer.createTEDSLinearScale(_mapping, _m, _b, input, status);
}

bool tInputTEDSPieceWisePolynomialScaler::setSegments(const std::vector<tSegment>& segments,
                                                      tStatus2& status) {
  return copyParameter(_segments, segments, status);
}

bool tInputTEDSPieceWisePolynomialScaler::setBreakpoints(const std::vector<double>& breakpoints,
                                                         tStatus2& status) {
  return copyParameter(_breakpoints, breakpoints, status);
}

std::uint32_t tInputTEDSPieceWisePolynomialScaler::getScaledDataWidth(tScaledDataFormat format,
                                                                      tStatus2& status) const {
  return sensorFormatWidth(format, status);
}

void tInputTEDSPieceWisePolynomialScaler::_transform(std::uint8_t* data, std::uint32_t dataStride,
                                                     std::uint64_t count, tScaledDataFormat format,
                                                     tStatus2& status) {
  if (_segments.empty() || format != kFormatF64 || count == 0 || status.isFatal()) return;
  if (_breakpoints.empty()) return raise(status, kErrorInvalidArgument);
  const std::size_t lastSegment = _segments.size() - 1;
  nKernels::forEachBlock(data, dataStride, count, [&](double* block, std::size_t n) {
    for (std::size_t j = 0; j < n; ++j) {
      const double x = block[j];
      std::size_t i = _breakpoints.size() - 1;
      while (i > 0 && _breakpoints[i] > x) --i;
      // N breakpoints bound N - 1 segments; surplus breakpoints fall to the last segment.
      if (i > lastSegment) i = lastSegment;
      double y = 0.0;
      for (const auto& [coefficient, exponent] : _segments[i]) y = y + coefficient * std::pow(x, exponent);
      block[j] = y;
    }
  });
}

tScaleID tInputTEDSPieceWisePolynomialScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  if (!_isInputWriteable()) return _describeInput(writer, status);
  const tScaleID input = _describeInput(writer, status);
  return writer.createTEDSPieceWisePolynomialScale(_segments, _breakpoints, input, status);
}

}  // namespace nQWKVRF100::nQWSMCU100
