#pragma once

/// The dense linear algebra under the least-squares fits. Matrices are row-major arrays of doubles owned
/// by the caller; sizes are signed 32-bit. Scratch storage comes from malloc and is released on every
/// path. No state is kept between calls, so every routine is reentrant.

#include <cstddef>
#include <cstdint>

namespace nQWKVRF100 {

/// Allocates `bytes` with malloc and stores the block, or null on failure. Returns 0 or -20001.
std::int32_t allocateBytes(void** block, std::size_t bytes);
/// Resizes with realloc; on failure the old block is freed, the pointer set to null and -20001 returned.
std::int32_t reallocateBytes(void** block, std::size_t bytes);
/// Frees with free; returns 0.
std::int32_t freeArray(void* block);

template <class T>
std::int32_t allocateArray(T** block, std::size_t bytes) {
  void* raw = nullptr;
  const std::int32_t status = allocateBytes(&raw, bytes);
  *block = static_cast<T*>(raw);
  return status;
}

template <class T>
std::int32_t reallocateArray(T** block, std::size_t bytes) {
  void* raw = *block;
  const std::int32_t status = reallocateBytes(&raw, bytes);
  *block = static_cast<T*>(raw);
  return status;
}

/// The status of a computation (`result`) after a later step that returned `later`: a success takes the
/// later status, an error stays, a warning gives way only to an error.
std::int32_t combineStatus(std::int32_t result, std::int32_t later);

/// True when `count` is at least 1 and an element is infinite, NaN, the largest double, or at or below
/// -1.7976931348623e308.
bool hasInvalidValues(const double* x, std::int32_t count);

/// P (m by n) = A (m by k) times B (k by n). With k of 0 every element of P is NaN. With `copyInputs`
/// P may overlap A or B.
std::int32_t matrixMultiply(const double* A, const double* B, std::int32_t m, std::int32_t k, std::int32_t n,
                            double* P, bool copyInputs);
/// y (m values) = A (m by n) times x.
std::int32_t matrixVectorMultiply(const double* A, std::int32_t m, std::int32_t n, const double* x,
                                  double* y);
std::int32_t dotProduct(const double* a, const double* b, std::int32_t n, double* result);
/// out (cols by rows) = A transposed; with out null the transpose replaces A.
std::int32_t transposeMatrix(double* A, std::int32_t rows, std::int32_t cols, double* out);

/// A = Q R for an m by n matrix, p = min(m, n). With `economy` Q is m by p and R p by n, else Q is m by m and
/// R m by n. Q may be null; with R null, R is written over A. R's diagonal may hold negative values.
std::int32_t qrDecompose(double* A, std::int32_t m, std::int32_t n, bool economy, double* Q, double* R);

/// Solves R x = b for an upper triangular n by n R; with x null, b is solved in place. -20041 at an exactly
/// zero diagonal element, with x holding the part already solved.
std::int32_t solveUpperTriangular(const double* R, double* b, std::int32_t n, double* x);

/// Crout factorisation with partial row pivoting in place: unit lower factor below the diagonal, upper
/// factor on and above it. pivots[j] is the row swapped into row j; parity flips at each swap. Returns the
/// warning 20003 when a column had no nonzero pivot.
std::int32_t luDecompose(double* A, std::int32_t m, std::int32_t n, std::int32_t* pivots,
                         std::int32_t* parity);
/// Applies the row swaps and the unit lower factor to b (into x, or in place when x is null).
std::int32_t luForwardSubstitute(const double* LU, double* b, std::int32_t n, double* x,
                                 const std::int32_t* pivots);
/// Solves with a factor of luDecompose (into x, or in place when x is null).
std::int32_t luBackSubstitute(const double* LU, const std::int32_t* pivots, double* b, std::int32_t n,
                              double* x);
/// Solves A x = b for a square A, which is left unchanged. -20041 when A is singular.
std::int32_t luSolve(const double* A, std::int32_t n, double* b, double* x);

/// Packs a symmetric n by n matrix: modes 0 and 2 take each column from the diagonal down, mode 1 each
/// column from row 0 to the diagonal. -20061 for any other mode.
std::int32_t packSymmetric(const double* A, std::int32_t n, std::int32_t mode, double* out);
/// Factors a packed symmetric matrix (upper triangle by rows) in place as U transposed times U. -20071 when
/// it is not positive definite or is ill-conditioned.
std::int32_t choleskyFactorPacked(double* T, std::int32_t n);
/// Solves A X = B for a symmetric positive definite A and B of n by nrhs; with X null, B is solved in place.
/// With `upperRows` the upper triangle of A is read, else the lower one.
std::int32_t choleskySolve(const double* A, std::int32_t n, bool upperRows, double* B, std::int32_t nrhs,
                           double* X);

}  // namespace nQWKVRF100
