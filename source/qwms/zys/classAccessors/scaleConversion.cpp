/*
 * Converts a scale specification to a property bag and back, one attribute at a time. Towards the
 * bag, a list of attribute IDs is made from the scale's type, thinned of those with nothing to
 * report, and each remaining one is read through an adder bound to its ID. Towards the
 * specification, the entries of the bag themselves decide what is written. The two switches, one
 * reading and one writing, must stay in step: an attribute present in only one of them is lost on
 * the way.
 */
#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/objects.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSChannelHelper.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSScale.h"

namespace nQWMS100 {

namespace {

using tNumbers = std::vector<double>;
using tString = tCaseInsensitiveWString;

// Listed for each scale whatever its type. Description, author and the two flags are taken out
// again by fillPropertyBagFromSpecification when there is nothing to report.
constexpr tAttributeID kCommonAttributes[] = {
    kAttrScaleName, kAttrScaleDescription, kAttrScaleScaledUnits, kAttrScaleRawUnits,
    kAttrScaleType, kAttrScaleAuthor,      kAttrScaleLocked,      kAttrScaleDeleteRefused};

// The attributes that only one scale type has. Another type gives an empty list, so such a scale
// is described by the common attributes alone.
std::vector<tAttributeID> attributesOfType(tScaleType type) {
  switch (type) {
    case kScaleTypeLinear:
      return {kAttrScaleLinearSlope, kAttrScaleLinearIntercept};
    case kScaleTypeMapRanges:
      return {kAttrScaleScaledMaximum, kAttrScaleScaledMinimum, kAttrScaleRawMaximum, kAttrScaleRawMinimum};
    case kScaleTypePolynomial:
      return {kAttrScaleForwardCoefficients, kAttrScaleReverseCoefficients};
    case kScaleTypeTable:
      return {kAttrScaleTableScaledValues, kAttrScaleTableRawValues};
    default:
      return {};
  }
}

// Removing one occurrence is enough, as the lists name each ID once; an ID that is not there is
// ignored.
void dropFirst(std::vector<tAttributeID>& ids, tAttributeID id) {
  auto found = std::find(ids.begin(), ids.end(), id);
  if (found != ids.end()) ids.erase(found);
}

// T decides the type under which the value is stored. Callers name it explicitly where the
// getter's own type should not decide, as for the scale type and the flags.
template <class T>
void addValue(nQWMEL200::iItemAdder<iValue>& adder, const T& value, tStatus2& status) {
  adder.add(tValue<T>(value), status);
}

template <class T>
T convertValue(const iValue& value, tStatus2& status) {
  return tValue<T>(value, status).getValue();
}

/// 1 (set) when the bag's value is 0, as for every "unlocked" attribute; 0 otherwise.
std::uint32_t invertedFlag(const iValue& value, tStatus2& status) {
  // The first attempt has its own status, so that a value that will not convert to unsigned can be
  // tried as signed without leaving an error behind. A signed -1 then becomes 4294967295, which is
  // not 0, and gives 0. Only a failure of the second attempt reaches the caller.
  tStatus2 asUnsigned;
  std::uint32_t flag = tValue<std::uint32_t>(value, asUnsigned).getValue();
  if (asUnsigned.isFatal()) flag = static_cast<std::uint32_t>(convertValue<std::int32_t>(value, status));
  return flag == 0 ? 1 : 0;
}

}  // namespace

void tPropertyBagItemAdder::add(const iValue& value, tStatus2& status) {
  // Getters run before the adder is called, with the same status, so a getter that failed is
  // stopped here and its value does not enter the bag.
  if (status.isFatal()) return;
  // The bag gets a clone because the value passed in is usually a temporary made by addValue.
  _bag.setValue(_attribute, tPropertyBag::cloneValue(&value));
}

std::vector<tAttributeID> tStorageClassAccessorZYSScale::getScaleAttributeIDs(
    const tScaleSpecification& scale, tStatus2& status) {
  std::vector<tAttributeID> ids;
  if (status.isFatal()) return ids;
  // More than enough: eight common attributes and at most four of the type's own, for map ranges,
  // make 12, so the list is allocated once.
  ids.reserve(20);
  ids.assign(std::begin(kCommonAttributes), std::end(kCommonAttributes));
  const std::vector<tAttributeID> own = attributesOfType(scale.getScaleType(status));
  ids.insert(ids.end(), own.begin(), own.end());
  return ids;
}

void tStorageClassAccessorZYSScale::fillPropertyBagFromSpecification(const tScaleSpecification& scale,
                                                                     tPropertyBag& bag, tStatus2& status) {
  // The bag is not emptied here: an attribute dropped from the list keeps a value the bag already
  // had, so pass an empty bag to get this scale's attributes alone.
  std::vector<tAttributeID> ids = getScaleAttributeIDs(scale, status);
  if (status.isFatal()) return;
  // The presence of a flag attribute carries the meaning: it stays in the list only when the scale
  // is locked, or its deletion prohibited, and is then stored as 0.
  if (!scale.isLockedInPrx(status)) dropFirst(ids, kAttrScaleLocked);
  if (!scale.isDeletionFromPrxProhibited(status)) dropFirst(ids, kAttrScaleDeleteRefused);
  if (scale.getDescRef(status).empty()) dropFirst(ids, kAttrScaleDescription);
  const tString& author = scale.getAuthorRef(status);
  if (!isReportedAuthor(author)) dropFirst(ids, kAttrScaleAuthor);
  for (tAttributeID id : ids) {
    tPropertyBagItemAdder adder(bag, id);
    readScaleAttribute(scale, id, adder, status);
  }
}

void tStorageClassAccessorZYSScale::fillSpecificationFromPropertyBag(const tPropertyBag& bag,
                                                                     tScaleSpecification& scale,
                                                                     tStatus2& status) {
  if (status.isFatal()) return;
  // writeScaleAttribute has no case that sets the prefix, so it is reset here before the bag is
  // applied.
  scale.setRawUnitsPrefix(0, status);
  // A missing attribute means "not locked". Without these two resets, a specification that is
  // filled again would keep the flags of its former contents.
  if (!bag.contains(kAttrScaleLocked)) scale.setPrxLockStatus(0, status);
  if (!bag.contains(kAttrScaleDeleteRefused)) scale.setPrxDeleteStatus(0, status);
  for (const auto& [id, value] : bag) {
    if (status.isFatal()) return;
    // An entry without a value ends the conversion with an error naming the attribute. Entries
    // written before it remain in the specification, so after a failure the scale may be partly
    // filled.
    if (!value) {
      nQWKVRF100::raise(status, kErrorMissingObject, {{kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
      return;
    }
    writeScaleAttribute(scale, id, *value, status);
  }
}

void tStorageClassAccessorZYSScale::readScaleAttribute(const tScaleSpecification& scale,
                                                       tAttributeID attribute,
                                                       nQWMEL200::iItemAdder<iValue>& adder,
                                                       tStatus2& status) {
  if (status.isFatal()) return;
  switch (attribute) {
    case kAttrScaleName:
      return addValue(adder, scale.getNameRef(status), status);
    case kAttrScaleDescription:
      return addValue(adder, scale.getDescRef(status), status);
    case kAttrScaleScaledUnits:
      return addValue(adder, scale.getEngineeringUnitsRef(status), status);
    case kAttrScaleRawUnits:
      return addValue(adder, scale.getRawUnits(status), status);
    case kAttrScaleType:
      // Stored as a signed 32-bit number, the type writeScaleAttribute converts it back from.
      return addValue<std::int32_t>(adder, scale.getScaleType(status), status);
    case kAttrScaleAuthor:
      return addValue(adder, scale.getAuthorRef(status), status);
    // Always 0, without looking at the scale: the caller has to leave these attributes out for a
    // scale that is not locked or may be deleted, as fillPropertyBagFromSpecification does.
    case kAttrScaleLocked:
    case kAttrScaleDeleteRefused:
      return addValue<std::uint32_t>(adder, 0, status);
    case kAttrScaleLinearSlope:
      return addValue(adder, scale.getLinearScaleSlope(status), status);
    case kAttrScaleLinearIntercept:
      return addValue(adder, scale.getLinearScaleIntercept(status), status);
    case kAttrScaleScaledMaximum:
      return addValue(adder, scale.getMapRangesScaleScaledMax(status), status);
    case kAttrScaleScaledMinimum:
      return addValue(adder, scale.getMapRangesScaleScaledMin(status), status);
    case kAttrScaleRawMaximum:
      return addValue(adder, scale.getMapRangesScaleRawMax(status), status);
    case kAttrScaleRawMinimum:
      return addValue(adder, scale.getMapRangesScaleRawMin(status), status);
    case kAttrScaleForwardCoefficients:
      return addValue(adder, scale.getPolyScaleForwardCoeffsRef(status), status);
    case kAttrScaleReverseCoefficients:
      return addValue(adder, scale.getPolyScaleReverseCoeffsRef(status), status);
    case kAttrScaleTableScaledValues:
      return addValue(adder, scale.getTableScaleScaledValuesRef(status), status);
    case kAttrScaleTableRawValues:
      return addValue(adder, scale.getTableScaleRawValuesRef(status), status);
    // An attribute that is not a scale's adds nothing and raises no error.
    default:
      return;
  }
}

void tStorageClassAccessorZYSScale::writeScaleAttribute(tScaleSpecification& scale, tAttributeID attribute,
                                                        const iValue& value, tStatus2& status) {
  if (status.isFatal()) return;
  switch (attribute) {
    case kAttrScaleName:
      return scale.setName(convertValue<tString>(value, status), status);
    case kAttrScaleDescription:
      return scale.setDesc(convertValue<tString>(value, status), status);
    case kAttrScaleScaledUnits:
      return scale.setEngineeringUnits(convertValue<tString>(value, status), status);
    case kAttrScaleRawUnits:
      return scale.setRawUnits(convertValue<std::int32_t>(value, status), status);
    case kAttrScaleType:
      return scale.setScaleType(convertValue<std::int32_t>(value, status), status);
    case kAttrScaleAuthor:
      return scale.setAuthor(convertValue<tString>(value, status), status);
    // The counterpart of the constant 0 written on reading: a locked scale puts 0 in the bag,
    // invertedFlag turns it into 1, and the lock is set again. A stored 1 clears it.
    case kAttrScaleLocked:
      return scale.setPrxLockStatus(invertedFlag(value, status), status);
    case kAttrScaleDeleteRefused:
      return scale.setPrxDeleteStatus(invertedFlag(value, status), status);
    case kAttrScaleLinearSlope:
      return scale.setLinearScaleSlope(convertValue<double>(value, status), status);
    case kAttrScaleLinearIntercept:
      return scale.setLinearScaleIntercept(convertValue<double>(value, status), status);
    case kAttrScaleScaledMaximum:
      return scale.setMapRangesScaleScaledMax(convertValue<double>(value, status), status);
    case kAttrScaleScaledMinimum:
      return scale.setMapRangesScaleScaledMin(convertValue<double>(value, status), status);
    case kAttrScaleRawMaximum:
      return scale.setMapRangesScaleRawMax(convertValue<double>(value, status), status);
    case kAttrScaleRawMinimum:
      return scale.setMapRangesScaleRawMin(convertValue<double>(value, status), status);
    case kAttrScaleForwardCoefficients:
      return scale.setPolyScaleForwardCoeffs(convertValue<tNumbers>(value, status), status);
    case kAttrScaleReverseCoefficients:
      return scale.setPolyScaleReverseCoeffs(convertValue<tNumbers>(value, status), status);
    case kAttrScaleTableScaledValues:
      return scale.setTableScaleScaledValues(convertValue<tNumbers>(value, status), status);
    case kAttrScaleTableRawValues:
      return scale.setTableScaleRawValues(convertValue<tNumbers>(value, status), status);
    // Unknown attributes are passed over, so a bag that also holds attributes of another kind can
    // still be applied.
    default:
      return;
  }
}

}  // namespace nQWMS100
