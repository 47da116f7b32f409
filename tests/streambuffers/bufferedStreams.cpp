#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <thread>
#include <vector>

#include "fixture.h"
#include "package/startUp.h"
#include "qwmsrl/transfer/tTransferStrategySupervisors.h"
#include "qwmsrl/usermode/tBufferStreamUserModeSupervisor.h"

namespace {

using namespace nQWMSRL100;
using streambuffers::tKernelStandIn;
using streambuffers::tTestRuntime;

constexpr std::uint32_t kSample = 4;
constexpr std::uint32_t kKernelID = 0;

class Environment : public testing::Environment {
 public:
  void SetUp() override { nQWKVRF100::startComponents(); }
};
const auto* environment = testing::AddGlobalTestEnvironment(new Environment);

/// Drives a supervisor through the runtime's phases by hand. The kernel link of this build has no
/// kernel component to load, so initialize's own status is dropped and the settings applied afresh.
template <class tSupervisor, class tSettings>
void deploy(tSupervisor& supervisor, const tSettings& settings, tTestRuntime& runtime) {
  tStatus2 ignored;
  supervisor.initialize(settings, runtime, ignored);
  tStatus2 status;
  supervisor.applySettings(settings, status);
  supervisor.link(runtime, status);
  supervisor.attach(status);
  supervisor.control(1, nullptr, nullptr, status);
  ASSERT_EQ(status.code, 0);
}

struct Input : testing::Test {
  void make(std::uint32_t bufferSamples, std::uint64_t total, bool overwrite = false) {
    kernel = std::make_unique<tKernelStandIn>(true, kSample);
    kernel->total = total;
    runtime.supervisors = {kernel.get()};
    tStatus2 status;
    settings.setKernelPrimitiveID(kKernelID, status);
    settings.setMainBufferSizeInSampleAggregates(bufferSamples, status);
    settings.setSampleAggregateSizeInBytes(kSample, status);
    settings.setIsContinuous(total == 0, status);
    settings.setTotalSampleAggregatesToAcquire(total, status);
    settings.setIsOverwritingInMainBufferAllowed(overwrite, status);
    settings.setSampleAggregatesPerSecond(1000.0, status);
    deploy(stream, settings, runtime);
  }
  void start() {
    tStatus2 status;
    stream.control(2, nullptr, nullptr, status);
    ASSERT_EQ(status.code, 0);
  }
  std::uint64_t read(std::uint64_t samples, std::uint32_t timeout, std::vector<std::uint32_t>& into,
                     tStatus2& status) {
    std::vector<std::uint32_t> block(samples);
    nQWZYSL100::tArrayWriter2<unsigned char> array(reinterpret_cast<unsigned char*>(block.data()),
                                                   samples * kSample);
    nQWZYSL100::tByteArraySink sink(array);
    const std::uint64_t got = stream.read(0, samples, 1, 0, timeout, sink, nullptr, status);
    into.insert(into.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
    return got;
  }
  void TearDown() override {
    tStatus2 status;
    stream.control(3, nullptr, nullptr, status);
    stream.detach(status);
    if (kernel) kernel->halt();
  }

  tTestRuntime runtime;
  std::unique_ptr<tKernelStandIn> kernel;
  tBufferInputStreamUserModeSettings settings;
  tBufferInputStreamUserModeSupervisor stream;
};

TEST_F(Input, ReadsUnevenCountsOverManyLapsWithoutGapOrRepeat) {
  make(64, 0);
  start();
  std::vector<std::uint32_t> got;
  const std::uint64_t counts[] = {7, 13, 1, 29, 64, 3, 50};
  for (std::size_t i = 0; got.size() < 3000; ++i) {
    tStatus2 status;
    read(counts[i % std::size(counts)], kNoTimeLimit, got, status);
    ASSERT_EQ(status.code, 0);
  }
  std::vector<std::uint32_t> expected(got.size());
  std::iota(expected.begin(), expected.end(), 0u);
  EXPECT_EQ(got, expected);
}

TEST_F(Input, ShortTimeoutReturnsWhatIsPresent) {
  make(64, 0);
  kernel->chunkSamples = 10;
  start();
  std::vector<std::uint32_t> got;
  tStatus2 status;
  read(10, kNoTimeLimit, got, status);
  kernel->paused = true;
  // Once the producer holds still, a read of more than is there times out with what it found.
  tStatus2 shortStatus;
  std::this_thread::yield();
  const std::uint64_t present = stream.getAvailableSamples(nullptr, 1, 0, status);
  const std::uint64_t returned = read(present + 40, 5, got, shortStatus);
  EXPECT_EQ(shortStatus.code, -200284);
  EXPECT_GE(returned, present);
  EXPECT_LT(returned, present + 40);
  std::vector<std::uint32_t> expected(got.size());
  std::iota(expected.begin(), expected.end(), 0u);
  EXPECT_EQ(got, expected);
  kernel->paused = false;
}

TEST_F(Input, LaggingReaderLosesSamples) {
  make(32, 0, true);
  start();
  // The producer does not wait for the reader: let it run two buffers ahead.
  tStatus2 position;
  while (stream.getCurrentPosition(0, position) < 200) std::this_thread::yield();
  // Held still, so that the samples overwritten are not overwritten again while they are read.
  kernel->paused = true;
  while (!kernel->idle) std::this_thread::yield();
  std::vector<std::uint32_t> got;
  tStatus2 status;
  read(8, kNoTimeLimit, got, status);
  EXPECT_EQ(status.code, -200279);
}

// A reader that keeps falling behind a producer that never waits: every sample it is handed is the one
// of its place, whole, and a lapped read hands on none of a later pass. After each overrun, one read
// from the most recent sample puts the reader back on the stream.
TEST_F(Input, ALappedReaderIsHandedOnlyWholeSamplesOfTheirPlace) {
  make(32, 0, true);
  kernel->chunkSamples = 5;
  start();
  std::uint64_t overruns = 0, delivered = 0;
  // On a loaded machine the reader may be lapped for a long run of reads: it goes on until it has seen both
  // a delivery and an overrun, within a bound.
  for (int round = 0; round < 3000 || ((overruns == 0 || delivered == 0) && round < 300000); ++round) {
    tStatus2 at;
    const std::uint64_t from = stream.getSamplePosition(0, 1, 0, at);
    // Now and then the reader is a whole lap behind for certain, whatever the speed of either side.
    if (round % 100 == 0) {
      tStatus2 ahead;
      while (stream.getCurrentPosition(0, ahead) < from + 2 * 32 && ahead.code == 0)
        std::this_thread::yield();
    }
    std::vector<std::uint32_t> got;
    tStatus2 status;
    read(16, kNoTimeLimit, got, status);
    ASSERT_TRUE(status.code == 0 || status.code == -200279) << status.code;
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], from + i) << "round " << round;
    delivered += got.size();
    if (status.code == 0) continue;
    ++overruns;
    std::vector<std::uint32_t> latest(4);
    nQWZYSL100::tArrayWriter2<unsigned char> array(reinterpret_cast<unsigned char*>(latest.data()),
                                                   4 * kSample);
    nQWZYSL100::tByteArraySink sink(array);
    tStatus2 recovering;
    const std::uint64_t count = stream.read(0, 4, 4, -4, kNoTimeLimit, sink, nullptr, recovering);
    ASSERT_TRUE(recovering.code == 0 || recovering.code == -200279) << recovering.code;
    tStatus2 after;
    const std::uint64_t end = stream.getSamplePosition(0, 1, 0, after);
    for (std::uint64_t i = 0; i < count; ++i) ASSERT_EQ(latest[i], end - count + i) << "round " << round;
  }
  EXPECT_GT(overruns, 0u);
  EXPECT_GT(delivered, 0u);
}

TEST_F(Input, ReadPastFiniteEnd) {
  make(64, 100);
  start();
  std::vector<std::uint32_t> got;
  tStatus2 first;
  EXPECT_EQ(read(60, kNoTimeLimit, got, first), 60u);
  EXPECT_EQ(first.code, 0);
  tStatus2 past;
  EXPECT_EQ(read(60, kNoTimeLimit, got, past), 40u);
  EXPECT_EQ(past.code, -200278);
  std::vector<std::uint32_t> expected(100);
  std::iota(expected.begin(), expected.end(), 0u);
  EXPECT_EQ(got, expected);
}

TEST_F(Input, BufferOfMoreThanFourGigabytesIsRefused) {
  tBufferInputStreamUserModeSettings big;
  tStatus2 status;
  big.setSampleAggregateSizeInBytes(3, status);
  big.setMainBufferSizeInSampleAggregates(1431655765, status);  // exactly 4294967295 bytes
  tBufferInputStreamUserModeSupervisor fits;
  fits.applySettings(big, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(fits.getBufferSizeInBytes(), 4294967295u);
  big.setSampleAggregateSizeInBytes(4, status);
  tBufferInputStreamUserModeSupervisor refused;
  refused.applySettings(big, status);
  EXPECT_EQ(status.code, -50352);
}

TEST_F(Input, WithoutBlocksReadsReportTheAbortedRuntime) {
  tBufferInputStreamUserModeSupervisor unattached;
  std::vector<std::uint32_t> block(4);
  nQWZYSL100::tArrayWriter2<unsigned char> array(reinterpret_cast<unsigned char*>(block.data()), 16);
  nQWZYSL100::tByteArraySink sink(array);
  tStatus2 status;
  EXPECT_EQ(unattached.read(0, 4, 1, 0, 0, sink, nullptr, status), 0u);
  EXPECT_EQ(status.code, -88709);
  tStatus2 aborted;
  unattached.abort(aborted);
  EXPECT_EQ(aborted.code, 0);
}

struct Output : testing::Test {
  void make(std::uint32_t bufferSamples) {
    kernel = std::make_unique<tKernelStandIn>(false, kSample);
    runtime.supervisors = {kernel.get()};
    tStatus2 status;
    settings.setKernelPrimitiveID(kKernelID, status);
    settings.setMainBufferSizeInSampleAggregates(bufferSamples, status);
    settings.setSampleAggregateSizeInBytes(kSample, status);
    settings.setIsContinuous(1, status);
    deploy(stream, settings, runtime);
  }
  std::uint64_t write(std::uint32_t first, std::uint64_t samples, tStatus2& status) {
    std::vector<std::uint32_t> block(samples);
    std::iota(block.begin(), block.end(), first);
    nQWZYSL100::tArrayReader2<unsigned char> array(reinterpret_cast<unsigned char*>(block.data()),
                                                   samples * kSample);
    nQWZYSL100::tByteArraySource source(array);
    return stream.write(0, samples, 0, 0, kNoTimeLimit, source, status);
  }
  void control(std::uint32_t code) {
    tStatus2 status;
    stream.control(code, nullptr, nullptr, status);
    ASSERT_EQ(status.code, 0);
  }
  std::vector<std::uint32_t> drainedValues() {
    std::vector<std::uint32_t> values(kernel->drained.size() / kSample);
    std::memcpy(values.data(), kernel->drained.data(), values.size() * kSample);
    return values;
  }
  void TearDown() override {
    if (kernel) kernel->halt();
    tStatus2 status;
    stream.detach(status);
  }

  tTestRuntime runtime;
  std::unique_ptr<tKernelStandIn> kernel;
  tBufferOutputStreamUserModeSettings settings;
  tBufferOutputStreamUserModeSupervisor stream;
};

TEST_F(Output, PrefilledStartedAndRefilledInOrderAlsoAfterRestart) {
  make(64);
  for (int run = 0; run < 2; ++run) {
    tStatus2 status;
    EXPECT_EQ(write(0, 64, status), 64u);
    ASSERT_EQ(status.code, 0);
    control(2);
    kernel->drained.clear();
    kernel->drainedBytes = 0;
    kernel->run(0);
    for (std::uint32_t next = 64; next < 1000; next += 24) {
      EXPECT_EQ(write(next, 24, status), 24u);
      ASSERT_EQ(status.code, 0);
    }
    while (kernel->drainedBytes < 1000u * kSample) std::this_thread::yield();
    control(3);
    kernel->halt();
    std::vector<std::uint32_t> expected(1000);
    std::iota(expected.begin(), expected.end(), 0u);
    auto values = drainedValues();
    values.resize(std::min<std::size_t>(values.size(), 1000));
    EXPECT_EQ(values, expected) << "run " << run;
    // The next run prefetches from the first sample again.
    kernel->readBlock.reset();
  }
}

TEST_F(Output, UnderrunIsReported) {
  make(32);
  tStatus2 status;
  write(0, 32, status);
  control(2);
  kernel->closeOnUnderrun = true;
  kernel->run(0);
  // The consumer catches up with the unwritten data and closes its side with the underrun.
  while (kernel->readBlock.readSlot().code == 0) std::this_thread::yield();
  kernel->halt();
  tStatus2 late;
  write(32, 8, late);
  EXPECT_EQ(late.code, -200289);
}

TEST_F(Output, StartBeforeAnyWriteIsRefused) {
  make(16);
  tStatus2 status;
  stream.control(2, nullptr, nullptr, status);
  EXPECT_EQ(status.code, -200462);
}

}  // namespace
