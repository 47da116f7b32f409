/*
 * Checks stored scales and places them by name. A scale's name may carry an owning channel before
 * its last slash, and that prefix alone gives its parent and its match under another parent. The
 * legality check goes from the name to the type and then to a table that lists, for each type, the
 * attributes a scale must and must not have. Findings about the scale go to description and
 * failures of the checking to status, and the return value of 1 follows from the findings.
 */
#include <algorithm>
#include <array>
#include <span>

#include "qwkvra/attributes/objects.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/stringTable.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classReaders/softwareClassReaders.h"
#include "qwms/session/storageReports.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using nQWKVRF100::merge;
using nQWKVRF100::tEnumProperty;
using nQWKVRF100::tPropertyID;

namespace {

/// The attributes that a scale of a type must carry and those it must not.
struct tScaleAttributeSet {
  std::int32_t scaleType;
  // Rows with fewer entries are filled up with zeros, so 0 stands for an unused place and is
  // skipped by the checks. The linear type, for example, uses 5 of the 7 places.
  std::array<tAttributeID, 7> required;
  // Unused places are zero here too: the map-ranges row fills 7 of the 9.
  std::array<tAttributeID, 9> forbidden;
};

// clang-format off
constexpr tScaleAttributeSet kScaleAttributeSets[] = {
    {kScaleTypeLinear,
     {kAttrScaleLinearSlope, kAttrScaleLinearIntercept, kAttrScaleRawUnits, kAttrScaleType, kAttrScaleName},
     {kAttrScaleScaledMaximum, kAttrScaleScaledMinimum, kAttrScaleRawMaximum, kAttrScaleRawMinimum,
      kAttrScaleForwardCoefficients, kAttrScaleReverseCoefficients, kAttrScaleTableScaledValues,
      kAttrScaleTableRawValues, kAttrScaleForbidden6390}},
    {kScaleTypeMapRanges,
     {kAttrScaleScaledMaximum, kAttrScaleScaledMinimum, kAttrScaleRawMaximum, kAttrScaleRawMinimum,
      kAttrScaleRawUnits, kAttrScaleType, kAttrScaleName},
     {kAttrScaleLinearSlope, kAttrScaleLinearIntercept, kAttrScaleForwardCoefficients,
      kAttrScaleReverseCoefficients, kAttrScaleTableScaledValues, kAttrScaleTableRawValues, kAttrScaleForbidden6390}},
    {kScaleTypePolynomial,
     {kAttrScaleForwardCoefficients, kAttrScaleReverseCoefficients, kAttrScaleRawUnits, kAttrScaleType,
      kAttrScaleName},
     {kAttrScaleLinearSlope, kAttrScaleLinearIntercept, kAttrScaleScaledMaximum, kAttrScaleScaledMinimum,
      kAttrScaleRawMaximum, kAttrScaleRawMinimum, kAttrScaleTableScaledValues, kAttrScaleTableRawValues,
      kAttrScaleForbidden6390}},
    {kScaleTypeTable,
     {kAttrScaleTableScaledValues, kAttrScaleTableRawValues, kAttrScaleRawUnits, kAttrScaleType, kAttrScaleName},
     {kAttrScaleLinearSlope, kAttrScaleLinearIntercept, kAttrScaleScaledMaximum, kAttrScaleScaledMinimum,
      kAttrScaleRawMaximum, kAttrScaleRawMinimum, kAttrScaleForwardCoefficients, kAttrScaleReverseCoefficients,
      kAttrScaleForbidden6390}},
};
// clang-format on

/// The types of the table, in its order.
constexpr auto kScaleTypes = [] {
  // Computed from the table at compile time, so a new row also appears among the allowed values
  // reported for an unknown type.
  std::array<std::int32_t, std::size(kScaleAttributeSets)> types{};
  for (std::size_t i = 0; i < types.size(); ++i) types[i] = kScaleAttributeSets[i].scaleType;
  return types;
}();

// Zero is ruled out first because it would otherwise match the unused places at the end of a row.
bool holds(std::span<const tAttributeID> set, tAttributeID id) {
  return id != 0 && std::find(set.begin(), set.end(), id) != set.end();
}

// Compares the stored properties with one row of the table, then applies the rules for the
// contents of polynomial and table scales. It returns 1 only for findings; when just the checking
// fails it returns 0 and status tells the caller.
std::uint32_t checkScaleType(const tStorageSessionReaderWithLock& view, const tSSGUID& scale,
                             const tScaleAttributeSet& set, tStatus2& description, tStatus2& status) {
  tPropertyBag properties;
  view.getProperties(scale, properties, status);
  for (const auto& entry : properties) {
    if (status.isFatal()) break;
    // Works on a copy so that "not in group" can become a finding about the scale. Only other
    // results are merged back into status.
    tStatus2 own = status;
    std::uint32_t group = 0, type = 0;
    lookupAttributeTypeForID(entry.first, tStorageClass::Scale, group, type, own);
    if (own.code == kErrorAttributeNotInGroup)
      putFinding(description, kErrorAttributeNotPermitted, {{kUsageAttribute, tPropertyID{entry.first}}});
    else
      merge(status, own);
    // This test is separate from the one above: an attribute can belong to scales in general and
    // still be barred for this type, such as a slope on a table scale.
    if (holds(set.forbidden, entry.first))
      putFinding(description, kErrorAttributeNotPermitted, {{kUsageAttribute, tPropertyID{entry.first}}});
  }
  // The table is constant, so a copy is sorted. Missing attributes are thus examined in order of
  // their IDs, whatever order the row has.
  std::array<tAttributeID, 7> required = set.required;
  std::sort(required.begin(), required.end());
  for (tAttributeID id : required)
    if (id != 0 && status.isNotFatal() && !properties.contains(id))
      putFinding(description, kErrorRequiredAttributeMissing, {{kUsageAttribute, tPropertyID{id}}});
  if (set.scaleType == kScaleTypePolynomial) {
    // A coefficient list may be among the attributes just found missing. Returning here keeps the
    // reads below from adding a failure to status for it.
    if (description.isFatal()) return 1;
    std::vector<double> forward, reverse;
    view.getAttributeF64Vtr(scale, kAttrScaleForwardCoefficients, forward, status);
    if (status.isNotFatal() && forward.empty()) {
      putFinding(description, kErrorForwardCoefficientsEmpty);
      reportAttributeID(kAttrScaleForwardCoefficients, description);
    }
    view.getAttributeF64Vtr(scale, kAttrScaleReverseCoefficients, reverse, status);
    if (status.isNotFatal() && reverse.empty()) {
      // If the forward list was empty too, its finding is kept and only the attribute ID of the
      // reverse list is added.
      if (description.isNotFatal()) putFinding(description, kErrorReverseCoefficientsEmpty);
      reportAttributeID(kAttrScaleReverseCoefficients, description);
    }
  }
  if (set.scaleType == kScaleTypeTable) {
    std::vector<double> scaled, raw;
    view.getAttributeF64Vtr(scale, kAttrScaleTableScaledValues, scaled, status);
    view.getAttributeF64Vtr(scale, kAttrScaleTableRawValues, raw, status);
    // The two lists pair up by position, so 3 scaled values with 2 raw values give a finding. The
    // lengths are compared only when both reads worked.
    if (status.isNotFatal() && scaled.size() != raw.size())
      putFinding(description, kErrorTableScaleListLengths);
  }
  return description.isFatal() ? 1 : 0;
}

}  // namespace

// Takes the part of the name before the last slash as the name of a channel and looks it up. A
// name without an owner has a null parent.
void tStorageSessionClassReaderScale::getParent(const tStorageSessionReaderWithLock& view,
                                                const tSSGUID& object, tSSGUID& parent,
                                                tStatus2& status) const {
  if (status.isFatal()) return;
  tCaseInsensitiveWString name, owner, own;
  view.getName(object, name, status);
  if (status.isFatal()) return;
  splitAtLastSlash(name, owner, own, status);
  parent = {};
  if (owner.empty()) return;
  // The look-up has its own status, which is not passed on: a channel that cannot be found leaves
  // a null parent and no error.
  tStatus2 lookUp;
  view.getObjectGUIDFromName(tStorageClass::Channel, owner, parent, lookUp);
  if (lookUp.isFatal()) parent = {};
}

// Reports no dependencies and leaves the list as it came. The class look-up is made only for its
// status.
void tStorageSessionClassReaderScale::getDependencies(const tStorageSessionReaderWithLock& view,
                                                      const tSSGUID& object, tGUIDList&,
                                                      tStatus2& status) const {
  view.getStorageClassForObject(object, status);
}

void tStorageSessionClassReaderScale::getChildren(const tStorageSessionReaderWithLock& view,
                                                  const tSSGUID& object, tGUIDList&, tStatus2& status) const {
  view.getStorageClassForObject(object, status);
}

std::uint32_t tStorageSessionClassReaderScale::isInInvalidState(const tStorageSessionReaderWithLock& view,
                                                                const tSSGUID& object, tStatus2&,
                                                                tStatus2& status) const {
  return checkObjectAnswerFalse(view, object, status);
}

// Checks the name, its owner and its type, then leaves the attributes to checkScaleType. Name and
// type are read through readRequired; when that gives false, description decides between 1 for a
// finding and 0 for a failure.
std::uint32_t tStorageSessionClassReaderScale::isInIllegalState(const tStorageSessionReaderWithLock& view,
                                                                const tSSGUID& object, tStatus2& description,
                                                                tStatus2& status) const {
  if (status.isFatal()) return 0;
  tCaseInsensitiveWString name;
  if (!readRequired(description, kAttrScaleName, status,
                    [&](tStatus2& own) { view.getAttributeString(object, kAttrScaleName, name, own); }))
    return description.isFatal() ? 1 : 0;
  tCaseInsensitiveWString owner, ownName;
  splitAtLastSlash(name, owner, ownName, status);
  // A scale that names an owner needs that channel in the same view. Only "object missing" is a
  // finding; another failure says nothing about the scale and goes to status. The check carries on
  // after the finding, and description still leads to a return of 1 further down.
  if (!owner.empty()) {
    tStatus2 own;
    tSSGUID channel;
    view.getObjectGUIDFromName(tStorageClass::Channel, owner, channel, own);
    if (own.code == kErrorStoreObjectMissing)
      putFinding(description, kErrorUnsupported, {{kUsageScaleName, name}, {kUsageOwningChannel, owner}});
    else
      merge(status, own);
  }
  {
    tStatus2 check = status;
    // Only the part after the last slash is tested as a scale name; the owner was dealt with
    // above.
    checkObjectName(kAttrScaleName, ownName, nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindScale,
                    check);
    // These codes mean that the name itself is bad. The test relies on the name errors lying
    // between the two named codes, so a new code outside that range would count as a failure of
    // the check and not as a finding.
    if ((check.code >= kErrorNameStartsWithUnderscore && check.code <= kErrorNameInvalidCharacter) ||
        check.code == kErrorNameEmpty) {
      merge(description, check);
      return 1;
    }
    merge(status, check);
  }
  std::int32_t scaleType = 0;
  if (!readRequired(description, kAttrScaleType, status,
                    [&](tStatus2& own) { scaleType = view.getAttributeI32(object, kAttrScaleType, own); }))
    return description.isFatal() ? 1 : 0;
  // Findings are tested before status, so a scale with both a finding and a failed look-up is
  // reported as illegal.
  if (description.isFatal()) return 1;
  if (status.isFatal()) return 0;
  for (const tScaleAttributeSet& set : kScaleAttributeSets)
    if (set.scaleType == scaleType) return checkScaleType(view, object, set, description, status);
  // A scale of an unknown type cannot be used or stored in a file: it is illegal.
  putFinding(description, kErrorInvalidArgument,
             {{kUsageAttribute, tPropertyID{kAttrScaleType}},
              {kUsageAttributeValue, tEnumProperty{kAttrScaleType, scaleType}},
              {kUsageAllowedValues, tEnumProperty{kAttrScaleType, kScaleTypes}}});
  return 1;
}

// Looks for the scale's counterpart under a given channel of the destination: the scale "A/S" with
// the parent "B" is sought as "B/S". A null match means that none was found. That is also the
// answer for a null parent and for a scale without an owner.
void tStorageSessionClassReaderScale::getMatchingObjectInDestinationParent(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, const tSSGUID& destinationParent, tSSGUID& match,
    tStatus2& status) const {
  if (status.isFatal()) return;
  match = {};
  if (destinationParent == tSSGUID{}) return;
  tCaseInsensitiveWString parentName, name, owner, own, wanted;
  destination.getName(destinationParent, parentName, status);
  view.getName(object, name, status);
  if (status.isFatal()) return;
  splitAtLastSlash(name, owner, own, status);
  if (owner.empty()) return;
  joinWithSlash(parentName, own, wanted, status);
  tStatus2 lookUp;
  tSSGUID found;
  destination.getObjectGUIDFromName(tStorageClass::Scale, wanted, found, lookUp);
  // A missing scale is an ordinary answer and leaves the match null; any other failure is passed
  // on.
  if (lookUp.isNotFatal())
    match = found;
  else if (lookUp.code != kErrorStoreObjectMissing)
    merge(status, lookUp);
}

}  // namespace nQWMS100
