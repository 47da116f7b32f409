/*
 * Packs a chosen run of bits from each raw word into a gapless byte stream. The setters store the
 * settings, prepare turns them into tables, and scale follows the tables and advances the output
 * pointer, so later calls continue the stream until setDestination is called again. If prepare
 * rejects the values or runs out of memory, a table that scale needs is left empty and scale
 * writes nothing. Fixed packers work in units that fill whole bytes; the general one carries a
 * partly filled byte from word to word.
 */
#include "qwmsrl/compression/compressingStrategies.h"

#include <cstring>
#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsrl/compression/transferSettings.h"

namespace nQWMSRL100 {

using nQWKVRF100::raise;

namespace {

// Copies bytes because a raw pointer need not be aligned for tWord; the word is read in the
// machine's own byte order.
template <class tWord>
tWord loadWord(const std::uint8_t* at) {
  tWord word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

}  // namespace

// One past the highest significant bit: 12-bit resolution in a 16-bit word gives 12 when
// right-justified, otherwise 16.
std::uint32_t tCompressingScalingStrategyBase::_top() const {
  return _justification == kRawSampleRightJustified ? _resolution : _wordBits;
}

void tCompressingScalingStrategyBase::setDestination(std::uint8_t* destination, tStatus2& status) {
  if (!status.isFatal()) _output = destination;
}

void tCompressingScalingStrategyBase::setRawDataWidths(const std::vector<std::uint32_t>& widths,
                                                       tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _widths = widths;
  } catch (const std::bad_alloc&) {
    _widths.clear();
    raise(status, kErrorOutOfMemory);
  }
}

void tCompressingScalingStrategyBase::setRawWordSize(std::uint32_t bits, tStatus2& status) {
  if (!status.isFatal()) _wordBits = bits;
}
void tCompressingScalingStrategyBase::setResolution(std::uint32_t bits, tStatus2& status) {
  if (!status.isFatal()) _resolution = bits;
}
void tCompressingScalingStrategyBase::setJustification(std::uint32_t justification, tStatus2& status) {
  if (!status.isFatal()) _justification = justification;
}
void tCompressingScalingStrategyBase::setCompressedSampleSize(std::uint32_t bits, tStatus2& status) {
  if (!status.isFatal()) _keptBits = bits;
}

void tCompressingScalingStrategyBase::prepare(tStatus2& status) {
  if (status.isFatal()) return;
  // Cleared before the checks, so that rejected values do not leave the tables of earlier settings
  // in use.
  _wordBlocks.clear();
  _cursors.clear();
  // Values that no packing can serve: a word size other than 8, 16 or 32 bits, or a kept field that is
  // empty or reaches above the word.
  std::uint32_t top = _top();
  if ((_wordBits != 8 && _wordBits != 16 && _wordBits != 32) || top > _wordBits || _keptBits == 0 ||
      _keptBits > top)
    return raise(status, kErrorInvalidArgument);
  // Computed in 64 bits because keeping 32 bits would shift a 32-bit value by its full width,
  // which is undefined. Top 16 with 12 kept bits gives 0xFFF << 4 = 0xFFF0.
  _mask = static_cast<std::uint32_t>(((std::uint64_t{1} << _keptBits) - 1) << (top - _keptBits));
  try {
    // Adds the block number once for each word of a sample: widths of 8 and 4 bytes with 32-bit
    // words give 0, 0, 1.
    for (std::uint32_t block = 0; block < _widths.size(); ++block)
      _wordBlocks.insert(_wordBlocks.end(), _widths[block] * 8 / _wordBits, block);
    _cursors.resize(_widths.size());
  } catch (const std::bad_alloc&) {
    _wordBlocks.clear();
    _cursors.clear();
    raise(status, kErrorOutOfMemory);
  }
}

template <class tWord, std::uint32_t kKeptBits, std::uint32_t kUnitWords, bool kFromBlocks,
          tScaledDataFormat kFormat>
void tCompressingFixedScalingStrategy<tWord, kKeptBits, kUnitWords, kFromBlocks, kFormat>::setRawDataWidths(
    const std::vector<std::uint32_t>& widths, tStatus2& status) {
  if (kFromBlocks) return tCompressingScalingStrategyBase::setRawDataWidths(widths, status);
  // A single-block packer keeps the first width only; an empty list changes nothing.
  if (status.isFatal() || widths.empty()) return;
  tCompressingScalingStrategyBase::setRawDataWidths({widths.front()}, status);
}

template <class tWord, std::uint32_t kKeptBits, std::uint32_t kUnitWords, bool kFromBlocks,
          tScaledDataFormat kFormat>
void tCompressingFixedScalingStrategy<tWord, kKeptBits, kUnitWords, kFromBlocks, kFormat>::_put(
    const tWord* words) {
  // Gathers the fields with the first word on top. With top 16 and 12 kept bits, 0xABC0 and 0x1230
  // become 0xABC123 and leave as 0xAB, 0xC1, 0x23. Fields are spaced by the constant kKeptBits but
  // masked by the configured size, so the two must be equal.
  std::uint64_t packed = 0;
  std::uint32_t shift = _fieldShift();
  for (std::uint32_t word = 0; word < kUnitWords; ++word)
    packed = (packed << kKeptBits) | ((words[word] & _mask) >> shift);
  constexpr std::uint32_t kBytes = kKeptBits * kUnitWords / 8;
  for (std::uint32_t byte = 0; byte < kBytes; ++byte)
    _output[byte] = static_cast<std::uint8_t>(packed >> (8 * (kBytes - 1 - byte)));
  _output += kBytes;
}

// The start sample is ignored, so the raw pointers must already stand at the first sample to pack.
// A missing destination or word list ends the call without an error.
template <class tWord, std::uint32_t kKeptBits, std::uint32_t kUnitWords, bool kFromBlocks,
          tScaledDataFormat kFormat>
void tCompressingFixedScalingStrategy<tWord, kKeptBits, kUnitWords, kFromBlocks, kFormat>::scale(
    std::uint64_t, std::uint64_t, std::uint64_t count, const std::vector<std::uint8_t*>& rawData,
    const std::vector<std::uint32_t>&, tStatus2& status) {
  if (status.isFatal() || !_output || _wordBlocks.empty()) return;
  if (rawData.size() < _cursors.size()) return raise(status, kErrorInvalidArgument);
  tWord unit[kUnitWords];
  if constexpr (!kFromBlocks) {
    const std::uint8_t* from = rawData[0];
    std::uint64_t words = count * _wordBlocks.size();
    // Units may cross sample borders here. A word left over at the end is not packed, so the
    // chooser takes two-word units just for an even number of words per sample.
    for (std::uint64_t at = 0; at + kUnitWords <= words; at += kUnitWords) {
      for (std::uint32_t word = 0; word < kUnitWords; ++word, from += sizeof(tWord))
        unit[word] = loadWord<tWord>(from);
      _put(unit);
    }
  } else {
    for (std::size_t block = 0; block < _cursors.size(); ++block) _cursors[block] = rawData[block];
    std::size_t wordsPerSample = _wordBlocks.size();
    for (std::uint64_t sample = 0; sample < count; ++sample) {
      for (std::size_t at = 0; at + kUnitWords <= wordsPerSample; at += kUnitWords) {
        for (std::uint32_t word = 0; word < kUnitWords; ++word) {
          const std::uint8_t*& cursor = _cursors[_wordBlocks[at + word]];
          unit[word] = loadWord<tWord>(cursor);
          cursor += sizeof(tWord);
        }
        _put(unit);
      }
    }
  }
}

template <class T>
void tCompressingGeneralScalingStrategy<T>::setDestination(std::uint8_t* destination, tStatus2& status) {
  if (status.isFatal()) return;
  _output = destination;
  _stepIndex = 0;
}

template <class T>
void tCompressingGeneralScalingStrategy<T>::prepare(tStatus2& status) {
  if (status.isFatal()) return;
  _steps.clear();
  _stepIndex = 0;
  // Must succeed first: the step arithmetic below relies on 1 <= kept <= top <= 32.
  tCompressingScalingStrategyBase::prepare(status);
  if (status.isFatal()) return;
  const auto kept = static_cast<std::int32_t>(_keptBits), top = static_cast<std::int32_t>(_top());
  try {
    // The fields of one cycle, until they end on a byte boundary again.
    std::int32_t free = 8;
    do {
      // The number of bytes the field touches. With 12 kept bits, 8 free bits give (12 - 8 + 7) /
      // 8 + 1 = 2 and leave 4 free; the next word also takes 2 steps and ends the cycle.
      auto steps = static_cast<std::uint8_t>((kept - free + 7) / 8 + 1);
      // The right shift that brings the field's top bit to the highest free bit; below zero it
      // becomes a left shift. Top 8 with 6 kept and 2 free bits gives 6, then -2.
      std::int32_t down = top - free;
      for (std::uint8_t step = 0; step < steps; ++step, down -= 8) {
        tStep made{};
        // A word starts in the byte where the previous one stopped. That byte still has room,
        // since a field that fills its byte also ends the cycle.
        made.advance = step == 0 ? 0 : 1;
        // Preserves what earlier words put into the byte: 4 free bits give 0xF0. With 8 free bits
        // it is 0, so old memory contents are overwritten.
        made.keep = step == 0 ? static_cast<std::uint8_t>((0xFF >> free) << free) : 0;
        made.rightShift = static_cast<std::uint8_t>(down > 0 ? down : 0);
        made.leftShift = static_cast<std::uint8_t>(down > 0 ? 0 : -down);
        made.stepsOfWord = steps;
        _steps.push_back(made);
      }
      free = kept >= free ? 8 - (kept - free) % 8 : free - kept;
    } while (free != 8);
  } catch (const std::bad_alloc&) {
    _steps.clear();
    raise(status, kErrorOutOfMemory);
  }
}

template <class T>
void tCompressingGeneralScalingStrategy<T>::scale(std::uint64_t, std::uint64_t, std::uint64_t count,
                                                  const std::vector<std::uint8_t*>& rawData,
                                                  const std::vector<std::uint32_t>&, tStatus2& status) {
  if (status.isFatal() || !_output || _steps.empty()) return;
  if (rawData.size() < _cursors.size()) return raise(status, kErrorInvalidArgument);
  for (std::size_t block = 0; block < _cursors.size(); ++block) _cursors[block] = rawData[block];
  const std::size_t cycle = _steps.size();
  for (std::uint64_t sample = 0; sample < count; ++sample) {
    for (std::uint32_t block : _wordBlocks) {
      const std::uint8_t*& cursor = _cursors[block];
      // Clears the bits above the field as well, which would otherwise be ORed over the previous
      // word's bits.
      std::uint32_t value = loadWord<T>(cursor) & _mask;
      cursor += sizeof(T);
      for (std::uint8_t left = _steps[_stepIndex].stepsOfWord; left > 0; --left, ++_stepIndex) {
        const tStep& step = _steps[_stepIndex];
        _output += step.advance;
        auto bits =
            static_cast<std::uint8_t>(static_cast<std::uint8_t>(value >> step.rightShift) << step.leftShift);
        *_output = static_cast<std::uint8_t>(bits | (*_output & step.keep));
      }
      // The last field of a cycle has filled its byte, so the output moves on here. The index
      // outlives the call, which lets the next scale resume within a byte.
      if (_stepIndex == cycle) {
        ++_output;
        _stepIndex = 0;
      }
    }
  }
}

// Tests the fast packers first and falls back to the general one. T must have r bits, because the
// general packer reads sizeof(T) bytes for each word that prepare counted by word size. The result
// is not configured yet: the caller must still run the setters and prepare.
template <class T>
std::unique_ptr<iCompressingScalingStrategy> chooseCompressingStrategy(
    const std::vector<std::uint32_t>& widths, std::uint32_t r, std::uint32_t q, std::uint32_t justification,
    std::uint32_t c, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  std::uint64_t total = 0;
  for (std::uint32_t width : widths) total += width;
  // Words per sample: 4 bytes of 16-bit words give 2, which is even; 6 bytes give 3, whose last
  // 12-bit field would end within a byte.
  const bool even = r != 0 && (8 * total / r) % 2 == 0;
  const bool left32 = r == 32 && justification == kRawSampleLeftJustified;
  try {
    if (widths.size() == 1) {
      if (even && r == 16 && q >= 12 && c == 12)
        return std::make_unique<tCompressingSingleEven16bit12bitScalingStrategy>();
      if (r == 32 && q >= 16 && c == 16)
        return std::make_unique<tCompressingSingle32bit16bitScalingStrategy>();
      if (even && left32 && q >= 20 && c == 20)
        return std::make_unique<tCompressingSingleEven32bitLeft20bitScalingStrategy>();
      if (left32 && q >= 24 && c == 24)
        return std::make_unique<tCompressingSingle32bitLeft24bitScalingStrategy>();
    } else {
      if (even && left32 && q >= 20 && c == 20)
        return std::make_unique<tCompressingMultiEven32bitLeft20bitScalingStrategy>();
      if (left32 && q >= 24 && c == 24)
        return std::make_unique<tCompressingMulti32bitLeft24bitScalingStrategy>();
    }
    return std::make_unique<tCompressingGeneralScalingStrategy<T>>();
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
}

// The member templates are defined in this source file, so a new combination used elsewhere needs
// its own line here to link.
template class tCompressingFixedScalingStrategy<std::uint16_t, 12, 2, false, kFormatRawI16>;
template class tCompressingFixedScalingStrategy<std::uint32_t, 16, 1, false, kFormatRawI32>;
template class tCompressingFixedScalingStrategy<std::uint32_t, 20, 2, false, kFormatRawI32>;
template class tCompressingFixedScalingStrategy<std::uint32_t, 24, 1, false, kFormatRawI32>;
template class tCompressingFixedScalingStrategy<std::uint32_t, 20, 2, true, kFormatRawI32>;
template class tCompressingFixedScalingStrategy<std::uint32_t, 24, 1, true, kFormatRawI32>;
template class tCompressingGeneralScalingStrategy<std::uint8_t>;
template class tCompressingGeneralScalingStrategy<std::uint16_t>;
template class tCompressingGeneralScalingStrategy<std::uint32_t>;

#define QW_CHOOSER(T)                                                                                \
  template std::unique_ptr<iCompressingScalingStrategy> chooseCompressingStrategy<T>(                \
      const std::vector<std::uint32_t>&, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, \
      tStatus2&);
QW_CHOOSER(std::uint8_t)
QW_CHOOSER(std::uint16_t)
QW_CHOOSER(std::uint32_t)
#undef QW_CHOOSER

}  // namespace nQWMSRL100
