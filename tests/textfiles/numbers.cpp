/*
 * Tests parsing of wide text into 32-bit integers, the overflow-checked arithmetic and the task
 * memory buffer that carries the text. Parsing goes through a helper that fills a buffer, parses
 * it and frees it, so that the tables of cases need only text, base and result. Failures arrive as
 * exceptions with a message and an error code.
 */
#include <gtest/gtest.h>

#include <string>

#include "qwmarlet/vnk/numbers.h"

namespace {

std::int32_t parse(const char16_t* text, std::uint32_t base) {
  qw::vnk::tTaskMemoryWideBuffer buffer;
  qw::vnk::toWideVector(buffer, text);
  // Frees the buffer on every way out, including the exception from parseInteger that the refusal
  // test provokes.
  struct tRelease {
    qw::vnk::tTaskMemoryWideBuffer& buffer;
    ~tRelease() { qw::vnk::freeTaskMemory(buffer); }
  } release{buffer};
  return qw::vnk::parseInteger(buffer, base);
}

// Parsing skips leading blanks and stops at the first character that is no digit of the base; no
// digits at all give 0. The 0x prefix counts in base 16 only, so "0x10" in base 10 stops after the
// 0. Values up to 4294967295 are accepted and returned as the same 32 bits, hence -1.
TEST(NumberText, ParsesInTheGivenBase) {
  const struct {
    const char16_t* text;
    std::uint32_t base;
    std::int32_t value;
  } cases[] = {
      {u"  1f", 16, 31},     {u"0x1F", 16, 31},       {u"0x", 16, 0},
      {u"12ab", 10, 12},     {u"-12", 10, -12},       {u"-ff", 16, 255},
      {u"+7", 10, 7},        {u"   ", 10, 0},         {nullptr, 10, 0},
      {u"zz", 36, 1295},     {u"101", 2, 5},          {u"0x10", 10, 0},
      {u"FFFFFFFF", 16, -1}, {u"4294967295", 10, -1}, {u"\t 42 and more", 10, 42},
  };
  for (const auto& [text, base, value] : cases) EXPECT_EQ(parse(text, base), value) << base;
}

TEST(NumberText, RefusesBadBasesAndOverflow) {
  const struct {
    // Both numbers are 2 to the power 32, one more than the largest accepted value; 1 and 37 lie
    // just outside the bases 2 to 36.
    const char16_t* text;
    std::uint32_t base;
  } cases[] = {{u"100000000", 16}, {u"4294967296", 10}, {u"1", 1}, {u"1", 37}};
  for (const auto& [text, base] : cases) {
    try {
      parse(text, base);
      ADD_FAILURE() << base;
    } catch (const qw::vnk::exception::UnableToConvert& error) {
      EXPECT_STREQ(error.what(), "Unable to convert.");
      EXPECT_EQ(static_cast<std::uint32_t>(error.errorCode()), 0x8ABC7034u);
      EXPECT_NE(std::string(error.file()).find("numbers.cpp"), std::string::npos) << error.file();
    }
  }
}

TEST(NumberText, CheckedArithmetic) {
  EXPECT_EQ(qw::vnk::checkedAdd(0xFFFFFFFEu, 1), 0xFFFFFFFFu);
  // The largest value that can be doubled: 0x7FFFFFFF gives 0xFFFFFFFE, while 0x80000000 would
  // need a 33rd bit.
  EXPECT_EQ(qw::vnk::checkedDouble(0x7FFFFFFFu), 0xFFFFFFFEu);
  EXPECT_EQ(qw::vnk::checkedCast(0xFFFFFFFFull), 0xFFFFFFFFu);
  EXPECT_THROW(qw::vnk::checkedAdd(0xFFFFFFFFu, 1), qw::vnk::exception::OutOfRange);
  EXPECT_THROW(qw::vnk::checkedDouble(0x80000000u), qw::vnk::exception::OutOfRange);
  try {
    qw::vnk::checkedCast(0x100000000ull);
    ADD_FAILURE();
  } catch (const qw::vnk::exception::Exception& error) {
    EXPECT_STREQ(error.what(), "Out of range");
    EXPECT_EQ(static_cast<std::uint32_t>(error.errorCode()), 0x8ABC7007u);
    EXPECT_GT(error.line(), 0u);
  }

  qw::vnk::tTaskMemoryWideBuffer buffer;
  qw::vnk::toWideVector(buffer, nullptr);
  // Null text gives an empty buffer that is still allocated and terminated, so end can be read.
  EXPECT_EQ(buffer.end, buffer.begin);
  EXPECT_EQ(*buffer.end, u'\0');
  qw::vnk::freeTaskMemory(buffer);
  EXPECT_EQ(buffer.begin, nullptr);
}

}  // namespace
