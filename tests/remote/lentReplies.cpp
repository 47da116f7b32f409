// Replies whose bytes a socket lends from where they lie (a read's samples in their buffer), against the
// remote-call server: they go out whole and in order, and the socket has them back without waiting for a
// peer that reads nothing.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

#include "qwobku/rpcFrames.h"
#include "qwobku/rpcServer.h"
#include "support/scriptedServer.h"

namespace {

using namespace std::chrono_literals;
using nQWZYRPCServer100::tReplyPiece;

/// The reply's first bytes, which lie in the room.
constexpr std::size_t kHead = 8;

/// Answers every call with a head in the room and then its own bytes, lent; counts the times it has them
/// back.
class tLendingSocket final : public nQWZYRPCServer100::iNetworkSocket,
                             public nQWZYRPCServer100::iLendingNetworkSocket {
 public:
  explicit tLendingSocket(std::size_t bytes) : lent(bytes) {
    for (std::size_t i = 0; i < bytes; ++i) lent[i] = static_cast<std::uint8_t>(i * 7 + 3);
  }
  void dispatch(const void*, std::uint32_t, void* reply, std::uint32_t, std::uint32_t& replyLength,
                std::uint32_t, std::uint32_t, void*, std::uint32_t, std::int32_t&) override {
    std::memset(reply, 0x11, kHead);
    _pieces = {{static_cast<const std::uint8_t*>(reply), kHead}, {lent.data(), lent.size()}};
    replyLength = static_cast<std::uint32_t>(kHead + lent.size());
  }
  std::span<const tReplyPiece> lentReply() override { return _pieces; }
  void replyTaken() override {
    _pieces.clear();
    std::lock_guard lock(_mutex);
    ++_taken;
    _given.notify_all();
  }
  /// Whether the socket has had its bytes back `times` times within a few seconds.
  bool takenBack(int times) {
    std::unique_lock lock(_mutex);
    return _given.wait_for(lock, 10s, [&] { return _taken >= times; });
  }

  std::vector<std::uint8_t> lent;

 private:
  std::vector<tReplyPiece> _pieces;
  std::mutex _mutex;
  std::condition_variable _given;
  int _taken = 0;
};

class tLendingListener final : public nQWZYRPCServer100::iNetworkSocketListener {
 public:
  explicit tLendingListener(std::size_t bytes) : socket(bytes) {}
  nQWZYRPCServer100::iNetworkSocket* createSocket(const void*, std::uint32_t, std::int32_t&) override {
    return &socket;
  }
  void destroySocket(nQWZYRPCServer100::iNetworkSocket*& given, std::int32_t&) override { given = nullptr; }
  tLendingSocket socket;
};

/// The expected reply: the head, then the socket's bytes as they were lent.
std::vector<std::uint8_t> expectedReply(const tLendingSocket& socket) {
  std::vector<std::uint8_t> reply(kHead, 0x11);
  reply.insert(reply.end(), socket.lent.begin(), socket.lent.end());
  return reply;
}

TEST(LentReplies, GoOutWholeFromWhereTheyLieAndComeBackToTheirSocket) {
  tLendingListener listener(100'000);
  std::int32_t code = 0;
  nQWZYRPCServer100::tRPCServer::registerSocketListener(&listener, "lent replies", &code);
  ASSERT_EQ(code, 0);
  nQWZYRPCServer100::iRPCClient* client = nQWZYRPCServer100::tRPCClientFactory::createRPCClientForPort(
      "127.0.0.1", nQWZYRPCServer100::tRPCServer::getListeningPort(), &code, 0);
  ASSERT_TRUE(client) << code;
  const std::uint32_t socket = client->openSocket("lent replies", nullptr, 0, code);
  std::array<std::uint8_t, 16> status{};
  for (int call = 1; call <= 2; ++call) {
    std::vector<std::uint8_t> reply(kHead + listener.socket.lent.size(), 0xAA);
    std::uint32_t length = 0;
    const std::uint8_t request = 0;
    client->call(socket, &request, 1, reply.data(), static_cast<std::uint32_t>(reply.size()), length, 0, 0,
                 status.data(), status.size(), code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(length, reply.size());
    EXPECT_TRUE(reply == expectedReply(listener.socket));
    EXPECT_TRUE(listener.socket.takenBack(call));
  }
  client->closeSocket(socket, code);
  nQWZYRPCServer100::tRPCClientFactory::destroyRPCClient(client, &code);
  nQWZYRPCServer100::tRPCServer::unregisterSocketListener("lent replies", &code);
}

// A reply larger than the connection takes at once: what did not go is copied into the room, so that the
// socket has its bytes back, and may change them, while the peer has read nothing; the peer still gets the
// reply as it was lent.
TEST(LentReplies, APeerThatReadsNothingHoldsNoLentBytes) {
  tLendingListener listener(32u << 20);
  std::int32_t code = 0;
  nQWZYRPCServer100::tRPCServer::registerSocketListener(&listener, "lent to a quiet peer", &code);
  ASSERT_EQ(code, 0);
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int small = 64 << 10;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(nQWZYRPCServer100::tRPCServer::getListeningPort());
  ::inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
  namespace nFrames = nQWZYRPCServer100::nFrames;
  const std::vector<std::uint8_t> open = nFrames::openFrame(1, "lent to a quiet peer", {});
  ASSERT_EQ(::send(fd, open.data(), open.size(), MSG_NOSIGNAL), static_cast<ssize_t>(open.size()));
  const std::vector<std::uint8_t> opened = nTest::receiveFrameBody(fd);
  ASSERT_EQ(opened.size(), 12u);
  std::uint32_t handle = 0;
  for (int i = 8; i < 12; ++i) handle = handle << 8 | opened[i];
  const std::uint32_t capacity = static_cast<std::uint32_t>(kHead + listener.socket.lent.size());
  const std::uint8_t request = 0;
  const std::vector<std::uint8_t> call = nFrames::callFrame(2, handle, 0, 0, 0, capacity, 0, {&request, 1});
  ASSERT_EQ(::send(fd, call.data(), call.size(), MSG_NOSIGNAL), static_cast<ssize_t>(call.size()));

  ASSERT_TRUE(listener.socket.takenBack(1));
  const std::vector<std::uint8_t> expected = expectedReply(listener.socket);
  std::fill(listener.socket.lent.begin(), listener.socket.lent.end(), std::uint8_t{0xEE});
  // code, call, the status's count and the reply's count, then the reply.
  const std::vector<std::uint8_t> answer = nTest::receiveFrameBody(fd);
  ASSERT_EQ(answer.size(), 16 + expected.size());
  EXPECT_EQ(answer[7], 2u);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), answer.begin() + 16));
  ::close(fd);
  nQWZYRPCServer100::tRPCServer::unregisterSocketListener("lent to a quiet peer", &code);
}

}  // namespace
