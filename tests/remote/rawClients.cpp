#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qwkvra/storageAttributes.h"
#include "qwms/accessors/tStorageAccessorNetworkProxy.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwzysl/byteStreams.h"
#include "remote/remoteHost.h"
#include "remote/storeRequests.h"

namespace {

using namespace nQWMS100;

constexpr const char* kIdentity = "{0123ABCD-0000-4000-8000-00000000C0DE}";
constexpr const char* kProcessWideStore = "127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000000}";

std::unique_ptr<nQWZYSL100::tStatus2NetworkProxy> open(const char* listener, const std::string& data,
                                                       tStatus2& status) {
  return std::make_unique<nQWZYSL100::tStatus2NetworkProxy>(nTest::kRemoteHostAddress, listener, data.data(),
                                                            static_cast<std::uint32_t>(data.size()), status);
}

TEST(RemoteStoreClients, BadConnectDataMakesNoSocket) {
  nTest::tRemoteHost host("storageHost");
  ASSERT_EQ(host.initializeCode, 0);
  const struct {
    std::string data;
    std::int32_t expected;
  } cases[] = {
      {kProcessWideStore, -50150},
      {"", -50150},
      {std::string("{0123ABCD-0000-4000-8000-00000000C0DE") + kProcessWideStore, -50150},
      {std::string(kIdentity) + "127.0.0.1:INISTRINGSTORAGE=0x7ffe1000", -50256},
      {std::string(kIdentity) + "127.0.0.3:INMEMORYSTORAGE={00000000-0000-0000-0000-000000000000}", -50256},
  };
  for (const char* listener : {kStorageAccessorListenerName, kStorageLockListenerName})
    for (const auto& [data, expected] : cases) {
      tStatus2 status;
      open(listener, data, status);
      EXPECT_EQ(status.code, expected) << listener << " " << data;
    }
  // A repository file is no store that the far host's accessors open.
  tStatus2 repository;
  open(kStorageAccessorListenerName,
       std::string(kIdentity) + "127.0.0.1:mt{00000000-0000-0000-0000-0000000000A1}.zys", repository);
  EXPECT_EQ(repository.code, -50256);
  host.send("clients");
  EXPECT_EQ(host.receive(), "0");
}

TEST(RemoteStoreClients, FalseRequestsLeaveTheStoreAndOtherClientsAlone) {
  nTest::tRemoteHost host("storageHost");
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 opening;
  auto raw = open(kStorageAccessorListenerName, std::string(kIdentity) + kProcessWideStore, opening);
  ASSERT_EQ(opening.code, 0);

  const std::vector<std::uint8_t> whole = nTest::addDeviceRequest(u"Whole");
  const std::vector<std::uint8_t> cut(whole.begin(), whole.end() - 3);
  std::vector<std::uint8_t> longer = whole;
  longer.push_back(0);
  const std::vector<std::uint8_t> shortGUID(10, 0);
  const struct {
    const char* what;
    std::uint32_t operation, flags;
    const std::vector<std::uint8_t>* request;
    std::int32_t expected;
  } cases[] = {
      {"unknown operation", 99, 0, nullptr, -229789},
      {"operation 0", 0, 0, nullptr, -229789},
      {"unknown flag", 1, 7, &shortGUID, -229789},
      {"size query of a one-call operation", 12, 1, nullptr, -229789},
      {"truncated property bag", 7, 0, &cut, -50150},
      {"bytes after the property bag", 7, 0, &longer, -50150},
      {"truncated GUID", 2, 0, &shortGUID, -50150},
      {"truncated GUID of a size query", 1, 1, &shortGUID, -50150},
  };
  for (const auto& [what, operation, flags, request, expected] : cases) {
    tStatus2 status;
    std::uint8_t reply[16] = {};
    std::uint32_t length = 0;
    raw->call(request ? request->data() : nullptr, request ? static_cast<std::uint32_t>(request->size()) : 0,
              reply, sizeof reply, &length, operation, flags, status);
    EXPECT_EQ(status.code, expected) << what;
    EXPECT_EQ(length, 0u) << what;
  }

  // A data call whose room is smaller than the pending answer gets nothing.
  tStatus2 status;
  std::uint8_t size[4] = {};
  std::uint32_t length = 0;
  raw->call(nullptr, 0, size, 4, &length, 3, 1, status);
  ASSERT_EQ(status.code, 0);
  ASSERT_EQ(length, 4u);
  std::uint8_t small[2] = {0xAA, 0xAA};
  raw->call(nullptr, 0, small, 2, &length, 3, 0, status);
  EXPECT_EQ(status.code, -50150);
  EXPECT_EQ(small[0], 0xAA);

  // A call whose reply has no room for its answer is refused before it reaches the store.
  const auto roomless = [&](std::uint32_t operation, const std::vector<std::uint8_t>& request,
                            std::uint32_t room) {
    tStatus2 refused;
    std::uint8_t reply[16] = {};
    raw->call(request.data(), static_cast<std::uint32_t>(request.size()), reply, room, &length, operation, 0,
              refused);
    return refused.code;
  };
  EXPECT_EQ(roomless(7, whole, 0), -50150) << "an add without room for its object's GUID";
  EXPECT_EQ(roomless(7, whole, 15), -50150) << "an add with a byte too little room";

  // The store is as it was, and the same connection and a new client are still served.
  host.send("devices");
  EXPECT_EQ(host.receive(), "");
  tStatus2 served;
  std::uint8_t guid[16] = {};
  raw->call(whole.data(), static_cast<std::uint32_t>(whole.size()), guid, 16, &length, 7, 0, served);
  EXPECT_EQ(served.code, 0);
  EXPECT_EQ(length, 16u);
  std::vector<std::uint8_t> renaming(guid, guid + 16);
  const std::vector<std::uint8_t> renamed = nTest::addDeviceRequest(u"Renamed");
  renaming.insert(renaming.end(), renamed.begin() + 4, renamed.end());
  EXPECT_EQ(roomless(8, renaming, 15), -50150) << "a change with a byte too little room";
  host.send("devices");
  EXPECT_EQ(host.receive(), "Whole");
  tStatus2 another;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", another);
  tStorageAccessorNetworkProxy proxy(url, another);
  EXPECT_EQ(proxy.getPlatform(another), 3u);
  EXPECT_EQ(another.code, 0);
}

}  // namespace
