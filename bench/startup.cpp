// The time from exec to main of a client of the library, against a program that links nothing of it, and
// the time from exec to the end of a client's first read, with the memory that the client then holds.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "support/comparison.h"
#include "support/simulatedDevice.h"

extern char** environ;

namespace {

long long nanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

/// The probe programs lie beside the benchmarks.
std::string probe(const char* name) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

/// Starts the program and returns the nanoseconds from just before its start to the clock that it
/// writes; -1 when it wrote none or failed. `peakBytes` receives its largest resident size.
double runProbe(const std::string& program, const char* argument, double& peakBytes) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument), nullptr};
  pid_t child = -1;
  const long long started = nanoseconds();
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[64];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  ::close(out[0]);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
  long long reached = 0;
  if (std::sscanf(text.c_str(), "%lld", &reached) != 1 || reached < started) return -1;
  return static_cast<double>(reached - started);
}

void timeProbe(benchmark::State& state, const char* name, const char* argument) {
  if (!nBench::storeSimulatedDevice()) return state.SkipWithError("the device could not be stored");
  const std::string program = probe(name);
  double peak = 0;
  for (auto _ : state) {
    const double elapsed = runProbe(program, argument, peak);
    if (elapsed < 0) return state.SkipWithError(("the probe failed: " + program).c_str());
    state.SetIterationTime(elapsed * 1e-9);
  }
  state.counters["MiB"] = peak / (1024.0 * 1024.0);
}

void bareProgramToMain(benchmark::State& state) { timeProbe(state, "probe_bare", "main"); }
void clientToMain(benchmark::State& state) { timeProbe(state, "probe_client", "main"); }
void clientToFirstRead(benchmark::State& state) { timeProbe(state, "probe_client", "read"); }

// The best of several repetitions, so that a moment of other work on the machine weighs on none.
BENCHMARK(bareProgramToMain)->UseManualTime()->Iterations(5)->Repetitions(10)->Unit(benchmark::kMillisecond);
BENCHMARK(clientToMain)->UseManualTime()->Iterations(5)->Repetitions(10)->Unit(benchmark::kMillisecond);
BENCHMARK(clientToFirstRead)->UseManualTime()->Iterations(3)->Repetitions(10)->Unit(benchmark::kMillisecond);

using nBench::tBound;
using nBench::tComparison;
using nBench::tMeasure;
const tComparison kComparisons[] = {
    {"start-up: exec to main of a client of the library", "clientToMain", "", tBound::kAtMost, 3000,
     tMeasure::kMicrosecondsAbove},
    {"start-up: exec to the end of a client's first read", "clientToFirstRead", "", tBound::kAtMost, 25000,
     tMeasure::kMicrosecondsAbove},
};

}  // namespace
