/*
 * Turns descriptions of where raw samples lie into scaler objects, for input and for output. The
 * createScaler methods share one path: return null if the status is already fatal, translate the
 * stream ID into an index, map the type code to a raw type for the direction, and hand these to
 * the scaler factory with offset, sample format and scaling values. Errors travel in the status
 * argument, and the setters change nothing once it is fatal. Two closing functions tell plain
 * leaves from those that carry a scaling stage.
 */
#include "qwmsel/expressions/dataSpecifications.h"

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsel/expressions/rawTypes.h"
#include "qwsmcu/core/tScalerFactory.h"

namespace nQWMSEL200 {

using nQWKVRF100::raise;
using nQWMSRL100::tDataType;
using nQWMSRL100::tScalerFactory;

namespace {

// Raw types beyond the named ones: the two that the specification codes 7 and 11 stand for, and the
// type of which no scaler exists.
constexpr auto kDataTypeCode7 = static_cast<tDataType>(8);
// Specification codes and raw types are separate numberings: code 11 becomes raw type 13 here,
// while raw type 11 is the value below that stands for no scaler.
constexpr auto kDataTypeCode11 = static_cast<tDataType>(13);
constexpr auto kDataTypeNone = static_cast<tDataType>(11);

// One row of the map from specification code to raw type, with a column for each direction because
// code 8 means different types in the two.
struct tTypeRow {
  std::uint32_t code;
  tDataType input;
  tDataType output;
};

// Rows are found by their code, not by position, and the first match wins, so a code must occur
// once. kDataTypeNone in a column marks a code without a raw type in that direction, as 9, 10 and
// 11 for output.
constexpr tTypeRow kTypeRows[] = {
    {kSpecificationU8, nQWMSRL100::kDataTypeU8, nQWMSRL100::kDataTypeU8},
    {kSpecificationI8, nQWMSRL100::kDataTypeI8, nQWMSRL100::kDataTypeI8},
    {kSpecificationU16, nQWMSRL100::kDataTypeU16, nQWMSRL100::kDataTypeU16},
    {kSpecificationI16, nQWMSRL100::kDataTypeI16, nQWMSRL100::kDataTypeI16},
    {kSpecificationU32, nQWMSRL100::kDataTypeU32, nQWMSRL100::kDataTypeU32},
    {kSpecificationI32, nQWMSRL100::kDataTypeI32, nQWMSRL100::kDataTypeI32},
    {7, kDataTypeCode7, kDataTypeCode7},
    // Output specifications end at code 8, which is their f64.
    {kSpecificationU64, nQWMSRL100::kDataTypeU64, nQWMSRL100::kDataTypeF64},
    {kSpecificationF64, nQWMSRL100::kDataTypeF64, kDataTypeNone},
    {kSpecificationI24, nQWMSRL100::kDataTypeI24, kDataTypeNone},
    {11, kDataTypeCode11, kDataTypeNone},
};

}  // namespace

// Code 8 gives the unsigned 64-bit type for input and f64 for output; code 9 gives f64 for input
// and kDataTypeNone for output.
tDataType mapSpecificationDataType(tExpressionDirection direction, std::uint32_t code) {
  for (const tTypeRow& row : kTypeRows)
    if (row.code == code) return direction == tExpressionDirection::kInput ? row.input : row.output;
  // Code 0, the default of a leaf whose type was not set, and codes above 11 end here. The status
  // is not involved; the caller gets kDataTypeNone as an ordinary value.
  return kDataTypeNone;
}

std::uint32_t streamIndexOf(const tRawScalerCreationData& creation, std::uint32_t streamID,
                            tStatus2& status) {
  // Without a stream list the ID itself serves as the index, so the leaves must then carry IDs
  // that are already indexes.
  if (!creation.streams) return streamID;
  const std::uint32_t index = creation.streams->getStreamID(streamID);
  // A leaf of a stream that the task does not have would make a stage that reads beyond its buffers.
  if (index == 0xFFFFFFFF) raise(status, kErrorInvalidArgument);
  // After a failed lookup this is still 0xFFFFFFFF; the status tells the caller whether the result
  // can be used.
  return index;
}

// Disposes of a scaler that nobody has taken over yet. Taking one reference and dropping it again
// sends it through the ordinary release path, while a scaler with other holders keeps its count.
// Null is accepted.
void discardScaler(nQWMSRL100::iScaler* scaler) {
  if (!scaler) return;
  scaler->addReference();
  scaler->removeReference();
}

// ---- the shared fields

void tDataSpecificationFields::setStreamID(std::uint32_t streamID, tStatus2& status) {
  if (!status.isFatal()) _streamID = streamID;
}

void tDataSpecificationFields::setOffset(std::uint32_t offset, tStatus2& status) {
  if (!status.isFatal()) _offset = offset;
}

void tDataSpecificationFields::setDataType(std::uint32_t dataType, tStatus2& status) {
  if (!status.isFatal()) _dataType = dataType;
}

void tDataSpecificationFields::setSampleSignificantBits(std::uint32_t bits, tStatus2& status) {
  if (status.isFatal()) return;
  // Clears bits 0 to 5 and leaves the justification bit alone. The new value is not masked, so it
  // must lie within 0 to 63. Example: 0x50 (16 bits, left-justified) set to 12 gives 0x40 | 0x0C =
  // 0x4C.
  _sampleFormat = (_sampleFormat & ~kSampleSignificantBitsMask) | bits;
}

void tDataSpecificationFields::setSampleJustification(std::uint32_t justification, tStatus2& status) {
  if (status.isFatal()) return;
  // Expects 0 or 1, since the value is shifted into place as it is. Example: 0x0C with 1 becomes
  // 0x4C, and with 0 it becomes 0x0C again.
  _sampleFormat =
      (_sampleFormat & ~(1u << kSampleJustificationShift)) | (justification << kSampleJustificationShift);
}

void tDataSpecificationFields::setJustificationShift(std::uint32_t shift, tStatus2& status) {
  if (status.isFatal()) return;
  // No field stands behind this setter, so there is nothing to store when 0 is accepted.
  if (shift != 0) raise(status, kErrorInvalidArgument);
}

// ---- input leaves

tInputDataSpecification::tInputDataSpecification(std::uint32_t streamID, std::uint32_t offset,
                                                 std::uint32_t dataType, std::uint32_t sampleFormat,
                                                 tStatus2&)
    : tDataSpecificationFields(streamID, offset, dataType, sampleFormat) {}

// The caller receives a bare pointer; a scaler that it does not hand on can go to discardScaler.
nQWMSRL100::iScaler* tInputDataSpecification::createScaler(const tRawScalerCreationData& creation,
                                                           tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::uint32_t stream = streamIndexOf(creation, getStreamID(status), status);
  // An unknown stream shows in the status, and the index is then of no use, so the leaf gives up
  // before the factory call.
  if (status.isFatal()) return nullptr;
  return tScalerFactory::createInputFormatChangingScaler(
      mapSpecificationDataType(tExpressionDirection::kInput, getDataType(status)), stream, getOffset(status),
      getSampleFormatBitmap(status), status);
}

// One check covers both values, so m and b change together or not at all.
void tLinearScalingValues::setScalingValues(double m, double b, tStatus2& status) {
  if (status.isFatal()) return;
  _m = m;
  _b = b;
}

void tPolynomialScalingValues::setScalingValues(const std::vector<double>& coefficients, tStatus2& status) {
  if (status.isFatal()) return;
  // Copying the list may allocate. The exception ends here and becomes a status error, the way
  // failures are reported throughout this code.
  try {
    _coefficients = coefficients;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

tInputLinearScalingDataSpecification::tInputLinearScalingDataSpecification(
    double m, double b, std::uint32_t streamID, std::uint32_t offset, std::uint32_t dataType,
    std::uint32_t sampleFormat, tStatus2& status)
    : tInputDataSpecification(streamID, offset, dataType, sampleFormat, status), tLinearScalingValues(m, b) {}

// One factory call covers the format change and the linear stage, so no second scaler has to be
// chained. With m = 0.5 and b = 1, a raw 10 becomes 6.
nQWMSRL100::iScaler* tInputLinearScalingDataSpecification::createScaler(
    const tRawScalerCreationData& creation, tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::uint32_t stream = streamIndexOf(creation, getStreamID(status), status);
  return tScalerFactory::createInputFormatChangingLinearScaler(
      mapSpecificationDataType(tExpressionDirection::kInput, getDataType(status)), stream, getOffset(status),
      getSampleFormatBitmap(status), _m, _b, status);
}

tInputPolynomialScalingDataSpecification::tInputPolynomialScalingDataSpecification(
    const std::vector<double>& coefficients, std::uint32_t streamID, std::uint32_t offset,
    std::uint32_t dataType, std::uint32_t sampleFormat, tStatus2& status)
    : tInputDataSpecification(streamID, offset, dataType, sampleFormat, status) {
  // Set in the body because the copy can fail and must report into the status. If the status comes
  // in fatal, the coefficients stay empty although the other fields are stored.
  setScalingValues(coefficients, status);
}

// Coefficients {1, 2, 3} stand for 1 + 2x + 3x², so a raw 2 gives 1 + 4 + 12 = 17.
nQWMSRL100::iScaler* tInputPolynomialScalingDataSpecification::createScaler(
    const tRawScalerCreationData& creation, tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::uint32_t stream = streamIndexOf(creation, getStreamID(status), status);
  return tScalerFactory::createInputFormatChangingPolynomialScaler(
      mapSpecificationDataType(tExpressionDirection::kInput, getDataType(status)), stream, getOffset(status),
      getSampleFormatBitmap(status), _coefficients, status);
}

// ---- output leaves

tOutputDataSpecification::tOutputDataSpecification(std::uint32_t streamID, std::uint32_t offset,
                                                   std::uint32_t dataType, std::uint32_t sampleFormat,
                                                   tStatus2&)
    : tDataSpecificationFields(streamID, offset, dataType, sampleFormat) {}

// Uses the output column of the type table, so an f64 output leaf has to carry code 8, not 9.
nQWMSRL100::iScaler* tOutputDataSpecification::createScaler(const tRawScalerCreationData& creation,
                                                            tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::uint32_t stream = streamIndexOf(creation, getStreamID(status), status);
  return tScalerFactory::createOutputFormatChangingScaler(
      mapSpecificationDataType(tExpressionDirection::kOutput, getDataType(status)), stream, getOffset(status),
      getSampleFormatBitmap(status), status);
}

tOutputLinearScalingDataSpecification::tOutputLinearScalingDataSpecification(
    double m, double b, std::uint32_t streamID, std::uint32_t offset, std::uint32_t dataType,
    std::uint32_t sampleFormat, tStatus2& status)
    : tOutputDataSpecification(streamID, offset, dataType, sampleFormat, status),
      tLinearScalingValues(m, b) {}

// The stage runs ahead of the leaf here: with m = 100 and b = 5, a value of 2 becomes raw code
// 205.
nQWMSRL100::iScaler* tOutputLinearScalingDataSpecification::createScaler(
    const tRawScalerCreationData& creation, tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::uint32_t stream = streamIndexOf(creation, getStreamID(status), status);
  return tScalerFactory::createOutputFormatChangingLinearScaler(
      mapSpecificationDataType(tExpressionDirection::kOutput, getDataType(status)), stream, getOffset(status),
      getSampleFormatBitmap(status), _m, _b, status);
}

tOutputPolynomialScalingDataSpecification::tOutputPolynomialScalingDataSpecification(
    const std::vector<double>& coefficients, std::uint32_t streamID, std::uint32_t offset,
    std::uint32_t dataType, std::uint32_t sampleFormat, tStatus2& status)
    : tOutputDataSpecification(streamID, offset, dataType, sampleFormat, status) {
  // Same rule as for the input leaf: a failed copy shows in the status, not as an exception.
  setScalingValues(coefficients, status);
}

nQWMSRL100::iScaler* tOutputPolynomialScalingDataSpecification::createScaler(
    const tRawScalerCreationData& creation, tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const std::uint32_t stream = streamIndexOf(creation, getStreamID(status), status);
  return tScalerFactory::createOutputFormatChangingPolynomialScaler(
      mapSpecificationDataType(tExpressionDirection::kOutput, getDataType(status)), stream, getOffset(status),
      getSampleFormatBitmap(status), _coefficients, status);
}

const tInputDataSpecification* plainInputSpecification(const iExpression* expression) {
  const auto* specification = dynamic_cast<const tInputDataSpecification*>(expression);
  // The scaling leaves derive from the plain one, so the first cast accepts them too and they have
  // to be ruled out by name; a caller folding a stage into the plain fields would otherwise drop
  // their m, b or coefficients. A null expression gives null, as dynamic_cast passes null through.
  // A further derived leaf with a stage of its own needs a test here as well.
  if (!specification || dynamic_cast<const tInputLinearScalingDataSpecification*>(expression) ||
      dynamic_cast<const tInputPolynomialScalingDataSpecification*>(expression))
    return nullptr;
  return specification;
}

const tOutputDataSpecification* plainOutputSpecification(const iExpression* expression) {
  const auto* specification = dynamic_cast<const tOutputDataSpecification*>(expression);
  // Mirrors the input test above; a new scaling leaf for output has to be added to this condition.
  if (!specification || dynamic_cast<const tOutputLinearScalingDataSpecification*>(expression) ||
      dynamic_cast<const tOutputPolynomialScalingDataSpecification*>(expression))
    return nullptr;
  return specification;
}

}  // namespace nQWMSEL200
