// The basic TEDS in its two layouts, the physical units of a sensor's first template, and the header of a
// virtual TEDS file cut short.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "os/paths.h"
#include "qwms/teds/tedsBitstream.h"
#include "tedsStreams.h"

namespace {

using namespace nQWMS100;
using nTest::put;
using nTest::withFirstTemplate;

TEST(BasicTeds, TheSameBitsDecodeByTheLayoutThatTravelsBesideThem) {
  tTedsBitstream stream;
  put(stream, 0, 14, 12000);   // manufacturer, standard layout
  put(stream, 14, 15, 30000);  // model
  put(stream, 29, 5, 31);      // "@"
  put(stream, 34, 6, 42);
  put(stream, 40, 24, 0xABCDEF);  // serial number
  std::int32_t status = 0;
  const tBasicTeds standard = decodeBasicTeds(stream, false, status);
  EXPECT_EQ(standard.manufacturerID, 12000);
  EXPECT_EQ(standard.modelNumber, 30000);
  EXPECT_EQ(standard.versionLetter, '@');
  EXPECT_EQ(standard.versionNumber, 42);
  EXPECT_EQ(standard.serialNumber, 0xABCDEFu);
  const tBasicTeds alternate = decodeBasicTeds(stream, true, status);
  EXPECT_EQ(alternate.manufacturerID, 12000 & 0xFFF);
  EXPECT_EQ(alternate.modelNumber, (stream[1] >> 4 | stream[2] << 4 | (stream[3] & 0x0F) << 12));
  EXPECT_EQ(status, 0);

  // Seven bytes: everything up to the serial number decodes, which then fails.
  tTedsBitstream cut(stream.begin(), stream.begin() + 7);
  const tBasicTeds partial = decodeBasicTeds(cut, false, status);
  EXPECT_EQ(status, -200753);
  EXPECT_EQ(partial.modelNumber, 30000);
  EXPECT_EQ(partial.versionNumber, 42);
  EXPECT_EQ(partial.serialNumber, 0xCDEFu);

  tTedsBitstream blank(8, 0);
  status = 0;
  EXPECT_EQ(decodeBasicTeds(blank, false, status).versionLetter, ' ');
}

TEST(PhysicalUnits, TheFirstTemplateNamesTheUnit) {
  // A selector of 1 after the template ends the chain.
  auto ended = [](tTedsBitstream stream, std::uint32_t at) {
    put(stream, at, 2, 1);
    return stream;
  };
  // The template's first field follows its ID.
  auto with = [](std::uint8_t id, std::uint32_t width, std::uint32_t value) {
    tTedsBitstream stream = withFirstTemplate(id, 80);
    put(stream, 66 + 8, width, value);
    return stream;
  };
  const struct {
    tTedsBitstream stream;
    std::u16string units;
    std::int32_t code;
  } cases[] = {
      {ended(withFirstTemplate(36, 24), 187), u"degC", 0},
      {with(25, 1, 0), u"g", 0},
      {with(25, 1, 1), u"", 0},  // code 4 has no text
      {with(30, 6, 41), u"V", 0},
      {with(30, 6, 4), u"", 0},
      {with(34, 3, 2), u"in", 0},
      {with(34, 3, 6), u"Kelvin", -200753},
      {withFirstTemplate(12, 15), u"Pa", 0},
      {tTedsBitstream(8, 0), u"unchanged", 0},  // a basic TEDS alone names nothing
  };
  for (const auto& [stream, units, code] : cases) {
    std::u16string text = u"unchanged";
    std::int32_t status = 0;
    getTedsPhysicalUnits(stream, text, status);
    EXPECT_EQ(text, units) << int(stream.size() > 8 ? stream[8] : 0);
    EXPECT_EQ(status, code);
  }
}

TEST(VirtualTedsFile, AHeaderCutInsideItsLastByteIsRefused) {
  // The last bit of the header is 0, so 39 file bytes form the five header bytes; they must still fail.
  std::string content;
  for (std::uint8_t byte : {0x5B, 0x76, 0x30, 0x33, 0x5D})
    for (int bit = 0; bit < 8; ++bit) content.push_back(byte >> bit & 1 ? '1' : '\0');
  const std::filesystem::path path = nOS::homeFolder() / "cut.ted";
  for (const auto& [size, code] : {std::pair{std::size_t{39}, -200753}, std::pair{std::size_t{40}, 0}}) {
    std::ofstream(path, std::ios::binary) << content.substr(0, size);
    std::int32_t status = 0;
    const tTedsBitstream read = readVirtualTedsFile(path.string(), status);
    EXPECT_EQ(status, code) << size;
    if (code == 0) {
      EXPECT_TRUE(read.empty());
    }
  }
}

}  // namespace
