#pragma once

/// Exact conversions between unsigned 64-bit integers and doubles, and the reverse coefficients of a
/// polynomial scale. Every function does nothing when the status already holds an error.

#include <cstdint>

#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWSDX100::tStatus2;

void u64_convertToF64(const std::uint64_t& value, double& result, tStatus2& status);
/// Truncates toward zero. A value below 0, from 2 to the 64th up, or NaN gives -200394 and leaves the
/// result untouched.
void f64_convertToU64(const double& value, std::uint64_t& result, tStatus2& status);

/// Fits x as a polynomial of y = forward(x) over `samples` points spread evenly from `firstX` to `lastX`,
/// and writes `order` + 1 reverse coefficients, constant term first. An order of -1 means the order of the
/// forward polynomial (and with no forward coefficients nothing is written). -200401 for no samples,
/// -200402 for an order below -1, -200604 for a missing array, -200403 when the fit fails.
void calculateReversePolyCoeff(const double* forward, std::uint32_t forwardCount, double lastX, double firstX,
                               std::int32_t samples, std::int32_t order, double* reverse, tStatus2& status);

}  // namespace nQWMSAI100
