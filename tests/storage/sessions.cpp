/*
 * Tests a session's change detection and the broker that shares sessions by URL and counts their
 * users. The doubles below stand for the caches and the configuration store: the cache maker
 * counts clearings, and the back end records the accessors it has made and not yet destroyed, so a
 * test can see from that set whether something was left open. SetUp installs both before it starts
 * the broker, and TearDown empties the broker while they are still in place. Calls to getSession
 * are paired with releaseSession; an empty URL means the local store.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "qwms/accessors/storageAccessorFactory.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "support/home.h"
#include "testStorage.h"
#include "zys/interfaces.h"

namespace {

using namespace nTest;
using tBroker = tStorageSessionBuilderAndBroker;

/// Counts how often the session cleared it.
class tCountingCache final : public iStorageSessionCache {
 public:
  explicit tCountingCache(std::atomic<int>& clears) : _clears(clears) {}
  void clearCaches(tStatus2&) override { ++_clears; }
  void discardChanges(tStatus2&) override {}

 private:
  // Refers to the maker's counter, so the maker has to outlive the caches it made.
  std::atomic<int>& _clears;
};

// Both kinds of cache share one counter, so one clearing of a session with both adds two.
class tCountingCacheMaker final : public iStorageSessionCacheMaker {
 public:
  std::unique_ptr<iStorageSessionCache> makePropertyBagCache(tStorageSession&, tStatus2&) override {
    return std::make_unique<tCountingCache>(clears);
  }
  std::unique_ptr<iStorageSessionCache> makeSpecificationCache(tStorageSession&, tStatus2&) override {
    return std::make_unique<tCountingCache>(clears);
  }
  std::atomic<int> clears = 0;
};

/// An in-memory store that answers as a configuration store.
class tStoreAccessor final : public tStorageAccessorInMemory, public iConfigurationStoreAccessor {
 public:
  using tStorageAccessorInMemory::tStorageAccessorInMemory;
  void getHostname(std::u16string& host, tStatus2&) override { host = u"here"; }
  // Leaves the output ID untouched, as a translation that finds nothing to change.
  void translateGUIBlobIDToObjectID(const tSSGUID&, tSSGUID&, tStatus2&) override {}
  void getGUIBlobID(tStorageClass, const tCaseInsensitiveWString&, tSSGUID&, tStatus2&) override {}
};

/// A store object of the caller that counts its references.
class tCallersStore final : public nZYS::IzysStorage {
 public:
  nZYS::tResult queryInterface(const tSSGUID&, void**) override { return 0; }
  std::uint32_t addRef() override { return ++references; }
  std::uint32_t release() override { return --references; }
  nZYS::tResult createQuery(const tSSGUID&, std::uint32_t, std::uint32_t, nZYS::IzysQuery**) override {
    return 0;
  }
  nZYS::tResult save(std::uint32_t, nZYS::IzysUnknown**) override { return 0; }
  nZYS::tResult revert() override { return 0; }
  nZYS::tResult createObject(const tSSGUID&, std::uint32_t, nZYS::IzysObject**) override { return 0; }
  nZYS::tResult deleteObject(const tSSGUID&, nZYS::IzysObject*) override { return 0; }
  nZYS::tResult getObject(const tSSGUID&, nZYS::IzysObject**) override { return 0; }
  nZYS::tResult runQuery(nZYS::IzysQuery*, nZYS::IzysIDEnumerator**) override { return 0; }
  // Starts with the caller's own reference; a session that has closed properly brings the count
  // back to one.
  std::uint32_t references = 1;
};

/// Stands for the configuration store: in-memory stores that it owns.
class tStoreBackEnd final : public iStorageBackEnd {
 public:
  iStorageAccessor* createAccessor(const tURL& url, tStatus2& status) override {
    auto* accessor = new tStorageAccessorInMemory(url, status);
    made.insert(accessor);
    return accessor;
  }
  iStorageAccessor* createInProcessAccessor(nZYS::IzysStorage& store, tStatus2& status) override {
    // Remembered so that a test can check that the broker passed on the caller's own store.
    opened = &store;
    // An empty URL makes this accessor look like the local store, although it belongs to a single
    // caller.
    auto* accessor = new tStoreAccessor(tURL(), status);
    made.insert(accessor);
    return accessor;
  }
  nZYS::IzysStorage* opened = nullptr;
  bool destroyAccessor(iStorageAccessor* accessor) override {
    // Returning false tells the caller that the accessor came from elsewhere. Erasing it from the
    // set first also keeps a second call from deleting it again.
    if (!made.erase(accessor)) return false;
    delete accessor;
    return true;
  }
  // Accessors now alive; its size is how many back ends are open.
  std::set<iStorageAccessor*> made;
};

class SessionFixture : public tStorageFixture {
 protected:
  void SetUp() override {
    tStorageFixture::SetUp();
    // The maker and the back end go in before the broker starts, so the first session already
    // finds them.
    setStorageSessionCacheMaker(&caches);
    setStorageBackEnd(tStorageBackEndKind::ConfigurationStore, &store);
    tBroker::startUp();
  }
  void TearDown() override {
    tStatus2 status;
    // Drops the sessions the broker keeps while the back end that must destroy their accessors is
    // still installed.
    tBroker::clearCacheAndGetReferenceCount(status);
    tBroker::shutDown();
    setStorageBackEnd(tStorageBackEndKind::ConfigurationStore, nullptr);
    setStorageSessionCacheMaker(nullptr);
    tStorageFixture::TearDown();
  }
  static tURL inMemory(std::uint32_t id) {
    tStatus2 status;
    return tInMemoryStorageURL(tSSGUID{id}, u"127.0.0.1", status);
  }
  static tStorageSession& sessionOf(iStorageSession* session) {
    // A cast to a reference throws on a mismatch, so a session of another type fails the test at
    // once.
    return dynamic_cast<tStorageSession&>(*session);
  }

  tCountingCacheMaker caches;
  tStoreBackEnd store;
};

using StorageSession = SessionFixture;

TEST_F(StorageSession, ClearsItsCachesWhenAStoreMovedOn) {
  tStatus2 status;
  iStorageSession* handle = tBroker::getSession(inMemory(1), status);
  tStorageSession& session = sessionOf(handle);
  session.acquireReadLock(status);
  session.releaseReadLock(status);
  // Taken after a first lock, because that one may clear the caches itself; what counts is that
  // the second lock adds nothing.
  const int afterFirst = caches.clears;
  session.acquireReadLock(status);
  session.releaseReadLock(status);
  EXPECT_EQ(caches.clears, afterFirst);

  iStorageAccessor* accessor = session.getPrimaryAccessor(status);
  // The change goes straight to the accessor, past the session, which notices it by itself at its
  // next lock.
  accessor->addObject(tStorageClass::Device, device(u"Dev1"), status);
  accessor->commit(status);
  session.acquireWriteLock(status);
  // acquireWriteLock leaves the write intent held, and it is given back through the lock itself.
  session.getPrimaryLock()->releaseWriteIntent(status);
  // One clearing for the property bags and one for the specifications.
  EXPECT_EQ(caches.clears, afterFirst + 2);
  EXPECT_EQ(status.code, 0);
  tBroker::releaseSession(handle, status);
}

TEST_F(StorageSession, SingleAndPairSessionsAnswerTheirPlaces) {
  tStatus2 status;
  tStorageSession single(status);
  // The missing second place is filled by a null accessor object, not by a null pointer, so
  // callers can use it without a check.
  EXPECT_TRUE(isNullStorageAccessor(single.getSecondaryAccessor(status)));
  EXPECT_NE(single.getSecondaryAccessor(status), nullptr);
  EXPECT_EQ(single.isZYSGlobalSystemStorage(status), 0u);
  // Without an accessor the URL is not taken over either: the primary URL stays empty despite
  // inMemory(3).
  single.setPrimaryAccessor(nullptr, inMemory(3), status);
  EXPECT_TRUE(single.getPrimaryURL() == tURL());
  tSSGUID object;
  single.translateGUIBlobIDToObjectID(tSSGUID{5}, object, status);
  EXPECT_EQ(object, tSSGUID{5});
  tStatus2 failed{};
  failed.code = -1;
  // A status that already holds an error turns the setter into a no-op, so the platform stays
  // unknown.
  single.setPlatform(2, failed);
  EXPECT_EQ(single.getPlatform(), kPlatformNotYetKnown);

  iStorageSession* pair = tBroker::getSession(inMemory(4), tURL(), status);
  ASSERT_EQ(status.code, 0);
  // Starts with another value so that the check below proves the call overwrote it.
  tURL host(u"198.51.100.7", status);
  sessionOf(pair).getHostURL(host, status);
  EXPECT_TRUE(host == tURL());
  // The two calls that must fail get their own statuses, so that neither error hides the other.
  tStatus2 asked;
  EXPECT_EQ(sessionOf(pair).isZYSGlobalSystemStorage(asked), 0u);
  EXPECT_EQ(asked.code, -229750);
  std::u16string name;
  tStatus2 hostName;
  sessionOf(pair).getZYSHostname(name, hostName);
  EXPECT_EQ(hostName.code, -201234);
  tBroker::releaseSession(pair, status);
}

TEST_F(StorageSession, ThreadsSharingASessionCheckChangesInOneStep) {
  tStatus2 status;
  iStorageSession* handle = tBroker::getSession(inMemory(5), status);
  tStorageSession& session = sessionOf(handle);
  auto work = [&](bool writes) {
    for (int round = 0; round < 200; ++round) {
      tStatus2 own;
      if (writes) {
        // This takes the write intent; acquireWrite then waits for the readers to leave. The two
        // are given back in reverse order.
        session.acquireWriteLock(own);
        session.getPrimaryLock()->acquireWrite(own);
        session.getPrimaryAccessor(own)->addObject(tStorageClass::Device,
                                                   device(u"D" + std::u16string(1, u'a' + round % 26)), own);
        session.getPrimaryAccessor(own)->commit(own);
        session.getPrimaryLock()->releaseWrite(own);
        session.getPrimaryLock()->releaseWriteIntent(own);
      } else {
        session.acquireReadLock(own);
        session.releaseReadLock(own);
      }
      EXPECT_EQ(own.code, 0);
    }
  };
  std::thread reader(work, false), writer(work, true);
  // The main thread reads as well, so two readers and one writer share the session.
  work(false);
  reader.join();
  writer.join();
  tBroker::releaseSession(handle, status);
}

using SessionBroker = SessionFixture;

TEST_F(SessionBroker, SharesSessionsByTheirURLs) {
  tStatus2 status;
  const std::filesystem::path folder = nTest::home();
  tFileStorageURL lower((folder / "store.txt").u16string(), tURL::kIni, status);
  tFileStorageURL upper((folder / "STORE.txt").u16string(), tURL::kIni, status);
  iStorageSession* a = tBroker::getSession(lower, status);
  iStorageSession* b = tBroker::getSession(lower, status);
  EXPECT_EQ(a, b);
  // Two requests give a count of two; here the broker adds no reference of its own.
  EXPECT_EQ(tBroker::testing_getReferenceCount(lower, status), 2u);
  // Two files whose paths differ in case are two stores.
  iStorageSession* other = tBroker::getSession(upper, status);
  EXPECT_NE(other, a);

  // Other texts compare without case.
  tURL memory(u"127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-00000000000A}", status);
  tURL memoryUpper(u"127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-00000000000a}", status);
  iStorageSession* m = tBroker::getSession(memory, status);
  EXPECT_EQ(tBroker::getSession(memoryUpper, status), m);

  iStorageSession* forward = tBroker::getSession(inMemory(1), inMemory(2), status);
  // The order within a pair matters, and a pair is not the same as its first store alone.
  iStorageSession* backward = tBroker::getSession(inMemory(2), inMemory(1), status);
  iStorageSession* alone = tBroker::getSession(inMemory(1), status);
  EXPECT_NE(forward, backward);
  EXPECT_NE(forward, alone);
  ASSERT_EQ(status.code, 0);
  // Eight is one per getSession call above: three for the files, two for the memory store under
  // its two spellings, and three for the last group.
  EXPECT_EQ(tBroker::clearCacheAndGetReferenceCount(status), 8u);
  for (iStorageSession* held : {a, b, other, m, m, forward, backward, alone})
    tBroker::releaseSession(held, status);
  EXPECT_EQ(tBroker::clearCacheAndGetReferenceCount(status), 0u);
}

TEST_F(SessionBroker, KeepsTheLocalStoreAndTheLatestPairAlive) {
  tStatus2 status;
  iStorageSession* local = tBroker::getSession(tURL(), status);
  tBroker::getSession(tURL(), status);
  // Two requests and one reference that the broker holds itself to keep the local store open.
  EXPECT_EQ(tBroker::testing_getReferenceCount(tURL(), status), 3u);

  iStorageSession* first = tBroker::getSession(inMemory(1), tURL(), status);
  tBroker::releaseSession(first, status);
  // The caller has let go, so the one left is the broker's.
  EXPECT_EQ(tBroker::testing_getReferenceCount(inMemory(1), tURL(), status), 1u);
  iStorageSession* second = tBroker::getSession(inMemory(2), tURL(), status);
  // Opening another pair pushes the first one out, since the broker keeps just the latest pair.
  EXPECT_EQ(tBroker::testing_getReferenceCount(inMemory(1), tURL(), status), 0u);
  tBroker::releaseSession(second, status);
  tBroker::releaseSession(local, status);
  tBroker::releaseSession(local, status);
  EXPECT_EQ(tBroker::clearCacheAndGetReferenceCount(status), 0u);
  // Emptying the broker also destroyed the local store's accessor.
  EXPECT_TRUE(store.made.empty());
  EXPECT_EQ(status.code, 0);
}

TEST_F(SessionBroker, LetsGoOfWhatOnlyItKeptWhenItStops) {
  tStatus2 status;
  // Given back at once, so from here on the broker alone keeps these sessions alive.
  tBroker::releaseSession(tBroker::getSession(tURL(), status), status);
  tBroker::releaseSession(tBroker::getSession(inMemory(1), tURL(), status), status);
  ASSERT_EQ(status.code, 0);
  // One accessor for two sessions: the pair's second place shares the local store's back end.
  ASSERT_EQ(store.made.size(), 1u) << "the sessions that the broker kept hold the local store's back end";
  tBroker::shutDown();
  EXPECT_TRUE(store.made.empty());

  // A session that a caller still holds stays the caller's, over a back end that still answers.
  tBroker::startUp();
  iStorageSession* held = tBroker::getSession(tURL(), status);
  ASSERT_NE(held, nullptr);
  // The broker forgets the held session without deleting it, so its accessor stays in the back
  // end's set.
  tBroker::shutDown();
  ASSERT_EQ(store.made.size(), 1u);
  tStorageSession& session = sessionOf(held);
  session.acquireReadLock(status);
  session.releaseReadLock(status);
  EXPECT_EQ(status.code, 0);
  // Fetched while the session still exists. Deleting the session does not destroy the accessor, so
  // the test does that itself afterwards.
  iStorageAccessor* accessor = session.getPrimaryAccessor(status);
  delete &session;
  destroyStorageAccessor(accessor);
  EXPECT_TRUE(store.made.empty());
}

TEST_F(SessionBroker, ReleasesExactlyTheSessionGiven) {
  tStatus2 status;
  iStorageSession* local = tBroker::getSession(tURL(), status);
  tInMemoryStorageSingletonURL processWide(u"127.0.0.1", status);
  // With the process-wide store cleared, the request below gets a session with a null accessor and
  // no error.
  tStorageAccessorInMemorySingleton::clear();
  // Without its back end the session's accessor answers no URL; releasing it must not touch the local store.
  iStorageSession* orphan = tBroker::getSession(processWide, status);
  ASSERT_NE(orphan, nullptr);
  EXPECT_TRUE(isNullStorageAccessor(sessionOf(orphan).getPrimaryAccessor(status)));
  tBroker::releaseSession(orphan, status);
  EXPECT_EQ(tBroker::testing_getReferenceCount(processWide, status), 0u);
  // One for the local session above and one that the broker keeps. A release that mistook the
  // orphan's empty URL for the local store would show up as a lower count.
  EXPECT_EQ(tBroker::testing_getReferenceCount(tURL(), status), 2u);

  // Lives on the stack and was never issued by the broker, so the release must neither delete it
  // nor count it against the local store.
  tStorageSession stranger(status);
  tBroker::releaseSession(&stranger, status);
  EXPECT_EQ(tBroker::testing_getReferenceCount(tURL(), status), 2u);

  // Cloning a shared session returns the same pointer and adds a reference, so it needs its own
  // release.
  iStorageSession* clone = tBroker::cloneSession(local, status);
  EXPECT_EQ(clone, local);
  EXPECT_EQ(tBroker::testing_getReferenceCount(tURL(), status), 3u);
  tBroker::releaseSession(clone, status);
  tBroker::releaseSession(local, status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(SessionBroker, AnInProcessStoreSessionIsTheCallersAloneAndKeepsTheStoreOpen) {
  tStatus2 none;
  EXPECT_EQ(tBroker::getZYSInProcessLocalHostStorageForVANTSession(nullptr, none), nullptr);
  EXPECT_EQ(none.code, -50004);

  tStatus2 status;
  tCallersStore callers;
  iStorageSession* own = tBroker::getZYSInProcessLocalHostStorageForVANTSession(&callers, status);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(store.opened, &callers);
  EXPECT_TRUE(sessionOf(own).getPrimaryURL() == tURL());
  EXPECT_EQ(sessionOf(own).isZYSGlobalSystemStorage(status), 1u);
  // The primary URL equals the local store's, yet the broker has no entry for it: this session is
  // not shared.
  EXPECT_EQ(tBroker::testing_getReferenceCount(tURL(), status), 0u);
  // Not the broker's: releaseSession leaves it alone, and its clone is the cached local store.
  tBroker::releaseSession(own, status);
  iStorageSession* clone = tBroker::cloneSession(own, status);
  EXPECT_NE(clone, own);
  // The clone's own reference and the one the broker keeps.
  EXPECT_EQ(tBroker::testing_getReferenceCount(tURL(), status), 2u);
  // The caller's session and the cached local store have separate accessors.
  EXPECT_EQ(store.made.size(), 2u);

  tBroker::releaseZYSInProcessLocalHostStorageForVANTSession(own, status);
  EXPECT_EQ(store.made.size(), 1u);
  // The session let go of the caller's store without taking the caller's own reference.
  EXPECT_EQ(callers.references, 1u);
  tStatus2 cached;
  // A shared session is refused here and stays valid, so it still has to go back through
  // releaseSession below.
  tBroker::releaseZYSInProcessLocalHostStorageForVANTSession(clone, cached);
  EXPECT_EQ(cached.code, -50150);
  tBroker::releaseSession(clone, status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(SessionBroker, AFailedBuildLeavesNothingBehind) {
  // The in-memory half of the pair needs no back end, but the local store does, so the build fails
  // on that half.
  setStorageBackEnd(tStorageBackEndKind::ConfigurationStore, nullptr);
  tStatus2 status;
  EXPECT_EQ(tBroker::getSession(inMemory(1), tURL(), status), nullptr);
  EXPECT_EQ(status.code, -50256);
  // The first status still holds the error and would spoil the checks that follow.
  tStatus2 fresh;
  EXPECT_EQ(tBroker::testing_getReferenceCount(inMemory(1), tURL(), fresh), 0u);
  EXPECT_EQ(tBroker::clearCacheAndGetReferenceCount(fresh), 0u);
}

}  // namespace
