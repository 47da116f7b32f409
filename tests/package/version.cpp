/*
 * Checks how the library reports its version, compares it with a range that a caller asks for, and
 * words the trace line of a failed comparison. A version is one 32-bit word, so ranges are
 * ordinary pairs of numbers, given as upper end first. The installed range runs from 1.2.0a16 to
 * 18.6.0f1 throughout.
 */
#include <gtest/gtest.h>

#include "package/version.h"
#include "qwsdxu/checks.h"

namespace {

TEST(Version, ReportsTheInstalledRange) {
  std::int32_t status = 0;
  EXPECT_EQ(nQWKVRF100::getCurrentVersion(status).value, 0x1260C001u);
  EXPECT_EQ(nQWKVRF100::getOldestCompatibleVersion(status).value, 0x01204010u);
  EXPECT_EQ(nQWKVRF100::getCurrentVersion(status).toString(), "18.6.0f1");
  EXPECT_EQ(status, 0);
}

TEST(Version, AcceptsRangesThatOverlapTheInstalledOne) {
  const struct {
    std::uint32_t upper, lower;
    // `held` is the status before the call: 200 survives a match but gives way to a failure, while
    // -1 stays even where the range is empty.
    std::int32_t held, expected;
  } cases[] = {
      {0x1260C001, 0x01204010, 0, 0},
      {0x01204010, 0x01204010, 0, 0},  // touches the oldest compatible version
      {0x1260C001, 0x1260C001, 0, 0},  // touches the current version
      {0xFFFFFFFF, 0x00000000, 0, 0},
      {0x01204010, 0x01204011, 0, -50000},  // empty, though both lie in the installed range
      {0x0120400F, 0x00000001, 0, -50253},
      {0xFFFFFFFF, 0x1260C002, 0, -50252},
      {0x00000001, 0x00000002, 0, -50000},  // emptiness is tested first
      {0x1260C001, 0x01204010, 200, 200},
      {0x0120400F, 0x00000001, 200, -50253},
      {0x01204010, 0x01204011, -1, -1},
  };
  for (const auto& [upper, lower, held, expected] : cases) {
    std::int32_t status = held;
    nQWKVRF100::compareVersion(tSSVersion(upper), tSSVersion(lower), status, "tests");
    EXPECT_EQ(status, expected) << std::hex << upper << " " << lower << " " << std::dec << held;
  }
}

// Traced for 0x0231800A: 0x02 is 2, the next two digits are 3 and 1, 8 stands for b, and 0x00A is
// 10, which gives 2.3.1b10.
TEST(Version, RendersVersionWords) {
  const struct {
    std::uint32_t word;
    const char* text;
  } cases[] = {{0x1260C001, "18.6.0f1"}, {0x01204010, "1.2.0a16"}, {0x0231800A, "2.3.1b10"}};
  for (const auto& [word, text] : cases) EXPECT_EQ(tSSVersion(word).toString(), text);
}

}  // namespace

namespace {

TEST(Version, TracesAFailedCheck) {
  std::vector<std::string> lines;
  // The sink copies each line, since a string_view does not own its text.
  nQWSDX100::tTrace::getInstance().capture([&](std::string_view line) { lines.emplace_back(line); });
  const struct {
    const char* component;
    std::int32_t held;
    const char* expected;  // the end of the one line, or null for none
  } cases[] = {
      {"qwdaq", 0,
       "version check failed with status = -50252. Component 'qwdaq' desires the range 19.0.0f0 - 20.0.0f0 "
       "however the installed range is 1.2.0a16 - 18.6.0f1"},
      {nullptr, 0,
       "version check failed with status = -50252. The calling component desires the range 19.0.0f0 - "
       "20.0.0f0 "
       "however the installed range is 1.2.0a16 - 18.6.0f1"},
      {"qwdaq", -1, nullptr},
  };
  for (const auto& [component, held, expected] : cases) {
    lines.clear();
    std::int32_t status = held;
    nQWKVRF100::compareVersion(tSSVersion(0x1400C000), tSSVersion(0x1300C000), status, component);
    // A status that has already failed leaves no trace line.
    if (!expected) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    // Calling back() on an empty vector is undefined, so this check has to be fatal.
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().ends_with(expected)) << lines.back();
  }
  nQWSDX100::tTrace::getInstance().capture({});
}

}  // namespace
