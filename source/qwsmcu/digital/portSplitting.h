#pragma once

/// Stages that present a logical digital port whose bytes are taken out of, or put into, the 32-bit value
/// of one physical port that an inner digital scaler reads or writes. For each logical byte the stage
/// knows the physical byte it lives in, the bits of that byte that belong to it and, in the shifting
/// output stage, by how many bits it moves up. Per-line values pass through, the waveform lines reordered.
/// The inner scaler must handle the formats 4 and 17; the stage owns it.

#include <cstdint>
#include <vector>

#include "qwsmcu/core/stages.h"
#include "qwsmcu/digital/portWidth.h"

namespace nQWKVRF100::nQWSMCU100 {

using nQWSDX100::tStatus2;

class tPortSplittingDIOScaler : public tCombiningStage<nQWMSRL100::tReferenceCountingScaler, 1> {
  QW_CLASS(tPortSplittingDIOScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  /// False when the status holds an error; else true for 3, 12, 4, 17 and 18.
  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  /// 1, 2 and 4 for the port formats, the inner's width for 17, one byte per waveform line for 18.
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;

  /// Whether the lists fit each other: a mask (and a shift below 8) for every byte offset, byte offsets
  /// below 4, and waveform line offsets below their count.
  static bool listsAreConsistent(const std::vector<std::uint32_t>& byteOffsets,
                                 const std::vector<std::uint8_t>& byteMasks,
                                 const std::vector<std::uint32_t>& waveformLineOffsets,
                                 const std::vector<std::uint8_t>* bitShifts);

  void setLists(const std::vector<std::uint32_t>& byteOffsets, const std::vector<std::uint8_t>& byteMasks,
                const std::vector<std::uint32_t>& waveformLineOffsets, tStatus2& status);
  void setInnerScaler(nQWMSRL100::iScaler* inner, tStatus2& status);

 protected:
  /// Bytes of the local buffer through which the values go, in chunks.
  static constexpr std::uint32_t kLocalBytes = 4096;
  static constexpr std::uint32_t kLocalPortValues = kLocalBytes / sizeof(std::uint32_t);

  /// Checks a port format against the logical port; false after raising.
  bool _portFits(tScaledDataFormat format, tStatus2& status) const;
  /// Checks the waveform lines against the local buffer and the inner's lines; false after raising.
  bool _waveformFits(tStatus2& status) const;

  std::vector<std::uint32_t> _byteOffsets;
  std::vector<std::uint8_t> _byteMasks;
  std::vector<std::uint32_t> _waveformLineOffsets;
};

class tPortSplittingDIScaler : public tPortSplittingDIOScaler, public iWriteableScale {
  QW_CLASS(tPortSplittingDIScaler, tPortSplittingDIOScaler)

 public:
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  /// Describes the inner scaler; the stage itself adds no scale, so the result is kNoScale.
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;
};

class tPortSplittingDOScaler : public tPortSplittingDIOScaler {
  QW_CLASS(tPortSplittingDOScaler, tPortSplittingDIOScaler)

 public:
  /// A format outside 3, 12, 4, 17 and 18 is refused with -50256.
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;

 protected:
  /// The physical port value that carries the logical value `value`.
  virtual std::uint32_t _physicalValue(std::uint32_t value, std::uint32_t logicalBytes) const;
};

class tPortSplittingShiftingDOScaler : public tPortSplittingDOScaler {
  QW_CLASS(tPortSplittingShiftingDOScaler, tPortSplittingDOScaler)

 public:
  void setBitShifts(const std::vector<std::uint8_t>& shifts, tStatus2& status);

 protected:
  /// Each logical byte moves up by its shift before the mask; bits moved above the byte are lost.
  std::uint32_t _physicalValue(std::uint32_t value, std::uint32_t logicalBytes) const override;

 private:
  std::vector<std::uint8_t> _bitShifts;
};

/// The stage as the factory makes it: inconsistent lists are refused with -50150 and null, and the
/// inner scaler then stays the caller's. `bitShifts` is given for the shifting output stage only.
nQWMSRL100::iScaler* createPortSplittingScaler(tDigitalDirection direction,
                                               const std::vector<std::uint32_t>& byteOffsets,
                                               const std::vector<std::uint8_t>& byteMasks,
                                               const std::vector<std::uint32_t>& waveformLineOffsets,
                                               const std::vector<std::uint8_t>* bitShifts,
                                               nQWMSRL100::iScaler* inner, tStatus2& status);

}  // namespace nQWKVRF100::nQWSMCU100
