/*
 * Exercises the in-memory accessor, its lock, and the factory that picks a back end from a URL.
 * Accessors from the factory are given back with destroyStorageAccessor, once per successful
 * request, and the process-wide store is shared between such requests. Expected failures mostly go
 * to a status of their own, so that the main one can still be checked for zero at the end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "qwms/accessors/storageAccessorFactory.h"
#include "support/home.h"
#include "testStorage.h"

namespace {

using namespace nTest;

// Keeps the names as plain strings, so comparing them is sensitive to case, unlike the lookup by
// name.
class tCollector final : public tObjectIDNamePairAdder {
 public:
  void add(const tObjectIDNamePair& pair, tStatus2&) override { names.push_back(pair.name.str()); }
  std::vector<std::u16string> names;
};

using InMemoryAccessor = tStorageFixture;

TEST_F(InMemoryAccessor, ForwardsToItsStorageAndAppendsOnlyMissingClasses) {
  tStatus2 status;
  tInMemoryStorageURL url(tSSGUID{7}, u"127.0.0.1", status);
  tStorageAccessorInMemory accessor(url, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(accessor.getPlatform(status), 3u);
  const tSSGUID dev = accessor.addObject(tStorageClass::Device, device(u"Dev1"), status);
  // The change number has already moved before the commit.
  EXPECT_EQ(accessor.getLastChangeNumber(status), 1u);
  accessor.commit(status);
  // Found although the case differs from the stored "Dev1".
  EXPECT_EQ(accessor.getObjectGUIDFromName(tStorageClass::Device, u"dev1", status), dev);
  tCollector names;
  accessor.appendObjectsForStorageClass(tStorageClass::Device, names, status);
  EXPECT_EQ(names.names, std::vector<std::u16string>{u"Dev1"});

  // Two classes are already in the list. They keep their places, and just Channel and Device are
  // added behind them.
  std::vector<tStorageClass> classes{tStorageClass::Scale, tStorageClass::Task};
  accessor.getSupportedStorageClasses(classes, status);
  EXPECT_EQ(classes, (std::vector<tStorageClass>{tStorageClass::Scale, tStorageClass::Task,
                                                 tStorageClass::Channel, tStorageClass::Device}));
  EXPECT_EQ(accessor.setProperties(dev, device(u"Dev2"), status), dev);
  accessor.revert(status);
  tURL copy;
  accessor.getURL(copy, status);
  EXPECT_TRUE(copy == url);
  EXPECT_EQ(status.code, 0);

  // An unknown ID is an error and does not create the object. It gets its own status so that the
  // lock calls below start without an error.
  tStatus2 missing;
  accessor.setProperties(tSSGUID{9}, device(u"Dev3"), missing);
  EXPECT_EQ(missing.code, -50150);

  iStorageLock* lock = accessor.createLock(status);
  EXPECT_NE(lock, nullptr);
  accessor.releaseLock(lock, status);
  // The lock pointer is taken by reference and set to null, so the caller is not left with a stale
  // one.
  EXPECT_EQ(lock, nullptr);
}

TEST_F(InMemoryAccessor, RefusesAnInProcessLockForARemoteStore) {
  tStatus2 status;
  // The accessor itself can be built for a remote address; the refusal comes when a lock is asked
  // for.
  tStorageAccessorInMemory accessor(tInMemoryStorageURL(tSSGUID{7}, u"198.51.100.7", status), status);
  ASSERT_EQ(status.code, 0);
  accessor.createLock(status);
  EXPECT_EQ(status.code, -50256);
}

TEST_F(InMemoryAccessor, WithoutAStorageMakerNoneIsBuilt) {
  setResourceStorageMaker(nullptr);
  tStatus2 status;
  iStorageAccessor* accessor =
      createStorageAccessorForURL(tInMemoryStorageURL(tSSGUID{7}, u"127.0.0.1", status), status);
  EXPECT_EQ(accessor, nullptr);
  EXPECT_EQ(status.code, -50256);
}

TEST(StorageLock, ReadersShareAndTheSaverWaitsForThem) {
  tStatus2 status;
  tStorageLockLocal lock(status);
  lock.acquireRead(status);
  lock.acquireRead(status);
  // Write intent can be held while others read. The thread below goes straight to acquireWrite
  // because the intent is already taken here.
  lock.acquireWriteIntent(status);
  ASSERT_EQ(status.code, 0);
  std::atomic<bool> saving = false;
  std::thread writer([&] {
    tStatus2 own;
    lock.acquireWrite(own);
    saving = true;
    lock.releaseWrite(own);
  });
  // True whether or not the thread has reached acquireWrite yet: while a read is held, it cannot
  // get as far as setting the flag.
  EXPECT_FALSE(saving);
  lock.releaseRead(status);
  EXPECT_FALSE(saving);
  lock.releaseRead(status);
  // Joining first makes the final check certain, since the thread has then finished its write.
  writer.join();
  EXPECT_TRUE(saving);
  // The intent is a semaphore: another thread may give it back.
  std::thread([&] {
    tStatus2 own;
    lock.releaseWriteIntent(own);
    EXPECT_EQ(own.code, 0);
  }).join();
  // Succeeds because the other thread really returned the intent; otherwise this would wait.
  lock.acquireWriteIntent(status);
  lock.releaseWriteIntent(status);
  EXPECT_EQ(status.code, 0);
}

using AccessorFactory = tStorageFixture;

TEST_F(AccessorFactory, ChoosesTheBackEndByURL) {
  tStatus2 status;
  // Null here comes without an error, so a caller cannot take the status alone as proof that it
  // has an accessor.
  EXPECT_EQ(createStorageAccessorForURL(tURL(u"/data/mt{00000000-0000-0000-0000-000000000001}.zys", status),
                                        status),
            nullptr);
  EXPECT_EQ(status.code, 0);

  tInMemoryStorageSingletonURL processWide(u"127.0.0.1", status);
  iStorageAccessor* first = createStorageAccessorForURL(processWide, status);
  iStorageAccessor* second = createStorageAccessorForURL(processWide, status);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  destroyStorageAccessor(first);
  destroyStorageAccessor(second);
  // The same address after both users have left shows that the store is kept between users.
  EXPECT_EQ(createStorageAccessorForURL(processWide, status), first);
  destroyStorageAccessor(first);

  // A remote store goes through the network back end, which reaches no host outside loopback here.
  tStatus2 remote;
  EXPECT_EQ(createStorageAccessorForURL(tInMemoryStorageURL(tSSGUID{}, u"198.51.100.7", remote), remote),
            nullptr);
  EXPECT_EQ(remote.code, -88322);

  // Building the URL and asking the factory use separate statuses, so the code checked below is
  // the factory's own.
  tStatus2 noRecord;
  tURL none(u"127.0.0.1:INISTRINGSTORAGE=zz", noRecord);
  tStatus2 asked;
  EXPECT_EQ(createStorageAccessorForURL(none, asked), nullptr);
  EXPECT_EQ(asked.code, -50150);
}

TEST_F(AccessorFactory, ClearedProcessWideStoreLivesUntilItsLastUserGivesItBack) {
  tStatus2 status;
  tInMemoryStorageSingletonURL processWide(u"127.0.0.1", status);
  iStorageAccessor* held = createStorageAccessorForURL(processWide, status);
  held->addObject(tStorageClass::Device, device(u"Dev1"), status);
  tStorageAccessorInMemorySingleton::clear();
  // After clear, new requests get null without an error, while the accessor already held keeps its
  // objects.
  EXPECT_EQ(createStorageAccessorForURL(processWide, status), nullptr);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(held->getObjectGUIDFromName(tStorageClass::Device, u"Dev1", status).isNull(), false);
  destroyStorageAccessor(held);
  EXPECT_FALSE(tStorageAccessorInMemorySingleton::isInstance(held));
}

// Start-up leaves the process-wide store to its first user; threads that ask at once share the one store.
TEST_F(AccessorFactory, FirstUsersOfTheProcessWideStoreShareOneStore) {
  tStorageAccessorInMemorySingleton::initialize();
  constexpr int kUsers = 8;
  iStorageAccessor* held[kUsers] = {};
  tStatus2 statuses[kUsers];
  // Serves as a starting gate: the threads spin until all eight have arrived, so their first
  // requests come as close together as possible.
  std::atomic<int> ready{0};
  std::vector<std::thread> users;
  for (int user = 0; user < kUsers; ++user)
    users.emplace_back([&, user] {
      ++ready;
      while (ready < kUsers) std::this_thread::yield();
      // Threads write to separate slots, so the arrays need no lock; they are read after the
      // joins.
      held[user] = tStorageAccessorInMemorySingleton::getInstance(statuses[user]);
    });
  for (std::thread& user : users) user.join();
  for (int user = 0; user < kUsers; ++user) {
    EXPECT_EQ(statuses[user].code, 0);
    EXPECT_EQ(held[user], held[0]);
  }
  ASSERT_NE(held[0], nullptr);
  // Eight requests were answered, so eight are given back, although the pointer is the same.
  for (iStorageAccessor* store : held) destroyStorageAccessor(store);
  // Cleared before anyone asked, the store is never built.
  tStorageAccessorInMemorySingleton::initialize();
  tStorageAccessorInMemorySingleton::clear();
  tStatus2 status;
  EXPECT_EQ(tStorageAccessorInMemorySingleton::getInstance(status), nullptr);
  EXPECT_EQ(status.code, 0);
  // The store belongs to the process, so it is made available again for the tests that follow.
  tStorageAccessorInMemorySingleton::initialize();
}

TEST_F(AccessorFactory, FileStoreStartsEmptyOnlyWhenThereIsNoFile) {
  const std::filesystem::path path = nTest::home() / "devices.txt";
  tStatus2 status;
  tFileStorageURL url(path.u16string(), tURL::kIni, status);
  iStorageAccessor* accessor = createStorageAccessorForURL(url, status);
  ASSERT_NE(accessor, nullptr);
  ASSERT_EQ(status.code, 0);
  // Opening the store writes nothing; the file appears with the commit.
  EXPECT_FALSE(std::filesystem::exists(path));
  accessor->addObject(tStorageClass::Device, device(u"Dev1"), status);
  accessor->commit(status);
  destroyStorageAccessor(accessor);
  EXPECT_EQ(format.saves, 1);

  accessor = createStorageAccessorForURL(url, status);
  EXPECT_FALSE(accessor->getObjectGUIDFromName(tStorageClass::Device, u"Dev1", status).isNull());
  // The change number comes back from the file along with the object.
  EXPECT_EQ(accessor->getLastChangeNumber(status), 1u);
  destroyStorageAccessor(accessor);
  EXPECT_EQ(status.code, 0);

  // A file that is there but cannot be read must not become an empty store that the next commit writes.
  std::ofstream(path) << "!\n";
  tStatus2 damaged;
  EXPECT_EQ(createStorageAccessorForURL(url, damaged), nullptr);
  EXPECT_EQ(damaged.code, -229795);
  EXPECT_EQ(format.saves, 1);
}

}  // namespace
