#pragma once

/// The last stages of analog output chains: each takes one channel's doubles, optionally maps them
/// (linearly, by a polynomial, or after a limit check), rounds them to the raw type T, halves away from
/// zero and keeping the low bits (a value beyond the raw range wraps), and stores them at the channel's
/// place in the stream buffer. Raw integer formats are stored unscaled. They are never described to a
/// scale writer.

#include <vector>

#include "qwsmcu/core/tAnalogRawBufferScaler.h"
#include "qwsmcu/output/outputLimits.h"

namespace nQWKVRF100::nQWSMCU100 {

/// Rounds and stores.
template <class T>
class tOutputFormatChangingScaler : public tAnalogRawBufferScaler<T> {
 protected:
  using nQWOBK100::tObject::_classOr;  // found in a class template only when named
  QW_CLASS(tOutputFormatChangingScaler, tAnalogRawBufferScaler<T>)

 public:
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
};

/// x m + b, then rounds and stores.
template <class T>
class tOutputFormatChangingLinearScaler : public tAnalogRawBufferScaler<T> {
 protected:
  using nQWOBK100::tObject::_classOr;
  QW_CLASS(tOutputFormatChangingLinearScaler, tAnalogRawBufferScaler<T>)

 public:
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;

  void setSlope(double m) { _m = m; }
  void setIntercept(double b) { _b = b; }

 protected:
  double _m = 0.0;
  double _b = 0.0;
};

/// The polynomial of x, coefficients in ascending powers, then rounds and stores.
template <class T>
class tOutputFormatChangingPolynomialScaler : public tAnalogRawBufferScaler<T> {
 protected:
  using nQWOBK100::tObject::_classOr;
  QW_CLASS(tOutputFormatChangingPolynomialScaler, tAnalogRawBufferScaler<T>)

 public:
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;

  bool setCoefficients(const std::vector<double>& coefficients, tStatus2& status);

 private:
  std::vector<double> _coefficients;
};

/// Checks and coerces each double against the channel's limits, then x m + b, rounds and stores, in one
/// pass. Every value of a run is written but a NaN; the first offending value is the one reported.
template <class T>
class tOutputLimitVerifyingFormatChangingLinearScaler : public tOutputFormatChangingLinearScaler<T> {
 protected:
  using nQWOBK100::tObject::_classOr;
  QW_CLASS(tOutputLimitVerifyingFormatChangingLinearScaler, tOutputFormatChangingLinearScaler<T>)

 public:
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;

  tOutputLimits& limits() { return _limits; }

 private:
  tOutputLimits _limits;
};

QW_DEFINE_CLASS_TEMPLATE(template <class T>, tOutputFormatChangingScaler<T>);
QW_DEFINE_CLASS_TEMPLATE(template <class T>, tOutputFormatChangingLinearScaler<T>);
QW_DEFINE_CLASS_TEMPLATE(template <class T>, tOutputFormatChangingPolynomialScaler<T>);
QW_DEFINE_CLASS_TEMPLATE(template <class T>, tOutputLimitVerifyingFormatChangingLinearScaler<T>);

#define QW_EXTERN_TEMPLATE(T, ...)                                \
  extern template class tOutputFormatChangingScaler<T>;           \
  extern template class tOutputFormatChangingLinearScaler<T>;     \
  extern template class tOutputFormatChangingPolynomialScaler<T>; \
  extern template class tOutputLimitVerifyingFormatChangingLinearScaler<T>;
QW_OUTPUT_RAW_TYPES(QW_EXTERN_TEMPLATE)
#undef QW_EXTERN_TEMPLATE

}  // namespace nQWKVRF100::nQWSMCU100
