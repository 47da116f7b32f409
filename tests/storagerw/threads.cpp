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
  void raise() {
    std::lock_guard hold(_mutex);
    _raised = true;
    _changed.notify_all();
  }
  void wait() {
    std::unique_lock hold(_mutex);
    _changed.wait(hold, [&] { return _raised; });
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _raised = false;
};

class SharedSession : public tViewFixture {};

TEST_F(SharedSession, AnEarlierReaderSeesNoneOfASaveAndHoldsItBack) {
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
      saving.raise();
      writer.save(own);
    }
    saved = own.code;
    tStatus2 releasing;
    tStorageSessionBuilderAndBroker::releaseSession(theirs, releasing);
  });

  saving.wait();
  // The earlier reader sees the store as it was while the writer waits for it.
  for (tStorageClass storageClass : {Device, Scale, Task, Channel})
    EXPECT_TRUE(names(*reader, storageClass).empty()) << static_cast<int>(storageClass);
  EXPECT_EQ(reader->getLastChangeNumber(status), before);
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
          reader.getObjectGUIDFromName(Channel, u"c7", channel, own);
          tCaseInsensitiveWString name;
          reader.getName(channel, name, own);
          if (name.str() != u"c7") ++failures;
        }
        if (own.code != 0) ++failures;
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  tStorageSessionReaderWithLock reader(mine, status);
  EXPECT_EQ(names(reader, Channel).size(), 40u);
}

}  // namespace
