// Every function that the measurement and the configuration interfaces export, called with hostile
// arguments of each of its kinds. The functions are read from the declarations that the package installs,
// so that an exported function without a row fails the sweep, and a new one needs its row.

#include "exportedSurface.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "mapiswitches/switchFixture.h"
#include "qwdpai/configurationSessions.h"
#include "qwdpai/objects/storedObjects.h"
#include "qwkvra/storageClasses.h"
#include "qwmsai/calibration/calibrationSessions.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/routing/immediateRouting.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "refusals.h"
#include "support/reportItems.h"
#include "support/simulatedDevice.h"

namespace mapiroads::surface {
namespace {

namespace fs = std::filesystem;
using namespace nQWMSAI100;

constexpr std::int32_t kUnknownTask = -200088, kNoSuchDevice = -200220, kNoSuchTerminal = -89129,
                       kNoSuchChannel = -200170;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::string narrow(std::u16string_view text) { return {text.begin(), text.end()}; }

/// One exported function as its header declares it.
struct tDeclared {
  std::string name;
  std::string header;
};

/// The functions that the headers of one interface declare at the top of its namespace. The headers are
/// formatted, so a declaration at namespace scope begins in the first column; braces are counted so that
/// nothing inside a class or a function body counts. `prefix` keeps only the names that begin with it.
std::vector<tDeclared> declaredFunctions(const fs::path& folder, const std::string& ns,
                                         const std::string& prefix) {
  static const std::regex opening(R"(^namespace (\S+) \{)"),
      notAFunction(
          R"(^(class|struct|namespace|using|template|enum|typedef|inline constexpr|constexpr|extern|union)\b)"),
      name(R"(([A-Za-z_]\w*)\()");
  std::vector<tDeclared> found;
  std::vector<fs::path> headers;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".h") headers.push_back(entry.path());
  std::sort(headers.begin(), headers.end());
  for (const fs::path& header : headers) {
    std::ifstream in(header);
    std::vector<std::pair<std::string, int>> namespaces;  // with the depth of braces inside them
    int depth = 0;
    for (std::string line; std::getline(in, line);) {
      line = line.substr(0, line.find("//"));
      std::smatch match;
      const bool atTop = !namespaces.empty() && depth == namespaces.back().second;
      if (std::regex_search(line, match, opening)) {
        namespaces.emplace_back(match[1], depth + 1);
      } else if (atTop && namespaces.size() == 1 && namespaces.front().first == ns && !line.empty() &&
                 std::isalpha(static_cast<unsigned char>(line[0])) &&
                 !std::regex_search(line, notAFunction) && std::regex_search(line, match, name)) {
        const std::string function = match[1];
        if (function.rfind(prefix, 0) == 0)
          found.push_back({function, fs::relative(header, folder.parent_path()).string()});
      }
      depth += static_cast<int>(std::count(line.begin(), line.end(), '{') -
                                std::count(line.begin(), line.end(), '}'));
      while (!namespaces.empty() && depth < namespaces.back().second) namespaces.pop_back();
    }
  }
  return found;
}

/// The measurement interface's entry points and the configuration interface's functions.
std::vector<tDeclared> exportedFunctions() {
  const fs::path installed = QW_INSTALLED_HEADERS;
  std::vector<tDeclared> all = declaredFunctions(installed / "qwmsai", "nQWMSAI100", "MAPI");
  for (tDeclared& declared : declaredFunctions(installed / "qwdpai", "nQWDPAI100", ""))
    all.push_back(std::move(declared));
  return all;
}

bool holds(const std::string& report, const std::string& item) {
  return report.find(item) != std::string::npos;
}

/// The task as the client reads it back: its configuration text.
std::string snapshot(tTask* task) {
  if (!task) return {};
  std::u16string text;
  tStatus2 saving;
  MAPISaveTaskToString(nQWMS100::tURL(), task, u"", nQWMS100::tURL::kIni, text, saving);
  return saving.code < 0 ? "unreadable: " + std::to_string(saving.code) : narrow(text);
}

}  // namespace

std::u16string hostileText(tTextKind kind) {
  switch (kind) {
    case kEmptyText:
      return u"";
    case kAbsentDevice:
      return u"Dev9/ai0";
    case kAbsentTerminal:
      return u"/Dev9/PFI1";
    case kAbsentChannel:
      return u"Dev1/nosuch7";
    case kNoLeadingSlash:
      return u"Dev1/PFI0";
    case kOtherChannel:
      return u"Dev2/ai0";
    case kOtherTerminal:
      return u"/Dev2/PFI0";
    case kEmptyEntry:
      return u"a;;b";
    case kLongList: {
      std::u16string list;
      list.reserve(100000 * 9);
      for (int i = 0; i < 100000; ++i) list += i ? u",Dev1/ai0" : u"Dev1/ai0";
      return list;
    }
    default:
      return u"";
  }
}

std::vector<tProbe> taskHandles(const tTaskCall& call) {
  return {
      {"a null task", [call](tScene&, tStatus2& s) { call(nullptr, s); }, tAnswer::kRefused, kUnknownTask},
      {"a pointer that is no task", [call](tScene& scene, tStatus2& s) { call(scene.stranger, s); },
       tAnswer::kRefused, kUnknownTask},
      {"a destroyed task", [call](tScene& scene, tStatus2& s) { call(scene.destroyed, s); },
       tAnswer::kRefused, kUnknownTask},
  };
}

std::vector<tProbe> texts(const std::string& argument, unsigned kinds, const tTextCall& call,
                          unsigned accepted) {
  std::vector<tProbe> probes;
  for (unsigned bit = 1; bit < kEveryText; bit <<= 1) {
    if (!(kinds & bit)) continue;
    const auto kind = static_cast<tTextKind>(bit);
    const std::u16string text = hostileText(kind);
    tProbe probe;
    probe.what = argument + " " + (kind == kLongList ? "of 100000 entries" : "\"" + narrow(text) + "\"");
    probe.call = [call, text](tScene& scene, tStatus2& s) { call(scene, tCaseInsensitiveWString(text), s); };
    probe.answer = (accepted & bit) ? tAnswer::kAccepted : tAnswer::kRefused;
    // A refusal names what it refuses; a long list only by its beginning.
    // A device that is not there, or not the task's, is named as the name looked up.
    probe.value = kind == kLongList                                  ? "Dev1/ai0,Dev1/ai0"
                  : kind == kAbsentDevice || kind == kAbsentTerminal ? "Dev9"
                  : kind == kOtherChannel || kind == kOtherTerminal  ? "Dev2"
                                                                     : narrow(text);
    probe.setsAValue = true;
    probes.push_back(std::move(probe));
  }
  return probes;
}

std::vector<tProbe> numbers(const std::string& argument, unsigned kinds, const tNumberCall& call) {
  std::vector<std::pair<const char*, double>> values;
  if (kinds & kNonFinite)
    values.insert(values.end(), {{"NaN", kNaN}, {"+Inf", kInfinity}, {"-Inf", -kInfinity}});
  if (kinds & kNegative) values.push_back({"-1", -1.0});
  if (kinds & kZero) values.push_back({"0", 0.0});
  if (kinds & kBeyond) values.push_back({"1e15", 1e15});
  std::vector<tProbe> probes;
  for (const auto& [text, value] : values) {
    tProbe probe{argument + " " + text,
                 [call, value = value](tScene& scene, tStatus2& s) { call(scene, value, s); }};
    probe.setsAValue = true;
    probe.setsANumber = true;
    probes.push_back(std::move(probe));
  }
  return probes;
}

tProbe unnamed(const std::string& argument, const tEnumCall& call) {
  tProbe probe{argument + " 123456", [call](tScene& scene, tStatus2& s) { call(scene, 123456, s); },
               tAnswer::kRefused, std::nullopt, "123456"};
  probe.setsAValue = true;
  return probe;
}

tProbe fixed(const std::string& what, tAnswer answer, std::optional<std::int32_t> code,
             std::function<void(tScene&, tStatus2&)> call, std::vector<std::string> items) {
  tProbe probe{what, std::move(call), answer, code};
  probe.items = std::move(items);
  return probe;
}

std::vector<tProbe> preparing(std::function<void(tScene&)> prepare, std::vector<tProbe> probes) {
  for (tProbe& probe : probes) probe.prepare = prepare;
  return probes;
}

void replaceTask(tScene& scene, const std::string& kind) {
  tStatus2 making;
  MAPIDestroyTask(scene.task, nullptr, making);
  scene.task = nullptr;
  tCaseInsensitiveWString name(u"Sweep");
  MAPICreateTask(&scene.task, name, u"", u"", nullptr, making);
  tNameList created;
  if (kind == "di") MAPICreateDILineChan(scene.task, u"Dev1/port1/line0:7", u"", created, making);
  if (kind == "do") MAPICreateDOLineChan(scene.task, u"Dev1/port0/line0:7", u"", created, making);
  if (kind == "ao") {
    MAPICreateAOVoltageChan(scene.task, u"Dev1/ao0", u"", -1, -10.0, 10.0, kVolts, u"", created, making);
    tMeasurementRoad::clock(scene.task, 1000.0, 100, making);
  }
  if (kind == "co")
    MAPICreateCOPulseChanFreq(scene.task, u"Dev1/ctr0", u"", 10373, 10214, 0.0, 1000.0, 0.5, created, making);
  if (kind == "ci")
    MAPICreateCICountEdgesChan(scene.task, u"Dev1/ctr0", u"", 10280, 0u, 10128, created, making);
  EXPECT_EQ(making.code, 0) << kind << " " << where(making);
}

void openStore(tScene& scene) {
  tStatus2 opening;
  nQWDPAI100::nInternalItemAdders::tWCharItemAdder url;
  nQWDPAI100::constructLocalZYSGlobalSystemStorageURL(url, opening);
  scene.session = nQWDPAI100::getSession(url.text().c_str(), opening);
  scene.reader = nQWDPAI100::beginReadOperation(scene.session, opening);
  scene.writer = nQWDPAI100::beginWriteOperation(scene.session, opening);
  nQWDPAI100::getObjectIDForName(scene.reader, nQWKVRA100::tStorageClass::Device, u"Dev1", scene.device,
                                 opening);
  EXPECT_EQ(opening.code, 0) << where(opening);
}

void openCalibration(tScene& scene) {
  tStatus2 opening;
  MAPIInitExtCal(u"Dev1", u"simcal", &scene.calibration, opening);
  EXPECT_EQ(opening.code, 0) << where(opening);
}

std::string drivenBy(const std::u16string& destination, const std::u16string& probe) {
  tStatus2 routing;
  MAPIDAQConnectTerminals(probe, destination, 0, routing);
  if (routing.code == 0) {
    tStatus2 undoing;
    MAPIDAQDisconnectTerminals(probe, destination, undoing);
    return undoing.code == 0 ? "free" : "free, and its route stays: " + std::to_string(undoing.code);
  }
  const std::u16string source = nTest::reportedText(routing, 451);
  if (routing.code == -200077 && !source.empty()) return "driven by " + narrow(source);
  return "unreadable: " + std::to_string(routing.code) + " at " + where(routing);
}

std::string drivenWhileCommitted(tScene& scene, const std::u16string& terminal, const std::u16string& probe) {
  tStatus2 committing;
  MAPIControl(scene.task, kControlCommit, committing);
  if (committing.code < 0)
    return "not committed: " + std::to_string(committing.code) + " at " + where(committing);
  const std::string seen = drivenBy(terminal, probe);
  tStatus2 lettingGo;
  MAPIControl(scene.task, kControlUnreserve, lettingGo);
  return lettingGo.code < 0 ? seen + ", and the task is not unreserved: " + std::to_string(lettingGo.code)
                            : seen;
}

std::string digitalRun(tScene& scene) {
  // The task reads Dev1/port1/line0:7 as a channel per line: one byte of each sample per channel, a block
  // per channel.
  constexpr std::uint64_t kSamples = 10, kLines = 8;
  tStatus2 running;
  nQWMSEL200::iReaderExpert* reader = scene.task->getReaderExpert(running);
  if (!reader) return "no reader: " + std::to_string(running.code);
  if (reader->getNumberOfChannels(0, running) != kLines) return "not a channel per line";
  std::vector<std::uint8_t> bytes(kSamples * kLines, 0xFF);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> lines(nQWMSRL100::kFormatLines);
  lines.setDestination(bytes.data());
  std::uint64_t read = 0;
  reader->read(0, kSamples, lines, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               running);
  tStatus2 stopping;
  MAPIControl(scene.task, kControlStop, stopping);
  if (running.code < 0 || read != kSamples)
    return "reads " + std::to_string(read) + " samples with " + std::to_string(running.code);
  // Every byte of the device's digital samples is a counter that steps by one per sample, from where the
  // task's stream has got to: line L of sample k is bit L of the count.
  const auto count = [&](std::uint64_t k) {
    unsigned value = 0;
    for (std::uint64_t line = 0; line < kLines; ++line) value |= (bytes[line * kSamples + k] & 1u) << line;
    return value;
  };
  for (std::uint64_t k = 1; k < kSamples; ++k)
    if (count(k) != (count(0) + k) % 256)
      return "sample " + std::to_string(k) + " counts " + std::to_string(count(k)) + " after " +
             std::to_string(count(0));
  return "10 documented samples";
}

tRow inSequence(tRow made) {
  for (tProbe& probe : made.probes) probe.keepsEarlierWrites = true;
  return made;
}

tRow showing(tRow made, const std::string& what, std::function<std::string(tScene&)> observe,
             std::string expected) {
  const auto probe = std::find_if(made.probes.begin(), made.probes.end(),
                                  [&](const tProbe& each) { return each.what == what; });
  if (probe == made.probes.end()) {
    ADD_FAILURE() << made.function << " has no probe " << what;
    return made;
  }
  probe->observe = std::move(observe);
  probe->observedOnSuccess = std::move(expected);
  return made;
}

tRow row(std::string function, std::vector<std::vector<tProbe>> parts) {
  tRow made{std::move(function), {}};
  for (auto& part : parts)
    for (tProbe& probe : part) made.probes.push_back(std::move(probe));
  return made;
}

namespace {

/// A probe whose answer is the function's own rule rather than the sweep's default.
struct tOwnAnswer {
  tAnswer answer;
  std::optional<std::int32_t> code;
  bool namesTheValue = true;
};
const std::map<std::string, tOwnAnswer>& answersOfTheirOwn();

struct tSweep : tMeasurementRoad {
  void SetUp() override {
    tMeasurementRoad::SetUp();
    // A second device of the catalogue, so that a task of Dev1 can be handed another device's channels.
    nTest::storeDevices({{nTest::kMultifunctionProduct, 1}}, status);
    ASSERT_EQ(status.code, 0) << where(status);
    {
      tScene stored;
      openStore(stored);
      tSSGUID second{};
      nQWDPAI100::getObjectIDForName(stored.reader, nQWKVRA100::tStorageClass::Device, u"Dev2", second,
                                     status);
      ASSERT_EQ(status.code, 0) << "the second device is not stored as Dev2: " << where(status);
      tearDown(stored);
    }
    _switch = nTest::saveSimulatedSwitch(1, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }

  tScene build() {
    tScene scene;
    scene.task = createTask(u"Sweep");
    tStatus2 building;
    addVoltageChannels(scene.task, u"Dev1/ai0:1", building);
    clock(scene.task, 1000.0, 100, building);
    EXPECT_EQ(building.code, 0) << where(building);
    scene.destroyed = createTask(u"Gone");
    destroy(scene.destroyed);
    scene.stranger = reinterpret_cast<tTask*>(&_notATask);
    scene.switchDevice = _switch;
    return scene;
  }

  void tearDown(tScene& scene) {
    tStatus2 ending;
    if (scene.writer) nQWDPAI100::endWriteOperation(scene.writer, ending);
    if (scene.reader) nQWDPAI100::endReadOperation(scene.reader, ending);
    if (scene.session) nQWDPAI100::releaseSession(scene.session, ending);
    EXPECT_EQ(ending.code, 0) << where(ending);
    for (const auto& [source, destination] : scene.routes) {
      tStatus2 undoing;  // gone already where the probe took it down
      MAPIDAQDisconnectTerminals(source, destination, undoing);
    }
    tStatus2 destroying;
    MAPIDestroyTask(scene.task, nullptr, destroying);
    if (scene.calibration) MAPICloseExtCal(scene.calibration, 1, destroying);
  }

  /// Runs the probe and returns what fails, one line per fault; empty when it holds.
  std::vector<std::string> check(const tProbe& probe) {
    std::vector<std::string> faults;
    tScene scene = build();
    if (probe.prepare) probe.prepare(scene);
    const std::string before = snapshot(scene.task);
    const std::string seenBefore = probe.observe ? probe.observe(scene) : "";
    tStatus2 called;
    probe.call(scene, called);
    tStatus2 outcome = called;
    const bool refusedAtCall = called.code < 0;
    // A setting that cannot work is refused when it is set or when the task is verified.
    if (!refusedAtCall) {
      const tStatus2 verified = verify(scene.task);
      if (verified.code < 0 && snapshot(scene.task) != before) outcome = verified;
    }
    const std::string report = reportOf(outcome);
    const std::string shown =
        "status " + std::to_string(outcome.code) + " at " + where(outcome) + "\n" + report;
    if (probe.code && outcome.code != *probe.code)
      faults.push_back("answers " + std::to_string(outcome.code) + " where " + std::to_string(*probe.code) +
                       " is fixed\n" + shown);
    if (probe.answer == tAnswer::kRefused && outcome.code >= 0 && !probe.code)
      faults.push_back("accepted, and the task still verifies\n" + shown);
    if (probe.answer == tAnswer::kAccepted && outcome.code < 0 && !probe.code)
      faults.push_back("refused what works\n" + shown);
    if (refusedAtCall) {
      // A refusal changes nothing that the client can read.
      if (!probe.keepsEarlierWrites && snapshot(scene.task) != before)
        faults.push_back("a refusal changed the task\n" + shown);
      if (probe.observe && probe.observe(scene) != seenBefore)
        faults.push_back("a refusal changed what the client reads: " + probe.observe(scene) + "\n" + shown);
    }
    if (outcome.code < 0) {
      // A name that is looked up and not found is named; what is allowed is what the configuration holds.
      const bool lookedUp =
          outcome.code == kNoSuchDevice || outcome.code == kNoSuchTerminal || outcome.code == kNoSuchChannel;
      if (probe.setsAValue && holds(report, "\nAttribute: ")) {
        if (!lookedUp && !holds(report, "\nRequested value: ") &&
            !holds(report, "\nValue of the attribute: "))
          faults.push_back("the report names an attribute without the value\n" + shown);
        if (!lookedUp && !holds(report, "\nAllowed values: ") && !holds(report, "\nMaximum value: ") &&
            !holds(report, "\nMinimum value: ") && !holds(report, "\nExpected value: ") &&
            !holds(report, "\nValue not allowed: "))
          faults.push_back("the report names an attribute without what is allowed\n" + shown);
        if (!holds(report, "\nAttribute: ") || std::regex_search(report, std::regex("\nAttribute: [0-9]+\n")))
          faults.push_back("the report names the attribute by its number\n" + shown);
      }
      // A number is named as the value requested, with what is allowed, whether or not the report names an
      // attribute.
      if (probe.setsANumber && !lookedUp) {
        if (!holds(report, "\nRequested value: ") && !holds(report, "\nValue of the attribute: ") &&
            !holds(report, "\nValue not allowed: "))
          faults.push_back("the report does not name the number refused\n" + shown);
        if (!holds(report, "\nAllowed values: ") && !holds(report, "\nMaximum value: ") &&
            !holds(report, "\nMinimum value: ") && !holds(report, "\nExpected value: ") &&
            !holds(report, "\nValue not allowed: "))
          faults.push_back("the report names no number that is allowed\n" + shown);
      }
      if (!probe.value.empty() && !holds(report, probe.value))
        faults.push_back("the report does not name " + probe.value.substr(0, 60) + "\n" +
                         shown.substr(0, 2000));
      // A terminal written without its leading slash is told how a terminal begins.
      if (outcome.code == kNoSuchTerminal && probe.value.rfind("Dev1/", 0) == 0 && !holds(report, "begin"))
        faults.push_back("the report does not say that a terminal begins with \"/\"\n" + shown);
      if (report.size() > 20000) faults.push_back("the report repeats a long value whole\n");
    }
    // A success shows: what the client reads afterwards is what it made.
    if (outcome.code >= 0 && probe.observe && !probe.observedOnSuccess.empty())
      if (const std::string seen = probe.observe(scene); seen != probe.observedOnSuccess)
        faults.push_back("accepted, but the client reads \"" + seen + "\" where \"" +
                         probe.observedOnSuccess + "\" shows it\n" + shown);
    if (probe.code == 0 && outcome.getFile() && *outcome.getFile())
      faults.push_back("reports something where nothing is fixed\n" + shown);
    // QW_SWEEP_SHOW=text prints the outcome of every probe whose description holds the text.
    if (const char* shownProbe = std::getenv("QW_SWEEP_SHOW");
        shownProbe && probe.what.find(shownProbe) != std::string::npos)
      std::cout << probe.what << "\n" << shown << "\n";
    std::string lower = report;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (std::string mention : probe.mentions) {
      std::transform(mention.begin(), mention.end(), mention.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      if (!holds(lower, mention))
        faults.push_back("the report does not mention \"" + mention + "\"\n" + shown);
    }
    for (const std::string& item : probe.items)
      if (!holds(report, item + "\n")) faults.push_back("the report lacks \"" + item + "\"\n" + shown);
    tearDown(scene);
    return faults;
  }

  std::vector<tRow> rows() {
    std::vector<tRow> all = taskRows();
    for (auto* family : {&deviceRows, &configurationRows})
      for (tRow& made : family()) all.push_back(std::move(made));
    for (tRow& made : all)
      for (tProbe& probe : made.probes) {
        const auto fixedAnswer = answersOfTheirOwn().find(made.function + ": " + probe.what);
        if (fixedAnswer == answersOfTheirOwn().end()) continue;
        probe.answer = fixedAnswer->second.answer;
        probe.code = fixedAnswer->second.code;
        if (!fixedAnswer->second.namesTheValue) {
          probe.value.clear();
          probe.setsAValue = false;
        }
      }
    return all;
  }

  int _notATask = 0;
  tCaseInsensitiveWString _switch;
};

TEST_F(tSweep, EveryExportedFunctionHasARowAndEveryRowAFunction) {
  const std::vector<tDeclared> declared = exportedFunctions();
  ASSERT_GT(declared.size(), 400u) << "the declarations were not found under " << QW_INSTALLED_HEADERS;
  std::set<std::string> rowed;
  for (const tRow& made : rows()) {
    EXPECT_TRUE(rowed.insert(made.function).second) << made.function << " has two rows";
    EXPECT_FALSE(made.probes.empty()) << made.function << " has a row without probes";
  }
  std::set<std::string> names;
  for (const tDeclared& function : declared) {
    names.insert(function.name);
    EXPECT_TRUE(rowed.contains(function.name)) << function.name << " of " << function.header << " has no row";
  }
  for (const std::string& made : rowed) EXPECT_TRUE(names.contains(made)) << made << " is exported no more";
  std::set<std::string> probes;
  for (const tRow& made : rows())
    for (const tProbe& probe : made.probes) probes.insert(made.function + ": " + probe.what);
  for (const auto& [probe, answer] : answersOfTheirOwn())
    EXPECT_TRUE(probes.contains(probe)) << probe << " has an answer of its own but no row";
}

TEST_F(tSweep, EveryExportedFunctionRefusesHostileArgumentsAndSaysWhatItRefuses) {
  const auto began = std::chrono::steady_clock::now();
  std::size_t run = 0;
  for (const tRow& made : rows()) {
    for (const tProbe& probe : made.probes) {
      ++run;
      for (const std::string& fault : check(probe))
        ADD_FAILURE() << made.function << ": " << probe.what << ": " << fault;
    }
  }
  RecordProperty("probes", static_cast<int>(run));
  RecordProperty("milliseconds", static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      std::chrono::steady_clock::now() - began)
                                                      .count()));
}

const std::map<std::string, tOwnAnswer>& answersOfTheirOwn() {
  constexpr auto kAccepted = tAnswer::kAccepted;
  constexpr auto kRefused = tAnswer::kRefused;
  static const std::map<std::string, tOwnAnswer> answers = {
      // Status texts: a language without a table gets the default text.
      {"getStatusString: language 123456", {kAccepted, std::nullopt}},
      // Queries answer what they find: nothing, no, or 0, which the probes check.
      {"appendDependentObjects: an object that is not stored", {kAccepted, std::nullopt}},
      {"getDeviceAPIs: an object that is not stored", {kAccepted, std::nullopt}},
      {"getSupportedProductTypes: an object that is not stored", {kAccepted, std::nullopt}},
      {"getSDCClassIsType: an object that is not stored", {kAccepted, std::nullopt}},
      {"isDaqAttributeName: text \"\"", {kAccepted, std::nullopt}},
      {"isDaqAttributeName: text \"Dev1/PFI0\"", {kAccepted, std::nullopt}},
      {"MAPIIsTedsConfigured: channel \"\"", {kAccepted, std::nullopt}},
      {"MAPIIsTedsConfigured: channel \"Dev9/ai0\"", {kAccepted, std::nullopt}},
      {"MAPIIsTedsConfigured: channel \"Dev1/nosuch7\"", {kAccepted, std::nullopt}},
      {"MAPIIsCurrentTaskQuery: no list", {kAccepted, std::nullopt}},
      {"MAPIIsCurrentChannelQuery: no list", {kAccepted, std::nullopt}},
      {"MAPIIsCurrentScaleQuery: no list", {kAccepted, std::nullopt}},
      {"MAPIIsCurrentDeviceQuery: no list", {kAccepted, std::nullopt}},
      {"MAPIIsCurrentTerminalQuery: no list", {kAccepted, std::nullopt}},
      {"MAPIIsCurrentPhysChanQuery: no list", {kAccepted, std::nullopt}},
      {"MAPIIsCurrentAnalogTriggerQuery: no list", {kAccepted, std::nullopt}},
      {"MAPIPhysChanUsageTypeQuery: no list", {kAccepted, std::nullopt}},
      // An empty list reads, saves or deletes nothing.
      {"MAPIGetSubsetPowerUpStatesWithOutputTypeStaticAO: channels \"\"", {kAccepted, std::nullopt}},
      {"MAPIGetAnalogPowerUpStatesWithOutputType: channels \"\"", {kAccepted, std::nullopt}},
      {"MAPISaveTeds: channels \"\"", {kAccepted, std::nullopt}},
      {"MAPIDeleteScaleConfig: scales \"\"", {kAccepted, std::nullopt}},
      {"MAPIDeleteTaskConfig: tasks \"\"", {kAccepted, std::nullopt}},
      {"MAPIDeleteChannelConfig: channels \"\"", {kAccepted, std::nullopt}},
      {"MAPICreateDeviceTask: no device", {kAccepted, std::nullopt}},
      {"MAPICreateAssistantTask: saved task \"\"", {kAccepted, std::nullopt}},
      // Data sheets persist only through a hardware configuration; without one nothing happens.
      {"MAPIPersistTeds: channels \"\"", {kAccepted, std::nullopt}},
      {"MAPIPersistTeds: channels \"Dev9/ai0\"", {kAccepted, std::nullopt}},
      {"MAPIPersistTeds: channels \"Dev1/nosuch7\"", {kAccepted, std::nullopt}},
      {"MAPIRevertTedsChanges: host \"Dev1/PFI0\"", {kAccepted, std::nullopt}},
      // A line's power-up state, its pull and the device's logic family are numbers that no table names:
      // their settings have no enumeration and the calls hand the number to the device unread, which keeps
      // it and reads it back, as the probes check.
      {"MAPISetPowerUpStatesDigital: state 123456", {kAccepted, std::nullopt}},
      {"MAPISetPowerUpStatesDigitalLogicFamily: logic family 123456", {kAccepted, std::nullopt}},
      {"MAPISetPullUpPullDownDigital: value 123456", {kAccepted, std::nullopt}},
      // The device of the static output states is found from the channels; the argument is not used.
      {"MAPISetPowerUpStatesStaticAO: device \"\"", {kAccepted, std::nullopt}},
      {"MAPISetPowerUpStatesStaticAO: device \"Dev9/ai0\"", {kAccepted, std::nullopt}},
      // A host text names this machine when empty and any other host otherwise; a URL text is only text.
      {"constructZYSGlobalSystemStorageURL: text \"\"", {kAccepted, std::nullopt}},
      {"constructZYSGlobalSystemStorageURL: text \"Dev1/PFI0\"", {kAccepted, std::nullopt}},
      {"createZYSGlobalSystemStorageURL: text \"\"", {kAccepted, std::nullopt}},
      {"createZYSGlobalSystemStorageURL: text \"Dev1/PFI0\"", {kAccepted, std::nullopt}},
      {"constructInMemoryStorageSingletonURL: text \"Dev1/PFI0\"", {kAccepted, std::nullopt}},
      {"createInMemoryStorageSingletonURL: text \"Dev1/PFI0\"", {kAccepted, std::nullopt}},
      {"constructInMemoryStorageURL: text \"Dev1/PFI0\"", {kAccepted, std::nullopt}},
      {"constructINIFileStorageURL: text \"\"", {kAccepted, std::nullopt}},
      {"constructINIFileStorageURL: text \"Dev1/PFI0\"", {kAccepted, std::nullopt}},
      {"constructTabDelimitedTXTFileStorageURL: text \"\"", {kAccepted, std::nullopt}},
      {"constructTabDelimitedTXTFileStorageURL: text \"Dev1/PFI0\"", {kAccepted, std::nullopt}},
      {"getSession: text \"\"", {kAccepted, std::nullopt}},
      {"getConfigUISession: text \"\"", {kAccepted, std::nullopt}},
      {"getZMODSyncConnections: text \"\"", {kAccepted, std::nullopt}},
      {"isMovraVersionCompatible: text \"\"", {kAccepted, std::nullopt}},
      // The keeper of configuration sessions is plugged in by the measurement interface; without it nothing
      // happens.
      {"deleteAPIConfigSessionForProjectURL: text \"\"", {kAccepted, std::nullopt}},
      {"deleteAPIConfigSessionForProjectURL: text \"Dev1/PFI0\"", {kAccepted, std::nullopt}},
      // Releasing a configuration-UI session never reports.
      {"releaseConfigUISession: a token never handed out", {kAccepted, 0}},
      // Names of stored objects may hold semicolons.
      {"checkName: name \"a;;b\"", {kAccepted, std::nullopt}},
      // The folder of the installed assistants is registered by an installation that a fresh home lacks.
      {"getQWAssistantDirectoryName: the folder", {kRefused, -50204}},
      // A scale name with a slash cannot be stored.
      {"MAPISaveScale: scale \"Dev1/PFI0\"", {kRefused, -50256, false}},
      {"MAPISaveScaleConfig: scale \"Dev1/PFI0\"", {kRefused, -50256, false}},
      // A configuration text is named by the line that cannot be read, and a scan list by the device of
      // the entry; a signal that the devices of the task cannot export is named with the device.
      {"MAPICreateTaskFromString: text \"a;;b\"", {kRefused, std::nullopt, false}},
      {"MAPICreateTaskFromString: text of 100000 entries", {kRefused, std::nullopt, false}},
      {"MAPICreateTaskFromINI: text \"a;;b\"", {kRefused, std::nullopt, false}},
      {"MAPICreateSwitchScanlist: scan list \"a;;b\"", {kRefused, std::nullopt, false}},
      {"MAPIExportHWSignalWithContext: device \"Dev9/ai0\"", {kRefused, -200375, false}},
      // A task is made automatically only from a stored task or global channel of that name.
      {"MAPIAutoCreateTask: task name \"a;;b\"", {kRefused, -200428}},
      {"MAPIAutoCreateTask: task name \"Dev1/PFI0\"", {kRefused, -200428}},
      // Adding or removing no connections changes nothing.
      {"addZMODSyncConnections: text \"\"", {kAccepted, std::nullopt}},
      {"removeZMODSyncConnections: text \"\"", {kAccepted, std::nullopt}},
      // Dev1 is no switch: the refusal names the device of the list's first entry, not the whole list.
      {"MAPISwitchCloseRelays: relays of 100000 entries", {kRefused, -200193, false}},
      // A level state is the task's runtime's to understand and passes through unread: the simulated
      // device's triggers fire whatever the state.
      {"MAPISendSoftwareLevelTrigger: state 123456", {kAccepted, 0}},
      // A terminal of another configured device is a trigger or clock source that the task's device takes
      // as routed to it: the task runs from it as from its own terminal (the triggers' tests read the run).
      {"MAPICfgDigEdgeStartTrig: source \"/Dev2/PFI0\"", {kAccepted, std::nullopt}},
      {"MAPICfgDigEdgeRefTrig: source \"/Dev2/PFI0\"", {kAccepted, std::nullopt}},
      {"MAPICfgSampClkTiming: source \"/Dev2/PFI0\"", {kAccepted, std::nullopt}},
      {"MAPICfgPipelinedSampClkTiming: source \"/Dev2/PFI0\"", {kAccepted, std::nullopt}},
      // Routes made outside a task may join terminals of two devices; the routing facade keeps them.
      {"MAPIDAQConnectTerminals: source \"/Dev2/PFI0\"", {kAccepted, std::nullopt}},
      {"MAPIDAQDisconnectTerminals: source \"/Dev2/PFI0\"", {kAccepted, std::nullopt}},
      // A burst-handshaking clock from a terminal of another configured device clocks the run as one of
      // the task's own does, and a signal exported onto one drives it as it drives one of its own (the
      // probes read the run, and what drives the terminal).
      {"MAPICfgBurstHandshakingTimingImportClock: clock source \"/Dev2/PFI0\"", {kAccepted, std::nullopt}},
      {"MAPICfgBurstHandshakingTimingExportClock: export terminal \"/Dev2/PFI0\"", {kAccepted, std::nullopt}},
      {"MAPIExportHWSignalMostSignals: terminals \"/Dev2/PFI0\"", {kAccepted, std::nullopt}},
  };
  return answers;
}

}  // namespace
}  // namespace mapiroads::surface
