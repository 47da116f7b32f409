#include "qwmsrl/simulated/nSampleGenerator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "qwkvra/attributes/objects.h"
#include "qwkvra/simulatedData.h"
#include "qwkvra/status/general.h"
#include "qwkvra/usages/streamExtras.h"
#include "qwmarlet/raise.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwmsrl/compression/transferSettings.h"

namespace nQWMSRL100::nSampleGenerator {

using nQWKVRF100::raise;

namespace {

constexpr double kChannelOffset = 0.08726646259722222;  // 5 degrees
constexpr double kPhaseStep = 0.006283185307;           // 2π / 1000

/// The measurement types of a pulse-input channel for which a read writes navigation records.
constexpr std::int32_t kNavigationMeasurements[] = {kMeasurementNavigation15986, kMeasurementNavigation15997,
                                                    kMeasurementNavigation15998, kMeasurementNavigation15999,
                                                    kMeasurementNavigation16000, kMeasurementNavigation16001,
                                                    kMeasurementNavigation16003, kMeasurementNavigation16004};

template <class T>
void store(std::uint8_t* at, T value) {
  std::memcpy(at, &value, sizeof value);
}

template <class T>
T load(const std::uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

/// A counter input of one of these measurement types reads navigation records.
bool isCounterOfRecords(std::int32_t measurementType) {
  return measurementType == kMeasurementNavigation15986 || measurementType == kMeasurementNavigation16011;
}

/// The navigation record's layout and contents.
constexpr std::uint32_t kNavigationWordBytes = 4;
constexpr std::uint32_t kNavigationTimeOffset = 24;
constexpr std::uint32_t kNavigationCounterOffset = 32;
constexpr std::uint32_t kNavigationWordStep = 10000;
constexpr std::uint64_t kNanosecondsPerRecord = 1000000000ull;
constexpr std::uint64_t kNavigationFirstTime = 1348068600500000000ull;

/// The word that the sine stores for one channel, from the noise source's result `r`.
std::uint32_t sineWord(const tInputLayout& layout, std::uint64_t channel, std::uint32_t phase,
                       std::uint32_t r) {
  const bool hasRange = channel < layout.rawMinimum.size();
  const double maximum = hasRange && channel < layout.rawMaximum.size() ? layout.rawMaximum[channel] : 0.0;
  const double minimum = hasRange ? layout.rawMinimum[channel] : 0.0;
  const double half = (maximum - minimum) * 0.5;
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
  const std::uint64_t raw = hasRange && minimum < 0.0
                                ? static_cast<std::uint64_t>(static_cast<std::int32_t>(value))
                                : static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
  const std::uint32_t bits = layout.perChannelWidth * 8;
  const bool left =
      layout.justification == kRawSampleLeftJustified && layout.resolution >= 1 && layout.resolution <= bits;
  const std::uint32_t cleared = left ? bits - layout.resolution : 0;
  const std::uint64_t mask = bits == 16 ? 0xFFFFu : 0xFFFFFFFFu;
  return static_cast<std::uint32_t>(raw & mask & ~((std::uint64_t{1} << cleared) - 1));
}

bool signedRange(const tInputLayout& layout, std::uint64_t channel) {
  return channel < layout.rawMinimum.size() && layout.rawMinimum[channel] < 0.0;
}

}  // namespace

std::uint64_t generateSine(std::uint8_t* destination, std::uint64_t count, const tInputLayout& layout,
                           std::uint32_t& phase, tNoise& noise, tStatus2& status) {
  if (status.isFatal()) return 0;
  const std::uint32_t width = layout.perChannelWidth;
  if (width != 2 && width != 4) {
    raise(status, kErrorUnsupported);
    return 0;
  }
  const std::uint64_t channelCount = layout.perSampleWidth / width;
  if (channelCount * count == 0) return 0;
  noise.restart();
  std::uint8_t* at = destination;
  for (std::uint64_t sample = 0; sample < count; ++sample) {
    std::uint8_t* sampleStart = at;
    for (std::uint64_t channel = 0; channel < channelCount; ++channel, at += width) {
      const std::uint32_t word = sineWord(layout, channel, phase, noise.next());
      if (width == 2) {
        store(at, static_cast<std::uint16_t>(word));
      } else {
        store(at, word);
      }
    }
    // Bytes of the sample beyond its whole channels stay as they were.
    at = sampleStart + layout.perSampleWidth;
    if (++phase >= kPhasesPerPeriod) phase = 0;
  }
  return static_cast<std::uint64_t>(at - destination);
}

std::int64_t sineRawValue(const tInputLayout& layout, std::uint32_t channel, std::uint32_t phase,
                          std::uint64_t sampleInRead) {
  const std::uint32_t width = layout.perChannelWidth;
  if (width != 2 && width != 4) return 0;
  const std::uint64_t channelCount = layout.perSampleWidth / width;
  tNoise noise;
  for (std::uint64_t draw = 0; draw < sampleInRead * channelCount + channel; ++draw) noise.next();
  const std::uint32_t word = sineWord(layout, channel, phase % kPhasesPerPeriod, noise.next());
  if (!signedRange(layout, channel)) return word;
  return width == 2 ? std::int64_t{static_cast<std::int16_t>(word)}
                    : std::int64_t{static_cast<std::int32_t>(word)};
}

bool tInputGenerator::read(std::uint8_t* destination, std::uint64_t count, tStatus2& status) {
  const std::uint32_t sampleWidth = _layout.perSampleWidth;
  auto navigation = [&] {
    if (sampleWidth < kNavigationRecordBytes) {
      raise(status, kErrorUnsupported);
      return false;
    }
    if (sampleWidth == kNavigationRecordBytes) {
      generateNavigationSamples(destination, count, _navigationCounter, false, status);
      return true;
    }
    // Several navigation channels: each whole record's place of a sample holds that sample's record.
    if (status.isFatal()) return true;
    for (std::uint64_t sample = 0; sample < count; ++sample, ++_navigationCounter) {
      const tNavigationRecord record = navigationRecord(_navigationCounter);
      std::uint8_t* at = destination + sample * sampleWidth;
      for (std::uint32_t place = 0; place + kNavigationRecordBytes <= sampleWidth;
           place += kNavigationRecordBytes)
        encodeNavigationRecord(record, at + place);
    }
    return true;
  };
  // Counters that count nothing share the frame with counters of records: the records take their 36
  // bytes each, and the counts share what is left equally.
  auto countersBesideRecords = [&](std::uint32_t records) {
    const auto counts = static_cast<std::uint32_t>(_layout.measurementTypes.size()) - records;
    const std::uint32_t recordBytes = records * kNavigationRecordBytes;
    const std::uint32_t countBytes = sampleWidth > recordBytes ? (sampleWidth - recordBytes) / counts : 0;
    if (countBytes == 0 || recordBytes + countBytes * counts != sampleWidth) {
      raise(status, kErrorUnsupported);
      return false;
    }
    if (status.isFatal()) return true;
    std::memset(destination, 0, count * sampleWidth);
    for (std::uint64_t sample = 0; sample < count; ++sample, ++_navigationCounter) {
      const tNavigationRecord record = navigationRecord(_navigationCounter);
      std::uint8_t* at = destination + sample * sampleWidth;
      for (std::int32_t type : _layout.measurementTypes) {
        if (!isCounterOfRecords(type)) {
          at += countBytes;
          continue;
        }
        encodeNavigationRecord(record, at);
        at += kNavigationRecordBytes;
      }
    }
    return true;
  };
  switch (_layout.channelType) {
    case kChannelTypeAnalogInput:
      generateSine(destination, count, _layout, _phase, _noise, status);
      return !status.isFatal();
    case kChannelTypeCounterInput: {
      const auto& types = _layout.measurementTypes;
      const auto records = static_cast<std::uint32_t>(std::ranges::count_if(types, isCounterOfRecords));
      if (records == 0) {
        if (status.isNotFatal()) std::memset(destination, 0, count * sampleWidth);
        return true;
      }
      if (records == types.size()) return navigation();
      return countersBesideRecords(records);
    }
    case kChannelTypeDigitalInput:
    case kChannelTypeDigitalOutput:
      if (status.isFatal()) return true;
      for (std::uint64_t sample = 0; sample < count; ++sample, destination += sampleWidth)
        std::memset(destination, _pattern++, sampleWidth);
      return true;
    case kChannelTypePulseInput: {
      const std::int32_t measurementType =
          _layout.measurementTypes.empty() ? 0 : _layout.measurementTypes.front();
      if (std::ranges::find(kNavigationMeasurements, measurementType) != std::end(kNavigationMeasurements))
        return navigation();
      // The samples still count; the error tells what could not be simulated.
      tStatus2 naming;
      const tAttributeID measurementAttribute =
          nQWKVRA100::nUtilities::getMeasurementTypeAttributeID(kChannelTypePulseInput, naming);
      raise(status, kErrorUnsupported,
            {{kUsageChannelTypeProperty, nQWKVRF100::tEnumProperty(kAttrChannelType, kChannelTypePulseInput)},
             {kUsageMeasurementTypeProperty,
              nQWKVRF100::tEnumProperty(measurementAttribute, measurementType)}});
      return true;
    }
    default:
      return true;
  }
}

void tInputGenerator::seek(std::uint64_t samples) {
  _phase = static_cast<std::uint32_t>(samples % kPhasesPerPeriod);
  _pattern = static_cast<std::uint8_t>(samples);
  _navigationCounter = samples;
}

void generateNavigationSamples(std::uint8_t*& cursor, std::uint64_t count, std::uint64_t& counter,
                               bool advance, tStatus2& status) {
  if (count == 0 || status.isFatal()) return;
  std::uint8_t* at = cursor;
  for (std::uint64_t record = 0; record < count; ++record, ++counter, at += kNavigationRecordBytes)
    encodeNavigationRecord(navigationRecord(counter), at);
  if (advance) cursor = at;
}

tNavigationRecord navigationRecord(std::uint64_t counter) {
  const auto n = static_cast<std::uint32_t>(counter);
  tNavigationRecord record;
  for (std::uint32_t word = 0; word < std::size(record.words); ++word)
    record.words[word] = n + kNavigationWordStep * (word + 1);
  record.time = std::uint64_t{n} * kNanosecondsPerRecord + kNavigationFirstTime;
  record.counter = n;
  return record;
}

void encodeNavigationRecord(const tNavigationRecord& record, std::uint8_t* at) {
  for (std::uint32_t word = 0; word < std::size(record.words); ++word)
    store<std::uint32_t>(at + kNavigationWordBytes * word, record.words[word]);
  store<std::uint64_t>(at + kNavigationTimeOffset, record.time);
  store<std::uint32_t>(at + kNavigationCounterOffset, record.counter);
}

tNavigationRecord decodeNavigationRecord(const std::uint8_t* at) {
  tNavigationRecord record;
  for (std::uint32_t word = 0; word < std::size(record.words); ++word)
    record.words[word] = load<std::uint32_t>(at + kNavigationWordBytes * word);
  record.time = load<std::uint64_t>(at + kNavigationTimeOffset);
  record.counter = load<std::uint32_t>(at + kNavigationCounterOffset);
  return record;
}

bool navigationField(std::int32_t measurementType, tNavigationField& field) {
  // The six words in the order of their measurement types, then the time and the counter.
  constexpr std::int32_t kWordMeasurements[] = {kMeasurementNavigation15997, kMeasurementNavigation15998,
                                                kMeasurementNavigation15999, kMeasurementNavigation16000,
                                                kMeasurementNavigation16001, kMeasurementNavigation16003};
  for (std::uint32_t word = 0; word < std::size(kWordMeasurements); ++word) {
    if (kWordMeasurements[word] != measurementType) continue;
    field = {kNavigationWordBytes * word, kNavigationWordBytes};
    return true;
  }
  if (measurementType == kMeasurementNavigation15986) {
    field = {kNavigationTimeOffset, sizeof(std::uint64_t)};
    return true;
  }
  if (measurementType == kMeasurementNavigation16004) {
    field = {kNavigationCounterOffset, kNavigationWordBytes};
    return true;
  }
  return false;
}

tSSTimeAbsolute samplePeriod(double rate) {
  if (rate == 0.0 || !std::isfinite(1.0 / rate)) return {};
  const double nanoseconds = std::trunc(1.0 / rate * 1000000000.0);
  return tSSTimeAbsolute::fromSeconds(nanoseconds / 1000000000.0);
}

std::uint64_t pace(double rate, std::uint64_t count, const std::atomic<std::uint32_t>& aborted) {
  if (rate == 0.0) return count;
  const double wait = std::trunc(1.0 / rate * static_cast<double>(count) * 1000.0);
  if (!(wait > 0.0)) return count;
  const auto limit = std::chrono::milliseconds(static_cast<std::int64_t>(std::fmin(wait, 9.0e15)));
  const auto start = std::chrono::steady_clock::now();
  while (!aborted.load(std::memory_order_acquire)) {
    if (std::chrono::steady_clock::now() - start > limit) return count;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Cut short: only the samples whose time has come went.
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double passed = std::floor(elapsed * rate);
  return passed < static_cast<double>(count) ? static_cast<std::uint64_t>(passed) : count;
}

}  // namespace nQWMSRL100::nSampleGenerator
