/*
 * Times a full round trip of channel configurations through INI, JSON and tab-delimited files.
 * Each benchmark fills one in-memory store before timing starts, then repeatedly saves it to a
 * file and loads that file into an empty store. One status object runs through filling, saving and
 * loading, and is checked once after the loop. The comparisons at the end set the time for 10000
 * channels against that for 1000.
 */
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "qwavl/tValue.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/files/tHumanReadableConfiguration.h"
#include "qwms/resources/tResourceStorageInMemory.h"
#include "support/comparison.h"

namespace {

using namespace nQWMS100;
using nQWAVL100::tValue;

/// A folder of its own for the files of this run, removed at exit.
const std::filesystem::path& folder() {
  static const std::filesystem::path made = [] {
    // mkdtemp overwrites the six X characters in place, so the path has to be a mutable string
    // that outlives the call.
    std::string name = (std::filesystem::temp_directory_path() / "qwkvrf-bench-XXXXXX").string();
    if (!mkdtemp(name.data())) std::abort();
    return std::filesystem::path(name);
  }();
  // Statics are destroyed in reverse order of construction, so the remover runs while the path it
  // reads still exists.
  static const struct tRemover {
    ~tRemover() {
      // The error_code overload reports a failed removal here instead of throwing, since an
      // exception leaving a destructor would end the process.
      std::error_code ignored;
      std::filesystem::remove_all(made, ignored);
    }
  } remover;
  return made;
}

/// Global voltage channels with a name, two numbers, a physical channel and a list of names.
void fill(iResourceStorage& storage, std::size_t count, tStatus2& status) {
  for (std::size_t i = 0; i < count; ++i) {
    tPropertyBag bag;
    const std::string name = "Channel" + std::to_string(i);
    // Widens char by char, which is enough because the names are plain ASCII, such as "Channel12".
    bag.setValue(8977, tValue<tCaseInsensitiveWString>(std::u16string(name.begin(), name.end())), status);
    bag.setValue(6271, tValue<std::int32_t>(10100), status);
    bag.setValue(1685, tValue<std::int32_t>(10322), status);
    bag.setValue(6389, tValue<tCaseInsensitiveWString>(u"Dev1/ai0"), status);
    bag.setValue(12283, tValue<std::vector<tCaseInsensitiveWString>>({u"Voltage", u"Current"}), status);
    storage.addObject(tStorageClass::Channel, bag, status);
  }
  storage.commit(status);
}

/// Saves a store of `count` channels to a file of the format and loads it into a new store.
void saveAndLoad(benchmark::State& state, tURL::tFileFormat format, const char* fileName) {
  const auto count = static_cast<std::size_t>(state.range(0));
  tStatus2 status;
  tResourceStorageInMemory storage(status);
  fill(storage, count, status);
  // Count and suffix make the name, for example "1000.ini", so no two benchmarks share a file;
  // iterations of one benchmark overwrite theirs.
  const std::filesystem::path path = folder() / (std::to_string(count) + fileName);
  tFileStorageURL url(path.u16string(), format, status);
  for (auto _ : state) {
    tHumanReadableConfiguration::save(storage, url, status);
    // A new store per iteration keeps loaded channels from piling up; creating and destroying it
    // is part of the measured time.
    tResourceStorageInMemory loaded(status);
    tHumanReadableConfiguration::load(url, loaded, status);
    benchmark::DoNotOptimize(loaded.getLastChangeNumber());
  }
  if (status.code != 0)
    state.SkipWithError(("the save or the load failed: " + std::to_string(status.code)).c_str());
}

void saveAndLoadIni(benchmark::State& state) { saveAndLoad(state, tURL::kIni, ".ini"); }
void saveAndLoadJSON(benchmark::State& state) { saveAndLoad(state, tURL::kJson, ".json"); }
void saveAndLoadTabDelimited(benchmark::State& state) { saveAndLoad(state, tURL::kTabDelimited, ".txt"); }
BENCHMARK(saveAndLoadIni)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(saveAndLoadJSON)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(saveAndLoadTabDelimited)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Ten times the channels take about 10 times as long if the cost is linear and about 100 times if
// quadratic, so a bound of 15 tells them apart.
const nBench::tComparison kIniScales("INI file, saving and loading channels: 10000 against 1000",
                                     "saveAndLoadIni/10000", "saveAndLoadIni/1000", nBench::tBound::kAtMost,
                                     15);
const nBench::tComparison kJSONScales("JSON file, saving and loading channels: 10000 against 1000",
                                      "saveAndLoadJSON/10000", "saveAndLoadJSON/1000",
                                      nBench::tBound::kAtMost, 15);
const nBench::tComparison kTabScales("tab-delimited file, saving and loading channels: 10000 against 1000",
                                     "saveAndLoadTabDelimited/10000", "saveAndLoadTabDelimited/1000",
                                     nBench::tBound::kAtMost, 15);

}  // namespace
