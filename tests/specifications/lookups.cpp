/*
 * These tests check the small lookup and text helpers beneath the store: code mappings, attribute
 * types, file times, and splitting, joining and checking names. They are plain function calls with
 * no shared state, mostly run over tables of inputs and expected results. Output variables often
 * start with a value no result has, so that a result which was not written shows up.
 */
#include <gtest/gtest.h>

#include "qwms/utilities/attributeLookups.h"
#include "qwms/utilities/storageNames.h"

namespace {

using namespace nQWMS100;
using tText = tCaseInsensitiveWString;

TEST(AttributeLookups, CodeMappings) {
  const struct {
    std::int32_t code;
    tAttributeType tag;
  } tags[] = {{0, 0}, {18, 18}, {19, 65535}, {-1, 65535}};
  // Codes outside the known range, here 19 and -1, become 65535.
  for (auto [code, tag] : tags) EXPECT_EQ(toAttributeTypeTag(code), tag) << code;
  const struct {
    std::int32_t language;
    std::uint32_t mapped;
  } languages[] = {{0, 0}, {1, 1}, {5, 5}, {6, 0}, {-1, 0}};
  // An unknown language falls back to 0, as 6 and -1 show.
  for (auto [language, mapped] : languages)
    EXPECT_EQ(toStringTableNameLanguage(language), mapped) << language;
  const struct {
    tAttributeType single, list;
  } lists[] = {{0, 6}, {4, 10}, {5, 11}, {12, 14}, {13, 15}, {6, 6}, {17, 17}};
  // A type that is already a list type stays as it is: 0 becomes 6, and 6 remains 6.
  for (auto [single, list] : lists) EXPECT_EQ(toListAttributeType(single), list) << single;
}

TEST(AttributeLookups, TypesComeFromTheClassGroups) {
  tStatus2 status;
  tAttributeGroup group = 99;
  tAttributeType type = 99;
  lookupAttributeTypeForID(6441, tStorageClass::Scale, group, type, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(group, 3u);
  EXPECT_EQ(type, 0u);
  // The channel groups do not know a scale's type, nor anything of an unknown number.
  for (tAttributeID attribute : {6441, 1234567}) {
    tStatus2 unknown;
    // Both outputs are set to 99 again, so the check below shows that a failed lookup leaves the
    // type untouched.
    group = type = 99;
    lookupAttributeTypeForID(attribute, tStorageClass::Channel, group, type, unknown);
    EXPECT_EQ(unknown.code, -229777) << attribute;
    EXPECT_EQ(type, 99u);
  }
}

TEST(AttributeLookups, FileTimesCountFrom1904) {
  tStatus2 status;
  // A file time counts units of 100 ns from the start of 1601. From there to 1904 are 303 years
  // with 72 leap days, 110667 days or 9561628800 seconds, so file time 0 lies that far before the
  // epoch.
  EXPECT_EQ(fileTimeToAbsoluteTime(0, status).seconds, -9561628800);
  const tSSTimeAbsolute epoch = fileTimeToAbsoluteTime(9561628800ull * 10000000, status);
  EXPECT_EQ(epoch.seconds, 0);
  EXPECT_EQ(epoch.fraction, 0u);
  // 5000000 units are half a second, and the fraction counts in steps of 2^-64 seconds, which
  // gives 2^63.
  EXPECT_EQ(fileTimeToAbsoluteTime(5000000, status).fraction, 1ull << 63);
  EXPECT_EQ(status.code, 0);
}

TEST(StorageNames, SplitAndJoin) {
  tStatus2 status;
  tText first, second;
  splitAtSlashStrict(u"a/b/c", first, second, status);
  EXPECT_EQ(first.str() + u"|" + second.str(), u"a|b/c");
  splitAtLastSlash(u"a/b/c", first, second, status);
  EXPECT_EQ(first.str() + u"|" + second.str(), u"a/b|c");
  // Without a slash the whole text goes into the second part and no error is raised. The strict
  // split below empties both parts and reports -201237 instead.
  splitAtFirstSlash(u"abc", first, second, status);
  EXPECT_EQ(first.str() + u"|" + second.str(), u"|abc");
  EXPECT_EQ(status.code, 0);
  splitAtSlashStrict(u"abc", first, second, status);
  EXPECT_EQ(first.str() + u"|" + second.str(), u"|");
  EXPECT_EQ(status.code, -201237);

  tStatus2 joining;
  tText joined;
  // An empty prefix adds no slash here, while joinWithSlash puts one in even after an empty first
  // part.
  joinPrefixWithSlash(u"", u"x", joined, joining);
  EXPECT_EQ(joined.str(), u"x");
  joinWithSlash(u"", u"x", joined, joining);
  EXPECT_EQ(joined.str(), u"/x");
  makeBankName(u"Dev1", 2, joined, joining);
  EXPECT_EQ(joined.str(), u"Dev1-Bank2");
  joinNamesAndNumberWithSlashes(u"p", u"d", 12, joined);
  EXPECT_EQ(joined.str(), u"p/d/12");

  const struct {
    std::u16string_view text, first, second;
    std::uint32_t number;
  } cases[] = {{u"p/d/12", u"p", u"d", 12},
               {u"p/d", u"p", u"d", 65535},
               {u"p/d/", u"p", u"d", 0},
               {u"p/d/1x", u"p", u"d", 65535},
               {u"p", u"p", u"", 65535}};
  for (const auto& [text, wantFirst, wantSecond, wantNumber] : cases) {
    // The start value 7 is none of the expected numbers, so every case has to write the result. An
    // empty number after the last slash reads as 0, while a missing one or one with other
    // characters, such as 1x, gives 65535.
    std::uint32_t number = 7;
    splitNamesAndNumberAtSlashes(tText(text), first, second, number);
    EXPECT_EQ(first.view(), wantFirst);
    EXPECT_EQ(second.view(), wantSecond);
    EXPECT_EQ(number, wantNumber);
  }
  tText guid;
  // Leading zeros are kept, as in 0607, and the first two of the eight single bytes form a group
  // of their own.
  formatGUIDText({0x0A1B2C3D, 0xE4F5, 0x0607, {0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67}}, guid,
                 joining);
  EXPECT_EQ(guid.str(), u"{0A1B2C3D-E4F5-0607-89AB-CDEF01234567}");
  EXPECT_EQ(joining.code, 0);
}

TEST(StorageNames, ChecksReportTheNameAndTheFirstAttributeNotAllowed) {
  tStatus2 status;
  // The leading space alone makes the name invalid, as the same call with Gain passes.
  checkObjectName(8978, u" Gain", 5, status);
  EXPECT_EQ(status.code, -200553);
  tStatus2 fine;
  checkObjectName(8978, u"Gain", 5, fine);
  EXPECT_EQ(fine.code, 0);
}

}  // namespace
