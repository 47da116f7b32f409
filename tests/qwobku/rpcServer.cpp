#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "qwobku/rpcServer.h"

namespace {

using nQWZYRPCServer100::tRPCServer;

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

  tRPCServer::registerSocketListener(&second, "nQWMS::tStorageLockSocketListener130", &status);
  EXPECT_EQ(status, -88320);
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
  EXPECT_EQ(tRPCServer::getSocketListenerByName("x", &status), nullptr);
}

/// A socket whose call holds still until it is let go, and a listener that notes whether a socket was
/// given back while one of its calls was still running.
class tHeldSocket final : public nQWZYRPCServer100::iNetworkSocket {
 public:
  void dispatch(const void*, std::uint32_t, void*, std::uint32_t, std::uint32_t& replyLength, std::uint32_t,
                std::uint32_t, void*, std::uint32_t, std::int32_t&) override {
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
  std::thread caller(
      [&] { client->call(handle, nullptr, 0, reply, 8, replyLength, 0, 0, nullptr, 0, callStatus); });
  while (!listener.socket.entered) std::this_thread::yield();
  std::int32_t closing = 0;
  std::thread closer([&] { client->closeSocket(handle, closing); });
  listener.socket.released = true;
  caller.join();
  closer.join();
  EXPECT_EQ(replyLength, 7u);
  EXPECT_EQ(listener.destroyed, 1);
  EXPECT_FALSE(listener.destroyedWhileServing);
  // The closed handle is gone.
  std::int32_t after = 0;
  client->call(handle, nullptr, 0, nullptr, 0, replyLength, 0, 0, nullptr, 0, after);
  EXPECT_EQ(after, -88321);
  nQWZYRPCServer100::tRPCClientFactory::destroyRPCClient(client, &status);
  tRPCServer::unregisterSocketListener("held", &status);
  EXPECT_EQ(status, 0);
}

}  // namespace
