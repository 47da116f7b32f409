/*
 * Gives the shared answers for readers whose objects are identified by storage class and name.
 * ownClass() supplies the storage class, which leads to the class ID and, together with the
 * object's name, to the match in a destination. Questions about simulation are always answered
 * with 0, and the destination form of the legality check falls back on the plain one.
 */
#include "qwkvra/status/store.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classReaders/softwareClassReaders.h"
#include "qwms/classes/nStorageClassStaticQueries.h"

namespace nQWMS100 {

void tStorageSessionClassReaderSoftware::getClassIDForObject(const tStorageSessionReaderWithLock&,
                                                             const tSSGUID&, tSSGUID& classID,
                                                             tStatus2& status) const {
  if (status.isFatal()) return;
  nStorageClassStaticQueries::getClassFromStorageClass(ownClass(), classID, status);
}

// Appends to the list and does not clear it, so earlier entries stay. After a failed look-up
// nothing is added.
void tStorageSessionClassReaderSoftware::getClassIDsForProperties(const tStorageSessionReaderWithLock&,
                                                                  const tPropertyBag&, tGUIDList& classIDs,
                                                                  tStatus2& status) const {
  if (status.isFatal()) return;
  tSSGUID classID;
  nStorageClassStaticQueries::getClassFromStorageClass(ownClass(), classID, status);
  if (status.isNotFatal()) classIDs.push_back(classID);
}

void tStorageSessionClassReaderSoftware::getName(const tStorageSessionReaderWithLock& view,
                                                 const tSSGUID& object, tCaseInsensitiveWString& name,
                                                 tStatus2& status) const {
  view.getName(object, name, status);
}

// The look-up is made only for its status and the class it returns is dropped. As the answer is 0
// in either case, callers learn of a failure from status alone.
std::uint32_t tStorageSessionClassReaderSoftware::checkObjectAnswerFalse(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status) {
  view.getStorageClassForObject(object, status);
  return 0;
}

std::uint32_t tStorageSessionClassReaderSoftware::isSimulated(const tStorageSessionReaderWithLock& view,
                                                              const tSSGUID& object, tStatus2& status) const {
  return checkObjectAnswerFalse(view, object, status);
}

std::uint32_t tStorageSessionClassReaderSoftware::isSimulatableInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStorageSessionReaderWithLock&,
    tStatus2& status) const {
  return checkObjectAnswerFalse(view, object, status);
}

// The destination plays no part: the object is judged within its own view, so the result equals
// that of isInIllegalState.
std::uint32_t tStorageSessionClassReaderSoftware::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStorageSessionReaderWithLock&,
    tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  return isInIllegalState(view, object, description, status);
}

// Looks in the destination for an object of the same class and name. The outputs are written only
// when one is found, and the match is appended, so the caller has to pass in an empty list and a
// null default to recognise "no match".
void tStorageSessionClassReaderSoftware::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  tCaseInsensitiveWString name;
  view.getName(object, name, status);
  if (status.isFatal()) return;
  // The separate status lets a missing object count as "no match" without an error for the caller,
  // while other fatal results are merged.
  tStatus2 own;
  tSSGUID match;
  destination.getObjectGUIDFromName(ownClass(), name, match, own);
  if (own.code == kErrorStoreObjectMissing) return;
  if (own.isFatal()) return nQWKVRF100::merge(status, own);
  matches.push_back(match);
  defaultMatch = match;
}

}  // namespace nQWMS100
