/*
 * Wraps the POSIX file calls for reading, searching, locking and replacing files, reporting
 * failure through errno, an errno value, an empty optional or a small enum. The largest part is
 * the replacement file: open() makes it, the caller writes to stream(), and replaceTarget()
 * flushes, names and renames it, in that order. A mark in an extended attribute and a flock on the
 * open file tell other saves whether a temporary name is still in use. That clean-up finds its
 * candidates through searchFolder, which filters names with the same matcher that matchesPattern
 * exposes.
 */
#include "os/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

#include "os/paths.h"

namespace {

/// The length of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Walks both texts from the front and recurses only at a star. For "a.txt" and "*.t?t" the star
// first tries the rest at "a.txt", which fails on the dot, then at ".txt", where "?" takes the x
// and both texts end together.
bool matchFrom(std::string_view name, std::string_view pattern) {
  while (!pattern.empty()) {
    if (pattern.front() == '*') {
      pattern.remove_prefix(1);
      // Steps by whole UTF-8 sequences, so that the rest of the pattern is never tried in the
      // middle of a well-formed character. The empty tail is tried too, which lets a star at the
      // end match. A sequence cut short can carry start past the end, hence the std::min below.
      for (std::size_t start = 0;; start += sequenceLength(static_cast<unsigned char>(name[start]))) {
        if (matchFrom(name.substr(std::min(start, name.size())), pattern)) return true;
        if (start >= name.size()) return false;
      }
    }
    if (name.empty()) return false;
    if (pattern.front() == '?') {
      name.remove_prefix(std::min(name.size(), sequenceLength(static_cast<unsigned char>(name.front()))));
      pattern.remove_prefix(1);
      continue;
    }
    if (nOS::foldCase(name.substr(0, 1)) != nOS::foldCase(pattern.substr(0, 1))) return false;
    name.remove_prefix(1);
    pattern.remove_prefix(1);
  }
  return name.empty();
}

}  // namespace

bool nOS::matchesPattern(std::string_view name, std::string_view pattern) { return matchFrom(name, pattern); }

std::FILE* nOS::openFile(std::string_view path, const char* mode) {
  return std::fopen(translatePath(path).c_str(), mode);
}

int nOS::replaceFile(std::string_view source, std::string_view target) {
  return std::rename(translatePath(source).c_str(), translatePath(target).c_str()) == 0 ? 0 : errno;
}

namespace {

/// The mark of a replacement file while it has a name.
constexpr const char* kReplacementMark = "user.qwkvrf.replacement";

/// Marks the file and takes its lock: a file seen marked is always held while its save lives.
bool markAndLock(int descriptor) {
  // The lock comes before the mark: in the other order another save could see a marked file
  // without a holder and delete it. LOCK_NB makes a held lock a failure instead of a wait.
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) return false;
  // A file system without extended attributes keeps no mark: such files are never taken for abandoned.
  ::fsetxattr(descriptor, kReplacementMark, "1", 1, 0);
  return true;
}

/// Removes the file of `path` when it is marked, no save holds it, and the name still leads to it.
/// True when the name is free afterwards.
bool removeIfAbandoned(const std::string& path) {
  // O_NOFOLLOW refuses a symbolic link under this name, and O_NONBLOCK keeps the open from hanging
  // on a pipe that has no writer.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return errno == ENOENT;
  bool removed = false;
  char mark = 0;
  struct stat held {
  }, named{};
  // The name is compared only once the lock is held, because its save may have renamed the file,
  // or another may have reused the name, since the open. Device and inode must both agree before
  // anything is unlinked.
  if (::fgetxattr(descriptor, kReplacementMark, &mark, 1) == 1 && ::fstat(descriptor, &held) == 0 &&
      S_ISREG(held.st_mode) && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
    removed = ::unlink(path.c_str()) == 0;
  ::close(descriptor);
  return removed;
}

}  // namespace

nOS::tReplacementFile::tReplacementFile(std::string_view target, tNames names, int count, std::string pattern)
    : _target(translatePath(target).string()),
      _pattern(std::move(pattern)),
      _names(std::move(names)),
      _count(count) {
  // A target without a folder part, such as "a.txt", has an empty parent path; "." then stands for
  // the current folder, so that the folder can be opened and searched.
  const std::filesystem::path folder = std::filesystem::path(_target).parent_path();
  _folder = folder.empty() ? std::string(".") : folder.string();
}

nOS::tReplacementFile::~tReplacementFile() {
  // The name goes before the stream is closed, since closing gives up the lock that marks the file
  // as in use. After a successful replacement _named is empty and only the stream is left to
  // close.
  if (!_named.empty()) ::unlink(_named.c_str());
  if (_stream) std::fclose(_stream);
}

int nOS::tReplacementFile::open() {
  if (_stream) return EBUSY;
  int descriptor = ::open(_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  // These three errors are how a missing O_TMPFILE shows itself, and they lead to the named file
  // below. Others, such as a missing folder or no permission, are returned at once.
  if (descriptor < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  _stream = descriptor >= 0 ? ::fdopen(descriptor, "wb") : nullptr;
  if (descriptor >= 0 && !_stream) {
    const int error = errno;
    ::close(descriptor);
    return error;
  }
  // Without unnamed files (an older kernel, some network and user-space file systems) the file takes
  // its name at once.
  return descriptor >= 0 ? 0 : _name(false);
}

// With `unnamed` the file already open in _stream is linked to a name; otherwise a new file is
// created under the name and _stream is opened on it. Both ways fail with EEXIST on a taken name
// and so never overwrite a file.
int nOS::tReplacementFile::_name(bool unnamed) {
  // An O_TMPFILE file has no path to link from, so linkat follows the process's own /proc link to
  // the descriptor.
  const std::string self = unnamed ? "/proc/self/fd/" + std::to_string(::fileno(_stream)) : std::string();
  if (unnamed && !markAndLock(::fileno(_stream))) return errno;
  for (int n = 0; n < _count; ++n) {
    const std::string name = translatePath(_names(n)).string();
    // The second attempt is for a name just freed by removeIfAbandoned. If name 0 belongs to a
    // live save and name 1 to a dead one, name 0 is left after one attempt, and name 1 is removed
    // and then taken.
    for (int attempt = 0; attempt < 2; ++attempt) {
      int error = 0;
      if (unnamed) {
        error = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
      } else {
        const int descriptor = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        error = descriptor >= 0 ? 0 : errno;
        if (descriptor >= 0) {
          // Recorded before marking and locking, so that the destructor removes the file even if
          // one of the next steps fails.
          _named = name;
          if (!markAndLock(descriptor) || !(_stream = ::fdopen(descriptor, "wb"))) {
            error = errno;
            ::close(descriptor);
            return error;
          }
        }
      }
      if (error == 0) {
        _named = name;
        return 0;
      }
      if (error != EEXIST) return error;
      // A name left by a save that died is taken once more; a live save's name is passed by.
      if (!removeIfAbandoned(name)) break;
    }
  }
  return EEXIST;
}

void nOS::tReplacementFile::_removeAbandoned() {
  // An empty pattern turns the sweep of the folder off; leftovers are then removed only when _name
  // meets them.
  if (_pattern.empty()) return;
  std::vector<tFolderEntry> entries;
  if (searchFolder(_folder, _pattern, entries) != tFolderSearch::found) return;
  for (const tFolderEntry& entry : entries)
    if (entry.isPlainFile) removeIfAbandoned((std::filesystem::path(_folder) / entry.name).string());
}

nOS::tReplacementFile::tResult nOS::tReplacementFile::replaceTarget() {
  if (!_stream) return tResult::writeFailed;
  // The content must be on the disc before the rename, or a power loss could leave the target's
  // name on an incomplete file. fflush empties the stream's own buffer first, as fsync sees only
  // what the kernel has.
  if (std::fflush(_stream) != 0 || ::fsync(::fileno(_stream)) != 0) return tResult::writeFailed;
  if (_named.empty()) {
    if (const int error = _name(true); error != 0)
      return error == EEXIST ? tResult::noFreeName : tResult::cannotName;
  }
  // When this fails _named stays set, so the destructor still removes the temporary file and the
  // old target is left as it was.
  if (std::rename(_named.c_str(), _target.c_str()) != 0) return tResult::renameFailed;
  _named.clear();
  // The target is no temporary file: it keeps no mark.
  ::fremovexattr(::fileno(_stream), kReplacementMark);
  // The rename itself reaches the disc only with the folder.
  if (const int folder = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  // Comes last, when the target is already in place; what the sweep meets does not change the
  // result.
  _removeAbandoned();
  return tResult::replaced;
}

std::optional<std::int64_t> nOS::lastWriteTime(std::string_view path) {
  struct stat facts {};
  if (::stat(translatePath(path).c_str(), &facts) != 0) return std::nullopt;
  // Widened to 64 bits before multiplying: 2 s and 5 ns give 2000000005.
  return static_cast<std::int64_t>(facts.st_mtim.tv_sec) * 1'000'000'000 + facts.st_mtim.tv_nsec;
}

int nOS::lookUpAsGiven(std::string_view path, tEntryKind& kind) {
  kind = tEntryKind::none;
  struct stat facts {};
  // stat follows symbolic links, so a link reports the kind of what it leads to, and a dangling
  // one gives ENOENT. The copy into a string supplies the terminator that a string_view may lack.
  if (::stat(std::string(path).c_str(), &facts) != 0) return errno;
  kind = S_ISDIR(facts.st_mode)   ? tEntryKind::folder
         : S_ISREG(facts.st_mode) ? tEntryKind::file
                                  : tEntryKind::other;
  return 0;
}

bool nOS::isSameEntryAsGiven(std::string_view first, std::string_view second) {
  struct stat one {};
  struct stat other {};
  if (::stat(std::string(first).c_str(), &one) != 0 || ::stat(std::string(second).c_str(), &other) != 0)
    return false;
  // An inode number is unique only within its device, so both are compared.
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

int nOS::mayWriteAsGiven(std::string_view path) {
  tEntryKind kind = tEntryKind::none;
  if (int error = lookUpAsGiven(path, kind)) return error;
  // Making or removing entries needs search permission on the folder besides write permission.
  const int wanted = kind == tEntryKind::folder ? W_OK | X_OK : W_OK;
  return ::access(std::string(path).c_str(), wanted) == 0 ? 0 : errno;
}

std::optional<std::string> nOS::readStartAsGiven(std::string_view path, std::size_t count) {
  const int descriptor = ::open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  std::string content(count, '\0');
  std::size_t got = 0;
  // A read may return fewer bytes than asked for, so it goes on until `count` is reached or the
  // file ends. A file of 5 bytes read with a count of 16 gives 5 bytes.
  while (got < count) {
    const ssize_t read = ::read(descriptor, content.data() + got, count - got);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) {
      // Kept aside because close may change errno, which the caller reads.
      const int error = errno;
      ::close(descriptor);
      errno = error;
      return std::nullopt;
    }
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  ::close(descriptor);
  content.resize(got);
  return content;
}

std::optional<std::uint64_t> nOS::roomForFileAsGiven(std::string_view folder, std::string_view file) {
  struct statvfs system {};
  if (::statvfs(std::string(folder).c_str(), &system) != 0) return std::nullopt;
  // f_bavail leaves out the blocks reserved for the superuser. With 1000 free blocks of 4096 bytes
  // and an existing file of 8 units of 512, the result is 4096000 + 4096 = 4100096.
  std::uint64_t room = std::uint64_t(system.f_bavail) * system.f_frsize;
  struct stat facts {};
  if (::stat(std::string(file).c_str(), &facts) == 0 && S_ISREG(facts.st_mode))
    room += std::uint64_t(facts.st_blocks) * 512;
  return room;
}

std::optional<std::string> nOS::readFile(std::string_view path, bool textMode) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openFile(path, "rb"), &std::fclose);
  if (!file) return std::nullopt;
  std::string content;
  char chunk[4096];
  while (std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get())) content.append(chunk, got);
  if (std::ferror(file.get())) {
    errno = EIO;
    return std::nullopt;
  }
  if (textMode) {
    std::size_t kept = 0;
    // Compacts in place: `kept` never passes i, so the characters still to be read are intact.
    // Only a CR directly before an LF is dropped: "a\r\r\nb" becomes "a\r\nb", and a lone CR
    // stays.
    for (std::size_t i = 0; i < content.size(); ++i)
      if (!(content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n'))
        content[kept++] = content[i];
    content.resize(kept);
  }
  return content;
}

nOS::tFolderSearch nOS::searchFolder(std::string_view folder, std::string_view pattern,
                                     std::vector<tFolderEntry>& entries) {
  entries.clear();
  std::error_code error;
  std::filesystem::path where = translatePath(folder);
  std::filesystem::directory_iterator it(where, error);
  if (error) return tFolderSearch::noFolder;
  for (std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (!matchesPattern(name, pattern)) continue;
    // An entry whose status cannot be read, such as a dangling link, is still listed, with both
    // flags false.
    std::error_code ignored;
    std::filesystem::file_status status = it->status(ignored);
    entries.push_back(
        {std::move(name), std::filesystem::is_directory(status), std::filesystem::is_regular_file(status)});
  }
  // A failed increment moves the iterator to the end, so an error in mid-folder shows only here;
  // `entries` then holds what was read before it, unsorted.
  if (error) return tFolderSearch::noFolder;
  // The byte comparison settles names that differ only in case, so the order does not depend on
  // how the folder lists them: "a.txt", "B.txt", "b.txt".
  std::sort(entries.begin(), entries.end(), [](const tFolderEntry& a, const tFolderEntry& b) {
    std::string foldedA = foldCase(a.name), foldedB = foldCase(b.name);
    return foldedA != foldedB ? foldedA < foldedB : a.name < b.name;
  });
  return entries.empty() ? tFolderSearch::noMatch : tFolderSearch::found;
}

bool nOS::tFileLock::tryLock() {
  // Locks are not counted: a repeated call succeeds without effect, and one unlock() releases.
  if (_descriptor >= 0) return true;
  // An open file description of its own, so that a second holder in this process is refused too.
  int descriptor = ::open(translatePath(_path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor < 0) return false;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(descriptor);
    errno = error;
    return false;
  }
  _descriptor = descriptor;
  return true;
}

// Does nothing without a lock, so the destructor can call it at any time.
void nOS::tFileLock::unlock() {
  if (_descriptor < 0) return;
  ::flock(_descriptor, LOCK_UN);
  ::close(_descriptor);
  _descriptor = -1;
}
