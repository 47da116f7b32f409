#include "qwmsai/utilities/numberConversions.h"

#include <cmath>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwkvra/status/measurementUtilities.h"
#include "qwmarlet/fit/polyFit.h"
#include "qwmarlet/raise.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;

namespace {

constexpr double kTwoTo32 = 4294967296.0;
constexpr double kTwoTo64 = 18446744073709551616.0;
constexpr std::int32_t kForwardOrder = -1;

}  // namespace

void u64_convertToF64(const std::uint64_t& value, double& result, tStatus2& status) {
  if (status.isFatal()) return;
  result = static_cast<double>(static_cast<std::uint32_t>(value >> 32)) * kTwoTo32 +
           static_cast<double>(static_cast<std::uint32_t>(value));
}

void f64_convertToU64(const double& value, std::uint64_t& result, tStatus2& status) {
  if (status.isFatal()) return;
  // Written so that NaN fails the test too.
  if (!(value >= 0.0 && value < kTwoTo64)) return raise(status, kErrorValueOutOfUnsigned64Range);
  result = static_cast<std::uint64_t>(value);
}

void calculateReversePolyCoeff(const double* forward, std::uint32_t forwardCount, double lastX, double firstX,
                               std::int32_t samples, std::int32_t order, double* reverse, tStatus2& status) {
  if (status.isFatal()) return;
  if (samples < 1) return raise(status, kErrorTooFewReverseFitSamples);
  if (order == kForwardOrder) {
    if (forwardCount == 0) return;
    order = static_cast<std::int32_t>(forwardCount) - 1;
  } else if (order < 0) {
    return raise(status, kErrorInvalidReversePolynomialOrder);
  }
  if (!forward || !reverse) return raise(status, kErrorNullPointer);

  std::vector<double> x(static_cast<std::size_t>(samples));
  std::vector<double> y(x.size());
  std::vector<double> fitted(x.size());
  // One sample has no spacing: it stands alone at the first x.
  const double step = samples > 1 ? (lastX - firstX) / (samples - 1) : 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    x[i] = static_cast<double>(i) * step + firstX;
    double power = 1.0;
    double sum = 0.0;
    for (std::uint32_t k = 0; k < forwardCount; ++k) {
      sum += forward[k] * power;
      power *= x[i];
    }
    y[i] = sum;
  }
  double residual = 0.0;
  std::vector<double> coefficients(static_cast<std::size_t>(order) + 1);
  const std::int32_t fit = nQWKVRF100::fitPolynomial(y.data(), x.data(), samples, order, fitted.data(),
                                                     coefficients.data(), &residual);
  bool finite = true;
  for (double c : coefficients) finite = finite && std::isfinite(c);
  if (fit < 0 || !finite) return raise(status, kErrorReversePolynomialFitFailed);
  for (std::size_t k = 0; k < coefficients.size(); ++k) reverse[k] = coefficients[k];
}

}  // namespace nQWMSAI100
