#pragma once

#include <string>

namespace nBench {

enum class tBound { kAtLeast, kAtMost };

/// Declares, as a static object, a target for the ratio of two benchmarks' times per iteration.
/// The program ends with a line for each: its name, the measured ratio, the target, and "ok" or "short".
struct tComparison {
  tComparison(std::string name, std::string numerator, std::string denominator, tBound bound, double target);

  std::string name;
  std::string numerator;    ///< a benchmark's name with its arguments, such as "expand/15000"
  std::string denominator;  ///< likewise
  tBound bound;
  double target;
};

}  // namespace nBench
