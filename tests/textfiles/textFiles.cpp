/*
 * Tests text file encodings, line-end conversion, folder listing and registry reading on real
 * files below the test home. The local helpers handle raw bytes, so what the library writes is
 * checked on disk and what it reads is prepared byte by byte, apart from the round trip. Library
 * calls report through a status record that keeps an error once set, so a new record is taken
 * where a call must start without one. Output variables often start with a marker value that shows
 * whether a call replaced, extended or left them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qwmarlet/files/nFilesystem.h"
#include "support/home.h"

namespace nFilesystem = nQWKVRF100::nQWMARLET_1_0::nFilesystem;
namespace nString = nQWKVRF100::nQWMARLET_1_0::nString;
using nQWKVRF100::nQWAOSK000::tStatusRecord;
using namespace nQWKVRF100::nQWMARLET_1_0;

namespace {

std::u16string widePath(const std::filesystem::path& path) { return path.u16string(); }

void write(const std::filesystem::path& path, std::string_view content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// Binary mode matters here too: the tests look for carriage returns and encoding marks exactly as
// stored.
std::string read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeRegistry(std::string_view content) { write(nTest::home() / "registry", content); }

TEST(TextFiles, RoundTripInEveryWritableEncoding) {
  // The emoji takes two UTF-16 units, so it also tests that a surrogate pair survives the way
  // through UTF-8 and UTF-32.
  const std::u16string text = u"Zeile 1\nline \U0001F600 two\r\nend";
  // The strings with zero bytes need explicit lengths, or they would end at the first zero. For
  // UTF-16 that is 2 bytes of mark and nine units of 2 bytes, 20 in all.
  const struct {
    nFilesystem::tTextEncoding encoding;
    std::string start;  // the mark and the first line on disk
  } cases[] = {
      {nFilesystem::kTextUtf8, "Zeile 1\r\n"},
      {nFilesystem::kTextUtf8WithMark, "\xEF\xBB\xBFZeile 1\r\n"},
      {nFilesystem::kTextUtf16LittleEndian, std::string("\xFF\xFEZ\0e\0i\0l\0e\0 \0001\0\r\0\n\0", 20)},
      {nFilesystem::kTextUtf32LittleEndian, std::string("\xFF\xFE\0\0Z\0\0\0e\0\0\0", 12)},
  };
  for (const auto& [encoding, start] : cases) {
    std::filesystem::path path = nTest::home() / "text.txt";
    tStatusRecord status;
    nFilesystem::writeTextFile(widePath(path), text, encoding, status);
    ASSERT_EQ(status.code, 0) << encoding;
    std::string bytes = read(path);
    EXPECT_TRUE(bytes.starts_with(start)) << encoding;
    std::u16string back = u"old";
    // Starts as an encoding that no case uses, so the comparison below fails if the read does not
    // set it.
    nFilesystem::tTextEncoding found = nFilesystem::kTextUtf32BigEndian;
    nFilesystem::readTextFile(widePath(path), back, found, status);
    EXPECT_EQ(status.code, 0) << encoding;
    EXPECT_EQ(found, encoding);
    EXPECT_EQ(back, text) << encoding;
  }
}

// Without a mark the text is UTF-8. The bytes FF FE also begin the UTF-32 mark FF FE 00 00, so the
// longer mark must be recognised first. Only a carriage return directly before a line feed is
// removed, and a NUL ends the text.
TEST(TextFiles, ReadsMarksAndLineEnds) {
  const struct {
    std::string bytes;
    nFilesystem::tTextEncoding encoding;
    std::u16string text;
  } cases[] = {
      {"", nFilesystem::kTextUtf8, u""},
      {"\xFF\xFE", nFilesystem::kTextUtf16LittleEndian, u""},
      {"a\r\nb\rc\n", nFilesystem::kTextUtf8, u"a\nb\rc\n"},
      {"\xEF\xBB\xBF\xC3\xA9", nFilesystem::kTextUtf8WithMark, u"é"},
      {std::string("\xFF\xFE\0\0a\0\0\0", 8), nFilesystem::kTextUtf32LittleEndian, u"a"},
      {std::string("\xFF\xFE"
                   "a\0b",
                   5),
       nFilesystem::kTextUtf16LittleEndian, u"a"},  // a partial unit is dropped
      {std::string("ab\0cd", 5), nFilesystem::kTextUtf8, u"ab"},
  };
  for (const auto& [bytes, encoding, text] : cases) {
    std::filesystem::path path = nTest::home() / "in.txt";
    write(path, bytes);
    tStatusRecord status;
    std::u16string read = u"old";
    nFilesystem::tTextEncoding found = nFilesystem::kTextUtf32BigEndian;
    nFilesystem::readTextFile(widePath(path), read, found, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(found, encoding);
    EXPECT_EQ(read, text);
  }
}

TEST(TextFiles, BigEndianAndMissingFilesFail) {
  const struct {
    std::string bytes;
    nFilesystem::tTextEncoding encoding;
  } cases[] = {
      {std::string("\xFE\xFF\0a", 4), nFilesystem::kTextUtf16BigEndian},
      {std::string("\0\0\xFE\xFF\0\0\0a", 8), nFilesystem::kTextUtf32BigEndian},
  };
  for (const auto& [bytes, encoding] : cases) {
    std::filesystem::path path = nTest::home() / "big.txt";
    write(path, bytes);
    tStatusRecord status;
    std::u16string text = u"old";
    nFilesystem::tTextEncoding found = nFilesystem::kTextUtf8;
    nFilesystem::readTextFile(widePath(path), text, found, status);
    EXPECT_EQ(status.code, -223890);
    // The encoding is reported even though the read fails, while the text keeps its old value.
    EXPECT_EQ(found, encoding);
    EXPECT_EQ(text, u"old");
  }
  for (std::uint32_t encoding : {3u, 5u, 6u}) {
    std::filesystem::path path = nTest::home() / "kept.txt";
    write(path, "kept");
    tStatusRecord status;
    nFilesystem::writeTextFile(widePath(path), u"new", static_cast<nFilesystem::tTextEncoding>(encoding),
                               status);
    EXPECT_EQ(status.code, -223890) << encoding;
    // The encoding must be refused before the file is opened for writing, since opening would
    // already have emptied it.
    EXPECT_EQ(read(path), "kept");
  }
  tStatusRecord status;
  std::u16string text = u"old";
  nFilesystem::tTextEncoding found = nFilesystem::kTextUtf8;
  nFilesystem::readTextFile(widePath(nTest::home() / "none.txt"), text, found, status);
  EXPECT_EQ(status.code, -50204);
  nFilesystem::readTextFile(widePath(nTest::home() / "none.txt"), text, found, status);  // a held error stays
  EXPECT_EQ(text, u"old");
  // The record above holds an error by now, so the write gets its own.
  tStatusRecord writing;
  nFilesystem::writeTextFile(widePath(nTest::home() / "no" / "folder.txt"), u"x", nFilesystem::kTextUtf8,
                             writing);
  // Writing does not create missing parent folders.
  EXPECT_EQ(writing.code, -50204);
}

TEST(TextFiles, WritesCarriageReturnsAndCutsAtNul) {
  std::filesystem::path path = nTest::home() / "cr.txt";
  tStatusRecord status;
  nFilesystem::writeTextFile(widePath(path), u"a\r\nb", nFilesystem::kTextUtf8, status);
  // Each line feed gains a carriage return, even where one stands already, so \r\n becomes \r\r\n.
  // Reading takes one away again, which is why the text comes back unchanged.
  EXPECT_EQ(read(path), "a\r\r\nb");
  std::u16string text;
  nFilesystem::tTextEncoding found;
  nFilesystem::readTextFile(widePath(path), text, found, status);
  EXPECT_EQ(text, u"a\r\nb");
  // The length of 5 keeps the NUL inside the string; the writer then stops at it and drops "cd"
  // without an error.
  nFilesystem::writeTextFile(widePath(path), std::u16string(u"ab\0cd", 5), nFilesystem::kTextUtf8, status);
  EXPECT_EQ(read(path), "ab");
  EXPECT_EQ(status.code, 0);
}

// toCrLf puts a carriage return before every line feed without looking at what precedes it. toLf
// removes just the one directly before a line feed, so \r\r\n becomes \r\n and a lone \r stays.
TEST(LineEnds, ConvertAndAppend) {
  const struct {
    std::string_view input, crlf, lf;
  } cases[] = {
      {"a\nb", "a\r\nb", "a\nb"},
      {"a\r\nb\r", "a\r\r\nb\r", "a\nb\r"},
      {"\n\n", "\r\n\r\n", "\n\n"},
      {"\r\r\n", "\r\r\r\n", "\r\n"},
      {"", "", ""},
  };
  for (const auto& [input, crlf, lf] : cases) {
    tStatusRecord status;
    // Both start with ">" because the functions append to their output and must not replace it.
    std::string toCrLf = ">", toLf = ">";
    nString::toCrLf(input, toCrLf, status);
    nString::toLf(input, toLf, status);
    EXPECT_EQ(toCrLf, ">" + std::string(crlf)) << input;
    EXPECT_EQ(toLf, ">" + std::string(lf)) << input;
  }
}

TEST(Folders, ListWithSlashesAndRefuseRelativePaths) {
  std::filesystem::path folder = nTest::home() / "Listed";
  // The mixed case checks that "*.txt" also matches A.TXT. Creating b.txt first shows that the
  // listing is sorted and does not follow the order of creation.
  for (const char* name : {"b.txt", "A.TXT", "c.err"}) write(folder / name, "");
  std::filesystem::create_directory(folder / "sub.txt");
  std::string backslashed = folder.string();
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');

  tStatusRecord status;
  std::vector<std::u16string> files = {u"kept"};
  // Widens the path byte by byte, which is right only while the home path is ASCII.
  nFilesystem::listFiles(std::u16string(backslashed.begin(), backslashed.end()), u"*.txt", files, status);
  EXPECT_EQ(status.code, 0);
  std::u16string prefix = widePath(folder) + u"/";
  // New names follow the entry already there, use slashes although the folder was given with
  // backslashes, and include the folder sub.txt, since only the name is matched.
  EXPECT_EQ(files, (std::vector<std::u16string>{u"kept", prefix + u"A.TXT", prefix + u"b.txt",
                                                prefix + u"sub.txt"}));
  // A trailing slash is accepted, and a pattern without matches is a success that adds nothing.
  nFilesystem::listFiles(widePath(folder) + u"/", u"*.ini", files, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(files.size(), 4u);

  // Network and relative paths are refused with their own code, -50009; an empty path counts as a
  // folder that is not found.
  const struct {
    std::u16string folder;
    std::int32_t code;
  } failures[] = {
      {u"", -50204},
      {u"\\\\server\\share", -50009},
      {u"relative/folder", -50009},
      {widePath(folder / "missing"), -50204},
  };
  for (const auto& [where, code] : failures) {
    tStatusRecord failed;
    std::vector<std::u16string> none;
    nFilesystem::listFiles(where, u"*", none, failed);
    EXPECT_EQ(failed.code, code);
    EXPECT_TRUE(none.empty());
  }
}

TEST(Registry, StringsDwordsAndFlags) {
  // The bytes of "padded" are UTF-16 little endian: 61 00 62 00 is "ab", and the zeros after it
  // must not become part of the string.
  writeRegistry(
      "[SOFTWARE\\Quorwell\\Test]\n"
      "text = string: folder\n"
      "padded = bytes: 61 00 62 00 00 00 00 00 00 00\n"
      "number = dword: 4000\n"
      "off = dword: 0\n"
      "wide = bytes: 01 00 00 00 00 00 00 00\n");
  const struct {
    std::u16string_view name;
    std::u16string text;
  } strings[] = {{u"text", u"folder"}, {u"PADDED", u"ab"}};
  for (const auto& [name, text] : strings) {
    tStatusRecord status;
    std::u16string value;
    readRegistryString(u"SOFTWARE\\Quorwell\\Test", name, value, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(value, text);
  }
  // A missing value and a missing key fail alike, and neither touches the output.
  for (std::u16string_view key : {u"SOFTWARE\\Quorwell\\Test", u"SOFTWARE\\Quorwell\\None"}) {
    tStatusRecord status;
    std::u16string value = u"kept";
    readRegistryString(key, u"missing", value, status);
    EXPECT_EQ(status.code, -50204);
    EXPECT_EQ(value, u"kept");
  }
  // The default of 3000 replaces anything that is not a dword: "wide" holds eight bytes and "text"
  // a string. As a flag, any dword but 0 is true; the default is true as well, so only "off" gives
  // false.
  const struct {
    std::u16string_view name;
    std::uint32_t dword;
    bool flag;
  } numbers[] = {{u"number", 4000, true},
                 {u"off", 0, false},
                 {u"wide", 3000, true},
                 {u"text", 3000, true},
                 {u"missing", 3000, true}};
  for (const auto& [name, dword, flag] : numbers) {
    EXPECT_EQ(readRegistryDword(u"SOFTWARE\\Quorwell\\Test", name, 3000), dword);
    EXPECT_EQ(readRegistryFlag(u"SOFTWARE\\Quorwell\\Test", name, true), flag);
  }
}

TEST(Folders, CommonAppDataHoldsTheMakersFolder) {
  tStatusRecord status;
  std::string folder;
  nFilesystem::getCommonAppDataDirectory(folder, status);
  EXPECT_EQ(status.code, 0);
  // The result ends with a backslash, so a file name can be appended directly.
  EXPECT_EQ(folder, nTest::home().string() + "\\Quorwell\\");
  // The test does not create this folder itself; it must exist once the call returns.
  EXPECT_TRUE(std::filesystem::is_directory(nTest::home() / "Quorwell"));
}

}  // namespace
