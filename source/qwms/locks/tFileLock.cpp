#include "qwms/locks/tFileLock.h"

#include <cerrno>
#include <filesystem>

#include "os/paths.h"
#include "qwkvra/status/files.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/files/nFilesystem.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tStatusRecord.h"
#include "qwms/locks/tLockHolders.h"
#include "qwosku/sync.h"

namespace nQWMS100 {

namespace {

using nQWKVRF100::raise;

constexpr std::string_view kLocksFolder = "locks\\";
constexpr std::string_view kReaderWriterSuffix = "RrWr.lock";
constexpr std::string_view kWriteIntentSuffix = "Write.lock";
/// The byte that every process locks.
constexpr std::uint64_t kLockedByte = 1;
constexpr std::uint32_t kOpenRetryMilliseconds = 10;
/// About a second of retries for a failure that may clear (a file being deleted, descriptors used up).
constexpr int kOpenAttempts = 100;

/// Failures of an open that retrying does not cure.
bool isLasting(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENOTDIR:
    case EROFS:
    case ENAMETOOLONG:
    case ELOOP:
    case ENOENT:
      return true;
    default:
      return false;
  }
}

/// Appends `name` with exactly one backslash between folder and name.
std::string appendPath(std::string folder, std::string_view name) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  folder += '\\';
  folder += name;
  return folder;
}

}  // namespace

void nFileLockUtilities::getLockFolderPath(std::string_view productFolder, std::string& path,
                                           tStatus2& status) {
  if (status.isFatal()) return;
  nQWKVRF100::nQWAOSK000::tStatusRecord record;
  std::string folder;
  nQWKVRF100::nQWMARLET_1_0::nFilesystem::getCommonAppDataDirectory(folder, record);
  nQWKVRF100::convertStatusRecordToStatus2(record, status);
  if (status.isFatal()) return;
  folder += productFolder;
  if (!productFolder.empty()) {
    std::error_code error;
    // An installation makes the product folder; the lock folder below it is made on first use.
    std::filesystem::create_directory(nOS::translatePath(folder), error);
    folder += '\\';
  }
  path = folder + std::string(kLocksFolder);
}

void nFileLockUtilities::getLockFilePath(std::string_view name, std::uint32_t kind, std::string& path,
                                         tStatus2& status) {
  if (status.isFatal()) return;
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    return raise(status, kErrorInvalidArgument);
  std::string folder;
  getLockFolderPath(kProductFolder, folder, status);
  if (status.isFatal()) return;
  std::string file(name);
  file += kind == kReaderWriterLockFile ? kReaderWriterSuffix : kWriteIntentSuffix;
  path = appendPath(std::move(folder), file);
}

void nFileLockUtilities::createLockFolder(const std::string& folder, tStatus2& status) {
  if (status.isFatal()) return;
  std::filesystem::path where = nOS::translatePath(folder);
  if (!where.has_filename()) where = where.parent_path();
  std::error_code error;
  std::filesystem::create_directory(where, error);
  if (error || !std::filesystem::is_directory(where, error)) raise(status, kErrorInvalidArgument);
}

void tFileLock::open(const std::string& path, std::uint32_t mode, tStatus2& status) {
  if (status.isFatal()) return;
  _mode = mode == kExclusive ? kExclusive : kShared;
  if (mode != kExclusive && mode != kShared) return raise(status, kErrorUnsupported);
  for (int attempt = 1;; ++attempt) {
    const int error = _file.open(path);
    if (error == 0) return;
    if (isLasting(error) || attempt == kOpenAttempts) return raise(status, kErrorFileOrValueUnavailable);
    std::int32_t sleeping = 0;
    nQWOSK100::tThreadUtility::sleep(kOpenRetryMilliseconds, &sleeping);
  }
}

void tFileLock::lock(tStatus2& status) {
  if (status.isFatal()) return;
  tLockHolders::waitFor(status, [&](std::uint32_t milliseconds) {
    const bool waiting = milliseconds == tLockHolders::kWaitForever;
    const int error = waiting ? _file.lock(kLockedByte, _mode == kExclusive)
                              : _file.tryLock(kLockedByte, _mode == kExclusive);
    if (error == EAGAIN || error == EACCES) {
      std::int32_t sleeping = 0;
      nQWOSK100::tThreadUtility::sleep(milliseconds, &sleeping);
      return false;
    }
    if (error != 0) raise(status, kErrorInvalidArgument);
    return true;
  });
}

void tFileLock::unlock(tStatus2& status) {
  if (status.isFatal()) return;
  if (_file.unlock(kLockedByte) != 0) raise(status, kErrorInvalidArgument);
}

}  // namespace nQWMS100
