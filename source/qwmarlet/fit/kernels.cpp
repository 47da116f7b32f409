/*
 * Multiplies, factors and solves dense row-major matrices, taking matrix products and QR from BLAS
 * and LAPACK and doing LU, Cholesky and triangular solves in plain loops. Arguments are checked
 * first, then working copies are made in scratch storage, and results go to the output or, where a
 * null output allows it, over the input. luSolve chains the LU factorisation with forward and back
 * substitution, while choleskySolve packs one triangle, factors it and substitutes twice. The
 * loaded library entry points are the only shared state. Errors are negative and warnings
 * positive, so a caller can tell them apart by sign.
 */
#include "qwmarlet/fit/kernels.h"

#include <cblas.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "os/loader.h"
#include "qwkvra/status/fit.h"
#include "qwkvra/status/routing.h"
#include "qwmarlet/fit/scratch.h"

extern "C" {
// Fortran calling convention: every argument goes by address and matrices are column-major.
void dgelqf_(const int* m, const int* n, double* a, const int* lda, double* tau, double* work,
             const int* lwork, int* info);
void dorglq_(const int* m, const int* n, const int* k, double* a, const int* lda, const double* tau,
             double* work, const int* lwork, int* info);
}

namespace nQWKVRF100 {

namespace {

// multiplyByBlas splits a product by rows only when all three limits are exceeded.
constexpr std::int32_t kBlockRows = 1530;
constexpr std::int32_t kBlockMinimumInner = 256;
constexpr std::int32_t kBlockMinimumColumns = 2;
// Slightly above the most negative double, so the comparison in hasInvalidValues catches that
// value as well.
constexpr double kLowestValid = -1.7976931348623e308;
constexpr double kCholeskyRelativeLimit = 1.4901161193847656e-08;  // the square root of the machine epsilon

/// The entry points of BLAS and LAPACK that the kernels call. The libraries are loaded at the first
/// computation that needs them rather than with this library: most processes never fit, and loading them
/// would lengthen every process's start. Once loaded they stay for the life of the process.
struct tNumericLibraries {
  decltype(&cblas_dgemm) dgemm = nullptr;
  decltype(&cblas_dcopy) dcopy = nullptr;
  decltype(&dgelqf_) gelqf = nullptr;
  decltype(&dorglq_) orglq = nullptr;
};

// Leaves the pointer null when the library did not load, which numericLibraries later reads as
// incomplete.
template <typename tFunction>
void bind(nOS::tLibrary library, const char* name, tFunction& function) {
  std::string error;
  if (library) function = reinterpret_cast<tFunction>(nOS::findSymbol(library, name, error));
}

/// Null when either library or one of its entry points is missing.
const tNumericLibraries* numericLibraries() {
  // A function-local static is initialised once, even with concurrent first callers. A failed load
  // is remembered too: later calls return null without trying again.
  static const tNumericLibraries loaded = [] {
    tNumericLibraries found;
    std::string error;
    const nOS::tLibrary blas = nOS::loadLibrary("libblas.so.3", error);
    const nOS::tLibrary lapack = nOS::loadLibrary("liblapack.so.3", error);
    bind(blas, "cblas_dgemm", found.dgemm);
    bind(blas, "cblas_dcopy", found.dcopy);
    bind(lapack, "dgelqf_", found.gelqf);
    bind(lapack, "dorglq_", found.orglq);
    return found;
  }();
  const bool complete = loaded.dgemm && loaded.dcopy && loaded.gelqf && loaded.orglq;
  return complete ? &loaded : nullptr;
}

// Widens before multiplying, since 50000 by 50000 already exceeds 32 bits. It also gives the
// offset of a row: elements(i, n) is where row i of an n-column matrix starts. Negative arguments
// would turn into huge values, so they must be ruled out beforehand.
std::size_t elements(std::int32_t rows, std::int32_t cols) {
  return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
}

// Index into an upper triangle stored by rows, for col >= row. With n = 4, rows 0 and 1 take 4 + 3
// places, so (2, 3) is 2 * 4 - 1 + 1 = 8. For row 0 the unsigned i - 1 wraps, but the product with
// 0 is still 0.
std::size_t packedIndex(std::int32_t n, std::int32_t row, std::int32_t col) {
  const std::size_t i = static_cast<std::size_t>(row);
  return i * static_cast<std::size_t>(n) - i * (i - 1) / 2 + static_cast<std::size_t>(col - row);
}

std::int32_t multiplyByBlas(const double* A, const double* B, std::int32_t m, std::int32_t k, std::int32_t n,
                            double* P) {
  const tNumericLibraries* numeric = numericLibraries();
  if (!numeric) return kErrorLibraryNotLoaded;
  // P is written before A and B are read, so it must not overlap them here; matrixMultiply's
  // copyInputs exists for that case.
  std::fill_n(P, elements(m, n), 0.0);
  const bool blocked = m > kBlockRows && k > kBlockMinimumInner && n > kBlockMinimumColumns;
  const std::int32_t step = blocked ? kBlockRows : m;
  // A row of P depends only on the same row of A and on all of B, so the row blocks are
  // independent. With m = 4000, k = 300 and n = 3 the blocks have 1530, 1530 and 940 rows.
  for (std::int32_t first = 0; first < m; first += step) {
    const std::int32_t rows = std::min(step, m - first);
    numeric->dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, rows, n, k, 1.0, A + elements(first, k), k, B,
                   n, 0.0, P + elements(first, n), n);
  }
  return 0;
}

}  // namespace

std::int32_t allocateBytes(void** block, std::size_t bytes) {
  // malloc(0) may give null, which is no failure; a byte keeps the answer unambiguous.
  *block = std::malloc(bytes == 0 ? 1 : bytes);
  return *block ? 0 : kErrorFitNoMemory;
}

std::int32_t reallocateBytes(void** block, std::size_t bytes) {
  // The result is held apart because a failed realloc leaves the old block allocated, and it must
  // still be reachable to be freed. Asking for at least one byte avoids realloc with size 0, which
  // may free the block and return null.
  void* grown = std::realloc(*block, bytes == 0 ? 1 : bytes);
  if (!grown) {
    std::free(*block);
    *block = nullptr;
    return kErrorFitNoMemory;
  }
  *block = grown;
  return 0;
}

std::int32_t freeArray(void* block) {
  std::free(block);
  return 0;
}

// Examples: (0, 20003) gives 20003, (20003, 0) stays 20003, (20003, -20041) gives -20041, and
// (-20041, -20001) keeps the first error.
std::int32_t combineStatus(std::int32_t result, std::int32_t later) {
  if (result == 0) return later;
  if (result < 0) return result;
  return later < 0 ? later : result;
}

bool hasInvalidValues(const double* x, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    const double v = x[i];
    if (!std::isfinite(v) || v == std::numeric_limits<double>::max() || v <= kLowestValid) return true;
  }
  return false;
}

std::int32_t matrixMultiply(const double* A, const double* B, std::int32_t m, std::int32_t k, std::int32_t n,
                            double* P, bool copyInputs) {
  if (m < 0 || k < 0 || n < 0) return kErrorFitNegativeDimension;
  if (m == 0 || n == 0) return 0;
  if (k == 0) {
    std::fill_n(P, elements(m, n), std::numeric_limits<double>::quiet_NaN());
    return 0;
  }
  if (!copyInputs) return multiplyByBlas(A, B, m, k, n, P);
  // One allocation holds both input copies and the product, one after another. P is written only
  // after the product succeeded, so a failure leaves it unchanged.
  tScratch<double> scratch;
  if (const auto status = scratch.allocate(elements(m, k) + elements(k, n) + elements(m, n))) return status;
  double* a = scratch.get();
  double* b = a + elements(m, k);
  double* p = b + elements(k, n);
  std::memcpy(a, A, elements(m, k) * sizeof(double));
  std::memcpy(b, B, elements(k, n) * sizeof(double));
  if (const auto status = multiplyByBlas(a, b, m, k, n, p)) return status;
  std::memcpy(P, p, elements(m, n) * sizeof(double));
  return 0;
}

// y must not overlap x, because x is read again for each row after y has been partly written. When
// either size is 0, y is not written at all.
std::int32_t matrixVectorMultiply(const double* A, std::int32_t m, std::int32_t n, const double* x,
                                  double* y) {
  if (m < 0 || n < 0) return kErrorFitNegativeDimension;
  if (m == 0 || n == 0) return 0;
  for (std::int32_t i = 0; i < m; ++i) {
    const double* row = A + elements(i, n);
    double sum = 0.0;
    for (std::int32_t j = 0; j < n; ++j) sum += row[j] * x[j];
    y[i] = sum;
  }
  return 0;
}

std::int32_t dotProduct(const double* a, const double* b, std::int32_t n, double* result) {
  if (n < 1) return kErrorFitSizeTooSmall;
  double sum = 0.0;
  for (std::int32_t i = 0; i < n; ++i) sum += a[i] * b[i];
  *result = sum;
  return 0;
}

std::int32_t transposeMatrix(double* A, std::int32_t rows, std::int32_t cols, double* out) {
  if (rows < 1 || cols < 1) return kErrorFitSizeTooSmall;
  const std::size_t count = elements(rows, cols);
  // A single row or column has the same element order as its transpose, so a copy, or nothing in
  // place, is enough.
  if (rows == 1 || cols == 1) {
    if (out) std::memcpy(out, A, count * sizeof(double));
    return 0;
  }
  tScratch<double> scratch;
  double* target = out;
  if (!target) {
    if (const auto status = scratch.allocate(count)) return status;
    target = scratch.get();
  }
  for (std::int32_t i = 0; i < rows; ++i)
    for (std::int32_t j = 0; j < cols; ++j) target[elements(j, rows) + i] = A[elements(i, cols) + j];
  if (!out) std::memcpy(A, target, count * sizeof(double));
  return 0;
}

std::int32_t qrDecompose(double* A, std::int32_t m, std::int32_t n, bool economy, double* Q, double* R) {
  if (m < 1 || n < 1) return kErrorFitSizeTooSmall;
  if (hasInvalidValues(A, m * n)) return kErrorFitInvalidValues;
  const std::int32_t p = std::min(m, n);
  // The full Q is generated inside the same work array and needs m entries per column, which is
  // more than n for a tall matrix. In the other cases n entries are enough.
  const std::int32_t ld = (Q && !economy) ? std::max(m, n) : n;
  const tNumericLibraries* numeric = numericLibraries();
  if (!numeric) return kErrorLibraryNotLoaded;

  // Row i of A at offset i ld: read column-major, that is A transposed, whose LQ factors are A's QR.
  tScratch<double> work;
  tScratch<double> tau;
  tScratch<double> lapackWork;
  if (const auto status = work.allocate(elements(ld, m))) return status;
  if (const auto status = tau.allocate(static_cast<std::size_t>(p))) return status;
  for (std::int32_t i = 0; i < m; ++i)
    numeric->dcopy(n, A + elements(i, n), 1, work.get() + elements(i, ld), 1);

  int info = 0;
  // A work size of -1 makes LAPACK only report the best size in the first work element; the real
  // call follows with that size.
  int query = -1;
  double optimal = 0.0;
  numeric->gelqf(&n, &m, work.get(), &ld, tau.get(), &optimal, &query, &info);
  int size = std::max(1, static_cast<int>(optimal));
  if (const auto status = lapackWork.allocate(static_cast<std::size_t>(size))) return status;
  numeric->gelqf(&n, &m, work.get(), &ld, tau.get(), lapackWork.get(), &size, &info);

  // A has been copied to work, so it may now be overwritten. With `economy` and R null only the
  // first p rows of A are replaced.
  double* r = R ? R : A;
  const std::int32_t rRows = economy ? p : m;
  std::fill_n(r, elements(rRows, n), 0.0);
  // Column i of the L factor, from the diagonal down, is row i of R from the diagonal right. This
  // must happen before dorglq, which overwrites the factor in work with Q.
  for (std::int32_t i = 0; i < p; ++i)
    std::memcpy(r + elements(i, n) + i, work.get() + elements(i, ld) + i,
                static_cast<std::size_t>(n - i) * sizeof(double));

  if (!Q) return 0;
  const std::int32_t q = economy ? p : m;
  numeric->orglq(&q, &m, &p, work.get(), &ld, tau.get(), &optimal, &query, &info);
  size = std::max(1, static_cast<int>(optimal));
  if (const auto status = lapackWork.reallocate(static_cast<std::size_t>(size))) return status;
  numeric->orglq(&q, &m, &p, work.get(), &ld, tau.get(), lapackWork.get(), &size, &info);
  // Column i of the generated matrix is row i of Q, so each copy is contiguous.
  for (std::int32_t i = 0; i < m; ++i)
    numeric->dcopy(q, work.get() + elements(i, ld), 1, Q + elements(i, q), 1);
  return 0;
}

std::int32_t solveUpperTriangular(const double* R, double* b, std::int32_t n, double* x) {
  if (n < 1) return kErrorFitSizeTooSmall;
  if (x)
    std::memcpy(x, b, static_cast<std::size_t>(n) * sizeof(double));
  else
    x = b;
  // Runs from the last row up, since each unknown needs those after it. Only elements on and above
  // the diagonal are read, so a combined LU factor can be passed as R.
  for (std::int32_t i = n - 1; i >= 0; --i) {
    const double* row = R + elements(i, n);
    if (row[i] == 0.0) return kErrorFitSingular;
    double sum = 0.0;
    for (std::int32_t j = i + 1; j < n; ++j) sum += row[j] * x[j];
    x[i] = (x[i] - sum) / row[i];
  }
  return 0;
}

std::int32_t luDecompose(double* A, std::int32_t m, std::int32_t n, std::int32_t* pivots,
                         std::int32_t* parity) {
  if (m < 1 || n < 1) return kErrorFitSizeTooSmall;
  for (std::int32_t i = 0; i < m; ++i) pivots[i] = i;
  *parity = 0;
  std::int32_t status = 0;
  auto at = [&](std::int32_t i, std::int32_t j) -> double& { return A[elements(i, n) + j]; };
  for (std::int32_t j = 0; j < n; ++j) {
    // Rows above the diagonal get their final upper-factor values; each uses the ones just
    // computed above it in the same column.
    for (std::int32_t i = 0; i < std::min(m, j); ++i) {
      double sum = at(i, j);
      for (std::int32_t t = 0; t < i; ++t) sum -= at(i, t) * at(t, j);
      at(i, j) = sum;
    }
    double best = 0.0;
    std::int32_t pivot = -1;
    for (std::int32_t i = j; i < m; ++i) {
      double sum = at(i, j);
      for (std::int32_t t = 0; t < j; ++t) sum -= at(i, t) * at(t, j);
      at(i, j) = sum;
      // The strict comparison keeps the first row among equals and leaves pivot at -1 when all
      // candidates are zero.
      if (std::fabs(sum) > best) {
        best = std::fabs(sum);
        pivot = i;
      }
    }
    if (pivot < 0) {
      status = kWarningFitZeroPivot;
      continue;
    }
    if (pivot != j) {
      // Whole rows are swapped, so multipliers of earlier columns move along and the lower factor
      // ends in final row order. For rows (0, 2) and (4, 6), column 0 picks row 1, giving pivots
      // {1, 1} and parity 1.
      for (std::int32_t t = 0; t < n; ++t) std::swap(at(pivot, t), at(j, t));
      pivots[j] = pivot;
      *parity ^= 1;
    }
    const double divisor = at(j, j);
    for (std::int32_t i = j + 1; i < m; ++i) at(i, j) /= divisor;
  }
  return status;
}

std::int32_t luForwardSubstitute(const double* LU, double* b, std::int32_t n, double* x,
                                 const std::int32_t* pivots) {
  if (n < 1) return kErrorFitSizeTooSmall;
  if (x)
    std::memcpy(x, b, static_cast<std::size_t>(n) * sizeof(double));
  else
    x = b;
  // pivots is a sequence of swaps, not a permutation, so it must be applied in ascending order and
  // completely before the substitution.
  for (std::int32_t i = 0; i < n; ++i)
    if (pivots[i] != i) std::swap(x[i], x[pivots[i]]);
  for (std::int32_t i = 1; i < n; ++i) {
    const double* row = LU + elements(i, n);
    double sum = 0.0;
    for (std::int32_t j = 0; j < i; ++j) sum += row[j] * x[j];
    x[i] -= sum;
  }
  return 0;
}

std::int32_t luBackSubstitute(const double* LU, const std::int32_t* pivots, double* b, std::int32_t n,
                              double* x) {
  if (n < 1) return kErrorFitSizeTooSmall;
  if (x)
    std::memcpy(x, b, static_cast<std::size_t>(n) * sizeof(double));
  else
    x = b;
  // Its only failure is n below 1, already excluded above, so the status needs no check.
  luForwardSubstitute(LU, x, n, nullptr, pivots);
  return solveUpperTriangular(LU, x, n, nullptr);
}

std::int32_t luSolve(const double* A, std::int32_t n, double* b, double* x) {
  if (n < 1) return kErrorFitSizeTooSmall;
  tScratch<double> copy;
  tScratch<std::int32_t> pivots;
  if (const auto status = copy.allocate(elements(n, n))) return status;
  if (const auto status = pivots.allocate(static_cast<std::size_t>(n))) return status;
  std::memcpy(copy.get(), A, elements(n, n) * sizeof(double));
  std::int32_t parity = 0;
  const std::int32_t status = luDecompose(copy.get(), n, n, pivots.get(), &parity);
  // The factorisation's warning becomes an error here, before b or x is touched. Only an exactly
  // zero pivot counts as singular.
  if (status == kWarningFitZeroPivot) return kErrorFitSingular;
  if (status != 0) return status;
  return luBackSubstitute(copy.get(), pivots.get(), b, n, x);
}

std::int32_t packSymmetric(const double* A, std::int32_t n, std::int32_t mode, double* out) {
  if (n < 1) return kErrorFitSizeTooSmall;
  // The unsigned cast turns a negative mode into a large number, so one comparison rejects both
  // sides.
  if (static_cast<std::uint32_t>(mode) > 2) return kErrorFitUnknownMode;
  std::size_t next = 0;
  for (std::int32_t j = 0; j < n; ++j) {
    // For n = 3, modes 0 and 2 give (0,0) (1,0) (2,0) (1,1) (2,1) (2,2), which for a symmetric
    // matrix is the order packedIndex expects. Mode 1 gives (0,0) (0,1) (1,1) (0,2) (1,2) (2,2), a
    // different layout.
    const std::int32_t first = mode == 1 ? 0 : j;
    const std::int32_t last = mode == 1 ? j : n - 1;
    for (std::int32_t i = first; i <= last; ++i) out[next++] = A[elements(i, n) + j];
  }
  return 0;
}

std::int32_t choleskyFactorPacked(double* T, std::int32_t n) {
  if (n < 1) return kErrorFitSizeTooSmall;
  auto at = [&](std::int32_t i, std::int32_t j) -> double& { return T[packedIndex(n, i, j)]; };
  std::int32_t status = 0;
  double largest = 0.0;
  for (std::int32_t i = 0; i < n; ++i) {
    // Removes the contributions of the finished rows above from row i before its diagonal is
    // tested.
    for (std::int32_t t = i - 1; t >= 0; --t) {
      const double factor = at(t, i);
      for (std::int32_t j = i; j < n; ++j) at(i, j) -= factor * at(t, j);
    }
    if (at(i, i) <= 0.0) return kErrorFitNotPositiveDefinite;
    const double diagonal = std::sqrt(at(i, i));
    at(i, i) = diagonal;
    largest = std::max(largest, diagonal);
    for (std::int32_t j = i + 1; j < n; ++j) {
      at(i, j) /= diagonal;
      largest = std::max(largest, std::fabs(at(i, j)));
    }
    // Earlier diagonals are tested again because `largest` may have grown since. For diagonal
    // input 1e-18 and 1 the factors are 1e-9 and 1: the first passes alone and fails once the
    // second is known. The factorisation still runs on, but the error status stays.
    for (std::int32_t t = 0; t <= i; ++t)
      if (at(t, t) < kCholeskyRelativeLimit * largest) status = kErrorFitNotPositiveDefinite;
  }
  return status;
}

std::int32_t choleskySolve(const double* A, std::int32_t n, bool upperRows, double* B, std::int32_t nrhs,
                           double* X) {
  if (n < 1) return kErrorFitSizeTooSmall;
  // The whole of A is checked, so an invalid value in the triangle that is not used also fails the
  // call.
  if (hasInvalidValues(A, n * n) || (nrhs > 0 && hasInvalidValues(B, n * nrhs)))
    return kErrorFitInvalidValues;
  tScratch<double> packed;
  if (const auto status = packed.allocate(static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1) / 2))
    return status;
  double* U = packed.get();
  if (upperRows) {
    std::size_t next = 0;
    for (std::int32_t i = 0; i < n; ++i)
      for (std::int32_t j = i; j < n; ++j) U[next++] = A[elements(i, n) + j];
  } else {
    // Mode 2 reads the lower triangle by columns, which gives the same layout as the upper one by
    // rows.
    packSymmetric(A, n, 2, U);
  }
  if (const auto status = choleskyFactorPacked(U, n)) return status;
  // Without right-hand sides the call only tests whether A can be factored.
  if (nrhs < 1) return 0;
  if (X)
    std::memcpy(X, B, elements(n, nrhs) * sizeof(double));
  else
    X = B;
  auto u = [&](std::int32_t i, std::int32_t j) { return U[packedIndex(n, i, j)]; };
  for (std::int32_t c = 0; c < nrhs; ++c) {
    auto x = [&](std::int32_t i) -> double& { return X[elements(i, nrhs) + c]; };
    // Solves with U transposed first: each finished x(i) is subtracted from the later unknowns at
    // once, which walks along row i of U. The loop below then solves with U itself, from the last
    // row up.
    for (std::int32_t i = 0; i < n; ++i) {
      x(i) /= u(i, i);
      for (std::int32_t j = i + 1; j < n; ++j) x(j) -= u(i, j) * x(i);
    }
    for (std::int32_t i = n - 1; i >= 0; --i) {
      double sum = 0.0;
      for (std::int32_t j = i + 1; j < n; ++j) sum += u(i, j) * x(j);
      x(i) = (x(i) - sum) / u(i, i);
    }
  }
  return 0;
}

}  // namespace nQWKVRF100
