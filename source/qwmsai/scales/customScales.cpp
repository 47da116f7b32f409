/*
 * Creates linear, map-ranges, polynomial and table scales, saves and deletes scales, and looks up
 * their GUIDs, in the storage that the scale's name points to. The name is first split by
 * resolveScaleStorageURLs into a plain name and URLs, and a scale manager or storage session
 * opened on those URLs does the work. The creating functions without units share createScale and
 * differ in their value check and the setters that fill the specification. The variants with units
 * call one of them first and then setUnits, which fetches the scale back to add the units, so that
 * order must stay.
 */
#include "qwmsai/scales/customScales.h"

#include <functional>

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/measurementUtilities.h"
#include "qwkvra/storageClasses.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/scales/tScaleManager.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/utilities/storageNames.h"

namespace nQWMSAI100 {

using nQWKVRF100::clearStatus;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWMS100::tScaleManager;
using nQWMS100::tScaleSpecification;

namespace {

// A table needs two points at least, while a polynomial passes with a single coefficient in each
// direction.
constexpr std::size_t kLeastTableValues = 2;
constexpr std::size_t kLeastCoefficients = 1;

using tCheck = std::function<void(tStatus2&)>;
using tFill = std::function<void(tScaleSpecification&, tStatus2&)>;

/// The common road of the four creating functions: once the storage is reached and the values pass
/// `check`, a new specification of the type, filled, into the working set of the named storage.
void createScale(const tCaseInsensitiveWString& name, nQWKVRA100::tScaleType type, const tCheck& check,
                 const tFill& fill, tStatus2& status) {
  if (status.isFatal()) return;
  tURL named, backing, saving;
  tCaseInsensitiveWString plain;
  resolveScaleStorageURLs(name, named, backing, saving, plain, status);
  if (status.isFatal()) return;
  tScaleManager manager(named, backing, status);
  // A type that passes nullptr gives an empty std::function, which tests false, so its check is
  // skipped. The check runs after the manager is opened, so a storage error is reported ahead of a
  // bad value.
  if (check && status.isNotFatal()) {
    check(status);
    // The status was not fatal before the check, so an error here is the check's own and gets the
    // full name as the caller wrote it.
    if (status.isFatal()) nQWKVRF100::addScaleNameReportItem(status, name.str());
  }
  if (status.isFatal()) return;
  tScaleSpecification scale(status);
  // The specification carries the name without its storage part, since the manager's URLs already
  // say where it belongs. setUnits looks it up by the same plain name.
  scale.setName(plain, status);
  scale.setScaleType(type, status);
  fill(scale, status);
  manager.addScale(scale, status);
}

/// Sets the units of the scale just created and names it; the name is emptied on any error. `created`
/// is written last, so it may be the caller's `name` itself.
void setUnits(const tCaseInsensitiveWString& name, tUnitsPreScaled preScaledUnits,
              const tCaseInsensitiveWString& scaledUnits, tCaseInsensitiveWString& created,
              tStatus2& status) {
  if (status.isNotFatal()) {
    tURL named, backing, saving;
    tCaseInsensitiveWString plain;
    resolveScaleStorageURLs(name, named, backing, saving, plain, status);
    // A new manager over the same two URLs that createScale used: the scale is not handed over in
    // memory but fetched back by its plain name.
    tScaleManager manager(named, backing, status);
    tScaleSpecification scale;
    manager.getScale(plain, scale, status);
    // Units are set only on a scale that was found. Without this test a failed look-up would go on
    // with an empty specification.
    if (status.isNotFatal()) {
      scale.setRawUnits(preScaledUnits, status);
      scale.setEngineeringUnits(scaledUnits, status);
      manager.createScale(scale, status);
    }
  }
  if (status.isFatal())
    created.clear();
  else
    created = name;
}

}  // namespace

// Splits the name into its storage part and plain name and derives the URLs from the first. The
// outputs are filled one after another, so after an error some are set and others are not; they
// have a meaning only while the status holds no error.
void resolveScaleStorageURLs(const tCaseInsensitiveWString& name, tURL& named, tURL& backing, tURL& saving,
                             tCaseInsensitiveWString& plain, tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString suffix;
  parseCompositeDeviceName(name, suffix, plain, status);
  if (status.isFatal()) return;
  named = tURL(suffix.view(), status);
  if (status.isFatal()) return;
  // A storage part can turn into a URL without error and still have no record; it is refused here,
  // before a manager or session is opened on it.
  if (!named.hasRecord()) return raise(status, kErrorInvalidArgument);
  tURL resolved;
  // A false result without an error is an ordinary case: the backing URL is then the named one,
  // which MAPIGetScaleGUID later detects by comparing the two. An error also lands in the else
  // branch, but the test below returns before `saving` is chosen.
  if (resolveSystemStorageURL(named, resolved, status) && status.isNotFatal()) {
    backing = resolved;
  } else {
    backing = named;
  }
  if (status.isFatal()) return;
  // The marker is searched for in the whole name as given, not in the split parts.
  chooseStorageURL(named, name.find(kHostnameMarker) != tCaseInsensitiveWString::npos, saving, status);
}

// Returns false both for too few values and for a status already in error, so checks can be
// chained with && and the first error stands. One raw table value against a least of 2 raises
// `code` with count 1 and minimum 2; exactly 2 values pass.
bool hasEnoughScaleValues(const tCaseInsensitiveWString& name, std::int32_t attribute,
                          const tScaleValues& values, std::size_t least, std::int32_t code, tStatus2& status,
                          std::source_location where) {
  if (status.isFatal()) return false;
  if (values.size() >= least) return true;
  raise(status, code,
        {{kUsageScaleName, name},
         {kUsageAttribute, tPropertyID{attribute}},
         {kUsageValueCount, values.size()},
         {kUsageMinimum, least}},
        where);
  return false;
}

void addScaleAttributeErrorContext(const tCaseInsensitiveWString& name, std::uint32_t attribute,
                                   tStatus2& status, std::source_location where) {
  // Success and errors of another code pass through untouched; only this one is rebuilt with the
  // scale and attribute it concerns.
  if (status.code != kErrorScaleAttributeNotForType) return;
  // The old error is cleared first, so that the one raised next, with its report items, takes its
  // place.
  clearStatus(status);
  raise(status, kErrorScaleAttributeNotForType,
        {{kUsageScaleLookedUp, name},
         {kUsageRangeAttribute, tPropertyID{static_cast<nQWKVRA100::tAttributeID>(attribute)}}},
        where);
}

void MAPICreateScaleLinear(const tCaseInsensitiveWString& name, double slope, double intercept,
                           tStatus2& status) {
  createScale(
      name, nQWKVRA100::kScaleTypeLinear, nullptr,
      [&](tScaleSpecification& scale, tStatus2& filling) {
        scale.setLinearScaleSlope(slope, filling);
        scale.setLinearScaleIntercept(intercept, filling);
      },
      status);
}

// The scaled range comes before the raw one in the parameters, while the setters below take raw
// first. All four are doubles, so the compiler would not notice a swapped pair.
void MAPICreateScaleMapRanges(const tCaseInsensitiveWString& name, double scaledMinimum, double scaledMaximum,
                              double rawMinimum, double rawMaximum, tStatus2& status) {
  createScale(
      name, nQWKVRA100::kScaleTypeMapRanges, nullptr,
      [&](tScaleSpecification& scale, tStatus2& filling) {
        scale.setMapRangesScaleRawMin(rawMinimum, filling);
        scale.setMapRangesScaleRawMax(rawMaximum, filling);
        scale.setMapRangesScaleScaledMin(scaledMinimum, filling);
        scale.setMapRangesScaleScaledMax(scaledMaximum, filling);
      },
      status);
}

void MAPICreateScalePolynomial(const tCaseInsensitiveWString& name, const tScaleValues& forward,
                               const tScaleValues& reverse, tStatus2& status) {
  createScale(
      name, nQWKVRA100::kScaleTypePolynomial,
      [&](tStatus2& checking) {
        // Two empty lists get an error of their own. With forward {1, 2} and an empty reverse this
        // test passes, the forward check passes, and the reverse check raises its error with count
        // 0 and minimum 1.
        if (forward.empty() && reverse.empty()) return raise(checking, kErrorPolynomialCoefficientsEmpty);
        hasEnoughScaleValues(name, kAttrScaleForwardCoefficients, forward, kLeastCoefficients,
                             kErrorForwardCoefficientsEmpty, checking) &&
            hasEnoughScaleValues(name, kAttrScaleReverseCoefficients, reverse, kLeastCoefficients,
                                 kErrorReverseCoefficientsEmpty, checking);
      },
      [&](tScaleSpecification& scale, tStatus2& filling) {
        scale.setPolyScaleForwardCoeffs(forward, filling);
        scale.setPolyScaleReverseCoeffs(reverse, filling);
      },
      status);
}

// The raw values are checked first, and && stops there on failure: with one raw and one scaled
// value only the raw error is raised.
void MAPICreateScaleTable(const tCaseInsensitiveWString& name, const tScaleValues& raw,
                          const tScaleValues& scaled, tStatus2& status) {
  createScale(
      name, nQWKVRA100::kScaleTypeTable,
      [&](tStatus2& checking) {
        // The two vectors need not be of one length.
        hasEnoughScaleValues(name, kAttrScaleTableRawValues, raw, kLeastTableValues,
                             kErrorTooFewRawTableValues, checking) &&
            hasEnoughScaleValues(name, kAttrScaleTableScaledValues, scaled, kLeastTableValues,
                                 kErrorTooFewScaledTableValues, checking);
      },
      [&](tScaleSpecification& scale, tStatus2& filling) {
        scale.setTableScaleRawValues(raw, filling);
        scale.setTableScaleScaledValues(scaled, filling);
      },
      status);
}

void MAPICreateLinScale(const tCaseInsensitiveWString& name, double slope, double intercept,
                        tUnitsPreScaled preScaledUnits, const tCaseInsensitiveWString& scaledUnits,
                        tCaseInsensitiveWString& created, tStatus2& status) {
  // The status is deliberately not tested between the two calls: setUnits must run after a failed
  // creation too, because it is what empties `created`.
  MAPICreateScaleLinear(name, slope, intercept, status);
  setUnits(name, preScaledUnits, scaledUnits, created, status);
}

void MAPICreateMapScale(const tCaseInsensitiveWString& name, double scaledMinimum, double scaledMaximum,
                        double rawMinimum, double rawMaximum, tUnitsPreScaled preScaledUnits,
                        const tCaseInsensitiveWString& scaledUnits, tCaseInsensitiveWString& created,
                        tStatus2& status) {
  MAPICreateScaleMapRanges(name, scaledMinimum, scaledMaximum, rawMinimum, rawMaximum, status);
  setUnits(name, preScaledUnits, scaledUnits, created, status);
}

void MAPICreatePolynomialScale(const tCaseInsensitiveWString& name, const tScaleValues& forward,
                               const tScaleValues& reverse, tUnitsPreScaled preScaledUnits,
                               const tCaseInsensitiveWString& scaledUnits, tCaseInsensitiveWString& created,
                               tStatus2& status) {
  MAPICreateScalePolynomial(name, forward, reverse, status);
  setUnits(name, preScaledUnits, scaledUnits, created, status);
}

void MAPICreateTableScale(const tCaseInsensitiveWString& name, const tScaleValues& raw,
                          const tScaleValues& scaled, tUnitsPreScaled preScaledUnits,
                          const tCaseInsensitiveWString& scaledUnits, tCaseInsensitiveWString& created,
                          tStatus2& status) {
  MAPICreateScaleTable(name, raw, scaled, status);
  setUnits(name, preScaledUnits, scaledUnits, created, status);
}

// Same as the longer overload, with the saved-from-API mark set to 1.
void MAPISaveScale(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& saveAs,
                   const tCaseInsensitiveWString& author, std::uint32_t overwrite, std::uint32_t allowEditing,
                   std::uint32_t allowDeletion, tStatus2& status) {
  MAPISaveScale(name, saveAs, author, overwrite, allowEditing, allowDeletion, 1, status);
}

void MAPISaveScale(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& saveAs,
                   const tCaseInsensitiveWString& author, std::uint32_t overwrite, std::uint32_t allowEditing,
                   std::uint32_t allowDeletion, std::uint32_t savedFromAPI, tStatus2& status) {
  if (status.isFatal()) return;
  tURL named, backing, saving;
  tCaseInsensitiveWString plain;
  resolveScaleStorageURLs(name, named, backing, saving, plain, status);
  if (status.isFatal()) return;
  // Unlike the creating functions, saving and deleting also give the manager the `saving` URL.
  tScaleManager manager(named, backing, saving, status);
  tScaleSpecification scale;
  manager.getScale(plain, scale, status);
  // The flags are inverted on the way in: the caller says what is allowed, the specification
  // stores what is locked. allowEditing 0 becomes lock 1, and any other value becomes 0.
  scale.setPrxLockStatus(allowEditing == 0 ? 1 : 0, status);
  scale.setPrxDeleteStatus(allowDeletion == 0 ? 1 : 0, status);
  scale.setAuthor(author, status);
  scale.setSavedFromAPI(savedFromAPI, status);
  manager.saveScale(scale, saveAs, overwrite, status);
}

void MAPISaveScaleConfig(const tCaseInsensitiveWString& name, tStatus2& status) {
  // A named variable is needed because MAPISaveScale takes `saveAs` by non-const reference, which
  // a temporary cannot bind to.
  tCaseInsensitiveWString saveAs;
  MAPISaveScale(name, saveAs, {}, 1, 1, 1, 1, status);
}

void MAPIDeleteScaleConfig(const tCaseInsensitiveWString& names, tStatus2& status) {
  if (status.isFatal()) return;
  tURL named, backing, saving;
  tCaseInsensitiveWString plain;
  // The whole list is split as if it were one name, so a single storage serves all the names in
  // it; the plain part is cut into separate names only afterwards.
  resolveScaleStorageURLs(names, named, backing, saving, plain, status);
  if (status.isFatal()) return;
  tScaleManager manager(named, backing, saving, status);
  tNameVector list;
  parseColonSyntaxStringToVectorW(plain, list, status);
  manager.deleteScale(list, status);
}

// A status already in error on entry leaves the caller's GUID untouched. `guid` may be null: the
// look-up still runs and reports through the status.
void MAPIGetScaleGUID(const tCaseInsensitiveWString& name, tSSGUID* guid, tStatus2& status) {
  if (status.isFatal()) return;
  // The caller's GUID is all zeros whenever the look-up fails, from the name on.
  tSSGUID found{};
  tURL named, backing, saving;
  tCaseInsensitiveWString plain;
  resolveScaleStorageURLs(name, named, backing, saving, plain, status);
  if (status.isFatal()) {
    if (guid) *guid = found;
    return;
  }
  using nQWMS100::tStorageSessionBuilderAndBroker;
  // When no separate backing storage was resolved the two URLs are equal, and a session on one URL
  // is enough.
  nQWMS100::iStorageSession* session =
      named == backing ? tStorageSessionBuilderAndBroker::getSession(named, status)
                       : tStorageSessionBuilderAndBroker::getSession(named, backing, status);
  if (status.isNotFatal()) {
    if (!session) {
      raise(status, kErrorMissingObject);
    } else {
      // The reader lives only in this block, so it is destroyed before the session it reads from
      // is released below.
      nQWMS100::tStorageSessionReaderWithLock reader(session, status);
      reader.getObjectGUIDFromName(tStorageClass::Scale, plain, found, status);
      if (status.isFatal()) found = {};
    }
  }
  // The release has its own status, so its outcome cannot replace the result of the look-up. It
  // runs after a failed look-up too, whenever a session was obtained.
  tStatus2 releasing;
  if (session) tStorageSessionBuilderAndBroker::releaseSession(session, releasing);
  if (guid) *guid = found;
}

}  // namespace nQWMSAI100
