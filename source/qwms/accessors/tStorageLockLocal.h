#pragma once

/// The in-process lock of one in-memory store. The accessor hands the same lock to every session, so all
/// sessions over the store share one reader/writer object and one write-intent semaphore. Waits have no
/// time-out, except where the calling thread would wait on a lock it holds itself: that is refused
/// (tLockHolders). The intent is a semaphore, not a mutex, so another thread may release it.

#include "qwms/accessors/iStorageAccessor.h"
#include "qwms/locks/tLockHolders.h"

namespace nQWOSK100 {
class iSyncObject;
}

namespace nQWMS100 {

class tStorageLockLocal final : public virtual iStorageLock {
 public:
  /// The platform's failure to open a sync object goes to the status; the lock then fails every wait.
  explicit tStorageLockLocal(tStatus2& status);
  ~tStorageLockLocal() override;
  tStorageLockLocal(const tStorageLockLocal&) = delete;
  tStorageLockLocal& operator=(const tStorageLockLocal&) = delete;

  void acquireRead(tStatus2& status) override;
  /// The same release of the reader/writer object as releaseWrite.
  void releaseRead(tStatus2& status) override;
  void acquireWriteIntent(tStatus2& status) override;
  void releaseWriteIntent(tStatus2& status) override;
  void acquireWrite(tStatus2& status) override;
  void releaseWrite(tStatus2& status) override;

  /// The store that a refusal names.
  void nameStore(const tURL& url);

 private:
  nQWOSK100::iSyncObject* _intent = nullptr;
  nQWOSK100::iSyncObject* _readerWriter = nullptr;
  tLockHolders _holders;
};

namespace nStorageLockFactory {

/// The lock policy of the in-process accessors.
class tInProcessFactory {
 public:
  /// The accessor's own lock; -50256 as well when the URL is remote (an in-process lock cannot guard a
  /// store on another host).
  static iStorageLock* createLock(tStorageLockLocal& lock, const tURL& url, tStatus2& status);
};

}  // namespace nStorageLockFactory

}  // namespace nQWMS100
