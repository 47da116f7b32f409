#pragma once

/// The cross-process lock of a configuration store of this machine, over two lock files named after the
/// store's GUID text: readers hold the reader/writer lock file shared; a writer holds the write-intent
/// lock file for its life and the reader/writer lock file exclusively while it saves. Two lock objects
/// in one process contend as two processes do, so an object that holds the read lock must not ask it for
/// the exclusive lock; a thread that would wait so on a lock it holds itself is refused (tLockHolders),
/// whichever lock object of the store it holds it through. Destroying the last lock object of a store removes
/// both files.

#include <cstdint>
#include <mutex>
#include <string>

#include "qwms/accessors/iStorageAccessor.h"
#include "qwms/locks/tFileLock.h"
#include "qwms/locks/tLockHolders.h"

namespace nQWMS100 {

/// The reader/writer lock file, with a shared and an exclusive handle.
class tReaderWriterLockCrossProcessFileBacked {
 public:
  /// Failures to make the folder or open the file reach the status; the lock then does nothing.
  tReaderWriterLockCrossProcessFileBacked(const std::string& name, tStatus2& status);
  ~tReaderWriterLockCrossProcessFileBacked();
  tReaderWriterLockCrossProcessFileBacked(const tReaderWriterLockCrossProcessFileBacked&) = delete;
  tReaderWriterLockCrossProcessFileBacked& operator=(const tReaderWriterLockCrossProcessFileBacked&) = delete;

  tFileLock& shared() { return _shared; }
  tFileLock& exclusive() { return _exclusive; }
  const std::string& getPath() const { return _path; }

 private:
  tFileLock _shared;
  tFileLock _exclusive;
  std::string _path;
};

/// The write-intent lock file, with one exclusive handle.
class tWriteLockCrossProcessFileBacked {
 public:
  tWriteLockCrossProcessFileBacked(const std::string& name, tStatus2& status);
  ~tWriteLockCrossProcessFileBacked();
  tWriteLockCrossProcessFileBacked(const tWriteLockCrossProcessFileBacked&) = delete;
  tWriteLockCrossProcessFileBacked& operator=(const tWriteLockCrossProcessFileBacked&) = delete;

  tFileLock& lock() { return _lock; }
  const std::string& getPath() const { return _path; }

 private:
  tFileLock _lock;
  std::string _path;
};

class tStorageLockLocalFileBacked : public virtual iStorageLock {
 public:
  /// `name` is the store's GUID text; errors of the lock files reach the status.
  tStorageLockLocalFileBacked(const std::string& name, tStatus2& status);
  /// Its handles close, and what it held goes with them.
  ~tStorageLockLocalFileBacked() override;

  void acquireRead(tStatus2& status) override;
  void releaseRead(tStatus2& status) override;
  void acquireWriteIntent(tStatus2& status) override;
  void releaseWriteIntent(tStatus2& status) override;
  void acquireWrite(tStatus2& status) override;
  void releaseWrite(tStatus2& status) override;

  /// The store that a refusal names: its URL.
  void nameStore(std::u16string url) { _holders->nameStore(std::move(url)); }

 private:
  void _releaseOneRead(tStatus2& status);

  // Members are destroyed in reverse: the reader/writer lock goes first.
  tWriteLockCrossProcessFileBacked _writeIntent;
  tReaderWriterLockCrossProcessFileBacked _readerWriter;
  std::shared_ptr<tLockHolders> _holders;
  // A file lock does not count: the shared handle is locked by the first read and unlocked by the last,
  // so that a reader that ends leaves the others of this object their lock.
  std::mutex _reading;
  std::uint32_t _reads = 0;
};

}  // namespace nQWMS100
