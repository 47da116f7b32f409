#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qwjlt/json.h"

namespace {

using namespace nQWJLT100;

/// A fixed buffer holding `text`, laid out as the builder expects.
struct tBuffer {
  std::vector<char> bytes;
  tBuffer(std::size_t size, const char* text) : bytes(size) {
    EXPECT_NE(jsonCopyText(bytes.data(), size, text), nullptr);
  }
  char* text() { return bytes.data(); }
  char* find(char c) { return std::strchr(text(), c); }
  char* last() { return text() + std::strlen(text()) - 1; }
};

TEST(JsonBuilder, AppendsAndPrependsMembers) {
  tBuffer object(64, "{}");
  char* at = jsonAppendString(object.last(), "a", "b");
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(*at, '}');
  at = jsonAppendInt(at, "n", -3);
  EXPECT_STREQ(object.text(), R"({"a":"b","n":-3})");
  jsonAppendUInt(object.text(), "u", 4000000000u);
  EXPECT_STREQ(object.text(), R"({"u":4000000000,"a":"b","n":-3})");
  jsonAppendObject(object.last(), "o");
  jsonAppendRaw(object.last(), "r", "[1,true]");
  EXPECT_STREQ(object.text(), R"({"u":4000000000,"a":"b","n":-3,"o":{},"r":[1,true]})");

  tBuffer array(32, "[ ]");
  at = jsonAppendString(array.last(), nullptr, "x");
  at = jsonAppendArray(at, nullptr);
  EXPECT_STREQ(array.text(), R"([ "x",[]])");
  EXPECT_TRUE(jsonIsEmptyContainer(array.last() - 1));
  EXPECT_FALSE(jsonIsEmptyContainer(array.text()));
  EXPECT_EQ(array.bytes.back(), 'J');
}

TEST(JsonBuilder, EscapesControlBytesQuotesAndBackslashes) {
  const struct {
    const char* value;
    const char* expected;
  } cases[] = {
      {"a\nb", R"(["a\nb"])"},           {"q\"\\", R"(["q\"\\"])"},      {"\x01\x7F", R"(["\u0001\u007f"])"},
      {"\b\f\r\t/", R"(["\b\f\r\t/"])"}, {"\xC3\xA9", "[\"\xC3\xA9\"]"},
  };
  for (const auto& [value, expected] : cases) {
    tBuffer array(64, "[]");
    EXPECT_EQ(jsonEscapedLength(value) + 4, std::strlen(expected)) << expected;
    jsonAppendString(array.last(), nullptr, value);
    EXPECT_STREQ(array.text(), expected);
  }
}

TEST(JsonBuilder, FailsWithoutChangeWhenFull) {
  // Capacity 8 holding "{}" leaves room for four more characters.
  tBuffer fits(8, "{}");
  EXPECT_NE(jsonAppendInt(fits.last(), "", 7), nullptr);
  EXPECT_STREQ(fits.text(), R"({"":7})");

  tBuffer full(8, "{}");
  EXPECT_EQ(jsonAppendInt(full.last(), "k", 7), nullptr);
  EXPECT_STREQ(full.text(), "{}");
  EXPECT_EQ(full.bytes.back(), 'J');

  std::vector<char> small(3);
  EXPECT_EQ(jsonCopyText(small.data(), small.size(), "{}"), nullptr);
}

/// Grows a vector-held buffer to twice its size.
struct tVectorGrower {
  std::vector<char> bytes;
  int calls = 0;
  static char* grow(char* position, void* context) {
    auto& self = *static_cast<tVectorGrower*>(context);
    ++self.calls;
    const auto offset = position - self.bytes.data();
    std::vector<char> bigger(self.bytes.size() * 2);
    jsonCopyText(bigger.data(), bigger.size(), self.bytes.data());
    self.bytes.swap(bigger);
    return self.bytes.data() + offset;
  }
};

TEST(JsonBuilder, GrowingAppendsRetryThroughTheContext) {
  tVectorGrower grower{std::vector<char>(8)};
  jsonCopyText(grower.bytes.data(), grower.bytes.size(), "{}");
  const tJSONGrowContext grow{tVectorGrower::grow, &grower};
  char* at = jsonAppendObjectGrowing(grower.bytes.data() + 1, "detail", grow);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(*at, '}');
  at = jsonAppendStringGrowing(at, "path", "C:\\some\\folder", grow);
  at = jsonAppendIntGrowing(at + 1, "line", 42, grow);
  ASSERT_NE(at, nullptr);
  EXPECT_STREQ(grower.bytes.data(), R"({"detail":{"path":"C:\\some\\folder"},"line":42})");
  EXPECT_GE(grower.calls, 3);

  EXPECT_EQ(jsonAppendStringGrowing(nullptr, "a", "b", grow), nullptr);
  tBuffer full(8, "{}");
  EXPECT_EQ(jsonAppendStringGrowing(full.last(), "key", "value", tJSONGrowContext{}), nullptr);
}

}  // namespace
