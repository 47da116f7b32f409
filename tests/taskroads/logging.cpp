// A continuous task that logs what it reads to a streaming data file.

#include <filesystem>

#include "fixture.h"
#include "support/home.h"

namespace taskroads {
namespace {

using LoggedRead = tTaskRoad;

// The logging settings go in before the start, and the file is examined only after the stop.
TEST_F(LoggedRead, ReadsWhileLoggingAndSizesTheBufferForIt) {
  addChannel(u"First", u"Dev1/ai0", status);
  setSampleClock(10123, 1000, 10000.0);
  const std::filesystem::path file = nTest::home() / "logged.vdsf";
  set(readerAttribute<std::int32_t>(11973), 15842, status);
  set(readerAttribute<std::int32_t>(11975), 15848, status);
  set(readerAttribute<tCaseInsensitiveWString>(11974), tCaseInsensitiveWString(u"Run"), status);
  set(readerAttribute<tCaseInsensitiveWString>(11972), tCaseInsensitiveWString(file.u16string()), status);
  task->start(status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The same timing gives 10000 at the end of this test with the first logging setting changed
  // back, so the larger size comes from logging.
  EXPECT_EQ(bufferAttribute(6252)->getCoercedValue(), 14336u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(read(1000, status).count, 1000u);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  task->stop(status);
  EXPECT_EQ(status.code, 0) << where(status);
  ASSERT_TRUE(std::filesystem::exists(file));
  // Five reads of 1000 samples at two bytes each make 10000 bytes, and the file must hold more
  // than that.
  EXPECT_GT(std::filesystem::file_size(file), 5000u * 2);

  // Without logging the device sizes the buffer again.
  set(readerAttribute<std::int32_t>(11973), 10231, status);
  // Verifying is enough to size the buffer again; no new start is needed. The changed setting has
  // a chance to mark the task not verified through the fixture's `set`.
  task->verify(status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(bufferAttribute(6252)->getCoercedValue(), 10000u);
}

// Switches files between two reads of one run, without stopping the task.
TEST_F(LoggedRead, TakesANewFilePathWhileRunningAndKeepsItsReadPosition) {
  addChannel(u"First", u"Dev1/ai0", status);
  setSampleClock(10123, 1000, 10000.0);
  const std::filesystem::path first = nTest::home() / "first.vdsf", second = nTest::home() / "second.vdsf";
  set(readerAttribute<std::int32_t>(11973), 15842, status);
  set(readerAttribute<std::int32_t>(11975), 15848, status);
  set(readerAttribute<tCaseInsensitiveWString>(11974), tCaseInsensitiveWString(u"Run"), status);
  set(readerAttribute<tCaseInsensitiveWString>(11972), tCaseInsensitiveWString(first.u16string()), status);
  task->start(status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(read(1000, status).count, 1000u);

  // Logged reads cannot be moved: the logger refuses, and the setting keeps its value.
  tStatus2 moved;
  set(readerAttribute<std::int32_t>(6410), 10424, moved);
  // The refusal goes into its own status, so the shared one stays usable for the path change that
  // follows.
  EXPECT_EQ(moved.code, -201300) << where(moved);
  EXPECT_EQ(readerAttribute<std::int32_t>(6410)->getUserDesiredValue(), 10425);

  set(readerAttribute<tCaseInsensitiveWString>(11972), tCaseInsensitiveWString(second.u16string()), status);
  set(readerAttribute<std::uint32_t>(12266), 1, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The full count must still arrive in the first read after the new path was set.
  EXPECT_EQ(read(1000, status).count, 1000u);
  ASSERT_EQ(status.code, 0) << where(status);
  // Stopped before the files are looked at, as in the test above.
  task->stop(status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_TRUE(std::filesystem::exists(first));
  ASSERT_TRUE(std::filesystem::exists(second));
  // The second file has to hold the 1000 samples read after the switch, two bytes each, so more
  // than 2000 bytes. The first file is checked only for being there.
  EXPECT_GT(std::filesystem::file_size(second), 1000u * 2);
}

}  // namespace
}  // namespace taskroads
