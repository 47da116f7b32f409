#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "qwaosk/directory.h"
#include "qwaosk/library.h"
#include "qwaosk/thread.h"
#include "qwaosk/trace.h"
#include "support/home.h"

namespace aosk = nQWKVRF100::nQWAOSK000;

namespace {

class tCountingBody : public aosk::iThread {
 public:
  void run() override {
    ++runs;
    runs.notify_all();
  }
  std::atomic<int> runs{0};
};

TEST(ThreadController, RefusesAStartBeforeJoinAndRunsAgainAfter) {
  tCountingBody body;
  aosk::tThreadController controller;
  aosk::tStatusRecord status;
  controller.start(body, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_TRUE(controller.isRunning());
  EXPECT_NE(controller.threadId(), 0u);
  body.runs.wait(0);

  controller.start(body, status);  // the body has returned, but nobody joined
  EXPECT_EQ(status.code, -52016);
  EXPECT_STREQ(status.component, "qwkvrfu");

  controller.join();
  EXPECT_FALSE(controller.isRunning());
  aosk::tStatusRecord again;
  controller.start(body, again);
  EXPECT_EQ(again.code, 0);
  controller.join();
  EXPECT_EQ(body.runs.load(), 2);
}

TEST(ThreadController, PriorityWithoutThreadFails) {
  aosk::tThreadController controller;
  aosk::tStatusRecord status;
  controller.setPriorityNormal(status);
  EXPECT_EQ(status.code, -52010);
}

TEST(TimeUnits, ConvertStepByStep) {
  const struct {
    std::uint64_t value;
    std::uint32_t from, to;
    std::uint64_t expected;
  } cases[] = {
      {1'999, 0, 1, 1}, {1'999'999, 0, 2, 1},           {3, 6, 3, 10'800'000}, {7'199, 4, 6, 1},
      {90, 4, 5, 1},    {2, 5, 0, 120'000'000'000'000}, {42, 3, 3, 42},        {5, 4, 3, 5'000},
  };
  for (const auto& [value, from, to, expected] : cases)
    EXPECT_EQ(aosk::convertTimeUnits(value, from, to), expected) << value << " " << from << "->" << to;
}

TEST(Timebase, CalibratesOnce) {
  aosk::calibrateTimebase();
  aosk::tTimebase& timebase = aosk::timebase();
  EXPECT_TRUE(timebase.calibrated);
  EXPECT_EQ(timebase.counterPeriod, 1000u);  // picoseconds per nanosecond tick
  EXPECT_GT(timebase.clockIncrement, 0u);
  std::uint64_t before = aosk::readPerformanceCounter();
  EXPECT_GE(aosk::readPerformanceCounter(), before);
}

TEST(Trace, PrefixAlignsItsFields) {
  const struct {
    const char* file;
    std::uint32_t line;
    std::string_view expected;
  } cases[] = {
      {"thread.cpp", 7, "[   qwkvrfu|                      thread.cpp|0007] "},
      {"a/very/long/path/to/some/source/file.cpp", 123456,
       "[   qwkvrfu|ong/path/to/some/source/file.cpp|3456] "},
  };
  for (const auto& [file, line, expected] : cases) {
    char buffer[128];
    aosk::writeTracePrefix(buffer, sizeof buffer, file, line);
    EXPECT_EQ(std::string_view(buffer), expected);
  }
  char small[6];
  aosk::writeTracePrefix(small, sizeof small, "x", 1);
  EXPECT_STREQ(small, "[   q");

  aosk::changeTraceIndentation(3);
  char indented[128];
  aosk::writeTracePrefix(indented, sizeof indented, "x", 1);
  EXPECT_TRUE(
      std::string_view(indented).ends_with("] "
                                           "   "));
  aosk::changeTraceIndentation(-3);
  aosk::writeTraceIndentation(indented, sizeof indented);
  EXPECT_STREQ(indented, "");
}

TEST(Trace, ConsoleDestinationDescribesItself) {
  aosk::tConsoleTraceDestination destination;
  char buffer[5];
  EXPECT_EQ(destination.describe(buffer, sizeof buffer), 20u);
  EXPECT_STREQ(buffer, " --d");
  EXPECT_STREQ(destination.name(), "qwsdbg_printf");
}

void write(const std::filesystem::path& path) { std::ofstream(path) << "x"; }

TEST(Directory, ListsEntriesInOrder) {
  std::filesystem::path folder = nTest::home() / "listing";
  std::filesystem::create_directories(folder / "Sub");
  for (const char* name : {"a.b.txt", "README", "Ärger.ini"}) write(folder / name);

  aosk::tDirectoryIterator iterator;
  ASSERT_EQ(aosk::openDirectory(&iterator, folder.c_str()), 0);
  std::vector<std::tuple<std::string, std::string, int, int>> seen;
  while (iterator.hasEntry) {
    aosk::tDirectoryEntry entry;
    ASSERT_EQ(aosk::readDirectoryEntry(&iterator, &entry), 0);
    EXPECT_EQ(std::string(entry.path), (folder / entry.name).string());
    seen.emplace_back(entry.name, entry.extension, entry.isDirectory, entry.isPlainFile);
    ASSERT_EQ(aosk::nextDirectoryEntry(&iterator), 0);
  }
  EXPECT_EQ(
      seen,
      (std::vector<std::tuple<std::string, std::string, int, int>>{
          {"a.b.txt", "txt", 0, 1}, {"README", "", 0, 1}, {"Sub", "", 1, 0}, {"Ärger.ini", "ini", 0, 1}}));
  EXPECT_EQ(aosk::nextDirectoryEntry(&iterator), -1);
  EXPECT_EQ(errno, ENOENT);
  aosk::closeDirectory(&iterator);
  aosk::closeDirectory(nullptr);
}

TEST(Directory, ReportsFailuresThroughErrno) {
  aosk::tDirectoryIterator iterator;
  const struct {
    const char* path;
    int error;
  } cases[] = {{"", EINVAL}, {nullptr, EINVAL}, {"/no/such/folder", ENOENT}};
  for (const auto& [path, error] : cases) {
    errno = 0;
    EXPECT_EQ(aosk::openDirectory(&iterator, path), -1);
    EXPECT_EQ(errno, error);
  }
  std::string tooLong(4094, 'a');
  EXPECT_EQ(aosk::openDirectory(&iterator, tooLong.c_str()), -1);
  EXPECT_EQ(errno, ENOSYS);
  aosk::tDirectoryEntry entry;
  EXPECT_EQ(aosk::readDirectoryEntry(&iterator, &entry), -1);
  EXPECT_EQ(errno, ENOENT);
  aosk::closeDirectory(&iterator);
}

TEST(Text, LenientUtf8ToUtf16) {
  const struct {
    std::string_view bytes;
    std::u16string_view expected;
  } cases[] = {
      {"a\xc3\xa9", u"aé"},    {"\xf0\x9f\x98\x80", u"\U0001F600"},
      {"\xff", u"\u00FF"},      // a byte that leads nothing stands for itself
      {"\xc3\x29", u"\u00E9"},  // continuation bytes give their low six bits, whatever their high bits
      {"\xe2\x82", u"\u0082"},  // cut short: the bytes there are
  };
  for (const auto& [bytes, expected] : cases) {
    std::u16string output;
    aosk::appendUtf8AsUtf16(bytes, output);
    EXPECT_EQ(output, expected);
  }
  char16_t* wide = aosk::utf8ToWide("日本");
  EXPECT_EQ(std::u16string(wide), u"日本");
  char* narrow = aosk::wideToUtf8(wide);
  EXPECT_STREQ(narrow, "日本");
  std::free(wide);
  std::free(narrow);
}

TEST(Library, LoadsARealLibraryIntoTheStatus) {
  aosk::tLibraryRecord library;
  aosk::tStatusRecord status;
  aosk::loadLibraryIntoStatus("qwkvrfprobe.dll", library, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_TRUE(library.loaded);
  auto answer =
      reinterpret_cast<int (*)(int)>(aosk::getLibrarySymbolIntoStatus(library, "probeAnswer", status));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(20), 41);

  EXPECT_EQ(aosk::getLibrarySymbolIntoStatus(library, "noSuchEntry", status), nullptr);
  EXPECT_EQ(status.code, -52005);
  EXPECT_TRUE(library.loaded);  // a failed look-up leaves the library loaded
  aosk::unloadLibrary(library);

  aosk::tStatusRecord missing;
  aosk::loadLibraryIntoStatus("noSuchLibrary.dll", library, missing);
  EXPECT_EQ(missing.code, -52005);
  EXPECT_FALSE(library.loaded);
  EXPECT_EQ(aosk::getLibrarySymbolIntoStatus(library, "probeAnswer", missing), nullptr);
}

}  // namespace
