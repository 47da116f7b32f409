#pragma once

/// The synthetic raw data of simulated devices, and the pacing that makes a clocked simulated transfer
/// take as long as its samples would at the sample rate.

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "qwkvra/classReaderNumbers.h"
#include "qwmsrl/compression/transferSettings.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSRL100::nSampleGenerator {

using nQWSDX100::tStatus2;

/// Samples of one period of the sine.
inline constexpr std::uint32_t kPhasesPerPeriod = 1000;

/// Bytes of one navigation record.
inline constexpr std::uint32_t kNavigationRecordBytes = 36;

/// A noise source of its own: results 0 to 32767, the same sequence after every restart.
class tNoise {
 public:
  static constexpr std::uint32_t kMaximum = 32767;
  void restart() { _state = 1; }
  std::uint32_t next() {
    _state = _state * 1103515245u + 12345u;
    return (_state / 65536u) % 32768u;
  }

 private:
  std::uint32_t _state = 1;
};

/// What a simulated input writes: the layout of its samples, what kind of channel they come from and
/// each channel's raw range. A channel without a raw minimum entry reads 0.
struct tInputLayout {
  std::uint32_t perSampleWidth = 0;
  std::uint32_t perChannelWidth = 0;
  std::uint32_t resolution = 0;
  std::uint32_t justification = kRawSampleRightJustified;
  std::int32_t channelType = kChannelTypeAnalogInput;
  /// The measurement type of each channel, in the order of their places in a sample; empty when the
  /// channel type has none.
  std::vector<std::int32_t> measurementTypes;
  std::vector<double> rawMaximum;
  std::vector<double> rawMinimum;
};

/// Writes `count` samples of a sine per channel at 97 % of its half range around the middle of its range,
/// 1000 samples per period continuing at `phase`, 5 degrees later per channel, plus noise of ±1.5 % of
/// the half range from `noise` (restarted here). A per-channel width other than 2 or 4 gives -50256 and
/// writes nothing. Returns the bytes written, never more than count × per-sample width.
std::uint64_t generateSine(std::uint8_t* destination, std::uint64_t count, const tInputLayout& layout,
                           std::uint32_t& phase, tNoise& noise, tStatus2& status);

/// The raw integer that the sine stores for `channel` at `phase` as sample `sampleInRead` of a read (the
/// noise restarts with each read): signed when the channel's raw minimum is below 0, else unsigned, at
/// the per-channel width, justified. What a reader of the stream finds there.
std::int64_t sineRawValue(const tInputLayout& layout, std::uint32_t channel, std::uint32_t phase,
                          std::uint64_t sampleInRead);

/// The generator of a simulated input: fills each read by channel type with the noisy sine, navigation
/// records, the byte pattern (every byte of a sample the pattern counter, which then steps) or zeros; a
/// counter's place holds a record when it measures navigation records, else a count of 0. Its
/// counters run on from read to read and across changes of layout. Not thread-safe.
class tInputGenerator {
 public:
  /// The counters keep running.
  void setLayout(tInputLayout layout) { _layout = std::move(layout); }
  const tInputLayout& getLayout() const { return _layout; }
  /// One read of `count` samples: the noise restarts. False, with nothing written, when the widths cannot
  /// hold what the channel type writes. A pulse channel of a type without navigation records writes
  /// nothing and reports -50256, yet the read counts.
  bool read(std::uint8_t* destination, std::uint64_t count, tStatus2& status);
  /// Sets the counters to where they stand after `samples` samples of this layout's channel type.
  void seek(std::uint64_t samples);

 private:
  tInputLayout _layout;
  std::uint32_t _phase = 0;
  std::uint8_t _pattern = 0;
  std::uint64_t _navigationCounter = 0;
  tNoise _noise;
};

/// Samples of one read of the kernel-side producer. It produces its stream in whole reads of this size,
/// which does not divide the sine's period, so a sample's noise and phase follow from its place in the
/// stream and a gap or a repeat of any length short of 16000 samples shows.
inline constexpr std::uint64_t kProducedReadSamples = 128;

/// The raw integer of sample `sample` of `channel` in a stream that the producer made from its start.
inline std::int64_t producedRawValue(const tInputLayout& layout, std::uint64_t sample,
                                     std::uint32_t channel) {
  return sineRawValue(layout, channel, static_cast<std::uint32_t>(sample % kPhasesPerPeriod),
                      sample % kProducedReadSamples);
}

/// Writes `count` records of 36 bytes from `cursor` on with the running `counter`; with `advance` the
/// cursor moves past them.
void generateNavigationSamples(std::uint8_t*& cursor, std::uint64_t count, std::uint64_t& counter,
                               bool advance, tStatus2& status);

/// One navigation record: six words that run 10000 apart from n + 10000, a time in nanoseconds since 1970
/// that advances one second per record, and n itself (n taken modulo 2^32). Stored little-endian: the
/// words at bytes 0 to 23, the time at 24 to 31, n at 32 to 35.
struct tNavigationRecord {
  std::uint32_t words[6] = {};
  std::uint64_t time = 0;
  std::uint32_t counter = 0;
  bool operator==(const tNavigationRecord&) const = default;
};

/// The record that the running counter `n` gives.
tNavigationRecord navigationRecord(std::uint64_t n);
void encodeNavigationRecord(const tNavigationRecord& record, std::uint8_t* at);
tNavigationRecord decodeNavigationRecord(const std::uint8_t* at);

/// Where a navigation measurement's value lies in a record: its byte offset and width (4, or 8 for the
/// time). False for a measurement type that no field holds.
struct tNavigationField {
  std::uint32_t offset = 0;
  std::uint32_t bytes = 0;
};
bool navigationField(std::int32_t measurementType, tNavigationField& field);

/// The sample period of a rate: 1 ÷ rate in whole nanoseconds, as fixed-point seconds; 0 for a rate of 0.
tSSTimeAbsolute samplePeriod(double rate);

/// Waits for as long as `count` samples take at `rate`, polling `aborted` once per millisecond; returns
/// at once for a rate of 0 or once `aborted` is set. The samples whose time has passed: `count`, or fewer
/// when `aborted` ended the wait.
std::uint64_t pace(double rate, std::uint64_t count, const std::atomic<std::uint32_t>& aborted);

}  // namespace nQWMSRL100::nSampleGenerator
