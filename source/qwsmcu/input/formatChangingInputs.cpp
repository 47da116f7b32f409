/*
 * Turns one channel's strided raw samples into doubles or raw integers, and can describe the same
 * channel for a single pass over interleaved frames. Both routes start from _firstRawSample and
 * _rawStride, so they read the same samples. The plain, linear and polynomial leaves share
 * scaleLeaf and describeLeaf, and differ in the map they pass and the channel kind they name.
 * Unsigned 64-bit samples stand apart: they are copied bit for bit under a format of their own and
 * get no channel description. Slope, intercept and coefficients have to be set beforehand, since
 * scaling just reads them.
 */
#include "qwsmcu/input/formatChangingInputs.h"

#include <cstring>
#include <type_traits>

#include "qwsmcu/core/allocation.h"
#include "qwsmcu/core/kernels.h"

namespace nQWKVRF100::nQWSMCU100 {

using namespace nQWMSRL100;

namespace {

// Goes out with the unsupported-format error, so it has to name the same formats that scaleLeaf
// accepts: doubles and the four raw integer formats.
constexpr tScaledDataFormat kSupportedFormats[] = {kFormatF64, kFormatRawI16, kFormatRawU16, kFormatRawI32,
                                                   kFormatRawU32};
// The unsigned 64-bit leaf offers kFormat64Bit where the others offer doubles. Keep this list in
// step with the branches of that leaf's scale.
constexpr tScaledDataFormat kSupportedFormatsOf64Bit[] = {kFormat64Bit, kFormatRawI16, kFormatRawU16,
                                                          kFormatRawI32, kFormatRawU32};

bool isRawIntegerFormat(tScaledDataFormat format) {
  return format == kFormatRawI16 || format == kFormatRawU16 || format == kFormatRawI32 ||
         format == kFormatRawU32;
}

/// The common body of the leaves: doubles through `map`, raw integers through the raw conversion.
template <class T, class Leaf, class Map>
void scaleLeaf(Leaf& leaf, const std::uint8_t* raw, std::uint32_t rawStride, void* data,
               std::uint32_t dataStride, std::uint64_t count, tScaledDataFormat format, const Map& map,
               tStatus2& status) {
  // The map applies to doubles alone. With slope 2 and intercept 1 a raw 5 becomes 11 here, while
  // the raw integer branch below is given no map and so hands on unscaled samples.
  if (format == kFormatF64)
    return nKernels::readMapped<T>(raw, rawStride, static_cast<std::uint8_t*>(data), dataStride, count, map);
  if (isRawIntegerFormat(format))
    return leaf.readRawSamples(data, raw, dataStride, rawStride, count, format, status);
  // kFormat64Bit ends here too, because the unsigned 64-bit leaf never comes through scaleLeaf.
  tAnalogScaler::raiseUnsupportedFormatError(format, kSupportedFormats, status);
}

/// The channel of a leaf of T in one pass over interleaved frames; the caller adds the map's parameters.
template <class T>
bool describeLeaf(const std::uint8_t* raw, std::uint32_t rawStride, void* data,
                  nKernels::tInterleavedChannel::tKind kind, nKernels::tInterleavedChannel& channel) {
  // Decided at compile time, so no gather function is instantiated for 64-bit samples. The channel
  // stays as the caller passed it.
  if constexpr (std::is_same_v<T, std::uint64_t>) {
    return false;
  } else {
    // Clears what an earlier description may have left. gatherFour and gatherFourLinear then keep
    // their defaults for a type that does not gather integers.
    channel = {};
    channel.raw = raw;
    channel.rawStride = rawStride;
    channel.data = static_cast<std::uint8_t*>(data);
    channel.gather = &nKernels::gatherStrided<T>;
    channel.gathersIntegers = nKernels::kGathersIntegers<T>;
    if constexpr (nKernels::kGathersIntegers<T>) {
      channel.gatherFour = &nKernels::gatherFourStrided<T>;
      channel.gatherFourLinear = &nKernels::gatherFourLinearStrided<T>;
    }
    channel.rawWidth = sizeof(T);
    channel.kind = kind;
    return true;
  }
}

}  // namespace

using tKind = nKernels::tInterleavedChannel::tKind;

template <class T>
bool tInputFormatChangingScaler<T>::describeInterleavedChannel(std::uint8_t* const* streamBuffers,
                                                               const std::uint32_t* sampleStrides,
                                                               std::uint64_t firstSample, void* data,
                                                               nKernels::tInterleavedChannel& channel) const {
  // The identity kind has no parameters to add, so describeLeaf's answer is passed straight on.
  return describeLeaf<T>(this->_firstRawSample(streamBuffers, sampleStrides, firstSample),
                         this->_rawStride(sampleStrides), data, tKind::kIdentity, channel);
}

template <class T>
bool tInputFormatChangingLinearScaler<T>::describeInterleavedChannel(
    std::uint8_t* const* streamBuffers, const std::uint32_t* sampleStrides, std::uint64_t firstSample,
    void* data, nKernels::tInterleavedChannel& channel) const {
  if (!describeLeaf<T>(this->_firstRawSample(streamBuffers, sampleStrides, firstSample),
                       this->_rawStride(sampleStrides), data, tKind::kLinear, channel))
    return false;
  // Has to follow describeLeaf, which resets the whole channel and would wipe the parameters.
  channel.linear = {_m, _b};
  return true;
}

template <class T>
bool tInputFormatChangingPolynomialScaler<T>::describeInterleavedChannel(
    std::uint8_t* const* streamBuffers, const std::uint32_t* sampleStrides, std::uint64_t firstSample,
    void* data, nKernels::tInterleavedChannel& channel) const {
  if (!describeLeaf<T>(this->_firstRawSample(streamBuffers, sampleStrides, firstSample),
                       this->_rawStride(sampleStrides), data, tKind::kPolynomial, channel))
    return false;
  // Hands over the address of this leaf's own coefficients, not a copy of the vector, so the
  // description must not be used after the leaf is gone or its coefficients are set again.
  channel.polynomial = {_coefficients.data(), _coefficients.size()};
  return true;
}

template <class T>
void tInputFormatChangingScaler<T>::scale(void* data, std::uint32_t dataStride,
                                          std::uint8_t* const* streamBuffers,
                                          const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                          std::uint64_t count, tScaledDataFormat format, tStatus2& status) {
  // A status that is already fatal leaves the output buffer untouched.
  if (status.isFatal()) return;
  const std::uint8_t* raw = this->_firstRawSample(streamBuffers, sampleStrides, firstSample);
  const std::uint32_t rawStride = this->_rawStride(sampleStrides);
  if constexpr (std::is_same_v<T, std::uint64_t>) {
    if (format == kFormat64Bit) {
      auto* to = static_cast<std::uint8_t*>(data);
      // Both strides count bytes: with a rawStride of 12 and a dataStride of 8, sample 3 goes from
      // byte 36 to byte 24. The 64-bit k keeps the products from wrapping at 32 bits, and memcpy
      // asks no alignment of either buffer.
      for (std::uint64_t k = 0; k < count; ++k)
        std::memcpy(to + k * dataStride, raw + k * rawStride, sizeof(T));
      return;
    }
    // A request for doubles fails this test as well and ends in the error below.
    if (isRawIntegerFormat(format))
      return this->readRawSamples(data, raw, dataStride, rawStride, count, format, status);
    return tAnalogScaler::raiseUnsupportedFormatError(format, kSupportedFormatsOf64Bit, status);
  } else {
    scaleLeaf<T>(*this, raw, rawStride, data, dataStride, count, format, nKernels::tIdentityMap{}, status);
  }
}

template <class T>
tScaleID tInputFormatChangingScaler<T>::writeScale(iScaleWriter& writer, tStatus2& status) {
  // A leaf has no input stage to write first; its type, stream, offset and sample format say where
  // its samples come from.
  return writer.createFormatChangingScale(this->_dataType, static_cast<std::uint32_t>(this->_streamIndex),
                                          this->_offset, this->_sampleFormat, status);
}

template <class T>
void tInputFormatChangingLinearScaler<T>::scale(void* data, std::uint32_t dataStride,
                                                std::uint8_t* const* streamBuffers,
                                                const std::uint32_t* sampleStrides, std::uint64_t firstSample,
                                                std::uint64_t count, tScaledDataFormat format,
                                                tStatus2& status) {
  if (status.isFatal()) return;
  // The map is built anew on each call, so a changed slope or intercept takes effect with the next
  // call.
  scaleLeaf<T>(*this, this->_firstRawSample(streamBuffers, sampleStrides, firstSample),
               this->_rawStride(sampleStrides), data, dataStride, count, format, nKernels::tLinearMap{_m, _b},
               status);
}

template <class T>
tScaleID tInputFormatChangingLinearScaler<T>::writeScale(iScaleWriter& writer, tStatus2& status) {
  return writer.createFormatChangingLinearScale(this->_dataType,
                                                static_cast<std::uint32_t>(this->_streamIndex), this->_offset,
                                                this->_sampleFormat, _m, _b, status);
}

template <class T>
void tInputFormatChangingPolynomialScaler<T>::scale(void* data, std::uint32_t dataStride,
                                                    std::uint8_t* const* streamBuffers,
                                                    const std::uint32_t* sampleStrides,
                                                    std::uint64_t firstSample, std::uint64_t count,
                                                    tScaledDataFormat format, tStatus2& status) {
  if (status.isFatal()) return;
  // The map points into _coefficients while the samples are converted, so they must not be
  // replaced during the call.
  scaleLeaf<T>(*this, this->_firstRawSample(streamBuffers, sampleStrides, firstSample),
               this->_rawStride(sampleStrides), data, dataStride, count, format,
               nKernels::tPolynomialMap{_coefficients.data(), _coefficients.size()}, status);
}

template <class T>
tScaleID tInputFormatChangingPolynomialScaler<T>::writeScale(iScaleWriter& writer, tStatus2& status) {
  return writer.createFormatChangingPolynomialScale(
      this->_dataType, static_cast<std::uint32_t>(this->_streamIndex), this->_offset, this->_sampleFormat,
      _coefficients, status);
}

template <class T>
bool tInputFormatChangingPolynomialScaler<T>::setCoefficients(const std::vector<double>& coefficients,
                                                              tStatus2& status) {
  // The factory places the leaf only if this returns true.
  return copyParameter(_coefficients, coefficients, status);
}

// The member definitions live in this .cpp, so each instance that the header declares extern has
// to be produced here. Both sides expand the same type lists; an instance missing here would show
// up as a link error.
#define QW_INSTANCE(T, ...) template class tInputFormatChangingScaler<T>;
QW_RAW_TYPES(QW_INSTANCE)
#undef QW_INSTANCE
#define QW_INSTANCE(T, ...)                           \
  template class tInputFormatChangingLinearScaler<T>; \
  template class tInputFormatChangingPolynomialScaler<T>;
QW_SCALING_INPUT_RAW_TYPES(QW_INSTANCE)
#undef QW_INSTANCE

}  // namespace nQWKVRF100::nQWSMCU100
