/*
 * Keeps the data of one custom scale in a record and moves it to and from a stream. Four number
 * vectors serve all scale types: linear and polynomial scales use the forward and reverse
 * coefficients, map ranges and table scales the raw and scaled values. The scale type picks the
 * vectors that are written, read and compared, which is why it comes before the numbers in the
 * stream. Getters go through _readable and the two-number setters through _writable, and both
 * merge the own status into the caller's before they touch the record.
 */
#include "qwms/specifications/tScaleSpecification.h"

#include <algorithm>

namespace nQWMS100 {

QW_DEFINE_CLASS(tScaleSpecification);

using tRecord = tScaleSpecificationRecord;
using namespace nSpecificationWriting;

namespace {

// A vector is treated as a pair only when it holds exactly this many numbers.
constexpr std::size_t kPairSize = 2;
// Index 0 is the intercept or the minimum, index 1 the slope or the maximum. For a linear scale
// this is the order of rising powers, so {2, 5} stands for 2 + 5x.
constexpr std::size_t kLow = 0;
constexpr std::size_t kHigh = 1;

/// Same length and every pair equal; a NaN equals nothing.
bool equalNumbers(const tNumbers& a, const tNumbers& b) {
  // The comparison is exact, without a tolerance, though 0.0 and -0.0 count as equal.
  return std::ranges::equal(a, b, [](double x, double y) { return x == y; });
}

double pairElement(const tNumbers& numbers, std::size_t index) {
  // The size test also keeps the index in range. A table {1, 2, 3} gives 0.0 for either index, not
  // its first or second number.
  return numbers.size() == kPairSize ? numbers[index] : 0.0;
}

void writeNumbers(nQWOBK100::iObjectWriter& writer, const tNumbers& numbers, tLongStatus& status) {
  // The count goes first because these vectors can have any length; readNumbers relies on it.
  writer.writeU32(static_cast<std::uint32_t>(numbers.size()), status);
  for (double number : numbers) writer.writeF64(number, status);
}

void readNumbers(tReaderHelper& read, tNumbers& numbers, tStatus2& status) {
  const std::uint32_t count = read.readCount(sizeof(double), status);
  // Numbers are appended, so the vector must be empty beforehand. readExternal sees to that with
  // its call to _makeEmpty.
  for (std::uint32_t at = 0; at < count && !read.stopped(status); ++at) numbers.push_back(read.readF64(status));
}

}  // namespace

tScaleSpecification::tScaleSpecification(const tScaleSpecification& other) : tScaleSpecification() {
  *this = other;
}

tScaleSpecification& tScaleSpecification::operator=(const tScaleSpecification& other) {
  // Assigning an object to itself must end here, as _makeEmpty would otherwise clear the very data
  // to be copied.
  if (this == &other) return *this;
  _makeEmpty();
  nQWOBK100::tObject::operator=(other);
  _core.copyFrom(other._core);
  return *this;
}

nQWOBK100::iCloneable* tScaleSpecification::clone(tLongStatus& status) const {
  return cloneSpecification(*this, status);
}

void tScaleSpecification::clearStatus(tStatus2& status) {
  if (status.isNotFatal()) _core.own.clear();
}

// The own status is not touched here, unlike in the method of the same name in
// tChannelTaskSpecification.
void tScaleSpecification::_makeEmpty() {
  if (!_core.record) return;
  tRecord& record = *_core.record;
  record.name.clear();
  record.description.clear();
  record.engineeringUnits.clear();
  record.forwardCoefficients.clear();
  record.reverseCoefficients.clear();
  record.rawValues.clear();
  record.scaledValues.clear();
  record.author.clear();
}

const tRecord* tScaleSpecification::_readable(tStatus2& status) const {
  // The merge comes before the test, so an error held by the object blocks access just as one from
  // the caller does. A null result while the status holds no error means that there is no record.
  nQWKVRF100::merge(status, _core.own);
  return status.isFatal() ? nullptr : _core.record.get();
}

tRecord* tScaleSpecification::_writable(tStatus2& status) {
  nQWKVRF100::merge(status, _core.own);
  return status.isFatal() ? nullptr : _core.record.get();
}

// Every getter answers its default without a record or with an error after the merge.
namespace {
// The result refers either to the field inside the record or to the core's empty value, so it is
// not a snapshot: a later setter or _makeEmpty changes what the caller sees.
template <class Field>
const Field& fieldOr(const tRecord* record, Field tRecord::*field) {
  return record ? record->*field : tSpecificationCore<tRecord>::empty<Field>();
}
// Field is deduced from both the member pointer and the fallback, so the two types must agree
// exactly. This is why the unsigned flags pass 0u and the signed units 0.
template <class Field>
Field valueOr(const tRecord* record, Field tRecord::*field, Field fallback) {
  return record ? record->*field : fallback;
}
}  // namespace

double tScaleSpecification::_pairElement(tNumbers tRecord::*numbers, std::size_t index, tStatus2& status) const {
  const tRecord* record = _readable(status);
  return record ? pairElement(record->*numbers, index) : 0.0;
}

// clang-format off
const tCaseInsensitiveWString& tScaleSpecification::getNameRef(tStatus2& s) const { return fieldOr(_readable(s), &tRecord::name); }
// Linear is also the answer on failure, so only the status tells a real linear scale from an
// unreadable one.
tScaleType tScaleSpecification::getScaleType(tStatus2& s) const { return valueOr(_readable(s), &tRecord::scaleType, kScaleTypeLinear); }
// The slope is the second number and the intercept the first: forward coefficients {4, 2} give
// slope 2 and intercept 4.
double tScaleSpecification::getLinearScaleSlope(tStatus2& s) const { return _pairElement(&tRecord::forwardCoefficients, kHigh, s); }
double tScaleSpecification::getLinearScaleIntercept(tStatus2& s) const { return _pairElement(&tRecord::forwardCoefficients, kLow, s); }
const tNumbers& tScaleSpecification::getPolyScaleForwardCoeffsRef(tStatus2& s) const { return fieldOr(_readable(s), &tRecord::forwardCoefficients); }
const tNumbers& tScaleSpecification::getPolyScaleReverseCoeffsRef(tStatus2& s) const { return fieldOr(_readable(s), &tRecord::reverseCoefficients); }
double tScaleSpecification::getMapRangesScaleRawMin(tStatus2& s) const { return _pairElement(&tRecord::rawValues, kLow, s); }
double tScaleSpecification::getMapRangesScaleRawMax(tStatus2& s) const { return _pairElement(&tRecord::rawValues, kHigh, s); }
double tScaleSpecification::getMapRangesScaleScaledMin(tStatus2& s) const { return _pairElement(&tRecord::scaledValues, kLow, s); }
double tScaleSpecification::getMapRangesScaleScaledMax(tStatus2& s) const { return _pairElement(&tRecord::scaledValues, kHigh, s); }
const tNumbers& tScaleSpecification::getTableScaleRawValuesRef(tStatus2& s) const { return fieldOr(_readable(s), &tRecord::rawValues); }
const tNumbers& tScaleSpecification::getTableScaleScaledValuesRef(tStatus2& s) const { return fieldOr(_readable(s), &tRecord::scaledValues); }
const tCaseInsensitiveWString& tScaleSpecification::getDescRef(tStatus2& s) const { return fieldOr(_readable(s), &tRecord::description); }
const tCaseInsensitiveWString& tScaleSpecification::getEngineeringUnitsRef(tStatus2& s) const { return fieldOr(_readable(s), &tRecord::engineeringUnits); }
std::int32_t tScaleSpecification::getRawUnitsPrefix(tStatus2& s) const { return valueOr(_readable(s), &tRecord::rawUnitsPrefix, 0); }
std::int32_t tScaleSpecification::getRawUnits(tStatus2& s) const { return valueOr(_readable(s), &tRecord::rawUnits, 0); }
const tCaseInsensitiveWString& tScaleSpecification::getAuthorRef(tStatus2& s) const { return fieldOr(_readable(s), &tRecord::author); }
std::uint32_t tScaleSpecification::isLockedInPrx(tStatus2& s) const { return valueOr(_readable(s), &tRecord::lockedInPrx, 0u); }
std::uint32_t tScaleSpecification::isDeletionFromPrxProhibited(tStatus2& s) const { return valueOr(_readable(s), &tRecord::deletionFromPrxProhibited, 0u); }
std::uint32_t tScaleSpecification::wasSavedFromAPI(tStatus2& s) const { return valueOr(_readable(s), &tRecord::savedFromAPI, 0u); }

void tScaleSpecification::setName(const tCaseInsensitiveWString& v, tStatus2& s) { _core.set(&tRecord::name, v, s); }
void tScaleSpecification::setScaleType(tScaleType v, tStatus2& s) { _core.set(&tRecord::scaleType, v, s); }
void tScaleSpecification::setDesc(const tCaseInsensitiveWString& v, tStatus2& s) { _core.set(&tRecord::description, v, s); }
void tScaleSpecification::setEngineeringUnits(const tCaseInsensitiveWString& v, tStatus2& s) { _core.set(&tRecord::engineeringUnits, v, s); }
void tScaleSpecification::setRawUnitsPrefix(std::int32_t v, tStatus2& s) { _core.set(&tRecord::rawUnitsPrefix, v, s); }
void tScaleSpecification::setRawUnits(std::int32_t v, tStatus2& s) { _core.set(&tRecord::rawUnits, v, s); }
// The reverse coefficients are not derived from these, unlike in the linear setters, so the caller
// supplies both sets.
void tScaleSpecification::setPolyScaleForwardCoeffs(const tNumbers& v, tStatus2& s) { _core.set(&tRecord::forwardCoefficients, v, s); }
void tScaleSpecification::setPolyScaleReverseCoeffs(const tNumbers& v, tStatus2& s) { _core.set(&tRecord::reverseCoefficients, v, s); }
// The raw and scaled tables are set separately, and their lengths are not compared here.
void tScaleSpecification::setTableScaleRawValues(const tNumbers& v, tStatus2& s) { _core.set(&tRecord::rawValues, v, s); }
void tScaleSpecification::setTableScaleScaledValues(const tNumbers& v, tStatus2& s) { _core.set(&tRecord::scaledValues, v, s); }
void tScaleSpecification::setAuthor(const tCaseInsensitiveWString& v, tStatus2& s) { _core.set(&tRecord::author, v, s); }
void tScaleSpecification::setPrxLockStatus(std::uint32_t v, tStatus2& s) { _core.set(&tRecord::lockedInPrx, v, s); }
void tScaleSpecification::setPrxDeleteStatus(std::uint32_t v, tStatus2& s) { _core.set(&tRecord::deletionFromPrxProhibited, v, s); }
void tScaleSpecification::setSavedFromAPI(std::uint32_t v, tStatus2& s) { _core.set(&tRecord::savedFromAPI, v, s); }

// Slope and intercept can be set in either order, as _setLinear works out the reverse pair again
// from both numbers each time.
void tScaleSpecification::setLinearScaleSlope(double m, tStatus2& s) { _setLinear(kHigh, m, s); }
void tScaleSpecification::setLinearScaleIntercept(double b, tStatus2& s) { _setLinear(kLow, b, s); }
void tScaleSpecification::setMapRangesScaleRawMin(double v, tStatus2& s) { _setPairElement(&tRecord::rawValues, kLow, v, s); }
void tScaleSpecification::setMapRangesScaleRawMax(double v, tStatus2& s) { _setPairElement(&tRecord::rawValues, kHigh, v, s); }
void tScaleSpecification::setMapRangesScaleScaledMin(double v, tStatus2& s) { _setPairElement(&tRecord::scaledValues, kLow, v, s); }
void tScaleSpecification::setMapRangesScaleScaledMax(double v, tStatus2& s) { _setPairElement(&tRecord::scaledValues, kHigh, v, s); }
// clang-format on

void tScaleSpecification::_setPairElement(tNumbers tRecord::*numbers, std::size_t index, double value,
                                          tStatus2& status) {
  tRecord* record = _writable(status);
  if (!record) return;
  tNumbers& pair = record->*numbers;
  // The other number of the pair survives if it was there. Setting the minimum to 1 turns {7, 8,
  // 9} into {1, 8} and an empty vector into {1, 0}.
  pair.resize(kPairSize, 0.0);
  pair[index] = value;
}

void tScaleSpecification::_setLinear(std::size_t index, double value, tStatus2& status) {
  tRecord* record = _writable(status);
  if (!record) return;
  tNumbers& forward = record->forwardCoefficients;
  // Whatever was stored is first brought to two numbers, so a longer polynomial loses its higher
  // coefficients.
  forward.resize(kPairSize, 0.0);
  forward[index] = value;
  // The reverse pair solves y = b + m * x for x. With intercept 4 and slope 2 it becomes {-2,
  // 0.5}: raw 3 gives 4 + 2 * 3 = 10, and -2 + 0.5 * 10 leads back to 3. A slope of 0 has no
  // inverse and would divide by zero, so it gets {0, 0}.
  const double intercept = forward[kLow], slope = forward[kHigh];
  // A NaN slope counts as not 0, as it compares unequal to 0.
  record->reverseCoefficients = slope != 0.0 ? tNumbers{-(intercept / slope), 1.0 / slope} : tNumbers{0.0, 0.0};
}

std::uint32_t operator==(const tScaleSpecification& a, const tScaleSpecification& b) {
  if (!a._core.record || !b._core.record) return 0;
  const tRecord& x = *a._core.record;
  const tRecord& y = *b._core.record;
  const bool common = x.name == y.name && x.scaleType == y.scaleType && x.description == y.description &&
                      x.engineeringUnits == y.engineeringUnits && x.rawUnitsPrefix == y.rawUnitsPrefix &&
                      x.rawUnits == y.rawUnits && x.author == y.author && x.lockedInPrx == y.lockedInPrx &&
                      x.deletionFromPrxProhibited == y.deletionFromPrxProhibited;
  // Past this point both types are equal, so switching on the left one's type covers both sides.
  if (!common) return 0;
  switch (x.scaleType) {
    case kScaleTypeLinear:
    case kScaleTypePolynomial:
      // A linear scale is compared by its reverse numbers too, although its stored form holds only
      // slope and intercept.
      return equalNumbers(x.forwardCoefficients, y.forwardCoefficients) &&
                     equalNumbers(x.reverseCoefficients, y.reverseCoefficients)
                 ? 1
                 : 0;
    case kScaleTypeMapRanges:
    case kScaleTypeTable:
      return equalNumbers(x.rawValues, y.rawValues) && equalNumbers(x.scaledValues, y.scaledValues) ? 1 : 0;
    // A scale with any other type is unequal even to itself.
    default:
      return 0;
  }
}

void tScaleSpecification::writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const {
  tStatus2 local = startExternalStatus(status, _core.own);
  if (local.isFatal()) return mergeCode(status, local.code);
  const tRecord& record = _core.record ? *_core.record : tSpecificationCore<tRecord>::empty<tRecord>();
  tLongStatus code = local.code;
  writer.writeWString(record.name.str(), code);
  writer.writeI32(record.scaleType, code);
  switch (record.scaleType) {
    case kScaleTypeLinear:
      // The slope is written before the intercept, the reverse of their order in the vector.
      // readExternal expects it this way round.
      writer.writeF64(pairElement(record.forwardCoefficients, kHigh), code);
      writer.writeF64(pairElement(record.forwardCoefficients, kLow), code);
      break;
    case kScaleTypeMapRanges:
      writer.writeF64(pairElement(record.rawValues, kLow), code);
      writer.writeF64(pairElement(record.rawValues, kHigh), code);
      writer.writeF64(pairElement(record.scaledValues, kLow), code);
      writer.writeF64(pairElement(record.scaledValues, kHigh), code);
      break;
    case kScaleTypePolynomial:
      writeNumbers(writer, record.forwardCoefficients, code);
      writeNumbers(writer, record.reverseCoefficients, code);
      break;
    case kScaleTypeTable:
      writeNumbers(writer, record.rawValues, code);
      writeNumbers(writer, record.scaledValues, code);
      break;
    default:
      // The name and the type are already in the stream at this point; nothing more follows them.
      mergeCode(code, kErrorInvalidArgument);
      return mergeCode(status, code);
  }
  writer.writeWString(record.description.str(), code);
  writer.writeWString(record.engineeringUnits.str(), code);
  writer.writeI32(record.rawUnitsPrefix, code);
  writer.writeI32(record.rawUnits, code);
  writer.writeWString(record.author.str(), code);
  writeFlag(writer, record.lockedInPrx, code);
  writeFlag(writer, record.deletionFromPrxProhibited, code);
  writeFlag(writer, record.savedFromAPI, code);
  mergeCode(status, code);
}

void tScaleSpecification::readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) {
  tStatus2 local = startExternalStatus(status, _core.own);
  // Here an error in the own status also prevents the read, so it has to be cleared first, and the
  // old content stays as it was.
  if (local.isFatal()) return mergeCode(status, local.code);
  // The old numbers must go before the read because readNumbers appends to what is there.
  _makeEmpty();
  if (!_core.record) return mergeCode(status, local.code);
  tRecord& record = *_core.record;
  tReaderHelper read(reader);
  read.readString(record.name, local);
  read.readInto(record.scaleType, local);
  // The switch needs a type that was really read. _makeEmpty keeps the previous type, so going on
  // after a failure could pick the layout of the old scale.
  if (read.stopped(local)) return mergeCode(status, local.code);
  switch (record.scaleType) {
    case kScaleTypeLinear: {
      // Each number gets its own statement so that the reads happen in stream order.
      const double slope = read.readF64(local);
      const double intercept = read.readF64(local);
      // The setters also rebuild the reverse coefficients, which are not stored for a linear
      // scale. If a read above left an error in `local`, they change nothing.
      setLinearScaleSlope(slope, local);
      setLinearScaleIntercept(intercept, local);
      break;
    }
    case kScaleTypeMapRanges: {
      double values[4];
      // The four numbers arrive as raw minimum, raw maximum, scaled minimum and scaled maximum,
      // and the indexes below depend on that order.
      for (double& value : values) value = read.readF64(local);
      setMapRangesScaleRawMin(values[0], local);
      setMapRangesScaleRawMax(values[1], local);
      setMapRangesScaleScaledMin(values[2], local);
      setMapRangesScaleScaledMax(values[3], local);
      break;
    }
    case kScaleTypePolynomial:
      readNumbers(read, record.forwardCoefficients, local);
      readNumbers(read, record.reverseCoefficients, local);
      break;
    case kScaleTypeTable:
      readNumbers(read, record.rawValues, local);
      readNumbers(read, record.scaledValues, local);
      break;
    default:
      // The name and type read so far stay.
      nQWKVRF100::raise(local, kErrorInvalidArgument);
      return mergeCode(status, local.code);
  }
  // From here on the layout is the same for all four types.
  read.readString(record.description, local);
  read.readString(record.engineeringUnits, local);
  read.readInto(record.rawUnitsPrefix, local);
  read.readInto(record.rawUnits, local);
  read.readString(record.author, local);
  read.readFlagInto(record.lockedInPrx, local);
  read.readFlagInto(record.deletionFromPrxProhibited, local);
  read.readFlagInto(record.savedFromAPI, local);
  // A late failure discards the texts and numbers already read, while the type, the units and the
  // flags keep whatever they hold by then.
  if (local.isFatal()) _makeEmpty();
  mergeCode(status, local.code);
}

}  // namespace nQWMS100
