/*
 * Turns a polynomial fit into a linear one whose design columns are powers of x, and hands it to
 * the plain or a robust solver. Without fixed powers the columns go straight to the solver. With
 * fixed powers, their share is first subtracted from y, only the free columns are solved, and the
 * results are then spread over the full coefficient array. Negative statuses end the work, while
 * positive ones are warnings that let it continue.
 */
#include "qwmarlet/fit/polyFit.h"

#include <algorithm>
#include <limits>

#include "qwkvra/status/fit.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/fit/kernels.h"
#include "qwmarlet/fit/linearFit.h"
#include "qwmarlet/fit/robustFit.h"
#include "qwmarlet/fit/scratch.h"

namespace nQWKVRF100 {

namespace {

// Entry indices start at 0, so -1 can mark a power that no entry fixes.
constexpr std::int32_t kNoEntry = -1;

std::size_t elements(std::int32_t rows, std::int32_t cols) {
  return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
}

// Settings passed unchanged to the solvers; the pointers are borrowed from the caller. weights is
// writable because bisquareFit takes it so. y is the original data, which the fixed-power path
// still needs for the final error after solving for an adjusted copy.
struct tFitArguments {
  const double* y;
  double* weights;
  std::int32_t n;
  std::int32_t algorithm;
  std::int32_t method;
  double tolerance;
  double threshold;
  std::int32_t* iterations;
};

/// Solves for the columns of `design`; the plain least-squares fit fills fitted and residual only when both
/// are given.
std::int32_t solve(const double* design, std::int32_t columns, const double* y, const tFitArguments& fit,
                   double* coefficients, double* fitted, double* residual) {
  // No covariance is requested on any path, and the final false keeps bisquareFit from writing its
  // weights into the caller's array.
  switch (fit.method) {
    case kFitLeastAbsoluteResidual:
      return leastAbsoluteResidualFit(design, fit.n, columns, y, fit.weights, coefficients, fitted, residual,
                                      nullptr, fit.algorithm, fit.iterations, fit.tolerance, fit.threshold);
    case kFitBisquare:
      return bisquareFit(design, fit.n, columns, y, fit.weights, coefficients, fitted, residual, nullptr,
                         fit.algorithm, fit.iterations, fit.tolerance, false);
    // An unknown method value falls back to plain least squares, where tolerance, threshold and
    // iterations go unused.
    default:
      return generalLinearFit(design, fit.n, columns, y, fit.weights, coefficients, fitted, residual, nullptr,
                              fit.algorithm);
  }
}

std::int32_t fitAllPowers(const double* x, std::int32_t order, const tFitArguments& fit, double* fitted,
                          double* coefficients, double* residual) {
  // Order 30 gives 26 columns, for powers 0 to 25; coefficients 26 to 30 are set to zero further
  // down.
  const std::int32_t columns = std::min(order, kHighestFittedPower) + 1;
  tScratch<double> design;
  if (const auto status = design.allocate(elements(fit.n, columns))) return status;
  for (std::int32_t i = 0; i < fit.n; ++i) {
    double* row = design.get() + elements(i, columns);
    // Starting at 1 and storing before multiplying makes column 0 equal to 1 even at x = 0.
    double power = 1.0;
    for (std::int32_t j = 0; j < columns; ++j) {
      row[j] = power;
      power *= x[i];
    }
  }
  // x may serve as the output only because the design matrix already holds all that is needed from
  // it.
  double* fittedOutput = fitted ? fitted : const_cast<double*>(x);
  const std::int32_t status = solve(design.get(), columns, fit.y, fit, coefficients, fittedOutput, residual);
  if (status < 0) return status;
  std::int32_t warning = 0;
  if (order > kHighestFittedPower) {
    std::fill(coefficients + columns, coefficients + order + 1, 0.0);
    warning = kWarningFitOrderLimited;
  }
  // A positive status from the solver takes precedence over the order warning.
  return status != 0 ? status : warning;
}

std::int32_t fitFreePowers(const double* x, std::int32_t order, const std::int32_t* fixedPowers,
                           const double* fixedValues, std::int32_t nFixed, const tFitArguments& fit,
                           double* fitted, double* coefficients, double* residual) {
  const std::int32_t n = fit.n;
  tScratch<std::int32_t> holders;
  if (const auto status = holders.allocate(static_cast<std::size_t>(order) + 1)) return status;
  std::int32_t* holder = holders.get();
  // holder[p] will be the index of the entry that fixes power p. Later entries overwrite earlier
  // ones: with order 3 and fixed powers 2, 5, 2, holder[2] ends as 2 and the 5 is ignored.
  std::fill(holder, holder + order + 1, kNoEntry);
  for (std::int32_t e = 0; e < nFixed; ++e)
    if (fixedPowers[e] >= 0 && fixedPowers[e] <= order) holder[fixedPowers[e]] = e;

  // Free powers above this one get a zero coefficient. With order 30 and powers 0 to 27 fixed, the
  // second free power is 29, so 28 and 29 are fitted and 30 is zero. If fewer than two powers are
  // free, the limit stays at order.
  std::int32_t highest = order;
  std::int32_t warning = 0;
  if (order > kHighestFittedPower) {
    warning = kWarningFitOrderLimited;
    // Keep at least two free powers in the fit, however high the second one lies.
    std::int32_t freeSeen = 0;
    for (std::int32_t j = 0; j <= order; ++j)
      if (holder[j] == kNoEntry && ++freeSeen == 2) {
        highest = std::max(kHighestFittedPower, j);
        break;
      }
  }
  std::int32_t freeCount = 0;
  for (std::int32_t j = 0; j <= highest; ++j)
    if (holder[j] == kNoEntry) ++freeCount;

  std::int32_t status = 0;
  // Reached only when every power from 0 to order is fixed. Copying in entry order lets the last
  // entry of a power win here too.
  if (freeCount == 0) {
    for (std::int32_t e = 0; e < nFixed; ++e)
      if (fixedPowers[e] >= 0 && fixedPowers[e] <= order) coefficients[fixedPowers[e]] = fixedValues[e];
  } else {
    tScratch<double> block;
    // One block holds the n by freeCount design followed by the n adjusted y values.
    if (const auto failed = block.allocate(elements(freeCount + 1, n))) return failed;
    double* design = block.get();
    double* adjusted = design + elements(n, freeCount);
    for (std::int32_t i = 0; i < n; ++i) {
      double* row = design + elements(i, freeCount);
      std::int32_t column = 0;
      double power = 1.0;
      adjusted[i] = fit.y[i];
      // Runs up to order rather than highest, since fixed powers above the limit must be
      // subtracted too. With power 1 fixed at 2, the point (3, 7) leaves 7 - 3 * 2 = 1 for the
      // free powers to explain.
      for (std::int32_t j = 0; j <= order; ++j) {
        if (holder[j] != kNoEntry)
          adjusted[i] -= power * fixedValues[holder[j]];
        else if (j <= highest)
          row[column++] = power;
        power *= x[i];
      }
    }
    // The plain fit needs no fitted values here: they are formed below from all the coefficients.
    const bool robust = fit.method == kFitLeastAbsoluteResidual || fit.method == kFitBisquare;
    status = solve(design, freeCount, adjusted, fit, coefficients, robust ? fitted : nullptr,
                   robust ? residual : nullptr);
    if (status < 0) return status;
    // Spread the solved values over the powers, from the top, so that none is overwritten before it is read.
    std::int32_t solved = freeCount - 1;
    // With order 3 and power 1 fixed, the solver leaves three values in slots 0 to 2: slot 2 moves
    // to 3, slot 1 to 2, then slot 1 takes the fixed value and slot 0 stays.
    for (std::int32_t j = order; j >= 0; --j) {
      if (holder[j] != kNoEntry)
        coefficients[j] = fixedValues[holder[j]];
      else if (j <= highest)
        coefficients[j] = coefficients[solved--];
      else
        coefficients[j] = 0.0;
    }
  }

  if (fitted || residual) {
    double* output = fitted ? fitted : const_cast<double*>(x);
    for (std::int32_t i = 0; i < n; ++i) {
      const double xi = x[i];
      // Horner's scheme from the top power: coefficients 1, 2, 3 at x = 2 give 3 * 2 + 2 = 8, then
      // 8 * 2 + 1 = 17. Each x[i] is used before output[i] is stored, so output may be x itself.
      double value = coefficients[order];
      for (std::int32_t j = order - 1; j >= 0; --j) value = value * xi + coefficients[j];
      output[i] = value;
    }
    // Measured against the original y with the caller's weights, replacing the figure a robust
    // solver left for the adjusted data.
    if (residual) status = meanSquaredError(fit.y, output, fit.weights, n, residual);
  }
  return status != 0 ? status : warning;
}

}  // namespace

std::int32_t polyFit(const double* x, const double* y, double* weights, std::int32_t n, std::int32_t order,
                     std::int32_t algorithm, const std::int32_t* fixedPowers, const double* fixedValues,
                     std::int32_t nFixed, double* fitted, double* coefficients, double* residual,
                     std::int32_t method, double tolerance, double threshold, std::int32_t* iterations) {
  if (nFixed < 0 || order < 0) return kErrorFitNegativeCount;
  // A cubic without fixed powers needs four points. Ignored and repeated entries count in nFixed
  // as well, so the solver's own comparison of points with columns remains necessary.
  if (n <= order - nFixed) return kErrorFitTooFewPoints;
  if (nFixed > 0 && (!fixedPowers || !fixedValues)) return kErrorMissingObject;
  const tFitArguments fit{y, weights, n, algorithm, method, tolerance, threshold, iterations};
  if (nFixed == 0) return fitAllPowers(x, order, fit, fitted, coefficients, residual);
  return fitFreePowers(x, order, fixedPowers, fixedValues, nFixed, fit, fitted, coefficients, residual);
}

std::int32_t fitPolynomial(const double* x, const double* y, std::int64_t n, std::int32_t order,
                           double* fitted, double* coefficients, double* residual) {
  // Tested before the narrowing cast below, which could otherwise turn a huge count into a
  // plausible one. Negative counts within range pass on to polyFit, which rejects them.
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
    return kErrorFitPointCountTooLarge;
  return polyFit(x, y, nullptr, static_cast<std::int32_t>(n), order, kFitBySvd, nullptr, nullptr, 0, fitted,
                 coefficients, residual, kFitLeastSquares, -1.0, -1.0, nullptr);
}

}  // namespace nQWKVRF100
