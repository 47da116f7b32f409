#pragma once

/// Stages that turn time records of a raw stream into times: a GPS receiver's record of day of year,
/// time of day and milliseconds in binary-coded decimal with a tick count below the millisecond; the
/// same seconds counted from the start of the year; and nanoseconds since 1970 as a 64.64 fixed-point
/// time since 1904. None of them can be described to a scale writer.

#include <cstdint>

#include "qwkvra/timeUnits.h"
#include "qwsmcu/core/stages.h"
#include "qwsmcu/core/tAnalogRawBufferScaler.h"

namespace nQWKVRF100::nQWSMCU100 {

using nQWSDX100::tStatus2;

/// Seconds since the start of day 0 of the year, from the GPS record at the channel's offset. Format 2.
class tInputGPSDataFormatChangingScaler : public tAnalogRawBufferScaler<std::uint8_t> {
  QW_CLASS(tInputGPSDataFormatChangingScaler, tAnalogRawBufferScaler<std::uint8_t>)

 public:
  static constexpr double kDefaultTimebaseRate = 2.0e7;

  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  /// A timebase below 1000 ticks per second has no ticks per millisecond and is refused with -50150.
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  /// Marks the 8 bytes of the record.
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override;

  virtual void setTimebaseRate(double ticksPerSecond, tStatus2& status);
  virtual double getTimebaseRate() { return _timebaseRate; }

 private:
  double _timebaseRate = kDefaultTimebaseRate;
};

/// Turns GPS seconds since day 0 into seconds since the start of the year (day 1) and, when enabled,
/// adds a correction of 1.01 s, carrying over the end of the year. Keeps the year between calls.
class tGPSOffsetScaler : public tInPlaceInputStage<nQWMSRL100::tReferenceCountingScaler> {
  QW_CLASS(tGPSOffsetScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  /// Takes the current local year from the system clock.
  tGPSOffsetScaler();

  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;
  /// 0 without an input.
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override;

  void setEnable(std::uint32_t enable) { _enable = enable; }
  std::uint32_t year() const { return _year; }
  std::uint32_t secondsInYear() const { return _secondsInYear; }
  /// For a year other than the clock's.
  void setYear(std::uint32_t year);

  static bool isLeapYear(std::uint32_t year);

 protected:
  void _transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tScaledDataFormat format,
                  tStatus2& status) override;

 private:
  std::uint32_t _secondsInYear = 0;
  std::uint32_t _year = 0;
  std::uint32_t _wrapped = 0;
  std::uint32_t _enable = 0;
};

/// A 64.64 fixed-point time since 1904 (format 13) from a little-endian u64 count of nanoseconds since
/// 1970 at the channel's offset.
class tInputTimestampDataFormatChangingScaler : public nQWMSRL100::tRawBufferScaler<std::uint8_t>,
                                                public nQWMSRL100::tReferenceCountingScaler {
  QW_CLASS(tInputTimestampDataFormatChangingScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;
  /// Format 13 only; any other, or a count of 0, writes nothing and raises nothing.
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  /// Marks the 8 bytes of the record.
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override;

  /// -50256 for an epoch other than 1970.
  virtual void verifyEpoch(nQWSS100::tEpoch epoch, tStatus2& status);
  /// -50256 for a unit other than nanoseconds.
  virtual void verifyTimeUnit(nQWSS100::tTimeUnit timeUnit, tStatus2& status);
};

}  // namespace nQWKVRF100::nQWSMCU100
