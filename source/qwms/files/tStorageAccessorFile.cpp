#include "qwms/files/tStorageAccessorFile.h"

#include <filesystem>

#include "os/files.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwms/files/humanReadableFileStrategies.h"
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
  // Taken before the file is read: a write that lands while it is read counts as another's.
  _knownState = _fileStateNow();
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

tStorageAccessorFile::tFileState tStorageAccessorFile::_fileStateNow() {
  if (!_isFile) return {};
  tStatus2 local;
  std::u16string path;
  _fileURL.getFileNamePortion(path, local);
  const std::string file = fileSystemPath(path, local);
  if (local.isFatal()) return {};
  tFileState state{nOS::lastWriteTime(file), 0};
  std::error_code error;
  if (state.written) state.size = std::filesystem::file_size(file, error);
  return state;
}

void tStorageAccessorFile::commit(tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_fileMutex);
  if (_isFile && _fileStateNow() != _knownState) {
    tStatus2 reverting;
    tStorageAccessorInMemory::revert(reverting);
    raise(status, kErrorStoreChangedMeanwhile);
    tStatus2 local;
    std::u16string path;
    _fileURL.getFileNamePortion(path, local);
    if (local.isNotFatal()) nQWKVRF100::addConfigurationFileReportItem(status, path);
    return;
  }
  tStorageAccessorInMemory::commit(status);
  if (status.isFatal()) return;
  iFileStorageFormat* format = getFileStorageFormat();
  if (!format) return raise(status, kErrorUnsupported);
  std::lock_guard storage(_mutex());
  format->save(*_storageUnlocked(), _fileURL, status);
  if (status.isNotFatal()) _knownState = _fileStateNow();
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
