#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "fixture.h"
#include "qwkpwu/controlParameterBlock.h"
#include "qwmsrl/transfer/tTransferStrategySupervisors.h"

namespace {

using namespace nQWMSRL100;
using streambuffers::tTestRuntime;

/// An unbuffered stream of bytes `first`, `first + 1`, … that delivers at most `limit` samples a call and
/// records what it is written.
class tCountingStream final : public iInputStreamPrimitiveSupervisor,
                              public iOutputStreamPrimitiveSupervisor,
                              public iInputStream,
                              public iOutputStream,
                              public nQWHXT100::tPrimitiveSupervisorBase {
  QW_CLASS(tCountingStream, iInputStreamPrimitiveSupervisor, iOutputStreamPrimitiveSupervisor, iInputStream,
           iOutputStream)

 public:
  tCountingStream(std::uint32_t width, std::uint8_t first, std::uint32_t limit)
      : _width(width), _first(first), _limit(limit) {}
  iInputStream* getInputStream(tStatus2&) override { return this; }
  iOutputStream* getOutputStream(tStatus2&) override { return this; }
  std::uint32_t read(std::uint32_t samples, std::uint32_t, void* destination, const void*, iStreamAttributes*,
                     tStatus2&) override {
    const std::uint32_t n = std::min(samples, _limit);
    auto* bytes = static_cast<std::uint8_t*>(destination);
    for (std::uint32_t i = 0; i < n * _width; ++i) bytes[i] = static_cast<std::uint8_t>(_first + i);
    return n;
  }
  std::uint32_t write(std::uint32_t samples, std::uint32_t, const void* source, const void*,
                      tStatus2&) override {
    const std::uint32_t n = std::min(samples, _limit);
    const auto* bytes = static_cast<const std::uint8_t*>(source);
    written.assign(bytes, bytes + n * _width);
    return n;
  }
  std::uint32_t getAvailableSamples(tStatus2&) override { return _limit; }

  std::vector<std::uint8_t> written;

 private:
  std::uint32_t _width;
  std::uint8_t _first;
  std::uint32_t _limit;
};

}  // namespace

QW_DEFINE_CLASS(tCountingStream);

namespace {

template <class tSupervisor>
struct Deployed {
  Deployed(std::vector<tCountingStream*> streams, std::vector<std::uint32_t> widths) {
    tStatus2 status;
    for (auto* stream : streams) {
      settings._streamPrimitiveIDs.push_back(static_cast<std::uint32_t>(runtime.supervisors.size()));
      runtime.supervisors.push_back(stream);
    }
    settings._bytesPerSample = widths;
    supervisor.initialize(settings, runtime, status);
    supervisor.link(runtime, status);
    supervisor.connect(status);
    EXPECT_EQ(status.code, 0);
  }
  template <class tFace>
  tFace* face(std::uint32_t code) {
    tStatus2 status;
    nQWHXT100::tFixedSizeControlParameterBlock reply(8, status);
    supervisor.control(code, nullptr, &reply, status);
    return reinterpret_cast<tFace*>(static_cast<std::uintptr_t>(reply.readU64(status)));
  }

  tTestRuntime runtime;
  tTransferStrategyPrimitiveSettings settings;
  tSupervisor supervisor;
};

TEST(UnbufferedTransfer, ShortMultiStreamReadLeavesEveryBlockAtTheReturnedCount) {
  tCountingStream a(4, 0, 100), b(2, 100, 80);
  Deployed<tInputStreamTransferStrategyPrimitiveSupervisor> deployed({&a, &b}, {4, 2});
  auto* strategy = deployed.face<iInputTransferStrategy>(257);
  std::vector<std::uint8_t> array(100 * 6, 0xEE);
  tStatus2 status;
  EXPECT_EQ(strategy->readUnscaled(100, array.data(), nullptr, status), 80u);
  EXPECT_EQ(status.code, 0);
  // Stream 0's 80 samples, then stream 1's right behind them.
  for (std::size_t i = 0; i < 320; ++i) EXPECT_EQ(array[i], std::uint8_t(i)) << i;
  for (std::size_t i = 0; i < 160; ++i) EXPECT_EQ(array[320 + i], std::uint8_t(100 + i)) << i;
}

TEST(UnbufferedTransfer, ShortMultiStreamWriteGivesEachStreamItsOwnBlock) {
  tCountingStream a(2, 0, 30), b(4, 0, 50);
  Deployed<tOutputStreamTransferStrategyPrimitiveSupervisor> deployed({&a, &b}, {2, 4});
  auto* strategy = deployed.face<iOutputTransferStrategy>(257);
  std::vector<std::uint8_t> array(50 * 6);
  std::iota(array.begin(), array.end(), std::uint8_t{0});
  tStatus2 status;
  EXPECT_EQ(strategy->writeUnscaled(50, array.data(), status), 30u);
  ASSERT_EQ(b.written.size(), 30u * 4);
  // Stream 1's block starts after stream 0's 50 requested samples, not after the 30 it took.
  EXPECT_EQ(b.written[0], array[100]);
}

TEST(UnbufferedTransfer, RefusedUseReportsIt) {
  tCountingStream a(4, 0, 10);
  Deployed<tInputStreamTransferStrategyPrimitiveSupervisor> deployed({&a}, {4});
  deployed.runtime.open = false;
  auto* strategy = deployed.face<iInputTransferStrategy>(257);
  std::vector<std::uint8_t> array(40);
  tStatus2 status;
  EXPECT_EQ(strategy->readUnscaled(10, array.data(), nullptr, status), 0u);
  EXPECT_EQ(status.code, -88702);
  EXPECT_EQ(deployed.runtime.uses, 0);
}

TEST(TransferSupervisor, KeepsOrReplacesItsStrategyByTheNumberOfStreams) {
  tTestRuntime runtime;
  tTransferStrategyPrimitiveSettings settings;
  tBufferInputStreamTransferStrategyPrimitiveSupervisor supervisor;
  tStatus2 status;
  settings._streamPrimitiveIDs = {0};
  supervisor.initialize(settings, runtime, status);
  auto* single = supervisor.getStrategy();
  EXPECT_FALSE(single->isMulti());
  supervisor.applySettings(settings, status);
  EXPECT_EQ(supervisor.getStrategy(), single);
  settings._streamPrimitiveIDs = {0, 1};
  supervisor.applySettings(settings, status);
  EXPECT_TRUE(supervisor.getStrategy()->isMulti());
  settings._streamPrimitiveIDs = {};
  auto* multi = supervisor.getStrategy();
  supervisor.applySettings(settings, status);
  EXPECT_EQ(supervisor.getStrategy(), multi);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
