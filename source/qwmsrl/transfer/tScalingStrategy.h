#pragma once

/// Scaling strategies: what a transfer strategy hands each block of raw samples to. A strategy knows the
/// caller's array, the format wanted, the channels to deliver and one scaler chain per channel, and
/// calls each channel's scaler on the block. It refers to the caller's channel-ID and scaler vectors, which
/// the caller keeps alive and unchanged while the strategy is used. One read at a time.

#include <cstdint>
#include <vector>

#include "qwmsrl/scaling/iScalingStrategy.h"
#include "qwsdxu/tStatus2.h"
#include "qwsmcu/core/iScaler.h"
#include "qwsmcu/core/tScaler.h"

namespace nQWMSRL100 {

/// The common base: width checks on the channel list and the scalers. Client libraries derive their own.
class tScalingStrategy : public iScalingStrategy {
 public:
  static constexpr std::uint32_t kAny = 0xFFFFFFFF;

  tScaledDataFormat getScaledDataFormat(tStatus2&) override { return _format; }
  /// -200464 when an expected count is set and differs; the list is taken in any case.
  void setChannelIDVtr(const std::vector<std::uint32_t>& channelIDs, tStatus2& status) override;
  /// -200464 or -200463 when the scalers do not fit the required or largest widths; set the channel list
  /// first.
  void setScalerVtr(const std::vector<tScaler>& scalers, tStatus2& status) override;
  void endScaling(std::uint64_t, std::uint64_t, tStatus2&) override {}
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override;

 protected:
  explicit tScalingStrategy(tScaledDataFormat format) : _format(format) {}

  /// 0 for an empty channel list, else the widest value of the listed channels' scalers.
  std::uint32_t _getMaximumScaledDataWidth(tStatus2& status) const;
  iScaler* _scalerAt(std::size_t position) const;

  tScaledDataFormat _format;
  std::uint32_t _expectedChannelCount = kAny;
  std::uint32_t _maximumScaledWidth = kAny;
  const std::vector<std::uint32_t>* _requiredWidths = nullptr;
  const std::vector<tScaler>* _scalers = nullptr;
  const std::vector<std::uint32_t>* _channelIDs = nullptr;
};

/// Delivers each channel as one block of samplesPerChannel elements of T, channel after channel.
template <class T>
class tNoninterleavedInputScalingStrategy : public tScalingStrategy {
 public:
  /// An element of T holds one value of a format below 16, so a channel whose values of that format are
  /// wider is refused by setScalerVtr (-200463) before anything is read.
  explicit tNoninterleavedInputScalingStrategy(tScaledDataFormat format) : tScalingStrategy(format) {
    if (static_cast<std::int32_t>(format) < 16) _maximumScaledWidth = sizeof(T);
  }

  /// The caller's array; set before reading. Without one, a block of samples is refused with -200604.
  void setDestination(void* destination) { _destination = static_cast<std::uint8_t*>(destination); }

  void scale(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
             const std::vector<std::uint8_t*>& rawData, const std::vector<std::uint32_t>& bytesPerSample,
             tStatus2& status) override;
  /// After a short read, moves the channel blocks together so that they follow one another for `read`
  /// elements each. The blocks lie as the read's blocks were laid out (`requested` when it laid out none).
  void endScaling(std::uint64_t requested, std::uint64_t read, tStatus2& status) override;

 private:
  std::uint32_t _elementWidth(tStatus2& status) const;
  /// Doubles of several channels: the input leaves among them in one pass over the frames.
  void _scaleInOnePass(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
                       const std::vector<std::uint8_t*>& rawData,
                       const std::vector<std::uint32_t>& bytesPerSample, tStatus2& status);

  std::uint8_t* _destination = nullptr;
  /// The samples per channel that the current read's blocks are laid out for; 0 before its first block.
  std::uint64_t _laidOutFor = 0;
};

extern template class tNoninterleavedInputScalingStrategy<std::int32_t>;
extern template class tNoninterleavedInputScalingStrategy<double>;

}  // namespace nQWMSRL100
