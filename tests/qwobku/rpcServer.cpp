#include <gtest/gtest.h>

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

}  // namespace
