#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "support/comparison.h"

namespace nBench {
namespace {

std::vector<const tComparison*>& comparisons() {
  static std::vector<const tComparison*> all;
  return all;
}

/// Keeps each benchmark's best time, which is the one least disturbed by other work on the machine.
class tComparingReporter : public benchmark::ConsoleReporter {
 public:
  tComparingReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      failed |= run.error_occurred;
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string& args = run.run_name.args;
      const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
      double& best = _seconds.try_emplace(name, seconds).first->second;
      best = std::min(best, seconds);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printComparisons() const {
    for (const tComparison* each : comparisons()) {
      if (!_seconds.contains(each->numerator) || !_seconds.contains(each->denominator)) continue;
      const double ratio = _seconds.at(each->numerator) / _seconds.at(each->denominator);
      const bool atLeast = each->bound == tBound::kAtLeast;
      const bool met = atLeast ? ratio >= each->target : ratio <= each->target;
      std::printf("compare: %-58s %7.2f  target %s %5.2f  %s\n", each->name.c_str(), ratio,
                  atLeast ? ">=" : "<=", each->target, met ? "ok" : "short");
    }
  }

  bool failed = false;

 private:
  std::map<std::string, double> _seconds;
};

}  // namespace

tComparison::tComparison(std::string name, std::string numerator, std::string denominator, tBound bound,
                         double target)
    : name(std::move(name)),
      numerator(std::move(numerator)),
      denominator(std::move(denominator)),
      bound(bound),
      target(target) {
  comparisons().push_back(this);
}

}  // namespace nBench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  nBench::tComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printComparisons();
  return reporter.failed ? 1 : 0;
}
