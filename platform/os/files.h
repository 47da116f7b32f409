#pragma once

/// Files and folders, by paths that pass through translatePath.

#include <cstdint>
#include <cstdio>
#include <functional>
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

/// A new file that takes the place of `target` whole. It is written without a name in the target's
/// folder, so that a save killed while writing it leaves nothing behind; replaceTarget() flushes it to the
/// disc, names it with the first free one of the caller's temporary names, renames it onto the target and
/// flushes the folder, so that a power loss leaves the old file or the new one. Where the file system
/// cannot make a file without a name, open() names it at once.
///
/// While it has a name the file carries a mark and its save holds a lock on it. A marked file that no save
/// holds was left by a save that died between naming and renaming: a later save removes it when it meets
/// its name, and after replacing its own target removes every such file of the folder whose name matches
/// `pattern`. A live save's file, and a file that is not marked, are never touched.
class tReplacementFile {
 public:
  /// The n-th temporary name to try (n from 0 to count - 1), a path in the target's folder.
  using tNames = std::function<std::string(int n)>;
  enum class tResult { replaced, writeFailed, noFreeName, cannotName, renameFailed };

  tReplacementFile(std::string_view target, tNames names, int count, std::string pattern);
  /// A file that did not take the target's place is closed and leaves no name behind.
  ~tReplacementFile();
  tReplacementFile(const tReplacementFile&) = delete;
  tReplacementFile& operator=(const tReplacementFile&) = delete;

  /// 0, or an errno value (EEXIST: none of the temporary names is free).
  int open();
  /// The stream to write; the file keeps it.
  std::FILE* stream() const { return _stream; }
  tResult replaceTarget();

 private:
  /// Gives the file the first free temporary name: 0, EEXIST when none is free, or an errno value.
  int _name(bool unnamed);
  void _removeAbandoned();

  std::string _target, _folder, _pattern, _named;
  tNames _names;
  int _count;
  std::FILE* _stream = nullptr;
};

/// When the file was last written, in nanoseconds since 1970 (UTC); empty when it cannot be read.
std::optional<std::int64_t> lastWriteTime(std::string_view path);

/// Reads a whole file; in text mode CR LF becomes LF. Empty with errno when it cannot be read.
std::optional<std::string> readFile(std::string_view path, bool textMode);

// Paths taken as they are given, not through translatePath: as a library sees them that opens files by
// that text.

/// A file is a regular one; other entries are devices, pipes and sockets.
enum class tEntryKind { none, file, folder, other };
/// What the path names now: 0 and its kind, or the errno value of the look-up (ENOENT: nothing is there,
/// and the kind is none).
int lookUpAsGiven(std::string_view path, tEntryKind& kind);
/// Whether both paths name one entry that is there now (one file under two names, links included).
bool isSameEntryAsGiven(std::string_view first, std::string_view second);
/// 0 when this process may write the file, or make and remove entries of the folder; else the errno value.
int mayWriteAsGiven(std::string_view path);
/// Up to `count` bytes from the start of the file; empty with errno when it cannot be read.
std::optional<std::string> readStartAsGiven(std::string_view path, std::size_t count);
/// The bytes that the file could take now: what its file system has free for this process, and what the
/// file takes already when it is there. Empty when the file system does not tell.
std::optional<std::uint64_t> roomForFileAsGiven(std::string_view folder, std::string_view file);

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
