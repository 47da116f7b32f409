#pragma once

/// Robust alternatives to least squares by iterative reweighting, and the statistics they use. Reentrant.

#include <cstdint>

namespace nQWKVRF100 {

/// Approximates the fit with the least sum of absolute residuals by reweighted least squares. fitted and
/// residual are working storage and must be given, as must iterations (the maximum number of reweighting
/// steps; it is left unchanged); -50004 when one is missing. The iteration stops once the mean absolute
/// residual is at or below `threshold`. A tolerance of 0 or below means 0.0001. The residual output is the
/// mean absolute residual of the final fit.
std::int32_t leastAbsoluteResidualFit(const double* A, std::int32_t n, std::int32_t k, const double* y,
                                      const double* weights, double* coefficients, double* fitted,
                                      double* residual, double* covariance, std::int32_t algorithm,
                                      std::int32_t* iterations, double tolerance, double threshold);

/// Down-weights outliers with the bisquare function of leverage-adjusted residuals, scaled by the median
/// absolute deviation. fitted, residual and iterations must be given (-50004 otherwise); iterations holds the
/// maximum on entry and receives the number of reweighting steps made. With writeBackWeights the robust
/// weights of the last fit are copied into `weights` (which must then be given); when no reweighted fit was
/// made the caller's weights stay as they are. The covariance is that of the initial fit.
std::int32_t bisquareFit(const double* A, std::int32_t n, std::int32_t k, const double* y, double* weights,
                         double* coefficients, double* fitted, double* residual, double* covariance,
                         std::int32_t algorithm, std::int32_t* iterations, double tolerance,
                         bool writeBackWeights);

/// The mean over n points of |(f_i - y_i) w_i|, or of |f_i - y_i| without weights.
std::int32_t meanAbsoluteError(const double* y, const double* fitted, const double* weights, std::int32_t n,
                               double* result);
/// The median of n values, x unchanged. NaN and -20104 when one is NaN.
std::int32_t median(const double* x, std::int32_t n, double* result);
/// Rearranges a so that a[k] holds the value it would hold if sorted, nothing greater before it and nothing
/// smaller after it.
std::int32_t selectKth(double* a, std::int32_t n, std::int32_t k);
std::int32_t mean(const double* x, std::int32_t n, double* result);

}  // namespace nQWKVRF100
