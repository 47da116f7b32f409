/*
 * Copies samples between raw stream bytes and the caller's data with no scale applied, and marks
 * in a byte mask which bits of a frame a sample occupies. Reads and writes choose their conversion
 * twice: at compile time by the raw type, at run time by the requested format, and then run one
 * strided loop with a small conversion function. They get the addresses and strides as arguments,
 * whereas the mask is built from the object's stream index, byte offset and sample format. A
 * status that already holds an error makes reads, writes and the mask do nothing.
 */
#include "qwsmcu/core/tAnalogRawBufferScaler.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "qwkvra/status/general.h"
#include "qwkvra/status/scalers.h"
#include "qwmarlet/raise.h"
#include "qwsmcu/core/kernels.h"

namespace nQWKVRF100::nQWSMCU100 {

using namespace nQWMSRL100;

namespace {

/// Writes convert(raw sample) as an Out at each place of data.
template <class Out, class F>
void eachSample(void* data, const std::uint8_t* raw, std::uint32_t dataStride, std::uint32_t rawStride,
                std::uint64_t count, F&& convert) {
  auto* to = static_cast<std::uint8_t*>(data);
  // k has 64 bits, so the products with the 32-bit strides are formed in 64 bits and do not wrap
  // on long runs.
  for (std::uint64_t k = 0; k < count; ++k) {
    const Out value = convert(raw + k * rawStride);
    // The strides are free byte counts, so a place may be misaligned for Out; memcpy allows that
    // where a typed store would not.
    std::memcpy(to + k * dataStride, &value, sizeof value);
  }
}

/// Writes convert(value of data) as a T at each raw place.
template <class In, class T, class F>
void eachValue(const void* data, std::uint8_t* raw, std::uint32_t dataStride, std::uint32_t rawStride,
               std::uint64_t count, F&& convert) {
  const auto* from = static_cast<const std::uint8_t*>(data);
  for (std::uint64_t k = 0; k < count; ++k) {
    In value;
    std::memcpy(&value, from + k * dataStride, sizeof value);
    writeRaw<T>(raw + k * rawStride, convert(value));
  }
}

// Handed to the error report when a read asks for a format that the raw type has no conversion
// for.
constexpr tScaledDataFormat kRawIntegerFormats[] = {kFormatRawI16, kFormatRawU16, kFormatRawI32,
                                                    kFormatRawU32};

}  // namespace

template <class T>
bool tAnalogRawBufferScaler<T>::isScaledDataFormatSupported(tScaledDataFormat format, tStatus2&) {
  switch (format) {
    case kFormatF64:
    case kFormat64Bit:
      return true;
    case kFormatRawI32:
    case kFormatRawU32:
      // An integer format is offered only for integer raw types no wider than itself, so a 4-byte
      // type gets the 32-bit formats but not the 16-bit ones.
      return tRawType::isInteger && tRawType::bytes <= 4;
    case kFormatRawI16:
    case kFormatRawU16:
      return tRawType::isInteger && tRawType::bytes <= 2;
    default:
      return false;
  }
}

// Touches neither data nor status. A tInPlaceInputStage placed directly above would therefore
// transform whatever the caller's data already held.
template <class T>
void tAnalogRawBufferScaler<T>::scale(void*, std::uint32_t, std::uint8_t* const*, const std::uint32_t*,
                                      std::uint64_t, std::uint64_t, tScaledDataFormat, tStatus2&) {}

template <class T>
void tAnalogRawBufferScaler<T>::readRawSamples(void* data, const std::uint8_t* raw, std::uint32_t dataStride,
                                               std::uint32_t rawStride, std::uint64_t count,
                                               tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return;
  constexpr bool isI24 = std::is_same_v<T, tDataTypeI24>;
  constexpr bool isU64 = std::is_same_v<T, std::uint64_t>;
  constexpr bool isF64 = std::is_same_v<T, double>;
  switch (format) {
    case kFormatRawI16:
    case kFormatRawU16:
      if constexpr (tRawType::bytes <= 2) {
        // One conversion serves both formats because only the bits are stored: a raw -1 becomes
        // 0xFFFF, which reads back as -1 or as 65535.
        return eachSample<std::uint16_t>(data, raw, dataStride, rawStride, count, [](const std::uint8_t* at) {
          return static_cast<std::uint16_t>(readRaw<T>(at));
        });
      }
      return raise(status, kErrorRawFormatTooNarrowToRead);
    case kFormatRawI32:
    case kFormatRawU32:
      if constexpr (isU64) {
        return raise(status, kErrorRawFormatTooNarrowToRead);
      } else if constexpr (isF64) {
        if (format == kFormatRawI32)
          return eachSample<std::int32_t>(
              data, raw, dataStride, rawStride, count, [](const std::uint8_t* at) {
                // Fractions are dropped toward zero and only the low 32 bits stay: -2.9 gives -2,
                // 4294967301.0 (2^32 + 5) gives 5, and NaN gives 0.
                return nKernels::truncateToInteger<std::int32_t>(readRaw<double>(at));
              });
        return eachSample<std::uint32_t>(data, raw, dataStride, rawStride, count, [](const std::uint8_t* at) {
          return nKernels::truncateToInteger<std::uint32_t>(readRaw<double>(at));
        });
      } else if constexpr (isI24) {
        // The 24-bit type has a separate reader for each format, unlike the other integer types,
        // where both formats share one.
        if (format == kFormatRawI32)
          return eachSample<std::int32_t>(data, raw, dataStride, rawStride, count, readRaw<tDataTypeI24>);
        return eachSample<std::uint32_t>(data, raw, dataStride, rawStride, count, readRawBitsI24);
      } else {
        return eachSample<std::uint32_t>(data, raw, dataStride, rawStride, count, [](const std::uint8_t* at) {
          return static_cast<std::uint32_t>(readRaw<T>(at));
        });
      }
    case kFormat64Bit:
      if constexpr (isU64)
        return eachSample<std::uint64_t>(data, raw, dataStride, rawStride, count, readRaw<std::uint64_t>);
      [[fallthrough]];
    default:
      // The 64-bit leaf ignores formats that it has no conversion for.
      if constexpr (!isU64) tAnalogScaler::raiseUnsupportedFormatError(format, kRawIntegerFormats, status);
      return;
  }
}

template <class T>
void tAnalogRawBufferScaler<T>::writeRawSamples(const void* data, std::uint8_t* raw, std::uint32_t dataStride,
                                                std::uint32_t rawStride, std::uint64_t count,
                                                tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return;
  if constexpr (std::is_same_v<T, tDataTypeI24>) {
    // Refused for every format. The rest sits in the else branch so that it is not instantiated
    // for this type.
    return raise(status, kErrorUnsupported);
  } else {
    using tValue = typename tRawType::tValue;
    switch (format) {
      case kFormatRawI16:
      case kFormatRawU16:
        if constexpr (tRawType::bytes > 2) return raise(status, kErrorRawFormatTooNarrowToWrite);
        return eachValue<std::uint16_t, T>(data, raw, dataStride, rawStride, count,
                                           [](std::uint16_t v) { return static_cast<tValue>(v); });
      case kFormatRawI32:
        if constexpr (tRawType::bytes > 4) {
          // A double is wider than 4 bytes too, but it holds every 32-bit integer exactly, so only
          // the 64-bit integers are refused.
          if constexpr (!std::is_same_v<T, double>) return raise(status, kErrorRawFormatTooNarrowToWrite);
        }
        // A narrower raw type keeps the low bits: 70000 written to a 16-bit sample is stored as
        // 4464.
        return eachValue<std::int32_t, T>(data, raw, dataStride, rawStride, count,
                                          [](std::int32_t v) { return static_cast<tValue>(v); });
      case kFormatRawU32:
        if constexpr (tRawType::bytes > 4) {
          if constexpr (!std::is_same_v<T, double>) return raise(status, kErrorRawFormatTooNarrowToWrite);
        }
        // Kept apart from the signed case because the sign matters for raw doubles: the bits
        // 0xFFFFFFFF become 4294967295.0 here and -1.0 there.
        return eachValue<std::uint32_t, T>(data, raw, dataStride, rawStride, count,
                                           [](std::uint32_t v) { return static_cast<tValue>(v); });
      case kFormat64Bit:
        if constexpr (std::is_same_v<T, std::uint64_t>)
          return eachValue<std::uint64_t, T>(data, raw, dataStride, rawStride, count,
                                             [](std::uint64_t v) { return v; });
        return;
      default:
        return;
    }
  }
}

template <class T>
std::uint32_t tAnalogRawBufferScaler<T>::setMask(std::uint32_t streamIndex, std::uint8_t* mask,
                                                 tStatus2& status) {
  // The result is 1 when this sample marked its bits and 0 otherwise, so tCombiningStage can OR
  // the answers of its inputs.
  if (status.isFatal() || streamIndex != this->_streamIndex) return 0;
  constexpr unsigned width = tRawType::bytes;
  std::uint8_t* at = mask + this->_offset;
  // Capped at the width of the raw type: a field of 24 on a 2-byte sample counts as 16.
  const unsigned bits = std::min<unsigned>(_sampleFormat & kSampleBitsMask, 8 * width);
  // No stated bit count means that the whole sample is significant.
  if (bits == 0) {
    std::fill(at, at + width, 0xFF);
    return 1;
  }
  // Shifting a 64-bit value by 64 is undefined, hence the separate case for full width.
  const std::uint64_t ones = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
  const bool left = (_sampleFormat >> kSampleJustificationShift) & kLeftJustified;
  // With 12 bits in 2 bytes, ones is 0x0FFF; left-justified it moves up by 4 to 0xFFF0. As bits is
  // at least 1 here, the shift stays below 64.
  const std::uint64_t pattern = left ? ones << (8 * width - bits) : ones;
  for (unsigned k = 0; k < width; ++k) {
    // The 24-bit sample keeps its own order, most significant byte first; the others are little-endian.
    const unsigned shift = std::is_same_v<T, tDataTypeI24> ? 8 * (width - 1 - k) : 8 * k;
    // The cast keeps the lowest byte after the shift, so 0xFFF0 is stored as F0 FF. A
    // left-justified 20-bit pattern in a 24-bit sample, 0xFFFFF0, is stored as FF FF F0. Bytes of
    // the mask outside this sample are left alone.
    at[k] = static_cast<std::uint8_t>(pattern >> shift);
  }
  return 1;
}

#define QW_INSTANCE(T, ...) template class tAnalogRawBufferScaler<T>;
// The member templates are defined in this source file, so a raw type has to be in this list for
// other sources to link against its scaler.
QW_RAW_TYPES(QW_INSTANCE)
#undef QW_INSTANCE

}  // namespace nQWKVRF100::nQWSMCU100
