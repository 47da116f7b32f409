// A client thread that asks a far store for a lock that only its own hold keeps from it is refused at
// once, before anything is sent, instead of waiting for ever on the far host; another thread of the
// client still waits there until the hold ends.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>

#include "qwms/locks/tStorageLockNetworkProxy.h"
#include "qwms/session/tURL.h"
#include "remote/remoteHost.h"
#include "support/englishReport.h"
#include "support/watchdog.h"

namespace {

using namespace nQWMS100;

constexpr std::int32_t kRefused = -229744;

using tLockStep = void (iStorageLock::*)(tStatus2&);

TEST(FarLockWaits, ALockThatTheThreadWouldWaitForOnItselfIsRefusedAndTheFirstGoesOn) {
  nTest::tRemoteHost host("storageHost");
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  // Two locks of the same far store, as two sessions of this process have.
  tStorageLockNetworkProxy lock(url, status), other(url, status);
  ASSERT_EQ(status.code, 0);

  const struct {
    const char* what;
    tLockStep take, release;
    iStorageLock* second;
    tLockStep ask, giveBack;
    const char *asked, *held;
  } sequences[] = {
      {"a second write intent through the same lock", &iStorageLock::acquireWriteIntent,
       &iStorageLock::releaseWriteIntent, &lock, &iStorageLock::acquireWriteIntent,
       &iStorageLock::releaseWriteIntent, "write intent", "write intent"},
      {"a write intent through another lock of the same store", &iStorageLock::acquireWriteIntent,
       &iStorageLock::releaseWriteIntent, &other, &iStorageLock::acquireWriteIntent,
       &iStorageLock::releaseWriteIntent, "write intent", "write intent"},
      {"the exclusive lock while the thread reads through the same lock", &iStorageLock::acquireRead,
       &iStorageLock::releaseRead, &lock, &iStorageLock::acquireWrite, &iStorageLock::releaseWrite,
       "exclusive", "read"},
      {"the exclusive lock while the thread reads through another lock", &iStorageLock::acquireRead,
       &iStorageLock::releaseRead, &other, &iStorageLock::acquireWrite, &iStorageLock::releaseWrite,
       "exclusive", "read"},
      {"a read while the thread holds the exclusive lock", &iStorageLock::acquireWrite,
       &iStorageLock::releaseWrite, &other, &iStorageLock::acquireRead, &iStorageLock::releaseRead, "read",
       "exclusive"},
  };
  const std::string storeLine = "Storage: " + nTest::narrowText(url.getAsString(status)) + "\n";
  for (const auto& sequence : sequences)
    nTest::runWithWatchdog(sequence.what, [&] {
      tStatus2 held, refused;
      (lock.*sequence.take)(held);
      ASSERT_EQ(held.code, 0);
      (sequence.second->*sequence.ask)(refused);
      EXPECT_EQ(refused.code, kRefused);
      // The report names the far store, its host, the lock asked for and the lock held.
      const std::string report = nTest::englishReport(refused);
      for (const std::string& line : {storeLine, std::string("Host: 127.0.0.2\n"),
                                      "Lock asked for: " + std::string(sequence.asked) + "\n",
                                      "Lock held by this thread: " + std::string(sequence.held) + "\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
      // The refusal took nothing: the first hold is given back once, and then the request succeeds.
      (lock.*sequence.release)(held);
      EXPECT_EQ(held.code, 0);
      tStatus2 again;
      (sequence.second->*sequence.ask)(again);
      EXPECT_EQ(again.code, 0);
      (sequence.second->*sequence.giveBack)(again);
      EXPECT_EQ(again.code, 0);
    });
}

// Another thread of the client is not refused: it waits on the far host until the first thread lets go,
// and then holds the write intent.
TEST(FarLockWaits, AnotherThreadOfTheClientWaitsAndThenGetsTheLock) {
  nTest::tRemoteHost host("storageHost");
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  tStorageLockNetworkProxy lock(url, status);
  lock.acquireWriteIntent(status);
  ASSERT_EQ(status.code, 0);
  std::future<std::int32_t> second = std::async(std::launch::async, [&] {
    tStatus2 waiting;
    lock.acquireWriteIntent(waiting);
    return waiting.code;
  });
  EXPECT_EQ(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
      << "the second thread did not wait";
  lock.releaseWriteIntent(status);
  EXPECT_EQ(status.code, 0);
  ASSERT_EQ(second.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(second.get(), 0);
  // The second thread's hold is the one left: this thread's write intent is refused until it ends.
  nTest::runWithWatchdog("a write intent while the other thread holds it", [&] {
    tStatus2 waited;
    std::future<std::int32_t> third = std::async(std::launch::async, [&] {
      tStatus2 asking;
      lock.acquireWriteIntent(asking);
      return asking.code;
    });
    EXPECT_EQ(third.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    lock.releaseWriteIntent(waited);
    EXPECT_EQ(waited.code, 0);
    EXPECT_EQ(third.get(), 0);
    lock.releaseWriteIntent(waited);
    EXPECT_EQ(waited.code, 0);
  });
}

}  // namespace
