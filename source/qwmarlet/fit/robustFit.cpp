/*
 * Fits linear models so that outlying points count less, by calling generalLinearFit repeatedly
 * with weights derived from the previous residuals. The least-absolute-residual fit weights by the
 * inverse size of the residual and finishes by refitting with the best weights among the start and
 * the last two steps. The bisquare fit adjusts residuals for leverage, estimates their spread by
 * medians and gives distant points weight zero. Both read the step limit from iterations and treat
 * only negative solver statuses as failure, so they recompute fitted values themselves after a
 * step.
 */
#include "qwmarlet/fit/robustFit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "qwkvra/status/fit.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/fit/kernels.h"
#include "qwmarlet/fit/linearFit.h"
#include "qwmarlet/fit/scratch.h"
#include "qwmarlet/fit/svd.h"

namespace nQWKVRF100 {

namespace {

constexpr double kDefaultTolerance = 0.0001;
constexpr double kDeltaFraction = 0.01;  // of the median residual, the least residual a weight divides by
// Takes over when the median residual is 0, as when more than half the points are met exactly, so
// that no weight divides by zero.
constexpr double kSmallestDelta = 1e-7;
// Keeps 1 - h at 0.0001 or more; for a point of weight 1 the adjustment factor is thus at most
// 100.
constexpr double kLargestLeverage = 0.9999;
// With the default tolerance the bisquare fit stops once the mean squared error is 1e-8 or less.
constexpr double kResidualFloorFactor = 0.0001;  // of the tolerance
constexpr double kBisquareTuning = 4.685;
// For normally distributed errors the median absolute deviation is about 0.6745 standard
// deviations, so dividing by this turns it into an estimate of sigma.
constexpr double kMadToSigma = 0.6745;

std::size_t elements(std::int32_t rows, std::int32_t cols) {
  return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
}

// Zero or any negative value, such as the -1.0 some callers pass, selects the default.
double effectiveTolerance(double tolerance) { return tolerance <= 0.0 ? kDefaultTolerance : tolerance; }

/// The leverage-adjustment factors of the points: the square root of |w_t| / (1 - h_t). The block holds the
/// weighted design (later the product of A with the inverse), its transpose and the k by k inverse.
std::int32_t adjustmentFactors(const double* A, std::int32_t n, std::int32_t k, const double* weights,
                               double* block, double* factors) {
  // The caller's block must hold 2nk + k² doubles: Aw, its transpose, then G.
  double* Aw = block;
  double* AwT = Aw + elements(n, k);
  double* G = AwT + elements(k, n);
  double* H = Aw;  // the weighted copy is done with once G is formed
  std::memcpy(Aw, A, elements(n, k) * sizeof(double));
  if (weights)
    for (std::int32_t t = 0; t < n; ++t)
      scaleVector(k, std::sqrt(std::fabs(weights[t])), Aw + elements(t, k), 1);
  if (const auto status = transposeMatrix(Aw, n, k, AwT)) return status;
  if (const auto status = matrixMultiply(AwT, Aw, k, n, k, G, false)) return status;
  // G becomes the inverse of A'WA in place; the product with A below needs the inverse, so the
  // order is fixed.
  if (const auto status = pseudoInverse(G, k, k, -1.0, nullptr)) return status;
  if (const auto status = matrixMultiply(A, G, n, k, k, H, false)) return status;
  for (std::int32_t t = 0; t < n; ++t) {
    double leverage = 0.0;
    // Row t of A G times row t of A is the t-th diagonal entry of A G A'. Forming just the
    // diagonal avoids an n by n matrix.
    for (std::int32_t j = 0; j < k; ++j) leverage += H[elements(t, k) + j] * A[elements(t, k) + j];
    const double denominator = leverage > kLargestLeverage ? 1.0 - kLargestLeverage : 1.0 - leverage;
    factors[t] = std::sqrt((weights ? std::fabs(weights[t]) : 1.0) / denominator);
  }
  return 0;
}

}  // namespace

std::int32_t meanAbsoluteError(const double* y, const double* fitted, const double* weights, std::int32_t n,
                               double* result) {
  if (n < 1) return kErrorFitSizeTooSmall;
  double sum = 0.0;
  // Each error is multiplied by its weight before the absolute value, and the sum is divided by n
  // rather than by the total weight.
  for (std::int32_t i = 0; i < n; ++i)
    sum += weights ? std::fabs((fitted[i] - y[i]) * weights[i]) : std::fabs(fitted[i] - y[i]);
  *result = sum / n;
  return 0;
}

std::int32_t mean(const double* x, std::int32_t n, double* result) {
  if (n < 1) return kErrorFitSizeTooSmall;
  double sum = 0.0;
  for (std::int32_t i = 0; i < n; ++i) sum += x[i];
  *result = sum / n;
  return 0;
}

// Quickselect: partitions in place until a[k] holds the value it would have after sorting, with
// nothing larger before it and nothing smaller after it. k must lie in 0 to n - 1, and the order
// of the remaining elements is unspecified.
std::int32_t selectKth(double* a, std::int32_t n, std::int32_t k) {
  if (n < 2) return 0;
  std::int32_t l = 0;
  std::int32_t r = n - 1;
  while (r > l + 1) {
    const std::int32_t mid = (l + r) / 2;
    std::swap(a[mid], a[l + 1]);
    // These three exchanges leave a[l] <= a[l + 1] <= a[r]. The middle one becomes the pivot, and
    // the outer two stop the scans below, which have no bounds checks.
    if (a[l] > a[r]) std::swap(a[l], a[r]);
    if (a[l + 1] > a[r]) std::swap(a[l + 1], a[r]);
    if (a[l] > a[l + 1]) std::swap(a[l], a[l + 1]);
    std::int32_t i = l + 1;
    std::int32_t j = r;
    const double pivot = a[l + 1];
    for (;;) {
      // Both scans also stop at values equal to the pivot, which keeps the split balanced when
      // many values repeat.
      do ++i;
      while (a[i] < pivot);
      do --j;
      while (a[j] > pivot);
      if (j < i) break;
      std::swap(a[i], a[j]);
    }
    a[l + 1] = a[j];
    a[j] = pivot;
    // Keeps only the side that contains k; when j equals k both lines apply, the bounds cross and
    // the loop ends.
    if (j >= k) r = j - 1;
    if (j <= k) l = i;
  }
  // A remaining pair has no room for a pivot and is simply put in order.
  if (r == l + 1 && a[l] > a[r]) std::swap(a[l], a[r]);
  return 0;
}

std::int32_t median(const double* x, std::int32_t n, double* result) {
  if (n < 1) return kErrorFitSizeTooSmall;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // Comparisons with NaN are false, so a selection over such data would have no meaning.
  if (std::any_of(x, x + n, [](double v) { return std::isnan(v); })) {
    *result = kNaN;
    return kErrorFitNaNInData;
  }
  tScratch<double> copy;
  if (const auto status = copy.allocate(static_cast<std::size_t>(n))) {
    *result = kNaN;
    return status;
  }
  double* a = copy.get();
  // The selection reorders its input, so it works on a copy and x keeps its order.
  std::memcpy(a, x, static_cast<std::size_t>(n) * sizeof(double));
  const std::int32_t half = n / 2;
  // For even n this finds the upper middle value; the lower one is the largest of the elements
  // before it. For 4, 1, 3, 2 these are 3 and 2, giving 2.5.
  selectKth(a, n, half);
  if (n % 2 == 1) {
    *result = a[half];
  } else {
    *result = (a[half] + *std::max_element(a, a + half)) * 0.5;
  }
  return 0;
}

// A weight of w / |r| turns the squared term into w r² / |r| = w |r|, so repeated weighted least
// squares approaches the smallest sum of absolute residuals.
std::int32_t leastAbsoluteResidualFit(const double* A, std::int32_t n, std::int32_t k, const double* y,
                                      const double* weights, double* coefficients, double* fitted,
                                      double* residual, double* covariance, std::int32_t algorithm,
                                      std::int32_t* iterations, double tolerance, double threshold) {
  if (!fitted || !residual || !iterations) return kErrorMissingObject;
  tolerance = effectiveTolerance(tolerance);
  const std::int32_t maximum = *iterations;
  if (n < k) return kErrorFitTooFewPoints;

  if (const auto status =
          generalLinearFit(A, n, k, y, weights, coefficients, nullptr, nullptr, nullptr, algorithm);
      status < 0)
    return status;
  matrixVectorMultiply(A, n, k, coefficients, fitted);
  double initialError = 0.0;
  meanAbsoluteError(y, fitted, weights, n, &initialError);

  tScratch<double> block;
  if (const auto status = block.allocate(2 * static_cast<std::size_t>(n))) return status;
  double* lastWeights = block.get();
  double* nextWeights = lastWeights + n;
  // After the first step this set belongs to previousError, which then still equals the initial
  // error.
  for (std::int32_t i = 0; i < n; ++i) lastWeights[i] = weights ? weights[i] : 1.0;
  std::memcpy(nextWeights, lastWeights, static_cast<std::size_t>(n) * sizeof(double));

  double previousError = initialError;
  double currentError = initialError;
  for (std::int32_t step = 0;; ++step) {
    // The first step always runs, since both errors start equal and the change would look like
    // convergence. Later, a previous error of 2.0 with tolerance 0.0001 stops the loop once the
    // change is 0.0002 or less. Errors are not negative, so a negative threshold has no effect.
    if (step > 0 &&
        (step >= maximum || previousError * tolerance >= std::fabs(previousError - currentError) ||
         threshold >= previousError || threshold >= currentError))
      break;
    // The weight buffer first holds the absolute residuals, which are then replaced by weights one
    // by one.
    for (std::int32_t i = 0; i < n; ++i) nextWeights[i] = std::fabs(y[i] - fitted[i]);
    double middle = 0.0;
    median(nextWeights, n, &middle);  // a NaN median leaves delta NaN, which the weights then carry
    // A median of 0.5 gives 0.005, so a point with base weight 1 gets a weight of at most 200
    // however closely it is met.
    double delta = kDeltaFraction * middle;
    if (delta == 0.0) delta = kSmallestDelta;
    for (std::int32_t i = 0; i < n; ++i)
      nextWeights[i] = std::fabs((weights ? weights[i] : 1.0) / std::max(nextWeights[i], delta));
    if (const auto status =
            generalLinearFit(A, n, k, y, nextWeights, coefficients, nullptr, nullptr, nullptr, algorithm);
        status < 0)
      return status;
    matrixVectorMultiply(A, n, k, coefficients, fitted);
    previousError = currentError;
    meanAbsoluteError(y, fitted, weights, n, &currentError);
    // Now lastWeights produced currentError and nextWeights produced previousError; the choice
    // after the loop depends on this pairing.
    std::swap(lastWeights, nextWeights);
  }

  // Refit with the weights of the smallest error; on ties the later candidate wins.
  const double* previousWeights = nextWeights;
  std::int32_t status = 0;
  const struct {
    bool applies;
    const double* weights;
  } candidates[] = {
      {currentError <= previousError && currentError <= initialError, lastWeights},
      {previousError <= currentError && previousError <= initialError, previousWeights},
      {initialError <= previousError && initialError <= currentError, weights},
  };
  for (const auto& candidate : candidates) {
    if (!candidate.applies) continue;
    // Only weights were kept, not solutions, so the chosen fit is computed again; this is also
    // where the covariance is filled.
    status = generalLinearFit(A, n, k, y, candidate.weights, coefficients, fitted, residual, covariance,
                              algorithm);
    if (status < 0) return status;
  }
  // Replaces the mean squared error under the robust weights by the mean absolute error under the
  // caller's weights.
  meanAbsoluteError(y, fitted, weights, n, residual);
  return status;
}

std::int32_t bisquareFit(const double* A, std::int32_t n, std::int32_t k, const double* y, double* weights,
                         double* coefficients, double* fitted, double* residual, double* covariance,
                         std::int32_t algorithm, std::int32_t* iterations, double tolerance,
                         bool writeBackWeights) {
  if (!fitted || !residual || !iterations || (writeBackWeights && !weights)) return kErrorMissingObject;
  tolerance = effectiveTolerance(tolerance);
  const std::int32_t maximum = *iterations;
  if (n < k) return kErrorFitTooFewPoints;
  // Invalid input is turned away before any output is written.
  if (hasInvalidValues(y, n) || hasInvalidValues(A, n * k) || (weights && hasInvalidValues(weights, n)))
    return kErrorFitInvalidValues;
  tScratch<double> oldCoefficients;
  if (const auto status = oldCoefficients.allocate(static_cast<std::size_t>(k))) return status;
  double* old = oldCoefficients.get();

  // The starting fit. Later refits pass null for the covariance, so the covariance returned
  // belongs to this fit and the caller's weights.
  if (const auto status =
          generalLinearFit(A, n, k, y, weights, coefficients, fitted, residual, covariance, algorithm);
      status < 0)
    return status;
  if (hasInvalidValues(residual, 1)) return kErrorFitRobustFailed;

  tScratch<double> block;
  // The parts need 2nk + k² + 3n doubles; since k is at most n, 3n(k + 1) covers them. For n = 10
  // and k = 3 that is 99 used out of 120.
  if (const auto status = block.allocate(3 * static_cast<std::size_t>(n) * static_cast<std::size_t>(k + 1)))
    return status;
  double* leverageWork = block.get();
  double* factors = leverageWork + 2 * elements(n, k) + elements(k, k);
  double* residuals = factors + n;
  double* robustWeights = residuals + n;
  // Depends only on A and the caller's weights, so one computation serves all steps.
  if (const auto status = adjustmentFactors(A, n, k, weights, leverageWork, factors)) return status;

  bool weightsOfLastFit = false;
  std::int32_t step = 0;
  // step counts completed refits and is what the caller finds in iterations on success.
  for (;; ++step) {
    if (step > 0) {
      if (step >= maximum || k < 1) break;
      bool moved = false;
      // The change is judged relative to each coefficient: at tolerance 0.0001, a coefficient of
      // 50 counts as moved when it shifts by more than 0.005. One moving coefficient is enough to
      // go on.
      for (std::int32_t j = 0; j < k; ++j)
        if (std::fabs(coefficients[j] - old[j]) > std::fabs(coefficients[j]) * tolerance) moved = true;
      if (!moved) break;
    }
    // A nearly exact fit needs no reweighting; at step 0 this leaves the plain fit as the result.
    // The negated form also stops on NaN.
    if (!(*residual > tolerance * kResidualFloorFactor)) break;
    std::memcpy(old, coefficients, static_cast<std::size_t>(k) * sizeof(double));
    for (std::int32_t t = 0; t < n; ++t) residuals[t] = (y[t] - fitted[t]) * factors[t];

    double centre = 0.0;
    if (const auto status = median(residuals, n, &centre)) return status;
    // From here robustWeights serves as a work array for deviations. Clearing the flag first keeps
    // them from being copied out as weights if the loop ends before the next refit.
    weightsOfLastFit = false;
    double largest = -1.0;
    for (std::int32_t t = 0; t < n; ++t) {
      robustWeights[t] = std::fabs(residuals[t] - centre);
      largest = std::max(largest, robustWeights[t]);
    }
    // If no deviation from the centre exceeds the centre itself, sizes are taken from zero
    // instead: residuals 5, 5, 5 would otherwise give a spread of 0 rather than 5.
    if (largest <= std::fabs(centre))
      for (std::int32_t t = 0; t < n; ++t) robustWeights[t] = std::fabs(residuals[t]);
    double scale = 0.0;
    if (const auto status = median(robustWeights, n, &scale)) return status;
    // The median is 0 when more than half the deviations are 0, while the mean still registers the
    // rest. If that is 0 as well there is nothing to scale by, and the current fit stands.
    if (scale == 0.0) {
      mean(robustWeights, n, &scale);
      if (scale == 0.0) break;
    }

    // With a scale of 1 the factor is about 0.144: a residual of 3 gives u of 0.432 and a weight
    // of about 0.66, while 7 gives u just above 1 and weight 0.
    const double factor = kMadToSigma / (scale * kBisquareTuning);
    std::int32_t dropped = 0;
    for (std::int32_t t = 0; t < n; ++t) {
      const double u = factor * residuals[t];
      if (std::fabs(u) < 1.0) {
        robustWeights[t] = (1.0 - u * u) * (1.0 - u * u);
      } else {
        robustWeights[t] = 0.0;
        ++dropped;
      }
    }
    // More than k points must keep a positive bisquare weight: with n = 10 and k = 3, seven
    // dropped points are too many. The count precedes the caller's weights, so points they set to
    // zero are not included.
    if (dropped >= n - k) return kErrorFitRobustFailed;
    if (weights)
      for (std::int32_t t = 0; t < n; ++t) robustWeights[t] *= std::fabs(weights[t]);

    if (const auto status =
            generalLinearFit(A, n, k, y, robustWeights, coefficients, fitted, residual, nullptr, algorithm);
        status < 0)
      return status;
    if (hasInvalidValues(residual, 1)) return kErrorFitRobustFailed;
    // Needed after a positive status, at which generalLinearFit returns without writing fitted;
    // the next residuals must come from the current coefficients.
    matrixVectorMultiply(A, n, k, coefficients, fitted);
    weightsOfLastFit = true;
  }
  // What is written back includes the caller's own weights as a factor, and only when these
  // weights produced the returned coefficients.
  if (writeBackWeights && weightsOfLastFit)
    std::memcpy(weights, robustWeights, static_cast<std::size_t>(n) * sizeof(double));
  *iterations = step;
  return 0;
}

}  // namespace nQWKVRF100
