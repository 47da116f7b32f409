// The scalers against the loops that a user would write: one plain scalar loop per case, with the
// strides known only at run time, built with the same flags and timed in the same run. And against the
// limit: one contiguous loop of the same map, built with the scalers' flags and with -O3 -march=native
// (with and without fused multiply-adds).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "limits/limitLoops.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwsmcu/core/tScaler.h"
#include "qwsmcu/core/tScalerFactory.h"
#include "support/comparison.h"

namespace {

using namespace nQWMSRL100;

constexpr std::uint64_t kSamples = 65536;
constexpr std::uint32_t kChannels = 16;
constexpr double kCubic[] = {0.5, 3.0517578125e-4, -1.5e-9, 2.5e-14};

/// Strides that the compiler cannot see through.
std::uint32_t runTime(std::uint32_t stride) {
  benchmark::DoNotOptimize(stride);
  return stride;
}

std::vector<std::int16_t> rawCodes(std::size_t count) {
  std::vector<std::int16_t> raw(count);
  for (std::size_t k = 0; k < count; ++k) raw[k] = static_cast<std::int16_t>(k * 7919 % 40000 - 20000);
  return raw;
}

double horner(const double* c, std::size_t n, double x) {
  double y = 0.0;
  for (std::size_t k = n; k-- > 0;) y = y * x + c[k];
  return y;
}

// ---- I16 linear, one contiguous channel

/// The loop that a user would write, with strides known only at run time.
void plainLinear(const std::int16_t* raw, double* data, std::uint32_t rawStride, std::uint32_t dataStride) {
  const double m = 3.0517578125e-4, b = -0.25;
  const auto* from = reinterpret_cast<const std::uint8_t*>(raw);
  auto* to = reinterpret_cast<std::uint8_t*>(data);
  for (std::uint64_t k = 0; k < kSamples; ++k) {
    std::int16_t x;
    std::memcpy(&x, from + k * rawStride, sizeof x);
    const double y = x * m + b;
    std::memcpy(to + k * dataStride, &y, sizeof y);
  }
}

/// One contiguous channel of I16 codes and its linear chain into doubles.
struct tLinearChannel {
  std::vector<std::int16_t> raw = rawCodes(kSamples);
  std::vector<double> data = std::vector<double>(kSamples);
  tStatus2 status;
  tScaler chain{tScalerFactory::createInputFormatChangingLinearScaler(kDataTypeI16, 0, 0, 0, 3.0517578125e-4,
                                                                      -0.25, status),
                status};
  std::uint8_t* buffers[1] = {reinterpret_cast<std::uint8_t*>(raw.data())};
  const std::uint32_t strides[1] = {2};

  void scale() {
    chain->scale(data.data(), 8, buffers, strides, 0, kSamples, kFormatF64, status);
    benchmark::DoNotOptimize(data.data());
  }
};

void i16LinearScaler(benchmark::State& state) {
  tLinearChannel channel;
  for (auto _ : state) channel.scale();
  if (channel.status.isFatal()) state.SkipWithError("the chain failed");
}

/// The plain loop and the scaler on the same raw samples into the same doubles, in turn, call by call, so
/// that both meet the same load of the machine and the same state of the caches: a burst of other work
/// weighs on both alike. Each side's time is the low decile of its calls.
void i16LinearPlainAgainstScaler(benchmark::State& state) {
  tLinearChannel channel;
  const std::uint32_t rawStride = runTime(2), dataStride = runTime(8);
  std::vector<double> plains, scalings;
  plains.reserve(state.max_iterations);
  scalings.reserve(state.max_iterations);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    plainLinear(channel.raw.data(), channel.data.data(), rawStride, dataStride);
    benchmark::DoNotOptimize(channel.data.data());
    const auto between = std::chrono::steady_clock::now();
    channel.scale();
    const auto end = std::chrono::steady_clock::now();
    plains.push_back(std::chrono::duration<double>(between - start).count());
    scalings.push_back(std::chrono::duration<double>(end - between).count());
  }
  if (channel.status.isFatal()) return state.SkipWithError("the chain failed");
  const double plainTime = nBench::lowDecile(plains), scalingTime = nBench::lowDecile(scalings);
  state.counters["ratio"] = plainTime / scalingTime;
  state.counters["plain_us"] = plainTime * 1e6;
  state.counters["scaler_us"] = scalingTime * 1e6;
}

// ---- the limit: I16 linear over contiguous runs, samples of one channel or of all sixteen

template <void (*loop)(const std::int16_t*, double*, std::size_t, double, double)>
void i16LinearLimit(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  auto raw = rawCodes(count);
  std::vector<double> data(count);
  for (auto _ : state) {
    loop(raw.data(), data.data(), count, 3.0517578125e-4, -0.25);
    benchmark::DoNotOptimize(data.data());
  }
}

// ---- I16 linear or cubic, 16 interleaved channels into one block per channel, as a task's read
// delivers them

/// Runs the channels' chains, which `chain(c, status)` makes, through the task's strategy.
template <class MakeChain>
void interleavedStrategy(benchmark::State& state, MakeChain chain) {
  auto raw = rawCodes(kSamples * kChannels);
  std::vector<double> data(kSamples * kChannels);
  tStatus2 status;
  std::vector<tScaler> chains;
  std::vector<std::uint32_t> ids;
  for (std::uint32_t c = 0; c < kChannels; ++c) {
    chains.emplace_back(chain(c, status), status);
    ids.push_back(c);
  }
  tNoninterleavedInputScalingStrategy<double> strategy(kFormatF64);
  strategy.setChannelIDVtr(ids, status);
  strategy.setScalerVtr(chains, status);
  strategy.setDestination(data.data());
  const std::vector<std::uint8_t*> blocks{reinterpret_cast<std::uint8_t*>(raw.data())};
  const std::vector<std::uint32_t> strides{2 * kChannels};
  for (auto _ : state) {
    strategy.scale(kSamples, 0, kSamples, blocks, strides, status);
    benchmark::DoNotOptimize(data.data());
  }
  if (status.isFatal()) state.SkipWithError("the strategy failed");
}

void interleavedLinearStrategy(benchmark::State& state) {
  interleavedStrategy(state, [](std::uint32_t c, tStatus2& status) {
    return tScalerFactory::createInputFormatChangingLinearScaler(kDataTypeI16, 0, 2 * c, 0, 3.0517578125e-4,
                                                                 -0.25, status);
  });
}

void interleavedCubicStrategy(benchmark::State& state) {
  interleavedStrategy(state, [](std::uint32_t c, tStatus2& status) {
    return tScalerFactory::createInputFormatChangingPolynomialScaler(
        kDataTypeI16, 0, 2 * c, 0, {std::begin(kCubic), std::end(kCubic)}, status);
  });
}

// ---- I16 cubic, one contiguous channel

void i16CubicScaler(benchmark::State& state) {
  auto raw = rawCodes(kSamples);
  std::vector<double> data(kSamples);
  tStatus2 status;
  tScaler chain(tScalerFactory::createInputFormatChangingPolynomialScaler(
                    kDataTypeI16, 0, 0, 0, {std::begin(kCubic), std::end(kCubic)}, status),
                status);
  std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(raw.data())};
  const std::uint32_t strides[] = {2};
  for (auto _ : state) {
    chain->scale(data.data(), 8, buffers, strides, 0, kSamples, kFormatF64, status);
    benchmark::DoNotOptimize(data.data());
  }
  if (status.isFatal()) state.SkipWithError("the chain failed");
}

/// With `sameBits`, the loop must give the scaler's bits for every sample, or it bounds nothing.
template <void (*loop)(const std::int16_t*, double*, std::size_t, const double*), bool sameBits = false>
void i16CubicLimit(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  auto raw = rawCodes(count);
  std::vector<double> data(count);
  if constexpr (sameBits) {
    std::vector<double> scaled(count);
    tStatus2 status;
    tScaler chain(tScalerFactory::createInputFormatChangingPolynomialScaler(
                      kDataTypeI16, 0, 0, 0, {std::begin(kCubic), std::end(kCubic)}, status),
                  status);
    std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(raw.data())};
    const std::uint32_t strides[] = {2};
    chain->scale(scaled.data(), 8, buffers, strides, 0, count, kFormatF64, status);
    loop(raw.data(), data.data(), count, kCubic);
    if (status.isFatal() || std::memcmp(scaled.data(), data.data(), count * sizeof(double)) != 0)
      return state.SkipWithError("the loop gives other bits than the scaler");
  }
  for (auto _ : state) {
    loop(raw.data(), data.data(), count, kCubic);
    benchmark::DoNotOptimize(data.data());
  }
}

// ---- F64 to I16 output with a limit check

std::vector<double> voltages() {
  std::vector<double> values(kSamples);
  for (std::size_t k = 0; k < kSamples; ++k) values[k] = 9.5 * std::sin(k * 0.001);
  return values;
}

void outputPlain(benchmark::State& state) {
  auto values = voltages();
  std::vector<std::int16_t> raw(kSamples);
  const std::uint32_t dataStride = runTime(8), rawStride = runTime(2);
  const double low = -10.0 - 1e-9, high = 10.0 + 1e-9, m = 3276.7, b = 0.0;
  for (auto _ : state) {
    const auto* from = reinterpret_cast<const std::uint8_t*>(values.data());
    auto* to = reinterpret_cast<std::uint8_t*>(raw.data());
    for (std::uint64_t k = 0; k < kSamples; ++k) {
      double x;
      std::memcpy(&x, from + k * dataStride, sizeof x);
      if (!(x >= low && x <= high)) continue;
      const auto y = static_cast<std::int16_t>(static_cast<std::int64_t>(std::round(x * m + b)));
      std::memcpy(to + k * rawStride, &y, sizeof y);
    }
    benchmark::DoNotOptimize(raw.data());
  }
}

void outputScaler(benchmark::State& state) {
  auto values = voltages();
  std::vector<std::int16_t> raw(kSamples);
  tStatus2 status;
  tScaler chain(tScalerFactory::createOutputLimitVerifyingFormatChangingLinearScaler(
                    kDataTypeI16, 0, 0, 0, -10.0, 10.0, -10.0, 10.0, 3276.7, 0.0, status),
                status);
  std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(raw.data())};
  const std::uint32_t strides[] = {2};
  for (auto _ : state) {
    chain->scale(values.data(), 8, buffers, strides, 0, kSamples, kFormatF64, status);
    benchmark::DoNotOptimize(raw.data());
  }
  if (status.isFatal()) state.SkipWithError("the chain failed");
}

// ---- type K thermocouple, microvolts to degrees Celsius

// The inverse reference function of type K in microvolts, as a user would copy it.
constexpr double kBounds[] = {0.0, 20644.0};
constexpr double kRange0[] = {0.0,
                              2.5173462e-2,
                              -1.1662878e-6,
                              -1.0833638e-9,
                              -8.9773540e-13,
                              -3.7342377e-16,
                              -8.6632643e-20,
                              -1.0450598e-23,
                              -5.1920577e-28};
constexpr double kRange1[] = {0.0,           2.508355e-2,  7.860106e-8,   -2.503131e-10, 8.315270e-14,
                              -1.228034e-17, 9.804036e-22, -4.413030e-26, 1.057734e-30,  -1.052755e-35};
constexpr double kRange2[] = {-1.318058e2,   4.830222e-2,  -1.646031e-6, 5.464731e-11,
                              -9.650715e-16, 8.802193e-21, -3.110810e-26};
const double* const kRanges[] = {kRange0, kRange1, kRange2};
constexpr std::size_t kCounts[] = {9, 10, 7};

std::vector<std::int16_t> thermocoupleCodes() {
  std::vector<std::int16_t> raw(kSamples);
  for (std::size_t k = 0; k < kSamples; ++k)
    raw[k] = static_cast<std::int16_t>(8000 + 2000 * std::sin(k * 1e-4));
  return raw;
}

void thermocouplePlain(benchmark::State& state) {
  auto raw = thermocoupleCodes();
  std::vector<double> data(kSamples);
  const std::uint32_t rawStride = runTime(2), dataStride = runTime(8);
  const double m = 2.0, b = 0.0;  // microvolts per code
  for (auto _ : state) {
    const auto* from = reinterpret_cast<const std::uint8_t*>(raw.data());
    auto* to = reinterpret_cast<std::uint8_t*>(data.data());
    for (std::uint64_t k = 0; k < kSamples; ++k) {
      std::int16_t code;
      std::memcpy(&code, from + k * rawStride, sizeof code);
      const double x = code * m + b;
      std::size_t r = 0;
      while (r < 2 && !(kBounds[r] >= x)) ++r;
      const double y = horner(kRanges[r], kCounts[r], x);
      std::memcpy(to + k * dataStride, &y, sizeof y);
    }
    benchmark::DoNotOptimize(data.data());
  }
}

void thermocoupleScaler(benchmark::State& state) {
  auto raw = thermocoupleCodes();
  std::vector<double> data(kSamples);
  tStatus2 status;
  tScaler chain(
      tScalerFactory::createInputThermocoupleMultiRangePolynomialScaler(
          kThermocoupleK, kVoltageToTemperature,
          tScalerFactory::createInputFormatChangingLinearScaler(kDataTypeI16, 0, 0, 0, 2.0, 0.0, status),
          status),
      status);
  std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(raw.data())};
  const std::uint32_t strides[] = {2};
  for (auto _ : state) {
    chain->scale(data.data(), 8, buffers, strides, 0, kSamples, kFormatF64, status);
    benchmark::DoNotOptimize(data.data());
  }
  if (status.isFatal()) state.SkipWithError("the chain failed");
}

// Three rounds of every benchmark, each limit beside the scaler that it bounds, so that the sides of a
// comparison are taken in turn and a moment of other work on the machine weighs on neither; a comparison
// takes each side's best run.
const bool kRegistered = [] {
  using benchmark::RegisterBenchmark;
  for (int round = 0; round < 3; ++round) {
    RegisterBenchmark("linearLimitWithItsFlags", i16LinearLimit<nBench::nSameFlags::i16Linear>)
        ->Arg(kSamples);
    RegisterBenchmark("linearLimitNative", i16LinearLimit<nBench::nNative::i16Linear>)->Arg(kSamples);
    RegisterBenchmark("i16LinearScaler", i16LinearScaler);
    const std::int64_t all = kSamples * kChannels;
    RegisterBenchmark("linearLimitWithItsFlags", i16LinearLimit<nBench::nSameFlags::i16Linear>)->Arg(all);
    RegisterBenchmark("linearLimitNative", i16LinearLimit<nBench::nNative::i16Linear>)->Arg(all);
    RegisterBenchmark("interleavedLinearStrategy", interleavedLinearStrategy);
    RegisterBenchmark("cubicLimitNative", i16CubicLimit<nBench::nNative::i16Cubic>)->Arg(kSamples);
    RegisterBenchmark("cubicLimitNativeUnfused", i16CubicLimit<nBench::nNativeUnfused::i16Cubic, true>)
        ->Arg(kSamples);
    RegisterBenchmark("i16CubicScaler", i16CubicScaler);
    RegisterBenchmark("cubicLimitNative", i16CubicLimit<nBench::nNative::i16Cubic>)->Arg(all);
    RegisterBenchmark("interleavedCubicStrategy", interleavedCubicStrategy);
    RegisterBenchmark("outputPlain", outputPlain);
    RegisterBenchmark("outputScaler", outputScaler);
    RegisterBenchmark("thermocouplePlain", thermocouplePlain);
    RegisterBenchmark("thermocoupleScaler", thermocoupleScaler);
  }
  return true;
}();

// About a quarter of a second, the least of three runs.
BENCHMARK(i16LinearPlainAgainstScaler)->Iterations(4000)->Repetitions(3)->Unit(benchmark::kMicrosecond);

using nBench::tBound;
using nBench::tComparison;
const tComparison kComparisons[] = {
    {"scalers: I16 linear, one contiguous channel (plain / scaler)", "i16LinearPlainAgainstScaler", "ratio",
     tBound::kAtLeast, 3.0, nBench::tMeasure::kCounter},
    {"scalers: F64 to I16 output with limit check", "outputPlain", "outputScaler", tBound::kAtLeast, 1.0},
    {"scalers: type K thermocouple", "thermocouplePlain", "thermocoupleScaler", tBound::kAtLeast, 1.0},
    {"scalers: I16 linear, 1 channel, share of the limit loop with its flags",
     "linearLimitWithItsFlags/65536", "i16LinearScaler", tBound::kAtLeast, 0.8},
    {"scalers: I16 linear, 1 channel, share of the -O3 -march=native limit loop", "linearLimitNative/65536",
     "i16LinearScaler", tBound::kAtLeast, 0.8},
    {"scalers: I16 linear, 16 interleaved channels, share of the limit with its flags",
     "linearLimitWithItsFlags/1048576", "interleavedLinearStrategy", tBound::kAtLeast, 0.4},
    {"scalers: I16 linear, 16 interleaved channels, share of the -march=native limit",
     "linearLimitNative/1048576", "interleavedLinearStrategy", tBound::kAtLeast, 0.4},
    {"scalers: I16 cubic, 1 channel, share of the native limit loop without fusing",
     "cubicLimitNativeUnfused/65536", "i16CubicScaler", tBound::kAtLeast, 0.8},
    {"scalers: I16 cubic, 1 channel, share of the native loop that fuses (other bits)",
     "cubicLimitNative/65536", "i16CubicScaler", tBound::kNone, 0},
    {"scalers: I16 cubic, 16 interleaved channels, share of the -march=native limit",
     "cubicLimitNative/1048576", "interleavedCubicStrategy", tBound::kAtLeast, 0.4},
};

}  // namespace
