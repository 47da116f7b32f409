#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "qwmsts/numberTexts.h"

namespace {

using namespace nQWMSTS100;

/// The text that a writer made, checked to end at the returned zero byte.
template <class Write>
std::string written(Write&& write) {
  char buffer[80];
  std::memset(buffer, 'x', sizeof buffer);
  char* end = write(buffer);
  EXPECT_EQ(*end, '\0');
  return {buffer, end};
}

TEST(NumberTexts, WriteDigitsWithMarksAndPadding) {
  const struct {
    std::string text, expected;
  } cases[] = {
      {written([](char* b) { return xitoa(b, std::uint32_t{255}, 16); }), "0xFF"},
      {written([](char* b) { return xitoa(b, std::uint32_t{255}, 2); }), "2#11111111"},
      {written([](char* b) { return xitoa(b, std::uint64_t{255}, 10); }), "255"},
      {written([](char* b) { return xitoa(b, std::int64_t{-26}, 16); }), "-0x1A"},
      {written([](char* b) { return xitoa(b, std::uint32_t{35}, 36); }), "36#Z"},
      {written([](char* b) { return paditoa(b, 5, 3, 10); }), "005"},
      {written([](char* b) { return paditoa(b, 1234, 2, 10); }), "34"},
      {written([](char* b) { return itoa(b, std::uint32_t{0}, 7); }), "0"},
      {written([](char* b) { return itoa(b, std::uint64_t{0}, 16); }), "0"},
      {written([](char* b) { return itoa(b, std::numeric_limits<std::int64_t>::min(), 10); }),
       "-9223372036854775808"},
      {written([](char* b) { return itoa(b, std::uint64_t{0xFFFFFFFFFFFFFFFF}, 16); }), "FFFFFFFFFFFFFFFF"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(NumberTexts, WideStringsFollowTheStatus) {
  nQWSDX100::tStatus2 status;
  EXPECT_EQ(convertToWideString(std::int32_t{-5}, status), u"-5");
  EXPECT_EQ(convertToWideString(std::numeric_limits<std::int32_t>::min(), status), u"-2147483648");
  EXPECT_EQ(convertToWideString(std::uint32_t{4000000000u}, status), u"4000000000");
  EXPECT_EQ(convertToWideString(std::uint64_t{1} << 40, status), u"1099511627776");
  EXPECT_EQ(convertToWideString(0.0, status), u" 0.0");
  nQWSDX100::tStatus2 failed;
  failed.code = -1;
  EXPECT_EQ(convertToWideString(std::int32_t{7}, failed), u"");
  EXPECT_EQ(convertToWideString(2.5, failed), u"");
}

TEST(NumberTexts, CopiesTheTailOfAString) {
  const struct {
    std::size_t length;
    std::vector<char> expected;
  } cases[] = {{3, {'d', 'e', 'f', 0}}, {8, {'a', 'b', 'c', 'd', 'e', 'f', 0, 0, 0}}, {0, {0}}};
  for (const auto& [length, expected] : cases) {
    std::vector<char> buffer(length + 4, 'x');
    char* end = xstrrncpy(buffer.data(), "abcdef", length);
    EXPECT_EQ(end, buffer.data() + length);
    EXPECT_EQ(std::vector<char>(buffer.begin(), buffer.begin() + static_cast<long>(length) + 1), expected);
    EXPECT_EQ(buffer[length + 1], 'x') << "nothing is written past the last zero byte";
  }
}

std::vector<std::string> tokensOf(std::string text) {
  std::uint32_t count = getTokenCount(text.c_str());
  std::vector<char*> tokens(count + 1, nullptr);
  tokenizeString(count, text.data(), tokens.data());
  EXPECT_EQ(tokens[count], nullptr);
  return {tokens.begin(), tokens.begin() + count};
}

TEST(Tokens, SplitAtWhiteSpaceAndQuotes) {
  const struct {
    std::string text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"one \"two words\"\tthree", {"one", "two words", "three"}},
      {" \r\n\v\f ", {}},
      {"a\"b c", {"a\"b", "c"}},
      {"\"ab\"cd e", {"ab", "cd", "e"}},
      {"x \"open to the end", {"x", "open to the end"}},
      {"\"\" y", {"", "y"}},
  };
  for (const auto& [text, tokens] : cases) EXPECT_EQ(tokensOf(text), tokens) << text;
  EXPECT_EQ(getTokenCount(nullptr), 0u);

  char text[] = "a b c";
  char* two[2] = {};
  tokenizeString(2, text, two);
  EXPECT_STREQ(two[0], "a");
  EXPECT_STREQ(two[1], "b");
  EXPECT_STREQ(text + 4, "c") << "the tokens after the count are left alone";
  tokenizeString(0, text, two);
  tokenizeString(1, nullptr, two);
}

}  // namespace
