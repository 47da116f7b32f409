/*
 * Saves the reader and writer state of stream experts to byte blocks and loads the blocks, whole
 * or damaged, into fresh experts. savedReaderState sets three attributes and returns the block
 * made from them, and the second test changes copies of that block at fixed offsets. The tests
 * therefore depend on the byte layout and on the order of the records. No stream is deployed, as
 * attributes can be set, saved and loaded without one.
 */
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

using namespace nQWMSEL200;
using nQWMEL200::kValueStateUserDesired;
using streamexperts::tFacade;
using tText = nQWKVRS100::tCaseInsensitiveWString;

// Works for the reader as well as for its writer. T must be the exact value type of the attribute,
// because the dynamic_cast gives null for any other.
template <class T, class tSide>
nQWMEL200::tAttribute<T>& attributeOf(tSide& side, tAttributeID id) {
  tStatus2 status;
  auto* attribute = dynamic_cast<nQWMEL200::tAttribute<T>*>(side.getAttribute(id, status));
  EXPECT_NE(attribute, nullptr) << id;
  return *attribute;
}

/// A stream expert without streams, whose logging attributes the test sets and reads back.
struct tExpert {
  // Nothing is prepared, reserved or started here, so the destructor has only the expert to
  // destroy.
  tExpert() {
    tStatus2 status;
    expert = tStreamExpertFactory::createStreamExpert(facade, status);
    reader = dynamic_cast<tStreamExpert*>(expert);
  }
  ~tExpert() {
    tStatus2 status;
    tStreamExpertFactory::destroyStreamExpert(expert, status);
  }
  tFacade facade;
  iStreamExpert* expert = nullptr;
  tStreamExpert* reader = nullptr;
};

/// The reader state of an expert with logging mode 15842, group "Group" and write size 2048: records of
/// the mode (first, 10 + 4 bytes), the group name and the write size.
std::vector<std::uint8_t> savedReaderState() {
  tExpert source;
  tStatus2 status;
  attributeOf<std::int32_t>(*source.reader, 11973).setUserDesiredValue(kValueStateUserDesired, 15842, status);
  attributeOf<tText>(*source.reader, 11974)
      .setUserDesiredValue(kValueStateUserDesired, tText(u"Group"), status);
  attributeOf<std::uint64_t>(*source.reader, 12227).setUserDesiredValue(kValueStateUserDesired, 2048, status);
  // The marker byte shows that saving appends and does not overwrite. It is removed again below,
  // so that the offsets in the returned block count from its first record.
  std::vector<std::uint8_t> block{0xAB};
  source.expert->saveReaderState(block, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(block.front(), 0xAB) << "the state is appended to what the caller holds";
  block.erase(block.begin());
  return block;
}

// Stores the most significant byte first, as the records do: 999999 is 0x000F423F and becomes 00
// 0F 42 3F. The block must already hold four bytes from `at` on.
void putU32(std::vector<std::uint8_t>& block, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) block[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

TEST(SavedStreamState, ReaderAndWriterStateLoadIntoAnotherExpert) {
  const std::vector<std::uint8_t> block = savedReaderState();
  // More than two bytes means that there are records in front of the two terminator bytes checked
  // next.
  ASSERT_GT(block.size(), 2u);
  EXPECT_EQ(block[block.size() - 2], 0xFF);
  EXPECT_EQ(block.back(), 0xFF);

  tExpert target;
  tStatus2 status;
  target.expert->loadReaderState(block, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(attributeOf<std::int32_t>(*target.reader, 11973).getUserDesiredValue(), 15842);
  EXPECT_EQ(attributeOf<tText>(*target.reader, 11974).getUserDesiredValue(), tText(u"Group"));
  EXPECT_EQ(attributeOf<std::uint64_t>(*target.reader, 12227).getUserDesiredValue(), 2048u);

  // The writer side keeps its own attribute, and the reader's records are not the writer's.
  tExpert writerSource;
  auto& relaxed = attributeOf<std::uint32_t>(writerSource.reader->getWriter(), 12540);
  relaxed.setUserDesiredValue(kValueStateUserDesired, 1, status);
  std::vector<std::uint8_t> writerBlock;
  writerSource.expert->saveWriterState(writerBlock, status);
  target.expert->loadWriterState(writerBlock, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(attributeOf<std::uint32_t>(target.reader->getWriter(), 12540).getUserDesiredValue(), 1u);
  // To the writer the reader's records are unknown, which gives the same 200024 as the unknown
  // records in the next test. This comes last because it leaves `status` nonzero.
  target.expert->loadWriterState(block, status);
  EXPECT_EQ(status.code, 200024);
}

TEST(SavedStreamState, UnknownRecordsAreSkippedAndCutBlocksEnd) {
  const std::vector<std::uint8_t> saved = savedReaderState();
  struct tCase {
    const char* name;
    std::vector<std::uint8_t> block;
    std::int32_t code;
    bool groupLoaded;
  };
  std::vector<tCase> cases;
  // Each case damages its own copy of the saved block, so the cases do not affect one another.
  auto add = [&](const char* name, std::int32_t code, bool groupLoaded, auto change) {
    tCase c{name, saved, code, groupLoaded};
    change(c.block);
    cases.push_back(std::move(c));
  };
  // A record starts with a tag in bytes 0 and 1, a length in bytes 2 to 5 and the attribute ID in
  // bytes 6 to 9. Only the mode record is hit here; its length still leads to the next record, so
  // the group loads.
  add("unknown attribute ID", 200024, true, [](auto& b) { putU32(b, 6, 999999); });
  add("unknown tag", 200024, true, [](auto& b) { b[0] = 0x00, b[1] = 0x30; });
  // The length has to cover at least the 4-byte ID, so 2 is impossible. Without a usable length
  // the next record cannot be found, and the group behind it is lost too.
  add("length below the ID", 88800, false, [](auto& b) { putU32(b, 2, 2); });
  add("length past the end", 88800, false, [](auto& b) { putU32(b, 2, 0x7FFFFFFF); });
  // Takes the two terminator bytes and the last two bytes of the write size. The group record
  // before it is whole and still loads.
  add("cut in the middle of the last record", 88800, true, [](auto& b) { b.resize(b.size() - 4); });
  // All records are complete here, yet a missing terminator alone is enough for 88800.
  add("without terminator", 88800, true, [](auto& b) { b.resize(b.size() - 2); });
  add("only the terminator", 0, false, [](auto& b) { b = {0xFF, 0xFF}; });

  for (const tCase& c : cases) {
    tExpert target;
    tStatus2 status;
    target.expert->loadReaderState(c.block, status);
    EXPECT_EQ(status.code, c.code) << c.name;
    EXPECT_EQ(attributeOf<tText>(*target.reader, 11974).getUserDesiredValue() == tText(u"Group"),
              c.groupLoaded)
        << c.name;
    // Nothing of a record that could not be trusted is imported.
    if (c.code == 88800 && !c.groupLoaded) {
      // This picks the two cases with a bad length in the first record, which is the one that
      // holds the mode.
      EXPECT_NE(attributeOf<std::int32_t>(*target.reader, 11973).getUserDesiredValue(), 15842) << c.name;
    }
  }
}

}  // namespace
