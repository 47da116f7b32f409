/*
 * Factors a row-major matrix into orthonormal columns and singular values, and builds the
 * pseudo-inverse from the factors. The iteration itself runs only on matrices with at least as
 * many rows as columns; a wider one is transposed first and the two orthogonal factors trade
 * places. Full factors are made afterwards by extending the thin factor through a QR
 * decomposition. Status codes are handed up unchanged, 0 meaning success, and scratch memory is
 * released on each return path. The routines keep no state between calls.
 */
#include "qwmarlet/fit/svd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "qwkvra/status/fit.h"
#include "qwmarlet/fit/kernels.h"
#include "qwmarlet/fit/scratch.h"

namespace nQWKVRF100 {

namespace {

constexpr std::int32_t kIterationLimit = 100;
constexpr double kEpsilon = 2.220446049250313e-16;

std::size_t elements(std::int32_t rows, std::int32_t cols) {
  return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
}

// A zero f counts as positive, so the result is never zero merely because f is.
double withSign(double magnitude, double f) {
  return f >= 0.0 ? std::fabs(magnitude) : -std::fabs(magnitude);
}

/// The square root of a squared plus b squared without overflow.
double hypotenuse(double a, double b) {
  const double absA = std::fabs(a);
  const double absB = std::fabs(b);
  // The larger magnitude is factored out, so the squared ratio is at most 1. For 3 and 4 this
  // gives 4 * sqrt(1 + 0.5625) = 5.
  if (absA > absB) return absA * std::sqrt(1.0 + (b / a) * (b / a));
  if (b != 0.0) return absB * std::sqrt(1.0 + (a / b) * (a / b));
  return 0.0;
}

/// A row-major matrix seen through (row, column).
struct tView {
  // Not owned, and indices are not checked; cols is the row stride, so it must match the layout of
  // the data.
  double* data;
  std::int32_t cols;
  double& operator()(std::int32_t i, std::int32_t j) const { return data[elements(i, cols) + j]; }
};

// Both old values are read before either is written, as each new value needs both.
void rotateColumns(const tView& a, std::int32_t rows, std::int32_t first, std::int32_t second, double c,
                   double s) {
  for (std::int32_t r = 0; r < rows; ++r) {
    const double x = a(r, first);
    const double z = a(r, second);
    a(r, first) = x * c + z * s;
    a(r, second) = z * c - x * s;
  }
}

void swapColumns(const tView& a, std::int32_t rows, std::int32_t first, std::int32_t second) {
  for (std::int32_t r = 0; r < rows; ++r) std::swap(a(r, first), a(r, second));
}

// Overwrites a (m by n, m at least n) with U, and fills w with n values and v with the n by n V. e
// is scratch for n doubles.
std::int32_t decompose(const tView& a, std::int32_t m, std::int32_t n, double* w, const tView& v, double* e) {
  double g = 0.0;
  double scale = 0.0;
  double anorm = 0.0;
  std::int32_t l = 0;

  // Householder reduction to bidiagonal form: w the diagonal, e the superdiagonal.
  for (std::int32_t i = 0; i < n; ++i) {
    l = i + 1;
    // g and scale still belong to the row step of the previous pass, so this stores its
    // superdiagonal entry. Both start at 0, which makes e[0] zero.
    e[i] = scale * g;
    g = 0.0;
    double s = 0.0;
    scale = 0.0;
    if (i < m) {
      // Dividing by the sum of magnitudes keeps the squares below in range. A column of zeros is
      // skipped and leaves a zero on the diagonal.
      for (std::int32_t k = i; k < m; ++k) scale += std::fabs(a(k, i));
      if (scale != 0.0) {
        for (std::int32_t k = i; k < m; ++k) {
          a(k, i) /= scale;
          s += a(k, i) * a(k, i);
        }
        const double f = a(i, i);
        // g takes the sign opposite to f, so f - g adds magnitudes and loses no digits. For a
        // column (3, 4) scale is 7, s is 25/49 and g is -5/7, so w[i] becomes -5; negative values
        // are turned positive after the iteration.
        g = -withSign(std::sqrt(s), f);
        const double h = f * g - s;
        a(i, i) = f - g;
        for (std::int32_t j = l; j < n; ++j) {
          double sum = 0.0;
          for (std::int32_t k = i; k < m; ++k) sum += a(k, i) * a(k, j);
          const double factor = sum / h;
          for (std::int32_t k = i; k < m; ++k) a(k, j) += factor * a(k, i);
        }
        // The reflection vector stays in the column, because the left-hand accumulation reads it
        // later.
        for (std::int32_t k = i; k < m; ++k) a(k, i) *= scale;
      }
    }
    w[i] = scale * g;
    g = 0.0;
    s = 0.0;
    scale = 0.0;
    if (i < m && i != n - 1) {
      for (std::int32_t k = l; k < n; ++k) scale += std::fabs(a(i, k));
      if (scale != 0.0) {
        for (std::int32_t k = l; k < n; ++k) {
          a(i, k) /= scale;
          s += a(i, k) * a(i, k);
        }
        const double f = a(i, l);
        g = -withSign(std::sqrt(s), f);
        const double h = f * g - s;
        a(i, l) = f - g;
        // The entries of e from l on are free here and serve as workspace; each gets its real
        // value at the start of its own later pass.
        for (std::int32_t k = l; k < n; ++k) e[k] = a(i, k) / h;
        for (std::int32_t j = l; j < m; ++j) {
          double sum = 0.0;
          for (std::int32_t k = l; k < n; ++k) sum += a(j, k) * a(i, k);
          for (std::int32_t k = l; k < n; ++k) a(j, k) += sum * e[k];
        }
        for (std::int32_t k = l; k < n; ++k) a(i, k) *= scale;
      }
    }
    anorm = std::max(anorm, std::fabs(w[i]) + std::fabs(e[i]));
  }

  // Accumulation of the right-hand transformations.
  for (std::int32_t i = n - 1; i >= 0; --i) {
    // l and g come from the pass for i + 1, so the loop has to run downwards. The last column has
    // no row reflection and starts as a unit vector.
    if (i < n - 1) {
      if (g != 0.0) {
        // Two divisions instead of one by the product, which could underflow. Column i only holds
        // the vector for the update below and is cleared afterwards.
        for (std::int32_t j = l; j < n; ++j) v(j, i) = (a(i, j) / a(i, l)) / g;
        for (std::int32_t j = l; j < n; ++j) {
          double sum = 0.0;
          for (std::int32_t k = l; k < n; ++k) sum += a(i, k) * v(k, j);
          for (std::int32_t k = l; k < n; ++k) v(k, j) += sum * v(k, i);
        }
      }
      for (std::int32_t j = l; j < n; ++j) v(i, j) = v(j, i) = 0.0;
    }
    v(i, i) = 1.0;
    g = e[i];
    l = i;
  }

  // Accumulation of the left-hand transformations.
  for (std::int32_t i = n - 1; i >= 0; --i) {
    l = i + 1;
    g = w[i];
    // This wipes the row reflection vectors, so V has to be complete before this loop starts.
    for (std::int32_t j = l; j < n; ++j) a(i, j) = 0.0;
    if (g != 0.0) {
      g = 1.0 / g;
      if (i != n - 1) {
        for (std::int32_t j = l; j < n; ++j) {
          double sum = 0.0;
          for (std::int32_t k = l; k < m; ++k) sum += a(k, i) * a(k, j);
          const double f = (sum / a(i, i)) * g;
          for (std::int32_t k = i; k < m; ++k) a(k, j) += f * a(k, i);
        }
      }
      for (std::int32_t j = i; j < m; ++j) a(j, i) *= g;
    } else {
      // A zero diagonal entry means that no reflection was made; with the 1 added below, the
      // column becomes a unit vector.
      for (std::int32_t j = i; j < m; ++j) a(j, i) = 0.0;
    }
    a(i, i) += 1.0;
  }

  // A value is negligible when adding it to the norm of the bidiagonal changes nothing: a relative test, so
  // that matrices of very small or very large values iterate alike.
  auto negligible = [anorm](double value) { return std::fabs(value) + anorm == anorm; };

  // Diagonalisation of the bidiagonal form by implicit-shift QR.
  for (std::int32_t k = n - 1; k >= 0; --k) {
    for (std::int32_t iteration = 0;; ++iteration) {
      bool cancel = true;
      // Looks upwards for the start of the block that ends at k. The test for l == 0 comes first,
      // which keeps w[l - 1] within the array.
      for (l = k; l >= 0; --l) {
        if (l == 0 || negligible(e[l])) {
          cancel = false;
          break;
        }
        if (negligible(w[l - 1])) break;
      }
      if (cancel) {
        // w[l - 1] is negligible: rotate e[l] to e[k] away into column l - 1 of U.
        const std::int32_t nm = l - 1;
        double c = 0.0;
        double s = 1.0;
        for (std::int32_t i = l; i <= k; ++i) {
          const double f = s * e[i];
          e[i] = c * e[i];
          if (negligible(f)) break;
          const double g2 = w[i];
          const double h = hypotenuse(f, g2);
          w[i] = h;
          const double r = 1.0 / h;
          c = g2 * r;
          s = -(f * r);
          rotateColumns(a, m, nm, i, c, s);
        }
      }
      const double z0 = w[k];
      // The block has shrunk to one value, which is now final. A negative one changes sign
      // together with its column of V, so the product stays the same.
      if (l == k) {
        if (z0 < 0.0) {
          w[k] = -z0;
          for (std::int32_t j = 0; j < n; ++j) v(j, k) = -v(j, k);
        }
        break;
      }
      // Checked after the convergence test: a value gets at most 99 QR sweeps, and the hundredth
      // pass may still find it converged.
      if (iteration == kIterationLimit - 1) return kErrorFitNoConvergence;

      // The shift from the bottom 2 by 2 minor.
      double x = w[l];
      double y = w[k - 1];
      double g2 = e[k - 1];
      double h = e[k];
      double z = z0;
      double f = ((y - z) * (y + z) + (g2 - h) * (g2 + h)) / (2.0 * h * y);
      g2 = hypotenuse(f, 1.0);
      // Giving g2 the sign of f makes the sum in the divisor grow in magnitude instead of
      // cancelling.
      f = ((x - z) * (x + z) + h * ((y / (f + withSign(g2, f))) - h)) / x;

      double c = 1.0;
      double s = 1.0;
      // Each step rotates two columns of V and then two of U, pushing the one entry outside the
      // bidiagonal form further down until it leaves the block at k.
      for (std::int32_t j = l; j <= k - 1; ++j) {
        const std::int32_t i = j + 1;
        g2 = e[i];
        y = w[i];
        h = s * g2;
        g2 = c * g2;
        z = hypotenuse(f, h);
        e[j] = z;
        c = f / z;
        s = h / z;
        f = x * c + g2 * s;
        g2 = g2 * c - x * s;
        h = y * s;
        y *= c;
        rotateColumns(v, n, j, i, c, s);
        z = hypotenuse(f, h);
        w[j] = z;
        // With z zero the previous c and s are kept, since there is nothing to divide by.
        if (z != 0.0) {
          z = 1.0 / z;
          c = f * z;
          s = h * z;
        }
        f = c * g2 + s * y;
        x = c * y - s * g2;
        rotateColumns(a, m, j, i, c, s);
      }
      e[l] = 0.0;
      e[k] = f;
      w[k] = x;
    }
  }

  // Exchange sort into descending order that carries the columns of U and V along: 1, 3, 2 becomes
  // 3, 1, 2 and then 3, 2, 1.
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = i + 1; j < n; ++j)
      if (w[j] > w[i]) {
        std::swap(w[i], w[j]);
        swapColumns(a, m, i, j);
        swapColumns(v, n, i, j);
      }
  return 0;
}

/// Completes a thin factor (rows by p, orthonormal columns) to a square one in `square`, keeping the first p
/// columns as they are.
std::int32_t completeFactor(double* thin, std::int32_t rows, std::int32_t p, double* square) {
  tScratch<double> r;
  if (const auto status = r.allocate(elements(rows, p))) return status;
  if (const auto status = qrDecompose(thin, rows, p, false, square, r.get())) return status;
  // The columns of thin are orthonormal, so the diagonal of R is 1 or -1 up to rounding. Where it
  // is negative, Q holds the negated column, and flipping it restores the original.
  const tView q{square, rows};
  for (std::int32_t i = 0; i < p; ++i)
    if (r.get()[elements(i, p) + i] < 0.0)
      for (std::int32_t row = 0; row < rows; ++row) q(row, i) = -q(row, i);
  return 0;
}

}  // namespace

std::int32_t svdCore(double* A, std::int32_t m, std::int32_t n, double* U, double* w, double* V, double* work,
                     std::int32_t* workQuery) {
  if (n < 1 || m < n) return kErrorFitSizeTooSmall;
  tScratch<double> ownWork;
  if (!work) {
    // A size query returns before A, U, w or V is touched.
    if (workQuery) {
      *workQuery = n;
      return 0;
    }
    if (const auto status = ownWork.allocate(static_cast<std::size_t>(n))) return status;
    work = ownWork.get();
  }
  double* a = A;
  // The copy is skipped when U is A itself, where the work is done in place.
  if (U && U != A) {
    std::memcpy(U, A, elements(m, n) * sizeof(double));
    a = U;
  }
  return decompose(tView{a, n}, m, n, w, tView{V, n}, work);
}

std::int32_t singularValueDecomposition(double* A, std::int32_t m, std::int32_t n, double* U, double* s,
                                        double* V, bool full) {
  const std::int32_t p = std::min(m, n);
  if (p < 1) return kErrorFitSizeTooSmall;
  if (hasInvalidValues(A, m * n)) return kErrorFitInvalidValues;
  double* uTarget = U ? U : A;
  // Only the factor on the longer side is not square already, so just that one needs completing,
  // and a square matrix needs nothing.
  const bool complete = full && m != n;
  tScratch<double> thin;
  if (complete)
    if (const auto status = thin.allocate(elements(std::max(m, n), p))) return status;

  if (m >= n) {
    double* left = complete ? thin.get() : uTarget;
    if (const auto status = svdCore(A, m, n, left, s, V, nullptr, nullptr)) return status;
    return complete ? completeFactor(thin.get(), m, p, uTarget) : 0;
  }
  // A transposed has the same singular values with the roles of U and V exchanged.
  tScratch<double> transposed;
  if (const auto status = transposed.allocate(elements(n, m))) return status;
  if (const auto status = transposeMatrix(A, m, n, transposed.get())) return status;
  double* left = complete ? thin.get() : V;
  // Here uTarget receives the m by m right factor of the transposed matrix. It may be A itself, as
  // the input is now read from the copy.
  if (const auto status = svdCore(transposed.get(), n, m, left, s, uTarget, nullptr, nullptr)) return status;
  return complete ? completeFactor(thin.get(), n, p, V) : 0;
}

std::int32_t pseudoInverse(double* A, std::int32_t m, std::int32_t n, double tolerance, double* out) {
  if (m < 1 || n < 1) return kErrorFitSizeTooSmall;
  const std::int32_t p = std::min(m, n);
  tScratch<double> factors;
  tScratch<double> result;
  // One block holds U (m by p), then s (p), then V (n by p).
  if (const auto status = factors.allocate(elements(m, p) + static_cast<std::size_t>(p) + elements(n, p)))
    return status;
  if (const auto status = result.allocate(elements(n, m))) return status;
  double* U = factors.get();
  double* s = U + elements(m, p);
  double* V = s + p;
  if (const auto status = singularValueDecomposition(A, m, n, U, s, V, false)) return status;
  // Must follow the decomposition, as s[0] is the largest value. For a 3 by 2 matrix with s[0] = 4
  // the limit is 12 epsilon, about 2.7e-15.
  if (tolerance < 0.0) tolerance = std::max(m, n) * s[0] * kEpsilon;
  const tView v{V, p};
  for (std::int32_t i = 0; i < p; ++i) {
    // A dropped value contributes 0 instead of a huge reciprocal. A zero matrix has tolerance 0
    // and, since the comparison is strict, gives a zero inverse.
    const double factor = s[i] > tolerance ? 1.0 / s[i] : 0.0;
    for (std::int32_t row = 0; row < n; ++row) v(row, i) *= factor;
  }
  // Turns U into its p by m transpose in place; the product with the scaled V is then the n by m
  // result.
  if (const auto status = transposeMatrix(U, m, p, nullptr)) return status;
  if (const auto status = matrixMultiply(V, U, n, p, m, result.get(), false)) return status;
  std::memcpy(out ? out : A, result.get(), elements(n, m) * sizeof(double));
  return 0;
}

}  // namespace nQWKVRF100
