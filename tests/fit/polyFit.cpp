/*
 * Checks polynomial fitting by sampling known polynomials, fitting them and comparing the
 * coefficients that come back. Most tests go through one helper, which fills the outputs with
 * markers, calls the fit without weights and returns the status and outputs together. Coefficients
 * are ordered from power 0 upwards throughout. Beyond plain recovery, the tests fix how outliers,
 * held coefficients, very high orders, bad arguments and a null fitted array are treated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "qwmarlet/fit/polyFit.h"

namespace {

using nQWKVRF100::polyFit;

// Stands for 1.5 - 2x + 0.5x^2 + 0.25x^3.
const std::vector<double> kCubic = {1.5, -2.0, 0.5, 0.25};

double evaluate(const std::vector<double>& c, double x) {
  double value = 0;
  // Horner's scheme from the highest power down. For kCubic at x = 2 the value goes 0.25, 1.0, 0,
  // 1.5. The decrement inside the condition lets an unsigned index reach 0 and stop, and an empty
  // list gives 0.
  for (std::size_t j = c.size(); j-- > 0;) value = value * x + c[j];
  return value;
}

struct Samples {
  std::vector<double> x, y;
};

Samples samples(int n, const std::vector<double>& c, double from = -2.0, double to = 2.0) {
  Samples s;
  for (int i = 0; i < n; ++i) {
    // Both ends are included, so n must be at least 2, or the division by n - 1 has no meaning.
    const double x = from + (to - from) * i / (n - 1);
    s.x.push_back(x);
    s.y.push_back(evaluate(c, x));
  }
  return s;
}

// The initial residual is a value no sum of squares can take, and the 50 iterations are an input
// to the robust methods as well as a possible output.
struct Result {
  std::int32_t status;
  std::vector<double> coefficients, fitted;
  double residual = -1;
  std::int32_t iterations = 50;
};

Result fit(const Samples& s, int order, int algorithm = 0, int method = 0,
           std::vector<std::int32_t> powers = {}, std::vector<double> values = {}) {
  Result r;
  // The -99 markers show up in a comparison if the fit leaves an entry unwritten. An order of -1
  // gives an empty array, so the helper can also carry that bad argument to the call.
  r.coefficients.assign(order + 1, -99.0);
  r.fitted.assign(s.x.size(), -99.0);
  // The number of held coefficients is taken from the powers list, so the values list must be at
  // least as long.
  r.status = polyFit(s.x.data(), s.y.data(), nullptr, static_cast<std::int32_t>(s.x.size()), order, algorithm,
                     powers.data(), values.data(), static_cast<std::int32_t>(powers.size()), r.fitted.data(),
                     r.coefficients.data(), &r.residual, method, -1.0, -1.0, &r.iterations);
  return r;
}

TEST(PolyFit, RecoversACubicWithEveryAlgorithm) {
  const Samples s = samples(20, kCubic);
  for (int algorithm = 0; algorithm <= 6; ++algorithm) {
    SCOPED_TRACE(algorithm);
    const Result r = fit(s, 3, algorithm);
    ASSERT_EQ(r.status, 0);
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(r.coefficients[j], kCubic[j], 1e-10) << j;
    for (std::size_t i = 0; i < s.x.size(); ++i) EXPECT_NEAR(r.fitted[i], s.y[i], 1e-10);
    EXPECT_NEAR(r.residual, 0.0, 1e-18);
  }
}

TEST(PolyFit, RobustMethodsResistAGrossOutlier) {
  Samples s = samples(25, kCubic);
  s.y[7] += 1000.0;
  const Result plain = fit(s, 3);
  ASSERT_EQ(plain.status, 0);
  EXPECT_GT(std::fabs(plain.coefficients[0] - kCubic[0]), 1.0);  // the outlier does pull an ordinary fit

  // Method 2 is the bisquare fit and method 1 the least absolute residual fit. The first is
  // expected to shed the outlier almost entirely, while the second only limits its pull, hence
  // 1e-8 against 0.05.
  const Result bisquare = fit(s, 3, 0, 2);
  ASSERT_EQ(bisquare.status, 0);
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(bisquare.coefficients[j], kCubic[j], 1e-8) << j;
  EXPECT_GE(bisquare.iterations, 1);

  const Result absolute = fit(s, 3, 0, 1);
  ASSERT_EQ(absolute.status, 0);
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(absolute.coefficients[j], kCubic[j], 0.05) << j;
  EXPECT_EQ(absolute.iterations, 50);  // read, not written back
}

TEST(PolyFit, BisquareStopsAtOnceOnExactData) {
  const Result r = fit(samples(12, kCubic), 3, 1, 2);
  ASSERT_EQ(r.status, 0);
  // The 50 passed in is replaced by 0: an exact first fit leaves nothing to reweight.
  EXPECT_EQ(r.iterations, 0);
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(r.coefficients[j], kCubic[j], 1e-10);
}

TEST(PolyFit, RefusesBadArguments) {
  const Samples five = samples(5, kCubic);
  Samples nan = samples(8, kCubic);
  nan.x[3] = std::nan("");
  Samples infinite = nan;
  infinite.x[3] = INFINITY;
  const struct {
    const char* name;
    // A reference, so the sample sets above must outlive the table.
    const Samples& s;
    int order, algorithm;
    std::vector<std::int32_t> powers;
    std::int32_t expected;
  } cases[] = {
      {"five points, order 5", five, 5, 0, {}, -20037},
      {"five points, order 5, one fixed", five, 5, 0, {2}, 0},
      {"NaN x", nan, 3, 0, {}, -20068},
      {"infinite x", infinite, 1, 0, {}, -20068},
      {"NaN x, order 0 never uses x", nan, 0, 0, {}, 0},
      {"negative order", five, -1, 0, {}, -20103},
      {"unknown algorithm", five, 2, 7, {}, -20061},
      {"negative algorithm", five, 2, -1, {}, -20061},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each held power gets the value 0.5. Order 5 has six coefficients, too many for five points,
    // but holding one leaves five unknowns and the fit goes through.
    EXPECT_EQ(fit(c.s, c.order, c.algorithm, 0, c.powers, std::vector<double>(c.powers.size(), 0.5)).status,
              c.expected);
  }
  double coefficient = 0;
  // A negative count of held coefficients gives the same code as a negative order.
  EXPECT_EQ(polyFit(five.x.data(), five.y.data(), nullptr, 5, 2, 0, nullptr, nullptr, -1, nullptr,
                    &coefficient, nullptr, 0, -1, -1, nullptr),
            -20103);
  // The count is 2^31, one more than a 32-bit signed integer can hold. The arrays have only five
  // points, so the refusal has to come before the data is read.
  EXPECT_EQ(nQWKVRF100::fitPolynomial(five.x.data(), five.y.data(), 2147483648LL, 1, nullptr, &coefficient,
                                      nullptr),
            -20046);
}

TEST(PolyFit, OrderZeroIsTheMean) {
  const Samples s{{1, 2, 3, 4}, {2, 4, 9, 1}};
  const Result r = fit(s, 0);
  ASSERT_EQ(r.status, 0);
  // (2 + 4 + 9 + 1) / 4 = 4.
  EXPECT_NEAR(r.coefficients[0], 4.0, 1e-14);
}

TEST(PolyFit, SixPointsFitAQuinticExactly) {
  // Six coefficients for six points leave no spare data, so the curve has to pass through each
  // point.
  const std::vector<double> quintic = {1, -1, 2, -0.5, 0.25, 0.125};
  const Result r = fit(samples(6, quintic, -1, 1), 5, 1);
  ASSERT_EQ(r.status, 0);
  for (int j = 0; j < 6; ++j) EXPECT_NEAR(r.coefficients[j], quintic[j], 1e-9) << j;
}

TEST(PolyFit, FitsNoPowerAbove25) {
  const Samples s = samples(40, kCubic, -1, 1);
  const Result high = fit(s, 30);
  // A positive status comes with usable results, unlike the negative codes: the powers above 25
  // are returned as zero and the rest are fitted. Code that treats any nonzero status as failure
  // would discard them.
  ASSERT_EQ(high.status, 20031);
  for (int j = 26; j <= 30; ++j) EXPECT_EQ(high.coefficients[j], 0.0) << j;
  const Result limited = fit(s, 25);
  ASSERT_EQ(limited.status, 0);
  // The comparison is exact because order 30 must reduce to the very same fit as order 25, not
  // just to a close one.
  for (int j = 0; j <= 25; ++j) EXPECT_EQ(high.coefficients[j], limited.coefficients[j]) << j;
  EXPECT_EQ(high.fitted, limited.fitted);
  EXPECT_EQ(high.residual, limited.residual);
}

TEST(PolyFit, HoldsFixedCoefficients) {
  const Samples s = samples(15, kCubic);
  // Power 0 is held at its true value (the last entry wins); -1 and 4 lie outside the order and are ignored.
  const Result r = fit(s, 3, 0, 0, {0, -1, 4, 0}, {7.0, 3.0, 3.0, kCubic[0]});
  ASSERT_EQ(r.status, 0);
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(r.coefficients[j], kCubic[j], 1e-10) << j;
  EXPECT_NEAR(r.residual, 0.0, 1e-18);

  // Holding power 3 at a wrong value leaves the others to make up for it, so the residual grows.
  const Result wrong = fit(s, 3, 4, 0, {3}, {0.0});
  ASSERT_EQ(wrong.status, 0);
  EXPECT_EQ(wrong.coefficients[3], 0.0);
  // The missing term 0.25x^3 reaches 2 in size at the ends of the range, and lower powers can
  // absorb only part of it.
  EXPECT_GT(wrong.residual, 0.01);
  // The fitted values must include the held term, so they are recomputed from the full set of
  // returned coefficients.
  for (std::size_t i = 0; i < s.x.size(); ++i)
    EXPECT_NEAR(wrong.fitted[i], evaluate(wrong.coefficients, s.x[i]), 1e-12);

  const Result robust = fit(s, 3, 0, 2, {1}, {kCubic[1]});
  ASSERT_EQ(robust.status, 0);
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(robust.coefficients[j], kCubic[j], 1e-10) << j;
}

TEST(PolyFit, AllPowersFixedNeedsNoSolver) {
  const Samples s = samples(5, kCubic);
  const Result r = fit(s, 3, 0, 0, {0, 1, 2, 3}, kCubic);
  ASSERT_EQ(r.status, 0);
  // Held values are returned bit for bit, since no solving takes place.
  EXPECT_EQ(r.coefficients, kCubic);
  for (std::size_t i = 0; i < s.x.size(); ++i) EXPECT_NEAR(r.fitted[i], s.y[i], 1e-13);
  EXPECT_NEAR(r.residual, 0.0, 1e-24);

  const Samples none;
  std::vector<double> coefficients(4);
  double residual = -1;
  std::vector<std::int32_t> powers = {0, 1, 2, 3};
  // Having every coefficient held doesn't excuse an empty data set, which is still refused.
  EXPECT_EQ(polyFit(none.x.data(), none.y.data(), nullptr, 0, 3, 0, powers.data(), kCubic.data(), 4, nullptr,
                    coefficients.data(), &residual, 0, -1, -1, nullptr),
            -20003);
}

TEST(PolyFit, HighOrderWithFixedLowPowersFitsTheNextTwoFreeOnes) {
  const Samples s = samples(40, kCubic, -1, 1);
  std::vector<std::int32_t> powers;
  std::vector<double> values;
  // Powers 0 to 24 are held at their true values, leaving 25 to 30 free. Of those, 25 and 26 are
  // fitted and 27 to 30 are set to zero, so the upper limit shifts when low powers are held.
  for (int j = 0; j <= 24; ++j) {
    powers.push_back(j);
    values.push_back(j < 4 ? kCubic[j] : 0.0);
  }
  const Result r = fit(s, 30, 0, 0, powers, values);
  ASSERT_EQ(r.status, 20031);
  for (int j = 0; j <= 24; ++j) EXPECT_EQ(r.coefficients[j], values[j]);
  EXPECT_NEAR(r.coefficients[25], 0.0, 1e-8);
  EXPECT_NEAR(r.coefficients[26], 0.0, 1e-8);
  for (int j = 27; j <= 30; ++j) EXPECT_EQ(r.coefficients[j], 0.0) << j;
}

TEST(PolyFit, WithoutAFittedArrayOverwritesX) {
  for (const bool fixed : {false, true}) {
    SCOPED_TRACE(fixed);
    Samples s = samples(10, kCubic);
    // The copy is needed because the call replaces s.x with the fitted values when it gets no
    // fitted array. A caller who still needs x must do the same or pass an array.
    const Samples original = s;
    std::vector<double> coefficients(4);
    double residual = -1;
    std::int32_t power = 0;
    const double value = kCubic[0];
    // Both settings of the flag are run, since the overwriting must happen with and without a held
    // coefficient.
    ASSERT_EQ(
        polyFit(s.x.data(), s.y.data(), nullptr, 10, 3, 0, fixed ? &power : nullptr, fixed ? &value : nullptr,
                fixed ? 1 : 0, nullptr, coefficients.data(), &residual, 0, -1, -1, nullptr),
        0);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(s.x[i], original.y[i], 1e-10);
  }
}

TEST(FitPolynomial, IsAnUnweightedSvdFit) {
  const Samples s = samples(30, kCubic);
  std::vector<double> coefficients(4), fitted(30);
  double residual = -1;
  ASSERT_EQ(
      nQWKVRF100::fitPolynomial(s.x.data(), s.y.data(), 30, 3, fitted.data(), coefficients.data(), &residual),
      0);
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(coefficients[j], kCubic[j], 1e-10);
}

}  // namespace
