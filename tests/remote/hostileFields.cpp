// The fields inside the requests of a far host's stream dispatchers and far runtime that the host uses as
// sizes, counts and positions, as a hostile peer sends them.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "package/hostEntry.h"
#include "qwkpwu/remoteRuntime.h"
#include "qwms/accessors/tStorageAccessorNetworkProxy.h"
#include "qwmsrl/proxies/kernelModeSettings.h"
#include "qwmsrl/proxies/streamProxies.h"
#include "qwmsrl/proxies/tNetworkProxyPrimitiveSettings.h"
#include "qwmsrl/simulated/simulatedSettings.h"
#include "qwmsrl/usermode/tBufferStreamUserModeSettings.h"
#include "qwobku/objectStreams.h"
#include "qwobku/rpcFrames.h"
#include "qwobku/rpcServer.h"
#include "qwzysl/byteStreams.h"
#include "remote/farPeers.h"
#include "remote/remoteHost.h"
#include "remote/storeRequests.h"
#include "support/childProcess.h"
#include "support/scriptedServer.h"

namespace {

using nQWSDX100::tStatus2;
using nQWZYRPCServer100::iRPCClient;
using nQWZYRPCServer100::tRPCClientFactory;
using tNames = nQWMSRL100::tNetworkProxyPrimitiveSettings;
using namespace std::chrono_literals;

constexpr std::uint32_t kUserMode = 1, kKernelMode = 2;

using nTest::words;

/// A far runtime that a peer fills with the primitives of its choice, and a connection of its own to the
/// far host for the calls of one stream dispatcher.
struct tFarRuntime {
  template <class tSettings>
  std::int32_t add(std::uint32_t id, const tSettings& settings, const std::string& className,
                   std::uint32_t kind) {
    return nTest::addFar(runtime, id, std::make_shared<tSettings>(settings), className, kind);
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
    client->call(socket, request.empty() ? &scratch : request.data(),
                 static_cast<std::uint32_t>(request.size()), reply.empty() ? &scratch : reply.data(),
                 capacity, length, kind, 0, statusBuffer.data(),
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
      ASSERT_EQ(
          far.add(kKernelDispatcher, serving,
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

namespace {

/// A finite run of a far buffered input: its samples and those before its reference trigger.
struct tFiniteRun {
  std::uint64_t total = 0;
  std::uint32_t pretrigger = 0;
};

/// A far buffered input as a peer sets it up: a user-mode stream of 4-byte samples over a kernel buffer
/// of 1024 of them, which a paced producer fills, served by a buffered dispatcher. Without a finite run
/// the stream is continuous.
struct tFarBufferedInput {
  explicit tFarBufferedInput(std::uint32_t samples = 1024, const std::string& name = "buffered",
                             std::uint32_t producedFrameBytes = 4, tFiniteRun run = {}) {
    tStatus2& status = far.status;
    nQWMSRL100::tBufferInputStreamUserModeSettings stream;
    stream.setKernelPrimitiveID(kKernel, status);
    stream.setMainBufferSizeInSampleAggregates(samples, status);
    stream.setSampleAggregateSizeInBytes(4, status);
    stream.setIsContinuous(run.total == 0, status);
    stream.setTotalSampleAggregatesToAcquire(run.total, status);
    stream.setPreReferenceTriggerSampleAggregates(run.pretrigger, status);
    stream.setSampleAggregatesPerSecond(1000, status);
    nQWMSRL100::tBufferInputStreamKernelModeSettings kernel;
    nQWMSRL100::tSimulatedSampleProducerPrimitiveSettings producer;
    producer.setBufferWriteablePrimitiveID(kKernel, status);
    producer.setSampleAggregatesPer100Seconds(100'000, status);
    producer.setIsContinuous(1, status);
    producer.setPerSampleRawDataWidthInBytes(producedFrameBytes, status);
    producer.setPerChannelRawDataWidthInBytes(4, status);
    producer.setAIRawValueMinVtr({0}, status);
    producer.setAIRawValueMaxVtr({0x7FFFFFFF}, status);
    tNames dispatcher(nTest::kRemoteHostAddress, kDispatcher, kStream, name, 4, status);
    added = far.add(kStream, stream, stream.getSupervisorClassName(status), kUserMode);
    if (added == 0)
      added = far.add(kKernel, kernel, nQWMSRL100::tBufferInputStreamKernelModeSettings::kSupervisorClassName,
                      kKernelMode);
    if (added == 0)
      added = far.add(kProducer, producer, producer.getSupervisorClassName(status), kKernelMode);
    if (added == 0)
      added = far.add(kDispatcher, dispatcher,
                      tNames::getBufferInputStreamNetworkDispatcherPrimitiveSupervisorClassName(status),
                      kUserMode);
    if (added == 0) added = far.open(name);
    far.reserve();
    far.runtime.prepareStart(status);
    far.runtime.control(kStream, nQWHXT100::kControlCommit, nullptr, nullptr, status);
    for (std::uint32_t id : {kStream, kProducer})
      far.runtime.control(id, nQWHXT100::kControlStart, nullptr, nullptr, status);
  }
  /// A read of `count` samples: lead, count, relative-to, offset and time-out; room for the header and
  /// `room` samples.
  std::int32_t read(std::uint32_t lead, std::uint32_t count, std::uint32_t mode, std::int32_t offset,
                    std::uint32_t timeout, std::uint32_t room, std::vector<std::uint8_t>& reply) {
    return far.call(0, words({lead, count, mode, static_cast<std::uint32_t>(offset), timeout}), 40 + 4 * room,
                    reply);
  }

  static constexpr std::uint32_t kStream = 1, kKernel = 2, kProducer = 3, kDispatcher = 4;
  tFarRuntime far;
  std::int32_t added = 0;
};

/// The samples that a buffered read's reply counts.
std::uint64_t samplesOf(const std::vector<std::uint8_t>& reply) {
  std::uint64_t count = 0;
  for (int i = 7; i >= 0 && reply.size() >= 40; --i) count = count << 8 | reply[32 + i];
  return count;
}

// Every position, count, lead and relative-to code of a buffered read or query is the stream's to judge
// against what it holds: none reaches outside the buffer or the reply, none is followed as more than a
// number, and a read that cannot be served is refused or reports why, while the stream serves on.
TEST(HostileFields, BufferedReadsAndQueriesAtAnyPositionStayInsideTheBufferAndTheReply) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  tFarBufferedInput input;
  ASSERT_EQ(input.added, 0);
  ASSERT_EQ(input.far.status.code, 0) << input.far.status.getFile() << ":" << input.far.status.getLine();
  constexpr std::int32_t kMost = 0x7FFFFFFF, kLeast = -0x7FFFFFFF - 1;
  const struct {
    const char* what;
    std::uint32_t lead, count, mode;
    std::int32_t offset;
    std::uint32_t room;
    bool served;
  } reads[] = {
      {"a lead that no stream has", 0xFFFFFFFF, 4, 0, 0, 4, true},
      {"a relative-to code beyond the table", 0, 4, 0xFFFFFFFF, 0, 4, true},
      {"the least offset from the first sample", 0, 4, 0, kLeast, 4, false},
      {"the greatest offset from the first sample", 0, 4, 0, kMost, 4, false},
      {"the least offset from the most recent sample", 0, 4, 4, kLeast, 4, false},
      {"the greatest offset from the read position", 0, 4, 1, kMost, 4, false},
      {"a reference trigger that the stream does not have", 0, 4, 2, kLeast, 4, false},
      {"more samples than the buffer holds", 0, 4096, 0, 0, 4096, false},
      {"more samples than the reply has room for", 0, 0xFFFFFFFF, 0, 0, 4, false},
      {"no samples", 0, 0, 0, 0, 0, true},
  };
  for (const auto& [what, lead, count, mode, offset, room, served] : reads) {
    std::vector<std::uint8_t> reply;
    const std::int32_t code = input.read(lead, count, mode, offset, 20, room, reply);
    if (served) {
      EXPECT_EQ(code, 0) << what;
      EXPECT_LE(samplesOf(reply), count) << what;
    } else {
      EXPECT_LT(code, 0) << what;
    }
    EXPECT_TRUE(reply.empty() || reply.size() == 40 + 4 * room) << what;
  }
  // The queries of a position, of the samples available and of the current position.
  const struct {
    const char* what;
    std::uint32_t kind;
    std::vector<std::uint8_t> request;
  } queries[] = {
      {"the position at the least offset", 1, words({0xFFFFFFFF, 0, static_cast<std::uint32_t>(kLeast)})},
      {"the position at the greatest offset", 1, words({0, 4, static_cast<std::uint32_t>(kMost)})},
      {"the samples available from a code beyond the table", 2, words({0, 0xFFFFFFFF, 0})},
      {"the current position of a lead that no stream has", 3, words({0xFFFFFFFF})},
  };
  for (const auto& [what, kind, request] : queries) {
    std::vector<std::uint8_t> reply;
    input.far.call(kind, request, 8, reply);
    EXPECT_LE(reply.size(), 8u) << what;
  }
  // The stream serves on: the samples from the first one, as the producer makes them.
  std::vector<std::uint8_t> reply;
  EXPECT_EQ(input.read(0, 8, 0, 0, 10'000, 8, reply), 0);
  EXPECT_EQ(samplesOf(reply), 8u);
}

}  // namespace

namespace {

/// A TCP connection of its own to the far host.
int connectRaw(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, nTest::kRemoteHostAddress, &where.sin_addr);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool sendAll(int fd, const std::vector<std::uint8_t>& bytes) {
  return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// A read without time limit of a position that the stream never reaches waits for as long as its peer is
// there; a peer that hangs up while it waits, and lets its runtime go, leaves the far host no thread that
// waits for good: the host cleans up at once.
TEST(HostileFields, AReadWithoutTimeLimitEndsWhenItsPeerHangsUp) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  {
    tFarBufferedInput input;
    ASSERT_EQ(input.added, 0);
    ASSERT_EQ(input.far.status.code, 0);
    const int fd = connectRaw(host.port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendAll(fd, nQWZYRPCServer100::nFrames::openFrame(1, "buffered", {})));
    const std::vector<std::uint8_t> opened = nTest::receiveFrameBody(fd);
    ASSERT_EQ(opened.size(), 12u);
    const std::uint32_t handle = std::uint32_t(opened[8]) << 24 | std::uint32_t(opened[9]) << 16 |
                                 std::uint32_t(opened[10]) << 8 | opened[11];
    // The socket's stream goes to the newest socket of the dispatcher at connect: this one.
    input.far.runtime.runPhase(nQWHXT110::kPhaseDisconnect, input.far.status);
    input.far.runtime.runPhase(nQWHXT110::kPhaseConnect, input.far.status);
    ASSERT_EQ(input.far.status.code, 0);
    const std::vector<std::uint8_t> request = words({0, 4, 0, 0x7FFFFFFF, 0xFFFFFFFF});
    ASSERT_TRUE(sendAll(fd, nQWZYRPCServer100::nFrames::callFrame(2, handle, 0, 0, 0, 56, 64, request)));
    ::close(fd);
  }
  host.send("cleanup");
  ASSERT_TRUE(host.child().hasLineWithin(2000));
  EXPECT_EQ(host.receive(), "cleaned");
}

// A peer that holds its far runtime and a stream dispatcher of that runtime open on one connection, and
// hangs up: the connection's end gives the runtime back first, which takes the dispatcher down while the
// same connection still holds the dispatcher's socket. That socket goes back to the dispatcher before the
// dispatcher goes, never after, and the far host serves on.
TEST(HostileFields, APeerThatHangsUpOnItsRuntimeAndOnADispatcherOfItTogetherLeavesTheFarHostWhole) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  nQWOBK100::tLongStatus code = 0;
  iRPCClient* client = tRPCClientFactory::createRPCClient(nTest::kRemoteHostAddress, &code, 0);
  ASSERT_TRUE(client);
  const std::uint32_t runtime = client->openSocket(nQWHXT110::kRuntimeListenerName, nullptr, 0, code);
  ASSERT_EQ(code, 0);
  // The far runtime's add of a buffered dispatcher, which registers its name at once.
  tStatus2 status;
  constexpr std::uint32_t kDispatcher = 1, kStream = 2, kAdd = 1;
  tNames dispatcher(nTest::kRemoteHostAddress, kDispatcher, kStream, "one connection", 4, status);
  nQWZYSL100::tByteArray bytes;
  nQWZYSL100::tByteArrayDataWriter data(bytes);
  nQWOBK100::tObjectWriter writer(data, code);
  writer.writeU32(kDispatcher, code);
  writer.writeU32(kUserMode, code);
  writer.writeString(tNames::getBufferInputStreamNetworkDispatcherPrimitiveSupervisorClassName(status), code);
  writer.writeObject(&dispatcher, code);
  ASSERT_EQ(code, 0);
  std::uint32_t length = 0;
  std::uint8_t scratch = 0;
  client->call(runtime, bytes.data(), static_cast<std::uint32_t>(bytes.size()), &scratch, 0, length, kAdd, 0,
               nullptr, 0, code);
  ASSERT_EQ(code, 0);
  client->openSocket("one connection", nullptr, 0, code);
  ASSERT_EQ(code, 0);
  tRPCClientFactory::destroyRPCClient(client, &code);
  host.send("cleanup");
  ASSERT_TRUE(host.child().hasLineWithin(2000));
  EXPECT_EQ(host.receive(), "cleaned");
}

}  // namespace

namespace {

/// The code of the answer to the call that a raw connection sent, when it comes within `deadline`; 1 when
/// none does.
std::int32_t answerWithin(int fd, std::chrono::milliseconds deadline) {
  pollfd watched{fd, POLLIN, 0};
  if (::poll(&watched, 1, static_cast<int>(deadline.count())) <= 0) return 1;
  const std::vector<std::uint8_t> answer = nTest::receiveFrameBody(fd);
  if (answer.size() < 4) return 1;
  return static_cast<std::int32_t>(std::uint32_t(answer[0]) << 24 | std::uint32_t(answer[1]) << 16 |
                                   std::uint32_t(answer[2]) << 8 | answer[3]);
}

// A peer's far runtime takes its calls and phases from connections of their own, in any order: a phase or
// a change that takes down what a read of its stream still uses first ends that read, which reports why,
// and the producer that fills a buffer stops before the buffer goes. The far host serves on.
TEST(HostileFields, PhasesAndRemovalsWhileAReadWaitsOrTheProducerRunsEndThemFirst) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  const struct {
    const char* what;
    bool waitingRead;
    std::function<void(tFarBufferedInput&)> takeDown;
  } cases[] = {
      {"a detach while a read waits", true,
       [](tFarBufferedInput& input) {
         input.far.runtime.runPhase(nQWHXT110::kPhaseDetach, input.far.status);
       }},
      {"an unlink while a read waits", true,
       [](tFarBufferedInput& input) {
         input.far.runtime.runPhase(nQWHXT110::kPhaseUnlink, input.far.status);
       }},
      {"the stream removed while a read waits", true,
       [](tFarBufferedInput& input) {
         input.far.runtime.remove(tFarBufferedInput::kStream, input.far.status);
       }},
      {"the dispatcher removed while its read waits", true,
       [](tFarBufferedInput& input) {
         input.far.runtime.remove(tFarBufferedInput::kDispatcher, input.far.status);
       }},
      {"a second attach while the producer runs", false,
       [](tFarBufferedInput& input) {
         input.far.runtime.runPhase(nQWHXT110::kPhaseAttach, input.far.status);
       }},
      {"a detach while the producer runs", false,
       [](tFarBufferedInput& input) {
         input.far.runtime.runPhase(nQWHXT110::kPhaseDetach, input.far.status);
       }},
  };
  for (const auto& [what, waitingRead, takeDown] : cases) {
    tFarBufferedInput input(1u << 20, what);
    ASSERT_EQ(input.added, 0) << what;
    ASSERT_EQ(input.far.status.code, 0) << what;
    // Samples arrive: the producer runs.
    std::vector<std::uint8_t> reply;
    ASSERT_EQ(input.read(0, 8, 0, 0, 10'000, 8, reply), 0) << what;
    int fd = -1;
    if (waitingRead) {
      fd = connectRaw(host.port);
      ASSERT_TRUE(sendAll(fd, nQWZYRPCServer100::nFrames::openFrame(1, what, {}))) << what;
      const std::vector<std::uint8_t> opened = nTest::receiveFrameBody(fd);
      ASSERT_EQ(opened.size(), 12u) << what;
      const std::uint32_t handle = std::uint32_t(opened[8]) << 24 | std::uint32_t(opened[9]) << 16 |
                                   std::uint32_t(opened[10]) << 8 | opened[11];
      input.far.runtime.runPhase(nQWHXT110::kPhaseDisconnect, input.far.status);
      input.far.runtime.runPhase(nQWHXT110::kPhaseConnect, input.far.status);
      ASSERT_EQ(input.far.status.code, 0) << what;
      // The greatest position from the first sample, without time limit.
      const std::vector<std::uint8_t> request = words({0, 4, 0, 0x7FFFFFFF, 0xFFFFFFFF});
      ASSERT_TRUE(sendAll(fd, nQWZYRPCServer100::nFrames::callFrame(2, handle, 0, 0, 0, 56, 64, request)));
      EXPECT_EQ(answerWithin(fd, 50ms), 1) << what;  // it waits
    }
    tStatus2 taking;
    input.far.status = taking;
    takeDown(input);
    if (waitingRead) {
      EXPECT_LT(answerWithin(fd, 5000ms), 0) << what;
      ::close(fd);
    }
    // The far host serves on: a new far runtime of the same primitives reads its samples.
    tFarBufferedInput again(1u << 20, std::string(what) + ", again");
    ASSERT_EQ(again.added, 0) << what;
    ASSERT_EQ(again.far.status.code, 0) << what;
    EXPECT_EQ(again.read(0, 8, 0, 0, 10'000, 8, reply), 0) << what;
    EXPECT_EQ(samplesOf(reply), 8u) << what;
  }
  host.send("cleanup");
  ASSERT_TRUE(host.child().hasLineWithin(2000));
  EXPECT_EQ(host.receive(), "cleaned");
}

}  // namespace

// A peer of the far host that runs as many far buffered inputs as its argument names, each with its
// producer running and a read of it waiting without time limit, until it is killed.
QW_CHILD_ROLE(runFarInputsUntilKilled) {
  std::vector<std::unique_ptr<tFarBufferedInput>> inputs;
  std::vector<std::thread> readers;
  std::string failed;
  const int count = std::stoi(channel.arguments().at(0));
  for (int index = 0; index < count && failed.empty(); ++index) {
    inputs.push_back(std::make_unique<tFarBufferedInput>(1u << 16, "killed" + std::to_string(index)));
    std::vector<std::uint8_t> reply;
    tFarBufferedInput& input = *inputs.back();
    if (input.added != 0 || input.far.status.code != 0 || input.read(0, 8, 0, 0, 10'000, 8, reply) != 0)
      failed = "error " + std::to_string(input.added) + " " + std::to_string(input.far.status.code);
  }
  for (auto& input : inputs)
    readers.emplace_back([&input] {
      std::vector<std::uint8_t> reply;
      input->read(0, 4, 0, 0x7FFFFFFF, 0xFFFFFFFF, 4, reply);
    });
  channel.send(failed.empty() ? "running" : failed);
  channel.receive();
  std::_Exit(0);
}

namespace {

// A peer killed while its far runtimes run, their producers make samples and its reads wait leaves the
// far host with the threads and descriptors that it had before, and the far host serves the next peer.
TEST(HostileFields, APeerKilledWhileItsFarRuntimesRunLeavesNothingBehind) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  const pid_t far = host.child().pid();
  const std::size_t descriptorsBefore = nTest::openDescriptors(far);
  const std::size_t threadsBefore = nTest::runningThreads(far);
  {
    nTest::tChild peer("runFarInputsUntilKilled", {"6"});
    ASSERT_EQ(peer.receive(), "running");
    EXPECT_GT(nTest::runningThreads(far), threadsBefore);
    peer.kill();
    peer.wait();
  }
  const auto leftBehind = [&] {
    return std::to_string(nTest::openDescriptors(far)) + " descriptors of " +
           std::to_string(descriptorsBefore) + ", " + std::to_string(nTest::runningThreads(far)) +
           " threads of " + std::to_string(threadsBefore);
  };
  const auto end = std::chrono::steady_clock::now() + 10s;
  while ((nTest::openDescriptors(far) > descriptorsBefore || nTest::runningThreads(far) > threadsBefore) &&
         std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(5ms);
  EXPECT_LE(nTest::openDescriptors(far), descriptorsBefore) << leftBehind();
  EXPECT_LE(nTest::runningThreads(far), threadsBefore) << leftBehind();
  tFarBufferedInput again(1u << 16, "after the killed peer");
  ASSERT_EQ(again.added, 0);
  std::vector<std::uint8_t> reply;
  EXPECT_EQ(again.read(0, 8, 0, 0, 10'000, 8, reply), 0);
  EXPECT_EQ(samplesOf(reply), 8u);
  host.send("cleanup");
  ASSERT_TRUE(host.child().hasLineWithin(2000));
  EXPECT_EQ(host.receive(), "cleaned");
}

}  // namespace

namespace {

/// Big-endian words, as frames and the far runtime's and far store's requests carry them.
std::vector<std::uint8_t> bigEndian(std::initializer_list<std::uint32_t> values) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t value : values)
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  return bytes;
}

std::vector<std::uint8_t> joined(std::vector<std::uint8_t> first, const std::vector<std::uint8_t>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

/// Whether the far host ends the connection within two seconds; what it sends before is dropped.
bool endsSoon(int fd) {
  const auto end = std::chrono::steady_clock::now() + 2s;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd watched{fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0) return false;
    char scratch[256];
    if (::recv(fd, scratch, sizeof scratch, 0) <= 0) return true;
  }
}

/// The request of a far runtime's add whose settings are those of a simulated stream whose list of
/// measurement types counts `count` entries and holds one.
std::vector<std::uint8_t> addWithListCount(std::uint32_t count) {
  nQWMSRL100::tSimulatedStreamPrimitiveSettings settings = sixteenBitSine();
  settings._measurementTypes = {0x5EED5EED};
  nQWZYSL100::tByteArray bytes;
  nQWZYSL100::tByteArrayDataWriter data(bytes);
  nQWOBK100::tLongStatus code = 0;
  nQWOBK100::tObjectWriter writer(data, code);
  writer.writeU32(1, code);
  writer.writeU32(kUserMode, code);
  writer.writeString("nQWMSRL100::tSimulatedInputStreamPrimitiveSupervisor", code);
  writer.writeObject(&settings, code);
  std::vector<std::uint8_t> request(bytes.data(), bytes.data() + bytes.size());
  const std::vector<std::uint8_t> entry = bigEndian({1, 0x5EED5EED});
  const auto at = std::search(request.begin(), request.end(), entry.begin(), entry.end());
  const std::vector<std::uint8_t> counted = bigEndian({count});
  if (at != request.end()) std::copy(counted.begin(), counted.end(), at);
  return request;
}

// Every length and count that a frame carries before what it counts is checked against the bytes that
// are there before anything is sized by it: a frame that cannot be read ends its connection at once, and
// a request of a far runtime or store whose count reaches past its bytes is refused (-50150 for a
// malformed request) while its connection goes on; the far host serves on.
TEST(HostileFields, CountsBeforeShortDataSizeNothing) {
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress});
  ASSERT_EQ(host.initializeCode, 0);
  constexpr std::uint32_t kAll = 0xFFFFFFFF, kOpen = 1, kCall = 2;
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } unreadable[] = {
      {"a frame of 2^32 - 1 bytes", bigEndian({kAll, kOpen, 1})},
      {"an open whose name counts 2^32 - 1 bytes", bigEndian({12, kOpen, 1, kAll})},
      {"an open whose connect data count 2^32 - 1 bytes",
       joined(bigEndian({17, kOpen, 1, 1}), {'A', 0xFF, 0xFF, 0xFF, 0xFF})},
      {"a call whose request counts 2^32 - 1 bytes", bigEndian({36, kCall, 1, 1, 0, 0, 0, 16, 16, kAll})},
      {"a call that asks for 2^32 - 1 bytes of reply", bigEndian({36, kCall, 1, 1, 0, 0, 0, kAll, 16, 0})},
      {"a call that asks for 2^32 - 1 bytes of status", bigEndian({36, kCall, 1, 1, 0, 0, 0, 16, kAll, 0})},
  };
  for (const auto& [what, bytes] : unreadable) {
    const int fd = connectRaw(host.port);
    ASSERT_GE(fd, 0) << what;
    ASSERT_TRUE(sendAll(fd, bytes)) << what;
    EXPECT_TRUE(endsSoon(fd)) << what;
    ::close(fd);
  }

  tFarRuntime runtime;
  ASSERT_EQ(runtime.status.code, 0);
  ASSERT_EQ(runtime.open(nQWHXT110::kRuntimeListenerName), 0);
  const std::string kClassName = "nQWMSRL100::tSimulatedInputStreamPrimitiveSupervisor";
  std::vector<std::uint8_t> named = bigEndian({1, kUserMode, static_cast<std::uint32_t>(kClassName.size())});
  named.insert(named.end(), kClassName.begin(), kClassName.end());
  tFarRuntime store;
  nQWOBK100::tLongStatus opened = 0;
  store.client = tRPCClientFactory::createRPCClient(nTest::kRemoteHostAddress, &opened, 0);
  ASSERT_NE(store.client, nullptr);
  const std::string identity =
      "{0123ABCD-0000-4000-8000-00000000C0DE}127.0.0.1:INMEMORYSTORAGE={00000000-0000-"
      "0000-0000-000000000000}";
  store.socket = store.client->openSocket(nQWMS100::kStorageAccessorListenerName, identity.data(),
                                          static_cast<std::uint32_t>(identity.size()), opened);
  ASSERT_EQ(opened, 0);
  // A run so long that the samples from its reference trigger back to its first one, in bytes, pass
  // what a signed position holds.
  tFarBufferedInput triggered(1024, "triggered", 4, {.total = 1ull << 62, .pretrigger = 16});
  ASSERT_EQ(triggered.added, 0);
  ASSERT_EQ(triggered.far.status.code, 0);
  constexpr std::uint32_t kFromReferenceTrigger = 2, kFromFirstPretriggerSample = 3;
  const struct {
    const char* what;
    tFarRuntime& far;
    std::uint32_t kind;
    std::vector<std::uint8_t> request;
  } refused[] = {
      {"a runtime's add whose class name counts 2^32 - 1 bytes", runtime, 1, bigEndian({1, kUserMode, kAll})},
      {"a runtime's add whose settings' class name counts 2^32 - 1 bytes", runtime, 1,
       joined(named, bigEndian({kAll}))},
      {"a runtime's add whose settings' list counts 2^32 - 1 entries", runtime, 1, addWithListCount(kAll)},
      {"a runtime's control whose input counts 2^32 - 1 bytes", runtime, 5, bigEndian({1, 1, 1, kAll})},
      {"a store's add whose properties count 2^32 - 1", store, 7,
       bigEndian({static_cast<std::uint32_t>(tStorageClass::Device), kAll})},
      {"a buffered read from the reference trigger of a run too long for its bytes", triggered.far, 0,
       words({0, 4, kFromReferenceTrigger, 0, 20})},
      {"a buffered position from the first pretrigger sample of that run", triggered.far, 1,
       words({0, kFromFirstPretriggerSample, 0})},
  };
  for (const auto& [what, far, kind, request] : refused) {
    std::vector<std::uint8_t> reply;
    EXPECT_EQ(far.call(kind, request, 64, reply), -50150) << what;
  }
  // The same add with its list counted right is taken.
  std::vector<std::uint8_t> reply;
  EXPECT_EQ(runtime.call(1, addWithListCount(1), 16, reply), 0);
  host.send("cleanup");
  ASSERT_TRUE(host.child().hasLineWithin(2000));
  EXPECT_EQ(host.receive(), "cleaned");
}

}  // namespace

namespace {

// A producer makes its run's samples a generator read of 128 frames at a time, so a frame's size from a
// far client's settings sizes what the producer holds: that is a share of the buffers that all peers may
// hold, and a run beyond it does not start (-88907), while one of sound frames does.
TEST(HostileFields, AProducerOfHugeFramesHoldsNoMoreThanTheBuffersOfAllPeersMay) {
  // Buffers of no more than 64 MiB for all peers.
  nTest::tRemoteHost host("farHostOn", {nTest::kRemoteHostAddress, "", "", "", "", "", "", "", "", "", "64"});
  ASSERT_EQ(host.initializeCode, 0);
  {
    tFarBufferedInput huge(1024, "huge frames", 1u << 20);
    ASSERT_EQ(huge.added, 0);
    EXPECT_EQ(huge.far.status.code, -88907);
  }
  tFarBufferedInput sound(1024, "sound frames", 4);
  ASSERT_EQ(sound.added, 0);
  ASSERT_EQ(sound.far.status.code, 0);
  std::vector<std::uint8_t> reply;
  EXPECT_EQ(sound.read(0, 8, 0, 0, 10'000, 8, reply), 0);
  EXPECT_EQ(samplesOf(reply), 8u);
}

}  // namespace
