/*
 * Runs finite reads and writes over simulated 16-bit streams and checks that the path through a
 * kernel proxy behaves like the direct user-mode one. The fixture's constructor builds the whole
 * graph from the bottom up, streams, then dispatcher and proxy pairs, then transfer strategies,
 * and reserves it once. The tests then work only with strategy IDs, asking each for its interfaces
 * by control code and moving samples through them. Each test builds its own fixture, so IDs and
 * the road's status are not shared between tests.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "qwmsrl/compression/transferSettings.h"
#include "qwmsrl/proxies/streamProxies.h"
#include "qwmsrl/simulated/simulatedSettings.h"
#include "road.h"

namespace {

using namespace streamroads;
using nQWMSRL100::tUserKernelProxyPrimitiveSettings;

// The 8-byte answer is taken as the address of a tObject, and classCast finds the T from there.
// Casting the number straight to T* would skip any offset between the two.
template <class T>
T* faceOf(tRoad& road, std::uint32_t id, std::uint32_t code) {
  auto* object = reinterpret_cast<nQWOBK100::tObject*>(static_cast<std::uintptr_t>(road.answer(id, code)));
  return nQWOBK100::classCast<T>(object);
}

/// Simulated 16-bit streams in both environments; the kernel ones reached through dispatcher and proxy.
/// Each reader and writer is a transfer strategy over its streams.
struct tUnbufferedRoads {
  tUnbufferedRoads() {
    // One settings object serves all four streams, which is why direct and proxied samples can be
    // compared for equality. The raw range is that of 12 bits, 0 to 4095, carried in 2 bytes.
    nQWMSRL100::tSimulatedStreamPrimitiveSettings sine;
    sine._perSampleRawDataWidthInBytes = 2;
    sine._perChannelRawDataWidthInBytes = 2;
    sine._adcResolutionInBits = 12;
    sine._rawMaximum = {4095.0};
    sine._rawMinimum = {0.0};
    tStatus2& status = road.status;
    const std::uint32_t kernelIn = road.allocate(kKernelMode), kernelOut = road.allocate(kKernelMode);
    const std::uint32_t directIn = road.allocate(kUserMode), directOut = road.allocate(kUserMode);
    road.add(kernelIn, sine, "nQWMSRL100::tSimulatedInputStreamPrimitiveSupervisor", kKernelMode);
    road.add(kernelOut, sine, "nQWMSRL100::tSimulatedOutputStreamPrimitiveSupervisor", kKernelMode);
    road.add(directIn, sine, "nQWMSRL100::tSimulatedInputStreamPrimitiveSupervisor", kUserMode);
    road.add(directOut, sine, "nQWMSRL100::tSimulatedOutputStreamPrimitiveSupervisor", kUserMode);

    using tNames = tUserKernelProxyPrimitiveSettings;
    // proxyID is a reference, so the loop below sets inProxy and outProxy through it although the
    // array is const.
    const struct {
      std::uint32_t stream;
      const char* name;
      const std::string& dispatcher;
      const std::string& proxy;
      std::uint32_t& proxyID;
    } proxied[] = {
        {kernelIn, "simulated input", tNames::getInputStreamDispatcherPrimitiveSupervisorClassName(status),
         tNames::getInputStreamProxyPrimitiveSupervisorClassName(status), inProxy},
        {kernelOut, "simulated output", tNames::getOutputStreamDispatcherPrimitiveSupervisorClassName(status),
         tNames::getOutputStreamProxyPrimitiveSupervisorClassName(status), outProxy}};
    for (const auto& [stream, name, dispatcher, proxy, proxyID] : proxied) {
      const std::uint32_t dispatcherID = road.allocate(kKernelMode);
      proxyID = road.allocate(kUserMode);
      tUserKernelProxyPrimitiveSettings serving(dispatcherID, stream, name, status);
      tUserKernelProxyPrimitiveSettings calling(proxyID, stream, name, status);
      road.add(dispatcherID, serving, dispatcher, kKernelMode);
      road.add(proxyID, calling, proxy, kUserMode);
    }

    // The stream lists copy the ID values at this point, so this table must come after the loop
    // that sets inProxy and outProxy; earlier it would copy their initial 0.
    const struct {
      std::vector<std::uint32_t> streams;
      const char* supervisor;
      std::uint32_t& id;
    } strategies[] = {
        {{inProxy}, "nQWMSRL100::tInputStreamTransferStrategyPrimitiveSupervisor", proxiedReader},
        {{directIn}, "nQWMSRL100::tInputStreamTransferStrategyPrimitiveSupervisor", directReader},
        {{inProxy, directIn}, "nQWMSRL100::tInputStreamTransferStrategyPrimitiveSupervisor", bothReader},
        {{outProxy}, "nQWMSRL100::tOutputStreamTransferStrategyPrimitiveSupervisor", proxiedWriter},
        {{directOut}, "nQWMSRL100::tOutputStreamTransferStrategyPrimitiveSupervisor", directWriter},
    };
    for (const auto& [streams, supervisor, id] : strategies) {
      nQWMSRL100::tTransferStrategyPrimitiveSettings transfer;
      transfer._streamPrimitiveIDs = streams;
      // One width per listed stream: bothReader, with two streams, gets {2, 2}.
      transfer._bytesPerSample.assign(streams.size(), 2);
      id = road.allocate(kUserMode);
      road.add(id, transfer, supervisor, kUserMode);
    }
    road.reserve();
  }

  // `samples` counts per stream, and so does the strategy's return value, hence the factor on both
  // sizes: 300 samples from two streams give 600 values. A short read shrinks the result, so
  // callers check its size.
  std::vector<std::uint16_t> read(std::uint32_t reader, std::uint64_t samples, std::size_t streams,
                                  tStatus2& status) {
    auto* strategy = faceOf<nQWMSRL100::iInputTransferStrategy>(road, reader, 257);
    faceOf<nQWMSRL100::iTransferController>(road, reader, 256)->setTimeout(kNoLimit, status);
    std::vector<std::uint16_t> values(samples * streams);
    values.resize(strategy->readUnscaled(samples, values.data(), nullptr, status) * streams);
    return values;
  }

  tRoad road;
  std::uint32_t inProxy = 0, outProxy = 0;
  std::uint32_t proxiedReader = 0, directReader = 0, bothReader = 0, proxiedWriter = 0, directWriter = 0;
};

TEST(UnbufferedRoads, ReadTheSameSamplesDirectlyAndThroughTheKernelProxy) {
  tUnbufferedRoads roads;
  ASSERT_EQ(roads.road.status.code, 0);
  tStatus2 status;
  const std::vector<std::uint16_t> proxied = roads.read(roads.proxiedReader, 600, 1, status);
  const std::vector<std::uint16_t> direct = roads.read(roads.directReader, 600, 1, status);
  ASSERT_EQ(status.code, 0);
  // Stops the test on a short read, before front() and index 150 are used.
  ASSERT_EQ(proxied.size(), 600u);
  EXPECT_EQ(proxied, direct);
  EXPECT_NE(proxied.front(), proxied[150]);  // a waveform, not a constant

  // One strategy over both streams: two blocks, one per stream, alike.
  const std::vector<std::uint16_t> both = roads.read(roads.bothReader, 300, 2, status);
  // The comparison below reads 300 values from each half, so it needs all 600 present.
  ASSERT_EQ(both.size(), 600u);
  EXPECT_TRUE(std::equal(both.begin(), both.begin() + 300, both.begin() + 300));
  EXPECT_EQ(status.code, 0);
}

TEST(UnbufferedRoads, WriteDirectlyAndThroughTheKernelProxy) {
  tUnbufferedRoads roads;
  std::vector<std::uint16_t> values(600);
  // The largest value is 599 * 7 = 4193, which fits in 16 bits, so the cast loses nothing.
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::uint16_t>(i * 7);
  for (std::uint32_t writer : {roads.proxiedWriter, roads.directWriter}) {
    auto* strategy = faceOf<nQWMSRL100::iOutputTransferStrategy>(roads.road, writer, 257);
    auto* controller = faceOf<nQWMSRL100::iOutputStreamTransferController>(roads.road, writer, 256);
    tStatus2 status;
    controller->setTimeout(kNoLimit, status);
    EXPECT_EQ(strategy->writeUnscaled(600, values.data(), status), 600u);
    // The count belongs to this writer's own strategy: the second pass expects 600 again, not
    // 1200.
    EXPECT_EQ(controller->getTotalSamplesTransferred(status), 600u);
    EXPECT_EQ(status.code, 0);
  }
}

}  // namespace
