/*
 * Checks joining, splitting and trimming of wide and narrow text, number formatting for reports,
 * and the shared string constants. The wide and narrow functions differ on purpose in these
 * expectations: the wide split replaces its output and drops empty items, while the narrow one
 * appends and keeps them. Old content is placed in the outputs first to make that difference
 * visible.
 */
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/tConstCache.h"
#include "support.h"

namespace nListsTest {
namespace {

namespace nParse = nQWKVRF100::nQWMARLET_1_0::nParseUtilities;
using nQWMSAI100::tNameVector;
using nQWMSAI100::tNarrowVector;

TEST(Strings, JoinWithCommaAndSpace) {
  // The two arrays are paired by index and must stay equally long. An empty item keeps its place
  // in the joined text, giving "a, , b".
  const std::vector<Names> cases = {{}, {u"a"}, {u"a", u"b"}, {u"a", u"", u"b"}};
  const std::u16string_view expected[] = {u"", u"a", u"a, b", u"a, , b"};
  for (std::size_t at = 0; at < cases.size(); ++at) {
    tStatus2 status;
    tNameVector vector(cases[at].begin(), cases[at].end());
    nQWMSAI100::tNameList list(cases[at].begin(), cases[at].end());
    tCaseInsensitiveWString fromVector(u"old");
    tCaseInsensitiveWString fromList(u"old");
    nQWMSAI100::cpVectorToStringWc(vector, fromVector, status);
    nQWMSAI100::cpListToStringW(list, fromList, status);
    EXPECT_EQ(fromVector.str(), expected[at]);
    EXPECT_EQ(fromList.str(), expected[at]);
    EXPECT_EQ(status.code, 0);
  }
  tStatus2 status;
  std::string narrowText = "old";
  nQWMSAI100::cpVectorToStringMb({"x", "", "y"}, narrowText, status);
  EXPECT_EQ(narrowText, "x, , y");
}

TEST(Strings, WideSplitTrimsAndDropsEmptyItems) {
  // Blanks, tabs and newlines are trimmed, but a carriage return stays on the item. Ranges are not
  // expanded here.
  const struct {
    std::u16string_view text;
    Names expected;
  } cases[] = {
      {u"a, b ,c", {u"a", u"b", u"c"}}, {u"a,,b", {u"a", u"b"}}, {u"a,", {u"a"}}, {u" \t\n ", {}},
      {u"a\r, b", {u"a\r", u"b"}},      {u"ai0:2", {u"ai0:2"}},
  };
  for (const auto& [text, expected] : cases) {
    tStatus2 status;
    tNameVector names{u"old"};
    nQWMSAI100::cpStringWcToVector(text, names, status);
    EXPECT_EQ(texts(names), expected) << narrow(text);
  }
  tStatus2 status;
  tNameVector names;
  nQWMSAI100::cpStringWcToVector(u"a;;b;;", u";;", names, status);
  EXPECT_EQ(texts(names), (Names{u"a", u"b"}));
}

TEST(Strings, NarrowSplitAppendsAndKeepsEmptyItems) {
  // The "x" already in the vector must survive. A lone comma adds two empty items, whereas an
  // empty text adds none.
  const struct {
    std::string text;
    tNarrowVector expected;
  } cases[] = {
      {"a, b", {"x", "a", "b"}},
      {"a,,b", {"x", "a", "", "b"}},
      {"a,", {"x", "a", ""}},
      {",", {"x", "", ""}},
      {"", {"x"}},
      {" a\r ,\tb\n", {"x", "a\r", "b"}},
  };
  for (const auto& [text, expected] : cases) {
    tStatus2 status;
    tNarrowVector items{"x"};
    nQWMSAI100::cpStringMbToVector(text, items, status);
    EXPECT_EQ(items, expected) << text;
  }
}

TEST(Strings, TrimTheirOwnBlanks) {
  tStatus2 status;
  // The wide trim also removes carriage returns, form feeds and vertical tabs, more than the wide
  // split does. The narrow one below stops at the carriage return, leaving "abc\r".
  tCaseInsensitiveWString wide(u"\t\r\f \v\n");
  nQWMSAI100::filterWhiteSpaceW(wide, status);
  EXPECT_TRUE(wide.empty());
  tCaseInsensitiveWString name(u" \r Dev1 ai0\f");
  nQWMSAI100::filterWhiteSpaceW(name, status);
  EXPECT_EQ(name.str(), u"Dev1 ai0");
  std::string narrowText = " \tabc\r\n ";
  nQWMSAI100::filterWhiteSpacemb(narrowText, status);
  EXPECT_EQ(narrowText, "abc\r");
  EXPECT_EQ(status.code, 0);

  // An error does not stop a trim, nor is it replaced.
  status.code = -1;
  std::string narrowName = " a ";
  tCaseInsensitiveWString wideName(u" b\t");
  nQWMSAI100::filterWhiteSpacemb(narrowName, status);
  nQWMSAI100::filterWhiteSpaceW(wideName, status);
  EXPECT_EQ(narrowName, "a");
  EXPECT_EQ(wideName.str(), u"b");
  EXPECT_EQ(status.code, -1);
}

TEST(Strings, FormatNumbersForReports) {
  // Exponents are multiples of three, and a blank stands where a minus would be. A fraction of
  // zeros shrinks to one digit, otherwise all decimals stay: with three decimals 1000 gives "
  // 1.0e3" but 1500 gives " 1.500e3". Negative zero prints without its sign.
  const struct {
    double value;
    std::uint32_t decimals;
    std::string expected;
  } cases[] = {
      {0.0, 3, " 0.0"},     {-0.0, 3, " 0.0"},   {0.5, 3, " 500.0e-3"},  {1500, 3, " 1.500e3"},
      {1, 3, " 1.0"},       {1000, 3, " 1.0e3"}, {-0.002, 2, "-2.0e-3"}, {123.456, 2, " 123.46"},
      {1e-9, 1, " 1.0e-9"}, {NAN, 2, "NaN"},     {INFINITY, 2, "Inf"},   {-INFINITY, 2, "-Inf"},
  };
  for (const auto& [value, decimals, expected] : cases) {
    nParse::tStatusRecord record;
    std::string text;
    nParse::formatDouble(value, decimals, text, record);
    EXPECT_EQ(text, expected) << value;
  }
  nParse::tStatusRecord record;
  std::string text;
  nParse::formatUnsigned(4294967295u, text, record);
  EXPECT_EQ(text, "4294967295");
  record.code = -1;
  // With an error held, the text keeps the earlier number instead of becoming "7".
  nParse::formatUnsigned(7, text, record);
  EXPECT_EQ(text, "4294967295");
}

TEST(Strings, ConstantCacheIsBuiltAtLoad) {
  using nQWMSAI100::tConstCache;
  // The constants are read before verifyCacheCreation is called, so they must not depend on it.
  EXPECT_EQ(tConstCache::commaSpaceW.str(), u", ");
  EXPECT_EQ(tConstCache::commaSpaceMB, ", ");
  EXPECT_EQ(tConstCache::commaMB, ",");
  EXPECT_EQ(tConstCache::colonW.str(), u":");
  EXPECT_EQ(tConstCache::numericsW.str(), u"0123456789");
  EXPECT_EQ(tConstCache::whiteSpaceW.str(), u" \t\n");
  EXPECT_EQ(tConstCache::whiteSpaceMB, " \t\n");
  EXPECT_EQ(tConstCache::unnamedTaskW.str(), u"_unnamedTask<");
  EXPECT_TRUE(tConstCache::emptyListW.empty());
  tStatus2 status;
  tConstCache::verifyCacheCreation(status);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
}  // namespace nListsTest
