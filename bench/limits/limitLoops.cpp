/*
 * Maps contiguous 16-bit samples to doubles, linearly or by a cubic; QW_LIMIT_NAMESPACE keeps the
 * separately built copies apart when linked.
 */
#include "limits/limitLoops.h"

namespace nBench::QW_LIMIT_NAMESPACE {

// __restrict lets the compiler vectorise without overlap checks, so raw and data must not overlap.
void i16Linear(const std::int16_t* __restrict raw, double* __restrict data, std::size_t count, double m,
               double b) {
  for (std::size_t k = 0; k < count; ++k) {
    const double product = raw[k] * m;
    data[k] = product + b;
  }
}

void i16Cubic(const std::int16_t* __restrict raw, double* __restrict data, std::size_t count,
              const double* __restrict c) {
  const double c0 = c[0], c1 = c[1], c2 = c[2], c3 = c[3];
  for (std::size_t k = 0; k < count; ++k) {
    const double x = raw[k];
    data[k] = ((c3 * x + c2) * x + c1) * x + c0;
  }
}

}  // namespace nBench::QW_LIMIT_NAMESPACE
