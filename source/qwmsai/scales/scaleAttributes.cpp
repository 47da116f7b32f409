/*
 * Reads and changes single attributes of a scale that is found by name. A getter goes through
 * getAttribute and a setter through setAttribute; both let fetch resolve the storage, load the
 * scale into a local specification and run a callback on it, in which hasType checks the scale's
 * type first. A setter's callback ends by passing the changed specification to the manager's
 * createScale. The author and the two permissions take another path, fetchStored, which looks in
 * the store that saving writes. The caller's status is handed along the whole way, and a fatal one
 * before the callback keeps it from running.
 */
#include "qwmsai/scales/scaleAttributes.h"

#include <functional>

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/measurementUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/scales/tScaleManager.h"
#include "qwmsai/scales/customScales.h"
#include "qwmsai/utilities/storageNames.h"

namespace nQWMSAI100 {

using nQWKVRA100::tScaleType;
using nQWKVRF100::raise;
using nQWMS100::tScaleManager;
using nQWMS100::tScaleSpecification;

namespace {

/// Stands for "every type" in the accessors' type requirement.
constexpr tScaleType kAnyScaleType = 0;
// Least length that set1236 and set1237 accept, each counting its own vector: {0.0} is refused,
// {0.0, 10.0} passes.
constexpr std::size_t kLeastTableValues = 2;

/// The scale as the process sees it, with the manager that put it there; false when it cannot be read.
bool fetch(const tCaseInsensitiveWString& name, tScaleSpecification& scale,
           const std::function<void(tScaleManager&, tScaleSpecification&, tStatus2&)>& use,
           tStatus2& status) {
  if (status.isFatal()) return false;
  tURL named, backing, saving;
  tCaseInsensitiveWString plain;
  resolveScaleStorageURLs(name, named, backing, saving, plain, status);
  if (status.isFatal()) return false;
  // The manager gets both stores, and getScale then takes the plain name, because the suffix of
  // the full name has already been turned into these URLs.
  tScaleManager manager(named, backing, status);
  manager.getScale(plain, scale, status);
  if (status.isFatal()) return false;
  // The callback runs while the manager is still alive, so setAttribute can hand the scale back to
  // the same manager. It works on the caller's own status, so the result below also covers its
  // errors, a type mismatch included.
  use(manager, scale, status);
  return status.isNotFatal();
}

/// -200601 with its context when the scale is not of the required type.
bool hasType(const tCaseInsensitiveWString& name, const tScaleSpecification& scale, tScaleType required,
             std::uint32_t attribute, tStatus2& status) {
  // With kAnyScaleType the test ends before the scale's type is read, so attributes shared by
  // scales of every type cannot fail here.
  if (required == kAnyScaleType || scale.getScaleType(status) == required) return true;
  raise(status, kErrorScaleAttributeNotForType);
  // Must follow the raise: the context is added to a -200601 that is already in the status, and
  // other statuses are left as they are.
  addScaleAttributeErrorContext(name, attribute, status);
  return false;
}

// The output has three outcomes. If fetch fails before its callback, `value` keeps what the caller
// had in it; if the type is wrong, it becomes `mismatch`; otherwise it is what `read` returns. For
// example, get1227 on a table scale sets 0.0 and raises the type error, while a name that cannot
// be resolved leaves the double untouched.
template <class T, class Read>
void getAttribute(const tCaseInsensitiveWString& name, tAttributeID attribute, tScaleType required, T& value,
                  T mismatch, Read read, tStatus2& status) {
  tScaleSpecification scale;
  fetch(
      name, scale,
      [&](tScaleManager&, tScaleSpecification& found, tStatus2& reading) {
        if (!hasType(name, found, required, static_cast<std::uint32_t>(attribute), reading)) {
          value = mismatch;
          return;
        }
        value = read(found, reading);
      },
      status);
}

// Changes one attribute by reading the whole scale, altering the local specification and creating
// the scale again under the same manager, so its other attributes are carried along. A scale of
// the wrong type returns before `write`, and nothing is put back.
template <class Write>
void setAttribute(const tCaseInsensitiveWString& name, tAttributeID attribute, tScaleType required,
                  Write write, tStatus2& status) {
  tScaleSpecification scale;
  fetch(
      name, scale,
      [&](tScaleManager& manager, tScaleSpecification& found, tStatus2& writing) {
        if (!hasType(name, found, required, static_cast<std::uint32_t>(attribute), writing)) return;
        write(found, writing);
        // `found` is the local specification declared above; this call is what passes the change
        // on to the manager's working set.
        manager.createScale(found, writing);
      },
      status);
}

using tNumbersRef = const std::vector<double>& (tScaleSpecification::*)(tStatus2&) const;
using tNumber = double (tScaleSpecification::*)(tStatus2&) const;
using tNumberSetter = void (tScaleSpecification::*)(double, tStatus2&);
using tNumbersSetter = void (tScaleSpecification::*)(const std::vector<double>&, tStatus2&);

void getNumber(const tCaseInsensitiveWString& name, tAttributeID attribute, tScaleType required, tNumber read,
               double& value, tStatus2& status) {
  getAttribute(
      name, attribute, required, value, 0.0,
      [&](const tScaleSpecification& s, tStatus2& st) { return (s.*read)(st); }, status);
}

void setNumber(const tCaseInsensitiveWString& name, tAttributeID attribute, tScaleType required,
               tNumberSetter write, double value, tStatus2& status) {
  setAttribute(
      name, attribute, required, [&](tScaleSpecification& s, tStatus2& st) { (s.*write)(value, st); },
      status);
}

// The accessor returns a reference into the local specification, but the lambda's deduced return
// type drops the reference, so the caller receives a copy that outlives that specification. On a
// type mismatch the caller's vector is emptied.
void getNumbers(const tCaseInsensitiveWString& name, tAttributeID attribute, tScaleType required,
                tNumbersRef read, std::vector<double>& values, tStatus2& status) {
  getAttribute(
      name, attribute, required, values, std::vector<double>{},
      [&](const tScaleSpecification& s, tStatus2& st) { return (s.*read)(st); }, status);
}

// The length check comes before the type check, so it decides which error is reported. Passing
// {1.0} to set1236 fails with kErrorTooFewScaledTableValues even when the named scale is linear;
// passing {1.0, 2.0} gets past the count and then fails on the type.
void setNumbers(const tCaseInsensitiveWString& name, tAttributeID attribute, tScaleType required,
                std::size_t least, std::int32_t tooShort, tNumbersSetter write,
                const std::vector<double>& values, tStatus2& status) {
  // A vector that is too short is refused before the scale is looked at.
  if (!hasEnoughScaleValues(name, attribute, values, least, tooShort, status)) return;
  setAttribute(
      name, attribute, required, [&](tScaleSpecification& s, tStatus2& st) { (s.*write)(values, st); },
      status);
}

/// The stored scale alone, in the store that saving writes.
bool fetchStored(const tCaseInsensitiveWString& name, tScaleSpecification& scale, tStatus2& status) {
  if (status.isFatal()) return false;
  tURL url;
  tCaseInsensitiveWString plain;
  getStorageURLForQualifiedName(name, url, plain, status);
  if (status.isFatal()) return false;
  // The same URL serves as both stores, unlike in fetch, so the lookup is confined to the store
  // that saving writes.
  tScaleManager manager(url, url, status);
  manager.getScaleProperty(plain, scale, status);
  return status.isNotFatal();
}

}  // namespace

// Any type is accepted, so the zero given as the mismatch value is never assigned; it only
// completes the call.
void get1929(const tCaseInsensitiveWString& scale, std::int32_t& type, tStatus2& status) {
  getAttribute(
      scale, kAttrScaleType, kAnyScaleType, type, std::int32_t{},
      [](const tScaleSpecification& s, tStatus2& st) { return s.getScaleType(st); }, status);
}

// `units` is passed twice, as the target and, by value, as the mismatch result. The second is
// never used, since kAnyScaleType cannot mismatch. The same holds for get18F7 and get1226.
void get191B(const tCaseInsensitiveWString& scale, tCaseInsensitiveWString& units, tStatus2& status) {
  getAttribute(
      scale, kAttrScaleScaledUnits, kAnyScaleType, units, units,
      [](const tScaleSpecification& s, tStatus2& st) { return s.getEngineeringUnitsRef(st); }, status);
}

void set191B(const tCaseInsensitiveWString& scale, const tCaseInsensitiveWString& units, tStatus2& status) {
  setAttribute(
      scale, kAttrScaleScaledUnits, kAnyScaleType,
      [&](tScaleSpecification& s, tStatus2& st) { s.setEngineeringUnits(units, st); }, status);
}

void get18F7(const tCaseInsensitiveWString& scale, std::int32_t& units, tStatus2& status) {
  getAttribute(
      scale, kAttrScaleRawUnits, kAnyScaleType, units, units,
      [](const tScaleSpecification& s, tStatus2& st) { return s.getRawUnits(st); }, status);
}

void set18F7(const tCaseInsensitiveWString& scale, std::int32_t units, tStatus2& status) {
  setAttribute(
      scale, kAttrScaleRawUnits, kAnyScaleType,
      [&](tScaleSpecification& s, tStatus2& st) { s.setRawUnits(units, st); }, status);
}

void get1226(const tCaseInsensitiveWString& scale, tCaseInsensitiveWString& description, tStatus2& status) {
  getAttribute(
      scale, kAttrScaleDescription, kAnyScaleType, description, description,
      [](const tScaleSpecification& s, tStatus2& st) { return s.getDescRef(st); }, status);
}

void set1226(const tCaseInsensitiveWString& scale, const tCaseInsensitiveWString& description,
             tStatus2& status) {
  setAttribute(
      scale, kAttrScaleDescription, kAnyScaleType,
      [&](tScaleSpecification& s, tStatus2& st) { s.setDesc(description, st); }, status);
}

// Defines a getter and a setter for one attribute from a single row, so both use the same
// attribute and required type. The id is pasted into the function names: 1227 gives get1227 and
// set1227, which must match the declarations in the header.
#define QW_SCALE_NUMBER(id, attribute, type, getter, setter)                            \
  void get##id(const tCaseInsensitiveWString& scale, double& value, tStatus2& status) { \
    getNumber(scale, attribute, type, &tScaleSpecification::getter, value, status);     \
  }                                                                                     \
  void set##id(const tCaseInsensitiveWString& scale, double value, tStatus2& status) {  \
    setNumber(scale, attribute, type, &tScaleSpecification::setter, value, status);     \
  }

// The type in a row has to be the one that its getter and setter belong to, because it is the
// check made before either is called. A row with the wrong type would refuse the proper scales and
// let the accessors run on others.
QW_SCALE_NUMBER(1227, kAttrScaleLinearSlope, kScaleTypeLinear, getLinearScaleSlope, setLinearScaleSlope)
QW_SCALE_NUMBER(1228, kAttrScaleLinearIntercept, kScaleTypeLinear, getLinearScaleIntercept,
                setLinearScaleIntercept)
QW_SCALE_NUMBER(1229, kAttrScaleScaledMaximum, kScaleTypeMapRanges, getMapRangesScaleScaledMax,
                setMapRangesScaleScaledMax)
QW_SCALE_NUMBER(1230, kAttrScaleScaledMinimum, kScaleTypeMapRanges, getMapRangesScaleScaledMin,
                setMapRangesScaleScaledMin)
QW_SCALE_NUMBER(1231, kAttrScaleRawMaximum, kScaleTypeMapRanges, getMapRangesScaleRawMax,
                setMapRangesScaleRawMax)
QW_SCALE_NUMBER(1232, kAttrScaleRawMinimum, kScaleTypeMapRanges, getMapRangesScaleRawMin,
                setMapRangesScaleRawMin)
#undef QW_SCALE_NUMBER

#define QW_SCALE_NUMBERS(id, attribute, type, least, tooShort, getter, setter)                              \
  void get##id(const tCaseInsensitiveWString& scale, std::vector<double>& values, tStatus2& status) {       \
    getNumbers(scale, attribute, type, &tScaleSpecification::getter, values, status);                       \
  }                                                                                                         \
  void set##id(const tCaseInsensitiveWString& scale, const std::vector<double>& values, tStatus2& status) { \
    setNumbers(scale, attribute, type, least, tooShort, &tScaleSpecification::setter, values, status);      \
  }

QW_SCALE_NUMBERS(1234, kAttrScaleForwardCoefficients, kScaleTypePolynomial, 1, kErrorForwardCoefficientsEmpty,
                 getPolyScaleForwardCoeffsRef, setPolyScaleForwardCoeffs)
QW_SCALE_NUMBERS(1235, kAttrScaleReverseCoefficients, kScaleTypePolynomial, 1, kErrorReverseCoefficientsEmpty,
                 getPolyScaleReverseCoeffsRef, setPolyScaleReverseCoeffs)
QW_SCALE_NUMBERS(1236, kAttrScaleTableScaledValues, kScaleTypeTable, kLeastTableValues,
                 kErrorTooFewScaledTableValues, getTableScaleScaledValuesRef, setTableScaleScaledValues)
QW_SCALE_NUMBERS(1237, kAttrScaleTableRawValues, kScaleTypeTable, kLeastTableValues,
                 kErrorTooFewRawTableValues, getTableScaleRawValuesRef, setTableScaleRawValues)
#undef QW_SCALE_NUMBERS

void get22D4(const tCaseInsensitiveWString& scale, tCaseInsensitiveWString& author, tStatus2& status) {
  // The author is assigned only after a successful fetch; on failure the caller's string stays as
  // it was.
  tScaleSpecification stored;
  if (fetchStored(scale, stored, status)) author = stored.getAuthorRef(status);
}

void get22D5(const tCaseInsensitiveWString& scale, std::uint32_t& allowEditing, tStatus2& status) {
  tScaleSpecification stored;
  // The store keeps a prohibition while the caller gets a permission, so the flag is inverted:
  // locked gives 0, not locked gives 1. get22D6 does the same for deletion.
  if (fetchStored(scale, stored, status)) allowEditing = stored.isLockedInPrx(status) ? 0 : 1;
}

void get22D6(const tCaseInsensitiveWString& scale, std::uint32_t& allowDeletion, tStatus2& status) {
  tScaleSpecification stored;
  if (fetchStored(scale, stored, status)) allowDeletion = stored.isDeletionFromPrxProhibited(status) ? 0 : 1;
}

}  // namespace nQWMSAI100
