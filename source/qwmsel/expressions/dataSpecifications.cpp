#include "qwmsel/expressions/dataSpecifications.h"

#include <iterator>
#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwsmcu/core/tScalerFactory.h"

namespace nQWMSEL200 {

using nQWKVRF100::raise;
using nQWMSRL100::tScalerFactory;

namespace {

/// The scalers' raw type of a specification's data type code; 11, for which no scaler exists, for codes
/// without one.
nQWMSRL100::tDataType scalerDataTypeOf(std::uint32_t code) {
  constexpr std::int32_t kNoScalerType = 11;
  constexpr std::int32_t kScalerTypes[] = {kNoScalerType, 0, 1, 2, 3, 4, 5, 8, 6, 9, 12, 13};
  const std::int32_t type = code < std::size(kScalerTypes) ? kScalerTypes[code] : kNoScalerType;
  return static_cast<nQWMSRL100::tDataType>(type);
}

std::uint32_t streamIndexOf(const tRawScalerCreationData& creation, const std::uint32_t& streamID,
                            tStatus2& status) {
  return creation.streams ? creation.streams->getStreamID(streamID, status) : streamID;
}

}  // namespace

void tDataSpecificationFields::setStreamID(std::uint32_t streamID, tStatus2& status) {
  if (status.isNotFatal()) _streamID = streamID;
}

void tDataSpecificationFields::setOffset(std::uint32_t offset, tStatus2& status) {
  if (status.isNotFatal()) _offset = offset;
}

void tDataSpecificationFields::setDataType(std::uint32_t dataType, tStatus2& status) {
  if (status.isNotFatal()) _dataType = dataType;
}

void tDataSpecificationFields::setSampleSignificantBits(std::uint32_t bits, tStatus2& status) {
  if (status.isFatal()) return;
  _sampleFormat = (_sampleFormat & ~kSampleSignificantBitsMask) | (bits & kSampleSignificantBitsMask);
}

void tDataSpecificationFields::setSampleJustification(std::uint32_t justification, tStatus2& status) {
  if (status.isFatal()) return;
  _sampleFormat = (_sampleFormat & ~(1u << kSampleJustificationShift)) |
                  ((justification & 1) << kSampleJustificationShift);
}

void tDataSpecificationFields::setJustificationShift(std::uint32_t shift, tStatus2& status) {
  if (status.isNotFatal() && shift != 0) raise(status, kErrorInvalidArgument);
}

tInputDataSpecification::tInputDataSpecification(std::uint32_t streamID, std::uint32_t offset,
                                                 std::uint32_t dataType, std::uint32_t sampleFormat,
                                                 tStatus2&)
    : tDataSpecificationFields(streamID, offset, dataType, sampleFormat) {}

nQWMSRL100::iScaler* tInputDataSpecification::createScaler(const tRawScalerCreationData& creation,
                                                           tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::uint32_t streamID = getStreamID(status);
  return tScalerFactory::createInputFormatChangingScaler(
      scalerDataTypeOf(getDataType(status)), streamIndexOf(creation, streamID, status), getOffset(status),
      getSampleFormatBitmap(status), status);
}

tInputLinearScalingDataSpecification::tInputLinearScalingDataSpecification(
    double m, double b, std::uint32_t streamID, std::uint32_t offset, std::uint32_t dataType,
    std::uint32_t sampleFormat, tStatus2& status)
    : tInputDataSpecification(streamID, offset, dataType, sampleFormat, status), _m(m), _b(b) {}

void tInputLinearScalingDataSpecification::setScalingValues(double m, double b, tStatus2& status) {
  if (status.isFatal()) return;
  _m = m;
  _b = b;
}

nQWMSRL100::iScaler* tInputLinearScalingDataSpecification::createScaler(
    const tRawScalerCreationData& creation, tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::uint32_t streamID = getStreamID(status);
  return tScalerFactory::createInputFormatChangingLinearScaler(
      scalerDataTypeOf(getDataType(status)), streamIndexOf(creation, streamID, status), getOffset(status),
      getSampleFormatBitmap(status), _m, _b, status);
}

tInputPolynomialScalingDataSpecification::tInputPolynomialScalingDataSpecification(
    const std::vector<double>& coefficients, std::uint32_t streamID, std::uint32_t offset,
    std::uint32_t dataType, std::uint32_t sampleFormat, tStatus2& status)
    : tInputDataSpecification(streamID, offset, dataType, sampleFormat, status) {
  setScalingValues(coefficients, status);
}

void tInputPolynomialScalingDataSpecification::setScalingValues(const std::vector<double>& coefficients,
                                                                tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _coefficients = coefficients;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

nQWMSRL100::iScaler* tInputPolynomialScalingDataSpecification::createScaler(
    const tRawScalerCreationData& creation, tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::uint32_t streamID = getStreamID(status);
  return tScalerFactory::createInputFormatChangingPolynomialScaler(
      scalerDataTypeOf(getDataType(status)), streamIndexOf(creation, streamID, status), getOffset(status),
      getSampleFormatBitmap(status), _coefficients, status);
}

}  // namespace nQWMSEL200
