// Reads through the measurement interface of a simulated device's voltage channels, against the bare
// scaler calls on the same raw samples, the fixed cost of a small read, and the processor time that a
// reader uses while it waits for its samples.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "package/startUp.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/buffers/bufferAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwosku/deviceLoader.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/comparison.h"

namespace {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMSAI100::tTask;
using nQWSDX100::tStatus2;

constexpr tSSGUID kMultifunctionProduct{
    0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
constexpr std::uint32_t kSimulated = 1;
constexpr std::int32_t kVolts = 10348, kRisingEdge = 0, kFiniteSamples = 10178, kContinuousSamples = 10123;
constexpr std::int32_t kReadFromFirstSample = 10424;
constexpr nQWKVRA100::tAttributeID kReadRelativeTo = 6410;

/// "Dev1" of a fresh store, with its driver library loaded, for the whole program.
struct tDevice {
  tDevice() {
    nQWKVRF100::startComponents();
    tStatus2 status;
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    if (configuration) {
      configuration->getDeviceConfiguration().createInstanceOfProduct(kMultifunctionProduct, kSimulated,
                                                                      status);
      configuration->saveConfiguration(status);
      nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    }
    std::int32_t code = 0;
    if (status.isNotFatal()) library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
  }
  nQWOSK100::tLibraryHandle library = nullptr;
};

bool haveDevice() {
  static tDevice device;
  return device.library != nullptr;
}

/// The task's own strategy, which also keeps the arguments of the scale calls of the last read, so that
/// the same scaler calls can be made on the same raw samples without the read around them.
class tRecordingStrategy final : public nQWMSRL100::tNoninterleavedInputScalingStrategy<double> {
 public:
  tRecordingStrategy() : tNoninterleavedInputScalingStrategy(nQWMSRL100::kFormatF64) {}
  struct tCall {
    std::uint64_t samplesPerChannel, start, count;
    std::vector<std::uint8_t*> raw;
    std::vector<std::uint32_t> strides;
  };
  void scale(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
             const std::vector<std::uint8_t*>& rawData, const std::vector<std::uint32_t>& bytesPerSample,
             tStatus2& status) override {
    if (recording) calls.push_back({samplesPerChannel, start, count, rawData, bytesPerSample});
    tNoninterleavedInputScalingStrategy::scale(samplesPerChannel, start, count, rawData, bytesPerSample,
                                               status);
  }
  /// The scaler calls of the recorded read again.
  void scaleAgain(tStatus2& status) {
    for (const tCall& call : calls)
      tNoninterleavedInputScalingStrategy::scale(call.samplesPerChannel, call.start, call.count, call.raw,
                                                 call.strides, status);
  }
  bool recording = false;
  std::vector<tCall> calls;
};

/// A task of `channels` voltage channels whose finite run of `samples` per channel has ended, read from
/// its first sample each time.
struct tEndedRun {
  tEndedRun(std::uint32_t channels, std::uint64_t samples) : samples(samples) {
    if (!haveDevice()) return;
    tCaseInsensitiveWString name;
    nQWMSAI100::MAPICreateTask(&task, name, u"", u"", nullptr, status);
    nQWMEL200::tNameList created;
    const std::string last = std::to_string(channels - 1);
    const std::u16string physical = u"Dev1/ai0:" + std::u16string(last.begin(), last.end());
    nQWMSAI100::MAPICreateAIVoltageChan(task, tCaseInsensitiveWString(physical), u"", -1, -10.0, 10.0, kVolts,
                                        u"", created, status);
    nQWMSAI100::MAPICfgSampClkTiming(task, u"", 250000.0, kRisingEdge, kFiniteSamples, samples, status);
    nQWMSAI100::MAPIInputBufferConfig(task, samples, status);
    nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
    nQWMSAI100::MAPIWaitUntilDone(task, 60.0, status);
    if (auto* relativeTo = nQWMSAI100::castToI32Attribute(
            nQWMSAI100::getReadAttributePtr(*task, kReadRelativeTo, status), nullptr))
      relativeTo->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, kReadFromFirstSample, status);
    values.assign(channels * samples, 0.0);
    reader = task ? task->getReaderExpert(status) : nullptr;
    strategy.setDestination(values.data());
  }
  ~tEndedRun() {
    tStatus2 ending;
    if (task) nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
  }
  std::uint64_t read(tStatus2& into) {
    std::uint64_t count = 0;
    reader->read(0, samples, strategy, count,
                 static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), into);
    return count;
  }
  /// Reads once, keeping the scaler calls.
  void record() {
    strategy.recording = true;
    strategy.calls.clear();
    read(status);
    strategy.recording = false;
  }

  std::uint64_t samples;
  tStatus2 status;
  tTask* task = nullptr;
  nQWMSEL200::iReaderExpert* reader = nullptr;
  tRecordingStrategy strategy;
  std::vector<double> values;
};

void readEnded(benchmark::State& state, std::uint32_t channels, std::uint64_t samples) {
  tEndedRun run(channels, samples);
  if (!run.reader || run.status.isFatal())
    return state.SkipWithError(("the run failed: " + std::to_string(run.status.code)).c_str());
  tStatus2 status;
  std::uint64_t read = 0;
  run.read(status);
  const std::size_t before = nBench::allocationCount();
  for (auto _ : state) read = run.read(status);
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(nBench::allocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
  if (status.code != 0 || read != samples) state.SkipWithError("the read failed");
}

void scaleEnded(benchmark::State& state, std::uint32_t channels, std::uint64_t samples) {
  tEndedRun run(channels, samples);
  if (!run.reader || run.status.isFatal())
    return state.SkipWithError(("the run failed: " + std::to_string(run.status.code)).c_str());
  run.record();
  tStatus2 status;
  for (auto _ : state) run.strategy.scaleAgain(status);
  if (status.code != 0 || run.strategy.calls.empty()) state.SkipWithError("the scaling failed");
}

constexpr std::uint64_t kLarge = 65536;

/// A large read and the bare scaler calls of the same read on the same raw samples, in turn, iteration by
/// iteration, so that both meet the same load of the machine: a burst of other work weighs on both alike.
/// Each side's time is the low decile of its runs; the read must take nothing from the heap.
void readAgainstScaling(benchmark::State& state) {
  tEndedRun run(static_cast<std::uint32_t>(state.range(0)), kLarge);
  if (!run.reader || run.status.isFatal())
    return state.SkipWithError(("the run failed: " + std::to_string(run.status.code)).c_str());
  run.record();
  std::vector<double> reads, scalings;
  reads.reserve(state.max_iterations);
  scalings.reserve(state.max_iterations);
  tStatus2 status;
  std::uint64_t read = kLarge;
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = nBench::allocationCount();
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t count = run.read(status);
    const auto between = std::chrono::steady_clock::now();
    allocations += nBench::allocationCount() - before;
    run.strategy.scaleAgain(status);
    const auto end = std::chrono::steady_clock::now();
    if (count != kLarge) read = count;
    reads.push_back(std::chrono::duration<double>(between - start).count());
    scalings.push_back(std::chrono::duration<double>(end - between).count());
  }
  if (status.code != 0 || read != kLarge || run.strategy.calls.empty())
    return state.SkipWithError("the read or its scaling failed");
  const double readTime = nBench::lowDecile(reads), scalingTime = nBench::lowDecile(scalings);
  state.counters["ratio"] = readTime / scalingTime;
  state.counters["read_us"] = readTime * 1e6;
  state.counters["scale_us"] = scalingTime * 1e6;
  state.counters["scaler_calls"] = static_cast<double>(run.strategy.calls.size());
  state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void readSmall(benchmark::State& state) { readEnded(state, 4, 16); }
void scaleSmall(benchmark::State& state) { scaleEnded(state, 4, 16); }

// Each channel count about a quarter of a second, the least of three runs.
BENCHMARK(readAgainstScaling)->Arg(1)->Iterations(4000)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(readAgainstScaling)->Arg(4)->Iterations(1000)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(readAgainstScaling)->Arg(8)->Iterations(500)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(readAgainstScaling)->Arg(16)->Iterations(250)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(readSmall);
BENCHMARK(scaleSmall);

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

/// Reads of 10 ms of a running acquisition, which each wait for most of their samples: the share of the
/// reading thread's processor time in the time that the reads take.
void waitingRead(benchmark::State& state) {
  if (!haveDevice()) return state.SkipWithError("no device");
  tStatus2 status;
  tTask* task = nullptr;
  tCaseInsensitiveWString name;
  nQWMSAI100::MAPICreateTask(&task, name, u"", u"", nullptr, status);
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(task, u"Dev1/ai0:3", u"", -1, -10.0, 10.0, kVolts, u"", created,
                                      status);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", 10000.0, kRisingEdge, kContinuousSamples, 10000, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
  nQWMSEL200::iReaderExpert* reader = task ? task->getReaderExpert(status) : nullptr;
  std::vector<double> values(4 * 100);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
  volts.setDestination(values.data());
  std::uint64_t read = 0;
  if (reader)
    reader->read(0, 100, volts, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                 status);
  const double cpuBefore = threadSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!reader) break;
    reader->read(0, 100, volts, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                 status);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  state.counters["cpuShare"] = (threadSeconds() - cpuBefore) / wall;
  if (status.code != 0 || read != 100) state.SkipWithError("the read failed");
  tStatus2 ending;
  if (task) nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
}
BENCHMARK(waitingRead)->Iterations(200)->UseRealTime();

using nBench::tBound;
using nBench::tComparison;
using nBench::tMeasure;
const tComparison kComparisons[] = {
    {"reads: 65536 samples of 1 channel, read / bare scaler calls", "readAgainstScaling/1", "ratio",
     tBound::kAtMost, 1.1, tMeasure::kCounter},
    {"reads: 65536 samples of 4 channels, read / bare scaler calls", "readAgainstScaling/4", "ratio",
     tBound::kAtMost, 1.1, tMeasure::kCounter},
    {"reads: 65536 samples of 8 channels, read / bare scaler calls", "readAgainstScaling/8", "ratio",
     tBound::kAtMost, 1.1, tMeasure::kCounter},
    {"reads: 65536 samples of 16 channels, read / bare scaler calls", "readAgainstScaling/16", "ratio",
     tBound::kAtMost, 1.1, tMeasure::kCounter},
    {"reads: 16 samples of 4 channels after the run, outside the scalers", "readSmall", "scaleSmall",
     tBound::kAtMost, 2.0, tMeasure::kMicrosecondsAbove},
    {"reads: 16 samples of 4 channels after the run, allocations", "readSmall", "allocations",
     tBound::kAtMost, 0.0, tMeasure::kCounter},
    {"reads: a reader waiting for 10 ms of samples, processor share", "waitingRead", "cpuShare",
     tBound::kAtMost, 0.02, tMeasure::kCounter},
};

}  // namespace
