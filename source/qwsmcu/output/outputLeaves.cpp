/*
 * Turns one channel's doubles into raw samples, block by block through stack buffers of kBlockSize
 * values. Every `scale` returns at once on a fatal status and then finds the channel's first raw
 * sample and stride. For integers of up to 32 bits the two linear leaves first try to map and
 * round a block in one pass; a block that fails the range test is redone by the general path of
 * mapping and `storeBlock`. The limit-verifying leaf coerces values before it maps them. Raw
 * integer input bypasses the mapping, and other formats raise an error.
 */
#include "qwsmcu/output/outputLeaves.h"

#include <array>
#include <cstring>
#include <limits>
#include <type_traits>

#include "qwsmcu/core/allocation.h"
#include "qwsmcu/core/kernels.h"

namespace nQWKVRF100::nQWSMCU100 {

using namespace nQWMSRL100;

namespace {

using nKernels::kBlockSize;

// Listed in the error for a refused format. It has to agree with what `scaleLeaf` accepts: doubles
// plus the formats of `isRawIntegerFormat`.
constexpr std::initializer_list<tScaledDataFormat> kSupportedFormats = {
    kFormatF64, kFormatRawI16, kFormatRawU16, kFormatRawI32, kFormatRawU32};

bool isRawIntegerFormat(tScaledDataFormat format) {
  return format == kFormatRawI16 || format == kFormatRawU16 || format == kFormatRawI32 ||
         format == kFormatRawU32;
}

/// The raw sample of the double y: itself for doubles, else rounded halves away from zero, low bits kept.
template <class T>
inline void storeRaw(std::uint8_t* raw, double y) {
  if constexpr (std::is_same_v<T, double>)
    writeRaw(raw, y);
  else
    writeRaw(raw, nKernels::roundToInteger<T>(y));
}

/// Copies `n` doubles, `stride` bytes apart, into `block`.
inline void gather(const std::uint8_t* values, std::uint32_t stride, double* block, std::size_t n) {
  // Contiguous values go in one copy. Otherwise each is copied as bytes, so the source needs no
  // alignment.
  if (stride == sizeof(double)) return static_cast<void>(std::memcpy(block, values, n * sizeof(double)));
  for (std::size_t j = 0; j < n; ++j) std::memcpy(&block[j], values + j * stride, sizeof(double));
}

/// Stores the block of `n` doubles as raw samples `rawStride` bytes apart; `skip`, when given, marks the
/// values that must not be written.
template <class T>
void storeBlock(const double* block, std::size_t n, std::uint8_t* raw, std::uint32_t rawStride,
                const bool* skip = nullptr) {
  // Skipped places keep what the buffer held before, which rules out the bulk copies below.
  if (skip) {
    for (std::size_t j = 0; j < n; ++j)
      if (!skip[j]) storeRaw<T>(raw + j * rawStride, block[j]);
    return;
  }
  if constexpr (!std::is_same_v<T, double> && sizeof(T) <= sizeof(std::int32_t)) {
    // Values within 32 bits take the fast rounding; it keeps the same low bits.
    if (nKernels::allWithinLimits(block, n, -nKernels::kRoundBlockLimit, nKernels::kRoundBlockLimit)) {
      // Holds kBlockSize values, so `n` must not exceed that; the callers cap it.
      std::int32_t rounded[kBlockSize];
      nKernels::roundBlockToI32(block, rounded, n);
      if (rawStride == sizeof(T)) {
        T samples[kBlockSize];
        for (std::size_t j = 0; j < n; ++j) samples[j] = static_cast<T>(rounded[j]);
        std::memcpy(raw, samples, n * sizeof(T));
      } else {
        // Touches only this channel's bytes: with 2-byte samples and a stride of 8, it writes at
        // 0, 8 and 16 and leaves the 6 bytes between them alone.
        for (std::size_t j = 0; j < n; ++j) writeRaw(raw + j * rawStride, static_cast<T>(rounded[j]));
      }
      return;
    }
  }
  if (rawStride == sizeof(T)) {
    // Reached by doubles, by integers wider than 32 bits, and by blocks with a NaN or a value too
    // large for the fast rounding.
    T samples[kBlockSize];
    if constexpr (std::is_same_v<T, double>)
      std::memcpy(samples, block, n * sizeof(double));
    else
      for (std::size_t j = 0; j < n; ++j) samples[j] = nKernels::roundToInteger<T>(block[j]);
    std::memcpy(raw, samples, n * sizeof(T));
    return;
  }
  for (std::size_t j = 0; j < n; ++j) storeRaw<T>(raw + j * rawStride, block[j]);
}

/// One pass over a block for the linear leaves: x m + b of each value, rounded to 32 bits, when every
/// value lies within [low, high] and every image within 32 bits; false, with `rounded` of no use, when
/// one does not (or is NaN), so that the block takes the value-by-value way.
QW_VECTORISED bool linearRoundedBlock(const double* __restrict x, std::int32_t* __restrict rounded,
                                      std::size_t n, double m, double b, double low, double high) {
  constexpr double kLimit = nKernels::kRoundBlockLimit;
  // Separate simple loops, each of which the vectoriser takes.
  double y[kBlockSize];
  // Gathers failures with OR rather than leaving early, which keeps branches out of the loops. The
  // negated comparisons matter: any comparison with NaN is false, so `!(x >= low)` catches a NaN
  // where `x < low` would let it through.
  std::uint64_t outside = 0;
  for (std::size_t j = 0; j < n; ++j)
    outside |= static_cast<std::uint64_t>(!(x[j] >= low)) | static_cast<std::uint64_t>(!(x[j] <= high));
  for (std::size_t j = 0; j < n; ++j) y[j] = nKernels::linear(x[j], m, b);
  for (std::size_t j = 0; j < n; ++j)
    outside |= static_cast<std::uint64_t>(!(y[j] >= -kLimit)) | static_cast<std::uint64_t>(!(y[j] <= kLimit));
  // Must come before the rounding, because converting a double beyond the range of a 32-bit
  // integer is undefined.
  if (outside != 0) return false;
  for (std::size_t j = 0; j < n; ++j) rounded[j] = nKernels::roundWithinI32(y[j]);
  return true;
}

/// Stores 32-bit rounded values as raw samples of T, keeping their low bits.
template <class T>
void storeRounded(const std::int32_t* rounded, std::size_t n, std::uint8_t* raw, std::uint32_t rawStride) {
  if (rawStride == sizeof(T)) {
    T samples[kBlockSize];
    // The narrowing wraps: 40000 stored as a signed 16-bit sample becomes 40000 - 65536 = -25536.
    for (std::size_t j = 0; j < n; ++j) samples[j] = static_cast<T>(rounded[j]);
    std::memcpy(raw, samples, n * sizeof(T));
  } else {
    for (std::size_t j = 0; j < n; ++j) writeRaw(raw + j * rawStride, static_cast<T>(rounded[j]));
  }
}

/// The block of `n` doubles at `values`: where they lie when they are contiguous and aligned, else a copy.
inline const double* blockOf(const std::uint8_t* values, std::uint32_t stride, double* copy, std::size_t n) {
  // The result may point into the caller's own data, so it is read-only; whoever wants to change
  // the block must copy it first.
  if (stride == sizeof(double) && reinterpret_cast<std::uintptr_t>(values) % alignof(double) == 0)
    return reinterpret_cast<const double*>(values);
  gather(values, stride, copy, n);
  return copy;
}

/// Whether the rounded one-pass way serves T.
template <class T>
constexpr bool kRoundsIn32Bits = !std::is_same_v<T, double> && sizeof(T) <= sizeof(std::int32_t);

/// The common body of the leaves: doubles through `mapBlock(block, n)` into raw samples, raw integers
/// through the raw conversion, anything else refused.
template <class T, class Leaf, class MapBlock>
void scaleLeaf(Leaf& leaf, void* data, std::uint32_t dataStride, std::uint8_t* raw, std::uint32_t rawStride,
               std::uint64_t count, tScaledDataFormat format, tStatus2& status, MapBlock&& mapBlock) {
  // Comes before the double path, so `mapBlock` never sees raw integers.
  if (isRawIntegerFormat(format))
    return leaf.writeRawSamples(data, raw, dataStride, rawStride, count, format, status);
  if (format != kFormatF64)
    return tAnalogScaler::raiseUnsupportedFormatError(format, kSupportedFormats, status);
  const auto* values = static_cast<const std::uint8_t*>(data);
  double block[kBlockSize];
  for (std::uint64_t done = 0; done < count;) {
    // The minimum is taken in 64 bits before narrowing, so a huge count is not cut short. A count
    // of kBlockSize + 3 gives one full block and then one of 3; a count of 0 writes nothing.
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count - done, kBlockSize));
    gather(values + done * dataStride, dataStride, block, n);
    mapBlock(block, n);
    storeBlock<T>(block, n, raw + done * rawStride, rawStride);
    done += n;
  }
}

}  // namespace

template <class T>
void tOutputFormatChangingScaler<T>::scale(void* data, std::uint32_t dataStride,
                                           std::uint8_t* const* streamBuffers,
                                           const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                           std::uint64_t count, tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return;
  // The empty mapping leaves the doubles as they are, so they are only rounded and stored.
  scaleLeaf<T>(*this, data, dataStride, this->_firstRawSample(streamBuffers, sampleStrides, firstSample),
               this->_rawStride(sampleStrides), count, format, status, [](double*, std::size_t) {});
}

template <class T>
void tOutputFormatChangingLinearScaler<T>::scale(void* data, std::uint32_t dataStride,
                                                 std::uint8_t* const* streamBuffers,
                                                 const std::uint32_t* sampleStrides,
                                                 std::uint64_t firstSample, std::uint64_t count,
                                                 tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return;
  std::uint8_t* raw = this->_firstRawSample(streamBuffers, sampleStrides, firstSample);
  const std::uint32_t rawStride = this->_rawStride(sampleStrides);
  if constexpr (kRoundsIn32Bits<T>) {
    if (format == kFormatF64) {
      // With infinite limits only a NaN fails the test on the inputs; infinities and large values
      // are left to the test on their images.
      constexpr double kAll = std::numeric_limits<double>::infinity();
      const auto* values = static_cast<const std::uint8_t*>(data);
      double copy[kBlockSize];
      std::int32_t rounded[kBlockSize];
      for (std::uint64_t done = 0; done < count;) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count - done, kBlockSize));
        const double* block = blockOf(values + done * dataStride, dataStride, copy, n);
        if (linearRoundedBlock(block, rounded, n, _m, _b, -kAll, kAll)) {
          storeRounded<T>(rounded, n, raw + done * rawStride, rawStride);
        } else {
          // `linearBlock` works in place, so values still lying in the caller's buffer are copied
          // first. If `blockOf` has already gathered them, `copy` holds them.
          if (block != copy) std::memcpy(copy, block, n * sizeof(double));
          nKernels::linearBlock(copy, n, _m, _b);
          storeBlock<T>(copy, n, raw + done * rawStride, rawStride);
        }
        done += n;
      }
      return;
    }
  }
  // Doubles get here only when T is double or wider than 32 bits; the other formats get here for
  // every T.
  scaleLeaf<T>(*this, data, dataStride, raw, rawStride, count, format, status,
               [this](double* block, std::size_t n) { nKernels::linearBlock(block, n, _m, _b); });
}

template <class T>
void tOutputFormatChangingPolynomialScaler<T>::scale(void* data, std::uint32_t dataStride,
                                                     std::uint8_t* const* streamBuffers,
                                                     const std::uint32_t* sampleStrides,
                                                     std::uint64_t firstSample, std::uint64_t count,
                                                     tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return;
  scaleLeaf<T>(*this, data, dataStride, this->_firstRawSample(streamBuffers, sampleStrides, firstSample),
               this->_rawStride(sampleStrides), count, format, status, [this](double* block, std::size_t n) {
                 // Coefficients {1, 2, 3} at x = 2 give (3 * 2 + 2) * 2 + 1 = 17.
                 nKernels::hornerBlock(block, n, _coefficients.data(), _coefficients.size());
               });
}

template <class T>
bool tOutputFormatChangingPolynomialScaler<T>::setCoefficients(const std::vector<double>& coefficients,
                                                               tStatus2& status) {
  return copyParameter(_coefficients, coefficients, status);
}

template <class T>
void tOutputLimitVerifyingFormatChangingLinearScaler<T>::scale(void* data, std::uint32_t dataStride,
                                                               std::uint8_t* const* streamBuffers,
                                                               const std::uint32_t* sampleStrides,
                                                               std::uint64_t firstSample, std::uint64_t count,
                                                               tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return;
  std::uint8_t* raw = this->_firstRawSample(streamBuffers, sampleStrides, firstSample);
  const std::uint32_t rawStride = this->_rawStride(sampleStrides);
  // Raw integers are neither checked against the limits nor scaled, and `scaleLeaf` refuses the
  // remaining formats. The empty mapping is never called, since only doubles reach it.
  if (format != kFormatF64)
    return scaleLeaf<T>(*this, data, dataStride, raw, rawStride, count, format, status,
                        [](double*, std::size_t) {});

  const auto* values = static_cast<const std::uint8_t*>(data);
  double block[kBlockSize];
  std::array<bool, kBlockSize> skip;
  for (std::uint64_t done = 0; done < count;) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count - done, kBlockSize));
    if constexpr (kRoundsIn32Bits<T>) {
      // Most blocks lie within the limits and take one pass.
      std::int32_t rounded[kBlockSize];
      const double* within = blockOf(values + done * dataStride, dataStride, block, n);
      // True only if every input lies within the widened coerced limits and every image within 32
      // bits. On false nothing has been stored, and the block starts again from its source values
      // below.
      if (_limits.linearRoundsWithin(within, rounded, n, this->_m, this->_b, linearRoundedBlock)) {
        storeRounded<T>(rounded, n, raw + done * rawStride, rawStride);
        done += n;
        continue;
      }
    }
    // Needed even after `blockOf`, which may have left `block` unfilled; the coercion and mapping
    // below also change the values in place, which must not reach the caller's data.
    gather(values + done * dataStride, dataStride, block, n);
    // Most blocks lie within the limits; only a block that does not is checked value by value.
    bool anySkipped = false;
    // Can still pass for a block that failed the single pass, namely when only an image lay beyond
    // 32 bits.
    if (!_limits.allPass(block, n)) {
      skip.fill(false);
      for (std::size_t j = 0; j < n; ++j) {
        // `check` replaces a value by its coerced limit before the mapping. With a coerced maximum
        // of 10 and a scaled maximum of 10.5, 10.2 becomes 10 silently, while 11 becomes 10 and
        // raises the error. The loop carries on after an error, so the rest of the run is still
        // written.
        skip[j] = !_limits.check(block[j], status);
        anySkipped = anySkipped || skip[j];
      }
    }
    nKernels::linearBlock(block, n, this->_m, this->_b);
    // `skip` is filled only for a block that was checked, so it is passed only when a NaN was
    // marked. Otherwise null lets `storeBlock` use its bulk paths.
    storeBlock<T>(block, n, raw + done * rawStride, rawStride, anySkipped ? skip.data() : nullptr);
    done += n;
  }
}

// Explicit instantiations that match the header's `extern template` declarations. The `scale`
// bodies exist only here, so a raw type absent from the list would leave its leaves without code
// at link time.
#define QW_INSTANCE(T, ...)                                \
  template class tOutputFormatChangingScaler<T>;           \
  template class tOutputFormatChangingLinearScaler<T>;     \
  template class tOutputFormatChangingPolynomialScaler<T>; \
  template class tOutputLimitVerifyingFormatChangingLinearScaler<T>;
QW_OUTPUT_RAW_TYPES(QW_INSTANCE)
#undef QW_INSTANCE

}  // namespace nQWKVRF100::nQWSMCU100
