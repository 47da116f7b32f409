// The lock files of the configuration stores, between processes and between lock objects of one process.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>

#include "qwms/accessors/tStorageLockLocal.h"
#include "qwms/locks/storageLockFactory.h"
#include "qwms/locks/tFileLock.h"
#include "qwms/locks/tLockHolders.h"
#include "qwms/locks/tStorageLockLocalFileBacked.h"
#include "support/childProcess.h"
#include "support/home.h"

namespace {

using namespace nQWMS100;

constexpr const char* kStoreName = "{8E1C0A52-6E0B-4D3C-9C1F-2B3A4C5D6E7F}";
/// How long a child that must be blocked is watched for an answer that would show it was not.
constexpr int kBlockedWatchMilliseconds = 300;

std::filesystem::path lockFolder() { return nTest::home() / "Quorwell" / "QW-Movra" / "locks"; }

/// Runs lock commands from the parent on one lock object: "read", "unread", "intent", "unintent",
/// "write", "unwrite", "destroy", "create", "exit". Each answers "trying <command>" and then the status
/// code once the command returned.
QW_CHILD_ROLE(lockHolder) {
  tStatus2 status;
  auto lock = std::make_unique<tStorageLockLocalFileBacked>(kStoreName, status);
  channel.send("ready " + std::to_string(status.code));
  for (;;) {
    const std::string command = channel.receive();
    if (command.empty() || command == "exit") return 0;
    channel.send("trying " + command);
    tStatus2 result;
    if (command == "destroy")
      lock.reset();
    else if (command == "create")
      lock = std::make_unique<tStorageLockLocalFileBacked>(kStoreName, result);
    else if (command == "read")
      lock->acquireRead(result);
    else if (command == "unread")
      lock->releaseRead(result);
    else if (command == "intent")
      lock->acquireWriteIntent(result);
    else if (command == "unintent")
      lock->releaseWriteIntent(result);
    else if (command == "write")
      lock->acquireWrite(result);
    else if (command == "unwrite")
      lock->releaseWrite(result);
    channel.send(std::to_string(result.code));
  }
}

class tHolder {
 public:
  tHolder() : _child("lockHolder") { EXPECT_EQ(_child.receive(), "ready 0"); }
  /// Runs a command that must not wait.
  void run(const std::string& command) {
    start(command);
    EXPECT_EQ(_child.receive(), "0") << command;
  }
  /// Starts a command and shows that it waits.
  void startBlocked(const std::string& command) {
    start(command);
    EXPECT_FALSE(_child.hasLineWithin(kBlockedWatchMilliseconds)) << command << " did not wait";
  }
  /// The end of a command that waited.
  void finish(const std::string& command) { EXPECT_EQ(_child.receive(), "0") << command; }
  void kill() {
    _child.kill();
    _child.wait();
  }

 private:
  void start(const std::string& command) {
    _child.send(command);
    EXPECT_EQ(_child.receive(), "trying " + command);
  }
  nTest::tChild _child;
};

TEST(CrossProcessLocks, ReadersShareAndASaveWaitsForAllOfThem) {
  tHolder first, second, writer;
  first.run("read");
  second.run("read");
  writer.run("intent");
  writer.startBlocked("write");
  first.run("unread");
  second.run("unread");
  writer.finish("write");
  // A reader that comes during the save waits for its end.
  first.startBlocked("read");
  writer.run("unwrite");
  first.finish("read");
}

TEST(CrossProcessLocks, ASecondWriterWaitsForTheFirstWhileReadersGoOn) {
  tHolder writer, next, reader;
  writer.run("intent");
  next.startBlocked("intent");
  reader.run("read");
  reader.run("unread");
  writer.run("destroy");
  next.finish("intent");
}

TEST(CrossProcessLocks, KillingAHolderFreesTheOthers) {
  tHolder writer, next, saver;
  writer.run("intent");
  next.startBlocked("intent");
  saver.run("read");
  writer.kill();
  next.finish("intent");
  // The killed process's shared hold is gone too, once the living reader leaves.
  saver.run("unread");
  next.run("write");
  next.run("unwrite");
}

TEST(CrossProcessLocks, ExclusionHoldsAfterOneOfThreeDestroysItsLock) {
  tHolder holder, leaver, waiter;
  holder.run("intent");
  leaver.run("destroy");
  EXPECT_TRUE(std::filesystem::exists(lockFolder() / (std::string(kStoreName) + "Write.lock")));
  waiter.startBlocked("intent");
  // A lock made anew after the deletion attempt still meets the holder.
  leaver.run("create");
  holder.run("unintent");
  waiter.finish("intent");
  leaver.startBlocked("intent");
  waiter.run("unintent");
  leaver.finish("intent");
}

TEST(CrossProcessLocks, TwoLockObjectsOfOneProcessContendAndTheLastRemovesTheFiles) {
  tStatus2 status;
  auto first = std::make_unique<tStorageLockLocalFileBacked>(kStoreName, status);
  auto second = std::make_unique<tStorageLockLocalFileBacked>(kStoreName, status);
  ASSERT_EQ(status.code, 0);
  first->acquireWriteIntent(status);
  tHolder other;
  other.startBlocked("intent");
  first->releaseWriteIntent(status);
  other.finish("intent");
  other.run("destroy");
  first.reset();
  EXPECT_TRUE(std::filesystem::exists(lockFolder() / (std::string(kStoreName) + "RrWr.lock")));
  second.reset();
  EXPECT_FALSE(std::filesystem::exists(lockFolder() / (std::string(kStoreName) + "RrWr.lock")));
  EXPECT_FALSE(std::filesystem::exists(lockFolder() / (std::string(kStoreName) + "Write.lock")));
  EXPECT_EQ(status.code, 0);
}

TEST(CrossProcessLocks, RefusesNamesAndFoldersThatCannotHoldLockFiles) {
  const struct {
    std::string name;
    std::int32_t expected;
  } names[] = {
      {"..\\..\\escape", -50150}, {"a/b", -50150}, {std::string("a\0b", 3), -50150}, {kStoreName, 0}};
  for (const auto& [name, expected] : names) {
    tStatus2 status;
    std::string path;
    nFileLockUtilities::getLockFilePath(name, nFileLockUtilities::kReaderWriterLockFile, path, status);
    EXPECT_EQ(status.code, expected) << name;
  }
  // A lock file that cannot be opened for a lasting reason is refused at once.
  tStatus2 opening;
  tFileLock lock;
  std::filesystem::create_directories(nTest::home() / "aFolder");
  lock.open((nTest::home() / "aFolder").string(), tFileLock::kExclusive, opening);
  EXPECT_EQ(opening.code, -50204);
  tStatus2 mode;
  tFileLock other;
  other.open((nTest::home() / "mode.lock").string(), 7, mode);
  EXPECT_EQ(mode.code, -50256);

  // The lock folder cannot be made where a file stands: no lock.
  std::filesystem::create_directories(lockFolder().parent_path());
  std::ofstream(lockFolder()) << "in the way";
  tStatus2 status;
  EXPECT_EQ(createStorageLockForURL(tURL(), status), nullptr);
  EXPECT_EQ(status.code, -50150);
}

TEST(CrossProcessLocks, ARemoteStoreIsLockedThroughItsHost) {
  tStatus2 status;
  tURL remote(u"otherhost", status);
  ASSERT_EQ(status.code, 0);
  // The network lock looks up no host name while the remote-call settings keep to loopback.
  EXPECT_EQ(createStorageLockForURL(remote, status), nullptr);
  EXPECT_EQ(status.code, -88322);
  tStatus2 local;
  std::unique_ptr<iStorageLock> lock(createStorageLockForURL(tURL(), local));
  EXPECT_NE(lock, nullptr);
  EXPECT_EQ(local.code, 0);
}

}  // namespace

namespace {

using tLockStep = void (iStorageLock::*)(tStatus2&);

// A wait for a lock that another holds, made for a peer that then goes, ends at once with -88902 and takes
// nothing, on the lock files of this machine's stores as on the in-process lock of the others; the holder
// keeps its lock and hands it on as before.
TEST(PeerWaits, EndWhenThePeerHasGoneAndTakeNothing) {
  tStatus2 status;
  tStorageLockLocalFileBacked files(kStoreName, status), otherFiles(kStoreName, status);
  tStorageLockLocal inProcess(status);
  ASSERT_EQ(status.code, 0);
  const struct {
    const char* what;
    iStorageLock &holder, &waiter;
    tLockStep take, release;
  } cases[] = {
      {"the write intent of lock files", files, otherFiles, &iStorageLock::acquireWriteIntent,
       &iStorageLock::releaseWriteIntent},
      {"the exclusive lock of lock files", files, otherFiles, &iStorageLock::acquireWrite,
       &iStorageLock::releaseWrite},
      {"the write intent of an in-process lock", inProcess, inProcess, &iStorageLock::acquireWriteIntent,
       &iStorageLock::releaseWriteIntent},
      {"the exclusive lock of an in-process lock", inProcess, inProcess, &iStorageLock::acquireWrite,
       &iStorageLock::releaseWrite},
  };
  for (const auto& [what, holder, waiter, take, release] : cases) {
    tStatus2 held;
    (holder.*take)(held);
    ASSERT_EQ(held.code, 0) << what;
    std::atomic<bool> peerGone{false};
    std::future<std::int32_t> waiting = std::async(std::launch::async, [&, &waiter = waiter, take = take] {
      const tLockHolders::tActingForPeer forPeer;
      const tLockHolders::tWaitingForPeer untilGone(peerGone);
      tStatus2 asked;
      (waiter.*take)(asked);
      return asked.code;
    });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout) << what;
    peerGone = true;
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(2)), std::future_status::ready) << what;
    EXPECT_EQ(waiting.get(), -88902) << what;
    // The holder still holds it, and once it lets go the next one takes it.
    std::future<std::int32_t> next = std::async(std::launch::async, [&, &waiter = waiter, take = take] {
      const tLockHolders::tActingForPeer forPeer;
      tStatus2 asked;
      (waiter.*take)(asked);
      return asked.code;
    });
    EXPECT_EQ(next.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout) << what;
    (holder.*release)(held);
    EXPECT_EQ(held.code, 0) << what;
    ASSERT_EQ(next.wait_for(std::chrono::seconds(2)), std::future_status::ready) << what;
    EXPECT_EQ(next.get(), 0) << what;
    tStatus2 giving;
    (waiter.*release)(giving);
    EXPECT_EQ(giving.code, 0) << what;
  }
}

}  // namespace
