#pragma once

/// The synthetic raw data of simulated devices, and the pacing that makes a clocked simulated transfer
/// take as long as its samples would at the sample rate.

#include <atomic>
#include <cstdint>
#include <vector>

#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSRL100::nSampleGenerator {

using nQWSDX100::tStatus2;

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

/// What the noisy sine of one read needs.
struct tSineChannels {
  std::uint32_t perSampleWidth = 0;
  std::uint32_t perChannelWidth = 0;
  std::uint32_t resolution = 0;
  std::uint32_t justification = 0;
  const std::vector<double>* rawMaximum = nullptr;
  const std::vector<double>* rawMinimum = nullptr;
};

/// Writes `count` samples of a sine per channel at 97 % of its half range around the middle of its range,
/// 1000 samples per period continuing at `phase`, 5 degrees later per channel, plus noise of ±1.5 % of
/// the half range from `noise` (restarted here). A per-channel width other than 2 or 4 gives -50256 and
/// writes nothing. Returns the bytes written, never more than count × per-sample width.
std::uint64_t generateSine(std::uint8_t* destination, std::uint64_t count, const tSineChannels& channels,
                           std::uint32_t& phase, tNoise& noise, tStatus2& status);

/// Writes `count` records of 36 bytes from `cursor` on with the running `counter`; with `advance` the
/// cursor moves past them.
void generateNavigationSamples(std::uint8_t*& cursor, std::uint64_t count, std::uint64_t& counter,
                               bool advance, tStatus2& status);

/// The sample period of a rate: 1 ÷ rate in whole nanoseconds, as fixed-point seconds; 0 for a rate of 0.
tSSTimeAbsolute samplePeriod(double rate);

/// Waits for as long as `count` samples take at `rate`, polling `aborted` once per millisecond; returns
/// at once for a rate of 0 or once `aborted` is set.
void pace(double rate, std::uint64_t count, const std::atomic<std::uint32_t>& aborted);

}  // namespace nQWMSRL100::nSampleGenerator
