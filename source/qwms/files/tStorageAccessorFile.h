#pragma once

/// The file and string back end: an in-memory store filled from its INI, tab-delimited or JSON file (or
/// the INI or JSON text of a string-storage URL) when it is made, and written back on every commit.
///
/// A missing file or an empty string starts an empty store, and nothing is written before the first
/// commit; any other failure to load fails the construction and leaves the file alone. Commit makes the
/// memory state committed first: when the write then fails, the error is reported and a later commit writes
/// the file again. Files are replaced whole.
///
/// Sessions over a file lock it across processes through the lock files of the file's store GUID, so that
/// saves of two processes do not interleave; a string store lives in one process and keeps the in-process
/// lock. A commit refuses to write over a file that another process or program wrote (or made, or
/// removed) since this back end last read or wrote it: -201232 naming the file, and the pending changes
/// are dropped, so that the other's work is not lost unreported.

#include <cstdint>
#include <mutex>
#include <optional>

#include "qwms/accessors/tStorageAccessorInMemory.h"
#include "qwms/files/tHumanReadableConfiguration.h"

namespace nQWMS100 {

class tStorageAccessorFile final : public tStorageAccessorInMemory {
 public:
  /// -50256 when no file format is plugged in.
  tStorageAccessorFile(const tURL& url, tStatus2& status);
  ~tStorageAccessorFile() override;

  void getURL(tURL& url, tStatus2& status) override;
  void commit(tStatus2& status) override;
  /// A new lock of the lock files for a file, owned until releaseLock; the shared in-process lock for a
  /// string.
  iStorageLock* createLock(tStatus2& status) override;
  void releaseLock(iStorageLock*& lock, tStatus2& status) override;

 private:
  /// What tells one state of the file from another: its time of last write and its size.
  struct tFileState {
    std::optional<std::int64_t> written;
    std::uintmax_t size = 0;
    bool operator==(const tFileState&) const = default;
  };
  /// The state of the file now; for a string store always the same.
  tFileState _fileStateNow();

  bool _isFile = false;
  std::mutex _fileMutex;
  tURL _fileURL;
  /// The file as this back end last read or wrote it.
  tFileState _knownState;
};

/// The human-readable configuration as the file format of the file accessors; start-up plugs it in.
class tHumanReadableFileFormat final : public iFileStorageFormat {
 public:
  void load(const tURL& url, iResourceStorage& storage, tStatus2& status) override {
    tHumanReadableConfiguration::load(url, storage, status);
  }
  void save(iResourceStorage& storage, const tURL& url, tStatus2& status) override {
    tHumanReadableConfiguration::save(storage, url, status);
  }
};

}  // namespace nQWMS100
