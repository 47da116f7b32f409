// A saved task with channels, timing and a start trigger copied through the store, configuration text and
// the three kinds of configuration file: every copy reads back the same settings.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "device.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/attributes/readWriteSystemAttributes.h"
#include "qwmsai/importExport/exportImport.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/triggers/triggers.h"
#include "support/englishReport.h"
#include "support/reportItems.h"

namespace {

using namespace nQWMSAI100;
using nQWMS100::tURL;
using nTest::where;

constexpr std::int32_t kFallingEdge = 1;

// The numbers start at 9, which is neither of the values 0 and 1 that the tests hand to
// MAPISaveTask, so a field that its getter leaves unwritten does not pass for a stored one. The
// defaulted comparison lets a test hold the fields read before a copy against those read after it
// in one step.
struct tSavedFields {
  tCaseInsensitiveWString author;
  std::uint32_t unlocked = 9, deletable = 9, savedFromInterface = 9;
  bool operator==(const tSavedFields&) const = default;
};

// createConfigured and expectConfigured belong together: a setting changed in the first must be
// changed in the second. Errors gather in the fixture's status, which no helper here clears, so
// the tests keep refusals they expect in a status of their own.
struct ExportImport : nTest::tDeviceTasks {
  // The channel "second" on ai1 is made before "first" on ai0, so the order of creation differs
  // from the order of the names and of the inputs. A copy that sorted its channels would fail the
  // comparison in expectConfigured.
  tTask* createConfigured(std::u16string_view name) {
    tTask* task = create(name);
    addChannel(task, u"second", u"ai1", status);
    addChannel(task, u"first", u"ai0", status);
    // Only "second" is given 5.0. "first" is left alone and must read back as 10.0, so a copy that
    // spread one channel's value over both would show.
    channelAttribute<double>(task, u"second", 6109)->setUserDesiredValue(1, 5.0, status);
    timingAttribute<double>(task, 4932)->setUserDesiredValue(1, 2000.0, status);
    MAPICfgDigEdgeStartTrig(task, u"/Dev1/PFI0", kFallingEdge, status);
    EXPECT_EQ(status.code, 0) << where(status);
    return task;
  }
  // A failed ASSERT returns from this helper only, not from the test that called it. The null
  // check therefore protects the reads below, while the caller goes on with its next line.
  void expectConfigured(tTask* task) {
    ASSERT_TRUE(task);
    EXPECT_EQ(channelNames(task), (std::vector<std::u16string>{u"second", u"first"}));
    EXPECT_EQ(channelAttribute<double>(task, u"second", 6109)->getUserDesiredValue(), 5.0);
    EXPECT_EQ(channelAttribute<double>(task, u"first", 6109)->getUserDesiredValue(), 10.0);
    EXPECT_EQ(timingAttribute<double>(task, 4932)->getUserDesiredValue(), 2000.0);
    auto* edge = timingAttribute<std::int32_t>(task, 5124);
    auto* source = timingAttribute<tCaseInsensitiveWString>(task, 5127);
    ASSERT_TRUE(edge && source);
    EXPECT_EQ(edge->getUserDesiredValue(), kFallingEdge);
    EXPECT_EQ(source->getUserDesiredValue(), u"/Dev1/PFI0");
    // Reading equal values is not enough: the copy must also pass verification. A status of its
    // own keeps an error already held in the fixture's status from deciding the result.
    tStatus2 verifying;
    MAPIControl(task, kControlVerify, verifying);
    EXPECT_EQ(verifying.code, 0) << where(verifying);
  }
  // The loaded task is destroyed here again, so the helper can run many times in one test under
  // the same name and leaves no session reference behind for TearDown to count.
  void expectLoadsConfigured(std::u16string_view name) {
    tTask* loaded = nullptr;
    MAPILoadTask(&loaded, tCaseInsensitiveWString(name), status);
    ASSERT_EQ(status.code, 0) << where(status);
    expectConfigured(loaded);
    MAPIDestroyTask(loaded, nullptr, status);
  }
  // The fields are asked for by the saved task's name, so they come from the store and no task has
  // to be loaded first.
  tSavedFields savedFields(std::u16string_view name) {
    tSavedFields fields;
    const tCaseInsensitiveWString task(name);
    get22CC(task, fields.author, status);
    get22CD(task, fields.unlocked, status);
    get22CE(task, fields.deletable, status);
    get2307(task, fields.savedFromInterface, status);
    EXPECT_EQ(status.code, 0) << where(status);
    return fields;
  }
  // Test files go into the directory that QWKVRF_HOME names. An empty leaf gives that directory
  // with a trailing separator, which one test uses as a source that is a folder and not a file.
  static std::u16string filePath(const char* leaf) {
    return (std::filesystem::path(std::getenv("QWKVRF_HOME")) / leaf).u16string();
  }
};

TEST_F(ExportImport, EveryCopyOfASavedTaskReadsBackItsSettingsAndSavedFields) {
  tTask* task = createConfigured(u"Original");
  // Through configuration text; a text with a second task is refused.
  std::u16string text;
  // The task is called Original, is written to the text as Pump and is asked back as Texted. Three
  // different names keep the copy from clashing with the task it was made from, which is still
  // registered at this point.
  MAPISaveTaskToString(tURL(), task, u"Pump", tURL::kIni, text, status);
  tTask* fromText = nullptr;
  MAPICreateTaskFromString(&fromText, u"Texted", tURL::kIni, text, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);
  expectConfigured(fromText);
  MAPIDestroyTask(fromText, nullptr, status);
  tTask* refused = nullptr;
  tStatus2 twoTasks;
  MAPICreateTaskFromString(&refused, u"", tURL::kIni, text + u"\n[MovraTask Spare]\nTaskChannels = \n",
                           nullptr, twoTasks);
  EXPECT_EQ(twoTasks.code, -224514);
  EXPECT_EQ(refused, nullptr);

  // Through the store.
  MAPISaveTask(task, u"Pump", u"tester", 0, 0, 1, 1, status);
  // The source task goes before anything is loaded, so the settings checked from here on can come
  // only from what was saved.
  MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // These fields are the yardstick for the loop below: each file format must bring back exactly
  // the same author and flags.
  const tSavedFields saved = savedFields(u"Pump");
  EXPECT_EQ(saved.author, u"tester");
  expectLoadsConfigured(u"Pump");

  // Through each kind of file: the store is emptied and filled again from the file.
  const struct {
    tURL::tFileFormat format;
    const char* leaf;
  } files[] = {{tURL::kIni, "tasks.ini"}, {tURL::kTabDelimited, "tasks.txt"}, {tURL::kJson, "tasks.json"}};
  for (const auto& [format, leaf] : files) {
    SCOPED_TRACE(leaf);
    const std::u16string path = filePath(leaf);
    exportTasksChannelsScalesToFile(u"", path, format, kCopyReplaces, status);
    ASSERT_EQ(status.code, 0) << where(status);
    // Deleting the task and finding the list empty proves that the import which follows fills the
    // store. Otherwise the load at the end of the round could succeed on the object that was there
    // before.
    MAPIDeleteTaskConfig(u"Pump", status);
    tNameVector tasks;
    get1267(tasks, status);
    EXPECT_TRUE(tasks.empty());
    // Mode 0 merges instead of replacing. It succeeds here because the store has just been
    // emptied; the same call repeated below meets the Pump that this one brought in and is
    // refused.
    importTasksChannelsScalesFromFile(path, format, u"", 0, status);
    ASSERT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(savedFields(u"Pump"), saved);
    expectLoadsConfigured(u"Pump");

    // A merge onto a name the store holds is refused whole, and the store keeps what it had.
    tStatus2 merging;
    importTasksChannelsScalesFromFile(path, format, u"", 0, merging);
    EXPECT_EQ(merging.code, -201028) << where(merging);
    // The refusal names the task, where the file holds it, and the file.
    const std::string report = nTest::englishReport(merging);
    EXPECT_EQ(nTest::reportedText(merging, 267), u"Pump") << report;
    EXPECT_EQ(nTest::reportedText(merging, 437), path) << report;
    // Refusals give their place either as a line or as a count of characters, and the loop runs
    // over three formats, so one of the two phrases is enough.
    EXPECT_TRUE(report.find("\nLine: ") != std::string::npos ||
                report.find("\nPosition of the character, counted from 0: ") != std::string::npos)
        << report;
    get1267(tasks, status);
    EXPECT_EQ(tasks, tNameVector{u"Pump"});
    expectLoadsConfigured(u"Pump");
  }
}

TEST_F(ExportImport, AStoreCopiedOntoItselfInReplaceModeKeepsItsObjects) {
  tTask* task = createConfigured(u"Original");
  MAPISaveTask(task, u"Pump", u"tester", 0, 1, 1, 0, status);
  MAPIDestroyTask(task, nullptr, status);
  const std::u16string path = filePath("same.ini");
  exportTasksChannelsScalesToFile(u"", path, tURL::kIni, kCopyReplaces, status);
  // A file copied into itself: its reader is let go before its writer saves.
  importTasksChannelsScalesFromFile(path, tURL::kIni, u"127.0.0.1:INIFILESTORAGE=" + path, kCopyReplaces,
                                    status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The store's own Pump is removed and then fetched from the file. The load at the end therefore
  // shows that the file still holds the task after being source and target of a replacing copy at
  // once.
  MAPIDeleteTaskConfig(u"Pump", status);
  importTasksChannelsScalesFromFile(path, tURL::kIni, u"", 0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  expectLoadsConfigured(u"Pump");
}

TEST_F(ExportImport, AFileThatIsNotThereIsRefusedByNameAndTheStoreKeepsItsObjects) {
  tTask* task = createConfigured(u"Original");
  MAPISaveTask(task, u"Pump", u"tester", 0, 1, 1, 0, status);
  MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // A mistyped name or folder: a replacing import would otherwise empty the store and report success.
  const std::u16string paths[] = {filePath("missing.ini"), filePath("noFolder/tasks.json")};
  const tURL::tFileFormat formats[] = {tURL::kIni, tURL::kJson};
  for (std::size_t index = 0; index < std::size(paths); ++index) {
    // Both modes are tried on each path, four refusals in all. The list of tasks is read after
    // each one, so a loss is pinned to the mode that caused it.
    for (const std::uint32_t mode : {kCopyReplaces, 0u}) {
      tStatus2 refused;
      importTasksChannelsScalesFromFile(paths[index], formats[index], u"", mode, refused);
      EXPECT_EQ(refused.code, -229753) << where(refused);
      EXPECT_EQ(nTest::reportedText(refused, 437), paths[index]);
      tNameVector tasks;
      get1267(tasks, status);
      EXPECT_EQ(tasks, tNameVector{u"Pump"});
    }
    // Opening a file store must not create the file as a side effect, or the next mistyped import
    // would find an empty store instead of nothing.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(paths[index])));
  }
  expectLoadsConfigured(u"Pump");
}

// A mistyped source file would read as an empty store, and a replacing export would empty the file.
TEST_F(ExportImport, AnExportFromAFileThatIsNotThereIsRefusedByNameAndTheFileKeepsItsObjects) {
  tTask* task = createConfigured(u"Original");
  MAPISaveTask(task, u"Pump", u"tester", 0, 1, 1, 0, status);
  MAPIDestroyTask(task, nullptr, status);
  const std::u16string path = filePath("kept.json");
  exportTasksChannelsScalesToFile(u"", path, tURL::kJson, kCopyReplaces, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // Each source is a store address whose part after the equals sign is the file. The third one
  // ends at the separator and so names the folder itself, which must be refused just like the two
  // missing files.
  const std::u16string sources[] = {u"127.0.0.1:INIFILESTORAGE=" + filePath("missing.ini"),
                                    u"127.0.0.1:JSONFILESTORAGE=" + filePath("noFolder/tasks.json"),
                                    u"127.0.0.1:TABDELIMITEDFILESTORAGE=" + filePath("")};
  for (const std::u16string& source : sources) {
    for (const std::uint32_t mode : {kCopyReplaces, 0u}) {
      tStatus2 refused;
      exportTasksChannelsScalesToFile(source, path, tURL::kJson, mode, refused);
      EXPECT_EQ(refused.code, -229753) << where(refused);
      // The expected path is cut out behind the first equals sign: from
      // "INIFILESTORAGE=/x/missing.ini" it leaves "/x/missing.ini". This holds as long as nothing
      // before the path contains that sign.
      EXPECT_EQ(nTest::reportedText(refused, 437), source.substr(source.find(u'=') + 1))
          << nTest::englishReport(refused);
    }
  }
  // With the store's copy deleted, Pump can come back only from kept.json. A successful merge and
  // load thus show that none of the six refused exports, three of them replacing, emptied the
  // file.
  MAPIDeleteTaskConfig(u"Pump", status);
  importTasksChannelsScalesFromFile(path, tURL::kJson, u"", 0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  expectLoadsConfigured(u"Pump");
}

TEST_F(ExportImport, AnExportToAPlaceThatHoldsNoFileIsRefusedByName) {
  tTask* task = createConfigured(u"Original");
  MAPISaveTask(task, u"Pump", u"tester", 0, 1, 1, 0, status);
  MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const std::u16string folder = filePath("folder");
  std::filesystem::create_directory(std::filesystem::path(folder));
  // The code tells the two mistakes apart: -50204 where the parent folder is missing, -50209 where
  // the path itself is a folder. In both, the report must carry the path as the caller gave it.
  const struct {
    std::u16string path;
    tURL::tFileFormat format;
    std::int32_t code;
  } cases[] = {{filePath("noFolder/tasks.ini"), tURL::kIni, -50204},
               {filePath("noFolder/tasks.json"), tURL::kJson, -50204},
               // A folder is a place that no file can be written to, in every format.
               {folder, tURL::kIni, -50209},
               {folder, tURL::kJson, -50209},
               {folder, tURL::kTabDelimited, -50209}};
  for (const auto& [path, format, code] : cases) {
    tStatus2 refused;
    exportTasksChannelsScalesToFile(u"", path, format, kCopyReplaces, refused);
    EXPECT_EQ(refused.code, code) << where(refused);
    EXPECT_EQ(nTest::reportedText(refused, 437), path);
  }
  // A refused export leaves no trace: the missing folder was not created on the way, and the
  // existing one holds no partial file. The load after that shows that the source store was only
  // read.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(filePath("noFolder"))));
  EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(folder)));
  expectLoadsConfigured(u"Pump");
}

TEST_F(ExportImport, RefusesAnUnknownFileFormatAndAnErrorAlreadyHeld) {
  const std::u16string path = filePath("never.ini");
  tStatus2 unknown;
  // The value 3 lies outside the formats used in these tests, and the cast gets it past the type
  // check, so the call itself has to refuse it.
  exportTasksChannelsScalesToFile(u"", path, static_cast<tURL::tFileFormat>(3), kCopyReplaces, unknown);
  EXPECT_EQ(unknown.code, -229751);
  tStatus2 held;
  // A call that receives an error must leave it as it is and do nothing. The import is also given
  // the bad format 3, so a code still at -1 shows that the held error is looked at before the
  // format or wins over its refusal.
  held.code = -1;
  exportTasksChannelsScalesToFile(u"", path, tURL::kIni, kCopyReplaces, held);
  importTasksChannelsScalesFromFile(path, static_cast<tURL::tFileFormat>(3), u"", 0, held);
  EXPECT_EQ(held.code, -1);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path)));
}

TEST_F(ExportImport, ARefusedFileIsNamedWithThePlaceInItThatIsWrong) {
  const std::string head = "[Movra]\nMajorVersion = 18\nMinorVersion = 6\n\n";
  const std::string channel =
      "[MovraChannel T1/ai0]\nAIMeasurementType = Voltage\nChannelType = AnalogInput\n"
      "PhysicalChannelName = Dev1/ai0\n\n";
  const std::string task = "[MovraTask T1]\nTaskChannels = T1/ai0\n";
  // The JSON pieces are left open on purpose. The head lacks the closing brace of the whole text
  // and the task piece stops inside its object, so a case can append another key, or close all
  // with "}]}".
  const std::string jsonHead = R"({"Movra":{"4722":"18","6435":"6"})";
  const std::string jsonChannel =
      R"(,"MovraChannel":[{"1685":"10322","6271":"10100","6389":"Dev1/ai0","8977":"T1/ai0"}])";
  const std::string jsonTask = R"(,"MovraTask":[{"4723":"T1/ai0","4726":"T1")";
  // The character where a JSON text goes wrong, counted from 0.
  auto position = [](std::size_t at) {
    return "Position of the character, counted from 0: " + std::to_string(at);
  };
  // The first occurrence counts, so each part is written to be unique in its text, often with its
  // quotes or the character after it. For the value of 99999 in channelKey, "1" with the following
  // comma is searched, since a bare 1 would already match inside "18" in the head.
  auto at = [&](const std::string& text, const std::string& part) { return position(text.find(part)); };
  // A refused value names the object that it belongs to, whether the name comes before it or after it.
  const std::string unknownKey = jsonHead + jsonChannel + jsonTask + R"(,"99999":"1"}]})";
  // Here the name under 8977 comes after the wrong key, whereas in unknownKey the name under 4726
  // comes before it. The reader cannot yet know the channel's name when it meets 99999, but the
  // report must still give it.
  const std::string channelKey =
      jsonHead + R"(,"MovraChannel":[{"1685":"10322","99999":"1","6389":"Dev1/ai0","8977":"T1/ai0"}])" +
      jsonTask + "}]}";
  const std::string scaleValue = jsonHead + R"(,"MovraScale":[{"4647":"steep","8978":"Half"}]})";
  // The number is the one jsonChannel uses, but without quotes. Settings are stored as strings in
  // this format, so a bare number is refused as malformed even though its value would do;
  // notAString does the same with a task's rate.
  const std::string channelString =
      jsonHead + R"(,"MovraChannel":[{"1685":10322,"6389":"Dev1/ai0","8977":"T1/ai0"}])" + jsonTask + "}]}";
  const std::string notANumber = jsonHead + jsonChannel + jsonTask + R"(,"4932":"fast"}]})";
  const std::string notAString = jsonHead + jsonChannel + jsonTask + R"(,"4932":1000}]})";
  const std::string unknownWord = jsonHead + R"(,"MovraThing":[]})";
  // The key 4726 appears twice in one object. The place reported is that of the second value, T2,
  // while the object is still called T1 after the first.
  const std::string twice = jsonHead + jsonChannel + jsonTask + R"(,"4726":"T2"}]})";
  // A number that names no value of its setting's enumeration.
  const std::string noSuchMeasurement =
      jsonHead + R"(,"MovraChannel":[{"1685":"99","6271":"10100","6389":"Dev1/ai0","8977":"T1/ai0"}])" +
      jsonTask + "}]}";
  // Objects that the text holds whole but that the store refuses once they are copied.
  const std::string taskOfChannel = "[MovraTask T2]\nTaskChannels = T1/ai0\n";
  // The task T1 is closed properly and a second object follows that has a name but no channel
  // list, so the refusal must name T2 and not the task before it.
  const std::string noChannelList = jsonHead + jsonChannel + jsonTask + R"(},{"4726":"T2"}]})";
  // Only the outer brace is missing. The mistake shows when the text runs out, so the expected
  // position is the length of the text, one past its last character.
  const std::string unended = jsonHead + jsonChannel + jsonTask + "}]";
  const std::string trailing = jsonHead + jsonChannel + jsonTask + "}]} {}";
  const struct {
    const char* leaf;
    tURL::tFileFormat format;
    std::string text;
    std::int32_t code;
    // These are whole lines of the report, without their line ends. Their order does not matter,
    // since each is searched for separately.
    std::vector<std::string> lines;
    /// A value that the report's list of the values allowed names.
    const char* allowed = nullptr;
  } cases[] = {
      {"section.ini", tURL::kIni, head + "[MovraChannel T1/ai0\n", -201060, {"Line: 5"}},
      {"key.ini",
       tURL::kIni,
       head + channel + task + "NoSuchSetting = 4\n",
       -201086,
       {"Line: 12", "Property: NoSuchSetting", "Value: 4", "Task: T1"}},
      {"number.ini",
       tURL::kIni,
       head + channel + task + "SampleClockRate = fast\n",
       -201056,
       {"Line: 12", "Property: SampleClockRate", "Value: fast", "Task: T1"}},
      {"version.ini",
       tURL::kIni,
       "[Movra]\nMajorVersion = x\nMinorVersion = 6\n\n" + channel + task,
       -201056,
       {"Line: 2", "Property: MajorVersion", "Value: x"}},
      {"word.ini",
       tURL::kIni,
       head + "[MovraThing T1]\nTaskChannels = T1/ai0\n",
       -201078,
       {"Line: 5", "Value: MovraThing"}},
      {"twice.ini",
       tURL::kIni,
       head + channel + channel + task,
       -201055,
       {"Line: 10", "Attribute: ChannelName", "Object: T1/ai0"}},
      {"other.ini",
       tURL::kIni,
       head + channel + task + "\n" + taskOfChannel,
       -201071,
       {"Task: T2", "Attribute: TaskChannels", "Line: 14"}},
      {"list.json", tURL::kJson, noChannelList, -201070, {"Task: T2", at(noChannelList, R"("T2")")}},
      {"unended.json", tURL::kJson, unended, -52029, {position(unended.size())}},
      {"trailing.json", tURL::kJson, trailing, -52029, {at(trailing, "{}")}},
      {"string.json", tURL::kJson, notAString, -52029, {at(notAString, "1000"), "Task: T1"}},
      {"channelString.json",
       tURL::kJson,
       channelString,
       -52029,
       {at(channelString, "10322,"), "Channel: T1/ai0"}},
      {"channelKey.json",
       tURL::kJson,
       channelKey,
       -229777,
       {at(channelKey, R"("1",)"), "Property: 99999", "Channel: T1/ai0"}},
      {"scale.json",
       tURL::kJson,
       scaleValue,
       -201056,
       {at(scaleValue, R"("steep")"), "Property: 4647", "Value: steep", "Scale: Half"}},
      {"key.json",
       tURL::kJson,
       unknownKey,
       -229777,
       {at(unknownKey, R"("1"})"), "Property: 99999", "Value: 1", "Task: T1"}},
      {"number.json",
       tURL::kJson,
       notANumber,
       -201056,
       {at(notANumber, R"("fast")"), "Property: 4932", "Value: fast", "Task: T1"}},
      {"word.json", tURL::kJson, unknownWord, -201078, {at(unknownWord, "[]"), "Value: MovraThing"}},
      {"measurement.json",
       tURL::kJson,
       noSuchMeasurement,
       -201054,
       {at(noSuchMeasurement, R"("99")"), "Property: 1685", "Value: 99", "Channel: T1/ai0"},
       "Voltage"},
      {"measurement.ini",
       tURL::kIni,
       head +
           "[MovraChannel T1/ai0]\nAIMeasurementType = 99\nChannelType = AnalogInput\n"
           "PhysicalChannelName = Dev1/ai0\n\n" +
           task,
       -201054,
       {"Line: 6", "Property: AIMeasurementType", "Value: 99", "Channel: T1/ai0"},
       "Voltage"},
      {"twice.json",
       tURL::kJson,
       twice,
       -201055,
       {at(twice, R"("T2")"), "Property: 4726", "Value: T2", "Task: T1"}},
  };
  for (const auto& [leaf, format, text, code, lines, allowed] : cases) {
    const std::u16string path = filePath(leaf);
    // The stream is a temporary that closes at the end of this statement, so the text is
    // completely on disk before the import opens the file.
    std::ofstream(std::filesystem::path(path)) << text;
    tStatus2 refused;
    importTasksChannelsScalesFromFile(path, format, u"", kCopyReplaces, refused);
    EXPECT_EQ(refused.code, code) << leaf << ": " << where(refused);
    const std::string report = nTest::englishReport(refused);
    // The line breaks on both sides make the whole line match. Without the second one, an expected
    // "Line: 1" would also be found in "Line: 12".
    for (const std::string& line : lines)
      EXPECT_NE(report.find("\n" + line + "\n"), std::string::npos) << leaf << ": " << line << " in\n"
                                                                    << report;
    // The path is narrowed one unit at a time, so this comparison presumes a test directory whose
    // path is plain ASCII.
    EXPECT_NE(report.find("\nConfiguration file: " + std::string(path.begin(), path.end()) + "\n"),
              std::string::npos)
        << leaf << ":\n"
        << report;
    if (allowed) {
      const std::size_t list = report.find("\nAllowed values: ");
      ASSERT_NE(list, std::string::npos) << leaf << ":\n" << report;
      // The slice runs from the heading to the end of its line; searching from list + 1 skips the
      // line break that the match itself begins with. A comma is added so that the last entry ends
      // like the others: "Current, Voltage" becomes "Current, Voltage," and " Voltage," is found,
      // but a longer name that merely starts with Voltage is not.
      const std::string values = report.substr(list, report.find('\n', list + 1) - list) + ",";
      EXPECT_NE(values.find(std::string(" ") + allowed + ","), std::string::npos) << leaf << ":\n" << report;
    }
  }
  // A task made from such a text is refused as the file is, and no task is made.
  tTask* made = nullptr;
  tStatus2 making;
  MAPICreateTaskFromString(&made, u"", tURL::kJson,
                           std::u16string(noSuchMeasurement.begin(), noSuchMeasurement.end()), nullptr,
                           making);
  EXPECT_EQ(making.code, -201054) << where(making);
  EXPECT_EQ(made, nullptr);
  const std::string madeReport = nTest::englishReport(making);
  for (const char* line : {"Property: 1685", "Value: 99", "Channel: T1/ai0"})
    EXPECT_NE(madeReport.find(std::string("\n") + line + "\n"), std::string::npos) << line << " in\n"
                                                                                   << madeReport;
  tNameVector tasks;
  get1267(tasks, status);
  EXPECT_EQ(tasks, tNameVector{}) << "no refused file is copied";
}

// A file written in another code page would read with its letters replaced and be stored changed.
TEST_F(ExportImport, AFileThatIsNoUTF8IsRefusedAtItsLineAndTheStoreKeepsItsObjects) {
  tTask* task = createConfigured(u"Original");
  MAPISaveTask(task, u"Pump", u"tester", 0, 1, 1, 0, status);
  MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const struct {
    tURL::tFileFormat format;
    const char* leaf;
  } files[] = {{tURL::kIni, "latin.ini"}, {tURL::kTabDelimited, "latin.txt"}, {tURL::kJson, "latin.json"}};
  for (const auto& [format, leaf] : files) {
    SCOPED_TRACE(leaf);
    const std::u16string path = filePath(leaf);
    exportTasksChannelsScalesToFile(u"", path, format, kCopyReplaces, status);
    ASSERT_EQ(status.code, 0) << where(status);
    std::string text;
    {
      // Binary mode on reading and on writing keeps the bytes as the export wrote them, so the
      // only changes are the two made here. The inner scope closes the file before it is written
      // again.
      std::ifstream in(std::filesystem::path(path), std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The author as a Latin-1 text writes it, without the byte-order mark of UTF-8.
    text.erase(0, 3);
    const std::size_t at = text.find("tester");
    ASSERT_NE(at, std::string::npos);
    // The replacement is six bytes long as well. In UTF-8 the byte E9 opens a sequence of three
    // and must be followed by continuation bytes; the letter s is none, so the text is invalid at
    // exactly this place.
    text.replace(at, 6, "t\xE9ster");
    std::ofstream(std::filesystem::path(path), std::ios::binary | std::ios::trunc) << text;
    const std::string line = "Line: " + std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n'));
    for (const std::uint32_t mode : {kCopyReplaces, 0u}) {
      tStatus2 refused;
      importTasksChannelsScalesFromFile(path, format, u"", mode, refused);
      EXPECT_EQ(refused.code, -201017) << where(refused);
      const std::string report = nTest::englishReport(refused);
      EXPECT_NE(report.find("\n" + line + "\n"), std::string::npos) << line << " in\n" << report;
      EXPECT_EQ(nTest::reportedText(refused, 437), path) << report;
    }
    EXPECT_EQ(savedFields(u"Pump").author, u"tester");
    expectLoadsConfigured(u"Pump");
  }
}

TEST_F(ExportImport, AnImportedSettingThatTheDeviceRefusesIsRefusedWhenItsTaskIsMadeAndOneItReadsLoads) {
  // The excitation source takes numbers that the text names no value for, as a device may add them; the
  // simulated device refuses this one.
  const std::string ini =
      "[Movra]\nMajorVersion = 18\nMinorVersion = 6\n\n[MovraChannel T1/ai0]\nAIMeasurementType = Voltage\n"
      "ChannelType = AnalogInput\nPhysicalChannelName = Dev1/ai0\nExcitationSource = 12345\n\n"
      "[MovraTask T1]\nTaskChannels = T1/ai0\n";
  const std::string json =
      R"({"Movra":{"4722":"18","6435":"6"},"MovraChannel":[{"1685":"10322","6132":"12345","6271":"10100",)"
      R"("6389":"Dev1/ai0","8977":"T1/ai0"}],"MovraTask":[{"4723":"T1/ai0","4726":"T1"}]})";
  // One list serves both formats, so the report must say ExcitationSource even where the JSON text
  // wrote 6132, and must name the channel as ai0 although the text calls it T1/ai0.
  const std::vector<std::string> lines = {"Attribute: ExcitationSource", "Requested value: 12345",
                                          "Channel: ai0", "Task: T1"};
  auto expectRefused = [&](const tStatus2& refused, const char* what) {
    EXPECT_EQ(refused.code, -200077) << what << ": " << where(refused);
    const std::string report = nTest::englishReport(refused);
    for (const std::string& line : lines)
      EXPECT_NE(report.find("\n" + line + "\n"), std::string::npos) << what << ": " << line << " in\n"
                                                                    << report;
    EXPECT_NE(report.find("\nAllowed values: "), std::string::npos) << what << ":\n" << report;
  };
  // The texts are held by reference, so ini and json must outlive this table; ini is also used
  // again after the loop.
  const struct {
    const char* leaf;
    tURL::tFileFormat format;
    const std::string& text;
  } cases[] = {{"excited.ini", tURL::kIni, ini}, {"excited.json", tURL::kJson, json}};
  for (const auto& [leaf, format, text] : cases) {
    SCOPED_TRACE(leaf);
    tTask* made = nullptr;
    tStatus2 making;
    MAPICreateTaskFromString(&made, u"", format, std::u16string(text.begin(), text.end()), nullptr, making);
    expectRefused(making, "text");
    EXPECT_EQ(made, nullptr);

    const std::u16string path = filePath(leaf);
    std::ofstream(std::filesystem::path(path)) << text;
    // The import itself succeeds, unlike that of the measurement type 99 in the test above,
    // because the value is judged only when a task is made from it. The refusal is therefore
    // expected from the load that follows.
    importTasksChannelsScalesFromFile(path, format, u"", kCopyReplaces, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tTask* loaded = nullptr;
    tStatus2 loading;
    MAPILoadTask(&loaded, tCaseInsensitiveWString(u"T1"), loading);
    expectRefused(loading, "store");
    // The load may or may not hand out a task along with its refusal. If it does, the test owns it
    // and must destroy it, or TearDown would find its session.
    if (loaded) MAPIDestroyTask(loaded, nullptr, status);
    MAPIDeleteTaskConfig(u"T1", status);
  }

  // What those settings read until they are set, as a task saved after reading them holds it.
  std::string readBack = ini;
  // One line is exchanged for four. The last of them has no line break because the one behind the
  // old line is still in place.
  readBack.replace(
      readBack.find("ExcitationSource = 12345"), std::strlen("ExcitationSource = 12345"),
      "ExcitationSource = 0\nBridgeConfiguration = 0\nExcitationWaveform = 0\nACExcitationWireMode = 0");
  tTask* made = nullptr;
  MAPICreateTaskFromString(&made, u"", tURL::kIni, std::u16string(readBack.begin(), readBack.end()), nullptr,
                           status);
  ASSERT_EQ(status.code, 0) << where(status);
  // Creation accepting the zeros is only half of the check; verification must accept them too.
  MAPIControl(made, kControlVerify, status);
  EXPECT_EQ(status.code, 0) << where(status);
  MAPIDestroyTask(made, nullptr, status);
}

// A task that the text cannot take is refused, and the caller's text keeps what it held.
TEST_F(ExportImport, ATaskRefusedByItsTextLeavesTheTextAsItWas) {
  // The task has no channels, which is what makes saving it to a text fail. The name passed for
  // the copy is empty as well, and the report still has to give the task's own name.
  tTask* empty = create(u"Empty");
  for (const tURL::tFileFormat format : {tURL::kIni, tURL::kJson}) {
    std::u16string text = u"kept";
    tStatus2 saving;
    MAPISaveTaskToString(tURL(), empty, u"", format, text, saving);
    EXPECT_EQ(saving.code, -200467) << where(saving);
    EXPECT_EQ(nTest::reportedText(saving, 267), u"Empty") << nTest::englishReport(saving);
    EXPECT_EQ(text, u"kept");
  }
  MAPIDestroyTask(empty, nullptr, status);
}

// The list starts with a 7 of its own to show that the call appends and does not overwrite: 1 plus
// 140 added entries makes 141. The sample positions count that 7 too, so index 1 is the first
// added ID and index 140 the last.
TEST(DeviceFilter, AsksForItsAttributesInTheirFixedOrder) {
  tStatus2 status;
  std::vector<std::int32_t> ids{7};
  getFilterDeviceAttributeIDs(ids, status);
  EXPECT_EQ(status.code, 0);
  ASSERT_EQ(ids.size(), 141u);
  EXPECT_EQ(ids[0], 7);
  const struct {
    std::size_t index;
    std::int32_t id;
  } samples[] = {{1, 0x186C}, {5, 0x11}, {13, 0x631}, {66, 0x2FD7}, {119, 0x1272}, {140, 0x217F}};
  for (const auto& [index, id] : samples) EXPECT_EQ(ids[index], id) << index;
  // The leading 7 is left out of the copy. Sorting brings equal IDs next to each other, so
  // std::unique returns the end only if no ID was added twice; the original list stays in order
  // for the samples.
  std::vector<std::int32_t> sorted(ids.begin() + 1, ids.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

}  // namespace
