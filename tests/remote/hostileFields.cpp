// The fields inside the requests of a far host's stream dispatchers and far runtime that the host uses as
// sizes, counts and positions, as a hostile peer sends them.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "package/hostEntry.h"
#include "qwkpwu/remoteRuntime.h"
#include "qwmsrl/proxies/streamProxies.h"
#include "qwmsrl/proxies/tNetworkProxyPrimitiveSettings.h"
#include "qwmsrl/simulated/simulatedSettings.h"
#include "qwobku/rpcServer.h"
#include "remote/remoteHost.h"
#include "support/childProcess.h"

namespace {

using nQWSDX100::tStatus2;
using nQWZYRPCServer100::iRPCClient;
using nQWZYRPCServer100::tRPCClientFactory;
using tNames = nQWMSRL100::tNetworkProxyPrimitiveSettings;

constexpr std::uint32_t kUserMode = 1, kKernelMode = 2;

/// A request of a stream dispatcher, put together field by field, little-endian as its blocks are.
std::vector<std::uint8_t> words(std::initializer_list<std::uint32_t> values, std::size_t extra = 0) {
  std::vector<std::uint8_t> bytes(values.size() * 4 + extra, 0);
  std::size_t at = 0;
  for (std::uint32_t value : values)
    for (int i = 0; i < 4; ++i) bytes[at++] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

/// A far runtime that a peer fills with the primitives of its choice, and a connection of its own to the
/// far host for the calls of one stream dispatcher.
struct tFarRuntime {
  template <class tSettings>
  std::int32_t add(std::uint32_t id, const tSettings& settings, const std::string& className,
                   std::uint32_t kind) {
    tStatus2 adding;
    auto copy = std::make_shared<tSettings>(settings);
    copy->setRuntimePrimitiveID(id, adding.code);
    nQWHXT100::iRuntimeSpecificationChangeList::tChange change;
    change.primitiveID = id;
    change.settings = std::move(copy);
    change.supervisorClassName = className;
    std::int32_t code = 0;
    change.environment = nQWHXT100::tEnvironmentID(kind, "", &code);
    runtime.add(change, adding);
    return adding.code;
  }
  /// Opens a socket of the dispatcher of that name on a connection of its own.
  std::int32_t open(const std::string& dispatcher) {
    nQWOBK100::tLongStatus code = 0;
    client = tRPCClientFactory::createRPCClient(nTest::kRemoteHostAddress, &code, 0);
    if (client) socket = client->openSocket(dispatcher.c_str(), nullptr, 0, code);
    return code;
  }
  /// One call of the dispatcher: its code, with the reply in `reply`.
  std::int32_t call(std::uint32_t kind, const std::vector<std::uint8_t>& request, std::uint32_t capacity,
                    std::vector<std::uint8_t>& reply) {
    reply.assign(capacity, 0);
    std::array<std::uint8_t, 3072> statusBuffer{};
    std::uint32_t length = 0;
    nQWOBK100::tLongStatus code = 0;
    std::uint8_t scratch = 0;
    client->call(socket, request.empty() ? &scratch : request.data(), static_cast<std::uint32_t>(request.size()),
                 reply.empty() ? &scratch : reply.data(), capacity, length, kind, 0, statusBuffer.data(),
                 static_cast<std::uint32_t>(statusBuffer.size()), code);
    reply.resize(std::min(length, capacity));
    return code;
  }
  void reserve() {
    for (auto phase : {nQWHXT110::kPhaseLink, nQWHXT110::kPhaseAttach, nQWHXT110::kPhaseConnect})
      runtime.runPhase(phase, status);
  }
  ~tFarRuntime() {
    nQWOBK100::tLongStatus ignored = 0;
    if (client) tRPCClientFactory::destroyRPCClient(client, &ignored);
  }

  tStatus2 status;
  nQWHXT110::tRemoteRuntimeConnection runtime{nTest::kRemoteHostAddress, status};
  iRPCClient* client = nullptr;
  std::uint32_t socket = 0;
};

/// A simulated stream of one 16-bit channel.
nQWMSRL100::tSimulatedStreamPrimitiveSettings sixteenBitSine() {
  nQWMSRL100::tSimulatedStreamPrimitiveSettings sine;
  sine._perSampleRawDataWidthInBytes = 2;
  sine._perChannelRawDataWidthInBytes = 2;
  sine._adcResolutionInBits = 12;
  sine._rawMaximum = {4095.0};
  sine._rawMinimum = {0.0};
  return sine;
}

// The dispatcher's width comes from the peer, as does the stream's: a dispatcher that claims narrower
// samples than its stream delivers would size the reply by its own width while the stream fills it by its
// own. Such a read is refused before the stream runs, on either road to the stream, and an honest read
// of the same socket goes on.
TEST(HostileFields, AnUnbufferedReadWhoseDispatcherClaimsAnotherSampleWidthThanItsStreamIsRefused) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  const char* kInput = "nQWMSRL100::tSimulatedInputStreamPrimitiveSupervisor";
  const struct {
    const char* road;
    bool throughKernel;
  } roads[] = {{"a user-mode stream", false}, {"a kernel-mode stream behind its proxy", true}};
  for (const auto& [road, throughKernel] : roads) {
    tFarRuntime far;
    ASSERT_EQ(far.status.code, 0) << road;
    nQWMSRL100::tSimulatedStreamPrimitiveSettings sine = sixteenBitSine();
    constexpr std::uint32_t kStream = 1, kKernelDispatcher = 2, kKernelProxy = 3, kNarrow = 4, kHonest = 5;
    std::uint32_t served = kStream;
    ASSERT_EQ(far.add(kStream, sine, kInput, throughKernel ? kKernelMode : kUserMode), 0) << road;
    if (throughKernel) {
      using tKernelNames = nQWMSRL100::tUserKernelProxyPrimitiveSettings;
      tKernelNames serving(kKernelDispatcher, kStream, "hostile kernel relay", status);
      tKernelNames calling(kKernelProxy, kStream, "hostile kernel relay", status);
      ASSERT_EQ(far.add(kKernelDispatcher, serving,
                        tKernelNames::getInputStreamDispatcherPrimitiveSupervisorClassName(status), kKernelMode),
                0);
      ASSERT_EQ(far.add(kKernelProxy, calling,
                        tKernelNames::getInputStreamProxyPrimitiveSupervisorClassName(status), kUserMode),
                0);
      served = kKernelProxy;
    }
    const std::string dispatcherClass =
        tNames::getInputStreamNetworkDispatcherPrimitiveSupervisorClassName(status);
    tNames narrow(nTest::kRemoteHostAddress, kNarrow, served, "narrow", 1, status);
    ASSERT_EQ(far.add(kNarrow, narrow, dispatcherClass, kUserMode), 0) << road;
    ASSERT_EQ(far.open("narrow"), 0) << road;
    far.reserve();
    ASSERT_EQ(far.status.code, 0) << road;

    // Count, width, time-out and no mask: room for the header and 64 samples of one byte each.
    std::vector<std::uint8_t> reply;
    EXPECT_EQ(far.call(0, words({64, 1, 1000, 0}), 36 + 64, reply), -50150) << road;
    EXPECT_TRUE(reply.empty()) << road;

    // A dispatcher of the stream's own width serves the same read.
    tFarRuntime honest;
    nQWMSRL100::tSimulatedStreamPrimitiveSettings again = sixteenBitSine();
    ASSERT_EQ(honest.add(kStream, again, kInput, kUserMode), 0) << road;
    tNames right(nTest::kRemoteHostAddress, kHonest, kStream, "honest", 2, status);
    ASSERT_EQ(honest.add(kHonest, right, dispatcherClass, kUserMode), 0) << road;
    ASSERT_EQ(honest.open("honest"), 0) << road;
    honest.reserve();
    ASSERT_EQ(honest.status.code, 0) << road;
    EXPECT_EQ(honest.call(0, words({32, 2, 1000, 0}), 36 + 64, reply), 0) << road;
    EXPECT_EQ(reply.size(), 36u + 64u) << road;
  }
}

}  // namespace
