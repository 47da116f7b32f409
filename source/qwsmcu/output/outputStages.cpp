/*
 * Stages of an output chain that convert doubles and pass them on to their input scaler. Each
 * `_convertBlock` copies strided values into a contiguous block, changes them in place, and
 * returns how many may go further: all `n`, or 0 once it has raised an error. The limit stage also
 * has a shortcut for single values, and the table stage keeps figures derived from its vectors.
 */
#include "qwsmcu/output/outputStages.h"

#include <cstring>

#include "qwkvra/status/general.h"
#include "qwsmcu/core/allocation.h"
#include "qwsmcu/core/kernels.h"

namespace nQWKVRF100::nQWSMCU100 {

QW_DEFINE_CLASS(tOutputLimitVerifyingScaler);
QW_DEFINE_CLASS(tOutputLinearScaler);
QW_DEFINE_CLASS(tOutputPolynomialScaler);
QW_DEFINE_CLASS(tOutputTableScaler);

using namespace nQWMSRL100;

namespace {

void gather(const std::uint8_t* values, std::uint32_t stride, double* block, std::uint64_t n) {
  if (stride == sizeof(double)) return static_cast<void>(std::memcpy(block, values, n * sizeof(double)));
  for (std::uint64_t j = 0; j < n; ++j) std::memcpy(&block[j], values + j * stride, sizeof(double));
}

}  // namespace

void tOutputLimitVerifyingScaler::scale(void* data, std::uint32_t dataStride,
                                        std::uint8_t* const* streamBuffers,
                                        const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                        std::uint64_t count, tScaledDataFormat format, tStatus2& status) {
  // The input is checked here because the shortcut below uses `_input` directly, without going
  // through the base class.
  if (status.isFatal() || !_hasInput(status)) return;
  if (format == kFormatF64 && count == 1) {
    double value;
    std::memcpy(&value, data, sizeof value);
    // A single passing double needs no change, so the caller's data goes down as it is, without a
    // block. One that does not pass takes the general path, which coerces or refuses it.
    if (_limits.passes(value))
      return _input->scale(data, dataStride, streamBuffers, sampleStrides, firstSample, count, format,
                           status);
  }
  tBlockwiseOutputStage::scale(data, dataStride, streamBuffers, sampleStrides, firstSample, count, format,
                               status);
}

std::uint64_t tOutputLimitVerifyingScaler::_convertBlock(const std::uint8_t* values, std::uint32_t stride,
                                                         double* block, std::uint64_t n,
                                                         tStatus2& blockStatus) {
  gather(values, stride, block, n);
  const std::size_t first = _limits.firstNotPassing(block, n);
  // Values before `first` already pass; if all do, `first` is `n` and nothing runs. With coerced
  // limits of ±10 and scaled limits of ±10.5, {1, 10.2, 3} becomes {1, 10, 3} and 3 is returned,
  // while {1, 11, 3} raises the error and returns 0.
  for (std::uint64_t j = first; j < n; ++j) _limits.check(block[j], blockStatus);
  // A block that holds an offending value goes down not at all.
  return blockStatus.isFatal() ? 0 : n;
}

std::uint64_t tOutputLinearScaler::_convertBlock(const std::uint8_t* values, std::uint32_t stride,
                                                 double* block, std::uint64_t n, tStatus2&) {
  gather(values, stride, block, n);
  nKernels::linearBlock(block, n, _m, _b);
  return n;
}

bool tOutputPolynomialScaler::setCoefficients(const std::vector<double>& coefficients, tStatus2& status) {
  return copyParameter(_coefficients, coefficients, status);
}

std::uint64_t tOutputPolynomialScaler::_convertBlock(const std::uint8_t* values, std::uint32_t stride,
                                                     double* block, std::uint64_t n, tStatus2&) {
  gather(values, stride, block, n);
  nKernels::hornerBlock(block, n, _coefficients.data(), _coefficients.size());
  return n;
}

bool tOutputTableScaler::setX(const std::vector<double>& x, tStatus2& status) {
  const bool copied = copyParameter(_x, x, status);
  if (copied) _derive();
  return copied;
}

bool tOutputTableScaler::setY(const std::vector<double>& y, tStatus2& status) {
  const bool copied = copyParameter(_y, y, status);
  if (copied) _derive();
  return copied;
}

// Runs after each successful copy of x or y, so the derived figures follow whichever was set last.
// The ends of an empty x are taken as 0, since `front` and `back` need an element.
void tOutputTableScaler::_derive() {
  _xCount = static_cast<std::uint32_t>(_x.size());
  _yCount = static_cast<std::uint32_t>(_y.size());
  _firstX = _x.empty() ? 0.0 : _x.front();
  _lastX = _x.empty() ? 0.0 : _x.back();
  // Only the ends are compared: {0, 5, 10} gives 1 and {10, 5, 0} gives 0.
  _ascending = _lastX > _firstX ? 1 : 0;  // equal ends count as descending
}

std::uint64_t tOutputTableScaler::_convertBlock(const std::uint8_t* values, std::uint32_t stride,
                                                double* block, std::uint64_t n, tStatus2& blockStatus) {
  // Every x needs its y: 3 x with 2 y values are refused, 3 with 4 are accepted.
  if (_xCount == 0 || _yCount < _xCount) {
    raise(blockStatus, kErrorInvalidArgument);
    return 0;
  }
  // A view onto the vectors, not a copy, so it must not outlive this call.
  const nKernels::tTableView table{_x.data(), _y.data(), _xCount, _yCount, _ascending != 0};
  gather(values, stride, block, n);
  for (std::uint64_t j = 0; j < n; ++j) block[j] = nKernels::interpolate(table, block[j]);
  return n;
}

}  // namespace nQWKVRF100::nQWSMCU100
