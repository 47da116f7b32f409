/*
 * Converts raw samples of several numeric types to doubles through an identity, linear or
 * polynomial map, with block helpers for limit checks, rounding and table interpolation. The loops
 * live in always-inlined template bodies; functions marked QW_VECTORISED wrap them, and the outer
 * functions forward to those wrappers. readMapped handles one run of samples and picks a
 * contiguous or a strided loop. readInterleaved walks many channels block by block, gathering
 * samples into a stack buffer and then mapping them, or doing both at once for four adjacent
 * linear channels. Nothing is kept between calls; callers own all the buffers.
 */
#include "qwsmcu/core/kernels.h"

#include <type_traits>

namespace nQWKVRF100::nQWSMCU100::nKernels {
namespace {

// An empty first argument that carries only the type. The wrappers below are plain overloaded
// functions rather than templates, so a template caller selects the one for its T by passing
// tTag<T>{}.
template <class T>
using tTag = std::type_identity<T>;

// The bodies are inlined into each clone below, so that each is compiled for the clone's instruction set.
template <class T>
[[gnu::always_inline]] inline void linearBody(const std::uint8_t* __restrict raw,
                                              std::uint8_t* __restrict data, std::uint64_t n, double m,
                                              double b) {
  for (std::uint64_t k = 0; k < n; ++k) {
    // Both sides are tightly packed here: sample k starts at byte k * sizeof(T) and its double at
    // byte k * 8. Other spacings must go through stridedBody.
    const double y = linear(static_cast<double>(readRaw<T>(raw + k * sizeof(T))), m, b);
    // Copying the bytes lets the output start at any address; storing through a double pointer
    // would need an aligned one.
    std::memcpy(data + k * sizeof(double), &y, sizeof y);
  }
}

// The identity map for packed samples: a plain conversion, with no multiplication or addition that
// could alter a value.
template <class T>
[[gnu::always_inline]] inline void copyBody(const std::uint8_t* __restrict raw, std::uint8_t* __restrict data,
                                            std::uint64_t n) {
  for (std::uint64_t k = 0; k < n; ++k) {
    const double y = static_cast<double>(readRaw<T>(raw + k * sizeof(T)));
    std::memcpy(data + k * sizeof(double), &y, sizeof y);
  }
}

/// Four doubles side by side; each clone holds them in the widest registers it has (one AVX register, or
/// two SSE ones).
using tLanes = double __attribute__((vector_size(4 * sizeof(double))));
// Not a free setting: stridedBody spells out four lanes by hand, and polynomialBody relies on 2 *
// kLanes being the eight samples that loadEight fills.
inline constexpr std::size_t kLanes = 4;

/// One pass from strided raw samples to strided doubles, four samples at a time: the lanes are built and
/// taken apart in registers, so that nothing goes through a block in memory, and the polynomial runs by
/// Horner's rule across the four. Each lane sees the operations of `apply`, in the same order.
template <class T, class Map>
[[gnu::always_inline]] inline void stridedBody(const std::uint8_t* __restrict raw, std::uint32_t rawStride,
                                               std::uint8_t* __restrict data, std::uint32_t dataStride,
                                               std::uint64_t n, const Map& map) {
  const auto at = [](const std::uint8_t* sample) { return static_cast<double>(readRaw<T>(sample)); };
  const Map local = map;  // held in registers: the stores cannot change it
  std::uint64_t k = 0;
  // Runs only while four whole samples remain, so nothing past sample n - 1 is touched. For n = 10
  // it handles k = 0 and k = 4 and leaves samples 8 and 9 to the loop below.
  for (; k + kLanes <= n; k += kLanes) {
    // k has 64 bits, so the product with the 32-bit stride is computed in 64 bits and long runs do
    // not wrap.
    const std::uint8_t* from = raw + k * rawStride;
    const tLanes x = {at(from), at(from + rawStride), at(from + 2 * rawStride), at(from + 3 * rawStride)};
    tLanes y;
    if constexpr (std::is_same_v<Map, tLinearMap>) {
      // The product gets a statement of its own. Inside a single expression a compiler may fuse
      // the multiplication and the addition into one operation with one rounding, which can change
      // the last bit.
      const tLanes product = x * local.m;
      y = product + local.b;
    } else {
      y = tLanes{};
      // Coefficients are stored from the constant term upwards and used from the top down. For {1,
      // 2, 3} and x = 2, y goes 3, then 3 * 2 + 2 = 8, then 8 * 2 + 1 = 17. The test decrements
      // after comparing, so the unsigned index ends cleanly at 0 and an empty polynomial yields 0.
      for (std::size_t c = local.count; c-- > 0;) y = y * x + local.coefficients[c];
    }
    std::uint8_t* to = data + k * dataStride;
    // The four results land dataStride bytes apart, so the vector cannot be stored whole. Only the
    // eight bytes of each double are written; whatever lies between them stays as it was.
    const double y0 = y[0], y1 = y[1], y2 = y[2], y3 = y[3];
    std::memcpy(to, &y0, sizeof(double));
    std::memcpy(to + dataStride, &y1, sizeof(double));
    std::memcpy(to + 2 * dataStride, &y2, sizeof(double));
    std::memcpy(to + 3 * dataStride, &y3, sizeof(double));
  }
  // The last n % 4 samples go one at a time through `apply` with the same map.
  for (; k < n; ++k) {
    const double y = apply(local, at(raw + k * rawStride));
    std::memcpy(data + k * dataStride, &y, sizeof y);
  }
}

/// Raw samples into the values that kGathersIntegers names; the conversion to doubles, where it is left,
/// goes in blocks.
template <class T>
[[gnu::always_inline]] inline void gatherStridedBody(const std::uint8_t* __restrict raw,
                                                     std::uint32_t rawStride, void* __restrict out,
                                                     std::size_t n) {
  using tValue = std::conditional_t<kGathersIntegers<T>, std::int32_t, double>;
  // The element type behind `out` depends on T, so the caller must pass a buffer of at least n
  // elements of the matching type: 32-bit integers where kGathersIntegers<T> holds, doubles
  // otherwise.
  auto* values = static_cast<tValue*>(out);
  for (std::size_t j = 0; j < n; ++j) values[j] = static_cast<tValue>(readRaw<T>(raw + j * rawStride));
}

/// Four 32-bit integers side by side; the samples of four frames are transposed in them.
using tI32x4 = std::int32_t __attribute__((vector_size(4 * sizeof(std::int32_t))));

/// The raw types whose samples are gathered as 32-bit integers (kGathersIntegers).
#define QW_FOR_EACH_INTEGER_GATHER(X) \
  X(std::uint8_t) X(std::int8_t) X(std::uint16_t) X(std::int16_t) X(std::int32_t) X(nQWMSRL100::tDataTypeI24)

/// Four, or eight, raw samples of one type side by side.
template <class T>
struct tFour;
template <class T>
struct tEight;
// Specialises both templates for one element type. tDataTypeI24 gets no specialisation, so code
// that may meet it has to branch away with if constexpr before naming `type`, as fourSideBySide
// and loadEight do.
#define QW_FOUR(T)                                              \
  template <>                                                   \
  struct tFour<T> {                                             \
    using type = T __attribute__((vector_size(4 * sizeof(T)))); \
  };                                                            \
  template <>                                                   \
  struct tEight<T> {                                            \
    using type = T __attribute__((vector_size(8 * sizeof(T)))); \
  };
QW_FOUR(std::uint8_t)
QW_FOUR(std::int8_t)
QW_FOUR(std::uint16_t)
QW_FOUR(std::int16_t)
QW_FOUR(std::int32_t)
#undef QW_FOUR

/// Four raw samples side by side at `at`, as integers.
template <class T>
[[gnu::always_inline]] inline tI32x4 fourSideBySide(const std::uint8_t* at) {
  // The test must be made at compile time: the other branch names tFour<T>::type, which does not
  // exist for this type. Its samples are therefore read one by one, sizeof(T) bytes apart.
  if constexpr (std::is_same_v<T, nQWMSRL100::tDataTypeI24>) {
    constexpr std::size_t w = sizeof(T);
    return tI32x4{readRaw<T>(at), readRaw<T>(at + w), readRaw<T>(at + 2 * w), readRaw<T>(at + 3 * w)};
  } else {
    typename tFour<T>::type four;
    // Reads exactly four samples and needs no alignment, so it stays inside a frame even when the
    // four channels are the last ones in it.
    std::memcpy(&four, at, sizeof four);
    // Widens by value, not by bits: the byte 0xFF becomes 255 for std::uint8_t and -1 for
    // std::int8_t.
    return __builtin_convertvector(four, tI32x4);
  }
}

/// Eight 32-bit integers side by side.
using tI32x8 = std::int32_t __attribute__((vector_size(8 * sizeof(std::int32_t))));

/// Eight samples of T that follow one another at `at`, as doubles in two sets of lanes. The samples are
/// widened to 32-bit integers first and taken apart lane by lane, which this compiler turns into whole
/// vector conversions. (The lanes come back through references: a vector as the result would pass
/// differently in each clone.)
template <class T>
[[gnu::always_inline]] inline void loadEight(const std::uint8_t* at, tLanes& low, tLanes& high) {
  constexpr std::size_t w = sizeof(T);
  // Doubles are copied bit for bit, so infinities and NaNs reach the polynomial unchanged.
  if constexpr (std::is_same_v<T, double>) {
    std::memcpy(&low, at, sizeof low);
    std::memcpy(&high, at + sizeof low, sizeof high);
  } else if constexpr (std::is_same_v<T, std::uint32_t>) {
    using tU32x8 = std::uint32_t __attribute__((vector_size(8 * sizeof(std::uint32_t))));
    // Unsigned 32-bit samples keep a vector type of their own. Sent through tI32x8 like the
    // others, 4294967295 would turn into -1.
    tU32x8 v;
    std::memcpy(&v, at, sizeof v);
    low = tLanes{static_cast<double>(v[0]), static_cast<double>(v[1]), static_cast<double>(v[2]),
                 static_cast<double>(v[3])};
    high = tLanes{static_cast<double>(v[4]), static_cast<double>(v[5]), static_cast<double>(v[6]),
                  static_cast<double>(v[7])};
  } else {
    tI32x8 v;
    if constexpr (std::is_same_v<T, nQWMSRL100::tDataTypeI24>) {
      // No packed vector type exists for these samples, so each lane is filled by its own read.
      for (std::size_t j = 0; j < 8; ++j) v[j] = readRaw<T>(at + j * w);
    } else {
      typename tEight<T>::type eight;
      std::memcpy(&eight, at, sizeof eight);
      v = __builtin_convertvector(eight, tI32x8);
    }
    low = tLanes{static_cast<double>(v[0]), static_cast<double>(v[1]), static_cast<double>(v[2]),
                 static_cast<double>(v[3])};
    high = tLanes{static_cast<double>(v[4]), static_cast<double>(v[5]), static_cast<double>(v[6]),
                  static_cast<double>(v[7])};
  }
}

/// One step of Horner's rule in each lane.
[[gnu::always_inline]] inline void hornerStep(tLanes& y, const tLanes& x, double c) { y = y * x + c; }

/// The polynomial of `n` values of T that follow one another at `values`, into the doubles that follow one
/// another at `data`, in one pass: sixteen values at a time (then eight) are loaded into registers, run
/// through every coefficient there, and stored. `data` may be `values` itself. Each value gets the bits of
/// `horner`: the same operations in the same order, but for one that cannot change them. Horner's rule
/// starts from 0.0 x + c, which is c itself for a finite x and a c other than zero; the values of integer
/// types are finite, so their run starts from the highest coefficient where that is no zero.
template <class T>
[[gnu::always_inline]] inline void polynomialBody(const std::uint8_t* values, std::uint8_t* data,
                                                  std::uint64_t n, const double* coefficients,
                                                  std::size_t count) {
  // Sixteen values per step, held in four sets of lanes.
  constexpr std::size_t kStep = 4 * kLanes;
  constexpr std::size_t w = sizeof(T);
  std::size_t steps = count;
  tLanes start{};
  if constexpr (!std::is_same_v<T, double>) {
    // Example: for {1, 2, 3} the run starts at 3 and steps drops to 2, leaving coefficients 2 and
    // 1 for the loop. The count is tested first because an empty list has no highest coefficient.
    // A highest coefficient of -0.0 also compares equal to zero and takes the full run: 0.0 * x +
    // -0.0 is +0.0 for a positive x, whereas starting from it would give -0.0.
    if (count && coefficients[count - 1] != 0.0) start = tLanes{} + coefficients[--steps];
  }
  std::uint64_t k = 0;
  for (; k + kStep <= n; k += kStep) {
    const std::uint8_t* from = values + k * w;
    tLanes x0, x1, x2, x3;
    // All sixteen inputs are in registers before the first store, which is what permits `data` to
    // equal `values`. That holds for T = double, where a step writes exactly the bytes it has
    // read; with a narrower T the wider results would overwrite samples still to be read.
    loadEight<T>(from, x0, x1);
    loadEight<T>(from + 2 * kLanes * w, x2, x3);
    tLanes y0 = start, y1 = start, y2 = start, y3 = start;
    // Each step of a chain needs the result of the step before it, but the four chains are
    // independent, so the processor can overlap their operations. With no steps left, `start`
    // itself is stored.
    for (std::size_t i = steps; i-- > 0;) {
      const double c = coefficients[i];
      hornerStep(y0, x0, c);
      hornerStep(y1, x1, c);
      hornerStep(y2, x2, c);
      hornerStep(y3, x3, c);
    }
    std::uint8_t* to = data + k * sizeof(double);
    std::memcpy(to, &y0, sizeof y0);
    std::memcpy(to + sizeof(tLanes), &y1, sizeof y1);
    std::memcpy(to + 2 * sizeof(tLanes), &y2, sizeof y2);
    std::memcpy(to + 3 * sizeof(tLanes), &y3, sizeof y3);
  }
  // Fewer than sixteen values remain, so this body runs at most once. For n = 29 the loop above
  // takes 16 values, this one 8, and the last 5 go singly.
  for (; k + 2 * kLanes <= n; k += 2 * kLanes) {
    tLanes x0, x1, y0 = start, y1 = start;
    loadEight<T>(values + k * w, x0, x1);
    for (std::size_t i = steps; i-- > 0;) {
      const double c = coefficients[i];
      hornerStep(y0, x0, c);
      hornerStep(y1, x1, c);
    }
    std::memcpy(data + k * sizeof(double), &y0, sizeof y0);
    std::memcpy(data + k * sizeof(double) + sizeof(tLanes), &y1, sizeof y1);
  }
  for (; k < n; ++k) {
    // Uses the full `count`, not `steps`: horner begins from the highest coefficient itself and
    // knows nothing of the shortened start.
    const double y = horner(coefficients, count, static_cast<double>(readRaw<T>(values + k * w)));
    std::memcpy(data + k * sizeof(double), &y, sizeof y);
  }
}

/// The samples of four frames of four channels side by side, transposed: one vector per channel, holding
/// its samples of the four frames.
template <class T>
[[gnu::always_inline]] inline void transposeFour(const std::uint8_t* at, std::uint32_t rawStride,
                                                 tI32x4& first, tI32x4& second, tI32x4& third,
                                                 tI32x4& fourth) {
  // Each vector is one frame: a holds a0 a1 a2 a3, the four channels of the first frame, and b, c
  // and d hold the next three frames.
  const tI32x4 a = fourSideBySide<T>(at), b = fourSideBySide<T>(at + rawStride);
  const tI32x4 c = fourSideBySide<T>(at + 2 * rawStride), d = fourSideBySide<T>(at + 3 * rawStride);
  // Indices 0 to 3 pick from the first operand and 4 to 7 from the second, so ab01 is a0 b0 a1 b1
  // and ab23 is a2 b2 a3 b3.
  const tI32x4 ab01 = __builtin_shufflevector(a, b, 0, 4, 1, 5),
               ab23 = __builtin_shufflevector(a, b, 2, 6, 3, 7);
  const tI32x4 cd01 = __builtin_shufflevector(c, d, 0, 4, 1, 5),
               cd23 = __builtin_shufflevector(c, d, 2, 6, 3, 7);
  // Joins the pairs: ab01 and cd01 give a0 b0 c0 d0, the first channel in frame order, and the
  // upper halves a1 b1 c1 d1. Changing an index here would mix channels without any error.
  first = __builtin_shufflevector(ab01, cd01, 0, 1, 4, 5);
  second = __builtin_shufflevector(ab01, cd01, 2, 3, 6, 7);
  third = __builtin_shufflevector(ab23, cd23, 0, 1, 4, 5);
  fourth = __builtin_shufflevector(ab23, cd23, 2, 3, 6, 7);
}

// Splits four adjacent channels into four rows of integers. outStride counts elements, not bytes,
// and must be at least n so that the rows do not overlap: the sample of channel k in frame j goes
// to out[k * outStride + j].
template <class T>
[[gnu::always_inline]] inline void gatherFourBody(const std::uint8_t* __restrict raw, std::uint32_t rawStride,
                                                  std::int32_t* __restrict out, std::size_t outStride,
                                                  std::size_t n) {
  std::size_t j = 0;
  for (; j + 4 <= n; j += 4) {
    tI32x4 c0, c1, c2, c3;
    transposeFour<T>(raw + j * rawStride, rawStride, c0, c1, c2, c3);
    std::memcpy(out + j, &c0, sizeof c0);
    std::memcpy(out + outStride + j, &c1, sizeof c1);
    std::memcpy(out + 2 * outStride + j, &c2, sizeof c2);
    std::memcpy(out + 3 * outStride + j, &c3, sizeof c3);
  }
  // The one to three frames that do not fill a transposition are read sample by sample into the
  // same layout.
  for (; j < n; ++j)
    for (std::size_t k = 0; k < 4; ++k)
      out[k * outStride + j] = static_cast<std::int32_t>(readRaw<T>(raw + j * rawStride + k * sizeof(T)));
}

using tF64x4 = double __attribute__((vector_size(4 * sizeof(double))));

/// The linear map of one channel's four transposed samples into its doubles at `data`.
[[gnu::always_inline]] inline void linearFour(const tI32x4& x, double m, double b, std::uint8_t* data) {
  // Every 32-bit integer is exactly representable as a double, so rounding begins only with the
  // multiplication. Product and sum are kept apart as in stridedBody.
  const tF64x4 product = __builtin_convertvector(x, tF64x4) * m;
  const tF64x4 y = product + b;
  std::memcpy(data, &y, sizeof y);
}

/// Four linear channels side by side, straight from the frames into their doubles.
template <class T>
[[gnu::always_inline]] inline void gatherFourLinearBody(const std::uint8_t* __restrict raw,
                                                        std::uint32_t rawStride, std::uint8_t* const* data,
                                                        const tLinearMap* maps, std::size_t n) {
  // The __restrict qualifiers promise that the four outputs do not overlap one another. Two
  // channels sharing a destination would break that promise.
  std::uint8_t* __restrict d0 = data[0];
  std::uint8_t* __restrict d1 = data[1];
  std::uint8_t* __restrict d2 = data[2];
  std::uint8_t* __restrict d3 = data[3];
  // Local copies, because stores through byte pointers may alias anything: reading maps[k]
  // directly could force a reload after each store.
  const tLinearMap m0 = maps[0], m1 = maps[1], m2 = maps[2], m3 = maps[3];
  std::size_t j = 0;
  for (; j + 4 <= n; j += 4) {
    tI32x4 c0, c1, c2, c3;
    transposeFour<T>(raw + j * rawStride, rawStride, c0, c1, c2, c3);
    linearFour(c0, m0.m, m0.b, d0 + j * sizeof(double));
    linearFour(c1, m1.m, m1.b, d1 + j * sizeof(double));
    linearFour(c2, m2.m, m2.b, d2 + j * sizeof(double));
    linearFour(c3, m3.m, m3.b, d3 + j * sizeof(double));
  }
  for (; j < n; ++j)
    for (std::size_t k = 0; k < 4; ++k) {
      // Leftover frames use the caller's maps and pointers directly, which hold the same values as
      // the local copies above.
      const double y = apply(maps[k], static_cast<double>(readRaw<T>(raw + j * rawStride + k * sizeof(T))));
      std::memcpy(data[k] + j * sizeof(double), &y, sizeof y);
    }
}

// Produces two overloads for one raw type, told apart by the tag in the first parameter.
#define QW_GATHER_FOUR(T)                                                                                   \
  QW_VECTORISED void gatherFourClones(tTag<T>, const std::uint8_t* __restrict raw, std::uint32_t rawStride, \
                                      std::int32_t* __restrict out, std::size_t outStride, std::size_t n) { \
    gatherFourBody<T>(raw, rawStride, out, outStride, n);                                                   \
  }                                                                                                         \
  QW_VECTORISED void gatherFourLinearClones(tTag<T>, const std::uint8_t* __restrict raw,                    \
                                            std::uint32_t rawStride, std::uint8_t* const* data,             \
                                            const tLinearMap* maps, std::size_t n) {                        \
    gatherFourLinearBody<T>(raw, rawStride, data, maps, n);                                                 \
  }
// std::uint32_t and double are not in this list: neither fits the 32-bit integers the
// transposition works in, so passing their tags to these functions would not compile.
QW_FOR_EACH_INTEGER_GATHER(QW_GATHER_FOUR)
#undef QW_GATHER_FOUR

#define QW_READ_KERNELS(T)                                                                                  \
  QW_VECTORISED void linearContiguous(tTag<T>, const std::uint8_t* __restrict raw,                          \
                                      std::uint8_t* __restrict data, std::uint64_t n, double m, double b) { \
    linearBody<T>(raw, data, n, m, b);                                                                      \
  }                                                                                                         \
  QW_VECTORISED void polynomialContiguous(tTag<T>, const std::uint8_t* __restrict raw,                      \
                                          std::uint8_t* __restrict data, std::uint64_t n,                   \
                                          const double* coefficients, std::size_t count) {                  \
    polynomialBody<T>(raw, data, n, coefficients, count);                                                   \
  }                                                                                                         \
  QW_VECTORISED void gatherStridedClones(tTag<T>, const std::uint8_t* __restrict raw,                       \
                                         std::uint32_t rawStride, void* __restrict out, std::size_t n) {    \
    gatherStridedBody<T>(raw, rawStride, out, n);                                                           \
  }                                                                                                         \
  QW_VECTORISED void copyContiguous(tTag<T>, const std::uint8_t* __restrict raw,                            \
                                    std::uint8_t* __restrict data, std::uint64_t n) {                       \
    copyBody<T>(raw, data, n);                                                                              \
  }                                                                                                         \
  QW_VECTORISED void readStrided(tTag<T>, const std::uint8_t* __restrict raw, std::uint32_t rawStride,      \
                                 std::uint8_t* __restrict data, std::uint32_t dataStride, std::uint64_t n,  \
                                 const tLinearMap& map) {                                                   \
    stridedBody<T>(raw, rawStride, data, dataStride, n, map);                                               \
  }                                                                                                         \
  QW_VECTORISED void readStrided(tTag<T>, const std::uint8_t* __restrict raw, std::uint32_t rawStride,      \
                                 std::uint8_t* __restrict data, std::uint32_t dataStride, std::uint64_t n,  \
                                 const tPolynomialMap& map) {                                               \
    stridedBody<T>(raw, rawStride, data, dataStride, n, map);                                               \
  }

QW_READ_KERNELS(std::uint8_t)
QW_READ_KERNELS(std::int8_t)
QW_READ_KERNELS(std::uint16_t)
QW_READ_KERNELS(std::int16_t)
QW_READ_KERNELS(std::uint32_t)
QW_READ_KERNELS(std::int32_t)
QW_READ_KERNELS(double)
QW_READ_KERNELS(nQWMSRL100::tDataTypeI24)
#undef QW_READ_KERNELS

QW_VECTORISED void linearBlockClones(double* __restrict values, std::size_t count, double m, double b) {
  // Works in place; the only pointer involved is `values`, so its __restrict costs the caller
  // nothing.
  for (std::size_t j = 0; j < count; ++j) values[j] = linear(values[j], m, b);
}

// Unlike its neighbours it takes `values` without __restrict, since the same block is handed on as
// both input and output.
QW_VECTORISED void hornerBlockClones(double* values, std::size_t count, const double* coefficients,
                                     std::size_t coefficientCount) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(values);
  polynomialBody<double>(bytes, bytes, count, coefficients, coefficientCount);
}

/// The polynomial from a block of doubles, or of integers, into doubles that follow one another at `data`.
QW_VECTORISED void polynomialIntoClones(const double* __restrict values, std::uint8_t* __restrict data,
                                        std::size_t count, const double* coefficients,
                                        std::size_t coefficientCount) {
  // The overloads differ in the element type of `values`. Doubles may be infinite or NaN and so
  // run through every coefficient from zero.
  polynomialBody<double>(reinterpret_cast<const std::uint8_t*>(values), data, count, coefficients,
                         coefficientCount);
}
QW_VECTORISED void polynomialIntoClones(const std::int32_t* __restrict values, std::uint8_t* __restrict data,
                                        std::size_t count, const double* coefficients,
                                        std::size_t coefficientCount) {
  // Integer input lets polynomialBody start from the highest coefficient and save a step, which is
  // a gain from gathering integers rather than doubles.
  polynomialBody<std::int32_t>(reinterpret_cast<const std::uint8_t*>(values), data, count, coefficients,
                               coefficientCount);
}

/// The linear map from a block of doubles, or of integers, into doubles that follow one another at `data`.
QW_VECTORISED void linearIntoClones(const double* __restrict values, std::uint8_t* __restrict data,
                                    std::size_t count, double m, double b) {
  for (std::size_t j = 0; j < count; ++j) {
    const double y = linear(values[j], m, b);
    std::memcpy(data + j * sizeof(double), &y, sizeof y);
  }
}
// Converts and maps in one loop, so integer blocks need no pass through widenClones first.
QW_VECTORISED void linearIntoClones(const std::int32_t* __restrict values, std::uint8_t* __restrict data,
                                    std::size_t count, double m, double b) {
  for (std::size_t j = 0; j < count; ++j) {
    const double y = linear(static_cast<double>(values[j]), m, b);
    std::memcpy(data + j * sizeof(double), &y, sizeof y);
  }
}
QW_VECTORISED void widenClones(const std::int32_t* __restrict values, double* __restrict out,
                               std::size_t count) {
  for (std::size_t j = 0; j < count; ++j) out[j] = static_cast<double>(values[j]);
}

QW_VECTORISED bool allWithinLimitsClones(const double* __restrict values, std::size_t count, double low,
                                         double high) {
  // Collects failures with OR instead of returning at the first one, since an early exit would
  // hinder vectorising the loop. The negated comparisons matter: a NaN fails both `>=` and `<=`
  // and so counts as outside, whereas `value < low` would let it through. Both limits are
  // inclusive, and an empty block passes.
  std::uint64_t outside = 0;
  for (std::size_t j = 0; j < count; ++j)
    outside |=
        static_cast<std::uint64_t>(!(values[j] >= low)) | static_cast<std::uint64_t>(!(values[j] <= high));
  return outside == 0;
}

QW_VECTORISED void roundBlockToI32Clones(const double* __restrict values, std::int32_t* __restrict rounded,
                                         std::size_t count) {
  for (std::size_t j = 0; j < count; ++j) rounded[j] = roundWithinI32(values[j]);
}

}  // namespace

bool allWithinLimits(const double* values, std::size_t count, double low, double high) {
  return allWithinLimitsClones(values, count, low, high);
}

// The two blocks must not overlap, because the wrapper receives them as __restrict pointers.
void roundBlockToI32(const double* values, std::int32_t* rounded, std::size_t count) {
  roundBlockToI32Clones(values, rounded, count);
}

void linearBlock(double* values, std::size_t count, double m, double b) {
  linearBlockClones(values, count, m, b);
}

// The coefficients are read again for each group of values, after earlier results have been
// stored, so they must not lie within the block being rewritten.
void hornerBlock(double* values, std::size_t count, const double* coefficients,
                 std::size_t coefficientCount) {
  hornerBlockClones(values, count, coefficients, coefficientCount);
}

// The contiguous loops are chosen only if both strides equal their element sizes. For 16-bit
// samples that means strides of 2 and 8; a raw stride of 4 takes the strided route. raw and data
// must not overlap, since the loops treat them as __restrict.
template <class T, class Map>
void readMapped(const std::uint8_t* raw, std::uint32_t rawStride, std::uint8_t* data,
                std::uint32_t dataStride, std::uint64_t count, const Map& map) {
  // Strided runs go in one pass, straight from the samples to the doubles; a copy gains nothing from lanes.
  if (rawStride != sizeof(T) || dataStride != sizeof(double)) {
    // readStrided has overloads for the linear and the polynomial map only, so the identity map
    // must be split off at compile time.
    if constexpr (std::is_same_v<Map, tIdentityMap>)
      return readMappedPlain<T>(raw, rawStride, data, dataStride, count, map);
    else
      return readStrided(tTag<T>{}, raw, rawStride, data, dataStride, count, map);
  }
  // Both strides are now known to match, so they are dropped from the calls. Only the one branch
  // for Map is compiled in.
  if constexpr (std::is_same_v<Map, tIdentityMap>) return copyContiguous(tTag<T>{}, raw, data, count);
  if constexpr (std::is_same_v<Map, tLinearMap>)
    return linearContiguous(tTag<T>{}, raw, data, count, map.m, map.b);
  if constexpr (std::is_same_v<Map, tPolynomialMap>)
    return polynomialContiguous(tTag<T>{}, raw, data, count, map.coefficients, map.count);
}

// As in gatherStridedBody, the type behind `out` follows from T and the compiler cannot check it.
template <class T>
void gatherStrided(const std::uint8_t* raw, std::uint32_t rawStride, void* out, std::size_t n) {
  gatherStridedClones(tTag<T>{}, raw, rawStride, out, n);
}

template <class T>
void gatherFourStrided(const std::uint8_t* raw, std::uint32_t rawStride, std::int32_t* out,
                       std::size_t outStride, std::size_t n) {
  gatherFourClones(tTag<T>{}, raw, rawStride, out, outStride, n);
}

template <class T>
void gatherFourLinearStrided(const std::uint8_t* raw, std::uint32_t rawStride, std::uint8_t* const* data,
                             const tLinearMap* maps, std::size_t n) {
  gatherFourLinearClones(tTag<T>{}, raw, rawStride, data, maps, n);
}

// The template definitions are visible only here, so each type used from another translation unit
// needs an explicit instantiation or the link fails. The macro reuses an earlier name, which is
// why that one was undefined first.
#define QW_GATHER_FOUR(T)                                                                            \
  template void gatherFourStrided<T>(const std::uint8_t*, std::uint32_t, std::int32_t*, std::size_t, \
                                     std::size_t);                                                   \
  template void gatherFourLinearStrided<T>(const std::uint8_t*, std::uint32_t, std::uint8_t* const*, \
                                           const tLinearMap*, std::size_t);
QW_FOR_EACH_INTEGER_GATHER(QW_GATHER_FOUR)
#undef QW_GATHER_FOUR

namespace {

/// Whether the four channels from `first` on can be gathered together.
bool areSideBySide(const tInterleavedChannel* first) {
  // A null gatherFour marks a channel that can only be gathered alone. The function reads first[1]
  // to first[3] as well, so the caller must have checked that four entries exist.
  if (!first->gatherFour) return false;
  for (std::size_t k = 1; k < 4; ++k) {
    // All four must share one gather function and one stride, and follow each other without gaps
    // in list order. With a width of 2 and the first sample at byte 100, the others must start at
    // 102, 104 and 106; the same channels listed in another order are gathered singly.
    const tInterleavedChannel& next = first[k];
    if (next.gatherFour != first->gatherFour || next.rawStride != first->rawStride ||
        next.raw != first->raw + k * first->rawWidth)
      return false;
  }
  return true;
}

/// The channel's map from its block of gathered values into its doubles; `values` may be rewritten.
void mapGathered(const tInterleavedChannel& channel, const std::int32_t* integers, double* values,
                 std::uint8_t* data, std::size_t n) {
  using tKind = tInterleavedChannel::tKind;
  // A null `integers` says that `values` already holds the gathered doubles. Otherwise `values` is
  // only scratch space of at least n doubles.
  if (integers) {
    if (channel.kind == tKind::kLinear)
      return linearIntoClones(integers, data, n, channel.linear.m, channel.linear.b);
    if (channel.kind == tKind::kPolynomial)
      return polynomialIntoClones(integers, data, n, channel.polynomial.coefficients,
                                  channel.polynomial.count);
    // Only the identity map gets here with integers. Once widened, they are in the same state as
    // samples gathered as doubles, and the switch copies them out.
    widenClones(integers, values, n);
  }
  switch (channel.kind) {
    case tKind::kLinear:
      linearIntoClones(values, data, n, channel.linear.m, channel.linear.b);
      break;
    case tKind::kPolynomial:
      polynomialIntoClones(values, data, n, channel.polynomial.coefficients, channel.polynomial.count);
      break;
    case tKind::kIdentity:
      std::memcpy(data, values, n * sizeof(double));
      break;
  }
}

}  // namespace

void readInterleaved(const tInterleavedChannel* channels, std::size_t channelCount, std::uint64_t count) {
  using tKind = tInterleavedChannel::tKind;
  // Scratch buffers on the stack, reused by each channel and block in turn. Nothing in them
  // outlives the mapping that follows a gather.
  double block[kBlockSize];
  std::int32_t integers[4][kBlockSize];
  // `done` counts finished frames and advances at the end of the body by the size of the block
  // just handled; with a count of zero no channel is touched.
  for (std::uint64_t done = 0; done < count;) {
    // The minimum is taken in 64 bits before narrowing, so a huge count cannot be truncated first.
    // A count of two blocks plus 5 frames gives two full passes and one with n = 5.
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count - done, kBlockSize));
    // Advances by four or by one, hence no step in the header. With six channels of which the
    // first four are adjacent, c goes 0, 4, 5, since 4 + 4 exceeds 6.
    for (std::size_t c = 0; c < channelCount;) {
      const tInterleavedChannel& channel = channels[c];
      const std::uint8_t* raw = channel.raw + done * channel.rawStride;
      // The bounds test must come first: areSideBySide reads three entries beyond the current one.
      if (c + 4 <= channelCount && areSideBySide(&channel)) {
        const tInterleavedChannel* four = channels + c;
        // With four linear maps the samples go from the transposition straight to the outputs,
        // skipping both scratch buffers. A single channel of another kind sends the whole group
        // through the path below.
        if (std::all_of(four, four + 4, [](const auto& each) { return each.kind == tKind::kLinear; })) {
          // Output doubles are always packed, so the offset is in units of sizeof(double), while
          // the raw offset above uses the channel's stride.
          std::uint8_t* const data[4] = {
              four[0].data + done * sizeof(double), four[1].data + done * sizeof(double),
              four[2].data + done * sizeof(double), four[3].data + done * sizeof(double)};
          const tLinearMap maps[4] = {four[0].linear, four[1].linear, four[2].linear, four[3].linear};
          channel.gatherFourLinear(raw, channel.rawStride, data, maps, n);
          c += 4;
          continue;
        }
        // Passing kBlockSize as the row distance makes row k of the gathered data coincide with
        // integers[k], even when n is smaller than a block.
        channel.gatherFour(raw, channel.rawStride, integers[0], kBlockSize, n);
        for (std::size_t k = 0; k < 4; ++k)
          mapGathered(channels[c + k], integers[k], block, channels[c + k].data + done * sizeof(double), n);
        c += 4;
        continue;
      }
      // gathersIntegers must agree with the type that the gather function writes, because the
      // buffer is passed as an untyped pointer.
      channel.gather(raw, channel.rawStride,
                     channel.gathersIntegers ? static_cast<void*>(integers[0]) : block, n);
      // The same flag decides here which buffer is read; null tells mapGathered that the doubles
      // are already in `block`.
      mapGathered(channel, channel.gathersIntegers ? integers[0] : nullptr, block,
                  channel.data + done * sizeof(double), n);
      ++c;
    }
    done += n;
  }
}

#define QW_READ_MAPPED(T)                                                                                   \
  template void readMapped<T, tIdentityMap>(const std::uint8_t*, std::uint32_t, std::uint8_t*,              \
                                            std::uint32_t, std::uint64_t, const tIdentityMap&);             \
  template void readMapped<T, tLinearMap>(const std::uint8_t*, std::uint32_t, std::uint8_t*, std::uint32_t, \
                                          std::uint64_t, const tLinearMap&);                                \
  template void readMapped<T, tPolynomialMap>(const std::uint8_t*, std::uint32_t, std::uint8_t*,            \
                                              std::uint32_t, std::uint64_t, const tPolynomialMap&);         \
  template void gatherStrided<T>(const std::uint8_t*, std::uint32_t, void*, std::size_t);
// The same types as in the QW_READ_KERNELS list. Adding one takes an entry in both, as readMapped
// and gatherStrided call the wrappers by its tag.
QW_READ_MAPPED(std::uint8_t)
QW_READ_MAPPED(std::int8_t)
QW_READ_MAPPED(std::uint16_t)
QW_READ_MAPPED(std::int16_t)
QW_READ_MAPPED(std::uint32_t)
QW_READ_MAPPED(std::int32_t)
QW_READ_MAPPED(double)
QW_READ_MAPPED(nQWMSRL100::tDataTypeI24)
#undef QW_READ_MAPPED

void mapInPlace(std::uint8_t* data, std::uint32_t stride, std::uint64_t count, const tLinearMap& map) {
  // The lambda gets packed doubles and rewrites them where they are; the stride is the concern of
  // forEachBlock alone, since linearBlock knows none.
  forEachBlock(data, stride, count,
               [&](double* block, std::size_t n) { linearBlock(block, n, map.m, map.b); });
}

// Same scheme for the polynomial, relying on hornerBlock accepting one block as input and output.
void mapInPlace(std::uint8_t* data, std::uint32_t stride, std::uint64_t count, const tPolynomialMap& map) {
  forEachBlock(data, stride, count,
               [&](double* block, std::size_t n) { hornerBlock(block, n, map.coefficients, map.count); });
}

// Piecewise linear lookup, held constant beyond both ends. The table needs at least one point,
// since X[0] and X[count - 1] are read unconditionally, and `ascending` must match the order of X.
double interpolate(const tTableView& table, double x) {
  const double* X = table.x;
  const double* Y = table.y;
  const double first = X[0];
  const double last = X[table.count - 1];
  // In a descending table the first x is the largest, so both comparisons turn round. A NaN fails
  // all of them and falls through.
  if (table.ascending ? x <= first : x >= first) return Y[0];
  if (table.ascending ? x >= last : x <= last) return Y[table.yCount - 1];
  if (table.count < 2) return x;  // a NaN in a one-point table: there is no segment to interpolate in
  // Finds the first i whose X[i] is at or past x, by a linear search. Since x lies strictly beyond
  // X[i - 1], a segment of zero width from a repeated x value is never chosen for a number, and
  // the divisor below is not zero. A NaN stops at i = 1 and comes out as NaN.
  std::size_t i = 1;
  if (table.ascending)
    while (i < table.count - 1 && x > X[i]) ++i;
  else
    while (i < table.count - 1 && X[i] > x) ++i;
  // The operands are swapped for descending tables so that both differences are positive and t
  // runs from 0 to 1. For X = {0, 10, 20}, Y = {0, 100, 400} and x = 15, i is 2, t is 5 / 10 = 0.5
  // and the result is 300 * 0.5 + 100 = 250.
  const double t = table.ascending ? (x - X[i - 1]) / (X[i] - X[i - 1]) : (X[i - 1] - x) / (X[i - 1] - X[i]);
  return (Y[i] - Y[i - 1]) * t + Y[i - 1];
}

// Unlike allWithinLimits it stops at the first hit and reports its index. A result equal to
// `count` means none was found, which includes an empty block, so callers must compare before
// indexing.
std::size_t firstOutsideLimits(const double* values, std::size_t count, double low, double high) {
  for (std::size_t j = 0; j < count; ++j)
    if (!isWithinLimits(values[j], low, high)) return j;
  return count;
}

}  // namespace nQWKVRF100::nQWSMCU100::nKernels
