#pragma once

/// Singular value decomposition A = U S V transposed of a row-major matrix by Householder
/// bidiagonalisation and implicit-shift QR, and the pseudo-inverse built from it. Reentrant.

#include <cstdint>

namespace nQWKVRF100 {

/// A is m by n, p = min(m, n). Thin: U m by p, s p values (non-negative, descending), V n by p; with `full`
/// U is m by m and V n by n. With U null, U is written over A, which must then have room for it. s and V
/// must be given. -20068 for invalid values in A, -20062 when the iteration does not converge.
std::int32_t singularValueDecomposition(double* A, std::int32_t m, std::int32_t n, double* U, double* s,
                                        double* V, bool full);

/// The decomposition proper, for m at least n (-20003 otherwise): U (m by n, over A when U is null, else A is
/// copied there and left unchanged), w (n non-negative values in descending order), V (n by n). `work` may
/// supply n doubles; with work null and `workQuery` given, only the work size is stored there.
std::int32_t svdCore(double* A, std::int32_t m, std::int32_t n, double* U, double* w, double* V, double* work,
                     std::int32_t* workQuery);

/// Writes the n by m Moore-Penrose pseudo-inverse of A (m by n) to out, or over A when out is null. Singular
/// values at or below the tolerance are dropped; a negative tolerance means max(m, n) times the largest
/// singular value times the machine epsilon.
std::int32_t pseudoInverse(double* A, std::int32_t m, std::int32_t n, double tolerance, double* out);

}  // namespace nQWKVRF100
