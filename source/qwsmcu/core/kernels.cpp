#include "qwsmcu/core/kernels.h"

#include <type_traits>

namespace nQWKVRF100::nQWSMCU100::nKernels {
namespace {

template <class T>
using tTag = std::type_identity<T>;

// The bodies are inlined into each clone below, so that each is compiled for the clone's instruction set.
template <class T>
[[gnu::always_inline]] inline void gatherBody(const std::uint8_t* __restrict raw, double* __restrict out,
                                              std::size_t n) {
  for (std::size_t j = 0; j < n; ++j) out[j] = static_cast<double>(readRaw<T>(raw + j * sizeof(T)));
}

template <class T>
[[gnu::always_inline]] inline void linearBody(const std::uint8_t* __restrict raw,
                                              std::uint8_t* __restrict data, std::uint64_t n, double m,
                                              double b) {
  for (std::uint64_t k = 0; k < n; ++k) {
    const double y = linear(static_cast<double>(readRaw<T>(raw + k * sizeof(T))), m, b);
    std::memcpy(data + k * sizeof(double), &y, sizeof y);
  }
}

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
  for (; k + kLanes <= n; k += kLanes) {
    const std::uint8_t* from = raw + k * rawStride;
    const tLanes x = {at(from), at(from + rawStride), at(from + 2 * rawStride), at(from + 3 * rawStride)};
    tLanes y;
    if constexpr (std::is_same_v<Map, tLinearMap>) {
      const tLanes product = x * local.m;
      y = product + local.b;
    } else {
      y = tLanes{};
      for (std::size_t c = local.count; c-- > 0;) y = y * x + local.coefficients[c];
    }
    std::uint8_t* to = data + k * dataStride;
    const double y0 = y[0], y1 = y[1], y2 = y[2], y3 = y[3];
    std::memcpy(to, &y0, sizeof(double));
    std::memcpy(to + dataStride, &y1, sizeof(double));
    std::memcpy(to + 2 * dataStride, &y2, sizeof(double));
    std::memcpy(to + 3 * dataStride, &y3, sizeof(double));
  }
  for (; k < n; ++k) {
    const double y = apply(local, at(raw + k * rawStride));
    std::memcpy(data + k * dataStride, &y, sizeof y);
  }
}

template <class T>
[[gnu::always_inline]] inline void gatherStridedBody(const std::uint8_t* __restrict raw,
                                                     std::uint32_t rawStride, double* __restrict out,
                                                     std::size_t n) {
  for (std::size_t j = 0; j < n; ++j) out[j] = static_cast<double>(readRaw<T>(raw + j * rawStride));
}

#define QW_READ_KERNELS(T)                                                                                  \
  QW_VECTORISED void gatherContiguous(tTag<T>, const std::uint8_t* __restrict raw, double* __restrict out,  \
                                      std::size_t n) {                                                      \
    gatherBody<T>(raw, out, n);                                                                             \
  }                                                                                                         \
  QW_VECTORISED void linearContiguous(tTag<T>, const std::uint8_t* __restrict raw,                          \
                                      std::uint8_t* __restrict data, std::uint64_t n, double m, double b) { \
    linearBody<T>(raw, data, n, m, b);                                                                      \
  }                                                                                                         \
  QW_VECTORISED void gatherStridedClones(tTag<T>, const std::uint8_t* __restrict raw,                       \
                                         std::uint32_t rawStride, double* __restrict out, std::size_t n) {  \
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
  for (std::size_t j = 0; j < count; ++j) values[j] = linear(values[j], m, b);
}

QW_VECTORISED void hornerBlockClones(double* __restrict values, std::size_t count,
                                     const double* __restrict coefficients, std::size_t coefficientCount) {
  double y[kBlockSize];
  for (std::size_t j = 0; j < count; ++j) y[j] = 0.0;
  for (std::size_t k = coefficientCount; k-- > 0;) {
    const double c = coefficients[k];
    for (std::size_t j = 0; j < count; ++j) y[j] = y[j] * values[j] + c;
  }
  for (std::size_t j = 0; j < count; ++j) values[j] = y[j];
}

/// The linear map from a block of doubles into doubles that follow one another at `data`.
QW_VECTORISED void linearIntoClones(const double* __restrict values, std::uint8_t* __restrict data,
                                    std::size_t count, double m, double b) {
  for (std::size_t j = 0; j < count; ++j) {
    const double y = linear(values[j], m, b);
    std::memcpy(data + j * sizeof(double), &y, sizeof y);
  }
}

QW_VECTORISED bool allWithinLimitsClones(const double* __restrict values, std::size_t count, double low,
                                         double high) {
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

void roundBlockToI32(const double* values, std::int32_t* rounded, std::size_t count) {
  roundBlockToI32Clones(values, rounded, count);
}

void linearBlock(double* values, std::size_t count, double m, double b) {
  linearBlockClones(values, count, m, b);
}

void hornerBlock(double* values, std::size_t count, const double* coefficients,
                 std::size_t coefficientCount) {
  for (std::size_t done = 0; done < count; done += kBlockSize)
    hornerBlockClones(values + done, std::min(count - done, kBlockSize), coefficients, coefficientCount);
}

template <class T, class Map>
void readMapped(const std::uint8_t* raw, std::uint32_t rawStride, std::uint8_t* data,
                std::uint32_t dataStride, std::uint64_t count, const Map& map) {
  // Strided runs go in one pass, straight from the samples to the doubles; a copy gains nothing from lanes.
  if (rawStride != sizeof(T) || dataStride != sizeof(double)) {
    if constexpr (std::is_same_v<Map, tIdentityMap>)
      return readMappedPlain<T>(raw, rawStride, data, dataStride, count, map);
    else
      return readStrided(tTag<T>{}, raw, rawStride, data, dataStride, count, map);
  }
  if constexpr (std::is_same_v<Map, tIdentityMap>) return copyContiguous(tTag<T>{}, raw, data, count);
  if constexpr (std::is_same_v<Map, tLinearMap>)
    return linearContiguous(tTag<T>{}, raw, data, count, map.m, map.b);
  // A contiguous polynomial goes in blocks, each power across the whole block.
  if constexpr (std::is_same_v<Map, tPolynomialMap>) {
    double block[kBlockSize];
    for (std::uint64_t done = 0; done < count;) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count - done, kBlockSize));
      gatherContiguous(tTag<T>{}, raw + done * sizeof(T), block, n);
      hornerBlock(block, n, map.coefficients, map.count);
      std::memcpy(data + done * sizeof(double), block, n * sizeof(double));
      done += n;
    }
  }
}

template <class T>
void gatherStrided(const std::uint8_t* raw, std::uint32_t rawStride, double* out, std::size_t n) {
  gatherStridedClones(tTag<T>{}, raw, rawStride, out, n);
}

void readInterleaved(const tInterleavedChannel* channels, std::size_t channelCount, std::uint64_t count) {
  using tKind = tInterleavedChannel::tKind;
  double block[kBlockSize];
  for (std::uint64_t done = 0; done < count;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count - done, kBlockSize));
    for (std::size_t c = 0; c < channelCount; ++c) {
      const tInterleavedChannel& channel = channels[c];
      channel.gather(channel.raw + done * channel.rawStride, channel.rawStride, block, n);
      std::uint8_t* data = channel.data + done * sizeof(double);
      switch (channel.kind) {
        case tKind::kLinear:
          linearIntoClones(block, data, n, channel.linear.m, channel.linear.b);
          break;
        case tKind::kPolynomial:
          hornerBlock(block, n, channel.polynomial.coefficients, channel.polynomial.count);
          std::memcpy(data, block, n * sizeof(double));
          break;
        case tKind::kIdentity:
          std::memcpy(data, block, n * sizeof(double));
          break;
      }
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
  template void gatherStrided<T>(const std::uint8_t*, std::uint32_t, double*, std::size_t);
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
  forEachBlock(data, stride, count,
               [&](double* block, std::size_t n) { linearBlock(block, n, map.m, map.b); });
}

void mapInPlace(std::uint8_t* data, std::uint32_t stride, std::uint64_t count, const tPolynomialMap& map) {
  forEachBlock(data, stride, count,
               [&](double* block, std::size_t n) { hornerBlock(block, n, map.coefficients, map.count); });
}

double interpolate(const tTableView& table, double x) {
  const double* X = table.x;
  const double* Y = table.y;
  const double first = X[0];
  const double last = X[table.count - 1];
  if (table.ascending ? x <= first : x >= first) return Y[0];
  if (table.ascending ? x >= last : x <= last) return Y[table.yCount - 1];
  if (table.count < 2) return x;  // a NaN in a one-point table: there is no segment to interpolate in
  std::size_t i = 1;
  if (table.ascending)
    while (i < table.count - 1 && x > X[i]) ++i;
  else
    while (i < table.count - 1 && X[i] > x) ++i;
  const double t = table.ascending ? (x - X[i - 1]) / (X[i] - X[i - 1]) : (X[i - 1] - x) / (X[i - 1] - X[i]);
  return (Y[i] - Y[i - 1]) * t + Y[i - 1];
}

std::size_t firstOutsideLimits(const double* values, std::size_t count, double low, double high) {
  for (std::size_t j = 0; j < count; ++j)
    if (!isWithinLimits(values[j], low, high)) return j;
  return count;
}

}  // namespace nQWKVRF100::nQWSMCU100::nKernels
