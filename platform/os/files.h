#pragma once

/// Files and folders, by paths that pass through translatePath.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nOS {

/// Opens a file with a mode of std::fopen; others may read and write it meanwhile. Null with errno.
std::FILE* openFile(std::string_view path, const char* mode);

/// Puts `source` in the place of `target` in one step: a reader sees the old file or the new one whole.
/// Returns 0 or an errno value.
int replaceFile(std::string_view source, std::string_view target);

/// When the file was last written, in nanoseconds since 1970 (UTC); empty when it cannot be read.
std::optional<std::int64_t> lastWriteTime(std::string_view path);

/// Reads a whole file; in text mode CR LF becomes LF. Empty with errno when it cannot be read.
std::optional<std::string> readFile(std::string_view path, bool textMode);

struct tFolderEntry {
  std::string name;  ///< UTF-8, without the folder
  bool isFolder = false;
  bool isPlainFile = false;  ///< a regular file, not a device, pipe or socket
};

enum class tFolderSearch { found, noMatch, noFolder };

/// The entries of `folder` whose names match `pattern` ("*" any run, "?" one character), ignoring case,
/// sorted by their names ignoring case and then byte by byte. "." and ".." are never listed.
tFolderSearch searchFolder(std::string_view folder, std::string_view pattern,
                           std::vector<tFolderEntry>& entries);

/// Whether `name` matches `pattern` as searchFolder matches them.
bool matchesPattern(std::string_view name, std::string_view pattern);

/// An exclusive lock on a lock file, across processes and within one: two holders never have it at the
/// same time, even in the same process. It is only ever tried, never waited for, and a process that ends
/// gives its locks back. The lock file is made when missing and stays.
class tFileLock {
 public:
  explicit tFileLock(std::string path) : _path(std::move(path)) {}
  tFileLock(const tFileLock&) = delete;
  tFileLock& operator=(const tFileLock&) = delete;
  ~tFileLock() { unlock(); }

  /// True when this holder has the lock now; false with errno when another has it or the file cannot
  /// be made.
  bool tryLock();
  void unlock();
  bool isLocked() const { return _descriptor >= 0; }

 private:
  std::string _path;
  int _descriptor = -1;
};

}  // namespace nOS
