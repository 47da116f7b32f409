#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "qwmarlet/tKVRAStringTablePackAccessor.h"
#include "qwwpgu/stringTable.h"
#include "support/home.h"

namespace {

using nQWKVRF100::nQWMARLET_1_0::tKVRAStringTablePackAccessor;
using nQWSDX100::tStatus2;

std::string narrow(const std::u16string& wide) { return {wide.begin(), wide.end()}; }

template <class Function>
Function entry(const char* name) {
  tStatus2 status;
  auto function = reinterpret_cast<Function>(tKVRAStringTablePackAccessor::getFunction(name, status));
  EXPECT_EQ(status.code, 0) << name;
  EXPECT_NE(function, nullptr) << name;
  return function;
}

TEST(StringTable, NamesAndEnumerationTextsComeFromTheLibrary) {
  const struct {
    std::int32_t id;
    std::string name;
  } names[] = {{8977, "ChannelName"}, {4726, "TaskName"}, {8978, "ScaleName"}, {10871, "TEDSIsVirtual"}};
  for (const auto& [id, name] : names) {
    tStatus2 status;
    std::u16string text;
    tKVRAStringTablePackAccessor::getAttributeNameForID(id, 1, 0, 0, text, status);
    EXPECT_EQ(status.code, 0) << id;
    EXPECT_EQ(narrow(text), name) << id;
  }
  EXPECT_TRUE(tKVRAStringTablePackAccessor::isLoaded());

  tStatus2 status;
  std::u16string text;
  EXPECT_EQ(tKVRAStringTablePackAccessor::getEnumStringForValue(10871, 0, 1, text, status), 1u);
  EXPECT_EQ(text, u"True");
  EXPECT_EQ(tKVRAStringTablePackAccessor::getEnumStringForValue(10871, 0, 7, text, status), 0u);
  EXPECT_EQ(text, u"7") << "a value without a text becomes its number";
  EXPECT_EQ(status.code, 0);

  std::int32_t value = -1;
  EXPECT_EQ(tKVRAStringTablePackAccessor::getEnumValueForString(10871, 0, u"fALSE", value, status), 1u);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(tKVRAStringTablePackAccessor::getEnumValueForString(10871, 0, u"Maybe", value, status), 0u);
  EXPECT_EQ(status.code, -229811);
  EXPECT_EQ(value, 0);
}

TEST(StringTable, KnowsTypesGroupsAndFlags) {
  auto typeFor = entry<nQWWPGU100::tGetAttributeTypeForID>("getAttributeTypeForID");
  const struct {
    std::int32_t id;
    std::uint32_t group, type;
    std::int32_t code;
  } types[] = {
      {6271, 1, 0, 0},
      {6271, 0, 0, 0},
      {8978, 3, 5, 0},
      {10871, 1, 1, 0},
      {6271, 3, 65535, -229777},
      {6242, 0, 65535, -229777},
      {8977, 40, 65535, -229777},
  };
  for (const auto& [id, group, type, code] : types) {
    std::int32_t status = 0;
    EXPECT_EQ(typeFor(id, group, &status), type) << id << " in " << group;
    EXPECT_EQ(status, code) << id << " in " << group;
  }

  const struct {
    std::int32_t id;
    std::uint32_t group, multi, isEnum;
  } flags[] = {{4723, 2, 1, 0}, {4726, 2, 0, 0}, {10871, 1, 0, 1}, {10871, 0, 0, 1}};
  for (const auto& [id, group, multi, isEnum] : flags) {
    tStatus2 status;
    EXPECT_EQ(tKVRAStringTablePackAccessor::isAttributePossiblyAMultiAttribute(id, group, status), multi)
        << id;
    EXPECT_EQ(tKVRAStringTablePackAccessor::isAttributeEnum(1, id, 0, group, status), isEnum) << id;
    EXPECT_EQ(status.code, 0) << id;
  }
  tStatus2 notInGroup;
  EXPECT_EQ(tKVRAStringTablePackAccessor::isAttributeEnum(1, 10871, 0, 2, notInGroup), 0u);
  EXPECT_EQ(notInGroup.code, 0);
  tStatus2 outside;
  EXPECT_EQ(tKVRAStringTablePackAccessor::isAttributePossiblyAMultiAttribute(4723, 1, outside), 0u);
  EXPECT_EQ(outside.code, -229777);
}

TEST(StringTable, FindsAttributesByNameInTheirGroups) {
  auto idFor = entry<nQWWPGU100::tGetAttributeIDForName>("getAttributeIDForName");
  auto isName = entry<nQWWPGU100::tIsDaqAttributeName>("isDaqAttributeName");
  auto clear = entry<nQWWPGU100::tClearCaches>("clearCaches");
  const struct {
    std::u16string name;
    std::uint32_t group;
    std::int32_t id, code;
  } cases[] = {{u"channelname", 1, 8977, 0},
               {u"TASKCHANNELS", 0, 4723, 0},
               {u"ChannelName", 2, 99, -201086},
               {u"NoSuchAttribute", 0, 99, -201086}};
  for (const auto& [name, group, id, code] : cases) {
    for (int round = 0; round < 2; ++round) {  // the index is built again after the caches are cleared
      std::int32_t status = 0, found = 99;
      idFor(name, group, 1, 0, 0, found, &status);
      EXPECT_EQ(found, id) << narrow(name);
      EXPECT_EQ(status, code) << narrow(name);
      std::int32_t nameStatus = 0;
      EXPECT_EQ(isName(1, name, 0, 0, &nameStatus), code == 0 || group == 2 ? 1u : 0u) << narrow(name);
      std::int32_t cleared = 0;
      clear(&cleared);
      EXPECT_EQ(cleared, 0);
    }
  }
  std::int32_t wrongTable = 0, found = 0;
  idFor(u"ChannelName", 1, 2, 0, 0, found, &wrongTable);
  EXPECT_EQ(wrongTable, -50150);
}

TEST(StringTableAccessor, ReportsMissingEntriesAndKeepsHeldErrors) {
  tStatus2 missing;
  EXPECT_EQ(tKVRAStringTablePackAccessor::getFunction("noSuchEntryPoint", missing), nullptr);
  EXPECT_EQ(missing.code, -52005);

  tStatus2 held;
  held.code = -7;
  EXPECT_EQ(tKVRAStringTablePackAccessor::getFunction("clearCaches", held), nullptr);
  EXPECT_EQ(held.code, -7);
  std::u16string name = u"kept";
  tKVRAStringTablePackAccessor::getAttributeNameForID(8977, 1, 0, 0, name, held);
  EXPECT_EQ(name, u"kept");
  EXPECT_EQ(tKVRAStringTablePackAccessor::isAttributeEnum(1, 10871, 0, 0, held), 0u);

  // The table does not know 6242: the name falls back to the ID in hexadecimal, and the error stays.
  tStatus2 unknown;
  tKVRAStringTablePackAccessor::getAttributeNameForID(6242, 1, 0, 0, name, unknown);
  EXPECT_EQ(name, u"1862");
  EXPECT_EQ(unknown.code, -229777);
}

/// The folder of the running test program.
std::filesystem::path programFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

/// Runs the probe program from a copy of the installation that lacks the string table and the symbol
/// library, and gives its "key=value" lines.
std::map<std::string, std::string> runWithoutTheLibraries(const char* argument) {
  const std::filesystem::path root = nTest::home() / "installation";
  const std::filesystem::path built = programFolder().parent_path() / "lib";
  std::filesystem::create_directories(root / "lib");
  std::filesystem::create_directories(root / "bin");
  for (const auto& entry : std::filesystem::directory_iterator(built)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == "libqwwpgu.so" || name == "libdbghelp.so") continue;
    std::filesystem::copy_file(entry.path(), root / "lib" / name);
  }
  std::filesystem::copy_file(programFolder() / "string_table_absent", root / "bin" / "string_table_absent");

  const std::string command = "env -u LD_LIBRARY_PATH '" + (root / "bin" / "string_table_absent").string() +
                              "' " + argument + " 2>&1";
  std::map<std::string, std::string> values;
  FILE* output = popen(command.c_str(), "r");
  EXPECT_NE(output, nullptr);
  if (!output) return values;
  char line[512];
  while (std::fgets(line, sizeof line, output)) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    auto equals = text.find('=');
    if (equals != std::string::npos) values[text.substr(0, equals)] = text.substr(equals + 1);
  }
  EXPECT_EQ(pclose(output), 0);
  return values;
}

TEST(StringTableAccessor, WithoutTheLibraryEveryWrapperGivesTheMissingCode) {
  auto values = runWithoutTheLibraries("");
  const std::map<std::string, std::string> expected = {
      {"name", "1862 -229800"},   {"again", "1862 -229800"},       {"enum", "-1 0 -229800"},
      {"multi", "0 -229800"},     {"isEnum", "0 -229800"},         {"fromText", "0 5 -229800"},
      {"warned", "-229800 null"}, {"stack", "unknown (0): ??? 0"},
  };
  EXPECT_EQ(values, expected);
}

TEST(StringTableAccessor, WithoutTheLibraryAnErrorHeldOnTheFirstCallStays) {
  auto values = runWithoutTheLibraries("held");
  EXPECT_EQ(values["held"], "-1 null");
  EXPECT_EQ(values["name"], "1862 -229800");
}

}  // namespace
