#pragma once

/// Least-squares fits of polynomials to sampled data. Reentrant: calls may run on any threads at once as long
/// as they share no arrays.

#include <cstdint>

namespace nQWKVRF100 {

/// How `polyFit` weighs the residuals.
enum eFitMethod : std::int32_t {
  kFitLeastSquares = 0,  ///< any value other than the two below
  kFitLeastAbsoluteResidual = 1,
  kFitBisquare = 2,
};

/// The highest power that a fit solves for; higher coefficients are 0.0 with the warning 20031.
inline constexpr std::int32_t kHighestFittedPower = 25;

/// Fits coefficients (order + 1 entries, ascending powers) to the n points (x, y), optionally weighted by
/// |weights|, holding the powers fixedPowers[i] at fixedValues[i] (entries out of 0 to order are ignored, the
/// last entry of a power wins). `algorithm` is a solver code of generalLinearFit. fitted (n values) and the
/// mean squared error go to the outputs that are given; without a fitted-value array, x is overwritten with
/// the fitted values wherever they are computed, so x must then be writable. The robust methods need fitted
/// (or, without fixed powers, a writable x), residual and iterations; tolerance, threshold and iterations
/// mean what they mean for them.
std::int32_t polyFit(const double* x, const double* y, double* weights, std::int32_t n, std::int32_t order,
                     std::int32_t algorithm, const std::int32_t* fixedPowers, const double* fixedValues,
                     std::int32_t nFixed, double* fitted, double* coefficients, double* residual,
                     std::int32_t method, double tolerance, double threshold, std::int32_t* iterations);

/// An unweighted least-squares fit by SVD of n points; -20046 when n does not fit 32 bits.
std::int32_t fitPolynomial(const double* x, const double* y, std::int64_t n, std::int32_t order,
                           double* fitted, double* coefficients, double* residual);

}  // namespace nQWKVRF100
