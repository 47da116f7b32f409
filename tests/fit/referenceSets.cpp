/*
 * Measures how many correct digits the polynomial fit keeps on reference data sets with certified
 * coefficients. Each set is read from a comma-separated file, fitted with an order taken from the
 * length of its certified list, and judged by its worst coefficient.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qwmarlet/fit/polyFit.h"

namespace {

struct tReferenceSet {
  const char* file;
  std::vector<double> certified;  ///< power 0 first
  double digits;                  ///< the fewest correct digits that any coefficient may have
};

/// The x,y pairs of a file with a header line.
void readPairs(const std::string& path, std::vector<double>& x, std::vector<double>& y) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    double a = 0, b = 0;
    char comma = 0;
    // Lines that don't parse as two numbers with a character between them are skipped. A file that
    // can't be opened leaves both vectors empty, which the caller checks for.
    if (fields >> a >> comma >> b) {
      x.push_back(a);
      y.push_back(b);
    }
  }
}

/// Correct digits of an estimate: the log relative error, capped where the two agree exactly.
double correctDigits(double estimate, double certified) {
  // The certified value must not be zero, as it is the divisor. An estimate of 1.001 for 1 has an
  // error of 0.001 and so 3 digits.
  const double error = std::fabs(estimate - certified) / std::fabs(certified);
  return error == 0.0 ? 16.0 : -std::log10(error);
}

TEST(PolynomialFit, KeepsTheDigitsOfTheStatisticalReferenceSets) {
  const tReferenceSet sets[] = {
      {"filip.csv",
       {-1467.4896142298, -2772.17959193342, -2316.37108160893, -1127.97394098372, -354.478233703349,
        -75.1242017393757, -10.8753180355343, -1.06221498588947, -0.0670191154593408, -0.00246781078275479,
        -4.02962525080404e-05},
       7.0},
      {"wampler5.csv", {1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, 6.0},
  };
  for (const auto& [file, certified, digits] : sets) {
    std::vector<double> x, y;
    readPairs(std::string(FIT_DATA_DIR) + "/" + file, x, y);
    ASSERT_FALSE(x.empty()) << file;
    // Eleven certified values mean order 10, and six mean order 5.
    const auto order = static_cast<std::int32_t>(certified.size()) - 1;
    std::vector<double> coefficients(certified.size()), fitted(x.size());
    double residual = 0;
    ASSERT_EQ(nQWKVRF100::fitPolynomial(x.data(), y.data(), static_cast<std::int64_t>(x.size()), order,
                                        fitted.data(), coefficients.data(), &residual),
              0)
        << file;
    // Starts at the cap used by correctDigits, so any less exact coefficient lowers it.
    double fewest = 16.0;
    for (std::size_t j = 0; j < certified.size(); ++j)
      fewest = std::min(fewest, correctDigits(coefficients[j], certified[j]));
    EXPECT_GE(fewest, digits) << file;
  }
}

}  // namespace
