/*
 * Keeps the two back ends of a session, their locks and its two caches in step. An empty place
 * holds the null accessor rather than a null pointer, so the locking code calls through both
 * places without testing them. Taking a read or write lock ends in invalidateCachesIfChanged(),
 * which empties the caches when a store's change number differs from the recorded one;
 * recordChangeNumbers() moves the record without emptying them. Clean-up steps use a status of
 * their own, merged afterwards or dropped, so that an earlier error does not stop them.
 */
#include "qwms/session/tStorageSession.h"

#include <atomic>

#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwmarlet/raise.h"
#include "qwms/session/tLivePointers.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

// Read once for each session built, so a new maker affects later sessions only; existing ones keep
// their caches.
std::atomic<iStorageSessionCacheMaker*> gCacheMaker{nullptr};

/// Every session between its construction and its destruction.
using tLiveSessions = tLivePointers<iStorageSession>;

// Null when the accessor is of another kind, which callers take as "nothing to ask here".
const iConfigurationStoreAccessor* asConfigurationStore(const iStorageAccessor* accessor) {
  return dynamic_cast<const iConfigurationStoreAccessor*>(accessor);
}

}  // namespace

[[gnu::section(".text.startup")]] void setStorageSessionCacheMaker(iStorageSessionCacheMaker* maker) {
  gCacheMaker.store(maker);
}

// The null accessor's locks are created on a scratch status, so they are requested even when the
// caller's status holds an error; the caches are then left out.
tStorageSession::tStorageSession(tStatus2& status) : _nullAccessor(getNullStorageAccessor()) {
  tLiveSessions::instance().enrol(this, status);
  _primary.accessor = _secondary.accessor = &_nullAccessor;
  tStatus2 own;
  _primary.lock = _secondary.lock = _nullAccessor.createLock(own);
  _makeCaches(status);
}

// The recorded change numbers are not copied. With the source at 7 the copy starts at 0, so its
// first lock acquisition sees 7, clears the still empty caches and records 7.
tStorageSession::tStorageSession(const tStorageSession& source, tStatus2& status)
    : _nullAccessor(getNullStorageAccessor()) {
  tLiveSessions::instance().enrol(this, status);
  _primary.accessor = source._primary.accessor;
  _primary.url = source._primary.url;
  _secondary.accessor = source._secondary.accessor;
  _secondary.url = source._secondary.url;
  _systemStorage = source._systemStorage;
  _platform.store(source._platform.load());
  tStatus2 own;
  _primary.lock = _secondary.lock = _nullAccessor.createLock(own);
  if (status.isFatal()) return;
  _primary.lock = _primary.accessor->createLock(status);
  _secondary.lock = _secondary.accessor->createLock(status);
  _makeCaches(status);
}

tStorageSession::~tStorageSession() {
  // Withdrawn first, so that isLive() already answers false while the rest is torn down.
  tLiveSessions::instance().withdraw(this);
  tStatus2 primary, secondary;
  if (_primary.lock) _primary.accessor->releaseLock(_primary.lock, primary);
  if (_secondary.lock) _secondary.accessor->releaseLock(_secondary.lock, secondary);
  // Reset by hand so that the caches, which were made with a reference to this session, end while
  // its other members still exist.
  _specifications.reset();
  _propertyBags.reset();
}

bool tStorageSession::isLive(const iStorageSession* session) {
  return tLiveSessions::instance().contains(session);
}

void tStorageSession::_makeCaches(tStatus2& status) {
  if (status.isFatal()) return;
  // Loaded once into a local, so the null test and both calls use the same maker even if another
  // thread replaces it meanwhile.
  iStorageSessionCacheMaker* maker = gCacheMaker.load();
  if (!maker) return;
  _propertyBags = maker->makePropertyBagCache(*this, status);
  _specifications = maker->makeSpecificationCache(*this, status);
}

// These four getters leave the status unread and return the accessor even when it holds an error.
iStorageAccessor* tStorageSession::getPrimaryAccessor(tStatus2&) { return _primary.accessor; }
const iStorageAccessor* tStorageSession::getPrimaryAccessor(tStatus2&) const { return _primary.accessor; }
iStorageAccessor* tStorageSession::getSecondaryAccessor(tStatus2&) { return _secondary.accessor; }
const iStorageAccessor* tStorageSession::getSecondaryAccessor(tStatus2&) const { return _secondary.accessor; }

void tStorageSession::markAsSystemStorage(tStatus2& status) {
  if (status.isNotFatal()) _systemStorage = 1;
}

void tStorageSession::setPlatform(std::uint32_t platform, tStatus2& status) {
  if (status.isNotFatal()) _platform.store(platform);
}

// Takes no lock: both callers already hold _changeCheck, which is not recursive.
void tStorageSession::_clearCaches(tStatus2& status) {
  if (_propertyBags) _propertyBags->clearCaches(status);
  if (_specifications) _specifications->clearCaches(status);
}

// Only the clearing runs under the mutex; the place itself changes outside it, so no other thread
// may use the session during the call. The recorded change number is kept, but the caches are
// emptied here even if the new store happens to have the same number.
void tStorageSession::_install(tPlace& place, iStorageAccessor* accessor, const tURL& url, tStatus2& status) {
  if (status.isFatal()) return;
  {
    std::lock_guard hold(_changeCheck);
    _clearCaches(status);
  }
  tStatus2 releasing;
  // The lock goes back to the accessor that made it, so this must come before place.accessor is
  // overwritten.
  if (place.lock) place.accessor->releaseLock(place.lock, releasing);
  merge(status, releasing);
  if (accessor) {
    place.accessor = accessor;
    place.url = url;
  } else {
    place.accessor = &_nullAccessor;
    place.url = tURL();
  }
  place.lock = place.accessor->createLock(status);
}

void tStorageSession::setPrimaryAccessor(iStorageAccessor* accessor, const tURL& url, tStatus2& status) {
  _install(_primary, accessor, url, status);
}

void tStorageSession::setSecondaryAccessor(iStorageAccessor* accessor, const tURL& url, tStatus2& status) {
  _install(_secondary, accessor, url, status);
}

void tStorageSession::acquireReadLock(tStatus2& status) {
  if (status.isFatal()) return;
  _primary.lock->acquireRead(status);
  if (status.isFatal()) return;
  _secondary.lock->acquireRead(status);
  if (status.isFatal()) {
    // The rollback has its own status, so the caller sees why the secondary lock failed.
    tStatus2 releasing;
    _primary.lock->releaseRead(releasing);
    return;
  }
  // Checked only once both locks are held, so the caches are compared with the stores as this
  // reader will find them.
  invalidateCachesIfChanged(status);
  if (status.isFatal()) {
    tStatus2 primary, secondary;
    _primary.lock->releaseRead(primary);
    _secondary.lock->releaseRead(secondary);
  }
}

void tStorageSession::releaseReadLock(tStatus2& status) {
  // Separate statuses let the secondary lock be released even when releasing the primary one
  // fails.
  tStatus2 primary, secondary;
  _primary.lock->releaseRead(primary);
  _secondary.lock->releaseRead(secondary);
  merge(status, primary);
  merge(status, secondary);
}

// The secondary store is not locked here, though the check still reads its change number. The
// caller holds the intent only if the status comes back without an error.
void tStorageSession::acquireWriteLock(tStatus2& status) {
  if (status.isFatal()) return;
  _primary.lock->acquireWriteIntent(status);
  if (status.isFatal()) return;
  invalidateCachesIfChanged(status);
  if (status.isFatal()) {
    tStatus2 releasing;
    _primary.lock->releaseWriteIntent(releasing);
  }
}

void tStorageSession::invalidateCachesIfChanged(tStatus2& status) {
  if (status.isFatal()) return;
  // Threads that share the session check and clear as one step: a late clear must not free what another
  // reader has just cached for the current number.
  std::lock_guard hold(_changeCheck);
  const std::uint64_t primary = _primary.accessor->getLastChangeNumber(status);
  const bool hasSecondary = hasSecondaryAccessor();
  const std::uint64_t secondary = hasSecondary ? _secondary.accessor->getLastChangeNumber(status) : 0;
  if (status.isFatal()) return;
  // Any difference counts, a lower number too. Recorded 4 and 9 against 5 and 9 clears both
  // caches; the next call finds 5 and 9 recorded and returns early.
  const bool moved =
      primary != _primary.lastChangeNumber || (hasSecondary && secondary != _secondary.lastChangeNumber);
  if (!moved) return;
  _clearCaches(status);
  if (status.isFatal()) return;
  // Recorded only after the clearing succeeded; after a failure the old numbers remain and the
  // next check tries again.
  _primary.lastChangeNumber = primary;
  if (hasSecondary) _secondary.lastChangeNumber = secondary;
}

std::uint64_t tStorageSession::getRecordedChangeNumber() const {
  std::lock_guard hold(_changeCheck);
  return _primary.lastChangeNumber;
}

// Clears nothing: if a save moves the primary store from 5 to 6 and records 6, the next check
// finds no difference and the caches stay.
void tStorageSession::recordChangeNumbers(std::uint64_t primary, std::uint64_t secondary) {
  std::lock_guard hold(_changeCheck);
  _primary.lastChangeNumber = primary;
  _secondary.lastChangeNumber = secondary;
}

void tStorageSession::discardCachedChanges() {
  // One status for each cache, so a failure in the first does not keep the second from discarding.
  tStatus2 bags, specifications;
  if (_propertyBags) _propertyBags->discardChanges(bags);
  if (_specifications) _specifications->discardChanges(specifications);
}

void tStorageSession::getHostURL(tURL& url, tStatus2& status) const {
  if (status.isFatal()) return;
  url = hasSecondaryAccessor() ? _secondary.url : _primary.url;
  (hasSecondaryAccessor() ? _secondary.url : _primary.url).getStatus(status);
}

std::uint32_t tStorageSession::isZYSGlobalSystemStorage(tStatus2& status) const {
  if (status.isFatal()) return 0;
  // The mark is tested before the pair, so a marked session with a secondary store answers 1
  // without an error.
  if (_systemStorage) return 1;
  if (hasSecondaryAccessor()) {
    raise(status, kErrorStoreOperationUnsupported);
    return 0;
  }
  if (isNullStorageAccessor(_primary.accessor)) return 0;
  const bool isStore = _primary.url.getBackingStoreType(status) == tURL::kConfigurationStore;
  return isStore && status.isNotFatal() ? 1 : 0;
}

void tStorageSession::getZYSHostname(std::u16string& host, tStatus2& status) const {
  if (status.isFatal()) return;
  // The cast only takes off the const that asConfigurationStore() adds.
  auto* store = const_cast<iConfigurationStoreAccessor*>(asConfigurationStore(_primary.accessor));
  if (!store) return raise(status, kErrorConfigurationStoreMissing);
  store->getHostname(host, status);
}

void tStorageSession::translateGUIBlobIDToObjectID(const tSSGUID& blob, tSSGUID& object,
                                                   tStatus2& status) const {
  if (status.isFatal()) return;
  if (auto* store = const_cast<iConfigurationStoreAccessor*>(asConfigurationStore(_primary.accessor)))
    store->translateGUIBlobIDToObjectID(blob, object, status);
  // A non-null GUID that the caller passed in and the primary left alone counts as an answer:
  // neither the secondary store nor the fallback below is then used.
  if (object.isNull())
    if (auto* store = const_cast<iConfigurationStoreAccessor*>(asConfigurationStore(_secondary.accessor)))
      store->translateGUIBlobIDToObjectID(blob, object, status);
  // Requires code 0 exactly, so a code that is not an error also prevents the fallback.
  if (status.code == 0 && object.isNull() && !blob.isNull()) object = blob;
}

void tStorageSession::getGUIBlobID(tStorageClass storageClass, const tCaseInsensitiveWString& name,
                                   tSSGUID& blob, tStatus2& status) const {
  if (status.isFatal()) return;
  // Cleared so that a value left by the caller cannot pass for the primary's answer and skip the
  // secondary.
  blob = {};
  if (auto* store = const_cast<iConfigurationStoreAccessor*>(asConfigurationStore(_primary.accessor)))
    store->getGUIBlobID(storageClass, name, blob, status);
  if (blob.isNull())
    if (auto* store = const_cast<iConfigurationStoreAccessor*>(asConfigurationStore(_secondary.accessor)))
      store->getGUIBlobID(storageClass, name, blob, status);
}

}  // namespace nQWMS100
