/*
 * Checks a singular value decomposition and a pseudo-inverse on small row-major matrices. Singular
 * values are compared with those of LAPACK or with known numbers, and factors are multiplied back
 * to the input or to the identity. Where the input is needed afterwards, the call works on a copy
 * of it. The returned status is asserted before the results of a successful call are read, since
 * they mean nothing after a refusal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "matrices.h"
#include "qwmarlet/fit/kernels.h"
#include "qwmarlet/fit/svd.h"

// A Fortran entry point: arguments go by pointer, except that the lengths of the two character
// arguments follow at the end by value.
extern "C" void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a,
                        const int* lda, double* s, double* u, const int* ldu, double* vt, const int* ldvt,
                        double* work, const int* lwork, int* info, std::size_t jobuLength,
                        std::size_t jobvtLength);

namespace {

using nFitTest::Matrix;
using nFitTest::product;
using nFitTest::randomMatrix;

/// The singular values by the installed LAPACK. A row-major matrix read column-major is its transpose, which
/// has the same singular values.
std::vector<double> referenceSingularValues(Matrix a, int m, int n) {
  // The counts are swapped on purpose. For 9 by 5 input LAPACK sees 5 rows and 9 columns, with a
  // leading dimension of 5, the length of one row here.
  const int rows = n, cols = m, one = 1;
  std::vector<double> s(std::min(m, n));
  double size = 0;
  // A work length of -1 only asks for the best workspace size, which comes back in size. The
  // second call does the computing. With "N" for both jobs no vectors are formed, so null pointers
  // with a leading dimension of 1 are enough.
  int query = -1, info = 0;
  dgesvd_("N", "N", &rows, &cols, a.data(), &rows, s.data(), nullptr, &one, nullptr, &one, &size, &query,
          &info, 1, 1);
  std::vector<double> work(static_cast<std::size_t>(size));
  const int lwork = static_cast<int>(work.size());
  dgesvd_("N", "N", &rows, &cols, a.data(), &rows, s.data(), nullptr, &one, nullptr, &one, work.data(),
          &lwork, &info, 1, 1);
  EXPECT_EQ(info, 0);
  return s;
}

Matrix transposed(const Matrix& a, int rows, int cols) {
  Matrix t(a.size());
  // The result is cols by rows. For a 2 by 3 input, element (0, 2) moves from index 2 to index 2 *
  // 2 + 0 = 4.
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) t[j * rows + i] = a[i * cols + j];
  return t;
}

struct Case {
  const char* name;
  int m, n;
  Matrix a;
};

std::vector<Case> cases() {
  std::vector<Case> all = {
      {"random tall", 9, 5, randomMatrix(9, 5, 1)},
      {"random wide", 4, 7, randomMatrix(4, 7, 2)},
      {"random square", 6, 6, randomMatrix(6, 6, 3)},
      {"one column", 5, 1, randomMatrix(5, 1, 4)},
      {"cancellation needed", 3, 3, {0, 1, 0, 0, 1, 1, 0, 0, 1}},
      {"tiny values", 2, 2, {1e-20, 2e-20, 3e-20, 4e-20}},
      {"large values", 3, 2, {1e100, 2e100, 3e100, 4e100, 5e100, 7e100}},
      {"zero", 3, 2, {0, 0, 0, 0, 0, 0}},
  };
  // Rank 2: a product of 8 by 2 and 2 by 6 factors.
  all.push_back({"rank deficient", 8, 6, product(randomMatrix(8, 2, 5), randomMatrix(2, 6, 6), 8, 2, 6)});
  // Columns scaled from 1e-8 to 1e8.
  Matrix scaled = randomMatrix(7, 5, 7);
  // The factors are 1e-8, 1e-4, 1, 1e4 and 1e8 for j = 0 to 4.
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 5; ++j) scaled[i * 5 + j] *= std::pow(10.0, 4 * j - 8);
  all.push_back({"badly scaled", 7, 5, scaled});
  return all;
}

TEST(SingularValueDecomposition, AgreesWithLapackAndReproducesTheMatrix) {
  for (const auto& [name, m, n, a] : cases()) {
    SCOPED_TRACE(name);
    const int p = std::min(m, n);
    // Thin shapes: with false as the last argument, u is m by p and v is n by p, both row-major.
    // The matrix a stays as it was for the comparisons below.
    Matrix work = a, u(static_cast<std::size_t>(m) * p), v(static_cast<std::size_t>(n) * p);
    std::vector<double> s(p);
    ASSERT_EQ(nQWKVRF100::singularValueDecomposition(work.data(), m, n, u.data(), s.data(), v.data(), false),
              0);

    const std::vector<double> expected = referenceSingularValues(a, m, n);
    // The tolerance is relative to the largest value. For the zero matrix it becomes 0, so exact
    // zeros are required there.
    const double largest = expected[0];
    for (int i = 0; i < p; ++i) {
      EXPECT_NEAR(s[i], expected[i], 1e-12 * largest) << i;
      EXPECT_GE(s[i], 0.0);
      if (i > 0) {
        EXPECT_LE(s[i], s[i - 1]);
      }
    }
    Matrix us = u;
    // Scaling column j of U by s[j] gives U S without building a diagonal matrix.
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < p; ++j) us[i * p + j] *= s[j];
    const Matrix back = product(us, transposed(v, n, p), m, p, n);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(back[i], a[i], 1e-12 * largest) << i;
  }
}

TEST(SingularValueDecomposition, GivesTheMendedValuesOfCancellationAndTinyMatrices) {
  // In the first matrix the nonzero columns are (1, 1, 0) and (0, 1, 1). Their Gram matrix {2, 1;
  // 1, 2} has eigenvalues 3 and 1, hence sqrt(3) and 1, and the zero column adds the 0.
  const struct {
    Matrix a;
    std::vector<double> expected;
  } cases[] = {
      {{0, 1, 0, 0, 1, 1, 0, 0, 1}, {std::sqrt(3.0), 1.0, 0.0}},
      {{1e-20, 2e-20, 3e-20, 4e-20}, {5.4649857042190427e-20, 3.6596619062625746e-21}},
  };
  for (const auto& [a, expected] : cases) {
    const int n = static_cast<int>(expected.size());
    Matrix work = a, v(a.size());
    std::vector<double> s(n);
    // A null u asks for no left factor, and the values must come out the same.
    ASSERT_EQ(nQWKVRF100::singularValueDecomposition(work.data(), n, n, nullptr, s.data(), v.data(), false),
              0);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(s[i], expected[i], 1e-12 * expected[0]) << i;
  }
}

TEST(SingularValueDecomposition, FullFactorsAreSquareAndOrthonormal) {
  const struct { int m, n; } shapes[] = {{5, 3}, {3, 5}};
  for (const auto& [m, n] : shapes) {
    SCOPED_TRACE(m);
    const Matrix a = randomMatrix(m, n, 11);
    const int p = std::min(m, n);
    // With true as the last argument both factors are square, so their row strides are m and n
    // instead of p.
    Matrix work = a, u(static_cast<std::size_t>(m) * m), v(static_cast<std::size_t>(n) * n);
    std::vector<double> s(p);
    ASSERT_EQ(nQWKVRF100::singularValueDecomposition(work.data(), m, n, u.data(), s.data(), v.data(), true),
              0);
    const Matrix utu = product(transposed(u, m, m), u, m, m, m);
    const Matrix vtv = product(transposed(v, n, n), v, n, n, n);
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < m; ++j) EXPECT_NEAR(utu[i * m + j], i == j ? 1.0 : 0.0, 1e-13);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) EXPECT_NEAR(vtv[i * n + j], i == j ? 1.0 : 0.0, 1e-13);
    // The first p columns are the thin factors: U S V' over them gives A back.
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < n; ++j) {
        double sum = 0;
        for (int t = 0; t < p; ++t) sum += u[i * m + t] * s[t] * v[j * n + t];
        EXPECT_NEAR(sum, a[i * n + j], 1e-13);
      }
  }
}

TEST(SingularValueDecomposition, HandlesOneByOneAndRefusesBadInput) {
  double a = -3.0, u = 0, s = 0, v = 0;
  ASSERT_EQ(nQWKVRF100::singularValueDecomposition(&a, 1, 1, &u, &s, &v, false), 0);
  EXPECT_EQ(s, 3.0);
  // The sign of -3 must sit in exactly one factor. Which one is left open, so only the product is
  // compared.
  EXPECT_EQ(u * v, -1.0);

  Matrix nan = {1, 2, std::nan(""), 4};
  Matrix out(4);
  EXPECT_EQ(
      nQWKVRF100::singularValueDecomposition(nan.data(), 2, 2, out.data(), out.data(), out.data(), false),
      -20068);
  // The array still holds the NaN, yet the zero row count decides the answer.
  EXPECT_EQ(
      nQWKVRF100::singularValueDecomposition(nan.data(), 0, 2, out.data(), out.data(), out.data(), false),
      -20003);
}

TEST(PseudoInverse, DropsZeroSingularValuesAndInvertsTheRest) {
  Matrix diagonal = {2.0, 0.0, 0.0, 0.0};
  // With a null output the result replaces the input. The 2 becomes 1/2, and the zero on the
  // diagonal stays 0 instead of being inverted.
  ASSERT_EQ(nQWKVRF100::pseudoInverse(diagonal.data(), 2, 2, -1.0, nullptr), 0);
  EXPECT_NEAR(diagonal[0], 0.5, 1e-15);
  EXPECT_EQ(diagonal[1], 0.0);
  EXPECT_EQ(diagonal[2], 0.0);
  EXPECT_EQ(diagonal[3], 0.0);

  // A tall matrix of full column rank: its pseudo-inverse is a left inverse.
  const Matrix a = randomMatrix(5, 3, 21);
  // The inverse of a 5 by 3 matrix is 3 by 5, hence 15 elements.
  Matrix work = a, inverse(15);
  ASSERT_EQ(nQWKVRF100::pseudoInverse(work.data(), 5, 3, -1.0, inverse.data()), 0);
  const Matrix identity = product(inverse, a, 3, 5, 3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(identity[i * 3 + j], i == j ? 1.0 : 0.0, 1e-12);
}

}  // namespace
