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
#include "qwmsrl/logging/loggingTransferStrategies.h"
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

/// The data face of a real writer that notes where each raw block it hands on came from.
struct tRecordingDataWriter final : nQWMSEL200::iDataWriter {
  struct tFlush {
    const std::uint8_t* block;
    std::uint32_t bytes;
  };
  void open(const std::u16string& path, tStatus2& status) override { writer->open(path, status); }
  void close(tStatus2& status) override { writer->close(status); }
  bool isOpenInAnotherWriter(const std::u16string& path) const override {
    return writer->isOpenInAnotherWriter(path);
  }
  bool isKeptByAnotherWriter(const std::u16string& path) const override {
    return writer->isKeptByAnotherWriter(path);
  }
  void flushRawData(const std::uint8_t* const* blocks, const std::vector<std::uint32_t>& byteCounts,
                    std::uint64_t totalBytes, std::uint32_t flag, tStatus2& status) override {
    flushes.push_back({blocks[0], byteCounts[0]});
    writer->flushRawData(blocks, byteCounts, totalBytes, flag, status);
  }
  void initializeOverlappedIO(std::uint32_t slots, tStatus2& status) override {
    writer->initializeOverlappedIO(slots, status);
  }
  void waitForIOCompletion(tStatus2& status) override { writer->waitForIOCompletion(status); }
  std::uint64_t getDiskSectorSize(const std::u16string& path, tStatus2& status) override {
    return writer->getDiskSectorSize(path, status);
  }
  void reserveFileSize(std::uint64_t bytes, std::int32_t flag, tStatus2& status) override {
    writer->reserveFileSize(bytes, flag, status);
  }
  void writeTimeStamps(const std::vector<tSSTimeAbsolute>& times, tStatus2& status) override {
    writer->writeTimeStamps(times, status);
  }

  nQWMSEL200::tVdsfWriter* writer = nullptr;
  std::vector<tFlush> flushes;
};

/// A logging scaling strategy over a real writer, set up as the logging primitive does, and reads of
/// samples whose channel c of sample k is k × 16 + c. A stream reports t0 before its blocks reach the
/// strategy (unbuffered) or after them (buffered).
template <class tStrategy>
struct tStrategyLog {
  enum class tTimes { beforeBlocks, afterBlocks };

  /// `onDemand`: every read is stamped with its t0 in the files' "Time" channels.
  explicit tStrategyLog(const fs::path& file, std::uint64_t samplesPerFile = 0, std::uint32_t onDemand = 0)
      : path(file) {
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
    recorder.writer = writer.get();
    strategy.setWriters(writer.get(), &recorder);
    strategy.setTiming(&timing);
    strategy.setScalerVtr(scalers, status);
    strategy.setWriteSize(kWriteSize);
    strategy.setSectorSize(512);
    strategy.setChunkAligned(0);
    if (onDemand) strategy.setOnDemandFlag(onDemand, status);
    strategy.allocateBlocks(widths, status);
    strategy.setFileSpanning(path.u16string(), samplesPerFile, status);
    writer->open(path.u16string(), status);
    writer->open(path.u16string(), status);
    writer->writeChannelLayout(0, 1, onDemand, 1, status);
  }

  /// One read of `count` samples from sample `first`, in one block.
  void read(std::uint64_t first, std::uint32_t count, tTimes times) {
    read(first, std::vector<std::uint32_t>{count}, times);
  }

  /// One read from sample `first`, handed over in blocks of the sizes given.
  void read(std::uint64_t first, const std::vector<std::uint32_t>& blocks, tTimes times) {
    std::uint32_t count = 0;
    for (std::uint32_t size : blocks) count += size;
    values.assign(count * kChannels, 0);
    for (std::uint32_t k = 0; k < count; ++k)
      for (std::uint32_t c = 0; c < kChannels; ++c)
        values[k * kChannels + c] = std::uint32_t((first + k) * 16 + c);
    delivered.assign(values.size(), 0);
    if (auto* reading = dynamic_cast<tLoggingWhenReadingScalingStrategy*>(&strategy))
      reading->setCallerArray(reinterpret_cast<std::uint8_t*>(delivered.data()));
    auto report = [&] {
      timing.setT0(timeOf(first), status);
      timing.setDT(kPeriod, status);
    };
    if (times == tTimes::beforeBlocks) report();
    std::uint32_t at = 0;
    for (std::uint32_t size : blocks) {
      std::vector<std::uint8_t*> pointers{reinterpret_cast<std::uint8_t*>(values.data() + at * kChannels)};
      strategy.scale(count, at, size, pointers, widths, status);
      at += size;
    }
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
  tRecordingDataWriter recorder;
  tStrategy strategy;
  std::vector<std::uint32_t> values;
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
    tLog log(nTest::home() / (after ? "after.h5" : "before.h5"));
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
  tLog log(nTest::home() / "paused.h5");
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

/// The sample numbers of ai0 in every file of a spanned log, file after file, group after group.
std::vector<std::uint32_t> spannedSamples(const fs::path& first) {
  std::vector<std::uint32_t> numbers;
  fs::path file = first;
  for (int index = 1; fs::exists(file); ++index) {
    nLogTest::tLogFile log = nLogTest::readLogFile(file);
    for (const std::string& group : log.groupNames()) {
      std::vector<std::uint32_t> part = samplesOf(log, group);
      numbers.insert(numbers.end(), part.begin(), part.end());
    }
    std::string digits = std::to_string(index);
    file = first.parent_path() / (first.stem().string() + "_" + std::string(4 - digits.size(), '0') + digits);
  }
  return numbers;
}

TEST(LoggingStrategies, LogOnlyWritesFullChunksStraightFromTheReadAndCopiesOnlyWhatIsSplit) {
  using tLog = tStrategyLog<tLoggingOnlyScalingStrategy>;
  tLog log(nTest::home() / "direct.h5");
  const struct {
    std::vector<std::uint32_t> blocks;
    bool fromTheRead;
    std::uint32_t samples;
  } reads[] = {
      {{100}, true, 100},      // a full chunk in one block
      {{60, 40}, false, 100},  // a full chunk in two blocks, gathered
      {{30}, true, 30},        // a short read in one block
      {{20, 10}, false, 30},   // a short read in two blocks
  };
  std::uint64_t first = 0;
  for (const auto& [blocks, fromTheRead, samples] : reads) {
    log.recorder.flushes.clear();
    log.read(first, blocks, tLog::tTimes::afterBlocks);
    ASSERT_EQ(log.recorder.flushes.size(), 1u) << first;
    const auto* read = reinterpret_cast<const std::uint8_t*>(log.values.data());
    EXPECT_EQ(log.recorder.flushes[0].block == read, fromTheRead) << first;
    EXPECT_EQ(log.recorder.flushes[0].bytes, samples * kWidth) << first;
    first += samples;
  }
  log.close();
  ASSERT_EQ(log.status.code, 0);
  EXPECT_EQ(samplesOf(nLogTest::readLogFile(log.path), "Task"), range(0, 260));
}

TEST(LoggingStrategies, LogAndReadLogsEverySampleOnceHoweverTheReadsAreSplit) {
  using tLog = tStrategyLog<tLoggingWhenReadingScalingStrategy>;
  const struct {
    const char* name;
    std::vector<std::vector<std::uint32_t>> reads;
    std::uint64_t samplesPerFile;
  } cases[] = {
      {"a rest shorter than a chunk", {{30, 90, 130}}, 0},
      {"a rest longer than a chunk", {{50}, {70, 250, 20}}, 0},
      {"small blocks", {{10, 10, 10}, {100}, {99, 1, 1}}, 0},
      {"spanned", {{30, 90, 130}, {70, 250, 20}, {10, 10, 10}}, 150},
  };
  int index = 0;
  for (const auto& [name, reads, samplesPerFile] : cases) {
    tLog log(nTest::home() / ("split" + std::to_string(index++) + ".h5"), samplesPerFile);
    std::uint32_t first = 0;
    for (const std::vector<std::uint32_t>& blocks : reads) {
      log.read(first, blocks, tLog::tTimes::afterBlocks);
      EXPECT_EQ(log.delivered, log.values) << name << ": the caller gets every block in its place";
      for (std::uint32_t size : blocks) first += size;
    }
    log.close();
    ASSERT_EQ(log.status.code, 0) << name;
    EXPECT_EQ(spannedSamples(log.path), range(0, first)) << name;
  }
}

TEST(LoggingStrategies, AfterAResumeTheNextFileStartsWhereTheResumedSamplesEnd) {
  // Files of 300 samples, reads of 100: 0 to 199 are logged, 200 and 300 are read while paused, and the
  // resumed samples 400 to 499 complete the first file in a group of their own.
  auto check = [](const fs::path& path, const char* name) {
    nLogTest::tLogFile first = nLogTest::readLogFile(path);
    ASSERT_EQ(first.groupNames(), (std::vector<std::string>{"Task", "Task #1"})) << name;
    EXPECT_EQ(samplesOf(first, "Task"), range(0, 200)) << name;
    EXPECT_EQ(startOf(first, "Task"), timeOf(0)) << name;
    EXPECT_EQ(samplesOf(first, "Task #1"), range(400, 100)) << name;
    EXPECT_EQ(startOf(first, "Task #1"), timeOf(400)) << name;
    nLogTest::tLogFile second = nLogTest::readLogFile(path.parent_path() / (path.stem().string() + "_0001"));
    EXPECT_EQ(samplesOf(second, "Task"), range(500, 200)) << name;
    EXPECT_EQ(startOf(second, "Task"), timeOf(500)) << name;
  };
  {
    using tLog = tStrategyLog<tLoggingOnlyScalingStrategy>;
    tLog log(nTest::home() / "only.h5", 300);
    for (std::uint64_t first : {0, 100}) log.read(first, 100, tLog::tTimes::afterBlocks);
    log.strategy.pause(log.status);
    for (std::uint64_t first : {200, 300}) log.read(first, 100, tLog::tTimes::afterBlocks);
    log.strategy.resume(log.status);
    for (std::uint64_t first : {400, 500, 600}) log.read(first, 100, tLog::tTimes::afterBlocks);
    log.close();
    ASSERT_EQ(log.status.code, 0);
    check(log.path, "log only");
  }
  using tLog = tStrategyLog<tLoggingWhenReadingScalingStrategy>;
  for (tLog::tTimes times : {tLog::tTimes::beforeBlocks, tLog::tTimes::afterBlocks}) {
    const bool after = times == tLog::tTimes::afterBlocks;
    tLog log(nTest::home() / (after ? "reading-after.h5" : "reading-before.h5"), 300);
    for (std::uint64_t first : {0, 100}) log.read(first, 100, times);
    log.strategy.pause(log.status);
    for (std::uint64_t first : {200, 300}) log.read(first, 100, times);
    log.strategy.resume(log.status);
    for (std::uint64_t first : {400, 500, 600}) log.read(first, 100, times);
    log.close();
    ASSERT_EQ(log.status.code, 0);
    check(log.path, after ? "log and read, t0 after the blocks" : "log and read, t0 before the blocks");
  }
}

TEST(LoggingTransferStrategies, PositionQueriesAreRefusedAndAnswerTheDefaults) {
  tLoggingOnlyInputTransferStrategy only;
  tLoggingWhenReadingTransferStrategy reading;
  for (iBufferInputStreamTransferController* controller :
       {static_cast<iBufferInputStreamTransferController*>(&only),
        static_cast<iBufferInputStreamTransferController*>(&reading)}) {
    tStatus2 relativeTo;
    EXPECT_EQ(controller->getRelativeTo(relativeTo), 1u);
    EXPECT_EQ(relativeTo.code, -50150);
    tStatus2 offset;
    EXPECT_EQ(controller->getOffset(offset), 0);
    EXPECT_EQ(offset.code, -50150);
    // A held error stays as it was.
    tStatus2 held;
    held.code = -200284;
    EXPECT_EQ(controller->getRelativeTo(held), 1u);
    controller->getOffset(held);
    EXPECT_EQ(held.code, -200284);
  }
}

TEST(LoggingTransferStrategies, AnOffsetGivenWhilePausedServesTheNextReadOnly) {
  tBufferInputStreamTransferStrategy data;  // without a runtime: its reads fail
  tLoggingWhenReadingScalingStrategy logging;
  tTimingInformation timing;
  tLoggingWhenReadingTransferStrategy reading;
  reading.setLogging(&logging, &data, &data, &timing);
  std::uint8_t into[64] = {};

  tStatus2 running;
  reading.setOffset(-10, running);
  EXPECT_EQ(running.code, -201300) << "no offset while logging runs";
  EXPECT_EQ(data.getOffset(running), 0);

  tStatus2 status;
  logging.pause(status);
  reading.setOffset(-10, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(data.getOffset(status), -10);
  tStatus2 failed;
  reading.readUnscaled(1, into, nullptr, failed);
  ASSERT_TRUE(failed.isFatal());
  EXPECT_EQ(data.getOffset(status), 0) << "the offset is taken back after a read that failed too";

  reading.setOffset(0, status);
  data.setOffset(-5, status);
  tStatus2 again;
  reading.readUnscaled(1, into, nullptr, again);
  EXPECT_EQ(data.getOffset(status), -5) << "an offset of 0 leaves nothing to take back";
}

TEST(LoggingStrategies, OnDemandReadsAreStampedWithTheirStartTimesInBatches) {
  using tLog = tStrategyLog<tLoggingWhenReadingScalingStrategy>;
  tLog log(nTest::home() / "stamped.h5", 0, 1);
  for (std::uint64_t first = 0; first < 2000; ++first) log.read(first, 1, tLog::tTimes::beforeBlocks);
  ASSERT_EQ(log.status.code, 0);
  auto stamps = [&] {
    nLogTest::tLogFile file = nLogTest::readLogFile(log.path);
    const auto& channels = file.groups.at("Task").channels;
    return channels.count("Time") ? channels.at("Time").times : std::vector<nVDSF::tVdsTime>{};
  };
  EXPECT_EQ(stamps().size(), 2000u) << "a full batch goes to the file at once";
  log.read(2000, 1, tLog::tTimes::beforeBlocks);
  EXPECT_EQ(stamps().size(), 2000u);
  log.close();
  ASSERT_EQ(log.status.code, 0);
  const std::vector<nVDSF::tVdsTime> times = stamps();
  ASSERT_EQ(times.size(), 2001u);
  for (std::uint64_t i : {0, 1, 1999, 2000}) {
    EXPECT_EQ(times[i].seconds, timeOf(i).seconds) << i;
    EXPECT_EQ(times[i].fraction, timeOf(i).fraction) << i;
  }
  nLogTest::tLogFile file = nLogTest::readLogFile(log.path);
  EXPECT_EQ(samplesOf(file, "Task"), range(0, 2001));
  EXPECT_EQ(nLogTest::property<nVDSF::tVdsTime>(file.groups.at("Task").channels.at("ai0").properties,
                                                "wf_start_time"),
            nullptr)
      << "the time channel takes the place of the start time";
}

}  // namespace
