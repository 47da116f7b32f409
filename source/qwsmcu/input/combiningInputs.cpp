/*
 * Implements the stages that merge two inputs sample by sample: sum, difference, masking, counter
 * sum and quotient. Each scale call checks the status and its inputs, then works in chunks of at
 * most kStageBlockSize samples, so that the second operand fits a fixed block on the stack while
 * results go to the caller's strided buffer. Each writeScale has the inputs described first and
 * passes their ids to the matching factory of the writer. The template stages are instantiated at
 * the end for the type combinations that are supported.
 */
#include "qwsmcu/input/combiningInputs.h"

#include <cmath>
#include <cstring>

#include "qwsmcu/core/kernels.h"

namespace nQWKVRF100::nQWSMCU100 {

using namespace nQWMSRL100;

QW_DEFINE_CLASS(tInputAddingScaler);
QW_DEFINE_CLASS(tInputSubtractingScaler);
QW_DEFINE_CLASS(tInputMaskingScaler);

namespace {

/// Runs `combine(done, n)` over chunks of at most kStageBlockSize of `count` samples.
template <class F>
void inChunks(std::uint64_t count, tStatus2& status, F&& combine) {
  // The status is tested before each chunk, so a fatal error ends the loop while a warning
  // doesn't. With a block size of 1000, a count of 2500 would give chunks of 1000, 1000 and 500; a
  // count of zero calls nothing.
  for (std::uint64_t done = 0; done < count && status.isNotFatal(); done += kStageBlockSize)
    combine(done, std::min(count - done, kStageBlockSize));
}

/// Sum or difference of a first input written straight into data and a second one read into a block.
template <class Op>
void combineDoubles(iScaler& first, iScaler& second, void* data, std::uint32_t dataStride,
                    std::uint8_t* const* streamBuffers, const std::uint32_t* sampleStrides,
                    std::uint64_t firstSample, std::uint64_t count, tStatus2& status, Op op) {
  auto* values = static_cast<std::uint8_t*>(data);
  // Only the second operand needs temporary room, because the first one already lies in data,
  // where its sum or difference replaces it.
  double block[kStageBlockSize];
  inChunks(count, status, [&](std::uint64_t done, std::uint64_t n) {
    std::uint8_t* at = values + done * dataStride;
    // The stream buffers are passed on unshifted, so the chunk's position is carried by
    // firstSample + done alone. Both inputs must get the same position, or samples of different
    // times would be combined.
    first.scale(at, dataStride, streamBuffers, sampleStrides, firstSample + done, n, kFormatF64, status);
    second.scale(block, sizeof(double), streamBuffers, sampleStrides, firstSample + done, n, kFormatF64,
                 status);
    // An input that failed wrote nothing: there is nothing to combine.
    if (status.isFatal()) return;
    // The first input is always the left operand, which matters for the difference. After a
    // failure data is not a usable result: earlier chunks are combined, and the current one may
    // hold the first input alone.
    for (std::uint64_t j = 0; j < n; ++j)
      writeRaw(at + j * dataStride, op(readRaw<double>(at + j * dataStride), block[j]));
  });
}

}  // namespace

// Gives the format in which an input has to deliver samples of a data type. A type outside the
// three cases yields format 0 instead of an error, and the dividing stage leaves it to its inputs
// to accept or refuse that.
tScaledDataFormat scaledFormatOf(tDataType type) {
  switch (type) {
    case kDataTypeU32:
      return kFormatRawU32;
    case kDataTypeI32:
      return kFormatRawI32;
    case kDataTypeF64:
      return kFormatF64;
    default:
      return static_cast<tScaledDataFormat>(0);
  }
}

// ---- adding

bool tInputAddingScaler::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) {
  // The check for inputs comes first because the next operand dereferences one. The first input
  // alone decides on the format, as it alone serves the formats other than F64.
  return _haveInputs(status) && _inputs[0]->isScaledDataFormatSupported(format, status);
}

void tInputAddingScaler::scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
                               const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                               std::uint64_t count, tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal() || !_haveInputs(status)) return;
  // Addition is done on doubles only. Any other format is passed through from the first input, and
  // the second input has no part in the result.
  if (format != kFormatF64)
    return _inputs[0]->scale(data, dataStride, streamBuffers, sampleStrides, firstSample, count, format,
                             status);
  combineDoubles(*_inputs[0], *_inputs[1], data, dataStride, streamBuffers, sampleStrides, firstSample, count,
                 status, [](double a, double b) { return a + b; });
}

tScaleID tInputAddingScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  return _describeWith(writer, status, [&](const std::array<tScaleID, 2>& ids) {
    return writer.createAddScale(ids[0], ids[1], status);
  });
}

// ---- subtracting

bool tInputSubtractingScaler::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) {
  // The minuend answers for the stage, since formats other than F64 are read from it alone.
  return _haveInputs(status) && _inputs[kMinuend]->isScaledDataFormatSupported(format, status);
}

void tInputSubtractingScaler::scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
                                    const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                    std::uint64_t count, tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal() || !_haveInputs(status)) return;
  // As in the adding stage, other formats bypass the arithmetic: the caller gets the minuend's
  // samples with nothing subtracted.
  if (format != kFormatF64)
    return _inputs[kMinuend]->scale(data, dataStride, streamBuffers, sampleStrides, firstSample, count,
                                    format, status);
  combineDoubles(*_inputs[kMinuend], *_inputs[kSubtrahend], data, dataStride, streamBuffers, sampleStrides,
                 firstSample, count, status, [](double a, double b) { return a - b; });
}

tScaleID tInputSubtractingScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  // The subtrahend, the first factory argument, is described first.
  return _describeWith(writer, status, {kSubtrahend, kMinuend}, [&](const std::array<tScaleID, 2>& ids) {
    // The factory takes the subtrahend before the minuend, the reverse of the order in scale.
    // Swapping the ids would describe the negated difference: 2 - 5 = -3 instead of 5 - 2 = 3.
    return writer.createSubtractScale(ids[0], ids[1], status);
  });
}

// ---- masking

bool tInputMaskingScaler::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2&) {
  // The answer depends on the replacement step, which can write just these two formats; the inputs
  // are not asked.
  return format == kFormatF64 || format == kFormatRawU32;
}

void tInputMaskingScaler::scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
                                const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                std::uint64_t count, tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal() || !_haveInputs(status)) return;
  // The values go straight to data in one call for the whole count, and only the mask is read in
  // chunks. If this call fails fatally, the chunk loop below doesn't start.
  _inputs[kValues]->scale(data, dataStride, streamBuffers, sampleStrides, firstSample, count, format, status);
  auto* values = static_cast<std::uint8_t*>(data);
  std::uint64_t mask[kStageBlockSize];
  inChunks(count, status, [&](std::uint64_t done, std::uint64_t n) {
    // The mask is read as 64-bit words whatever the output format is, so its block and stride are
    // independent of data.
    _inputs[kMask]->scale(mask, sizeof(std::uint64_t), streamBuffers, sampleStrides, firstSample + done, n,
                          kFormat64Bit, status);
    if (status.isFatal()) return;
    std::uint8_t* at = values + done * dataStride;
    // A zero mask word replaces the sample and any nonzero word keeps it. Values 1.5, 2.5, 3.5
    // with masks 1, 0, 4 and a replacement of 9 become 1.5, 9.0, 3.5. The replacement is cast to
    // the output type so that exactly one sample's width is written.
    if (format == kFormatF64) {
      for (std::uint64_t j = 0; j < n; ++j)
        if (mask[j] == 0) writeRaw(at + j * dataStride, static_cast<double>(_replacement));
    } else if (format == kFormatRawU32) {
      for (std::uint64_t j = 0; j < n; ++j)
        if (mask[j] == 0) writeRaw(at + j * dataStride, static_cast<std::uint32_t>(_replacement));
    } else {
      tAnalogScaler::raiseUnsupportedFormatError(format, {kFormatF64, kFormatRawU32}, status);
    }
  });
}

tScaleID tInputMaskingScaler::writeScale(iScaleWriter& writer, tStatus2& status) {
  return _describeWith(writer, status, [&](const std::array<tScaleID, 2>& ids) {
    return writer.createMaskingScale(_replacement, ids[0], ids[1], status);
  });
}

// ---- counter adding

template <class T>
bool tInputCounterAddingScaler<T>::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) {
  // Both inputs are read in the output format, so both must support it, and it must also be the
  // one format that matches T.
  return _haveInputs(status) && _inputs[0]->isScaledDataFormatSupported(format, status) &&
         _inputs[1]->isScaledDataFormatSupported(format, status) && format == kOwnFormat;
}

template <class T>
std::uint32_t tInputCounterAddingScaler<T>::getScaledDataWidth(tScaledDataFormat format, tStatus2&) const {
  // Answers for both formats whatever T is; the restriction to the stage's own format is made in
  // isScaledDataFormatSupported.
  return format == kFormatF64 || format == kFormatRawU32 ? analogFormatWidth(format) : 0;
}

template <class T>
void tInputCounterAddingScaler<T>::scale(void* data, std::uint32_t dataStride,
                                         std::uint8_t* const* streamBuffers,
                                         const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                         std::uint64_t count, tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return;
  // This check also ensures that the samples have type T, on which the block, its stride and the
  // reads below rely. Missing inputs end here too, as they make the format unsupported.
  if (!isScaledDataFormatSupported(format, status)) return raise(status, kErrorUnsupported);
  auto* values = static_cast<std::uint8_t*>(data);
  T block[kStageBlockSize];
  inChunks(count, status, [&](std::uint64_t done, std::uint64_t n) {
    std::uint8_t* at = values + done * dataStride;
    _inputs[0]->scale(at, dataStride, streamBuffers, sampleStrides, firstSample + done, n, format, status);
    _inputs[1]->scale(block, sizeof(T), streamBuffers, sampleStrides, firstSample + done, n, format, status);
    if (status.isFatal()) return;
    // For 32-bit counts, 4294967295 + 2 gives 1. The double instantiation adds without wrapping.
    for (std::uint64_t j = 0; j < n; ++j) {
      // Unsigned counts wrap round modulo 2^32.
      const T sum = static_cast<T>(readRaw<T>(at + j * dataStride) + block[j]);
      writeRaw(at + j * dataStride, sum);
    }
  });
}

template <class T>
tScaleID tInputCounterAddingScaler<T>::writeScale(iScaleWriter& writer, tStatus2& status) {
  return _describeWith(writer, status, [&](const std::array<tScaleID, 2>& ids) {
    return writer.createCounterAddingScale(static_cast<std::uint32_t>(_dataType), ids[0], ids[1], status);
  });
}

// ---- dividing

template <class T, class U>
bool tInputDividingScaler<T, U>::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) {
  // The inputs are asked for the formats of their own data types, not for the requested one,
  // because the division converts. Only the quotient has to be F64 or U32.
  return _haveInputs(status) &&
         _inputs[kNumerator]->isScaledDataFormatSupported(scaledFormatOf(_numeratorType), status) &&
         _inputs[kDenominator]->isScaledDataFormatSupported(scaledFormatOf(_denominatorType), status) &&
         (format == kFormatF64 || format == kFormatRawU32);
}

template <class T, class U>
std::uint32_t tInputDividingScaler<T, U>::getScaledDataWidth(tScaledDataFormat format, tStatus2&) const {
  // This is the width of the quotient, which may differ from that of the operands.
  return format == kFormatF64 || format == kFormatRawU32 ? analogFormatWidth(format) : 0;
}

template <class T, class U>
void tInputDividingScaler<T, U>::scale(void* data, std::uint32_t dataStride,
                                       std::uint8_t* const* streamBuffers, const std::uint32_t* sampleStrides,
                                       std::uint64_t firstSample, std::uint64_t count,
                                       tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return;
  if (!isScaledDataFormatSupported(format, status)) return raise(status, kErrorUnsupported);
  // The formats come from run-time data types, while the blocks are typed by T and U. The two must
  // agree, or an input would write samples of another size than the block's stride.
  const tScaledDataFormat numeratorFormat = scaledFormatOf(_numeratorType);
  const tScaledDataFormat denominatorFormat = scaledFormatOf(_denominatorType);
  auto* values = static_cast<std::uint8_t*>(data);
  U denominators[kStageBlockSize];
  T numerators[kStageBlockSize];
  inChunks(count, status, [&](std::uint64_t done, std::uint64_t n) {
    std::uint8_t* at = values + done * dataStride;
    const std::uint64_t first = firstSample + done;
    if (format == kFormatF64) {
      // The numerators are parked in data itself: each takes the first sizeof(T) bytes of a slot
      // that later receives the 8-byte quotient. The loop reads a slot's numerator before
      // overwriting it.
      _inputs[kNumerator]->scale(at, dataStride, streamBuffers, sampleStrides, first, n, numeratorFormat,
                                 status);
      _inputs[kDenominator]->scale(denominators, sizeof(U), streamBuffers, sampleStrides, first, n,
                                   denominatorFormat, status);
      if (status.isFatal()) return;
      for (std::uint64_t j = 0; j < n; ++j) {
        const U d = denominators[j];
        const T q = readRaw<T>(at + j * dataStride);
        // A zero denominator gives 0.0 rather than an infinity or NaN. Otherwise both operands are
        // converted before dividing, so the fraction is kept: -7 / 2 gives -3.5.
        writeRaw(at + j * dataStride, d == 0 ? 0.0 : static_cast<double>(q) / static_cast<double>(d));
      }
    } else {
      _inputs[kNumerator]->scale(numerators, sizeof(T), streamBuffers, sampleStrides, first, n,
                                 numeratorFormat, status);
      _inputs[kDenominator]->scale(denominators, sizeof(U), streamBuffers, sampleStrides, first, n,
                                   denominatorFormat, status);
      if (status.isFatal()) return;
      for (std::uint64_t j = 0; j < n; ++j) {
        const U d = denominators[j];
        // The quotient is formed in double, which holds 32-bit operands exactly, and then cut to
        // an integer: 7 / 2 = 3.5 gives 3. The zero test comes first, so a zero denominator yields
        // 0.
        const std::uint32_t q = d == 0 ? 0
                                       : nKernels::truncateToInteger<std::uint32_t>(
                                             static_cast<double>(numerators[j]) / static_cast<double>(d));
        writeRaw(at + j * dataStride, q);
      }
    }
  });
}

template <class T, class U>
tScaleID tInputDividingScaler<T, U>::writeScale(iScaleWriter& writer, tStatus2& status) {
  return _describeWith(writer, status, [&](const std::array<tScaleID, 2>& ids) {
    // Both data types are passed along with the ids, so the description records how each operand
    // is read.
    return writer.createDividingScale(static_cast<std::uint32_t>(_numeratorType),
                                      static_cast<std::uint32_t>(_denominatorType), ids[0], ids[1], status);
  });
}
// The member templates are defined in this source file, so other files can link only against the
// combinations instantiated here. A further combination needs a line here as well as a row in the
// table of input classes.
template class tInputCounterAddingScaler<std::uint32_t>;
template class tInputCounterAddingScaler<double>;
template class tInputDividingScaler<std::uint32_t, std::uint32_t>;
template class tInputDividingScaler<std::int32_t, std::uint32_t>;

}  // namespace nQWKVRF100::nQWSMCU100
