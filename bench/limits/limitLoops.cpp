#include "limits/limitLoops.h"

namespace nBench::QW_LIMIT_NAMESPACE {

void i16Linear(const std::int16_t* __restrict raw, double* __restrict data, std::size_t count, double m,
               double b) {
  for (std::size_t k = 0; k < count; ++k) {
    const double product = raw[k] * m;
    data[k] = product + b;
  }
}

}  // namespace nBench::QW_LIMIT_NAMESPACE
