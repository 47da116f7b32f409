/*
 * Maps samples between a logical digital port and the 32-bit physical port value that an inner
 * scaler handles. createPortSplittingScaler checks the lists, picks the read, write or shifting
 * write stage, copies the lists into it and attaches the inner scaler last. Per-line data goes
 * straight to the inner; waveform lines and port values pass through a stack buffer in chunks. A
 * read lets the inner fill the buffer and then rearranges it into the caller's memory, while a
 * write rearranges first and then calls the inner. The shifting stage replaces just the
 * computation of one physical value.
 */
#include "qwsmcu/digital/portSplitting.h"

#include <algorithm>
#include <cstring>

#include "qwkvra/status/general.h"
#include "qwkvra/status/scalerStages.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwsmcu/core/allocation.h"

namespace nQWKVRF100::nQWSMCU100 {

QW_DEFINE_CLASS(tPortSplittingDIOScaler);
QW_DEFINE_CLASS(tPortSplittingDIScaler);
QW_DEFINE_CLASS(tPortSplittingDOScaler);
QW_DEFINE_CLASS(tPortSplittingShiftingDOScaler);

using namespace nQWMSRL100;

namespace {

constexpr std::uint32_t kPhysicalPortBytes = 4;
constexpr std::uint32_t kBitsPerByte = 8;
// A shift of 8 would move a logical byte wholly past its 8-bit mask, so nothing of it would be
// left.
constexpr std::uint8_t kLargestShift = 7;

/// The value of a port element of `bytes` bytes, little-endian, zero-extended.
std::uint32_t readElement(const std::uint8_t* element, std::uint32_t bytes) {
  // The bytes that memcpy does not fill must be zero, or a 1- or 2-byte element would carry stray
  // upper bits. Copying also works where the caller's stride leaves an element unaligned.
  std::uint32_t value = 0;
  std::memcpy(&value, element, bytes);
  return value;
}

void writeElement(std::uint8_t* element, std::uint32_t value, std::uint32_t bytes) {
  std::memcpy(element, &value, bytes);
}

}  // namespace

bool tPortSplittingDIOScaler::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return false;
  return portFormatBytes(format) != 0 || format == kFormatLines || format == kFormatWaveformLines;
}

// The waveform width comes from the stage's own list; _waveformFits later demands that the inner's
// line width equals it.
std::uint32_t tPortSplittingDIOScaler::getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (format == kFormatLines) return _haveInputs(status) ? _inputs[0]->getScaledDataWidth(format, status) : 0;
  if (format == kFormatWaveformLines) return static_cast<std::uint32_t>(_waveformLineOffsets.size());
  return portFormatBytes(format);
}

bool tPortSplittingDIOScaler::listsAreConsistent(const std::vector<std::uint32_t>& byteOffsets,
                                                 const std::vector<std::uint8_t>& byteMasks,
                                                 const std::vector<std::uint32_t>& waveformLineOffsets,
                                                 const std::vector<std::uint8_t>* bitShifts) {
  // Surplus masks are accepted, because the per-byte loops run over the offsets and need one mask
  // for each.
  if (byteMasks.size() < byteOffsets.size()) return false;
  // An offset below 4 keeps the shift 8 * offset at 24 or less. From 4 on it would reach the 32
  // bits of the value, and such a shift is undefined in C++.
  if (std::any_of(byteOffsets.begin(), byteOffsets.end(),
                  [](std::uint32_t at) { return at >= kPhysicalPortBytes; }))
    return false;
  const std::size_t lines = waveformLineOffsets.size();
  // The offsets index one sample of `lines` bytes, so this bound keeps the reordering loops inside
  // that sample.
  if (std::any_of(waveformLineOffsets.begin(), waveformLineOffsets.end(),
                  [lines](std::uint32_t at) { return at >= lines; }))
    return false;
  // Null means that there are no shifts to check. A given list is checked in full, surplus entries
  // included, even for a read, which then ignores it.
  if (!bitShifts) return true;
  return bitShifts->size() >= byteOffsets.size() &&
         std::all_of(bitShifts->begin(), bitShifts->end(),
                     [](std::uint8_t shift) { return shift <= kLargestShift; });
}

void tPortSplittingDIOScaler::setLists(const std::vector<std::uint32_t>& byteOffsets,
                                       const std::vector<std::uint8_t>& byteMasks,
                                       const std::vector<std::uint32_t>& waveformLineOffsets,
                                       tStatus2& status) {
  // Byte offsets and waveform line offsets have the same type, so the compiler does not notice a
  // swap. The lists are not compared here: listsAreConsistent must have accepted them before.
  copyParameter(_byteOffsets, byteOffsets, status);
  copyParameter(_byteMasks, byteMasks, status);
  copyParameter(_waveformLineOffsets, waveformLineOffsets, status);
}

void tPortSplittingDIOScaler::setInnerScaler(iScaler* inner, tStatus2& status) {
  // If an earlier step left a fatal status, the inner is not attached and the stage does not take
  // it over.
  if (status.isNotFatal()) setInput(0, inner);
}

// Fewer logical bytes than the format holds are fine: 2 bytes in the 32-bit format read as zero in
// the upper 16 bits, which a write ignores. More would be cut off, so 3 logical bytes in the
// 16-bit format raise the 16-bit error with a reported width of 32.
bool tPortSplittingDIOScaler::_portFits(tScaledDataFormat format, tStatus2& status) const {
  const std::uint32_t width = portFormatBytes(format);
  const auto logicalBytes = static_cast<std::uint32_t>(_byteOffsets.size());
  if (logicalBytes > width) {
    // Both directions report the width of the logical port under the usage of a read.
    const tStatusCode code = format == kFormatPortU8    ? kErrorPortWiderThan8BitFormat
                             : format == kFormatPortU16 ? kErrorPortWiderThan16BitFormat
                                                        : kErrorPortWiderThan32BitFormat;
    raise(status, code, {{kUsagePortWidth, portBitsForErrors(logicalBytes)}});
    return false;
  }
  // An 8-bit value is logical byte 0, which must exist.
  if (format == kFormatPortU8 && logicalBytes == 0) {
    raise(status, kErrorInvalidArgument);
    return false;
  }
  return true;
}

// Uses the inner directly, so a caller must have passed _haveInputs first. The largest accepted
// count, 4095 lines, still gives chunks of one sample.
bool tPortSplittingDIOScaler::_waveformFits(tStatus2& status) const {
  const std::size_t lines = _waveformLineOffsets.size();
  // Every chunk must hold a sample, and the inner must move exactly one byte per waveform line.
  if (lines == 0 || lines >= kLocalBytes || _inputs[0]->getScaledDataWidth(kFormatLines, status) != lines) {
    raise(status, kErrorInvalidArgument);
    return false;
  }
  return true;
}

// A fatal status from the inner ends the call before its chunk is copied out; samples of earlier
// chunks are then already in the caller's data.
void tPortSplittingDIScaler::scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
                                   const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                   std::uint64_t count, tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal() || !_haveInputs(status)) return;
  iScaler& inner = *_inputs[0];
  auto* values = static_cast<std::uint8_t*>(data);
  if (format == kFormatLines)
    return inner.scale(data, dataStride, streamBuffers, sampleStrides, firstSample, count, format, status);

  if (format == kFormatWaveformLines) {
    if (!_waveformFits(status)) return;
    const auto lines = static_cast<std::uint32_t>(_waveformLineOffsets.size());
    alignas(std::uint32_t) std::uint8_t local[kLocalBytes];
    // Whole samples only: 32 lines give 128 samples per chunk, and 3 lines give 1365 with one byte
    // of the buffer unused.
    const std::uint64_t chunk = kLocalBytes / lines;
    for (std::uint64_t done = 0; done < count;) {
      const std::uint64_t n = std::min(count - done, chunk);
      inner.scale(local, lines, streamBuffers, sampleStrides, firstSample + done, n, kFormatLines, status);
      if (status.isFatal()) return;
      for (std::uint64_t s = 0; s < n; ++s) {
        std::uint8_t* element = values + (done + s) * dataStride;
        // The list is indexed by the inner's line and yields the place in the caller's sample.
        // With {1, 2, 0}, inner lines a, b, c arrive as c, a, b.
        for (std::uint32_t i = 0; i < lines; ++i) element[_waveformLineOffsets[i]] = local[s * lines + i];
      }
      done += n;
    }
    return;
  }

  const std::uint32_t width = portFormatBytes(format);
  if (width == 0) return;  // callers ask isScaledDataFormatSupported first
  if (!_portFits(format, status)) return;
  const std::uint32_t logicalBytes = width == 1 ? 1 : static_cast<std::uint32_t>(_byteOffsets.size());
  std::uint32_t local[kLocalPortValues];
  for (std::uint64_t done = 0; done < count;) {
    const std::uint64_t n = std::min<std::uint64_t>(count - done, kLocalPortValues);
    // The inner delivers the full 32-bit value whatever format the caller chose, because even a
    // one-byte logical port may live in physical byte 3.
    inner.scale(local, sizeof(std::uint32_t), streamBuffers, sampleStrides, firstSample + done, n,
                kFormatPortU32, status);
    if (status.isFatal()) return;
    for (std::uint64_t s = 0; s < n; ++s) {
      const std::uint32_t physical = local[s];
      std::uint32_t logical = 0;
      // Each physical byte moves down to bit 0, is masked there and goes up to its logical place.
      // With offsets {2, 0} and masks {0xFF, 0x0F}, physical 0x00AB00CD gives 0xAB and 0x0D << 8,
      // together 0x0DAB.
      for (std::uint32_t i = 0; i < logicalBytes; ++i)
        logical |= ((physical >> (kBitsPerByte * _byteOffsets[i])) & _byteMasks[i]) << (kBitsPerByte * i);
      writeElement(values + (done + s) * dataStride, logical, width);
    }
    done += n;
  }
}

tScaleID tPortSplittingDIScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  return _describeWith(writer, status, [&](const std::array<tScaleID, 1>& inner) {
    // The writer takes the masks before the byte offsets, the reverse of the order in setLists.
    return writer.createPortSplittingScale(_byteMasks, _byteOffsets, _waveformLineOffsets, inner[0], status);
  });
}

// Masks each logical byte at bit 0 and moves it to its physical byte; physical bits that no mask
// covers stay zero. With offsets {2, 0} and masks {0xFF, 0x0F}, 0x0DAB becomes 0x00AB000D. Logical
// bytes may share a physical byte, since the OR merges them.
std::uint32_t tPortSplittingDOScaler::_physicalValue(std::uint32_t value, std::uint32_t logicalBytes) const {
  std::uint32_t physical = 0;
  for (std::uint32_t i = 0; i < logicalBytes; ++i)
    physical |= ((value >> (kBitsPerByte * i)) & _byteMasks[i]) << (kBitsPerByte * _byteOffsets[i]);
  return physical;
}

void tPortSplittingDOScaler::scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
                                   const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                   std::uint64_t count, tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal() || !_haveInputs(status)) return;
  iScaler& inner = *_inputs[0];
  const auto* values = static_cast<const std::uint8_t*>(data);
  if (format == kFormatLines)
    return inner.scale(data, dataStride, streamBuffers, sampleStrides, firstSample, count, format, status);

  if (format == kFormatWaveformLines) {
    if (!_waveformFits(status)) return;
    const auto lines = static_cast<std::uint32_t>(_waveformLineOffsets.size());
    // Zeroed so that an inner line that no offset names is written as 0 and not as an
    // indeterminate byte.
    alignas(std::uint32_t) std::uint8_t local[kLocalBytes] = {};
    const std::uint64_t chunk = kLocalBytes / lines;
    for (std::uint64_t done = 0; done < count;) {
      const std::uint64_t n = std::min(count - done, chunk);
      for (std::uint64_t s = 0; s < n; ++s) {
        const std::uint8_t* element = values + (done + s) * dataStride;
        // Here the list is indexed by the caller's line and yields the inner's line. With {1, 2,
        // 0}, caller lines a, b, c reach the inner as c, a, b.
        for (std::uint32_t i = 0; i < lines; ++i) local[s * lines + _waveformLineOffsets[i]] = element[i];
      }
      inner.scale(local, lines, streamBuffers, sampleStrides, firstSample + done, n, kFormatLines, status);
      if (status.isFatal()) return;
      done += n;
    }
    return;
  }

  const std::uint32_t width = portFormatBytes(format);
  if (width == 0) return raise(status, kErrorUnsupported);
  if (!_portFits(format, status)) return;
  const std::uint32_t logicalBytes = width == 1 ? 1 : static_cast<std::uint32_t>(_byteOffsets.size());
  std::uint32_t local[kLocalPortValues];
  for (std::uint64_t done = 0; done < count;) {
    const std::uint64_t n = std::min<std::uint64_t>(count - done, kLocalPortValues);
    // _physicalValue is virtual, so the shifting stage reuses this loop unchanged. The whole chunk
    // must be converted before the inner is called, because the inner takes its values from the
    // buffer.
    for (std::uint64_t s = 0; s < n; ++s)
      local[s] = _physicalValue(readElement(values + (done + s) * dataStride, width), logicalBytes);
    inner.scale(local, sizeof(std::uint32_t), streamBuffers, sampleStrides, firstSample + done, n,
                kFormatPortU32, status);
    if (status.isFatal()) return;
    done += n;
  }
}

// _physicalValue reads one shift per logical byte, so the list must be in place before the first
// port value is scaled.
void tPortSplittingShiftingDOScaler::setBitShifts(const std::vector<std::uint8_t>& shifts, tStatus2& status) {
  copyParameter(_bitShifts, shifts, status);
}

std::uint32_t tPortSplittingShiftingDOScaler::_physicalValue(std::uint32_t value,
                                                             std::uint32_t logicalBytes) const {
  std::uint32_t physical = 0;
  for (std::uint32_t i = 0; i < logicalBytes; ++i) {
    // The shifted value still holds the higher logical bytes, and the 8-bit mask removes them
    // along with the bits pushed above the byte. The mask therefore names physical bits: byte 0xF3
    // with shift 4 and mask 0xF0 gives 0xF30 & 0xF0 = 0x30.
    const std::uint32_t shifted = (value >> (kBitsPerByte * i)) << _bitShifts[i];
    physical |= (shifted & _byteMasks[i]) << (kBitsPerByte * _byteOffsets[i]);
  }
  return physical;
}

iScaler* createPortSplittingScaler(tDigitalDirection direction, const std::vector<std::uint32_t>& byteOffsets,
                                   const std::vector<std::uint8_t>& byteMasks,
                                   const std::vector<std::uint32_t>& waveformLineOffsets,
                                   const std::vector<std::uint8_t>* bitShifts, iScaler* inner,
                                   tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // Checked before anything is allocated, so a refusal has nothing to free.
  if (!tPortSplittingDIOScaler::listsAreConsistent(byteOffsets, byteMasks, waveformLineOffsets, bitShifts)) {
    raise(status, kErrorInvalidArgument);
    return nullptr;
  }
  tPortSplittingDIOScaler* stage = nullptr;
  // The base type has no setBitShifts, so the shifting stage is also kept under its own type; the
  // pointer stays null for the other two.
  tPortSplittingShiftingDOScaler* shifting = nullptr;
  if (direction == tDigitalDirection::kRead)
    stage = newScaler<tPortSplittingDIScaler>(status);
  else if (bitShifts)
    stage = shifting = newScaler<tPortSplittingShiftingDOScaler>(status);
  else
    stage = newScaler<tPortSplittingDOScaler>(status);
  if (!stage) return nullptr;
  stage->setLists(byteOffsets, byteMasks, waveformLineOffsets, status);
  if (shifting) shifting->setBitShifts(*bitShifts, status);
  stage->setInnerScaler(inner, status);
  return stage;
}

}  // namespace nQWKVRF100::nQWSMCU100
