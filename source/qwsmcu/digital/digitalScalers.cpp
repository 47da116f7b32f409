#include "qwsmcu/digital/digitalScalers.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "qwkvra/status/general.h"
#include "qwkvra/status/scalerStages.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwsmcu/core/allocation.h"
#include "qwsmcu/digital/portWidth.h"

namespace nQWKVRF100::nQWSMCU100 {

QW_DEFINE_CLASS(tDigitalRawBufferScaler);
QW_DEFINE_CLASS(tInputDigitalScaler);
QW_DEFINE_CLASS(tOutputDigitalScaler);
QW_DEFINE_CLASS(tInputDigitalPortU8Scaler);
QW_DEFINE_CLASS(tInputDigitalPortU16Scaler);
QW_DEFINE_CLASS(tInputDigitalPortU32Scaler);
QW_DEFINE_CLASS(tOutputDigitalPortU8Scaler);
QW_DEFINE_CLASS(tOutputDigitalPortU16Scaler);
QW_DEFINE_CLASS(tOutputDigitalPortU32Scaler);

using namespace nQWMSRL100;

namespace {

constexpr std::uint32_t kBitsPerByte = 8;
constexpr std::uint8_t kLineValueLow = 0;
constexpr std::uint8_t kLineValueHigh = 1;
constexpr std::uint32_t kPermittedLineValues[] = {kLineValueLow, kLineValueHigh};

/// The code that refuses a port format narrower than the channel's port, by direction.
tStatusCode portTooWideError(tDigitalDirection direction, tScaledDataFormat format) {
  const bool reading = direction == tDigitalDirection::kRead;
  switch (format) {
    case kFormatPortU8:
      return reading ? kErrorPortWiderThan8BitFormat : kErrorWritePortWiderThan8BitFormat;
    case kFormatPortU16:
      return reading ? kErrorPortWiderThan16BitFormat : kErrorWritePortWiderThan16BitFormat;
    default:
      return reading ? kErrorPortWiderThan32BitFormat : kErrorWritePortWiderThan32BitFormat;
  }
}

}  // namespace

bool tDigitalRawBufferScaler::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2&) {
  return portFormatBytes(format) != 0 || format == kFormatLines || format == kFormatWaveformLines;
}

std::uint32_t tDigitalRawBufferScaler::getScaledDataWidth(tScaledDataFormat format, tStatus2&) const {
  if (format == kFormatLines) return static_cast<std::uint32_t>(_lineBitOffsets.size());
  if (format == kFormatWaveformLines) return static_cast<std::uint32_t>(_waveformBitOffsets.size());
  return portFormatBytes(format);
}

void tDigitalRawBufferScaler::scale(void*, std::uint32_t, std::uint8_t* const*, const std::uint32_t*,
                                    std::uint64_t, std::uint64_t, tScaledDataFormat, tStatus2& status) {
  raise(status, kErrorUnsupported);
}

std::uint32_t tDigitalRawBufferScaler::setMask(std::uint32_t streamIndex, std::uint8_t* mask,
                                               tStatus2& status) {
  if (streamIndex != _streamIndex || status.isFatal()) return 0;
  for (std::size_t k = 0; k < _lineMask.size(); ++k) mask[_offset + k] |= _lineMask[k];
  return 1;
}

void tDigitalRawBufferScaler::rebuildLineMask(tStatus2& status) {
  if (status.isFatal() || _lineBitOffsets.empty() || _portByteOffsets.empty()) return;
  // The factory refuses such lists; a line beyond the mask is left out rather than written past it.
  const std::uint32_t length = *std::max_element(_portByteOffsets.begin(), _portByteOffsets.end()) + 1;
  try {
    _lineMask.assign(length, 0);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  for (std::uint32_t line : _lineBitOffsets)
    if (line / kBitsPerByte < length)
      _lineMask[line / kBitsPerByte] |= std::uint8_t(1u << (line % kBitsPerByte));
}

void tDigitalRawBufferScaler::setLineBitOffsets(const std::vector<std::uint32_t>& lines, tStatus2& status) {
  if (status.isFatal()) return;
  copyParameter(_lineBitOffsets, lines, status);
  _lineMask.clear();
  rebuildLineMask(status);
}

void tDigitalRawBufferScaler::setPortByteOffsets(const std::vector<std::uint32_t>& bytes,
                                                 std::uint32_t bytesInPortForErrors, tStatus2& status) {
  if (status.isFatal()) return;
  copyParameter(_portByteOffsets, bytes, status);
  _portByteCount = std::max(static_cast<std::uint32_t>(_portByteOffsets.size()), bytesInPortForErrors);
  _lineMask.clear();
  rebuildLineMask(status);
}

void tDigitalRawBufferScaler::setWaveformBitOffsets(const std::vector<std::uint32_t>& lines,
                                                    tStatus2& status) {
  if (status.isFatal()) return;
  copyParameter(_waveformBitOffsets, lines, status);
}

bool tDigitalRawBufferScaler::linesLieInPort(const std::vector<std::uint32_t>& lines,
                                             const std::vector<std::uint32_t>& bytes) {
  if (lines.empty() || bytes.empty()) return true;
  const std::uint32_t highest = *std::max_element(bytes.begin(), bytes.end());
  return std::all_of(lines.begin(), lines.end(),
                     [highest](std::uint32_t line) { return line / kBitsPerByte <= highest; });
}

std::uint32_t tDigitalRawBufferScaler::wholePortWidth(const std::vector<std::uint32_t>& lines,
                                                      const std::vector<std::uint32_t>& bytes) {
  for (std::uint32_t width : {32u, 16u, 8u}) {
    const std::uint32_t byteCount = width / kBitsPerByte;
    if (bytes.size() != byteCount || lines.size() != width) continue;
    bool consecutive = true;
    for (std::size_t j = 1; j < bytes.size(); ++j) consecutive = consecutive && bytes[j] == bytes[j - 1] + 1;
    if (!consecutive) continue;
    const std::uint32_t base = kBitsPerByte * bytes[0];
    std::uint32_t seen = 0;  // one bit per bit number of the port
    bool distinct = true;
    for (std::uint32_t line : lines) {
      const std::uint32_t bit = (line - base) % 32;
      if (bit >= width || (seen >> bit) & 1u) {
        distinct = false;
        break;
      }
      seen |= 1u << bit;
    }
    if (distinct) return width;
  }
  return 0;
}

template <tDigitalDirection Direction>
void tDigitalRawBufferScaler::_transferPort(std::uint8_t* data, std::uint32_t dataStride, std::uint8_t* frame,
                                            std::uint32_t frameStride, std::uint64_t count,
                                            tScaledDataFormat format, tStatus2& status) const {
  const std::uint32_t width = portFormatBytes(format);
  // An 8-bit value holds port byte 0 alone; wider ones place the port bytes from the scaled offset on.
  const std::uint32_t placedAt = width == 1 ? 0 : _scaledOffsetInBytes;
  const std::size_t bytes = width == 1 ? 1 : _portByteOffsets.size();
  if (_lineMask.empty() || placedAt + bytes > width) return raise(status, kErrorInvalidArgument);

  const std::uint8_t inversion = _inversionMask;
  for (std::uint64_t k = 0; k < count; ++k) {
    std::uint8_t* element = data + k * dataStride;
    std::uint8_t* sample = frame + k * frameStride;
    if constexpr (Direction == tDigitalDirection::kRead) {
      std::array<std::uint8_t, 4> value{};
      for (std::size_t j = 0; j < bytes; ++j) {
        const std::uint32_t port = _portByteOffsets[j];
        value[placedAt + j] = (sample[port] ^ inversion) & _lineMask[port];
      }
      std::memcpy(element, value.data(), width);
    } else {
      for (std::size_t j = 0; j < bytes; ++j) {
        const std::uint32_t port = _portByteOffsets[j];
        const std::uint8_t lines = _lineMask[port];
        sample[port] = std::uint8_t(((element[placedAt + j] ^ inversion) & lines) | (sample[port] & ~lines));
      }
    }
  }
}

template <tDigitalDirection Direction>
void tDigitalRawBufferScaler::_transferLines(const std::vector<std::uint32_t>& lines, std::uint8_t* data,
                                             std::uint32_t dataStride, std::uint8_t* frame,
                                             std::uint32_t frameStride, std::uint64_t count,
                                             tStatus2& status) const {
  const std::uint8_t inversion = _inversionMask & 1u;
  for (std::uint64_t k = 0; k < count; ++k) {
    std::uint8_t* element = data + k * dataStride;
    std::uint8_t* sample = frame + k * frameStride;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::uint8_t& byte = sample[lines[i] / kBitsPerByte];
      const std::uint32_t bit = lines[i] % kBitsPerByte;
      if constexpr (Direction == tDigitalDirection::kRead) {
        element[i] = ((byte >> bit) ^ inversion) & 1u;
      } else {
        const std::uint8_t value = element[i];
        if (value > kLineValueHigh) {
          // That line keeps its state; the others are still written.
          raise(
              status, kErrorDigitalLineValueNotBinary,
              {{kUsageOffendingValue, std::uint32_t{value}}, {kUsagePermittedValues, kPermittedLineValues}});
          continue;
        }
        const std::uint8_t level = value ^ inversion;
        byte = std::uint8_t((byte & ~(1u << bit)) | (level << bit));
      }
    }
  }
}

template <tDigitalDirection Direction>
void tDigitalRawBufferScaler::_scaleLines(void* data, std::uint32_t dataStride,
                                          std::uint8_t* const* streamBuffers,
                                          const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                          std::uint64_t count, tScaledDataFormat format,
                                          tStatus2& status) const {
  if (status.isFatal()) return;
  // A port wider than its format is refused whatever the count, so that a read learns of it on no samples,
  // before it takes any from the buffer.
  const std::uint32_t portWidth = portFormatBytes(format);
  if (portWidth && _portByteCount > portWidth) {
    const tUsage usage = Direction == tDigitalDirection::kRead ? kUsagePortWidth : kUsageDataPortWidth;
    return raise(status, portTooWideError(Direction, format), {{usage, portBitsForErrors(_portByteCount)}});
  }
  if (count == 0) return;
  auto* values = static_cast<std::uint8_t*>(data);
  std::uint8_t* frame = _firstRawSample(streamBuffers, sampleStrides, firstSample);
  const std::uint32_t frameStride = _rawStride(sampleStrides);
  switch (format) {
    case kFormatPortU8:
    case kFormatPortU16:
    case kFormatPortU32:
      return _transferPort<Direction>(values, dataStride, frame, frameStride, count, format, status);
    case kFormatLines:
      return _transferLines<Direction>(_lineBitOffsets, values, dataStride, frame, frameStride, count,
                                       status);
    case kFormatWaveformLines:
      return _transferLines<Direction>(_waveformBitOffsets, values, dataStride, frame, frameStride, count,
                                       status);
    default:
      // Callers learn the formats through isScaledDataFormatSupported; any other moves nothing.
      return;
  }
}

template <tDigitalDirection Direction, std::uint32_t PortBytes>
void tDigitalRawBufferScaler::_scaleWholePort(void* data, std::uint32_t dataStride,
                                              std::uint8_t* const* streamBuffers,
                                              const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                              std::uint64_t count, tScaledDataFormat format,
                                              tStatus2& status) const {
  const std::uint32_t width = portFormatBytes(format);
  if (width < PortBytes)  // per-line formats, and port values narrower than the port
    return _scaleLines<Direction>(data, dataStride, streamBuffers, sampleStrides, firstSample, count, format,
                                  status);
  if (status.isFatal() || count == 0) return;
  if (_portByteOffsets.empty()) return raise(status, kErrorInvalidArgument);

  auto* values = static_cast<std::uint8_t*>(data);
  std::uint8_t* port = _firstRawSample(streamBuffers, sampleStrides, firstSample) + _portByteOffsets[0];
  const std::uint32_t frameStride = _rawStride(sampleStrides);
  if (width == PortBytes && dataStride == width && frameStride == width) {
    if constexpr (Direction == tDigitalDirection::kRead)
      std::memcpy(values, port, count * width);
    else
      std::memcpy(port, values, count * width);
    return;
  }
  for (std::uint64_t k = 0; k < count; ++k) {
    std::uint8_t* element = values + k * dataStride;
    std::uint8_t* sample = port + k * frameStride;
    if constexpr (Direction == tDigitalDirection::kRead) {
      std::array<std::uint8_t, 4> value{};  // zero-extended to the element
      std::memcpy(value.data(), sample, PortBytes);
      std::memcpy(element, value.data(), width);
    } else {
      std::memcpy(sample, element, PortBytes);  // the low bytes of a little-endian element
    }
  }
}

template void tDigitalRawBufferScaler::_scaleWholePort<tDigitalDirection::kRead, 1>(
    void*, std::uint32_t, std::uint8_t* const*, const std::uint32_t*, std::uint64_t, std::uint64_t,
    tScaledDataFormat, tStatus2&) const;
template void tDigitalRawBufferScaler::_scaleWholePort<tDigitalDirection::kRead, 2>(
    void*, std::uint32_t, std::uint8_t* const*, const std::uint32_t*, std::uint64_t, std::uint64_t,
    tScaledDataFormat, tStatus2&) const;
template void tDigitalRawBufferScaler::_scaleWholePort<tDigitalDirection::kRead, 4>(
    void*, std::uint32_t, std::uint8_t* const*, const std::uint32_t*, std::uint64_t, std::uint64_t,
    tScaledDataFormat, tStatus2&) const;
template void tDigitalRawBufferScaler::_scaleWholePort<tDigitalDirection::kWrite, 1>(
    void*, std::uint32_t, std::uint8_t* const*, const std::uint32_t*, std::uint64_t, std::uint64_t,
    tScaledDataFormat, tStatus2&) const;
template void tDigitalRawBufferScaler::_scaleWholePort<tDigitalDirection::kWrite, 2>(
    void*, std::uint32_t, std::uint8_t* const*, const std::uint32_t*, std::uint64_t, std::uint64_t,
    tScaledDataFormat, tStatus2&) const;
template void tDigitalRawBufferScaler::_scaleWholePort<tDigitalDirection::kWrite, 4>(
    void*, std::uint32_t, std::uint8_t* const*, const std::uint32_t*, std::uint64_t, std::uint64_t,
    tScaledDataFormat, tStatus2&) const;

void tInputDigitalScaler::scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
                                const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                std::uint64_t count, tScaledDataFormat format, tStatus2& status) {
  _scaleLines<tDigitalDirection::kRead>(data, dataStride, streamBuffers, sampleStrides, firstSample, count,
                                        format, status);
}

tScaleID tInputDigitalScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  return writer.createDigitalLineScales(_streamIndex, _offset, lineBitOffsets(), portByteOffsets(),
                                        waveformBitOffsets(), isInverted() ? 1 : 0, status);
}

void tOutputDigitalScaler::scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
                                 const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                 std::uint64_t count, tScaledDataFormat format, tStatus2& status) {
  _scaleLines<tDigitalDirection::kWrite>(data, dataStride, streamBuffers, sampleStrides, firstSample, count,
                                         format, status);
}

}  // namespace nQWKVRF100::nQWSMCU100

namespace nQWKVRF100::nQWSMCU100 {

namespace {

template <class General, class PortU8, class PortU16, class PortU32>
tDigitalRawBufferScaler* allocateDigitalOf(std::uint32_t portWidth, tStatus2& status) {
  switch (portWidth) {
    case 32:
      return newScaler<PortU32>(status);
    case 16:
      return newScaler<PortU16>(status);
    case 8:
      return newScaler<PortU8>(status);
    default:
      return newScaler<General>(status);
  }
}

}  // namespace

nQWMSRL100::iScaler* createDigitalScaler(tDigitalDirection direction, std::uint32_t streamIndex,
                                         std::uint32_t offset,
                                         const std::vector<std::uint32_t>& lineBitOffsets,
                                         const std::vector<std::uint32_t>& portByteOffsets,
                                         const std::vector<std::uint32_t>& waveformBitOffsets,
                                         std::uint32_t inversion, std::uint32_t bytesInPortForErrors,
                                         std::uint32_t scaledOffsetInBytes, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // A line above the largest port byte would lie outside the line mask.
  if (!tDigitalRawBufferScaler::linesLieInPort(lineBitOffsets, portByteOffsets)) {
    raise(status, kErrorInvalidArgument);
    return nullptr;
  }
  const bool wholePort =
      inversion == 0 && (bytesInPortForErrors == 0 || bytesInPortForErrors == portByteOffsets.size());
  const std::uint32_t portWidth =
      wholePort ? tDigitalRawBufferScaler::wholePortWidth(lineBitOffsets, portByteOffsets) : 0;
  tDigitalRawBufferScaler* scaler =
      direction == tDigitalDirection::kRead
          ? allocateDigitalOf<tInputDigitalScaler, tInputDigitalPortU8Scaler, tInputDigitalPortU16Scaler,
                              tInputDigitalPortU32Scaler>(portWidth, status)
          : allocateDigitalOf<tOutputDigitalScaler, tOutputDigitalPortU8Scaler, tOutputDigitalPortU16Scaler,
                              tOutputDigitalPortU32Scaler>(portWidth, status);
  if (!scaler) return nullptr;
  scaler->setLineBitOffsets(lineBitOffsets, status);
  scaler->setPortByteOffsets(portByteOffsets, bytesInPortForErrors, status);
  scaler->setWaveformBitOffsets(waveformBitOffsets, status);
  if (status.isNotFatal()) {
    scaler->setInversion(inversion != 0);
    scaler->setStreamIndex(streamIndex);
    scaler->setOffset(offset);
    scaler->setScaledOffsetInBytes(scaledOffsetInBytes);
  }
  return scaler;
}

}  // namespace nQWKVRF100::nQWSMCU100
