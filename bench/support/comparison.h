#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace nBench {

/// kNone: a figure that is printed beside the others and meets no target.
enum class tBound { kAtLeast, kAtMost, kNone };

/// What a comparison sets against its target.
enum class tMeasure {
  kRatio,              ///< the numerator's time per iteration over the denominator's
  kMicrosecondsAbove,  ///< the numerator's time less the denominator's (none: 0), in microseconds
  kCounter,            ///< the numerator's counter named by the denominator, per iteration
};

/// Declares, as a static object, a target for two benchmarks' times per iteration (or a counter).
/// The program ends with a line for each: its name, the measured figure, the target, and "ok" or "short".
struct tComparison {
  tComparison(std::string name, std::string numerator, std::string denominator, tBound bound, double target,
              tMeasure measure = tMeasure::kRatio);

  std::string name;
  std::string numerator;    ///< a benchmark's name with its arguments, such as "expand/15000"
  std::string denominator;  ///< likewise; a counter's name for kCounter
  tBound bound;
  double target;
  tMeasure measure;
};

/// The allocations that the calling thread has taken from `operator new` so far.
std::size_t allocationCount();

/// The time that a tenth of `values` beat: near the best, but not a single lucky run. Reorders `values`;
/// none gives 0.
double lowDecile(std::vector<double>& values);

}  // namespace nBench
