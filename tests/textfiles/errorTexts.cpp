/*
 * Checks how error texts are found in text files by language folder, how those files are parsed
 * and what is reported when a load fails. Each test lays out folders and files below the test
 * home, points the registry at them and asks a table for a code. Files load on lookup, not when
 * the table is made, so a test can change them between lookups until a load succeeds. The codes
 * seen are -200235 for an unknown code, -200500 for a file that cannot be loaded and -50204 for a
 * missing or empty folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qwmarlet/errortexts/nWZError.h"
#include "support/home.h"

namespace nWZError = nQWKVRF100::nQWMARLET_1_0::nWZError;
using nQWKVRF100::nQWAOSK000::tStatusRecord;

namespace {

// The declared encoding does not choose the decoding: the Chinese test uses this same head with
// bytes of another code page, and the table's language decides.
constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"shift_jis\"?>\n<qwdocument>\n";

// Replaces an existing file. Binary mode keeps line ends and code page bytes as given, and the
// temporary stream closes at the end of the statement, so the content is on disk before a lookup.
void write(const std::filesystem::path& path, std::string_view content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

/// The shared folder named in the registry, with an empty "Errors" folder.
std::filesystem::path sharedFolder() {
  std::filesystem::path shared = nTest::home() / "Shared Files";
  std::filesystem::create_directories(shared / "Errors");
  write(nTest::home() / "registry",
        "[SOFTWARE\\Quorwell\\Common\\Installer]\nQWSHAREDDIR64 = string: \"" + shared.string() + "\"\n");
  return shared;
}

std::filesystem::path errors() { return sharedFolder() / "Errors"; }

struct tLookup {
  std::int32_t code;
  std::u16string text;
};

tLookup lookUp(nWZError::tErrorTextTableBase& table, std::int32_t code) {
  tStatusRecord status;
  const char16_t* text = table.getErrorText(code, status);
  return {status.code, text ? std::u16string(text) : u"<none>"};
}

TEST(ErrorTexts, LanguageFolderInItsCodePageWinsOverTheCommonFolder) {
  std::filesystem::path folder = errors();
  // The first character is the byte pair 95 5C, whose second byte is a backslash in ASCII, so the
  // text must be decoded by whole characters. The carriage return before the closing tag must not
  // reach the text.
  write(folder / "Japanese" / "qw.txt",
        std::string(kHead) +
            "<qwerror code=\"-200500\">\n\x95\x5c\x8e\xa6\x83\x47\x83\x89\x81\x5b\r\n</qwerror>\n");
  write(folder / "common.txt", std::string(kHead) +
                                   "<qwerror code=\"-200500\">\ncommon\n</qwerror>\n"
                                   "<qwerror code=\"7\">\nonly common\n</qwerror>\n");
  nWZError::tErrorTextTable table(nWZError::kJapanese);
  EXPECT_EQ(lookUp(table, -200500).text, u"表示エラー");
  // The Japanese folder has no entry for 7, so the common file supplies it; for -200500 both have
  // one and the language folder wins.
  EXPECT_EQ(lookUp(table, 7).text, u"only common");
  tLookup unknown = lookUp(table, -1);
  EXPECT_EQ(unknown.code, -200235);
  EXPECT_EQ(unknown.text, u"<none>");

  nWZError::tErrorTextTable korean(nWZError::kKorean);
  EXPECT_EQ(lookUp(korean, 7).code, -50204);  // no language folder: the common one is not searched
}

TEST(ErrorTexts, AFileEndingInsideAnEntryFailsEveryLoad) {
  std::filesystem::path folder = errors();
  write(folder / "English" / "a.txt", std::string(kHead) + "<qwerror code=\"1\">\none\n</qwerror>\n");
  write(folder / "English" / "b.txt", std::string(kHead) + "<qwerror code=\"2\">\ncut");
  nWZError::tErrorTextTable table(nWZError::kEnglish);
  // Code 1 stands in the intact a.txt, yet the cut b.txt makes the whole load fail.
  EXPECT_EQ(lookUp(table, 1).code, -200500);
  // A failed load is not kept as a result. The table tries again at the next lookup, which is how
  // the repaired file is picked up below.
  EXPECT_EQ(lookUp(table, 1).code, -200500);
  write(folder / "English" / "b.txt", std::string(kHead) + "<qwerror code=\"2\">\nwhole\n</qwerror>\n");
  EXPECT_EQ(lookUp(table, 2).text, u"whole");
  std::filesystem::remove(folder / "English" / "b.txt");
  EXPECT_EQ(lookUp(table, 2).text, u"whole");  // a loaded table is not read again
}

// Tags ignore letter case but must begin their line: an indented opening tag is skipped and an
// indented closing tag is part of the text. Whatever follows an opening tag on its line is
// dropped, so "lost" disappears. Trailing line ends are cut, unless the text has nothing else. The
// first entry for a code wins, and " +5" counts as 5. A comment may stay open to the end of the
// file, but a code that is no number or a line starting with NUL fails the load.
TEST(ErrorTexts, FileFormat) {
  const struct {
    std::string body;
    std::int32_t code;
    tLookup expected;
  } cases[] = {
      {"<QWERROR CODE=\"5\">\nupper\n</QWERROR>\n", 5, {0, u"upper"}},
      {" <qwerror code=\"5\">\nindented\n</qwerror>\n", 5, {-200235, u"<none>"}},
      {"<qwerror code=\"5\">lost\nkept\n </qwerror>\nalso\n</qwerror>\n", 5, {0, u"kept\n </qwerror>\nalso"}},
      {"<qwcomment>one line</qwcomment>\n<qwerror code=\"5\">\nafter\n</qwerror>\n", 5, {0, u"after"}},
      {"<qwcomment>\n<qwerror code=\"5\">\nhidden\n</qwerror>\n</qwcomment>\n", 5, {-200235, u"<none>"}},
      {"<qwcomment>\n<qwerror code=\"5\">\n", 5, {-200235, u"<none>"}},
      {"<qwerror code=\"5\">\nfirst\n</qwerror>\n<qwerror code=\" +5\">\nsecond\n</qwerror>\n",
       5,
       {0, u"first"}},
      {"<qwerror code=\"-5\">\n\n\n</qwerror>\n", -5, {0, u"\n\n"}},
      {"<qwerror code=\"5\">\nline\n\n\n</qwerror>\n", 5, {0, u"line"}},
      {"</qwdocument>\n<qwerror code=\"5\">\nafter the end\n</qwerror>\n", 5, {-200235, u"<none>"}},
      {"<qwerror code=\"x\">\ntext\n</qwerror>\n", 5, {-200500, u"<none>"}},
      {std::string("\0line\n", 6), 5, {-200500, u"<none>"}},
  };
  std::filesystem::path folder = errors();
  for (const auto& [body, code, expected] : cases) {
    write(folder / "English" / "e.txt", std::string(kHead) + body);
    // Every case rewrites the same file, so it needs a new table; a loaded one would go on
    // answering from the previous case.
    nWZError::tErrorTextTable table(nWZError::kEnglish);
    tLookup found = lookUp(table, code);
    EXPECT_EQ(found.code, expected.code) << body;
    EXPECT_EQ(found.text, expected.text) << body;
  }
}

TEST(ErrorTexts, FilesWithoutTheHeaderAreSkipped) {
  std::filesystem::path folder = errors();
  write(folder / "English" / "a.err", "<qwdocument>\n<qwerror code=\"5\">\nno declaration\n</qwerror>\n");
  write(folder / "English" / "b.txt",
        "<?xml version=\"1.0\">\n<qwerror code=\"5\">\nno document\n</qwerror>\n");
  // The only file here with both header lines and an entry. Its text differs from those in a.err
  // and b.txt, so the result shows which file was used.
  write(folder / "English" / "c.err", std::string(kHead) + "<qwerror code=\"5\">\nerr file\n</qwerror>\n");
  write(folder / "English" / "d.txt", std::string(kHead));
  std::filesystem::create_directories(folder / "English" / "e.txt");
  nWZError::tErrorTextTable table(nWZError::kEnglish);
  EXPECT_EQ(lookUp(table, 5).code, -200500);  // the folder named like a text file cannot be read
  std::filesystem::remove(folder / "English" / "e.txt");
  EXPECT_EQ(lookUp(table, 5).text, u"err file");
}

TEST(ErrorTexts, EmptyFoldersAndCallersFolders) {
  std::filesystem::create_directories(errors() / "French");
  nWZError::tErrorTextTable table(nWZError::kFrench);
  // An empty language folder gives the same code as one that does not exist.
  EXPECT_EQ(lookUp(table, 5).code, -50204);

  std::filesystem::path own = nTest::home() / "own";
  write(own / "ChineseS" / "x.err",
        std::string(kHead) + "<qwerror code=\"5\">\n\xd6\xd0\xce\xc4\n</qwerror>\n");
  write(own / "y.txt", std::string(kHead) + "<qwerror code=\"6\">\nnot searched\n</qwerror>\n");
  nWZError::tFolderErrorTextTable folderTable(own.u16string() + u"/", nWZError::kSimplifiedChinese);
  EXPECT_EQ(lookUp(folderTable, 5).text, u"中文");
  // The load succeeded, so this is an unknown code and not a missing folder: y.txt lies beside the
  // language folder and is no fallback for it.
  EXPECT_EQ(lookUp(folderTable, 6).code, -200235);
}

TEST(ErrorTexts, InstalledEnglishTextsComeFromTheStatusTables) {
  // No language has the value 99, so the table falls back to English. The test writes no files,
  // and the texts must be there without them.
  nWZError::tErrorTextTable table(static_cast<nWZError::tLanguage>(99));
  const struct {
    std::int32_t code;
    std::u16string_view text;
  } cases[] = {
      {-50352, u"There is not enough memory to complete the operation."},
      {-200235, u"No error text is known for this status code."},
      {88800, u"The end of the data, or of the room for it, was reached."},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(lookUp(table, code).text, text);
  EXPECT_EQ(nWZError::getLanguageFolderName(static_cast<nWZError::tLanguage>(99)), u"English");
  EXPECT_EQ(nWZError::toTextLanguage(nWZError::kJapanese), 4u);
}

}  // namespace
