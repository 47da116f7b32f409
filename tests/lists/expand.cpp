/*
 * Checks that comma-separated channel text with colon ranges expands into single names, and that
 * such names fold back into ranges. Most tests walk a table: one text goes in, and the names, or
 * the status code and its report items, are compared with the row. The status passed to each call
 * is input as well as output, so the table tests begin every row with a fresh one, while two tests
 * hand in an error or a warning on purpose. The refusal tests start from a container that already
 * holds a name, which shows whether a failed parse touched it.
 */
#include "qwmsai/listFunctions.h"
#include "support.h"

namespace nListsTest {
namespace {

using nQWMSAI100::tNameList;
using nQWMSAI100::tNameVector;

Names expandToList(std::u16string_view text, std::u16string_view separator = u",") {
  // The list starts empty, so the result holds only what the parse produced. A wrong status is
  // reported without ending the test, and the names are still compared.
  tStatus2 status;
  tNameList names;
  nQWMSAI100::parseColonSyntaxStringToListW(text, separator, names, status);
  EXPECT_EQ(status.code, 0) << narrow(text);
  return texts(names);
}

TEST(ChannelList, ExpandsItemsAndRanges) {
  // The start's number sets the padding: "ai08:10" gives ai08, ai09, ai10, while "ai0:010" counts
  // unpadded up to ai10. A range may run downwards, and its end may repeat the prefix in other
  // case, with the start's spelling used throughout. A double colon belongs to the name. Blank
  // items vanish but duplicates stay.
  const struct {
    std::u16string_view text;
    Names expected;
  } cases[] = {
      {u"", {}},
      {u" \t\r\n\f\v", {}},
      {u"a,,b", {u"a", u"b"}},
      {u",a", {u"a"}},
      {u"a,", {u"a"}},
      {u"a, ,b", {u"a", u"b"}},
      {u"ai0,ai0", {u"ai0", u"ai0"}},
      {u"Dev1/ai0 : 2 , Dev1/ai5", {u"Dev1/ai0", u"Dev1/ai1", u"Dev1/ai2", u"Dev1/ai5"}},
      {u"ai3:1", {u"ai3", u"ai2", u"ai1"}},
      {u"ai2:2", {u"ai2"}},
      {u"ai1:0", {u"ai1", u"ai0"}},
      {u"ai00:03", {u"ai00", u"ai01", u"ai02", u"ai03"}},
      {u"ai0:010", {u"ai0", u"ai1", u"ai2", u"ai3", u"ai4", u"ai5", u"ai6", u"ai7", u"ai8", u"ai9", u"ai10"}},
      {u"ai010:008", {u"ai010", u"ai009", u"ai008"}},
      {u"ai08:10", {u"ai08", u"ai09", u"ai10"}},
      {u"Dev1/ai0:Dev1/ai2", {u"Dev1/ai0", u"Dev1/ai1", u"Dev1/ai2"}},
      {u"Dev1/ai0:dev1/AI2", {u"Dev1/ai0", u"Dev1/ai1", u"Dev1/ai2"}},
      {u"0:2", {u"0", u"1", u"2"}},
      {u"a::b, Dev1::ai0", {u"a::b", u"Dev1::ai0"}},
      {u"Dev1::ai0:2", {u"Dev1::ai0", u"Dev1::ai1", u"Dev1::ai2"}},
      {u"ai3999999999:4000000000", {u"ai3999999999", u"ai4000000000"}},
      {u"x, ai1:0, y", {u"x", u"ai1", u"ai0", u"y"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(expandToList(text), expected) << narrow(text);
}

TEST(ChannelList, ConsumesALongSeparatorWhole) {
  // With ";;" consumed as a unit, no semicolon is left on a name. The word separator matches in
  // any case, and an empty separator leaves the whole text as one item, comma included.
  EXPECT_EQ(expandToList(u"a;;b ;; c", u";;"), (Names{u"a", u"b", u"c"}));
  EXPECT_EQ(expandToList(u"ai0:1 AND ai5", u" and "), (Names{u"ai0", u"ai1", u"ai5"}));
  EXPECT_EQ(expandToList(u"a, b", u""), (Names{u"a, b"}));
}

TEST(ChannelList, ExpandsTheLargestRange) {
  tStatus2 status;
  tNameVector names;
  // Numbers 0 to 14999 make 15000 names, the most one range may give; the next test refuses 0 to
  // 15000.
  nQWMSAI100::parseStringToChannelVectorW(u"ai0:14999", names, status);
  ASSERT_EQ(status.code, 0);
  ASSERT_EQ(names.size(), 15000u);
  EXPECT_EQ(names.front().str(), u"ai0");
  EXPECT_EQ(names.back().str(), u"ai14999");
}

TEST(ChannelList, RefusesBadRangesAndKeepsTheCallersNames) {
  // The limit on the number is reported ahead of the limit on the count: "ai0:4000000001" breaks
  // both and must give -200605. Leading zeros do not hide a number that is too large, and one
  // beyond 32 bits must not wrap into range.
  const struct {
    std::u16string_view text;
    std::int32_t code;
    std::u16string_view offending;
    std::int32_t limitUsage;
    std::uint32_t limit;
  } cases[] = {
      {u"a, ai0:15000", -200592, u"ai0:15000", 214, 15000},
      {u"ai15000:0", -200592, u"ai15000:0", 214, 15000},
      {u"ai0:4000000001", -200605, u"ai0:4000000001", 218, 4000000000u},
      {u"ai04000000001:0", -200605, u"ai04000000001:0", 218, 4000000000u},
      {u"ai99999999999:0", -200605, u"ai99999999999:0", 218, 4000000000u},
      {u"a, ai0:ao3, b", -200498, u"ai0:ao3", 0, 0},
      {u"0:ai5", -200498, u"0:ai5", 0, 0},
      {u"ai:3", -200498, u"ai:3", 0, 0},
      {u":3", -200498, u":3", 0, 0},
      {u"ai0:", -200498, u"ai0:", 0, 0},
      {u"ai0:3x", -200498, u"ai0:3x", 0, 0},
      {u"x, ai0 : , y", -200498, u"ai0 :", 0, 0},
  };
  for (const auto& [text, code, offending, limitUsage, limit] : cases) {
    tStatus2 status;
    // In "a, ai0:15000" the first item is valid, yet it must not show up beside "kept": a refusal
    // anywhere discards the whole parse.
    tNameList list{u"kept"};
    nQWMSAI100::parseColonSyntaxStringToListW(text, list, status);
    EXPECT_EQ(status.code, code) << narrow(text);
    EXPECT_EQ(texts(list), Names{u"kept"}) << narrow(text);
    EXPECT_EQ(itemValues<std::u16string>(status, 177), std::vector<std::u16string>{std::u16string(offending)})
        << narrow(text);
    // Zero marks the malformed ranges, which report just their own text. The other rows add the
    // exceeded limit as a second item, read as unsigned because 4000000000 does not fit a signed
    // 32-bit value.
    if (limitUsage) {
      EXPECT_EQ(usages(status), (std::vector<std::int32_t>{177, limitUsage})) << narrow(text);
      EXPECT_EQ(itemValues<std::uint32_t>(status, limitUsage), std::vector<std::uint32_t>{limit})
          << narrow(text);
    } else {
      EXPECT_EQ(usages(status), std::vector<std::int32_t>{177}) << narrow(text);
    }

    // A second status is needed because the first now holds an error, and a parse that meets one
    // on entry does nothing.
    tStatus2 vectorStatus;
    tNameVector vector{u"kept"};
    nQWMSAI100::parseColonSyntaxStringToVectorW(text, vector, vectorStatus);
    EXPECT_EQ(vectorStatus.code, code) << narrow(text);
    EXPECT_EQ(texts(vector), Names{u"kept"}) << narrow(text);
  }
}

TEST(ChannelList, LeavesAnErrorOnEntryAsItIs) {
  tStatus2 status;
  status.code = -1;
  tNameList list{u"kept"};
  nQWMSAI100::parseColonSyntaxStringToListW(u"ai0:1", list, status);
  tCaseInsensitiveWString text(u"ai0, ai1");
  nQWMSAI100::combineStringUsingRangeSyntaxW(text, status);
  EXPECT_EQ(status.code, -1);
  // The code was set by hand, so a description here would mean that one of the calls had reported
  // something.
  EXPECT_EQ(status.getDescription(), nullptr);
  EXPECT_EQ(texts(list), Names{u"kept"});
  EXPECT_EQ(text.str(), u"ai0, ai1");
}

TEST(ChannelList, KeepsAWarningAndStillExpands) {
  tStatus2 status;
  status.code = 1234;
  tNameList list;
  nQWMSAI100::parseColonSyntaxStringToListW(u"ai0:1", list, status);
  EXPECT_EQ(status.code, 1234);
  EXPECT_EQ(texts(list), (Names{u"ai0", u"ai1"}));
  // The warning gives way to the error, while the list keeps the names from the parse before.
  nQWMSAI100::parseColonSyntaxStringToListW(u"ai0:x", list, status);
  EXPECT_EQ(status.code, -200498);
  EXPECT_EQ(texts(list), (Names{u"ai0", u"ai1"}));
}

TEST(ChannelList, ExpandsAndCompressesThroughTheExportedFunctions) {
  tStatus2 status;
  tNameList names;
  nQWMSAI100::parseStringToChannelListW(u"Dev1/ai0:3, dev1/AI4, x", names, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(texts(names), (Names{u"Dev1/ai0", u"Dev1/ai1", u"Dev1/ai2", u"Dev1/ai3", u"dev1/AI4", u"x"}));

  tCaseInsensitiveWString text(u"Dev1/ai0:3, dev1/AI4, x");
  nQWMSAI100::combineChannelListUsingRangeSyntaxW(text, status);
  EXPECT_EQ(status.code, 0);
  // Case is ignored when joining, so dev1/AI4 extends the run, which is written in the spelling of
  // its first name.
  EXPECT_EQ(text.str(), u"Dev1/ai0:4, x");
}

TEST(ChannelList, Compresses) {
  // Runs follow the given order and break when the direction turns, so "ai1, ai2, ai1" becomes
  // "ai1:2, ai1". Padded ai08 and ai09 do not join ai10. Numbers above 4000000000 stay single,
  // since a range reaching them would be refused on expansion.
  const struct {
    std::u16string_view text;
    std::u16string_view expected;
  } cases[] = {
      {u"", u""},
      {u"ai0, ai1, ai2, ai5", u"ai0:2, ai5"},
      {u"ai3,ai2,ai1", u"ai3:1"},
      {u"ai1, ai2, ai1", u"ai1:2, ai1"},
      {u"ai0, AI1", u"ai0:1"},
      {u"AI0, ai2, ai3", u"AI0, AI2:3"},
      {u"ai08:10", u"ai08:09, ai10"},
      {u"x, ai0, ai1, y", u"x, ai0:1, y"},
      {u"ai007", u"ai007"},
      {u"1,2,3", u"1:3"},
      {u"ai0, ao1, ao2", u"ai0, ao1:2"},
      {u"ai1, ai0, ai1", u"ai1:0, ai1"},
      {u"Dev1::ai0:2", u"Dev1::ai0:2"},
      {u"ai4000000000, ai4000000001", u"ai4000000000, ai4000000001"},
  };
  for (const auto& [text, expected] : cases) {
    tStatus2 status;
    tCaseInsensitiveWString combined(text);
    nQWMSAI100::combineStringUsingRangeSyntaxW(combined, status);
    EXPECT_EQ(status.code, 0) << narrow(text);
    EXPECT_EQ(combined.str(), expected) << narrow(text);
  }
}

TEST(ChannelList, CompressesLongRunsIntoRangesThatExpandAgain) {
  tStatus2 status;
  // The 15002 consecutive numbers are cut after 15000, because one longer range could not be
  // parsed back.
  tCaseInsensitiveWString text(u"ai0:14999, ai15000:15001");
  nQWMSAI100::combineStringUsingRangeSyntaxW(text, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(text.str(), u"ai0:14999, ai15000:15001");

  tNameVector names;
  nQWMSAI100::parseStringToChannelVectorW(text, names, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(names.size(), 15002u);
}

TEST(ChannelList, CompressionOfABadTextLeavesItEmpty) {
  tStatus2 status;
  tCaseInsensitiveWString text(u"a, ai0:15000");
  nQWMSAI100::combineStringUsingRangeSyntaxW(text, status);
  EXPECT_EQ(status.code, -200592);
  // Unlike a parse, which keeps the caller's names, a failed compression loses the text, even its
  // valid "a".
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(itemValues<std::u16string>(status, 177), std::vector<std::u16string>{u"ai0:15000"});
}

}  // namespace
}  // namespace nListsTest
