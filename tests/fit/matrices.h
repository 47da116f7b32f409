#pragma once

#include <cstddef>
#include <random>
#include <vector>

namespace nFitTest {

/// Row-major doubles.
using Matrix = std::vector<double>;

/// An m by n matrix of values from -1 to 1, the same for the same seed.
inline Matrix randomMatrix(int m, int n, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  Matrix a(static_cast<std::size_t>(m) * n);
  for (double& v : a) v = value(generator);
  return a;
}

/// The m by n product of an m by k and a k by n matrix, summed the plain way.
inline Matrix product(const Matrix& a, const Matrix& b, int m, int k, int n) {
  Matrix p(static_cast<std::size_t>(m) * n, 0.0);
  for (int i = 0; i < m; ++i)
    for (int t = 0; t < k; ++t)
      for (int j = 0; j < n; ++j) p[i * n + j] += a[i * k + t] * b[t * n + j];
  return p;
}

}  // namespace nFitTest
