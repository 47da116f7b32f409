#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "logReader.h"
#include "qwdynlib/vdsf/vdsfBinding.h"
#include "qwmsel/logging/tVdsfWriter.h"
#include "qwmsrl/logging/loggingScalingStrategies.h"
#include "qwsmcu/core/tScalerFactory.h"
#include "support/home.h"

namespace {

namespace fs = std::filesystem;
using namespace nQWMSRL100;
using nQWSDX100::tStatus2;

constexpr std::uint32_t kChannels = 2;
constexpr std::uint32_t kWidth = 4 * kChannels;
constexpr std::uint32_t kWriteSize = 100;
constexpr tSSTimeAbsolute kStart{0, 50};
constexpr tSSTimeAbsolute kPeriod{1ull << 56, 0};  // 2^-8 s

tSSTimeAbsolute timeOf(std::uint64_t sample) {
  tSSTimeAbsolute t = kStart;
  for (std::uint64_t i = 0; i < sample; ++i) t = t + kPeriod;
  return t;
}

/// What the caller's attributes heard of a read.
struct tHeard final : iStreamAttributes {
  void setT0(const tSSTimeAbsolute& value, tStatus2&) override { t0 = value, heard = true; }
  void setDT(const tSSTimeValue& value, tStatus2&) override { dT = value; }
  tSSTimeAbsolute t0{};
  tSSTimeValue dT{};
  bool heard = false;
};

/// A logging scaling strategy over a real writer, set up as the logging primitive does, and reads of
/// samples whose channel c of sample k is k × 16 + c. A stream reports t0 before its blocks reach the
/// strategy (unbuffered) or after them (buffered).
template <class tStrategy>
struct tStrategyLog {
  enum class tTimes { beforeBlocks, afterBlocks };

  explicit tStrategyLog(const fs::path& file) : path(file) {
    nQWKVRF100::buildVdsfLibraryPath(nQWKVRF100::vdsfLibraryPath(), nQWKVRF100::kOsKindDesktop);
    for (std::uint32_t c = 0; c < kChannels; ++c) {
      records[c].type = nQWMSEL200::kRecordAnalog;
      records[c].channelName = "ai" + std::to_string(c);
      scalers.emplace_back(
          tScalerFactory::createInputFormatChangingScaler(kDataTypeU32, 0, 4 * c, 32, status), status);
      addresses.push_back(reinterpret_cast<std::uintptr_t>(&records[c]));
    }
    writer =
        std::make_unique<nQWMSEL200::tVdsfWriter>(widths, scalers, addresses, operation, group, 1, status);
    strategy.setWriters(writer.get(), writer.get());
    strategy.setTiming(&timing);
    strategy.setScalerVtr(scalers, status);
    strategy.setWriteSize(kWriteSize);
    strategy.setSectorSize(512);
    strategy.setChunkAligned(0);
    strategy.allocateBlocks(widths, status);
    strategy.setFileSpanning(path.u16string(), 0, status);
    writer->open(path.u16string(), status);
    writer->open(path.u16string(), status);
    writer->writeChannelLayout(0, 1, 0, 1, status);
  }

  /// One read of `count` samples from sample `first`, in one block.
  void read(std::uint64_t first, std::uint32_t count, tTimes times) {
    std::vector<std::uint32_t> values(count * kChannels);
    for (std::uint32_t k = 0; k < count; ++k)
      for (std::uint32_t c = 0; c < kChannels; ++c)
        values[k * kChannels + c] = std::uint32_t((first + k) * 16 + c);
    delivered.resize(values.size());
    if (auto* reading = dynamic_cast<tLoggingWhenReadingScalingStrategy*>(&strategy))
      reading->setCallerArray(reinterpret_cast<std::uint8_t*>(delivered.data()));
    auto report = [&] {
      timing.setT0(timeOf(first), status);
      timing.setDT(kPeriod, status);
    };
    if (times == tTimes::beforeBlocks) report();
    std::vector<std::uint8_t*> pointers{reinterpret_cast<std::uint8_t*>(values.data())};
    strategy.scale(count, 0, count, pointers, widths, status);
    if (times == tTimes::afterBlocks) report();
  }

  void close() {
    strategy.flushPending(status);
    strategy.writeCurrentFileTiming(status);
    writer->close(status);
    writer->close(status);
  }

  fs::path path;
  std::vector<std::uint32_t> widths{kWidth};
  nQWMSEL200::tChannelAttributes records[kChannels];
  std::vector<tScaler> scalers;
  std::vector<std::uint64_t> addresses;
  std::uint32_t operation = 15847;
  std::u16string group = u"Task";
  tStatus2 status;
  std::unique_ptr<nQWMSEL200::tVdsfWriter> writer;
  tTimingInformation timing;
  tStrategy strategy;
  std::vector<std::uint32_t> delivered;
};

/// The sample numbers that channel ai0 of `group` holds, through the file's own scales.
std::vector<std::uint32_t> samplesOf(const nLogTest::tLogFile& log, const std::string& group) {
  std::vector<std::uint32_t> numbers;
  for (double value : nLogTest::scaledValues(log, group, "ai0")) numbers.push_back(std::uint32_t(value) / 16);
  return numbers;
}

std::vector<std::uint32_t> range(std::uint32_t first, std::uint32_t count) {
  std::vector<std::uint32_t> numbers(count);
  for (std::uint32_t i = 0; i < count; ++i) numbers[i] = first + i;
  return numbers;
}

tSSTimeAbsolute startOf(const nLogTest::tLogFile& log, const std::string& group) {
  const auto* time = nLogTest::property<nVDSF::tVdsTime>(log.groups.at(group).channels.at("ai0").properties,
                                                         "wf_start_time");
  return time ? tSSTimeAbsolute{time->fraction, time->seconds} : tSSTimeAbsolute{};
}

TEST(LoggingStrategies, LogAndReadDropsPausedReadsAndResumesWithTheNextReadsTiming) {
  using tLog = tStrategyLog<tLoggingWhenReadingScalingStrategy>;
  for (tLog::tTimes times : {tLog::tTimes::beforeBlocks, tLog::tTimes::afterBlocks}) {
    const bool after = times == tLog::tTimes::afterBlocks;
    tLog log(nTest::home() / (after ? "after.tdms" : "before.tdms"));
    log.read(0, 100, times);
    log.strategy.pause(log.status);
    log.read(100, 100, times);
    EXPECT_EQ(log.delivered[0], 100u * 16) << "a paused read still reaches the caller";
    log.strategy.resume(log.status);
    tHeard heard;
    log.timing.setInner(&heard);
    log.read(200, 100, times);
    log.timing.setInner(nullptr);
    EXPECT_TRUE(heard.heard) << "the resumed read's caller hears its t0, " << after;
    EXPECT_EQ(heard.t0, timeOf(200)) << after;
    EXPECT_EQ(heard.dT, kPeriod) << after;
    log.read(300, 100, times);
    log.close();
    ASSERT_EQ(log.status.code, 0) << after;

    // The resumed samples are described anew, with their own start time.
    nLogTest::tLogFile file = nLogTest::readLogFile(log.path);
    ASSERT_EQ(file.groupNames(), (std::vector<std::string>{"Task", "Task #1"})) << after;
    EXPECT_EQ(samplesOf(file, "Task"), range(0, 100)) << after;
    EXPECT_EQ(samplesOf(file, "Task #1"), range(200, 200)) << after;
    EXPECT_EQ(startOf(file, "Task"), timeOf(0)) << after;
    EXPECT_EQ(startOf(file, "Task #1"), timeOf(200)) << after;
  }
}

TEST(LoggingStrategies, LogOnlyPausesAtTheNextReadAndDropsWhatIsReadMeanwhile) {
  using tLog = tStrategyLog<tLoggingOnlyScalingStrategy>;
  tLog log(nTest::home() / "paused.tdms");
  log.read(0, 100, tLog::tTimes::afterBlocks);
  log.strategy.pause(log.status);
  EXPECT_EQ(log.strategy.isPaused(), 0u) << "a pause waits for the next read";
  log.read(100, 100, tLog::tTimes::afterBlocks);
  EXPECT_EQ(log.strategy.isPaused(), 1u);
  log.read(200, 100, tLog::tTimes::afterBlocks);
  log.strategy.resume(log.status);
  log.read(300, 100, tLog::tTimes::afterBlocks);
  EXPECT_EQ(log.strategy.isPaused(), 0u);
  log.read(400, 50, tLog::tTimes::afterBlocks);
  log.close();
  ASSERT_EQ(log.status.code, 0);

  nLogTest::tLogFile file = nLogTest::readLogFile(log.path);
  ASSERT_EQ(file.groupNames(), (std::vector<std::string>{"Task", "Task #1"}));
  EXPECT_EQ(samplesOf(file, "Task"), range(0, 100));
  EXPECT_EQ(samplesOf(file, "Task #1"), range(300, 150));
  EXPECT_EQ(startOf(file, "Task"), timeOf(0));
  EXPECT_EQ(startOf(file, "Task #1"), timeOf(300));
}

}  // namespace
