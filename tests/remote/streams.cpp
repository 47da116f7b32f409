/*
 * Plays another host in a child process and builds runtimes here whose primitives lie partly in
 * that child, to check that far streams read as local ones do. Primitive IDs are allocated first,
 * settings that carry them go into a change list, and one reserve hands the list to the runtime;
 * objects are asked for by ID after that. Samples pass from a far stream through a network
 * dispatcher there and a proxy here to a transfer strategy, which the test reads. Building gathers
 * its errors in one shared status, while reads and expected refusals have their own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "package/hostEntry.h"
#include "qwkpwu/controlParameterBlock.h"
#include "qwkpwu/runtime.h"
#include "qwkpwu/softwareActions.h"
#include "qwmsrl/compression/transferSettings.h"
#include "qwmsrl/core/transferController.h"
#include "qwmsrl/proxies/kernelModeSettings.h"
#include "qwmsrl/proxies/networkStreams.h"
#include "qwmsrl/proxies/streamProxies.h"
#include "qwmsrl/simulated/simulatedSettings.h"
#include "qwmsrl/usermode/tBufferStreamUserModeSettings.h"
#include "qwobku/rpcServer.h"
#include "qwobku/tGUID.h"
#include "remote/remoteHost.h"
#include "support/simulatedSignal.h"

// The far host of a task's runtime: it offers its runtime after qwkvrfInitialize.
QW_CHILD_ROLE(runtimeHost) {
  nTest::listenAsRemoteHost();
  const std::int32_t code = qwkvrfInitialize();
  // The parent gets one line, the code and the port with a space between them. The port is asked
  // for after initialisation, and the line goes out even when the code is not 0, so that the
  // parent can assert on it.
  channel.send(std::to_string(code) + " " +
               std::to_string(nQWZYRPCServer100::tRPCServer::getListeningPort()));
  // An empty message is the sign to end. Until then the child must stay in this loop, because the
  // parent's runtime has primitives in it and the cleanup below would end them in the middle of a
  // test.
  while (!channel.receive().empty()) {
  }
  qwkvrfCleanup();
  return 0;
}

namespace {

using nQWSDX100::tStatus2;
using namespace nQWMSRL100;

constexpr std::uint32_t kUserMode = 1;
constexpr std::uint32_t kKernelMode = 2;
// Request codes for answer(): each asks a transfer strategy primitive for another object, 256 for
// its controller and 257 for the strategy itself. The type given to answer() has to fit the code.
constexpr std::uint32_t kAnswerController = 256;
constexpr std::uint32_t kAnswerStrategy = 257;

/// A runtime for a task on the far host, with primitives added here or there by environment.
class tSpanningRoad {
 public:
  tSpanningRoad() {
    runtime = nQWHXT110::tRuntimeFactory::createRuntime(nTest::kRemoteHostAddress, status);
    list = nQWHXT100::tRuntimeSpecificationChangeListFactory::createChangeList(status);
  }
  // The ending has its own status, so an error left in the member from building does not reach
  // these calls. The runtime may be null when its creation failed, hence the two checks; its
  // reservation is given back before it is destroyed.
  ~tSpanningRoad() {
    tStatus2 ending;
    if (runtime) runtime->unreserve(ending);
    nQWHXT100::tRuntimeSpecificationChangeListFactory::destroyChangeList(list, ending);
    if (runtime) nQWHXT110::tRuntimeFactory::destroyRuntime(runtime, ending);
  }

  nQWHXT100::tEnvironmentID environment(std::uint32_t kind, bool far) {
    std::int32_t code = 0;
    return nQWHXT100::tEnvironmentID(kind, far ? nTest::kRemoteHostAddress : "", &code);
  }
  std::uint32_t allocate(std::uint32_t kind, bool far) {
    std::uint32_t id = nQWHXT100::kNoPrimitiveID;
    runtime->allocatePrimitiveID(environment(kind, far), id, status);
    return id;
  }
  void add(const nQWHXT100::iPrimitiveSettings& settings, const std::string& className, std::uint32_t kind,
           bool far) {
    list->add(settings, className, environment(kind, far), status);
  }
  // Puts everything added so far into the runtime and then reserves it. The list is emptied in
  // between, so a later call would apply only what was added after this one. Nothing added takes
  // part in the runtime before this call.
  void reserve() {
    runtime->applyChangeList(*list, status);
    list->clear(status);
    runtime->reserve(status);
  }
  // Gets an object out of a primitive: execute writes the object's address into the eight reply
  // bytes, which are read back as a 64-bit number and cast. An address means something only in its
  // own process, so the ID must be that of a primitive on this host. The bytes start as zero, so a
  // request that writes nothing yields a null address; callers check the result for null.
  template <class T>
  T* answer(std::uint32_t id, std::uint32_t code) {
    std::uint8_t bytes[8] = {};
    nQWHXT100::tFixedSizeControlParameterBlock reply(bytes, sizeof bytes);
    runtime->execute({id, code}, nullptr, &reply, status);
    auto* object = reinterpret_cast<nQWOBK100::tObject*>(static_cast<std::uintptr_t>(reply.readU64(status)));
    return nQWOBK100::classCast<T>(object);
  }
  /// A transfer strategy here over one stream.
  std::uint32_t addStrategy(std::uint32_t stream, std::uint32_t width, const char* className) {
    tTransferStrategyPrimitiveSettings transfer;
    // The two lists run in parallel, one width for each stream, so a strategy over more streams
    // would need an entry in both.
    transfer._streamPrimitiveIDs = {stream};
    transfer._bytesPerSample = {width};
    const std::uint32_t id = allocate(kUserMode, false);
    transfer.setRuntimePrimitiveID(id, status.code);
    add(transfer, className, kUserMode, false);
    return id;
  }
  /// The network pair in front of a far stream: the dispatcher there, the proxy here.
  /// `proxyWidth` other than 0 gives the proxy a sample width of its own.
  std::uint32_t addNetworkRelay(std::uint32_t farStream, std::uint32_t width, const std::string& proxyClass,
                                const std::string& dispatcherClass, std::uint32_t proxyWidth = 0) {
    // The two ends share this name. The fresh GUID keeps pairs of the same class apart: the first
    // test puts two relays in front of one far stream, and without it both would carry the same
    // name.
    const std::string name = proxyClass + "//" + nQWOBK100::tGUID::createNew().toString();
    const std::uint32_t proxyID = allocate(kUserMode, false), dispatcherID = allocate(kUserMode, true);
    // The two settings differ in whom they point at: the proxy names the dispatcher as its peer,
    // the dispatcher names the far stream that it serves. Only the proxy's width can be
    // overridden, which lets a test make the two ends disagree.
    tNetworkProxyPrimitiveSettings proxy(nTest::kRemoteHostAddress, proxyID, dispatcherID, name,
                                         proxyWidth ? proxyWidth : width, status);
    tNetworkProxyPrimitiveSettings dispatcher(nTest::kRemoteHostAddress, dispatcherID, farStream, name, width,
                                              status);
    add(dispatcher, dispatcherClass, kUserMode, true);
    add(proxy, proxyClass, kUserMode, false);
    // The caller uses the proxy's ID wherever a local stream's ID would go, as addStrategy does.
    return proxyID;
  }

  tStatus2 status;
  nQWHXT110::iRuntime* runtime = nullptr;
  nQWHXT100::iRuntimeSpecificationChangeList* list = nullptr;
};

// Needs a reserved runtime. When either object is missing the result is empty and the status stays
// as it was, so a caller has to check the size as well as the code.
std::vector<std::uint16_t> readUnbuffered(tSpanningRoad& road, std::uint32_t strategyID,
                                          std::uint64_t samples, tStatus2& status) {
  auto* strategy = road.answer<iInputTransferStrategy>(strategyID, kAnswerStrategy);
  auto* controller = road.answer<iTransferController>(strategyID, kAnswerController);
  if (!strategy || !controller) return {};
  controller->setTimeout(10.0, status);
  std::vector<std::uint16_t> values(samples);
  // Cut to the number of samples delivered, so that the zeros of a short read do not pass for
  // data.
  values.resize(strategy->readUnscaled(samples, values.data(), nullptr, status));
  return values;
}

TEST(RemoteRuntime, ReadsTheFarSineThroughNetworkAndKernelProxiesAsALocalStream) {
  nTest::tRemoteHost host("runtimeHost");
  ASSERT_EQ(host.initializeCode, 0);
  // Declared after the host, so it is destroyed first and gives up its far primitives before the
  // host object goes.
  tSpanningRoad road;
  ASSERT_EQ(road.status.code, 0);
  tSimulatedStreamPrimitiveSettings sine;
  sine._perSampleRawDataWidthInBytes = 2;
  sine._perChannelRawDataWidthInBytes = 2;
  sine._adcResolutionInBits = 12;
  // The full range of 12 bits, 0 to 4095, which fits the two bytes of a sample.
  sine._rawMaximum = {4095.0};
  sine._rawMinimum = {0.0};
  const char* kSimulatedInput = "nQWMSRL100::tSimulatedInputStreamPrimitiveSupervisor";

  // Here: the stream in user mode. There: the stream in kernel mode behind its dispatcher and the user
  // mode proxy, which the network dispatcher serves.
  const std::uint32_t local = road.allocate(kUserMode, false);
  sine.setRuntimePrimitiveID(local, road.status.code);
  road.add(sine, kSimulatedInput, kUserMode, false);
  const std::uint32_t farStream = road.allocate(kKernelMode, true);
  sine.setRuntimePrimitiveID(farStream, road.status.code);
  road.add(sine, kSimulatedInput, kKernelMode, true);
  using tNames = tUserKernelProxyPrimitiveSettings;
  const std::uint32_t kernelDispatcher = road.allocate(kKernelMode, true);
  const std::uint32_t kernelProxy = road.allocate(kUserMode, true);
  // The two ends of the kernel proxy meet by the same name and the same far stream ID; only their
  // own IDs and environments differ.
  tUserKernelProxyPrimitiveSettings serving(kernelDispatcher, farStream, "far sine", road.status);
  tUserKernelProxyPrimitiveSettings calling(kernelProxy, farStream, "far sine", road.status);
  road.add(serving, tNames::getInputStreamDispatcherPrimitiveSupervisorClassName(road.status), kKernelMode,
           true);
  road.add(calling, tNames::getInputStreamProxyPrimitiveSupervisorClassName(road.status), kUserMode, true);
  const std::uint32_t networkProxy = road.addNetworkRelay(
      kernelProxy, 2,
      tNetworkProxyPrimitiveSettings::getInputStreamNetworkProxyPrimitiveSupervisorClassName(road.status),
      tNetworkProxyPrimitiveSettings::getInputStreamNetworkDispatcherPrimitiveSupervisorClassName(
          road.status));
  // A proxy that disagrees with its dispatcher on the width of a sample.
  const std::uint32_t falseProxy = road.addNetworkRelay(
      kernelProxy, 2,
      tNetworkProxyPrimitiveSettings::getInputStreamNetworkProxyPrimitiveSupervisorClassName(road.status),
      tNetworkProxyPrimitiveSettings::getInputStreamNetworkDispatcherPrimitiveSupervisorClassName(
          road.status),
      1);
  const char* kStrategy = "nQWMSRL100::tInputStreamTransferStrategyPrimitiveSupervisor";
  const std::uint32_t remoteReader = road.addStrategy(networkProxy, 2, kStrategy);
  const std::uint32_t localReader = road.addStrategy(local, 2, kStrategy);
  road.reserve();
  ASSERT_EQ(road.status.code, 0) << road.status.getFile() << ":" << road.status.getLine();

  // The refusal is expected, so it is kept out of the road's status and out of the status of the
  // reads that follow.
  tStatus2 refused;
  auto* falseStream =
      nQWOBK100::classCast<iInputStreamPrimitiveSupervisor>(
          road.runtime->getSupervisor(road.environment(kUserMode, false), falseProxy, refused))
          ->getInputStream(refused);
  // Room for four samples at either width: 4 bytes at the proxy's one byte each, 8 at the
  // dispatcher's two.
  std::uint8_t bytes[8] = {};
  EXPECT_EQ(falseStream->read(4, 1000, bytes, nullptr, nullptr, refused), 0u);
  EXPECT_EQ(refused.code, -50150);

  // The far server serves on.
  tStatus2 status;
  const std::vector<std::uint16_t> far = readUnbuffered(road, remoteReader, 600, status);
  const std::vector<std::uint16_t> near = readUnbuffered(road, localReader, 600, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  ASSERT_EQ(far.size(), 600u);
  // Both streams were built from the same settings, so any sample lost, repeated or altered on the
  // way through the two proxies would show as a difference.
  EXPECT_EQ(far, near);
  EXPECT_NE(far.front(), far[150]);  // a waveform, not a constant

  // What the far stream posts when it stops reaches this runtime's queue.
  road.runtime->prepareStart(status);
  road.runtime->execute({farStream, 3}, nullptr, nullptr, status);
  ASSERT_EQ(status.code, 0);
  nQWOBK100::tLongStatus code = 0;
  auto* queue = nQWOBK100::classCast<nQWHXT110::iSoftwareActionStreamReadable>(
      road.runtime->queryInterface(nQWHXT110::iSoftwareActionStreamReadable::staticGetClass(code), status));
  ASSERT_NE(queue, nullptr);
  tStatus2 waiting;
  // The action has to cross from the far host, so a read straight after the request could come
  // before it. The wait has its own status, apart from the one checked above.
  queue->wait(60'000, waiting);
  nQWHXT110::tSoftwareAction action;
  EXPECT_EQ(queue->read(action, waiting), 1u);
  EXPECT_EQ(action.getEventType(), 10001u);
}

/// A buffered input on the far host (user-mode stream, kernel buffer and paced producer of one 4-byte
/// channel) read here through the buffered network relay by a transfer strategy of this host.
struct tFarBufferedInput {
  // Only fills the change list: the caller must reserve the road before start(). Errors gather in
  // the road's status, which the test checks after reserving.
  explicit tFarBufferedInput(tSpanningRoad& road) : road(road) {
    tStatus2& status = road.status;
    tBufferInputStreamUserModeSettings stream;
    tBufferInputStreamKernelModeSettings kernel;
    tSimulatedSampleProducerPrimitiveSettings producer;
    // All three IDs are needed before any settings are filled, since the stream and the producer
    // both refer to the kernel buffer by its ID.
    streamID = road.allocate(kUserMode, true);
    kernelID = road.allocate(kKernelMode, true);
    producerID = road.allocate(kKernelMode, true);
    stream.setRuntimePrimitiveID(streamID, status.code);
    stream.setKernelPrimitiveID(kernelID, status);
    // 1024 aggregates of 4 bytes make 4096 bytes, about one second of samples at the rate set
    // below.
    stream.setMainBufferSizeInSampleAggregates(1024, status);
    stream.setSampleAggregateSizeInBytes(4, status);
    stream.setIsContinuous(1, status);
    stream.setSampleAggregatesPerSecond(1000, status);
    // The kernel buffer's settings must carry the same name, as they do further down.
    stream.setBufferUpdaterDispatcherName("far buffer updater", status);
    road.add(stream, stream.getSupervisorClassName(status), kUserMode, true);
    kernel.setRuntimePrimitiveID(kernelID, status.code);
    kernel.setBufferUpdaterDispatcherName("far buffer updater", status);
    road.add(kernel, tBufferInputStreamKernelModeSettings::kSupervisorClassName, kKernelMode, true);
    producer.setRuntimePrimitiveID(producerID, status.code);
    producer.setBufferWriteablePrimitiveID(kernelID, status);
    // Counted per 100 seconds: 100,000 / 100 = 1000 a second, the rate that the stream was given.
    // A change to one needs the same change to the other.
    producer.setSampleAggregatesPer100Seconds(100'000, status);
    producer.setIsContinuous(1, status);
    producer.setPerSampleRawDataWidthInBytes(4, status);
    producer.setPerChannelRawDataWidthInBytes(4, status);
    producer.setAIRawValueMinVtr({0}, status);
    producer.setAIRawValueMaxVtr({0x7FFFFFFF}, status);
    road.add(producer, producer.getSupervisorClassName(status), kKernelMode, true);
    const std::uint32_t proxy = road.addNetworkRelay(
        streamID, 4,
        tNetworkProxyPrimitiveSettings::getBufferInputStreamNetworkProxyPrimitiveSupervisorClassName(status),
        tNetworkProxyPrimitiveSettings::getBufferInputStreamNetworkDispatcherPrimitiveSupervisorClassName(
            status));
    transferID =
        road.addStrategy(proxy, 4, "nQWMSRL100::tBufferInputStreamTransferStrategyPrimitiveSupervisor");
  }

  // Fetches the two objects that read() uses, so it must come after the road's reserve and before
  // the first read.
  void start() {
    controller = road.answer<iBufferInputStreamTransferController>(transferID, kAnswerController);
    strategy = road.answer<iInputTransferStrategy>(transferID, kAnswerStrategy);
    road.runtime->prepareStart(road.status);
    road.runtime->execute({streamID, 1}, nullptr, nullptr, road.status);
    // The order runs from the reader back to the source, so the producer is the last to get this
    // request.
    for (std::uint32_t id : {transferID, streamID, producerID})
      road.runtime->execute({id, 2}, nullptr, nullptr, road.status);
  }

  // Appends only what arrived, also when the read fails. If 5000 are asked for and 50 come, 50 are
  // appended and the zeros left in the rest of the buffer are dropped, so successive reads into
  // one vector form an unbroken record.
  std::uint64_t read(std::uint64_t count, double seconds, std::vector<std::uint32_t>& into,
                     tStatus2& status) {
    // Keeps the caller's status for the outcome of the read alone.
    tStatus2 setting;
    controller->setTimeout(seconds, setting);
    std::vector<std::uint32_t> values(count);
    const std::uint64_t got = strategy->readUnscaled(count, values.data(), nullptr, status);
    into.insert(into.end(), values.begin(), values.begin() + static_cast<std::ptrdiff_t>(got));
    return got;
  }

  // Held by reference, so the road must outlive this object; the test declares it first.
  tSpanningRoad& road;
  std::uint32_t streamID = 0, kernelID = 0, producerID = 0, transferID = 0;
  // Both are null until start() and are not freed here. read() uses them unchecked, so the test
  // asserts on them beforehand.
  iBufferInputStreamTransferController* controller = nullptr;
  iInputTransferStrategy* strategy = nullptr;
};

TEST(RemoteRuntime, AFarBufferedReadDeliversTheProducedSamplesAndATimedOutOneItsSamplesAndTheFarError) {
  nTest::tRemoteHost host("runtimeHost");
  ASSERT_EQ(host.initializeCode, 0);
  tSpanningRoad road;
  tFarBufferedInput input(road);
  road.reserve();
  ASSERT_EQ(road.status.code, 0) << road.status.getFile() << ":" << road.status.getLine();
  input.start();
  ASSERT_EQ(road.status.code, 0) << road.status.getFile() << ":" << road.status.getLine();
  ASSERT_TRUE(input.strategy && input.controller);

  std::vector<std::uint32_t> got;
  tStatus2 first;
  input.read(300, 10.0, got, first);
  ASSERT_EQ(first.code, 0) << first.getFile() << ":" << first.getLine();
  EXPECT_EQ(got, testsupport::producedWordsFrom(0, 300));

  tStatus2 timedOut;
  // 5000 samples would take five seconds at 1000 a second and are more than the 1024 that the
  // buffer holds, so 0.05 seconds cannot be enough.
  const std::uint64_t returned = input.read(5000, 0.05, got, timedOut);
  EXPECT_EQ(timedOut.code, -200284);
  EXPECT_LT(returned, 5000u);
  // The far stream's error arrives whole: its own component and description, not a bare code.
  EXPECT_STRNE(timedOut.getComponent(), "qwzyslu proxy");
  EXPECT_NE(timedOut.getDescription(), nullptr);
  // Raised by the user-mode stream, which lives only on the far host.
  EXPECT_NE(std::string(timedOut.getFile()).find("usermode"), std::string::npos) << timedOut.getFile();
  tStatus2 after;
  input.read(5, 10.0, got, after);
  EXPECT_EQ(after.code, 0);
  // The vector holds all three reads. If the timed-out one brought 50, it has 300 + 50 + 5 = 355
  // words, which must count on from the first without a gap or a repeat; this shows that the short
  // read's samples were neither lost nor delivered twice.
  EXPECT_EQ(got, testsupport::producedWordsFrom(0, got.size()));
}

}  // namespace
