#include "qwmsrl/simulated/nSampleGenerator.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsrl/compression/transferSettings.h"

namespace nQWMSRL100::nSampleGenerator {

using nQWKVRF100::raise;

namespace {

constexpr double kChannelOffset = 0.08726646259722222;  // 5 degrees
constexpr double kPhaseStep = 0.006283185307;           // 2π / 1000
constexpr std::uint32_t kPhasesPerPeriod = 1000;

template <class T>
void store(std::uint8_t* at, T value) {
  std::memcpy(at, &value, sizeof value);
}

}  // namespace

std::uint64_t generateSine(std::uint8_t* destination, std::uint64_t count, const tSineChannels& channels,
                           std::uint32_t& phase, tNoise& noise, tStatus2& status) {
  if (status.isFatal()) return 0;
  const std::uint32_t width = channels.perChannelWidth;
  if (width != 2 && width != 4) {
    raise(status, kErrorUnsupported);
    return 0;
  }
  const std::uint64_t channelCount = channels.perSampleWidth / width;
  if (channelCount * count == 0) return 0;
  const std::vector<double>& maxima = *channels.rawMaximum;
  const std::vector<double>& minima = *channels.rawMinimum;
  const std::uint32_t bits = width * 8;
  const bool left =
      channels.justification == kJustificationLeft && channels.resolution >= 1 && channels.resolution <= bits;
  const std::uint32_t cleared = left ? bits - channels.resolution : 0;
  noise.restart();
  std::uint8_t* at = destination;
  for (std::uint64_t sample = 0; sample < count; ++sample) {
    std::uint8_t* sampleStart = at;
    for (std::uint64_t channel = 0; channel < channelCount; ++channel, at += width) {
      const bool hasRange = channel < minima.size();
      const double maximum = hasRange && channel < maxima.size() ? maxima[channel] : 0.0;
      const double minimum = hasRange ? minima[channel] : 0.0;
      const double half = (maximum - minimum) * 0.5;
      const double r = noise.next();
      const double jitter = r / (32767.0 / (half * 0.03)) - half * 0.03 * 0.5;
      double value =
          std::sin(static_cast<double>(channel) * kChannelOffset + phase * kPhaseStep) * (half * 0.97) +
          (minimum + maximum) * 0.5 + jitter;
      if (value > maximum) {
        value = maximum;
      } else if (value < minimum) {
        value = minimum;
      }
      if (!std::isfinite(value)) value = 0.0;
      std::uint64_t raw = hasRange && minimum < 0.0
                              ? static_cast<std::uint64_t>(static_cast<std::int32_t>(value))
                              : static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
      if (width == 2) {
        auto word = static_cast<std::uint16_t>(raw);
        if (cleared) word = static_cast<std::uint16_t>(word & ~((1u << cleared) - 1));
        store(at, word);
      } else {
        auto word = static_cast<std::uint32_t>(raw);
        if (cleared) word &= static_cast<std::uint32_t>(~((std::uint64_t{1} << cleared) - 1));
        store(at, word);
      }
    }
    // Bytes of the sample beyond its whole channels stay as they were.
    at = sampleStart + channels.perSampleWidth;
    if (++phase >= kPhasesPerPeriod) phase = 0;
  }
  return static_cast<std::uint64_t>(at - destination);
}

void generateNavigationSamples(std::uint8_t*& cursor, std::uint64_t count, std::uint64_t& counter,
                               bool advance, tStatus2& status) {
  if (count == 0 || status.isFatal()) return;
  std::uint8_t* at = cursor;
  for (std::uint64_t record = 0; record < count; ++record, ++counter, at += kNavigationRecordBytes) {
    const auto n = static_cast<std::uint32_t>(counter);
    for (std::uint32_t field = 0; field < 6; ++field)
      store<std::uint32_t>(at + 4 * field, n + 10000 * (field + 1));
    store<std::uint64_t>(at + 24, std::uint64_t{n} * 1000000000ull + 1348068600500000000ull);
    store<std::uint32_t>(at + 32, n);
  }
  if (advance) cursor = at;
}

tSSTimeAbsolute samplePeriod(double rate) {
  if (rate == 0.0 || !std::isfinite(1.0 / rate)) return {};
  const double nanoseconds = std::trunc(1.0 / rate * 1000000000.0);
  return tSSTimeAbsolute::fromSeconds(nanoseconds / 1000000000.0);
}

void pace(double rate, std::uint64_t count, const std::atomic<std::uint32_t>& aborted) {
  if (rate == 0.0) return;
  const double wait = std::trunc(1.0 / rate * static_cast<double>(count) * 1000.0);
  if (!(wait > 0.0)) return;
  const auto limit = std::chrono::milliseconds(static_cast<std::int64_t>(std::fmin(wait, 9.0e15)));
  const auto start = std::chrono::steady_clock::now();
  while (!aborted.load(std::memory_order_acquire)) {
    if (std::chrono::steady_clock::now() - start > limit) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace nQWMSRL100::nSampleGenerator
