#include "qwsmcu/output/outputLeaves.h"

#include <array>
#include <cstring>
#include <type_traits>

#include "qwsmcu/core/allocation.h"
#include "qwsmcu/core/kernels.h"

namespace nQWKVRF100::nQWSMCU100 {

using namespace nQWMSRL100;

namespace {

using nKernels::kBlockSize;

constexpr std::initializer_list<tScaledDataFormat> kSupportedFormats = {kFormatF64, kFormatRawI16, kFormatRawU16,
                                                                        kFormatRawI32, kFormatRawU32};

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
  if (stride == sizeof(double)) return static_cast<void>(std::memcpy(block, values, n * sizeof(double)));
  for (std::size_t j = 0; j < n; ++j) std::memcpy(&block[j], values + j * stride, sizeof(double));
}

/// Stores the block of `n` doubles as raw samples `rawStride` bytes apart; `skip`, when given, marks the
/// values that must not be written.
template <class T>
void storeBlock(const double* block, std::size_t n, std::uint8_t* raw, std::uint32_t rawStride,
                const bool* skip = nullptr) {
  if (skip) {
    for (std::size_t j = 0; j < n; ++j)
      if (!skip[j]) storeRaw<T>(raw + j * rawStride, block[j]);
    return;
  }
  if (rawStride == sizeof(T)) {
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

/// The common body of the leaves: doubles through `mapBlock(block, n)` into raw samples, raw integers
/// through the raw conversion, anything else refused.
template <class T, class Leaf, class MapBlock>
void scaleLeaf(Leaf& leaf, void* data, std::uint32_t dataStride, std::uint8_t* raw, std::uint32_t rawStride,
               std::uint64_t count, tScaledDataFormat format, tStatus2& status, MapBlock&& mapBlock) {
  if (isRawIntegerFormat(format)) return leaf.writeRawSamples(data, raw, dataStride, rawStride, count, format, status);
  if (format != kFormatF64) return tAnalogScaler::raiseUnsupportedFormatError(format, kSupportedFormats, status);
  const auto* values = static_cast<const std::uint8_t*>(data);
  double block[kBlockSize];
  for (std::uint64_t done = 0; done < count;) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count - done, kBlockSize));
    gather(values + done * dataStride, dataStride, block, n);
    mapBlock(block, n);
    storeBlock<T>(block, n, raw + done * rawStride, rawStride);
    done += n;
  }
}

}  // namespace

template <class T>
void tOutputFormatChangingScaler<T>::scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
                                           const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                           std::uint64_t count, tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return;
  scaleLeaf<T>(*this, data, dataStride, this->_firstRawSample(streamBuffers, sampleStrides, firstSample),
               this->_rawStride(sampleStrides), count, format, status, [](double*, std::size_t) {});
}

template <class T>
void tOutputFormatChangingLinearScaler<T>::scale(void* data, std::uint32_t dataStride,
                                                 std::uint8_t* const* streamBuffers,
                                                 const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                                 std::uint64_t count, tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return;
  scaleLeaf<T>(*this, data, dataStride, this->_firstRawSample(streamBuffers, sampleStrides, firstSample),
               this->_rawStride(sampleStrides), count, format, status,
               [this](double* block, std::size_t n) { nKernels::linearBlock(block, n, _m, _b); });
}

template <class T>
void tOutputFormatChangingPolynomialScaler<T>::scale(void* data, std::uint32_t dataStride,
                                                     std::uint8_t* const* streamBuffers,
                                                     const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                                     std::uint64_t count, tScaledDataFormat format,
                                                     tStatus2& status) {
  if (status.isFatal()) return;
  scaleLeaf<T>(*this, data, dataStride, this->_firstRawSample(streamBuffers, sampleStrides, firstSample),
               this->_rawStride(sampleStrides), count, format, status, [this](double* block, std::size_t n) {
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
  if (format != kFormatF64)
    return scaleLeaf<T>(*this, data, dataStride, raw, rawStride, count, format, status, [](double*, std::size_t) {});

  const auto* values = static_cast<const std::uint8_t*>(data);
  double block[kBlockSize];
  std::array<bool, kBlockSize> skip;
  for (std::uint64_t done = 0; done < count;) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count - done, kBlockSize));
    gather(values + done * dataStride, dataStride, block, n);
    // Most blocks lie within the limits; only a block that does not is checked value by value.
    const std::size_t first = _limits.firstNotPassing(block, n);
    bool anySkipped = false;
    if (first < n) {
      skip.fill(false);
      for (std::size_t j = first; j < n; ++j) {
        skip[j] = !_limits.check(block[j], status);
        anySkipped = anySkipped || skip[j];
      }
    }
    nKernels::linearBlock(block, n, this->_m, this->_b);
    storeBlock<T>(block, n, raw + done * rawStride, rawStride, anySkipped ? skip.data() : nullptr);
    done += n;
  }
}

QW_DEFINE_CLASS_TEMPLATE(template <class T>, tOutputFormatChangingScaler<T>);
QW_DEFINE_CLASS_TEMPLATE(template <class T>, tOutputFormatChangingLinearScaler<T>);
QW_DEFINE_CLASS_TEMPLATE(template <class T>, tOutputFormatChangingPolynomialScaler<T>);
QW_DEFINE_CLASS_TEMPLATE(template <class T>, tOutputLimitVerifyingFormatChangingLinearScaler<T>);

#define QW_INSTANCE(T)                                           \
  template class tOutputFormatChangingScaler<T>;                 \
  template class tOutputFormatChangingLinearScaler<T>;           \
  template class tOutputFormatChangingPolynomialScaler<T>;       \
  template class tOutputLimitVerifyingFormatChangingLinearScaler<T>;
QW_FOR_EACH_OUTPUT_TYPE(QW_INSTANCE)
#undef QW_INSTANCE

}  // namespace nQWKVRF100::nQWSMCU100
