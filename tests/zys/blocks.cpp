// The attribute data block: the records it writes for a bag, and what it makes of blocks it reads.

#include <gtest/gtest.h>

#include "qwavl/tValue.h"
#include "qwms/zys/tAttributeDataBlockPropertyBagConverter.h"

namespace {

using namespace nQWMS100;
using nQWAVL100::tValue;
using tBytes = std::vector<std::uint8_t>;
using tNames = tAttributeBlockNames;
using tConverter = tAttributeDataBlockPropertyBagConverter;

// Attributes by declared type: signed 6271, unsigned 10627, double 4932, string 6389, double list 4660.
constexpr tAttributeID kSigned = 6271, kUnsigned = 10627, kDouble = 4932, kString = 6389, kDoubles = 4660;

// T decides the kind of value stored, whatever type the ID is declared with. Tests use this to put
// mismatched values into a bag.
template <class T>
void put(tPropertyBag& bag, tAttributeID id, const T& value) {
  tStatus2 status;
  bag.setValue(id, tValue<T>(value), status);
}

// Checks the stored kind by its class ID. Another kind fails the test and yields an empty T, so
// the caller's comparison still runs. The ID has to be in the bag, as the lookup's result is used
// at once.
template <class T>
T get(const tPropertyBag& bag, tAttributeID id) {
  const auto* value =
      static_cast<const tValue<T>*>(bag.findValue(id)->___CPPKRLDynamicCast(&tValue<T>::___classID));
  EXPECT_NE(value, nullptr) << id;
  return value ? value->getValue() : T{};
}

// The name tables filled by the converter are dropped here. A test whose records may refer to them
// calls the converter itself.
tBytes write(const tPropertyBag& bag, tStatus2& status) {
  tBytes block;
  tNames channels, scales;
  tConverter::convertPropertyBagToBlock(bag, block, channels, scales, status);
  return block;
}

// Starts from an empty bag, so what comes back is from the block alone. The scale names are left
// empty.
tPropertyBag read(const tBytes& block, tStatus2& status, const tNames& channels = {}) {
  tPropertyBag bag;
  tConverter::convertBlockToPropertyBag(block, channels, {}, bag, status);
  return bag;
}

// The IDs go in as 12349, 6271, 10627 and must come out as 6271, 12349, 10627. That is neither the
// order of insertion nor that of the numbers, so the special places of the first two are really
// tested.
TEST(AttributeDataBlock, RecordsFollowTheChannelTypeThenTheMeasurementTypesThenTheIDs) {
  tPropertyBag bag;
  put<std::int32_t>(bag, 12349, 7);
  put<std::int32_t>(bag, kSigned, 10100);
  put<std::uint32_t>(bag, kUnsigned, 1);
  tStatus2 status;
  const tBytes block = write(bag, status);
  ASSERT_EQ(status.code, 0);
  // Three records of 14 bytes each and the end mark.
  ASSERT_EQ(block.size(), 3 * 14 + 2u);
  auto idAt = [&](std::size_t record) {
    // A record is a tag of 2 bytes, a length of 4, an ID of 4 and here a value of 4, high byte
    // first. The ID thus starts at offset 6: for record 1 at 14 + 6 = 20.
    const std::size_t at = record * 14 + 6;
    return block[at] << 24 | block[at + 1] << 16 | block[at + 2] << 8 | block[at + 3];
  };
  EXPECT_EQ(idAt(0), 6271);
  EXPECT_EQ(idAt(1), 12349);
  EXPECT_EQ(idAt(2), 10627);
  // The end mark follows the last record directly, at 3 * 14 = 42.
  EXPECT_EQ(block[42], 0xFF);
  EXPECT_EQ(block[43], 0xFF);
}

// Three equal values shrink to one plain record, while {1, 2} becomes a tag 16 record holding one
// record per element. Its length is the elements' bytes plus 6: 2 * 14 + 6 = 34. The element list
// has its own end mark, so the block closes with two in a row.
TEST(AttributeDataBlock, ListsForScalarAttributesCollapseOrGoElementByElement) {
  tPropertyBag bag;
  put<std::vector<std::int32_t>>(bag, kSigned, {5, 5, 5});
  put<std::vector<std::uint32_t>>(bag, kUnsigned, {1, 2});
  tStatus2 status;
  const tBytes block = write(bag, status);
  ASSERT_EQ(status.code, 0);
  const tBytes expected{
      0,    0,    0,    0,   0, 8,  0, 0, 0x18, 0x7F, 0, 0, 0, 5,  // one record of tag 0 with 5
      0,    16,   0,    0,   0, 34,                                // tag 16, length 34
      0,    1,    0,    0,   0, 8,  0, 0, 0x29, 0x83, 0, 0, 0, 1,  // {1, 8, 10627, 1}
      0,    1,    0,    0,   0, 8,  0, 0, 0x29, 0x83, 0, 0, 0, 2,  // {1, 8, 10627, 2}
      0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(block, expected);
  // The collapsed list comes back as a single number and not as a list of three; the element list
  // comes back as a list.
  const tPropertyBag back = read(block, status);
  EXPECT_EQ(get<std::int32_t>(back, kSigned), 5);
  EXPECT_EQ(get<std::vector<std::uint32_t>>(back, kUnsigned), (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(status.code, 0);
}

TEST(AttributeDataBlock, EveryKindReadsBackAsItWasWritten) {
  tPropertyBag bag;
  put<double>(bag, kDouble, -2.5);
  // The accented letter checks that text outside ASCII survives.
  put<tCaseInsensitiveWString>(bag, kString, tCaseInsensitiveWString(u"Dev1/ai0 \u00e9"));
  put<std::vector<double>>(bag, kDoubles, {1.5, -0.25});
  put<std::vector<double>>(bag, 4647, {});
  put<std::vector<tCaseInsensitiveWString>>(bag, 8984,
                                            {tCaseInsensitiveWString(u"a"), tCaseInsensitiveWString(u"b")});
  // Two equal strings, against the two different ones above, to show that the collapse depends on
  // the values.
  put<std::vector<tCaseInsensitiveWString>>(bag, 6447,
                                            {tCaseInsensitiveWString(u"x"), tCaseInsensitiveWString(u"x")});
  // All eight bytes differ, so a swap of bytes or of halves would change the number.
  put<std::uint64_t>(bag, 3, 0x0102030405060708);
  tSSTimeAbsolute time;
  // Too large for a signed 32-bit number, and the fraction has its top bit set, so a narrowing or
  // a mistaken sign would show.
  time.seconds = 3'700'000'000;
  time.fraction = 0x8000000000000000;
  put<tSSTimeAbsolute>(bag, 4, time);
  tStatus2 status;
  // The block is finished before the reading starts, and both share one status, so the check below
  // covers the two steps.
  const tPropertyBag back = read(write(bag, status), status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(get<double>(back, kDouble), -2.5);
  EXPECT_EQ(get<tCaseInsensitiveWString>(back, kString).str(), u"Dev1/ai0 \u00e9");
  EXPECT_EQ(get<std::vector<double>>(back, kDoubles), (std::vector<double>{1.5, -0.25}));
  // An empty list for a scalar attribute keeps its list form.
  EXPECT_TRUE(get<std::vector<double>>(back, 4647).empty());
  EXPECT_EQ(get<std::vector<tCaseInsensitiveWString>>(back, 8984).size(), 2u);
  // A list of equal strings for a string attribute is stored as one string.
  EXPECT_EQ(get<tCaseInsensitiveWString>(back, 6447).str(), u"x");
  EXPECT_EQ(get<std::uint64_t>(back, 3), 0x0102030405060708u);
  EXPECT_TRUE(get<tSSTimeAbsolute>(back, 4) == time);
}

// A GUID and a float are refused with -50256. A string or a list of different signed numbers under
// a double ID gives -89000.
TEST(AttributeDataBlock, ValuesTheFormatCannotCarryRefuseTheBag) {
  const struct {
    std::function<void(tPropertyBag&)> fill;
    std::int32_t expected;
  } cases[] = {
      {[](tPropertyBag& bag) {
         put<tSSGUID>(bag, kString, tSSGUID{1, 2, 3, {}});
       },
       -50256},
      {[](tPropertyBag& bag) { put<float>(bag, kDouble, 1.0f); }, -50256},
      {[](tPropertyBag& bag) { put<tCaseInsensitiveWString>(bag, kDouble, tCaseInsensitiveWString(u"1")); },
       -89000},
      {[](tPropertyBag& bag) {
         put<std::vector<std::int32_t>>(bag, kDouble, {1, 2});
       },
       -89000},
  };
  for (const auto& [fill, expected] : cases) {
    tPropertyBag bag;
    // A good value beside the bad one shows that the refusal covers the whole bag and does not
    // write the part that would have worked.
    put<std::int32_t>(bag, kSigned, 1);
    fill(bag);
    tStatus2 status;
    // Filled beforehand, so that both clearing and appending would be noticed.
    tBytes block{9};
    tNames channels, scales;
    tConverter::convertPropertyBagToBlock(bag, block, channels, scales, status);
    EXPECT_EQ(status.code, expected);
    EXPECT_EQ(block, tBytes{9}) << "a refused bag leaves the output alone";
  }
}

// A repeated ID is no error: the block holds ID 9 with 1 and then with 2, and the later record is
// ignored.
TEST(AttributeDataBlock, TheFirstValueOfAnIDWinsAndAnEmptyBlockChangesNothing) {
  const tBytes twice{0, 1, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 1,    0,
                     1, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 2, 0xFF, 0xFF};
  tStatus2 status;
  EXPECT_EQ(get<std::uint32_t>(read(twice, status), 9), 1u);
  EXPECT_TRUE(read({0xFF, 0xFF}, status).empty());
  tPropertyBag kept;
  put<std::uint32_t>(kept, 9, 7);
  // A block of no bytes at all is accepted, although a block that has records must close with an
  // end mark.
  tConverter::convertBlockToPropertyBag({}, {}, {}, kept, status);
  // The rule that the first value wins also covers what the bag held before the reading: 7 stays.
  tConverter::convertBlockToPropertyBag(twice, {}, {}, kept, status);
  EXPECT_EQ(get<std::uint32_t>(kept, 9), 7u);
  EXPECT_EQ(status.code, 0);
  // A record of an unknown kind is skipped by its length.
  const tBytes unknown{0, 20, 0, 0, 0, 3, 1, 2, 3, 0, 1, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 4, 0xFF, 0xFF};
  // Tag 20 with length 3 takes 6 + 3 = 9 bytes, since the length does not count tag and length.
  // The next record therefore starts at offset 9 and gives 4.
  EXPECT_EQ(get<std::uint32_t>(read(unknown, status), 9), 4u);
  EXPECT_EQ(status.code, 0);
}

// Damage in the structure is refused with -50150, wherever it sits: in a missing end, a length, a
// count, an index or the nesting.
TEST(AttributeDataBlock, DamagedBlocksAreRefusedAndLeaveNothing) {
  const tBytes cases[] = {
      {0, 1, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 1},                      // no end mark
      {0, 1, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0},                            // cut inside a value
      {0, 12, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 1, 0xFF, 0xFF},         // channel name 1 of a table of one
      {0, 10, 0, 0, 0, 8, 0, 0, 0, 9, 0x7F, 0, 0, 0, 0xFF, 0xFF},      // a count beyond the bytes
      {0, 5, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 9, 0, 65, 0xFF, 0xFF},   // a string longer than the block
      {0, 16, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},  // element lists inside each other
      {0, 16, 0, 0, 0, 18, 0, 1, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 1},  // an element list without its end
      {0, 30, 0, 0, 0, 40, 1, 2},                                      // a skipped record beyond the bytes
  };
  for (const tBytes& block : cases) {
    tPropertyBag bag;
    // The bag holds a value before the reading, so that the check below can tell clearing from
    // merely adding nothing.
    put<std::uint32_t>(bag, 1, 1);
    tStatus2 status;
    // The table has one name, so index 0 is its sole valid entry and index 1 in the third case is
    // just past the end.
    tConverter::convertBlockToPropertyBag(block, {u"only"}, {}, bag, status);
    EXPECT_EQ(status.code, -50150) << block.size();
    // Unlike the writer, which leaves its output alone on refusal, the reader empties the bag,
    // including what was there before.
    EXPECT_TRUE(bag.empty());
  }
  // The counterpart to the refused index: 0x1034 is 4148, and index 0 finds the one name in the
  // table.
  tStatus2 status;
  // 4148 is declared as a channel name.
  EXPECT_EQ(get<tCaseInsensitiveWString>(
                read({0, 12, 0, 0, 0, 8, 0, 0, 0x10, 0x34, 0, 0, 0, 0, 0xFF, 0xFF}, status, {u"only"}), 4148)
                .str(),
            u"only");
  EXPECT_EQ(status.code, 0);
}

// These blocks are well formed, so a refusal here is about the declared type and gives -89000, not
// the -50150 of a damaged block. A code of 0 means that the bag must also survive being written
// and read again.
TEST(AttributeDataBlock, WhatTheReaderTakesTheWriterWritesBackAndTheRestIsRefused) {
  // Records of string and list kinds under IDs of every declared type (6271 signed, 4932 double, 6389
  // string, 4660 double list, 4148 channel name, 9 undeclared).
  const struct {
    const char* what;
    // In the string records the length 10 is made of 4 bytes of ID, 4 of character count and 2 for
    // one character.
    tBytes block;
    std::int32_t code;
  } cases[] = {
      {"string under a signed ID",
       {0, 5, 0, 0, 0, 10, 0, 0, 0x18, 0x7F, 0, 0, 0, 1, 0, 65, 0xFF, 0xFF},
       -89000},
      {"string under an undeclared ID",
       {0, 5, 0, 0, 0, 10, 0, 0, 0, 9, 0, 0, 0, 1, 0, 65, 0xFF, 0xFF},
       -89000},
      {"channel name under a double ID",
       {0, 12, 0, 0, 0, 8, 0, 0, 0x13, 0x44, 0, 0, 0, 0, 0xFF, 0xFF},
       -89000},
      {"signed list under a double ID",
       {0, 6, 0, 0, 0, 12, 0, 0, 0x13, 0x44, 0, 0, 0, 1, 0, 0, 0, 7, 0xFF, 0xFF},
       -89000},
      {"string list under a double list ID",
       {0, 11, 0, 0, 0, 8, 0, 0, 0x12, 0x34, 0, 0, 0, 0, 0xFF, 0xFF},
       -89000},
      {"element list of an undeclared ID",
       {0, 16, 0, 0, 0, 34, 0, 1, 0, 0, 0, 8, 0, 0, 0, 9,    0,    0,    0,
        1, 0,  1, 0, 0, 0,  8, 0, 0, 0, 9, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF},
       -89000},
      {"string under a string ID", {0, 5, 0, 0, 0, 10, 0, 0, 0x18, 0xF5, 0, 0, 0, 1, 0, 65, 0xFF, 0xFF}, 0},
      {"string under a channel-name ID",
       {0, 5, 0, 0, 0, 10, 0, 0, 0x10, 0x34, 0, 0, 0, 1, 0, 65, 0xFF, 0xFF},
       0},
      {"signed number under a double ID", {0, 0, 0, 0, 0, 8, 0, 0, 0x13, 0x44, 0, 0, 0, 3, 0xFF, 0xFF}, 0},
      {"double list under a double list ID",
       {0, 10, 0, 0, 0, 16, 0, 0, 0x12, 0x34, 0, 0, 0, 1, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF},
       0},
      // Lists that the writer stores as one value of their element's scalar type read as that value.
      {"signed list of one under a signed ID",
       {0, 6, 0, 0, 0, 12, 0, 0, 0x18, 0x7F, 0, 0, 0, 1, 0, 0, 0, 7, 0xFF, 0xFF},
       0},
      {"element list of equal doubles under a double ID",
       {0,    16,   0,    0,    0, 42, 0, 4, 0, 0, 0,    12,   0,    0,   0x13, 0x44,
        0x3F, 0xF0, 0,    0,    0, 0,  0, 0, 0, 4, 0,    0,    0,    12,  0,    0,
        0x13, 0x44, 0x3F, 0xF0, 0, 0,  0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
       0},
      {"string list of equal strings under a string ID",
       {0, 11, 0, 0, 0, 18, 0, 0, 0x18, 0xF5, 0, 0, 0, 2, 0, 0, 0, 1, 0, 65, 0, 0, 0, 1, 0, 65, 0xFF, 0xFF},
       0},
  };
  for (const auto& [what, block, code] : cases) {
    tStatus2 status;
    const tPropertyBag bag = read(block, status, {u"only"});
    EXPECT_EQ(status.code, code) << what;
    // A refused block must leave nothing behind, and there is then no bag to write back.
    if (code != 0) {
      EXPECT_TRUE(bag.empty()) << what;
      continue;
    }
    // Written back and read again, the bag is the same.
    tBytes again;
    // Filled by the writer and handed to the second reading, because a record may hold an index
    // into these tables instead of the name itself.
    tNames channels, scales;
    tConverter::convertPropertyBagToBlock(bag, again, channels, scales, status);
    EXPECT_EQ(status.code, 0) << what;
    tPropertyBag reread;
    tConverter::convertBlockToPropertyBag(again, channels, scales, reread, status);
    // The bags are compared and not the blocks, because the writer may pick another form. A signed
    // list of one, for example, is read as the number 7 and written back as a plain number.
    EXPECT_TRUE(reread == bag) << what;
  }
}

}  // namespace
