/*
 * Turns what a task yields into values that the tests compare: a status from verification, its
 * English report, and its channel names. expectRefused joins the first two, checking the code and
 * then searching the report for each line.
 */
#include "refusals.h"

#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/tasks/taskControl.h"
#include "support/englishReport.h"

namespace mapiroads {

tStatus2 verify(tTask* task) {
  tStatus2 verifying;
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, verifying);
  return verifying;
}

std::string reportOf(const tStatus2& status) { return nTest::englishReport(status); }

std::vector<std::u16string> channelsOf(tTask* task) {
  tStatus2 reading;
  nQWMEL200::tNameList names;
  nQWMSAI100::get1273(task, names, reading);
  EXPECT_EQ(reading.code, 0) << where(reading);
  std::vector<std::u16string> result;
  for (const auto& name : names) result.emplace_back(name.view());
  return result;
}

void expectRefused(const tStatus2& status, std::int32_t code, std::initializer_list<const char*> lines) {
  EXPECT_EQ(status.code, code) << where(status);
  const std::string report = reportOf(status);
  // The added newline pins a line's end but leaves its start free.
  for (const char* line : lines)
    EXPECT_NE(report.find(std::string(line) + "\n"), std::string::npos) << line << " in\n" << report;
}

}  // namespace mapiroads
