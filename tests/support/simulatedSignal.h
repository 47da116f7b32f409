#pragma once

/// What the simulated device's kernel-side producer delivers, computed from the generator: the volts
/// of each sample of a voltage channel of 16 bits, and the place where a run of read samples departs
/// from it.

#include <cstdint>
#include <vector>

#include "qwmsrl/simulated/nSampleGenerator.h"

namespace testsupport {

/// The raw layout of `channels` voltage channels of 16 bits on one terminal of the simulated device.
inline nQWMSRL100::nSampleGenerator::tInputLayout voltageLayout(std::uint32_t channels) {
  nQWMSRL100::nSampleGenerator::tInputLayout layout;
  layout.perSampleWidth = 2 * channels;
  layout.perChannelWidth = 2;
  layout.resolution = 16;
  layout.rawMaximum.assign(channels, 32767.0);
  layout.rawMinimum.assign(channels, -32768.0);
  return layout;
}

/// Volts of sample `sample` of `channel` (of `channels` on the terminal) over a range of low to high.
inline double producedVolts(std::uint64_t sample, std::uint32_t channel, std::uint32_t channels,
                            double low = -10.0, double high = 10.0) {
  const auto raw = nQWMSRL100::nSampleGenerator::producedRawValue(voltageLayout(channels), sample, channel);
  return static_cast<double>(raw) * (high - low) / 65536.0 + (high + low) / 2;
}

/// What a producer of one channel of 32 bits over a raw range of 0 to 2^31 - 1 makes from sample
/// `first` on.
inline std::vector<std::uint32_t> producedWordsFrom(std::uint64_t first, std::size_t count) {
  nQWMSRL100::nSampleGenerator::tInputLayout layout;
  layout.perSampleWidth = layout.perChannelWidth = 4;
  layout.rawMaximum = {2147483647.0};
  layout.rawMinimum = {0.0};
  std::vector<std::uint32_t> values(count);
  for (std::size_t i = 0; i < count; ++i)
    values[i] =
        static_cast<std::uint32_t>(nQWMSRL100::nSampleGenerator::producedRawValue(layout, first + i, 0));
  return values;
}

/// The index of the first value of `values` that is not the produced signal from `first` on; the size of
/// `values` when all are.
inline std::size_t firstDeparture(const std::vector<double>& values, std::uint64_t first,
                                  std::uint32_t channel, std::uint32_t channels, double tolerance = 1e-9) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double expected = producedVolts(first + i, channel, channels);
    if (values[i] > expected + tolerance || values[i] < expected - tolerance) return i;
  }
  return values.size();
}

}  // namespace testsupport
