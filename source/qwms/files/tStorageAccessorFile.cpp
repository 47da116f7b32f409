#include "qwms/files/tStorageAccessorFile.h"

#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwmarlet/raise.h"
#include "qwms/locks/storageLockFactory.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

tStorageAccessorFile::tStorageAccessorFile(const tURL& url, tStatus2& status)
    : tStorageAccessorInMemory(url, status), _fileURL(url) {
  if (status.isFatal()) return;
  _isFile = url.getBackingStoreType(status) == tURL::kFile;
  iFileStorageFormat* format = getFileStorageFormat();
  if (!format) {
    raise(status, kErrorUnsupported);
    return;
  }
  std::lock_guard hold(_mutex());
  tStatus2 loading;
  format->load(url, *_storageUnlocked(), loading);
  // Only a store that is not there yet starts empty; one that cannot be read must not be overwritten by
  // the next commit.
  if (loading.code == kErrorStorageContentsUnreadable) loading.clear();
  if (loading.isFatal()) {
    tStatus2 reverting;
    _storageUnlocked()->revert(reverting);
    merge(status, loading);
    return;
  }
  merge(status, loading);
  _storageUnlocked()->commit(status);
  if (status.isFatal()) {
    tStatus2 reverting;
    _storageUnlocked()->revert(reverting);
  }
}

tStorageAccessorFile::~tStorageAccessorFile() = default;

void tStorageAccessorFile::getURL(tURL& url, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_fileMutex);
  url = _fileURL;
  url.getStatus(status);
}

void tStorageAccessorFile::commit(tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_fileMutex);
  tStorageAccessorInMemory::commit(status);
  if (status.isFatal()) return;
  iFileStorageFormat* format = getFileStorageFormat();
  if (!format) return raise(status, kErrorUnsupported);
  std::lock_guard storage(_mutex());
  format->save(*_storageUnlocked(), _fileURL, status);
}

iStorageLock* tStorageAccessorFile::createLock(tStatus2& status) {
  if (!_isFile) return tStorageAccessorInMemory::createLock(status);
  return createStorageLockForURL(_fileURL, status);
}

void tStorageAccessorFile::releaseLock(iStorageLock*& lock, tStatus2& status) {
  if (!_isFile) return tStorageAccessorInMemory::releaseLock(lock, status);
  delete lock;
  lock = nullptr;
}

}  // namespace nQWMS100
