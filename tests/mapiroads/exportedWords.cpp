// A task exported as configuration text names its settings and their values in words, and loads back
// from that text, and from the text that earlier versions wrote: every channel kind, the triggers, and the
// tasks, global channels and scales of a store copied into a file.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>

#include "channelCreations.h"
#include "fixture.h"
#include "qwkvra/attributes/logging.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwmsai/buffers/bufferAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/importExport/exportImport.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/scales/customScales.h"
#include "qwmsai/signals/exportedSignals.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/teds/tedsConfiguration.h"
#include "qwmsai/triggers/triggers.h"
#include "support/englishReport.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

// Each UTF-16 unit is cut down to one char, so the result is exact for units up to 0xFF. That is
// enough for the keys, words and numbers that the tests compare, and for failure messages.
std::string narrow(const std::u16string& text) { return {text.begin(), text.end()}; }

// The edits run in the order given, each on the result of the one before, and each changes the
// first occurrence only. A line that several channel sections hold therefore keeps its new form in
// the later ones, and the text mixes old and new forms.
std::u16string replaced(std::u16string text,
                        const std::vector<std::pair<std::u16string, std::u16string>>& edits) {
  for (const auto& [from, to] : edits) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::u16string::npos) << narrow(from);
    // EXPECT_NE does not stop the test, and std::u16string::replace throws for a position past the
    // end. The guard lets the remaining edits run, so one run names each text that is absent.
    if (at != std::u16string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

// The helpers write into the fixture's own status, while calls that are meant to fail, and
// imports, get a local one, so that an expected refusal does not show up in later checks of
// status.
struct ExportedWords : tMeasurementRoad {
  /// A thermocouple and a strain-gage channel under a finite sample clock, or an edge-counting channel.
  tTask* createAnalog() {
    // The names are part of what is compared later: the trigger test expects its sources as
    // "Worded/oven" and "Worded/beam", made of this task name and the two channel names below.
    tTask* task = createTask(u"Worded");
    tNameList created;
    // The export writes 10143 as DegreesCelsius, 10073 as K and 10200 as BuiltIn. The strain gage
    // below passes 10200 too, which is written as Internal there, so the word depends on the
    // attribute and not on the number alone.
    MAPICreateAIThrmcplChan(task, u"Dev1/ai2", u"oven", 0.0, 400.0, 10143, 10073, 10200, 25.0, u"", created,
                            status);
    // 10299 is exported as Strain and 10183 as FullBridgeI. The gage settings that are plain
    // quantities stay numbers in the text, which is why their keys stand in the tests' lists of
    // quantities.
    MAPICreateAIStrainGageChan(task, u"Dev1/ai3", u"beam", -0.001, 0.001, 10299, 10183, 2.0, 0.0, 10200, 2.5,
                               0.3, 350.0, 0.0, tCaseInsensitiveWString(), created, status);
    clock(task, 1000.0, 100, status);
    EXPECT_EQ(status.code, 0) << where(status);
    return task;
  }
  tTask* createCounter() {
    tTask* task = createTask(u"Counted");
    tNameList created;
    // 10171 is exported as EdgeCountActiveEdge = Falling and 10076 as EdgeCountDirection =
    // ExternallyControlled.
    MAPICreateCICountEdgesChan(task, u"Dev1/ctr0", u"", 10171, 7u, 10076, created, status);
    EXPECT_EQ(status.code, 0) << where(status);
    return task;
  }
  // The task stays alive and remains the caller's to destroy. INI is the default because it is the
  // format that writes words; JSON is asked for by name where the numbers are wanted.
  std::u16string exported(tTask* task, nQWMS100::tURL::tFileFormat format = nQWMS100::tURL::kIni) {
    std::u16string text;
    MAPISaveTaskToString(nQWMS100::tURL(), task, u"", format, text, status);
    EXPECT_EQ(status.code, 0) << where(status);
    return text;
  }
  /// The export of the task that `text` makes.
  std::u16string reexported(const std::u16string& text) {
    // Starting from null is what makes a failed import recognisable below. The callers destroy the
    // original task before they come here, so the imported task does not meet a living one of the
    // same name.
    tTask* imported = nullptr;
    tStatus2 importing;
    MAPICreateTaskFromString(&imported, u"", nQWMS100::tURL::kIni, text, nullptr, importing);
    EXPECT_EQ(importing.code, 0) << where(importing);
    // After a failed import there is no task to export. The empty text that is returned makes the
    // caller's comparison fail as well.
    if (!imported) return {};
    std::u16string again = exported(imported);
    destroy(imported);
    return again;
  }
};

// Exports an analog and a counter task, looks for the expected words, then scans each line for
// stray numbers. After that it compares texts only: export, import and export again must give the
// same text, whether the input held words or the earlier numbers. Two inputs with unusable numbers
// must be refused.
TEST_F(ExportedWords, INITextNamesValuesInWordsAndLoadsBackEqual) {
  tTask* analog = createAnalog();
  tTask* counter = createCounter();
  // All texts are taken while the tasks live; from here on the test works on the texts alone,
  // which lets reexported() make tasks of the same names.
  const std::u16string analogText = exported(analog), counterText = exported(counter);
  const std::u16string analogJson = exported(analog, nQWMS100::tURL::kJson);
  destroy(analog);
  destroy(counter);

  // The newline at the end of each entry pins the whole value: "ThermocoupleKind = K\n" does not
  // match a longer word that begins with K, and "CJCChannel = \n" matches only an empty value.
  for (const char16_t* line : {u"AIMeasurementType = Thermocouple\n", u"TemperatureUnits = DegreesCelsius\n",
                               u"ThermocoupleKind = K\n", u"CJCSource = BuiltIn\n", u"CJCChannel = \n",
                               u"AIMeasurementType = StrainGage\n", u"StrainUnits = Strain\n",
                               u"StrainGageBridgeType = FullBridgeI\n", u"ExcitationSource = Internal\n",
                               u"ChannelType = AnalogInput\n", u"SampleMode = Finite\n",
                               u"SampleClockActiveEdge = Rising\n", u"SampleTimingType = SampleClock\n"})
    EXPECT_NE(analogText.find(line), std::u16string::npos) << narrow(line) << narrow(analogText);
  for (const char16_t* line :
       {u"ChannelType = CounterInput\n", u"CIMeasurementType = EdgeCount\n",
        u"EdgeCountDirection = ExternallyControlled\n", u"EdgeCountActiveEdge = Falling\n"})
    EXPECT_NE(counterText.find(line), std::u16string::npos) << narrow(line) << narrow(counterText);
  // Every key is a word, and only settings that are quantities hold numbers.
  const std::set<std::string> quantities = {"MajorVersion",
                                            "MinorVersion",
                                            "ColdJunctionTemperature",
                                            "RangeMaximum",
                                            "RangeMinimum",
                                            "StrainGagePoissonRatio",
                                            "StrainGageLeadResistance",
                                            "NominalBridgeResistance",
                                            "InitialBridgeVoltage",
                                            "StrainGageFactor",
                                            "ExcitationValue",
                                            "SamplesPerChannel",
                                            "SampleClockRate",
                                            "EdgeCountInitialValue",
                                            "TaskUnlocked",
                                            "TaskDeletable"};
  // This scan catches settings that the two lists above do not mention: a new enumerated setting
  // that is exported as a number fails here without anyone adding a line for it.
  for (const std::u16string* text : {&analogText, &counterText}) {
    std::istringstream lines(narrow(*text));
    for (std::string line; std::getline(lines, line);) {
      // Lines without " = ", such as section headings and blank lines, hold no setting. The first
      // separator splits the line, so a value may itself contain " = ".
      const std::size_t equals = line.find(" = ");
      if (equals == std::string::npos) continue;
      const std::string key = line.substr(0, equals), value = line.substr(equals + 3);
      // A key with a digit is one of the former kind, such as TimingSetting4865, which stands for
      // a setting that got no word.
      EXPECT_EQ(key.find_first_of("0123456789"), std::string::npos) << line;
      if (!quantities.contains(key)) {
        // Only the first character decides, so "Dev1/ai2" passes and "10143" fails. The cast is
        // needed because std::isdigit is undefined for negative char values.
        EXPECT_TRUE(value.empty() || !std::isdigit(static_cast<unsigned char>(value[0]))) << line;
      }
    }
  }
  // JSON keeps the numbers.
  EXPECT_NE(analogJson.find(u"10073"), std::u16string::npos) << narrow(analogJson);
  // 10073 is the number that the INI text writes as K. Finding the number and no word shows that
  // the wording belongs to the INI format and leaves JSON as it is.
  EXPECT_EQ(analogJson.find(u"Thermocouple"), std::u16string::npos) << narrow(analogJson);

  // Equal texts show that each exported setting was read and written again with the same value; a
  // word that the import did not know would be refused, or the setting would be missing from the
  // second text.
  EXPECT_EQ(reexported(analogText), analogText);
  EXPECT_EQ(reexported(counterText), counterText);

  // As earlier versions wrote it: numbers for the values, the former texts of the bridge types, and the
  // former names of the cold-junction rows and of the sample clock's edge.
  const std::u16string earlier = replaced(
      analogText, {{u"AIMeasurementType = Thermocouple", u"AIMeasurementType = 10303"},
                   {u"TemperatureUnits = DegreesCelsius", u"TemperatureUnits = 10143"},
                   {u"CJCChannel = ", u"LoadedChannelName = "},
                   {u"CJCSource = BuiltIn", u"ChannelExpertKind = 10200"},
                   {u"ThermocoupleKind = K", u"ThermocoupleKind = 10073"},
                   {u"StrainUnits = Strain", u"StrainUnits = 10299"},
                   {u"StrainGageBridgeType = FullBridgeI", u"StrainGageBridgeType = FullBridge10183"},
                   {u"ExcitationSource = Internal", u"ExcitationSource = 10200"},
                   {u"ChannelType = AnalogInput", u"ChannelType = 10100"},
                   {u"SampleMode = Finite", u"SampleMode = 10178"},
                   {u"SampleClockActiveEdge = Rising", u"TimingSetting4865 = 0"},
                   {u"SampleTimingType = SampleClock", u"SampleTimingType = 10388"}});
  // The earlier forms are accepted on reading but not written again: "ChannelExpertKind = 10200"
  // comes back as "CJCSource = BuiltIn", and "TimingSetting4865 = 0" as "SampleClockActiveEdge =
  // Rising".
  EXPECT_EQ(reexported(earlier), analogText);
  const std::u16string earlierCounter =
      replaced(counterText, {{u"EdgeCountDirection = ExternallyControlled", u"EdgeCountDirection = 10076"},
                             {u"EdgeCountActiveEdge = Falling", u"EdgeCountActiveEdge = 10171"}});
  // The same for the counter, where only the values change: 10076 and 10171 come back as
  // ExternallyControlled and Falling under unchanged keys.
  EXPECT_EQ(reexported(earlierCounter), counterText);
  // A bridge type other than the one the task was made with shows that the value really comes from
  // the text. The expected text is the original with that one line changed, so the import must
  // leave the other settings alone.
  EXPECT_EQ(reexported(replaced(analogText, {{u"StrainGageBridgeType = FullBridgeI",
                                              u"StrainGageBridgeType = QuarterBridge10271"}})),
            replaced(analogText,
                     {{u"StrainGageBridgeType = FullBridgeI", u"StrainGageBridgeType = QuarterBridgeI"}}));

  // A source that the device does not take could be kept as its number, but never excite a sensor: the
  // file is refused as a setting that cannot work, and makes no task.
  tTask* unexcited = nullptr;
  // A refusal is expected, so it goes into its own status and the fixture's stays clear.
  tStatus2 loading;
  MAPICreateTaskFromString(
      &unexcited, u"", nQWMS100::tURL::kIni,
      replaced(analogText, {{u"ExcitationSource = Internal", u"ExcitationSource = 12345"}}), nullptr,
      loading);
  // The two refusals in this test differ: 12345 as an excitation source gives -200077, the code
  // for a setting that cannot work, while a thermocouple kind that names no value gives -201054
  // below. The pointer was null before the call and must still be.
  EXPECT_EQ(loading.code, -200077) << where(loading);
  EXPECT_EQ(unexcited, nullptr);

  // A number that names no value of its attribute could be read but never written back: it is refused.
  tTask* imported = nullptr;
  tStatus2 importing;
  MAPICreateTaskFromString(&imported, u"", nQWMS100::tURL::kIni,
                           replaced(analogText, {{u"ThermocoupleKind = K", u"ThermocoupleKind = 102012"}}),
                           nullptr, importing);
  // Nothing but the one line differs from a text that loads, so the code can only come from the
  // number 102012.
  EXPECT_EQ(importing.code, -201054) << where(importing);
  EXPECT_EQ(imported, nullptr);
}

// Sets two analog triggers and an exported start trigger, checks the names under which they are
// written, then loads the same text with the former keys in place of the new ones.
TEST_F(ExportedWords, TriggerSourcesAndExportsAreWrittenUnderTheirNamesAndLoadFromTheirFormerOnes) {
  tTask* task = createAnalog();
  // The sources are given by the bare channel names, and the export qualifies them with the task:
  // "oven" becomes "Worded/oven".
  MAPICfgAnlgEdgeStartTrig(task, u"oven", 0, 0.5, status);
  MAPICfgAnlgWindowRefTrig(task, u"beam", 0, 1.0, -1.0, 10, status);
  constexpr std::int32_t kStartTriggerSignal = 12491;
  MAPIExportHWSignalMostSignals(task, kStartTriggerSignal, u"/Dev1/PFI5", status);
  ASSERT_EQ(status.code, 0) << where(status);
  const std::u16string text = exported(task);
  destroy(task);
  for (const char16_t* line :
       {u"AnalogEdgeStartTriggerSource = Worded/oven\n",
        u"AnalogWindowReferenceTriggerSource = Worded/beam\n", u"StartTriggerExportTerminals = /Dev1/PFI5\n"})
    EXPECT_NE(text.find(line), std::u16string::npos) << narrow(line) << narrow(text);
  // Only the keys are exchanged. Each search text ends with "= ", so the value behind it stays in
  // place. 5016 and 5158 are also among the attribute ids that storeNamesAsText() rewrites in a
  // stored task.
  const std::u16string earlier =
      replaced(text, {{u"AnalogEdgeStartTriggerSource = ", u"TaskChannelSetting5016 = "},
                      {u"AnalogWindowReferenceTriggerSource = ", u"TaskChannelSetting5158 = "},
                      {u"StartTriggerExportTerminals = ", u"ExportTerminals1412 = "}});
  EXPECT_EQ(reexported(earlier), text);
}

/// The settings whose values are quantities, counts, flags or texts, which are numbers in words too.
const std::set<std::string> kQuantities = {"AccelerometerSensitivity",
                                           "AnalogEdgeReferenceTriggerLevel",
                                           "AnalogEdgeStartTriggerLevel",
                                           "AnalogWindowReferenceTriggerFirstLevel",
                                           "AnalogWindowReferenceTriggerSecondLevel",
                                           "AnalogWindowStartTriggerFirstLevel",
                                           "AnalogWindowStartTriggerSecondLevel",
                                           "AngularEncoderInitialAngle",
                                           "AngularEncoderPulsesPerRevolution",
                                           "AngularVelocityPulsesPerRevolution",
                                           "BridgeFirstElectricalValue",
                                           "BridgeFirstPhysicalValue",
                                           "BridgeForwardCoefficients",
                                           "BridgeReverseCoefficients",
                                           "BridgeSecondElectricalValue",
                                           "BridgeSecondPhysicalValue",
                                           "BridgeTableElectricalValues",
                                           "BridgeTablePhysicalValues",
                                           "ChargeAccelerometerSensitivity",
                                           "ColdJunctionTemperature",
                                           "CounterInputMaximum",
                                           "CounterInputMinimum",
                                           "DCAccelerometerSensitivity",
                                           "DigitalPatternReferenceTriggerPattern",
                                           "DigitalPatternStartTriggerPattern",
                                           "EddyCurrentProbeSensitivity",
                                           "EdgeCountInitialValue",
                                           "EncoderZIndexEnabled",
                                           "EncoderZIndexValue",
                                           "ExcitationFrequency",
                                           "ExcitationUsedForScaling",
                                           "ExcitationValue",
                                           "ForceSensorSensitivity",
                                           "FrequencyToVoltageHysteresis",
                                           "FrequencyToVoltageThreshold",
                                           "FunctionGeneratorAmplitude",
                                           "FunctionGeneratorFrequency",
                                           "FunctionGeneratorOffset",
                                           "InitialBridgeVoltage",
                                           "LVDTSensitivity",
                                           "LinearEncoderDistancePerPulse",
                                           "LinearEncoderInitialPosition",
                                           "LinearVelocityDistancePerPulse",
                                           "MajorVersion",
                                           "MicrophoneMaximumSoundPressureLevel",
                                           "MicrophoneSensitivity",
                                           "MinorVersion",
                                           "NominalBridgeResistance",
                                           "OutputMaximum",
                                           "OutputMinimum",
                                           "PretriggerSamples",
                                           "PulseDutyCycle",
                                           "PulseFrequency",
                                           "PulseHighTicks",
                                           "PulseHighTime",
                                           "PulseInitialDelay",
                                           "PulseInitialDelayInTicks",
                                           "PulseInitialDelayTime",
                                           "PulseLowTicks",
                                           "PulseLowTime",
                                           "RTDNominalResistance",
                                           "RVDTSensitivity",
                                           "RangeMaximum",
                                           "RangeMinimum",
                                           "RosetteGage",
                                           "RosetteGageOrientation",
                                           "SampleClockRate",
                                           "SamplesPerChannel",
                                           "ScaleLinearIntercept",
                                           "ScaleLinearSlope",
                                           "ShuntResistorValue",
                                           "StrainGageFactor",
                                           "StrainGageLeadResistance",
                                           "StrainGagePoissonRatio",
                                           "TaskDeletable",
                                           "TaskUnlocked",
                                           "ThermistorCoefficientA",
                                           "ThermistorCoefficientB",
                                           "ThermistorCoefficientC",
                                           "ThermistorReferenceResistance",
                                           "UsesPhysicalChannelObject",
                                           "VelocitySensorSensitivity"};

/// The lines of an INI text that hold an enumerated value as its number: a value of digits under a key
/// that is not a quantity.
std::vector<std::string> numberedValues(const std::u16string& text) {
  // Stricter than the scan in the first test: a minus sign counts as the start of a number, and a
  // value that could not be named is reported too. Returning the lines themselves lets a
  // comparison with an empty list print the offending settings.
  std::vector<std::string> numbered;
  std::istringstream lines(narrow(text));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t equals = line.find(" = ");
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals), value = line.substr(equals + 3);
    // A text may begin with a digit as well, such as the trigger pattern "1X". That is why the
    // pattern keys stand among the quantities although their values are no numbers.
    const bool digits =
        !value.empty() && (std::isdigit(static_cast<unsigned char>(value[0])) || value[0] == '-');
    // The <INVALID> mark is reported under any key, a quantity included, since it never stands for
    // a usable value.
    if ((digits && !kQuantities.contains(key)) || value.find("<INVALID>") != std::string::npos)
      numbered.push_back(line);
  }
  return numbered;
}

// Takes three ways into the INI text: one task for each known channel creation, one for each
// trigger kind, and a store copied to a file. The first two must also load back to an equal text;
// the file is only checked for its words.
TEST_F(ExportedWords, EveryChannelKindTriggerAndStoredScaleIsExportedInWordsAndLoadsBack) {
  configureDataSheets(status);
  ASSERT_EQ(status.code, 0) << where(status);
  for (const tCreation& creation : creations()) {
    SCOPED_TRACE(creation.function);
    const std::string function = creation.function;
    // The task is named after the function that creates its channel, so the text printed by a
    // failed check tells which creation it came from.
    tTask* task = createTask(std::u16string(function.begin(), function.end()));
    tNameList created;
    // A creation without a range is handed 0.0 for both limits, so that all entries can be called
    // in the same way.
    const auto [lo, hi] = creation.range.value_or(std::pair{0.0, 0.0});
    creation.create(task, creation.physical, lo, hi, created, status);
    // ASSERT ends the whole test at the first creation that fails, since there would be nothing
    // sensible to export. The EXPECT checks below let the loop go on to the other creations.
    ASSERT_EQ(status.code, 0) << where(status);
    const std::u16string text = exported(task);
    destroy(task);
    EXPECT_EQ(numberedValues(text), std::vector<std::string>{}) << narrow(text);
    EXPECT_EQ(reexported(text), text);
  }

  // Both constants are 1, yet the export must write Falling for an edge or slope and LeavingWindow
  // for a window condition, so the rows also show that the attribute chooses the word.
  constexpr std::int32_t kFalling = 1, kLeaving = 1;
  constexpr std::uint32_t kPretrigger = 10;
  // Each row holds a trigger's configuration and the one line that is peculiar to it. A new
  // trigger kind needs only a row here, and its other settings are covered by the scan for
  // numbered values.
  const struct {
    const char* what;
    std::function<void(tTask*, tStatus2&)> configure;
    const char16_t* line;
  } triggers[] = {
      {"digital edge", [](tTask* t, tStatus2& s) { MAPICfgDigEdgeStartTrig(t, u"/Dev1/PFI0", kFalling, s); },
       u"StartTriggerKind = DigitalEdge\n"},
      {"analog edge",
       [](tTask* t, tStatus2& s) { MAPICfgAnlgEdgeStartTrig(t, u"Dev1/ai0", kFalling, 1.0, s); },
       u"AnalogEdgeStartTriggerSlope = Falling\n"},
      {"analog window",
       [](tTask* t, tStatus2& s) { MAPICfgAnlgWindowStartTrig(t, u"Dev1/ai0", kLeaving, 1.0, 2.0, s); },
       u"AnalogWindowStartTriggerCondition = LeavingWindow\n"},
      {"digital edge reference",
       [](tTask* t, tStatus2& s) { MAPICfgDigEdgeRefTrig(t, u"/Dev1/PFI0", kFalling, kPretrigger, s); },
       u"DigitalEdgeReferenceTriggerEdge = Falling\n"},
      {"analog edge reference",
       [](tTask* t, tStatus2& s) { MAPICfgAnlgEdgeRefTrig(t, u"Dev1/ai0", kFalling, 1.0, kPretrigger, s); },
       u"ReferenceTriggerKind = AnalogEdge\n"},
      {"analog window reference",
       [](tTask* t, tStatus2& s) {
         MAPICfgAnlgWindowRefTrig(t, u"Dev1/ai0", kLeaving, 1.0, 2.0, kPretrigger, s);
       },
       u"AnalogWindowReferenceTriggerCondition = LeavingWindow\n"},
  };
  // An analog trigger names the channel that it watches; the name loads back as the task's own channel.
  for (const auto& [what, configure, line] : triggers) {
    SCOPED_TRACE(what);
    const std::string name = std::string("Triggered by ") + what;
    tTask* task = createTask(std::u16string(name.begin(), name.end()));
    // The channel comes before the trigger because the analog rows name Dev1/ai0, which is this
    // channel, as their source.
    addVoltageChannels(task, u"Dev1/ai0", status);
    clock(task, 1000.0, 100, status);
    configure(task, status);
    ASSERT_EQ(status.code, 0) << where(status);
    const std::u16string text = exported(task);
    destroy(task);
    EXPECT_NE(text.find(line), std::u16string::npos) << narrow(text);
    EXPECT_EQ(numberedValues(text), std::vector<std::string>{}) << narrow(text);
    // The source is compared along with the rest, so a source that came back under another name
    // would fail here.
    EXPECT_EQ(reexported(text), text);
  }

  // A task, a global channel and a custom scale of the store, copied into one file.
  tTask* task = createTask(u"Stored");
  addVoltageChannels(task, u"Dev1/ai0", status);
  tCaseInsensitiveWString made, saveAs;
  // 10348 is exported as Volts, which the check of ScalePreScaledUnits below relies on. The scale
  // must exist before MAPISaveScale can store it under its name.
  MAPICreateLinScale(u"doubled", 2.0, 1.0, 10348, u"furlongs", made, status);
  MAPISaveScale(u"doubled", saveAs, u"", 1, 1, 1, status);
  // The global channel is made from the task's own channel, so it has to be saved while the task
  // still lives.
  MAPISaveChannel(task, u"Dev1/ai0", u"global", u"", 1, 1, 1, 1, status);
  MAPISaveTask(task, u"", u"", 1, 1, 1, 1, status);
  // With the task gone, what the export writes can only come from the store, and the export call
  // takes no task handle either.
  destroy(task);
  // QWKVRF_HOME must be set while the tests run, since a path cannot be built from the null
  // pointer that getenv returns otherwise.
  const std::filesystem::path path = std::filesystem::path(std::getenv("QWKVRF_HOME")) / "store.ini";
  exportTasksChannelsScalesToFile(u"", tCaseInsensitiveWString(path.u16string()), nQWMS100::tURL::kIni,
                                  kCopyReplaces, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The file is read in binary so that the bytes are compared as they were written. Each byte is
  // then widened to one UTF-16 unit, which numberedValues() narrows again to the same byte.
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const std::u16string stored(bytes.begin(), bytes.end());
  EXPECT_NE(stored.find(u"ScalePreScaledUnits = Volts"), std::u16string::npos) << bytes;
  // One scan covers the task, the global channel and the scale, because all three are in the same
  // file.
  EXPECT_EQ(numberedValues(stored), std::vector<std::string>{}) << bytes;
}

// Covers settings whose keys stayed the same and whose values changed from numbers to words: 12599
// is Pt3851, 3 is ThreeWire, 10150 is DigitalEdge and an edge of 1 is Falling.
TEST_F(ExportedWords, FilesThatHeldNumbersForTheNewlyNamedValuesStillLoad) {
  tTask* task = createTask(u"Earlier");
  tNameList created;
  MAPICreateAIRTDChan(task, u"Dev1/ai0", u"", 0.0, 100.0, 10143, 12599, 3, 10200, 0.001, 100.0, created,
                      status);
  clock(task, 1000.0, 100, status);
  MAPICfgDigEdgeRefTrig(task, u"/Dev1/PFI0", 1, 10, status);
  const std::u16string text = exported(task);
  destroy(task);
  const std::u16string earlier = replaced(
      text, {{u"RTDKind = Pt3851", u"RTDKind = 12599"},
             {u"ResistanceConfiguration = ThreeWire", u"ResistanceConfiguration = 3"},
             {u"ReferenceTriggerKind = DigitalEdge", u"ReferenceTriggerKind = 10150"},
             {u"DigitalEdgeReferenceTriggerEdge = Falling", u"DigitalEdgeReferenceTriggerEdge = 1"}});
  // The numbers must load as the same values and be written as words again, so the result is the
  // text from before the edits.
  EXPECT_EQ(reexported(earlier), text);
}

// Each condition is set on a start and on a reference trigger at once. Both must write the word
// under their own key, load back, and load from the bare number 0 or 1.
TEST_F(ExportedWords, APatternTriggerNamesItsConditionInWordsAndLoadsFromItsNumber) {
  const struct {
    std::int32_t condition;
    const char* word;
  } conditions[] = {{0, "PatternMatches"}, {1, "PatternDoesNotMatch"}};
  for (const auto& [condition, word] : conditions) {
    SCOPED_TRACE(word);
    tTask* task = createTask(u"Patterned");
    tNameList created;
    MAPICreateDIPortChan(task, u"Dev1/port1", u"", created, status);
    clock(task, 1000.0, 100, status);
    // The pattern has one character for each line in the list: "1X" goes with line0 and line1, and
    // "0" below goes with line2. All of them are lines of port1, which the channel above covers.
    MAPICfgDigPatternStartTrig(task, {u"Dev1/port1/line0", u"Dev1/port1/line1"}, u"1X", condition, status);
    MAPICfgDigPatternRefTrig(task, {u"Dev1/port1/line2"}, u"0", condition, 10, status);
    ASSERT_EQ(status.code, 0) << where(status);
    const std::u16string text = exported(task);
    destroy(task);
    for (const std::string setting :
         {"DigitalPatternStartTriggerCondition", "DigitalPatternReferenceTriggerCondition"}) {
      // For condition 1 this builds "DigitalPatternStartTriggerCondition = PatternDoesNotMatch"
      // and a newline; the newline makes the match cover the whole value.
      const std::string line = setting + " = " + word + "\n";
      EXPECT_NE(text.find(std::u16string(line.begin(), line.end())), std::u16string::npos)
          << line << narrow(text);
    }
    EXPECT_EQ(numberedValues(text), std::vector<std::string>{}) << narrow(text);
    EXPECT_EQ(reexported(text), text);
    const std::string number = std::to_string(condition);
    // The word is ASCII, so widening it char by char is exact; the length leaves out the
    // terminating null.
    const std::u16string wordText(word, word + std::char_traits<char>::length(word));
    // For condition 0 the edit turns "= PatternMatches" into "= 0" under both keys. The two edits
    // have different keys, so the rule that only the first occurrence is replaced does not matter
    // here.
    const std::u16string earlier = replaced(
        text,
        {{u"DigitalPatternStartTriggerCondition = " + wordText,
          u"DigitalPatternStartTriggerCondition = " + std::u16string(number.begin(), number.end())},
         {u"DigitalPatternReferenceTriggerCondition = " + wordText,
          u"DigitalPatternReferenceTriggerCondition = " + std::u16string(number.begin(), number.end())}});
    EXPECT_EQ(reexported(earlier), text);
  }
}

TEST_F(ExportedWords, ATextInAFormatThatNoTextTakesIsRefusedNamingTheFormatArgument) {
  tTask* task = createCounter();
  // A text that is not empty beforehand shows that a refused call leaves the caller's string
  // untouched instead of clearing it.
  std::u16string text = u"kept";
  tStatus2 refused;
  MAPISaveTaskToString(nQWMS100::tURL(), task, u"", nQWMS100::tURL::kTabDelimited, text, refused);
  destroy(task);
  EXPECT_EQ(refused.code, -229751);
  EXPECT_EQ(text, u"kept");
  const std::string report = nTest::englishReport(refused);
  // The format constants belong to tURL, but the client passed a format and no URL of its own
  // making, so the report has to speak of the argument "format".
  EXPECT_EQ(report.find("URL"), std::string::npos) << report;
  // The newlines on both sides demand a line of its own, so that "Requested value: 1" does not
  // match a longer number that begins with 1.
  for (const char* item : {"\nArgument: format\n", "\nRequested value: 1\n"})
    EXPECT_NE(report.find(item), std::string::npos) << item << report;
}

/// The Python block of docs/file-formats.md, reading `file` in place of the file that it names.
std::string documentedPythonReading(const std::string& file) {
  // QW_FILE_FORMATS gives the path of the document. If it cannot be opened the text is empty, no
  // block is found, and the function returns the empty string that its caller checks for.
  std::ifstream in(QW_FILE_FORMATS);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t open = text.find("```python\n");
  // 10 is the length of the opening fence with its newline, so the search for the closing fence
  // starts behind it. If no opening fence was found the sum wraps to a small position, which does
  // no harm because the next line tests both results.
  const std::size_t close = text.find("```", open + 10);
  if (open == std::string::npos || close == std::string::npos) return {};
  std::string block = text.substr(open + 10, close - open - 10);
  const std::size_t named = block.find("\"tasks.ini\"");
  if (named == std::string::npos) return {};
  // 11 is the length of "tasks.ini" with its two quotation marks. The path goes into the Python
  // literal unescaped, so it must hold no quotation mark and no backslash.
  return block.replace(named, 11, "\"" + file + "\"");
}

// Runs the documented example itself, so a change to the document or to the export that breaks it
// shows up here. The percent sign matters because Python's configparser gives it a meaning of its
// own under its default interpolation.
TEST_F(ExportedWords, ThePythonOfTheFileFormatsReadsAnExportWhoseValuesHoldAPercentSign) {
  tCaseInsensitiveWString made, saveAs;
  MAPICreateLinScale(u"Percent", 100.0, 0.0, 10348, u"%", made, status);
  MAPISaveScale(u"Percent", saveAs, u"", 1, 1, 1, status);
  const std::filesystem::path path = std::filesystem::path(std::getenv("QWKVRF_HOME")) / "percent.ini";
  exportTasksChannelsScalesToFile(u"", tCaseInsensitiveWString(path.u16string()), nQWMS100::tURL::kIni,
                                  kCopyReplaces, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const std::string script = documentedPythonReading(path.string());
  // An empty script means that the document has no Python block, or that the block no longer names
  // "tasks.ini"; running it would tell nothing about the export.
  ASSERT_NE(script, "");
  const std::filesystem::path scriptPath = path.parent_path() / "reading.py";
  // The temporary stream is destroyed at the end of the statement, which writes and closes the
  // file before the interpreter opens it.
  std::ofstream(scriptPath) << script;
  // Error output joins the same pipe, so a Python traceback appears in the message of a failed
  // check. The single quotes let the path hold spaces, though not a single quote.
  const std::string command = std::string(QW_PYTHON) + " '" + scriptPath.string() + "' 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string printed;
  char buffer[4096];
  // The output is read to its end before pclose, so the script cannot block on a full pipe or lose
  // its reader while it still prints.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.append(buffer, got);
  // pclose returns the wait status, which is 0 only when the command ended normally with exit code
  // 0.
  EXPECT_EQ(::pclose(pipe), 0) << printed;
  EXPECT_NE(printed.find("\nMovraScale Percent: ScaleScaledUnits = %\n"), std::string::npos) << printed;
}

/// Big-endian bytes of a number, as the store's attribute records hold them.
void appendBigEndian(std::vector<unsigned char>& bytes, std::uint64_t value, int width) {
  // The highest byte goes first: 5 in two bytes gives shifts 8 and 0, hence 00 05. Bits above the
  // width are dropped, and the width must not exceed 8, or the shift would leave the 64 bits.
  for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
    bytes.push_back(static_cast<unsigned char>(value >> shift));
}

/// A text record, as the file import of earlier versions wrote a trigger source into a task's timing.
std::vector<unsigned char> textRecord(std::int32_t id, const std::u16string& text) {
  // A record is a tag of two bytes, a length of four, the attribute id of four and then the value.
  // For a text the tag is 5 and the value is a count of UTF-16 units followed by the units.
  std::vector<unsigned char> record;
  appendBigEndian(record, 5, 2);
  // The length counts what follows it: four bytes of id, four of count and two for each unit.
  // "Dev1/ai0" has 8 units, so the length is 24 and the whole record takes 30 bytes.
  appendBigEndian(record, 8 + 2 * text.size(), 4);
  appendBigEndian(record, static_cast<std::uint32_t>(id), 4);
  appendBigEndian(record, text.size(), 4);
  for (char16_t unit : text) appendBigEndian(record, unit, 2);
  return record;
}

// at() throws for a position past the end, so a block without its end mark stops the walk with an
// exception instead of reading foreign memory.
std::uint64_t bigEndianAt(const std::vector<unsigned char>& bytes, std::size_t at, int width) {
  std::uint64_t value = 0;
  for (int i = 0; i < width; ++i) value = value << 8 | bytes.at(at + i);
  return value;
}

/// The block with every record of the tag whose attribute is one of `ids`, an index into `names`, made a
/// text record of that name, and the `added` text records before its end.
std::vector<unsigned char> withTextRecords(
    const std::vector<unsigned char>& block, std::uint64_t tag, const std::set<std::uint64_t>& ids,
    const nQWMS100::tNameList& names, const std::vector<std::pair<std::int32_t, std::u16string>>& added) {
  // The result is built as a new block because a text record is longer or shorter than the index
  // record it replaces, which moves everything behind it.
  std::vector<unsigned char> rewritten;
  std::size_t at = 0;
  // The tag 0xFFFF ends a block. It must be present, since nothing else stops this loop.
  while (bigEndianAt(block, at, 2) != 0xFFFF) {
    const std::uint64_t kind = bigEndianAt(block, at, 2), length = bigEndianAt(block, at + 2, 4);
    // Records of tag 16 are given id 0, which is in neither set of ids passed here, and are copied
    // as they stand.
    const std::uint64_t id = kind == 16 ? 0 : bigEndianAt(block, at + 6, 4);
    std::vector<unsigned char> record(block.begin() + at, block.begin() + at + 6 + length);
    // The value starts 10 bytes into the record, after tag, length and id. Here it is a four-byte
    // index into the names, and the record becomes the text found there; names.at() is handed the
    // stored index directly.
    if (kind == tag && ids.contains(id))
      record = textRecord(static_cast<std::int32_t>(id), names.at(bigEndianAt(block, at + 10, 4)).str());
    rewritten.insert(rewritten.end(), record.begin(), record.end());
    // The step uses the length of the record that was read, not of the one written in its place.
    at += 6 + length;
  }
  // Added records go behind the existing ones and before the end mark, since a reader stops at
  // that mark.
  for (const auto& [id, text] : added) {
    const std::vector<unsigned char> record = textRecord(id, text);
    rewritten.insert(rewritten.end(), record.begin(), record.end());
  }
  // The loop stops in front of the end mark without copying it, so it is written anew here.
  rewritten.insert(rewritten.end(), {0xFF, 0xFF});
  return rewritten;
}

/// Rewrites the stored task as earlier versions stored an imported one: every trigger source that names a
/// channel, and every channel's custom scale, as a text record instead of an index into the names of the
/// task, and `added` text records before the end of the timing block.
void storeNamesAsText(const tCaseInsensitiveWString& name,
                      const std::vector<std::pair<std::int32_t, std::u16string>>& added) {
  // The function returns void because the ASSERT macros need that. A failed ASSERT leaves only
  // this function, and the caller goes on to load the task.
  tStatus2 status;
  // Session and writer last until the function ends, so both are gone when the caller loads the
  // task again.
  nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), status);
  nQWMS100::tStorageSessionSpecWriterWithLock writer(session.get(), status);
  nQWMS100::tChannelTaskSpecification task(status);
  ASSERT_EQ(writer.getTaskSpecification(name, task, status), 1u);
  // This is a reference into the specification: assigning to it changes the block there, but the
  // store learns of it only through setTaskSpecification() and save().
  std::vector<unsigned char>& timing = task.getTimingAttributeDataBlockRef(status);
  const std::vector<unsigned char> before = timing;
  // Under tag 12 these ids hold indexes into the task's table of channel names, so that table
  // resolves them. Records of the same ids under other tags are left alone.
  timing = withTextRecords(timing, 12, {5016, 5120, 5156, 5158, 12577, 12582},
                           task.getChannelNameTableRef(status), added);
  bool changed = timing != before;
  writer.setTaskSpecification(task, status);
  nQWMS100::tNameList channels;
  writer.appendLocalChannelNames(name, channels, status);
  for (const tCaseInsensitiveWString& local : channels) {
    // Named with the task, or by its own part.
    const std::u16string full = local.str(), prefix = name.str() + u"/";
    // "Earlier analog edge/Dev1/ai0" gives "Dev1/ai0", as the prefix includes the slash; a name
    // without the prefix is used as it is.
    const std::u16string part = full.starts_with(prefix) ? full.substr(prefix.size()) : full;
    nQWMS100::tChannelSpecification channel(status);
    ASSERT_EQ(writer.getChannelSpecification(name, tCaseInsensitiveWString(part), channel, status), 1u)
        << narrow(full);
    std::vector<unsigned char>& block = channel.getChannelAttributeDataBlockRef(status);
    const std::vector<unsigned char> kept = block;
    // A channel's custom scale is kept under tag 13 and id 6112, and its index points into the
    // table of scale names that belongs to the task, not to the channel.
    block = withTextRecords(block, 13, {6112}, task.getScaleNameTableRef(status), {});
    changed |= block != kept;
    writer.setChannelSpecification(channel, status);
  }
  // If no block changed, the store would still hold its present form and the test that follows
  // would pass without testing anything. One changed block, in the task or in a channel, is
  // enough.
  ASSERT_TRUE(changed);
  writer.save(status);
  ASSERT_EQ(status.code, 0) << where(status);
}

// Each row saves a task, exports what loads from the store, rewrites the stored form with
// storeNamesAsText(), and loads and exports again. Only the stored form differs between the two
// loads, so any difference in the texts comes from reading it.
TEST_F(ExportedWords, AStoreThatHoldsTriggerSourcesAndScaleNamesAsTextStillLoads) {
  constexpr std::int32_t kFalling = 1, kLeaving = 1;
  constexpr std::uint32_t kPretrigger = 10;
  const struct {
    const char* what;
    std::function<void(tTask*, tStatus2&)> configure;
    std::vector<std::pair<std::int32_t, std::u16string>> added;
  } triggers[] = {
      {"analog edge",
       [](tTask* t, tStatus2& s) { MAPICfgAnlgEdgeStartTrig(t, u"Dev1/ai0", kFalling, 1.0, s); }},
      {"analog window",
       [](tTask* t, tStatus2& s) { MAPICfgAnlgWindowStartTrig(t, u"Dev1/ai0", kLeaving, 1.0, 2.0, s); }},
      {"analog edge reference",
       [](tTask* t, tStatus2& s) { MAPICfgAnlgEdgeRefTrig(t, u"Dev1/ai0", kFalling, 1.0, kPretrigger, s); }},
      {"analog window reference",
       [](tTask* t, tStatus2& s) {
         MAPICfgAnlgWindowRefTrig(t, u"Dev1/ai0", kLeaving, 1.0, 2.0, kPretrigger, s);
       }},
      // The device offers no multi-edge trigger, but its task keeps the sources that a store holds.
      {"multi-edge sources", [](tTask*, tStatus2&) {}, {{12577, u"Dev1/ai0"}, {12582, u"Dev1/ai0"}}},
      {"a custom scale", [](tTask*, tStatus2&) {}},
  };
  tCaseInsensitiveWString made, saveAs;
  // The scale is stored before the loop because the last row's channel refers to it by name.
  MAPICreateLinScale(u"doubled", 2.0, 1.0, 10348, u"furlongs", made, status);
  MAPISaveScale(u"doubled", saveAs, u"", 1, 1, 1, status);
  for (const auto& [what, configure, added] : triggers) {
    SCOPED_TRACE(what);
    const std::string narrowName = std::string("Earlier ") + what;
    const std::u16string name(narrowName.begin(), narrowName.end());
    tTask* task = createTask(name);
    // The comparison goes through std::string to compare characters and not pointers. Only that
    // row gives its channel the scale, which yields the scale record that the rewriting needs to
    // find.
    addVoltageChannels(task, u"Dev1/ai0", status, std::string(what) == "a custom scale" ? u"doubled" : u"");
    clock(task, 1000.0, 100, status);
    configure(task, status);
    MAPISaveTask(task, u"", u"", 1, 1, 1, 1, status);
    destroy(task);
    ASSERT_EQ(status.code, 0) << where(status);
    // The text to compare with is taken from a loaded task rather than from the one just created,
    // so saving and loading act on both sides of the comparison.
    MAPILoadTask(&task, name, status);
    ASSERT_EQ(status.code, 0) << where(status);
    const std::u16string text = exported(task);
    destroy(task);

    // The stored task is rewritten while no task of that name is open, and the next load has to
    // read the new form.
    storeNamesAsText(name, added);
    MAPILoadTask(&task, name, status);
    ASSERT_EQ(status.code, 0) << where(status);
    const std::u16string loaded = exported(task);
    destroy(task);
    // The row with added records cannot equal its earlier text, since it gains two settings; it is
    // checked for those two lines instead.
    if (added.empty()) {
      EXPECT_EQ(loaded, text);
      continue;
    }
    for (const char16_t* line : {u"AnalogMultiEdgeStartTriggerSources = Dev1/ai0\n",
                                 u"AnalogMultiEdgeReferenceTriggerSources = Dev1/ai0\n"})
      EXPECT_NE(loaded.find(line), std::u16string::npos) << narrow(loaded);
  }
}

// Saves an output task with a buffer size, replaces the stored 64-bit record by a 32-bit one, and
// checks that the loaded task still reports 5000.
TEST_F(ExportedWords, AStoreThatHoldsAnOutputBufferSizeIn32BitsStillLoadsIt) {
  // The buffer size was an unsigned 32-bit setting when earlier versions imported files into the store.
  constexpr std::uint64_t kBufferSize = 5000;
  tTask* task = createTask(u"Earlier output");
  tNameList created;
  MAPICreateAOVoltageChan(task, u"Dev1/ao0", u"", -1, -2.0, 2.0, 10348, u"", created, status);
  clock(task, 1000.0, 100, status);
  MAPIOutputBufferConfig(task, kBufferSize, u"", status);
  MAPISaveTask(task, u"", u"", 1, 1, 1, 1, status);
  destroy(task);
  ASSERT_EQ(status.code, 0) << where(status);
  {
    // The inner scope ends the writer and the session before the task is loaded below.
    nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), status);
    nQWMS100::tStorageSessionSpecWriterWithLock writer(session.get(), status);
    nQWMS100::tChannelTaskSpecification stored(status);
    ASSERT_EQ(writer.getTaskSpecification(u"Earlier output", stored, status), 1u);
    bool narrowed = false;
    // Both blocks are searched, so the test does not depend on which of them holds the buffer
    // size; the narrowed flag shows that one did.
    for (std::vector<unsigned char>* block :
         {&stored.getDeviceAttributeDataBlockRef(status), &stored.getTimingAttributeDataBlockRef(status)}) {
      std::vector<unsigned char> rewritten;
      for (std::size_t at = 0; bigEndianAt(*block, at, 2) != 0xFFFF;) {
        const std::uint64_t tag = bigEndianAt(*block, at, 2), length = bigEndianAt(*block, at + 2, 4);
        std::vector<unsigned char> record(block->begin() + at, block->begin() + at + 6 + length);
        // Tag 3 carries a value of eight bytes and tag 1 one of four. The new record is 1, length
        // 8 (four bytes of id and four of value), 6253 and the value, 14 bytes in all; 5000 is
        // written as 00 00 13 88.
        if (tag == 3 && bigEndianAt(*block, at + 6, 4) == 6253) {
          record.clear();
          for (const auto& [value, width] : std::initializer_list<std::pair<std::uint64_t, int>>{
                   {1, 2}, {8, 4}, {6253, 4}, {bigEndianAt(*block, at + 10, 8), 4}})
            appendBigEndian(record, value, width);
          narrowed = true;
        }
        rewritten.insert(rewritten.end(), record.begin(), record.end());
        // As in withTextRecords(), the step follows the old record's length, here four bytes more
        // than the new one's.
        at += 6 + length;
      }
      rewritten.insert(rewritten.end(), {0xFF, 0xFF});
      *block = rewritten;
    }
    // Without a narrowed record the load below would only read back what was saved in the present
    // form.
    ASSERT_TRUE(narrowed);
    writer.setTaskSpecification(stored, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  MAPILoadTask(&task, u"Earlier output", status);
  ASSERT_EQ(status.code, 0) << where(status);
  std::uint64_t size = 0;
  // The size starts at 0, so a read that sets nothing cannot pass for 5000.
  get186D(task, size, status);
  EXPECT_EQ(size, kBufferSize);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(task);
}

// Refuses two logging configurations and then accepts a third on the same task, which shows that a
// refusal leaves the task able to be exported and configured.
TEST_F(ExportedWords, AnUnknownLoggingOperationOrModeIsRefusedWhenSet) {
  tTask* task = createAnalog();
  // Each row pairs one known value with one unknown one, so the report can be checked for naming
  // the attribute that is at fault and not merely the call.
  const struct {
    std::int32_t mode, operation;
    const char16_t* attribute;
  } unknown[] = {
      {kLoggingModeLog, 15859, u"Attribute: LoggingFileOperation\n"},
      {12345, kLoggingOperationCreateOrReplace, u"Attribute: LoggingMode\n"},
  };
  for (const auto& [mode, operation, attribute] : unknown) {
    tStatus2 refused;
    MAPIConfigureLogging(task, tCaseInsensitiveWString(u"log.h5"), mode, tCaseInsensitiveWString(), operation,
                         refused);
    EXPECT_EQ(refused.code, -200077) << narrow(attribute);
    std::u16string report;
    nQWMERC100::tErrorReporter("nQWCESR100::tCEnglishStringPack").createErrorReport(refused, nullptr, report);
    EXPECT_NE(report.find(attribute), std::u16string::npos) << narrow(report);
    // A refused value must not remain in the task: once stored, it would be exported under a mark
    // for values without a name.
    EXPECT_EQ(exported(task).find(u"<INVALID>"), std::u16string::npos);
  }
  tStatus2 accepted;
  MAPIConfigureLogging(task, tCaseInsensitiveWString(u"log.h5"), kLoggingModeLog, tCaseInsensitiveWString(),
                       kLoggingOperationCreateOrReplace, accepted);
  EXPECT_EQ(accepted.code, 0) << where(accepted);
  // The word in the export shows that the accepted call really set the operation, beyond returning
  // a status of 0.
  EXPECT_NE(exported(task).find(u"LoggingFileOperation = CreateOrReplace\n"), std::u16string::npos);
  destroy(task);
}

}  // namespace
}  // namespace mapiroads
