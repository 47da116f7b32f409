// The reports of typical failures, whole, in the console and the graphical flavour.

#include <fstream>
#include <iterator>

#include "fixture.h"
#include "os/loader.h"
#include "qwkvra/attributes/logging.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwmerc/strings/stringPacks.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/buffers/bufferAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/events/eventRegistration.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsai/triggers/triggers.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "refusals.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

// Provokes failures on tasks and compares either the whole report or the code and the lines that
// must appear in it. A failure is collected in a status object of its own while the tasks live;
// several are judged only later, from tables, after their task is destroyed, so a status must
// carry the task name and values itself. For whole reports, this function turns a status into
// text, and the name of the string pack picks language and flavour. The packs come from a library
// that the tests load before they ask for a report.
std::u16string reportOf(const char* pack, const tStatus2& status) {
  std::u16string text;
  nQWMERC100::tErrorReporter(pack).createErrorReport(status, nullptr, text);
  return text;
}

// Cuts each UTF-16 unit down to one char, so only ASCII text comes through intact. That is enough
// for failure messages and generated task names; the German report takes the UTF-8 conversion
// instead.
std::string narrow(const std::u16string& text) { return {text.begin(), text.end()}; }

constexpr nQWKVRA100::tAttributeID kReadRelativeTo = 6410;
// A value for the attribute above; reports print it as ReferenceTrigger.
constexpr std::int32_t kFromReferenceTrigger = 10426;
constexpr std::int32_t kRisingSlope = 0;
constexpr std::int32_t kDoneEvent = 12576;

// Looks the attribute up by its number, narrows it to a 32-bit integer attribute and stores the
// value as the user's wish. A failed assertion leaves only this helper, not the calling test.
void setReadSetting(tTask* task, nQWKVRA100::tAttributeID id, std::int32_t value, tStatus2& status) {
  auto* attribute =
      nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(getReadAttributePtr(*task, id, status));
  ASSERT_TRUE(attribute) << where(status);
  attribute->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, value, status);
}

TEST_F(MeasurementRoad, ReportsOfTypicalFailuresReadLineByLine) {
  std::string error;
  ASSERT_TRUE(nOS::loadLibrary("libqwstringpacks.so", error)) << error;
  tTask* task = createTask(u"Reported");
  addVoltageChannels(task, u"Dev1/ai0", status);
  ASSERT_EQ(status.code, 0) << where(status);

  tStatus2 range;
  // One channel allows at most 250.0e3 samples per second, so 1e9 is refused, and the report lists
  // both limits beside the requested value.
  clock(task, 1e9, 100, range);
  tStatus2 unknownChannel;
  double value = 0;
  // The channel is unknown to the task, so the report gives the attribute by its number and has no
  // line for the task.
  getChannelAttributeF64(*task, {tCaseInsensitiveWString(u"NoSuchChannel")}, 4118, value, unknownChannel);
  tStatus2 missingDevice;
  addVoltageChannels(task, u"Dev9/ai0", missingDevice);
  tStatus2 timedOut;
  clock(task, 1.0, 100000, timedOut);  // slow enough that no sample comes before the read gives up
  // With a time-out of 0.0 the read gives up at once, which makes the expected count of samples
  // read exactly 0.
  setReadTimeout(task, 0.0, timedOut);
  read(task, 50000, timedOut);
  tStatus2 stopping;
  // The stop has a status of its own so that timedOut keeps just what the read left in it.
  MAPIControl(task, kControlStop, stopping);
  tStatus2 refusedFile;
  // These three calls share one status, so the report is the same whether the configuration or the
  // start refuses the path, and the stop must leave that refusal standing.
  MAPIConfigureLogging(task, tCaseInsensitiveWString(u"/no/such/folder/log.h5"), kLoggingModeLog,
                       tCaseInsensitiveWString(u""), kLoggingOperationCreate, refusedFile);
  MAPIControl(task, kControlStart, refusedFile);
  MAPIControl(task, kControlStop, refusedFile);
  // The reports are made further down, after the task is gone, yet they must still say Task:
  // Reported.
  destroy(task);

  // Two roads past the end of a finite run: a read longer than the run, and one relative to the reference
  // trigger that asks for more samples than follow the trigger.
  tStatus2 beyondRun;
  tTask* finite = createTask(u"Finite");
  addVoltageChannels(finite, u"Dev1/ai0", beyondRun);
  clock(finite, 10000.0, 100, beyondRun);
  // Stopping here on a setup error makes sure that the failure reported later comes from the read.
  ASSERT_EQ(beyondRun.code, 0) << where(beyondRun);
  // The run ends after 100 samples. A read of 150 from position 0 would end at 150, the position
  // that the report names.
  read(finite, 150, beyondRun);
  destroy(finite);
  tStatus2 beyondTrigger;
  tTask* triggered = createTask(u"Triggered");
  addVoltageChannels(triggered, u"Dev1/ai0", beyondTrigger);
  clock(triggered, 20000.0, 1000, beyondTrigger);
  // Of the 1000 samples, 100 lie before the trigger, so 900 follow it. A read of 1000 from the
  // trigger ends at 100 + 1000 = 1100, beyond the run's 1000, and the report names 1100.
  MAPICfgAnlgEdgeRefTrig(triggered, u"Dev1/ai0", 0, 2.0, 100, beyondTrigger);
  setReadSetting(triggered, kReadRelativeTo, kFromReferenceTrigger, beyondTrigger);
  ASSERT_EQ(beyondTrigger.code, 0) << where(beyondTrigger);
  read(triggered, 1000, beyondTrigger);
  destroy(triggered);

  // The two flavours differ in their frame: the console text has a Message heading and a closing
  // line with the code and no line break at its end, while the graphical text starts with the
  // mark, omits the code and ends in a line break.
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
       u"Task: Reported\n"
       u"\n"
       u"Status code: -200077",
       u"<err>The requested value is outside the range that the attribute allows.\n"
       u"Attribute: SampleClockRate\n"
       u"Requested value:  1.0e9\n"
       u"Maximum value:  250.0e3\n"
       u"Minimum value:  100.0e-3\n"
       u"Task: Reported\n"},
      {unknownChannel,
       u"Message:\n"
       u"A task setting names a channel of the task that the task does not hold.\n"
       u"Channel: NoSuchChannel\n"
       u"Attribute: 4118\n"
       u"\n"
       u"Status code: -200486",
       u"<err>A task setting names a channel of the task that the task does not hold.\n"
       u"Channel: NoSuchChannel\n"
       u"Attribute: 4118\n"},
      {missingDevice,
       u"Message:\n"
       u"No device of that name is configured.\n"
       u"Name looked up: Dev9\n"
       u"Task: Reported\n"
       u"\n"
       u"Status code: -200220",
       u"<err>No device of that name is configured.\n"
       u"Name looked up: Dev9\n"
       u"Task: Reported\n"},
      {timedOut,
       u"Message:\n"
       u"The read did not complete before the time-out: fewer samples than asked for were acquired in time.\n"
       u"Time-out (seconds):  0.0\n"
       u"Samples asked for: 50000\n"
       u"Samples read: 0\n"
       u"Attribute: ReadRelativeTo\n"
       u"Value of the attribute: CurrentReadPosition\n"
       u"Attribute: ReadOffset\n"
       u"Value of the attribute: 0\n"
       u"Task: Reported\n"
       u"\n"
       u"Status code: -200284",
       u"<err>The read did not complete before the time-out: fewer samples than asked for were acquired in "
       u"time.\n"
       u"Time-out (seconds):  0.0\n"
       u"Samples asked for: 50000\n"
       u"Samples read: 0\n"
       u"Attribute: ReadRelativeTo\n"
       u"Value of the attribute: CurrentReadPosition\n"
       u"Attribute: ReadOffset\n"
       u"Value of the attribute: 0\n"
       u"Task: Reported\n"},
      {beyondRun,
       u"Message:\n"
       u"The samples asked for lie beyond the end of the finished acquisition.\n"
       u"Position asked for: 150\n"
       u"Attribute: ReadRelativeTo\n"
       u"Value of the attribute: CurrentReadPosition\n"
       u"Attribute: ReadOffset\n"
       u"Value of the attribute: 0\n"
       u"Task: Finite\n"
       u"\n"
       u"Status code: -200278",
       u"<err>The samples asked for lie beyond the end of the finished acquisition.\n"
       u"Position asked for: 150\n"
       u"Attribute: ReadRelativeTo\n"
       u"Value of the attribute: CurrentReadPosition\n"
       u"Attribute: ReadOffset\n"
       u"Value of the attribute: 0\n"
       u"Task: Finite\n"},
      {beyondTrigger,
       u"Message:\n"
       u"The samples asked for lie beyond the end of the finished acquisition.\n"
       u"Position asked for: 1100\n"
       u"Attribute: ReadRelativeTo\n"
       u"Value of the attribute: ReferenceTrigger\n"
       u"Attribute: ReadOffset\n"
       u"Value of the attribute: 0\n"
       u"Task: Triggered\n"
       u"\n"
       u"Status code: -200278",
       u"<err>The samples asked for lie beyond the end of the finished acquisition.\n"
       u"Position asked for: 1100\n"
       u"Attribute: ReadRelativeTo\n"
       u"Value of the attribute: ReferenceTrigger\n"
       u"Attribute: ReadOffset\n"
       u"Value of the attribute: 0\n"
       u"Task: Triggered\n"},
      {refusedFile,
       u"Message:\n"
       u"The log file, or the folder that should hold it, does not exist, or the path cannot name a file.\n"
       u"Attribute: LoggingFilePath\n"
       u"Requested value: /no/such/folder/log.h5\n"
       u"Task: Reported\n"
       u"\n"
       u"Status code: -201304",
       u"<err>The log file, or the folder that should hold it, does not exist, or the path cannot name a "
       u"file.\n"
       u"Attribute: LoggingFilePath\n"
       u"Requested value: /no/such/folder/log.h5\n"
       u"Task: Reported\n"},
  };
  for (const auto& [failure, console, graphical] : cases) {
    const std::u16string c = reportOf("nQWCESR100::tCEnglishStringPack", failure);
    EXPECT_EQ(c, console) << narrow(c);
    const std::u16string g = reportOf("nQWGESR100::tWZEnglishNoTagsStringPack", failure);
    EXPECT_EQ(g, graphical) << narrow(g);
  }
}

/// The text that the client guide says a console reads of a report in another language.
std::string guidesConsoleReportInGerman() {
  // The path of the guide comes from the build as a macro, and the file is read whole so that the
  // searches can span lines.
  std::ifstream in(QW_CLIENT_GUIDE);
  const std::string guide{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t section = guide.find("\n### A report in another language\n");
  // The search starts at the section's heading, so the same words earlier in the guide don't
  // count. A missing heading makes this search fail as well, and either miss returns an empty
  // string, which the caller's check on the ending then reports.
  const std::size_t open = guide.find("the console\nthen reads:\n\n```\n", section);
  if (section == std::string::npos || open == std::string::npos) return {};
  // The match begins at the words before the code block, so the opening fence is looked for again
  // and its four characters, line break included, are skipped.
  const std::size_t first = guide.find("```\n", open) + 4;
  // The text runs up to the closing fence and so keeps its last line break, which the comparison
  // relies on.
  return guide.substr(first, guide.find("```", first) - first);
}

// The guide's console text of the German report is the report without the graphical flavour's mark, under
// a line with the program and the code.
TEST_F(MeasurementRoad, TheGuidesReportInAnotherLanguageIsWhatAConsoleReads) {
  std::string error;
  ASSERT_TRUE(nOS::loadLibrary("libqwstringpacks.so", error)) << error;
  tTask* task = createTask(u"");
  addVoltageChannels(task, u"Dev1/ai0", status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 refused;
  clock(task, 1e7, 100, refused);
  // The name must be copied while the task exists; it is put into the guide's text below.
  const std::u16string name = task->getName().str();
  destroy(task);
  // A different failure would give a different text, so the code is checked before the wording.
  ASSERT_EQ(refused.code, -200077);
  const std::u16string report = reportOf("nQWGESR100::tWZGermanNoTagsStringPack", refused);
  ASSERT_TRUE(report.starts_with(u"<err>")) << narrow(report);
  std::string text;
  tStatus2 converting;
  // The mark is five characters long, so substr(5) is the bare report. UTF-8 keeps letters beyond
  // ASCII, as a comparison with the guide's bytes needs.
  nQWMERC100::convertWideStringToUTF8(report.substr(5), text, converting);
  std::string shown = guidesConsoleReportInGerman();
  // The guide's task has the first default name; this one has the name it was given.
  const std::string guideName = "Task: _unnamedTask<0>\n";
  // The replacement below counts back from the end of the text, so it is right only if the guide's
  // task line comes last.
  ASSERT_TRUE(shown.ends_with(guideName)) << shown;
  shown.replace(shown.size() - guideName.size(), guideName.size(), "Task: " + narrow(name) + "\n");
  // The line with program and code is added here by hand, since the graphical flavour has no code
  // line.
  EXPECT_EQ("acquire failed (-200077):\n" + text, shown);
}

TEST_F(MeasurementRoad, AReadOfAnOutputTaskAndAWriteToAnInputTaskNameTheTask) {
  tTask* outputs = createTask(u"Outputs");
  nQWMEL200::tNameList created;
  MAPICreateAOVoltageChan(outputs, u"Dev1/ao0", u"", -1, -10.0, 10.0, kVolts, u"", created, status);
  clock(outputs, 1000.0, 100, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 reading;
  // The refused read must report no samples as well as the error.
  EXPECT_EQ(read(outputs, 10, reading).count, 0u);
  expectRefused(reading, -200460, {"Task: Outputs"});
  // An output task still hands out a reader, without an error. The refusal comes only when the
  // reader is asked for something, so the queries below are checked one by one.
  nQWMSEL200::iReaderExpert* reader = outputs->getReaderExpert(status);
  ASSERT_TRUE(reader) << where(status);
  tStatus2 width, scan;
  EXPECT_EQ(reader->getRawDataWidth(width), 0u);
  expectRefused(width, -200460, {"Task: Outputs"});
  EXPECT_EQ(reader->getRawScanSize(scan), 0u);
  expectRefused(scan, -200460, {"Task: Outputs"});
  destroy(outputs);

  tTask* inputs = createTask(u"Inputs");
  addVoltageChannels(inputs, u"Dev1/ai0", status);
  clock(inputs, 1000.0, 100, status);
  nQWMSEL200::iWriterExpert* writer = inputs->getWriterExpert(status);
  ASSERT_TRUE(writer) << where(status);
  std::vector<double> values(10, 1.0);
  // The scaled write takes its data through a strategy object, whereas the raw write takes the
  // buffer itself. The strategy points into values, which therefore has to outlive it.
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(nQWMSRL100::kFormatF64);
  sink.setDestination(values.data());
  for (const bool raw : {false, true}) {
    SCOPED_TRACE(raw ? "raw" : "scaled");
    // Starting from 7 shows that the refused write itself sets the count to 0; a start at 0 would
    // hide a call that leaves it alone.
    std::uint64_t written = 7;
    tStatus2 writing;
    if (raw)
      writer->writeRaw(10, values.data(), written, writing);
    else
      writer->write(0, 10, sink, written, writing);
    EXPECT_EQ(written, 0u);
    expectRefused(writing, -200459, {"Task: Inputs"});
  }
  tStatus2 outputWidth;
  EXPECT_EQ(writer->getRawDataWidth(outputWidth), 0u);
  expectRefused(outputWidth, -200459, {"Task: Inputs"});
  // A refused write must not start the task as a side effect.
  EXPECT_NE(state(inputs), nQWMAS100::kTaskRunning) << "nothing of the task ran";
  destroy(inputs);
}

TEST_F(MeasurementRoad, RefusalsAcrossTheInterfaceNameTheTaskAndWhatIsAtFault) {
  tTask* live = createTask(u"Named");
  addVoltageChannels(live, u"Dev1/ai0", status);
  clock(live, 1000.0, 100, status);
  // Stores the task under a second name, so that one name belongs to a live task and another only
  // to a stored one. Both must be refused for a new task.
  MAPISaveTask(live, u"Kept", u"", 0, 1, 1, 0, status);
  tTask* empty = createTask(u"Unfilled");
  ASSERT_EQ(status.code, 0) << where(status);

  auto createNamed = [](const char16_t* name, tStatus2& into) {
    tCaseInsensitiveWString given(name);
    tTask* task = nullptr;
    MAPICreateTask(&task, given, u"", u"", nullptr, into);
    // A refused creation must leave the caller's pointer null, so there is nothing to destroy.
    EXPECT_EQ(task, nullptr);
  };
  tStatus2 liveName, storedName, range, outputBuffer, inputBuffer, triggerSource;
  createNamed(u"Named", liveName);
  createNamed(u"Kept", storedName);
  nQWMEL200::tNameList created;
  // The range of -100 to 100 is refused at its lower limit. The report names the channel although
  // it was never added: the trigger check below lists Dev1/ai0 as the only allowed source.
  MAPICreateAIVoltageChan(live, u"Dev1/ai1", u"", -1, -100.0, 100.0, kVolts, u"", created, range);
  // The task without channels has no device that could hold an output buffer; the input size asked
  // for next fails for want of channels, with a code of its own.
  MAPIOutputBufferConfig(empty, 100, u"", outputBuffer);
  std::uint64_t size = 0;
  get186C(empty, size, inputBuffer);
  tStatus2 setting;
  // Setting the trigger accepts a channel outside the task. The mismatch surfaces only when the
  // task is verified, so the refusal is taken from there.
  MAPICfgAnlgEdgeStartTrig(live, u"Dev1/ai5", kRisingSlope, 1.0, setting);
  ASSERT_EQ(setting.code, 0) << where(setting);
  triggerSource = verify(live);

  // Events, software triggers and control actions of a task that runs on.
  struct tDone final : iDoneEventAction {
    void taskDone() override {}
    void taskFailed(tStatus2&) override {}
  } kept;
  struct tSamplesReached final : iEveryNSamplesEventAction {
    void samplesReached(const std::uint64_t*, const std::uint64_t*) override {}
  } every;
  tTask* events = createTask(u"Events");
  addVoltageChannels(events, u"Dev1/ai2", status);
  clock(events, 1000.0, 0, status);
  // This registration must succeed, as it occupies the task's place for a done action. It gets an
  // object of its own from the heap, while kept and every are locals used just in registrations
  // expected to be refused.
  registerDoneStatusEvent(*events, new tDone, 0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 doneTwice, noInterval, unknownTrigger, unknownAction, registerRunning, unregisterRunning;
  registerDoneStatusEvent(*events, &kept, 0, doneTwice);
  // An interval of 0 samples is refused before the task runs, apart from the refusal for a running
  // task tested further down.
  registerEveryNSamplesAcqIntoBufferEvent(*events, 0, &every, 0, noInterval);
  MAPISendSoftwareTrigger(events, 99999, unknownTrigger);
  MAPIControl(events, 99, unknownAction);
  MAPIControl(events, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // Same action with a valid interval of 10, so that the running task is the reason left for the
  // refusal. Removing an event while running is refused too, under a different code.
  registerEveryNSamplesAcqIntoBufferEvent(*events, 10, &every, 0, registerRunning);
  unregisterEvent(*events, kDoneEvent, unregisterRunning);
  // The refused calls must not have disturbed the run.
  EXPECT_EQ(state(events), nQWMAS100::kTaskRunning);
  MAPIControl(events, kControlStop, status);
  destroy(events);

  // Holds references to the statuses filled above, each with its expected code and the lines its
  // report must contain. The first field labels the row in a test failure.
  const struct {
    const char* what;
    const tStatus2& status;
    std::int32_t code;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"a second done event", doneTwice, -200950, {"Task: Events"}},
      {"events zero samples apart", noInterval, -200880, {"Task: Events"}},
      {"an unknown software trigger", unknownTrigger, -200372, {"Requested value: 99999", "Task: Events"}},
      {"an unknown control action", unknownAction, -200538, {"Requested value: 99", "Task: Events"}},
      {"a registration while running", registerRunning, -200960, {"Task: Events"}},
      {"an unregistration while running", unregisterRunning, -200986, {"Task: Events"}},
      {"a live task's name", liveName, -200089, {"Task: Named"}},
      {"a stored task's name", storedName, -200089, {"Task: Kept"}},
      {"a range at creation",
       range,
       -200077,
       {"Attribute: RangeMinimum", "Channel: Dev1/ai1", "Task: Named"}},
      {"an output buffer without devices", outputBuffer, -200477, {"Task: Unfilled"}},
      {"an input buffer without channels", inputBuffer, -200478, {"Task: Unfilled"}},
      {"a trigger source outside the task",
       triggerSource,
       -200077,
       {"Attribute: AnalogEdgeStartTriggerSource", "Requested value: Dev1/ai5", "Allowed values: Dev1/ai0",
        "Task: Named"}},
  };
  for (const auto& [what, failure, code, lines] : cases) {
    SCOPED_TRACE(what);
    expectRefused(failure, code, lines);
  }
  // The refused query left the size at 0.
  EXPECT_EQ(size, 0u);
  // The stored task is no part of the live one, so destroying that would leave it behind, and its
  // name would still be taken.
  MAPIDeleteTaskConfig(u"Kept", status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(empty);
  destroy(live);
}

}  // namespace
}  // namespace mapiroads
