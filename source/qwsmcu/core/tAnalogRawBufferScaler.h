#pragma once

/// The base of every analog leaf: where the channel's raw samples of type T lie, their sample format
/// bitmap, and the conversions of runs of them to and from the raw integer formats.

#include <cstdint>

#include "qwsmcu/core/iScaler.h"

namespace nQWKVRF100::nQWSMCU100 {

using nQWMSRL100::tScaledDataFormat;
using nQWMSRL100::tStatus2;

template <class T>
class tAnalogRawBufferScaler : public nQWMSRL100::tRawBufferScaler<T>, public nQWMSRL100::tAnalogScaler {
 protected:
  using nQWOBK100::tObject::_classOr;  // found in a class template only when named
  QW_CLASS(tAnalogRawBufferScaler, nQWMSRL100::tAnalogScaler)

 public:
  using tRawType = nQWMSRL100::tRawType<T>;

  /// The formats that a leaf of T can be asked for; which of them its `scale` accepts, it says itself.
  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  /// A base: converts nothing.
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  /// Marks the significant bits of the channel's sample.
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override;

  /// Reads `count` raw samples as values of a raw integer format (5, 11, 6, 7; 14 for 64-bit samples).
  virtual void readRawSamples(void* data, const std::uint8_t* raw, std::uint32_t dataStride,
                              std::uint32_t rawStride, std::uint64_t count, tScaledDataFormat format,
                              tStatus2& status);
  /// Writes `count` values of a raw integer format as raw samples.
  virtual void writeRawSamples(const void* data, std::uint8_t* raw, std::uint32_t dataStride,
                               std::uint32_t rawStride, std::uint64_t count, tScaledDataFormat format,
                               tStatus2& status);

  void setSampleFormat(std::uint32_t bitmap) { _sampleFormat = bitmap; }
  /// Stores the leaf values, in this order and only while the status holds no error.
  void placeLeaf(nQWMSRL100::tDataType dataType, std::uint32_t streamIndex, std::uint32_t offset,
                 std::uint32_t sampleFormat, tStatus2& status) {
    if (status.isFatal()) return;
    this->setDataType(dataType);
    this->setStreamIndex(streamIndex);
    this->setOffset(offset);
    setSampleFormat(sampleFormat);
  }
  std::uint32_t getSampleFormat() const { return _sampleFormat; }

 protected:
  std::uint32_t _sampleFormat = 0;
};

QW_DEFINE_CLASS_TEMPLATE(template <class T>, tAnalogRawBufferScaler<T>);

#define QW_EXTERN_TEMPLATE(T, ...) extern template class tAnalogRawBufferScaler<T>;
QW_RAW_TYPES(QW_EXTERN_TEMPLATE)
#undef QW_EXTERN_TEMPLATE

}  // namespace nQWKVRF100::nQWSMCU100
