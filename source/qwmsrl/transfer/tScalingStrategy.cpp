/*
 * Scales blocks of raw samples into a caller's array, one contiguous block per channel, and checks
 * beforehand that the scalers suit that array. The channel list is set first, then the scalers,
 * whose checks walk that list, and then the destination. Each call to scale writes one stretch of
 * every channel's block and records the layout, which endScaling uses to close the gaps after a
 * short read. The channel and scaler vectors are held by pointer and not copied.
 */
#include "qwmsrl/transfer/tScalingStrategy.h"

#include <cstring>
#include <type_traits>

#include "qwkvra/status/measurementUtilities.h"
#include "qwkvra/status/streamBuffers.h"
#include "qwkvra/usages/scalers.h"
#include "qwkvra/usages/streamBuffers.h"
#include "qwmarlet/raise.h"
#include "qwsmcu/core/kernels.h"

namespace nQWMSRL100 {

using nQWKVRF100::raise;

void tScalingStrategy::setChannelIDVtr(const std::vector<std::uint32_t>& channelIDs, tStatus2& status) {
  if (_expectedChannelCount != kAny && channelIDs.size() != _expectedChannelCount) {
    raise(status, kErrorChannelCountMismatch,
          {{kUsageChannelsGiven, static_cast<std::uint32_t>(channelIDs.size())},
           {kUsageChannelsExpected, _expectedChannelCount}});
  }
  _channelIDs = &channelIDs;
}

// Goes from a position in the channel list to the channel ID there, and uses that ID as an index
// into the scalers. With IDs {2, 0}, position 0 yields scaler 2. A missing list, an index out of
// range or an empty handle yields null, which callers must test for.
iScaler* tScalingStrategy::_scalerAt(std::size_t position) const {
  if (!_channelIDs || !_scalers || position >= _channelIDs->size()) return nullptr;
  const std::uint32_t id = (*_channelIDs)[position];
  return id < _scalers->size() ? (*_scalers)[id].get() : nullptr;
}

void tScalingStrategy::setScalerVtr(const std::vector<tScaler>& scalers, tStatus2& status) {
  const std::size_t channels = _channelIDs ? _channelIDs->size() : 0;
  const std::vector<tScaler>* previous = _scalers;
  // The new vector has to be in place before the checks, since _scalerAt reads it through this
  // member. A count mismatch puts the previous one back; a width mismatch raises an error but
  // keeps the new one.
  _scalers = &scalers;
  if (_requiredWidths) {
    if (channels != _requiredWidths->size()) {
      raise(status, kErrorChannelCountMismatch,
            {{kUsageChannelsGiven, static_cast<std::uint32_t>(channels)},
             {kUsageChannelsExpected, static_cast<std::uint32_t>(_requiredWidths->size())}});
      _scalers = previous;
      return;
    }
    for (std::size_t i = 0; i < channels; ++i) {
      const std::uint32_t required = (*_requiredWidths)[i];
      if (required == kAny) continue;
      iScaler* scaler = _scalerAt(i);
      // A channel without a scaler counts as width 0. It therefore fails a required width other
      // than 0, yet passes the maximum check further down.
      const std::uint32_t width = scaler ? scaler->getScaledDataWidth(_format, status) : 0;
      if (width != required)
        raise(status, kErrorScaledWidthMismatch,
              {{kUsageScaledWidth, width}, {kUsageRequiredWidth, required}});
    }
  }
  if (_maximumScaledWidth != kAny) {
    for (std::size_t i = 0; i < channels; ++i) {
      iScaler* scaler = _scalerAt(i);
      const std::uint32_t width = scaler ? scaler->getScaledDataWidth(_format, status) : 0;
      if (width > _maximumScaledWidth)
        raise(status, kErrorScaledWidthMismatch,
              {{kUsageScaledWidth, width},
               {kUsageRequiredWidth, _maximumScaledWidth},
               {kUsageRequestedScaledFormat,
                nQWKVRF100::tEnumProperty(kScaledFormatReportProperty,
                                          tAnalogScaler::getFormatReportValue(_format))}});
    }
  }
}

// Combines the bits returned by the scalers with OR. Without a channel list every scaler present
// is asked; with one, only the listed channels are, and an ID listed twice is asked twice.
std::uint32_t tScalingStrategy::setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) {
  if (status.isFatal() || !_scalers) return 0;
  std::uint32_t marked = 0;
  if (!_channelIDs) {
    for (const tScaler& handle : *_scalers)
      if (handle) marked |= handle->setMask(streamIndex, mask, status);
    return marked;
  }
  for (std::size_t i = 0; i < _channelIDs->size(); ++i)
    if (iScaler* scaler = _scalerAt(i)) marked |= scaler->setMask(streamIndex, mask, status);
  return marked;
}

std::uint32_t tScalingStrategy::_getMaximumScaledDataWidth(tStatus2& status) const {
  std::uint32_t widest = 0;
  const std::size_t channels = _channelIDs ? _channelIDs->size() : 0;
  for (std::size_t i = 0; i < channels; ++i) {
    if (iScaler* scaler = _scalerAt(i)) {
      const std::uint32_t width = scaler->getScaledDataWidth(_format, status);
      if (width > widest) widest = width;
    }
  }
  return widest;
}

// Gives all channels the same element size, so that block offsets can be computed by
// multiplication. From format 16 up that is the widest listed scaler: widths of 2 and 4 bytes give
// 4 for both.
template <class T>
std::uint32_t tNoninterleavedInputScalingStrategy<T>::_elementWidth(tStatus2& status) const {
  return static_cast<std::int32_t>(_format) < 16 ? sizeof(T) : _getMaximumScaledDataWidth(status);
}

template <class T>
void tNoninterleavedInputScalingStrategy<T>::scale(std::uint64_t samplesPerChannel, std::uint64_t start,
                                                   std::uint64_t count,
                                                   const std::vector<std::uint8_t*>& rawData,
                                                   const std::vector<std::uint32_t>& bytesPerSample,
                                                   tStatus2& status) {
  if (status.isFatal() || !_channelIDs) return;
  if (!_destination) {
    if (count) raise(status, kErrorNullPointer);
    return;
  }
  // Recorded for endScaling, which must know the spacing really used and not just the number of
  // samples requested.
  _laidOutFor = samplesPerChannel;
  const std::uint64_t width = _elementWidth(status);
  if constexpr (std::is_same_v<T, double>) {
    // A few samples gain nothing from the one pass: the channels' own loops take them quicker.
    constexpr std::uint64_t kFewestForOnePass = 32;
    // The one-pass route computes its addresses with sizeof(double), so it may be taken only when
    // the elements are doubles of exactly that width.
    if (_format == kFormatF64 && width == sizeof(double) && _channelIDs->size() > 1 &&
        count >= kFewestForOnePass)
      return _scaleInOnePass(samplesPerChannel, start, count, rawData, bytesPerSample, status);
  }
  for (std::size_t k = 0; k < _channelIDs->size(); ++k) {
    iScaler* scaler = _scalerAt(k);
    if (!scaler) continue;
    // The offset skips k whole channel blocks and then the samples already written. With width 8,
    // 1000 samples per channel and start 200, channel 2 begins at byte 8 * (2 * 1000 + 200) =
    // 17600. A channel without a scaler keeps its place in the array, but nothing is written
    // there.
    scaler->scale(_destination + width * (k * samplesPerChannel + start), static_cast<std::uint32_t>(width),
                  rawData.data(), bytesPerSample.data(), 0, count, _format, status);
  }
}

template <class T>
void tNoninterleavedInputScalingStrategy<T>::_scaleInOnePass(std::uint64_t samplesPerChannel,
                                                             std::uint64_t start, std::uint64_t count,
                                                             const std::vector<std::uint8_t*>& rawData,
                                                             const std::vector<std::uint32_t>& bytesPerSample,
                                                             tStatus2& status) {
  // The leaves go in one pass over the frames; the other chains one by one, in channel order. A leaf
  // changes no status, so a leaf is left out exactly where a chain before it failed, as one by one.
  constexpr std::size_t kPassWidth = 32;
  nQWKVRF100::nQWSMCU100::nKernels::tInterleavedChannel pass[kPassWidth];
  std::size_t inPass = 0;
  for (std::size_t k = 0; k < _channelIDs->size() && status.isNotFatal(); ++k) {
    iScaler* scaler = _scalerAt(k);
    if (!scaler) continue;
    std::uint8_t* data = _destination + sizeof(double) * (k * samplesPerChannel + start);
    // A true result means the slot has been filled for the shared pass; on false the slot is
    // reused and the chain scales itself at once. The pass must be flushed when full, or the next
    // description would land beyond the array. Forty leaves, for example, run as 32 and then 8.
    if (scaler->describeInterleavedChannel(rawData.data(), bytesPerSample.data(), 0, data, pass[inPass])) {
      if (++inPass < kPassWidth) continue;
      nQWKVRF100::nQWSMCU100::nKernels::readInterleaved(pass, inPass, count);
      inPass = 0;
      continue;
    }
    scaler->scale(data, sizeof(double), rawData.data(), bytesPerSample.data(), 0, count, _format, status);
  }
  // This also runs when the loop stopped on a fatal status, so the leaves collected before the
  // failing chain still get their data.
  if (inPass) nQWKVRF100::nQWSMCU100::nKernels::readInterleaved(pass, inPass, count);
}

template <class T>
void tNoninterleavedInputScalingStrategy<T>::endScaling(std::uint64_t requested, std::uint64_t read,
                                                        tStatus2& status) {
  // The blocks lie as the blocks of this read were laid out, which may be fewer samples than were asked
  // for when the read was bounded.
  const std::uint64_t laidOut = _laidOutFor ? _laidOutFor : requested;
  // Cleared before any early return, so the next read cannot pick up the spacing of this one.
  _laidOutFor = 0;
  const std::size_t channels = _channelIDs ? _channelIDs->size() : 0;
  // Nothing has to move when the blocks are full or there is only one channel, because no gap lies
  // between blocks.
  if (read == 0 || read >= laidOut || channels < 2 || !_destination) return;
  const std::uint64_t width = _elementWidth(status);
  // Block 0 is already in place. Going upward is safe for the data, as block k moves to a lower
  // address and ends before block k + 1 begins. With 1000 laid out and 900 read, block 1 moves
  // from elements 1000-1899 to 900-1799; these ranges overlap, hence memmove.
  for (std::size_t k = 1; k < channels; ++k)
    std::memmove(_destination + width * k * read, _destination + width * k * laidOut, width * read);
}

// These are the element types the header promises as extern; the template bodies are visible only
// here.
template class tNoninterleavedInputScalingStrategy<std::int32_t>;
template class tNoninterleavedInputScalingStrategy<double>;

}  // namespace nQWMSRL100
