#include <gtest/gtest.h>

#include <thread>

#include "qwosku/sync.h"

namespace {

using namespace nQWOSK100;

struct tClose {
  void operator()(iSyncObject* object) const { syncClose(object); }
};
using tSync = std::unique_ptr<iSyncObject, tClose>;

tSync open(std::uint32_t kind, std::uint32_t attributes = 0, std::uint32_t initialCount = 0) {
  std::int32_t status = 0;
  tSync object(syncOpen({.kind = kind, .attributes = attributes, .initialCount = initialCount}, &status));
  EXPECT_EQ(status, 0);
  return object;
}

/// The status of one wait, made on a thread of its own so that a lock held here counts against it.
std::int32_t waitElsewhere(iSyncObject& object, std::uint32_t milliseconds,
                           std::uint32_t mode = kSyncExclusive) {
  std::int32_t status = 0;
  std::thread([&] {
    object.waitMode(mode, milliseconds, &status);
    if (status == 0) object.release(&status);
  }).join();
  return status;
}

TEST(Sync, SemaphoreIsReleasedByAnotherThreadThanTheWaiter) {
  tSync semaphore = open(kSyncSemaphore);
  std::int32_t status = 0;
  semaphore->wait(0, &status);
  EXPECT_EQ(status, -50550);

  status = 0;
  std::thread releaser([&] {
    std::int32_t own = 0;
    semaphore->release(&own);
    EXPECT_EQ(own, 0);
  });
  semaphore->wait(kWaitForever, &status);
  releaser.join();
  EXPECT_EQ(status, 0);

  semaphore->release(&status);  // a release before the wait is kept
  semaphore->wait(0, &status);
  EXPECT_EQ(status, 0);
  semaphore->wait(0, &status);
  EXPECT_EQ(status, -50550);
  semaphore->wait(kWaitForever, &status);  // nothing happens once the status holds an error
}

TEST(Sync, MutexIsReentrantAndExcludesOtherThreads) {
  tSync mutex = open(kSyncMutex, kSyncUnowned);
  std::int32_t status = 0;
  mutex->wait(kWaitForever, &status);
  mutex->wait(kWaitForever, &status);
  EXPECT_EQ(waitElsewhere(*mutex, 0), -50550);
  mutex->release(&status);
  EXPECT_EQ(waitElsewhere(*mutex, 0), -50550);
  mutex->release(&status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(waitElsewhere(*mutex, 0), 0);
  mutex->release(&status);
  EXPECT_EQ(status, -50150);  // not held
}

TEST(Sync, EventsWakeWaitersAndRememberAPost) {
  tSync event = open(kSyncManualEvent);
  std::int32_t status = 0;
  std::int32_t waited[2] = {1, 1};
  std::thread waiters[2];
  for (int i = 0; i < 2; ++i)
    waiters[i] = std::thread([&, i] { waited[i] = 0, event->wait(kWaitForever, &waited[i]); });
  event->release(&status);
  for (std::thread& waiter : waiters) waiter.join();
  EXPECT_EQ(waited[0], 0);
  EXPECT_EQ(waited[1], 0);
  EXPECT_EQ(waitElsewhere(*event, 0, kSyncShared), 0);  // stays set
  event->reset(&status);
  event->wait(0, &status);
  EXPECT_EQ(status, -50550);

  tSync wakeUp = open(kSyncWakeUp);
  status = 0;
  wakeUp->release(&status);
  wakeUp->wait(0, &status);
  EXPECT_EQ(status, 0);
  wakeUp->wait(0, &status);
  EXPECT_EQ(status, -50550);
}

TEST(Sync, ReaderWriterLockLetsReadersPassAndAnyThreadRelease) {
  tSync lock = open(kSyncReaderWriter, kSyncUnowned);
  std::int32_t status = 0;
  lock->waitMode(kSyncShared, kWaitForever, &status);
  EXPECT_EQ(waitElsewhere(*lock, 0, kSyncExclusive), -50550);

  std::int32_t writerStatus = 1;
  std::thread writer([&] { writerStatus = 0, lock->waitMode(kSyncExclusive, kWaitForever, &writerStatus); });
  lock->waitMode(kSyncShared, 0, &status);  // nested read while a writer may wait
  EXPECT_EQ(status, 0);
  std::thread([&] {
    std::int32_t own = 0;
    lock->release(&own);
    lock->release(&own);
    EXPECT_EQ(own, 0);
  }).join();
  writer.join();
  EXPECT_EQ(writerStatus, 0);
  EXPECT_EQ(waitElsewhere(*lock, 0, kSyncShared), -50550);
  lock->release(&status);  // the writer's hold, given back by this thread
  EXPECT_EQ(status, 0);
  EXPECT_EQ(waitElsewhere(*lock, 0, kSyncExclusive), 0);
}

TEST(Sync, NamedObjectsAreSharedAndTheLoaderEventIsSet) {
  std::int32_t status = 0;
  tSync ready(syncOpen({1, 3, 13, kDeviceLoaderReadyEvent}, &status));
  ASSERT_EQ(status, 0);
  ready->wait(0, &status);
  EXPECT_EQ(status, 0);

  tSync first(syncOpen({.kind = kSyncWakeUp, .attributes = kSyncNamed, .name = "nTest wake-up"}, &status));
  tSync second(syncOpen(
      {.kind = kSyncWakeUp, .attributes = kSyncNamed | kSyncOpenExisting, .name = "nTest wake-up"}, &status));
  ASSERT_EQ(status, 0);
  first->release(&status);
  second->wait(0, &status);
  EXPECT_EQ(status, 0);

  EXPECT_EQ(
      syncOpen({.kind = kSyncWakeUp, .attributes = kSyncNamed | kSyncOpenExisting, .name = "nTest none"},
               &status),
      nullptr);
  EXPECT_EQ(status, -50004);
  status = 0;
  EXPECT_EQ(syncOpen({.kind = 4}, &status), nullptr);
  EXPECT_EQ(status, -50150);
}

}  // namespace
