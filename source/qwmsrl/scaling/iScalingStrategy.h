#pragma once

/// The face through which a transfer strategy hands each block of raw samples to whoever converts them:
/// the caller's array, the data format the caller wants, the channels to deliver and one scaler chain
/// per channel.

#include <cstdint>
#include <vector>

#include "qwkvra/scalers.h"
#include "qwsdxu/tStatus2.h"
#include "qwsmcu/core/tScaler.h"

namespace nQWMSRL100 {

using nQWSDX100::tStatus2;

class iScalingStrategy {
 public:
  virtual ~iScalingStrategy() = default;
  virtual tScaledDataFormat getScaledDataFormat(tStatus2& status) = 0;
  /// The channels to deliver, in delivery order; indexes into the scaler list. The caller keeps the list.
  virtual void setChannelIDVtr(const std::vector<std::uint32_t>& channelIDs, tStatus2& status) = 0;
  /// One scaler chain per channel ID. The caller keeps the list.
  virtual void setScalerVtr(const std::vector<tScaler>& scalers, tStatus2& status) = 0;
  /// Converts `count` samples of each stream; `rawData[k]` is the first raw sample of block k in this call
  /// and `bytesPerSample[k]` its width. `start` is the first sample's index within the read of
  /// `samplesPerChannel` samples.
  virtual void scale(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
                     const std::vector<std::uint8_t*>& rawData,
                     const std::vector<std::uint32_t>& bytesPerSample, tStatus2& status) = 0;
  /// Ends a read of `requested` samples of which `read` were delivered.
  virtual void endScaling(std::uint64_t requested, std::uint64_t read, tStatus2& status) = 0;
  /// Lets every channel mark the bytes of stream `streamIndex` that it needs (one sample's worth); the OR
  /// of their answers, non-zero when the mask is used.
  virtual std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) = 0;
};

}  // namespace nQWMSRL100
