/*
 * Makes the counter and time stages, all in the same way: allocate, return null if that failed,
 * then hand over the parameters. Setters that take the status can leave an error in it, and the
 * stage is returned all the same, so callers have to look at both the pointer and the status.
 * Inputs are handed over only after a successful allocation, which is why a null result leaves
 * them with the caller.
 */
#include "qwsmcu/core/allocation.h"
#include "qwsmcu/core/tScalerFactory.h"
#include "qwsmcu/counter/counterScalers.h"
#include "qwsmcu/timing/timeScalers.h"

namespace nQWMSRL100 {

using namespace nQWKVRF100::nQWSMCU100;

iScaler* tScalerFactory::createCounterStatusScaler(std::uint64_t mask, iScaler* input, tStatus2& status) {
  auto* stage = newScaler<tCounterStatusScaler>(status);
  // Returning before setInputScaler leaves the input untouched, still owned by the caller.
  if (!stage) return nullptr;
  stage->setMaskValue(mask);
  stage->setInputScaler(input, status);
  return stage;
}

// The data type of the pulse-train stages is the counter's, and says nothing about the tick pair.
iScaler* tScalerFactory::createInputCounterPulseTrainUpdateScaler(tDataType, std::uint32_t streamIndex,
                                                                  std::uint32_t offset, double timebaseRate,
                                                                  std::uint32_t swap, tStatus2& status) {
  auto* stage = newScaler<tInputCounterPulseTrainUpdateScaler>(status);
  if (!stage) return nullptr;
  stage->setStreamIndex(streamIndex);
  stage->setOffset(offset);
  stage->setTimebaseRate(timebaseRate);
  // Kept as an integer; the stage only tests it for zero.
  stage->setSwap(swap);
  return stage;
}

iScaler* tScalerFactory::createOutputCounterPulseTrainUpdateScaler(
    tDataType, std::uint32_t streamIndex, std::uint32_t offset, std::uint32_t minimumTicks,
    std::uint32_t maximumTicks, double timebaseRate, std::uint32_t decrement, std::uint32_t swap,
    tStatus2& status) {
  auto* stage = newScaler<tOutputCounterPulseTrainUpdateScaler>(status);
  if (!stage) return nullptr;
  stage->setStreamIndex(streamIndex);
  stage->setOffset(offset);
  // This setter and the two after it each recompute the frequency and time limits from what is set
  // so far, so the limits are complete only after the timebase rate. An error left by one makes
  // the following ones do nothing.
  stage->setMinimumTicks(minimumTicks, status);
  stage->setMaximumTicks(maximumTicks, status);
  stage->setTimebaseRate(timebaseRate, status);
  stage->setDecrement(decrement);
  stage->setSwap(swap);
  return stage;
}

iScaler* tScalerFactory::createSampleClockedPeriodScaler(iScaler* first, iScaler* second, tStatus2& status) {
  auto* stage = newScaler<tSampleClockedPeriodScaler>(status);
  if (!stage) return nullptr;
  // The first input supplies the divisor and the second the dividend, so these two calls must not
  // trade inputs.
  stage->setFirstInputScaler(first, status);
  stage->setSecondInputScaler(second, status);
  return stage;
}

iScaler* tScalerFactory::createPositionEncoderScaler(double distancePerTick, iScaler* input,
                                                     tStatus2& status) {
  auto* stage = newScaler<tPositionEncoderScaler>(status);
  if (!stage) return nullptr;
  stage->setInputScaler(input, status);
  // Needs no status: the factor is only stored, and is applied when samples are scaled.
  stage->setDistancePerTick(distancePerTick);
  return stage;
}

iScaler* tScalerFactory::createInputGPSDataFormatChangingScaler(std::uint32_t streamIndex,
                                                                std::uint32_t offset, double timebaseRate,
                                                                tStatus2& status) {
  auto* stage = newScaler<tInputGPSDataFormatChangingScaler>(status);
  if (!stage) return nullptr;
  stage->setStreamIndex(streamIndex);
  stage->setOffset(offset);
  // A problem with the rate would show in the status, not in the returned pointer.
  stage->setTimebaseRate(timebaseRate, status);
  return stage;
}

iScaler* tScalerFactory::createGPSOffsetScaler(std::uint32_t enable, iScaler* input, tStatus2& status) {
  auto* stage = newScaler<tGPSOffsetScaler>(status);
  if (!stage) return nullptr;
  stage->setInputScaler(input, status);
  stage->setEnable(enable);
  return stage;
}

// The epoch and time unit are not checked: the stage reads nanoseconds since 1970 whatever they say, and
// the data specification's own defaults name other units.
iScaler* tScalerFactory::createInputTimestampDataFormatChangingScaler(std::uint32_t streamIndex,
                                                                      std::uint32_t offset, nQWSS100::tEpoch,
                                                                      nQWSS100::tTimeUnit, tStatus2& status) {
  auto* stage = newScaler<tInputTimestampDataFormatChangingScaler>(status);
  if (!stage) return nullptr;
  stage->setStreamIndex(streamIndex);
  stage->setOffset(offset);
  // The caller has no say in the type: timestamps are read as 64-bit unsigned samples.
  stage->setDataType(kDataTypeU64);
  return stage;
}

}  // namespace nQWMSRL100
