#include <execinfo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lines/withLines.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/zya/tStackPrinter.h"
#include "qwmsts/numberTexts.h"

namespace {

using nQWKVRF100::nQWAOSK000::tStatusRecord;
using nQWKVRF100::nQWMARLET_1_0::tStackPrinter;
using tLines = std::vector<std::string>;

/// Not exported: the loader knows its module but not its name.
[[gnu::noinline]] int hiddenFunction(int x) { return x * 3 + 1; }

std::uint64_t addressOf(auto function) { return reinterpret_cast<std::uint64_t>(function); }

/// The lines as a build without debug information prints them: where the library has line tables (the
/// sanitizer builds), "unknown (0)" stands in for the file and line that it shows.
tLines withoutLocations(tLines lines) {
  for (std::string& line : lines) {
    const std::size_t close = line.find("): ");
    const std::size_t open = line.rfind(" (", close);
    if (close == std::string::npos || open == std::string::npos) continue;
    line = "unknown (0)" + line.substr(close + 1);
  }
  return lines;
}

TEST(StackPrinter, PrintsExportedFunctionsAndModules) {
  tStackPrinter printer;
  tStatusRecord status;
  tLines lines = {"kept"};
  const std::uint64_t exported = addressOf(&nQWMSTS100::getTokenCount);
  printer.printStack({exported, 0, addressOf(&hiddenFunction), exported + 1, 0, 0}, lines, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(withoutLocations(lines),
            (tLines{"kept", "unknown (0): nQWMSTS100::getTokenCount(char const*)", "unknown (0): ???",
                    "unknown (0): test_strings", "unknown (0): nQWMSTS100::getTokenCount(char const*)"}));

  tLines again;
  printer.printStack({addressOf(&hiddenFunction)}, again, status);
  EXPECT_EQ(withoutLocations(again), tLines{"unknown (0): test_strings"});
}

TEST(StackPrinter, NamesTheFileAndLineWhereTheModuleHasDebugInformation) {
  tStackPrinter printer;
  tStatusRecord status;
  tLines lines;
  printer.printStack({addressOf(&nTest::functionWithLines)}, lines, status);
  EXPECT_EQ(status.code, 0);
  ASSERT_EQ(lines.size(), 1u);
  const std::string where =
      "tests/strings/lines/withLines.cpp (" + std::to_string(nTest::kLineOfFunctionWithLines) + "): ";
  EXPECT_NE(lines[0].find(where), std::string::npos) << lines[0];
  EXPECT_TRUE(lines[0].ends_with("): test_strings") || lines[0].ends_with("functionWithLines(int)"))
      << lines[0];
}

TEST(StackPrinter, RefusesListsWithoutAddresses) {
  tStackPrinter printer;
  for (const std::vector<std::uint64_t>& addresses : {std::vector<std::uint64_t>{}, {0, 0, 0}}) {
    tStatusRecord status;
    tLines lines;
    printer.printStack(addresses, lines, status);
    EXPECT_EQ(status.code, -50256);
    EXPECT_TRUE(lines.empty());
  }
  tStatusRecord failed;
  failed.code = -1;
  tLines lines;
  printer.printStack({addressOf(&hiddenFunction)}, lines, failed);
  EXPECT_TRUE(lines.empty());
}

TEST(StackPrinter, TheProcessHasOneForEachRenderer) {
  ASSERT_NE(tStackPrinter::forErrorReport(), nullptr);
  ASSERT_NE(tStackPrinter::forJSONErrorDocument(), nullptr);
  EXPECT_NE(tStackPrinter::forErrorReport(), tStackPrinter::forJSONErrorDocument());
  // Both hold sessions of the symbol library at once; ending one leaves the other working.
  tStatusRecord status;
  tLines first, second;
  tStackPrinter::forErrorReport()->printStack({addressOf(&nQWMSTS100::getTokenCount)}, first, status);
  {
    tStackPrinter shortLived;
    shortLived.printStack({addressOf(&nQWMSTS100::tokenizeString)}, second, status);
  }
  tStackPrinter::forJSONErrorDocument()->printStack({addressOf(&nQWMSTS100::tokenizeString)}, second, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(withoutLocations(first), tLines{"unknown (0): nQWMSTS100::getTokenCount(char const*)"});
  EXPECT_EQ(withoutLocations(second),
            tLines(2, "unknown (0): nQWMSTS100::tokenizeString(unsigned int, char*, char**)"));
}

}  // namespace

namespace {

/// A raise some frames down in this program, through the library, and the unwinder's list of the same
/// frames.
[[gnu::noinline]] void raiseDeep(int depth, nQWSDX100::tStatus2& status, std::vector<void*>& unwound) {
  if (depth == 0) {
    unwound.resize(nQWSDX100::tStatus2::kReturnAddressCount);
    unwound.resize(static_cast<std::size_t>(backtrace(unwound.data(), static_cast<int>(unwound.size()))));
    return nQWKVRF100::raise(status, -50150);
  }
  raiseDeep(depth - 1, status, unwound);
  asm volatile("");  // keeps the call from becoming a jump
}

TEST(StackPrinter, ResolvesTheCallStackThatARaiseRecords) {
  nQWSDX100::tStatus2 status;
  std::vector<void*> unwound;
  raiseDeep(12, status, unwound);
  ASSERT_EQ(status.code, -50150);
  const auto recorded = status.getReturnAddresses();
  // Past the library's own frames of the raise (as many as the build left calls), the frames that called
  // it are the unwinder's (which may have frames of its own in front).
  ASSERT_EQ(unwound.size(), recorded.size());
  const auto recordedAt = [&](std::size_t k) {
    return static_cast<std::size_t>(
        std::find(recorded.begin(), recorded.end(), reinterpret_cast<std::uintptr_t>(unwound[k])) -
        recorded.begin());
  };
  std::size_t firstUnwound = 1;
  while (firstUnwound < unwound.size() && recordedAt(firstUnwound) == recorded.size()) ++firstUnwound;
  ASSERT_LE(firstUnwound, 3u);
  const std::size_t first = recordedAt(firstUnwound);
  ASSERT_LE(first, 4u);
  for (std::size_t k = 0; first + k < recorded.size() && firstUnwound + k < unwound.size(); ++k)
    EXPECT_EQ(recorded[first + k], reinterpret_cast<std::uintptr_t>(unwound[firstUnwound + k]))
        << "frame " << k;

  tStatusRecord printing;
  tLines lines;
  tStackPrinter().printStack(std::vector<std::uint64_t>(recorded.begin(), recorded.end()), lines, printing);
  EXPECT_EQ(printing.code, 0);
  ASSERT_EQ(lines.size(), recorded.size());
  // Without line tables the test's own frames name its module; with them, the function that recursed.
  const auto ofTheTest = [](const std::string& line) {
    return line == "unknown (0): test_strings" || line.find("raiseDeep") != std::string::npos;
  };
  const tLines printed = withoutLocations(lines);
  EXPECT_GE(std::count_if(printed.begin(), printed.end(), ofTheTest),
            static_cast<std::ptrdiff_t>(recorded.size() - first))
      << ::testing::PrintToString(lines);
}

}  // namespace
