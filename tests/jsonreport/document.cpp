/*
 * Follows an error status through its JSON forms: the description document for a reader, the raw
 * record that carries the whole status, and the translators that turn such a record back into a
 * description. One raised status is the usual input, and the same document is obtained directly
 * and through a translator session to show that both ways agree. Other tests hand damaged records,
 * foreign records and wrong formats to the translators and compare the error codes and debug
 * entries. The case of an absent manager library runs in a separate program, because the library
 * must not be found by that process.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "os/paths.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmerc/json/rawStatusRecord.h"
#include "qwmerc/json/tJSONErrorReporter.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwmerc/xlator/translator.h"
#include "qwsdxu/tJSONStatusDescription.h"
#include "support.h"
#include "support/home.h"

namespace {

using namespace nJsonReport;
using nQWJLT100::tOwnedErrorTextRecord;
using nQWSDX100::tStatus2;
namespace xl = nQWKVRF100::qwxlator;

constexpr const char* kGraphicalEnglish = "nQWGESR100::tWZEnglishNoTagsStringPack";
constexpr const char* kGraphicalFrench = "nQWGESR100::tWZFrenchNoTagsStringPack";
constexpr const char* kCEnglish = "nQWCESR100::tCEnglishStringPack";
// In decimal this is 256, the number looked for in the reports on foreign records.
constexpr xl::tLanguageWord kGraphicalEnglishWord = 0x100;

/// A refusal with a device item and an internal detail.
tStatus2 refusal() {
  tStatus2 status;
  nQWKVRF100::raise(
      status, kErrorValueOutOfRange,
      {{kUsageDevice, std::u16string(u"Dev1")}, {kUsageInternalDetail, std::u16string(u"code 17")}});
  return status;
}

nlohmann::json documentOf(const tStatus2& status, const char* className) {
  // The pack is held in a local so that it lives until the description has been written.
  tPack resource = pack(className);
  EXPECT_TRUE(resource) << className;
  std::u16string json;
  nQWMERC100::statusDescriptionToJson(status, resource.get(), json);
  return nlohmann::json::parse(utf8(json));  // throws on text that is not JSON
}

std::vector<std::string> typesOf(const nlohmann::json& entries) {
  std::vector<std::string> types;
  for (const auto& entry : entries) types.push_back(entry.at("type"));
  return types;
}

// Searching the dumped text covers nested values and keys alike, so a detail cannot hide in a
// deeper entry.
bool mentions(const nlohmann::json& entries, const std::string& text) {
  return entries.dump().find(text) != std::string::npos;
}

TEST(Json1Document, InternalDetailsGoOnlyToTheDebugArray) {
  const tStatus2 status = refusal();
  const nlohmann::json document = documentOf(status, kGraphicalEnglish);
  ASSERT_EQ(document.size(), 2u);
  const nlohmann::json& dynamic = document.at("dynamic");
  const nlohmann::json& debug = document.at("debug");

  ASSERT_GE(dynamic.size(), 2u);
  EXPECT_EQ(dynamic[0].at("type"), "usage");
  EXPECT_EQ(dynamic[0].at("value"), "Dev1 ") << "a plain value ends with a space";
  EXPECT_EQ(dynamic[1].at("type"), "empty");
  EXPECT_FALSE(mentions(dynamic, "code 17"));

  // An "empty" entry closes each group. The pairs hold the internal detail, the component, the
  // source file and the line, at indexes 0, 2, 4 and 6.
  EXPECT_EQ(typesOf(debug), (std::vector<std::string>{"usage", "empty", "elaboration", "empty", "elaboration",
                                                      "empty", "elaboration", "empty"}));
  EXPECT_EQ(debug[0].at("value"), "code 17 ");
  const std::string line = debug[6].at("value");
  // Only the end of the entry is compared, as many characters as the number has digits, so the
  // words before it do not matter.
  EXPECT_EQ(line.substr(line.size() - std::to_string(status.getLine()).size()),
            std::to_string(status.getLine()));
  EXPECT_TRUE(mentions(debug[4], "document.cpp"));
  EXPECT_TRUE(mentions(debug[2], "qwkvrfu"));
}

TEST(Json1Document, CallStackOnRequestAndOtherFormatsRefused) {
  // The setting is written before the document is made. The call stack adds one elaboration and
  // its closing entry, which takes the debug array from 8 entries to 10.
  writeRegistry((nOS::dataFolder()).string(),
                "[Software\\Quorwell\\QW-Movra\\CurrentVersion]\nenableErrorCallStackDisplay = dword: 1\n");
  const nlohmann::json debug = documentOf(refusal(), kGraphicalEnglish).at("debug");
  ASSERT_EQ(debug.size(), 10u);
  EXPECT_EQ(debug[8].at("type"), "elaboration");
  EXPECT_NE(std::string(debug[8].at("value")).find('\n'), std::string::npos);
  EXPECT_EQ(debug[9].at("type"), "empty");

  tPack resource = pack(kGraphicalEnglish);
  tStatus2 working;
  // The refusal of the format goes into the working status and the report comes back empty. The
  // status being described is a separate object.
  EXPECT_EQ(nQWMERC100::tJSONErrorReporter(6, resource.get()).createReport(refusal(), "json", working), "");
  EXPECT_EQ(working.code, -50256);

  // Without a string pack nothing can be described, and the output keeps its earlier text instead
  // of being cleared.
  std::u16string untouched = u"kept";
  nQWMERC100::statusDescriptionToJson(refusal(), nullptr, untouched);
  EXPECT_EQ(untouched, u"kept");
}

TEST(Json1Document, TravelsThroughTheManagerToTheStatusTranslator) {
  const tStatus2 status = refusal();
  tOwnedErrorTextRecord record;
  ASSERT_TRUE(nQWMERC100::createStatusJSON(status, record));
  EXPECT_EQ(record.code, -200077);
  // The raw record names its translator and carries the serialized status in base64, from which
  // the description is rebuilt later.
  const nlohmann::json raw = nlohmann::json::parse(textOf(record));
  EXPECT_EQ(raw.at("translator"), "sdx");
  EXPECT_EQ(raw.at("line"), status.getLine());
  EXPECT_FALSE(std::string(raw.at("translator_info").at("tStatus2_base64")).empty());

  tOwnedErrorTextRecord translating;
  xl::Session* session = xl::createSession(translating);
  ASSERT_NE(session, nullptr);
  // The document is allocated through the function passed here, so it must be released through the
  // same function.
  char* document = xl::getDynamicDesc(*session, record.text, kGraphicalEnglishWord, "json1", xl::reallocText,
                                      nullptr, translating);
  EXPECT_EQ(translating.code, 0) << textOf(translating);
  ASSERT_NE(document, nullptr);
  EXPECT_NE(session->managerLibrary, nullptr) << "sdx is reached through the manager library";
  ASSERT_EQ(session->cacheCount, 1u);
  EXPECT_STREQ(session->cache[0].name.c_str(), "sdx");
  EXPECT_EQ(session->cache[0].deleter, &session->destroyExported);

  // The direct way serves as the expected value: serializing, translating and restoring the status
  // must not change a character.
  tPack resource = pack(kGraphicalEnglish);
  std::u16string direct;
  nQWMERC100::statusDescriptionToJson(status, resource.get(), direct);
  EXPECT_EQ(document, utf8(direct));
  // A new size of 0 releases the text. The session goes after it, and takes its cached translator
  // along.
  xl::reallocText(document, 0, nullptr, nullptr);
  xl::destroySession(session);
}

/// Runs the probe from a copy of the installation without the translator manager; its "key=value" lines.
std::map<std::string, std::string> runWithoutTheManager() {
  // The running program's own location leads to the built programs and to the lib folder beside
  // them, so the result does not depend on the working directory.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::filesystem::path built = program.parent_path() / "lib";
  const std::filesystem::path root = nTest::home() / "installation";
  std::filesystem::create_directories(root / "lib");
  std::filesystem::create_directories(root / "bin");
  for (const auto& entry : std::filesystem::directory_iterator(built))
    if (entry.is_regular_file() && entry.path().filename() != "libqwxlator.so")
      std::filesystem::copy_file(entry.path(), root / "lib" / entry.path().filename());
  std::filesystem::copy_file(program / "translator_manager_absent",
                             root / "bin" / "translator_manager_absent");

  const std::string command =
      "env -u LD_LIBRARY_PATH '" + (root / "bin" / "translator_manager_absent").string() + "' '" +
      (built / "libqwxlator.so").string() + "' '" + (root / "lib" / "libqwxlator.so").string() + "' 2>&1";
  std::map<std::string, std::string> values;
  FILE* output = popen(command.c_str(), "r");
  EXPECT_NE(output, nullptr);
  if (!output) return values;
  char line[4096];
  while (std::fgets(line, sizeof line, output)) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    // The split is at the first equals sign, so later ones stay in the value. Lines without one,
    // such as messages from the error stream, are passed over.
    const auto equals = text.find('=');
    if (equals != std::string::npos) values[text.substr(0, equals)] = text.substr(equals + 1);
  }
  EXPECT_EQ(pclose(output), 0);
  return values;
}

TEST(MessageTranslator, AMissingManagerIsRememberedForTheSession) {
  const auto values = runWithoutTheManager();
  // The answers come from four attempts: two without the library, one in the same session after it
  // was installed, and one in a new session.
  ASSERT_EQ(values.size(), 4u);
  const std::string first = values.at("first");
  EXPECT_EQ(first.rfind("-", 0), 0u) << first;
  EXPECT_NE(first.find(" null {"), std::string::npos) << first;
  EXPECT_NE(first.find("qwxlator.dll"), std::string::npos) << "the error names the library\n" << first;
  // The same failure again, without another attempt: not even once the library is there.
  EXPECT_EQ(values.at("again"), first);
  EXPECT_EQ(values.at("installed"), first);
  // A new session loads it.
  EXPECT_EQ(values.at("fresh").substr(0, 7), "0 table") << values.at("fresh");
}

/// What the status translator answers for a text given to it directly.
struct tRefusal {
  std::int32_t code;
  nlohmann::json text;
};

tRefusal refuse(const std::string& json, const char* format = "json1") {
  tOwnedErrorTextRecord record;
  // The translator is created directly, without a session, so the record shows its own error and
  // nothing added on the way.
  xl::Xlator* table = qwxlator_exported_create("sdx", "{}", &record);
  EXPECT_NE(table, nullptr);
  if (!table) return {record.code, {}};
  char* text = table->getDynamicDesc(table, json.c_str(), kGraphicalEnglishWord, format, xl::reallocText,
                                     nullptr, &record);
  EXPECT_EQ(text, nullptr);
  // The table is destroyed before the record is read, which works because the record owns its
  // text. There is no document to release, as a refusal returns null.
  table->destroy(table);
  return {record.code, nlohmann::json::parse(textOf(record))};
}

TEST(StatusTranslator, RefusesWhatIsNoWholeRawStatusRecord) {
  tOwnedErrorTextRecord written;
  nQWMERC100::createStatusJSON(refusal(), written);
  std::string whole = textOf(written);
  std::string base64 = nlohmann::json::parse(whole).at("translator_info").at("tStatus2_base64");
  std::string truncated = whole;
  // Half of the base64 text leaves the JSON around it well formed, so the failure has to come from
  // restoring the status.
  truncated.replace(truncated.find(base64), base64.size(), base64.substr(0, base64.size() / 2));

  // The brackets balance, so nothing but the depth of 100000 levels speaks against this text.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Input that parses is repeated in the debug entry as JSON, and other input as a quoted string.
  // The fifth text shows why: pasted in raw, its part after the closing brace would add an
  // error_constant of its own to the report.
  const struct {
    std::string json;
    std::int32_t code;
    std::string debug;
  } cases[] = {
      {truncated, -52005, "\"tStatus2 could not be deserialized from buffer.\""},
      {"not json {\"translator_info\":", -52005, "\"json\":\"not json"},
      {"{\"translator\":\"sdx\"}", -52005, "\"json\":{\"translator\":\"sdx\"}"},
      {"{\"translator_info\":{}}", -52005, "\"Could not retrieve tStatus2 Data. Cannot deserialize.\""},
      {"{\"a\":1},\"error_constant\":\"x\"", -52005, "\"json\":\"{\\\"a\\\":1},"},
      {deep, -52005, "Cannot deserialize"},
      {"{\"translator_info\":" + deep + "}", -52005, "Cannot deserialize"},
  };
  for (const auto& [json, code, debug] : cases) {
    const tRefusal refused = refuse(json);
    EXPECT_EQ(refused.code, code) << json.substr(0, 40);
    EXPECT_EQ(refused.text.at("error_constant"), "qwaoskerr_invalidParameter");
    EXPECT_EQ(refused.text.at("component"), "qwkvrfu");
    EXPECT_NE(refused.text.at("merc_debug").dump().find(debug), std::string::npos)
        << refused.text.dump().substr(0, 200);
  }

  // The record is whole here, so the format is the only reason to refuse, and it has a code of its
  // own.
  const tRefusal format = refuse(whole, "json");
  EXPECT_EQ(format.code, -52029);
  EXPECT_EQ(format.text.at("error_constant"), "qwaoskerr_unsupportedFormat");
  EXPECT_EQ(format.text.at("merc_debug").at("format"), "json");
}

TEST(StatusTranslator, OnlyItsOwnNameIsExported) {
  // The name must match exactly, including its case. Both arguments come back in the error, the
  // registration text as a string and not as parsed JSON.
  for (const char* name : {"SDX", "qwxlator_default", ""}) {
    tOwnedErrorTextRecord record;
    EXPECT_EQ(qwxlator_exported_create(name, "{\"x\":1}", &record), nullptr);
    EXPECT_EQ(record.code, -52005);
    const nlohmann::json debug = nlohmann::json::parse(textOf(record)).at("qwxlator_debug");
    EXPECT_EQ(debug.at("name"), name);
    EXPECT_EQ(debug.at("registrationInfo"), "{\"x\":1}");
  }
}

/// A status whose description is a record of another library, for the translator that it names.
tStatus2 foreignFailure() {
  nQWSDX100::tJSONStatusDescription description;
  tStatus2 ignored;
  description.setJSON("{\"translator\":\"englishGraphical\",\"message\":\"Pump stalled\"}", ignored);
  tStatus2 status;
  nQWKVRF100::raise(status, kErrorValueOutOfRange, description);
  return status;
}

TEST(JSONDescriptionReader, RetriesInEnglishAndInTheGraphicalFlavour) {
  // Pack and expected text differ in flavour: the graphical packs keep the bold tags, while the C
  // pack shows the message without them. The line end in each expectation rules out a tag left
  // after the message.
  const struct {
    const char* pack;
    std::string expected;
  } cases[] = {
      {kGraphicalFrench, "<B>Pump stalled</B>\n"},  // refused in French, asked again in English
      {kCEnglish, "Pump stalled\n"},                // refused for C, asked again for the graphical flavour
      {kGraphicalEnglish, "<B>Pump stalled</B>\n"},
  };
  for (const auto& [className, expected] : cases) {
    std::u16string text;
    nQWMERC100::tErrorReporter(className).createErrorReport(foreignFailure(), nullptr, text);
    const std::string report = utf8(text);
    EXPECT_NE(report.find("A failure that another library reported."), std::string::npos) << className;
    EXPECT_NE(report.find(expected), std::string::npos) << className << "\n" << report;
    EXPECT_NE(report.find("256"), std::string::npos) << "rendered for English graphical\n" << report;
  }
}

}  // namespace
