/*
 * Decodes 8-byte time records from a raw stream, either packed GPS fields into seconds as doubles
 * or a nanosecond count into a 64.64 fixed-point time. Both raw stages locate their record through
 * the stream helpers, copy it out with memcpy and mark its bytes with the shared markRecord. The
 * GPS offset stage reads no raw data: it rewrites in place seconds counted from day 0, as the GPS
 * stage yields them, and hands mask requests to its input. It alone changes state while
 * converting, so its samples must arrive in time order.
 */
#include "qwsmcu/timing/timeScalers.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "qwkvra/status/general.h"
#include "qwkvra/timeUnits.h"
#include "qwmarlet/raise.h"
#include "qwsmcu/core/kernels.h"

namespace nQWKVRF100::nQWSMCU100 {

QW_DEFINE_CLASS(tInputGPSDataFormatChangingScaler);
QW_DEFINE_CLASS(tGPSOffsetScaler);
QW_DEFINE_CLASS(tInputTimestampDataFormatChangingScaler);

using namespace nQWMSRL100;

namespace {

// Mask value of a byte that a record occupies; the other mask bytes stay as they were.
constexpr std::uint8_t kMarked = 0xFF;
// Two 32-bit words in the GPS record, one 64-bit count in the timestamp record.
constexpr std::uint32_t kRecordBytes = 8;
constexpr std::uint32_t kTicksPerSecondPerMillisecond = 1000;
constexpr std::uint64_t kNanosecondsPerMillisecond = 1'000'000;
constexpr double kNanosecondsPerSecond = 1.0e9;
constexpr double kSecondsPerDay = 86400.0;
constexpr std::uint32_t kSecondsPerWholeDay = 86400;
/// The correction that the enabled offset stage adds.
constexpr double kGPSCorrection = 1.01;

// Gives 1 when the record lies in the requested stream, else 0 with the mask untouched. The mask
// must have room for offset + 8 bytes.
std::uint32_t markRecord(std::uint64_t own, std::uint32_t offset, std::uint32_t streamIndex,
                         std::uint8_t* mask, const tStatus2& status) {
  if (streamIndex != own || status.isFatal()) return 0;
  std::fill_n(mask + offset, kRecordBytes, kMarked);
  return 1;
}

/// The binary-coded decimal field of `digits` digits, four bits each except the highest, which has
/// `topBits`, starting at bit `at`.
std::uint32_t decimal(std::uint32_t word, std::uint32_t at, std::uint32_t digits, std::uint32_t topBits) {
  // Runs from the lowest digit up. The seconds field 101 1001 with 2 digits and 3 top bits gives 9
  // + 5 * 10 = 59.
  std::uint32_t value = 0;
  std::uint32_t weight = 1;
  for (std::uint32_t digit = 0; digit < digits; ++digit) {
    const std::uint32_t bits = digit + 1 == digits ? topBits : 4;
    value += ((word >> at) & ((1u << bits) - 1)) * weight;
    at += bits;
    weight *= 10;
  }
  return value;
}

/// Nanoseconds since 1970 as a 64.64 fixed-point time since 1904: the count, as whole units of a signed
/// 64.64 value, divided by 10^9 on its magnitude with the quotient truncated, then moved by the epoch.
/// A time before 1970 thus lies below it by the truncated quotient of its magnitude.
tSSTimeAbsolute fixedPointSince1904(std::int64_t nanoseconds) {
  // The 128-bit type is needed because the magnitude is shifted up by 64 bits before the division,
  // which keeps all 64 fraction bits.
  constexpr unsigned __int128 kDivisor = 1'000'000'000;
  const bool negative = nanoseconds < 0;
  // Negated as unsigned, since the smallest 64-bit value has no positive signed counterpart.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(nanoseconds) : static_cast<std::uint64_t>(nanoseconds);
  const unsigned __int128 quotient = (static_cast<unsigned __int128>(magnitude) << 64) / kDivisor;
  const unsigned __int128 epoch = static_cast<unsigned __int128>(tSSTimeAbsolute::kSecondsFrom1904To1970)
                                  << 64;
  // For -500,000,000 ns the quotient is 2^63, half a second, so the result is one whole second
  // below the epoch with a fraction of one half. Times before 1904 wrap around, and the cast of
  // the upper half below turns them into negative seconds.
  const unsigned __int128 time = negative ? epoch - quotient : epoch + quotient;
  return {static_cast<std::uint64_t>(time),
          static_cast<std::int64_t>(static_cast<std::uint64_t>(time >> 64))};
}

}  // namespace

// ---- GPS record

bool tInputGPSDataFormatChangingScaler::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2&) {
  return format == kFormatF64;
}

std::uint32_t tInputGPSDataFormatChangingScaler::setMask(std::uint32_t streamIndex, std::uint8_t* mask,
                                                         tStatus2& status) {
  return markRecord(_streamIndex, _offset, streamIndex, mask, status);
}

// Stores the rate unchecked; scale refuses one that is too low.
void tInputGPSDataFormatChangingScaler::setTimebaseRate(double ticksPerSecond, tStatus2& status) {
  if (status.isNotFatal()) _timebaseRate = ticksPerSecond;
}

void tInputGPSDataFormatChangingScaler::scale(void* data, std::uint32_t dataStride,
                                              std::uint8_t* const* streamBuffers,
                                              const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                              std::uint64_t count, tScaledDataFormat format,
                                              tStatus2& status) {
  if (status.isFatal()) return;
  if (format != kFormatF64) return raiseUnsupportedFormatError(format, {kFormatF64}, status);
  // Both steps truncate: the default 2.0e7 gives 20000 and a rate of 1999 gives 1. The zero check
  // below guards the division in the loop.
  const std::uint32_t ticksPerMillisecond =
      nKernels::truncateToInteger<std::uint32_t>(_timebaseRate) / kTicksPerSecondPerMillisecond;
  if (ticksPerMillisecond == 0) return raise(status, kErrorInvalidArgument);

  auto* values = static_cast<std::uint8_t*>(data);
  const std::uint8_t* raw = _firstRawSample(streamBuffers, sampleStrides, firstSample);
  const std::uint32_t rawStride = _rawStride(sampleStrides);
  for (std::uint64_t k = 0; k < count; ++k) {
    std::uint32_t time, fraction;
    std::memcpy(&time, raw + k * rawStride, sizeof time);
    std::memcpy(&fraction, raw + k * rawStride + sizeof time, sizeof fraction);
    // The first word holds seconds in bits 0 to 6, minutes in 7 to 13, hours in 14 to 19 and the
    // day in 20 to 29. The second holds ticks as a plain binary number in its low 20 bits and
    // decimal milliseconds above them.
    const std::uint32_t seconds = decimal(time, 0, 2, 3);
    const std::uint32_t minutes = decimal(time, 7, 2, 3);
    const std::uint32_t hours = decimal(time, 14, 2, 2);
    const std::uint32_t day = decimal(time, 20, 3, 2);
    const std::uint32_t ticks = fraction & 0xFFFFF;
    const std::uint32_t milliseconds = decimal(fraction, 20, 3, 4);
    // Counts from the start of day 0, not from midnight: day 1 at 00:00:10 gives 86410. The
    // largest day the field can hold stays far within 32 bits.
    const std::uint32_t secondsOfDay = ((day * 24 + hours) * 60 + minutes) * 60 + seconds;
    // Whole nanoseconds of the ticks, from the exact quotient rather than a rounded tick length.
    const std::uint64_t nanoseconds =
        std::uint64_t{ticks} * kNanosecondsPerMillisecond / ticksPerMillisecond +
        std::uint64_t{milliseconds} * kNanosecondsPerMillisecond;
    // At 20000 ticks per millisecond, 5000 ticks and 3 ms make 3,250,000 ns, which adds 0.00325 s.
    const double value = static_cast<double>(nanoseconds) / kNanosecondsPerSecond + secondsOfDay;
    std::memcpy(values + k * dataStride, &value, sizeof value);
  }
}

// ---- GPS offset

tGPSOffsetScaler::tGPSOffsetScaler() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The tm year counts from 1900. Going through setYear also sets the length of the year.
  setYear(static_cast<std::uint32_t>(local.tm_year + 1900));
}

bool tGPSOffsetScaler::isLeapYear(std::uint32_t year) {
  return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

void tGPSOffsetScaler::setYear(std::uint32_t year) {
  _year = year;
  // Derived here so that the year and its length never disagree: 31,536,000 s, or 31,622,400 s in
  // a leap year.
  _secondsInYear = (isLeapYear(year) ? 366 : 365) * kSecondsPerWholeDay;
}

bool tGPSOffsetScaler::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2&) {
  return format == kFormatF64 || format == kFormatRawU32;
}

std::uint32_t tGPSOffsetScaler::getScaledDataWidth(tScaledDataFormat format, tStatus2&) const {
  if (format == kFormatF64) return sizeof(double);
  if (format == kFormatRawU32) return sizeof(std::uint32_t);
  return 0;
}

std::uint32_t tGPSOffsetScaler::setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) {
  if (status.isFatal() || !_input) return 0;
  return _input->setMask(streamIndex, mask, status);
}

void tGPSOffsetScaler::_transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count,
                                  tScaledDataFormat format, tStatus2& status) {
  // Values in the raw 32-bit format pass through unchanged, without the day shift or the
  // correction.
  if (status.isFatal() || format != kFormatF64) return;
  for (std::uint64_t k = 0; k < count; ++k) {
    double x;
    std::memcpy(&x, data + k * dataStride, sizeof x);
    x -= kSecondsPerDay;  // day 1 starts the year
    if (_enable) {
      const double year = _secondsInYear;
      // The last 1.01 s of the receiver's year already belong to the next one once corrected. In a
      // 365-day year, 31,535,999.5 lies 0.5 s before the end and becomes 0.51.
      if (x >= year - kGPSCorrection) {
        x = kGPSCorrection - (year - x);
        _wrapped = 1;
      } else {
        x += kGPSCorrection;
        // The year advances only when the input itself has started over, seen as the first value
        // below the threshold after a wrap. Until then the remaining values still need the old
        // year's length. The flag outlives the call, so a turn of the year may fall between two
        // blocks.
        if (_wrapped) {
          setYear(_year + 1);
          _wrapped = 0;
        }
      }
    }
    std::memcpy(data + k * dataStride, &x, sizeof x);
  }
}

// ---- timestamp

bool tInputTimestampDataFormatChangingScaler::isScaledDataFormatSupported(tScaledDataFormat format,
                                                                          tStatus2&) {
  return format == kFormatTimestamp;
}

std::uint32_t tInputTimestampDataFormatChangingScaler::getScaledDataWidth(tScaledDataFormat format,
                                                                          tStatus2&) const {
  return format == kFormatTimestamp ? sizeof(tSSTimeAbsolute) : 0;
}

std::uint32_t tInputTimestampDataFormatChangingScaler::setMask(std::uint32_t streamIndex, std::uint8_t* mask,
                                                               tStatus2& status) {
  return markRecord(_streamIndex, _offset, streamIndex, mask, status);
}

void tInputTimestampDataFormatChangingScaler::scale(void* data, std::uint32_t dataStride,
                                                    std::uint8_t* const* streamBuffers,
                                                    const std::uint32_t* sampleStrides,
                                                    std::uint64_t firstSample, std::uint64_t count,
                                                    tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal() || format != kFormatTimestamp || count == 0) return;
  auto* values = static_cast<std::uint8_t*>(data);
  const std::uint8_t* raw = _firstRawSample(streamBuffers, sampleStrides, firstSample);
  const std::uint32_t rawStride = _rawStride(sampleStrides);
  for (std::uint64_t k = 0; k < count; ++k) {
    std::int64_t nanoseconds;
    std::memcpy(&nanoseconds, raw + k * rawStride, sizeof nanoseconds);
    const tSSTimeAbsolute time = fixedPointSince1904(nanoseconds);
    // The fraction first, then the whole seconds.
    std::uint8_t* element = values + k * dataStride;
    // Copied field by field, so the element needs no alignment and its layout doesn't depend on
    // that of tSSTimeAbsolute.
    std::memcpy(element, &time.fraction, sizeof time.fraction);
    std::memcpy(element + sizeof time.fraction, &time.seconds, sizeof time.seconds);
  }
}

// The conversion has the 1970 epoch built in, so no other can be honoured. An error already in the
// status is kept.
void tInputTimestampDataFormatChangingScaler::verifyEpoch(nQWSS100::tEpoch epoch, tStatus2& status) {
  if (status.isNotFatal() && epoch != kEpoch1970) raise(status, kErrorUnsupported);
}

// Likewise bound to the fixed divisor of 10^9 in fixedPointSince1904.
void tInputTimestampDataFormatChangingScaler::verifyTimeUnit(nQWSS100::tTimeUnit timeUnit, tStatus2& status) {
  if (status.isNotFatal() && timeUnit != kTimeUnitNanosecond) raise(status, kErrorUnsupported);
}

}  // namespace nQWKVRF100::nQWSMCU100
