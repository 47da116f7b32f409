#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qwdynlib/vdsf/vdsfBinding.h"
#include "qwmsel/logging/tVdsfWriter.h"
#include "qwmsrl/logging/loggingScalingStrategies.h"
#include "qwsmcu/core/tScalerFactory.h"
#include "support/comparison.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kWidth = 8;                    // two 32-bit channels
constexpr std::uint32_t kWriteSize = 2 * 1024 * 1024;  // samples per chunk: 16 MiB blocks
constexpr std::uint64_t kBlockBytes = std::uint64_t(kWidth) * kWriteSize;
constexpr std::uint64_t kBlocksPerFile = 16;  // 256 MiB per iteration

fs::path folder() { return fs::path(std::getenv("QWKVRF_HOME")); }

std::vector<std::uint8_t> block() {
  std::vector<std::uint8_t> bytes(kBlockBytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 7);
  return bytes;
}

/// The resident memory of the process in bytes.
std::uint64_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * std::uint64_t(sysconf(_SC_PAGESIZE));
}

/// A logged channel pair and its writer, as the logging primitive sets them up.
struct tLog {
  std::vector<std::uint32_t> widths{kWidth};
  std::vector<nQWMSRL100::tScaler> scalers;
  nQWMSEL200::tChannelAttributes channels[2];
  std::vector<std::uint64_t> records;
  std::uint32_t operation = 15847;
  std::u16string group = u"Bench";
  nQWSDX100::tStatus2 status;
  std::unique_ptr<nQWMSEL200::tVdsfWriter> writer;
  nQWMSRL100::tTimingInformation timing;
  nQWMSRL100::tLoggingOnlyScalingStrategy strategy;

  /// Logs the first `logged` of the two channels of each frame.
  explicit tLog(const fs::path& path, std::uint32_t logged = 2) {
    // Once, as the library's start-up does it: building the path again unloads the file library.
    static const bool pathBuilt = [] {
      nQWKVRF100::buildVdsfLibraryPath(nQWKVRF100::vdsfLibraryPath(), nQWKVRF100::kOsKindDesktop);
      return true;
    }();
    (void)pathBuilt;
    // The file holds every byte of each sample, that of a channel or not: the bytes that plain writes write.
    for (std::uint32_t channel = 0; channel < logged; ++channel) {
      channels[channel].type = nQWMSEL200::kRecordAnalog;
      channels[channel].channelName = "ai" + std::to_string(channel);
      records.push_back(reinterpret_cast<std::uintptr_t>(&channels[channel]));
      scalers.emplace_back(nQWMSRL100::tScalerFactory::createInputFormatChangingScaler(
                               nQWMSRL100::kDataTypeU32, 0, 4 * channel, 32, status),
                           status);
    }
    writer = std::make_unique<nQWMSEL200::tVdsfWriter>(widths, scalers, records, operation, group, 1, status);
    writer->open(path.u16string(), status);
    writer->open(path.u16string(), status);
    writer->writeChannelLayout(kWriteSize, 1, 0, 1, status);
    const std::uint64_t sector = writer->getDiskSectorSize(path.u16string(), status);
    strategy.setWriters(writer.get(), writer.get());
    strategy.setTiming(&timing);
    strategy.setWriteSize(kWriteSize);
    strategy.setSectorSize(static_cast<std::uint32_t>(sector));
    strategy.setChunkAligned(kWriteSize % sector == 0);
    strategy.allocateBlocks(widths, status);
  }
  void log(std::uint8_t* data) {
    std::vector<std::uint8_t*> pointers{data};
    strategy.scale(kWriteSize, 0, kWriteSize, pointers, widths, status);
  }
  void close() {
    strategy.flushPending(status);
    writer->close(status);
    writer->close(status);
  }
};

void logRawBlocks(benchmark::State& state) {
  std::vector<std::uint8_t> data = block();
  fs::path path = folder() / "bench.h5";
  const auto logged = static_cast<std::uint32_t>(state.range(0));
  for (auto _ : state) {
    tLog log(path, logged);
    for (std::uint64_t i = 0; i < kBlocksPerFile; ++i) log.log(data.data());
    log.close();
    if (log.status.code != 0)
      state.SkipWithError(("logging failed: " + std::to_string(log.status.code)).c_str());
    state.PauseTiming();
    fs::remove(path);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * kBlocksPerFile * kBlockBytes));
}

void writeRawBlocks(benchmark::State& state) {
  std::vector<std::uint8_t> data = block();
  fs::path path = folder() / "plain.bin";
  for (auto _ : state) {
    int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    for (std::uint64_t i = 0; i < kBlocksPerFile; ++i)
      if (::write(file, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
        state.SkipWithError("write");
    ::close(file);
    state.PauseTiming();
    fs::remove(path);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * kBlocksPerFile * kBlockBytes));
}

// The page cache, and the other work on the machine, make single runs of either side vary by a quarter,
// and a side run all at once meets another state of the machine than one run a minute later. So each round
// runs the plain writes and both kinds of logging once each, in an order that turns from round to round,
// and the comparisons take each side's best round. Logging keeps both channels of each frame, or only the
// first: the file keeps the bytes of the other as raw bytes.
constexpr int kRounds = 7;
const bool kRawBlocksRegistered = [] {
  for (int round = 0; round < kRounds; ++round)
    for (int side = 0; side < 3; ++side) {
      benchmark::internal::Benchmark* run = nullptr;
      switch ((round + side) % 3) {
        case 0:
          run = benchmark::RegisterBenchmark("writeRawBlocks", writeRawBlocks);
          break;
        case 1:
          run = benchmark::RegisterBenchmark("logRawBlocks", logRawBlocks)->Arg(2);
          break;
        default:
          run = benchmark::RegisterBenchmark("logRawBlocks", logRawBlocks)->Arg(1);
          break;
      }
      run->Unit(benchmark::kMillisecond)->Iterations(6);
    }
  return true;
}();

/// The fixed cost of one log file: binding the file library, laying out the channels, closing.
void openAndCloseLog(benchmark::State& state) {
  fs::path path = folder() / "empty.h5";
  for (auto _ : state) {
    tLog log(path);
    log.close();
    if (log.status.code != 0) state.SkipWithError("logging failed");
    state.PauseTiming();
    fs::remove(path);
    state.ResumeTiming();
  }
}
BENCHMARK(openAndCloseLog)->Unit(benchmark::kMillisecond)->Iterations(6);

/// Logs 2 GiB into one file and reports how much the resident memory grew over the second half.
void logMemoryAgainstFileSize(benchmark::State& state) {
  std::vector<std::uint8_t> data = block();
  fs::path path = folder() / "long.h5";
  for (auto _ : state) {
    tLog log(path);
    constexpr std::uint64_t kBlocks = 128;
    std::uint64_t half = 0;
    for (std::uint64_t i = 0; i < kBlocks; ++i) {
      if (i == kBlocks / 2) half = residentBytes();
      log.log(data.data());
    }
    const std::uint64_t end = residentBytes();
    log.close();
    const double grown = end > half ? double(end - half) : 0.0;
    state.counters["file_MiB"] = double(kBlocks * kBlockBytes) / (1 << 20);
    state.counters["grown_MiB"] = grown / (1 << 20);
    if (log.status.code != 0) state.SkipWithError("logging failed");
    if (grown > 8.0 * (1 << 20)) state.SkipWithError("memory grew with the file");
    fs::remove(path);
  }
}
BENCHMARK(logMemoryAgainstFileSize)->Unit(benchmark::kMillisecond)->Iterations(1);

const nBench::tComparison kSpeed("logging large raw blocks: plain writes of the same bytes against logging",
                                 "writeRawBlocks", "logRawBlocks/2", nBench::tBound::kAtLeast, 0.9);
const nBench::tComparison kPartialSpeed(
    "logging one of two channels of each frame: plain writes against logging", "writeRawBlocks",
    "logRawBlocks/1", nBench::tBound::kAtLeast, 0.85);

}  // namespace
