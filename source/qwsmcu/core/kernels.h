#pragma once

/// The arithmetic that every scaler shares, written once: linear maps, polynomials by Horner's rule,
/// tables with linear interpolation, rounding and the one checked conversion of doubles to integers, the
/// limit check, and the loops that apply them to strided runs of samples.
///
/// Each loop has a plain form, one value at a time with both strides, and a fast form that decides on
/// contiguity outside the loop and is vectorised for the processor it runs on: contiguous runs in blocks
/// or in one pass, strided runs in one pass, several samples at a time. Both give the same bits: the fast
/// form performs the same operations in the same order on each value, only on several values at once,
/// but for a first step of Horner's rule that cannot change the bits of an integer sample's value.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "qwsmcu/core/tDataType.h"

/// Marks a function to be compiled for several instruction sets and chosen when the library loads. The
/// AVX-512 processors with byte and word instructions (x86-64-v4) get 512-bit vectors for every raw type,
/// those with the foundation only for the wider ones. No clone contracts a multiply and an add.
/// The thread-sanitised build leaves it out (QW_TARGET_CLONES unset), for it crashes there at load.
#if defined(QW_TARGET_CLONES) && defined(__x86_64__)
#define QW_VECTORISED __attribute__((target_clones("arch=x86-64-v4", "avx512f", "avx2", "default")))
#else
#define QW_VECTORISED
#endif

namespace nQWKVRF100::nQWSMCU100::nKernels {

using nQWMSRL100::readRaw;

/// Values that a loop converts at a time; the block lives on the stack.
inline constexpr std::size_t kBlockSize = 256;

// ---- one value

/// x m + b, the product rounded before b is added.
inline double linear(double x, double m, double b) {
  const double product = x * m;
  return product + b;
}

/// The polynomial with `count` coefficients in ascending powers, by Horner's rule from the highest,
/// starting from 0.0; no coefficients give 0.0.
inline double horner(const double* coefficients, std::size_t count, double x) {
  double y = 0.0;
  for (std::size_t k = count; k-- > 0;) y = y * x + coefficients[k];
  return y;
}

/// A table of points for linear interpolation, with what is derived from its x coordinates. Values at or
/// beyond an end get that end's y; nothing is extrapolated.
struct tTableView {
  const double* x = nullptr;
  const double* y = nullptr;
  std::size_t count = 0;   ///< x coordinates; the caller makes sure there is at least one
  std::size_t yCount = 0;  ///< y coordinates, at least `count`
  bool ascending = false;
};

double interpolate(const tTableView& table, double x);

/// The low 64 bits of the two's complement of a whole number held in a double: the checked conversion of
/// doubles to integers. NaN and infinities give 0; magnitudes of 2^63 and more keep their low bits.
inline std::uint64_t integerBits(double whole) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  constexpr double kTwoTo64 = 18446744073709551616.0;
  if (whole >= -kTwoTo63 && whole < kTwoTo63) [[likely]]
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(whole));
  if (!std::isfinite(whole)) return 0;
  double low = std::fmod(whole, kTwoTo64);  // exact: such doubles are multiples of 2^11
  if (low < 0) low += kTwoTo64;
  return low >= kTwoTo63 ? static_cast<std::uint64_t>(static_cast<std::int64_t>(low - kTwoTo64))
                         : static_cast<std::uint64_t>(static_cast<std::int64_t>(low));
}

/// x truncated toward zero, keeping the low bits that fit in `Integer`.
template <class Integer>
inline Integer truncateToInteger(double x) {
  return static_cast<Integer>(integerBits(std::trunc(x)));
}

/// The whole number that an output stage stores for x: x + 0.5, or x - 0.5 below zero (so halves go away
/// from zero), truncated toward zero to a signed integer of 32 bits for a signed `Integer` and of 64 bits
/// for an unsigned one, whose low bits are kept (a value beyond `Integer` wraps). A NaN, or a sum beyond
/// the range of that signed integer, gives the one with only its sign bit set.
template <class Integer>
inline Integer roundToInteger(double x) {
  using tIntermediate = std::conditional_t<std::is_signed_v<Integer>, std::int32_t, std::int64_t>;
  constexpr double kTop = -static_cast<double>(std::numeric_limits<tIntermediate>::min());
  const double r = x < 0 ? x - 0.5 : x + 0.5;
  // Truncation lands inside the intermediate exactly for sums in (-kTop - 1, kTop).
  const bool fits = r > -kTop - 1.0 && r < kTop;
  return static_cast<Integer>(fits ? static_cast<tIntermediate>(r)
                                   : std::numeric_limits<tIntermediate>::min());
}

/// The largest magnitude for which roundBlockToI32 holds.
inline constexpr double kRoundBlockLimit = 2147483647.0;
/// roundToInteger of a value whose magnitude is at most kRoundBlockLimit, for which the intermediate's
/// width does not matter; the body of the vectorised loops.
inline std::int32_t roundWithinI32(double x) {
  const double half = x < 0 ? -0.5 : 0.5;
  return static_cast<std::int32_t>(x + half);
}

/// Whether x lies within [low, high]; a NaN never does.
inline bool isWithinLimits(double x, double low, double high) { return x >= low && x <= high; }

/// The index of the first of `count` values that lies outside [low, high] (or is NaN), else `count`.
std::size_t firstOutsideLimits(const double* values, std::size_t count, double low, double high);
/// Whether all `count` values lie within [low, high]; a NaN never does. The fast form of the test.
bool allWithinLimits(const double* values, std::size_t count, double low, double high);

/// roundToInteger<std::int32_t> of each of `count` values, fast; every value must lie within
/// [-kRoundBlockLimit, kRoundBlockLimit] (allWithinLimits tells).
void roundBlockToI32(const double* values, std::int32_t* rounded, std::size_t count);

// ---- maps from raw values to doubles

struct tIdentityMap {};
struct tLinearMap {
  double m;
  double b;
};
struct tPolynomialMap {
  const double* coefficients;
  std::size_t count;
};

inline double apply(const tIdentityMap&, double x) { return x; }
inline double apply(const tLinearMap& map, double x) { return linear(x, map.m, map.b); }
inline double apply(const tPolynomialMap& map, double x) { return horner(map.coefficients, map.count, x); }

// ---- runs of samples

/// Reads `count` raw samples of T, `rawStride` bytes apart, maps each and writes it as a double at
/// `data`, `dataStride` bytes apart. The plain loop:
template <class T, class Map>
void readMappedPlain(const std::uint8_t* raw, std::uint32_t rawStride, std::uint8_t* data,
                     std::uint32_t dataStride, std::uint64_t count, const Map& map) {
  for (std::uint64_t k = 0; k < count; ++k) {
    const double y = apply(map, static_cast<double>(readRaw<T>(raw + k * rawStride)));
    std::memcpy(data + k * dataStride, &y, sizeof y);
  }
}

/// The same, fast. Instantiated for every analog raw type and the three maps.
template <class T, class Map>
void readMapped(const std::uint8_t* raw, std::uint32_t rawStride, std::uint8_t* data,
                std::uint32_t dataStride, std::uint64_t count, const Map& map);

/// One channel of readInterleaved: its raw samples from `raw`, `rawStride` bytes apart (the frame of the
/// stream), go through its map into doubles that follow one another at `data`. The members have no
/// initialisers, for a caller makes many at a time and fills few: `= {}` clears one.
struct tInterleavedChannel {
  enum class tKind : std::uint8_t { kIdentity, kLinear, kPolynomial };

  const std::uint8_t* raw;
  std::uint32_t rawStride;
  std::uint8_t* data;
  /// Copies `n` raw samples, `rawStride` bytes apart, as values of the same value: 32-bit integers for
  /// the raw types that fit in them, doubles for the others.
  void (*gather)(const std::uint8_t* raw, std::uint32_t rawStride, void* out, std::size_t n);
  bool gathersIntegers;
  /// Where gathersIntegers holds: copies `n` frames' samples of four channels of this one's type whose
  /// samples lie side by side in the frame, the first at `raw`, as 32-bit integers into `out`, `outStride`
  /// integers apart from channel to channel.
  void (*gatherFour)(const std::uint8_t* raw, std::uint32_t rawStride, std::int32_t* out,
                     std::size_t outStride, std::size_t n);
  /// The same for four channels of linear maps, straight into their doubles.
  void (*gatherFourLinear)(const std::uint8_t* raw, std::uint32_t rawStride, std::uint8_t* const* data,
                           const tLinearMap* maps, std::size_t n);
  std::uint32_t rawWidth;  ///< bytes of one raw sample
  tKind kind;
  tLinearMap linear;
  tPolynomialMap polynomial;
};

/// gather of tInterleavedChannel for raw samples of T: every analog raw type but 64-bit integers.
template <class T>
void gatherStrided(const std::uint8_t* raw, std::uint32_t rawStride, void* out, std::size_t n);
/// gatherFour of tInterleavedChannel, for the raw types of which gatherStrided gives integers.
template <class T>
void gatherFourStrided(const std::uint8_t* raw, std::uint32_t rawStride, std::int32_t* out,
                       std::size_t outStride, std::size_t n);
template <class T>
void gatherFourLinearStrided(const std::uint8_t* raw, std::uint32_t rawStride, std::uint8_t* const* data,
                             const tLinearMap* maps, std::size_t n);
/// Whether gatherStrided<T> gives 32-bit integers.
template <class T>
inline constexpr bool kGathersIntegers = !std::is_same_v<T, double> && !std::is_same_v<T, std::uint32_t>;

/// Scales `count` samples of each of `channelCount` channels that interleave in the frames of their
/// streams, in one pass over the frames: block by block of frames, each channel's samples of the block are
/// gathered into a small buffer while the block's frames are in the cache (four channels side by side at a
/// time, transposed in registers, where they allow), and mapped from there by the contiguous loops. Each
/// value sees the operations of readMappedPlain, in the same order.
void readInterleaved(const tInterleavedChannel* channels, std::size_t channelCount, std::uint64_t count);

/// Replaces `count` doubles at `data`, `stride` bytes apart, by their image under the map. The plain loop:
template <class Map>
void mapInPlacePlain(std::uint8_t* data, std::uint32_t stride, std::uint64_t count, const Map& map) {
  for (std::uint64_t k = 0; k < count; ++k) {
    double x;
    std::memcpy(&x, data + k * stride, sizeof x);
    x = apply(map, x);
    std::memcpy(data + k * stride, &x, sizeof x);
  }
}

/// The same, fast; for the linear and polynomial maps.
void mapInPlace(std::uint8_t* data, std::uint32_t stride, std::uint64_t count, const tLinearMap& map);
void mapInPlace(std::uint8_t* data, std::uint32_t stride, std::uint64_t count, const tPolynomialMap& map);

/// Block steps for the stages' own loops.
void linearBlock(double* values, std::size_t count, double m, double b);
void hornerBlock(double* values, std::size_t count, const double* coefficients, std::size_t coefficientCount);

/// Runs `transform(double* block, std::size_t n)` over `count` doubles at `data`, `stride` bytes apart,
/// in blocks of at most kBlockSize; contiguous data is transformed where it lies.
template <class F>
void forEachBlock(std::uint8_t* data, std::uint32_t stride, std::uint64_t count, F&& transform) {
  double block[kBlockSize];
  for (std::uint64_t done = 0; done < count;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count - done, kBlockSize));
    std::uint8_t* at = data + done * stride;
    if (stride == sizeof(double) && reinterpret_cast<std::uintptr_t>(at) % alignof(double) == 0) {
      transform(reinterpret_cast<double*>(at), n);
    } else {
      for (std::size_t j = 0; j < n; ++j) std::memcpy(&block[j], at + j * stride, sizeof(double));
      transform(block, n);
      for (std::size_t j = 0; j < n; ++j) std::memcpy(at + j * stride, &block[j], sizeof(double));
    }
    done += n;
  }
}

}  // namespace nQWKVRF100::nQWSMCU100::nKernels
