// Virtual TEDS files, the template walk, and physical channels that store a virtual TEDS.

#include <gtest/gtest.h>

#include "fixture.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/teds/tedsBitstream.h"
#include "support/englishReport.h"

namespace {

using namespace nTest;
using nStorageSessionPhysicalChannel::addVirtualTedsBitstream;
using nStorageSessionPhysicalChannel::getTedsTemplateID;
using tBytes = std::vector<std::uint8_t>;
using nQWMS100::tTedsTemplateLocation;

/// A basic TEDS and one template 12 at bit 66, which ends at bit 120 with the stream.
const tBytes kTemplate12Stream{0x0D, 0x31, 0x4A, 0x00, 0x12, 0x34, 0x56, 0x78, 0x30, 0, 0, 0, 0, 0, 0};

TEST(VirtualTedsFile, AnyNonZeroByteIsAOneBitAndTheHeaderIsDropped) {
  tScratchFile file("bits.ted");
  std::string content = virtualTedsFile({0xA5, 0x01});
  // Bytes of any non-zero value count as 1; a last group of fewer than eight bytes is one more byte.
  content[40] = '\xFF';
  content += std::string("\x01\x00\x01", 3);
  file.write(content);
  std::int32_t status = 0;
  EXPECT_EQ(readVirtualTedsFile(file.path(), status), (tBytes{0xA5, 0x01, 0x05}));
  EXPECT_EQ(status, 0);

  file.write(virtualTedsFile({}));
  EXPECT_TRUE(readVirtualTedsFile(file.path(), status).empty());
  EXPECT_EQ(status, 0);
}

TEST(VirtualTedsFile, AShortOrWrongHeaderAndAMissingFileFail) {
  tScratchFile file("header.ted");
  const struct {
    std::string content;
    std::int32_t code;
  } cases[] = {{virtualTedsFile({}, "[v04]"), -200753}, {std::string(39, '\x01'), -200753}};
  for (const auto& [content, code] : cases) {
    file.write(content);
    std::int32_t status = 0;
    readVirtualTedsFile(file.path(), status);
    EXPECT_EQ(status, code);
  }
  std::int32_t status = 0;
  readVirtualTedsFile(file.path() + ".absent", status);
  EXPECT_EQ(status, -200784);
}

TEST(TedsBits, FieldsSpanBytesLeastSignificantFirstAndStopAtTheEnd) {
  const tBytes stream{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xF8};
  const struct {
    std::uint32_t position;
    std::int8_t width;
    std::uint32_t value;
    std::int32_t code;
  } cases[] = {{0, 0, 0, 0},          {4, 8, 0x20, 0},     {32, 32, 0xF8070605, 0},
               {60, 8, 0xF, -200753}, {0, 33, 0, -200753}, {64, 1, 0, -200753}};
  for (const auto& c : cases) {
    std::int32_t status = 0;
    EXPECT_EQ(getTedsBits(stream, c.position, c.width, status), c.value) << c.position;
    EXPECT_EQ(status, c.code) << c.position;
  }
}

TEST(TedsTemplates, TheWalkListsTemplatesUntilASelectorEndsTheChain) {
  tBytes ended = kTemplate12Stream;
  ended.push_back(0x01);  // a selector of 1 after the template ends the chain
  const struct {
    tBytes stream;
    std::vector<std::uint8_t> ids;
    std::int32_t code;
  } cases[] = {
      {kTemplate12Stream, {12}, 0},
      {ended, {12}, 0},
      {tBytes(8, 0), {}, 0},
      {tBytes{0, 0, 0, 0, 0, 0, 0, 0, 0x01}, {}, 0},
      {tBytes{}, {}, -200753},
      {tBytes(7, 0), {}, -200753},
      // Template 2 has no length rule; template 12 cut short is refused.
      {tBytes{0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0}, {2}, -200753},
      {tBytes(kTemplate12Stream.begin(), kTemplate12Stream.end() - 1), {12}, -200753},
      // A template 0 that runs past the end still counts.
      {tBytes(10, 0), {0}, 0},
  };
  for (const auto& [stream, ids, code] : cases) {
    std::vector<tTedsTemplateLocation> found;
    std::int32_t status = 0;
    findTedsTemplates(stream, found, status);
    std::vector<std::uint8_t> seen;
    for (const tTedsTemplateLocation& each : found) seen.push_back(each.templateID);
    EXPECT_EQ(seen, ids) << stream.size();
    EXPECT_EQ(status, code) << stream.size();
  }
}

class VirtualTeds : public tStoreFixture {};

TEST_F(VirtualTeds, AStoredFileGivesItsTemplateIDInANewSession) {
  const tCaseInsensitiveWString device = saveDevice();
  const tCaseInsensitiveWString channel(device.str() + u"/ai0");
  tScratchFile file("sensor.ted");
  file.write(virtualTedsFile(kTemplate12Stream));
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(session, status);
    addVirtualTedsBitstream(writer, channel, file.path(), status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  reopen();
  tStorageSessionReaderWithLock reader(session, status);
  std::uint32_t templateID = 99;
  EXPECT_EQ(getTedsTemplateID(reader, channel, templateID, status), 1u);
  EXPECT_EQ(templateID, 12u);
  tSSGUID stored, parent;
  reader.getObjectGUIDFromName(tStorageClass::PhysicalChannel, channel, stored, status);
  EXPECT_EQ(reader.getAttributeU32(stored, 10871, status), 1u);
  reader.getParent(stored, parent, status);
  tSSGUID deviceObject;
  reader.getObjectGUIDFromName(tStorageClass::Device, device, deviceObject, status);
  EXPECT_EQ(parent, deviceObject);
  EXPECT_EQ(status.code, 0);
}

TEST_F(VirtualTeds, AFileThatCannotBeUsedStoresNothing) {
  const tCaseInsensitiveWString channel(saveDevice().str() + u"/ai1");
  tScratchFile wrongHeader("wrong.ted"), onlyHeader("empty.ted"), absent("absent.ted");
  wrongHeader.write(virtualTedsFile(kTemplate12Stream, "[v13]"));
  onlyHeader.write(virtualTedsFile({}));
  const struct {
    std::string path;
    std::int32_t code;
  } cases[] = {
      {"", -200827}, {absent.path(), -200784}, {wrongHeader.path(), -200753}, {onlyHeader.path(), -200826}};
  for (const auto& [path, code] : cases) {
    tStatus2 status;
    {
      tStorageSessionWriterWithLock writer(session, status);
      addVirtualTedsBitstream(writer, channel, path, status);
      EXPECT_EQ(status.code, code) << path;
      // The refusal names the channel, and the file where one was named.
      const std::string report = nTest::englishReport(status);
      const std::u16string name = channel.str();
      EXPECT_NE(report.find("\nPhysical channel: " + std::string(name.begin(), name.end()) + "\n"),
                std::string::npos)
          << report;
      EXPECT_EQ(report.find("\nVirtual TEDS file: " + path + "\n") != std::string::npos, !path.empty())
          << report;
      tStatus2 saving;
      writer.save(saving);
      EXPECT_EQ(saving.code, 0);
    }
    reopen();
    tStatus2 reading;
    tStorageSessionReaderWithLock reader(session, reading);
    std::vector<tSSGUID> channels;
    reader.appendObjectsForStorageClass(tStorageClass::PhysicalChannel, channels, reading);
    EXPECT_TRUE(channels.empty()) << path;
  }
}

TEST(StoredTedsBitstream, AnElementAbove255IsMalformed) {
  tStatus2 status;
  std::vector<std::uint8_t> bytes;
  nStorageSessionPhysicalChannel::convertBitstreamToBytes({255, 0}, bytes, status);
  EXPECT_EQ(bytes, (tBytes{255, 0}));
  nStorageSessionPhysicalChannel::convertBitstreamToBytes({1, 256, 2}, bytes, status);
  EXPECT_EQ(status.code, -200753);
  EXPECT_TRUE(bytes.empty());
}

TEST_F(VirtualTeds, TheAccessorRefusesABagWithoutAUsableBitstreamBeforeRenaming) {
  const tCaseInsensitiveWString channel(saveDevice().str() + u"/ai3");
  tScratchFile file("rename.ted");
  file.write(virtualTedsFile(kTemplate12Stream));
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(session, status);
    addVirtualTedsBitstream(writer, channel, file.path(), status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  tSSGUID stored;
  {
    tStorageSessionReaderWithLock reader(session, status);
    reader.getObjectGUIDFromName(tStorageClass::PhysicalChannel, channel, stored, status);
  }
  tDirectAccessor accessor;
  tPropertyBag bag;
  accessor->getProperties(stored, bag, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(get<std::vector<std::uint32_t>>(bag, 8671),
            std::vector<std::uint32_t>(kTemplate12Stream.begin(), kTemplate12Stream.end()));
  tPropertyBag renamedWithout = bag, renamedTooLarge = bag, renamedWrongKind = bag;
  for (tPropertyBag* each : {&renamedWithout, &renamedTooLarge, &renamedWrongKind}) {
    each->removeAttribute(10702);
    put(*each, 10702, u"Other/ai0");
  }
  renamedWithout.removeAttribute(8671);
  renamedTooLarge.removeAttribute(8671);
  put(renamedTooLarge, 8671, std::vector<std::uint32_t>{256});
  renamedWrongKind.removeAttribute(10871);
  put(renamedWrongKind, 10871, u"yes");
  const struct {
    const tPropertyBag* bag;
    std::int32_t code;
  } cases[] = {{&renamedWithout, -201266}, {&renamedTooLarge, -229750}, {&renamedWrongKind, -89000}};
  for (const auto& c : cases) {
    tStatus2 refused;
    EXPECT_TRUE(accessor->setProperties(stored, *c.bag, refused).isNull());
    EXPECT_EQ(refused.code, c.code);
  }
  accessor->commit(status);
  tPropertyBag after;
  accessor->getProperties(stored, after, status);
  EXPECT_EQ(get<tCaseInsensitiveWString>(after, 10702), channel);
  EXPECT_EQ(get<std::vector<std::uint32_t>>(after, 8671), get<std::vector<std::uint32_t>>(bag, 8671));
  EXPECT_EQ(status.code, 0);
}

TEST_F(VirtualTeds, OnlyChannelsThatReadTEDSCanBeScanned) {
  const std::u16string device = saveDevice().str();
  tStatus2 status;
  tStorageSessionReaderWithLock reader(session, status);
  using nStorageSessionPhysicalChannel::isChannelScannableForTeds;
  EXPECT_EQ(isChannelScannableForTeds(reader, tCaseInsensitiveWString(device + u"/ai5"), status), 1u);
  EXPECT_EQ(isChannelScannableForTeds(reader, tCaseInsensitiveWString(device + u"/ao0"), status), 0u);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
