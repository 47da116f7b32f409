/*
 * Covers text conversion between narrow, UTF-8, UTF-16 and UTF-32, then number writing and
 * printf-style formatting. The conversions put their failures into a status, and those tested with
 * an error already held leave the output alone. The formatting functions instead answer with a
 * count, negative on failure, and leave the buffer without a terminator when the text fills it
 * exactly.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "qwmarlet/raise.h"
#include "qwmarlet/zya/nString.h"
#include "qwmarlet/zya/narrowToWideString.h"

namespace nString = nQWKVRF100::nQWMARLET_1_0::nString;
using nQWKVRF100::nQWAOSK000::tStatusRecord;

namespace {

TEST(Conversions, ToWideByLanguage) {
  // The language number picks how the bytes are read: FC alone is ü under 3, while 0 reads the
  // pair C3 A9 as é.
  const struct {
    nString::tLanguage language;
    std::string_view narrow;
    std::u16string_view wide;
  } cases[] = {
      {4, "\x93\xfa\x96\x7b\x8c\xea", u"日本語"},
      {4, "\x93\xfa\xff", u"日\uFFFD"},  // substituted, not failed
      {5, "\xc7\xd1\xb1\xdb", u"한글"},
      {6, "\xd6\xd0\xce\xc4", u"中文"},
      {3, "Gr\xfc\xdf", u"Grüß"},
      {0, "caf\xc3\xa9", u"café"},
      {0, std::string_view("ab\0cd", 5), u"ab"},  // up to the first NUL
      {1, "", u""},
  };
  for (const auto& [language, narrow, wide] : cases) {
    tStatusRecord status;
    std::u16string output = u"old";
    nString::toWide(narrow, output, language, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(output, wide) << language;
  }
}

TEST(Conversions, UnknownLanguageFailsAndKeepsTheOutput) {
  tStatusRecord status;
  std::u16string output = u"old";
  nString::toWide("x", output, 7, status);
  // An unknown language leaves the output untouched, unlike a byte that cannot be decoded.
  EXPECT_EQ(status.code, -200811);
  EXPECT_STREQ(status.component, "qwkvrfu");
  // The status names the conversion's own source file, not the caller's.
  EXPECT_NE(std::strstr(status.file, "nString"), nullptr) << status.file;
  EXPECT_EQ(output, u"old");
  nString::toWide("y", output, 1, status);  // an error already held: nothing happens
  EXPECT_EQ(output, u"old");
}

TEST(Conversions, Utf8AndNarrowRoundTrip) {
  tStatusRecord status;
  std::string narrow;
  std::u16string wide;
  nString::wideToUtf8(u"Дом \U0001F600", narrow, status);
  EXPECT_EQ(narrow, "\xd0\x94\xd0\xbe\xd0\xbc \xf0\x9f\x98\x80");
  nString::utf8ToWide(narrow, wide, status);
  EXPECT_EQ(wide, u"Дом \U0001F600");
  // Without a language argument the result is UTF-8.
  nString::toNarrow(u"é", narrow, status);
  EXPECT_EQ(narrow, "\xc3\xa9");
  EXPECT_EQ(status.code, 0);
}

TEST(Conversions, Utf8ToUtf32IsStrict) {
  // Units decoded before the damage are kept: ab followed by a stray 80 gives both letters and the
  // error. E2 82 ends too early, 28 is no continuation byte, and F8 is not accepted as a lead
  // byte. C0 80 decodes to 0.
  const struct {
    std::string_view bytes;
    nString::tUnits32 units;
    std::int32_t code;
  } cases[] = {
      {"\xe2\x82\xac", {0x20AC}, 0},
      {"a\xf4\x8f\xbf\xbf", {'a', 0x10FFFF}, 0},
      {"\xc0\x80", {0}, 0},  // overlong forms decode like any other
      {"\xe2\x82", {}, -200811},
      {"ab\x80", {'a', 'b'}, -200811},
      {"a\xf8\x80\x80\x80\x80", {'a'}, -200811},
      {"\xe2\x28\xa1", {}, -200811},
  };
  for (const auto& [bytes, units, code] : cases) {
    tStatusRecord status;
    // The 99 must be gone afterwards, even where nothing is decoded.
    nString::tUnits32 output{99};
    nString::utf8ToUtf32(bytes, output, status);
    EXPECT_EQ(output, units);
    EXPECT_EQ(status.code, code);
  }
}

TEST(Conversions, Utf32ToUtf8StopsAtUnitsOutOfRange) {
  // A zero unit is skipped without an error, so a, 0, b gives ab. Conversion stops at the first
  // unit out of range, which keeps what came before it and drops the b after it.
  const struct {
    nString::tUnits32 units;
    std::string_view bytes;
    std::int32_t code;
  } cases[] = {
      {{0x20AC}, "\xe2\x82\xac", 0},        {{0x10FFFF}, "\xf4\x8f\xbf\xbf", 0}, {{'a', 0, 'b'}, "ab", 0},
      {{'a', 0x200000, 'b'}, "a", -200811}, {{'a', -1, 'b'}, "a", -200811},  // damage is not turned into a
                                                                             // character
  };
  for (const auto& [units, bytes, code] : cases) {
    tStatusRecord status;
    std::string output = "old";
    nString::utf32ToUtf8(units, output, status);
    EXPECT_EQ(output, bytes);
    EXPECT_EQ(status.code, code);
  }
}

TEST(NumberText, DigitsInBases) {
  char buffer[80];
  // Prefixed numbers are written with 0x in base 16, bare in base 10 and as base#digits in 8 and
  // 2. Padding fixes the width exactly: 12 in five places gets zeros, but 1234 in two places loses
  // its high digits, and zero places write nothing but the terminator.
  const struct {
    std::string_view expected;
    char* (*write)(char*);
  } cases[] = {
      {"0", [](char* b) { return nString::itoaUnsigned(b, 0, 10); }},
      {"18446744073709551615", [](char* b) { return nString::itoaUnsigned(b, UINT64_MAX, 10); }},
      {"0xFF", [](char* b) { return nString::itoaPrefixed(b, 255, 16); }},
      {"255", [](char* b) { return nString::itoaPrefixed(b, 255, 10); }},
      {"8#17", [](char* b) { return nString::itoaPrefixed(b, 15, 8); }},
      {"2#1111", [](char* b) { return nString::itoaPrefixed(b, 15, 2); }},
      {"34", [](char* b) { return nString::itoaPadded(b, 1234, 2, 10); }},
      {"00012", [](char* b) { return nString::itoaPadded(b, 12, 5, 10); }},
      {"", [](char* b) { return nString::itoaPadded(b, 12, 0, 10); }},
      {"Z", [](char* b) { return nString::itoaUnsigned(b, 35, 36); }},
      {"4294967295", [](char* b) { return nString::formatUnsignedDecimal(b, UINT32_MAX); }},
  };
  for (const auto& [expected, write] : cases) {
    // The fill makes a missing terminator visible, as the returned pointer must point at one.
    std::memset(buffer, 'x', sizeof buffer);
    char* end = write(buffer);
    EXPECT_EQ(std::string_view(buffer, end - buffer), expected);
    EXPECT_EQ(*end, '\0');
  }
}

TEST(Formatting, CountedLikeTheRuntime) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  // Five characters in five places count as success although no room is left for the terminator.
  // Callers must not read such a buffer as a C string.
  EXPECT_EQ(nString::formatInto(buffer, 5, "%d", 12345), 5);
  EXPECT_EQ(std::string_view(buffer, 6), "12345x");  // no terminator
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_LT(nString::formatInto(buffer, 5, "%s", "abcdef"), 0);
  EXPECT_EQ(std::string_view(buffer, 6), "abcdex");
  EXPECT_EQ(nString::formatInto(buffer, 8, "%s-%u", "ab", 7u), 4);
  EXPECT_STREQ(buffer, "ab-7");
}

TEST(Formatting, WideTextCountedLikeTheRuntime) {
  // In these wide formats s takes wide text and S narrow text, while ls and hs state the width
  // themselves. %4.2ls takes two units of abc and pads them to four on the left.
  const struct {
    std::u16string_view expected;
    std::int32_t (*write)(char16_t*, std::size_t);
  } cases[] = {
      {u"Dev1/ai0: 5",
       [](char16_t* b, std::size_t n) { return nString::formatIntoW(b, n, u"%s: %d", u"Dev1/ai0", 5); }},
      {u"日本 é",
       [](char16_t* b, std::size_t n) { return nString::formatIntoW(b, n, u"%S %c", "日本", u'é'); }},
      {u"[  ab][x   ]",
       [](char16_t* b, std::size_t n) {
         return nString::formatIntoW(b, n, u"[%4.2ls][%-*hs]", u"abc", 4, "x");
       }},
      {u"-12 4294967295 0x1f 1.50 100%",
       [](char16_t* b, std::size_t n) {
         // The arguments are sized to match the format: %ld reads 32 bits and %I64u 64 bits.
         return nString::formatIntoW(b, n, u"%ld %I64u %#x %.2f %d%%", std::int32_t{-12},
                                     std::uint64_t{4294967295u}, 31u, 1.5, 100);
       }},
      {u"(null)", [](char16_t* b, std::size_t n) { return nString::formatIntoW(b, n, u"%s", nullptr); }},
  };
  for (const auto& [expected, write] : cases) {
    char16_t buffer[64];
    EXPECT_EQ(write(buffer, std::size(buffer)), static_cast<std::int32_t>(expected.size()));
    EXPECT_EQ(std::u16string_view(buffer), expected);
  }

  char16_t small[6];
  std::fill(std::begin(small), std::end(small), u'x');
  EXPECT_EQ(nString::formatIntoW(small, 5, u"%d", 12345), 5);
  EXPECT_EQ(std::u16string_view(small, 6), u"12345x");  // no terminator
  std::fill(std::begin(small), std::end(small), u'x');
  EXPECT_LT(nString::formatIntoW(small, 5, u"%s", u"abcdef"), 0);
  EXPECT_EQ(std::u16string_view(small, 6), u"abcdex");
  std::fill(std::begin(small), std::end(small), u'x');
  int count = 0;
  // Unlike a text that is too long, a format with %n writes nothing at all, not even the ab before
  // it.
  EXPECT_LT(nString::formatIntoW(small, 5, u"ab%n", &count), 0);  // never writes through an argument
  EXPECT_EQ(std::u16string_view(small, 6), u"xxxxxx");
}

TEST(NarrowToWide, DecodesInTheActiveCodePage) {
  nQWSDX100::tStatus2 status;
  std::u16string wide;
  nQWDCL100::narrowToWideString("Dev1/ai\xc3\xa9", wide, status);
  EXPECT_EQ(wide, u"Dev1/aié");
  EXPECT_EQ(status.code, 0);
  // With -1 already held, the call leaves the earlier text in place.
  status.code = -1;
  nQWDCL100::narrowToWideString("other", wide, status);
  EXPECT_EQ(wide, u"Dev1/aié");
}

}  // namespace
