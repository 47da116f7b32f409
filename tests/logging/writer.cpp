/*
 * Tests tVdsfWriter by writing log files and reading them back with the helpers of nLogTest, and
 * in two tests with a second reader as well. The usual path is that a tTask collects channel
 * records and scalers, make() hands them to a writer, then the file is opened, its channels laid
 * out, properties and raw blocks written, and the file closed before it is read. Expected values
 * are worked out by hand or come from running the same scalers in memory. Child processes cover
 * files in use, forks and file size limits, and tFaultyLibrary makes chosen library calls fail.
 */
#include <gtest/gtest.h>
#include <hdf5.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "libraries.h"
#include "logReader.h"
#include "qwdynlib/vdsf/vdsfBinding.h"
#include "qwmarlet/raise.h"
#include "qwmsel/logging/tVdsfWriter.h"
#include "qwobku/tObject.h"
#include "qwsmcu/classes.h"
#include "qwsmcu/core/tScalerFactory.h"
#include "qwsmcu/input/formatChangingInputs.h"
#include "reportItems.h"
#include "support/childProcess.h"
#include "support/home.h"
#include "support/readLog.h"

namespace {

namespace fs = std::filesystem;
using nQWMSEL200::tChannelAttributes;
using nQWMSEL200::tVdsfWriter;
using nQWMSRL100::kDataTypeF64;
using nQWMSRL100::kDataTypeI16;
using nQWMSRL100::kDataTypeI32;
using nQWMSRL100::kDataTypeU32;
using nQWMSRL100::kDataTypeU64;
using nQWMSRL100::tDataType;
using nQWMSRL100::tScaler;
using nQWMSRL100::tScalerFactory;
using nQWSDX100::tStatus2;

// How open() treats the path: the first needs an existing log file, the second keeps the groups of
// a file that exists, the third starts the file anew. A fourth value, 15848, refuses a file that
// exists.
constexpr std::uint32_t kOpen = 10437, kOpenOrCreate = 15846, kCreateOrReplace = 15847;

// An empty unit leaves `unit_string` out of the file, as the second channel of the properties test
// checks.
tChannelAttributes analog(const std::string& name, const std::string& unit = "V") {
  tChannelAttributes record;
  record.type = nQWMSEL200::kRecordAnalog;
  record.channelName = name;
  record.unit = unit;
  return record;
}

/// A writer over lists of its own: channel records and one scaler per record.
struct tTask {
  // A writer gets the addresses of these elements, so after make() the vector must not grow beyond
  // its capacity, which would move them.
  std::vector<tChannelAttributes> records;
  std::vector<tScaler> scalers;
  // Bytes per sample in each buffer; 4 holds two 16-bit values, at offsets 0 and 2.
  std::vector<std::uint32_t> widths{4};
  std::uint32_t operation = kCreateOrReplace;
  std::u16string group = u"Task";
  std::vector<std::uint64_t> addresses;
  std::unique_ptr<tVdsfWriter> writer;
  tStatus2 status;

  // The tests with tFaultyLibrary declare it ahead of their tTask, so its folder is registered
  // before this builds the library path.
  tTask() { nQWKVRF100::buildVdsfLibraryPath(nQWKVRF100::vdsfLibraryPath(), nQWKVRF100::kOsKindDesktop); }
  // Record and scaler go in together so that equal indexes belong together. The pointer may be
  // null, for a channel without a scaler; otherwise the tScaler handle keeps the stage alive, and
  // the last handle to go destroys it.
  void add(tChannelAttributes record, nQWMSRL100::iScaler* scaler) {
    records.push_back(std::move(record));
    scalers.emplace_back(scaler, status);
  }
  // Rebuilds the address list each time, since adding records may have moved them, and replaces an
  // earlier writer. The widths, operation and group are passed on here, so set them before the
  // call.
  tVdsfWriter& make(std::uint32_t continuous = 1) {
    addresses.clear();
    for (tChannelAttributes& record : records) addresses.push_back(reinterpret_cast<std::uintptr_t>(&record));
    writer = std::make_unique<tVdsfWriter>(widths, scalers, addresses, operation, group, continuous, status);
    return *writer;
  }
  /// Opens `path` and lays out the channels, as the logging supervisor does at its start.
  void layOut(const fs::path& path, std::uint64_t chunk = 100, std::uint32_t timeChannels = 0) {
    make();
    writer->open(path.u16string(), status);
    // A second argument of 1 records a new layout in the file; with 0 the call replays the one
    // already recorded, which the replay tests use.
    writer->writeChannelLayout(chunk, 1, timeChannels, 1, status);
  }
  void close() {
    writer->close(status);
    writer.reset();
  }
};

// A 16-bit signed sample at byte `offset`, scaled as raw × m + 0.5: with m = 2, a raw 3 gives 6.5.
nQWMSRL100::iScaler* voltage(std::uint32_t offset, double m, tStatus2& status) {
  return tScalerFactory::createInputFormatChangingLinearScaler(kDataTypeI16, 0, offset, 16, m, 0.5, status);
}

TEST(VdsfWriter, OpensOnceForEveryOpenerAndClosesWithTheLast) {
  tTask task;
  fs::path path = nTest::home() / "open.h5";
  tVdsfWriter& writer = task.make();
  writer.open(path.u16string(), task.status);
  writer.open(path.u16string(), task.status);
  // Two opens need two closes. The first leaves the file open, the second ends it, and the third
  // finds nothing to close and raises no error.
  writer.close(task.status);
  EXPECT_TRUE(writer.isOpen());
  writer.close(task.status);
  EXPECT_FALSE(writer.isOpen());
  writer.close(task.status);
  EXPECT_EQ(task.status.code, 0);
  EXPECT_TRUE(nLogTest::readLogFile(path).opened);
}

TEST(VdsfWriter, RefusesAnUnknownOperationAndOpensNothing) {
  tTask task;
  // 0 is none of the operations, so open() has to refuse it, and no file may appear at the path.
  task.operation = 0;
  fs::path path = nTest::home() / "never.h5";
  tVdsfWriter& writer = task.make();
  writer.open(path.u16string(), task.status);
  EXPECT_EQ(task.status.code, -200077);
  EXPECT_EQ(nLogTest::usagesOf(task.status), (std::vector<std::int32_t>{43, 171, 36}));
  EXPECT_FALSE(writer.isOpen());
  EXPECT_FALSE(fs::exists(path));
}

TEST(VdsfWriter, FileFaultsBecomeTheErrorsOfItsTable) {
  fs::path file = nTest::home() / "plain";
  std::ofstream(file) << "not a log";
  fs::create_directories(nTest::home() / "folder");
  const struct {
    fs::path path;
    std::uint32_t operation;
    std::int32_t code;
  } cases[] = {
      {file / "below.h5", kCreateOrReplace, -201304},  // a folder that is a file
      {nTest::home() / "none" / "x.h5", kOpenOrCreate, -201304},
      {nTest::home() / "absent.h5", kOpen, -201304},
      {file, kOpen, -201303},  // not a log file
      {nTest::home() / "folder", kCreateOrReplace, -201304},
      {"/dev/full", kCreateOrReplace, -201305},  // no room on the disk
  };
  for (const auto& [path, operation, code] : cases) {
    tTask task;
    task.operation = operation;
    tVdsfWriter& writer = task.make();
    writer.open(path.u16string(), task.status);
    EXPECT_EQ(task.status.code, code) << path;
    EXPECT_FALSE(writer.isOpen()) << path;
  }
  // A file that exists is refused by the operation that only creates.
  tTask first;
  first.layOut(nTest::home() / "made.h5");
  // Closed first, so that the refusal below comes from the file's existence and not from a writer
  // that still holds it.
  first.close();
  tTask again;
  again.operation = 15848;
  again.make().open((nTest::home() / "made.h5").u16string(), again.status);
  EXPECT_EQ(again.status.code, -201311);
  // A file that another writer of this process holds open is in use, under any name for it.
  tTask holder, second;
  holder.layOut(nTest::home() / "held.h5");
  second.operation = kOpenOrCreate;
  // The path takes a detour through `folder`, made above, so its text differs from the holder's
  // while the file is the same.
  second.make().open((nTest::home() / "folder" / ".." / "held.h5").u16string(), second.status);
  EXPECT_EQ(second.status.code, -201302);
  holder.close();
}

/// Keeps the log file of its argument open until the parent answers.
QW_CHILD_ROLE(holdLogFile) {
  if (channel.arguments().size() != 1) return 2;
  tTask task;
  task.add(analog("ai0"), voltage(0, 2.0, task.status));
  task.layOut(fs::path(channel.arguments()[0]));
  channel.send(task.status.code == 0 ? "open" : std::to_string(task.status.code));
  // Blocks with the file open; the text that arrives does not matter.
  channel.receive();
  task.close();
  return task.status.code == 0 ? 0 : 1;
}

TEST(VdsfWriter, AFileThatAnotherProcessWritesIsInUse) {
  fs::path path = nTest::home() / "shared.h5";
  tTask second;
  nTest::tChild child("holdLogFile", {path.string()});
  // The child answers after its layout, so from here on its file is known to exist and be held.
  // Without this wait the parent could open the path first.
  ASSERT_EQ(child.receive(), "open");
  // Neither opening nor replacing touches the file that the other process writes.
  for (std::uint32_t operation : {kOpenOrCreate, kCreateOrReplace}) {
    tStatus2 refused;
    second.operation = operation;
    // make() gives the loop a writer that was built with the new operation; the one from the round
    // before goes away unopened.
    second.make().open(path.u16string(), refused);
    EXPECT_EQ(refused.code, -201302) << operation;
    EXPECT_FALSE(second.writer->isOpen()) << operation;
  }
  child.send("close");
  EXPECT_EQ(child.wait(), 0);
  // Read after the child has exited. A refused replace that had emptied the file first would show
  // here as a lost group or channel.
  const nLogTest::tLogFile held = nLogTest::readLogFile(path);
  ASSERT_TRUE(held.opened) << "the other process's file is whole";
  ASSERT_EQ(held.groupNames(), std::vector<std::string>{"Task"});
  EXPECT_TRUE(held.groups.at("Task").channels.contains("ai0"));
  tStatus2 later;
  // The writer that was refused last, with the replacing operation, is used again: a refusal
  // leaves it fit for a later open.
  second.writer->open(path.u16string(), later);
  EXPECT_EQ(later.code, 0) << "a file that its writer closed opens again";
  second.close();
}

TEST(VdsfWriter, NamesEachNewGroupUniquelyInTheFile) {
  fs::path path = nTest::home() / "groups.h5";
  const char16_t* expected[] = {u"Dev", u"Dev #1", u"Dev #2"};
  for (const char16_t* name : expected) {
    tTask task;
    task.group = u"Dev";
    // With the replacing operation the file would start empty each time and all three groups would
    // be called `Dev`.
    task.operation = kOpenOrCreate;
    task.add(analog("ai0"), voltage(0, 2.0, task.status));
    task.layOut(path);
    ASSERT_EQ(task.status.code, 0);
    // The caller asked for `Dev` and learns the name that was given from here, for example `Dev
    // #1` on the second round.
    EXPECT_EQ(task.writer->getGroupNames(), std::vector<std::u16string>{name});
    task.close();
  }
  nLogTest::tLogFile log = nLogTest::readLogFile(path);
  EXPECT_EQ(log.groupNames(), (std::vector<std::string>{"Dev", "Dev #1", "Dev #2"}));
  EXPECT_EQ(log.raw.size(), 3u) << "each open keeps its raw data apart";
}

TEST(VdsfWriter, DescribesChannelsPropertiesAndScales) {
  tTask task;
  task.widths = {4};
  task.add(analog("ai0", "V"), voltage(0, 2.0, task.status));
  tChannelAttributes second = analog("ai1", "");
  second.hasDBReference = 1;
  second.dBReference = 0.25;
  // Fraction first: no fraction and 3 seconds, added to this channel's start time alone.
  second.startTimeOffset = {0, 3};
  task.add(second, voltage(2, 3.0, task.status));
  fs::path path = nTest::home() / "props.h5";
  task.layOut(path, 250);
  // Fractions count units of 2^-64 s, so 2^63 is half a second and 2^62 a quarter.
  tSSTimeAbsolute start{1ull << 63, 100}, period{1ull << 62, 0};  // 100.5 s and 0.25 s
  task.writer->writeAllChannelProperties(start, period, task.status);
  const std::int16_t samples[] = {1, -2, 3, 4};
  const std::uint8_t* blocks[] = {reinterpret_cast<const std::uint8_t*>(samples)};
  // 8 bytes are two samples of 4 bytes: ai0 gets 1 and 3, ai1 gets -2 and 4.
  task.writer->flushRawData(blocks, {8}, 8, 0, task.status);
  ASSERT_EQ(task.status.code, 0);
  task.close();

  nLogTest::tLogFile log = nLogTest::readLogFile(path);
  const auto& channels = log.groups.at("Task").channels;
  const nLogTest::tProperties& first = channels.at("ai0").properties;
  EXPECT_EQ(*nLogTest::property<std::string>(first, "QW_ChannelName"), "ai0");
  EXPECT_EQ(*nLogTest::property<std::string>(first, "unit_string"), "V");
  EXPECT_EQ(*nLogTest::property<std::string>(first, "QW_UnitDescription"), "V");
  EXPECT_EQ(*nLogTest::property<double>(first, "wf_increment"), 0.25);
  EXPECT_EQ(*nLogTest::property<double>(first, "wf_start_offset"), 0.0);
  EXPECT_EQ(*nLogTest::property<std::int32_t>(first, "wf_samples"), 1);
  EXPECT_EQ(nLogTest::property<double>(first, "QW_dBReference"), nullptr);
  const nLogTest::tProperties& other = channels.at("ai1").properties;
  EXPECT_EQ(nLogTest::property<std::string>(other, "unit_string"), nullptr);
  EXPECT_EQ(*nLogTest::property<double>(other, "QW_dBReference"), 0.25);
  const nVDSF::tVdsTime* offsetStart = nLogTest::property<nVDSF::tVdsTime>(other, "wf_start_time");
  ASSERT_NE(offsetStart, nullptr);
  // 100.5 s plus the channel's offset of 3 s is 103.5 s: 103 seconds and a fraction of 2^63.
  EXPECT_EQ(offsetStart->seconds, 103);
  EXPECT_EQ(offsetStart->fraction, 1ull << 63);

  // The raw samples through the stored scales give what the scalers give.
  EXPECT_EQ(nLogTest::scaledValues(log, "Task", "ai0"), (std::vector<double>{2.5, 6.5}));
  // The second channel has its own factor: -2 × 3 + 0.5 = -5.5 and 4 × 3 + 0.5 = 12.5.
  EXPECT_EQ(nLogTest::scaledValues(log, "Task", "ai1"), (std::vector<double>{-5.5, 12.5}));
  // The chunk size from the layout is stored as given, though just two samples were written.
  EXPECT_EQ(log.raw.begin()->second.chunkSize, 250u);
}

TEST(VdsfWriter, PropertiesWrittenWithoutKnownTimingLeaveTheTimingOut) {
  tTask task;
  task.widths = {2};
  task.add(analog("ai0", "V"), voltage(0, 2.0, task.status));
  fs::path path = nTest::home() / "untimed.h5";
  task.layOut(path, 250);
  // A run that failed before its timing was known: neither its start nor its sample period.
  task.writer->writeAllChannelProperties({}, {}, task.status);
  const std::int16_t samples[] = {1, -2};
  const std::uint8_t* blocks[] = {reinterpret_cast<const std::uint8_t*>(samples)};
  task.writer->flushRawData(blocks, {4}, 4, 0, task.status);
  ASSERT_EQ(task.status.code, 0);
  task.close();

  const nLogTest::tLogFile log = nLogTest::readLogFile(path);
  const nLogTest::tProperties& channel = log.groups.at("Task").channels.at("ai0").properties;
  ASSERT_NE(nLogTest::property<std::string>(channel, "QW_ChannelName"), nullptr);
  EXPECT_EQ(*nLogTest::property<std::string>(channel, "QW_ChannelName"), "ai0");
  EXPECT_EQ(*nLogTest::property<std::string>(channel, "unit_string"), "V");
  // A zero start and a zero period stand for timing that is not known. Stored as values, they
  // would read as a real start time and an increment of 0.
  EXPECT_EQ(nLogTest::property<nVDSF::tVdsTime>(channel, "wf_start_time"), nullptr);
  EXPECT_EQ(nLogTest::property<double>(channel, "wf_increment"), nullptr);
}

TEST(VdsfWriter, EachChannelReadsItsOwnSamplesInTheirTypeAndLinearOnesTellHowToScaleThem) {
  // One buffer of many types: i16 at 0, i32 at 2, u16 at 6, two lines in bytes 8 and 9, a byte that no
  // channel reads at 10, and a 24-bit sample (most significant byte first) at 11.
  tTask task;
  task.widths = {14};
  task.add(analog("linear"), voltage(0, 2.0, task.status));
  // Coefficients run from the constant up: 1 + 2x + 3x², so a raw 5 gives 1 + 10 + 75 = 86 and a
  // raw 65536 gives 12885032961.
  task.add(analog("square"), tScalerFactory::createInputFormatChangingPolynomialScaler(
                                 nQWMSRL100::kDataTypeI32, 0, 2, 32, {1.0, 2.0, 3.0}, task.status));
  // A polynomial of first degree, 0.25 + 4x, which is stored with a factor and an offset like the
  // linear scaler.
  task.add(analog("first degree", ""), tScalerFactory::createInputFormatChangingPolynomialScaler(
                                           nQWMSRL100::kDataTypeU16, 0, 6, 16, {0.25, 4.0}, task.status));
  tChannelAttributes digital;
  digital.type = nQWMSEL200::kRecordDigital;
  digital.channelName = "di0";
  digital.lineNameList = {u"l0", u"l1"};
  // The lines are bits 1 and 10 counted from byte 8: bit 1 of byte 8 (mask 0x02) and bit 2 of byte
  // 9 (mask 0x04).
  task.add(digital, tScalerFactory::createInputDigitalScaler(0, 8, {1, 10}, {0, 1}, {1, 10}, 0, task.status));
  task.add(analog("wide"),
           tScalerFactory::createInputFormatChangingScaler(nQWMSRL100::kDataTypeI24, 0, 11, 24, task.status));
  fs::path path = nTest::home() / "types.h5";
  task.layOut(path, 3);
  task.writer->writeAllChannelProperties({0, 1}, {0, 1}, task.status);
  // Three samples of 14 bytes. The low byte comes first except in the 24-bit value: in the first
  // sample 0xFE 0xFF is -2 for `linear`, and 0xFF 0xFF 0xFE is -2 for `wide`.
  const std::vector<std::vector<std::uint8_t>> samples = {
      {0xFE, 0xFF, 0x05, 0, 0, 0, 0x10, 0, 0x02, 0x04, 0xAA, 0xFF, 0xFF, 0xFE},
      {0x03, 0x00, 0xFD, 0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x00, 0x00, 0xBB, 0x01, 0x00, 0x00},
      {0x00, 0x80, 0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0xCC, 0x80, 0x00, 0x00},
  };
  std::vector<std::uint8_t> block;
  for (const auto& sample : samples) block.insert(block.end(), sample.begin(), sample.end());
  const std::uint8_t* blocks[] = {block.data()};
  task.writer->flushRawData(blocks, {14 * 3}, 14 * 3, 0, task.status);
  ASSERT_EQ(task.status.code, 0);
  task.close();

  const nLogTest::tLogFile log = nLogTest::readLogFile(path);
  ASSERT_EQ(log.raw.size(), 1u);
  EXPECT_EQ(log.raw.begin()->second.streams.at(0), block) << "every byte written is kept";
  // The raw datasets hold unscaled numbers: a line keeps its bit in place, so l0 shows 2 and l1
  // shows 4, and the 24-bit channel is offered as 4 bytes while its table keeps 3. Bytes 8 to 10,
  // with the byte that no channel reads, share the `stream0_u8` table.
  const struct {
    const char* dataset;
    std::string type;
    std::vector<double> raw;
  } datasets[] = {
      {"/Task/linear/raw", "integer of 2 bytes, signed", {-2, 3, -32768}},
      {"/Task/square/raw", "integer of 4 bytes, signed", {5, -3, 65536}},
      {"/Task/first degree/raw", "integer of 2 bytes, unsigned", {16, 513, 65535}},
      {"/Task - di0/l0/raw", "integer of 1 bytes, unsigned", {2, 0, 2}},
      {"/Task - di0/l1/raw", "integer of 1 bytes, unsigned", {4, 0, 0}},
      {"/Task/wide/raw", "integer of 4 bytes, signed", {-2, 65536, -8388608}},
      {"/vdsf_raw/0/stream0_u8", "integer of 1 bytes, unsigned", {2, 4, 0xAA, 0, 0, 0xBB, 2, 0, 0xCC}},
      {"/vdsf_raw/0/stream0_i24", "integer of 3 bytes, signed, big-endian", {-2, 65536, -8388608}},
  };
  for (const auto& [dataset, type, raw] : datasets) {
    EXPECT_EQ(nLogTest::datasetType(path, dataset), type) << dataset;
    EXPECT_EQ(nLogTest::readDoubles(path, dataset), raw) << dataset;
  }
  EXPECT_EQ(nLogTest::scaledValues(log, "Task", "square"), (std::vector<double>{86, 22, 12885032961.0}));
  EXPECT_EQ(nLogTest::scaledValues(log, "Task - di0", "l0"), (std::vector<double>{1, 0, 1}));
  EXPECT_EQ(nLogTest::scaledValues(log, "Task - di0", "l1"), (std::vector<double>{1, 0, 0}));

  // The example reader rebuilds every channel through its chain.
  const std::map<std::string, std::vector<double>> rebuilt = nTest::readLogValues(path);
  for (const auto& [group, entry] : log.groups)
    for (const auto& [channel, record] : entry.channels)
      EXPECT_EQ(rebuilt.at(group + "/" + channel), nLogTest::scaledValues(log, group, channel)) << channel;

  // Raw × scale_factor + add_offset is what the channel's chain gives, where its chain is linear.
  const struct {
    const char* channel;
    std::optional<double> factor, offset;
    std::optional<std::string> units;
  } linear[] = {
      {"linear", 2.0, 0.5, "V"},
      {"first degree", 4.0, 0.25, std::nullopt},
      {"square", std::nullopt, std::nullopt, std::nullopt},
      {"wide", std::nullopt, std::nullopt, std::nullopt},
  };
  // `square` and `wide` have the unit V in their records, yet no `units` on their datasets: the
  // property goes with a factor and an offset, without which the raw numbers cannot be turned into
  // volts.
  for (const auto& [channel, factor, offset, units] : linear) {
    const std::string dataset = std::string("/Task/") + channel + "/raw";
    const nLogTest::tProperties properties = nLogTest::datasetProperties(path, dataset);
    const double* m = nLogTest::property<double>(properties, "scale_factor");
    const double* b = nLogTest::property<double>(properties, "add_offset");
    const std::string* unit = nLogTest::property<std::string>(properties, "units");
    EXPECT_EQ(m ? std::optional(*m) : std::nullopt, factor) << channel;
    EXPECT_EQ(b ? std::optional(*b) : std::nullopt, offset) << channel;
    EXPECT_EQ(unit ? std::optional(*unit) : std::nullopt, units) << channel;
    if (!m || !b) continue;
    std::vector<double> decoded = nLogTest::readDoubles(path, dataset);
    for (double& v : decoded) v = v * *m + *b;
    EXPECT_EQ(decoded, nLogTest::scaledValues(log, "Task", channel)) << channel;
  }
}

TEST(VdsfWriter, TheExampleReaderRebuildsSensorBridgeAndCombiningStagesAsTheScalersGiveThem) {
  // Ten i16 samples side by side, each read as volts through a stage of its own, then a u64 mask and two
  // more i16 samples.
  tTask task;
  // Ten 16-bit columns take 20 bytes, the mask 8 and the last two columns 4, which makes 32.
  task.widths = {32};
  std::uint32_t offset = 0;
  // Every call takes the next column, at bytes 0, 2, 4 and so on, so the order of the calls below
  // decides which stage reads which column.
  const auto volts = [&](double m, double b) {
    return tScalerFactory::createInputFormatChangingLinearScaler(kDataTypeI16, 0, offset++ * 2, 16, m, b,
                                                                 task.status);
  };
  task.add(analog("strain"), tScalerFactory::createInputStrainScaler(10271, 0.3, 350, 0.5, 1e-4, 2.1, 1.0,
                                                                     2.5, volts(1e-6, 0), task.status));
  task.add(analog("rtd"), tScalerFactory::createInputRTDScaler(1e-3, 100, 3.9083e-3, -5.775e-7, -4.183e-12,
                                                               0.2, 3, volts(2e-6, 0.11), task.status));
  task.add(analog("thermistor"),
           tScalerFactory::createInputThermistorScaler(4, 10322, 2.5, 5000, 0, 1.295e-3, 2.158e-4, 9.0e-8,
                                                       273.15, volts(2e-5, 1.25), task.status));
  task.add(analog("leakage"),
           tScalerFactory::createInputResistanceWithLeakageScaler(2e4, volts(1.0, 0), task.status));
  task.add(analog("completion"),
           tScalerFactory::createSoftwareQuarterBridgeCompletionScaler(350, volts(0.01, 0), task.status));
  // Made in a statement of its own, which fixes its column at byte 10; the other operand then
  // takes byte 12. Within one argument list C++ leaves the order of two such calls open.
  nQWMSRL100::iScaler* subtrahend = volts(1.0, 0);
  task.add(analog("difference"),
           tScalerFactory::createInputSubtractingScaler(subtrahend, volts(0.5, 3), task.status));
  // The samples of this column, 32767, 0, 9999 and -32768, fall into all three pieces, with 0
  // right on a bound.
  task.add(analog("pieces"), tScalerFactory::createInputPieceWisePolynomialScaler(
                                 {{1, 2}, {0, 0, 3}, {-7}}, {-1e9, 0, 1e4}, volts(1.0, 0), task.status));
  // Either operand may take the last column but one: the expected values come from this same
  // scaler object, whatever order the two calls ran in.
  task.add(analog("sum"),
           tScalerFactory::createInputAddingScaler(volts(1.0, 0), volts(0.25, 0), task.status));
  // Whole ticks of a reading that the last column also gives, truncated towards 0.
  task.add(analog("encoder"),
           tScalerFactory::createPositionEncoderScaler(0.5,
                                                       tScalerFactory::createInputFormatChangingLinearScaler(
                                                           kDataTypeI16, 0, 18, 16, 0.75, 0.25, task.status),
                                                       task.status));
  // Unlike volts(), this names its byte offset and does not advance the count, so that several
  // stages can read a column again.
  const auto column = [&](std::uint32_t at) {
    return tScalerFactory::createInputFormatChangingLinearScaler(kDataTypeI16, 0, at, 16, 0.001, 0.5,
                                                                 task.status);
  };
  task.add(analog("inverse offset"),
           tScalerFactory::createInputTEDSLinearScaler(1, 3.0, 0.25, column(0), task.status));
  task.add(analog("segments"), tScalerFactory::createInputTEDSPieceWisePolynomialScaler(
                                   {{{1.0, 0.0}, {2.0, 1.0}}, {{0.5, 2.0}, {-1.0, 3.0}}}, {-1e9, 0.0, 5.0},
                                   column(2), task.status));
  // Microvolts of each range of two thermocouple types.
  for (const auto& [name, type, at, m] :
       {std::tuple{"type K", 10073u, 8u, 3.0}, {"type J", 10072u, 14u, 1.5}})
    task.add(analog(name), tScalerFactory::createInputThermocoupleMultiRangePolynomialScaler(
                               type, nQWMSRL100::kVoltageToTemperature,
                               tScalerFactory::createInputFormatChangingLinearScaler(kDataTypeI16, 0, at, 16,
                                                                                     m, 0, task.status),
                               task.status));
  // And the microvolts of degrees on either side of the ranges' bounds, with type K's exponential term.
  for (const auto& [name, type, at, m] : {std::tuple{"type K microvolts", 10073u, 8u, 0.1},
                                          {"type K beyond", 10073u, 4u, 0.04},
                                          {"type S microvolts", 10085u, 14u, 0.05}})
    task.add(analog(name), tScalerFactory::createInputThermocoupleMultiRangePolynomialScaler(
                               type, nQWMSRL100::kTemperatureToVoltage,
                               tScalerFactory::createInputFormatChangingLinearScaler(kDataTypeI16, 0, at, 16,
                                                                                     m, 0, task.status),
                               task.status));
  const auto raw = [&](tDataType type, std::uint32_t at, std::uint32_t bits) {
    return tScalerFactory::createInputFormatChangingScaler(type, 0, at, bits, task.status);
  };
  task.add(analog("masked"),
           tScalerFactory::createInputMaskingScaler(-7, column(4), raw(kDataTypeU64, 20, 64), task.status));
  // Whole-number operands read the raw samples, the unsigned ones wrapped; a zero denominator gives 0.
  task.add(analog("whole quotient"),
           tScalerFactory::createInputDividingScaler(kDataTypeI32, kDataTypeU32, raw(kDataTypeI16, 28, 16),
                                                     raw(kDataTypeI16, 30, 16), task.status));
  // The first sample's numerator, -5000 at byte 6, wraps to 2^32 - 5000 = 4294962296. The second
  // sample's denominator is 0.
  task.add(analog("unsigned quotient"),
           tScalerFactory::createInputDividingScaler(kDataTypeU32, kDataTypeU32, raw(kDataTypeI16, 6, 16),
                                                     raw(kDataTypeI16, 30, 16), task.status));
  task.add(analog("counts"),
           tScalerFactory::createInputCounterAddingScaler(kDataTypeF64, column(8), column(10), task.status));
  task.add(analog("unsigned counts"),
           tScalerFactory::createInputCounterAddingScaler(kDataTypeU32, raw(kDataTypeI16, 0, 16),
                                                          raw(kDataTypeI16, 2, 16), task.status));
  // Periods over ticks, the second of which counts none.
  task.add(analog("period"), tScalerFactory::createSampleClockedPeriodScaler(
                                 raw(kDataTypeI16, 30, 16), raw(kDataTypeI16, 28, 16), task.status));
  // Every measurement of every rosette, over gages that the first columns give.
  for (std::uint32_t rosette : {15968u, 15969u, 15970u})
    for (std::uint32_t measurement = 15971; measurement <= 15978; ++measurement)
      task.add(analog("rosette " + std::to_string(rosette) + " " + std::to_string(measurement)),
               tScalerFactory::createInputRosetteStrainScaler(
                   rosette, measurement, 30.0, column(0), column(2), rosette == 15970 ? nullptr : column(4),
                   task.status));
  task.add(analog("status"),
           tScalerFactory::createCounterStatusScaler(0x1FFFF00FFull, raw(kDataTypeU64, 20, 64), task.status));
  // One check covers the many creations above, all of which report to this status.
  ASSERT_EQ(task.status.code, 0);
  fs::path path = nTest::home() / "stages.h5";
  task.layOut(path, 4);
  // Four samples of sixteen values each: the ten columns, the mask's four words (0, 2^32, 0, all ones), and
  // the two last columns.
  const std::vector<std::int16_t> samples = {
      -3000, -20000, -30000, -5000,  -40,   -9, 7,    32767,  -300,  11,    0,    0,      0,
      0,     7,      -2,     0,      0,     0,  0,    0,      0,     0,     0,    0,      0,
      0,     0,      1,      0,      5,     0,  2500, 25000,  30000, 19999, 20,   -32768, 12345,
      9999,  -32768, 32767,  0,      0,     0,  0,    -32768, 3,     32767, 9000, -12,    25000,
      9999,  4,      -4,     -32768, 30000, -1, -1,   -1,     -1,    -1,    -9,   -32768,
  };
  std::vector<std::uint8_t> block(samples.size() * 2);
  std::memcpy(block.data(), samples.data(), block.size());
  const std::uint8_t* blocks[] = {block.data()};
  task.writer->flushRawData(blocks, {std::uint32_t(block.size())}, block.size(), 0, task.status);
  ASSERT_EQ(task.status.code, 0);
  task.close();

  // The scalers now work on the block in memory, without the file, while `rebuilt` comes from the
  // file alone; equality is exact, with no tolerance.
  std::uint8_t* buffers[] = {block.data()};
  const std::uint32_t strides[] = {32};
  const std::map<std::string, std::vector<double>> rebuilt = nTest::readLogValues(path);
  for (std::size_t i = 0; i < task.records.size(); ++i) {
    const std::string& channel = task.records[i].channelName;
    std::vector<double> expected(4);
    // Counts and status bits are whole numbers, which the reader gives as doubles.
    if (channel == "unsigned counts" || channel == "status") {
      // Slots of 8 bytes for both formats, zeroed first. The 32-bit format needs the low half,
      // which the cast below picks out; the status word is taken with all 64 bits, since its
      // constant 0x1FFFF00FF does not fit in 32.
      std::uint64_t whole[4] = {};
      const bool wide = channel == "status";
      task.scalers[i]->scale(whole, sizeof(std::uint64_t), buffers, strides, 0, 4,
                             wide ? nQWMSRL100::kFormat64Bit : nQWMSRL100::kFormatRawU32, task.status);
      for (std::size_t k = 0; k < 4; ++k) expected[k] = double(wide ? whole[k] : std::uint32_t(whole[k]));
    } else {
      task.scalers[i]->scale(expected.data(), sizeof(double), buffers, strides, 0, 4, nQWMSRL100::kFormatF64,
                             task.status);
    }
    // Checked before at(), which would throw for an absent channel and end the test without naming
    // it.
    ASSERT_TRUE(rebuilt.contains("Task/" + channel)) << channel;
    EXPECT_EQ(rebuilt.at("Task/" + channel), expected) << channel;
  }
  EXPECT_EQ(task.status.code, 0);
}

TEST(VdsfWriter, TablesOfPartOfEachSampleReadBackWholeAcrossTheirChunks) {
  // A 32-bit channel at 0 and a 16-bit one at 4 of 8-byte samples, and two bytes that no channel reads:
  // three tables, whose chunks of different row counts end inside the blocks, and two blocks, the second
  // starting inside a chunk. Blocks of a few MiB are gathered by the writing thread, larger ones beside it,
  // and the largest far beyond the gathered rows that may wait for their write, so that the gathering
  // comes to wait for room.
  for (const std::uint32_t samples : {3 * 131072 + 1000, 5 * 131072 + 1000, 64 * 131072 + 1000}) {
    tTask task;
    task.widths = {8};
    task.add(analog("ai0"), tScalerFactory::createInputFormatChangingScaler(nQWMSRL100::kDataTypeU32, 0, 0,
                                                                            32, task.status));
    task.add(analog("ai1"), voltage(4, 1.0, task.status));
    fs::path path = nTest::home() / "partial.h5";
    task.layOut(path, samples);
    task.writer->writeAllChannelProperties({0, 1}, {0, 1}, task.status);
    // 131072 samples of 8 bytes are 1 MiB, so the three rounds write blocks of a little over 3, 5
    // and 64 MiB.
    std::vector<std::uint8_t> block(std::size_t(samples) * 8);
    // The second term shifts the pattern every 4096 bytes. The first alone repeats every 256 bytes
    // and would hide rows that landed in the wrong place by such a step.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = std::uint8_t(i * 7 + i / 4096);
    const std::uint8_t* blocks[] = {block.data()};
    // The second block leaves out its last 777 samples, so the two differ in length and the file
    // ends at a row count of 2 × samples - 777.
    for (const std::uint32_t bytes : {std::uint32_t(block.size()), std::uint32_t(block.size() - 8 * 777)})
      task.writer->flushRawData(blocks, {bytes}, bytes, 0, task.status);
    ASSERT_EQ(task.status.code, 0) << samples;
    task.close();

    const nLogTest::tLogFile log = nLogTest::readLogFile(path);
    ASSERT_EQ(log.raw.size(), 1u);
    std::vector<std::uint8_t> both = block;
    both.insert(both.end(), block.begin(), block.end() - 8 * 777);
    EXPECT_EQ(log.raw.begin()->second.streams.at(0), both) << samples;
    std::vector<double> second(2 * samples - 777);
    for (std::size_t k = 0; k < second.size(); ++k) {
      // Both blocks start at the beginning of the buffer, hence the remainder; 4 is the byte at
      // which ai1 sits.
      const std::size_t at = (k % samples) * 8 + 4;
      // Joined low byte first, then taken as signed 16 bits, since the dataset gives signed
      // numbers.
      second[k] = static_cast<std::int16_t>(block[at] | block[at + 1] << 8);
    }
    EXPECT_EQ(nLogTest::readDoubles(path, "/Task/ai1/raw"), second) << samples;
  }
}

/// Logs one block of `samples` 8-byte samples, of which two channels read six bytes, to `path`, large
/// enough to be gathered beside its writing; true when it reads back whole.
bool logPartOfEachSample(const fs::path& path, std::uint32_t samples) {
  tTask task;
  task.widths = {8};
  task.add(analog("ai0"),
           tScalerFactory::createInputFormatChangingScaler(nQWMSRL100::kDataTypeU32, 0, 0, 32, task.status));
  task.add(analog("ai1"), voltage(4, 1.0, task.status));
  task.layOut(path, samples);
  std::vector<std::uint8_t> block(std::size_t(samples) * 8);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = std::uint8_t(i * 5 + i / 8192);
  const std::uint8_t* blocks[] = {block.data()};
  task.writer->flushRawData(blocks, {std::uint32_t(block.size())}, block.size(), 0, task.status);
  if (task.status.code != 0) return false;
  task.close();
  const nLogTest::tLogFile log = nLogTest::readLogFile(path);
  // One raw entry whose stream equals the block byte for byte, including the two bytes of every
  // sample that no channel reads.
  return log.raw.size() == 1 && log.raw.begin()->second.streams.at(0) == block;
}

TEST(VdsfWriter, AProcessForkedAfterABlockWasGatheredBesideItsWritingGathersAndEndsOnItsOwn) {
  // The parent's gathering thread, kept for its next block, is not in the child: the child gathers its
  // blocks on its own writing thread, starting none, and its exit, which ends the file library's statics,
  // waits for no such thread. The parent holds the file library, which each log would load afresh, so
  // that the library and its thread outlive the first log and the child inherits them.
  std::string reason;
  nOS::tLibrary held = nOS::loadLibrary(nLogTest::realLibrary().string(), reason);
  ASSERT_TRUE(held) << reason;
  constexpr std::uint32_t kSamples = 5 * 131072 + 1000;
  ASSERT_TRUE(logPartOfEachSample(nTest::home() / "parent.h5", kSamples));
  // Text still waiting in the C streams would be copied by the fork and printed a second time when
  // the child exits.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // std::exit runs the static destructors, which the test needs, and keeps the child from
  // returning into the test runner as a second copy of it.
  if (child == 0) std::exit(logPartOfEachSample(nTest::home() / "child.h5", kSamples) ? 0 : 1);
  int ended = 0;
  // A child that waited for a thread it does not have would never end, and the test would hang
  // here.
  ASSERT_EQ(::waitpid(child, &ended, 0), child);
  ASSERT_TRUE(WIFEXITED(ended));
  EXPECT_EQ(WEXITSTATUS(ended), 0);
  // The parent logs again to show that the fork left its own gathering working.
  EXPECT_TRUE(logPartOfEachSample(nTest::home() / "parent.h5", kSamples));
  nOS::unloadLibrary(held);
}

/// Writes a block of 24 MiB of 8-byte samples whose three tables are gathered beside the writing, in a
/// process whose files may not grow beyond 6 MiB, and sends the writer's status.
QW_CHILD_ROLE(gatherBeyondTheFileSizeLimit) {
  if (channel.arguments().size() != 1) return 2;
  // Set before the file is opened. The limit holds for the whole process, which is why the work is
  // done in a child.
  if (!nLogTest::limitFileSizes(6 << 20)) return 3;
  tTask task;
  task.widths = {8};
  task.add(analog("ai0"),
           tScalerFactory::createInputFormatChangingScaler(nQWMSRL100::kDataTypeU32, 0, 0, 32, task.status));
  task.add(analog("ai1"), voltage(4, 1.0, task.status));
  // 3 × 2^20 samples of 8 bytes are 24 MiB, four times the limit, so the failure falls in the
  // middle of the block.
  constexpr std::uint32_t kSamples = 3 << 20;
  task.layOut(fs::path(channel.arguments()[0]), kSamples);
  std::vector<std::uint8_t> block(std::size_t(kSamples) * 8, 7);
  const std::uint8_t* blocks[] = {block.data()};
  if (task.status.code == 0)
    task.writer->flushRawData(blocks, {std::uint32_t(block.size())}, block.size(), 0, task.status);
  channel.send(std::to_string(task.status.code));
  // The role ends here without closing the writer; the parent expects an exit code of 0.
  nLogTest::endAfterAFullDisk();
}

TEST(VdsfWriter, AWriteThatFailsWhileABlockIsGatheredBesideItEndsTheBlockWithTheDiskFullError) {
  nTest::tChild child("gatherBeyondTheFileSizeLimit", {(nTest::home() / "limited.h5").string()});
  EXPECT_EQ(child.receive(), "-201305");
  EXPECT_EQ(child.wait(), 0);
}

TEST(VdsfWriter, RawChunksStartOnWholeMebibytesFillThemAndReadBackWhole) {
  // Two 32-bit channels that fill 8-byte samples: one table of whole samples in chunks of 1 MiB. One 32-bit
  // channel of 1204-byte samples: a table of 1200 unread bytes, whose 512-row blocks fill 1 MiB ill and
  // 3 MiB well, beside the channel's own table.
  constexpr std::uint64_t kMebibyte = 1 << 20;
  // In the second case a 512-row block of 1200-byte rows is 614400 bytes, 59 % of 1 MiB, while
  // five of them are 3072000 bytes, 98 % of 3 MiB.
  const struct {
    std::uint32_t width, channels, samples;
    const char* table;
  } cases[] = {{8, 2, 3 * 131072 + 1000, "/vdsf_raw/0/stream0_u32"},
               {1204, 1, 20000, "/vdsf_raw/0/stream0_u8"}};
  for (const auto& [width, channels, samples, tableName] : cases) {
    tTask task;
    task.widths = {width};
    for (std::uint32_t channel = 0; channel < channels; ++channel)
      task.add(analog("ai" + std::to_string(channel)),
               tScalerFactory::createInputFormatChangingScaler(nQWMSRL100::kDataTypeU32, 0, 4 * channel, 32,
                                                               task.status));
    fs::path path = nTest::home() / "aligned.h5";
    task.layOut(path, samples);
    task.writer->writeAllChannelProperties({0, 1}, {0, 1}, task.status);
    std::vector<std::uint8_t> block(std::size_t(samples) * width);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = std::uint8_t(i * 7 + i / 4096);
    const std::uint8_t* blocks[] = {block.data()};
    // The second block starts inside a chunk, 1000 rows in for the first case, since 3 × 131072
    // rows fill whole chunks.
    for (int write = 0; write < 2; ++write)
      task.writer->flushRawData(blocks, {std::uint32_t(block.size())}, block.size(), 0, task.status);
    ASSERT_EQ(task.status.code, 0) << width;
    task.close();

    const nLogTest::tLogFile log = nLogTest::readLogFile(path);
    ASSERT_EQ(log.raw.size(), 1u) << width;
    std::vector<std::uint8_t> twice = block;
    twice.insert(twice.end(), block.begin(), block.end());
    EXPECT_EQ(log.raw.begin()->second.streams.at(0), twice) << width;

    hid_t file = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
    ASSERT_GE(file, 0);
    hid_t table = H5Dopen2(file, tableName, H5P_DEFAULT);
    ASSERT_GE(table, 0) << tableName;
    hid_t space = H5Dget_space(table);
    hsize_t chunks = 0;
    ASSERT_GE(H5Dget_num_chunks(table, space, &chunks), 0);
    // The first case writes 788432 rows, or six chunks of 131072 and a part of a seventh. The
    // bound also guards against a loop over no chunks, which would pass unseen.
    EXPECT_GE(chunks, 7u) << width;
    for (hsize_t index = 0; index < chunks; ++index) {
      // H5Dget_chunk_info writes one offset per dimension, and the array has room for two.
      hsize_t offset[2];
      unsigned filter = 0;
      haddr_t address = 0;
      hsize_t size = 0;
      ASSERT_GE(H5Dget_chunk_info(table, space, index, offset, &filter, &address, &size), 0);
      EXPECT_EQ(address % kMebibyte, 0u) << width << ": chunk " << index << " at " << address;
      // Rounded up to whole mebibytes: 3072000 bytes take 3145728. The check below asks for at
      // least 15/16 of that, 2949120 bytes.
      const hsize_t taken = (size + kMebibyte - 1) / kMebibyte * kMebibyte;
      EXPECT_GE(size * 16, taken * 15) << width << ": chunk " << index << " of " << size << " bytes";
    }
    H5Sclose(space);
    H5Dclose(table);
    H5Fclose(file);
    fs::remove(path);
  }
}

TEST(VdsfWriter, ADigitalChannelGetsAGroupOfLinesAndTheTaskGroupStillGetsItsTime) {
  tTask task;
  tChannelAttributes digital;
  digital.type = nQWMSEL200::kRecordDigital;
  digital.channelName = "di0";
  digital.lineNameList = {u"l0", u"l1"};
  task.add(digital, tScalerFactory::createInputDigitalScaler(0, 0, {0, 1}, {0, 0}, {0, 1}, 0, task.status));
  task.add(analog("ai0"), voltage(0, 1.0, task.status));
  fs::path path = nTest::home() / "digital.h5";
  // The last argument asks for one time channel, and both groups get it.
  task.layOut(path, 100, 1);
  task.writer->writeAllChannelProperties({0, 5}, {0, 1}, task.status);
  task.writer->writeTimeStamps({{0, 7}, {0, 8}}, task.status);
  ASSERT_EQ(task.status.code, 0);
  task.close();

  nLogTest::tLogFile log = nLogTest::readLogFile(path);
  ASSERT_EQ(log.groupNames(), (std::vector<std::string>{"Task", "Task - di0"}));
  for (const char* group : {"Task", "Task - di0"}) {
    const nLogTest::tGroup& entry = log.groups.at(group);
    EXPECT_EQ(*nLogTest::property<std::string>(entry.properties, "wf_xcolumns"), "One") << group;
    ASSERT_EQ(entry.channels.at("Time").times.size(), 2u) << group;
    EXPECT_EQ(entry.channels.at("Time").times[1].seconds, 8) << group;
    // The start of 5 s was passed in, but with a time column no channel stores `wf_start_time`.
    for (const auto& [name, channel] : entry.channels)
      EXPECT_EQ(nLogTest::property<nVDSF::tVdsTime>(channel.properties, "wf_start_time"), nullptr) << name;
  }
  const auto& lines = log.groups.at("Task - di0").channels;
  EXPECT_EQ(*nLogTest::property<std::int32_t>(lines.at("l0").properties, "QW_DigitalLine"), 0);
  EXPECT_EQ(*nLogTest::property<std::int32_t>(lines.at("l1").properties, "QW_DigitalLine"), 1);
  // A line's channel has the line as its own name and keeps the digital channel's name in a
  // property.
  EXPECT_EQ(*nLogTest::property<std::string>(lines.at("l1").properties, "QW_ChannelName"), "di0");
  EXPECT_TRUE(log.groups.at("Task").channels.count("ai0"));
}

TEST(VdsfWriter, ALaterLayoutReusesTheRecordedScales) {
  tTask task;
  task.add(analog("ai0"), voltage(0, 2.0, task.status));
  task.add(analog("ai1"), voltage(2, 3.0, task.status));
  fs::path path = nTest::home() / "replay.h5";
  task.layOut(path, 100);
  // 0 in second place replays the layout: same groups and scales, new chunk size. Recorded a
  // second time, the stages would number 8.
  task.writer->writeChannelLayout(500, 0, 0, 0, task.status);
  ASSERT_EQ(task.status.code, 0);
  task.close();
  nLogTest::tLogFile log = nLogTest::readLogFile(path);
  EXPECT_EQ(log.scales.size(), 4u) << "two format-changing and two linear stages, once";
  EXPECT_EQ(log.groupNames(), std::vector<std::string>{"Task"});
  EXPECT_EQ(log.raw.begin()->second.chunkSize, 500u);
}

TEST(VdsfWriter, ALayoutBeyondTheRecordedGroupsIsRefused) {
  tTask task;
  task.add(analog("ai0"), voltage(0, 2.0, task.status));
  fs::path path = nTest::home() / "beyond.h5";
  // Not layOut(), which would record a layout and give the replay something to find.
  task.make();
  task.writer->open(path.u16string(), task.status);
  // Nothing was laid out yet: a replay has no group to find.
  task.writer->writeChannelLayout(100, 0, 0, 0, task.status);
  EXPECT_EQ(task.status.code, -50150);
}

TEST(VdsfWriter, AReplayWithMoreScalesThanRecordedIsRefused) {
  tTask task;
  // Room for the second record, so that adding it leaves the first at the address the writer
  // already holds.
  task.records.reserve(2);
  task.add(analog("ai0"), voltage(0, 2.0, task.status));
  fs::path path = nTest::home() / "more.h5";
  task.layOut(path, 100);
  ASSERT_EQ(task.status.code, 0);
  // A second channel appears without a new layout: its leaf has no recorded scale to take.
  task.add(analog("ai1"), voltage(2, 3.0, task.status));
  // The list is extended by hand because make() would start a new writer with no recorded layout.
  task.addresses.push_back(reinterpret_cast<std::uintptr_t>(&task.records.back()));
  task.writer->writeChannelLayout(500, 0, 0, 0, task.status);
  EXPECT_EQ(task.status.code, -50150);
  task.close();
  // The two stages of ai0, its format change and its linear scaler, are still all there is.
  EXPECT_EQ(nLogTest::readLogFile(path).scales.size(), 2u) << "nothing was added to the file";
}

/// A 16-bit leaf that counts its destructions.
class tCountedLeaf final : public nQWKVRF100::nQWSMCU100::tInputFormatChangingScaler<std::int16_t> {
 public:
  // The counter is held by reference and is written in the destructor, so it has to outlive the
  // leaf.
  tCountedLeaf(std::uint32_t offset, int& destroyed, tStatus2& status) : _destroyed(destroyed) {
    placeLeaf(kDataTypeI16, 0, offset, 16, status);
  }
  ~tCountedLeaf() override { ++_destroyed; }

 private:
  int& _destroyed;
};

TEST(VdsfWriter, ARosetteDescribesItsGagesFirstAndItsLastHandleDestroysEveryStageOnce) {
  tTask task;
  tStatus2& status = task.status;
  int destroyed[3] = {};
  // The leaf reads the gage's own 16 bits, at byte 0, 2 or 4, which is why a sample is 6 bytes
  // wide.
  auto gage = [&](std::uint32_t index) {
    return tScalerFactory::createInputStrainScaler(
        10183, 0.3, 120, 0, 0, 2.1, 1, 2.5, new tCountedLeaf(2 * index, destroyed[index], status), status);
  };
  task.widths = {6};
  task.add(analog("rosette"),
           tScalerFactory::createInputRosetteStrainScaler(kRosetteRectangular, kRosettePrincipalStrain1, 30.0,
                                                          gage(0), gage(1), gage(2), status));
  // A second handle on the whole chain. It keeps the stages alive when the list is cleared, and
  // only giving it up may destroy them.
  tScaler kept = task.scalers[0];
  fs::path path = nTest::home() / "rosette.h5";
  task.layOut(path);
  ASSERT_EQ(status.code, 0);
  task.close();
  task.scalers.clear();
  EXPECT_EQ(destroyed[0] + destroyed[1] + destroyed[2], 0) << "a handle is still held";
  kept = tScaler();
  // Exactly 1 for each leaf: 0 would be a leaf left behind, 2 one destroyed twice.
  EXPECT_EQ(std::vector<int>(std::begin(destroyed), std::end(destroyed)), (std::vector<int>{1, 1, 1}));

  nLogTest::tLogFile log = nLogTest::readLogFile(path);
  ASSERT_EQ(log.scales.size(), 7u);
  const auto* top = nLogTest::property<std::uint64_t>(log.groups.at("Task").channels.at("rosette").properties,
                                                      "vdsf_scale");
  ASSERT_NE(top, nullptr);
  const nLogTest::tScale& rosette = log.scales.at(*top);
  EXPECT_EQ(rosette.kind, "RosetteStrain");
  ASSERT_EQ(rosette.inputs.size(), 3u);
  std::uint32_t offset = 0;
  // Walked in the stored order, which must be that of the arguments: the leaves' offsets come out
  // as 0, 2 and 4. An input's index below that of its stage lets a reader build the chain from the
  // lowest index up.
  for (std::uint64_t input : rosette.inputs) {
    EXPECT_LT(input, *top) << "inputs come first";
    const nLogTest::tScale& strain = log.scales.at(input);
    EXPECT_EQ(strain.kind, "Strain");
    ASSERT_EQ(strain.inputs.size(), 1u);
    const nLogTest::tScale& leaf = log.scales.at(strain.inputs[0]);
    EXPECT_EQ(leaf.kind, "FormatChanging");
    EXPECT_EQ(leaf.integers.at(2), offset);
    offset += 2;
  }
}

TEST(VdsfWriter, AChainThatCannotBeDescribedIsNamed) {
  tTask task;
  task.widths = {36};
  task.add(analog("gps"), tScalerFactory::createInputGPSDataFormatChangingScaler(0, 0, 1e6, task.status));
  task.layOut(nTest::home() / "gps.h5");
  EXPECT_EQ(task.status.code, -201312);

  tTask counter;
  tChannelAttributes record = analog("ctr0");
  record.type = nQWMSEL200::kRecordCounter;
  counter.add(record, tScalerFactory::createInputGPSDataFormatChangingScaler(0, 0, 1e6, counter.status));
  // The steps are written out here because layOut() would make the writer with its default of 1.
  counter.make(0);
  counter.writer->open((nTest::home() / "ctr.h5").u16string(), counter.status);
  counter.writer->writeChannelLayout(100, 1, 0, 1, counter.status);
  EXPECT_EQ(counter.status.code, -201308);

  tTask pulse;
  record.type = nQWMSEL200::kRecordAnalog;
  record.measurementType = 15865;
  // A null scaler leaves the channel without a chain; the layout reports it with a code of its
  // own.
  pulse.add(record, nullptr);
  pulse.layOut(nTest::home() / "pulse.h5");
  EXPECT_EQ(pulse.status.code, -201307);
}

TEST(VdsfWriter, EveryRegisteredScalerClassDescribesItselfAndScalesWithoutACrash) {
  using List = std::span<const nQWOBK100::tRegistration> (*)();
  const List lists[] = {nQWKVRF100::nQWSMCU100::coreClasses, nQWKVRF100::nQWSMCU100::inputClasses,
                        nQWKVRF100::nQWSMCU100::sensorClasses, nQWKVRF100::nQWSMCU100::outputClasses,
                        nQWKVRF100::nQWSMCU100::digitalAndCounterClasses};
  int made = 0;
  for (List list : lists) {
    for (const nQWOBK100::tRegistration& row : list()) {
      std::int32_t code = 0;
      nQWOBK100::tClass type = nQWOBK100::tClass::forName(row.name, code);
      nQWOBK100::tObject* object = type.newInstance(code);
      auto* scaler = nQWOBK100::classCast<nQWMSRL100::iScaler>(object);
      // A registered class that is no scaler gives null in the cast and is passed over.
      if (!scaler) continue;
      ++made;
      tTask task;
      task.add(analog("any"), scaler);
      // The layout's status is left unchecked, since some chains, such as the GPS one, cannot be
      // described. What counts is that the process lives on.
      task.layOut(nTest::home() / "any.h5");
      tStatus2 asked;
      std::uint8_t mask[64] = {};
      scaler->setMask(0, mask, asked);
      // A few samples each way, in every format it says it serves.
      std::uint8_t raw[4 * 64] = {};
      std::uint8_t* buffers[] = {raw, raw, raw, raw};
      // Four samples of 64 bytes fill the 256-byte buffer exactly, and all four inputs share it.
      const std::uint32_t strides[] = {64, 64, 64, 64};
      for (std::uint32_t format : {2u, 3u, 4u, 5u, 6u, 7u, 11u, 12u, 14u}) {
        tStatus2 used;
        if (!scaler->isScaledDataFormatSupported(nQWMSRL100::tScaledDataFormat(format), used)) continue;
        // 16 bytes for each of the four values, matching the stride of 16 passed to scale().
        std::uint8_t data[4 * 16] = {};
        scaler->scale(data, 16, buffers, strides, 0, 4, nQWMSRL100::tScaledDataFormat(format), used);
      }
      task.close();
    }
  }
  // Empty lists would pass the loop unnoticed; this lower bound catches them.
  EXPECT_GT(made, 100);
}

TEST(VdsfWriter, AClonedWriterTakesOverTheFile) {
  tTask task;
  task.add(analog("ai0"), voltage(0, 2.0, task.status));
  fs::path path = nTest::home() / "clone.h5";
  task.layOut(path);
  std::unique_ptr<nQWKVRF100::nQWSMCU100::iScaleWriter> clone(task.writer->clone());
  // The open file now belongs to the clone, which writes the properties and closes it below.
  EXPECT_FALSE(task.writer->isOpen());
  clone->writeAllChannelProperties({0, 1}, {0, 1}, task.status);
  clone->close(task.status);
  // The original goes after the file is closed and must not raise an error over a file it gave
  // away.
  task.writer.reset();
  EXPECT_EQ(task.status.code, 0);
  EXPECT_TRUE(nLogTest::readLogFile(path).groups.at("Task").channels.count("ai0"));
}

/// The instrumented library, bound in place of the real one, and its three test entry points.
class tFaultyLibrary {
 public:
  // Registers the folder at construction, before a writer is made that should find the
  // instrumented library in it.
  tFaultyLibrary() : _file(nLogTest::registerSharedFolder(nLogTest::faultyLibrary())) {}
  ~tFaultyLibrary() {
    if (_handle) nOS::unloadLibrary(_handle);
  }
  /// Call once the writers have bound the library.
  bool attach() {
    // Loads the file that the writers have bound, so that a fault set here reaches the calls they
    // make.
    std::string reason;
    _handle = nOS::loadLibrary(_file.string(), reason);
    failProperty = reinterpret_cast<void (*)(const char*, std::int32_t)>(
        nOS::findSymbol(_handle, "vdsfFailProperty", reason));
    reportSectorSize =
        reinterpret_cast<void (*)(std::uint32_t)>(nOS::findSymbol(_handle, "vdsfReportSectorSize", reason));
    clear = reinterpret_cast<void (*)()>(nOS::findSymbol(_handle, "vdsfClearFaults", reason));
    unheldFrees = reinterpret_cast<std::uint64_t (*)()>(nOS::findSymbol(_handle, "vdsfUnheldFrees", reason));
    // False when one of the four symbols was not found, so a test stops before it calls a null
    // pointer.
    return failProperty && reportSectorSize && clear && unheldFrees;
  }

  void (*failProperty)(const char*, std::int32_t) = nullptr;
  void (*reportSectorSize)(std::uint32_t) = nullptr;
  void (*clear)() = nullptr;
  std::uint64_t (*unheldFrees)() = nullptr;

 private:
  fs::path _file;
  nOS::tLibrary _handle = nullptr;
};

TEST(VdsfWriter, EveryPropertyWriteIsCheckedAndTheFirstFailureStays) {
  const struct {
    std::vector<std::pair<const char*, std::int32_t>> failing;
    std::int32_t code;
  } cases[] = {
      {{{"unit_string", 5}}, -201306},
      {{{"wf_increment", 7}}, -201304},
      {{{"QW_ChannelName", 9}, {"wf_samples", 5}}, -201305},
      {{{"QW_DigitalLine", 8}}, -201302},
  };
  tFaultyLibrary library;
  std::vector<tTask> tasks(std::size(cases));
  for (tTask& task : tasks) {
    task.add(analog("ai0", "V"), voltage(0, 2.0, task.status));
    tChannelAttributes digital;
    digital.type = nQWMSEL200::kRecordDigital;
    digital.channelName = "di0";
    digital.lineNameList = {u"l0"};
    task.add(digital, tScalerFactory::createInputDigitalScaler(0, 0, {0}, {0}, {0}, 0, task.status));
    task.make();
  }
  // All the writers are made by now, because attach() needs them to have bound the library first.
  ASSERT_TRUE(library.attach());
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    tTask& task = tasks[i];
    task.writer->open((nTest::home() / ("faults" + std::to_string(i) + ".h5")).u16string(), task.status);
    // The layout is written without faults; they are set afterwards, so the first calls they can
    // hit are the property writes.
    task.writer->writeChannelLayout(100, 1, 0, 1, task.status);
    ASSERT_EQ(task.status.code, 0) << i;
    for (const auto& [name, code] : cases[i].failing) library.failProperty(name, code);
    task.writer->writeAllChannelProperties({0, 1}, {0, 1}, task.status);
    // In the third case the channel name fails with 9 before `wf_samples` fails with 5. The result
    // is the code for 9, -201305, and not the -201306 that 5 gives.
    EXPECT_EQ(task.status.code, cases[i].code) << i;
    // Cleared before the close, and so that the next case starts without this one's faults.
    library.clear();
    task.close();
  }
}

TEST(VdsfWriter, LibraryStatusesBecomeTheErrorsOfItsTableWithTheirReportItems) {
  // The table below refers to these lists, so they are declared first. Items 43 and 36 go
  // together, and 417 is added where the library's own status is reported.
  const std::vector<std::int32_t> pathItems{43, 36}, withStatus{43, 36, 417}, none;
  const struct {
    std::int32_t library, code;
    const std::vector<std::int32_t>& usages;
  } cases[] = {
      {5, -201306, pathItems},      {7, -201304, pathItems},     {118, -201304, pathItems},
      {-2503, -201304, pathItems},  {8, -201302, pathItems},     {9, -201305, pathItems},
      {53, -50256, pathItems},      {-2509, -201303, pathItems}, {-2510, -201303, pathItems},
      {-2519, -201310, none},       {-2539, -201311, pathItems}, {-68002, -201400, none},
      {-2500, -201309, withStatus}, {4711, -201309, withStatus},
  };
  tFaultyLibrary library;
  tTask task;
  task.add(analog("ai0"), voltage(0, 2.0, task.status));
  task.make();
  ASSERT_TRUE(library.attach());
  const fs::path path = nTest::home() / "statuses.h5";
  task.writer->open(path.u16string(), task.status);
  task.writer->writeChannelLayout(100, 1, 0, 1, task.status);
  ASSERT_EQ(task.status.code, 0);
  for (const auto& [libraryStatus, code, usages] : cases) {
    library.failProperty("wf_samples", libraryStatus);
    tStatus2 status;
    task.writer->writeAllChannelProperties({0, 1}, {0, 1}, status);
    EXPECT_EQ(status.code, code) << libraryStatus;
    EXPECT_EQ(nLogTest::usagesOf(status), usages) << libraryStatus;
    if (usages.size() > 1) {
      EXPECT_EQ(nLogTest::itemValues<std::u16string>(status, 1),
                std::vector<std::u16string>{path.u16string()})
          << libraryStatus;
    }
    // 4711 has no code of its own: it becomes -201309, and the third item carries the number
    // itself.
    if (usages.size() > 2) {
      EXPECT_EQ(nLogTest::itemValues<std::int32_t>(status, 2), std::vector<std::int32_t>{libraryStatus});
    }
  }
  library.clear();
  task.close();
}

TEST(VdsfWriter, ADiskThatReportsNoSectorSizeCountsAsFiveHundredTwelve) {
  tFaultyLibrary library;
  tTask task;
  task.make();
  ASSERT_TRUE(library.attach());
  // 0 is no usable size and comes back as 512, while 4096 comes back unchanged.
  library.reportSectorSize(0);
  EXPECT_EQ(task.writer->getDiskSectorSize(nTest::home().u16string(), task.status), 512u);
  library.reportSectorSize(4096);
  EXPECT_EQ(task.writer->getDiskSectorSize(nTest::home().u16string(), task.status), 4096u);
  EXPECT_EQ(task.status.code, 0);
  tStatus2 failed;
  // A status that already holds an error gives 1, although the library still reports 4096.
  nQWKVRF100::raise(failed, -50150);
  EXPECT_EQ(task.writer->getDiskSectorSize(nTest::home().u16string(), failed), 1u);
  library.clear();
}

TEST(VdsfWriter, AClonedWriterLeavesTheObjectPathsToItsOriginal) {
  tFaultyLibrary library;
  tTask task;
  task.add(analog("ai0"), voltage(0, 2.0, task.status));
  task.make();
  ASSERT_TRUE(library.attach());
  // Right after the open the writer holds the root's path, which its next metadata flush frees.
  task.writer->open((nTest::home() / "paths.h5").u16string(), task.status);
  std::unique_ptr<nQWKVRF100::nQWSMCU100::iScaleWriter> clone(task.writer->clone());
  ASSERT_NE(clone, nullptr);
  // The original goes first and frees the path. If the clone held it too, its flush on closing
  // would free it a second time, which `unheldFrees` counts.
  task.writer.reset();
  clone->close(task.status);
  clone.reset();
  EXPECT_EQ(task.status.code, 0);
  EXPECT_EQ(library.unheldFrees(), 0u) << "a path was freed by both writers";
}

}  // namespace
