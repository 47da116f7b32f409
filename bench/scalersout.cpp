/*
 * Times the conversion of 65536 doubles to limited 16-bit samples in two ways: a hand-written loop
 * and a scaler from the library's factory. Both take the same input and fill a buffer made before
 * the timed loop, so allocation stays out of the figures. The comparison at the end finds the two
 * by their registered names and wants the loop's time over the scaler's to be at least 1, a scaler
 * no slower than the loop.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "qwsmcu/core/iScaler.h"
#include "qwsmcu/core/tScalerFactory.h"
#include "support/comparison.h"

namespace {

using namespace nQWMSRL100;

constexpr std::uint64_t kSamples = 65536;
// With these limits the result fits 16 bits: 10 gives 32767.25, rounded to 32767, and -10 gives
// -32766.75, rounded to -32767.
constexpr double kSlope = 3276.7, kIntercept = 0.25;
constexpr double kMinimum = -10.0, kMaximum = 10.0;

std::vector<double> volts() {
  std::vector<double> values(kSamples);
  // The amplitude of 9.5 stays inside the limits, so both sides check each value but clamp none.
  for (std::uint64_t k = 0; k < kSamples; ++k) values[k] = 9.5 * std::sin(double(k) * 0.001);
  return values;
}

/// What a user would write: one value at a time, strides known only at run time.
void plainOutputLoop(const std::uint8_t* data, std::uint32_t dataStride, std::uint8_t* raw,
                     std::uint32_t rawStride, std::uint64_t count) {
  for (std::uint64_t k = 0; k < count; ++k) {
    double x;
    std::memcpy(&x, data + k * dataStride, sizeof x);
    if (x < kMinimum) x = kMinimum;
    if (x > kMaximum) x = kMaximum;
    const double y = x * kSlope + kIntercept;
    // The cast drops the fraction, so half is added away from zero first: 1.0 gives 3276.95, then
    // 3277.45, then 3277.
    const auto sample = static_cast<std::int16_t>(static_cast<std::int32_t>(y < 0 ? y - 0.5 : y + 0.5));
    std::memcpy(raw + k * rawStride, &sample, sizeof sample);
  }
}

void outputPlainF64ToI16(benchmark::State& state) {
  const std::vector<double> values = volts();
  std::vector<std::int16_t> raw(kSamples);
  // Volatile keeps the compiler from building the loop for two known strides.
  volatile std::uint32_t dataStride = sizeof(double), rawStride = sizeof(std::int16_t);
  for (auto _ : state) {
    plainOutputLoop(reinterpret_cast<const std::uint8_t*>(values.data()), dataStride,
                    reinterpret_cast<std::uint8_t*>(raw.data()), rawStride, kSamples);
    benchmark::DoNotOptimize(raw.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(outputPlainF64ToI16);

void outputScalerF64ToI16(benchmark::State& state) {
  std::vector<double> values = volts();
  std::vector<std::int16_t> raw(kSamples);
  tStatus2 status;
  iScaler* scaler = tScalerFactory::createOutputLimitVerifyingFormatChangingLinearScaler(
      kDataTypeI16, 0, 0, 0, kMinimum, kMaximum, kMinimum, kMaximum, kSlope, kIntercept, status);
  scaler->addReference();
  std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(raw.data())};
  const std::uint32_t strides[] = {sizeof(std::int16_t)};
  for (auto _ : state) {
    scaler->scale(values.data(), sizeof(double), buffers, strides, 0, kSamples, kFormatF64, status);
    benchmark::DoNotOptimize(raw.data());
    benchmark::ClobberMemory();
  }
  if (status.code != 0) state.SkipWithError("the scaler failed");
  scaler->removeReference();
}
BENCHMARK(outputScalerF64ToI16);

const nBench::tComparison kOutput("F64 to I16 output with limit check, against a plain loop",
                                  "outputPlainF64ToI16", "outputScalerF64ToI16", nBench::tBound::kAtLeast,
                                  1.0);

}  // namespace
