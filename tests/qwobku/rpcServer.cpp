/*
 * Drives the RPC server and its clients from both ends: listeners are registered by name, clients
 * open sockets on them, and calls travel as counted frames. Fake listeners and sockets record or
 * stall what the server does, with atomic flags shared between the test's threads and the
 * server's, so that closing and unregistering can be caught in the middle of other work. Other
 * tests bypass one side, by writing raw frames to a served connection or by letting a scripted
 * server send prepared answers to a real client. Tests that register a listener also unregister
 * it, because the names are shared through static functions and the listeners live on the test's
 * stack.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "qwobku/rpcFrames.h"
#include "qwobku/rpcServer.h"
#include "support/scriptedServer.h"

namespace {

using nQWZYRPCServer100::tRPCServer;

// Serves only as an address to register and look up; it gives out no sockets.
class tListener : public nQWZYRPCServer100::iNetworkSocketListener {
 public:
  nQWZYRPCServer100::iNetworkSocket* createSocket(const void*, std::uint32_t, std::int32_t&) override {
    return nullptr;
  }
  void destroySocket(nQWZYRPCServer100::iNetworkSocket*& socket, std::int32_t&) override { socket = nullptr; }
};

TEST(SocketListeners, AreReachableByNameUntilUnregistered) {
  tListener first, second;
  std::int32_t status = 0;
  tRPCServer::registerSocketListener(&first, "nQWMS::tStorageLockSocketListener130", &status);
  tRPCServer::registerSocketListener(&second, "nQWMS::tStorageAccessorNetworkSocketListener110", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(tRPCServer::getSocketListenerByName("nQWMS::tStorageLockSocketListener130", &status), &first);
  EXPECT_EQ(tRPCServer::getSocketListenerByName("nQWMS::tStorageAccessorNetworkSocketListener110", &status),
            &second);

  // A name that is taken is refused with -88320, and the lookup that follows shows that the first
  // listener keeps it.
  tRPCServer::registerSocketListener(&second, "nQWMS::tStorageLockSocketListener130", &status);
  EXPECT_EQ(status, -88320);
  // The status is cleared by hand after each expected failure, because a call that receives a held
  // error refuses to work, as the next test shows for registration.
  status = 0;
  EXPECT_EQ(tRPCServer::getSocketListenerByName("nQWMS::tStorageLockSocketListener130", &status), &first);

  tRPCServer::unregisterSocketListener("nQWMS::tStorageLockSocketListener130", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(tRPCServer::getSocketListenerByName("nQWMS::tStorageLockSocketListener130", &status), nullptr);
  EXPECT_EQ(status, -88321);
  status = 0;
  tRPCServer::unregisterSocketListener("nQWMS::tStorageLockSocketListener130", &status);
  EXPECT_EQ(status, -88321);
  status = 0;
  tRPCServer::unregisterSocketListener("nQWMS::tStorageAccessorNetworkSocketListener110", &status);
  EXPECT_EQ(status, 0);
}

TEST(SocketListeners, RefuseBadArgumentsAndHeldErrors) {
  tListener listener;
  const struct {
    nQWZYRPCServer100::iNetworkSocketListener* listener;
    const char* name;
    // `held` is the status before the call and `expected` the one after it. A held -1 stays -1
    // instead of becoming -50150 or 0.
    std::int32_t held, expected;
  } cases[] = {{nullptr, "x", 0, -50150},
               {&listener, "", 0, -50150},
               {&listener, nullptr, 0, -50150},
               {&listener, "x", -1, -1}};
  for (const auto& [each, name, held, expected] : cases) {
    std::int32_t status = held;
    tRPCServer::registerSocketListener(each, name, &status);
    EXPECT_EQ(status, expected) << (name ? name : "null");
  }
  std::int32_t status = 0;
  // Nothing was registered under "x": neither the null listener nor the call that started with a
  // held error left an entry behind.
  EXPECT_EQ(tRPCServer::getSocketListenerByName("x", &status), nullptr);
}

/// A socket whose call holds still until it is let go, and a listener that notes whether a socket was
/// given back while one of its calls was still running.
class tHeldSocket final : public nQWZYRPCServer100::iNetworkSocket {
 public:
  void dispatch(const void*, std::uint32_t, void*, std::uint32_t, std::uint32_t& replyLength, std::uint32_t,
                std::uint32_t, void*, std::uint32_t, std::int32_t&) override {
    // `serving` is set before `entered`, so a test that has seen `entered` knows that the call is
    // marked as running. It is cleared only after the reply length is written.
    serving = true;
    entered = true;
    while (!released) std::this_thread::yield();
    replyLength = 7;
    serving = false;
  }
  std::atomic<bool> entered{false}, released{false}, serving{false};
};

class tHeldListener final : public nQWZYRPCServer100::iNetworkSocketListener {
 public:
  nQWZYRPCServer100::iNetworkSocket* createSocket(const void*, std::uint32_t, std::int32_t&) override {
    return &socket;
  }
  void destroySocket(nQWZYRPCServer100::iNetworkSocket*& given, std::int32_t&) override {
    // Samples the flag at the moment the socket comes back. The socket is a member of the
    // listener, so nothing is deleted here and only the caller's pointer is cleared.
    destroyedWhileServing = socket.serving.load();
    ++destroyed;
    given = nullptr;
  }
  tHeldSocket socket;
  std::atomic<bool> destroyedWhileServing{false};
  std::atomic<int> destroyed{0};
};

TEST(RPCClients, CloseWaitsForTheCallInProgress) {
  tHeldListener listener;
  std::int32_t status = 0;
  tRPCServer::registerSocketListener(&listener, "held", &status);
  nQWZYRPCServer100::iRPCClient* client =
      nQWZYRPCServer100::tRPCClientFactory::createRPCClient("", &status, 0);
  ASSERT_TRUE(client);
  const std::uint32_t handle = client->openSocket("held", nullptr, 0, status);
  ASSERT_EQ(status, 0);
  std::uint32_t replyLength = 0;
  std::int32_t callStatus = 0;
  std::uint8_t reply[8] = {};
  // The call needs its own thread because dispatch spins until `released` is set. The lambda holds
  // references to the locals above, which therefore have to outlive the join.
  std::thread caller(
      [&] { client->call(handle, nullptr, 0, reply, 8, replyLength, 0, 0, nullptr, 0, callStatus); });
  while (!listener.socket.entered) std::this_thread::yield();
  std::int32_t closing = 0;
  // Closing also runs on its own thread: a close that waits for the running call would never
  // return here, since it is this thread that lets the call go.
  std::thread closer([&] { client->closeSocket(handle, closing); });
  listener.socket.released = true;
  // Both threads are joined before the results are read, which makes the plain, non-atomic
  // variables that they wrote visible here.
  caller.join();
  closer.join();
  EXPECT_EQ(replyLength, 7u);
  EXPECT_EQ(listener.destroyed, 1);
  EXPECT_FALSE(listener.destroyedWhileServing);
  // The closed handle is gone.
  std::int32_t after = 0;
  // The handle fails with -88321, the same code that an unknown listener name gives.
  client->call(handle, nullptr, 0, nullptr, 0, replyLength, 0, 0, nullptr, 0, after);
  EXPECT_EQ(after, -88321);
  nQWZYRPCServer100::tRPCClientFactory::destroyRPCClient(client, &status);
  tRPCServer::unregisterSocketListener("held", &status);
  EXPECT_EQ(status, 0);
}

/// Answers a call with its request bytes, and tells the kind apart by a status code of its value.
class tEchoSocket final : public nQWZYRPCServer100::iNetworkSocket {
 public:
  void dispatch(const void* request, std::uint32_t requestSize, void* reply, std::uint32_t replyCapacity,
                std::uint32_t& replyLength, std::uint32_t kind, std::uint32_t, void*, std::uint32_t,
                std::int32_t& status) override {
    // The echo is cut to the caller's capacity, so a request larger than the reply room is never
    // written past its end.
    replyLength = std::min(requestSize, replyCapacity);
    std::copy_n(static_cast<const std::uint8_t*>(request), replyLength, static_cast<std::uint8_t*>(reply));
    // Returning the kind as the status lets a test tell answers apart: calls of kinds 11 and 12
    // must come back with the codes 11 and 12.
    status = static_cast<std::int32_t>(kind);
  }
};

class tEchoListener final : public nQWZYRPCServer100::iNetworkSocketListener {
 public:
  nQWZYRPCServer100::iNetworkSocket* createSocket(const void*, std::uint32_t, std::int32_t&) override {
    return &socket;
  }
  void destroySocket(nQWZYRPCServer100::iNetworkSocket*& given, std::int32_t&) override { given = nullptr; }
  tEchoSocket socket;
};

/// A listener whose giving back of a socket holds still until it is let go, and one that notes whether
/// a socket came back after its unregistration had returned, when its owner may already have deleted it.
class tStallingListener final : public nQWZYRPCServer100::iNetworkSocketListener {
 public:
  nQWZYRPCServer100::iNetworkSocket* createSocket(const void*, std::uint32_t, std::int32_t&) override {
    return &socket;
  }
  void destroySocket(nQWZYRPCServer100::iNetworkSocket*& given, std::int32_t&) override {
    // Announces itself before it spins, so that the test can wait until the server is really
    // inside this function.
    entered = true;
    while (!released) std::this_thread::yield();
    given = nullptr;
  }
  tEchoSocket socket;
  std::atomic<bool> entered{false}, released{false};
};

class tWithdrawnListener final : public nQWZYRPCServer100::iNetworkSocketListener {
 public:
  nQWZYRPCServer100::iNetworkSocket* createSocket(const void*, std::uint32_t, std::int32_t&) override {
    return &socket;
  }
  void destroySocket(nQWZYRPCServer100::iNetworkSocket*& given, std::int32_t&) override {
    // The test sets `withdrawn` only after the unregistration has returned, so a socket that is
    // counted here came back too late.
    if (withdrawn) ++afterWithdrawal;
    ++destroyed;
    given = nullptr;
  }
  tEchoSocket socket;
  std::atomic<bool> withdrawn{false};
  std::atomic<int> destroyed{0}, afterWithdrawal{0};
};

// A connection that ends gives back its sockets one after the other. A listener unregistered while an
// earlier socket of that connection is still being given back gets its own socket back before the
// unregistration returns, and never after, when its owner deletes it.
TEST(SocketListeners, GetNoSocketBackOnceUnregisteredWhileTheirConnectionEnds) {
  tStallingListener first;
  tWithdrawnListener second;
  std::int32_t status = 0;
  tRPCServer::registerSocketListener(&first, "stalling", &status);
  tRPCServer::registerSocketListener(&second, "withdrawn", &status);
  nQWZYRPCServer100::iRPCClient* client =
      nQWZYRPCServer100::tRPCClientFactory::createRPCClient("", &status, 0);
  ASSERT_TRUE(client);
  // The order of opening matters: the stalling socket comes first, so that the connection's end
  // gets stuck on it while the second socket is still to be given back.
  client->openSocket("stalling", nullptr, 0, status);
  client->openSocket("withdrawn", nullptr, 0, status);
  ASSERT_EQ(status, 0);
  // The client hangs up: the server gives back the first socket, which holds still.
  nQWZYRPCServer100::tRPCClientFactory::destroyRPCClient(client, &status);
  while (!first.entered) std::this_thread::yield();
  tRPCServer::unregisterSocketListener("withdrawn", &status);
  EXPECT_EQ(status, 0);
  // Exactly one return is expected at this point, although the connection's own clean-up is still
  // held in the first listener.
  EXPECT_EQ(second.destroyed, 1);
  second.withdrawn = true;
  // Has to come before the next unregistration: the first listener's socket is still on its way
  // back, and an unregistration that waits for it could not end while destroySocket spins.
  first.released = true;
  // Once the first socket is back, the connection has nothing left of the second.
  tRPCServer::unregisterSocketListener("stalling", &status);
  EXPECT_EQ(status, 0);
  while (second.destroyed == 0) std::this_thread::yield();
  // Checked again now that the first listener is withdrawn: the resumed clean-up must not have
  // given the second socket back another time.
  EXPECT_EQ(second.afterWithdrawal, 0);
  EXPECT_EQ(second.destroyed, 1);
}

TEST(RPCServers, AnswerFramesThatArriveTogetherOrInPiecesEachInTurn) {
  namespace nFrames = nQWZYRPCServer100::nFrames;
  tEchoListener listener;
  std::int32_t status = 0;
  tRPCServer::registerSocketListener(&listener, "echo", &status);
  ASSERT_EQ(status, 0);
  // Requests on both sides of the size that one receive takes at once.
  std::vector<std::uint8_t> large(1500), small = {7, 8, 9};
  // Gives a varying pattern that repeats only every 256 bytes, so lost or shifted bytes show up in
  // the echo. For example, index 37 gives 259, which is stored as 3.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7);
  std::vector<std::uint8_t> sent;
  // The calls name handle 1 before the open has been answered. This relies on the first socket of
  // a connection getting that handle, which is checked below on the open's answer.
  for (const auto& frame :
       {nFrames::openFrame(1, "echo", {}), nFrames::callFrame(2, 1, 11, 0, 0, 2000, 0, large),
        nFrames::callFrame(3, 1, 12, 0, 0, 2000, 0, small), nFrames::closeFrame(4, 1)})
    sent.insert(sent.end(), frame.begin(), frame.end());
  // The same bytes are sent in one piece, byte by byte, and in pieces of 333 that cut through
  // counts and bodies at uneven places. Each round uses a new connection.
  for (const std::size_t piece : {sent.size(), std::size_t(1), std::size_t(333)}) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    std::int32_t serving = 0;
    // The test closes only its own end of the pair; ends[0] is left to the server from here on.
    tRPCServer::serveConnection(ends[0], &serving);
    ASSERT_EQ(serving, 0);
    for (std::size_t at = 0; at < sent.size(); at += piece)
      ASSERT_GT(::send(ends[1], sent.data() + at, std::min(piece, sent.size() - at), MSG_NOSIGNAL), 0);
    // The answers, in the order of their requests, each with its request's number.
    const struct {
      nFrames::tRequestType type;
      std::uint32_t callID;
      std::int32_t code;
      std::vector<std::uint8_t> reply;
    } expected[] = {{nFrames::kOpen, 1, 0, {}},
                    {nFrames::kCall, 2, 11, large},
                    {nFrames::kCall, 3, 12, small},
                    {nFrames::kClose, 4, 0, {}}};
    for (const auto& [type, callID, code, reply] : expected) {
      std::uint8_t count[4];
      // MSG_WAITALL makes the receive wait for all four bytes of the count, as a stream may
      // deliver an answer in parts. The count, highest byte first, then sizes the body.
      ASSERT_EQ(::recv(ends[1], count, 4, MSG_WAITALL), 4) << piece;
      std::vector<std::uint8_t> body(std::uint32_t(count[0]) << 24 | std::uint32_t(count[1]) << 16 |
                                     std::uint32_t(count[2]) << 8 | count[3]);
      ASSERT_EQ(::recv(ends[1], body.data(), body.size(), MSG_WAITALL), static_cast<ssize_t>(body.size()));
      nFrames::tReply answer;
      ASSERT_TRUE(nFrames::parseReply(body, type, 2000, 0, answer)) << piece;
      EXPECT_EQ(answer.code, code) << piece;
      EXPECT_EQ(answer.callID, callID) << piece;
      if (type == nFrames::kOpen) {
        EXPECT_EQ(answer.handle, 1u) << piece;
      }
      EXPECT_EQ(std::vector<std::uint8_t>(answer.reply.begin(), answer.reply.end()), reply) << piece;
    }
    ::close(ends[1]);
  }
  tRPCServer::unregisterSocketListener("echo", &status);
  EXPECT_EQ(status, 0);
}

TEST(RPCClients, TakeNoAnswerLargerThanTheirRequestMadeRoomFor) {
  const struct {
    const char* what;
    // The refusal's body FF FE A4 B9 is -88903 as a signed 32-bit number, highest byte first, and
    // that code reaches the caller unchanged. The thirteen-byte answer has one byte more than its
    // three four-byte fields, and a lone code of 0 lacks the other fields, so both give -88905.
    std::vector<std::uint8_t> answer;
    std::int32_t expected;
  } cases[] = {
      // The largest frame there is, of which nothing follows.
      {"a bare header of 256 MiB", {0x10, 0x00, 0x00, 0x00}, -88905},
      {"an open answer of thirteen bytes", {0, 0, 0, 13, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0}, -88905},
      {"a refusal", {0, 0, 0, 4, 0xFF, 0xFE, 0xA4, 0xB9}, -88903},
      {"a code alone that is no failure", {0, 0, 0, 4, 0, 0, 0, 0}, -88905},
  };
  for (const auto& [what, answer, expected] : cases) {
    // Every case gets a server and a client of its own, so nothing left over from one answer can
    // reach the next.
    nTest::tScriptedServer server(answer);
    std::int32_t status = 0;
    nQWZYRPCServer100::iRPCClient* client =
        nQWZYRPCServer100::tRPCClientFactory::createRPCClientForPort("127.0.0.1", server.port, &status, 0);
    ASSERT_TRUE(client) << what;
    // A failed open returns handle 0 along with the code.
    EXPECT_EQ(client->openSocket("any", nullptr, 0, status), 0u) << what;
    EXPECT_EQ(status, expected) << what;
    nQWZYRPCServer100::tRPCClientFactory::destroyRPCClient(client, &status);
  }
}

TEST(RPCClients, BringBackTheStatusAndReplyOfEveryWellFormedAnswerAndNothingOfABadOne) {
  namespace nFrames = nQWZYRPCServer100::nFrames;
  constexpr std::uint32_t kStatusRoom = 16, kReplyRoom = 32;
  // Makes consecutive bytes from a given start. The starts 0x40, 0x60, 0x80 and 0xA0 give ranges
  // that do not overlap, so a status byte that ends up in the reply, or the reverse, is noticed.
  const auto run = [](std::size_t size, std::uint8_t first) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
  };
  const std::vector<std::uint8_t> fullStatus = run(kStatusRoom, 0x40), shortStatus = run(3, 0x60);
  const std::vector<std::uint8_t> reply = run(20, 0x80), fullReply = run(kReplyRoom, 0xA0);
  // A frame whose last count (the reply's) is changed by `by`, its bytes left as they are.
  const auto miscounted = [](std::vector<std::uint8_t> frame, std::size_t replyCountAt, int by) {
    // The count is stored highest byte first, so its lowest byte is at offset 3. With the
    // three-byte status the count begins at 4 + 12 + 3 = 19, and byte 22 goes from 20 to 21; with
    // the full status it begins at 32, and byte 35 goes from 20 to 19.
    frame[replyCountAt + 3] = static_cast<std::uint8_t>(frame[replyCountAt + 3] + by);
    return frame;
  };
  const struct {
    const char* what;
    std::vector<std::uint8_t> answer;
    std::int32_t expected;
    // What the caller's rooms must hold afterwards; both are empty for answers that are refused or
    // malformed.
    std::vector<std::uint8_t> status, reply;
  } cases[] = {
      {"a status of the whole room", nFrames::callReplyFrame(-200077, 1, fullStatus, reply), -200077,
       fullStatus, reply},
      {"a shorter status", nFrames::callReplyFrame(200011, 1, shortStatus, reply), 200011, shortStatus,
       reply},
      {"both rooms filled", nFrames::callReplyFrame(0, 1, fullStatus, fullReply), 0, fullStatus, fullReply},
      {"neither status nor reply", nFrames::callReplyFrame(-88321, 1, {}, {}), -88321, {}, {}},
      {"a status beyond its room",
       nFrames::callReplyFrame(0, 1, run(kStatusRoom + 1, 0), reply),
       -88905,
       {},
       {}},
      {"a reply beyond its room",
       nFrames::callReplyFrame(0, 1, shortStatus, run(kReplyRoom + 1, 0)),
       -88905,
       {},
       {}},
      {"a reply shorter than its count",
       miscounted(nFrames::callReplyFrame(0, 1, shortStatus, reply), 4 + 12 + shortStatus.size(), 1),
       -88905,
       {},
       {}},
      {"bytes beyond the reply's count",
       miscounted(nFrames::callReplyFrame(0, 1, fullStatus, reply), 4 + 12 + fullStatus.size(), -1),
       -88905,
       {},
       {}},
      {"a status count beyond the frame",
       {0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 0},
       -88905,
       {},
       {}},
      {"a frame too short for its counts", {0, 0, 0, 6, 0, 0, 0, 0, 0, 0}, -88905, {}, {}},
      {"a refusal", {0, 0, 0, 4, 0xFF, 0xFE, 0xA4, 0xB9}, -88903, {}, {}},
  };
  for (const auto& [what, answer, expected, status, expectedReply] : cases) {
    nTest::tScriptedServer server(answer);
    std::int32_t code = 0;
    nQWZYRPCServer100::iRPCClient* client =
        nQWZYRPCServer100::tRPCClientFactory::createRPCClientForPort("127.0.0.1", server.port, &code, 0);
    ASSERT_TRUE(client) << what;
    // Both rooms start out filled with 0xEE, a value that occurs in none of the prepared statuses
    // and replies, so untouched bytes can be recognised.
    std::vector<std::uint8_t> statusRoom(kStatusRoom, 0xEE), replyRoom(kReplyRoom, 0xEE);
    const std::uint8_t request[3] = {1, 2, 3};
    // Starts at a value other than zero, so that a length of 0 after a failure proves that the
    // client set it.
    std::uint32_t length = 7;
    client->call(1, request, sizeof request, replyRoom.data(), kReplyRoom, length, 0, 0, statusRoom.data(),
                 kStatusRoom, code);
    EXPECT_EQ(code, expected) << what;
    // The branch goes by particular codes and not by the sign: -200077 and -88321 are negative
    // too, but they arrive in well-formed answers whose status and reply must be delivered.
    if (expected == -88905 || expected == -88903 || expected == -88902) {
      // A failed call brings back no status: the caller's buffer keeps what it held.
      EXPECT_EQ(statusRoom, std::vector<std::uint8_t>(kStatusRoom, 0xEE)) << what;
      EXPECT_EQ(length, 0u) << what;
    } else {
      EXPECT_EQ(std::vector<std::uint8_t>(statusRoom.begin(), statusRoom.begin() + status.size()), status)
          << what;
      // Asserted, not merely expected, because the length bounds the range that is read from
      // replyRoom next.
      ASSERT_EQ(length, expectedReply.size()) << what;
      EXPECT_EQ(std::vector<std::uint8_t>(replyRoom.begin(), replyRoom.begin() + length), expectedReply)
          << what;
    }
    nQWZYRPCServer100::tRPCClientFactory::destroyRPCClient(client, &code);
  }
}

/// The resident memory of this process, in bytes.
std::size_t residentBytes() {
  std::ifstream status("/proc/self/status");
  // The number follows the label "VmRSS:" and is given in kB, hence the factor of 1024. stoul
  // skips the blanks before it and stops at the unit. Without such a line the result is 0.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
  return 0;
}

/// The bytes that arrived on this process's connections to `port` and that it has not read yet; -1 while
/// it has none.
long unreadFrom(std::uint16_t port) {
  std::ifstream table("/proc/self/net/tcp");
  std::string line;
  // Skips the line of column headings.
  std::getline(table, line);
  char remote[16];
  // The table writes ports as four upper-case hexadecimal digits, so port 8080 is looked for as
  // ":1F90".
  std::snprintf(remote, sizeof remote, ":%04X", port);
  long unread = -1;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, here, there, state, queues;
    fields >> slot >> here >> there >> state >> queues;
    // State 01 is an established connection. The remote address is compared by its last five
    // characters, the colon and the port.
    if (state != "01" || there.size() < 5 || there.substr(there.size() - 5) != remote) continue;
    // The field holds the send and receive queues in hexadecimal, joined by a colon;
    // "00000000:0000001C" adds 28. The max turns the initial -1 into 0 before the first connection
    // is added.
    unread = std::max(unread, 0L) + std::stol(queues.substr(queues.find(':') + 1), nullptr, 16);
  }
  return unread;
}

TEST(RPCClients, TakeNoMemoryForAnAnswerThatTheServerOnlyAnnounces) {
  // An answer that claims the whole room of a call's reply, 256 MiB, of which nothing follows.
  nTest::tScriptedServer server({0x10, 0x00, 0x00, 0x00});
  std::int32_t status = 0;
  nQWZYRPCServer100::iRPCClient* client =
      nQWZYRPCServer100::tRPCClientFactory::createRPCClientForPort("127.0.0.1", server.port, &status, 0);
  ASSERT_TRUE(client);
  // The room has to be this large: the same header is turned down with -88905 as the answer to an
  // open, whereas here it fits and the client goes on to wait for the bytes.
  constexpr std::uint32_t kRoom = 256u << 20;
  // The caller's own room, which the system provides only as it is written.
  std::unique_ptr<std::uint8_t[]> reply(new std::uint8_t[kRoom]);
  // Taken after the caller's room is allocated but before the call, so that the difference shows
  // what the call itself adds.
  const std::size_t before = residentBytes();
  std::int32_t code = 0;
  std::uint32_t length = 0;
  // Stays 0 until the caller has started. No task has that number, so the probe below then reads
  // an empty string and reports false.
  std::atomic<pid_t> callerThread{0};
  std::thread caller([&] {
    callerThread = ::gettid();
    client->call(1, nullptr, 0, reply.get(), kRoom, length, 0, 0, nullptr, 0, code);
  });
  // The client has read the announcement and waits in a receive for the bytes.
  const auto waitsForBytes = [&] {
    std::ifstream call("/proc/self/task/" + std::to_string(callerThread) + "/syscall");
    std::string number;
    call >> number;
    // recvfrom and recvmsg on x86-64.
    return server.answered && unreadFrom(server.port) == 0 && (number == "45" || number == "47");
  };
  // The limit of ten seconds lets the test fail at the expectation below instead of polling
  // forever.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!waitsForBytes() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(waitsForBytes());
  const std::size_t during = residentBytes();
  // The client is still waiting for 256 MiB, so the connection has to end before the join, or the
  // caller would never return.
  server.hangUp();
  caller.join();
  // Allows 32 MiB for unrelated growth, far below the 256 MiB that reserving and filling the
  // announced size would take.
  EXPECT_LT(during, before + (32u << 20)) << before << " then " << during;
  // A connection that ends in the middle of an answer gives -88902, unlike the -88905 of a
  // malformed one.
  EXPECT_EQ(code, -88902);
  nQWZYRPCServer100::tRPCClientFactory::destroyRPCClient(client, &status);
}

}  // namespace
