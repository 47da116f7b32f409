/*
 * Converts counter samples between tick counts in stream buffers and the values callers work with.
 * The pulse-train leaves read or write a pair of 32-bit counts per sample; the output one first
 * turns an element into high and low phases, checks them against limits derived from the tick
 * range and the timebase rate, and only then writes. The other stages work on what their inputs
 * deliver: a bit mask, a quotient of two counts, or a distance per tick. The output leaf's limits
 * must therefore be set before its first scale call, and the period stage's scratch block is
 * shared by all calls on one instance.
 */
#include "qwsmcu/counter/counterScalers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "qwkvra/status/general.h"
#include "qwkvra/status/scalerStages.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwsmcu/core/kernels.h"

namespace nQWKVRF100::nQWSMCU100 {

QW_DEFINE_CLASS(tCounterStatusScaler);
QW_DEFINE_CLASS(tInputCounterPulseTrainUpdateScaler);
QW_DEFINE_CLASS(tOutputCounterPulseTrainUpdateScaler);
QW_DEFINE_CLASS(tSampleClockedPeriodScaler);
QW_DEFINE_CLASS(tPositionEncoderScaler);

using namespace nQWMSRL100;
using nKernels::truncateToInteger;

namespace {

// Every bit of a tick pair's bytes is significant, so each mask byte has all eight bits set.
constexpr std::uint8_t kMarked = 0xFF;

/// Marks the 8 bytes of a tick pair at `offset`; 1 when the stream is the stage's.
std::uint32_t markTickPair(std::uint64_t own, std::uint32_t offset, std::uint32_t streamIndex,
                           std::uint8_t* mask, const tStatus2& status) {
  // For another stream, or after an error, the mask is left as it was. Otherwise it must reach at
  // least 8 bytes beyond the offset.
  if (streamIndex != own || status.isFatal()) return 0;
  std::fill_n(mask + offset, tCounterPulseTrainSample::kBytes, kMarked);
  return 1;
}

}  // namespace

// ---- counter status

bool tCounterStatusScaler::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2&) {
  return format == kFormat64Bit;
}

void tCounterStatusScaler::scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
                                 const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                 std::uint64_t count, tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return;
  // Only 64-bit elements can take the 64-bit mask.
  if (format != kFormat64Bit) return raiseUnsupportedFormatError(format, {kFormat64Bit}, status);
  // Reached only with the 64-bit format, so a refused format leaves the caller's data unchanged.
  tInPlaceInputStage::scale(data, dataStride, streamBuffers, sampleStrides, firstSample, count, format,
                            status);
}

// Masks each 8-byte element in place: 0x1F5 with a mask of 0xFF becomes 0xF5. The stride may
// exceed 8, and the bytes between elements are not touched.
void tCounterStatusScaler::_transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count,
                                      tScaledDataFormat, tStatus2& status) {
  if (status.isFatal()) return;
  for (std::uint64_t k = 0; k < count; ++k) {
    std::uint8_t* element = data + k * dataStride;
    writeRaw(element, readRaw<std::uint64_t>(element) & _mask);
  }
}

tScaleID tCounterStatusScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  if (status.isFatal()) return kNoScale;
  // Asked before anything is described, so an input that cannot be written is reported without a
  // partial description of this stage.
  if (!_isInputWriteable()) {
    writer.reportUnsupportedScale(status);
    return kNoScale;
  }
  // The input is described first because its ID is an argument of this stage's own scale.
  const tScaleID input = _describeInput(writer, status);
  return writer.createCounterStatusScale(_mask, input, status);
}

// ---- pulse-train samples

bool tCounterPulseTrainSample::isPulseTrainFormat(tScaledDataFormat format) {
  return format == kFormatPulseDutyFrequency || format == kFormatPulseHighLowTime ||
         format == kFormatPulseTicks;
}

// The bytes of one element: 16 for the two doubles of duty cycle and frequency or of the two
// times, 8 for two tick counts, and 0 for any format that is not a pulse train.
std::uint32_t tCounterPulseTrainSample::widthOf(tScaledDataFormat format) {
  switch (format) {
    case kFormatPulseDutyFrequency:
    case kFormatPulseHighLowTime:
      return 2 * sizeof(double);
    case kFormatPulseTicks:
      return 2 * sizeof(std::uint32_t);
    default:
      return 0;
  }
}

bool tInputCounterPulseTrainUpdateScaler::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2&) {
  return tCounterPulseTrainSample::isPulseTrainFormat(format);
}

std::uint32_t tInputCounterPulseTrainUpdateScaler::getScaledDataWidth(tScaledDataFormat format,
                                                                      tStatus2&) const {
  return tCounterPulseTrainSample::widthOf(format);
}

// The pair's 8 bytes are marked whether or not the counts are swapped, since swapping only
// exchanges its halves.
std::uint32_t tInputCounterPulseTrainUpdateScaler::setMask(std::uint32_t streamIndex, std::uint8_t* mask,
                                                           tStatus2& status) {
  return markTickPair(_streamIndex, _offset, streamIndex, mask, status);
}

void tInputCounterPulseTrainUpdateScaler::scale(void* data, std::uint32_t dataStride,
                                                std::uint8_t* const* streamBuffers,
                                                const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                                std::uint64_t count, tScaledDataFormat format,
                                                tStatus2& status) {
  if (status.isFatal()) return;
  // Checked before the loop, whose last branch takes whatever is neither ticks nor times to be
  // duty cycle and frequency.
  if (!tCounterPulseTrainSample::isPulseTrainFormat(format))
    return raiseUnsupportedFormatError(
        format, {kFormatPulseDutyFrequency, kFormatPulseHighLowTime, kFormatPulseTicks}, status);
  auto* values = static_cast<std::uint8_t*>(data);
  // The address of the first requested sample; the loop then steps by the raw stride, which is
  // independent of the stride of the caller's elements.
  const std::uint8_t* raw = _firstRawSample(streamBuffers, sampleStrides, firstSample);
  const std::uint32_t rawStride = _rawStride(sampleStrides);
  const double rate = _timebaseRate;
  for (std::uint64_t k = 0; k < count; ++k) {
    const std::uint8_t* sample = raw + k * rawStride;
    std::uint8_t* element = values + k * dataStride;
    std::uint32_t a = readRaw<std::uint32_t>(sample);
    std::uint32_t b = readRaw<std::uint32_t>(sample + sizeof(std::uint32_t));
    // From here on a is the high phase and b the low one, whichever came first in the buffer.
    if (_swap) std::swap(a, b);
    // Ticks are passed on as counts, without the timebase rate.
    if (format == kFormatPulseTicks) {
      writeRaw(element, a);
      writeRaw(element + sizeof(std::uint32_t), b);
    } else if (format == kFormatPulseHighLowTime) {
      // Counts become seconds: at 1000 ticks per second, 250 and 750 give 0.25 and 0.75.
      writeRaw(element, a / rate);
      writeRaw(element + sizeof(double), b / rate);
    } else {
      // The duty cycle is the high share of the period, and the frequency its reciprocal: 250 and
      // 750 ticks at a rate of 1000 give 0.25 and 1.0. If both counts are 0 the period is 0, and
      // the results are NaN and infinity.
      const double high = a / rate;
      const double low = b / rate;
      const double period = high + low;
      writeRaw(element, high / period);
      writeRaw(element + sizeof(double), 1.0 / period);
    }
  }
}

// ---- output pulse train

bool tOutputCounterPulseTrainUpdateScaler::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2&) {
  return tCounterPulseTrainSample::isPulseTrainFormat(format);
}

std::uint32_t tOutputCounterPulseTrainUpdateScaler::getScaledDataWidth(tScaledDataFormat format,
                                                                       tStatus2&) const {
  return tCounterPulseTrainSample::widthOf(format);
}

std::uint32_t tOutputCounterPulseTrainUpdateScaler::setMask(std::uint32_t streamIndex, std::uint8_t* mask,
                                                            tStatus2& status) {
  return markTickPair(_streamIndex, _offset, streamIndex, mask, status);
}

// Stores the limit for one phase and brings the derived limits up to date, so the three setters
// can be called in any order. After an error the old limit stays.
void tOutputCounterPulseTrainUpdateScaler::setMinimumTicks(std::uint32_t ticks, tStatus2& status) {
  if (status.isFatal()) return;
  _minimumTicks = ticks;
  _recomputeLimits(status);
}

void tOutputCounterPulseTrainUpdateScaler::setMaximumTicks(std::uint32_t ticks, tStatus2& status) {
  if (status.isFatal()) return;
  _maximumTicks = ticks;
  _recomputeLimits(status);
}

void tOutputCounterPulseTrainUpdateScaler::setTimebaseRate(double ticksPerSecond, tStatus2& status) {
  if (status.isFatal()) return;
  _timebaseRate = ticksPerSecond;
  _recomputeLimits(status);
}

void tOutputCounterPulseTrainUpdateScaler::_recomputeLimits(tStatus2& status) {
  if (status.isFatal()) return;
  // A phase lasts at least the minimum and at most the maximum ticks; a period is two phases. The times
  // bound one phase each, so they are one phase's ticks: twice them would refuse phases that the counter
  // makes and pass ones that it cannot count.
  const double shortest = _minimumTicks * 2.0;
  // Multiplying by 2.0 makes this a floating-point product, so a maximum near the top of 32 bits
  // does not wrap.
  const double longest = _maximumTicks * 2.0;
  // The limits cross over: the fewest ticks give the highest frequency. At a rate of 1,000,000
  // with 2 to 1000 ticks per phase, frequencies run from 500 to 250,000. A tick limit of 0 would
  // divide by zero, so it leaves its frequency limit as it was.
  if (_minimumTicks != 0) _maximumFrequency = _timebaseRate / shortest;
  if (_maximumTicks != 0) _minimumFrequency = _timebaseRate / longest;
  // The rate divides here, so a rate that is not positive leaves the time limits unchanged. In the
  // example above they become 2 microseconds and 1 millisecond.
  if (_timebaseRate > 0.0) {
    _minimumTime = _minimumTicks / _timebaseRate;
    _maximumTime = _maximumTicks / _timebaseRate;
  }
}

namespace {

/// Whether `value` lies within [low, high]; NaN does not.
bool within(double value, double low, double high) {
  return nQWKVRF100::nQWSMCU100::nKernels::isWithinLimits(value, low, high);
}

// The error carries the value and both limits, so that a caller can show the range that would have
// been accepted. Returning false makes the conversions stop at the first violation.
bool checkRange(double value, double low, double high, tStatusCode code, tStatus2& status) {
  if (within(value, low, high)) return true;
  raise(status, code, {{kUsageOffendingValue, value}, {kUsageLowerLimit, low}, {kUsageUpperLimit, high}});
  return false;
}

bool checkTicks(std::int64_t ticks, std::uint32_t low, std::uint32_t high, tStatusCode code,
                tStatus2& status) {
  // The 32-bit limits widen to 64 bits for this comparison, so a negative count stays negative and
  // is refused instead of turning into a huge unsigned one.
  if (ticks >= low && ticks <= high) return true;
  // A phase converted from a duty cycle and a frequency may need more ticks than 32 bits hold: its low
  // bits would report a count that fits, so that count is reported whole.
  const bool fits = ticks >= 0 && ticks <= std::numeric_limits<std::uint32_t>::max();
  // A count of 5,000,000,000 cut to 32 bits would read 705,032,704, so it is reported as a 64-bit
  // item. A negative count is reported as 0.
  raise(status, code,
        {fits ? nQWKVRF100::tReportItem{kUsageOffendingValue, static_cast<std::uint32_t>(ticks)}
              : nQWKVRF100::tReportItem{kUsageOffendingValue,
                                        static_cast<std::uint64_t>(std::max<std::int64_t>(ticks, 0))},
         {kUsageLowerLimit, low},
         {kUsageUpperLimit, high}});
  return false;
}

/// Ticks of `seconds` at `rate`, halves rounded up, as the counter counts them.
std::int64_t ticksOf(double seconds, double rate) {
  // The 64-bit result lets a phase too long for the counter reach checkTicks with its real length.
  return truncateToInteger<std::int64_t>(seconds * rate + 0.5);
}

}  // namespace

bool tOutputCounterPulseTrainUpdateScaler::_fromDutyAndFrequency(const std::uint8_t* element, tPhases& phases,
                                                                 tStatus2& status) const {
  const double duty = readRaw<double>(element);
  const double frequency = readRaw<double>(element + sizeof(double));
  // The frequency is checked first because the duty cycle's limits depend on it and the period is
  // its reciprocal.
  if (!checkRange(frequency, _minimumFrequency, _maximumFrequency, kErrorPulseFrequencyOutOfRange, status))
    return false;
  // The share that two ticks have in the period, kept free for each phase. At a rate of 1000 and a
  // frequency of 100 a period has 10 ticks, so the duty cycle must lie between 0.2 and 0.8.
  const double shortestDuty = (frequency * 2.0) / _timebaseRate;
  if (!checkRange(duty, shortestDuty, 1.0 - shortestDuty, kErrorPulseDutyCycleOutOfRange, status))
    return false;
  const double period = 1.0 / frequency;
  // Each phase is rounded on its own, so together they can exceed the period. At a rate of 1000, a
  // frequency of 200 and a duty cycle of 0.5, both phases are 2.5 ticks and round to 3, giving 6
  // ticks where the period has 5.
  phases = {ticksOf(duty * period, _timebaseRate), ticksOf((1.0 - duty) * period, _timebaseRate)};
  _fitToPeriod(duty, frequency, phases);
  // Checked last, on the counts as adjusted, because the duty cycle test above does not use the
  // configured tick limits.
  return _ticksFit(phases, status);
}

// Takes surplus ticks off the phases, one per pass, until their sum is the rounded period or
// neither phase can give any more.
void tOutputCounterPulseTrainUpdateScaler::_fitToPeriod(double dutyCycle, double frequency,
                                                        tPhases& phases) const {
  const auto periodTicks =
      static_cast<std::uint64_t>(truncateToInteger<std::int64_t>(_timebaseRate / frequency + 0.5));
  const std::uint64_t sum = static_cast<std::uint64_t>(phases.high + phases.low);
  // Only a surplus is corrected; phases that add up to the period or less stay as they are.
  std::uint64_t excess = sum > periodTicks ? sum - periodTicks : 0;
  // The duty cycle that the whole ticks would give if one phase had all of them.
  const double reference = dutyCycle - (phases.low == 0 ? 1.0 : 0.0);
  double achieved = dutyCycle;
  for (; excess > 0; --excess) {
    const double ticks = static_cast<double>(phases.high + phases.low - 1);
    // The duty cycles that would result if the high phase, or on the next line the low phase, lost
    // the tick. For 3 and 3 ticks these are 2/5 and 3/5.
    const double lessHigh = static_cast<double>(phases.high - 1) / ticks;
    const double lessLow = static_cast<double>(phases.high) / ticks;
    const double highError = std::min(std::fabs(achieved - lessHigh), reference);
    const double lowError = std::min(std::fabs(achieved - lessLow), reference);
    // On a tie the high phase gives up the tick, so 3 and 3 become 2 and 3 when the minimum is 2.
    // It also does so when the low phase is already at the minimum. Neither phase is taken below
    // the minimum.
    if (phases.high > _minimumTicks && (lowError >= highError || phases.low <= _minimumTicks)) {
      --phases.high;
      achieved = lessHigh;
    } else if (phases.low > _minimumTicks) {
      --phases.low;
      achieved = lessLow;
    } else {
      // Both phases are at the minimum, so the remaining surplus stays and the period comes out
      // longer than asked.
      break;
    }
  }
}

bool tOutputCounterPulseTrainUpdateScaler::_fromHighAndLowTime(const std::uint8_t* element, tPhases& phases,
                                                               tStatus2& status) const {
  const double high = readRaw<double>(element);
  const double low = readRaw<double>(element + sizeof(double));
  // Testing the times first refuses NaN and values out of range before they are converted to
  // integers, and names the time, not a tick count, in the error.
  if (!checkRange(high, _minimumTime, _maximumTime, kErrorPulseHighTimeOutOfRange, status)) return false;
  if (!checkRange(low, _minimumTime, _maximumTime, kErrorPulseLowTimeOutOfRange, status)) return false;
  phases = {ticksOf(high, _timebaseRate), ticksOf(low, _timebaseRate)};
  // Rounding happens after the time checks, so the whole counts are held against the tick limits
  // once more.
  return _ticksFit(phases, status);
}

bool tOutputCounterPulseTrainUpdateScaler::_fromTicks(const std::uint8_t* element, tPhases& phases,
                                                      tStatus2& status) const {
  // The counts are taken as they are; no rate or rounding is involved, and only the tick limits
  // apply.
  phases = {readRaw<std::uint32_t>(element), readRaw<std::uint32_t>(element + sizeof(std::uint32_t))};
  return _ticksFit(phases, status);
}

bool tOutputCounterPulseTrainUpdateScaler::_ticksFit(const tPhases& phases, tStatus2& status) const {
  // When both phases are out of range only the high one is reported, because the low one is then
  // not examined.
  return checkTicks(phases.high, _minimumTicks, _maximumTicks, kErrorPulseHighTicksOutOfRange, status) &&
         checkTicks(phases.low, _minimumTicks, _maximumTicks, kErrorPulseLowTicksOutOfRange, status);
}

// Undoes what scale does to a pair, then applies the same tick limits. It starts at the first
// sample of the buffers and returns false at the first pair that does not fit.
bool tOutputCounterPulseTrainUpdateScaler::verifyRaw(std::uint8_t* const* streamBuffers,
                                                     const std::uint32_t* sampleStrides, std::uint64_t count,
                                                     tStatus2& status) {
  if (status.isFatal()) return false;
  const std::uint8_t* raw = _firstRawSample(streamBuffers, sampleStrides, 0);
  const std::uint32_t rawStride = _rawStride(sampleStrides);
  for (std::uint64_t k = 0; k < count; ++k) {
    const std::uint8_t* sample = raw + k * rawStride;
    std::uint32_t high = readRaw<std::uint32_t>(sample);
    std::uint32_t low = readRaw<std::uint32_t>(sample + sizeof(std::uint32_t));
    // Both phases have the same limits, so the swap decides only which of them an error names.
    if (_swap) std::swap(high, low);
    // The counter counts one tick more on each phase than a decrementing device is given.
    const std::int64_t extra = _decrement ? 1 : 0;
    // The sum is formed in 64 bits, so a raw count of 4,294,967,295 plus one becomes 4,294,967,296
    // and is refused, not wrapped to 0. With decrement, a raw count of 1 is checked as 2.
    if (!_ticksFit({high + extra, low + extra}, status)) return false;
  }
  return true;
}

void tOutputCounterPulseTrainUpdateScaler::scale(void* data, std::uint32_t dataStride,
                                                 std::uint8_t* const* streamBuffers,
                                                 const std::uint32_t* sampleStrides,
                                                 std::uint64_t firstSample, std::uint64_t count,
                                                 tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return;
  // The conversion is chosen once for the whole run, so an unsupported format is refused before
  // any sample is written.
  bool (tOutputCounterPulseTrainUpdateScaler::*convert)(const std::uint8_t*, tPhases&, tStatus2&) const =
      nullptr;
  switch (format) {
    case kFormatPulseDutyFrequency:
      convert = &tOutputCounterPulseTrainUpdateScaler::_fromDutyAndFrequency;
      break;
    case kFormatPulseHighLowTime:
      convert = &tOutputCounterPulseTrainUpdateScaler::_fromHighAndLowTime;
      break;
    case kFormatPulseTicks:
      convert = &tOutputCounterPulseTrainUpdateScaler::_fromTicks;
      break;
    default:
      return raiseUnsupportedFormatError(
          format, {kFormatPulseDutyFrequency, kFormatPulseHighLowTime, kFormatPulseTicks}, status);
  }
  const auto* values = static_cast<const std::uint8_t*>(data);
  std::uint8_t* raw = _firstRawSample(streamBuffers, sampleStrides, firstSample);
  const std::uint32_t rawStride = _rawStride(sampleStrides);
  for (std::uint64_t k = 0; k < count; ++k) {
    tPhases phases{};
    // The first element that fails ends the run: earlier samples are already written, while this
    // one and those after it keep their old contents.
    if (!(this->*convert)(values + k * dataStride, phases, status)) return;
    // No bits are lost, since each conversion succeeds only when both phases lie within 32-bit
    // limits.
    auto high = static_cast<std::uint32_t>(phases.high);
    auto low = static_cast<std::uint32_t>(phases.low);
    // High 10 and low 5, with both decrement and swap set, are written as 4 and then 9. verifyRaw
    // reverses these two steps, so a change here needs one there.
    if (_decrement) --high, --low;
    if (_swap) std::swap(high, low);
    std::uint8_t* sample = raw + k * rawStride;
    writeRaw(sample, high);
    writeRaw(sample + sizeof(std::uint32_t), low);
  }
}

// ---- sample-clocked period

bool tSampleClockedPeriodScaler::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2&) {
  return format == kFormatF64 || format == kFormatRawU32;
}

std::uint32_t tSampleClockedPeriodScaler::getScaledDataWidth(tScaledDataFormat format,
                                                             tStatus2& status) const {
  if (format == kFormatF64) return sizeof(double);
  if (format == kFormatRawU32) return sizeof(std::uint32_t);
  // Any other format is an error here, and the width of 0 must not be used as a stride.
  raise(status, kErrorInvalidArgument);
  return 0;
}

std::uint32_t tSampleClockedPeriodScaler::setMask(std::uint32_t, std::uint8_t*, tStatus2&) { return 0; }

// Input 0 is the divisor of the quotient and input 1 the dividend; scale and writeScale rely on
// these positions.
void tSampleClockedPeriodScaler::setFirstInputScaler(iScaler* input, tStatus2& status) {
  if (status.isNotFatal()) setInput(0, input);
}

void tSampleClockedPeriodScaler::setSecondInputScaler(iScaler* input, tStatus2& status) {
  if (status.isNotFatal()) setInput(1, input);
}

void tSampleClockedPeriodScaler::scale(void* data, std::uint32_t dataStride,
                                       std::uint8_t* const* streamBuffers, const std::uint32_t* sampleStrides,
                                       std::uint64_t firstSample, std::uint64_t count,
                                       tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal() || !_haveInputs(status)) return;
  iScaler& first = *_inputs[0];
  iScaler& second = *_inputs[1];
  auto* values = static_cast<std::uint8_t*>(data);
  // The second count lies 4 bytes after the first, both in a caller's element and in a scratch
  // pair.
  constexpr std::uint32_t kSecondCount = sizeof(std::uint32_t);
  // An 8-byte element has room for exactly two 32-bit counts, so this format needs no scratch
  // memory and runs over all samples in one pass.
  if (format == kFormatF64) {
    // Both counts go into the element's own bytes, which the quotient then replaces.
    first.scale(values, dataStride, streamBuffers, sampleStrides, firstSample, count, kFormatRawU32, status);
    second.scale(values + kSecondCount, dataStride, streamBuffers, sampleStrides, firstSample, count,
                 kFormatRawU32, status);
    // One test covers both inputs; without it, counts that were never delivered would be divided.
    if (status.isFatal()) return;
    for (std::uint64_t k = 0; k < count; ++k) {
      std::uint8_t* element = values + k * dataStride;
      // Both counts are read before the quotient is written, because it covers the same 8 bytes.
      std::uint32_t ticks = readRaw<std::uint32_t>(element);
      std::uint32_t periods = readRaw<std::uint32_t>(element + kSecondCount);
      // A divisor of 0 yields 0.0, not infinity or NaN. Otherwise 4 and 1000 give 250.0.
      if (ticks == 0) ticks = 1, periods = 0;
      writeRaw(element, static_cast<double>(periods) / static_cast<double>(ticks));
    }
    return;
  }
  if (format != kFormatRawU32) return;
  // A 4-byte element cannot hold both counts, so here they pass through the stage's own scratch
  // pairs, a block at a time. The block belongs to the instance, so two calls on it must not
  // overlap.
  auto* scratch = reinterpret_cast<std::uint8_t*>(_scratch.data());
  for (std::uint64_t done = 0; done < count;) {
    // The last block takes what is left, so the scratch array is never asked for more than
    // kStageBlockSize pairs.
    const std::uint64_t n = std::min(count - done, kStageBlockSize);
    first.scale(scratch, sizeof(tCountPair), streamBuffers, sampleStrides, firstSample + done, n,
                kFormatRawU32, status);
    second.scale(scratch + kSecondCount, sizeof(tCountPair), streamBuffers, sampleStrides, firstSample + done,
                 n, kFormatRawU32, status);
    if (status.isFatal()) return;
    for (std::uint64_t k = 0; k < n; ++k) {
      const tCountPair pair = _scratch[k];
      // The quotient is cut to a whole number, so 7 divided by 2 gives 3, and a divisor of 0 gives
      // 0. Doubles hold 32-bit counts exactly.
      const std::uint32_t quotient =
          pair.first == 0 ? 0
                          : truncateToInteger<std::uint32_t>(static_cast<double>(pair.second) / pair.first);
      // Scratch is indexed within the block, the caller's data from the start of the run.
      writeRaw(values + (done + k) * dataStride, quotient);
    }
    done += n;
  }
}

tScaleID tSampleClockedPeriodScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  if (status.isFatal()) return kNoScale;
  // The helper supplies the IDs of both inputs; they are passed on in input order, divisor first.
  return _describeWith(writer, status, [&](const std::array<tScaleID, 2>& inputs) {
    return writer.createSampleClockedPeriodScale(inputs[0], inputs[1], status);
  });
}

// ---- position encoder

bool tPositionEncoderScaler::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2&) {
  return format == kFormatF64 || format == kFormatRawU32;
}

std::uint32_t tPositionEncoderScaler::getScaledDataWidth(tScaledDataFormat format, tStatus2&) const {
  if (format == kFormatF64) return sizeof(double);
  if (format == kFormatRawU32) return sizeof(std::uint32_t);
  // Unlike the period stage, an unsupported format yields 0 here without an error.
  return 0;
}

std::uint32_t tPositionEncoderScaler::setMask(std::uint32_t streamIndex, std::uint8_t* mask,
                                              tStatus2& status) {
  // The stage has no bytes of its own in the stream, so the question goes to its input; without
  // one nothing is marked.
  if (status.isFatal() || !_input) return 0;
  return _input->setMask(streamIndex, mask, status);
}

void tPositionEncoderScaler::_transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count,
                                        tScaledDataFormat format, tStatus2& status) {
  // Raw 32-bit counts stay as the input delivered them; only floating-point values become
  // distances.
  if (status.isFatal() || format != kFormatF64) return;
  for (std::uint64_t k = 0; k < count; ++k) {
    std::uint8_t* element = data + k * dataStride;
    // The cast to a signed whole number drops any fraction and keeps the direction: with 0.5 per
    // tick, 12.0 becomes 6.0 and -3.0 becomes -1.5.
    const std::int32_t ticks = truncateToInteger<std::int32_t>(readRaw<double>(element));
    writeRaw(element, static_cast<double>(ticks) * _distancePerTick);
  }
}

tScaleID tPositionEncoderScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  if (status.isFatal()) return kNoScale;
  if (!_isInputWriteable()) {
    writer.reportUnsupportedScale(status);
    return kNoScale;
  }
  // Described before this stage, which refers to its input by the ID returned here.
  const tScaleID input = _describeInput(writer, status);
  return writer.createPositionEncoderScale(_distancePerTick, input, status);
}

}  // namespace nQWKVRF100::nQWSMCU100
