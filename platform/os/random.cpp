/*
 * Fills a buffer from getrandom, going on after short results and interruptions. On another error
 * the remainder comes from /dev/urandom, and from std::random_device if that fails too.
 */
#include "os/random.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <random>

namespace nOS {

namespace {

bool fillFromDevice(std::uint8_t* bytes, std::size_t size) {
  const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  for (std::size_t done = 0; done < size;) {
    const ssize_t now = ::read(fd, bytes + done, size - done);
    if (now < 0 && errno == EINTR) continue;
    // End of file counts as failure as well, since a read of zero bytes would otherwise repeat
    // forever.
    if (now <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(now);
  }
  ::close(fd);
  return true;
}

}  // namespace

void fillWithSystemRandom(void* bytes, std::size_t size) {
  auto* at = static_cast<std::uint8_t*>(bytes);
  for (std::size_t done = 0; done < size;) {
    const ssize_t now = ::getrandom(at + done, size - done, 0);
    if (now < 0 && errno == EINTR) continue;
    if (now >= 0) {
      done += static_cast<std::size_t>(now);
      continue;
    }
    // `done` does not move here, so if the device fails midway the loop below fills the whole
    // remainder again.
    if (fillFromDevice(at + done, size - done)) return;
    std::random_device source;
    for (; done < size; ++done) at[done] = static_cast<std::uint8_t>(source());
  }
}

}  // namespace nOS
