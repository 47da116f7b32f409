#include <benchmark/benchmark.h>

#include <string>

#include "qwmsai/listFunctions.h"
#include "support/comparison.h"

namespace {

using nQWKVRS100::tCaseInsensitiveWString;

/// "Dev1/ai0, Dev1/ai1, ..., x, Dev1/ai0:..." : the names of one long run and of a short range, so that
/// expansion meets both plain names and ranges and the compression writes both.
tCaseInsensitiveWString channelList(std::size_t count) {
  std::u16string text;
  for (std::size_t number = 0; number < count; ++number) {
    if (number) text += u", ";
    for (const char c : "Dev1/ai" + std::to_string(number)) text.push_back(static_cast<char16_t>(c));
  }
  text += u", x, Dev2/ao0:9";
  return tCaseInsensitiveWString(std::move(text));
}

void expandAndCompress(benchmark::State& state) {
  const tCaseInsensitiveWString text = channelList(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    nQWSDX100::tStatus2 status;
    nQWMSAI100::tNameList names;
    nQWMSAI100::parseStringToChannelListW(text, names, status);
    tCaseInsensitiveWString combined = text;
    nQWMSAI100::combineStringUsingRangeSyntaxW(combined, status);
    if (status.code != 0 || names.size() != static_cast<std::size_t>(state.range(0)) + 11)
      state.SkipWithError("the list did not expand");
    benchmark::DoNotOptimize(combined);
  }
}
BENCHMARK(expandAndCompress)->Arg(1500)->Arg(15000);

const nBench::tComparison kScales("channel lists: 15000 names against 1500", "expandAndCompress/15000",
                                  "expandAndCompress/1500", nBench::tBound::kAtMost, 15);

}  // namespace
