#include <gtest/gtest.h>

#include <fstream>

#include "os/files.h"
#include "os/paths.h"
#include "os/registry.h"
#include "support/home.h"

namespace {

void write(const std::filesystem::path& path, std::string_view content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

TEST(Paths, TranslateBackslashesLibrariesAndCase) {
  std::filesystem::path home = nTest::home();
  write(home / "Errors" / "English.txt", "x");
  const struct {
    std::string written;
    std::filesystem::path expected;
  } cases[] = {
      {home.string() + "\\errors\\english.TXT", home / "Errors" / "English.txt"},
      {home.string() + "/ERRORS/new/file", home / "Errors" / "new" / "file"},
      {home.string() + "\\errors\\qwxlator.dll", home / "Errors" / "libqwxlator.so"},
      {"qwxlator.DLL", "libqwxlator.so"},
  };
  for (const auto& [written, expected] : cases) EXPECT_EQ(nOS::translatePath(written), expected) << written;
}

TEST(Folders, SearchIgnoresCaseInFixedOrder) {
  std::filesystem::path folder = nTest::home() / "list";
  for (const char* name : {"b.TXT", "A.txt", "a.txt", "c.ini", "Ünïcode.txt"}) write(folder / name, "");
  std::filesystem::create_directory(folder / "Sub.txt");
  std::vector<nOS::tFolderEntry> entries;
  ASSERT_EQ(nOS::searchFolder(folder.string(), "*.txt", entries), nOS::tFolderSearch::found);
  std::vector<std::string> names;
  for (const nOS::tFolderEntry& entry : entries) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A.txt", "a.txt", "b.TXT", "Sub.txt", "Ünïcode.txt"}));
  EXPECT_TRUE(entries[3].isFolder);
  EXPECT_FALSE(entries[3].isPlainFile);
  EXPECT_TRUE(entries[0].isPlainFile);

  EXPECT_EQ(nOS::searchFolder(folder.string(), "*.dat", entries), nOS::tFolderSearch::noMatch);
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(nOS::searchFolder((folder / "none").string(), "*", entries), nOS::tFolderSearch::noFolder);
}

TEST(Folders, MatchPatterns) {
  const struct {
    std::string_view name, pattern;
    bool matches;
  } cases[] = {
      {"English.txt", "*.TXT", true}, {"a.b.txt", "*.txt", true}, {"abc", "a?c", true}, {"äbc", "?bc", true},
      {"abc", "a?", false},           {"abc", "*", true},         {"", "*", true},      {"abc", "*d*", false},
  };
  for (const auto& [name, pattern, matches] : cases)
    EXPECT_EQ(nOS::matchesPattern(name, pattern), matches) << name << " " << pattern;
}

TEST(Files, ReplaceAtomicallyAndTellLastWrite) {
  std::filesystem::path target = nTest::home() / "store.ini", fresh = nTest::home() / "store.tmp";
  write(target, "old");
  write(fresh, "new\r\nline\r\n");
  EXPECT_EQ(nOS::replaceFile(fresh.string(), target.string()), 0);
  EXPECT_FALSE(std::filesystem::exists(fresh));
  EXPECT_EQ(nOS::readFile(target.string(), false), "new\r\nline\r\n");
  EXPECT_EQ(nOS::readFile(target.string(), true), "new\nline\n");
  EXPECT_NE(nOS::replaceFile(fresh.string(), target.string()), 0);

  std::filesystem::file_time_type stamp =
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(50);
  std::filesystem::last_write_time(target, stamp);
  std::optional<std::int64_t> written = nOS::lastWriteTime(target.string());
  ASSERT_TRUE(written);
  std::int64_t expected = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::file_clock::to_sys(stamp).time_since_epoch())
                              .count();
  EXPECT_EQ(*written, expected);
  EXPECT_EQ(nOS::lastWriteTime((nTest::home() / "none").string()), std::nullopt);
}

TEST(Registry, ReadsTypedValuesIgnoringCase) {
  write(nTest::home() / "registry",
        "# test values\n"
        "[SOFTWARE\\Quorwell\\Common\\Installer]\r\n"
        "QWSHAREDDIR = string: \"  ${QWKVRF_HOME}/Shared  \"\n"
        "Count = dword: 0x1F\n"
        "Blob = bytes: 01 fe,7\n"
        "Name = string: 日本\n"
        "[software\\other]\n"
        "Count = dword: 2\n");
  nOS::tRegistryValue value;
  ASSERT_EQ(nOS::readRegistryValue("hkey_local_machine\\software\\quorwell\\COMMON\\installer", "qwshareddir",
                                   value),
            nOS::tRegistryRead::found);
  EXPECT_EQ(value.type, nOS::tRegistryType::string);
  std::string expected = "  " + nTest::home().string() + "/Shared  ";
  EXPECT_EQ(value.text, std::u16string(expected.begin(), expected.end()));
  EXPECT_EQ(value.bytes.size(), (expected.size() + 1) * 2);

  ASSERT_EQ(nOS::readRegistryValue("SOFTWARE/Quorwell/Common/Installer", "COUNT", value),
            nOS::tRegistryRead::found);
  EXPECT_EQ(value.type, nOS::tRegistryType::dword);
  EXPECT_EQ(value.dword, 31u);
  ASSERT_EQ(nOS::readRegistryValue("SOFTWARE\\Quorwell\\Common\\Installer", "Blob", value),
            nOS::tRegistryRead::found);
  EXPECT_EQ(value.type, nOS::tRegistryType::other);
  EXPECT_EQ(value.bytes, (std::vector<std::uint8_t>{1, 0xfe, 7}));
  ASSERT_EQ(nOS::readRegistryValue("SOFTWARE\\Quorwell\\Common\\Installer", "Name", value),
            nOS::tRegistryRead::found);
  EXPECT_EQ(value.text, u"日本");
  ASSERT_EQ(nOS::readRegistryValue("SOFTWARE\\Other", "Count", value), nOS::tRegistryRead::found);
  EXPECT_EQ(value.dword, 2u);

  EXPECT_EQ(nOS::readRegistryValue("SOFTWARE\\Quorwell\\Common\\Installer", "Missing", value),
            nOS::tRegistryRead::noValue);
  EXPECT_EQ(nOS::readRegistryValue("SOFTWARE\\Quorwell\\Nothing", "Count", value), nOS::tRegistryRead::noKey);
}

TEST(Registry, FallsBackToTheInstalledDefault) {
  EXPECT_EQ(nOS::registryFile(), nOS::dataFolder() / "registry");
  nOS::tRegistryValue value;
  ASSERT_EQ(nOS::readRegistryValue("SOFTWARE\\Quorwell\\Common\\Installer", "QWSHAREDDIR", value),
            nOS::tRegistryRead::found);
  std::string expected = nOS::dataFolder().string() + "/";
  EXPECT_EQ(value.text, std::u16string(expected.begin(), expected.end()));
}

}  // namespace
