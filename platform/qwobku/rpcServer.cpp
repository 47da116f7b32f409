#include "qwobku/rpcServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "os/loader.h"
#include "os/memory.h"
#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwobku/rpcFrames.h"
#include "qwosku/types.h"

namespace nQWZYRPCServer100 {
namespace {

namespace nFrames = nQWZYRPCServer100::nFrames;

// ---- settings

std::string settingText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool isDigits(const std::string& text, std::size_t longest) {
  return !text.empty() && text.size() <= longest && text.find_first_not_of("0123456789") == std::string::npos;
}

/// The port of the setting; 0 when it is unset or not a port.
std::uint16_t portSetting(const char* name) {
  const std::string text = settingText(name);
  if (!isDigits(text, 5)) return 0;
  const unsigned long port = std::strtoul(text.c_str(), nullptr, 10);
  return port <= 65535 ? static_cast<std::uint16_t>(port) : 0;
}

/// More connections at once than any client of the library makes in normal use (a far store takes five,
/// a far runtime two, a far stream one), and few enough threads for any machine.
constexpr std::uint32_t kDefaultConnectionBound = 1000;

/// The number of the setting, or `otherwise` when it is unset, 0 or no number.
std::uint32_t countSetting(const char* name, std::uint32_t otherwise) {
  const std::string text = settingText(name);
  const unsigned long set = isDigits(text, 9) ? std::strtoul(text.c_str(), nullptr, 10) : 0;
  return set == 0 ? otherwise : static_cast<std::uint32_t>(set);
}

/// The number of connections served at once: the setting, or the default when it is unset, 0 or no number.
std::uint32_t connectionBound() { return countSetting("QWKVRF_RPC_CONNECTIONS", kDefaultConnectionBound); }

/// How many refused connections may drain at once, each holding its descriptor for a while.
constexpr std::size_t kMostRefusedLingering = 64;

/// The connections that the descriptors of the process leave room for: at most half of them, less those
/// that refused connections hold while they drain, so that a crowd of peers leaves the process its files
/// and its own clients, and the next peer is refused with a frame instead of waiting unanswered in the
/// queue of the listening socket. At least one.
std::uint32_t connectionsThatDescriptorsAllow() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return std::numeric_limits<std::uint32_t>::max();
  const rlim_t half = limit.rlim_cur / 2;
  if (half <= kMostRefusedLingering) return 1;
  return static_cast<std::uint32_t>(
      std::min<rlim_t>(half - kMostRefusedLingering, std::numeric_limits<std::uint32_t>::max()));
}

/// One peer address may hold at most this share of the connections, so that a crowd from one machine
/// leaves a quarter of the places to the others.
std::uint32_t connectionsPerPeerAddress(std::uint32_t bound) {
  return std::max<std::uint32_t>(1, bound - bound / 4);
}

constexpr std::uint32_t kDefaultCallTimeLimit = 30000;

/// A client of the library opens one socket on each connection; a peer that opens more on one connection
/// costs the server a socket and what it holds for each, so there is a bound, far above that one.
constexpr std::size_t kMostSocketsPerConnection = 64;

bool settingsOpenTheNetwork() { return settingText("QWKVRF_RPC_OPEN") == "1"; }

struct tAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;
  sockaddr* get() { return reinterpret_cast<sockaddr*>(&storage); }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&storage); }
  int family() const { return storage.ss_family; }
};

/// 127.0.0.0/8, ::1 and 127.0.0.0/8 mapped into IPv6.
bool isLoopback(const sockaddr* address) {
  if (address->sa_family == AF_INET)
    return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
  if (address->sa_family != AF_INET6) return false;
  const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
  return IN6_IS_ADDR_LOOPBACK(&ip) || (IN6_IS_ADDR_V4MAPPED(&ip) && ip.s6_addr[12] == 127);
}

/// A numeric IPv4 or IPv6 address with the port.
bool numericAddress(const std::string& text, std::uint16_t port, tAddress& address) {
  address = {};
  auto* v4 = reinterpret_cast<sockaddr_in*>(&address.storage);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&address.storage);
  if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    address.length = sizeof *v4;
    return true;
  }
  if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    address.length = sizeof *v6;
    return true;
  }
  return false;
}

/// The address to listen on: loopback unless the setting opens the server to other machines.
bool listenAddress(tAddress& address) {
  std::string text = settingText("QWKVRF_RPC_ADDRESS");
  if (text.empty() || text == "localhost") text = "127.0.0.1";
  if (!numericAddress(text, portSetting("QWKVRF_RPC_PORT"), address)) return false;
  return isLoopback(address.get()) || settingsOpenTheNetwork();
}

/// The key under which the connections of one peer count toward its share: every loopback address is one
/// peer, this machine, whichever of them its connections come from.
constexpr const char* kLoopbackPeer = "loopback";

/// The address of the peer of a TCP connection, the same for IPv4 and IPv4 mapped into IPv6, and
/// kLoopbackPeer for every loopback address; empty for other connections (one end of a socket pair, say).
std::string peerAddress(int fd) {
  tAddress peer;
  peer.length = sizeof peer.storage;
  if (::getpeername(fd, peer.get(), &peer.length) != 0) return {};
  if ((peer.family() == AF_INET || peer.family() == AF_INET6) && isLoopback(peer.get())) return kLoopbackPeer;
  if (peer.family() == AF_INET) {
    const auto& ip = reinterpret_cast<const sockaddr_in*>(peer.get())->sin_addr;
    return std::string(reinterpret_cast<const char*>(&ip), sizeof ip);
  }
  if (peer.family() != AF_INET6) return {};
  const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(peer.get())->sin6_addr;
  if (IN6_IS_ADDR_V4MAPPED(&ip)) return std::string(reinterpret_cast<const char*>(ip.s6_addr + 12), 4);
  return std::string(reinterpret_cast<const char*>(ip.s6_addr), sizeof ip.s6_addr);
}

// ---- frames on a connection

using tByteSpan = std::span<const std::uint8_t>;

using tClock = std::chrono::steady_clock;
/// No deadline: wait for as long as it takes.
constexpr tClock::time_point kNoDeadline = tClock::time_point::max();

/// The time beyond the limit that a transfer of `bytes` has: a thirtieth of the limit for each MiB (a
/// second with the default limit), so that a large message over a slow network has the time that it
/// needs and a trickle has not.
std::chrono::milliseconds timeToMove(std::chrono::milliseconds limit, std::size_t bytes) {
  return limit * static_cast<std::int64_t>(bytes >> 20) / 30;
}

/// The deadline of a transfer of `bytes` that begins now.
tClock::time_point transferDeadline(std::chrono::milliseconds limit, std::size_t bytes) {
  return tClock::now() + limit + timeToMove(limit, bytes);
}

/// Whether `fd` is ready for `events` (or has failed, which the next transfer reports) before `deadline`.
bool readyBy(int fd, short events, tClock::time_point deadline) {
  for (;;) {
    int wait = -1;
    if (deadline != kNoDeadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - tClock::now()).count();
      wait = static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
    }
    pollfd watched{fd, events, 0};
    const int ready = ::poll(&watched, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready != 0) return true;
    if (tClock::now() >= deadline) return false;
  }
}

/// Moves all parts whole, in their order, through `transfer`, a sendmsg or a recvmsg of one socket; false
/// when the connection ends first. The parts are left past what moved.
template <class tTransfer>
bool moveAll(std::span<iovec> parts, tTransfer transfer) {
  std::size_t index = 0;
  for (;;) {
    while (index < parts.size() && parts[index].iov_len == 0) ++index;
    if (index == parts.size()) return true;
    msghdr message{};
    message.msg_iov = parts.data() + index;
    message.msg_iovlen = std::min<std::size_t>(parts.size() - index, IOV_MAX);
    const ssize_t now = transfer(message);
    if (now < 0 && errno == EINTR) continue;
    if (now <= 0) return false;
    for (auto moved = static_cast<std::size_t>(now); moved > 0; ++index) {
      const std::size_t step = std::min(moved, parts[index].iov_len);
      parts[index].iov_base = static_cast<std::uint8_t*>(parts[index].iov_base) + step;
      parts[index].iov_len -= step;
      moved -= step;
      if (parts[index].iov_len > 0) break;
    }
  }
}

/// Sends `first`, then `second`, whole.
bool sendAll(int fd, tByteSpan first, tByteSpan second = {}) {
  iovec parts[2] = {{const_cast<std::uint8_t*>(first.data()), first.size()},
                    {const_cast<std::uint8_t*>(second.data()), second.size()}};
  return moveAll(parts, [fd](msghdr& message) { return ::sendmsg(fd, &message, MSG_NOSIGNAL); });
}

/// As sendAll, but false once `deadline` has passed with bytes still to send: a peer that reads nothing
/// does not hold the sender for ever.
bool sendAllBy(int fd, tClock::time_point deadline, tByteSpan first, tByteSpan second = {}) {
  iovec parts[2] = {{const_cast<std::uint8_t*>(first.data()), first.size()},
                    {const_cast<std::uint8_t*>(second.data()), second.size()}};
  return moveAll(parts, [fd, deadline](msghdr& message) {
    for (;;) {
      const ssize_t sent = ::sendmsg(fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return sent;
      if (!readyBy(fd, POLLOUT, deadline)) {
        errno = ETIMEDOUT;
        return ssize_t(-1);
      }
    }
  });
}

/// Sends of `parts` what the connection takes without waiting; `sent` counts it. False when the connection
/// failed.
bool sendWithoutWaiting(int fd, std::span<iovec> parts, std::size_t& sent) {
  sent = 0;
  bool full = false;
  const bool all = moveAll(parts, [fd, &sent, &full](msghdr& message) {
    const ssize_t now = ::sendmsg(fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (now > 0) sent += static_cast<std::size_t>(now);
    full = now < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    return now;
  });
  return all || full;
}

/// Fills `first`, then `second`, whole, and after each receive tells `report` how many bytes have arrived;
/// false when the connection ends first.
template <class tReport>
bool receiveAllReporting(int fd, std::span<std::uint8_t> first, std::span<std::uint8_t> second,
                         tReport report) {
  iovec parts[2] = {{first.data(), first.size()}, {second.data(), second.size()}};
  std::size_t total = 0;
  return moveAll(parts, [fd, &total, &report](msghdr& message) {
    const ssize_t now = ::recvmsg(fd, &message, 0);
    if (now > 0) report(total += static_cast<std::size_t>(now));
    return now;
  });
}

/// Receives into `first`, then `second`, what has arrived, and waits for more only until at least
/// `least` bytes are there; `received` counts them. False when the connection ends first.
bool receiveSome(int fd, std::span<std::uint8_t> first, std::span<std::uint8_t> second, std::size_t least,
                 std::size_t& received) {
  received = 0;
  while (received < least) {
    const std::size_t inFirst = std::min(received, first.size());
    iovec parts[2] = {{first.data() + inFirst, first.size() - inFirst},
                      {second.data() + (received - inFirst), second.size() - (received - inFirst)}};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = 2;
    const ssize_t now = ::recvmsg(fd, &message, 0);
    if (now < 0 && errno == EINTR) continue;
    if (now <= 0) return false;
    received += static_cast<std::size_t>(now);
  }
  return true;
}

std::uint32_t bigEndian32(const std::uint8_t* bytes) {
  return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
         bytes[3];
}

/// The room that a body of a frame gets before its bytes arrive; it doubles as they do.
constexpr std::size_t kFirstRoom = 64u << 10;
/// Room that a connection keeps between frames; more is given back after a larger frame.
constexpr std::size_t kKeptRoom = 1u << 20;

/// The MiB of the setting in bytes, or `mebibytes` when it is unset, 0 or no number.
std::size_t mebibyteSetting(const char* name, std::size_t mebibytes) {
  const std::string text = settingText(name);
  const unsigned long set = isDigits(text, 6) ? std::strtoul(text.c_str(), nullptr, 10) : 0;
  return (set == 0 ? mebibytes : set) << 20;
}

/// The room for frame bodies beyond the first of each connection that all connections of a server may hold
/// at once: QWKVRF_RPC_MEMORY MiB, 1024 by default (four frames of the largest size).
constexpr std::size_t kDefaultBodyMemory = 1024;

std::size_t bodyMemoryBound() { return mebibyteSetting("QWKVRF_RPC_MEMORY", kDefaultBodyMemory); }

/// The room for the replies of calls beyond the first kKeptRoom of each that all connections of a server may
/// hold at once: QWKVRF_RPC_REPLY_MEMORY MiB, 1024 by default (four replies of the largest size).
std::size_t replyMemoryBound() { return mebibyteSetting("QWKVRF_RPC_REPLY_MEMORY", 1024); }

/// Tells the operator of a bound that the server met, on standard error: at most one line a second, which
/// counts the times since the last line, so that a peer that meets it again and again floods nothing.
void logBoundMet(const char* what) {
  static std::mutex mutex;
  static std::chrono::steady_clock::time_point last{};
  static std::uint64_t unlogged = 0;
  std::lock_guard lock(mutex);
  const auto now = std::chrono::steady_clock::now();
  ++unlogged;
  if (last != std::chrono::steady_clock::time_point{} && now - last < std::chrono::seconds(1)) return;
  last = now;
  nOS::debugOutput("remote-call server: " + std::string(what) + " (" + std::to_string(unlogged) +
                   (unlogged == 1 ? " time)" : " times since the last report)"));
  unlogged = 0;
}

/// The room for frame bodies that the connections of one server share. Thread-safe.
class tBodyMemory {
 public:
  void setBound(std::size_t bound) { _bound = bound; }
  bool take(std::size_t bytes) {
    std::size_t held = _held.load();
    do {
      if (bytes > _bound - std::min(held, _bound.load())) return false;
    } while (!_held.compare_exchange_weak(held, held + bytes));
    return true;
  }
  void giveBack(std::size_t bytes) { _held -= bytes; }

 private:
  std::atomic<std::size_t> _bound{kDefaultBodyMemory << 20};
  std::atomic<std::size_t> _held{0};
};

/// What one connection's body room holds of the shared room: all of it beyond the first.
class tBodyRoom {
 public:
  explicit tBodyRoom(tBodyMemory* shared = nullptr) : _shared(shared) {}
  tBodyRoom(const tBodyRoom&) = delete;
  tBodyRoom& operator=(const tBodyRoom&) = delete;
  ~tBodyRoom() { resize(0); }

  /// Whether the body may have room for `bytes`; it then holds that room of the shared room.
  bool resize(std::size_t bytes) {
    const std::size_t needed = bytes > kFirstRoom ? bytes - kFirstRoom : 0;
    if (!_shared || needed == _held) return true;
    if (needed < _held) {
      _shared->giveBack(_held - needed);
    } else if (!_shared->take(needed - _held)) {
      return false;
    }
    _held = needed;
    return true;
  }

 private:
  tBodyMemory* _shared;
  std::size_t _held = 0;
};

/// The bytes that arrive on one connection. A buffered one takes what has arrived, up to its inbox, with
/// each receive of less than that, so that a small frame's count and body cost one system call; bytes
/// beyond what was asked wait in the inbox for the frames that follow. An unbuffered one reads no byte
/// that it was not asked for. With a deadline, a receive that is not done by then fails.
class tIncoming {
 public:
  tIncoming(int fd, bool buffered) : _fd(fd), _buffered(buffered) {}
  tIncoming(const tIncoming&) = delete;
  tIncoming& operator=(const tIncoming&) = delete;

  /// From now on a receive fails once `deadline` has passed; a frame of a size that takes longer to move
  /// than the time limit `limit` allows gets the time that its size takes more.
  void setDeadline(tClock::time_point deadline, std::chrono::milliseconds limit = {}) {
    _deadline = deadline;
    _limit = limit;
  }
  void allowFor(std::size_t bytes) {
    if (_deadline != kNoDeadline) _deadline += timeToMove(_limit, bytes);
  }

  /// Whether bytes are there to receive, or the connection has ended (which the next receive reports),
  /// before the deadline. A buffered one takes what has arrived into its inbox.
  bool awaitBytes() {
    if (_end > _begin) return true;
    if (!_buffered) return readyBy(_fd, POLLIN, _deadline);
    _begin = _end = 0;
    const ssize_t now = _receive(_inbox.data(), _inbox.size());
    if (now > 0) _end = static_cast<std::size_t>(now);
    return now >= 0 || errno != ETIMEDOUT;
  }

  /// Fills `bytes` whole; false when the connection ends first, or the deadline passes.
  bool receive(std::uint8_t* bytes, std::size_t size) {
    const std::size_t held = std::min(size, _end - _begin);
    if (held > 0) std::memcpy(bytes, _inbox.data() + _begin, held);
    _begin += held;
    if (held == size) return true;
    bytes += held;
    size -= held;
    _begin = _end = 0;
    if (!_buffered || size >= _inbox.size()) {
      for (std::size_t done = 0; done < size;) {
        const ssize_t now = _receive(bytes + done, size - done);
        if (now <= 0) return false;
        done += static_cast<std::size_t>(now);
      }
      return true;
    }
    while (_end < size) {
      const ssize_t now = _receive(_inbox.data() + _end, _inbox.size() - _end);
      if (now <= 0) return false;
      _end += static_cast<std::size_t>(now);
    }
    std::memcpy(bytes, _inbox.data(), size);
    _begin = size;
    return true;
  }

  /// Whether bytes have arrived that nobody has asked for yet.
  bool hasBytesWaiting() {
    std::uint8_t next = 0;
    return _end > _begin || ::recv(_fd, &next, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
  }

  /// Reads and drops `count` bytes; false when the connection ends first.
  bool skip(std::size_t count) {
    std::uint8_t scratch[16u << 10];
    for (std::size_t left = count; left > 0;) {
      const std::size_t step = std::min(left, sizeof scratch);
      if (!receive(scratch, step)) return false;
      left -= step;
    }
    return true;
  }

 private:
  /// One receive of what has arrived, at most `size` bytes; 0 when the connection ended, -1 when it failed
  /// or the deadline passed (errno ETIMEDOUT).
  ssize_t _receive(std::uint8_t* at, std::size_t size) {
    for (;;) {
      const ssize_t now = ::recv(_fd, at, size, _deadline != kNoDeadline ? MSG_DONTWAIT : 0);
      if (now >= 0) return now;
      if (errno == EINTR) continue;
      if (_deadline == kNoDeadline || (errno != EAGAIN && errno != EWOULDBLOCK)) return now;
      if (!readyBy(_fd, POLLIN, _deadline)) {
        errno = ETIMEDOUT;
        return -1;
      }
    }
  }

  const int _fd;
  const bool _buffered;
  std::array<std::uint8_t, 512> _inbox;
  std::size_t _begin = 0, _end = 0;
  tClock::time_point _deadline = kNoDeadline;
  std::chrono::milliseconds _limit{0};
};

/// The bytes of one frame's body. A body of up to kFirstRoom lies in the heap; a larger one lies in pages
/// of its own, which grow in place where the system can and go back to the system as soon as the body
/// gives them up. Through the system's allocator, the blocks that a growing body passes through would stay
/// with the process once freed, and every flood of large bodies would leave it that much larger.
class tFrameBody {
 public:
  tFrameBody() = default;
  tFrameBody(const tFrameBody&) = delete;
  tFrameBody& operator=(const tFrameBody&) = delete;
  ~tFrameBody() { nOS::freePages(_pages, _pageBytes); }

  std::uint8_t* data() { return _pages ? static_cast<std::uint8_t*>(_pages) : _small.data(); }
  std::size_t size() const { return _size; }
  std::size_t capacity() const { return _pages ? _pageBytes : _small.capacity(); }
  operator tByteSpan() const {
    return {_pages ? static_cast<const std::uint8_t*>(_pages) : _small.data(), _size};
  }

  /// Room for `bytes`, with the bytes there kept; false when the system refuses (throws std::bad_alloc
  /// for a small body, as a vector does).
  bool reserve(std::size_t bytes) {
    if (bytes <= capacity()) return true;
    if (bytes <= kFirstRoom) {
      _small.reserve(bytes);
      return true;
    }
    const std::size_t page = nOS::pageSize();
    const std::size_t rounded = (bytes + page - 1) / page * page;
    void* grown = _pages ? nOS::resizePages(_pages, _pageBytes, rounded) : nOS::allocatePages(rounded);
    if (!grown) return false;
    if (!_pages) {
      std::memcpy(grown, _small.data(), _size);
      std::vector<std::uint8_t>().swap(_small);
    }
    _pages = grown;
    _pageBytes = rounded;
    return true;
  }
  /// Within the capacity.
  void resize(std::size_t bytes) {
    if (!_pages) _small.resize(bytes);
    _size = bytes;
  }
  void clear() { resize(0); }
  /// Gives all its room back.
  void release() {
    nOS::freePages(_pages, _pageBytes);
    _pages = nullptr;
    _pageBytes = 0;
    std::vector<std::uint8_t>().swap(_small);
    _size = 0;
  }

 private:
  std::vector<std::uint8_t> _small;
  void* _pages = nullptr;
  std::size_t _pageBytes = 0;
  std::size_t _size = 0;
};

/// The body of the next frame, at most `limit` bytes: 0, -88902 when the connection ended, -88905 for a
/// larger frame, -88903 for a frame that the shared room cannot take (it has been read to its end, and
/// `body` keeps its first 8 bytes, the request's type and number). The
/// room for the body starts at kFirstRoom and grows with the bytes that have arrived, so that a count that
/// the peer does not follow with its bytes takes no memory for them.
tLongStatus receiveFrame(tIncoming& incoming, tFrameBody& body, std::uint32_t limit, tBodyRoom& room) {
  if (body.capacity() > kKeptRoom) body.release();
  body.clear();
  room.resize(body.capacity());
  std::uint8_t count[4];
  if (!incoming.receive(count, 4)) return kErrorRemoteCallConnectionLost;
  const std::uint32_t size = bigEndian32(count);
  if (size > limit) return kErrorRemoteCallBadFrame;
  incoming.allowFor(size);
  std::size_t received = 0;
  while (received < size) {
    const std::size_t next = std::min<std::size_t>(size, std::max(kFirstRoom, 2 * received));
    if (next > body.capacity()) {
      if (!room.resize(next)) {
        // The request's type and number stay, for its answer.
        body.resize(std::min<std::size_t>(received, 8));
        return incoming.skip(size - received) ? kErrorRemoteCallServerBusy : kErrorRemoteCallConnectionLost;
      }
      try {
        if (!body.reserve(next)) return kErrorOutOfMemory;
      } catch (const std::bad_alloc&) {
        return kErrorOutOfMemory;
      }
    }
    body.resize(next);
    if (!incoming.receive(body.data() + received, next - received)) return kErrorRemoteCallConnectionLost;
    received = next;
  }
  return 0;
}

/// The answer to a request that the server has no room for: -88903, with the request's number, in the
/// form of an answer of its type; empty for bytes that begin no request.
std::vector<std::uint8_t> busyAnswer(tByteSpan head) {
  if (head.size() < 8) return {};
  const std::uint32_t callID = bigEndian32(head.data() + 4);
  switch (bigEndian32(head.data())) {
    case nFrames::kOpen:
      return nFrames::openReplyFrame(kErrorRemoteCallServerBusy, callID, 0);
    case nFrames::kCall:
      return nFrames::callReplyFrame(kErrorRemoteCallServerBusy, callID, {}, {});
    case nFrames::kClose:
      return nFrames::closeReplyFrame(kErrorRemoteCallServerBusy, callID);
    default:
      return {};
  }
}

/// A connection that has been quiet this long is probed, this often and this many times, before its peer
/// counts as gone: a peer whose machine vanished sends no end of its connection, and is found so in about
/// two minutes. The probes are the transport's own, which a live peer answers without reading a byte.
constexpr int kQuietSecondsBeforeProbing = 60;
constexpr int kSecondsBetweenProbes = 10;
constexpr int kUnansweredProbes = 6;

/// The room of the system's queue that an end sets for the direction in which the large messages go:
/// a server's answers and a client's receipt of them. A whole read of a stream then goes out in one send
/// instead of waiting, piece by piece, for the room that a young connection's queue grows into.
constexpr int kLargeMessageQueue = 4 << 20;
/// The least room of a server's queue: more than a round trip of a local network carries in flight, so
/// that a peer there that reads gets its answers at the network's pace.
constexpr int kLeastAnswerQueue = 64 << 10;

/// The room of one of the system's queues of each of a server's connections, for its answers or for its
/// requests: the large one, unless the connections that it serves at once would then hold more than
/// `memory` in those queues, which the system counts at up to twice the room set. A peer that reads none
/// of its answer, or sends while its call runs, holds no more there than its share of that memory.
int serverQueueRoom(std::size_t memory, std::uint32_t connections) {
  const std::size_t share = memory / std::max<std::uint32_t>(connections, 1) / 2;
  return static_cast<int>(std::clamp<std::size_t>(share, kLeastAnswerQueue, kLargeMessageQueue));
}

/// The rooms of the system's queues of a server's connections: the answers share the memory for replies,
/// the requests that wait to be read that for frames. Unset, the system would let the queue of requests
/// grow with what a peer sends, up to many MiB for each connection, and count it toward no bound.
struct tQueueRooms {
  int answers = kLargeMessageQueue;
  int requests = kLargeMessageQueue;
};

/// Both ends: no Nagle delay, quiet connections probed, and `room` in the system's queue for whole answers
/// on their way (a client's receiving).
void tuneConnection(int fd, int room) {
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &kQuietSecondsBeforeProbing, sizeof kQuietSecondsBeforeProbing);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &kSecondsBetweenProbes, sizeof kSecondsBetweenProbes);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &kUnansweredProbes, sizeof kUnansweredProbes);
}

/// A server's connection: as a client's, with the rooms of both of its queues bounded.
void tuneConnection(int fd, const tQueueRooms& rooms) {
  tuneConnection(fd, rooms.requests);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &rooms.answers, sizeof rooms.answers);
}

/// Room for the replies of one connection, in pages that the system provides only when a reply is
/// written to them: the capacity that a call asks for costs only as much as its reply fills.
class tReplyRoom {
 public:
  /// The first kKeptRoom that a reply filled stay between calls while `kept`, the room that the
  /// connections share for that, has them.
  explicit tReplyRoom(tBodyMemory* kept) : _keptShare(kept) {}
  tReplyRoom(const tReplyRoom&) = delete;
  tReplyRoom& operator=(const tReplyRoom&) = delete;
  ~tReplyRoom() {
    nOS::freePages(_pages, _size);
    _holdKept(0);
  }

  /// Gives back what a reply of `capacity` bytes may have filled beyond the first kKeptRoom, once it has
  /// gone out, and those first bytes too when the shared room for what connections keep between calls is
  /// taken: a crowd of quiet connections that each had one large reply holds no more than that room.
  void keepBetweenCalls(std::uint32_t capacity) {
    if (!_pages) return;
    const std::size_t filled = std::min<std::size_t>(capacity, _size);
    if (filled > kKeptRoom)
      nOS::discardPages(static_cast<std::uint8_t*>(_pages) + kKeptRoom, filled - kKeptRoom);
    const std::size_t kept = std::min(filled, kKeptRoom);
    if (kept > _kept && _keptShare && !_keptShare->take(kept - _kept)) {
      nOS::discardPages(_pages, kept);
      _holdKept(0);
      return;
    }
    // What stays holds the connection's earlier replies: a socket writes every byte of the length that
    // it gives, so the next reply overwrites what it sends, and nothing is cleared for it.
    _kept = std::max(kept, _kept);
  }

  /// Room for `capacity` bytes; null when the system refuses.
  std::uint8_t* get(std::uint32_t capacity) {
    if (capacity <= _size && _pages) return static_cast<std::uint8_t*>(_pages);
    nOS::freePages(_pages, _size);
    _holdKept(0);
    const std::size_t page = nOS::pageSize();
    _size = (std::max<std::size_t>(capacity, 1) + page - 1) / page * page;
    _pages = nOS::allocatePages(_size);
    if (!_pages) _size = 0;
    return static_cast<std::uint8_t*>(_pages);
  }

 private:
  void _holdKept(std::size_t bytes) {
    if (_keptShare && _kept > bytes) _keptShare->giveBack(_kept - bytes);
    _kept = bytes;
  }

  void* _pages = nullptr;
  std::size_t _size = 0;
  tBodyMemory* _keptShare;
  /// The bytes at the start of the room that stay between calls, held of `_keptShare`.
  std::size_t _kept = 0;
};

// ---- the server

/// One socket that a connection opened: the listener that made it is called to destroy it exactly once.
struct tServedSocket {
  iNetworkSocketListener* listener = nullptr;
  iNetworkSocket* socket = nullptr;
  /// The socket as one that may lend its replies' bytes, or null.
  iLendingNetworkSocket* lending = nullptr;
  /// The count of the sockets that the server's connections keep open, which this one leaves when closed.
  std::atomic<std::uint32_t>* openCount = nullptr;
  /// Held while a call is served, and by whoever closes the socket.
  std::mutex serving;
  bool closed = false;
  /// Guards `calling`, so that the socket is told of its abandonment only while a call runs.
  std::mutex state;
  bool calling = false;
  bool abandoned = false;

  void close(tLongStatus& status) {
    if (closed) return;
    closed = true;
    listener->destroySocket(socket, status);
    if (openCount) --*openCount;
  }

  void startCall() {
    std::lock_guard lock(state);
    calling = true;
  }
  void endCall() {
    std::lock_guard lock(state);
    calling = false;
  }
  /// Tells a socket whose call runs that its client can no longer be served.
  void abandon() {
    std::lock_guard lock(state);
    if (!calling || abandoned) return;
    abandoned = true;
    if (auto* watched = dynamic_cast<iAbandonableNetworkSocket*>(socket)) watched->abandon();
  }
};

struct tConnection {
  tConnection(int fd, std::uint64_t id, tBodyMemory* keptReplies) : fd(fd), id(id), replies(keptReplies) {}
  ~tConnection() { closeDescriptor(); }

  /// Ends both directions; the descriptor stays open while anyone may still shut it down.
  void shutDown() {
    std::lock_guard lock(mutex);
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
  }
  /// Only the connection's own thread closes the descriptor, so it reads `fd` without the lock.
  void closeDescriptor() {
    std::lock_guard lock(mutex);
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  int fd;
  const std::uint64_t id;
  /// The peer's address, or empty when it has none.
  std::string peer;
  std::thread thread;
  std::atomic<bool> finished{false};
  std::mutex mutex;
  std::map<std::uint32_t, std::shared_ptr<tServedSocket>> sockets;
  std::uint32_t lastHandle = 0;
  /// Whether the connection's thread is making a socket that it does not keep yet; under the server's lock.
  bool opening = false;
  /// The socket whose call runs now, and whether the peer has hung up.
  std::shared_ptr<tServedSocket> calling;
  bool peerGone = false;
  tReplyRoom replies;
  /// The parts of an answer whose reply lies in pieces.
  std::vector<iovec> parts;
};

/// The key of the watcher's own wake-up and the mark of a refused connection that drains.
constexpr std::uint64_t kStopWatching = ~std::uint64_t(0);
constexpr std::uint64_t kRefusedMark = std::uint64_t(1) << 63;
/// How long a refused connection may keep sending before it is closed.
constexpr auto kRefusedLinger = std::chrono::milliseconds(1000);

class tServer {
 public:
  /// Made on first use; it goes when this library unloads, after the libraries above it have removed
  /// their listeners. One that still listens or serves then is left to the process, for its threads may
  /// still run.
  static tServer& instance() {
    static tKeeper keeper;
    return *keeper.server;
  }

  tLongStatus add(const std::string& name, iNetworkSocketListener* listener) {
    std::lock_guard lock(_mutex);
    if (_byName.contains(name)) return kErrorListenerNameTaken;
    if (_listenFd < 0) {
      if (tLongStatus code = _startListening(); code < 0) return code;
    }
    _byName.emplace(name, listener);
    return 0;
  }

  iNetworkSocketListener* find(const std::string& name) {
    std::lock_guard lock(_mutex);
    auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : found->second;
  }

  bool remove(const std::string& name) {
    std::vector<std::shared_ptr<tServedSocket>> pending;
    iNetworkSocketListener* listener = nullptr;
    {
      std::lock_guard lock(_mutex);
      auto found = _byName.find(name);
      if (found == _byName.end()) return false;
      listener = found->second;
      _byName.erase(found);
      for (auto& connection : _connections) {
        std::lock_guard sockets(connection->mutex);
        for (auto& [handle, served] : connection->sockets)
          if (served->listener == listener) pending.push_back(served);
      }
    }
    _closeAll(listener, pending);
    std::vector<std::shared_ptr<tConnection>> ended;
    std::thread acceptor, watcher;
    {
      std::lock_guard lock(_mutex);
      if (_byName.empty()) ended = _stopListening(acceptor, watcher);
    }
    if (acceptor.joinable()) {
      acceptor.join();
      watcher.join();
      std::lock_guard lock(_mutex);
      ::close(_closingFd);
      _closingFd = -1;
      _closeWatch();
    }
    _join(ended);
    return true;
  }

  std::uint16_t port() {
    std::lock_guard lock(_mutex);
    return _listenFd < 0 ? 0 : _port;
  }

  tLongStatus serve(int fd) {
    std::lock_guard lock(_mutex);
    if (_listenFd < 0) {
      ::close(fd);
      return kErrorRemoteCallNoConnection;
    }
    return _admit(fd);
  }

 private:
  tLongStatus _startListening() {
    tAddress address;
    if (!listenAddress(address)) return kErrorInvalidArgument;
    const int fd = ::socket(address.family(), SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return kErrorRemoteCallNoConnection;
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const std::uint32_t connections = std::min(connectionBound(), connectionsThatDescriptorsAllow());
    const tQueueRooms rooms{serverQueueRoom(replyMemoryBound(), connections),
                            serverQueueRoom(bodyMemoryBound(), connections)};
    // Set before it listens, so that the connections that wait to be taken, and those that are refused
    // and drain, have no more room than those served.
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &rooms.requests, sizeof rooms.requests);
    tAddress bound = address;
    if (::bind(fd, address.get(), address.length) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, bound.get(), &bound.length) != 0) {
      ::close(fd);
      return kErrorRemoteCallNoConnection;
    }
    if (!_openWatch()) {
      ::close(fd);
      return kErrorRemoteCallNoConnection;
    }
    _listenFd = fd;
    _port = ntohs(bound.family() == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(bound.get())->sin6_port
                                             : reinterpret_cast<sockaddr_in*>(bound.get())->sin_port);
    _bound = connections;
    _queueRooms = rooms;
    _bodies.setBound(bodyMemoryBound());
    _replyMemory.setBound(replyMemoryBound());
    // A sixteenth of it: the connections that stream large replies keep their room, a crowd does not.
    _keptReplies.setBound(replyMemoryBound() / 16);
    _timeLimit = callTimeLimit();
    try {
      _watcher = std::thread([this] { _watch(); });
      _acceptor = std::thread([this, fd] { _accept(fd); });
    } catch (const std::exception&) {
      if (_watcher.joinable()) {
        _wakeWatcher();
        _watcher.join();
      }
      _closeWatch();
      ::close(fd);
      _listenFd = -1;
      return kErrorOutOfMemory;
    }
    return 0;
  }

  /// Ends listening, watching and every connection; the caller joins the acceptor, the watcher and what
  /// it returns, outside the lock (the acceptor takes it).
  std::vector<std::shared_ptr<tConnection>> _stopListening(std::thread& acceptor, std::thread& watcher) {
    if (_listenFd < 0) return {};
    ::shutdown(_listenFd, SHUT_RDWR);
    acceptor = std::move(_acceptor);
    watcher = std::move(_watcher);
    _wakeWatcher();
    _closingFd = _listenFd;
    _listenFd = -1;
    _port = 0;
    std::vector<std::shared_ptr<tConnection>> ended(_connections.begin(), _connections.end());
    _connections.clear();
    for (auto& connection : ended) connection->shutDown();
    return ended;
  }

  static void _join(std::vector<std::shared_ptr<tConnection>>& connections) {
    for (auto& connection : connections) {
      if (!connection->thread.joinable()) continue;
      // A call served on a connection may itself unregister the last listener.
      if (connection->thread.get_id() == std::this_thread::get_id())
        connection->thread.detach();
      else
        connection->thread.join();
    }
  }

  void _accept(int listenFd) {
    for (;;) {
      const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        // Out of descriptors: the pending connection stays queued; try again shortly.
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
          continue;
        }
        return;
      }
      tuneConnection(fd, _queueRooms.load());
      std::lock_guard lock(_mutex);
      if (_listenFd < 0) {
        ::close(fd);
        return;
      }
      _admit(fd);
    }
  }

  /// Serves a new connection on a thread of its own, or refuses it when the bound is reached. Under _mutex.
  tLongStatus _admit(int fd) {
    std::erase_if(_connections, [](const std::shared_ptr<tConnection>& connection) {
      if (!connection->finished) return false;
      connection->thread.join();
      return true;
    });
    if (_connections.size() >= _bound) {
      logBoundMet("as many connections as allowed are served; a connection was refused");
      _refuse(fd);
      return kErrorRemoteCallServerBusy;
    }
    std::shared_ptr<tConnection> connection;
    try {
      std::string peer = peerAddress(fd);
      // One peer address takes no more than its share, so that a crowd from one machine leaves room for
      // the clients of others.
      if (!peer.empty() && static_cast<std::uint32_t>(
                               std::count_if(_connections.begin(), _connections.end(), [&](const auto& each) {
                                 return each->peer == peer;
                               })) >= connectionsPerPeerAddress(_bound)) {
        logBoundMet("one peer address holds its share of the connections; a connection was refused");
        _refuse(fd);
        return kErrorRemoteCallServerBusy;
      }
      connection = std::make_shared<tConnection>(fd, ++_lastConnectionID, &_keptReplies);
      connection->peer = std::move(peer);
      _connections.push_back(connection);
      // One report, when the peer hangs up or the connection fails; reading stays with the serving thread.
      epoll_event watched{};
      watched.events = EPOLLRDHUP | EPOLLET | EPOLLONESHOT;
      watched.data.u64 = connection->id;
      ::epoll_ctl(_watchFd, EPOLL_CTL_ADD, fd, &watched);
      connection->thread = std::thread([this, connection] { _serve(*connection); });
    } catch (const std::exception&) {
      // No thread, or no memory, for it: the peer is refused as one beyond the bound is, and learns why.
      if (connection) {
        ::epoll_ctl(_watchFd, EPOLL_CTL_DEL, fd, nullptr);
        if (!_connections.empty() && _connections.back() == connection) _connections.pop_back();
        connection->fd = -1;
      }
      _refuse(fd);
      return kErrorRemoteCallServerBusy;
    }
    return 0;
  }

  /// Answers whatever the peer asks with -88903 and closes once it has read that: the frame goes at
  /// once, the connection drains what the peer still sends until it closes, for a second at most.
  /// Takes no memory that it cannot do without: it also refuses peers for which there was none.
  void _refuse(int fd) {
    try {
      sendAll(fd, nFrames::refusalFrame(kErrorRemoteCallServerBusy));
    } catch (const std::bad_alloc&) {
    }
    ::shutdown(fd, SHUT_WR);
    std::lock_guard lock(_refusedMutex);
    if (_refused.size() < kMostRefusedLingering) {
      try {
        const auto entry = _refused.emplace(fd, std::chrono::steady_clock::now() + kRefusedLinger).first;
        epoll_event watched{};
        watched.events = EPOLLIN | EPOLLRDHUP;
        watched.data.u64 = kRefusedMark | static_cast<std::uint32_t>(fd);
        if (::epoll_ctl(_watchFd, EPOLL_CTL_ADD, fd, &watched) == 0) return;
        _refused.erase(entry);
      } catch (const std::bad_alloc&) {
      }
    }
    ::close(fd);
  }

  bool _openWatch() {
    _watchFd = ::epoll_create1(EPOLL_CLOEXEC);
    _wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.u64 = kStopWatching;
    if (_watchFd >= 0 && _wakeFd >= 0 && ::epoll_ctl(_watchFd, EPOLL_CTL_ADD, _wakeFd, &wake) == 0)
      return true;
    _closeWatch();
    return false;
  }

  void _closeWatch() {
    if (_watchFd >= 0) ::close(_watchFd);
    if (_wakeFd >= 0) ::close(_wakeFd);
    _watchFd = _wakeFd = -1;
  }

  void _wakeWatcher() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(_wakeFd, &one, sizeof one);
  }

  /// Watches every connection for its peer's hang-up, which the serving thread cannot see while a call
  /// runs, and lets refused connections drain.
  void _watch() {
    epoll_event events[32];
    for (;;) {
      bool draining = false;
      {
        std::lock_guard lock(_refusedMutex);
        draining = !_refused.empty();
      }
      const int count = ::epoll_wait(_watchFd, events, 32, draining ? 100 : -1);
      if (count < 0 && errno != EINTR) break;
      bool stop = false;
      for (int i = 0; i < std::max(count, 0); ++i) {
        const std::uint64_t key = events[i].data.u64;
        if (key == kStopWatching)
          stop = true;
        else if (key & kRefusedMark)
          _drain(static_cast<int>(key & 0xFFFFFFFF), events[i].events);
        else
          _peerHasGone(key);
      }
      _closeRefused(stop);
      if (stop) return;
    }
    _closeRefused(true);
  }

  void _drain(int fd, std::uint32_t events) {
    std::uint8_t scratch[4096];
    ssize_t now = 0;
    while ((now = ::recv(fd, scratch, sizeof scratch, MSG_DONTWAIT)) > 0) {
    }
    const bool ended =
        now == 0 || (now < 0 && errno != EAGAIN && errno != EINTR) || (events & (EPOLLHUP | EPOLLERR));
    if (!ended) return;
    std::lock_guard lock(_refusedMutex);
    if (_refused.erase(fd)) ::close(fd);
  }

  /// Closes the refused connections whose time is up, or all of them.
  void _closeRefused(bool all) {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(_refusedMutex);
    std::erase_if(_refused, [&](const auto& entry) {
      if (!all && entry.second > now) return false;
      ::close(entry.first);
      return true;
    });
  }

  /// The peer of a connection hung up: a call that it waits for is abandoned.
  void _peerHasGone(std::uint64_t id) {
    std::shared_ptr<tConnection> connection;
    {
      std::lock_guard lock(_mutex);
      for (auto& each : _connections)
        if (each->id == id) connection = each;
    }
    if (!connection) return;
    std::lock_guard lock(connection->mutex);
    connection->peerGone = true;
    if (connection->calling) connection->calling->abandon();
  }

  void _serve(tConnection& connection) {
    tFrameBody frame;
    tBodyRoom room(&_bodies);
    nFrames::tRequest request;
    tIncoming incoming(connection.fd, true);
    const std::chrono::milliseconds limit(_timeLimit.load());
    for (;;) {
      // A client that keeps a socket open may be quiet between its calls for as long as it likes; a
      // connection that holds none may be quiet only for the time limit. A frame that has begun has to
      // arrive whole within the limit and the time that its size takes.
      bool holdsSockets = false;
      {
        std::lock_guard lock(connection.mutex);
        holdsSockets = !connection.sockets.empty();
      }
      incoming.setDeadline(holdsSockets ? kNoDeadline : tClock::now() + limit);
      if (!incoming.awaitBytes()) break;
      incoming.setDeadline(tClock::now() + limit, limit);
      const tLongStatus received = receiveFrame(incoming, frame, nFrames::kFrameLimit, room);
      // A frame for which there is no room now was read to its end: it is refused, and the connection
      // goes on.
      if (received == kErrorRemoteCallServerBusy) {
        logBoundMet("the frames of all connections hold QWKVRF_RPC_MEMORY; a frame was refused");
        const std::vector<std::uint8_t> answer = busyAnswer(frame);
        if (answer.empty() || !_send(connection, answer)) break;
        continue;
      }
      // A frame that is not a message ends the connection: its peer and this end no longer agree.
      if (received != 0 || !nFrames::parseRequest(frame, request)) break;
      bool sent = false;
      try {
        switch (request.type) {
          case nFrames::kOpen:
            sent = _send(connection, _open(connection, request));
            break;
          case nFrames::kCall:
            sent = _call(connection, request);
            break;
          case nFrames::kClose:
            sent = _send(connection,
                         nFrames::closeReplyFrame(_close(connection, request.handle), request.callID));
            break;
        }
      } catch (const std::bad_alloc&) {
        break;
      }
      if (!sent) break;
      // A connection that waits for its next frame holds nothing of the shared room: the room of a large
      // body is kept only for a frame that has already begun to arrive.
      if (frame.capacity() > kFirstRoom && !incoming.hasBytesWaiting()) {
        frame.release();
        room.resize(0);
      }
    }
    // The peer has gone: what it still held open goes back to the listeners. Each socket stays the
    // connection's until it is closed: a listener that goes meanwhile (a far runtime that the first socket
    // ends takes its stream dispatchers along) finds it there and closes it itself, before its owner
    // deletes it, rather than being handed it afterwards.
    std::vector<std::shared_ptr<tServedSocket>> open;
    {
      std::lock_guard lock(connection.mutex);
      for (auto& [handle, served] : connection.sockets) open.push_back(served);
    }
    for (auto& served : open) {
      std::lock_guard serving(served->serving);
      tLongStatus ignored = 0;
      served->close(ignored);
    }
    {
      std::lock_guard lock(connection.mutex);
      connection.sockets.clear();
    }
    // The peer sees the end at once, whoever connects next.
    connection.closeDescriptor();
    _served.notify_all();
    connection.finished = true;
  }

  /// Sends an answer whole; false when the connection ended, or its peer did not take the answer within
  /// the time limit and the time that its size takes, for it reads nothing.
  bool _send(tConnection& connection, tByteSpan first, tByteSpan second = {}) {
    const auto deadline =
        transferDeadline(std::chrono::milliseconds(_timeLimit.load()), first.size() + second.size());
    return sendAllBy(connection.fd, deadline, first, second);
  }

  std::vector<std::uint8_t> _open(tConnection& connection, const nFrames::tRequest& request) {
    iNetworkSocketListener* listener = nullptr;
    {
      // Only this connection's thread opens its sockets, so the count cannot grow behind the check.
      std::lock_guard sockets(connection.mutex);
      if (connection.sockets.size() >= kMostSocketsPerConnection)
        return nFrames::openReplyFrame(kErrorRemoteCallTooManySockets, request.callID, 0);
    }
    {
      std::lock_guard lock(_mutex);
      auto found = _byName.find(request.name);
      if (found == _byName.end()) return nFrames::openReplyFrame(kErrorListenerNotFound, request.callID, 0);
      // Each socket costs what its listener makes for it (a store's accessor, a runtime), so the
      // connections together keep no more open than connections may be served at once: normal use opens
      // one on each.
      if (_openSockets >= _bound) {
        logBoundMet(
            "the connections keep as many sockets open as connections may be served; an open was "
            "refused");
        return nFrames::openReplyFrame(kErrorRemoteCallServerBusy, request.callID, 0);
      }
      // One peer address keeps no more than its share of them, as of the connections.
      if (!connection.peer.empty() && _socketsOfPeer(connection.peer) >= connectionsPerPeerAddress(_bound)) {
        logBoundMet("one peer address keeps its share of the sockets open; an open was refused");
        return nFrames::openReplyFrame(kErrorRemoteCallServerBusy, request.callID, 0);
      }
      ++_openSockets;
      connection.opening = true;
      listener = found->second;
      ++_creating[listener];
    }
    tLongStatus code = 0;
    iNetworkSocket* socket = listener->createSocket(
        request.connectData.data(), static_cast<std::uint32_t>(request.connectData.size()), code);
    std::uint32_t handle = 0;
    {
      std::lock_guard lock(_mutex);
      const bool registered = std::any_of(_byName.begin(), _byName.end(),
                                          [&](const auto& entry) { return entry.second == listener; });
      if (socket && code >= 0 && registered) {
        auto served = std::make_shared<tServedSocket>();
        served->listener = listener;
        served->socket = socket;
        served->lending = dynamic_cast<iLendingNetworkSocket*>(socket);
        served->openCount = &_openSockets;
        std::lock_guard sockets(connection.mutex);
        handle = ++connection.lastHandle;
        connection.sockets.emplace(handle, std::move(served));
        socket = nullptr;
        connection.opening = false;
      } else if (code >= 0) {
        code = kErrorListenerNotFound;
      }
    }
    if (socket) {
      tLongStatus ignored = 0;
      listener->destroySocket(socket, ignored);
    }
    {
      std::lock_guard lock(_mutex);
      if (--_creating[listener] == 0) _creating.erase(listener);
      if (handle == 0) --_openSockets;
      connection.opening = false;
    }
    _served.notify_all();
    return nFrames::openReplyFrame(code, request.callID, handle);
  }

  /// The sockets that the connections from `peer` keep open. Under _mutex.
  std::uint32_t _socketsOfPeer(const std::string& peer) {
    std::size_t open = 0;
    for (auto& each : _connections) {
      if (each->peer != peer) continue;
      std::lock_guard sockets(each->mutex);
      open += each->sockets.size() + (each->opening ? 1 : 0);
    }
    return static_cast<std::uint32_t>(open);
  }

  /// Serves one call and sends its answer; false when it cannot be sent.
  bool _call(tConnection& connection, const nFrames::tRequest& request) {
    std::shared_ptr<tServedSocket> served = _socket(connection, request.handle);
    if (!served)
      return _send(connection, nFrames::callReplyFrame(kErrorListenerNotFound, request.callID, {}, {}));
    // The room that the reply may fill beyond what every connection keeps is taken from what the replies
    // of all connections share, until the reply has gone out.
    const std::size_t shared = request.replyCapacity > kKeptRoom ? request.replyCapacity - kKeptRoom : 0;
    if (shared > 0 && !_replyMemory.take(shared)) {
      logBoundMet("the replies of all connections hold QWKVRF_RPC_REPLY_MEMORY; a call was refused");
      return _send(connection, nFrames::callReplyFrame(kErrorRemoteCallServerBusy, request.callID, {}, {}));
    }
    struct tGiveBack {
      tBodyMemory& memory;
      std::size_t bytes;
      ~tGiveBack() { memory.giveBack(bytes); }
    } giveBack{_replyMemory, shared};
    std::uint8_t* reply = connection.replies.get(request.replyCapacity);
    if (!reply) return _send(connection, nFrames::callReplyFrame(kErrorOutOfMemory, request.callID, {}, {}));
    std::vector<std::uint8_t> status(request.statusCapacity, 0);
    std::uint32_t replyLength = 0;
    tLongStatus code = request.code;
    std::span<const tReplyPiece> lent;
    std::unique_lock serving(served->serving);
    {
      if (served->closed) {
        code = kErrorListenerNotFound;
      } else {
        served->startCall();
        {
          std::lock_guard lock(connection.mutex);
          connection.calling = served;
          // A peer that hung up before the call began: the call runs abandoned from the start.
          if (connection.peerGone) served->abandon();
        }
        std::uint8_t scratch = 0;
        served->socket->dispatch(request.request.empty() ? &scratch : request.request.data(),
                                 static_cast<std::uint32_t>(request.request.size()), reply,
                                 request.replyCapacity, replyLength, request.kind, request.flags,
                                 status.empty() ? &scratch : status.data(), request.statusCapacity, code);
        {
          std::lock_guard lock(connection.mutex);
          connection.calling.reset();
        }
        served->endCall();
        if (served->lending) lent = served->lending->lentReply();
      }
    }
    // A socket that lent the bytes of its reply keeps them as they are, and itself, until the answer no
    // longer needs them; it gets them back on every way out.
    struct tLoan {
      tServer& server;
      std::unique_lock<std::mutex>& serving;
      iLendingNetworkSocket* socket;
      void end() {
        if (socket) std::exchange(socket, nullptr)->replyTaken();
        if (!serving.owns_lock()) return;
        serving.unlock();
        server._served.notify_all();
      }
      ~tLoan() { end(); }
    } loan{*this, serving, lent.empty() ? nullptr : served->lending};
    if (lent.empty()) loan.end();
    replyLength = std::min(replyLength, request.replyCapacity);
    std::size_t lentLength = 0;
    for (const tReplyPiece& piece : lent) lentLength += piece.size;
    // A reply whose pieces do not make up its length is no message.
    if (!lent.empty() && lentLength != replyLength) {
      loan.end();
      lent = {};
      code = kErrorRemoteCallBadFrame;
      replyLength = 0;
    }
    // The status room starts as zeros, and what the socket left of them at its end goes without saying:
    // the client clears what it does not receive.
    std::size_t inUse = status.size();
    for (std::uint64_t word = 0; inUse >= 8 && (std::memcpy(&word, status.data() + inUse - 8, 8), word == 0);)
      inUse -= 8;
    while (inUse > 0 && status[inUse - 1] == 0) --inUse;
    const tByteSpan statusBytes(status.data(), inUse);
    const std::vector<std::uint8_t> head =
        nFrames::callReplyHead(code, request.callID, statusBytes, replyLength);
    const bool sent = lent.empty() ? _send(connection, head, {reply, replyLength})
                                   : _sendLent(connection, head, lent, reply, replyLength, loan);
    connection.replies.keepBetweenCalls(request.replyCapacity);
    return sent;
  }

  /// Sends an answer whose reply lies in `pieces`, of `length` bytes in all: what the connection takes at
  /// once goes from where the pieces lie, the rest of them is copied into the room (`room`) at its place
  /// in the reply, the socket gets its pieces back through `loan`, and what is left goes from the room as
  /// any answer does. The socket's bytes wait for no peer.
  template <class tLoan>
  bool _sendLent(tConnection& connection, tByteSpan head, std::span<const tReplyPiece> pieces,
                 std::uint8_t* room, std::size_t length, tLoan& loan) {
    std::vector<iovec>& parts = connection.parts;
    parts.clear();
    parts.push_back({const_cast<std::uint8_t*>(head.data()), head.size()});
    for (const tReplyPiece& piece : pieces)
      parts.push_back({const_cast<std::uint8_t*>(piece.bytes), piece.size});
    std::size_t sent = 0;
    if (!sendWithoutWaiting(connection.fd, parts, sent)) return false;
    if (sent == head.size() + length) return true;
    const std::size_t replySent = sent > head.size() ? sent - head.size() : 0;
    std::size_t at = 0;
    for (const tReplyPiece& piece : pieces) {
      const std::size_t end = at + piece.size;
      if (end > replySent && piece.bytes != room + at) {
        const std::size_t from = std::max(at, replySent);
        std::memcpy(room + from, piece.bytes + (from - at), end - from);
      }
      at = end;
    }
    loan.end();
    return _send(connection, head.subspan(std::min(sent, head.size())),
                 {room + replySent, length - replySent});
  }

  /// The socket leaves the connection once it is closed, so that a listener that goes meanwhile finds it
  /// (see the end of _serve).
  tLongStatus _close(tConnection& connection, std::uint32_t handle) {
    std::shared_ptr<tServedSocket> served = _socket(connection, handle);
    if (!served) return kErrorListenerNotFound;
    tLongStatus code = 0;
    {
      std::lock_guard serving(served->serving);
      served->close(code);
    }
    {
      std::lock_guard lock(connection.mutex);
      connection.sockets.erase(handle);
    }
    _served.notify_all();
    return code;
  }

  std::shared_ptr<tServedSocket> _socket(tConnection& connection, std::uint32_t handle) {
    std::lock_guard lock(connection.mutex);
    auto found = connection.sockets.find(handle);
    return found == connection.sockets.end() ? nullptr : found->second;
  }

  /// Closes the sockets of a listener that is going, each once its call in progress has returned: a
  /// call may wait for another socket's release, so the free ones go first, and the calls that still run
  /// are abandoned, so that they end. Returns once none of the listener's sockets is being made.
  void _closeAll(iNetworkSocketListener* listener, std::vector<std::shared_ptr<tServedSocket>>& pending) {
    // No lock is held while a socket closes: what it serves may withdraw listeners of its own (a far
    // runtime its stream dispatchers), which closes their sockets here too.
    for (;;) {
      std::erase_if(pending, [](const std::shared_ptr<tServedSocket>& served) {
        std::unique_lock serving(served->serving, std::try_to_lock);
        if (!serving) return false;
        tLongStatus ignored = 0;
        served->close(ignored);
        return true;
      });
      for (auto& served : pending) served->abandon();
      bool creating = false;
      {
        std::lock_guard state(_mutex);
        creating = _creating.contains(listener);
      }
      if (pending.empty() && !creating) return;
      std::unique_lock lock(_waitLock);
      _served.wait_for(lock, std::chrono::milliseconds(20));
    }
  }

  struct tKeeper {
    tKeeper();
    ~tKeeper();
    tServer* server;
  };

  bool _idle() {
    std::lock_guard lock(_mutex);
    return _listenFd < 0 && _closingFd < 0 && _connections.empty() && !_acceptor.joinable() &&
           !_watcher.joinable();
  }

  std::mutex _mutex;
  std::map<std::string, iNetworkSocketListener*> _byName;
  std::map<iNetworkSocketListener*, int> _creating;
  int _listenFd = -1;
  int _closingFd = -1;
  std::uint16_t _port = 0;
  std::uint32_t _bound = kDefaultConnectionBound;
  /// The sockets that all connections keep open, at most _bound.
  std::atomic<std::uint32_t> _openSockets{0};
  tBodyMemory _bodies;
  /// The room of the replies beyond what each connection keeps, and the room of what they keep.
  tBodyMemory _replyMemory;
  tBodyMemory _keptReplies;
  /// The rooms of each connection's system queues: see serverQueueRoom.
  std::atomic<tQueueRooms> _queueRooms{tQueueRooms{}};
  /// Milliseconds: see callTimeLimit.
  std::atomic<std::int64_t> _timeLimit{kDefaultCallTimeLimit};
  std::uint64_t _lastConnectionID = 0;
  std::thread _acceptor;
  std::thread _watcher;
  int _watchFd = -1;
  int _wakeFd = -1;
  std::list<std::shared_ptr<tConnection>> _connections;
  std::mutex _refusedMutex;
  std::map<int, std::chrono::steady_clock::time_point> _refused;
  std::mutex _waitLock;
  std::condition_variable _served;
};

tServer::tKeeper::tKeeper() : server(new tServer) {}

tServer::tKeeper::~tKeeper() {
  if (server->_idle()) delete server;
}

bool usable(const char* name, tLongStatus* status) {
  if (!status || *status < 0) return false;
  if (name && *name) return true;
  mergeCode(*status, kErrorInvalidArgument);
  return false;
}

// ---- the client

/// One TCP connection to a host's server. Calls are serialised: each waits for its answer, without limit
/// unless the owner sets one.
class tTcpRPCClient final : public iRPCClient {
 public:
  explicit tTcpRPCClient(int fd) : _fd(fd) {}
  ~tTcpRPCClient() override { ::close(_fd); }

  std::uint32_t openSocket(const char* listenerName, const void* connectData, std::uint32_t connectDataSize,
                           tLongStatus& status) override {
    if (status < 0) return 0;
    if (!listenerName || !*listenerName) return mergeCode(status, kErrorInvalidArgument), 0;
    nFrames::tReply reply;
    const auto* data = static_cast<const std::uint8_t*>(connectData);
    tLongStatus code = _exchange(
        [&](std::uint32_t callID) {
          return nFrames::openFrame(callID, listenerName, {data, data ? connectDataSize : 0});
        },
        nFrames::kOpen, reply);
    if (code == 0) code = reply.code;
    mergeCode(status, code);
    return status < 0 ? 0 : reply.handle;
  }

  void call(std::uint32_t socket, const void* request, std::uint32_t requestSize, void* reply,
            std::uint32_t replyCapacity, std::uint32_t& replyLength, std::uint32_t kind, std::uint32_t flags,
            void* statusBuffer, std::uint32_t statusBufferSize, tLongStatus& status) override {
    _call(socket, request, requestSize, reply, replyCapacity, replyLength, kind, flags, statusBuffer,
          statusBufferSize, status, nullptr);
  }

  void callWatchingReply(std::uint32_t socket, const void* request, std::uint32_t requestSize, void* reply,
                         std::uint32_t replyCapacity, std::uint32_t& replyLength, std::uint32_t kind,
                         std::uint32_t flags, void* statusBuffer, std::uint32_t statusBufferSize,
                         tLongStatus& status, iReplyWatcher& watcher) override {
    _call(socket, request, requestSize, reply, replyCapacity, replyLength, kind, flags, statusBuffer,
          statusBufferSize, status, &watcher);
  }

  void closeSocket(std::uint32_t socket, tLongStatus& status) override {
    nFrames::tReply reply;
    tLongStatus code =
        _exchange([socket](std::uint32_t callID) { return nFrames::closeFrame(callID, socket); },
                  nFrames::kClose, reply);
    mergeCode(status, code != 0 ? code : reply.code);
  }

  void setParameter(std::uint32_t value, tLongStatus& status) override {
    if (status >= 0) _parameter = value;
  }

  void setCallTimeLimit(std::uint32_t milliseconds, tLongStatus& status) override {
    if (status < 0) return;
    std::lock_guard lock(_mutex);
    const timeval limit{static_cast<time_t>(milliseconds / 1000),
                        static_cast<suseconds_t>(milliseconds % 1000 * 1000)};
    if (::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) != 0 ||
        ::setsockopt(_fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0)
      return mergeCode(status, kErrorInvalidArgument);
    _limited = milliseconds > 0;
  }

 private:
  /// Serves call and callWatchingReply.
  void _call(std::uint32_t socket, const void* request, std::uint32_t requestSize, void* reply,
             std::uint32_t replyCapacity, std::uint32_t& replyLength, std::uint32_t kind, std::uint32_t flags,
             void* statusBuffer, std::uint32_t statusBufferSize, tLongStatus& status,
             iReplyWatcher* watcher) {
    if (!reply) replyCapacity = 0;
    if (!statusBuffer) statusBufferSize = 0;
    if (replyCapacity > kLargestReply || statusBufferSize > nFrames::kStatusLimit)
      return mergeCode(status, kErrorInvalidArgument);
    const auto* bytes = static_cast<const std::uint8_t*>(request);
    std::lock_guard lock(_mutex);
    if (_broken) {
      replyLength = 0;
      status = kErrorRemoteCallConnectionLost;
      return;
    }
    std::uint32_t statusLength = 0;
    tLongStatus code = _inStep();
    errno = 0;
    tLongStatus farCode = status;
    const std::uint32_t callID = ++_lastCall;
    if (code == 0)
      code = sendAll(_fd, nFrames::callFrame(callID, socket, kind, flags, status, replyCapacity,
                                             statusBufferSize, {bytes, bytes ? requestSize : 0}))
                 ? _receiveCallReply(callID, static_cast<std::uint8_t*>(reply), replyCapacity,
                                     statusBufferSize, replyLength, statusLength, farCode, watcher)
                 : kErrorRemoteCallConnectionLost;
    code = _timedOutOr(code);
    if (code != 0) {
      _breakUnlessBusy(code);
      replyLength = 0;
      status = code;
      return;
    }
    status = farCode;
    // A server sends the status up to its last byte that is not zero; the rest of its room is zeros.
    auto* statusBytes = static_cast<std::uint8_t*>(statusBuffer);
    std::copy_n(_head.data() + 4 + nFrames::kCallReplyLead + 4, statusLength, statusBytes);
    if (statusBytes) std::fill(statusBytes + statusLength, statusBytes + statusBufferSize, std::uint8_t{0});
  }

  /// Sends the frame that `makeFrame` makes for the next call's number, and reads its answer into `reply`,
  /// as an open or a close; a broken connection stays broken. The answer may take no more room than its
  /// kind needs; frames that answer another call are passed over (_skipToOwnAnswer).
  template <class tMakeFrame>
  tLongStatus _exchange(tMakeFrame makeFrame, nFrames::tRequestType type, nFrames::tReply& reply) {
    std::lock_guard lock(_mutex);
    if (_broken) return kErrorRemoteCallConnectionLost;
    const std::uint32_t callID = ++_lastCall;
    const std::vector<std::uint8_t> frame = makeFrame(callID);
    const std::uint32_t limit = type == nFrames::kOpen ? 12 : 8;
    errno = 0;
    tLongStatus code = _inStep();
    std::vector<std::uint8_t>& answer = _answer;
    answer.clear();
    if (code == 0)
      code = sendAll(_fd, frame) ? _skipToOwnAnswer(callID, limit, answer) : kErrorRemoteCallConnectionLost;
    if (code == 0) {
      const std::uint32_t size = bigEndian32(answer.data());
      code = size > limit                      ? kErrorRemoteCallBadFrame
             : !_receiveInto(answer, 4 + size) ? kErrorRemoteCallConnectionLost
                                               : 0;
    }
    code = _timedOutOr(code);
    if (code == 0 && !nFrames::parseReply({answer.data() + 4, answer.size() - 4}, type, 0, 0, reply))
      code = kErrorRemoteCallBadFrame;
    _breakUnlessBusy(code);
    return code;
  }

  /// Receives until `bytes` holds `size` bytes, and no more; false when the connection ends first or the
  /// call's time limit passes (errno then tells which).
  bool _receiveInto(std::vector<std::uint8_t>& bytes, std::size_t size) {
    std::size_t held = bytes.size();
    if (held >= size) return true;
    bytes.resize(size);
    while (held < size) {
      const ssize_t now = ::recv(_fd, bytes.data() + held, size - held, 0);
      if (now < 0 && errno == EINTR) continue;
      if (now <= 0) {
        bytes.resize(held);
        return false;
      }
      held += static_cast<std::size_t>(now);
    }
    return true;
  }

  /// Passes over the frames at the front of `early`, and then of what arrives, that do not answer the call
  /// `callID`, until `early` begins with that call's answer: 0 once it holds the answer's count, code and
  /// number. A frame that carries another call's number answers no call in flight, and a code alone names
  /// no call: it is the refusal of a server that refuses the connection only when the end of the
  /// connection follows it, as a refusing server ends it at once. Neither is taken for this call's answer,
  /// which is still awaited within the call's time limit. A refusal gives its code; a frame that carries
  /// no number, or is larger than `largest`, the most that this call's answer may be, is -88905.
  tLongStatus _skipToOwnAnswer(std::uint32_t callID, std::uint64_t largest,
                               std::vector<std::uint8_t>& early) {
    for (;;) {
      if (!_receiveInto(early, 4)) return kErrorRemoteCallConnectionLost;
      const std::uint32_t size = bigEndian32(early.data());
      if (size == 4) {
        if (!_receiveInto(early, 8)) return kErrorRemoteCallConnectionLost;
        const auto refusal = static_cast<std::int32_t>(bigEndian32(early.data() + 4));
        if (refusal >= 0) return kErrorRemoteCallBadFrame;
        if (early.size() == 8) {
          std::uint8_t next = 0;
          ssize_t now = 0;
          do now = ::recv(_fd, &next, 1, MSG_PEEK);
          while (now < 0 && errno == EINTR);
          if (now == 0) return refusal;
          if (now < 0) return kErrorRemoteCallConnectionLost;
        }
        early.erase(early.begin(), early.begin() + 8);
        continue;
      }
      if (size < nFrames::kCallReplyLead || size > largest) return kErrorRemoteCallBadFrame;
      if (!_receiveInto(early, 4 + nFrames::kCallReplyLead)) return kErrorRemoteCallConnectionLost;
      if (bigEndian32(early.data() + 8) == callID) return 0;
      // Another call's answer: its bytes are read and dropped.
      std::size_t left = 4 + std::size_t(size);
      const std::size_t here = std::min(left, early.size());
      early.erase(early.begin(), early.begin() + static_cast<std::ptrdiff_t>(here));
      left -= here;
      std::uint8_t scratch[16u << 10];
      while (left > 0) {
        const ssize_t now = ::recv(_fd, scratch, std::min(left, sizeof scratch), 0);
        if (now < 0 && errno == EINTR) continue;
        if (now <= 0) return kErrorRemoteCallConnectionLost;
        left -= static_cast<std::size_t>(now);
      }
    }
  }

  /// 0 while no bytes wait before a request goes. The server sends one answer to each request, which
  /// repeats the request's number, and nothing unasked but the code alone with which it refuses a
  /// connection as soon as it arrives. Any other bytes are an answer to no call in flight: the connection
  /// is out of step, so it is lost (-88902), and the request does not go. An answer that does not carry
  /// the number of the call that awaits it is the same fault, found when it arrives.
  tLongStatus _inStep() const {
    std::uint8_t head[8];
    const ssize_t waiting = ::recv(_fd, head, sizeof head, MSG_PEEK | MSG_DONTWAIT);
    if (waiting <= 0) return 0;
    const bool refusal = waiting == sizeof head && bigEndian32(head) == 4 &&
                         static_cast<std::int32_t>(bigEndian32(head + 4)) < 0;
    return refusal ? 0 : kErrorRemoteCallConnectionLost;
  }

  /// A connection that a time limit ended reports the time-out instead of a lost connection: the last
  /// transfer failed for want of bytes, not for the peer's end.
  tLongStatus _timedOutOr(tLongStatus code) const {
    if (_limited && code == kErrorRemoteCallConnectionLost && (errno == EAGAIN || errno == EWOULDBLOCK))
      return kErrorRemoteCallTimedOut;
    return code;
  }

  /// A server without room for a frame refuses that frame alone; the connection goes on (a server that
  /// refused the connection itself has closed it, which the next exchange finds). Any other failure
  /// leaves the connection out of step, so it stays broken.
  void _breakUnlessBusy(tLongStatus code) {
    if (code == 0 || code == kErrorRemoteCallServerBusy) return;
    _broken = true;
    ::shutdown(_fd, SHUT_RDWR);
  }

  /// Reads the answer to a call as _exchange reads any answer, with the same checks, but without a
  /// copy: the reply's bytes go straight into the caller's room, which the request gave the server as
  /// its reply capacity, and the status bytes into `_head`. The body is received as the layout of the last
  /// answer, a status of as many bytes, suggests; the bytes of an answer with a longer status are moved
  /// into place as soon as its status's count has arrived, and those of a shorter one once it is all
  /// there. The far code goes to `farCode`. A failure leaves the caller's status buffer as it was; the
  /// reply room may hold part of an answer, which `replyLength` (0) does not count. A `watcher` hears of
  /// the reply's bytes as they arrive once the head has shown the answer to be this call's, with the reply
  /// where it stays (a status as long as the head was laid out for); else of none.
  tLongStatus _receiveCallReply(std::uint32_t callID, std::uint8_t* reply, std::uint32_t replyCapacity,
                                std::uint32_t statusCapacity, std::uint32_t& replyLength,
                                std::uint32_t& statusLength, tLongStatus& farCode, iReplyWatcher* watcher) {
    replyLength = 0;
    // The count, the code and the call's number, the status's count and bytes, the reply's count.
    constexpr std::size_t kCounted = 4 + nFrames::kCallReplyLead + 4;
    try {
      if (_head.size() < kCounted + statusCapacity + 4) _head.resize(kCounted + statusCapacity + 4);
    } catch (const std::bad_alloc&) {
      return kErrorOutOfMemory;
    }
    // A server sends as much of the status as is in use: the head is laid out for a status as long as the
    // last one that this connection brought, which the next is most likely to match.
    std::size_t headCapacity = kCounted + std::min<std::size_t>(_lastStatusLength, statusCapacity) + 4;
    // The first receive takes the count with what has arrived of the answer. The server sends one answer
    // to each request, so a byte beyond it is a fault of the peer.
    std::size_t received = 0;
    if (!receiveSome(_fd, {_head.data(), headCapacity}, {reply, replyCapacity}, 4, received))
      return kErrorRemoteCallConnectionLost;
    // What came first may be no answer of this call: it is passed over, and what follows of the call's own
    // answer takes its place.
    const bool own = received >= 4 + nFrames::kCallReplyLead &&
                     bigEndian32(_head.data()) >= nFrames::kCallReplyLead &&
                     bigEndian32(_head.data() + 8) == callID;
    if (!own) {
      std::vector<std::uint8_t> early(_head.begin(), _head.begin() + std::min(received, headCapacity));
      if (received > headCapacity) early.insert(early.end(), reply, reply + (received - headCapacity));
      if (tLongStatus code = _skipToOwnAnswer(
              callID, nFrames::kCallReplyLead + 8 + std::uint64_t(statusCapacity) + replyCapacity, early);
          code != 0)
        return code;
      if (early.size() > headCapacity + std::size_t(replyCapacity)) return kErrorRemoteCallBadFrame;
      const std::size_t inHead = std::min(early.size(), headCapacity);
      std::copy_n(early.begin(), inHead, _head.begin());
      std::copy(early.begin() + static_cast<std::ptrdiff_t>(inHead), early.end(), reply);
      received = early.size();
    }
    if (bigEndian32(_head.data()) < nFrames::kCallReplyLead + 8) return kErrorRemoteCallBadFrame;
    if (received < kCounted) {
      std::size_t more = 0;
      if (!receiveSome(_fd, {_head.data() + received, kCounted - received}, {}, kCounted - received, more))
        return kErrorRemoteCallConnectionLost;
      received += more;
    }
    // A status longer than the head was laid out for takes the room of the reply's first bytes, which go
    // to the head instead.
    const std::size_t statusBytes = bigEndian32(_head.data() + kCounted - 4);
    if (statusBytes > statusCapacity) return kErrorRemoteCallBadFrame;
    if (const std::size_t needed = kCounted + statusBytes + 4; needed > headCapacity) {
      if (received > headCapacity) {
        const std::size_t spilled = received - headCapacity,
                          intoHead = std::min(spilled, needed - headCapacity);
        std::memcpy(_head.data() + headCapacity, reply, intoHead);
        std::memmove(reply, reply + intoHead, spilled - intoHead);
      }
      headCapacity = needed;
    }
    _lastStatusLength = statusBytes;
    const std::uint32_t size = bigEndian32(_head.data());
    if (size > nFrames::kCallReplyLead + 8 + std::uint64_t(statusCapacity) + replyCapacity ||
        received - 4 > size)
      return kErrorRemoteCallBadFrame;
    const std::size_t headRoom = std::min<std::size_t>(size, headCapacity - 4);
    const std::size_t inReply = size - headRoom;
    if (inReply > replyCapacity) return kErrorRemoteCallBadFrame;
    const std::size_t inHead = std::min(received - 4, headRoom), inReplyAlready = received - 4 - inHead;
    const std::size_t headLeft = headRoom - inHead;
    bool headChecked = false, watching = false;
    // `total` bytes have arrived beyond the first receive.
    const auto report = [&](std::size_t total) {
      if (!watcher || total < headLeft) return;
      if (!headChecked) {
        headChecked = true;
        nFrames::tReply head;
        watching = size != 4 &&
                   nFrames::parseCallReplyHead({_head.data() + 4, headRoom}, inReply, replyCapacity,
                                               statusCapacity, head) &&
                   head.callID == callID && head.reply.empty();
      }
      if (watching) watcher->arrived(static_cast<std::uint32_t>(inReplyAlready + total - headLeft));
    };
    if (headLeft == 0) report(0);
    if (!receiveAllReporting(_fd, {_head.data() + 4 + inHead, headLeft},
                             {reply + inReplyAlready, inReply - inReplyAlready}, report))
      return kErrorRemoteCallConnectionLost;
    nFrames::tReply answer;
    if (!nFrames::parseCallReplyHead({_head.data() + 4, headRoom}, inReply, replyCapacity, statusCapacity,
                                     answer))
      return kErrorRemoteCallBadFrame;
    if (answer.callID != callID) return kErrorRemoteCallConnectionLost;
    // The bytes of a shorter status's answer that the head received belong in front of the reply.
    const std::size_t early = answer.reply.size();
    if (early > 0) {
      std::memmove(reply + early, reply, inReply);
      std::memcpy(reply, answer.reply.data(), early);
    }
    statusLength = static_cast<std::uint32_t>(answer.status.size());
    replyLength = static_cast<std::uint32_t>(early + inReply);
    farCode = answer.code;
    return 0;
  }

  int _fd;
  std::mutex _mutex;
  bool _broken = false;
  bool _limited = false;
  /// The answer of an open or a close.
  std::vector<std::uint8_t> _answer;
  /// The head of a call's answer, from its count up to and with its reply's count.
  std::vector<std::uint8_t> _head;
  std::atomic<std::uint32_t> _parameter{0};
  /// The number of the last request sent.
  std::uint32_t _lastCall = 0;
  /// The bytes of the status that the last answer to a call brought.
  std::size_t _lastStatusLength = 0;
};

/// A connected socket to the host and port; -88322 for a name that does not resolve or a host that the
/// settings do not open, -88900 when no server answers. Until the server is opened to the network, so is
/// the client: it then reaches loopback addresses only (IPv4 or IPv6) and looks up no name but
/// "localhost", which is 127.0.0.1.
int connectTo(const char* host, std::uint16_t port, tLongStatus& status) {
  std::string name = host && *host ? host : "127.0.0.1";
  const bool open = settingsOpenTheNetwork();
  if (!open && name == "localhost") name = "127.0.0.1";
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = open ? 0 : AI_NUMERICHOST;
  addrinfo* found = nullptr;
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) {
    mergeCode(status, kErrorHostUnreachable);
    return -1;
  }
  tAddress where;
  for (const addrinfo* each = found; each && where.length == 0; each = each->ai_next) {
    if ((each->ai_family != AF_INET && each->ai_family != AF_INET6) ||
        each->ai_addrlen > sizeof where.storage)
      continue;
    std::memcpy(&where.storage, each->ai_addr, each->ai_addrlen);
    where.length = each->ai_addrlen;
  }
  ::freeaddrinfo(found);
  if (where.length == 0 || (!open && !isLoopback(where.get()))) {
    mergeCode(status, kErrorHostUnreachable);
    return -1;
  }
  if (where.family() == AF_INET6)
    reinterpret_cast<sockaddr_in6*>(where.get())->sin6_port = htons(port);
  else
    reinterpret_cast<sockaddr_in*>(where.get())->sin_port = htons(port);
  const int fd = port == 0 ? -1 : ::socket(where.family(), SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Tuned before it connects, so that the far end learns the room of its queue from the start.
  if (fd >= 0) tuneConnection(fd, kLargeMessageQueue);
  if (fd >= 0 && ::connect(fd, where.get(), where.length) == 0) return fd;
  if (fd >= 0) ::close(fd);
  mergeCode(status, kErrorRemoteCallNoConnection);
  return -1;
}

}  // namespace

QW_DEFINE_CLASS(iNetworkVersion);

bool isTransportFailure(tLongStatus code) {
  return code == kErrorRemoteCallNoConnection || code == kErrorRemoteCallConnectionLost ||
         code == kErrorRemoteCallServerBusy || code == kErrorRemoteCallTooManySockets ||
         code == kErrorRemoteCallBadFrame || code == kErrorRemoteCallTimedOut;
}

std::uint32_t callTimeLimit() { return countSetting("QWKVRF_RPC_TIME_LIMIT", kDefaultCallTimeLimit); }

std::uint32_t objectsPerSocket() { return countSetting("QWKVRF_RPC_OBJECTS", 1u << 20); }

namespace {

/// The objects that the sockets of this process hold for their peers, all together, and their bytes.
std::atomic<std::uint64_t> gObjectsForPeers{0};
std::atomic<std::uint64_t> gObjectBytesForPeers{0};
/// The bytes of the buffers that the primitives of far runtimes hold, all together.
std::atomic<std::uint64_t> gBufferBytesForPeers{0};

/// Takes `amount` of what `held` counts toward `bound`; false, and nothing taken, when it does not fit.
bool takeWithin(std::atomic<std::uint64_t>& held, std::uint64_t amount, std::uint64_t bound) {
  std::uint64_t now = held.load();
  do {
    if (amount > bound || now > bound - amount) return false;
  } while (!held.compare_exchange_weak(now, now + amount));
  return true;
}

}  // namespace

std::uint32_t objectsForAllPeers() { return countSetting("QWKVRF_RPC_ALL_OBJECTS", 4u << 20); }

std::size_t objectBytesForAllPeers() { return mebibyteSetting("QWKVRF_RPC_OBJECT_MEMORY", 1024); }

bool tObjectsHeldForPeer::takeOne(std::size_t bytes) {
  if (!takeWithin(gObjectsForPeers, 1, objectsForAllPeers())) {
    logBoundMet("the objects held for all peers reached QWKVRF_RPC_ALL_OBJECTS; an add was refused");
    return false;
  }
  if (!takeBytes(bytes)) {
    --gObjectsForPeers;
    return false;
  }
  ++_held;
  return true;
}

bool tObjectsHeldForPeer::takeBytes(std::size_t bytes) {
  if (bytes == 0) return true;
  if (!takeWithin(gObjectBytesForPeers, bytes, objectBytesForAllPeers())) {
    logBoundMet(
        "the objects held for all peers would hold more than QWKVRF_RPC_OBJECT_MEMORY; a call was "
        "refused");
    return false;
  }
  _bytes += bytes;
  return true;
}

void tObjectsHeldForPeer::holdNoMoreThan(std::uint32_t count, std::size_t bytes) {
  if (count < _held) {
    gObjectsForPeers -= _held - count;
    _held = count;
  }
  if (bytes < _bytes) {
    gObjectBytesForPeers -= _bytes - bytes;
    _bytes = bytes;
  }
}

void tObjectsHeldForPeer::handOver(std::uint32_t count, std::size_t bytes, tObjectsHeldForPeer& keeper) {
  count = std::min(count, _held);
  bytes = std::min(bytes, _bytes);
  _held -= count;
  _bytes -= bytes;
  keeper._held += count;
  keeper._bytes += bytes;
}

std::size_t bufferBytesForAllPeers() { return mebibyteSetting("QWKVRF_RPC_BUFFER_MEMORY", 4096); }

bool tBufferBytesHeldForPeer::hold(std::size_t bytes) {
  if (bytes <= _bytes) {
    gBufferBytesForPeers -= _bytes - bytes;
    _bytes = bytes;
    return true;
  }
  if (!takeWithin(gBufferBytesForPeers, bytes - _bytes, bufferBytesForAllPeers())) {
    logBoundMet(
        "the buffers held for all peers would hold more than QWKVRF_RPC_BUFFER_MEMORY; one was refused");
    return false;
  }
  _bytes = bytes;
  return true;
}

std::uint32_t callTimeLimitAfterWaiting(std::uint32_t waitMilliseconds) {
  constexpr std::uint32_t kWithoutLimit = std::numeric_limits<std::uint32_t>::max();
  if (waitMilliseconds == kWithoutLimit) return 0;
  const std::uint32_t limit = callTimeLimit();
  return waitMilliseconds > kWithoutLimit - limit ? kWithoutLimit : waitMilliseconds + limit;
}

iRPCClient* tRPCClientFactory::createRPCClient(const char* host, tLongStatus* status,
                                               std::uint32_t reserved) {
  if (!status || *status < 0) return nullptr;
  return createRPCClientForPort(host, getFarPort(), status, reserved);
}

std::uint16_t tRPCClientFactory::getFarPort() {
  // This process's server does not take the far host's port, so the clients of one machine need not compete
  // for it; a client that names only its own server's port dials that one, as it always did.
  std::uint16_t port = portSetting("QWKVRF_RPC_FAR_PORT");
  if (port == 0) port = portSetting("QWKVRF_RPC_PORT");
  if (port == 0) port = tRPCServer::getListeningPort();
  return port;
}

iRPCClient* tRPCClientFactory::createRPCClientForPort(const char* host, std::uint16_t port,
                                                      tLongStatus* status, std::uint32_t) {
  if (!status || *status < 0) return nullptr;
  const int fd = connectTo(host, port, *status);
  if (fd < 0) return nullptr;
  try {
    return new tTcpRPCClient(fd);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    mergeCode(*status, kErrorOutOfMemory);
    return nullptr;
  }
}

void tRPCClientFactory::destroyRPCClient(iRPCClient*& client, tLongStatus* status) {
  (void)status;
  delete client;
  client = nullptr;
}

void tRPCServer::registerSocketListener(iNetworkSocketListener* listener, const char* name,
                                        tLongStatus* status) {
  if (!usable(name, status)) return;
  if (!listener) return mergeCode(*status, kErrorInvalidArgument);
  try {
    mergeCode(*status, tServer::instance().add(name, listener));
  } catch (const std::bad_alloc&) {
    mergeCode(*status, kErrorOutOfMemory);
  }
}

iNetworkSocketListener* tRPCServer::getSocketListenerByName(const char* name, tLongStatus* status) {
  if (!usable(name, status)) return nullptr;
  iNetworkSocketListener* listener = tServer::instance().find(name);
  if (!listener) mergeCode(*status, kErrorListenerNotFound);
  return listener;
}

void tRPCServer::unregisterSocketListener(const char* name, tLongStatus* status) {
  if (!usable(name, status)) return;
  if (!tServer::instance().remove(name)) mergeCode(*status, kErrorListenerNotFound);
}

std::uint16_t tRPCServer::getListeningPort() { return tServer::instance().port(); }

void tRPCServer::serveConnection(int descriptor, tLongStatus* status) {
  if (!status || *status < 0) {
    if (descriptor >= 0) ::close(descriptor);
    return;
  }
  if (descriptor < 0) return mergeCode(*status, kErrorInvalidArgument);
  mergeCode(*status, tServer::instance().serve(descriptor));
}

}  // namespace nQWZYRPCServer100
