#pragma once

/// Weighted linear least squares for a given design matrix. Reentrant.

#include <cstdint>

namespace nQWKVRF100 {

/// How `generalLinearFit` forms and solves the system.
enum eLinearFitAlgorithm : std::int32_t {
  kFitBySvd =
      0,  ///< weighted design with columns scaled by powers of two, SVD of every singular value above 0
  kFitByQr = 1,               ///< weighted design, QR and back substitution
  kFitByQrSecondCode = 2,     ///< as kFitByQr
  kFitByQrThirdCode = 3,      ///< as kFitByQr
  kFitByLu = 4,               ///< normal equations, LU with partial pivoting
  kFitByCholesky = 5,         ///< normal equations, Cholesky
  kFitBySvdWithTolerance = 6  ///< weighted design, SVD dropping singular values up to n s_0 epsilon
};

/// Finds the k coefficients c that minimise the sum of |w_t| (y_t - (A c)_t) squared for A of n by k. The
/// fitted values and the weighted mean squared error are written only when both outputs are given and the
/// solve succeeded; the k by k covariance when asked for. Weights may be null.
std::int32_t generalLinearFit(const double* A, std::int32_t n, std::int32_t k, const double* y,
                              const double* weights, double* coefficients, double* fitted, double* residual,
                              double* covariance, std::int32_t algorithm);

/// The mean over n points of |w_i| (y_i - f_i) squared (without weights the plain mean). -20003 when n is
/// below 1, leaving result untouched.
std::int32_t meanSquaredError(const double* y, const double* fitted, const double* weights, std::int32_t n,
                              double* result);

/// The least-squares solution from a thin decomposition (U n by k, s k values, V k by k), using the singular
/// values strictly above the tolerance.
std::int32_t svdSolve(const double* U, const double* s, const double* V, std::int32_t n, std::int32_t k,
                      const double* y, double tolerance, double* coefficients);

/// Multiplies count doubles spaced stride apart by factor.
void scaleVector(std::int32_t count, double factor, double* x, std::int32_t stride);
/// Adds factor times each strided element of x to the matching strided element of y.
void addScaledVector(std::int32_t count, double factor, const double* x, std::int32_t xStride, double* y,
                     std::int32_t yStride);

}  // namespace nQWKVRF100
