/*
 * Loads the string pack library, lets the reporter write the status as UTF-16 and narrows it unit
 * by unit, which keeps ASCII unchanged.
 */
#include "support/englishReport.h"

#include <gtest/gtest.h>

#include "os/loader.h"
#include "qwmerc/reporter/tErrorReporter.h"

namespace nTest {

std::string englishReport(const nQWSDX100::tStatus2& status) {
  std::string error;
  EXPECT_TRUE(nOS::loadLibrary("libqwstringpacks.so", error)) << error;
  std::u16string text;
  nQWMERC100::tErrorReporter("nQWCESR100::tCEnglishStringPack").createErrorReport(status, nullptr, text);
  return {text.begin(), text.end()};
}

}  // namespace nTest
