// The remote-call frames that a server reads from its clients and a client from its server: what parses,
// written again, gives the same body. Inputs of the last kind are what a client sends down a server's
// connection (one end of a socket pair): incomplete frames, frames that do not parse, calls that wait
// while their peer hangs up. Every whole request before the first broken frame gets one answer of its
// kind, in order, and the connection ends.

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

#include "harness.h"
#include "qwobku/rpcFrames.h"
#include "qwobku/rpcServer.h"

namespace nFrames = nQWZYRPCServer100::nFrames;

namespace {

/// The body of a whole frame: the frame less its count.
std::vector<std::uint8_t> body(const std::vector<std::uint8_t>& frame) {
  return {frame.begin() + 4, frame.end()};
}

std::vector<std::uint8_t> rebuilt(const nFrames::tRequest& request) {
  switch (request.type) {
    case nFrames::kOpen:
      return body(nFrames::openFrame(request.callID, request.name, request.connectData));
    case nFrames::kCall:
      return body(nFrames::callFrame(request.callID, request.handle, request.kind, request.flags,
                                     request.code, request.replyCapacity, request.statusCapacity,
                                     request.request));
    case nFrames::kClose:
      return body(nFrames::closeFrame(request.callID, request.handle));
  }
  return {};
}

std::vector<std::uint8_t> rebuilt(nFrames::tRequestType type, const nFrames::tReply& reply) {
  switch (type) {
    case nFrames::kOpen:
      return body(nFrames::openReplyFrame(reply.code, reply.callID, reply.handle));
    case nFrames::kCall:
      return body(nFrames::callReplyFrame(reply.code, reply.callID, reply.status, reply.reply));
    case nFrames::kClose:
      return body(nFrames::closeReplyFrame(reply.code, reply.callID));
  }
  return {};
}

constexpr const char* kListenerName = "fuzz";
/// A call of this kind waits until its socket is abandoned, for a fifth of a second at most.
constexpr std::uint32_t kWaitingKind = 7;
constexpr std::uint8_t kConnectionSelector = 4;
/// The second byte of a connection input: hang up without reading the answers.
constexpr std::uint8_t kHangUp = 1;

/// Answers a call with its request bytes, as many as the reply has room for.
class tEchoSocket final : public nQWZYRPCServer100::iNetworkSocket,
                          public nQWZYRPCServer100::iAbandonableNetworkSocket {
 public:
  void dispatch(const void* request, std::uint32_t requestSize, void* reply, std::uint32_t replyCapacity,
                std::uint32_t& replyLength, std::uint32_t kind, std::uint32_t, void*, std::uint32_t,
                nQWZYRPCServer100::tLongStatus&) override {
    if (kind == kWaitingKind) {
      std::unique_lock lock(_mutex);
      _abandoned.wait_for(lock, std::chrono::milliseconds(200), [&] { return _gone; });
    }
    replyLength = std::min(requestSize, replyCapacity);
    std::memcpy(reply, request, replyLength);
  }
  void abandon() override {
    std::lock_guard lock(_mutex);
    _gone = true;
    _abandoned.notify_all();
  }

 private:
  std::mutex _mutex;
  std::condition_variable _abandoned;
  bool _gone = false;
};

class tEchoListener final : public nQWZYRPCServer100::iNetworkSocketListener {
 public:
  nQWZYRPCServer100::iNetworkSocket* createSocket(const void*, std::uint32_t,
                                                  nQWZYRPCServer100::tLongStatus&) override {
    return new tEchoSocket;
  }
  void destroySocket(nQWZYRPCServer100::iNetworkSocket*& socket, nQWZYRPCServer100::tLongStatus&) override {
    delete socket;
    socket = nullptr;
  }
};

/// The requests that a server reads from `bytes` before the first frame that is not whole or not a request.
std::vector<nFrames::tRequest> wholeRequests(std::span<const std::uint8_t> bytes) {
  std::vector<nFrames::tRequest> requests;
  while (bytes.size() >= 4) {
    const std::uint32_t count = std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
                                std::uint32_t(bytes[2]) << 8 | bytes[3];
    if (count > nFrames::kFrameLimit || bytes.size() - 4 < count) break;
    nFrames::tRequest request;
    if (!nFrames::parseRequest(bytes.subspan(4, count), request)) break;
    requests.push_back(request);
    bytes = bytes.subspan(4 + count);
  }
  return requests;
}

/// Everything the server sends until it ends the connection; false when it does not end within seconds.
bool readToTheEnd(int fd, std::vector<std::uint8_t>& received) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::uint8_t chunk[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // libFuzzer's timer interrupts waits now and then.
    pollfd watched{fd, POLLIN, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t now = ::recv(fd, chunk, sizeof chunk, 0);
    if (now < 0 && errno == EINTR) continue;
    if (now <= 0) return true;
    received.insert(received.end(), chunk, chunk + now);
  }
}

void serveOneConnection(std::uint8_t mode, std::span<const std::uint8_t> bytes) {
  static const bool registered = [] {
    static tEchoListener listener;
    nQWZYRPCServer100::tLongStatus code = 0;
    nQWZYRPCServer100::tRPCServer::registerSocketListener(&listener, kListenerName, &code);
    return code == 0;
  }();
  QW_FUZZ_EXPECT(registered);
  int ends[2];
  QW_FUZZ_EXPECT(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0);
  nQWZYRPCServer100::tLongStatus code = 0;
  nQWZYRPCServer100::tRPCServer::serveConnection(ends[1], &code);
  // Connections that earlier inputs hung up on may still be ending; the server then refuses this one.
  if (code == -88903) {
    ::close(ends[0]);
    return;
  }
  QW_FUZZ_EXPECT(code == 0);
  if (!bytes.empty())
    QW_FUZZ_EXPECT(::send(ends[0], bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size()));
  if (mode & kHangUp) {
    ::close(ends[0]);
    return;
  }
  // No more requests; the answers are still read.
  ::shutdown(ends[0], SHUT_WR);
  std::vector<std::uint8_t> received;
  const bool ended = readToTheEnd(ends[0], received);
  ::close(ends[0]);
  QW_FUZZ_EXPECT(ended);
  std::span<const std::uint8_t> answers(received);
  for (const nFrames::tRequest& request : wholeRequests(bytes)) {
    QW_FUZZ_EXPECT(answers.size() >= 4);
    const std::uint32_t count = std::uint32_t(answers[0]) << 24 | std::uint32_t(answers[1]) << 16 |
                                std::uint32_t(answers[2]) << 8 | answers[3];
    QW_FUZZ_EXPECT(answers.size() - 4 >= count);
    nFrames::tReply reply;
    QW_FUZZ_EXPECT(nFrames::parseReply(answers.subspan(4, count), request.type, request.replyCapacity,
                                       request.statusCapacity, reply));
    QW_FUZZ_EXPECT(reply.callID == request.callID);
    if (request.type == nFrames::kCall && reply.code == request.code)
      QW_FUZZ_EXPECT(reply.reply.size() <= request.request.size());
    answers = answers.subspan(4 + count);
  }
  QW_FUZZ_EXPECT(answers.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  if (data[0] % 5 == kConnectionSelector) {
    if (size < 2) return 0;
    serveOneConnection(data[1], {data + 2, size - 2});
    return 0;
  }
  const std::span<const std::uint8_t> frame(data + 1, size - 1);
  const std::vector<std::uint8_t> original(frame.begin(), frame.end());
  const std::uint8_t selector = data[0] % 5;
  if (selector == 0) {
    nFrames::tRequest request;
    if (!nFrames::parseRequest(frame, request)) return 0;
    QW_FUZZ_EXPECT(request.replyCapacity <= nFrames::kFrameLimit);
    QW_FUZZ_EXPECT(rebuilt(request) == original);
    return 0;
  }
  // A reply is read against the room that its request made: here 64 bytes of reply and of status.
  const auto type = static_cast<nFrames::tRequestType>(selector);
  nFrames::tReply reply;
  if (!nFrames::parseReply(frame, type, 64, 64, reply)) return 0;
  QW_FUZZ_EXPECT(reply.reply.size() <= 64 && reply.status.size() <= 64);
  QW_FUZZ_EXPECT(rebuilt(type, reply) == original);
  return 0;
}

void writeSeeds() {
  const std::vector<std::uint8_t> connect = {'{', '0', '}'};
  const std::vector<std::uint8_t> request = {1, 2, 3, 4, 5, 6, 7, 8};
  const struct {
    const char* name;
    std::uint8_t selector;
    std::vector<std::uint8_t> frame;
  } seeds[] = {
      {"open", 0, nFrames::openFrame(1, "nQWMS::tStorageLockSocketListener130", connect)},
      {"call", 0, nFrames::callFrame(2, 3, 7, 1, 50400, 4096, 3072, request)},
      {"close", 0, nFrames::closeFrame(3, 3)},
      {"open-reply", 1, nFrames::openReplyFrame(0, 1, 3)},
      {"call-reply", 2, nFrames::callReplyFrame(-50150, 2, request, request)},
      {"close-reply", 3, nFrames::closeReplyFrame(-88321, 3)},
  };
  for (const auto& [name, selector, frame] : seeds) {
    std::vector<std::uint8_t> seed = body(frame);
    seed.insert(seed.begin(), selector);
    nFuzz::seed(name, seed);
  }

  // Conversations with a server: whole, cut short in a frame, and hung up while a call waits.
  auto join = [](std::initializer_list<std::vector<std::uint8_t>> frames) {
    std::vector<std::uint8_t> bytes;
    for (const auto& frame : frames) bytes.insert(bytes.end(), frame.begin(), frame.end());
    return bytes;
  };
  const std::vector<std::uint8_t> open = nFrames::openFrame(1, kListenerName, connect);
  const std::vector<std::uint8_t> call = nFrames::callFrame(2, 1, 2, 0, 0, 64, 64, request);
  const std::vector<std::uint8_t> waiting = nFrames::callFrame(3, 1, kWaitingKind, 0, 0, 64, 64, request);
  std::vector<std::uint8_t> cut = call;
  cut.resize(cut.size() - 3);
  const struct {
    const char* name;
    std::uint8_t mode;
    std::vector<std::uint8_t> bytes;
  } conversations[] = {
      {"conversation", 0, join({open, call, nFrames::closeFrame(4, 1)})},
      {"conversation-cut", 0, join({open, cut})},
      {"conversation-bare-header", 0, {0x10, 0x00, 0x00, 0x00}},
      {"conversation-hang-up-waiting", kHangUp, join({open, waiting})},
      {"conversation-waiting-then-more", 0, join({open, waiting, call})},
      // Counts that reach past the frame's bytes: an open's name, then a call's request.
      {"conversation-name-beyond-frame", 0, {0, 0, 0, 12, 0, 0, 0, 1, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"conversation-request-beyond-frame", 0,
       join({open, {0, 0, 0, 36, 0, 0, 0, 2, 0, 0, 0, 2,  0, 0, 0, 1,  0,    0,    0,    2,
                    0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 64, 0, 0, 0, 64, 0xFF, 0xFF, 0xFF, 0xFF}})},
  };
  for (const auto& [name, mode, bytes] : conversations) {
    std::vector<std::uint8_t> seed = {kConnectionSelector, mode};
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    nFuzz::seed(name, seed);
  }
}
