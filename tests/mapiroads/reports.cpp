// The reports of typical failures, whole, in the console and the graphical flavour.

#include "fixture.h"
#include "os/loader.h"
#include "qwkvra/attributes/logging.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/taskControl.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

std::u16string reportOf(const char* pack, const tStatus2& status) {
  std::u16string text;
  nQWMERC100::tErrorReporter(pack).createErrorReport(status, nullptr, text);
  return text;
}

std::string narrow(const std::u16string& text) { return {text.begin(), text.end()}; }

TEST_F(MeasurementRoad, ReportsOfTypicalFailuresReadLineByLine) {
  std::string error;
  ASSERT_TRUE(nOS::loadLibrary("libqwstringpacks.so", error)) << error;
  tTask* task = createTask(u"Reported");
  addVoltageChannels(task, u"Dev1/ai0", status);
  ASSERT_EQ(status.code, 0) << where(status);

  tStatus2 range;
  clock(task, 1e9, 100, range);
  tStatus2 unknownChannel;
  double value = 0;
  getChannelAttributeF64(*task, {tCaseInsensitiveWString(u"NoSuchChannel")}, 0x1016, value, unknownChannel);
  tStatus2 missingDevice;
  addVoltageChannels(task, u"Dev9/ai0", missingDevice);
  tStatus2 timedOut;
  clock(task, 1000.0, 100000, timedOut);
  setReadTimeout(task, 0.0, timedOut);
  read(task, 50000, timedOut);
  tStatus2 stopping;
  MAPIControl(task, kControlStop, stopping);
  tStatus2 refusedFile;
  MAPIConfigureLogging(task, tCaseInsensitiveWString(u"/no/such/folder/log.h5"), kLoggingModeLog,
                       tCaseInsensitiveWString(u""), kLoggingOperationCreate, refusedFile);
  MAPIControl(task, kControlStart, refusedFile);
  MAPIControl(task, kControlStop, refusedFile);
  destroy(task);

  const struct {
    const tStatus2& status;
    const char16_t* console;
    const char16_t* graphical;
  } cases[] = {
      {range,
       u"Message:\n"
       u"The requested value is outside the range that the attribute allows.\n"
       u"Attribute: SampleClockRate\n"
       u"Requested value:  1.0e9\n"
       u"Maximum value:  250.0e3\n"
       u"Minimum value:  100.0e-3\n"
       u"\n"
       u"Status code: -200077",
       u"<err>The requested value is outside the range that the attribute allows.\n"
       u"Attribute: SampleClockRate\n"
       u"Requested value:  1.0e9\n"
       u"Maximum value:  250.0e3\n"
       u"Minimum value:  100.0e-3\n"},
      {unknownChannel,
       u"Message:\n"
       u"A task setting names a channel of the task that the task does not hold.\n"
       u"Channel: NoSuchChannel\n"
       u"\n"
       u"Status code: -200486",
       u"<err>A task setting names a channel of the task that the task does not hold.\n"
       u"Channel: NoSuchChannel\n"},
      {missingDevice,
       u"Message:\n"
       u"No device of that name is configured.\n"
       u"Name looked up: Dev9\n"
       u"\n"
       u"Status code: -200220",
       u"<err>No device of that name is configured.\n"
       u"Name looked up: Dev9\n"},
      {timedOut,
       u"Message:\n"
       u"The read did not complete before the time-out: fewer samples than asked for were acquired in time.\n"
       u"Attribute: ReadRelativeTo\n"
       u"Value of the attribute: 10425\n"
       u"Attribute: ReadOffset\n"
       u"Value of the attribute: 0\n"
       u"\n"
       u"Status code: -200284",
       u"<err>The read did not complete before the time-out: fewer samples than asked for were acquired in "
       u"time.\n"
       u"Attribute: ReadRelativeTo\n"
       u"Value of the attribute: 10425\n"
       u"Attribute: ReadOffset\n"
       u"Value of the attribute: 0\n"},
      {refusedFile,
       u"Message:\n"
       u"The log file, or the folder that should hold it, does not exist, or the path cannot name a file.\n"
       u"Attribute: LoggingFilePath\n"
       u"Requested value: /no/such/folder/log.h5\n"
       u"\n"
       u"Status code: -201304",
       u"<err>The log file, or the folder that should hold it, does not exist, or the path cannot name a "
       u"file.\n"
       u"Attribute: LoggingFilePath\n"
       u"Requested value: /no/such/folder/log.h5\n"},
  };
  for (const auto& [failure, console, graphical] : cases) {
    const std::u16string c = reportOf("nQWCESR100::tCEnglishStringPack", failure);
    EXPECT_EQ(c, console) << narrow(c);
    const std::u16string g = reportOf("nQWGESR100::tWZEnglishNoTagsStringPack", failure);
    EXPECT_EQ(g, graphical) << narrow(g);
  }
}

}  // namespace
}  // namespace mapiroads
