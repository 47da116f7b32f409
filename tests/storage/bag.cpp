/*
 * Covers the property bag as a typed map and as a byte stream. One sample bag with values of
 * several types feeds most tests; wireOf turns a bag into bytes, and a bytes reader turns them
 * back. The lookups tell apart an absent entry, an entry of another type and an entry without a
 * value, and reading must withstand cut or false data.
 */
#include <gtest/gtest.h>

#include "qwkvra/storageAttributes.h"
#include "qwms/bags/tPropertyBag.h"
#include "support/byteStreams.h"

namespace {

using namespace nQWMS100;

tPropertyBag sample() {
  tStatus2 status;
  tPropertyBag bag;
  bag.setAttribute<9553>(tCaseInsensitiveWString(u"Dev1"), status);
  bag.setAttribute<8906>(1u, status);
  bag.setAttribute<6271>(-7, status);
  bag.setAttribute<9516>(std::vector<double>{1.5, -2}, status);
  bag.setAttribute<10688>(tSSGUID{1, 2, 3, {4}}, status);
  // A negative ID, which has to sort before the others; the ordering check relies on it.
  bag.insertValue(-5, nQWAVL100::tValue<std::int64_t>(9), status);
  EXPECT_EQ(status.code, 0);
  return bag;
}

std::vector<std::uint8_t> wireOf(const tPropertyBag& bag) {
  return nTest::bytesOf([&](nQWOBK100::iDataWriter& writer) {
    tStatus2 status;
    bag.writeToDataWriter(writer, status);
    EXPECT_EQ(status.code, 0);
  });
}

TEST(PropertyBag, TypedFindersCheckWhatIsStored) {
  tPropertyBag bag = sample();
  tStatus2 status;
  tCaseInsensitiveWString name;
  EXPECT_TRUE(bag.find<9553>(name, status));
  EXPECT_EQ(name, u"dev1");
  std::int32_t type = 0;
  EXPECT_TRUE(bag.find<6271>(type, status));
  EXPECT_EQ(type, -7);
  std::uint32_t absent = 3;
  // An absent attribute is no error for find: it returns false and leaves the variable as it was.
  EXPECT_FALSE(bag.find<8909>(absent, status));
  EXPECT_EQ(absent, 3u);
  EXPECT_EQ(status.code, 0);

  // A bag from a file or a peer may hold another type under a bound ID.
  bag.setValue(9552, nQWAVL100::tValue<std::uint32_t>(4), status);
  tCaseInsensitiveWString chassis = u"kept";
  EXPECT_FALSE(bag.find<9552>(chassis, status));
  EXPECT_EQ(status.code, -89000);
  EXPECT_EQ(chassis, u"kept");

  tStatus2 duplicate;
  // setAttribute refuses an ID that is already present and keeps the old value, whereas setValue
  // replaces it.
  bag.setAttribute<8906>(0u, duplicate);
  EXPECT_EQ(duplicate.code, -50150);
  std::uint32_t simulated = 0;
  // Resets the status within the call, since it still holds the type error from above.
  EXPECT_TRUE(bag.find<8906>(simulated, status = {}));
  EXPECT_EQ(simulated, 1u);

  tStatus2 missing;
  // Unlike find, getTypedAttribute treats an absent attribute as an error.
  EXPECT_FALSE(bag.getTypedAttribute(8909, simulated, missing));
  EXPECT_EQ(missing.code, -201266);

  // An entry without a value counts as present, so find reports an error instead of a plain
  // absence.
  bag.setValue(9551, nQWAVL100::tValuePtr());
  tStatus2 empty;
  EXPECT_FALSE(bag.find<9551>(name, empty));
  EXPECT_EQ(empty.code, -50004);

  EXPECT_EQ(bag.removeAttribute(12345), 0u);
  EXPECT_EQ(bag.removeAttribute(9551), 1u);
}

TEST(PropertyBag, CopiesAreDeepAndOrdered) {
  tPropertyBag source = sample();
  tPropertyBag copy = source;
  EXPECT_TRUE(copy == source);
  tStatus2 status;
  copy.setValue(9553, nQWAVL100::tValue<tCaseInsensitiveWString>(u"Dev2"), status);
  EXPECT_FALSE(copy == source);
  tCaseInsensitiveWString name;
  source.find<9553>(name, status);
  EXPECT_EQ(name, u"Dev1");
  // Assigning a bag to itself keeps it.
  const tPropertyBag& same = copy;
  copy = same;
  EXPECT_EQ(copy.size(), source.size());
  EXPECT_EQ(source.begin()->first, -5);
}

TEST(PropertyBag, WireFormRoundTrips) {
  const tPropertyBag bag = sample();
  nTest::tBytesReader in(wireOf(bag));
  tPropertyBag read;
  // Puts in an entry that is not in the data. The bags can be equal afterwards only if reading
  // replaces the old content.
  read.setValue(1, nQWAVL100::tValue<double>(2), *std::make_unique<tStatus2>());
  tStatus2 status;
  read.readFromDataReader(in.reader, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(read == bag);

  tPropertyBag empty;
  EXPECT_EQ(wireOf(empty), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST(PropertyBag, ReadingStopsAtTheEndOfTheData) {
  const std::vector<std::uint8_t> wire = wireOf(sample());
  // Tries each proper prefix, from no bytes to all but the last one.
  for (std::size_t cut = 0; cut < wire.size(); ++cut) {
    nTest::tBytesReader in({wire.begin(), wire.begin() + cut});
    tPropertyBag read;
    tStatus2 status;
    read.readFromDataReader(in.reader, status);
    EXPECT_TRUE(status.isFatal()) << cut;
  }
  // A count the data cannot hold returns at once, without sizing anything by it.
  nTest::tBytesReader huge({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1});
  tPropertyBag read;
  tStatus2 status;
  read.readFromDataReader(huge.reader, status);
  EXPECT_EQ(status.code, -229750);
  EXPECT_TRUE(read.empty());
}

TEST(PropertyBag, ReadingRefusesUnknownTagsAndKeepsTheLastOfAnID) {
  // The data starts with a four-byte count, high byte first; an entry is a four-byte ID, a
  // four-byte type tag and the value. The first case is 4 + 9 + 9 = 22 bytes, and its two entries
  // share ID 7, so one remains. The other cases carry tags that are refused.
  const struct {
    std::vector<std::uint8_t> wire;
    std::int32_t code;
    std::size_t entries;
  } cases[] = {
      // Two entries of attribute 7, unsigned 8-bit values 1 and 2.
      {{0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0, 1, 1, 0, 0, 0, 7, 0, 0, 0, 1, 2}, 0, 1},
      {{0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 22, 1}, -229750, 0},
      {{0, 0, 0, 1, 0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF, 1}, -229750, 0},
  };
  for (const auto& [wire, code, entries] : cases) {
    nTest::tBytesReader in(wire);
    tPropertyBag read;
    tStatus2 status;
    read.readFromDataReader(in.reader, status);
    EXPECT_EQ(status.code, code);
    EXPECT_EQ(read.size(), entries);
  }
  nTest::tBytesReader twice({0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0, 1, 1, 0, 0, 0, 7, 0, 0, 0, 1, 2});
  tPropertyBag read;
  tStatus2 status;
  read.readFromDataReader(twice.reader, status);
  std::uint8_t value = 0;
  EXPECT_TRUE(read.findTypedAttribute(7, value, status));
  // The later of the two entries wins.
  EXPECT_EQ(value, 2);
}

TEST(PropertyBag, WritingRefusesEmptyValues) {
  tPropertyBag bag;
  // A bag may hold an empty value, but the wire form has no way to carry it, so the error comes on
  // writing.
  bag.setValue(3, nQWAVL100::tValuePtr());
  tStatus2 status;
  nTest::bytesOf([&](nQWOBK100::iDataWriter& writer) { bag.writeToDataWriter(writer, status); });
  EXPECT_EQ(status.code, -229750);
}

}  // namespace
