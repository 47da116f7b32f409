#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "qwaosk/directory.h"
#include "qwaosk/registry.h"
#include "qwdynlib/qwdynlib.h"
#include "support/home.h"

namespace aosk = nQWKVRF100::nQWAOSK000;

namespace {

void installerValues(const std::string& folder) {
  std::ofstream(nTest::home() / "registry") << "[SOFTWARE\\Quorwell\\Common\\Installer]\n"
                                            << "QWSHAREDDIR = string: \"  " << folder << "  \"\n";
}

TEST(SharedFolder, ComesTrimmedFromTheInstallerValues) {
  std::filesystem::path shared = nTest::home() / "Quorwell shared";
  std::filesystem::create_directories(shared);
  std::ofstream(shared / "Fehlermeldungen-äöü日本.txt") << "x";
  installerValues(shared.string());

  nQWJLT100::tOwnedErrorTextRecord record;
  std::string folder = "old";
  aosk::getSharedDirectory(folder, record);
  ASSERT_EQ(record.code, 0);
  EXPECT_EQ(folder, shared.string());

  aosk::tDirectoryIterator iterator;
  ASSERT_EQ(aosk::openDirectory(&iterator, folder.c_str()), 0);
  aosk::tDirectoryEntry entry;
  ASSERT_EQ(aosk::readDirectoryEntry(&iterator, &entry), 0);
  EXPECT_STREQ(entry.name, "Fehlermeldungen-äöü日本.txt");
  aosk::closeDirectory(&iterator);
}

TEST(SharedFolder, MissingKeyGivesParseableJson) {
  std::ofstream(nTest::home() / "registry") << "[SOFTWARE\\Other]\n";
  nQWJLT100::tOwnedErrorTextRecord record;
  std::string folder = "kept";
  aosk::getSharedDirectory(folder, record);
  EXPECT_EQ(record.code, -52006);
  EXPECT_EQ(folder, "kept");
  ASSERT_NE(record.text, nullptr);
  nlohmann::json text = nlohmann::json::parse(record.text);
  EXPECT_EQ(text["error_constant"], "qwaoskerr_resourceNotFound");
  EXPECT_EQ(text["component"], "qwkvrfu");
  EXPECT_EQ(text["qwjlt_debug"]["desc"], "RegOpenKeyEx failed");
  EXPECT_EQ(text["internal_error"]["code"], 2);

  installerValues("x");
  std::u16string value;
  nQWJLT100::tOwnedErrorTextRecord missingValue;
  aosk::readRegistryString("SOFTWARE\\Quorwell\\Common\\Installer", "Nothing", 512, value, missingValue);
  EXPECT_EQ(missingValue.code, -52006);
  EXPECT_EQ(nlohmann::json::parse(missingValue.text)["qwjlt_debug"]["desc"], "RegQueryValue failed");
}

TEST(SharedFolder, ReadsLongValuesWhole) {
  const std::string folder = "/" + std::string(700, 'q');
  installerValues(folder);
  nQWJLT100::tOwnedErrorTextRecord record;
  std::string shared;
  aosk::getSharedDirectory(shared, record);  // more than the first 512 bytes
  EXPECT_EQ(record.code, 0);
  EXPECT_EQ(shared, folder);
}

TEST(SystemFolder, HoldsTheLibrariesLoadedFromIt) {
  nQWJLT100::tOwnedErrorTextRecord record;
  std::u16string folder;
  aosk::getSystemDirectory(folder, record);
  ASSERT_EQ(record.code, 0);
  EXPECT_EQ(folder.size(), 260u);
  std::u16string path = folder.substr(0, folder.find(u'\0')) + u"\\qwkvrfprobe.dll";
  char* narrow = aosk::wideToUtf8(path.c_str());
  void* library = qwdynlib_load(narrow, 0, &record);
  std::free(narrow);
  EXPECT_NE(library, nullptr);
  EXPECT_EQ(record.code, 0);

  record.code = -1;  // a held error: nothing is done
  std::u16string kept = u"kept";
  aosk::getSystemDirectory(kept, record);
  EXPECT_EQ(kept, u"kept");
}

TEST(Dynlib, LoadsARealLibraryAndDescribesFailures) {
  nQWJLT100::tOwnedErrorTextRecord record;
  void* library = qwdynlib_load("qwkvrfprobe.dll", 0, &record);
  ASSERT_NE(library, nullptr);
  auto answer = reinterpret_cast<int (*)(int)>(qwdynlib_symbol(library, "probeAnswer", &record));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(1), 3);
  EXPECT_EQ(record.code, 0);

  EXPECT_EQ(qwdynlib_symbol(library, "noSuchEntry", &record), nullptr);
  EXPECT_EQ(record.code, -52005);
  EXPECT_EQ(nlohmann::json::parse(record.text)["qwdynlib_debug"]["qwdynlib_symbol"], "noSuchEntry");

  nQWJLT100::tOwnedErrorTextRecord missing;
  EXPECT_EQ(qwdynlib_load("/no/where/missing.dll", 0, &missing), nullptr);
  EXPECT_EQ(missing.code, -52005);
  nlohmann::json text = nlohmann::json::parse(missing.text);
  EXPECT_EQ(text["error_constant"], "qwaoskerr_invalidParameter");
  EXPECT_EQ(text["qwdynlib_debug"]["debug"], "failed to qwdynlib_load library");
  EXPECT_EQ(text["qwdynlib_debug"]["path"], "/no/where/missing.dll");
  EXPECT_FALSE(text["internal_error"]["string"].get<std::string>().empty());
}

}  // namespace
