/*
 * Drives the ini library through its C-style functions: text is written to a file in the test's
 * home folder, loaded into a handle and queried, or values are put into a handle, saved and read
 * back. Loading reports a refusal by its return code, and the handle then answers by section and
 * key name or by a position counted from 1. The save tests look at the target's bytes and at the
 * temporary files beside it, because a save writes under a temporary name and then renames. Two of
 * them stop a save in a child process, over a message channel that fixes the order of events
 * between the two processes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "qwmarlet/ini/ini.h"
#include "support/home.h"
#include "support/stoppedSaves.h"

using namespace nQWKVRF100::nQWMARLET_1_0;

namespace {

using tHandle = std::unique_ptr<tIniHandle, void (*)(tIniHandle*)>;

// The handle belongs to the pointer, whose deleter hands it back to the library that made it.
tHandle makeHandle(bool sorted = false) { return tHandle(iniCreateHandle(sorted), &iniDestroyHandle); }

std::filesystem::path file(std::string_view name) { return nTest::home() / name; }

// Binary mode keeps CR and LF as given. The temporary stream closes at the end of the statement,
// so the content is on disk before a load begins.
void write(const std::filesystem::path& path, std::string_view content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::string read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// A result other than 1 turns into a marker text, so an absent key differs from a key with an
// empty value.
std::string value(tIniHandle* handle, const char* section, const char* key) {
  const char* text = nullptr;
  return iniGetRawValue(handle, section, key, text) == 1 ? text : "<missing>";
}

// Positions start at 1, and the first one that is not found ends the list, so no count is needed.
std::vector<std::string> keyNames(tIniHandle* handle, const char* section) {
  std::vector<std::string> names;
  const char* name = nullptr;
  for (std::int32_t i = 1; iniKeyNameAt(handle, section, i, name) == 1; ++i) names.push_back(name);
  return names;
}

// Temporary files of a save are recognized by the start of their name. The folder's order is
// unspecified, so comparisons with the result are stable only for lists of at most one name.
std::vector<std::string> leftovers(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("ini$$")) names.push_back(entry.path().filename());
  return names;
}

/// Makes a file that this process cannot write, also when it runs as root: the check then runs under
/// another user's rights.
class tUnwritableFile {
 public:
  explicit tUnwritableFile(const std::filesystem::path& path) {
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    // Root ignores permission bits, so the effective user changes to an unprivileged one. The
    // folder is opened to everyone first, while there are still rights to do so. That way the file
    // itself, and not its folder, is what refuses the write.
    if (geteuid() == 0) {
      std::filesystem::permissions(path.parent_path(), std::filesystem::perms::all);
      _dropped = seteuid(65534) == 0;
    }
  }
  ~tUnwritableFile() {
    // Only a change that succeeded is undone. Without it the rest of the test process would go on
    // under the other user.
    if (_dropped) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }

 private:
  bool _dropped = false;
};

TEST(IniRead, SectionsKeysLinesAndLineEnds) {
  const struct {
    std::string_view content;
    std::int32_t keyLine;
  } cases[] = {
      {"[Dev]\nName = x\n", 2},
      {"[Dev]\r\nName = x\r\n", 2},
      {"[Dev]\n\r", 0},  // LF CR ends one line: no key
      {"[Dev]\r\rName = x", 3},
      {"\xEF\xBB\xBF[Dev]\n\n  \nName=x", 4},
      {"; comment\n[ Dev ]\nName =   x  \n", 3},
  };
  for (const auto& [content, keyLine] : cases) {
    write(file("a.ini"), content);
    tHandle handle = makeHandle();
    ASSERT_EQ(iniLoadFile(handle.get(), file("a.ini").c_str()), 0) << content;
    ASSERT_EQ(iniSectionCount(handle.get()), 1) << content;
    EXPECT_EQ(iniSectionLine(handle.get(), "dev"), content.starts_with(";") ? 2 : 1) << content;
    if (keyLine == 0) {
      EXPECT_EQ(iniKeyCount(handle.get(), "Dev"), 0);
      continue;
    }
    EXPECT_EQ(iniKeyLine(handle.get(), "Dev", "NAME"), keyLine) << content;
    EXPECT_EQ(value(handle.get(), "Dev", "Name"), "x") << content;
  }
}

TEST(IniRead, DuplicatesBadLinesAndEmptyValues) {
  write(file("a.ini"), "Lost = 1\n[A]\nk = 1\n[B]\nbroken\n[A]\nk = 2\nempty =\n[]\n");
  for (bool acceptEmpty : {false, true}) {
    tHandle handle = makeHandle();
    iniSetReadOptions(handle.get(), acceptEmpty, 1);
    ASSERT_EQ(iniLoadFile(handle.get(), file("a.ini").c_str()), 0);
    EXPECT_EQ(iniSectionCount(handle.get()), 3);
    EXPECT_EQ(value(handle.get(), "A", "k"), "1");  // the first of two sections named A
    EXPECT_EQ(iniFirstBadLine(handle.get()), 5);
    EXPECT_EQ(iniKeyCount(handle.get(), "B"), 0);
    const char* second = nullptr;
    ASSERT_EQ(iniSectionNameAt(handle.get(), 3, second), 1);
    EXPECT_EQ(iniSectionNameAt(handle.get(), 4, second), 0);
    EXPECT_EQ(value(handle.get(), "A", "Lost"), "<missing>");
  }
  // A file of its own is needed: in the file above the empty key sits in the second A, which a
  // lookup by name does not reach. Once empty values are accepted, the line gives a key and is no
  // longer bad, hence the -1.
  tHandle accepting = makeHandle();
  iniSetReadOptions(accepting.get(), true, 1);
  write(file("b.ini"), "[A]\nempty =\n");
  ASSERT_EQ(iniLoadFile(accepting.get(), file("b.ini").c_str()), 0);
  EXPECT_EQ(value(accepting.get(), "A", "empty"), "");
  EXPECT_EQ(iniFirstBadLine(accepting.get()), -1);
}

TEST(IniRead, QuotesAreStrippedByMask) {
  write(file("a.ini"), "[S]\nd = \"x y\"\ns = 'z'\none = \"\n");
  // Bit 1 of the mask strips double quotes and bit 2 strips single quotes. A lone quote is no pair
  // and stays under each mask.
  const struct {
    std::uint32_t mask;
    std::string d, s;
  } cases[] = {{0, "\"x y\"", "'z'"}, {1, "x y", "'z'"}, {2, "\"x y\"", "z"}, {3, "x y", "z"}};
  for (const auto& [mask, d, s] : cases) {
    tHandle handle = makeHandle();
    iniSetReadOptions(handle.get(), false, mask);
    ASSERT_EQ(iniLoadFile(handle.get(), file("a.ini").c_str()), 0);
    EXPECT_EQ(value(handle.get(), "S", "d"), d) << mask;
    EXPECT_EQ(value(handle.get(), "S", "s"), s) << mask;
    EXPECT_EQ(value(handle.get(), "S", "one"), "\"") << mask;
  }
}

TEST(IniRead, WideFilesAndMissingFilesAreRefused) {
  // The four refused texts begin with the UTF-16 and UTF-32 byte order marks, in both byte orders.
  // They contain zero bytes, so their length is given; a plain literal would end at the first
  // zero. A single 0xFF is not a mark and loads.
  const struct {
    std::string content;
    std::int32_t result;
  } cases[] = {
      {std::string("\xFF\xFE[\0S\0]\0", 8), kIniWideText},
      {std::string("\xFE\xFF\0[\0S\0]", 8), kIniWideText},
      {std::string("\xFF\xFE\0\0[\0\0\0", 8), kIniWideText},
      {std::string("\0\0\xFE\xFF\0\0\0[", 8), kIniWideText},
      {"\xFF", 0},
  };
  for (const auto& [content, result] : cases) {
    write(file("w.ini"), content);
    tHandle handle = makeHandle();
    EXPECT_EQ(iniLoadFile(handle.get(), file("w.ini").c_str()), result);
  }
  tHandle handle = makeHandle();
  EXPECT_EQ(iniLoadFile(handle.get(), file("none.ini").c_str()), kIniCannotOpenInput);
  EXPECT_EQ(iniLastWriteTime(handle.get()), 0);
}

TEST(IniRead, ChunksJoinOnlyWithinOneBaseName) {
  // Numbered chunks join only from 1 upward without a gap. K 1 and 2 give "abcd", while B and D
  // begin at 2 and keep their full names. The second C Line1 does not continue the first, so two
  // keys C appear. A number too long for an integer is left as part of the name.
  write(file("a.ini"),
        "[S]\nK Line0001 = ab\nK Line0002 = cd\nk line3 = ef\nA Line1 = x\nB Line2 = y\nC Line1 = 1\nC Line1 "
        "= 2\n"
        "D Line0002 = z\nE Line99999999999 = w\nF Line2x Line0001 = p\nF Line2x Line0002 = q\n"
        "G Line0001 = g\nG Line0002 = h\nG Line0 = i\nG Line4 = j\n");
  tHandle handle = makeHandle();
  ASSERT_EQ(iniLoadFile(handle.get(), file("a.ini").c_str()), 0);
  EXPECT_EQ(keyNames(handle.get(), "S"),
            (std::vector<std::string>{"K", "k line3", "A", "B Line2", "C", "C", "D Line0002",
                                      "E Line99999999999", "F Line2x", "G", "G Line0", "G Line4"}));
  EXPECT_EQ(value(handle.get(), "S", "K"), "abcd");
  // The number follows the last marker: a name that holds one splits and joins again.
  EXPECT_EQ(value(handle.get(), "S", "F Line2x"), "pq");
  // A run takes only the next number.
  EXPECT_EQ(value(handle.get(), "S", "G"), "gh");
  EXPECT_EQ(value(handle.get(), "S", "A"), "x");
  EXPECT_EQ(value(handle.get(), "S", "B Line2"), "y");
}

TEST(IniWrite, LongValueSavedOverExistingFileLoadsBackEqual) {
  // Gaps of one to three spaces let a cut fall beside or inside a run of spaces, which must
  // survive the round trip. The text has 242 characters. "K Line0001 = " takes 13 of 80 columns
  // and leaves 67, so more than three lines are needed.
  std::string longValue;
  for (int i = 0; i < 40; ++i) longValue += "word" + std::string(i % 3 + 1, ' ');
  longValue += "end";
  write(file("dev.ini"), "[Old]\nstale = 1\n");
  tHandle handle = makeHandle();
  ASSERT_EQ(iniPutValue(handle.get(), "Dev", "K", longValue.c_str(), 0, true), 1);
  ASSERT_EQ(iniPutValue(handle.get(), "Dev", "Short", "a\tb\\c\"d", 0, true), 1);
  ASSERT_EQ(iniSaveFile(handle.get(), file("dev.ini").c_str()), 0);
  EXPECT_NE(iniLastWriteTime(handle.get()), 0);

  std::string saved = read(file("dev.ini"));
  // Saving replaces the old content and does not merge with it.
  EXPECT_EQ(saved.find("stale"), std::string::npos);
  std::istringstream lines(saved);
  int chunkLines = 0;
  // Reading up to LF leaves the CR at the end of the line. It has to be there, and it is not
  // counted in the width of 80.
  for (std::string line; std::getline(lines, line);) {
    ASSERT_TRUE(line.ends_with('\r')) << line;
    EXPECT_LE(line.size() - 1, 80u) << line;
    chunkLines += line.starts_with("K Line000");
  }
  EXPECT_GE(chunkLines, 3);
  // Tab, backslash and double quote are saved as escapes for a value that was put with true as the
  // last argument.
  EXPECT_NE(saved.find("Short = a\\tb\\\\c\\\"d\r\n"), std::string::npos) << saved;
  EXPECT_EQ(leftovers(nTest::home()), std::vector<std::string>{});

  tHandle loaded = makeHandle();
  ASSERT_EQ(iniLoadFile(loaded.get(), file("dev.ini").c_str()), 0);
  EXPECT_EQ(value(loaded.get(), "Dev", "K"), longValue);
  EXPECT_EQ(keyNames(loaded.get(), "Dev"), (std::vector<std::string>{"K", "Short"}));
}

TEST(IniWrite, SplitsIntoWindowsAndAtBreakCharacters) {
  // The first value splits into 67 + 67 + 66. In the second, a full window would end among the
  // b's, so the cut moves back to just after the comma. In the third the quotes take two columns,
  // leaving 65: the first chunk ends before the spaces, and the second keeps them inside its
  // quotes.
  const struct {
    std::string value;
    char breakCharacter;
    std::vector<std::string> lines;
  } cases[] = {
      {std::string(200, 'v'),
       0,
       {"K Line0001 = " + std::string(67, 'v'), "K Line0002 = " + std::string(67, 'v'),
        "K Line0003 = " + std::string(66, 'v')}},
      {std::string(50, 'a') + "," + std::string(30, 'b') + "," + std::string(10, 'c'),
       ',',
       {"K Line0001 = " + std::string(50, 'a') + ",",
        "K Line0002 = " + std::string(30, 'b') + "," + std::string(10, 'c')}},
      {std::string(65, 'a') + "  " + std::string(60, 'b'),
       0,
       {"K Line0001 = \"" + std::string(65, 'a') + "\"", "K Line0002 = \"  " + std::string(60, 'b') + "\""}},
  };
  for (const auto& [text, breakCharacter, expected] : cases) {
    tHandle handle = makeHandle();
    iniPutValue(handle.get(), "S", "K", text.c_str(), 0, false);
    iniSetWriteOptions(handle.get(), 80, breakCharacter, false, true, true);
    std::vector<std::string> lines;
    // The writer's result comes back from the save. The value 7 does not stop the writing, as the
    // lines after the first call are still collected.
    auto collect = [](void* context, const char* line) -> std::int32_t {
      static_cast<std::vector<std::string>*>(context)->push_back(line);
      return 7;
    };
    EXPECT_EQ(iniSaveWithWriter(handle.get(), collect, &lines), 7);
    // The first line is the section header and the last is the blank line that closes the section.
    std::vector<std::string> keyLines(lines.begin() + 1, lines.end() - 1);
    EXPECT_EQ(keyLines, expected) << text;

    // The same handle is saved to a real file as well, to show that reading joins the chunks back
    // into the original text.
    ASSERT_EQ(iniSaveFile(handle.get(), file("s.ini").c_str()), 0);
    tHandle loaded = makeHandle();
    ASSERT_EQ(iniLoadFile(loaded.get(), file("s.ini").c_str()), 0);
    EXPECT_EQ(value(loaded.get(), "S", "K"), text);
  }
}

TEST(IniWrite, AJoinedValueThatReadingWouldTrimGoesInQuotes) {
  // Chunks quoted apart join to a value that begins or ends with what reading trims or strips.
  const struct {
    std::string chunks;
    std::string value;
    std::string line;
  } cases[] = {
      {"K Line0001 = \" T1/ai2,\"\r\nK Line0002 = T1/ai3,\r\n", " T1/ai2,T1/ai3,", "K = \" T1/ai2,T1/ai3,\""},
      {"K Line0001 = a\r\nK Line0002 = \"b \"\r\n", "ab ", "K = \"ab \""},
      {"K Line0001 = a\r\nK Line0002 = b\r\n", "ab", "K = ab"},
  };
  for (const auto& [chunks, text, line] : cases) {
    write(file("q.ini"), "[S]\r\n" + chunks);
    tHandle handle = makeHandle();
    ASSERT_EQ(iniLoadFile(handle.get(), file("q.ini").c_str()), 0);
    ASSERT_EQ(value(handle.get(), "S", "K"), text);
    ASSERT_EQ(iniSaveFile(handle.get(), file("q.ini").c_str()), 0);
    // The joined value fits on one line, so it is saved under its plain name without chunk
    // numbers. The value "ab" needs no quotes and gets none.
    EXPECT_NE(read(file("q.ini")).find(line + "\r\n"), std::string::npos) << read(file("q.ini"));
    tHandle loaded = makeHandle();
    ASSERT_EQ(iniLoadFile(loaded.get(), file("q.ini").c_str()), 0);
    EXPECT_EQ(value(loaded.get(), "S", "K"), text);
  }
}

TEST(IniWrite, RefusalsLeaveTheTargetAlone) {
  tHandle handle = makeHandle();
  // The name of 70, a chunk number of 9 and the " = " of 3 already make 82 columns. No width is
  // left for even one character of the value.
  iniPutValue(handle.get(), "S", std::string(70, 'n').c_str(), std::string(20, 'v').c_str(), 0, false);
  write(file("t.ini"), "[Kept]\n");
  EXPECT_EQ(iniSaveFile(handle.get(), file("t.ini").c_str()), kIniValueCannotBeSplit);
  EXPECT_EQ(iniSaveFile(handle.get(), ""), kIniBadPathOrReplace);
  EXPECT_EQ(iniSaveFile(handle.get(), nullptr), kIniBadPathOrReplace);
  // The folder "none" does not exist, so nothing can be created for this target.
  EXPECT_EQ(iniSaveFile(handle.get(), file("none/t.ini").c_str()), kIniTargetNotWritable);
  EXPECT_EQ(read(file("t.ini")), "[Kept]\n");
  EXPECT_EQ(leftovers(nTest::home()), std::vector<std::string>{});

  // Without splitting the same handle saves its 93-character line, so the refusals have not
  // damaged what it holds.
  iniSetWriteOptions(handle.get(), kIniNoSplitting, 0, true, false, true);
  ASSERT_EQ(iniSaveFile(handle.get(), file("t.ini").c_str()), 0);
  EXPECT_EQ(read(file("t.ini")),
            "\xEF\xBB\xBF[S]\r\n" + std::string(70, 'n') + " = " + std::string(20, 'v') + "\r\n\r\n");
}

TEST(IniWrite, UnwritableTargetKeepsItsContents) {
  write(file("ro.ini"), "[Kept]\nk = 1\n");
  tHandle handle = makeHandle();
  iniPutValue(handle.get(), "S", "k", "v", 0, false);
  {
    // The guard covers the save alone. Its end brings the former rights back before the file is
    // read and the folder is searched.
    tUnwritableFile guard(file("ro.ini"));
    EXPECT_EQ(iniSaveFile(handle.get(), file("ro.ini").c_str()), kIniTargetNotWritable);
  }
  EXPECT_EQ(read(file("ro.ini")), "[Kept]\nk = 1\n");
  EXPECT_EQ(leftovers(nTest::home()), std::vector<std::string>{});
}

TEST(IniWrite, TakenTemporaryNamesAreSkipped) {
  // The first temporary name is occupied by a file that no save made. The save must move on to
  // another name, and neither overwrite this file nor clear it away.
  write(file("ini$$0.TMP"), "someone else's");
  tHandle handle = makeHandle();
  iniPutValue(handle.get(), "S", "k", "v", 0, false);
  ASSERT_EQ(iniSaveFile(handle.get(), file("t.ini").c_str()), 0);
  EXPECT_EQ(read(file("ini$$0.TMP")), "someone else's");
  EXPECT_EQ(leftovers(nTest::home()), std::vector<std::string>{"ini$$0.TMP"});
  EXPECT_EQ(read(file("t.ini")), "[S]\r\nk = v\r\n\r\n");
}

/// Saves "[S]\nby = child" to the file named by the first argument, stopped at the step of the second.
QW_CHILD_ROLE(saveIniStopped) {
  tHandle handle = makeHandle();
  iniPutValue(handle.get(), "S", "by", "child", 0, false);
  // The stop has to be arranged before the save begins. The save's result is sent only once the
  // save has returned, so a child killed at the stop never sends it.
  nTest::stopNextSaveAt(nTest::saveStepNamed(channel.arguments().at(1)), channel);
  channel.send(std::to_string(iniSaveFile(handle.get(), channel.arguments().at(0).c_str())));
  return 0;
}

TEST(IniWrite, ASaveKilledBeforeItsRenameLeavesNoTemporaryFile) {
  // Killed after writing and before naming the file, a save leaves nothing; killed after naming it, the
  // next save removes what it left.
  for (const char* step : {"naming", "renaming"}) {
    write(file("t.ini"), "[Old]\n");
    nTest::tChild child("saveIniStopped", {file("t.ini").string(), step});
    // Waiting for this message makes sure that the save has reached the chosen step. Killing
    // earlier could hit the child before it had written anything.
    ASSERT_EQ(child.receive(), "stopped") << step;
    child.kill();
    // The child has to be gone before the folder is searched, or its files might still be held
    // open.
    child.wait();
    // At "renaming" the temporary file already has a name and may outlive the child, so only the
    // parent's save below has to clear it.
    if (std::string_view(step) == "naming") {
      EXPECT_EQ(leftovers(nTest::home()), std::vector<std::string>{});
    }
    EXPECT_EQ(read(file("t.ini")), "[Old]\n") << step;
    tHandle handle = makeHandle();
    iniPutValue(handle.get(), "S", "by", "parent", 0, false);
    ASSERT_EQ(iniSaveFile(handle.get(), file("t.ini").c_str()), 0);
    EXPECT_EQ(leftovers(nTest::home()), std::vector<std::string>{}) << step;
    EXPECT_EQ(read(file("t.ini")), "[S]\r\nby = parent\r\n\r\n");
  }
}

TEST(IniWrite, ALiveSavesTemporaryFileSurvivesAnotherSave) {
  nTest::tChild child("saveIniStopped", {file("t.ini").string(), "renaming"});
  ASSERT_EQ(child.receive(), "stopped");
  EXPECT_EQ(leftovers(nTest::home()), std::vector<std::string>{"ini$$0.TMP"});
  // Another save takes the next name and leaves the live one alone.
  tHandle handle = makeHandle();
  iniPutValue(handle.get(), "S", "by", "parent", 0, false);
  ASSERT_EQ(iniSaveFile(handle.get(), file("t.ini").c_str()), 0);
  EXPECT_EQ(read(file("t.ini")), "[S]\r\nby = parent\r\n\r\n");
  EXPECT_EQ(leftovers(nTest::home()), std::vector<std::string>{"ini$$0.TMP"});
  // The child may now finish. Its rename comes after the parent's, so its content wins, and its
  // temporary name disappears with the rename.
  child.send("go");
  EXPECT_EQ(child.receive(), "0");
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(read(file("t.ini")), "[S]\r\nby = child\r\n\r\n");
  EXPECT_EQ(leftovers(nTest::home()), std::vector<std::string>{});
}

TEST(IniPut, NamesUniqueKeysSortingAndRemoval) {
  tHandle handle = makeHandle(true);
  EXPECT_EQ(iniPutValue(handle.get(), "", "k", "v", 0, false), kIniEmptyName);
  EXPECT_EQ(iniPutValue(handle.get(), "  ", "k", "v", 0, false), kIniEmptyName);
  EXPECT_EQ(iniPutValue(handle.get(), "S", " \t", "v", 0, false), kIniEmptyName);
  // Names go in unsorted and in mixed case, so the order seen below comes from the handle's
  // sorting. The value " 1 " is trimmed to "1".
  for (const char* section : {"b", "A", "c"})
    for (const char* key : {"z", "Y", "x"})
      ASSERT_EQ(iniPutValue(handle.get(), section, key, " 1 ", 0, false), 1);
  // " a " is trimmed and finds the section A, which keeps its spelling. The key Y is replaced and
  // not doubled, and takes the new spelling y. A null value is stored as an empty text.
  ASSERT_EQ(iniPutValue(handle.get(), " a ", "y", nullptr, 1, false), 1);
  std::vector<std::string> sections;
  const char* name = nullptr;
  for (std::int32_t i = 1; iniSectionNameAt(handle.get(), i, name) == 1; ++i) sections.push_back(name);
  EXPECT_EQ(sections, (std::vector<std::string>{"A", "b", "c"}));
  EXPECT_EQ(keyNames(handle.get(), "a"), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(value(handle.get(), "A", "X"), "1");
  EXPECT_EQ(value(handle.get(), "A", "y"), "");
  EXPECT_EQ(iniRemoveKey(handle.get(), "A", "Y"), 1);
  EXPECT_EQ(iniRemoveKey(handle.get(), "A", "Y"), 0);
  EXPECT_EQ(iniRemoveKey(handle.get(), "none", "x"), 0);
  EXPECT_EQ(keyNames(handle.get(), "A"), (std::vector<std::string>{"x", "z"}));

  std::vector<std::string> lines;
  // The 1 asks for double quotes when the value is saved. The key q sorts before x and z, so it is
  // the line right after the section header.
  iniPutValue(handle.get(), "A", "q", "v", 1, false);
  iniSaveWithWriter(
      handle.get(),
      [](void* context, const char* line) -> std::int32_t {
        static_cast<std::vector<std::string>*>(context)->push_back(line);
        return 0;
      },
      &lines);
  EXPECT_EQ(lines[1], "q = \"v\"");
}

TEST(IniPut, EscapesControlCharactersAndKeepsHighBytes) {
  // Tab, line feed, double quote and backslash have short escapes, and other control characters
  // become \x with two digits. The byte 0xE9 passes unchanged, so encoded text stays readable.
  EXPECT_EQ(iniEscapeValue("a\tb\nc\"d\\e\x01\x1f\x7f\xe9"), "a\\tb\\nc\\\"d\\\\e\\x01\\x1f\\x7f\xe9");
  // Names compare without their outer spaces, and the last argument makes case count.
  EXPECT_EQ(iniCompareNames(" name ", "NAME", false), 0);
  EXPECT_NE(iniCompareNames("name", "NAME", true), 0);
  EXPECT_LT(iniCompareNames("a", "B", false), 0);
}

TEST(IniParse, ReaderFailuresAndLongLines) {
  struct tSource {
    std::vector<std::string> lines;
    std::size_t next = 0, offset = 0;
    std::int32_t failure = 0;
  };
  auto reader = [](void* context, char* buffer, std::uint32_t capacity, bool& ended, bool& complete,
                   std::int32_t& lineNumber) -> std::int32_t {
    auto& source = *static_cast<tSource*>(context);
    // The end is reported by a call that delivers no text, and the prepared failure is returned
    // with it.
    if (source.next == source.lines.size()) {
      ended = true;
      return source.failure;
    }
    const std::string& line = source.lines[source.next];
    // A line longer than the buffer goes out in pieces. Each piece carries the same line number,
    // and only the last one is marked complete, after which the next line begins.
    std::size_t count = std::min<std::size_t>(capacity, line.size() - source.offset);
    line.copy(buffer, count, source.offset);
    buffer[count] = '\0';
    source.offset += count;
    complete = source.offset == line.size();
    lineNumber = static_cast<std::int32_t>(source.next + 1);
    if (complete) ++source.next, source.offset = 0;
    return 0;
  };
  std::string longValue(3000, 'x');
  tSource source{{"[S]", "k = " + longValue, "j = 2"}};
  tHandle handle = makeHandle();
  ASSERT_EQ(iniParseWithReader(handle.get(), reader, &source), 0);
  EXPECT_EQ(value(handle.get(), "S", "k"), longValue);
  EXPECT_EQ(iniKeyLine(handle.get(), "S", "j"), 3);

  // The section is delivered before the failure, so it stays in the handle. The reader's own code
  // is not passed on but becomes the library's read error.
  tSource failing{{"[T]"}, 0, 0, -5002};
  EXPECT_EQ(iniParseWithReader(handle.get(), reader, &failing), kIniReadFailed);
  EXPECT_EQ(iniSectionCount(handle.get()), 2);  // parsing adds to what the handle holds
}

}  // namespace
