/*
 * Checks the saved-state block in both directions, then a sequence of control operations. The
 * block is a run of records, each with a 16-bit tag and a 32-bit length, closed by a terminator
 * tag. The writer tests compare exact bytes or read their own output back, while the walk tests
 * build blocks by hand, many of them damaged, and count what the reader still delivers. Status is
 * shared along a walk, so the first code set, even a warning, decides what the caller sees.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qwkvra/status/general.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/experts/tControlOperationSequence.h"
#include "qwmsel/savedState/savedExpertState.h"

namespace {

using namespace nQWMAS100;
using tBytes = std::vector<unsigned char>;

/// What a walk placed: the ID and signed 32-bit value of every record of tag 0.
struct tPlaced {
  // In block order, so the last entry is the last record read.
  std::vector<std::pair<tAttributeID, std::int32_t>> values;
  int unknown = 0;
};

// Passes two callbacks to readSavedState, one for records whose value is to be read and one for
// tags it does not know. The reader has already taken the ID, so the first callback reads only the
// value.
void walk(const tBytes& block, tPlaced& placed, tStatus2& status) {
  readSavedState(
      block,
      [&](tSavedStateReader& reader, const tSavedRecord& record, tStatus2& own) {
        nQWOBK100::tLongStatus stream = 0;
        std::int32_t value = reader.objects().readI32(stream);
        // A failed read returns before the value is stored, so placed counts complete values only.
        if (stream != 0) return nQWKVRF100::raise(own, stream);
        placed.values.emplace_back(record.id, value);
      },
      [&](const tSavedRecord&, tStatus2& own) {
        ++placed.unknown;
        raiseUnknownSavedRecord(own, {{kUsageChannelName, u"ai0"}});
      },
      status);
}

// Builds 14 bytes in big-endian order: tag 2, length 4, ID 4, value 4. The length is written as
// given and not computed, which lets a case claim 6 or 800. A correct one is 8, covering the ID
// and the value but not the tag and length.
tBytes record(std::uint16_t tag, std::uint32_t length, std::int32_t id, std::int32_t value) {
  auto u16 = [](std::uint16_t v) { return tBytes{std::uint8_t(v >> 8), std::uint8_t(v)}; };
  auto u32 = [](std::uint32_t v) {
    return tBytes{std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
  };
  tBytes bytes = u16(tag);
  for (auto part : {u32(length), u32(std::uint32_t(id)), u32(std::uint32_t(value))})
    bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

tBytes operator+(tBytes a, const tBytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The terminator is a bare tag with no length after it.
const tBytes kEnd = {0xFF, 0xFF};

TEST(SavedState, WriterStoresBigEndianRecordsEndedByTheTerminator) {
  tStatus2 status;
  tSavedStateWriter writer(status);
  nQWOBK100::tLongStatus stream = 0;
  writer.objects().writeU16(0, stream);
  writer.objects().writeU32(8, stream);
  writer.objects().writeI32(0x1234, stream);
  writer.objects().writeI32(5, stream);
  writer.objects().writeF64(1.0, stream);
  writer.objects().writeWString(u"AB", stream);
  // Filled beforehand to show that finish replaces the old contents instead of appending to them.
  tBytes block = {9, 9, 9};
  writer.finish(block, status);
  ASSERT_EQ(status.code, 0);
  // The string is stored as a 32-bit count of 2, then two 16-bit characters. The double 1.0
  // appears as 3F F0 followed by six zero bytes.
  const tBytes expected = {0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x12, 0x34, 0x00,
                           0x00, 0x00, 0x05, 0x3F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0x00, 0x02, 0x00, 0x41, 0x00, 0x42, 0xFF, 0xFF};
  EXPECT_EQ(block, expected);
}

TEST(SavedState, ThousandRecordsGrowTheArrayWithoutLoss) {
  tStatus2 status;
  tSavedStateWriter writer(status);
  nQWOBK100::tLongStatus stream = 0;
  for (int i = 0; i < 1000; ++i) {
    writer.objects().writeU16(0, stream);
    writer.objects().writeU32(8, stream);
    writer.objects().writeI32(i, stream);
    writer.objects().writeI32(-i, stream);
  }
  tBytes block;
  writer.finish(block, status);
  // Each record takes 2 + 4 + 4 + 4 = 14 bytes, and the terminator adds 2, giving 14002 in all.
  ASSERT_EQ(block.size(), 1000u * 14 + 2);
  tPlaced placed;
  walk(block, placed, status);
  EXPECT_EQ(status.code, 0);
  ASSERT_EQ(placed.values.size(), 1000u);
  EXPECT_EQ(placed.values[999], std::make_pair(999, -999));
}

// startCode is the status before the walk and code the one after it; placed and unknown count the
// calls that completed a value or met an unknown tag.
struct tWalkCase {
  const char* what;
  tBytes block;
  std::int32_t startCode;
  std::int32_t code;
  std::size_t placed;
  int unknown;
};

class SavedStateWalk : public ::testing::TestWithParam<tWalkCase> {};

TEST_P(SavedStateWalk, PlacesWhatItCanAndStopsAtTheEndOfTheData) {
  const tWalkCase& c = GetParam();
  tStatus2 status;
  // Zero means a clear start, so no code is set.
  if (c.startCode) nQWKVRF100::setStatusCode(status, c.startCode, nullptr, "test", "test", 1);
  tPlaced placed;
  walk(c.block, placed, status);
  EXPECT_EQ(status.code, c.code) << c.what;
  EXPECT_EQ(placed.values.size(), c.placed) << c.what;
  EXPECT_EQ(placed.unknown, c.unknown) << c.what;
}

// An unknown tag of length 6 steps over six bytes.
const tBytes kUnknown18 = {0x00, 0x12, 0x00, 0x00, 0x00, 0x06, 1, 2, 3, 4, 5, 6};
const tBytes kTwo = record(0, 8, 1, 10) + record(0, 8, 2, 20);

// Values read before the damage are kept: the cut and unterminated blocks still place 2. A length
// of 800 places nothing although the value's bytes are present, so the length is checked before
// the value is read. The last row claims 4294967280 bytes where three remain.
INSTANTIATE_TEST_SUITE_P(
    Blocks, SavedStateWalk,
    ::testing::Values(
        tWalkCase{"empty block", {}, 0, 0, 0, 0}, tWalkCase{"only the terminator", kEnd, 0, 0, 0, 0},
        tWalkCase{"two records", kTwo + kEnd, 0, 0, 2, 0},
        tWalkCase{"unknown tag, then a record", kUnknown18 + record(0, 8, 3, 30) + kEnd, 0, 200024, 1, 1},
        tWalkCase{"warning 200024 only on a clear status", kUnknown18 + kEnd, 1234, 1234, 0, 1},
        tWalkCase{"cut inside a record's value", kTwo + tBytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0, 0}, 0,
                  88800, 2, 0},
        tWalkCase{"no terminator", kTwo, 0, 88800, 2, 0},
        // A length of 6 leaves two bytes of the 32-bit value: it is skipped, and the next record is read.
        tWalkCase{
            "value cut by its record's length",
            tBytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0, 0, 0, 1, 0x12, 0x34} + record(0, 8, 2, 20) + kEnd,
            0, 88800, 1, 0},
        tWalkCase{"end seen behind an earlier warning", kUnknown18 + record(0, 8, 3, 30), 0, 200024, 1, 1},
        tWalkCase{"length below 4 on a record with an ID", record(0, 3, 1, 10) + kEnd, 0, 88800, 0, 0},
        tWalkCase{"length past the end", record(0, 800, 1, 10) + kEnd, 0, 88800, 0, 0},
        tWalkCase{"unknown tag stepping past the end", tBytes{0x00, 0x20, 0xFF, 0xFF, 0xFF, 0xF0, 1} + kEnd,
                  0, 88800, 0, 0}));

TEST(SavedState, EndOfDataBehindAWarningIsStillReported) {
  // The end of the data is judged by position, so an earlier warning neither hides it nor is replaced.
  tStatus2 status;
  tPlaced placed;
  walk(kUnknown18 + record(0, 8, 3, 30), placed, status);
  EXPECT_EQ(status.code, 200024);
  EXPECT_EQ(placed.values.size(), 1u);
}

TEST(SavedState, RewindLetsSeveralAttributesReadOneValue) {
  const tBytes block = record(0, 8, 7, 42) + kEnd;
  tStatus2 status;
  std::vector<std::int32_t> seen;
  readSavedState(
      block,
      [&](tSavedStateReader& reader, const tSavedRecord& head, tStatus2&) {
        nQWOBK100::tLongStatus stream = 0;
        // The first pass reads straight on and the later two go back first. Without the rewind,
        // the second read would start at the terminator.
        for (int member = 0; member < 3; ++member) {
          if (member) reader.rewindToValue(head);
          seen.push_back(reader.objects().readI32(stream));
        }
        // After the last read the position is the record's end, so rewinding does not upset the
        // walk to the next record.
        EXPECT_EQ(reader.position(), head.end);
      },
      [](const tSavedRecord&, tStatus2&) {}, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{42, 42, 42}));
}

/// Counts its runs and fails with a code when asked.
class tCountingOperation : public iControlOperation {
 public:
  // The counter is held by reference, so several operations can add to one total and it must
  // outlive them.
  tCountingOperation(int& runs, std::int32_t code) : _runs(runs), _code(code) {}
  void execute(nQWHXT110::iRuntime*, tStatus2& status) override {
    // Skipping on a fatal status comes before counting, so runs shows how many operations really
    // worked.
    if (status.isFatal()) return;
    ++_runs;
    if (_code) nQWKVRF100::setStatusCode(status, _code, nullptr, "test", "test", 1);
  }

 private:
  int& _runs;
  std::int32_t _code;
};

TEST(ControlOperationSequence, RunsMembersInOrderAndLetsEachSeeAnEarlierFailure) {
  int runs = 0;
  tControlOperationSequence sequence;
  tStatus2 status;
  // An empty sequence is valid and leaves the status clear.
  sequence.execute(nullptr, status);
  EXPECT_EQ(status.code, 0);
  for (std::int32_t code : {0, -50004, 0}) {
    iControlOperation* operation = new tCountingOperation(runs, code);
    sequence.add(operation, status);
  }
  sequence.execute(nullptr, status);
  EXPECT_EQ(status.code, -50004);
  // The first member succeeds and the second counts itself before failing with -50004. The third
  // sees that failure and does not count, so the total is 2.
  EXPECT_EQ(runs, 2);
  // A refused add leaves the operation with its caller.
  tCountingOperation kept(runs, 0);
  iControlOperation* pointer = &kept;
  // The status still holds -50004, which is why the add is refused. The operation is a local
  // object, so clear must not find it in the sequence.
  sequence.add(pointer, status);
  sequence.clear();
  EXPECT_TRUE(sequence.isEmpty());
}

}  // namespace
