#pragma once

/// The leaves of digital channels. A channel's lines lie in the port bytes of each sample frame: line bit
/// offset n is bit n mod 8 of byte n div 8, counted from the channel's offset. Port values of 16 and 32
/// bits are little-endian; per-line formats carry one byte, 0 or 1, per line. Input leaves read the lines,
/// the other bits of a port value reading 0; output leaves change only the channel's lines, except the
/// whole-port variants, which the factory picks for a whole non-inverted port and which move whole bytes.
/// One body serves both directions and every port width.

#include <cstdint>
#include <vector>

#include "qwsmcu/core/iScaler.h"
#include "qwsmcu/core/iWriteableScale.h"
#include "qwsmcu/digital/portWidth.h"

namespace nQWKVRF100::nQWSMCU100 {

using nQWMSRL100::tScaledDataFormat;
using nQWSDX100::tStatus2;

/// The lines, port bytes and waveform lines of one digital channel, with the line mask made from them.
class tDigitalRawBufferScaler : public nQWMSRL100::tRawBufferScaler<std::uint8_t>,
                                public nQWMSRL100::tReferenceCountingScaler {
  QW_CLASS(tDigitalRawBufferScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  tDigitalRawBufferScaler() = default;

  /// True for the port formats 3, 12 and 4 and the per-line formats 17 and 18.
  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;
  /// A channel of no direction moves nothing; the input and output leaves replace this.
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  /// ORs the line mask into the mask at the channel's offset; 1 when the stream is the channel's.
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override;

  /// Remakes the line mask: one bit for each line, over the bytes up to the largest port byte offset.
  virtual void rebuildLineMask(tStatus2& status);

  void setLineBitOffsets(const std::vector<std::uint32_t>& lines, tStatus2& status);
  /// The port byte count becomes the larger of the list's size and `bytesInPortForErrors`.
  void setPortByteOffsets(const std::vector<std::uint32_t>& bytes, std::uint32_t bytesInPortForErrors,
                          tStatus2& status);
  void setWaveformBitOffsets(const std::vector<std::uint32_t>& lines, tStatus2& status);
  void setInversion(bool inverted) { _inversionMask = inverted ? 0xFF : 0x00; }
  void setScaledOffsetInBytes(std::uint32_t offset) { _scaledOffsetInBytes = offset; }

  const std::vector<std::uint32_t>& lineBitOffsets() const { return _lineBitOffsets; }
  const std::vector<std::uint32_t>& portByteOffsets() const { return _portByteOffsets; }
  const std::vector<std::uint32_t>& waveformBitOffsets() const { return _waveformBitOffsets; }
  bool isInverted() const { return _inversionMask != 0; }

  /// Whether every line lies in a byte no higher than the largest port byte offset (always so while one
  /// of the lists is empty).
  static bool linesLieInPort(const std::vector<std::uint32_t>& lines,
                             const std::vector<std::uint32_t>& bytes);
  /// The width in bits (32, 16 or 8) of the whole port that the lines make up exactly, or 0.
  static std::uint32_t wholePortWidth(const std::vector<std::uint32_t>& lines,
                                      const std::vector<std::uint32_t>& bytes);

 protected:
  /// Moves the values of a port format (element of 1, 2 or 4 bytes) through the line mask.
  template <tDigitalDirection Direction>
  void _transferPort(std::uint8_t* data, std::uint32_t dataStride, std::uint8_t* frame,
                     std::uint32_t frameStride, std::uint64_t count, tScaledDataFormat format,
                     tStatus2& status) const;
  /// Moves one byte per line of `lines`.
  template <tDigitalDirection Direction>
  void _transferLines(const std::vector<std::uint32_t>& lines, std::uint8_t* data, std::uint32_t dataStride,
                      std::uint8_t* frame, std::uint32_t frameStride, std::uint64_t count,
                      tStatus2& status) const;
  /// The whole-port copy of the variants: the port of `PortBytes` bytes at the first port byte, zero-
  /// extended on reading and cut to the port on writing. Other formats take the general way.
  template <tDigitalDirection Direction, std::uint32_t PortBytes>
  void _scaleWholePort(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
                       const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
                       tScaledDataFormat format, tStatus2& status) const;
  /// The general way of either direction.
  template <tDigitalDirection Direction>
  void _scaleLines(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
                   const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
                   tScaledDataFormat format, tStatus2& status) const;

 private:
  std::vector<std::uint32_t> _lineBitOffsets;
  std::vector<std::uint32_t> _portByteOffsets;
  std::vector<std::uint32_t> _waveformBitOffsets;
  std::uint8_t _inversionMask = 0x00;
  std::vector<std::uint8_t> _lineMask;  ///< its size is the line mask length
  std::uint32_t _scaledOffsetInBytes = 0;
  std::uint32_t _portByteCount = 0;
};

class tInputDigitalScaler : public tDigitalRawBufferScaler, public iWriteableScale {
  QW_CLASS(tInputDigitalScaler, tDigitalRawBufferScaler)

 public:
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  /// One scale per line; always kNoScale.
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;
};

class tOutputDigitalScaler : public tDigitalRawBufferScaler {
  QW_CLASS(tOutputDigitalScaler, tDigitalRawBufferScaler)

 public:
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
};

#define QW_DIGITAL_PORT_SCALER(Name, Base, Direction, PortBytes)                                         \
  class Name : public Base {                                                                             \
    QW_CLASS(Name, Base)                                                                                 \
                                                                                                         \
   public:                                                                                               \
    void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,                 \
               const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,       \
               tScaledDataFormat format, tStatus2& status) override {                                    \
      _scaleWholePort<Direction, PortBytes>(data, dataStride, streamBuffers, sampleStrides, firstSample, \
                                            count, format, status);                                      \
    }                                                                                                    \
  };

QW_DIGITAL_PORT_SCALER(tInputDigitalPortU8Scaler, tInputDigitalScaler, tDigitalDirection::kRead, 1)
QW_DIGITAL_PORT_SCALER(tInputDigitalPortU16Scaler, tInputDigitalScaler, tDigitalDirection::kRead, 2)
QW_DIGITAL_PORT_SCALER(tInputDigitalPortU32Scaler, tInputDigitalScaler, tDigitalDirection::kRead, 4)
QW_DIGITAL_PORT_SCALER(tOutputDigitalPortU8Scaler, tOutputDigitalScaler, tDigitalDirection::kWrite, 1)
QW_DIGITAL_PORT_SCALER(tOutputDigitalPortU16Scaler, tOutputDigitalScaler, tDigitalDirection::kWrite, 2)
QW_DIGITAL_PORT_SCALER(tOutputDigitalPortU32Scaler, tOutputDigitalScaler, tDigitalDirection::kWrite, 4)

#undef QW_DIGITAL_PORT_SCALER

/// The leaf of a digital channel, as the factory makes it: a whole-port variant for a whole non-inverted
/// port whose bytes in port for errors are 0 or the port's own, else the general leaf of the direction.
/// Lines outside the port are refused with -50150 and null. The result belongs to the caller; it is
/// returned also when a later step failed, with the error in the status.
nQWMSRL100::iScaler* createDigitalScaler(tDigitalDirection direction, std::uint32_t streamIndex,
                                         std::uint32_t offset,
                                         const std::vector<std::uint32_t>& lineBitOffsets,
                                         const std::vector<std::uint32_t>& portByteOffsets,
                                         const std::vector<std::uint32_t>& waveformBitOffsets,
                                         std::uint32_t inversion, std::uint32_t bytesInPortForErrors,
                                         std::uint32_t scaledOffsetInBytes, tStatus2& status);

}  // namespace nQWKVRF100::nQWSMCU100
