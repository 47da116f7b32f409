#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "qwkvra/status/general.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tStatusRecord.h"

namespace {

using namespace nQWKVRF100;
using nQWAOSK000::tStatusRecord;

tStatusRecord holding(std::int32_t code) {
  tStatusRecord record;
  nQWAOSK000::setStatus(record, code, "qwaosk", "source/qwaosk/thread.cpp", 9);
  return record;
}

TEST(StatusRecord, TakesCodesByTheRule) {
  const struct {
    std::int32_t held, code;
    bool taken;
  } cases[] = {{-5, -7, false}, {-5, 0, false}, {3, -7, true}, {3, 9, false}, {0, 9, true}, {0, 0, false}};
  for (const auto& [held, code, taken] : cases) {
    tStatusRecord record = holding(held);
    EXPECT_EQ(nQWAOSK000::setStatus(record, code, "qwkvrfu", "a.cpp", 1), taken) << held << " then " << code;
    EXPECT_EQ(record.code, taken ? code : held);
    EXPECT_EQ(std::string(record.file), taken ? "a.cpp" : held ? "source/qwaosk/thread.cpp" : "");
  }
}

TEST(StatusRecord, CutsTextsToTheirFields) {
  const std::string long101 = std::string(49, 'a') + "XYZ" + std::string(49, 'b');
  const std::string exact100 = std::string(100, 'c');
  const struct {
    std::string component, file, expectedComponent, expectedFile;
  } cases[] = {
      {"abcdefghijkl", "f.cpp", "abcdefghi", "f.cpp"},
      {"qwkvrfu", long101, "qwkvrfu", std::string(49, 'a') + ".." + std::string(49, 'b')},
      {"qwkvrfu", exact100, "qwkvrfu", exact100},
  };
  for (const auto& [component, file, expectedComponent, expectedFile] : cases) {
    tStatusRecord record;
    record.extension[0] = 77;
    ASSERT_TRUE(nQWAOSK000::setStatus(record, -1, component.c_str(), file.c_str(), 5));
    EXPECT_EQ(std::string(record.component), expectedComponent);
    EXPECT_EQ(std::string(record.file), expectedFile);
    EXPECT_EQ(record.line, 5u);
    EXPECT_EQ(record.extension[0], 0u);
  }
  tStatusRecord small;
  small.size = 8;
  ASSERT_TRUE(nQWAOSK000::setStatus(small, -1, "qwkvrfu", "f.cpp", 5));
  EXPECT_EQ(small.code, -1);
  EXPECT_EQ(small.component[0], '\0');
  EXPECT_EQ(small.line, 0u);
}

TEST(StatusRecord, CopiesTextsAndExtensionsOfFullRecords) {
  tStatusRecord source = holding(-3);
  source.extension[0] = 11;
  source.extension[1] = 12;
  tStatusRecord destination;
  ASSERT_TRUE(nQWAOSK000::copyStatus(destination, source));
  EXPECT_EQ(destination.code, -3);
  EXPECT_EQ(std::string(destination.file), "source/qwaosk/thread.cpp");
  EXPECT_EQ(destination.extension[1], 12u);
  EXPECT_FALSE(nQWAOSK000::copyStatus(destination, holding(-4)));
  source.size = 8;
  tStatusRecord fromSmall;
  ASSERT_TRUE(nQWAOSK000::copyStatus(fromSmall, source));
  EXPECT_EQ(fromSmall.file[0], '\0');
  EXPECT_EQ(fromSmall.extension[0], 0u);
}

TEST(StatusRecord, WritesDecimals) {
  const struct {
    std::uint64_t value;
    const char* text;
  } cases[] = {{0, "0"}, {4711, "4711"}, {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"}};
  for (const auto& [value, text] : cases) {
    char buffer[21];
    char* end = nQWAOSK000::formatDecimal(buffer, value);
    EXPECT_STREQ(buffer, text);
    EXPECT_EQ(end - buffer, static_cast<std::ptrdiff_t>(std::strlen(text)));
  }
}

TEST(StatusRecord, ConvertsToAndFromStatus) {
  tStatusRecord record;
  EXPECT_FALSE(convertStatus2ToStatusRecord(tStatus2(), record));
  EXPECT_EQ(record.code, 0);

  tStatus2 status;
  raise(status, kErrorMissingObject, {{kUsageNumber, 1}});
  const std::uint32_t line = std::source_location::current().line() - 1;
  ASSERT_TRUE(convertStatus2ToStatusRecord(status, record));
  EXPECT_EQ(record.code, -50004);
  EXPECT_EQ(std::string(record.component), "qwkvrfu");
  EXPECT_EQ(std::string(record.file), "tests/qwmarlet/statusRecord.cpp");
  EXPECT_EQ(record.line, line);

  const struct {
    std::int32_t held, code, expected;
    std::uint32_t size;
  } cases[] = {{0, 0, 0, 208}, {-1, -5, -1, 208}, {3, 5, 3, 208}, {3, -5, -5, 208}, {0, -5, -5, 8}};
  for (const auto& [held, code, expected, size] : cases) {
    tStatus2 target;
    raise(target, held);
    tStatusRecord from = holding(code);
    from.size = size;
    EXPECT_EQ(convertStatusRecordToStatus2(from, target), expected);
    EXPECT_EQ(target.code, expected);
    if (expected == code && code != held) {
      EXPECT_EQ(std::string(target.getFile()), size == 208 ? "source/qwaosk/thread.cpp" : "");
      EXPECT_EQ(target.getLine(), size == 208 ? 9u : 0u);
      EXPECT_EQ(target.getDescription(), nullptr);
    }
  }
}

}  // namespace
