/*
 * Checks the dense linear algebra kernels and the linear and robust fits built on them with small
 * matrices whose answers are known or can be recomputed by a plain loop. Matrices are flat
 * row-major arrays with their dimensions passed beside them, and each status-returning call is
 * compared with 0 or an exact negative code. Outputs are often prefilled with a marker such as 7.0
 * or -1.0, so a test can tell what a call wrote from what it left alone. The fits run last, on
 * designs built by the helpers further down, and their results are judged against each other,
 * against exact data or against a line with one outlier.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "matrices.h"
#include "qwmarlet/fit/kernels.h"
#include "qwmarlet/fit/linearFit.h"
#include "qwmarlet/fit/robustFit.h"

namespace {

using namespace nQWKVRF100;
using nFitTest::Matrix;
using nFitTest::randomMatrix;

TEST(MatrixMultiply, SplitsLargeProductsIntoRowBlocksWithTheSameResult) {
  const Matrix a = randomMatrix(3000, 300, 1), b = randomMatrix(300, 3, 2);
  Matrix p(9000);
  ASSERT_EQ(matrixMultiply(a.data(), b.data(), 3000, 300, 3, p.data(), false), 0);
  const Matrix expected = nFitTest::product(a, b, 3000, 300, 3);
  // Each entry sums 300 products, and the order of summation may differ from the plain loop, so
  // the match is to a tolerance and not bit for bit.
  for (std::size_t i = 0; i < p.size(); ++i) ASSERT_NEAR(p[i], expected[i], 1e-12) << i;
}

TEST(MatrixMultiply, HandlesEmptyAndNegativeDimensionsAndOverlap) {
  Matrix a = {1, 2, 3, 4}, b = {5, 6, 7, 8}, p(4, 7.0);
  // An inner dimension of 0 still leaves a 2 by 2 result, which is filled with NaN while the
  // status stays 0, so a caller can't detect this case from the status.
  EXPECT_EQ(matrixMultiply(a.data(), b.data(), 2, 0, 2, p.data(), false), 0);
  for (double v : p) EXPECT_TRUE(std::isnan(v));
  p.assign(4, 7.0);
  EXPECT_EQ(matrixMultiply(a.data(), b.data(), 0, 2, 2, p.data(), false), 0);
  // With no rows there is nothing to write, so the marker value survives.
  EXPECT_EQ(p, Matrix(4, 7.0));
  EXPECT_EQ(matrixMultiply(a.data(), b.data(), 2, 2, -1, p.data(), false), -20004);
  // With copied inputs the product may replace an operand.
  EXPECT_EQ(matrixMultiply(a.data(), b.data(), 2, 2, 2, a.data(), true), 0);
  // Worked by rows: 1*5+2*7=19, 1*6+2*8=22, 3*5+4*7=43, 3*6+4*8=50. Writing into the operand
  // without a copy would spoil values still to be read.
  EXPECT_EQ(a, (Matrix{19, 22, 43, 50}));
}

TEST(HasInvalidValues, FlagsNonFiniteAndExtremeValues) {
  const double max = std::numeric_limits<double>::max();
  // The accepted range is not symmetric: a value just below the largest double passes, while on
  // the negative side -1.7976931348623e308, a little smaller in magnitude, is already refused.
  const struct {
    double value;
    bool invalid;
  } cases[] = {
      {0.0, false},         {1.7976931348623155e308, false}, {max, true},
      {-max, true},         {-1.7976931348623e308, true},    {std::numeric_limits<double>::infinity(), true},
      {std::nan(""), true},
  };
  for (const auto& [value, invalid] : cases) {
    // The bad value sits second, so a check that looks only at the first element would fail here.
    // With a count of 0 the same array has nothing to flag.
    const double values[] = {1.0, value};
    EXPECT_EQ(hasInvalidValues(values, 2), invalid) << value;
    EXPECT_FALSE(hasInvalidValues(values, 0));
  }
}

TEST(QrDecompose, FactorsWithOrthonormalQAndUpperR) {
  const Matrix a = {1, 2, 3, 4, 5, 7};
  for (const bool economy : {true, false}) {
    SCOPED_TRACE(economy);
    // The economy form gives a 3 by 2 Q and a 2 by 2 R; the full form gives a 3 by 3 Q and a 3 by
    // 2 R.
    const int q = economy ? 2 : 3;
    // The call gets a writable copy so that the original is still there for the comparison below.
    // R starts at -1 to prove that the zeros under the diagonal are written and not just assumed.
    Matrix work = a, Q(3 * q), R(q * 2, -1.0);
    ASSERT_EQ(qrDecompose(work.data(), 3, 2, economy, Q.data(), R.data()), 0);
    for (int i = 0; i < q; ++i)
      for (int j = 0; j < q; ++j) {
        double dot = 0;
        for (int r = 0; r < 3; ++r) dot += Q[r * q + i] * Q[r * q + j];
        EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-14);
      }
    for (int i = 0; i < q; ++i)
      for (int j = 0; j < std::min(i, 2); ++j) EXPECT_EQ(R[i * 2 + j], 0.0);
    const Matrix back = nFitTest::product(Q, R, 3, q, 2);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(back[i], a[i], 1e-14);
  }
  Matrix bad = {1, std::nan("")};
  EXPECT_EQ(qrDecompose(bad.data(), 1, 2, true, nullptr, nullptr), -20068);
}

TEST(TriangularSolve, StopsAtAZeroDiagonalWithThePartSolved) {
  // Back substitution starts at the last row: x[2] = 8/4 = 2, then x[1] = (4 - 1*2)/2 = 1. Row 0
  // has a zero diagonal, so the call fails there, but the entries already solved remain in the
  // output.
  const Matrix R = {0, 1, 1, 0, 2, 1, 0, 0, 4};
  Matrix b = {1, 4, 8}, x(3, -1.0);
  EXPECT_EQ(solveUpperTriangular(R.data(), b.data(), 3, x.data()), -20041);
  EXPECT_EQ(x[2], 2.0);
  EXPECT_EQ(x[1], 1.0);
}

TEST(LuSolve, SolvesAndReportsSingularMatrices) {
  const Matrix a = {2, 1, 1, 4, -6, 0, -2, 7, 2};
  const Matrix copy = a;
  Matrix b = {5, -2, 9}, x(3);
  ASSERT_EQ(luSolve(a.data(), 3, b.data(), x.data()), 0);
  EXPECT_EQ(a, copy);
  // Check by rows: 2+1+2=5, 4-6=-2, -2+7+4=9.
  const double expected[] = {1, 1, 2};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[i], expected[i], 1e-14);
  const Matrix singular = {1, 0, 2, 0, 3, 0, 0};
  EXPECT_EQ(luSolve(singular.data(), 2, b.data(), x.data()), -20041);
}

TEST(CholeskySolve, SolvesPositiveDefiniteSystemsOnly) {
  const Matrix spd = {4, 2, 2, 3};
  Matrix b = {8, 7}, x(2);
  ASSERT_EQ(choleskySolve(spd.data(), 2, false, b.data(), 1, x.data()), 0);
  // The solution satisfies 4*1.25+2*1.5=8 and 2*1.25+3*1.5=7.
  EXPECT_NEAR(x[0], 1.25, 1e-15);
  EXPECT_NEAR(x[1], 1.5, 1e-15);
  ASSERT_EQ(choleskySolve(spd.data(), 2, true, b.data(), 1, x.data()), 0);
  EXPECT_NEAR(x[0], 1.25, 1e-15);

  const Matrix identity = {1, 0, 0, 1};
  // Several right-hand sides are stored as columns of a row-major array, so the first is {1, 3}
  // and the second {2, 4}.
  Matrix twoColumns = {1, 2, 3, 4}, out(4);
  ASSERT_EQ(choleskySolve(identity.data(), 2, false, twoColumns.data(), 2, out.data()), 0);
  EXPECT_EQ(out, twoColumns);

  const Matrix negative = {-1, 0, 0, 1};
  EXPECT_EQ(choleskySolve(negative.data(), 2, false, b.data(), 1, x.data()), -20071);
  // 1 + 1e-17 rounds to exactly 1 in a double, so the second pivot is 1 - 1 = 0 and the matrix is
  // refused like an indefinite one.
  const Matrix nearlySingular = {1, 1, 1, 1 + 1e-17};
  EXPECT_EQ(choleskySolve(nearlySingular.data(), 2, false, b.data(), 1, x.data()), -20071);
  // A non-finite entry has its own code, distinct from the one for a matrix that is not positive
  // definite.
  const Matrix invalid = {1, 0, 0, INFINITY};
  EXPECT_EQ(choleskySolve(invalid.data(), 2, false, b.data(), 1, x.data()), -20068);
}

TEST(PackSymmetric, TakesTheChosenTriangleByColumns) {
  const Matrix a = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  Matrix out(6);
  ASSERT_EQ(packSymmetric(a.data(), 3, 0, out.data()), 0);
  // Mode 0 packs the lower triangle of the row-major matrix, columns 1 4 7, then 5 8, then 9. Mode
  // 1 packs the upper one, columns 1, then 2 5, then 3 6 9.
  EXPECT_EQ(out, (Matrix{1, 4, 7, 5, 8, 9}));
  ASSERT_EQ(packSymmetric(a.data(), 3, 1, out.data()), 0);
  EXPECT_EQ(out, (Matrix{1, 2, 5, 3, 6, 9}));
  EXPECT_EQ(packSymmetric(a.data(), 3, 3, out.data()), -20061);
  EXPECT_EQ(packSymmetric(a.data(), 3, -1, out.data()), -20061);
}

TEST(Median, TakesTheMiddleOrTheMeanOfTheTwoMiddleValues) {
  const struct {
    std::vector<double> values;
    double expected;
    std::int32_t status;
  } cases[] = {
      {{1, 4, 2, 3}, 2.5, 0},
      {{3, 1, 2}, 2, 0},
      {{5}, 5, 0},
      {{2, 1}, 1.5, 0},
      {{9, 1, 8, 2, 7, 3, 6, 4, 5, 5}, 5, 0},
  };
  for (const auto& [values, expected, status] : cases) {
    double result = 0;
    // The median must leave its input in the caller's order, although finding the middle means
    // rearranging or ranking values.
    const std::vector<double> original = values;
    EXPECT_EQ(median(values.data(), static_cast<std::int32_t>(values.size()), &result), status);
    EXPECT_EQ(result, expected);
    EXPECT_EQ(values, original);
  }
  const double withNaN[] = {1, std::nan(""), 3};
  double result = 0;
  EXPECT_EQ(median(withNaN, 3, &result), -20104);
  // On a NaN input the result is set to NaN as well as the status, so an ignored status doesn't
  // pass for a number.
  EXPECT_TRUE(std::isnan(result));
  EXPECT_EQ(median(withNaN, 0, &result), -20003);
}

TEST(SelectKth, PlacesTheKthValueAsSortingWould) {
  std::mt19937 generator(5);
  std::uniform_int_distribution<int> value(0, 9);  // many ties
  for (int n = 1; n <= 40; ++n)
    for (int k = 0; k < n; ++k) {
      std::vector<double> a(n);
      for (double& v : a) v = value(generator);
      std::vector<double> sorted = a;
      std::sort(sorted.begin(), sorted.end());
      // The array is rearranged in place. Only position k is certain to match the sorted order;
      // the values on either side are merely no larger or no smaller, which the two loops below
      // check.
      selectKth(a.data(), n, k);
      ASSERT_EQ(a[k], sorted[k]) << n << " " << k;
      for (int i = 0; i < k; ++i) ASSERT_LE(a[i], a[k]);
      for (int i = k + 1; i < n; ++i) ASSERT_GE(a[i], a[k]);
    }
}

// A design of 12 points and 3 columns: 1, t, t squared.
struct Design {
  Matrix A, y;
  Design() {
    for (int t = 0; t < 12; ++t) {
      // x runs from -1 to 1.75 in steps of 0.25. The small sine term can't be matched by a
      // quadratic, so the residual stays above zero and its formula can be tested.
      const double x = 0.25 * t - 1.0;
      A.insert(A.end(), {1.0, x, x * x});
      y.push_back(2.0 - x + 3.0 * x * x + 0.01 * std::sin(7.0 * t));
    }
  }
};

TEST(GeneralLinearFit, AllAlgorithmsAgreeOnCoefficientsAndCovariance) {
  const Design d;
  const Matrix weights = {1, 2, 1, 0.5, 1, 3, 1, 1, -2, 1, 1, 0.25};
  Matrix reference(3), referenceCovariance(9);
  // Algorithm 0 supplies the reference that the other six are held to.
  ASSERT_EQ(generalLinearFit(d.A.data(), 12, 3, d.y.data(), weights.data(), reference.data(), nullptr,
                             nullptr, referenceCovariance.data(), 0),
            0);
  for (int algorithm = 1; algorithm <= 6; ++algorithm) {
    SCOPED_TRACE(algorithm);
    Matrix c(3), covariance(9), fitted(12);
    double residual = -1;
    ASSERT_EQ(generalLinearFit(d.A.data(), 12, 3, d.y.data(), weights.data(), c.data(), fitted.data(),
                               &residual, covariance.data(), algorithm),
              0);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(c[j], reference[j], 1e-12);
    for (int j = 0; j < 9; ++j) EXPECT_NEAR(covariance[j], referenceCovariance[j], 1e-10);
    double expected = 0;
    for (int t = 0; t < 12; ++t) {
      EXPECT_NEAR(fitted[t], c[0] + c[1] * d.A[t * 3 + 1] + c[2] * d.A[t * 3 + 2], 1e-14);
      // The residual is the sum of |weight| times squared error, divided by the number of points,
      // not by the sum of weights or the degrees of freedom.
      expected += std::fabs(weights[t]) * (d.y[t] - fitted[t]) * (d.y[t] - fitted[t]);
    }
    EXPECT_NEAR(residual, expected / 12, 1e-15);
  }
  // A negative weight counts as its magnitude.
  Matrix positive = weights, c(3);
  positive[8] = 2;
  ASSERT_EQ(generalLinearFit(d.A.data(), 12, 3, d.y.data(), positive.data(), c.data(), nullptr, nullptr,
                             nullptr, 0),
            0);
  // Exact equality holds because only the sign of one weight differs between the two runs.
  EXPECT_EQ(c, reference);
}

TEST(GeneralLinearFit, SvdAlgorithmsHandleRankDeficiency) {
  // Two equal columns: algorithm 6 drops the zero singular value and gives the minimum-norm solution.
  const Matrix A = {1, 1, 2, 2, 3, 3};
  const Matrix y = {2, 4, 6};
  Matrix c(2);
  ASSERT_EQ(generalLinearFit(A.data(), 3, 2, y.data(), nullptr, c.data(), nullptr, nullptr, nullptr, 6), 0);
  // Any pair of coefficients that adds up to 2 fits this data exactly; {1, 1} is the pair with the
  // smallest norm.
  EXPECT_NEAR(c[0], 1.0, 1e-12);
  EXPECT_NEAR(c[1], 1.0, 1e-12);

  const Matrix zeroWeights(3, 0.0);
  c.assign(2, 5.0);
  ASSERT_EQ(
      generalLinearFit(A.data(), 3, 2, y.data(), zeroWeights.data(), c.data(), nullptr, nullptr, nullptr, 0),
      0);
  // With all weights zero nothing constrains the fit, and the call reports success with zero
  // coefficients in place of the old 5.0.
  EXPECT_EQ(c, (Matrix{0.0, 0.0}));
}

TEST(GeneralLinearFit, RefusesBadArgumentsAndWritesFittedValuesOnlyWithAResidual) {
  const Design d;
  Matrix c(3), fitted(12, -1.0);
  // In order: no points, fewer points than columns, and algorithm numbers just outside 0 to 6.
  const struct {
    int n, k, algorithm;
    std::int32_t expected;
  } cases[] = {{0, 0, 0, -20021}, {2, 3, 0, -20037}, {12, 3, 7, -20061}, {12, 3, -1, -20061}};
  for (const auto& [n, k, algorithm, expected] : cases)
    EXPECT_EQ(generalLinearFit(d.A.data(), n, k, d.y.data(), nullptr, c.data(), nullptr, nullptr, nullptr,
                               algorithm),
              expected);

  ASSERT_EQ(
      generalLinearFit(d.A.data(), 12, 3, d.y.data(), nullptr, c.data(), fitted.data(), nullptr, nullptr, 1),
      0);
  // The residual pointer is null here, so the fitted array keeps its marker even though the fit
  // succeeds.
  EXPECT_EQ(fitted, Matrix(12, -1.0));

  // The second column is twice the first, so the normal matrix is singular. Algorithms 4 and 5
  // both fail on it, but with different codes.
  const Matrix singular = {1, 2, 2, 4, 3, 6};
  Matrix covariance(4, -1.0);
  EXPECT_EQ(generalLinearFit(singular.data(), 3, 2, d.y.data(), nullptr, c.data(), nullptr, nullptr,
                             covariance.data(), 4),
            -20041);
  EXPECT_NE(covariance, Matrix(4, -1.0));  // computed before the solve
  EXPECT_EQ(
      generalLinearFit(singular.data(), 3, 2, d.y.data(), nullptr, c.data(), nullptr, nullptr, nullptr, 5),
      -20071);
}

TEST(RobustFits, LeastAbsoluteResidualOfExactDataIsZero) {
  const Matrix A = {1, 0, 1, 1, 1, 2, 1, 3};
  const Matrix y = {1, 3, 5, 7};
  Matrix c(2), fitted(4);
  double residual = -1;
  std::int32_t iterations = 0;
  ASSERT_EQ(leastAbsoluteResidualFit(A.data(), 4, 2, y.data(), nullptr, c.data(), fitted.data(), &residual,
                                     nullptr, 0, &iterations, 0.0, -1.0),
            0);
  EXPECT_NEAR(c[0], 1.0, 1e-12);
  EXPECT_NEAR(c[1], 2.0, 1e-12);
  EXPECT_NEAR(residual, 0.0, 1e-12);
  // Unlike the general fit, this one refuses a null fitted array.
  EXPECT_EQ(leastAbsoluteResidualFit(A.data(), 4, 2, y.data(), nullptr, c.data(), nullptr, &residual, nullptr,
                                     0, &iterations, 0.0, -1.0),
            -50004);
}

Matrix lineDesign(int n) {
  Matrix A;
  for (int t = 0; t < n; ++t) A.insert(A.end(), {1.0, double(t)});
  return A;
}

Matrix lineWithOutlier(int n, double outlier) {
  Matrix y;
  // Point 4 is replaced by the outlier. The others follow slope 0.5 with a ripple of at most
  // 0.001, so their residuals are small but not zero.
  for (int t = 0; t < n; ++t) y.push_back(t == 4 ? outlier : 0.5 * t + 0.001 * std::cos(3.0 * t));
  return y;
}

TEST(RobustFits, BisquareGivesAnOutlierNoWeight) {
  const Matrix A = lineDesign(20), y = lineWithOutlier(20, 30.0);
  Matrix weights(20, 1.0), c(2), fitted(20);
  double residual = -1;
  // The count is read and written: 20 goes in, and the number that comes back must be lower.
  std::int32_t iterations = 20;
  ASSERT_EQ(bisquareFit(A.data(), 20, 2, y.data(), weights.data(), c.data(), fitted.data(), &residual,
                        nullptr, 0, &iterations, -1.0, true),
            0);
  EXPECT_GE(iterations, 1);
  EXPECT_LT(iterations, 20);
  // The weights array is also an output, overwritten with the final robust weights. The outlier's
  // weight is exactly zero, not just small.
  EXPECT_EQ(weights[4], 0.0);
  for (int t = 0; t < 20; ++t) {
    if (t != 4) {
      EXPECT_GT(weights[t], 0.5) << t;
    }
  }
  EXPECT_NEAR(c[1], 0.5, 1e-4);
}

TEST(RobustFits, BisquareFailsWhenTooFewPointsKeepAWeight) {
  // With ten points, the outlier pulls the first line so far that most residuals lie beyond the cut-off.
  const Matrix A = lineDesign(10), y = lineWithOutlier(10, 100.0);
  // The outlier is 98 above the true line, which lifts an ordinary ten-point line by 9.8 on
  // average and leaves the good points about 7 to 12 away from it.
  Matrix c(2), fitted(10);
  double residual = -1;
  std::int32_t iterations = 20;
  EXPECT_EQ(bisquareFit(A.data(), 10, 2, y.data(), nullptr, c.data(), fitted.data(), &residual, nullptr, 0,
                        &iterations, -1.0, false),
            -20116);
  // On this failure the iteration count keeps the value it came in with.
  EXPECT_EQ(iterations, 20);

  const Matrix invalid = {0, std::nan(""), 1};
  EXPECT_EQ(bisquareFit(A.data(), 3, 1, invalid.data(), nullptr, c.data(), fitted.data(), &residual, nullptr,
                        0, &iterations, -1.0, false),
            -20068);
}

}  // namespace
