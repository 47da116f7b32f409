// Data sheets given to the channels of stored devices: from virtual TEDS files, and written into and read
// from the sensors of the simulated device library, over this machine's store.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>

#include "os/paths.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/teds/tPhysicalChannelTedsInfoCache.h"
#include "qwmsai/attributes/physicalChannelAttributes.h"
#include "qwmsai/teds/tTEDS.h"
#include "qwmsai/teds/tedsConfiguration.h"
#include "qwmsai/utilities/clearCaches.h"
#include "qwosku/deviceLoader.h"
#include "support/englishReport.h"
#include "support/simulatedDevice.h"
#include "tedsStreams.h"

namespace {

using namespace nQWMSAI100;
using nQWMS100::tPhysicalChannelTedsInfoManager;
using nTest::tStream;

/// One byte per bit, after the header "[v03]".
std::string virtualFile(const tStream& stream, const std::string& header = "[v03]") {
  std::string bytes;
  std::string all = header;
  // The header is expanded into bits like the data, so its five characters take 40 bytes of the
  // file.
  all.append(stream.begin(), stream.end());
  // The lowest bit comes first: '[' is 0x5B and becomes 1, 1, 0, 1, 1, 0, 1, 0. The loop variable
  // is unsigned, so bytes from 0x80 up are shifted as positive numbers.
  for (unsigned char byte : all)
    for (int bit = 0; bit < 8; ++bit) bytes.push_back(byte >> bit & 1 ? '\x01' : '\0');
  return bytes;
}

/// What the TEDS cache gives a reader of the channel.
struct tRead {
  tStream bitstream;
  // 9 is neither of the flag values 0 and 1 that the tests expect, so a flag that was never
  // written shows up.
  std::uint32_t alternateLayout = 9, isVirtual = 9;
  std::int32_t code = 0;
};
// The code is handed back instead of being checked here, because many tests expect the reading to
// fail, with -200709 for a channel without a data sheet.
tRead readTeds(const char16_t* channel) {
  tRead read;
  tStatus2 status;
  tPhysicalChannelTedsInfoManager::getInstanceRef().getTedsBitstream(
      u"", tCaseInsensitiveWString(channel), read.bitstream, read.alternateLayout, read.isVirtual, status);
  read.code = status.code;
  return read;
}

/// "Dev1", simulated, and "Dev2", a present device with sensors on its TEDS channels, saved in this
/// machine's store, with the simulated device library started.
struct tTedsChannels : testing::Test {
  void SetUp() override {
    tStatus2 status;
    // The two products become Dev1 and Dev2 in this order, and the tests rely on those names.
    nTest::storeDevices({{nTest::kMultifunctionProduct, 1}, {nTest::kSensorCarrierProduct, 0}}, status);
    library = nTest::loadSimulatedDeviceLibrary(status);
    ASSERT_TRUE(library) << status.code;
  }
  void TearDown() override {
    std::int32_t code = 0;
    // The caches are cleared before the library is unloaded. TearDown also runs after a failed
    // assertion in SetUp, when the handle may still be null, hence the check.
    clearCaches();
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
  }
  std::string write(const std::string& name, const std::string& content) {
    const std::filesystem::path path = nOS::homeFolder() / name;
    // Binary mode keeps the bytes from being translated. The stream is a temporary that closes at
    // the end of the statement, so the file is complete when its path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
  /// The raw memory of the channel's sensor, as its device's communicator gives it.
  std::vector<std::uint8_t> memory(const char16_t* channel, std::uint32_t size) {
    // Goes past the TEDS cache to the sensor, so it shows what a write really left there,
    // checksums included. Without a communicator the result is all zeros.
    tStatus2 status;
    tTEDS teds(tCaseInsensitiveWString(channel), getTVCConfigInstanceNoDelay(u"", status), status);
    std::vector<std::uint8_t> bytes(size);
    if (auto* communicator = teds.communicator(status))
      communicator->readMemory(teds.index(), size, size, bytes.data(), status);
    EXPECT_EQ(status.code, 0);
    return bytes;
  }
  void overwriteMemory(const char16_t* channel, const std::vector<std::uint8_t>& bytes) {
    tStatus2 status;
    // Writes the bytes as they are and computes no checksums, so a test can leave a page whose sum
    // is wrong.
    tTEDS teds(tCaseInsensitiveWString(channel), getTVCConfigInstanceNoDelay(u"", status), status);
    if (auto* communicator = teds.communicator(status))
      communicator->writeMemory(teds.index(), static_cast<std::uint32_t>(bytes.size()),
                                static_cast<std::uint32_t>(bytes.size()), bytes.data(), status);
    EXPECT_EQ(status.code, 0);
  }

  nQWOSK100::tLibraryHandle library = nullptr;
};

TEST_F(tTedsChannels, AVirtualFileIsReadAtOnceSurvivesClearCachesWhenSavedAndIsGoneWhenReverted) {
  const tStream sensor = nTest::temperatureSensor();
  const std::string file = write("sensor.ted", virtualFile(sensor));
  tStatus2 status;
  // A range with a single file: both channels get the same data sheet, and it can be read before
  // anything is saved.
  MAPIConfigureTeds(u"Dev1/ai0:1", file, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  for (const char16_t* channel : {u"Dev1/ai0", u"Dev1/ai1"}) {
    const tRead read = readTeds(channel);
    EXPECT_EQ(read.bitstream, sensor);
    EXPECT_EQ(read.isVirtual, 1u);
    EXPECT_EQ(read.alternateLayout, 0u);
    std::int32_t decoding = 0;
    const nQWMS100::tBasicTeds basic =
        nQWMS100::decodeBasicTeds(read.bitstream, read.alternateLayout, decoding);
    EXPECT_EQ(basic.manufacturerID, 77);
    EXPECT_EQ(basic.modelNumber, 1234);
    EXPECT_EQ(basic.versionLetter, 'C');
    EXPECT_EQ(basic.versionNumber, 2);
    EXPECT_EQ(basic.serialNumber, 0xABCDu);
  }
  std::uint32_t templateID = 0;
  // The sheet was configured without naming a host and is found here through the loopback address;
  // an empty name and "localhost" serve for the same machine further down.
  EXPECT_EQ(MAPIIsTedsConfigured(u"127.0.0.1", u"Dev1/ai1", templateID, status), 1u);
  EXPECT_EQ(templateID, 36u);
  // The physical-channel attributes see the pending data sheet.
  std::uint32_t manufacturer = 0, model = 0, serial = 0, version = 0;
  tCaseInsensitiveWString letter;
  std::vector<std::uint32_t> templates;
  get21DA(u"Dev1/ai1", manufacturer, status);
  get21DB(u"Dev1/ai1", model, status);
  get21DC(u"Dev1/ai1", serial, status);
  get21DD(u"Dev1/ai1", version, status);
  get21DE(u"Dev1/ai1", letter, status);
  get228F(u"Dev1/ai1", templates, status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(std::vector<std::uint32_t>({manufacturer, model, serial, version}),
            std::vector<std::uint32_t>({77, 1234, 0xABCD, 2}));
  EXPECT_EQ(letter, u"C");
  EXPECT_EQ(templates, std::vector<std::uint32_t>{36});

  // Just ai0 is saved. Clearing the caches then drops what is pending, so ai0 comes back from the
  // store while ai1 has nothing to come back from.
  MAPISaveTeds(u"", u"Dev1/ai0", status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  ASSERT_EQ(clearCaches(), 0);
  EXPECT_EQ(readTeds(u"Dev1/ai0").bitstream, sensor);
  EXPECT_EQ(readTeds(u"Dev1/ai0").isVirtual, 1u);
  EXPECT_EQ(readTeds(u"Dev1/ai1").code, -200709);  // its change was pending and went with the cache

  // Two pending changes of opposite kinds: a sheet added to ai2 and the saved one of ai0 removed.
  // The removal is visible at once, and reverting undoes both, so ai2 is empty again and ai0 has
  // its saved sheet.
  MAPIConfigureTeds(u"Dev1/ai2", file, status);
  MAPIClearTeds(u"Dev1/ai0", status);
  EXPECT_EQ(readTeds(u"Dev1/ai0").code, -200709);
  MAPIRevertTedsChanges(u"localhost", status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(readTeds(u"Dev1/ai2").code, -200709);
  EXPECT_EQ(readTeds(u"Dev1/ai0").bitstream, sensor);
}

TEST_F(tTedsChannels, ConfigurationRefusesWhatCannotBeUsedAndChangesNothing) {
  const std::string good = write("good.ted", virtualFile(nTest::temperatureSensor()));
  const std::string wrongHeader = write("wrong.ted", virtualFile(nTest::temperatureSensor(), "[v13]"));
  const struct {
    const char16_t* channels;
    std::string file;
    std::int32_t code;
  } cases[] = {
      {u"Dev1/ai0", (nOS::homeFolder() / "absent.ted").string(), -200784},
      {u"Dev1/ai0", wrongHeader, -200753},
      {u"Dev1/ao0", good, -200969},   // no data sheet on an output
      {u"Dev1/ai99", good, -200170},  // not a channel of the device
      {u"Dev1/ai3", "", -200709},     // a simulated device has no sensors to read
      {u"Dev2/ai0", "", -200753},     // a blank sensor memory
  };
  for (const auto& [channels, file, code] : cases) {
    // A fresh status for each case, so that one refusal does not carry over. No channel in the
    // table had a data sheet before, so -200709 afterwards means that the refused call added none.
    tStatus2 status;
    MAPIConfigureTeds(tCaseInsensitiveWString(channels), file, status);
    EXPECT_EQ(status.code, code) << file;
    EXPECT_EQ(readTeds(channels).code, -200709) << file;
  }
  tStatus2 status;
  // A null first argument is refused even though the channel and the file are good.
  MAPIConfigureTeds(nullptr, u"Dev1/ai0", good, status);
  EXPECT_EQ(status.code, -200604);
}

TEST_F(tTedsChannels, ARefusedDataSheetNamesItsChannelsAndItsFileAndChangesNothing) {
  tStream cut = nTest::pressureSensor();
  cut.resize(15);  // the template ends inside its physical range
  const std::string cutFile = write("cut.ted", virtualFile(cut));
  const std::string wrongHeader = write("wrong.ted", virtualFile(nTest::temperatureSensor(), "[v13]"));
  const std::string absent = (nOS::homeFolder() / "absent.ted").string();
  using tCall = std::function<void(const char16_t*, const std::string&, tStatus2&)>;
  // Configuring and writing are brought to one signature, so that a single table can hold the
  // refusals of both.
  const tCall configure = [](const char16_t* channels, const std::string& file, tStatus2& status) {
    MAPIConfigureTeds(tCaseInsensitiveWString(channels), file, status);
  };
  const auto writing = [](tStream data) {
    // The data is captured by copy, because the argument may be a temporary that is gone before
    // the call is made. An empty stream leaves the file as the source of the data.
    return tCall([data](const char16_t* channels, const std::string& file, tStatus2& status) {
      MAPIWriteToTeds(tCaseInsensitiveWString(channels), file, data, kWriteBasicTEDSIntoMemory, status);
    });
  };
  const struct {
    const char* what;
    tCall call;
    const char16_t* channels;
    std::string file;
    std::int32_t code;
    std::string message;
  } cases[] = {
      {"configured from a missing file", configure, u"Dev1/ai0:1", absent, -200784,
       "The virtual TEDS file cannot be opened."},
      {"configured from a wrong header", configure, u"Dev1/ai0", wrongHeader, -200753,
       "The TEDS data is malformed or ends before one of its fields."},
      {"configured from a cut template", configure, u"Dev1/ai0", cutFile, -200826,
       "The TEDS data is not valid: its templates cannot be read."},
      {"configured from a blank sensor", configure, u"Dev2/ai0", "", -200753,
       "The TEDS data is malformed or ends before one of its fields."},
      {"written from a cut template", writing({}), u"Dev2/ai0", cutFile, -200827,
       "The virtual TEDS file gives no TEDS data: none was named, or its templates cannot be read."},
      {"written from a cut stream", writing(cut), u"Dev2/ai0", "", -200826,
       "The TEDS data is not valid: its templates cannot be read."},
      {"written from a stream shorter than its basic TEDS", writing(tStream(7, 0)), u"Dev2/ai0", "", -200826,
       "The TEDS data is not valid: its templates cannot be read."},
  };
  // Taken before the refusals and compared after them, to show that none of the refused writes
  // reached the sensor.
  const std::vector<std::uint8_t> blank = memory(u"Dev2/ai0", 128);
  for (const auto& [what, call, channels, file, code, message] : cases) {
    tStatus2 refused;
    call(channels, file, refused);
    EXPECT_EQ(refused.code, code) << what;
    const std::string report = nTest::englishReport(refused);
    const std::u16string wide(channels);
    // The report must name the channels as the caller wrote them, so a range stays "Dev1/ai0:1". A
    // file line is expected just where a file was given. The names are ASCII, so copying them into
    // narrow characters is exact.
    std::vector<std::string> lines{message, "Physical channel: " + std::string(wide.begin(), wide.end())};
    if (!file.empty()) lines.push_back("Virtual TEDS file: " + file);
    for (const std::string& line : lines)
      EXPECT_NE(report.find(line + "\n"), std::string::npos) << what << ": " << line << " in\n" << report;
    // Nothing was configured: the first channel of the list has no data sheet.
    EXPECT_EQ(readTeds(wide.substr(0, 8).c_str()).code, -200709) << what;
  }
  EXPECT_EQ(memory(u"Dev2/ai0", 128), blank);
}

TEST_F(tTedsChannels, AListWithOneChannelThatIsRefusedConfiguresAndWritesNoneOfIt) {
  const std::string file = write("sensor.ted", virtualFile(nTest::temperatureSensor()));
  tStatus2 status;
  // Dev2/ai0 holds a data sheet, which is then cleared in the pending state; Dev2/ai1 is blank.
  MAPIWriteToTeds(u"Dev2/ai0", "", nTest::temperatureSensor(), kWriteBasicTEDSIntoMemory, status);
  // After this the sensor still holds a good sheet, but the channel reads as having none. If a
  // refused list had configured its first channel, that channel would read a sheet again below.
  MAPIClearTeds(u"Dev2/ai0", status);
  ASSERT_EQ(status.code, 0);
  const struct {
    const char16_t* channels;
    std::string file;
    std::int32_t code;
  } cases[] = {
      {u"Dev1/ai0, Dev1/ao0", file, -200969},  // an output has no data sheet
      {u"Dev2/ai0, Dev2/ai1", "", -200753},    // the second sensor is blank
  };
  for (const auto& [channels, from, code] : cases) {
    tStatus2 refused;
    MAPIConfigureTeds(tCaseInsensitiveWString(channels), from, refused);
    EXPECT_EQ(refused.code, code) << from;
    EXPECT_EQ(readTeds(std::u16string(channels).substr(0, 8).c_str()).code, -200709) << from;
  }
  // Dev2/ai0 alone could be written, and the pressure sheet differs from the temperature sheet
  // that it holds. Unchanged memory therefore shows that the whole list is checked before the
  // first write.
  const std::vector<std::uint8_t> held = memory(u"Dev2/ai0", 128);
  tStatus2 writing;
  MAPIWriteToTeds(u"Dev2/ai0, Dev1/ao0", "", nTest::pressureSensor(), kWriteBasicTEDSIntoMemory, writing);
  EXPECT_EQ(writing.code, -200969);
  EXPECT_EQ(memory(u"Dev2/ai0", 128), held);
}

TEST_F(tTedsChannels, AWrittenSensorHoldsPagesThatSumToZeroAndScansBackTheSameFields) {
  const tStream sensor = nTest::temperatureSensor();
  tStatus2 status;
  MAPIWriteToTeds(u"Dev2/ai0", "", sensor, kWriteBasicTEDSIntoMemory, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();

  // Channel 0 carries a 128-byte memory of family 0x2D: four pages, each summing to 0.
  const std::vector<std::uint8_t> raw = memory(u"Dev2/ai0", 128);
  // The start value 0u makes the sum an unsigned integer instead of a byte, and the remainder by
  // 256 is then the page's checksum test.
  for (std::size_t page = 0; page < 128; page += 32)
    EXPECT_EQ(std::accumulate(raw.begin() + page, raw.begin() + page + 32, 0u) % 256, 0u) << page;
  // A memory of zeros would pass the test above too, so this shows that something was written.
  EXPECT_NE(raw[1], 0);

  // The write saved what it read back; a new scan reads the same data sheet.
  ASSERT_EQ(clearCaches(), 0);
  // After the caches were cleared, this reading comes from the saved data, and 0 marks it as a
  // real sensor's sheet rather than a file's.
  EXPECT_EQ(readTeds(u"Dev2/ai0").isVirtual, 0u);
  MAPIScanForHardwareTeds(u"", u"Dev2/ai0", status);
  ASSERT_EQ(status.code, 0);
  const tRead read = readTeds(u"Dev2/ai0");
  // Stops the test on a wrong length before the comparison reads from the bitstream.
  ASSERT_EQ(read.bitstream.size(), 124u);  // 128 bytes less 4 checksums
  EXPECT_TRUE(std::equal(sensor.begin(), sensor.end(), read.bitstream.begin()));
  EXPECT_EQ(read.alternateLayout, 0u);
  std::int32_t decoding = 0;
  EXPECT_EQ(nQWMS100::decodeBasicTeds(read.bitstream, false, decoding).serialNumber, 0xABCDu);
}

TEST_F(tTedsChannels, ACorruptedMemoryByteAndDataTooLongForTheMemoryAreRefused) {
  tStatus2 status;
  MAPIWriteToTeds(u"Dev2/ai0", "", nTest::temperatureSensor(), kWriteBasicTEDSIntoMemory, status);
  ASSERT_EQ(status.code, 0);
  std::vector<std::uint8_t> raw = memory(u"Dev2/ai0", 128);

  // 125 data bytes need five pages; the sensor keeps what it had.
  tStream tooLong = nTest::temperatureSensor();
  // Each of the four pages has 31 bytes for data, 124 in all, so 125 is the first length that does
  // not fit. The sheet itself is intact and merely padded with zeros, which leaves the length as
  // the reason for the refusal.
  tooLong.resize(125, 0);
  MAPIWriteToTeds(u"Dev2/ai0", "", tooLong, kWriteBasicTEDSIntoMemory, status);
  EXPECT_EQ(status.code, -200825);
  EXPECT_EQ(memory(u"Dev2/ai0", 128), raw);

  tStatus2 registerOnAnotherFamily;
  MAPIWriteToTeds(u"Dev2/ai0", "", nTest::temperatureSensor(), kWriteBasicTEDSIntoRegister,
                  registerOnAnotherFamily);
  EXPECT_EQ(registerOnAnotherFamily.code, -200822);

  tStatus2 tooShort;
  // Seven bytes are one short of the eight that the basic TEDS takes.
  MAPIWriteToTeds(u"Dev2/ai0", "", tStream(7, 0), kWriteBasicTEDSIntoMemory, tooShort);
  EXPECT_EQ(tooShort.code, -200826);

  // Byte 40 lies in the second page, bytes 32 to 63. Flipping 0x10 moves that page's sum by 16, so
  // it is no longer 0 modulo 256, and the scan fails with the code that two spoiled reads give.
  raw[40] ^= 0x10;
  overwriteMemory(u"Dev2/ai0", raw);
  tStatus2 scanning;
  MAPIScanForHardwareTeds(u"", u"Dev2/ai0", scanning);
  EXPECT_EQ(scanning.code, -200742);
}

TEST_F(tTedsChannels, TheRegisterOfA14MemoryHoldsTheBasicTedsAndLocks) {
  // Channel 1 carries a 32-byte memory of family 0x14 with its register.
  const tStream sensor = nTest::temperatureSensor();
  tStatus2 status;
  MAPIWriteToTeds(u"Dev2/ai1", "", sensor, kWriteBasicTEDSIntoRegister, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  const tRead read = readTeds(u"Dev2/ai1");
  // The memory's 32 bytes less one checksum give 31, and the register's 8 come in front of them.
  // The sheet then reads as one continuous stream across both parts.
  ASSERT_EQ(read.bitstream.size(), 39u);  // 8 register bytes and 31 of the memory
  EXPECT_TRUE(std::equal(sensor.begin(), sensor.end(), read.bitstream.begin()));

  // The first write locked the register, so it cannot be repeated, even with the same data.
  // Writing the basic TEDS into the memory instead is refused too, with a code of its own.
  tStatus2 again;
  MAPIWriteToTeds(u"Dev2/ai1", "", sensor, kWriteBasicTEDSIntoRegister, again);
  EXPECT_EQ(again.code, -200823);
  tStatus2 intoMemory;
  MAPIWriteToTeds(u"Dev2/ai1", "", sensor, kWriteBasicTEDSIntoMemory, intoMemory);
  EXPECT_EQ(intoMemory.code, -200824);
}

}  // namespace

namespace {

TEST(SensorMemory, WithoutAConfigurationNothingIsCalledAndTheReadFails) {
  tStatus2 status;
  // Starts with one byte, so that the check below proves that the failing read emptied it.
  nTest::tStream bitstream{1};
  std::uint32_t registerFlag = 7;
  tTEDSReader::readTeds(u"Dev1/ai0", nullptr, bitstream, registerFlag, status);
  EXPECT_EQ(status.code, -50004);
  EXPECT_TRUE(bitstream.empty());
  tStatus2 writing;
  // The configuration is the first argument here but the second one of readTeds; in both it is the
  // null that causes -50004.
  tTEDSWriter::writeTeds(nullptr, u"Dev1/ai0", nTest::temperatureSensor(), kWriteBasicTEDSIntoMemory,
                         writing);
  EXPECT_EQ(writing.code, -50004);
}

}  // namespace
