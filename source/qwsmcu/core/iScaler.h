#pragma once

/// The scaler interface and its bases. A scaler converts one channel's samples between the raw buffers
/// of a stream and the values that a client reads or writes; scalers are chained, each stage owning the
/// stage below it. Scalers have no locks and their reference counts are plain integers: one chain is used
/// by one thread at a time.

#include <cstdint>
#include <initializer_list>
#include <span>

#include "qwkvra/scalers.h"
#include "qwobku/interfaces.h"
#include "qwsdxu/tStatus2.h"
#include "qwsmcu/core/tDataType.h"

namespace nQWKVRF100::nQWSMCU100::nKernels {
struct tInterleavedChannel;
}

namespace nQWMSRL100 {

using nQWSDX100::tStatus2;

/// Tells which bytes and bits of a sample frame a chain reads or writes.
class iStreamDataMask {
 public:
  virtual ~iStreamDataMask() = default;
  /// Marks in `mask` (one byte per byte of a sample frame of stream `streamIndex`) the bits that this
  /// chain uses, and returns non-zero when it marked any; 0, mask untouched, when the chain does not read
  /// that stream or the status holds an error.
  virtual std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) = 0;
};

class iScaler : public virtual nQWOBK100::iExternalizable, public virtual iStreamDataMask {
  QW_CLASS(iScaler, nQWOBK100::iExternalizable)

 public:
  using tScaledDataFormat = nQWMSRL100::tScaledDataFormat;

  /// Whether the chain down from this stage can deliver (input) or accept (output) values in `format`.
  virtual bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) = 0;
  /// Bytes of one value of `format` in the data of `scale`; 0 for a format that the scaler does not make.
  virtual std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const = 0;
  /// Converts `count` values of the channel. Value k is at data + k * dataStride. A leaf of stream i finds
  /// its first raw sample at streamBuffers[i] + sampleStrides[i] * firstSample + its offset, and each
  /// further one sampleStrides[i] bytes on. Input scalers write data; output scalers read it.
  virtual void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
                     const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
                     tScaledDataFormat format, tStatus2& status) = 0;
  virtual void addReference() = 0;
  /// Destroys the scaler, and with it the chain below, when the count falls to 0.
  virtual void removeReference() = 0;
  /// For a caller that scales several channels in one pass: when this chain is an input leaf that makes
  /// doubles straight from its raw samples, fills `channel` with what `scale` of kFormatF64 into doubles
  /// that follow one another at `data` would do, and returns true; else false, and `scale` it is.
  virtual bool describeInterleavedChannel(
      std::uint8_t* const* /*streamBuffers*/, const std::uint32_t* /*sampleStrides*/,
      std::uint64_t /*firstSample*/, void* /*data*/,
      nQWKVRF100::nQWSMCU100::nKernels::tInterleavedChannel& /*channel*/) const {
    return false;
  }
};

/// The reference count of every scaler; a new scaler has none. Scalers serialise nothing: a chain sent
/// to another process arrives as its top scaler's class, without parameters or inputs.
class tReferenceCountingScaler : public iScaler {
  QW_CLASS(tReferenceCountingScaler, iScaler)

 public:
  void addReference() override;
  void removeReference() override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) override;

  std::int32_t referenceCount() const { return _referenceCount; }

 protected:
  tReferenceCountingScaler() = default;

 private:
  std::int32_t _referenceCount = 0;
};

/// The widths of the analog formats and the unsupported-format error.
class tAnalogScaler : public tReferenceCountingScaler {
  QW_CLASS(tAnalogScaler, tReferenceCountingScaler)

 public:
  /// 8 for formats 2 and 14, 2 for 5 and 11, 4 for 6 and 7, else 0.
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;

  /// Raises -200525 naming the requested format and, in the caller's order, those it supports.
  static void raiseUnsupportedFormatError(tScaledDataFormat requested,
                                          std::span<const tScaledDataFormat> supported, tStatus2& status);
  static void raiseUnsupportedFormatError(tScaledDataFormat requested,
                                          std::initializer_list<tScaledDataFormat> supported,
                                          tStatus2& status) {
    raiseUnsupportedFormatError(
        requested, std::span<const tScaledDataFormat>(supported.begin(), supported.size()), status);
  }
  /// The enumeration value that names `format` in a report.
  static std::int32_t getFormatReportValue(tScaledDataFormat format);

 protected:
  tAnalogScaler() = default;
};

/// The width of one value of an analog format, as tAnalogScaler answers it.
std::uint32_t analogFormatWidth(tScaledDataFormat format);

/// Where a leaf finds its channel in the stream: the stream's index in the arrays that `scale` receives,
/// the byte offset of the channel's sample within one sample frame, and the raw type.
template <class T>
class tRawBufferScaler {
 public:
  virtual ~tRawBufferScaler() = default;

  void setDataType(tDataType type) { _dataType = type; }
  void setStreamIndex(std::uint64_t index) { _streamIndex = index; }
  void setOffset(std::uint32_t offset) { _offset = offset; }
  tDataType getDataType() const { return _dataType; }
  std::uint64_t getStreamIndex() const { return _streamIndex; }
  std::uint32_t getOffset() const { return _offset; }

 protected:
  /// The channel's raw sample of `firstSample` in the stream buffers.
  std::uint8_t* _firstRawSample(std::uint8_t* const* streamBuffers, const std::uint32_t* sampleStrides,
                                std::uint64_t firstSample) const {
    return streamBuffers[_streamIndex] + sampleStrides[_streamIndex] * firstSample + _offset;
  }
  std::uint32_t _rawStride(const std::uint32_t* sampleStrides) const { return sampleStrides[_streamIndex]; }

  std::uint64_t _streamIndex = 0;
  std::uint32_t _offset = 0;
  tDataType _dataType = tRawType<T>::code;
};

}  // namespace nQWMSRL100
