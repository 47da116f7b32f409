/*
 * Supplies class readers with shared steps built around two statuses: `description` collects what
 * is wrong with an object, while `status` carries failures of the reading itself. Many steps
 * return at once when `status` is already fatal, so callers can chain calls and test it
 * afterwards. A read whose failure has a meaning of its own goes into a local status `own`, which
 * is then merged, translated or dropped. Capability reads pass through one template that resolves
 * the host URL first. The one value kept between calls, the platform, lives in the session.
 */
#include "qwms/classReaders/readerSupport.h"

#include "qwms/classes/storedObjectKinds.h"

#include <algorithm>

#include "qwkvra/attributes/objects.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/stringTable.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tKVRAStringTablePackAccessor.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/accessors/iStorageAccessor.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/session/storageReports.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/utilities/storageNames.h"
#include "qwwpgu/stringTable.h"

namespace nQWMS100::nReaderSupport {

using nQWKVRF100::clearStatus;
using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;

// Compares the exact code, so other failures, such as a wrong value class, do not count as
// absence. `readRequired` relies on this to tell a finding about the object from a failed read.
bool isMissing(const tStatus2& status) { return status.code == kErrorAttributeMissing; }

// The first error wins: a later finding is dropped together with its items.
void putFinding(tStatus2& description, tStatusCode code, std::initializer_list<tReportItem> items) {
  if (description.isFatal()) return;
  raise(description, code, items);
}

// Replaces a missing-attribute error that a read may have left directly on the description; a
// different error stays as it is.
void putRequiredMissing(tStatus2& description, tAttributeID attribute,
                        std::initializer_list<tReportItem> leading) {
  if (description.isFatal() && !isMissing(description)) return;
  // Cleared first so that the old missing-attribute error does not compete with the one raised
  // next.
  clearStatus(description);
  raise(description, kErrorRequiredAttributeMissing, leading);
  // Added after the raise, so the caller's leading items come before the attribute in the report.
  reportAttributeID(attribute, description);
}

// The lookup's error ends here: a caller cannot tell an unknown name from a failed lookup, as both
// give the empty GUID.
tSSGUID findNamedObject(const tStorageSessionReaderWithLock& view, tStorageClass storageClass,
                        const tCaseInsensitiveWString& name) {
  tStatus2 own;
  tSSGUID object;
  view.getObjectGUIDFromName(storageClass, name, object, own);
  return own.isNotFatal() ? object : tSSGUID{};
}

// The bag is read even when the description already holds an error, so a failed read still reaches
// `status`.
bool holdsAttributeNotPermitted(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                std::span<const tAttributeID> permitted, tStatus2& description,
                                tStatus2& status) {
  if (status.isFatal()) return false;
  tPropertyBag properties;
  view.getProperties(object, properties, status);
  if (status.isFatal()) return false;
  // An earlier finding stays the reason.
  if (description.isNotFatal())
    checkOnlyAllowedAttributes(properties, {permitted.begin(), permitted.end()}, description);
  return description.isFatal();
}

// Checks the spelling first and searches for a namesake only when that passes. Pass a description
// without an error, because one already there is taken for a refusal of this name.
bool isNameRefused(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                   const tCaseInsensitiveWString& name, tUsage usage, tStatus2& description,
                   tStatus2& status) {
  nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName(
      name.view(), nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindHardware, description);
  if (description.isFatal()) {
    reportWideString(name.view(), usage, description);
    return true;
  }
  tSSGUID other;
  // A search that fails can also end here, so false means that the name is free only if `status`
  // is not fatal.
  if (!view.findOtherObjectWithSameName(object, other, status)) return false;
  putFinding(description, kErrorNameInUse, {{usage, name}});
  return true;
}

bool getHostURL(const tStorageSessionReaderWithLock& view, tURL& url, tStatus2& status) {
  if (status.isFatal()) return false;
  view.getHostURL(url, status);
  return status.isNotFatal();
}

std::uint32_t getPlatform(const tStorageSessionReaderWithLock& view, tStatus2& status) {
  tStorageSession* session = view.getSession(status);
  if (!session) return kPlatformNotYetKnown;
  std::uint32_t platform = session->getPlatform();
  // The not-yet-known value doubles as the mark of an empty cache: as long as the session holds
  // it, each call asks the primary accessor again.
  if (platform != kPlatformNotYetKnown) return platform;
  iStorageAccessor* primary = session->getPrimaryAccessor(status);
  if (!primary) return kPlatformNotYetKnown;
  platform = primary->getPlatform(status);
  session->setPlatform(platform, status);
  return platform;
}

namespace {

// `read` chooses the accessor call and `T` is the type it fills. When no host URL can be had,
// `read` is not called and `value` keeps what the caller put there.
template <class T, class Read>
void readAt(const tStorageSessionReaderWithLock& view, const tSSGUID& classID, T& value, tStatus2& status,
            const Read& read) {
  tURL url;
  // This also covers a status that is fatal on entry, since `getHostURL` then answers false.
  if (!getHostURL(view, url, status)) return;
  read(url, classID, value, status);
}

}  // namespace

// The overload, and with it the accessor function, follows from the type of the caller's variable.
// Changing that variable from unsigned to signed therefore changes which read is made.
void readCapability(const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tAttributeID attribute,
                    std::uint32_t& value, tStatus2& status) {
  readAt(view, classID, value, status,
         [&](const tURL& url, const tSSGUID& id, std::uint32_t& v, tStatus2& s) {
           tCapabilitiesAccessor::getClassU32Attribute(url, id, attribute, v, s);
         });
}
void readCapability(const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tAttributeID attribute,
                    std::int32_t& value, tStatus2& status) {
  readAt(view, classID, value, status, [&](const tURL& url, const tSSGUID& id, std::int32_t& v, tStatus2& s) {
    tCapabilitiesAccessor::getClassI32Attribute(url, id, attribute, v, s);
  });
}
void readCapability(const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tAttributeID attribute,
                    tSSGUID& value, tStatus2& status) {
  readAt(view, classID, value, status, [&](const tURL& url, const tSSGUID& id, tSSGUID& v, tStatus2& s) {
    tCapabilitiesAccessor::getClassGUIDAttribute(url, id, attribute, v, s);
  });
}
void readCapability(const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tAttributeID attribute,
                    tCaseInsensitiveWString& value, tStatus2& status) {
  readAt(view, classID, value, status,
         [&](const tURL& url, const tSSGUID& id, tCaseInsensitiveWString& v, tStatus2& s) {
           tCapabilitiesAccessor::getClassStringAttribute(url, id, attribute, v, s);
         });
}
void readCapability(const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tAttributeID attribute,
                    std::vector<tCaseInsensitiveWString>& value, tStatus2& status) {
  readAt(view, classID, value, status,
         [&](const tURL& url, const tSSGUID& id, std::vector<tCaseInsensitiveWString>& v, tStatus2& s) {
           tCapabilitiesAccessor::getClassStringVtrAttribute(url, id, attribute, v, s);
         });
}
void readCapability(const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tAttributeID attribute,
                    std::vector<std::int32_t>& value, tStatus2& status) {
  readAt(view, classID, value, status,
         [&](const tURL& url, const tSSGUID& id, std::vector<std::int32_t>& v, tStatus2& s) {
           tCapabilitiesAccessor::getClassI32VtrAttribute(url, id, attribute, v, s);
         });
}
// Booleans travel as `std::uint32_t` elements, which the type alone would not tell from numbers,
// so this read has a name of its own.
void readBoolVectorCapability(const tStorageSessionReaderWithLock& view, const tSSGUID& classID,
                              tAttributeID attribute, std::vector<std::uint32_t>& value, tStatus2& status) {
  readAt(view, classID, value, status,
         [&](const tURL& url, const tSSGUID& id, std::vector<std::uint32_t>& v, tStatus2& s) {
           tCapabilitiesAccessor::getClassBoolVtrAttribute(url, id, attribute, v, s);
         });
}

// Tries the signed read first and falls back to the unsigned one only on a wrong-class error. That
// error stays in `own`, so a successful fallback leaves no trace of it in `status`.
std::int32_t readSignedOrUnsigned(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                  tAttributeID attribute, tStatus2& status) {
  if (status.isFatal()) return 0;
  tStatus2 own;
  const std::int32_t value = view.getAttributeI32(object, attribute, own);
  // Every other outcome is final, including a missing attribute, which is merged for the caller to
  // see.
  if (own.code != kErrorWrongClass) {
    merge(status, own);
    return value;
  }
  // The bits are kept, not the range: an unsigned 5 stays 5, but 4294967295 comes back as -1.
  return static_cast<std::int32_t>(view.getAttributeU32(object, attribute, status));
}

std::int32_t readChannelType(const tStorageSessionReaderWithLock& view, const tSSGUID& channel,
                             tStatus2& status) {
  return readSignedOrUnsigned(view, channel, kAttrChannelType, status);
}

void getCustomScaleName(const tStorageSessionReaderWithLock& view, const tSSGUID& channel,
                        tCaseInsensitiveWString& name, tStatus2& status) {
  // Cleared before anything can fail, so a name left from an earlier call never survives.
  name.clear();
  nStorageSessionChannel::getStringAttributeSelectedByType(view, channel, name, status);
}

// One `own` runs through the three calls and is tested at the end. With no status parameter, a
// failure shows only as 0.
std::uint32_t isIVISimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object) {
  tStatus2 own;
  const tStorageClass storageClass = view.getStorageClassForObject(object, own);
  tAttributeID attribute = 0;
  if (!nStorageClassStaticQueries::getStorageClassIVISimulationAttributeID(storageClass, attribute, own))
    return 0;
  const std::uint32_t value = view.getAttributeU32(object, attribute, own);
  return own.isNotFatal() && value != 0 ? 1 : 0;
}

// A failed class lookup goes to `status`, but a failed read of the setting does not.
std::uint32_t isPresent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return 0;
  const tStorageClass storageClass = view.getStorageClassForObject(object, status);
  tAttributeID attribute = 0;
  // A class without such a setting has objects that count as present.
  if (!nStorageClassStaticQueries::getStorageClassNotPresentAttributeID(storageClass, attribute, status))
    return 1;
  tStatus2 own;
  const std::uint32_t notPresent = view.getAttributeU32(object, attribute, own);
  // The condition groups as (readable and non-zero) ? 0 : 1, so a setting of 1 gives 0, while 0 or
  // an unreadable setting gives 1.
  return own.isNotFatal() && notPresent != 0 ? 0 : 1;
}

// Asks every object of each class for its parent, so the cost grows with the number of stored
// objects, not of children. Existing entries of `children` are kept and not checked for
// duplicates.
void appendChildrenByParent(const tStorageSessionReaderWithLock& view, const tSSGUID& parent,
                            std::initializer_list<tStorageClass> classes, tGUIDList& children,
                            tStatus2& status) {
  for (tStorageClass storageClass : classes) {
    if (status.isFatal()) return;
    tGUIDList candidates;
    view.appendObjectsForStorageClass(storageClass, candidates, status);
    const iStorageSessionClassReader* reader = getClassReaderForStorageClass(storageClass, status);
    for (const tSSGUID& candidate : candidates) {
      // A fresh status per candidate, so one object whose parent cannot be found is passed over
      // without ending the walk.
      tStatus2 own;
      tSSGUID candidateParent;
      reader->getParent(view, candidate, candidateParent, own);
      // With a null `parent`, this matches candidates whose reader gives the null GUID without an
      // error.
      if (own.isNotFatal() && candidateParent == parent) children.push_back(candidate);
    }
  }
}

// `relatives` runs once per object of the class with an empty list and a clean status. As
// `affected` is a set, calls for several kinds of relatives can share it.
void appendAffectedByRelatives(
    const tStorageSessionReaderWithLock& view, tStorageClass ownClass, const tGUIDSet& changed,
    tGUIDSet& affected,
    const std::function<void(const tSSGUID& object, tGUIDList& relatives, tStatus2& status)>& relatives,
    tStatus2& status) {
  if (status.isFatal() || changed.empty()) return;
  tGUIDList objects;
  view.appendObjectsForStorageClass(ownClass, objects, status);
  for (const tSSGUID& object : objects) {
    if (status.isFatal()) return;
    tStatus2 own;
    tGUIDList found;
    relatives(object, found, own);
    // A failed query drops the object even if `relatives` had already found some entries.
    if (own.isFatal()) continue;
    if (std::any_of(found.begin(), found.end(), [&](const tSSGUID& id) { return changed.count(id) != 0; }))
      affected.insert(object);
  }
}

void lookupAttributeTypeForID(tAttributeID attribute, tStorageClass storageClass, std::uint32_t& group,
                              std::uint32_t& type, tStatus2& status) {
  // Set before the status check, so the caller gets a defined type on every path. `group` is
  // written only on a match.
  type = kAttributeTypeNone;
  if (status.isFatal()) return;
  std::vector<std::uint32_t> groups;
  nStorageClassStaticQueries::appendAttributeGroupsForStorageClass(storageClass, groups, status);
  // The function is fetched by name as an untyped pointer, so the type in the cast must agree with
  // the function's real signature.
  auto* lookUp = reinterpret_cast<nQWWPGU100::tGetAttributeTypeForID>(
      nQWKVRF100::nQWMARLET_1_0::tKVRAStringTablePackAccessor::getFunction("getAttributeTypeForID", status));
  if (!lookUp || status.isFatal()) return;
  // This start value is what gets raised when the storage class has no groups at all.
  std::int32_t last = kErrorAttributeNotInGroup;
  for (std::uint32_t candidate : groups) {
    std::int32_t code = 0;
    const std::uint32_t found = lookUp(attribute, candidate, &code);
    // Success is judged by the code, not by the returned type; zero and positive codes both count.
    if (code >= 0) {
      group = candidate;
      type = found;
      return;
    }
    // Only the last failure survives: if the first of two groups fails with another error and the
    // second with not-in-group, not-in-group is raised.
    last = code;
  }
  raise(status, last);
}

// Goes on after the first unknown attribute. Later ones add nothing to the description, but a
// failing lookup among them still reaches `status`.
void checkKnownAttributes(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                          tStorageClass storageClass, tStatus2& description, tStatus2& status) {
  if (status.isFatal()) return;
  tPropertyBag properties;
  view.getProperties(object, properties, status);
  for (const auto& entry : properties) {
    if (status.isFatal()) return;
    // Works on a copy, so that a not-in-group error can become a finding without making `status`
    // fatal and ending the loop.
    tStatus2 own = status;
    std::uint32_t group = 0, type = 0;
    lookupAttributeTypeForID(entry.first, storageClass, group, type, own);
    if (own.code == kErrorAttributeNotInGroup)
      putFinding(description, kErrorAttributeNotPermitted, {{kUsageAttribute, tPropertyID{entry.first}}});
    else
      merge(status, own);
  }
}

}  // namespace nQWMS100::nReaderSupport
