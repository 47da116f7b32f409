#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

#include "testViews.h"

namespace {

using namespace nTest;
using enum tStorageClass;

/// One thread's signal to another.
class tSignal {
 public:
  // The flag is never lowered, so a wait that starts after the raise returns at once and the
  // signal can't be missed.
  void raise() {
    std::lock_guard hold(_mutex);
    _raised = true;
    _changed.notify_all();
  }
  void wait() {
    std::unique_lock hold(_mutex);
    // The predicate covers spurious wake-ups as well as a raise that came before the wait.
    _changed.wait(hold, [&] { return _raised; });
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _raised = false;
};

class SharedSession : public tViewFixture {};

/// The lock of an in-memory store that tells when a saving writer asks for the exclusive lock.
class tSignallingLock final : public iStorageLock {
 public:
  // Keeps references only, so the inner lock and the signal must outlive this object.
  tSignallingLock(iStorageLock& inner, tSignal& asked) : _inner(inner), _asked(asked) {}
  void acquireRead(tStatus2& status) override { _inner.acquireRead(status); }
  void releaseRead(tStatus2& status) override { _inner.releaseRead(status); }
  void acquireWriteIntent(tStatus2& status) override { _inner.acquireWriteIntent(status); }
  void releaseWriteIntent(tStatus2& status) override { _inner.releaseWriteIntent(status); }
  void acquireWrite(tStatus2& status) override {
    // Must come before the acquire, which blocks while a reader is open. The test ends its reader
    // only after this signal, so raising it afterwards would leave both threads waiting for ever.
    _asked.raise();
    _inner.acquireWrite(status);
  }
  void releaseWrite(tStatus2& status) override { _inner.releaseWrite(status); }

 private:
  iStorageLock& _inner;
  tSignal& _asked;
};

class tSignallingAccessor final : public tStorageAccessorInMemory {
 public:
  using tStorageAccessorInMemory::tStorageAccessorInMemory;
  // Wraps the base class's lock and keeps the wrapper; the caller gets a raw pointer, valid as
  // long as the accessor lives.
  iStorageLock* createLock(tStatus2& status) override {
    iStorageLock* inner = tStorageAccessorInMemory::createLock(status);
    // A failed creation is passed on as null, since the wrapper needs a real lock to refer to.
    if (!inner) return nullptr;
    std::lock_guard hold(_mutex);
    _locks.push_back(std::make_unique<tSignallingLock>(*inner, exclusiveAsked));
    return _locks.back().get();
  }
  // Declared ahead of _locks and therefore destroyed after the wrappers that refer to it.
  tSignal exclusiveAsked;

 private:
  std::mutex _mutex;
  std::vector<std::unique_ptr<tSignallingLock>> _locks;
};

// Does the work of the fixture's names(), a protected member that a plain TEST can't reach.
std::vector<std::u16string> namesOf(const tStorageSessionReaderWithLock& view, tStorageClass storageClass) {
  tStatus2 status;
  std::vector<tCaseInsensitiveWString> found;
  view.appendObjectNamesForStorageClass(storageClass, found, status);
  std::vector<std::u16string> plain;
  for (const auto& name : found) plain.push_back(name.str());
  return plain;
}

// The stored type follows from the argument, which is why callers spell out std::uint32_t or
// std::int32_t instead of passing a bare number.
template <class T>
void set(tPropertyBag& bag, tAttributeID id, const T& value) {
  tStatus2 status;
  bag.setValue(id, tValue<T>(value), status);
}

// Checked by the library's own class readers.
TEST(SharedStore, AnEarlierReaderSeesNoneOfASaveAndHoldsItBack) {
  tStatus2 status;
  tInMemoryStorageURL url(tSSGUID{3}, u"127.0.0.1", status);
  // Declared before the session, so that it is destroyed after the session that points to it.
  tSignallingAccessor accessor(url, status);
  tStorageSession shared(status);
  shared.setPrimaryAccessor(&accessor, url, status);
  ASSERT_EQ(status.code, 0);

  // The library's readers judge these objects, so a name alone won't do. The bags also refer to
  // each other: the task lists T/a, and that channel lies on Dev1.
  tPropertyBag device, scale, task, channel;
  set(device, 9553, tCaseInsensitiveWString(u"Dev1"));
  set(device, 8989, std::uint32_t{30044});
  set(device, 8906, std::uint32_t{1});
  set(device, 9001, std::uint32_t{1});
  set(device, 9002, std::uint32_t{2});
  set(scale, 8978, tCaseInsensitiveWString(u"gain"));
  set(scale, 6441, std::int32_t{10447});
  set(scale, 6391, std::int32_t{10302});
  set(scale, 4647, 2.0);
  set(scale, 4648, 0.5);
  set(task, 4726, tCaseInsensitiveWString(u"T"));
  set(task, 4723, std::vector<tCaseInsensitiveWString>{u"T/a"});
  set(channel, 8977, tCaseInsensitiveWString(u"T/a"));
  set(channel, 6389, tCaseInsensitiveWString(u"Dev1/ai0"));
  set(channel, 6271, std::int32_t{10100});
  set(channel, 1685, std::int32_t{10322});
  const struct {
    tStorageClass storageClass;
    const tPropertyBag& bag;
    std::u16string_view name;
  } objects[] = {
      {Device, device, u"Dev1"}, {Scale, scale, u"gain"}, {Task, task, u"T"}, {Channel, channel, u"T/a"}};

  // Held by pointer so that the test can end the reader in the middle of its run.
  auto reader = std::make_unique<tStorageSessionReaderWithLock>(&shared, status);
  const std::uint64_t before = reader->getLastChangeNumber(status);
  std::vector<tSSGUID> writerGUIDs;
  // Atomic because the main thread reads it while the writer is still running. The code and the
  // GUIDs are read only after the join and need no such care.
  std::atomic<bool> saved = false;
  std::int32_t code = 1;
  std::thread other([&] {
    tStatus2 own;
    {
      tStorageSessionWriterWithLock writer(&shared, own);
      for (const auto& object : objects)
        writerGUIDs.push_back(writer.addObject(object.storageClass, object.bag, own));
      writer.save(own);
      saved = true;
    }
    code = own.code;
  });

  // Without this wait the store might look empty merely because the writer had not started.
  accessor.exclusiveAsked.wait();
  // The writer waits for the exclusive lock; the earlier reader sees the store as it was.
  for (const auto& object : objects)
    EXPECT_TRUE(namesOf(*reader, object.storageClass).empty()) << narrow(object.name);
  EXPECT_EQ(reader->getLastChangeNumber(status), before);
  EXPECT_FALSE(saved);
  // Has to precede the join: the writer can't finish while this reader is open.
  reader.reset();
  // Joined before the next ASSERT, which returns from the test on failure; destroying a thread
  // that is still joinable would end the whole process.
  other.join();
  ASSERT_EQ(code, 0);

  tStorageSessionReaderWithLock next(&shared, status);
  EXPECT_GT(next.getLastChangeNumber(status), before);
  for (const auto& object : objects) {
    tSSGUID found;
    next.getObjectGUIDFromName(object.storageClass, tCaseInsensitiveWString(object.name), found, status);
    // Asks the accessor directly, so the view's answer is compared with the store itself.
    const tSSGUID stored =
        accessor.getObjectGUIDFromName(object.storageClass, tCaseInsensitiveWString(object.name), status);
    EXPECT_EQ(found, stored) << narrow(object.name);
    // The GUIDs that addObject returned are provisional: after the save the objects are stored
    // under others.
    EXPECT_EQ(std::count(writerGUIDs.begin(), writerGUIDs.end(), found), 0) << narrow(object.name);
  }
  EXPECT_EQ(status.code, 0);
}

TEST_F(SharedSession, AnEarlierReaderSeesNoneOfASaveAndHoldsItBack) {
  // The log outlives single tests, and the check of its first entry below needs it empty. No other
  // thread of this test runs yet.
  rules().checked.clear();
  iStorageSession* mine = session();
  tStatus2 status;
  tSignal saving;
  std::vector<tSSGUID> writerGUIDs;
  std::int32_t saved = 1;

  auto reader = std::make_unique<tStorageSessionReaderWithLock>(mine, status);
  const std::uint64_t before = reader->getLastChangeNumber(status);
  std::thread other([&] {
    tStatus2 own;
    // The same id as the default of session(), so both threads work on one store.
    tInMemoryStorageURL url(tSSGUID{1}, u"127.0.0.1", own);
    iStorageSession* theirs = tStorageSessionBuilderAndBroker::getSession(url, own);
    {
      tStorageSessionWriterWithLock writer(theirs, own);
      writerGUIDs.push_back(writer.addObject(Device, named(Device, u"Dev1"), own));
      writerGUIDs.push_back(writer.addObject(Scale, named(Scale, u"gain"), own));
      tPropertyBag task = named(Task, u"T");
      task.setValue(4723, tValue<std::vector<tCaseInsensitiveWString>>({u"T/a"}), own);
      writerGUIDs.push_back(writer.addObject(Task, task, own));
      writerGUIDs.push_back(writer.addObject(Channel, channelOn(u"T/a", u"Dev1/ai0"), own));
      // Raised before the save and not from inside the lock, so the main thread may look before
      // the writer starts to wait. What it expects holds in either case.
      saving.raise();
      writer.save(own);
    }
    saved = own.code;
    tStatus2 releasing;
    // Matches this thread's own getSession; the fixture releases only what session() handed out.
    tStorageSessionBuilderAndBroker::releaseSession(theirs, releasing);
  });

  saving.wait();
  // The earlier reader sees the store as it was while the writer waits for it.
  for (tStorageClass storageClass : {Device, Scale, Task, Channel})
    EXPECT_TRUE(names(*reader, storageClass).empty()) << static_cast<int>(storageClass);
  EXPECT_EQ(reader->getLastChangeNumber(status), before);
  // Puts a marker into the log while the reader is still open. Had the writer checked an object
  // earlier, that name would stand in front of it.
  rules().recordCheck(u"reader ends");
  reader.reset();
  other.join();
  ASSERT_EQ(saved, 0);
  {
    std::lock_guard hold(rules().mutex);
    ASSERT_FALSE(rules().checked.empty());
    EXPECT_EQ(rules().checked.front(), u"reader ends");
  }

  tStorageSessionReaderWithLock next(mine, status);
  EXPECT_GT(next.getLastChangeNumber(status), before);
  const struct {
    tStorageClass storageClass;
    std::u16string_view name;
  } expected[] = {{Device, u"Dev1"}, {Scale, u"gain"}, {Task, u"T"}, {Channel, u"T/a"}};
  // The accessor is reached through the concrete class; a cast to a reference throws if the
  // session is of another type.
  tStorageSession& shared = dynamic_cast<tStorageSession&>(*mine);
  for (const auto& [storageClass, name] : expected) {
    tSSGUID found;
    next.getObjectGUIDFromName(storageClass, tCaseInsensitiveWString(name), found, status);
    const tSSGUID stored = shared.getPrimaryAccessor(status)->getObjectGUIDFromName(
        storageClass, tCaseInsensitiveWString(name), status);
    EXPECT_EQ(found, stored) << narrow(name);
    EXPECT_EQ(std::count(writerGUIDs.begin(), writerGUIDs.end(), found), 0) << narrow(name);
  }
  EXPECT_EQ(status.code, 0);
}

TEST_F(SharedSession, ReadersOfManyThreadsShareTheCacheWhileWritersSave) {
  iStorageSession* mine = session();
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(mine, status);
    for (int number = 0; number < 20; ++number)
      writer.addObject(Channel, named(Channel, wide("c" + std::to_string(number))), status);
    writer.save(status);
  }
  ASSERT_EQ(status.code, 0);
  std::vector<std::thread> threads;
  std::atomic<int> failures = 0;
  // Thread 0 writes, threads 1 and 2 read. The number is captured by value because the loop
  // variable changes while the threads run.
  for (int thread = 0; thread < 3; ++thread)
    threads.emplace_back([&, thread] {
      for (int round = 0; round < 20; ++round) {
        tStatus2 own;
        if (thread == 0) {
          tStorageSessionWriterWithLock writer(mine, own);
          writer.addObject(Channel, named(Channel, wide("w" + std::to_string(round))), own);
          writer.save(own);
        } else {
          tStorageSessionReaderWithLock reader(mine, own);
          tSSGUID channel;
          // c7 is saved before the threads start and nobody renames or deletes it, so the lookup
          // has to succeed at whatever point it falls between saves.
          reader.getObjectGUIDFromName(Channel, u"c7", channel, own);
          tCaseInsensitiveWString name;
          reader.getName(channel, name, own);
          if (name.str() != u"c7") ++failures;
        }
        // A round can add two failures, one for the name and one for the status; the test only
        // asks that the sum be zero.
        if (own.code != 0) ++failures;
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  tStorageSessionReaderWithLock reader(mine, status);
  // 20 channels from the start, c0 to c19, plus 20 from the writing thread, w0 to w19. A lost or
  // doubled save would change the sum.
  EXPECT_EQ(names(reader, Channel).size(), 40u);
}

}  // namespace
