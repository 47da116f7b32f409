// Raising a status: the cost of one raise onto a fresh status from twelve frames down, where it records
// ten return addresses, against the unwinder walking the same stack.

#include <benchmark/benchmark.h>
#include <execinfo.h>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "support/comparison.h"

namespace {

constexpr int kDepth = 12;

/// Calls `atTheBottom` `depth` frames down.
template <class F>
[[gnu::noinline]] void descend(int depth, F& atTheBottom) {
  if (depth == 0) return atTheBottom();
  descend(depth - 1, atTheBottom);
  benchmark::ClobberMemory();  // keeps the call from becoming a jump
}

void raiseAnError(benchmark::State& state) {
  std::size_t recorded = 0;
  auto raiseOne = [&] {
    nQWSDX100::tStatus2 status;
    nQWKVRF100::raise(status, kErrorOutOfMemory);
    recorded = 0;
    for (std::uintptr_t address : status.getReturnAddresses()) recorded += address != 0;
    benchmark::DoNotOptimize(status.code);
  };
  for (auto _ : state) descend(kDepth, raiseOne);
  if (recorded != nQWSDX100::tStatus2::kReturnAddressCount) state.SkipWithError("fewer addresses recorded");
}
BENCHMARK(raiseAnError);

void unwindTwelveFrames(benchmark::State& state) {
  void* frames[nQWSDX100::tStatus2::kReturnAddressCount + 2];
  auto walk = [&] { benchmark::DoNotOptimize(backtrace(frames, std::size(frames))); };
  for (auto _ : state) descend(kDepth, walk);
}
BENCHMARK(unwindTwelveFrames);

using nBench::tBound;
using nBench::tComparison;
using nBench::tMeasure;
const tComparison kComparisons[] = {
    {"statuses: one raise with ten return addresses", "raiseAnError", "", tBound::kAtMost, 1.0,
     tMeasure::kMicrosecondsAbove},
    {"statuses: the raise against the unwinder's walk alone", "raiseAnError", "unwindTwelveFrames",
     tBound::kAtMost, 0.5},
};

}  // namespace
