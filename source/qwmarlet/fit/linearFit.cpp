/*
 * Solves weighted linear least squares for a design matrix stored row by row. generalLinearFit
 * checks the sizes, then either condenses the problem to k by k normal equations for LU or
 * Cholesky, or scales the rows by root weights for SVD or QR. The factorising steps work on
 * scratch copies, so the caller's A, y and weights are only read, and the fitted values can be
 * formed from the original A at the end. Helpers hand a nonzero status straight up, which leaves
 * later outputs unwritten.
 */
#include "qwmarlet/fit/linearFit.h"

#include <cmath>
#include <cstring>

#include "qwkvra/status/fit.h"
#include "qwmarlet/fit/kernels.h"
#include "qwmarlet/fit/scratch.h"
#include "qwmarlet/fit/svd.h"

namespace nQWKVRF100 {

namespace {

// The gap between 1.0 and the next double, 2 to the power -52.
constexpr double kEpsilon = 2.220446049250313e-16;

// Each factor is widened before the product, so 70000 by 70000 gives 4.9e9 rather than overflowing
// 32 bits. It also serves as an offset: elements(t, k) + j is the index of row t, column j.
std::size_t elements(std::int32_t rows, std::int32_t cols) {
  return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
}

// The sign of a weight is ignored, and null weights count as 1 for each point.
double weightAt(const double* weights, std::int32_t t) { return weights ? std::fabs(weights[t]) : 1.0; }

/// Normal equations M = A' W A (both triangles) and r = A' W y.
void formNormalEquations(const double* A, std::int32_t n, std::int32_t k, const double* y,
                         const double* weights, double* M, double* r) {
  for (std::int32_t i = 0; i < k; ++i) {
    // M is symmetric, so j starts at i and each sum is stored twice, once on either side of the
    // diagonal.
    for (std::int32_t j = i; j < k; ++j) {
      double sum = 0.0;
      for (std::int32_t t = 0; t < n; ++t)
        sum += weightAt(weights, t) * A[elements(t, k) + i] * A[elements(t, k) + j];
      M[elements(i, k) + j] = sum;
      M[elements(j, k) + i] = sum;
    }
    double sum = 0.0;
    for (std::int32_t t = 0; t < n; ++t) sum += weightAt(weights, t) * A[elements(t, k) + i] * y[t];
    r[i] = sum;
  }
}

/// Rows of A and y scaled by the square roots of the weights.
void formWeightedDesign(const double* A, std::int32_t n, std::int32_t k, const double* y,
                        const double* weights, double* Aw, double* yw) {
  // The copies are what later steps scale and decompose in place; A itself is still needed for the
  // fitted values.
  std::memcpy(Aw, A, elements(n, k) * sizeof(double));
  std::memcpy(yw, y, static_cast<std::size_t>(n) * sizeof(double));
  if (!weights) return;
  for (std::int32_t t = 0; t < n; ++t) {
    // Squaring the residual turns the root back into the weight: a weight of 4 doubles the row and
    // y, which makes the squared residual count four times.
    const double root = std::sqrt(std::fabs(weights[t]));
    scaleVector(k, root, Aw + elements(t, k), 1);
    yw[t] *= root;
  }
}

/// Scales each column of A by the power of two that brings its largest magnitude into [1, 2), so that the
/// decomposition sees columns of like size; the scales are exact and kept in `scales`. A column already in
/// [1, 2), or all zero, keeps the factor 1.
void equilibrateColumns(double* A, std::int32_t n, std::int32_t k, double* scales) {
  for (std::int32_t j = 0; j < k; ++j) {
    double largest = 0.0;
    // fmax returns the other operand when one is NaN, so a NaN entry does not decide the scale.
    for (std::int32_t t = 0; t < n; ++t) largest = std::fmax(largest, std::fabs(A[elements(t, k) + j]));
    // The preset exponent of 1 means a factor of 1, which zero and infinite columns keep.
    // Otherwise frexp gives a mantissa in [0.5, 1): for 12 = 0.75 * 2^4 the exponent is 4, the
    // factor 2^-3 = 0.125, and 12 becomes 1.5.
    int exponent = 1;
    if (largest > 0.0 && std::isfinite(largest)) std::frexp(largest, &exponent);
    scales[j] = std::ldexp(1.0, 1 - exponent);
    if (exponent != 1)
      for (std::int32_t t = 0; t < n; ++t)
        A[elements(t, k) + j] = std::ldexp(A[elements(t, k) + j], 1 - exponent);
  }
}

/// Takes the solution of the scaled columns back to the columns as they were: c = D c', C = D C' D.
void undoColumnScales(const double* scales, std::int32_t k, double* coefficients, double* covariance) {
  // Scaled column times scaled coefficient must give the same product as before: with a factor of
  // 0.125, a coefficient of 8 for the scaled column is 1 for the original.
  for (std::int32_t j = 0; j < k; ++j) coefficients[j] *= scales[j];
  if (!covariance) return;
  for (std::int32_t i = 0; i < k; ++i)
    for (std::int32_t j = 0; j < k; ++j) covariance[elements(i, k) + j] *= scales[i] * scales[j];
}

// Overwrites Aw, which holds U after the decomposition. The scratch block is laid out as k
// singular values, then V, then room for the transpose of V.
std::int32_t solveBySvd(double* Aw, std::int32_t n, std::int32_t k, const double* yw, bool relativeTolerance,
                        double* coefficients, double* covariance) {
  tScratch<double> block;
  if (const auto status = block.allocate(static_cast<std::size_t>(k) + 2 * elements(k, k))) return status;
  double* s = block.get();
  double* V = s + k;
  double* Vt = V + elements(k, k);
  if (const auto status = singularValueDecomposition(Aw, n, k, nullptr, s, V, false)) return status;
  // Relies on s[0] being the largest singular value. With n = 100 and s[0] = 10 the cut-off is
  // about 2.2e-13; with a tolerance of 0, exact zeros are still dropped because the comparisons
  // are strict.
  const double tolerance = relativeTolerance ? n * s[0] * kEpsilon : 0.0;
  if (const auto status = svdSolve(Aw, s, V, n, k, yw, tolerance, coefficients)) return status;
  if (!covariance) return 0;
  // Divides column i of V (stride k) by s[i], so that V times its transpose becomes V diag(1/s²)
  // V', the inverse of A'WA. Dropped directions become zero columns instead of divisions by zero.
  // This destroys V, so it has to follow svdSolve.
  for (std::int32_t i = 0; i < k; ++i) scaleVector(k, s[i] > tolerance ? 1.0 / s[i] : 0.0, V + i, k);
  if (const auto status = transposeMatrix(V, k, k, Vt)) return status;
  return matrixMultiply(V, Vt, k, k, k, covariance, false);
}

// Solves R c = Q'y. After the decomposition Aw is read as the k by k factor R, and Q is transposed
// in place before it multiplies yw.
std::int32_t solveByQr(double* Aw, std::int32_t n, std::int32_t k, const double* yw, double* coefficients,
                       double* covariance) {
  tScratch<double> block;
  if (const auto status = block.allocate(elements(n, k) + static_cast<std::size_t>(k) + elements(k, k)))
    return status;
  double* Q = block.get();
  double* z = Q + elements(n, k);
  double* Rt = z + k;
  if (const auto status = qrDecompose(Aw, n, k, true, Q, nullptr)) return status;
  if (const auto status = transposeMatrix(Q, n, k, nullptr)) return status;
  if (const auto status = matrixVectorMultiply(Q, k, n, yw, z)) return status;
  if (const auto status = solveUpperTriangular(Aw, z, k, coefficients)) return status;
  if (!covariance) return 0;
  // R'R equals A'WA, so the covariance is the inverse of that product, taken in place in the
  // caller's array.
  if (const auto status = transposeMatrix(Aw, k, k, Rt)) return status;
  if (const auto status = matrixMultiply(Rt, Aw, k, k, k, covariance, false)) return status;
  return pseudoInverse(covariance, k, k, -1.0, nullptr);
}

}  // namespace

// The stride counts doubles, not bytes: a stride of k walks down one column of a row-major matrix
// with k columns.
void scaleVector(std::int32_t count, double factor, double* x, std::int32_t stride) {
  for (std::int32_t i = 0; i < count; ++i) x[elements(i, stride)] *= factor;
}

void addScaledVector(std::int32_t count, double factor, const double* x, std::int32_t xStride, double* y,
                     std::int32_t yStride) {
  for (std::int32_t i = 0; i < count; ++i) y[elements(i, yStride)] += factor * x[elements(i, xStride)];
}

std::int32_t meanSquaredError(const double* y, const double* fitted, const double* weights, std::int32_t n,
                              double* result) {
  if (n < 1) return kErrorFitSizeTooSmall;
  *result = 0.0;
  // The sum is divided by n, not by the total weight: weights 2 and 2 with squared errors 1 and 3
  // give (2 + 6) / 2 = 4.
  double sum = 0.0;
  for (std::int32_t i = 0; i < n; ++i) {
    // The expanded form of (y - f) squared, kept so that results stay the same to the last bit.
    const double squared = (fitted[i] - 2.0 * y[i]) * fitted[i] + y[i] * y[i];
    sum += weights ? std::fabs(weights[i]) * squared : squared;
  }
  *result = sum / n;
  return 0;
}

std::int32_t svdSolve(const double* U, const double* s, const double* V, std::int32_t n, std::int32_t k,
                      const double* y, double tolerance, double* coefficients) {
  tScratch<double> t;
  if (const auto status = t.allocate(static_cast<std::size_t>(n))) return status;
  // Treating y as a 1 by n row yields U'y in the first k entries of t, so the buffer of n suffices
  // only while n is at least k.
  if (const auto status = matrixMultiply(y, U, 1, n, k, t.get(), false)) return status;
  // The solution is built up as a sum of columns of V, each times t[i] / s[i], so it must start
  // from zero; if no singular value passes the tolerance, the result is all zeros.
  for (std::int32_t i = 0; i < k; ++i) coefficients[i] = 0.0;
  for (std::int32_t i = 0; i < k; ++i)
    if (s[i] > tolerance) addScaledVector(k, t.get()[i] / s[i], V + i, k, coefficients, 1);
  return 0;
}

std::int32_t generalLinearFit(const double* A, std::int32_t n, std::int32_t k, const double* y,
                              const double* weights, double* coefficients, double* fitted, double* residual,
                              double* covariance, std::int32_t algorithm) {
  if (k < 1) return kErrorFitNoCoefficients;
  if (n < k) return kErrorFitTooFewPoints;
  // The range test relies on the solver codes being contiguous; the three QR codes are caught by
  // the final else below.
  if (algorithm < kFitBySvd || algorithm > kFitBySvdWithTolerance) return kErrorFitUnknownMode;
  tScratch<double> rightHandSide;
  if (const auto status = rightHandSide.allocate(static_cast<std::size_t>(n))) return status;
  // Shared by both branches: the normal equations put k values here, the weighted design n values.
  // Size n covers both, since n is at least k.
  double* rhs = rightHandSide.get();

  std::int32_t status = 0;
  if (algorithm == kFitByLu || algorithm == kFitByCholesky) {
    tScratch<double> normal;
    if (const auto failed = normal.allocate(elements(k, k))) return failed;
    double* M = normal.get();
    formNormalEquations(A, n, k, y, weights, M, rhs);
    // The inverse goes to a separate output while M is still as formed, because the solver needs M
    // afterwards.
    if (covariance)
      if (const auto failed = pseudoInverse(M, k, k, -1.0, covariance)) return failed;
    status = algorithm == kFitByLu ? luSolve(M, k, rhs, coefficients)
                                   : choleskySolve(M, k, false, rhs, 1, coefficients);
  } else {
    tScratch<double> weighted;
    if (const auto failed = weighted.allocate(elements(n, k))) return failed;
    formWeightedDesign(A, n, k, y, weights, weighted.get(), rhs);
    if (algorithm == kFitBySvd) {
      // Columns of powers of x differ by many orders of magnitude; decomposing them as they are loses digits.
      tScratch<double> scales;
      if (const auto failed = scales.allocate(static_cast<std::size_t>(k))) return failed;
      equilibrateColumns(weighted.get(), n, k, scales.get());
      status = solveBySvd(weighted.get(), n, k, rhs, false, coefficients, covariance);
      if (status == 0) undoColumnScales(scales.get(), k, coefficients, covariance);
    } else if (algorithm == kFitBySvdWithTolerance)
      status = solveBySvd(weighted.get(), n, k, rhs, true, coefficients, covariance);
    else
      status = solveByQr(weighted.get(), n, k, rhs, coefficients, covariance);
  }
  // A positive status also returns here, before fitted and residual are written; callers that
  // treat only negative codes as failure must not count on them then.
  if (status != 0 || !fitted || !residual) return status;
  if (const auto failed = matrixVectorMultiply(A, n, k, coefficients, fitted)) return failed;
  return meanSquaredError(y, fitted, weights, n, residual);
}

}  // namespace nQWKVRF100
