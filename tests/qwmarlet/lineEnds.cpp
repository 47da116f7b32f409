/*
 * Checks two line-end rewriters that append to their output and skip the work when the status
 * holds an error, though not for a warning.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "qwkvra/status/general.h"
#include "qwmarlet/files/lineEnds.h"
#include "qwmarlet/raise.h"

namespace {

using namespace nQWKVRF100::nQWMARLET_1_0::nString;
using nQWSDX100::tStatus2;

TEST(LineEndsWithStatus, RewriteAfterWhatTheOutputHolds) {
  // The first puts a CR before each LF without looking at what precedes it, so a\r\nb gains a
  // second CR. The other drops one CR directly before an LF; a lone CR stays.
  const struct {
    std::string_view input;
    std::string crLf, lf;
  } cases[] = {
      {"", "", ""},
      {"plain", "plain", "plain"},
      {"a\nb\n", "a\r\nb\r\n", "a\nb\n"},
      {"a\r\nb", "a\r\r\nb", "a\nb"},
      {"a\rb\r", "a\rb\r", "a\rb\r"},
      {"a\r\r\nb", "a\r\r\r\nb", "a\r\nb"},
  };
  for (const auto& [input, crLf, lf] : cases) {
    std::string toCrLfOutput = "kept:", toLfOutput = "kept:";
    tStatus2 status;
    toCrLfWithStatus(input, toCrLfOutput, status);
    toLfWithStatus(input, toLfOutput, status);
    EXPECT_EQ(toCrLfOutput, "kept:" + crLf);
    EXPECT_EQ(toLfOutput, "kept:" + lf);
    EXPECT_EQ(status.code, 0);
  }
}

TEST(LineEndsWithStatus, AnErrorStopsThemAndAWarningStaysAsItCame) {
  tStatus2 error, warning;
  nQWKVRF100::raise(error, kErrorInvalidArgument);
  warning.code = 200044;
  // Kept to show that the skipped calls do not overwrite where the error was raised.
  const std::uint32_t line = error.getLine();
  std::string fromError, fromWarning;
  toCrLfWithStatus("a\nb", fromError, error);
  toLfWithStatus("a\r\nb", fromError, error);
  toCrLfWithStatus("a\nb", fromWarning, warning);
  EXPECT_EQ(fromError, "");
  EXPECT_EQ(error.code, -50150);
  EXPECT_EQ(error.getLine(), line);
  EXPECT_EQ(fromWarning, "a\r\nb");
  EXPECT_EQ(warning.code, 200044);
}

}  // namespace
