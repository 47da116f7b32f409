/*
 * Exercises two buffers that work as a pair: the JSON text inside an error record, which grows in
 * powers of two, and a byte buffer whose operations report their failures into such a record. The
 * record is the shared state: once it holds an error, later raises and buffer operations leave
 * things as they are. Growing may move the JSON text, so its helpers return a new write position
 * that the caller must carry into the next call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qwjlt/TextBuffer.h"
#include "qwjlt/tErrorTextRecord.h"

namespace {

using namespace nQWJLT100;
namespace qwxlator = nQWKVRF100::qwxlator;

// Reads one member back for comparison. Strings come back unescaped, other values as their raw
// text, so the number 1 compares as "1". Absent or malformed members give marker words instead of
// a null pointer, which lets a failed expectation print what happened.
std::string member(const char* text, const char* key) {
  const char* value = jsonFindMember(text, key);
  if (!value) return "<missing>";
  tJSONParseResult result;
  const char* end = jsonParseValue(value, &result);
  if (!end) return "<bad>";
  if (result.kind != kJSONString) return std::string(value, end);
  std::string out(result.length + 1, '\0');
  char* last = jsonUnescapeString(result.at, result.length, out.data());
  out.resize(last ? static_cast<std::size_t>(last - out.data()) : 0);
  return out;
}

TEST(ErrorTextRecord, GrowsInPowersOfTwoFromFiveHundredTwelve) {
  // 600 passes 512 and so gets 1024, while exactly 1024 needs no further step. 0x80000000 is
  // refused and leaves the capacity at 0.
  const struct {
    std::uint32_t request;
    bool ok;
    std::uint32_t capacity;
  } cases[] = {{4, true, 512}, {600, true, 1024}, {1024, true, 1024}, {0x80000000u, false, 0}};
  for (const auto& [request, ok, capacity] : cases) {
    tOwnedErrorTextRecord record;
    EXPECT_EQ(jsonGrowBuffer(&record, request), ok) << request;
    EXPECT_EQ(record.capacity, capacity) << request;
    if (ok) {
      EXPECT_STREQ(record.text, "{}");
      EXPECT_EQ(record.text[capacity - 1], 'J');
    }
  }
  tErrorTextRecord record;
  ASSERT_TRUE(jsonGrowBuffer(&record, 4));
  // Asking for 0 succeeds and empties the record: no text and capacity 0.
  EXPECT_TRUE(jsonGrowBuffer(&record, 0));
  EXPECT_EQ(record.text, nullptr);
  EXPECT_EQ(record.capacity, 0u);
}

TEST(ErrorTextRecord, GrowAndRelocateDoublesAndKeepsTheOffset) {
  tOwnedErrorTextRecord record;
  ASSERT_NE(jsonSetText(record, R"({"a":"b"})"), nullptr);
  ASSERT_EQ(record.capacity, 512u);
  // Offset 8 is the closing brace of the 9-character text. The old pointer may dangle after
  // growth, so the checks go through the returned one.
  char* moved = jsonGrowAndRelocate(record.text + 8, &record);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(record.capacity, 1024u);
  EXPECT_EQ(moved, record.text + 8);
  EXPECT_EQ(*moved, '}');

  // Growth beyond the largest buffer fails and keeps the text.
  tErrorTextRecord empty;
  EXPECT_EQ(jsonGrowAndRelocate(nullptr, &empty), nullptr);
}

TEST(ErrorTextRecord, TakesCodesByTheMergeRule) {
  // A held error such as -50 stays; a held warning such as 20 gives way to an error but not to
  // another warning; raising 0 changes nothing.
  const struct {
    std::int32_t held, raised;
    bool taken;
    std::int32_t code;
  } cases[] = {{0, -60, true, -60}, {-50, -60, false, -50}, {20, -60, true, -60},
               {20, 30, false, 20}, {0, 0, false, 0},       {-50, 30, false, -50}};
  for (const auto& [held, raised, taken, code] : cases) {
    tOwnedErrorTextRecord record;
    record.code = held;
    jsonSetText(record, R"({"old":1})");
    EXPECT_EQ(jsonSetErrorCode(record, raised), taken) << held << " " << raised;
    EXPECT_EQ(record.code, code);
    // Taking a code throws away the old members and starts from an empty object; a refused one
    // leaves the text alone.
    EXPECT_STREQ(record.text, taken ? "{}" : R"({"old":1})");
  }
  tOwnedErrorTextRecord source, destination;
  jsonRaiseError(source, -52006);
  EXPECT_TRUE(jsonMergeErrorRecord(destination, source));
  EXPECT_EQ(destination.code, -52006);
  EXPECT_STREQ(destination.text, source.text);
  EXPECT_FALSE(jsonMergeErrorRecord(destination, source));
}

TEST(ErrorTextRecord, RaisesWithTheLeadingMembersAndDetails) {
  tOwnedErrorTextRecord record;
  char* at = jsonRaiseError(record, -52006);
  // Must stay directly below the raise, whose line the record stores.
  const int line = __LINE__ - 1;
  ASSERT_NE(at, nullptr);
  const tJSONGrowContext grow = jsonGrowContext(record);
  at = jsonAppendObjectGrowing(at, "qwjlt_debug", grow);
  // Enough detail to pass the first buffer several times over.
  const std::string path(1500, 'p');
  at = jsonAppendStringGrowing(at, "desc", "RegOpenKeyEx failed", grow);
  at = jsonAppendStringGrowing(at, "path", path.c_str(), grow);
  ASSERT_NE(at, nullptr);
  // The position so far lies inside the nested object. Adding 1 steps over its closing brace,
  // which makes "after" a member of the outer object.
  at = jsonAppendIntGrowing(at + 1, "after", 1, grow);
  ASSERT_NE(at, nullptr);

  EXPECT_EQ(record.code, -52006);
  // 1500 path bytes do not fit in 1024, so the buffer went from 512 to 2048.
  EXPECT_EQ(record.capacity, 2048u);
  ASSERT_NE(jsonFindEnd(record.text), nullptr) << record.text;
  // The 55 characters end at the quote that opens the file path, since the path itself depends on
  // the build.
  EXPECT_EQ(std::strncmp(record.text, R"({"error_constant":"qwaoskerr_resourceNotFound","file":")", 55), 0);
  EXPECT_NE(member(record.text, "file").find("record.cpp"), std::string::npos);
  EXPECT_EQ(member(record.text, "line"), std::to_string(line));
  EXPECT_EQ(member(record.text, "component"), "qwkvrfu");
  EXPECT_EQ(member(jsonFindMember(record.text, "qwjlt_debug"), "path"), path);
  EXPECT_EQ(member(record.text, "after"), "1");

  // A later raise keeps the first error and its text.
  const std::string first = record.text;
  EXPECT_EQ(jsonRaiseError(record, -52005), nullptr);
  EXPECT_EQ(record.text, first);

  // A record without a grow callback keeps only the code.
  tErrorTextRecord bare{0, 0, nullptr, nullptr};
  // Null comes back here although the code is taken, so null alone does not mean that the raise
  // was refused.
  EXPECT_EQ(jsonRaiseError(bare, -52000), nullptr);
  EXPECT_EQ(bare.code, -52000);
}

TEST(TextBuffer, ReservesAppendsAndErases) {
  tOwnedErrorTextRecord record;
  qwxlator::TextBuffer text;
  ASSERT_TRUE(qwxlator::reserveText(text, 1, record));
  EXPECT_EQ(text.capacity, 127u);
  // 128 is one more than fits; 190 is 127 and half as much again, rounded down.
  ASSERT_TRUE(qwxlator::reserveText(text, 128, record));
  EXPECT_EQ(text.capacity, 190u);

  ASSERT_TRUE(qwxlator::assignText(text, "hello", 5, record));
  ASSERT_TRUE(qwxlator::appendText(text, text.data, text.data + 5, record));
  ASSERT_TRUE(qwxlator::appendByte(text, '!', record));
  EXPECT_STREQ(text.c_str(), "hellohello!");
  // Removes the bytes from index 2 up to but not including 7, leaving "he" and "llo!".
  qwxlator::eraseText(text, 2, 7, record);
  EXPECT_STREQ(text.c_str(), "hello!");
  qwxlator::eraseTextCount(text, 5, 100, record);
  EXPECT_STREQ(text.c_str(), "hello");
  EXPECT_EQ(text.length, 5u);

  // A source inside the buffer survives the buffer moving.
  std::string expected = text.c_str();
  while (text.length < 1000) {
    expected += expected;
    ASSERT_TRUE(qwxlator::appendText(text, text.data, text.data + text.length, record));
  }
  EXPECT_EQ(std::string(text.c_str()), expected);
  EXPECT_EQ(record.code, 0);

  const struct {
    const char* text;
    std::int64_t last;
  } breaks[] = {{"ab\r\n", 1}, {"\n\r", -1}, {"", -1}, {"a", 0}};
  // The result is an index, or -1 where the text is empty or holds nothing but line breaks.
  for (const auto& [value, last] : breaks) {
    qwxlator::assignText(text, value, std::strlen(value), record);
    EXPECT_EQ(qwxlator::findLastNotLineBreak(text), last) << value;
  }
}

TEST(TextBuffer, ReportsMemoryFullAndKeepsTheText) {
  tOwnedErrorTextRecord record;
  qwxlator::TextBuffer text;
  qwxlator::assignText(text, "kept", 4, record);
  EXPECT_FALSE(qwxlator::reserveText(text, static_cast<std::size_t>(-1), record));
  EXPECT_EQ(record.code, -52000);
  EXPECT_EQ(member(record.text, "error_constant"), "qwaoskerr_memoryFull");
  EXPECT_EQ(member(record.text, "component"), "qwkvrfu");
  EXPECT_STREQ(text.c_str(), "kept");
  // Once the record holds an error, nothing more happens.
  EXPECT_FALSE(qwxlator::appendByte(text, 'x', record));
  EXPECT_STREQ(text.c_str(), "kept");
}

TEST(TextBuffer, AppendsUtf16AsUtf8) {
  // EF BF BD is U+FFFD in UTF-8. In the fourth case the x after the lone surrogate survives as its
  // own character.
  const struct {
    std::u16string_view units;
    const char* expected;
  } cases[] = {
      {u"A\u00E9\u20AC", "A\xC3\xA9\xE2\x82\xAC"},
      {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
      // A surrogate without its partner stands for no character, and is never joined with what is not its
      // partner; nothing past the end is read.
      {u"\xD83D", "\xEF\xBF\xBD"},
      {u"\xD83Dx", "\xEF\xBF\xBDx"},
      {u"\xDE00", "\xEF\xBF\xBD"},
  };
  for (const auto& [units, expected] : cases) {
    tOwnedErrorTextRecord record;
    qwxlator::TextBuffer text;
    ASSERT_TRUE(qwxlator::appendUTF16AsUTF8(units.data(), units.data() + units.size(), text, record));
    EXPECT_STREQ(text.c_str(), expected);
  }
}

TEST(TextBuffer, TrimsBlanksNulsAndTrailingBackslashes) {
  tOwnedErrorTextRecord record;
  qwxlator::TextBuffer text;
  const char path[] = " \t/opt/shared\\\\ \0";
  // sizeof minus 1 drops the literal's own terminator but keeps the written NUL, so the trim meets
  // a NUL, a blank and two backslashes at the end.
  qwxlator::assignText(text, path, sizeof path - 1, record);
  qwxlator::trimText(text, record);
  EXPECT_STREQ(text.c_str(), "/opt/shared");
  EXPECT_EQ(text.length, 11u);
}

}  // namespace
