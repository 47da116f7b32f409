// The lock of configuration-store sessions: name caches that follow other processes' saves.

#include <gtest/gtest.h>

#include "qwmarlet/raise.h"
#include "qwms/accessors/storageAccessorFactory.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwms/zys/zysStore.h"
#include "support/childProcess.h"
#include "zysTesting.h"

namespace {

using namespace nTest;

/// The accessor of this machine's store with one lock of its own, as a session holds them.
struct tStore {
  tStore() {
    tStatus2 status;
    accessor.reset(dynamic_cast<tStorageAccessorZYS*>(createZYSStorageAccessorForURL(tURL(), status)));
    lock = accessor->createLock(status);
    EXPECT_EQ(status.code, 0);
  }
  ~tStore() {
    tStatus2 status;
    accessor->releaseLock(lock, status);
    destroyStorageAccessor(accessor.release());
  }
  /// The GUID of a channel or scale read under a read lock; the code of the read when it failed.
  std::pair<tSSGUID, std::int32_t> find(std::u16string_view name, bool isScale) {
    tStatus2 status, reading;
    lock->acquireRead(status);
    tChannelSpecification channel;
    tScaleSpecification scale;
    const tSSGUID id =
        isScale ? accessor->getScaleSpecificationForName(tCaseInsensitiveWString(name), scale, reading)
                : accessor->getChannelSpecificationForName(tCaseInsensitiveWString(name), channel, reading);
    lock->releaseRead(status);
    EXPECT_EQ(status.code, 0);
    return {id, reading.code};
  }
  void save(const std::function<void(tStatus2&)>& edit, tStatus2& status) {
    lock->acquireWriteIntent(status);
    edit(status);
    lock->acquireWrite(status);
    accessor->commit(status);
    tStatus2 releasing;
    lock->releaseWrite(releasing);
    lock->releaseWriteIntent(releasing);
  }
  std::unique_ptr<tStorageAccessorZYS> accessor;
  iStorageLock* lock = nullptr;
};

/// Renames the global channel and the scale; tells "edited" before the save and "saved" after it.
QW_CHILD_ROLE(renameBoth) {
  tStore store;
  tStatus2 status;
  store.lock->acquireWriteIntent(status);
  tChannelSpecification global;
  tScaleSpecification scale;
  const tSSGUID channelID = store.accessor->getChannelSpecificationForName(u"Temp", global, status);
  const tSSGUID scaleID = store.accessor->getScaleSpecificationForName(u"Gain", scale, status);
  global.setName(u"Heat", status);
  scale.setName(u"Factor", status);
  store.accessor->setChannelSpecification(channelID, global, status);
  store.accessor->setScaleSpecification(scaleID, scale, status);
  channel.send("edited " + std::to_string(status.code));
  channel.receive();
  store.lock->acquireWrite(status);
  store.accessor->commit(status);
  tStatus2 releasing;
  store.lock->releaseWrite(releasing);
  store.lock->releaseWriteIntent(releasing);
  channel.send("saved " + std::to_string(status.code));
  return 0;
}

TEST(StoreLock, AReaderFindsAnotherProcesssRenamesOnlyOnceSaved) {
  tStore store;
  tStatus2 status;
  store.save(
      [&](tStatus2& editing) {
        store.accessor->addChannel(channel(u"", u"Temp"), editing);
        store.accessor->addScale(scale(u"Gain", kScaleTypeLinear), editing);
      },
      status);
  ASSERT_EQ(status.code, 0);
  const auto [channelID, channelRead] = store.find(u"Temp", false);
  const auto [scaleID, scaleRead] = store.find(u"Gain", true);
  ASSERT_EQ(channelRead, 0);
  ASSERT_EQ(scaleRead, 0);

  tChild renamer("renameBoth");
  EXPECT_EQ(renamer.receive(), "edited 0");
  EXPECT_EQ(store.find(u"Temp", false).first, channelID);
  EXPECT_EQ(store.find(u"Heat", false).second, -201233);
  EXPECT_EQ(store.find(u"Gain", true).first, scaleID);
  renamer.send("save");
  EXPECT_EQ(renamer.receive(), "saved 0");
  EXPECT_EQ(store.find(u"Heat", false), std::make_pair(channelID, 0));
  EXPECT_EQ(store.find(u"Factor", true), std::make_pair(scaleID, 0));
  EXPECT_EQ(store.find(u"Temp", false).second, -201233);
  EXPECT_EQ(store.find(u"Gain", true).second, -201233);
}

TEST(StoreLock, NestedReadsCompareTheChangeNumberOnceAndTheLastReleaseDropsStaleCaches) {
  tStore store;
  tStatus2 status;
  store.save([&](tStatus2& editing) { store.accessor->addScale(scale(u"Gain", kScaleTypeLinear), editing); },
             status);
  tSoftwareResourceStorageZYS& resources = store.accessor->softwareResources();
  iStorageLock* second = store.accessor->createLock(status);
  store.lock->acquireRead(status);
  second->acquireRead(status);
  EXPECT_EQ(resources.lockNestingCount(), 2u);
  EXPECT_TRUE(resources.lookUpScaleCache(u"Gain", status));
  // Another client saves a scale in between, straight through the store interface.
  {
    IzysStorageEZPtr direct(tZYSStorageBroker::createStorage(tURL(), status));
    tSoftwareResourceStorageZYS other(direct.get(), status);
    other.addScale(scale(u"Offset", kScaleTypeLinear), status);
    other.commit(status);
  }
  second->releaseRead(status);
  EXPECT_EQ(resources.lockNestingCount(), 1u);
  EXPECT_TRUE(resources.isScaleCacheLoaded());
  store.lock->releaseRead(status);
  EXPECT_EQ(resources.lockNestingCount(), 0u);
  EXPECT_FALSE(resources.isScaleCacheLoaded());
  EXPECT_EQ(store.find(u"Offset", true).second, 0);
  // This accessor's own save keeps what it knows.
  store.find(u"Gain", true);
  store.save([&](tStatus2& editing) { store.accessor->addScale(scale(u"Third", kScaleTypeLinear), editing); },
             status);
  store.lock->acquireRead(status);
  EXPECT_TRUE(resources.isScaleCacheLoaded());
  store.lock->releaseRead(status);
  store.accessor->releaseLock(second, status);
  EXPECT_EQ(status.code, 0);
}

TEST(StoreLock, ReleasesRunAlsoWithAnErrorInTheStatus) {
  tStore store;
  tStatus2 status;
  store.lock->acquireWriteIntent(status);
  store.lock->acquireWrite(status);
  ASSERT_EQ(status.code, 0);
  tStatus2 failed;
  nQWKVRF100::raise(failed, -50150);
  store.lock->releaseWrite(failed);
  store.lock->releaseWriteIntent(failed);
  EXPECT_EQ(store.accessor->softwareResources().lockNestingCount(), 0u);
  // Another lock gets both the intent and the store's write section at once.
  tStore other;
  other.lock->acquireWriteIntent(status);
  other.lock->acquireWrite(status);
  EXPECT_EQ(status.code, 0);
  other.lock->releaseWrite(status);
  other.lock->releaseWriteIntent(status);
}

}  // namespace

namespace {

/// How long a child that must be blocked is watched for an answer that would show it was not.
constexpr int kBlockedWatchMilliseconds = 300;

/// Runs lock commands from the parent on the lock of this machine's store: "read", "unread", "intent",
/// "unintent", "write", "unwrite". Each answers "trying <command>" and then the status code.
QW_CHILD_ROLE(storeLockHolder) {
  tStore store;
  channel.send("ready");
  for (;;) {
    const std::string command = channel.receive();
    if (command.empty() || command == "exit") return 0;
    channel.send("trying " + command);
    tStatus2 result;
    iStorageLock& lock = *store.lock;
    if (command == "read") lock.acquireRead(result);
    if (command == "unread") lock.releaseRead(result);
    if (command == "intent") lock.acquireWriteIntent(result);
    if (command == "unintent") lock.releaseWriteIntent(result);
    if (command == "write") lock.acquireWrite(result);
    if (command == "unwrite") lock.releaseWrite(result);
    channel.send(std::to_string(result.code));
  }
}

class tStoreLockHolder {
 public:
  tStoreLockHolder() : _child("storeLockHolder") { EXPECT_EQ(_child.receive(), "ready"); }
  void run(const std::string& command) {
    start(command);
    EXPECT_EQ(_child.receive(), "0") << command;
  }
  void startBlocked(const std::string& command) {
    start(command);
    EXPECT_FALSE(_child.hasLineWithin(kBlockedWatchMilliseconds)) << command << " did not wait";
  }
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
  tChild _child;
};

TEST(StoreLock, ProcessesReadTogetherWritersTakeTurnsAndASaveWaitsForReaders) {
  tStoreLockHolder first, second, writer;
  first.run("read");
  second.run("read");
  writer.run("intent");
  writer.startBlocked("write");
  first.run("unread");
  second.run("unread");
  writer.finish("write");
  // A second writer waits for the first one's intent, and a reader waits for the save.
  second.startBlocked("intent");
  first.startBlocked("read");
  writer.run("unwrite");
  first.finish("read");
  writer.run("unintent");
  second.finish("intent");
  first.run("unread");
  second.run("unintent");
}

TEST(StoreLock, KillingAHolderOfTheStoreLockFreesTheOthers) {
  tStoreLockHolder writer, reader;
  writer.run("intent");
  writer.run("write");
  reader.startBlocked("read");
  writer.kill();
  reader.finish("read");
  reader.run("unread");
  tStore store;
  tStatus2 status;
  store.lock->acquireWriteIntent(status);
  store.lock->acquireWrite(status);
  EXPECT_EQ(status.code, 0);
  store.lock->releaseWrite(status);
  store.lock->releaseWriteIntent(status);
}

}  // namespace
