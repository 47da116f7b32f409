#pragma once

/// Scaling strategies that convert nothing: they pack the significant bits of every raw word, without
/// gaps, into the caller's byte array.
///
/// The packed format: for each sample, for each raw block in order, for each raw word of the block in
/// memory order, the kept field of the word (c bits below `top`, where top is the resolution for
/// right-justified words and the word size otherwise), most significant bit first, each byte filled from
/// bit 7 down. A read starts at bit 7 of the destination; the unused low bits of its last byte are 0.
/// Successive scale calls of one read continue the bit stream.
///
/// A strategy is configured by its setters, then prepare, once per settings change; a read sets the
/// destination and drives scale. One read at a time; no lock.

#include <cstdint>
#include <memory>
#include <vector>

#include "qwmsrl/scaling/iScalingStrategy.h"

namespace nQWMSRL100 {

class iCompressingScalingStrategy : public iScalingStrategy {
 public:
  /// Where the next packed byte goes; the bit position restarts at bit 7 of that byte.
  virtual void setDestination(std::uint8_t* destination, tStatus2& status) = 0;
  /// Derives the working tables from the five values below.
  virtual void prepare(tStatus2& status) = 0;
  /// Bytes of one sample in each raw block, in block order.
  virtual void setRawDataWidths(const std::vector<std::uint32_t>& widths, tStatus2& status) = 0;
  /// Bits of one raw word: 8, 16 or 32.
  virtual void setRawWordSize(std::uint32_t bits, tStatus2& status) = 0;
  virtual void setResolution(std::uint32_t bits, tStatus2& status) = 0;
  virtual void setJustification(std::uint32_t justification, tStatus2& status) = 0;
  virtual void setCompressedSampleSize(std::uint32_t bits, tStatus2& status) = 0;
};

/// The values that every compressing strategy keeps, and the parts of iScalingStrategy that no packer uses.
class tCompressingScalingStrategyBase : public iCompressingScalingStrategy {
 public:
  void setChannelIDVtr(const std::vector<std::uint32_t>&, tStatus2&) override {}
  void setScalerVtr(const std::vector<tScaler>&, tStatus2&) override {}
  void endScaling(std::uint64_t, std::uint64_t, tStatus2&) override {}
  std::uint32_t setMask(std::uint32_t, std::uint8_t*, tStatus2&) override { return 0; }

  void setDestination(std::uint8_t* destination, tStatus2& status) override;
  void setRawDataWidths(const std::vector<std::uint32_t>& widths, tStatus2& status) override;
  void setRawWordSize(std::uint32_t bits, tStatus2& status) override;
  void setResolution(std::uint32_t bits, tStatus2& status) override;
  void setJustification(std::uint32_t justification, tStatus2& status) override;
  void setCompressedSampleSize(std::uint32_t bits, tStatus2& status) override;
  void prepare(tStatus2& status) override;

  std::uint32_t getWordsPerSample() const { return static_cast<std::uint32_t>(_wordBlocks.size()); }

 protected:
  /// The bit below the kept field: top − c.
  std::uint32_t _fieldShift() const { return _top() - _keptBits; }
  std::uint32_t _top() const;

  std::vector<std::uint32_t> _widths;
  std::uint32_t _wordBits = 0;
  std::uint32_t _resolution = 0;
  std::uint32_t _justification = 0;
  std::uint32_t _keptBits = 0;
  std::uint32_t _mask = 0;
  /// For every word of a sample, the raw block it comes from.
  std::vector<std::uint32_t> _wordBlocks;
  /// The raw-data pointers of the call under way.
  std::vector<const std::uint8_t*> _cursors;
  std::uint8_t* _output = nullptr;
};

/// The fast packers: units of `kUnitWords` words of type `tWord`, whose kept fields of `kKeptBits` bits
/// fill whole bytes. `kFromBlocks` takes the words through the word list of several raw blocks, otherwise
/// from block 0 in memory order.
template <class tWord, std::uint32_t kKeptBits, std::uint32_t kUnitWords, bool kFromBlocks,
          tScaledDataFormat kFormat>
class tCompressingFixedScalingStrategy final : public tCompressingScalingStrategyBase {
  static_assert(kKeptBits * kUnitWords % 8 == 0, "a unit fills whole bytes");

 public:
  tScaledDataFormat getScaledDataFormat(tStatus2&) override { return kFormat; }
  void setRawDataWidths(const std::vector<std::uint32_t>& widths, tStatus2& status) override;
  void scale(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
             const std::vector<std::uint8_t*>& rawData, const std::vector<std::uint32_t>& bytesPerSample,
             tStatus2& status) override;

 private:
  void _put(const tWord* words);
};

using tCompressingSingleEven16bit12bitScalingStrategy =
    tCompressingFixedScalingStrategy<std::uint16_t, 12, 2, false, kFormatRawI16>;
using tCompressingSingle32bit16bitScalingStrategy =
    tCompressingFixedScalingStrategy<std::uint32_t, 16, 1, false, kFormatRawI32>;
using tCompressingSingleEven32bitLeft20bitScalingStrategy =
    tCompressingFixedScalingStrategy<std::uint32_t, 20, 2, false, kFormatRawI32>;
using tCompressingSingle32bitLeft24bitScalingStrategy =
    tCompressingFixedScalingStrategy<std::uint32_t, 24, 1, false, kFormatRawI32>;
using tCompressingMultiEven32bitLeft20bitScalingStrategy =
    tCompressingFixedScalingStrategy<std::uint32_t, 20, 2, true, kFormatRawI32>;
using tCompressingMulti32bitLeft24bitScalingStrategy =
    tCompressingFixedScalingStrategy<std::uint32_t, 24, 1, true, kFormatRawI32>;

/// Any kept size: the byte-writing steps of one cycle of fields (until the fields end on a byte boundary
/// again) are worked out by prepare, so that scale needs no per-bit work.
template <class T>
class tCompressingGeneralScalingStrategy final : public tCompressingScalingStrategyBase {
 public:
  tScaledDataFormat getScaledDataFormat(tStatus2&) override { return kFormatRawI16; }
  void setDestination(std::uint8_t* destination, tStatus2& status) override;
  void prepare(tStatus2& status) override;
  void scale(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
             const std::vector<std::uint8_t*>& rawData, const std::vector<std::uint32_t>& bytesPerSample,
             tStatus2& status) override;

  std::uint32_t getStepsPerCycle() const { return static_cast<std::uint32_t>(_steps.size()); }

 private:
  struct tStep {
    std::uint8_t advance;
    std::uint8_t keep;
    std::uint8_t rightShift;
    std::uint8_t leftShift;
    /// Steps of the word that this step belongs to.
    std::uint8_t stepsOfWord;
  };
  std::vector<tStep> _steps;
  std::uint32_t _stepIndex = 0;
};

/// The packer for the five values: one of the fast ones when they fit, else the general one over `T`.
/// Null with -50352 when it cannot be made.
template <class T>
std::unique_ptr<iCompressingScalingStrategy> chooseCompressingStrategy(
    const std::vector<std::uint32_t>& widths, std::uint32_t wordBits, std::uint32_t resolution,
    std::uint32_t justification, std::uint32_t keptBits, tStatus2& status);

extern template class tCompressingGeneralScalingStrategy<std::uint8_t>;
extern template class tCompressingGeneralScalingStrategy<std::uint16_t>;
extern template class tCompressingGeneralScalingStrategy<std::uint32_t>;

}  // namespace nQWMSRL100
