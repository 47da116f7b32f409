#pragma once

/// Input stages that combine two inputs sample by sample: their sum and difference, the sum of two
/// counts in the counts' own arithmetic, the quotient of two integer streams, and the masking of one
/// stream by another. The second input's values go through a local array of 1024, one chunk at a time,
/// so that scaling allocates nothing.

#include <type_traits>

#include "qwsmcu/core/stages.h"

namespace nQWKVRF100::nQWSMCU100 {

using nQWMSRL100::tAnalogScaler;
using nQWMSRL100::tReferenceCountingScaler;

/// first + second; formats other than 2 are the first input's alone.
class tInputAddingScaler : public tCombiningStage<tAnalogScaler, 2>, public iWriteableScale {
  QW_CLASS(tInputAddingScaler, nQWMSRL100::tAnalogScaler)

 public:
  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;
};

/// minuend - subtrahend; formats other than 2 are the minuend's alone. Input 0 is the minuend.
class tInputSubtractingScaler : public tCombiningStage<tAnalogScaler, 2>, public iWriteableScale {
  QW_CLASS(tInputSubtractingScaler, nQWMSRL100::tAnalogScaler)

 public:
  static constexpr std::size_t kMinuend = 0;
  static constexpr std::size_t kSubtrahend = 1;

  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;
};

/// Where the mask input reads zero, the value input's value is replaced by a fixed value. Formats 2 and 7.
class tInputMaskingScaler : public tCombiningStage<tAnalogScaler, 2>, public iWriteableScale {
  QW_CLASS(tInputMaskingScaler, nQWMSRL100::tAnalogScaler)

 public:
  static constexpr std::size_t kValues = 0;
  static constexpr std::size_t kMask = 1;

  void setReplacement(std::int32_t value) { _replacement = value; }
  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

 private:
  std::int32_t _replacement = 0;
};

/// The sum of two counts in T's arithmetic: unsigned 32-bit counts (format 7) wrap round, doubles
/// (format 2) add as doubles. Each instance serves its own format only; any other is refused with -50256.
template <class T>
class tInputCounterAddingScaler : public tCombiningStage<tReferenceCountingScaler, 2>,
                                  public iWriteableScale {
 protected:
  using nQWOBK100::tObject::_classOr;  // found in a class template only when named
  QW_CLASS(tInputCounterAddingScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  static constexpr tScaledDataFormat kOwnFormat =
      std::is_same_v<T, double> ? nQWMSRL100::kFormatF64 : nQWMSRL100::kFormatRawU32;

  void setDataType(nQWMSRL100::tDataType type) { _dataType = type; }
  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

 private:
  nQWMSRL100::tDataType _dataType = nQWMSRL100::kDataTypeU32;
};

/// numerator / denominator of two 32-bit integer streams; a zero denominator gives 0. Formats 2 and 7.
template <class T, class U>
class tInputDividingScaler : public tCombiningStage<tReferenceCountingScaler, 2>, public iWriteableScale {
 protected:
  using nQWOBK100::tObject::_classOr;  // found in a class template only when named
  QW_CLASS(tInputDividingScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  static constexpr std::size_t kNumerator = 0;
  static constexpr std::size_t kDenominator = 1;

  void setDataTypes(nQWMSRL100::tDataType numerator, nQWMSRL100::tDataType denominator) {
    _numeratorType = numerator;
    _denominatorType = denominator;
  }
  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

 private:
  nQWMSRL100::tDataType _numeratorType = nQWMSRL100::kDataTypeU32;
  nQWMSRL100::tDataType _denominatorType = nQWMSRL100::kDataTypeU32;
};

/// The scaled format in which a stage asks an input for values of a raw type: 7 for unsigned 32-bit,
/// 6 for signed 32-bit, 2 for doubles; otherwise none.
tScaledDataFormat scaledFormatOf(nQWMSRL100::tDataType type);

QW_DEFINE_CLASS_TEMPLATE(template <class T>, tInputCounterAddingScaler<T>);
template <class T, class U>
const void* tInputDividingScaler<T, U>::___classID = nullptr;
template <class T, class U>
constinit nQWOBK100::tClassImplementation tInputDividingScaler<T, U>::___myClassImplementation;
extern template class tInputCounterAddingScaler<std::uint32_t>;
extern template class tInputCounterAddingScaler<double>;
extern template class tInputDividingScaler<std::uint32_t, std::uint32_t>;
extern template class tInputDividingScaler<std::int32_t, std::uint32_t>;

}  // namespace nQWKVRF100::nQWSMCU100
