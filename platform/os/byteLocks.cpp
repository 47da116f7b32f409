#include "os/byteLocks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "os/paths.h"

namespace {

/// Byte 0 of every lock file is held shared by each open handle and marks the file as in use.
constexpr off_t kInUseByte = 0;

int setLock(int descriptor, short type, off_t offset, bool wait) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = offset;
  range.l_len = 1;
  while (::fcntl(descriptor, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

/// Whether the descriptor still names the file that the path leads to.
bool isStillLinked(int descriptor, const std::string& path) {
  struct stat opened {
  }, named{};
  if (::fstat(descriptor, &opened) != 0 || ::stat(path.c_str(), &named) != 0) return false;
  return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

int nOS::tByteLockFile::open(const std::string& path) {
  close();
  const std::string translated = translatePath(path).string();
  for (;;) {
    int descriptor = ::open(translated.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) return errno;
    if (int error = setLock(descriptor, F_RDLCK, kInUseByte, true)) {
      ::close(descriptor);
      return error;
    }
    // A closer may have deleted the file between our open and our mark; then the name leads elsewhere.
    if (isStillLinked(descriptor, translated)) {
      _descriptor = descriptor;
      _path = translated;
      return 0;
    }
    ::close(descriptor);
  }
}

int nOS::tByteLockFile::lock(std::uint64_t offset, bool exclusive) {
  if (_descriptor < 0) return EBADF;
  return setLock(_descriptor, exclusive ? F_WRLCK : F_RDLCK, static_cast<off_t>(offset), true);
}

int nOS::tByteLockFile::tryLock(std::uint64_t offset, bool exclusive) {
  if (_descriptor < 0) return EBADF;
  return setLock(_descriptor, exclusive ? F_WRLCK : F_RDLCK, static_cast<off_t>(offset), false);
}

int nOS::tByteLockFile::unlock(std::uint64_t offset) {
  if (_descriptor < 0) return EBADF;
  return setLock(_descriptor, F_UNLCK, static_cast<off_t>(offset), false);
}

void nOS::tByteLockFile::close() {
  if (_descriptor < 0) return;
  ::close(_descriptor);
  _descriptor = -1;
}

void nOS::tByteLockFile::closeAndRemove() {
  if (_descriptor < 0) return;
  // Exclusive on the in-use byte only when no other handle holds it shared, that is has the file open.
  if (setLock(_descriptor, F_WRLCK, kInUseByte, false) == 0 && isStillLinked(_descriptor, _path))
    ::unlink(_path.c_str());
  close();
}
