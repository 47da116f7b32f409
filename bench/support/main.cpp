/*
 * Runs the registered benchmarks, then prints how their times stand against the declared targets.
 * Each tComparison puts its own address into a shared list while static objects are constructed;
 * the reporter collects the least time and counters under each benchmark's name as runs come in,
 * and printComparisons joins the two by name at the end. The exit code reflects runs that reported
 * an error, while a missed target shows only as "short" in the output. The replaced operator new
 * feeds the count that allocationCount returns.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

#include "support/comparison.h"

namespace nBench {
namespace {

// One counter for each thread needs no atomic operation, and a benchmark does not see what other
// threads allocate.
thread_local std::size_t allocations = 0;

// The list is a local static, built on first use, because comparisons in other source files
// register during static initialisation, whose order across files is not fixed.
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
      // Repetitions also yield aggregate runs such as the mean and the standard deviation. The
      // latter, often close to zero, would otherwise pass for the best time.
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string& args = run.run_name.args;
      const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      // Built from function and arguments alone, without suffixes such as the minimum time or
      // repetitions, so that comparisons can name "addAndSaveGlobalChannels/1000".
      const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
      // try_emplace leaves an existing entry alone, so the reference is to the best so far, or to
      // this run's time if it is the first.
      double& best = _seconds.try_emplace(name, seconds).first->second;
      best = std::min(best, seconds);
      for (const auto& [counter, value] : run.counters) {
        double& least = _counters.try_emplace(name + "@" + counter, value.value).first->second;
        least = std::min(least, static_cast<double>(value.value));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printComparisons() const {
    for (const tComparison* each : comparisons()) {
      double figure = 0;
      // A comparison whose benchmark did not run, for example because of a filter, prints no line.
      if (!measure(*each, figure)) continue;
      const char* unit = each->measure == tMeasure::kMicrosecondsAbove ? " us" : "";
      if (each->bound == tBound::kNone) {
        std::printf("compare: %-58s %7.2f%s  no target\n", each->name.c_str(), figure, unit);
        continue;
      }
      const bool atLeast = each->bound == tBound::kAtLeast;
      const bool met = atLeast ? figure >= each->target : figure <= each->target;
      std::printf("compare: %-58s %7.2f%s  target %s %5.2f%s  %s\n", each->name.c_str(), figure, unit,
                  atLeast ? ">=" : "<=", each->target, unit, met ? "ok" : "short");
    }
  }

  bool failed = false;

 private:
  bool measure(const tComparison& comparison, double& figure) const {
    const auto seconds = [&](const std::string& name, double& value) {
      // An empty name counts as 0 seconds, which lets kMicrosecondsAbove report the numerator's
      // plain time.
      if (name.empty()) return value = 0, true;
      if (!_seconds.contains(name)) return false;
      value = _seconds.at(name);
      return true;
    };
    double numerator = 0, denominator = 0;
    switch (comparison.measure) {
      case tMeasure::kRatio:
        if (!seconds(comparison.numerator, numerator) || !seconds(comparison.denominator, denominator))
          return false;
        figure = numerator / denominator;
        return true;
      case tMeasure::kMicrosecondsAbove:
        if (!seconds(comparison.numerator, numerator) || !seconds(comparison.denominator, denominator))
          return false;
        figure = (numerator - denominator) * 1e6;
        return true;
      case tMeasure::kCounter: {
        const auto found = _counters.find(comparison.numerator + "@" + comparison.denominator);
        if (found == _counters.end()) return false;
        figure = found->second;
        return true;
      }
    }
    return false;
  }

  std::map<std::string, double> _seconds;
  std::map<std::string, double> _counters;
};

}  // namespace

tComparison::tComparison(std::string name, std::string numerator, std::string denominator, tBound bound,
                         double target, tMeasure measure)
    : name(std::move(name)),
      numerator(std::move(numerator)),
      denominator(std::move(denominator)),
      bound(bound),
      target(target),
      measure(measure) {
  // The list holds the address, so a comparison must stay in place until main has printed it.
  comparisons().push_back(this);
}

std::size_t allocationCount() { return allocations; }

double lowDecile(std::vector<double>& values) {
  if (values.empty()) return 0;
  // Of 50 values this picks index 5, the sixth smallest; with fewer than ten it is the smallest.
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 10);
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

}  // namespace nBench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  nBench::tComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printComparisons();
  return reporter.failed ? 1 : 0;
}

// Counts what each thread takes, for the benchmarks that watch allocations.
void* operator new(std::size_t size) {
  ++nBench::allocations;
  // malloc(0) may return null, which would look like a lack of memory here, so a request for
  // nothing takes one byte.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
