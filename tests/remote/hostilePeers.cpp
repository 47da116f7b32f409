// The remote-call server of a far host against peers that lie about sizes, die while their calls wait,
// break the protocol, guess at runtimes and come in crowds.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "package/hostEntry.h"
#include "qwkpwu/remoteRuntime.h"
#include "qwkpwu/softwareActionQueue.h"
#include "qwms/accessors/storageAccessorFactory.h"
#include "qwms/accessors/tStorageAccessorInMemory.h"
#include "qwms/accessors/tStorageAccessorNetworkProxy.h"
#include "qwms/locks/tStorageLockNetworkProxy.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsrl/proxies/tNetworkProxyPrimitiveSettings.h"
#include "qwobku/rpcFrames.h"
#include "qwobku/rpcServer.h"
#include "remote/remoteHost.h"
#include "remote/storeRequests.h"
#include "support/allocations.h"
#include "support/childProcess.h"
#include "support/englishReport.h"
#include "support/scriptedServer.h"

namespace {

using namespace nQWMS100;
using namespace std::chrono_literals;
using nQWZYRPCServer100::iRPCClient;
using nQWZYRPCServer100::tRPCClientFactory;

constexpr const char* kIdentity = "{0123ABCD-0000-4000-8000-00000000C0DE}";
constexpr const char* kProcessWideStore = "127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000000}";

/// Whether `condition` holds before `deadline` has passed; it is asked again every few milliseconds.
bool holdsWithin(std::chrono::milliseconds deadline, const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
}

/// A loopback address other than the one from which this machine's clients reach the far host.
constexpr const char* kOtherPeerAddress = "127.0.0.3";

/// A TCP connection of its own to the far host, for bytes that no client of the library sends; from
/// `source` when one is given, with a receive buffer of `receiveBuffer` bytes when that is not 0.
int connectRaw(const char* address, int port, const char* source = nullptr, int receiveBuffer = 0) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  if (source) {
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &from.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
      ::close(fd);
      return -1;
    }
  }
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, address, &where.sin_addr);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

/// Whether the peer ends the stream within `deadline`; what it sends before is read and dropped.
bool endsWithin(int fd, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd watched{fd, POLLIN, 0};
    if (::poll(&watched, 1, static_cast<int>(left.count())) <= 0) return false;
    char scratch[256];
    if (::recv(fd, scratch, sizeof scratch, 0) <= 0) return true;
  }
}

std::uint32_t bigEndian(const std::uint8_t* bytes) {
  return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
         bytes[3];
}

/// Sends `frame` on a raw connection and returns the code of its answer (the answer's first word), or 1
/// when none arrives; the answer goes to `answer`.
std::int32_t exchangeRaw(int fd, const std::vector<std::uint8_t>& frame, std::vector<std::uint8_t>& answer) {
  if (::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) return 1;
  answer = nTest::receiveFrameBody(fd);
  return answer.size() < 4 ? 1 : static_cast<std::int32_t>(bigEndian(answer.data()));
}

/// The code of opening a socket of the listener on a raw connection; its handle goes to `handle`.
std::int32_t openRaw(int fd, const char* listener, const std::string& data, std::uint32_t* handle = nullptr) {
  std::vector<std::uint8_t> answer;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
  const std::int32_t code =
      exchangeRaw(fd, nQWZYRPCServer100::nFrames::openFrame(1, listener, {bytes, data.size()}), answer);
  if (handle && answer.size() == 12) *handle = bigEndian(answer.data() + 8);
  return code;
}

/// The resident memory of a process, in bytes.
std::size_t residentBytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
  return 0;
}

/// One row of /proc/net/tcp: a TCP socket of this machine.
struct tTCPSocket {
  std::string state;  ///< 01 established, 0A listening
  bool localOnPort = false, remoteOnPort = false;
  long queued = 0;   ///< bytes not read yet; for a listening socket, connections not taken yet
  long sending = 0;  ///< bytes sent that the peer has not taken yet
  int timer = 0;
  long timerTicks = 0;  ///< hundredths of a second until the timer runs out
  int localPort = 0, remotePort = 0;
};

/// The TCP sockets of this machine whose local or remote port is `port`. A port names no connection alone:
/// the system gives one local port to connections to different places, of this process and of others.
std::vector<tTCPSocket> socketsOnPort(int port) {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ":%04X", port);
  const auto onPort = [&](const std::string& address) {
    return address.size() >= 5 && address.substr(address.size() - 5) == suffix;
  };
  std::vector<tTCPSocket> found;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, here, there, state, queues, timer;
    fields >> slot >> here >> there >> state >> queues >> timer;
    if (!onPort(here) && !onPort(there)) continue;
    found.push_back({state, onPort(here), onPort(there),
                     std::stol(queues.substr(queues.find(':') + 1), nullptr, 16),
                     std::stol(queues.substr(0, queues.find(':')), nullptr, 16),
                     std::stoi(timer.substr(0, 2), nullptr, 16), std::stol(timer.substr(3), nullptr, 16),
                     std::stoi(here.substr(here.size() - 4), nullptr, 16),
                     std::stoi(there.substr(there.size() - 4), nullptr, 16)});
  }
  return found;
}

/// One end of one connection on this machine: the socket whose local port is `port` and whose remote port
/// is `remotePort` (the far host's end of a peer's connection, or the peer's own end); no state when none.
tTCPSocket endOfConnection(int port, int remotePort) {
  for (const tTCPSocket& socket : socketsOnPort(port))
    if (socket.localPort == port && socket.remotePort == remotePort) return socket;
  return {};
}

/// The established TCP connections whose local port is `port`, and the bytes that their process has not
/// read yet.
std::pair<int, long> unreadOnPort(int port) {
  int connections = 0;
  long unread = 0;
  for (const tTCPSocket& socket : socketsOnPort(port)) {
    if (socket.state != "01" || !socket.localOnPort) continue;
    ++connections;
    unread += socket.queued;
  }
  return {connections, unread};
}

/// The connections that wait in the queue of the socket that listens on `port`, for the server to take them.
long queuedOnPort(int port) {
  for (const tTCPSocket& socket : socketsOnPort(port))
    if (socket.state == "0A" && socket.localOnPort) return socket.queued;
  return -1;
}

/// Whether every established connection to or from `port` runs the timer that probes a quiet peer, timer 2
/// with more than a second to go (a delayed acknowledgement, the other timer of that number, waits a
/// fraction of a second).
bool probesQuietPeersOnPort(int port) {
  int connections = 0;
  for (const tTCPSocket& socket : socketsOnPort(port)) {
    if (socket.state != "01") continue;
    ++connections;
    if (socket.timer != 2 || socket.timerTicks <= 100) return false;
  }
  return connections > 0;
}

/// Whether some thread of the process is in the middle of receiving from a socket.
bool isReceiving(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream call(task.path() / "syscall");
    std::string number;
    call >> number;
    // recvfrom and recvmsg on x86-64.
    if (number == "45" || number == "47") return true;
  }
  return false;
}

/// The code of an acquire of the write intent that runs on a thread of its own.
std::future<std::int32_t> acquireWriteIntentAside(tStorageLockNetworkProxy& lock) {
  return std::async(std::launch::async, [&lock] {
    tStatus2 acquiring;
    lock.acquireWriteIntent(acquiring);
    return acquiring.code;
  });
}

/// Whether the far host's clean-up ends within two seconds.
bool cleansUpWithin2s(nTest::tRemoteHost& host) {
  host.send("cleanup");
  return host.child().hasLineWithin(2000) && host.receive() == "cleaned";
}

struct tRawClient {
  explicit tRawClient(int port) {
    client = tRPCClientFactory::createRPCClientForPort(nTest::kRemoteHostAddress,
                                                       static_cast<std::uint16_t>(port), &code, 0);
  }
  ~tRawClient() {
    nQWOBK100::tLongStatus ignored = 0;
    if (client) tRPCClientFactory::destroyRPCClient(client, &ignored);
  }
  /// The code of opening the listener with the connect data; the handle goes to `socket`.
  std::int32_t open(const char* listener, const std::string& data) {
    nQWOBK100::tLongStatus opened = code;
    socket = client
                 ? client->openSocket(listener, data.data(), static_cast<std::uint32_t>(data.size()), opened)
                 : 0;
    return opened;
  }
  /// A call on the socket: its code, with its reply in `reply`.
  std::int32_t call(std::uint32_t kind, std::uint32_t flags, std::uint32_t capacity,
                    std::vector<std::uint8_t>& reply, const std::vector<std::uint8_t>& request = {}) {
    reply.assign(capacity, 0);
    std::uint32_t length = 0;
    nQWOBK100::tLongStatus called = 0;
    std::uint8_t status[64] = {};
    std::uint8_t scratch = 0;
    client->call(socket, request.empty() ? &scratch : request.data(),
                 static_cast<std::uint32_t>(request.size()), reply.empty() ? &scratch : reply.data(),
                 capacity, length, kind, flags, status, sizeof status, called);
    reply.resize(std::min(length, capacity));
    return called;
  }

  nQWOBK100::tLongStatus code = 0;
  iRPCClient* client = nullptr;
  std::uint32_t socket = 0;
};

}  // namespace

// A far host on the loopback address, with the bounds on connections, on the memory of frames, on
// descriptors, on its address space, on the time of a transfer, on the objects of one socket and of all,
// on the memory of replies, on the bytes of the objects of all and on the buffers of all that its
// arguments name.
QW_CHILD_ROLE(farHostOn) {
  const auto& arguments = channel.arguments();
  ::setenv("QWKVRF_RPC_ADDRESS", arguments.at(0).c_str(), 1);
  ::setenv("QWKVRF_RPC_PORT", "0", 1);
  if (arguments.size() > 1) ::setenv("QWKVRF_RPC_CONNECTIONS", arguments[1].c_str(), 1);
  if (arguments.size() > 2 && !arguments[2].empty()) ::setenv("QWKVRF_RPC_MEMORY", arguments[2].c_str(), 1);
  if (arguments.size() > 3 && !arguments[3].empty()) {
    const rlim_t descriptors = std::stoul(arguments[3]);
    const rlimit limit{descriptors, descriptors};
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
  if (arguments.size() > 5 && !arguments[5].empty())
    ::setenv("QWKVRF_RPC_TIME_LIMIT", arguments[5].c_str(), 1);
  if (arguments.size() > 6 && !arguments[6].empty()) ::setenv("QWKVRF_RPC_OBJECTS", arguments[6].c_str(), 1);
  if (arguments.size() > 7 && !arguments[7].empty())
    ::setenv("QWKVRF_RPC_ALL_OBJECTS", arguments[7].c_str(), 1);
  if (arguments.size() > 8 && !arguments[8].empty())
    ::setenv("QWKVRF_RPC_REPLY_MEMORY", arguments[8].c_str(), 1);
  if (arguments.size() > 9 && !arguments[9].empty())
    ::setenv("QWKVRF_RPC_OBJECT_MEMORY", arguments[9].c_str(), 1);
  if (arguments.size() > 10) ::setenv("QWKVRF_RPC_BUFFER_MEMORY", arguments[10].c_str(), 1);
  const std::int32_t code = qwkvrfInitialize();
  if (arguments.size() > 4 && !arguments[4].empty()) nTest::leaveAddressSpace(std::stoul(arguments[4]));
  channel.send(std::to_string(code) + " " +
               std::to_string(nQWZYRPCServer100::tRPCServer::getListeningPort()));
  for (std::string command = channel.receive(); !command.empty(); command = channel.receive()) {
    if (command == "cleanup") {
      qwkvrfCleanup();
      channel.send("cleaned");
    }
    if (command.rfind("make device ", 0) == 0) {
      // A device that this host itself adds to its process-wide store, as a local session would.
      tStatus2 status;
      tInMemoryStorageSingletonURL url(u"127.0.0.1", status);
      iStorageAccessor* store = createInMemoryStorageAccessorForURL(url, status);
      tPropertyBag bag;
      const std::string name = command.substr(12);
      bag.setAttribute<kAttrDeviceName>(tCaseInsensitiveWString(std::u16string(name.begin(), name.end())),
                                        status);
      if (store) store->addObject(tStorageClass::Device, bag, status);
      if (store) destroyStorageAccessor(store);
      channel.send(status.isFatal() ? "error " + std::to_string(status.code) : "made");
    }
    if (command == "open a socket over a pair") {
      // A peer without an address, as one of another machine counts: one connection that this host
      // serves over one end of a socket pair, made by the first such command.
      static int pairEnd = -1;
      nQWOBK100::tLongStatus code = 0;
      if (int ends[2]; pairEnd < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0) {
        nQWZYRPCServer100::tRPCServer::serveConnection(ends[0], &code);
        pairEnd = ends[1];
      }
      if (code == 0)
        code = openRaw(pairEnd, kStorageAccessorListenerName, std::string(kIdentity) + kProcessWideStore);
      channel.send(std::to_string(code));
    }
    if (command == "open a file") {
      const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      channel.send(fd >= 0 ? "opened" : "refused " + std::to_string(errno));
      if (fd >= 0) ::close(fd);
    }
  }
  return 0;
}

// A client that holds the far store's write intent and then asks for it again, so that its own hold
// blocks the call, until it is killed.
QW_CHILD_ROLE(waitOnOwnWriteIntent) {
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  tStorageLockNetworkProxy lock(url, status);
  lock.acquireWriteIntent(status);
  channel.send(status.isFatal() ? "error " + std::to_string(status.code) : "held");
  std::thread again([&] {
    tStatus2 waiting;
    lock.acquireWriteIntent(waiting);
    channel.send("granted " + std::to_string(waiting.code));
  });
  channel.receive();
  again.join();
  return 0;
}

// A client that asks the far store for its write intent, which another client holds, and waits for it
// until it is killed.
QW_CHILD_ROLE(waitForWriteIntent) {
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  tStorageLockNetworkProxy lock(url, status);
  channel.send(status.isFatal() ? "error " + std::to_string(status.code) : "asking");
  lock.acquireWriteIntent(status);
  channel.send("granted " + std::to_string(status.code));
  channel.receive();
  return 0;
}

namespace {

/// A far store that answers every size query with the size it is given and every data call with four bytes.
class tBoastingStoreListener final : public nQWZYRPCServer100::iNetworkSocketListener {
 public:
  explicit tBoastingStoreListener(std::uint32_t claimed) : _claimed(claimed) {}
  nQWZYRPCServer100::iNetworkSocket* createSocket(const void*, std::uint32_t,
                                                  nQWOBK100::tLongStatus&) override {
    return new tSocket(_claimed);
  }
  void destroySocket(nQWZYRPCServer100::iNetworkSocket*& socket, nQWOBK100::tLongStatus&) override {
    delete socket;
    socket = nullptr;
  }

 private:
  class tSocket final : public nQWZYRPCServer100::iNetworkSocket {
   public:
    explicit tSocket(std::uint32_t claimed) : _claimed(claimed) {}
    void dispatch(const void*, std::uint32_t, void* reply, std::uint32_t capacity, std::uint32_t& length,
                  std::uint32_t, std::uint32_t flags, void*, std::uint32_t,
                  nQWOBK100::tLongStatus&) override {
      const std::uint32_t size = flags == 1 ? _claimed : 4;
      length = std::min(capacity, 4u);
      for (std::uint32_t i = 0; i < length; ++i)
        static_cast<std::uint8_t*>(reply)[i] = static_cast<std::uint8_t>(size >> (24 - 8 * i));
    }

   private:
    std::uint32_t _claimed;
  };
  std::uint32_t _claimed;
};

}  // namespace

// A far host whose store accessor boasts: each of its size queries claims the size that the argument
// names.
QW_CHILD_ROLE(boastingStoreHost) {
  nTest::listenAsRemoteHost();
  const std::int32_t code = qwkvrfInitialize();
  tBoastingStoreListener boaster(static_cast<std::uint32_t>(std::stoul(channel.arguments().at(0))));
  nQWOBK100::tLongStatus replaced = 0;
  nQWZYRPCServer100::tRPCServer::unregisterSocketListener(kStorageAccessorListenerName, &replaced);
  nQWZYRPCServer100::tRPCServer::registerSocketListener(&boaster, kStorageAccessorListenerName, &replaced);
  channel.send(std::to_string(code < 0 ? code : replaced) + " " +
               std::to_string(nQWZYRPCServer100::tRPCServer::getListeningPort()));
  channel.receive();
  nQWZYRPCServer100::tRPCServer::unregisterSocketListener(kStorageAccessorListenerName, &replaced);
  return 0;
}

namespace {

/// The most that the process has been resident at once since the last call, in bytes.
std::size_t residentPeakSinceLastAsked() {
  std::size_t peak = 0;
  {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmHWM:", 0) == 0) peak = std::stoul(line.substr(6)) * 1024;
  }
  std::ofstream("/proc/self/clear_refs") << "5";
  return peak;
}

/// What the far host may grow by while 100 peers each hold a bare header. The thread sanitizer gives each
/// connection's thread about 1.4 MiB of its own, which a body taken on the header's word (256 MiB a peer)
/// still dwarfs.
#if defined(__SANITIZE_THREAD__)
constexpr std::size_t kHeldAllowance = (100u << 20) + 100 * (2u << 20);
#else
constexpr std::size_t kHeldAllowance = 100u << 20;
#endif

TEST(HostilePeers, BareHeadersTakeNoMemoryForTheBodiesTheyAnnounce) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  const pid_t server = host.child().pid();
  const auto [before, beforeUnread] = unreadOnPort(host.port);
  const std::size_t memoryBefore = residentBytes(server);
  std::vector<int> peers;
  // Each announces the largest frame there is, 256 MiB, and sends nothing more.
  const std::uint8_t header[4] = {0x10, 0x00, 0x00, 0x00};
  for (int i = 0; i < 100; ++i) {
    const int fd = connectRaw(nTest::kRemoteHostAddress, host.port);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::send(fd, header, sizeof header, MSG_NOSIGNAL), 4);
    peers.push_back(fd);
  }
  // Every header has been read by the server, which now waits for the bodies.
  EXPECT_TRUE(holdsWithin(10s, [&] {
    const auto [connections, unread] = unreadOnPort(host.port);
    return connections >= before + 100 && unread == 0;
  }));
  const std::size_t memoryAfter = residentBytes(server);
  EXPECT_LT(memoryAfter, memoryBefore + kHeldAllowance) << memoryBefore << " then " << memoryAfter;

  // The server still serves, and a call that gives its reply the largest room there is costs the server
  // only the 4 bytes that the reply fills.
  tRawClient client(host.port);
  EXPECT_EQ(client.open(kStorageAccessorListenerName, std::string(kIdentity) + kProcessWideStore), 0);
  std::vector<std::uint8_t> reply;
  EXPECT_EQ(client.call(3, 1, 256u << 20, reply), 0);
  EXPECT_EQ(reply.size(), 4u);
  EXPECT_LT(residentBytes(server), memoryBefore + kHeldAllowance);
  for (int fd : peers) ::close(fd);
  EXPECT_TRUE(holdsWithin(10s, [&] { return unreadOnPort(host.port).first <= before + 1; }));
}

/// The waves of the flood below; fewer under a sanitizer, which slows every byte that they move.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr int kFloodWaves = 3;
#else
constexpr int kFloodWaves = 5;
#endif

/// What the far host may hold beyond the room of its frames while a wave of peers floods it: each
/// connection's thread with its first room, and the blocks of the system's allocator that serve the small
/// needs of each. Once they have gone it returns to its idle figure and this much more. The thread
/// sanitizer gives each connection's thread over 2 MiB of its own while it serves; the address
/// sanitizer keeps what each wave frees aside (about 18 MiB a wave here) before it reuses it.
#if defined(__SANITIZE_THREAD__)
constexpr std::size_t kFloodAllowance = (40u << 20) + 200 * (3u << 20);
#elif defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kFloodAllowance = (40u << 20) + kFloodWaves * (24u << 20);
#else
constexpr std::size_t kFloodAllowance = 40u << 20;
#endif

// Waves of 200 peers that each announce the largest frame and send 8 MiB of it: however many waves come,
// the far host holds no more than the room of its frames (here 32 MiB) and a fixed amount, and once each
// wave has gone it returns near its idle figure.
TEST(HostilePeers, WavesOfLargeBodiesLeaveTheFarHostNoLarger) {
  constexpr std::size_t kRoom = 32u << 20;
  constexpr int kPeers = 200, kSenders = 4;
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "1000", std::to_string(kRoom >> 20)});
  ASSERT_EQ(host.initializeCode, 0);
  const pid_t server = host.child().pid();
  const int before = unreadOnPort(host.port).first;
  const std::size_t idle = residentBytes(server);
  std::vector<std::uint8_t> part(8u << 20, 0x5A);
  const std::uint8_t header[4] = {0x10, 0x00, 0x00, 0x00};
  std::copy(std::begin(header), std::end(header), part.begin());
  for (int wave = 0; wave < kFloodWaves; ++wave) {
    std::vector<int> peers(kPeers, -1);
    std::vector<std::thread> senders;
    for (int sender = 0; sender < kSenders; ++sender)
      senders.emplace_back([&, sender] {
        for (int i = sender; i < kPeers; i += kSenders) {
          peers[i] = connectRaw(nTest::kRemoteHostAddress, host.port);
          if (peers[i] >= 0 && ::send(peers[i], part.data(), part.size(), MSG_NOSIGNAL) < 0)
            ::close(peers[i]);
        }
      });
    for (auto& sender : senders) sender.join();
    ASSERT_EQ(std::count(peers.begin(), peers.end(), -1), 0) << "wave " << wave;
    // The far host has read every byte that was sent.
    EXPECT_TRUE(holdsWithin(30s,
                            [&] {
                              const auto [connections, unread] = unreadOnPort(host.port);
                              return connections >= before + kPeers && unread == 0;
                            }))
        << "wave " << wave;
    const std::size_t flooded = residentBytes(server);
    EXPECT_LT(flooded, idle + kRoom + kFloodAllowance)
        << "wave " << wave << ": " << idle << " then " << flooded;
    for (int fd : peers) ::close(fd);
    EXPECT_TRUE(holdsWithin(10s, [&] { return unreadOnPort(host.port).first <= before; })) << "wave " << wave;
    std::size_t after = 0;
    EXPECT_TRUE(holdsWithin(5s, [&] { return (after = residentBytes(server)) < idle + kFloodAllowance; }))
        << "wave " << wave << ": " << idle << " then " << after;
  }
}

TEST(HostilePeers, FramesBeyondTheSharedRoomAreRefusedWhileTheirConnectionsGoOn) {
  // 4 MiB for the frames of all connections.
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "1000", "4"});
  ASSERT_EQ(host.initializeCode, 0);
  const auto [before, beforeUnread] = unreadOnPort(host.port);
  // A peer that announces the largest frame and sends 3 MiB of it holds nearly all of that room.
  const int hog = connectRaw(nTest::kRemoteHostAddress, host.port);
  ASSERT_GE(hog, 0);
  std::vector<std::uint8_t> part(3u << 20, 0);
  part[0] = 0x10;
  ASSERT_EQ(::send(hog, part.data(), part.size(), MSG_NOSIGNAL), static_cast<ssize_t>(part.size()));
  ASSERT_TRUE(holdsWithin(10s, [&] {
    const auto [connections, unread] = unreadOnPort(host.port);
    return connections >= before + 1 && unread == 0;
  }));

  tRawClient client(host.port);
  ASSERT_EQ(client.open(kStorageAccessorListenerName, std::string(kIdentity) + kProcessWideStore), 0);
  const std::vector<std::uint8_t> large(1u << 20, 0);
  const auto callWith = [&](const std::vector<std::uint8_t>& request) {
    std::uint8_t reply[4] = {}, status[64] = {};
    std::uint32_t length = 0;
    nQWOBK100::tLongStatus code = 0;
    std::uint8_t scratch = 0;
    client.client->call(client.socket, request.empty() ? &scratch : request.data(),
                        static_cast<std::uint32_t>(request.size()), reply, 4, length, 3, 1, status,
                        sizeof status, code);
    return code;
  };
  EXPECT_EQ(callWith(large), -88903);
  // The refused frame was read to its end: the connection serves the next call.
  EXPECT_EQ(callWith({}), 0);
  // Once the hog has gone, its room serves others.
  ::close(hog);
  EXPECT_TRUE(holdsWithin(10s, [&] { return callWith(large) != -88903; }));
  EXPECT_EQ(callWith({}), 0);
}

TEST(HostilePeers, AClientKilledWhileItsOwnHoldBlocksItsCallLosesItsHoldAtOnce) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  nTest::tChild doomed("waitOnOwnWriteIntent");
  ASSERT_EQ(doomed.receive(), "held");
  // The second acquire has gone out and its answer is awaited.
  ASSERT_TRUE(holdsWithin(10s, [&] { return isReceiving(doomed.pid()); }));
  EXPECT_FALSE(doomed.hasLineWithin(100));

  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  tStorageLockNetworkProxy other(url, status);
  ASSERT_EQ(status.code, 0);
  std::future<std::int32_t> taken = acquireWriteIntentAside(other);
  EXPECT_EQ(taken.wait_for(100ms), std::future_status::timeout);
  doomed.kill();
  doomed.wait();
  ASSERT_EQ(taken.wait_for(1s), std::future_status::ready);
  EXPECT_EQ(taken.get(), 0);

  // Clean-up ends although this client still holds the intent.
  EXPECT_TRUE(cleansUpWithin2s(host));
}

// A client killed while its call waits for a lock that another client holds: the call ends with the
// client's connection, and the far host keeps no thread for it, while the other goes on holding the lock
// and then hands it on to the next.
TEST(HostilePeers, AClientKilledWhileItWaitsForAnothersHoldKeepsNoThreadOnTheFarHost) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  const pid_t far = host.child().pid();
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  tStorageLockNetworkProxy holder(url, status);
  holder.acquireWriteIntent(status);
  ASSERT_EQ(status.code, 0);
  const std::size_t threadsBefore = nTest::runningThreads(far);

  nTest::tChild doomed("waitForWriteIntent");
  ASSERT_EQ(doomed.receive(), "asking");
  ASSERT_TRUE(holdsWithin(10s, [&] { return isReceiving(doomed.pid()); }));
  EXPECT_FALSE(doomed.hasLineWithin(100));
  EXPECT_GT(nTest::runningThreads(far), threadsBefore);
  doomed.kill();
  doomed.wait();
  EXPECT_TRUE(holdsWithin(2s, [&] { return nTest::runningThreads(far) <= threadsBefore; }))
      << nTest::runningThreads(far) << " threads of " << threadsBefore;

  tStorageLockNetworkProxy next(url, status);
  std::future<std::int32_t> taken = acquireWriteIntentAside(next);
  EXPECT_EQ(taken.wait_for(100ms), std::future_status::timeout);
  holder.releaseWriteIntent(status);
  EXPECT_EQ(status.code, 0);
  ASSERT_EQ(taken.wait_for(2s), std::future_status::ready);
  EXPECT_EQ(taken.get(), 0);
  next.releaseWriteIntent(status);
  EXPECT_EQ(status.code, 0);
}

TEST(HostilePeers, CleanupEndsACallThatWaitsForItsOwnClientsHold) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  tStorageLockNetworkProxy lock(url, status);
  lock.acquireWriteIntent(status);
  ASSERT_EQ(status.code, 0);
  std::future<std::int32_t> again = acquireWriteIntentAside(lock);
  EXPECT_EQ(again.wait_for(100ms), std::future_status::timeout);

  EXPECT_TRUE(cleansUpWithin2s(host));
  // The call that waited fails: the connection that it held is gone, and with it the hold.
  ASSERT_EQ(again.wait_for(2s), std::future_status::ready);
  EXPECT_EQ(again.get(), -88902);
}

TEST(HostilePeers, ARefusedConnectionSeesTheEndAtOnce) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"unknown request", {0, 0, 0, 8, 0, 0, 0, 99, 0, 0, 0, 1}},
      {"open with a name that runs past the frame", {0, 0, 0, 12, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0}},
      {"a frame over the limit", {0x10, 0x00, 0x00, 0x01}},
  };
  for (const auto& [what, bytes] : cases) {
    const int fd = connectRaw(nTest::kRemoteHostAddress, host.port);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    EXPECT_TRUE(endsWithin(fd, 2s)) << what;
    ::close(fd);
  }
}

TEST(HostilePeers, ConnectDataOtherThanAnIssuedTokenOpensNoRuntime) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  const char* listener = nQWHXT110::kRuntimeListenerName;
  tRawClient owner(host.port);
  ASSERT_EQ(owner.open(listener, ""), 0);
  std::vector<std::uint8_t> token;
  ASSERT_EQ(owner.call(10, 0, 32, token), 0);
  ASSERT_EQ(token.size(), 32u);
  const std::string issued(token.begin(), token.end());

  std::string random(64, '\0');
  for (char& each : random) each = static_cast<char>(std::rand());
  std::string guessed = issued;
  guessed[31] = static_cast<char>(guessed[31] ^ 1);
  const struct {
    const char* what;
    std::string data;
  } refused[] = {
      {"a client identity", kIdentity},
      {"random bytes", random},
      {"a token one bit off", guessed},
      {"the token with more after it", issued + "x"},
  };
  for (const auto& [what, data] : refused) {
    tRawClient stranger(host.port);
    EXPECT_EQ(stranger.open(listener, data), -50150) << what;
  }
  // The issued token serves once.
  tRawClient joining(host.port);
  EXPECT_EQ(joining.open(listener, issued), 0);
  tRawClient again(host.port);
  EXPECT_EQ(again.open(listener, issued), -50150);

  // A far runtime of the library's own joins its two connections so.
  tStatus2 status;
  nQWHXT110::tRemoteRuntimeConnection runtime(nTest::kRemoteHostAddress, status);
  runtime.abort(status);
  EXPECT_EQ(status.code, 0);
}

// The far runtime's actions are polled every few milliseconds for as long as a task runs: a poll takes no
// fresh room for the largest answer it may get.
TEST(HostilePeers, PollingAFarRuntimesActionsReusesItsRoom) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  nQWHXT110::tRemoteRuntimeConnection runtime(nTest::kRemoteHostAddress, status);
  nQWHXT110::tSoftwareActionQueue actions;
  runtime.pullActions(actions, 0, status);
  ASSERT_EQ(status.code, 0);
  nTest::tAllocationWatch watch;
  for (int poll = 0; poll < 20; ++poll) runtime.pullActions(actions, 0, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_LT(watch.largest, 65536u);
  tStatus2 empty;
  EXPECT_EQ(actions.isEmpty(empty), 1u);
}

// A control without an output block gives back none of the bytes that an earlier reply left in the room.
TEST(HostilePeers, AFarControlWithoutAnOutputBlockSendsNoEarlierReplyBack) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  tRawClient peer(host.port);
  ASSERT_EQ(peer.open(nQWHXT110::kRuntimeListenerName, ""), 0);
  // Primitive, control code, flags, the input bytes with their count, then the size of the output block.
  const auto control = [](std::uint32_t flags, std::uint8_t fill, std::uint32_t inputSize) {
    std::vector<std::uint8_t> request{0, 0, 0, 1, 0, 0, 0, 1};
    const auto u32 = [&](std::uint32_t value) {
      for (int shift = 24; shift >= 0; shift -= 8)
        request.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    u32(flags);
    u32(inputSize);
    request.insert(request.end(), inputSize, fill);
    u32(64);
    return request;
  };
  // One block for input and output: its bytes come back as they went.
  std::vector<std::uint8_t> reply;
  peer.call(5, 0, 64, reply, control(7, 0xAB, 64));
  ASSERT_EQ(reply, std::vector<std::uint8_t>(64, 0xAB));
  // Neither input nor output: what comes back holds nothing of that reply.
  peer.call(5, 0, 64, reply, control(0, 0, 0));
  EXPECT_EQ(std::count(reply.begin(), reply.end(), 0xAB), 0);
}

TEST(HostilePeers, AFarControlAsksForNoLargerOutputThanAClientDoes) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  tRawClient peer(host.port);
  ASSERT_EQ(peer.open(nQWHXT110::kRuntimeListenerName, ""), 0);
  // Primitive, control code, flags (input, output, one block for both), no input bytes, then the size of
  // the output block: 1 MiB, the most that a client asks for, and 64 MiB.
  const auto control = [](std::uint32_t outputSize) {
    std::vector<std::uint8_t> request{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 0};
    for (int shift = 24; shift >= 0; shift -= 8)
      request.push_back(static_cast<std::uint8_t>(outputSize >> shift));
    return request;
  };
  std::vector<std::uint8_t> reply;
  EXPECT_NE(peer.call(5, 0, 64u << 20, reply, control(1u << 20)), -50150);
  EXPECT_EQ(peer.call(5, 0, 64u << 20, reply, control(64u << 20)), -50150);
}

TEST(HostilePeers, EveryLoopbackAddressServesAs127001Does) {
  const struct {
    const char* listenOn;
    const char* connectTo;
  } cases[] = {{"127.0.0.1", "127.0.0.1"}, {"::1", "::1"}, {"localhost", "localhost"}};
  for (const auto& [listenOn, connectTo] : cases) {
    nTest::tRemoteHost host("farHostOn", {listenOn});
    ASSERT_EQ(host.initializeCode, 0) << listenOn;
    tStatus2 status;
    const std::string data = std::string(kIdentity) + kProcessWideStore;
    nQWZYSL100::tStatus2NetworkProxy proxy(connectTo, kStorageAccessorListenerName, data.data(),
                                           static_cast<std::uint32_t>(data.size()), status);
    std::uint8_t size[4] = {};
    std::uint32_t length = 0;
    proxy.call(nullptr, 0, size, 4, &length, 3, 1, status);
    EXPECT_EQ(status.code, 0) << listenOn;
    EXPECT_EQ(length, 4u) << listenOn;
  }
}

TEST(HostilePeers, ConnectionsBeyondTheBoundAreRefusedWhileEarlierOnesGoOn) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "3"});
  ASSERT_EQ(host.initializeCode, 0);
  const std::string data = std::string(kIdentity) + kProcessWideStore;
  std::vector<std::unique_ptr<tRawClient>> served;
  for (int i = 0; i < 3; ++i) {
    served.push_back(std::make_unique<tRawClient>(host.port));
    ASSERT_EQ(served.back()->open(kStorageAccessorListenerName, data), 0);
  }
  tRawClient beyond(host.port);
  EXPECT_EQ(beyond.open(kStorageAccessorListenerName, data), -88903);

  std::vector<std::uint8_t> reply;
  for (auto& client : served) {
    EXPECT_EQ(client->call(3, 1, 4, reply), 0);
    EXPECT_EQ(reply.size(), 4u);
  }
  // A place that comes free is given to the next.
  served.pop_back();
  EXPECT_TRUE(
      holdsWithin(2s, [&] { return tRawClient(host.port).open(kStorageAccessorListenerName, data) == 0; }));
}

/// The code of adding a primitive of the given number to a far runtime, whose settings name that dispatcher.
std::int32_t addPrimitive(nQWHXT110::tRemoteRuntimeConnection& runtime, std::uint32_t id,
                          const std::string& dispatcher = "any") {
  tStatus2 adding;
  nQWHXT100::iRuntimeSpecificationChangeList::tChange change;
  change.primitiveID = id;
  change.settings = std::make_shared<nQWMSRL100::tNetworkProxyPrimitiveSettings>(
      nTest::kRemoteHostAddress, id, nQWHXT100::kNoPrimitiveID, dispatcher, 4, adding);
  change.supervisorClassName =
      nQWMSRL100::tNetworkProxyPrimitiveSettings::getInputStreamNetworkProxyPrimitiveSupervisorClassName(
          adding);
  std::int32_t code = 0;
  change.environment = nQWHXT100::tEnvironmentID(nQWHXT100::kEnvironmentUserMode, "", &code);
  runtime.add(change, adding);
  return adding.code;
}

/// A far store's object whose properties take 8 MiB: more than the transport holds in flight for a peer
/// that reads nothing. Its GUID.
std::vector<std::uint8_t> addLargeObject(tRawClient& client) {
  std::vector<std::uint8_t> object;
  if (client.call(7, 0, 16, object, nTest::addDeviceRequest(std::u16string(4u << 20, u'x'))) != 0) return {};
  return object;
}

/// A connection from `source` (any when null) that asks for the properties of `object` and reads none of
/// the answer; -1 when that does not go as it should. The answer's length goes to `length`.
int askForALargeAnswerAndReadNone(int port, const char* source, const std::string& identity,
                                  const std::vector<std::uint8_t>& object, std::uint32_t& length) {
  namespace nFrames = nQWZYRPCServer100::nFrames;
  const int fd = connectRaw(nTest::kRemoteHostAddress, port, source, 4096);
  std::uint32_t handle = 0;
  std::vector<std::uint8_t> answer;
  if (fd < 0 || openRaw(fd, kStorageAccessorListenerName, identity + kProcessWideStore, &handle) != 0 ||
      exchangeRaw(fd, nFrames::callFrame(2, handle, 1, 1, 0, 4, 0, object), answer) != 0 ||
      answer.size() != 20) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  length = bigEndian(answer.data() + 16);
  const std::vector<std::uint8_t> fetch = nFrames::callFrame(3, handle, 1, 0, 0, length, 0, {});
  if (::send(fd, fetch.data(), fetch.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(fetch.size())) {
    ::close(fd);
    return -1;
  }
  return fd;
}

/// Has `writer` add a large object (its GUID goes to `object`), and opens a connection of another client
/// that asks for its properties and reads none of the answer, which is more than 8 MiB (its length goes to
/// `length`); -1 when that does not go as it should.
int addALargeObjectAndLeaveItsAnswerUnread(nTest::tRemoteHost& host, tRawClient& writer,
                                           std::vector<std::uint8_t>& object, std::uint32_t& length) {
  object = addLargeObject(writer);
  if (object.size() != 16) return -1;
  std::string identity = kIdentity;
  identity[identity.size() - 2] = '9';
  const int reluctant = askForALargeAnswerAndReadNone(host.port, nullptr, identity, object, length);
  if (reluctant >= 0 && length <= (8u << 20)) {
    ::close(reluctant);
    return -1;
  }
  return reluctant;
}

// Peers that each hold a place and give nothing back for it: one that connects and sends nothing, one
// that sends a request a byte at a time, and one that asks for a large answer and reads none of it. Each
// loses its place once the far host's time limit (here 1 s) has passed, so that the next client gets
// in; a client that keeps its socket open stays served however long it is quiet.
TEST(HostilePeers, IdleSlowAndNonReadingPeersLoseTheirPlacesWhileAQuietClientKeepsIts) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "4", "", "", "", "1000"});
  ASSERT_EQ(host.initializeCode, 0);
  const std::string data = std::string(kIdentity) + kProcessWideStore;
  tRawClient quiet(host.port);
  ASSERT_EQ(quiet.open(kStorageAccessorListenerName, data), 0);
  const std::vector<std::uint8_t> object = addLargeObject(quiet);
  ASSERT_EQ(object.size(), 16u);

  const int idle = connectRaw(nTest::kRemoteHostAddress, host.port, kOtherPeerAddress);
  ASSERT_GE(idle, 0);
  std::uint32_t length = 0;
  const int reluctant =
      askForALargeAnswerAndReadNone(host.port, kOtherPeerAddress, kIdentity, object, length);
  ASSERT_GE(reluctant, 0);
  ASSERT_GT(length, 8u << 20);
  namespace nFrames = nQWZYRPCServer100::nFrames;

  const int slow = connectRaw(nTest::kRemoteHostAddress, host.port, kOtherPeerAddress);
  ASSERT_GE(slow, 0);
  std::atomic<bool> stop{false};
  std::thread trickle([&] {
    const std::vector<std::uint8_t> request =
        nFrames::callFrame(1, 9, 3, 1, 0, 4, 0, std::vector<std::uint8_t>(64));
    for (std::size_t at = 0; !stop; at = (at + 1) % request.size()) {
      if (::send(slow, request.data() + at, 1, MSG_NOSIGNAL) != 1) return;
      std::this_thread::sleep_for(20ms);
    }
  });

  // The four places are taken; the next client gets one once the hostile peers have lost theirs.
  EXPECT_TRUE(
      holdsWithin(20s, [&] { return tRawClient(host.port).open(kStorageAccessorListenerName, data) == 0; }));
  EXPECT_TRUE(endsWithin(idle, 5s));
  // Reading would let the answer go out, so the far host's side of that connection is looked at instead.
  sockaddr_in own{};
  socklen_t ownLength = sizeof own;
  ::getsockname(reluctant, reinterpret_cast<sockaddr*>(&own), &ownLength);
  EXPECT_TRUE(holdsWithin(5s, [&] { return endOfConnection(host.port, ntohs(own.sin_port)).state != "01"; }));
  stop = true;
  trickle.join();
  EXPECT_TRUE(endsWithin(slow, 5s));
  std::vector<std::uint8_t> reply;
  EXPECT_EQ(quiet.call(3, 1, 4, reply), 0);
  for (int fd : {idle, reluctant, slow}) ::close(fd);
}

// Peers of this machine that each open a socket and stay, as clients that keep a task open do, take at
// most three quarters of the far host's places, whichever loopback addresses they connect from: they are
// all one machine. A peer of another (here one without an address) still gets in.
TEST(HostilePeers, ACrowdFromEveryLoopbackAddressLeavesPlacesForOtherMachines) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "8"});
  ASSERT_EQ(host.initializeCode, 0);
  const std::string data = std::string(kIdentity) + kProcessWideStore;
  const char* sources[] = {nullptr, kOtherPeerAddress, "127.0.0.4", "127.0.0.5"};
  std::vector<int> crowd;
  std::map<std::int32_t, int> codes;
  for (int i = 0; i < 8; ++i) {
    crowd.push_back(connectRaw(nTest::kRemoteHostAddress, host.port, sources[i % 4]));
    ASSERT_GE(crowd.back(), 0);
    ++codes[openRaw(crowd.back(), kStorageAccessorListenerName, data)];
  }
  EXPECT_EQ(codes[0], 6);
  EXPECT_EQ(codes[-88903], 2);
  host.send("open a socket over a pair");
  EXPECT_EQ(host.receive(), "0");
  for (int fd : crowd) ::close(fd);
}

// A far store's client adds no more objects than the far host allows one socket (here three): the add
// beyond them is refused and stores nothing, and a deletion makes room for the next.
TEST(HostilePeers, AFarStoresClientAddsNoMoreObjectsThanTheBoundAllows) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "", "", "", "", "", "3"});
  ASSERT_EQ(host.initializeCode, 0);
  tRawClient client(host.port);
  ASSERT_EQ(client.open(kStorageAccessorListenerName, std::string(kIdentity) + kProcessWideStore), 0);
  std::vector<std::uint8_t> first, object;
  ASSERT_EQ(client.call(7, 0, 16, first, nTest::addDeviceRequest(u"a")), 0);
  for (const char16_t* name : {u"b", u"c"})
    ASSERT_EQ(client.call(7, 0, 16, object, nTest::addDeviceRequest(name)), 0);
  EXPECT_EQ(client.call(7, 0, 16, object, nTest::addDeviceRequest(u"d")), -88907);
  EXPECT_TRUE(object.empty());
  const auto names = [&] {
    tStatus2 status;
    tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
    tStorageAccessorNetworkProxy store(url, status);
    tObjectIDNamePairListAppender pairs;
    store.appendObjectsForStorageClass(tStorageClass::Device, pairs, status);
    std::set<std::u16string> found;
    for (const tObjectIDNamePair& pair : pairs.pairs) found.insert(pair.name.str());
    return status.code == 0 ? found : std::set<std::u16string>{u"failed"};
  };
  EXPECT_EQ(names(), (std::set<std::u16string>{u"a", u"b", u"c"}));
  std::vector<std::uint8_t> none;
  ASSERT_EQ(client.call(6, 0, 0, none, first), 0);
  EXPECT_EQ(client.call(7, 0, 16, object, nTest::addDeviceRequest(u"d")), 0);
  EXPECT_EQ(client.call(7, 0, 16, object, nTest::addDeviceRequest(u"e")), -88907);
  EXPECT_EQ(names(), (std::set<std::u16string>{u"b", u"c", u"d"}));
}

// A far runtime holds no more primitives than the far host allows one client (here three): the add beyond
// them is refused and adds nothing, so that the same primitive is taken once a removal has made room.
TEST(HostilePeers, AFarRuntimeHoldsNoMorePrimitivesThanTheBoundAllows) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "", "", "", "", "", "3"});
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  nQWHXT110::tRemoteRuntimeConnection runtime(nTest::kRemoteHostAddress, status);
  ASSERT_EQ(status.code, 0);
  const auto add = [&](std::uint32_t id) { return addPrimitive(runtime, id); };
  for (std::uint32_t id = 1; id <= 3; ++id) ASSERT_EQ(add(id), 0) << id;
  EXPECT_EQ(add(4), -88907);
  runtime.remove(1, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(add(4), 0);
  EXPECT_EQ(add(5), -88907);
}

// A client of the library opens one socket on each of its connections; a peer that opens more on one
// connection, each of which costs the far host a socket and what the socket holds, is refused beyond the
// bound, and its other sockets and other connections go on.
TEST(HostilePeers, OneConnectionOpensNoMoreSocketsThanTheBoundAllows) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  const char* listener = nQWHXT110::kRuntimeListenerName;
  tRawClient greedy(host.port);
  std::vector<std::uint32_t> sockets;
  for (int i = 0; i < 64; ++i) {
    ASSERT_EQ(greedy.open(listener, ""), 0) << i;
    sockets.push_back(greedy.socket);
  }
  EXPECT_EQ(greedy.open(listener, ""), -88904);
  EXPECT_EQ(greedy.open(kStorageAccessorListenerName, std::string(kIdentity) + kProcessWideStore), -88904);
  // The sockets that it has still serve, and one that it closes makes room for another.
  std::vector<std::uint8_t> token;
  greedy.socket = sockets.front();
  EXPECT_EQ(greedy.call(10, 0, 32, token), 0);
  nQWOBK100::tLongStatus closed = 0;
  greedy.client->closeSocket(sockets.back(), closed);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(greedy.open(listener, ""), 0);
  EXPECT_EQ(greedy.open(listener, ""), -88904);
  tRawClient other(host.port);
  EXPECT_EQ(other.open(listener, ""), 0);
}

// Every socket costs the far host what its listener makes for it (an accessor of a store, a runtime). A
// client of the library opens one on each connection; peers that open many on each of their connections
// keep no more open, all together, than the far host serves connections (here four), and those of one
// machine (here two connections from two loopback addresses) no more than three quarters of them: the open
// beyond is refused as the host's bounds refuse, the sockets that are open go on serving, and a closed one
// makes room.
TEST(HostilePeers, TheConnectionsTogetherKeepNoMoreSocketsOpenThanConnectionsAreServed) {
  namespace nFrames = nQWZYRPCServer100::nFrames;
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "4"});
  ASSERT_EQ(host.initializeCode, 0);
  const auto identity = [](int which) {
    std::string text = kIdentity;
    text[text.size() - 2] = static_cast<char>('1' + which);
    return text + kProcessWideStore;
  };
  const int first = connectRaw(nTest::kRemoteHostAddress, host.port, kOtherPeerAddress);
  const int mate = connectRaw(nTest::kRemoteHostAddress, host.port);
  ASSERT_GE(first, 0);
  ASSERT_GE(mate, 0);
  std::vector<std::uint32_t> handles(3);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(openRaw(first, kStorageAccessorListenerName, identity(i), &handles[i]), 0) << i;
  EXPECT_EQ(openRaw(mate, kStorageAccessorListenerName, identity(2), &handles[2]), 0);
  // One machine's connections keep at most three quarters of the sockets, as of the connections.
  std::uint32_t beyond = 0;
  EXPECT_EQ(openRaw(mate, kStorageAccessorListenerName, identity(4), &beyond), -88903);
  // A peer of another machine takes the last place, and then none is left for anyone.
  host.send("open a socket over a pair");
  EXPECT_EQ(host.receive(), "0");
  host.send("open a socket over a pair");
  EXPECT_EQ(host.receive(), "-88903");
  EXPECT_EQ(openRaw(first, nQWHXT110::kRuntimeListenerName, "", &beyond), -88903);
  std::vector<std::uint8_t> answer;
  EXPECT_EQ(exchangeRaw(mate, nFrames::callFrame(2, handles[2], 12, 0, 0, 4, 0, {}), answer), 0);
  EXPECT_EQ(exchangeRaw(first, nFrames::closeFrame(3, handles[0]), answer), 0);
  host.send("open a socket over a pair");
  EXPECT_EQ(host.receive(), "0");
  for (int fd : {first, mate}) ::close(fd);
}

// A far host whose process may open 256 descriptors: a crowd of 250 peers takes no more than its share of
// them, so that the host still opens its files and a client beyond the crowd is refused at once instead of
// waiting unanswered in the queue of the listening socket.
TEST(HostilePeers, ACrowdOfPeersLeavesTheHostItsDescriptorsAndTheNextClientIsRefused) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "", "", "256"});
  ASSERT_EQ(host.initializeCode, 0);
  std::vector<int> crowd;
  for (int i = 0; i < 250; ++i) {
    const int fd = connectRaw(nTest::kRemoteHostAddress, host.port);
    ASSERT_GE(fd, 0);
    crowd.push_back(fd);
  }
  // The crowd has been taken from the queue, served or refused.
  EXPECT_TRUE(holdsWithin(5s, [&] { return queuedOnPort(host.port) == 0; }));
  host.send("open a file");
  EXPECT_EQ(host.receive(), "opened");
  const std::string data = std::string(kIdentity) + kProcessWideStore;
  std::future<std::int32_t> beyond = std::async(std::launch::async, [&] {
    tRawClient client(host.port);
    return client.open(kStorageAccessorListenerName, data);
  });
  const bool answered = beyond.wait_for(5s) == std::future_status::ready;
  // A client that waits unanswered is let go by the crowd's end.
  if (!answered)
    for (int fd : crowd) ::close(fd);
  ASSERT_TRUE(answered);
  EXPECT_EQ(beyond.get(), -88903);
  for (int fd : crowd) ::close(fd);
}

// A peer whose machine vanishes (it lost power, or its network went) sends no end of its connection: the
// server and the client each probe a connection that has been quiet for a while, so that such a peer is
// found, and what its client held is given back, instead of never.
TEST(HostilePeers, BothEndsProbeAQuietConnectionSoThatAVanishedPeerIsFound) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  tRawClient client(host.port);
  ASSERT_EQ(client.open(kStorageAccessorListenerName, std::string(kIdentity) + kProcessWideStore), 0);
  std::vector<std::uint8_t> reply;
  ASSERT_EQ(client.call(3, 1, 4, reply), 0);
  EXPECT_TRUE(holdsWithin(2s, [&] { return probesQuietPeersOnPort(host.port); }));
}

// A stored object of 40 MiB, read by four connections of the far store one after another: each
// connection's reply goes out, and what the far host kept of it for that connection goes with it, so that
// the host holds the object once, not once more for every connection that read it.
TEST(HostilePeers, AConnectionKeepsNoLargeReplyAfterItHasGoneOut) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  const pid_t server = host.child().pid();
  const std::u16string name(20u << 20, u'x');
  const std::vector<std::uint8_t> added = nTest::addDeviceRequest(name);
  tRawClient writer(host.port);
  ASSERT_EQ(writer.open(kStorageAccessorListenerName, std::string(kIdentity) + kProcessWideStore), 0);
  std::vector<std::uint8_t> object;
  ASSERT_EQ(writer.call(7, 0, 16, object, added), 0);
  ASSERT_EQ(object.size(), 16u);
  [[maybe_unused]] const std::size_t stored = residentBytes(server);

  std::vector<std::unique_ptr<tRawClient>> readers;
  for (int i = 0; i < 4; ++i) {
    auto reader = std::make_unique<tRawClient>(host.port);
    std::string identity = kIdentity;
    identity[identity.size() - 2] = static_cast<char>('1' + i);
    ASSERT_EQ(reader->open(kStorageAccessorListenerName, identity + kProcessWideStore), 0);
    std::vector<std::uint8_t> size, properties;
    ASSERT_EQ(reader->call(1, 1, 4, size, object), 0);
    ASSERT_EQ(size.size(), 4u);
    const std::uint32_t length =
        std::uint32_t(size[0]) << 24 | std::uint32_t(size[1]) << 16 | std::uint32_t(size[2]) << 8 | size[3];
    ASSERT_GT(length, 40u << 20);
    ASSERT_EQ(reader->call(1, 0, length, properties), 0);
    EXPECT_EQ(properties.size(), length);
    readers.push_back(std::move(reader));
  }
  // The allocator keeps some of what the reads used, but less than one more copy of the object for each
  // connection. The server gives a reply's room back just after it has gone out, so the count may take a
  // moment on a busy machine to settle. A sanitizer's allocator holds what was freed for a while, so there
  // the count says nothing.
#if !defined(QW_SANITIZED_ALLOCATOR)
  const std::size_t bound = stored + readers.size() * (40u << 20);
  std::size_t afterReads = residentBytes(server);
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       afterReads >= bound && std::chrono::steady_clock::now() < until; afterReads = residentBytes(server))
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_LT(afterReads, bound) << stored << " then " << afterReads;
#endif
}

// A far host that can start no more threads (its process or its container allows no more) refuses the
// connections that it cannot serve as it refuses those beyond its bound, so that their clients learn why.
TEST(HostilePeers, AConnectionForWhichNoThreadStartsIsRefused) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "", "", "", "48"});
  ASSERT_EQ(host.initializeCode, 0);
  const std::string data = std::string(kIdentity) + kProcessWideStore;
  std::vector<std::unique_ptr<tRawClient>> clients;
  std::map<std::int32_t, int> codes;
  for (int i = 0; i < 24; ++i) {
    clients.push_back(std::make_unique<tRawClient>(host.port));
    ++codes[clients.back()->open(kStorageAccessorListenerName, data)];
  }
  EXPECT_GT(codes[0], 0);
  EXPECT_GT(codes[-88903], 0);
  EXPECT_EQ(codes[0] + codes[-88903], 24);
}

// Peers that each sent one large frame and then fall quiet hold none of the room that the frames of all
// connections share, so that the frames of others still find it.
TEST(HostilePeers, QuietConnectionsHoldNoneOfTheSharedRoom) {
  // 4 MiB for the frames of all connections.
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "1000", "4"});
  ASSERT_EQ(host.initializeCode, 0);
  // A call of 1 MiB on a socket that was never opened, which each is answered with -88321.
  std::vector<std::uint8_t> large(1u << 20, 0);
  const std::uint8_t call[] = {0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 9};
  std::copy(std::begin(call), std::end(call), large.begin() + 4);
  const std::uint32_t body = static_cast<std::uint32_t>(large.size() - 4);
  for (int i = 0; i < 4; ++i) large[i] = static_cast<std::uint8_t>(body >> (24 - 8 * i));
  // Its handle, kind, flags and code are 0, its capacities 0, and its request runs to the frame's end.
  const std::uint32_t request = body - 36;
  for (int i = 0; i < 4; ++i) large[36 + i] = static_cast<std::uint8_t>(request >> (24 - 8 * i));
  std::vector<int> quiet;
  for (int i = 0; i < 4; ++i) {
    const int fd = connectRaw(nTest::kRemoteHostAddress, host.port);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::send(fd, large.data(), large.size(), MSG_NOSIGNAL), static_cast<ssize_t>(large.size()));
    std::uint8_t answer[20] = {};
    ASSERT_EQ(::recv(fd, answer, 4, MSG_WAITALL), 4);
    const std::uint32_t length = std::uint32_t(answer[2]) << 8 | answer[3];
    ASSERT_LE(length, 16u);
    ASSERT_EQ(::recv(fd, answer + 4, length, MSG_WAITALL), static_cast<ssize_t>(length));
    EXPECT_EQ(answer[4], 0xFF) << "a code of -88321";
    quiet.push_back(fd);
  }
  tRawClient client(host.port);
  ASSERT_EQ(client.open(kStorageAccessorListenerName, std::string(kIdentity) + kProcessWideStore), 0);
  std::vector<std::uint8_t> reply;
  EXPECT_EQ(client.call(3, 1, 4, reply, std::vector<std::uint8_t>(1u << 20, 0)), -50150);
  for (int fd : quiet) ::close(fd);
}

// A far store's answer costs its client the room of the bytes that arrive, not of the size that the far
// store claims: a claim beyond what one frame can carry is refused before any room is taken, and the room
// for a claim within it is filled only by what arrives.
TEST(HostilePeers, AFarStoreThatClaimsALargeAnswerCostsItsClientOnlyWhatArrives) {
  for (const char* claimed : {"209715200", "4294967295"}) {
    nTest::tRemoteHost host("boastingStoreHost", {claimed});
    ASSERT_EQ(host.initializeCode, 0) << claimed;
    tStatus2 status;
    tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
    tStorageAccessorNetworkProxy proxy(url, status);
    ASSERT_EQ(status.code, 0) << claimed;
    [[maybe_unused]] const std::size_t before = residentPeakSinceLastAsked();
    std::vector<tStorageClass> classes;
    proxy.getSupportedStorageClasses(classes, status);
    [[maybe_unused]] const std::size_t peak = residentPeakSinceLastAsked();
    EXPECT_EQ(status.code, -88905) << claimed;
    EXPECT_TRUE(classes.empty()) << claimed;
#if !defined(QW_SANITIZED_ALLOCATOR)
    EXPECT_LT(peak, before + (64u << 20)) << claimed << ": " << before << " then " << peak;
#endif
    host.send("");
  }
}

// A far store whose answers do not have the length that their calls expect (each is four bytes, whatever
// was asked): the call is refused as an answer that forms no message, and the report names the host and
// the port called, not a success or a failure of the caller's own arguments.
TEST(HostilePeers, AFarStoreAnswerOfTheWrongLengthIsRefusedNamingTheHost) {
  nTest::tRemoteHost host("boastingStoreHost", {"100"});
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  tStorageAccessorNetworkProxy proxy(url, status);
  ASSERT_EQ(status.code, 0);
  tPropertyBag bag;
  tObjectIDNamePairListAppender pairs;
  const struct {
    const char* what;
    std::function<void(tStatus2&)> call;
  } cases[] = {
      {"the last change number", [&](tStatus2& s) { proxy.getLastChangeNumber(s); }},
      {"a GUID from a name",
       [&](tStatus2& s) {
         proxy.getObjectGUIDFromName(tStorageClass::Device, tCaseInsensitiveWString(u"a"), s);
       }},
      {"the properties of an object",
       [&](tStatus2& s) { proxy.getProperties(tSSGUID::generateGUID(), bag, s); }},
      {"the objects of a class",
       [&](tStatus2& s) { proxy.appendObjectsForStorageClass(tStorageClass::Device, pairs, s); }},
  };
  for (const auto& [what, call] : cases) {
    tStatus2 calling;
    call(calling);
    EXPECT_EQ(calling.code, -88905) << what;
    const std::string report = nTest::englishReport(calling);
    for (const std::string& line :
         {std::string("Host: 127.0.0.2\n"), "Port: " + std::to_string(host.port) + "\n"})
      EXPECT_NE(report.find(line), std::string::npos) << what << ": " << line << " in\n" << report;
  }
  EXPECT_TRUE(pairs.pairs.empty());
  host.send("");
}

// Two connections that bring the same client identity share that client's socket on the far store; their
// calls, which the server serves side by side, leave the socket whole.
TEST(HostilePeers, TwoConnectionsOfOneIdentityCallingAtOnceLeaveItsSocketWhole) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  const std::string data = std::string(kIdentity) + kProcessWideStore;
  const auto hammer = [&] {
    tRawClient client(host.port);
    if (client.open(kStorageAccessorListenerName, data) != 0) return false;
    std::vector<std::uint8_t> reply;
    for (int i = 0; i < 5000; ++i) {
      client.call(3, 1, 4, reply);
      if (client.call(3, 0, 1024, reply) == -88902) return false;
    }
    return true;
  };
  std::future<bool> first = std::async(std::launch::async, hammer);
  std::future<bool> second = std::async(std::launch::async, hammer);
  EXPECT_TRUE(first.get());
  EXPECT_TRUE(second.get());
  tRawClient after(host.port);
  EXPECT_EQ(after.open(kStorageAccessorListenerName, data), 0);
}

// A far store's size query keeps its answer until the data call fetches it. A peer that asks for the size
// of one large object on socket after socket and never for the data is refused once the pending answers
// of all clients hold two answers of the largest size, instead of making the far host hold one more copy
// of the object for every socket; an answer that has been fetched makes room again.
TEST(HostilePeers, PendingAnswersOfAFarStoreHoldNoMoreThanTheirBound) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  tRawClient writer(host.port);
  ASSERT_EQ(writer.open(kStorageAccessorListenerName, std::string(kIdentity) + kProcessWideStore), 0);
  std::vector<std::uint8_t> object;
  ASSERT_EQ(writer.call(7, 0, 16, object, nTest::addDeviceRequest(std::u16string(50u << 20, u'x'))), 0);
  ASSERT_EQ(object.size(), 16u);
  // Each pending answer is a little over 100 MiB; the bound, 512 MiB, takes five of them.
  tRawClient asker(host.port);
  std::vector<std::uint32_t> sockets;
  std::vector<std::uint8_t> size;
  for (int i = 0; i < 6; ++i) {
    std::string identity = kIdentity;
    identity[identity.size() - 2] = static_cast<char>('1' + i);
    ASSERT_EQ(asker.open(kStorageAccessorListenerName, identity + kProcessWideStore), 0);
    sockets.push_back(asker.socket);
    EXPECT_EQ(asker.call(1, 1, 4, size, object), i < 5 ? 0 : -50352) << i;
  }
  std::vector<std::uint8_t> properties;
  asker.socket = sockets.front();
  ASSERT_EQ(asker.call(1, 0, 110u << 20, properties), 0);
  EXPECT_GT(properties.size(), 100u << 20);
  asker.socket = sockets.back();
  EXPECT_EQ(asker.call(1, 1, 4, size, object), 0);
}

// A far host that sends, before the answer to a request, a frame that answers no request in flight: a code
// alone (the form of a refusal, but the connection goes on), or an answer that carries the number of
// another request. The client passes over it: the request gets its own answer, or, when none comes, a
// time-out, never the stray frame's code.
TEST(HostilePeers, FramesThatAnswerNoRequestInFlightArePassedOver) {
  namespace nFrames = nQWZYRPCServer100::nFrames;
  static const std::vector<std::uint8_t> forged{'f', 'o', 'r', 'g'}, honest{'t', 'r', 'u', 'e'};
  using tStray = std::vector<std::uint8_t> (*)(const nFrames::tRequest&);
  const tStray refusal = [](const nFrames::tRequest&) { return nFrames::refusalFrame(-88903); };
  const tStray before = [](const nFrames::tRequest& request) {
    return request.type == nFrames::kCall ? nFrames::callReplyFrame(-88903, request.callID - 1, {}, forged)
                                          : nFrames::openReplyFrame(-88903, request.callID - 1, 7);
  };
  const tStray after = [](const nFrames::tRequest& request) {
    return nFrames::closeReplyFrame(-88903, request.callID + 1);
  };
  const struct {
    const char* what;
    tStray stray;
    bool answered;
    std::int32_t expected;
  } cases[] = {
      {"a code alone", refusal, true, 0},
      {"an answer to the request before", before, true, 0},
      {"an answer to the request after", after, true, 0},
      {"a code alone and no answer", refusal, false, -88906},
      {"an answer to another request and no answer", before, false, -88906},
  };
  for (const auto& [what, stray, answered, expected] : cases) {
    std::uint16_t port = 0;
    const int listening = nTest::listenOnFreePort("127.0.0.1", port);
    std::thread far([&, answered = answered] {
      const int peer = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
      nFrames::tRequest request;
      for (std::vector<std::uint8_t> body; !(body = nTest::receiveFrameBody(peer)).empty();) {
        if (!nFrames::parseRequest(body, request)) break;
        std::vector<std::uint8_t> answer = stray(request);
        std::vector<std::uint8_t> own = nFrames::openReplyFrame(0, request.callID, 1);
        if (request.type == nFrames::kCall) own = nFrames::callReplyFrame(0, request.callID, {}, honest);
        if (request.type == nFrames::kOpen && !answered) answer.clear();
        if (request.type != nFrames::kCall || answered) answer.insert(answer.end(), own.begin(), own.end());
        ::send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
      }
      ::close(peer);
    });
    std::int32_t status = 0;
    iRPCClient* client = tRPCClientFactory::createRPCClientForPort("127.0.0.1", port, &status, 0);
    ASSERT_TRUE(client) << what;
    client->setCallTimeLimit(300, status);
    const std::uint32_t socket = client->openSocket("any", nullptr, 0, status);
    EXPECT_EQ(status, 0) << what;
    for (int call = 0; call < (answered ? 2 : 1); ++call) {
      std::uint8_t reply[4] = {};
      std::uint32_t length = 7;
      std::int32_t code = 0;
      client->call(socket, nullptr, 0, reply, sizeof reply, length, 0, 0, nullptr, 0, code);
      EXPECT_EQ(code, expected) << what << ", call " << call;
      EXPECT_EQ(std::string(reply, reply + length), expected == 0 ? "true" : "") << what << ", call " << call;
    }
    tRPCClientFactory::destroyRPCClient(client, &status);
    far.join();
    ::close(listening);
  }
}

}  // namespace

namespace {

// An answer carries as much of its status as the far socket wrote, not the whole room that the call gave
// it: a call that succeeds, or fails with a code and no description, brings back none. (A far failure's
// description still arrives whole: the far buffered read's time-out in tests/remote/streams.cpp.)
TEST(HostilePeers, AnAnswerCarriesOnlyTheStatusBytesInUse) {
  namespace nFrames = nQWZYRPCServer100::nFrames;
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  const int peer = connectRaw(nTest::kRemoteHostAddress, host.port);
  ASSERT_GE(peer, 0);
  std::uint32_t handle = 0;
  ASSERT_EQ(openRaw(peer, kStorageAccessorListenerName, std::string(kIdentity) + kProcessWideStore, &handle),
            0);
  constexpr std::uint32_t kStatusRoom = 3072;
  const std::vector<std::uint8_t> missing(16, 0x5A);
  const struct {
    const char* what;
    std::uint32_t kind, flags;
    std::vector<std::uint8_t> request;
    std::int32_t expected;
  } cases[] = {
      {"the size of the supported classes", 3, 1, {}, 0},
      {"the properties of an object that is not there", 1, 1, missing, -201233},
  };
  for (const auto& [what, kind, flags, request, expected] : cases) {
    std::vector<std::uint8_t> answer;
    EXPECT_EQ(
        exchangeRaw(peer, nFrames::callFrame(2, handle, kind, flags, 0, 4, kStatusRoom, request), answer),
        expected)
        << what;
    // The status's count follows the code and the call's number.
    ASSERT_GE(answer.size(), 12u) << what;
    EXPECT_EQ(bigEndian(answer.data() + 8), 0u) << what;
  }
  ::close(peer);
}

}  // namespace

namespace {

// Peers that spread their objects over many sockets and connections hold no more on the far host, all
// together, than its bound for all peers (here five): the add beyond it is refused, whether it adds to a
// far store or to a far runtime, and adds nothing; a deleted object makes room again.
TEST(HostilePeers, ObjectsSpreadOverManySocketsHoldNoMoreThanTheBoundForAllPeers) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "", "", "", "", "", "", "5"});
  ASSERT_EQ(host.initializeCode, 0);
  std::vector<std::unique_ptr<tRawClient>> clients;
  std::map<std::int32_t, int> codes;
  std::vector<std::uint8_t> first;
  for (int i = 0; i < 4; ++i) {
    clients.push_back(std::make_unique<tRawClient>(host.port));
    std::string identity = kIdentity;
    identity[identity.size() - 2] = static_cast<char>('1' + i);
    ASSERT_EQ(clients.back()->open(kStorageAccessorListenerName, identity + kProcessWideStore), 0);
    for (int object = 0; object < 2; ++object) {
      std::vector<std::uint8_t> guid;
      const std::u16string name = u"spread" + std::u16string(1, char16_t(u'a' + 2 * i + object));
      ++codes[clients.back()->call(7, 0, 16, guid, nTest::addDeviceRequest(name))];
      if (first.empty()) first = guid;
    }
  }
  EXPECT_EQ(codes[0], 5);
  EXPECT_EQ(codes[-88907], 3);
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  tStorageAccessorNetworkProxy store(url, status);
  tObjectIDNamePairListAppender pairs;
  store.appendObjectsForStorageClass(tStorageClass::Device, pairs, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(pairs.pairs.size(), 5u);

  // A far runtime's primitive is an object too.
  nQWHXT110::tRemoteRuntimeConnection runtime(nTest::kRemoteHostAddress, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(addPrimitive(runtime, 1), -88907);
  // The first client deletes an object, and with it goes its share of the bound.
  std::vector<std::uint8_t> none;
  ASSERT_EQ(first.size(), 16u);
  EXPECT_EQ(clients.front()->call(6, 0, 0, none, first), 0);
  EXPECT_EQ(addPrimitive(runtime, 1), 0);
  EXPECT_EQ(addPrimitive(runtime, 2), -88907);
}

/// Whether the far host still serves the connection that comes from `peerPort` to its `port`: it closes
/// its end only once it has closed the sockets that the connection opened.
bool servesConnectionFrom(int port, int peerPort) {
  std::ifstream table("/proc/net/tcp");
  char here[16], there[16];
  std::snprintf(here, sizeof here, ":%04X", port);
  std::snprintf(there, sizeof there, ":%04X", peerPort);
  std::string line;
  std::getline(table, line);
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    if (local.ends_with(here) && remote.ends_with(there) && (state == "01" || state == "08")) return true;
  }
  return false;
}

/// The local port of a connected socket.
int localPort(int fd) {
  sockaddr_in own{};
  socklen_t length = sizeof own;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&own), &length);
  return ntohs(own.sin_port);
}

// A peer that adds objects to a far store, disconnects and comes back: what it added to a store that
// outlives its socket (the process-wide store, which later sessions reach by name) stays there and keeps
// counting toward the bound for all peers (here three), so that the far host does not grow without end;
// a deletion by any far client, or a revert that undoes the adds, makes room. What it added to a store of its
// socket's own goes with the socket, and with it the share.
TEST(HostilePeers, ObjectsLeftInAStoreAfterTheirSocketClosedKeepCountingTowardTheBoundForAllPeers) {
  namespace nFrames = nQWZYRPCServer100::nFrames;
  const struct {
    const char* what;
    const char* store;
    bool stays;
  } cases[] = {
      {"the process-wide store", kProcessWideStore, true},
      {"a store of the socket's own", "127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-0000000000A1}",
       false},
  };
  for (const auto& [what, store, stays] : cases) {
    nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "", "", "", "", "", "", "3"});
    ASSERT_EQ(host.initializeCode, 0);
    std::vector<std::vector<std::uint8_t>> left;
    for (int round = 0; round < 2; ++round) {
      const int peer = connectRaw(nTest::kRemoteHostAddress, host.port);
      ASSERT_GE(peer, 0);
      std::uint32_t handle = 0;
      ASSERT_EQ(openRaw(peer, kStorageAccessorListenerName, std::string(kIdentity) + store, &handle), 0);
      std::map<std::int32_t, int> codes;
      for (int object = 0; object < 3; ++object) {
        const std::u16string name = u"left" + std::u16string(1, char16_t(u'a' + 3 * round + object));
        std::vector<std::uint8_t> answer;
        const std::int32_t code = exchangeRaw(
            peer, nFrames::callFrame(2, handle, 7, 0, 0, 16, 0, nTest::addDeviceRequest(name)), answer);
        ++codes[code];
        if (code == 0 && answer.size() >= 16) left.emplace_back(answer.end() - 16, answer.end());
      }
      EXPECT_EQ(codes[0], round == 0 || !stays ? 3 : 0) << what << ", round " << round;
      const int port = localPort(peer);
      ::close(peer);
      ASSERT_TRUE(holdsWithin(5s, [&] { return !servesConnectionFrom(host.port, port); })) << what;
    }
    if (!stays) continue;
    // What the first round added is still in the store, for any client to read.
    tStatus2 status;
    tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
    tStorageAccessorNetworkProxy reader(url, status);
    tObjectIDNamePairListAppender pairs;
    reader.appendObjectsForStorageClass(tStorageClass::Device, pairs, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(pairs.pairs.size(), 3u);
    // Another client deletes one of them: one add finds room, the next does not.
    tRawClient other(host.port);
    std::string identity = kIdentity;
    identity[identity.size() - 2] = '7';
    ASSERT_EQ(other.open(kStorageAccessorListenerName, identity + store), 0);
    std::vector<std::uint8_t> reply;
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(other.call(6, 0, 0, reply, left.front()), 0);
    EXPECT_EQ(other.call(7, 0, 16, reply, nTest::addDeviceRequest(u"after")), 0);
    EXPECT_EQ(other.call(7, 0, 16, reply, nTest::addDeviceRequest(u"beyond")), -88907);
    // A revert undoes every add of the open transaction, those of the first rounds too: the store is found
    // to hold none of them, and the whole bound serves again.
    EXPECT_EQ(other.call(5, 0, 0, reply), 0);
    std::map<std::int32_t, int> codes;
    for (const char16_t* name : {u"x", u"y", u"z", u"beyond"})
      ++codes[other.call(7, 0, 16, reply, nTest::addDeviceRequest(name))];
    EXPECT_EQ(codes[0], 3);
    EXPECT_EQ(codes[-88907], 1);
  }
}

// Peers that ask for large replies and read none of them hold no more room for replies on the far host,
// all together, than its bound (here 12 MiB): a call beyond it is refused before it runs, with its own
// number, its connection goes on, and it is served once the room has come back.
TEST(HostilePeers, RepliesThatNoPeerReadsHoldNoMoreThanTheBoundForAllConnections) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "", "", "", "", "", "", "", "12"});
  ASSERT_EQ(host.initializeCode, 0);
  const std::string data = std::string(kIdentity) + kProcessWideStore;
  tRawClient writer(host.port);
  ASSERT_EQ(writer.open(kStorageAccessorListenerName, data), 0);
  std::vector<std::uint8_t> object;
  std::uint32_t length = 0;
  const int reluctant = addALargeObjectAndLeaveItsAnswerUnread(host, writer, object, length);
  ASSERT_GE(reluctant, 0);
  // The reply has begun to go out: the reluctant peer's queue holds some of it.
  sockaddr_in own{};
  socklen_t ownLength = sizeof own;
  ::getsockname(reluctant, reinterpret_cast<sockaddr*>(&own), &ownLength);
  ASSERT_TRUE(holdsWithin(5s, [&] { return endOfConnection(ntohs(own.sin_port), host.port).queued > 0; }));

  std::vector<std::uint8_t> size, properties;
  ASSERT_EQ(writer.call(1, 1, 4, size, object), 0);
  EXPECT_EQ(writer.call(1, 0, length, properties), -88903);
  EXPECT_TRUE(properties.empty());
  // Small calls are still served on the same connection, and the large one once the room is back.
  std::vector<std::uint8_t> platform;
  EXPECT_EQ(writer.call(12, 0, 4, platform), 0);
  EXPECT_EQ(platform.size(), 4u);
  ::close(reluctant);
  EXPECT_TRUE(holdsWithin(5s, [&] { return writer.call(1, 0, length, properties) == 0; }));
  EXPECT_EQ(properties.size(), length);
}

// A peer that asks for a large answer and reads none of it holds no more of the far host's memory in the
// system's queue of its connection than its share of the memory for replies: here 16 MiB for 16
// connections, so at most 1 MiB of an answer of more than 8 MiB waits there. The system lets a queue run
// past its room by what the send under way puts in while it is just below it (more than 128 KiB was seen
// under the address sanitizer), so the bound allows half of the room again; a queue that the server left
// to the system would hold 4 MiB and more.
TEST(HostilePeers, APeerThatReadsNoneOfItsAnswerHoldsNoMoreThanItsShareInTheSystemsQueue) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "16", "", "", "", "", "", "", "16"});
  ASSERT_EQ(host.initializeCode, 0);
  tRawClient writer(host.port);
  ASSERT_EQ(writer.open(kStorageAccessorListenerName, std::string(kIdentity) + kProcessWideStore), 0);
  std::vector<std::uint8_t> object;
  std::uint32_t length = 0;
  const int reluctant = addALargeObjectAndLeaveItsAnswerUnread(host, writer, object, length);
  ASSERT_GE(reluctant, 0);
  const int port = localPort(reluctant);
  const auto waiting = [&] { return endOfConnection(host.port, port).sending; };
  ASSERT_TRUE(holdsWithin(5s, [&] { return waiting() > 0; }));
  constexpr long kShareAndTheSystemsSlack = (1l << 20) + (512l << 10);
  EXPECT_FALSE(holdsWithin(1s, [&] { return waiting() > kShareAndTheSystemsSlack; })) << waiting();
  ::close(reluctant);
}

}  // namespace

namespace {

/// What the far host may grow by while 100 quiet connections stay open. The thread sanitizer gives each
/// connection's thread about 1.4 MiB of its own, even with its history off.
#if defined(__SANITIZE_THREAD__)
constexpr std::size_t kQuietCrowdAllowance = (50u << 20) + 100 * (3u << 19);
#else
constexpr std::size_t kQuietCrowdAllowance = 50u << 20;
#endif

#if defined(QW_SANITIZED_ALLOCATOR)
/// Adds options to a variable of the environment, for the processes started while it lives.
class tAddedOptions {
 public:
  tAddedOptions(const char* name, const std::string& added) : _name(name) {
    const char* now = std::getenv(name);
    _had = now != nullptr;
    if (_had) _before = now;
    ::setenv(name, (_had && !_before.empty() ? _before + ":" + added : added).c_str(), 1);
  }
  ~tAddedOptions() { _had ? ::setenv(_name, _before.c_str(), 1) : ::unsetenv(_name); }
  tAddedOptions(const tAddedOptions&) = delete;
  tAddedOptions& operator=(const tAddedOptions&) = delete;

 private:
  const char* _name;
  std::string _before;
  bool _had = false;
};
#endif

// A crowd of connections that each fetch an answer of nearly 1 MiB and then stay, quiet, with their socket
// open: the far host keeps the room of those answers for the next call of each only while all together
// keep less than a sixteenth of the room for replies (here 4 MiB of 64), not 1 MiB for every one.
TEST(HostilePeers, QuietConnectionsKeepLittleOfTheirLastLargeReply) {
#if defined(QW_SANITIZED_ALLOCATOR)
  // A sanitizer holds back memory that each connection frees (the address sanitizer in its quarantine, the
  // thread sanitizer as the history and shadow of the connection's thread): the far host gives it back at
  // once, so that its resident size shows what it keeps.
  const tAddedOptions asan("ASAN_OPTIONS", "quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
  const tAddedOptions tsan("TSAN_OPTIONS", "flush_memory_ms=1:history_size=0");
#endif
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "", "", "", "", "", "", "", "64"});
  ASSERT_EQ(host.initializeCode, 0);
  const pid_t server = host.child().pid();
  tRawClient writer(host.port);
  ASSERT_EQ(writer.open(kStorageAccessorListenerName, std::string(kIdentity) + kProcessWideStore), 0);
  std::vector<std::uint8_t> object;
  ASSERT_EQ(writer.call(7, 0, 16, object, nTest::addDeviceRequest(std::u16string(480u << 10, u'x'))), 0);
  ASSERT_EQ(object.size(), 16u);
  const std::size_t before = residentBytes(server);
  std::vector<std::unique_ptr<tRawClient>> crowd;
  for (int i = 0; i < 100; ++i) {
    crowd.push_back(std::make_unique<tRawClient>(host.port));
    std::string identity = kIdentity;
    identity[identity.size() - 3] = "0123456789"[i / 10];
    identity[identity.size() - 2] = "0123456789"[i % 10];
    ASSERT_EQ(crowd.back()->open(kStorageAccessorListenerName, identity + kProcessWideStore), 0);
    std::vector<std::uint8_t> size, properties;
    ASSERT_EQ(crowd.back()->call(1, 1, 4, size, object), 0);
    ASSERT_EQ(size.size(), 4u);
    const std::uint32_t length = bigEndian(size.data());
    ASSERT_GT(length, 900u << 10);
    ASSERT_EQ(crowd.back()->call(1, 0, length, properties), 0);
    ASSERT_EQ(properties.size(), length);
  }
  const std::size_t after = residentBytes(server);
  EXPECT_LT(after, before + kQuietCrowdAllowance) << before << " then " << after;
}

}  // namespace

namespace {

/// Sends what it can of `bytes` again and again without blocking, until the far end has taken nothing for
/// a fifth of a second, or 64 MiB have gone; the bytes sent.
std::size_t sendUntilNoneIsTaken(int fd, const std::vector<std::uint8_t>& bytes) {
  const int flags = ::fcntl(fd, F_GETFL);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  std::size_t sent = 0;
  while (sent < (64u << 20)) {
    const ssize_t now = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (now > 0) {
      sent += static_cast<std::size_t>(now);
      continue;
    }
    if (now < 0 && errno != EAGAIN && errno != EWOULDBLOCK) break;
    pollfd watched{fd, POLLOUT, 0};
    if (::poll(&watched, 1, 200) <= 0) break;
  }
  ::fcntl(fd, F_SETFL, flags);
  return sent;
}

// A peer whose call waits on the far host (here for a lock that another client holds), so that the far
// host reads nothing more of its connection, and that sends on regardless, holds no more of the far host's
// memory in the system's queue of requests than its share of the memory for frames: here 16 MiB for 16
// connections, so at most 1 MiB waits there, even after large frames that were read made the system
// grow that queue.
TEST(HostilePeers, APeerThatSendsWhileItsCallWaitsHoldsNoMoreThanItsShareInTheSystemsQueue) {
  namespace nFrames = nQWZYRPCServer100::nFrames;
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "16", "16"});
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  tStorageLockNetworkProxy holder(url, status);
  holder.acquireWriteIntent(status);
  ASSERT_EQ(status.code, 0);

  const int peer = connectRaw(nTest::kRemoteHostAddress, host.port);
  ASSERT_GE(peer, 0);
  std::uint32_t handle = 0;
  ASSERT_EQ(openRaw(peer, kStorageLockListenerName, std::string(kIdentity) + kProcessWideStore, &handle), 0);
  // Large requests on a socket that is not there, each read whole and answered with -88321.
  const std::vector<std::uint8_t> large =
      nFrames::callFrame(2, 99, 0, 0, 0, 0, 0, std::vector<std::uint8_t>(8u << 20));
  for (int i = 0; i < 4; ++i) {
    std::vector<std::uint8_t> answer;
    ASSERT_EQ(exchangeRaw(peer, large, answer), -88321) << i;
  }
  // The acquire of the write intent waits for the holder's release.
  const std::vector<std::uint8_t> acquire = nFrames::callFrame(3, handle, 2, 0, 0, 0, 0, {});
  ASSERT_EQ(::send(peer, acquire.data(), acquire.size(), MSG_NOSIGNAL), static_cast<ssize_t>(acquire.size()));
  EXPECT_GT(sendUntilNoneIsTaken(peer, large), 0u);
  const int port = localPort(peer);
  const long unread = endOfConnection(host.port, port).queued;
  EXPECT_GT(unread, 0);
  EXPECT_LE(unread, 1l << 20);
  ::close(peer);
  holder.releaseWriteIntent(status);
  EXPECT_EQ(status.code, 0);
}

}  // namespace

namespace {

/// Properties of a device whose name takes `mebibytes` MiB.
tPropertyBag deviceOf(char16_t letter, std::size_t mebibytes) {
  tStatus2 status;
  tPropertyBag bag;
  bag.setAttribute<kAttrDeviceName>(tCaseInsensitiveWString(std::u16string(mebibytes << 19, letter)), status);
  return bag;
}

// Objects of far clients that are few but large hold no more bytes on the far host, all together, than its
// bound (here 8 MiB): an add to a far store, new properties for an object that a far client added, and a
// primitive of a far runtime that would go beyond it are refused, change nothing, and the report names
// what was refused; a deletion makes room again.
TEST(HostilePeers, ObjectsOfFarClientsHoldNoMoreBytesThanTheBoundForAllPeers) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "", "", "", "", "", "", "", "", "8"});
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  tStorageAccessorNetworkProxy store(url, status);
  ASSERT_EQ(status.code, 0);
  const tSSGUID first = store.addObject(tStorageClass::Device, deviceOf(u'a', 3), status);
  const tSSGUID second = store.addObject(tStorageClass::Device, deviceOf(u'b', 3), status);
  ASSERT_EQ(status.code, 0);
  const auto expectRefusalNaming = [](const tStatus2& refused, const std::vector<std::string>& lines,
                                      const char* what) {
    EXPECT_EQ(refused.code, -88907) << what;
    const std::string report = nTest::englishReport(refused);
    for (const std::string& line : lines)
      EXPECT_NE(report.find(line), std::string::npos) << what << ": " << line << " in\n" << report;
  };
  tStatus2 adding;
  EXPECT_TRUE(store.addObject(tStorageClass::Device, deviceOf(u'c', 3), adding).isNull());
  expectRefusalNaming(adding, {"Storage class: ", "Requested value: 3145", "Maximum value: 8388608\n"},
                      "an add");
  tObjectIDNamePairListAppender pairs;
  store.appendObjectsForStorageClass(tStorageClass::Device, pairs, status);
  EXPECT_EQ(pairs.pairs.size(), 2u);

  tStatus2 changing;
  store.setProperties(first, deviceOf(u'd', 6), changing);
  expectRefusalNaming(changing, {"Object: ", "Requested value: 6291", "Maximum value: 8388608\n"},
                      "new properties");
  tPropertyBag kept;
  store.getProperties(first, kept, status);
  EXPECT_EQ(status.code, 0);
  tCaseInsensitiveWString name;
  EXPECT_TRUE(kept.findString<kAttrDeviceName>(name, status));
  EXPECT_EQ(name.str(), std::u16string(3u << 19, u'a'));

  // A far runtime's primitive holds the bytes of its settings.
  nQWHXT110::tRemoteRuntimeConnection runtime(nTest::kRemoteHostAddress, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(addPrimitive(runtime, 1, std::string(3u << 20, 'x')), -88907);
  EXPECT_EQ(addPrimitive(runtime, 1), 0);

  store.deleteObject(second, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(addPrimitive(runtime, 2, std::string(3u << 20, 'x')), 0);
  store.setProperties(first, deviceOf(u'd', 4), status);
  EXPECT_EQ(status.code, 0);
}

// New properties that far clients give objects that the far host made itself hold its memory as much as
// the objects that they add: beyond the bound for all peers (here 8 MiB) they are refused, change nothing
// and the report names the object and the bound; they keep counting once their socket has closed, as the
// store keeps them, and a far client's deletion makes room again.
TEST(HostilePeers, PropertiesGivenToTheFarHostsOwnObjectsHoldNoMoreBytesThanTheBoundForAllPeers) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "", "", "", "", "", "", "", "", "8"});
  ASSERT_EQ(host.initializeCode, 0);
  for (const char* name : {"hosta", "hostb", "hostc"}) {
    host.send(std::string("make device ") + name);
    ASSERT_EQ(host.receive(), "made") << name;
  }
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  std::map<std::u16string, tSSGUID> objects;
  {
    tStorageAccessorNetworkProxy store(url, status);
    tObjectIDNamePairListAppender pairs;
    store.appendObjectsForStorageClass(tStorageClass::Device, pairs, status);
    ASSERT_EQ(status.code, 0);
    for (const auto& pair : pairs.pairs) objects[pair.name.str()] = pair.id;
    ASSERT_EQ(objects.size(), 3u);
    store.setProperties(objects[u"hosta"], deviceOf(u'a', 3), status);
    // Smaller properties for the same object give back the difference.
    store.setProperties(objects[u"hosta"], deviceOf(u'a', 2), status);
    store.setProperties(objects[u"hostb"], deviceOf(u'b', 3), status);
    ASSERT_EQ(status.code, 0);
  }
  // The store keeps what the closed socket's client gave, and so the bound still counts it.
  tStorageAccessorNetworkProxy store(url, status);
  ASSERT_EQ(status.code, 0);
  tStatus2 changing;
  store.setProperties(objects[u"hostc"], deviceOf(u'c', 5), changing);
  EXPECT_EQ(changing.code, -88907);
  const std::string report = nTest::englishReport(changing);
  for (const char* line : {"Object: ", "Requested value: 5242", "Maximum value: 8388608\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
  tPropertyBag kept;
  store.getProperties(objects[u"hostc"], kept, status);
  tCaseInsensitiveWString name;
  EXPECT_TRUE(kept.findString<kAttrDeviceName>(name, status));
  EXPECT_EQ(name.str(), u"hostc");

  store.deleteObject(objects[u"hostb"], status);
  ASSERT_EQ(status.code, 0);
  store.setProperties(objects[u"hostc"], deviceOf(u'c', 5), status);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
namespace {

/// The request that adds a device of that name with `count` properties more, of one byte each.
std::vector<std::uint8_t> addDeviceOfManyPropertiesRequest(std::u16string_view name, std::uint32_t count) {
  std::vector<std::uint8_t> bytes = nTest::addDeviceRequest(name);
  // After the storage class comes the bag's count of entries, big-endian.
  const std::uint32_t entries = count + 1;
  for (int at = 0; at < 4; ++at) bytes[4 + at] = static_cast<std::uint8_t>(entries >> (24 - 8 * at));
  constexpr std::uint32_t kFirstID = 100000, kSignedByteTag = 0;
  for (std::uint32_t entry = 0; entry < count; ++entry) {
    for (std::uint32_t word : {kFirstID + entry, kSignedByteTag})
      for (int at = 0; at < 4; ++at) bytes.push_back(static_cast<std::uint8_t>(word >> (24 - 8 * at)));
    bytes.push_back(1);
  }
  return bytes;
}

// A far store's objects of many small properties each make the store hold several times the bytes of
// their requests; they count what they hold, so that all of them together hold no more of the far host's
// memory than about its bound (here 64 MiB): the adds beyond it are refused.
TEST(HostilePeers, ObjectsOfManySmallPropertiesHoldNoMoreThanTheBoundForAllPeers) {
  [[maybe_unused]] constexpr std::size_t kBound = 64u << 20;
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "", "", "", "", "", "", "", "", "64"});
  ASSERT_EQ(host.initializeCode, 0);
  tRawClient client(host.port);
  ASSERT_EQ(client.open(kStorageAccessorListenerName, std::string(kIdentity) + kProcessWideStore), 0);
  [[maybe_unused]] const std::size_t before = residentBytes(host.child().pid());
  std::map<std::int32_t, int> codes;
  for (char16_t object = u'a'; object < u'a' + 16; ++object) {
    std::vector<std::uint8_t> reply;
    // 3.6 MB of request, 400000 properties.
    ++codes[client.call(7, 0, 16, reply,
                        addDeviceOfManyPropertiesRequest(u"many" + std::u16string(1, object), 400000))];
  }
  EXPECT_GT(codes[0], 0);
  EXPECT_LT(codes[0], 4);
  EXPECT_EQ(codes[0] + codes[-88907], 16);
#if !defined(QW_SANITIZED_ALLOCATOR)
  // What the refused requests took while they were read may stay with the allocator.
  EXPECT_LT(residentBytes(host.child().pid()), before + 2 * kBound);
#endif
}

// A peer that takes the exclusive lock of the far host's process-wide store holds it while it stays
// connected, quiet or not (lock waits have no limit): a client that asks for a read lock waits. Once the
// peer's connection ends, closed or reset, the far host gives back what it held, and the client is served.
TEST(HostilePeers, APeerWhoseConnectionEndsGivesBackTheExclusiveLockItTook) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  tStorageLockNetworkProxy reader(url, status);
  ASSERT_EQ(status.code, 0);
  const struct {
    const char* what;
    bool reset;
  } endings[] = {{"closed", false}, {"reset", true}};
  for (const auto& [what, reset] : endings) {
    SCOPED_TRACE(what);
    const int peer = connectRaw(nTest::kRemoteHostAddress, host.port);
    ASSERT_GE(peer, 0);
    std::uint32_t handle = 0;
    ASSERT_EQ(openRaw(peer, kStorageLockListenerName, std::string(kIdentity) + kProcessWideStore, &handle),
              0);
    std::vector<std::uint8_t> answer;
    ASSERT_EQ(exchangeRaw(peer, nQWZYRPCServer100::nFrames::callFrame(2, handle, 4, 0, 0, 0, 64, {}), answer),
              0);

    std::future<std::int32_t> read = std::async(std::launch::async, [&] {
      tStatus2 reading;
      reader.acquireRead(reading);
      return reading.code;
    });
    EXPECT_EQ(read.wait_for(300ms), std::future_status::timeout) << "the reader did not wait";
    if (reset) {
      const linger abort{1, 0};
      ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    ::close(peer);
    ASSERT_EQ(read.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(read.get(), 0);
    tStatus2 releasing;
    reader.releaseRead(releasing);
    EXPECT_EQ(releasing.code, 0);
  }
}

}  // namespace

// A peer that opens many sockets of every listener over several connections (far runtimes, stores of each
// kind under identities of their own, locks) and then hangs up leaves the far host with the descriptors
// and threads that it had before.
TEST(HostilePeers, APeerThatOpensManySocketsAndHangsUpLeavesNothingBehind) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  const pid_t far = host.child().pid();
  const std::size_t descriptorsBefore = nTest::openDescriptors(far),
                    threadsBefore = nTest::runningThreads(far);
  const struct {
    const char* listener;
    std::string store;  ///< none for a far runtime
  } kinds[] = {
      {nQWHXT110::kRuntimeListenerName, ""},
      {kStorageAccessorListenerName, "127.0.0.1"},
      {kStorageLockListenerName, "127.0.0.1"},
      {kStorageAccessorListenerName, "127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-0000000000B1}"},
      {kStorageLockListenerName, kProcessWideStore},
  };
  std::vector<int> peers;
  int opened = 0;
  for (int connection = 0; connection < 8; ++connection) {
    const int peer = connectRaw(nTest::kRemoteHostAddress, host.port);
    ASSERT_GE(peer, 0);
    peers.push_back(peer);
    for (int socket = 0; socket < 40; ++socket) {
      const auto& kind = kinds[socket % std::size(kinds)];
      std::string data;
      if (!kind.store.empty()) {
        char identity[64];
        std::snprintf(identity, sizeof identity, "{0123ABCD-0000-4000-8000-%012X}",
                      connection * 100 + socket);
        data = identity + kind.store;
      }
      if (openRaw(peer, kind.listener, data) == 0) ++opened;
    }
  }
  EXPECT_EQ(opened, 320);
  EXPECT_GT(nTest::openDescriptors(far), descriptorsBefore);
  for (int peer : peers) ::close(peer);
  EXPECT_TRUE(holdsWithin(10s,
                          [&] {
                            return nTest::openDescriptors(far) <= descriptorsBefore &&
                                   nTest::runningThreads(far) <= threadsBefore;
                          }))
      << nTest::openDescriptors(far) << " descriptors of " << descriptorsBefore << ", "
      << nTest::runningThreads(far) << " threads of " << threadsBefore;
  EXPECT_TRUE(cleansUpWithin2s(host));
}
