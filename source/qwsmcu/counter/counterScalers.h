#pragma once

/// The stages of counter channels: a status word masked, a pulse train read as or written from a pair of
/// timebase tick counts (high phase, then low phase, unless swapped), a period measured against a sample
/// clock as the quotient of two counts, and an encoder's tick count turned into a position.

#include <array>
#include <cstdint>

#include "qwsmcu/core/stages.h"
#include "qwsmcu/core/tAnalogRawBufferScaler.h"

namespace nQWKVRF100::nQWSMCU100 {

using nQWMSRL100::iScaler;
using nQWSDX100::tStatus2;

/// ANDs the 64-bit values of its input with a mask. Format 14 only.
class tCounterStatusScaler : public tInPlaceInputStage<nQWMSRL100::tAnalogScaler>, public iWriteableScale {
  QW_CLASS(tCounterStatusScaler, nQWMSRL100::tAnalogScaler)

 public:
  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  /// Any format but 14 is refused with -200525 before the input is asked.
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

  void setMaskValue(std::uint64_t mask) { _mask = mask; }

 protected:
  void _transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tScaledDataFormat format,
                  tStatus2& status) override;

 private:
  std::uint64_t _mask = 0;
};

/// The place of a pulse-train sample in the stream: two little-endian u32 tick counts at the offset.
class tCounterPulseTrainSample {
 public:
  static constexpr std::uint32_t kBytes = 8;
  /// True for the pulse-train formats 8, 9 and 10.
  static bool isPulseTrainFormat(tScaledDataFormat format);
  /// 16 for 8 and 9, 8 for 10, else 0.
  static std::uint32_t widthOf(tScaledDataFormat format);
};

/// Reads tick pairs as duty cycle and frequency (8), high and low time (9) or the ticks themselves (10).
class tInputCounterPulseTrainUpdateScaler : public tAnalogRawBufferScaler<std::uint8_t> {
  QW_CLASS(tInputCounterPulseTrainUpdateScaler, tAnalogRawBufferScaler<std::uint8_t>)

 public:
  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  /// Marks the 8 bytes of the tick pair.
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override;

  void setTimebaseRate(double ticksPerSecond) { _timebaseRate = ticksPerSecond; }
  void setSwap(std::uint32_t swap) { _swap = swap; }

 private:
  double _timebaseRate = 0.0;
  std::uint32_t _swap = 0;
};

/// Writes tick pairs from duty cycle and frequency (8), high and low time (9) or ticks (10), checked
/// against the counter's limits. The first value out of range is reported, and neither its sample nor any
/// later one is written.
class tOutputCounterPulseTrainUpdateScaler : public tAnalogRawBufferScaler<std::uint8_t> {
  QW_CLASS(tOutputCounterPulseTrainUpdateScaler, tAnalogRawBufferScaler<std::uint8_t>)

 public:
  static constexpr std::uint32_t kDefaultMinimumTicks = 1;
  static constexpr std::uint32_t kDefaultMaximumTicks = 0x1000000;

  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override;

  /// Each of the three recomputes the frequency and time limits.
  void setMinimumTicks(std::uint32_t ticks, tStatus2& status);
  void setMaximumTicks(std::uint32_t ticks, tStatus2& status);
  void setTimebaseRate(double ticksPerSecond, tStatus2& status);
  void setDecrement(std::uint32_t decrement) { _decrement = decrement; }
  void setSwap(std::uint32_t swap) { _swap = swap; }

  double minimumFrequency() const { return _minimumFrequency; }
  double maximumFrequency() const { return _maximumFrequency; }
  /// Whether each of `count` raw samples, as a raw write hands them to the device, holds phases that the
  /// counter can count; raises as a write of ticks does for the first that does not.
  bool verifyRaw(std::uint8_t* const* streamBuffers, const std::uint32_t* sampleStrides, std::uint64_t count,
                 tStatus2& status);

 private:
  struct tPhases {
    std::int64_t high;
    std::int64_t low;
  };
  void _recomputeLimits(tStatus2& status);
  /// The tick pair of one sample, or false after raising.
  bool _fromDutyAndFrequency(const std::uint8_t* element, tPhases& phases, tStatus2& status) const;
  bool _fromHighAndLowTime(const std::uint8_t* element, tPhases& phases, tStatus2& status) const;
  bool _fromTicks(const std::uint8_t* element, tPhases& phases, tStatus2& status) const;
  /// The counts of a converted pair against the tick limits; false after raising.
  bool _ticksFit(const tPhases& phases, tStatus2& status) const;
  /// Takes ticks off until the phases fit the period of `frequency`.
  void _fitToPeriod(double dutyCycle, double frequency, tPhases& phases) const;

  std::uint32_t _minimumTicks = kDefaultMinimumTicks;
  std::uint32_t _maximumTicks = kDefaultMaximumTicks;
  double _timebaseRate = 0.0;
  double _maximumFrequency = 0.0;
  double _minimumFrequency = 0.0;
  double _minimumTime = 0.0;
  double _maximumTime = 0.0;
  std::uint32_t _decrement = 0;
  std::uint32_t _swap = 0;
};

/// The second input's counts divided by the first input's, sample by sample: a period measured in ticks
/// of a sample clock. A first count of 0 gives 0.
class tSampleClockedPeriodScaler : public tCombiningStage<nQWMSRL100::tReferenceCountingScaler, 2>,
                                   public iWriteableScale {
  QW_CLASS(tSampleClockedPeriodScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  /// 8 for 2, 4 for 7; any other format is refused with -50150.
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  /// Marks nothing.
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

  virtual void setFirstInputScaler(iScaler* input, tStatus2& status);
  virtual void setSecondInputScaler(iScaler* input, tStatus2& status);
  virtual iScaler* getFirstInputScaler() { return getInput(0); }
  virtual iScaler* getSecondInputScaler() { return getInput(1); }

 private:
  struct tCountPair {
    std::uint32_t first;
    std::uint32_t second;
  };
  std::array<tCountPair, kStageBlockSize> _scratch{};
};

/// An encoder's tick count times the distance per tick, for format 2; format 7 passes as it came.
class tPositionEncoderScaler : public tInPlaceInputStage<nQWMSRL100::tReferenceCountingScaler>,
                               public iWriteableScale {
  QW_CLASS(tPositionEncoderScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;
  /// 0 without an input.
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

  void setDistancePerTick(double distance) { _distancePerTick = distance; }

 protected:
  void _transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tScaledDataFormat format,
                  tStatus2& status) override;

 private:
  double _distancePerTick = 0.0;
};

}  // namespace nQWKVRF100::nQWSMCU100
