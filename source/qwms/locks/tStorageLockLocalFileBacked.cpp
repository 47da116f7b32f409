/*
 * Locks a store of this machine through bytes in two files and keeps the thread record in step
 * with them. Each acquire goes through tLockHolders::acquire, which checks the calling thread,
 * runs the wait given here, and runs the second function to undo it if the hold cannot be
 * recorded. Reads are counted per object, while the write intent and the exclusive lock go
 * straight to their handles.
 */
#include "qwms/locks/tStorageLockLocalFileBacked.h"

namespace nQWMS100 {

namespace {

/// The lock-file path of `name`, with the lock folder made.
std::string preparePath(const std::string& name, std::uint32_t kind, tStatus2& status) {
  std::string path, folder;
  nFileLockUtilities::getLockFilePath(name, kind, path, status);
  nFileLockUtilities::getLockFolderPath(nFileLockUtilities::kProductFolder, folder, status);
  nFileLockUtilities::createLockFolder(folder, status);
  return path;
}

}  // namespace

tReaderWriterLockCrossProcessFileBacked::tReaderWriterLockCrossProcessFileBacked(const std::string& name,
                                                                                 tStatus2& status)
    : _path(preparePath(name, nFileLockUtilities::kReaderWriterLockFile, status)) {
  _shared.open(_path, tFileLock::kShared, status);
  _exclusive.open(_path, tFileLock::kExclusive, status);
}

tReaderWriterLockCrossProcessFileBacked::~tReaderWriterLockCrossProcessFileBacked() {
  // The shared handle closes first, so that the last one can tell whether another still has the file.
  _shared.closeAndRemove();
  _exclusive.closeAndRemove();
}

tWriteLockCrossProcessFileBacked::tWriteLockCrossProcessFileBacked(const std::string& name, tStatus2& status)
    : _path(preparePath(name, nFileLockUtilities::kWriteIntentLockFile, status)) {
  _lock.open(_path, tFileLock::kExclusive, status);
}

tWriteLockCrossProcessFileBacked::~tWriteLockCrossProcessFileBacked() { _lock.closeAndRemove(); }

tStorageLockLocalFileBacked::tStorageLockLocalFileBacked(const std::string& name, tStatus2& status)
    : _writeIntent(name, status), _readerWriter(name, status), _holders(tLockHolders::forStore(name)) {}

// Runs before the members are destroyed, so the records go while the handles are still open.
tStorageLockLocalFileBacked::~tStorageLockLocalFileBacked() { _holders->forget(this); }

using tKind = tLockHolders::tKind;

void tStorageLockLocalFileBacked::acquireRead(tStatus2& status) {
  _holders->acquire(
      tKind::kRead, this, status,
      [&](tStatus2& s) {
        std::lock_guard hold(_reading);
        // Reads 0 to 1 lock the byte, and 1 to 2 just count. The mutex stays held during the first
        // wait, so a second reader cannot count itself in before the byte is locked.
        if (_reads == 0) _readerWriter.shared().lock(s);
        if (s.isNotFatal()) ++_reads;
      },
      [&](tStatus2& s) { _releaseOneRead(s); });
}

void tStorageLockLocalFileBacked::releaseRead(tStatus2& status) {
  // The record goes first, so a failing unlock leaves no hold listed.
  if (status.isNotFatal()) _holders->released(tKind::kRead, this);
  _releaseOneRead(status);
}

void tStorageLockLocalFileBacked::_releaseOneRead(tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_reading);
  // With no read counted, the unlock is still tried, so the system's refusal reaches the caller
  // and the count does not wrap below zero.
  if (_reads == 0) return _readerWriter.shared().unlock(status);
  if (--_reads == 0) _readerWriter.shared().unlock(status);
}

void tStorageLockLocalFileBacked::acquireWriteIntent(tStatus2& status) {
  _holders->acquire(
      tKind::kWriteIntent, this, status, [&](tStatus2& s) { _writeIntent.lock().lock(s); },
      [&](tStatus2& s) { _writeIntent.lock().unlock(s); });
}

void tStorageLockLocalFileBacked::releaseWriteIntent(tStatus2& status) {
  if (status.isNotFatal()) _holders->released(tKind::kWriteIntent, this);
  _writeIntent.lock().unlock(status);
}

void tStorageLockLocalFileBacked::acquireWrite(tStatus2& status) {
  // This is a second handle on the file that readers lock, so it also waits for reads taken
  // through this same object by other threads.
  _holders->acquire(
      tKind::kExclusive, this, status, [&](tStatus2& s) { _readerWriter.exclusive().lock(s); },
      [&](tStatus2& s) { _readerWriter.exclusive().unlock(s); });
}

void tStorageLockLocalFileBacked::releaseWrite(tStatus2& status) {
  if (status.isNotFatal()) _holders->released(tKind::kExclusive, this);
  _readerWriter.exclusive().unlock(status);
}

}  // namespace nQWMS100
