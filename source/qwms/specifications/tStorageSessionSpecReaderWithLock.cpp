/*
 * Looks up stored tasks, channels and scales in a session, and edits them in a private copy of
 * that session. Reads and edits go through `_accessor`, which fetches the specification cache of
 * whichever session `_session` points at; the writer redirects the inherited reads simply by
 * moving that pointer. Edits stay in the private session's cache until `save` hands them to the
 * primary back end and commits it. The base class must never release a lock it did not take, so
 * `_locked` and `_holdsIntent` record what was really acquired.
 */
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"

#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwmarlet/raise.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/specifications/tSpecificationAccessor.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

// A null session fails here too, since `dynamic_cast` of a null pointer yields null.
tStorageSession* asStorageSession(iStorageSession* session, tStatus2& status) {
  auto* storage = dynamic_cast<tStorageSession*>(session);
  if (!storage) raise(status, kErrorConfigurationStoreMissing);
  return storage;
}

}  // namespace

tStorageSessionSpecReaderWithLock::tStorageSessionSpecReaderWithLock(iStorageSession* session,
                                                                     tStatus2& status) {
  if (status.isFatal()) return;
  _session = asStorageSession(session, status);
  if (!_session) return;
  _session->acquireReadLock(status);
  // Stays false when the lock was refused, so the destructor does not give back a lock that was
  // never held.
  _locked = status.isNotFatal();
}

// The writer starts here: `_session` is set but `_locked` stays false, which makes later releases
// in `_reseat` and the destructor no-ops.
tStorageSessionSpecReaderWithLock::tStorageSessionSpecReaderWithLock(iStorageSession* session, tUnlocked,
                                                                     tStatus2& status) {
  if (status.isFatal()) return;
  _session = asStorageSession(session, status);
}

tStorageSessionSpecReaderWithLock::~tStorageSessionSpecReaderWithLock() {
  // A destructor has no caller to report to, so a failed release ends in this local status.
  tStatus2 releasing;
  if (_session && _locked) _session->releaseReadLock(releasing);
}

// Does not take ownership of `session`; the caller must keep it alive for as long as the reader
// may use it. With an error already in `status` the old session and its lock are kept.
void tStorageSessionSpecReaderWithLock::_reseat(tStorageSession* session, tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 releasing;
  if (_session && _locked) _session->releaseReadLock(releasing);
  _locked = false;
  _session = session;
}

tSpecificationAccessor* tStorageSessionSpecReaderWithLock::_accessor(tStatus2& status) const {
  if (!_session) {
    // An earlier error is kept rather than replaced by the missing-session one.
    if (status.isNotFatal()) raise(status, kErrorMissingObject);
    return nullptr;
  }
  return getSpecificationAccessor(*_session, status);
}

// Runs one lookup against a status of its own, so that "no such object" can be told apart from
// real failures. For example, a lookup of an unknown name leaves kErrorStoreObjectMissing in
// `local`: the result is 0 and `status` is untouched. Any other error also gives 0 but is merged
// into `status`, so a caller must check `status` before reading 0 as "not found".
template <class T, class Get>
std::uint32_t tStorageSessionSpecReaderWithLock::_get(T& specification, tStatus2& status, Get&& get) {
  if (status.isFatal()) return 0;
  tStatus2 local;
  tSpecificationAccessor* accessor = _accessor(local);
  if (accessor) get(*accessor, specification, local);
  if (local.isNotFatal()) return 1;
  if (local.code != kErrorStoreObjectMissing) merge(status, local);
  return 0;
}

std::uint32_t tStorageSessionSpecReaderWithLock::getTaskSpecification(const tCaseInsensitiveWString& name,
                                                                      tChannelTaskSpecification& task,
                                                                      tStatus2& status) {
  return _get(task, status, [&](tSpecificationAccessor& accessor, auto& out, tStatus2& local) {
    accessor.getTaskSpecification(name, out, local);
  });
}

std::uint32_t tStorageSessionSpecReaderWithLock::getChannelSpecification(const tCaseInsensitiveWString& name,
                                                                         tChannelSpecification& channel,
                                                                         tStatus2& status) {
  return _get(channel, status, [&](tSpecificationAccessor& accessor, auto& out, tStatus2& local) {
    accessor.getChannelSpecification(name, out, local);
  });
}

std::uint32_t tStorageSessionSpecReaderWithLock::getChannelSpecification(const tCaseInsensitiveWString& task,
                                                                         const tCaseInsensitiveWString& name,
                                                                         tChannelSpecification& channel,
                                                                         tStatus2& status) {
  if (status.isFatal()) return 0;
  tCaseInsensitiveWString qualified;
  // Task "T1" and channel "ai0" are looked up as "T1/ai0". If joining fails, the overload called
  // next sees the error and returns 0.
  joinPrefixWithSlash(task, name, qualified, status);
  return getChannelSpecification(qualified, channel, status);
}

std::uint32_t tStorageSessionSpecReaderWithLock::getScaleSpecification(const tCaseInsensitiveWString& name,
                                                                       tScaleSpecification& scale,
                                                                       tStatus2& status) {
  return _get(scale, status, [&](tSpecificationAccessor& accessor, auto& out, tStatus2& local) {
    accessor.getScaleSpecification(name, out, local);
  });
}

// Works on the caller's status directly, unlike the single lookups, so every error raised on the
// way reaches the caller.
void tStorageSessionSpecReaderWithLock::appendAllChannelSpecifications(
    std::vector<tChannelSpecification>& channels, tStatus2& status) {
  if (status.isFatal()) return;
  if (tSpecificationAccessor* accessor = _accessor(status))
    accessor->appendAllChannelSpecifications(channels, status);
}

void tStorageSessionSpecReaderWithLock::appendLocalChannelNames(const tCaseInsensitiveWString& task,
                                                                tNameList& names, tStatus2& status) {
  if (status.isFatal()) return;
  if (tSpecificationAccessor* accessor = _accessor(status))
    accessor->appendLocalChannelNames(task, names, status);
}

// ---- the writer

tStorageSessionSpecWriterWithLock::tStorageSessionSpecWriterWithLock(iStorageSession* session,
                                                                     tStatus2& status)
    : tStorageSessionSpecReaderWithLock(session, tUnlocked{}, status) {
  if (status.isFatal()) return;
  // The copy is built from the caller's session, to which `_session` still points until `_reseat`
  // below.
  _private = std::make_unique<tStorageSession>(*_session, status);
  _private->acquireWriteLock(status);
  if (status.isFatal()) return;
  // Set only once the intent is held; the destructor relies on it to decide whether to release.
  _holdsIntent = true;
  // The writer's reads see its own unsaved edits.
  _reseat(_private.get(), status);
}

tStorageSessionSpecWriterWithLock::~tStorageSessionSpecWriterWithLock() {
  // `_private` is destroyed before the base destructor runs, so the base must not be left with a
  // pointer to it.
  _session = nullptr;
  if (!_private) return;
  _private->discardCachedChanges();
  tStatus2 releasing;
  // The lock is reached through `_private`, so this has to happen while the copy still exists, and
  // after its edits are dropped.
  if (_holdsIntent) _private->getPrimaryLock()->releaseWriteIntent(releasing);
}

void tStorageSessionSpecWriterWithLock::setTaskSpecification(const tChannelTaskSpecification& task,
                                                             tStatus2& status) {
  if (status.isFatal()) return;
  // A specification that carries an error of its own is not stored: the merged error turns the
  // accessor's call into a no-op.
  merge(status, task.getStatus());
  if (tSpecificationAccessor* accessor = _accessor(status))
    accessor->setTaskSpecification(task.getNameRef(status), task, status);
}

void tStorageSessionSpecWriterWithLock::setChannelSpecification(const tChannelSpecification& channel,
                                                                tStatus2& status) {
  if (status.isFatal()) return;
  merge(status, channel.getStatus());
  tCaseInsensitiveWString key;
  // The key comes from the channel itself, so a task's own channel replaces the task-qualified
  // entry and not a global one of the same name.
  tSpecificationAccessor::channelKey(channel, key, status);
  if (tSpecificationAccessor* accessor = _accessor(status))
    accessor->setChannelSpecification(key, channel, status);
}

void tStorageSessionSpecWriterWithLock::setScaleSpecification(const tScaleSpecification& scale,
                                                              tStatus2& status) {
  if (status.isFatal()) return;
  merge(status, scale.getStatus());
  if (tSpecificationAccessor* accessor = _accessor(status))
    accessor->setScaleSpecification(scale.getNameRef(status), scale, status);
}

void tStorageSessionSpecWriterWithLock::addTask(const tChannelTaskSpecification& task, tStatus2& status) {
  if (status.isFatal()) return;
  if (tSpecificationAccessor* accessor = _accessor(status)) accessor->addTask(task, status);
}

void tStorageSessionSpecWriterWithLock::addChannel(const tChannelSpecification& channel, tStatus2& status) {
  if (status.isFatal()) return;
  if (tSpecificationAccessor* accessor = _accessor(status)) accessor->addChannel(channel, status);
}

void tStorageSessionSpecWriterWithLock::addScale(const tScaleSpecification& scale, tStatus2& status) {
  if (status.isFatal()) return;
  if (tSpecificationAccessor* accessor = _accessor(status)) accessor->addScale(scale, status);
}

void tStorageSessionSpecWriterWithLock::deleteTask(const tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  if (tSpecificationAccessor* accessor = _accessor(status)) accessor->deleteTask(name, status);
}

void tStorageSessionSpecWriterWithLock::deleteChannel(const tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  if (tSpecificationAccessor* accessor = _accessor(status)) accessor->deleteChannel(name, status);
}

void tStorageSessionSpecWriterWithLock::deleteChannel(const tCaseInsensitiveWString& task,
                                                      const tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString qualified;
  // Only the qualified key is deleted; a global channel with the same short name is left alone.
  joinPrefixWithSlash(task, name, qualified, status);
  deleteChannel(qualified, status);
}

void tStorageSessionSpecWriterWithLock::deleteScale(const tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  if (tSpecificationAccessor* accessor = _accessor(status)) accessor->deleteScale(name, status);
}

// The write intent held since construction is not given up here, so a writer can go on editing and
// save again. The exclusive lock is taken only for the duration of this call.
void tStorageSessionSpecWriterWithLock::save(tStatus2& status) {
  if (status.isFatal()) return;
  tSpecificationAccessor* accessor = _accessor(status);
  if (!accessor || !_private) return;
  // The lock's outcome is tracked apart from `status`, so that a failed commit does not hide that
  // the lock is held and must be released.
  tStatus2 locking = status;
  _private->getPrimaryLock()->acquireWrite(locking);
  // When the lock was refused, this error makes `commitChanges` do nothing and skips the store's
  // commit.
  merge(status, locking);
  accessor->commitChanges(status);
  // `commitChanges` only hands the edits to the back end; they become lasting with
  // `primary->commit`.
  if (status.isNotFatal()) {
    iStorageAccessor* primary = _private->getPrimaryAccessor(status);
    primary->commit(status);
    if (status.isFatal()) {
      // What the back end kept of the handed-over changes goes, and the copy reads the store again.
      tStatus2 reverting, clearing;
      // Cleanup errors go into their own statuses, so the caller sees the commit error that caused
      // them.
      primary->revert(reverting);
      for (iStorageSessionCache* cache : {_private->getPropertyBagCache(), _private->getSpecificationCache()})
        if (cache) cache->clearCaches(clearing);
    } else {
      // The store moved on: what the private copy cached from before is stale.
      _private->invalidateCachesIfChanged(status);
    }
  }
  // Reached on success and failure alike, and only after the commit or the back end's revert, so
  // the exclusive lock covers both.
  if (locking.isNotFatal()) {
    tStatus2 releasing;
    _private->getPrimaryLock()->releaseWrite(releasing);
    merge(locking, releasing);
  }
  merge(status, locking);
  // A fresh status is needed because `revert` would do nothing when given one that already holds
  // the error.
  if (status.isFatal()) {
    tStatus2 reverting;
    accessor->revert(reverting);
  }
}

// Drops the edits made since the last save but keeps the write intent, so the writer stays usable.
void tStorageSessionSpecWriterWithLock::revert(tStatus2& status) {
  if (status.isFatal()) return;
  if (tSpecificationAccessor* accessor = _accessor(status)) accessor->revert(status);
}

}  // namespace nQWMS100
