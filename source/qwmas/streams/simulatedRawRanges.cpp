/*
 * Works out the highest and lowest raw value of each channel on a simulated device and writes both
 * lists into the stream records' terminals. A channel's range comes from a fixed swing, from its
 * scaler, or from its resolution in bits, tried in that order. The sample width, resolution,
 * onboard memory and justification settings are taken from the first channel alone and given to
 * the records alike.
 */
#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/streams/tStreamTerminalCollector.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/interfaces/capabilities.h"

namespace nQWMAS100 {

using nQWMEL200::iAttribute;
using nQWMEL200::tAttribute;

namespace {

/// A rosette strain gage channel of the simulated device swings over ±5 V whatever its range.
constexpr double kFixedSwing = 5.0;
// The range 0 to 255 is used when a channel has limits but its resolution is absent or cannot be
// read.
constexpr double kByteMaximum = 255.0;
constexpr std::uint32_t kToRawForMaximum = 2;
constexpr std::uint32_t kToRawForMinimum = 0;
constexpr std::uint32_t kScalerSelector = 1;
constexpr std::uint32_t kBitsPerWord = 32;

template <class T>
tAttribute<T>* typed(nQWMEL200::iChannelExpert& channel, tAttributeID id) {
  // The lookup's error is dropped: an attribute that the channel lacks shows as null, which the
  // callers test for.
  tStatus2 own;
  return nQWOBK100::classCast<tAttribute<T>>(channel.getAttribute(id, own));
}

// Runs the retrieval strategy first, so the value is up to date. The pointer leads into the
// attribute itself and is not null even after a failed retrieval, so callers check the status as
// well.
template <class T>
const T* current(tAttribute<T>* attribute, tStatus2& status) {
  if (!attribute) return nullptr;
  if (attribute->getRetrievalStrategy()) attribute->_invokeRetrievalStrategy(status);
  return &attribute->getCoercedValue();
}

struct tRawRange {
  bool known = false;
  double maximum = 0;
  double minimum = 0;
};

tRawRange rawRangeOf(nQWMEL200::iChannelExpert& channel, tStatus2& status) {
  if (auto* type = typed<std::int32_t>(channel, kAttrMeasurementType1685);
      type && type->getUserDesiredValue() == kMeasurementRosetteStrainGage)
    return {true, kFixedSwing, -kFixedSwing};
  auto* maximum = typed<double>(channel, kAttrRangeMaximum);
  auto* minimum = typed<double>(channel, kAttrRangeMinimum);
  // Without both limits the range stays unknown, and the caller decides whether the channel needs
  // a placeholder.
  if (!maximum || !minimum) return {};
  nQWOBK100::tLongStatus ignored = 0;
  // A separate status, because a channel without a scaler is no error and goes on to the
  // resolution.
  tStatus2 query;
  auto* scaler = nQWOBK100::classCast<nQWMEL200::iChannelExpertScaler>(
      channel.queryInterface(nQWMEL200::iChannelExpertScaler::staticGetClass(ignored), query));
  if (scaler) {
    std::uint32_t swapped = 0, unused = 0;
    const double high = scaler->convertValue(maximum->getUserDesiredValue(), kToRawForMaximum,
                                             kScalerSelector, kScalerSelector, &swapped, status);
    const double low = scaler->convertValue(minimum->getUserDesiredValue(), kToRawForMinimum, kScalerSelector,
                                            kScalerSelector, &unused, status);
    if (status.isFatal()) return {true, 0, 0};
    // A scale may turn the order round: if the maximum converts to 100 and the minimum to 900 with
    // `swapped` set, the result is maximum 900 and minimum 100.
    return swapped ? tRawRange{true, low, high} : tRawRange{true, high, low};
  }
  auto* resolution = typed<double>(channel, kAttrResolution);
  const double* lower = current(minimum, status);
  const double* bits = current(resolution, status);
  if (status.isFatal() || !bits) return {true, kByteMaximum, 0.0};
  // 16 bits give a shift of 16 and 32 bits a shift of 0. The remainder turns the 32 that 0 bits
  // would give into 0, for shifting a 32-bit value by 32 is undefined.
  const std::uint32_t shift = (kBitsPerWord - static_cast<std::uint32_t>(*bits)) % kBitsPerWord;
  // The sign of the lower limit picks the coding: at 16 bits, 0 to 65535 when it is not negative,
  // else -32768 to 32767.
  if (*lower >= 0) return {true, static_cast<double>(0xFFFFFFFFu >> shift), 0.0};
  const double high = static_cast<double>(0x7FFFFFFFu >> shift);
  return {true, high, -high - 1};
}

}  // namespace

void fillSimulatedRawRanges(tStreamTerminalCollector& collector, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<double> maxima, minima;
  try {
    // A channel without a range holds its place with 0 and 0 when a later channel has one, so that
    // ranges stay matched to channels by position.
    std::size_t pending = 0;
    for (nQWMEL200::iChannelExpert* channel : collector.getChannelExperts()) {
      if (!channel) continue;
      tStatus2 own;
      const tRawRange range = rawRangeOf(*channel, status);
      if (!range.known) {
        ++pending;
        continue;
      }
      // If only the second of three channels has a range, up to 10, the maxima become 0 and 10.
      // Channels without a range at the end get no entry, and null channels take no place.
      maxima.insert(maxima.end(), pending, 0.0);
      minima.insert(minima.end(), pending, 0.0);
      pending = 0;
      maxima.push_back(range.maximum);
      minima.push_back(range.minimum);
    }
  } catch (const std::bad_alloc&) {
    return nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
  if (collector.getChannelExperts().empty() || !collector.getChannelExperts().front()) return;
  nQWMEL200::iChannelExpert& first = *collector.getChannelExperts().front();
  for (tStreamRecord& record : collector.getStreamRecords()) {
    if (status.isFatal()) break;
    nQWMSEL200::tExtendedTerminal& extended = record.extendedTerminal;
    extended.setAIRawValueMaxVtr(maxima, status);
    extended.setAIRawValueMinVtr(minima, status);
    // The attribute counts bits and the terminal bytes: 16 >> 3 gives 2.
    if (const std::uint32_t* width = current(typed<std::uint32_t>(first, kAttrRawSampleSize), status);
        width && status.isNotFatal())
      extended.setAIPerChannelRawDataWidthInBytes(*width >> 3);
    if (auto* resolution = typed<double>(first, kAttrResolution))
      extended.setADCResolutionInBits(static_cast<std::uint32_t>(resolution->getUserDesiredValue()));
    // A failure to read this setting stays out of the caller's status and does not end the loop.
    tStatus2 own;
    if (const std::uint32_t* onboard = current(typed<std::uint32_t>(first, kAttrUseOnlyOnboardMemory), own))
      extended.setUseOnlyOnboardMemory(*onboard);
    if (const std::int32_t* justification =
            current(typed<std::int32_t>(first, kAttrRawSampleJustification), status);
        justification && status.isNotFatal())
      extended.setAIRawSampJustification(static_cast<std::uint32_t>(*justification));
  }
}

}  // namespace nQWMAS100
