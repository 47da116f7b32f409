#pragma once

/// The input leaves: each reads one channel's raw samples of type T out of the stream buffers and
/// writes them as doubles (plainly, through y = x m + b, or through a polynomial in x), or hands them on
/// as raw integers.

#include <vector>

#include "qwsmcu/core/iWriteableScale.h"
#include "qwsmcu/core/tAnalogRawBufferScaler.h"

namespace nQWKVRF100::nQWSMCU100 {

/// Raw samples as doubles of the same value, or as raw integers.
template <class T>
class tInputFormatChangingScaler : public tAnalogRawBufferScaler<T>, public iWriteableScale {
 protected:
  using nQWOBK100::tObject::_classOr;  // found in a class template only when named
  QW_CLASS(tInputFormatChangingScaler, tAnalogRawBufferScaler<T>)

 public:
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;
  bool describeInterleavedChannel(std::uint8_t* const* streamBuffers, const std::uint32_t* sampleStrides,
                                  std::uint64_t firstSample, void* data,
                                  nKernels::tInterleavedChannel& channel) const override;
};

/// Raw samples x as x m + b; raw integer formats unscaled.
template <class T>
class tInputFormatChangingLinearScaler : public tAnalogRawBufferScaler<T>, public iWriteableScale {
 protected:
  using nQWOBK100::tObject::_classOr;  // found in a class template only when named
  QW_CLASS(tInputFormatChangingLinearScaler, tAnalogRawBufferScaler<T>)

 public:
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;
  bool describeInterleavedChannel(std::uint8_t* const* streamBuffers, const std::uint32_t* sampleStrides,
                                  std::uint64_t firstSample, void* data,
                                  nKernels::tInterleavedChannel& channel) const override;

  void setSlope(double m) { _m = m; }
  void setIntercept(double b) { _b = b; }

 private:
  double _m = 0.0;
  double _b = 0.0;
};

/// Raw samples x as the polynomial of x, coefficients in ascending powers; raw integer formats unscaled.
template <class T>
class tInputFormatChangingPolynomialScaler : public tAnalogRawBufferScaler<T>, public iWriteableScale {
 protected:
  using nQWOBK100::tObject::_classOr;  // found in a class template only when named
  QW_CLASS(tInputFormatChangingPolynomialScaler, tAnalogRawBufferScaler<T>)

 public:
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;
  bool describeInterleavedChannel(std::uint8_t* const* streamBuffers, const std::uint32_t* sampleStrides,
                                  std::uint64_t firstSample, void* data,
                                  nKernels::tInterleavedChannel& channel) const override;

  bool setCoefficients(const std::vector<double>& coefficients, tStatus2& status);

 private:
  std::vector<double> _coefficients;
};

QW_DEFINE_CLASS_TEMPLATE(template <class T>, tInputFormatChangingScaler<T>);
QW_DEFINE_CLASS_TEMPLATE(template <class T>, tInputFormatChangingLinearScaler<T>);
QW_DEFINE_CLASS_TEMPLATE(template <class T>, tInputFormatChangingPolynomialScaler<T>);

#define QW_EXTERN_TEMPLATE(T, ...) extern template class tInputFormatChangingScaler<T>;
QW_RAW_TYPES(QW_EXTERN_TEMPLATE)
#undef QW_EXTERN_TEMPLATE

#define QW_EXTERN_TEMPLATE(T, ...)                           \
  extern template class tInputFormatChangingLinearScaler<T>; \
  extern template class tInputFormatChangingPolynomialScaler<T>;
QW_SCALING_INPUT_RAW_TYPES(QW_EXTERN_TEMPLATE)
#undef QW_EXTERN_TEMPLATE

}  // namespace nQWKVRF100::nQWSMCU100
