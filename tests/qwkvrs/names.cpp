/*
 * Pins down how names compare, hash and are searched without regard to case. All three work on
 * folded UTF-16 units, where one unit can become several, and they must agree: names that compare
 * equal need equal hashes, or hashed containers lose them. Positions taken and returned by the
 * searches count units of the unfolded text. The name type applies the same rules and keeps its
 * original spelling.
 */
#include <gtest/gtest.h>

#include <map>
#include <unordered_set>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "support/allocations.h"

namespace {

using nQWKVRS100::tCaseInsensitiveWString;
using Comparator = nQWKVRS100::tLocaleConsideringWideStringComparitor;
constexpr std::size_t npos = Comparator::npos;

int compare(std::u16string_view a, std::u16string_view b) {
  return Comparator::compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

std::uint64_t hash(std::u16string_view text) { return Comparator::hash(text.data(), text.size()); }

// Writes units as numbers, so a failure message can tell look-alike letters apart.
std::string hex(std::u16string_view text) {
  std::string out;
  for (char16_t unit : text) out += std::to_string(static_cast<unsigned>(unit)) + ' ';
  return out;
}

TEST(Names, CompareByFoldedUnits) {
  // Folding goes to small letters and can lengthen a name: the sharp s becomes two s, so it equals
  // SS and sorts after a single s.
  const struct {
    std::u16string_view a, b;
    int expected;
  } cases[] = {
      {u"Dev1", u"DEV1", 0},
      {u"Dev1", u"dev2", -1},
      {u"stra\u00DFe", u"STRASSE", 0},
      {u"STRASSE", u"stra\u00DFe", 0},
      {u"\u00DF", u"SS", 0},
      {u"\u00DF", u"sS", 0},
      {u"\u00DF", u"s", 1},
      {u"\uFB03", u"FFI", 0},
      {u"\u0130", u"i\u0307", 0},
      {u"\u00B5", u"\u03BC", 0},
      {u"\u017F", u"S", 0},
      {u"\u2160", u"\u2170", 0},
      {u"\u24B6", u"\u24D0", 0},
      {u"\uFF21", u"\uFF41", 0},
      {u"\u1E9A", u"A\u02BE", 0},
      // Only the six ranges fold: Greek, Cyrillic and the Kelvin sign keep their case.
      {u"\u0391", u"\u03B1", -1},
      {u"\u0410", u"\u0430", -1},
      {u"\u212A", u"k", 1},
      {u"ab", u"abc", -1},
      {u"abc", u"AB", 1},
      {u"", u"a", -1},
      {u"a", u"", 1},
      {u"", u"", 0},
      {u"\xD83D\xDE00", u"\xD83D\xDE00", 0},
      // Ordinal on folded units: '[' (0x5B) lies between the capitals and the small letters.
      {u"[", u"A", -1},
      {u"a", u"[", 1},
  };
  for (const auto& [a, b, expected] : cases) {
    EXPECT_EQ(compare(a, b), expected) << hex(a) << "vs " << hex(b);
    // Swapping the sides must negate the result exactly, so callers get -1, 0 or 1 and not just
    // some number of the right sign.
    EXPECT_EQ(compare(b, a), -expected) << hex(b) << "vs " << hex(a);
  }
}

TEST(Names, HashFoldedUnitsInPairs) {
  // The start value is 5381. One step multiplies by 33 and adds up to two folded units, the second
  // shifted left by 16: "a" gives 5381 * 33 + 97 = 177670, and "ab" gives 177573 + 97 + 98 * 65536
  // = 6600198.
  const struct {
    std::u16string_view text;
    std::uint64_t expected;
  } cases[] = {{u"", 5381}, {u"A", 177670}, {u"a", 177670}, {u"ab", 6600198}, {u"AB", 6600198}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(hash(text), expected) << hex(text);

  // Names that compare equal hash alike, however their folding splits into pairs.
  const std::u16string_view equal[][2] = {
      {u"Dev1", u"DEV1"}, {u"stra\u00DFe", u"STRASSE"}, {u"x\uFB03", u"XFFI"}, {u"\u0130", u"I\u0307"}};
  for (const auto& pair : equal) EXPECT_EQ(hash(pair[0]), hash(pair[1])) << hex(pair[0]);

  // Long names pass the fold buffer's chunk size without changing the result.
  std::u16string lower(300, u'a'), upper(300, u'A');
  lower += u"\u00DF";
  upper += u"SS";
  EXPECT_EQ(hash(lower), hash(upper));
}

TEST(Names, FindAndReverseFind) {
  // A match must cover whole units of the text, so s is not found inside a sharp s, while ss is. A
  // reverse match must begin at or before the start. An empty pattern matches at a zero unit,
  // index 2 in ab\0c, and not in a text without one.
  const struct {
    std::u16string_view text, pattern;
    std::size_t start, forward, backward;
  } cases[] = {
      {u"myDev1", u"DEV", 0, 2, npos},
      {u"myDev1", u"DEV", 5, npos, 2},
      {u"\u00DF", u"s", 0, npos, npos},
      {u"\u00DF", u"ss", 0, 0, 0},
      {u"ss", u"\u00DF", 0, 0, 0},
      {u"a/b/C", u"/", 0, 1, npos},
      {u"a/b/C", u"/", 2, 3, 1},
      {u"a/b/C", u"c", npos, npos, 4},
      {u"abc", u"abc", 3, npos, 0},
      {u"aXa", u"A", 1, 2, 0},
      {u"strasse", u"\u00DFE", 0, 4, npos},
      {u"strasse", u"\u00DFE", 6, npos, 4},
      {u"abc", u"", 0, npos, npos},
      {std::u16string_view(u"ab\0c", 4), u"", 0, 2, npos},
      {std::u16string_view(u"ab\0c", 4), u"", 3, npos, 2},
      {u"", u"a", 0, npos, npos},
  };
  for (const auto& [text, pattern, start, forward, backward] : cases) {
    EXPECT_EQ(Comparator::find(text.data(), text.size(), start, pattern.data(), pattern.size()), forward)
        << hex(text) << "/ " << hex(pattern);
    EXPECT_EQ(Comparator::rfind(text.data(), text.size(), start, pattern.data(), pattern.size()), backward)
        << hex(text) << "/ " << hex(pattern);
  }
  // A reverse match may reach beyond the start index; a start past the end searches from the last unit.
  tCaseInsensitiveWString name(u"Dev1/ai0/AI0");
  EXPECT_EQ(name.rfind(u"ai0", 5), 5u);
  EXPECT_EQ(name.rfind(u"ai0", 100), 9u);
  EXPECT_EQ(name.rfind(u'/'), 8u);
}

TEST(Names, KeepTheirTextAndKeyContainers) {
  tCaseInsensitiveWString name(u"Dev1");
  EXPECT_EQ(name.str(), u"Dev1");
  EXPECT_EQ(name, tCaseInsensitiveWString(u"DEV1"));
  EXPECT_LT(name, tCaseInsensitiveWString(u"dev2"));

  std::map<tCaseInsensitiveWString, int> ordered{{u"b", 2}, {u"A", 1}};
  // Finds the key A: the value is replaced while the first spelling stays.
  ordered[u"a"] = 3;
  EXPECT_EQ(ordered.size(), 2u);
  EXPECT_EQ(ordered.begin()->first.str(), u"A");
  EXPECT_EQ(ordered.begin()->second, 3);

  std::unordered_set<tCaseInsensitiveWString> hashed{u"Stra\u00DFe"};
  // Found only because hashing and equality both expand the sharp s.
  EXPECT_TRUE(hashed.contains(u"STRASSE"));
}

TEST(Names, CompareAndHashAllocateNothing) {
  // Long enough that a copy of either would need the heap.
  const tCaseInsensitiveWString a(u"Dev1/ai0:7, Stra\u00DFe and a long tail to pass the small buffer");
  const tCaseInsensitiveWString b(u"DEV1/AI0:7, STRASSE AND A LONG TAIL TO PASS THE SMALL BUFFER");
  std::uint64_t hashes = 0;
  bool same = false;
  std::size_t found = 0;
  {
    // The strings are built before the watch starts, and the results are checked after it ends, so
    // that just the comparisons, hashes and searches are counted.
    nTest::tAllocationWatch watch;
    same = a == b && !(a < b);
    hashes = std::hash<tCaseInsensitiveWString>{}(a) ^ std::hash<tCaseInsensitiveWString>{}(b);
    found = a.find(b.view().substr(12, 7)) + a.rfind(u'/');
    EXPECT_EQ(watch.count, 0u);
  }
  EXPECT_TRUE(same);
  // Equal hashes cancel out under exclusive or.
  EXPECT_EQ(hashes, 0u);
  EXPECT_EQ(found, 12u + 4u);
}

}  // namespace
