#include <gtest/gtest.h>

#include "os/text.h"

namespace {

TEST(CodePages, DecodeToUtf16) {
  const struct {
    nOS::tCodePage codePage;
    std::string_view bytes;
    std::u16string_view expected;
  } cases[] = {
      {932, "\x93\xfa\x96\x7b\x8c\xea", u"日本語"},
      {932, "\xb1\xb2", u"ｱｲ"},  // single-byte katakana
      {936, "\xd6\xd0\xce\xc4", u"中文"},
      {949, "\xc7\xd1\xb1\xdb", u"한글"},
      {1252, "caf\xe9 \x80", u"café €"},
      {65001, "caf\xc3\xa9", u"café"},
      {0, "\xe2\x82\xac", u"€"},
      {932, "plain", u"plain"},
  };
  for (const auto& [codePage, bytes, expected] : cases)
    EXPECT_EQ(nOS::decode(bytes, codePage), std::u16string(expected)) << codePage;
}

TEST(CodePages, SubstituteInvalidInput) {
  const struct {
    nOS::tCodePage codePage;
    std::string_view bytes;
    std::u16string_view expected;
  } cases[] = {
      {65001, "a\xffz", u"a\uFFFDz"},
      {65001, "a\xe2\x82", u"a\uFFFD"},  // cut short by the end
      {932, "\x93\xfa\xff\x96\x7b", u"日\uFFFD本"},
      {949, "x\xff", u"x\uFFFD"},
  };
  for (const auto& [codePage, bytes, expected] : cases)
    EXPECT_EQ(nOS::decode(bytes, codePage), std::u16string(expected)) << codePage;
}

TEST(CodePages, EncodeFromUtf16) {
  const struct {
    nOS::tCodePage codePage;
    std::u16string_view text;
    std::string_view expected;
  } cases[] = {
      {932, u"日本語", "\x93\xfa\x96\x7b\x8c\xea"},
      {1252, u"café €", "caf\xe9 \x80"},
      {1252, u"日x", "?x"},                    // not in the code page
      {1252, u"\U0001F600", "?"},              // one substitute for a surrogate pair
      {65001, u"a\xD800z", "a\xEF\xBF\xBDz"},  // a lone surrogate
      {0, u"é", "\xc3\xa9"},
  };
  for (const auto& [codePage, text, expected] : cases)
    EXPECT_EQ(nOS::encode(text, codePage), std::string(expected)) << codePage;
}

TEST(CodePages, RefuseUnknownCodePages) {
  EXPECT_EQ(nOS::decode("x", 65535), std::nullopt);
  EXPECT_EQ(nOS::encode(u"x", 437), std::nullopt);
  EXPECT_FALSE(nOS::isKnownCodePage(65535));
}

}  // namespace
