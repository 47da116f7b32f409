#include <execinfo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(StackPrinter, PrintsExportedFunctionsAndModules) {
  tStackPrinter printer;
  tStatusRecord status;
  tLines lines = {"kept"};
  const std::uint64_t exported = addressOf(&nQWMSTS100::getTokenCount);
  printer.printStack({exported, 0, addressOf(&hiddenFunction), exported + 1, 0, 0}, lines, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(lines,
            (tLines{"kept", "unknown (0): nQWMSTS100::getTokenCount(char const*)", "unknown (0): ???",
                    "unknown (0): test_strings", "unknown (0): nQWMSTS100::getTokenCount(char const*)"}));

  tLines again;
  printer.printStack({addressOf(&hiddenFunction)}, again, status);
  EXPECT_EQ(again, tLines{"unknown (0): test_strings"});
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
  EXPECT_EQ(first, tLines{"unknown (0): nQWMSTS100::getTokenCount(char const*)"});
  EXPECT_EQ(second, tLines(2, "unknown (0): nQWMSTS100::tokenizeString(unsigned int, char*, char**)"));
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
  // The frames that called the raise are the unwinder's, but for the innermost, which returns to the
  // raise instead of to the unwinder.
  ASSERT_EQ(unwound.size(), recorded.size());
  for (std::size_t k = 1; k < recorded.size(); ++k)
    EXPECT_EQ(recorded[k], reinterpret_cast<std::uintptr_t>(unwound[k])) << "frame " << k;
  EXPECT_NE(recorded[0], 0u);

  tStatusRecord printing;
  tLines lines;
  tStackPrinter().printStack(std::vector<std::uint64_t>(recorded.begin(), recorded.end()), lines, printing);
  EXPECT_EQ(printing.code, 0);
  EXPECT_EQ(lines, tLines(recorded.size(), "unknown (0): test_strings"));
}

}  // namespace
