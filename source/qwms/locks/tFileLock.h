#pragma once

/// One handle on one lock file, and where the lock files of the configuration stores lie. The lock of a
/// handle is the byte at offset 1 of its file; every process locks that same byte, shared or exclusive by
/// the handle's mode. Waits have no time-out. A handle has no mutex of its own.

#include <cstdint>
#include <string>
#include <string_view>

#include "os/byteLocks.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWSDX100::tStatus2;

namespace nFileLockUtilities {

/// The two lock files of a store.
enum tLockFileKind : std::uint32_t { kWriteIntentLockFile = 0, kReaderWriterLockFile = 1 };

/// The product folder of the lock files below the maker's folder of the common application data.
inline constexpr std::string_view kProductFolder = "QW-Movra";

/// The common application-data folder, "Quorwell\", the product folder and "\" (only for a product
/// folder that is not empty), then "locks\". The product folder is made when missing, as an installation
/// would have made it.
void getLockFolderPath(std::string_view productFolder, std::string& path, tStatus2& status);
/// The lock folder and `name` followed by "RrWr.lock" (kind 1) or "Write.lock" (any other kind). A name
/// that holds a path separator or a NUL gives -50150, so that no name leads out of the lock folder.
void getLockFilePath(std::string_view name, std::uint32_t kind, std::string& path, tStatus2& status);
/// Makes the last level of `folder`; an existing folder is success, any other failure -50150.
void createLockFolder(const std::string& folder, tStatus2& status);

}  // namespace nFileLockUtilities

class tFileLock {
 public:
  enum tMode : std::uint32_t { kExclusive = 0, kShared = 1 };

  tFileLock() = default;
  tFileLock(const tFileLock&) = delete;
  tFileLock& operator=(const tFileLock&) = delete;
  /// Closes the handle; what it held is given back.
  ~tFileLock() = default;

  /// Opens, or creates, the lock file. A mode other than 0 or 1 gives -50256 and is taken as shared. An
  /// open that fails is retried every 10 ms while the failure may clear; one that does not clear, or
  /// still fails after the retries, gives -50204.
  void open(const std::string& path, std::uint32_t mode, tStatus2& status);
  /// Waits until the byte is locked; -50150 when the system refuses.
  void lock(tStatus2& status);
  /// -50150 when the system refuses.
  void unlock(tStatus2& status);
  /// Closes the handle and deletes the file when no other handle, in any process, has it open.
  void closeAndRemove() { _file.closeAndRemove(); }
  bool isOpen() const { return _file.isOpen(); }
  std::uint32_t getMode() const { return _mode; }

 private:
  nOS::tByteLockFile _file;
  std::uint32_t _mode = kShared;
};

}  // namespace nQWMS100
