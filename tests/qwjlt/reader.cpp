#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "qwjlt/json.h"

namespace {

using namespace nQWJLT100;

TEST(JsonReader, ParsesValuesOfEveryKind) {
  const struct {
    const char* text;
    std::uint32_t kind;
    std::size_t length;  // up to the end of the value
  } cases[] = {
      {R"("a\"b" tail)", kJSONString, 6},
      {"-12.5e+3,", kJSONNumber, 8},
      {"-", kJSONNumber, 1},
      {"1.", kJSONNumber, 2},
      {R"({ "a" : [1, {"b":null}] } x)", kJSONObject, 25},
      {"[ ]", kJSONArray, 3},
      {"true1", kJSONBoolean, 4},
      {"false", kJSONBoolean, 5},
      {"null", kJSONNull, 4},
  };
  for (const auto& [text, kind, length] : cases) {
    tJSONParseResult result;
    const char* end = jsonParseValue(text, &result);
    ASSERT_NE(end, nullptr) << text;
    EXPECT_EQ(result.kind, kind) << text;
    EXPECT_EQ(static_cast<std::size_t>(end - text), length) << text;
  }
  tJSONParseResult result;
  jsonParseValue(R"("a\"b")", &result);
  EXPECT_EQ(result.length, 4u);
  jsonParseValue("2e5", &result);
  EXPECT_EQ(result.isReal, 1);
  jsonParseValue("true", &result);
  EXPECT_TRUE(result.boolean());
  jsonParseValue("false", &result);
  EXPECT_FALSE(result.boolean());
}

TEST(JsonReader, ReportsTheErrorAndWhereItIs) {
  const struct {
    const char* text;
    std::uint32_t error;
    std::size_t at;
  } cases[] = {
      {"xyz", 2, 0},       {R"({"a" 1})", 5, 5},  {R"({"a":1,})", 8, 7}, {"[1 2]", 6, 3},
      {R"({"a":1)", 3, 6}, {"[1,", 2, 3},         {"\"ab", 2, 3},        {"\"a\x01\"", 2, 2},
      {R"("a\x")", 7, 3},  {R"("\u12G4")", 7, 5}, {"1e", 2, 0},          {"{1:2}", 2, 1},
  };
  for (const auto& [text, error, at] : cases) {
    tJSONParseResult result;
    EXPECT_EQ(jsonParseValue(text, &result), nullptr) << text;
    EXPECT_EQ(result.kind, kJSONError) << text;
    EXPECT_EQ(result.error(), error) << text;
    EXPECT_EQ(static_cast<std::size_t>(result.at - text), at) << text;
  }
}

TEST(JsonReader, FailsCleanlyBeyondTheNestingBound) {
  for (const char open : {'[', '{'}) {
    auto nested = [&](std::size_t depth) {
      std::string text;
      for (std::size_t level = 1; level < depth; ++level) text += open == '[' ? "[" : R"({"k":)";
      text += open == '[' ? "[]" : "{}";
      for (std::size_t level = 1; level < depth; ++level) text += open == '[' ? "]" : "}";
      return text;
    };
    const std::string deepest = nested(256);
    EXPECT_NE(jsonParseValue(deepest.c_str(), nullptr), nullptr);
    EXPECT_NE(jsonFindEnd(deepest.c_str()), nullptr);

    const std::string tooDeep = nested(257);
    tJSONParseResult result;
    EXPECT_EQ(jsonParseValue(tooDeep.c_str(), &result), nullptr);
    EXPECT_EQ(result.error(), open == '[' ? 4u : 3u);
    EXPECT_EQ(result.at, std::strrchr(tooDeep.c_str(), open));
    EXPECT_EQ(jsonFindEnd(tooDeep.c_str()), nullptr);

    // Far deeper text, as a damaged file may hold, must not exhaust the stack.
    const std::string hostile(1'000'000, open);
    EXPECT_EQ(jsonParseValue(hostile.c_str(), &result), nullptr);
  }
}

TEST(JsonReader, UnescapesStringsAndJoinsOnlyRealSurrogatePairs) {
  const struct {
    const char* token;
    const char* expected;  // null: the token fails
  } cases[] = {
      {R"(\u00e9)", "\xC3\xA9"},
      {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},
      {R"(a\"\\\/\b\f\n\r\t)", "a\"\\/\b\f\n\r\t"},
      {R"(\u20AC!)", "\xE2\x82\xAC!"},
      {R"(ends\)", nullptr},
      {R"(\u12)", nullptr},
      {R"(\u0000)", nullptr},
      {R"(\ud83d)", nullptr},
      {R"(\ud83dx)", nullptr},
      {R"(\ud83d\u0041)", nullptr},
      {R"(\ud83d\ud83d)", nullptr},
      {R"(\ude00)", nullptr},
      {R"(\ude00\ud83d)", nullptr},
  };
  for (const auto& [token, expected] : cases) {
    char out[64];
    char* end = jsonUnescapeString(token, std::strlen(token), out);
    if (!expected) {
      EXPECT_EQ(end, nullptr) << token;
      continue;
    }
    ASSERT_NE(end, nullptr) << token;
    EXPECT_STREQ(out, expected) << token;
    EXPECT_EQ(*end, 0);
  }
  // The string parser refuses the same surrogates as invalid escapes.
  for (const char* text : {R"("\ud83d")", R"("\ude00")", R"("\ud83d\u0041")"}) {
    tJSONParseResult result;
    EXPECT_EQ(jsonParseValue(text, &result), nullptr) << text;
    EXPECT_EQ(result.error(), kJSONInvalidEscape) << text;
  }
  EXPECT_NE(jsonParseValue(R"("\ud83d\ude00")", nullptr), nullptr);
}

TEST(JsonReader, FindsTopLevelMembersByUnescapedKey) {
  const char* text = R"( { "file" : "x", "n\u0061me": {"line": 1}, "line" : 42 })";
  const char* line = jsonFindMember(text, "line");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(jsonGetInt(line), 42);
  EXPECT_NE(jsonFindMember(text, "name"), nullptr);
  EXPECT_EQ(jsonFindMember(text, "missing"), nullptr);
  EXPECT_EQ(jsonFindMember(R"({"a":1,})", "b"), nullptr);
  EXPECT_EQ(jsonFindMember("[1]", "a"), nullptr);

  std::size_t length = 0;
  const char* token = jsonGetStringToken(jsonFindMember(text, "file"), nullptr, &length);
  EXPECT_EQ(std::string(token, length), "x");
  EXPECT_STREQ(jsonGetStringToken(" 12", "none", &length), "none");
  EXPECT_EQ(length, 4u);
}

TEST(JsonReader, ConvertsNumbersOnlyWhenTheyFit) {
  const struct {
    const char* text;
    bool signedOk;
    std::int32_t signedValue;
    bool unsignedOk;
    std::uint32_t unsignedValue;
  } cases[] = {
      {"42", true, 42, true, 42},
      {"42.9", true, 42, true, 42},
      {"-7.9", true, -7, true, 4294967289u},
      {"2147483647", true, 2147483647, true, 2147483647u},
      {"-2147483648", true, -2147483647 - 1, true, 2147483648u},
      {"2147483648", false, 0, true, 2147483648u},
      {"4294967296", false, 0, false, 0},
      {"99999999999999999999", false, 0, false, 0},
      {"1e300", false, 0, false, 0},
      {"-1e300", false, 0, false, 0},
      {"1e10", false, 0, true, 1410065408u},
      {"010", true, 8, true, 8},
      {"-", false, 0, false, 0},
  };
  for (const auto& [text, signedOk, signedValue, unsignedOk, unsignedValue] : cases) {
    tJSONParseResult number;
    ASSERT_NE(jsonParseNumber(text, &number), nullptr) << text;
    std::int32_t value = 0;
    std::uint32_t unsignedResult = 0;
    EXPECT_EQ(parseLong(number, value), signedOk) << text;
    if (signedOk) {
      EXPECT_EQ(value, signedValue) << text;
    }
    EXPECT_EQ(parseUnsignedLong(number, unsignedResult), unsignedOk) << text;
    if (unsignedOk) {
      EXPECT_EQ(unsignedResult, unsignedValue) << text;
    }
  }
  EXPECT_EQ(jsonGetInt("1e300"), 0);
  EXPECT_EQ(jsonGetInt(" -12"), -12);
  EXPECT_EQ(jsonGetInt(R"("7")"), 0);

  // The decimal separator of the process's locale changes nothing.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    tJSONParseResult number;
    jsonParseNumber("42.9", &number);
    std::uint32_t value = 0;
    EXPECT_TRUE(parseUnsignedLong(number, value));
    EXPECT_EQ(value, 42u);
    std::setlocale(LC_NUMERIC, "C");
  }
}

TEST(JsonReader, FindsTheEndOfAWholeContainer) {
  const char* array = "[1,2]";
  EXPECT_EQ(jsonFindEnd(array), array + 4);
  const char* object = R"({"a":{}} tail)";
  EXPECT_EQ(jsonFindEnd(object), object + 7);
  EXPECT_EQ(jsonFindEnd(R"( {"a":1})"), nullptr);
  EXPECT_EQ(jsonFindEnd(R"({"a":1)"), nullptr);
  EXPECT_EQ(jsonFindEnd("12"), nullptr);
}

}  // namespace
