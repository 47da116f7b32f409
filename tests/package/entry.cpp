/*
 * Checks which events a package entry sends to its handler on attach and detach, and what it logs
 * when the handler fails. A process attach sends 0 and then 2, and a detach sends 3 and then 1,
 * leaving out steps whose counterpart failed. The recording handler notes each event in `handled`
 * and fails the one chosen in `failingEvent`, so tests can compare its record with the library's
 * own logs. These globals are shared by the tests, and the loaded-library test must run before a
 * PackageEntry test clears the logs.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "package/entry.h"

namespace {

using nQWKVRF100::tPackageEntry;

std::vector<std::int32_t> handled;
// With -1 the handler accepts every event the tests send. SetUp does not reset it, so a test that
// changes it puts -1 back at the end.
std::int32_t failingEvent = -1;

std::int32_t recordingHandler(std::int32_t event) {
  handled.push_back(event);
  return event == failingEvent ? -50000 : 0;
}

std::vector<std::int32_t> loggedEvents() {
  std::vector<std::int32_t> events;
  for (const auto& record : nQWOSK100::packageEventLog()) events.push_back(record.event);
  return events;
}

/// Where the loader found the library that this program is linked with.
std::string libraryPath() {
  Dl_info info{};
  EXPECT_NE(dladdr(reinterpret_cast<const void*>(&nQWKVRF100::handlePackageEvent), &info), 0);
  EXPECT_TRUE(std::string_view(info.dli_fname).ends_with("/libqwkvrfu.so")) << info.dli_fname;
  return info.dli_fname;
}

class PackageEntry : public testing::Test {
 protected:
  void SetUp() override {
    nQWOSK100::clearEventLogs();
    handled.clear();
  }
};

TEST(LoadedLibrary, LoggedLoadAndInitialize) {
  // The library was loaded with this program, before any test ran.
  EXPECT_TRUE(nQWKVRF100::packageEntry().loaded());
  EXPECT_TRUE(nQWKVRF100::packageEntry().initialized());
  std::vector<nQWOSK100::tPackageEventRecord> log = nQWOSK100::packageEventLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].event, 0);
  EXPECT_EQ(log[1].event, 2);
  EXPECT_EQ(log[0].module, "libqwkvrfu.so");
  // rfind with position 0 matches only at the start, so this tests the prefix and leaves the rest
  // of the stamp open.
  EXPECT_EQ(log[0].buildStamp.rfind("18.6.0f1 ", 0), 0u) << log[0].buildStamp;
  EXPECT_EQ(log[0].handler, &nQWKVRF100::handlePackageEvent);
}

TEST_F(PackageEntry, SendsEventsInOrder) {
  const struct {
    std::int32_t failing;
    bool attached;
    std::vector<std::int32_t> handled, logged;
  } cases[] = {
      {-1, true, {0, 2, 3, 1}, {0, 2, 3, 1}},
      {2, false, {0, 2, 1}, {0, 2, 1}},  // a failed initialize is not finalized
      {0, false, {0}, {0}},              // a failed load is not unloaded
  };
  for (const auto& each : cases) {
    // Googletest calls SetUp once per test, so each row calls it again to start with empty
    // records.
    SetUp();
    failingEvent = each.failing;
    tPackageEntry entry;
    EXPECT_EQ(entry.processAttach(recordingHandler), each.attached);
    // Checked before the detach, so the one entry of a failing row comes from the attach alone.
    EXPECT_EQ(nQWOSK100::eventLog().size(), each.attached ? 0u : 1u);
    entry.processDetach(recordingHandler);
    EXPECT_EQ(handled, each.handled) << each.failing;
    EXPECT_EQ(loggedEvents(), each.logged) << each.failing;
  }
  failingEvent = -1;
}

TEST_F(PackageEntry, LogsAFailedAttach) {
  failingEvent = 2;
  tPackageEntry entry;
  EXPECT_FALSE(entry.processAttach(recordingHandler));
  // Event 0 succeeded before event 2 failed, so the entry counts as loaded but not initialized.
  EXPECT_TRUE(entry.loaded());
  EXPECT_FALSE(entry.initialized());
  std::vector<nQWOSK100::tEventLogEntry> log = nQWOSK100::eventLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].severity, 10);
  // The message names the library's file by its whole path.
  EXPECT_EQ(log[0].message,
            "DllMain(DLL_PROCESS_ATTACH) of " + libraryPath() + " failed with status -50000\n");
  failingEvent = -1;
}

TEST_F(PackageEntry, ThreadEvents) {
  tPackageEntry entry;
  failingEvent = 4;
  EXPECT_FALSE(entry.threadAttach(recordingHandler));
  // This failure adds no log entry: the single one expected below belongs to the failed attach.
  failingEvent = 5;
  entry.threadDetach(recordingHandler);
  EXPECT_EQ(handled, (std::vector<std::int32_t>{4, 5}));
  ASSERT_EQ(nQWOSK100::eventLog().size(), 1u);
  EXPECT_EQ(nQWOSK100::eventLog()[0].message,
            "DllMain(DLL_THREAD_ATTACH) of " + libraryPath() + " failed with status -50000\n");
  failingEvent = -1;
}

}  // namespace
