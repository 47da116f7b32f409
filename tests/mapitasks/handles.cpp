/*
 * Exercises the life of task handles: their placement in pool slots or on the heap, naming,
 * registration, locking, tokens and destruction. The fixture's create registers a handle over a
 * fake task with the shared sync manager and remembers it; destroy unregisters it and waits for
 * its use count to reach zero before deleting it. TearDown destroys whatever is still remembered,
 * so a test that destroys a handle itself must also forget it. Other tests drive the fast mutex
 * from several threads, the wrapper's sync object, the caching of a writer's attribute, and the
 * token managers.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "fakeTask.h"
#include "qwmel/attributes/createAttribute.h"
#include "qwmsai/tasks/tMutexWrapper.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/tasks/taskTokens.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"

namespace {

using nQWMSAI100::tTask;
using nQWMSAI100::tTaskSyncManager;
using nQWMSAI100::tTaskTokenManager;
using nQWSDX100::tStatus2;

class TaskHandles : public testing::Test {
 protected:
  // The tests expect to begin with an empty pool, default name number 0 and unused tokens.
  void SetUp() override { nQWKVRF100::startComponents(); }
  void TearDown() override {
    // Handles go before the components stop, because destroy still calls the registry.
    for (tTask* handle : _handles) destroy(handle);
    nQWKVRF100::stopComponents();
  }

  tTask* create(std::u16string_view name) {
    tStatus2 status;
    tTask* handle = nTest::makeHandle(name, status);
    EXPECT_EQ(status.code, 0);
    // Registers under the handle's own name, not the argument, since an empty argument has been
    // replaced by a default name by now.
    auto [exists, registered] =
        registry().registerTask(handle, handle->getName(), tTask::getLockObject(handle), nullptr, status);
    EXPECT_FALSE(exists);
    EXPECT_EQ(status.code, 0);
    _handles.push_back(handle);
    return handle;
  }
  /// What the destroyer does: unregister, wait for the last use, delete.
  static void destroy(tTask* handle) {
    tStatus2 status;
    // Unregistering comes first so that no new user can lock the handle; the loop then waits for
    // those already counted. A null lock means that nothing is deleted here.
    if (nQWMSAI100::tMutexWrapper* lock = registry().unregisterTask(handle, nullptr, status)) {
      while (lock->getUseCount() > 0) std::this_thread::yield();
      delete handle;
    }
  }
  // Call it before the slot can be reused: erase goes by address, so later it would also drop a
  // new handle living in the same slot.
  void forget(tTask* handle) { std::erase(_handles, handle); }
  static tTaskSyncManager& registry() { return *tTaskSyncManager::getInstance(); }

  // Kept in order of creation, so back() is the newest handle.
  std::vector<tTask*> _handles;
};

TEST_F(TaskHandles, PoolSlotsComeFirstAndTheLastFreedIsReused) {
  std::vector<tTask*> made;
  // One handle more than the pool holds: made[0] to made[31] fill the slots in order and made[32]
  // has to go to the heap.
  for (int index = 0; index < 33; ++index) made.push_back(create(u""));
  for (std::uint32_t index = 0; index < tTask::kPoolSlots; ++index)
    EXPECT_EQ(made[index], tTask::getPoolSlot(index));
  EXPECT_FALSE(tTask::isPoolHandle(made[32]));

  destroy(made[5]);
  forget(made[5]);
  // Slot 5 is the only free one now, so the new handle must land there rather than on the heap.
  EXPECT_EQ(create(u"again"), tTask::getPoolSlot(5));
}

TEST_F(TaskHandles, DefaultNamesCountInHexadecimal) {
  tTask* first = create(u"");
  EXPECT_EQ(first->getName().str(), u"_unnamedTask<0>");
  // The first handle took number 0 and this loop draws 1 to 254, so the next unnamed handle gets
  // 255, which is FF.
  for (int index = 1; index < 255; ++index) {
    tStatus2 status;
    registry().getNextTaskNumber(status);
  }
  EXPECT_EQ(create(u"")->getName().str(), u"_unnamedTask<FF>");

  // Past 32 bits the lower half keeps its leading zeros behind the upper one.
  const struct {
    std::uint64_t number;
    std::u16string_view name;
  } cases[] = {{0, u"_unnamedTask<0>"},
               {0xFFFFFFFF, u"_unnamedTask<FFFFFFFF>"},
               {0x100000000, u"_unnamedTask<100000000>"},
               {0xABCDEF0000000012, u"_unnamedTask<ABCDEF0000000012>"}};
  // 0xABCDEF0000000012 splits into ABCDEF00 and 00000012; without the padding it would read
  // ABCDEF0012.
  for (const auto& [number, name] : cases) EXPECT_EQ(tTask::defaultName(number).str(), name) << number;
}

TEST_F(TaskHandles, NamesAreUniqueWithoutRegardToCase) {
  tTask* first = create(u"Task1");
  tStatus2 status;
  tTask* second = nTest::makeHandle(u"TASK1", status);
  // A clash is no error: the call returns true with the handle that owns the name, and the status
  // stays 0.
  auto [exists, registered] =
      registry().registerTask(second, second->getName(), tTask::getLockObject(second), nullptr, status);
  EXPECT_TRUE(exists);
  EXPECT_EQ(registered, first);
  EXPECT_EQ(status.code, 0);
  // The second handle never entered the registry, so it is deleted directly instead of through
  // destroy.
  delete second;

  destroy(first);
  forget(first);
  EXPECT_NE(create(u"task1"), nullptr);
}

TEST_F(TaskHandles, TheLockRefusesHandlesThatAreNotRegistered) {
  tTask* pooled = create(u"pooled");
  // With the pooled handle this makes 33, so the last one lies outside the pool.
  for (int index = 0; index < 32; ++index) create(u"");
  tTask* heap = _handles.back();
  ASSERT_FALSE(tTask::isPoolHandle(heap));

  tStatus2 never;
  // Made while the pool is still full, so it cannot take the slot that is freed next.
  tTask* unregistered = nTest::makeHandle(u"loose", never);
  destroy(pooled);
  forget(pooled);
  destroy(heap);
  forget(heap);
  // Null, alive but never registered, a freed slot, and freed heap memory. The last pointer
  // dangles, so the lock must refuse it without reading through it.
  for (const tTask* handle : {static_cast<const tTask*>(nullptr), static_cast<const tTask*>(unregistered),
                              static_cast<const tTask*>(pooled), static_cast<const tTask*>(heap)}) {
    tStatus2 status;
    nQWMSAI100::tTaskLock lock(handle, status);
    EXPECT_FALSE(lock.isHeld());
    EXPECT_EQ(status.code, -200088);
  }
  delete unregistered;
}

TEST_F(TaskHandles, AFailedHandleReportsItsFailureUntilItIsDestroyed) {
  tStatus2 status;
  tTask* failed = nTest::makeHandle(u"failed", status);
  tStatus2 creation;
  creation.setCodeByRule(-200220, "qwkvrfu", __FILE__, __LINE__, nullptr);
  // Enters the handle together with its creation error, which a later lock on it reports in place
  // of the code for unknown handles.
  registry().registerFailedTask(failed, creation);
  {
    nQWMSAI100::tTaskLock lock(failed, status);
    EXPECT_EQ(status.code, -200220);
  }
  tStatus2 clean;
  // A failed handle gives back no lock, so there is no use count to wait for. From here on a lock
  // reports -200088 instead of the stored -200220.
  EXPECT_EQ(registry().unregisterTask(failed, nullptr, clean), nullptr);
  // The slot stays, so its address is still safe to ask about.
  ASSERT_TRUE(tTask::isPoolHandle(failed));
  nQWMSAI100::tTaskLock lock(failed, clean);
  EXPECT_EQ(clean.code, -200088);
}

TEST_F(TaskHandles, TheFastMutexExcludesASecondHolder) {
  nQWMSAI100::tFastMutex mutex;
  // A plain int on purpose of the check: only the mutex orders the increments, and a lost one
  // would leave the sum below 3 x 1000.
  int shared = 0;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < 3; ++thread)
    threads.emplace_back([&] {
      for (int round = 0; round < 1000; ++round) {
        mutex.acquire();
        ++shared;
        mutex.release();
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(shared, 3000);
  // Free again: one more holder passes at once.
  mutex.acquire();
  mutex.release();
}

TEST_F(TaskHandles, TheLegacyAdapterTakesTheSameLockAndRefusesTheRest) {
  nQWMSAI100::tMutexWrapper wrapper;
  std::int32_t status = 0;
  wrapper.getSync()->wait(0, &status);
  std::atomic<bool> entered = false;
  // The thread takes the fast mutex directly while the sync object holds it, so it can pass only
  // once release on the sync object frees that same lock.
  std::thread other([&] {
    wrapper.getFastMutex().acquire();
    entered = true;
    wrapper.getFastMutex().release();
  });
  EXPECT_FALSE(entered);
  wrapper.getSync()->release(&status);
  other.join();
  EXPECT_TRUE(entered);
  EXPECT_EQ(status, 0);
  // Reset is not supported by this sync object and answers with an error code.
  wrapper.getSync()->reset(&status);
  EXPECT_EQ(status, -50256);
}

/// A writer expert that holds only the attributes given to it.
class tBareWriter final : public virtual nQWMSEL200::iWriterExpert {
  QW_CLASS(tBareWriter, nQWMSEL200::iWriterExpert)
 public:
  // A missing attribute gives null and leaves the status alone, so the error expected below has to
  // come from the code that asks.
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2&) override {
    auto found = attributes.find(id);
    return found == attributes.end() ? nullptr : found->second.get();
  }
  std::uint32_t getRawDataWidth(tStatus2&) override { return 0; }
  std::uint64_t getNumberOfChannels(std::uint32_t, tStatus2&) override { return 0; }
  void getChannelNames(std::uint32_t, nQWMSEL200::tChannelNames&, tStatus2&) override {}
  std::uint32_t getScaledDataWidth(const nQWKVRS100::tCaseInsensitiveWString&, nQWMSRL100::tScaledDataFormat,
                                   tStatus2&) override {
    return 0;
  }
  std::uint32_t getScaledDataWidth(std::uint32_t, std::uint32_t, nQWMSRL100::tScaledDataFormat,
                                   tStatus2&) override {
    return 0;
  }
  std::uint32_t getMaxScaledDataWidth(std::uint32_t, nQWMSRL100::tScaledDataFormat, tStatus2&) override {
    return 0;
  }
  void write(std::uint32_t, std::uint64_t, nQWMSRL100::iScalingStrategy&, std::uint64_t&,
             tStatus2&) override {}
  void writeRaw(std::uint64_t, const void*, std::uint64_t&, tStatus2&) override {}

  // The map owns the attribute; adding under an ID already present frees the earlier one. T fixes
  // the attribute's class, which the caching checks.
  template <class T>
  void add(tAttributeID id) {
    tStatus2 status;
    attributes[id].reset(nQWMEL200::createAttribute<nQWMEL200::tAttribute<T>>(id, nullptr, status));
  }
  std::map<tAttributeID, std::unique_ptr<nQWMEL200::iAttribute>> attributes;
};
QW_DEFINE_CLASS(tBareWriter);

TEST_F(TaskHandles, TheWritersAutoStartAttributeIsCachedOrNamedAsMissing) {
  tBareWriter lacking, ofAnotherClass, complete;
  // Same ID but double instead of std::uint32_t: the attribute is found, yet its class does not
  // fit, which gives -89000 rather than -200452.
  ofAnotherClass.add<double>(6437);
  complete.add<std::uint32_t>(6437);
  const struct {
    tBareWriter* writer;
    std::int32_t code;
    tAttributeID named;
  } cases[] = {
      {nullptr, -200452, 6437}, {&lacking, -200452, 6437}, {&ofAnotherClass, -89000, 0}, {&complete, 0, 0}};
  for (const auto& [writer, code, named] : cases) {
    tStatus2 status;
    // These handles are never registered, so the unique_ptr may delete them without unregistering.
    std::unique_ptr<tTask> handle(nTest::makeHandle(u"cached", status, writer));
    handle->cacheExpertInterfaces(status);
    EXPECT_EQ(status.code, code);
    // The cast gives null when there is no description, and the ID then counts as 0, the value
    // expected where no attribute is named.
    const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
    const auto* attribute =
        description ? description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(0) : nullptr;
    EXPECT_EQ(attribute ? attribute->attributeID : 0, named);
    // Looked up only for the complete writer; at() would throw for the one without the attribute,
    // and the first case has no writer at all.
    const nQWMEL200::iAttribute* cached = code == 0 ? writer->attributes.at(6437).get() : nullptr;
    EXPECT_EQ(static_cast<nQWMEL200::iAttribute*>(handle->getWriteAutoStartAttribute()), cached);
    // A fresh status, since the other one may still hold the caching error. The writer is returned
    // even when its attribute could not be cached.
    tStatus2 asking;
    EXPECT_EQ(handle->getWriterExpert(asking), writer);
    EXPECT_EQ(asking.code, writer ? 0 : -200092);
    // The fake task offers no reader expert, so this fails in all four cases.
    EXPECT_EQ(handle->getReaderExpert(asking), nullptr);
    EXPECT_EQ(asking.code, -200092);
  }
}

TEST_F(TaskHandles, TokensNameTheirHandles) {
  tStatus2 status;
  EXPECT_EQ(tTaskTokenManager::addPointer(nullptr, status), 0u);
  tTask* first = create(u"first");
  EXPECT_EQ(tTaskTokenManager::addPointer(first, status), 0x55000000u);
  // These fill slots 1 to 31, and the last slot, 31 or 0x1F, shows up in the low part of its
  // token. Heap handles are counted from 0 under another top byte.
  for (int index = 0; index < 31; ++index) create(u"");
  EXPECT_EQ(tTaskTokenManager::addPointer(_handles.back(), status), 0x5500001Fu);
  tTask* heap = create(u"heap");
  tTask* heap2 = create(u"heap2");
  EXPECT_EQ(tTaskTokenManager::addPointer(heap, status), 0xAA000000u);
  EXPECT_EQ(tTaskTokenManager::addPointer(heap2, status), 0xAA000001u);
  EXPECT_EQ(tTaskTokenManager::getPointer(0xAA000001u, status), heap2);
  EXPECT_EQ(tTaskTokenManager::getPointer(0x55000000u, status), first);
  tTaskTokenManager::deleteToken(0xAA000000u, status);
  EXPECT_EQ(status.code, 0);
  // A freed token is not handed out again before the range has been gone through.
  EXPECT_EQ(tTaskTokenManager::addPointer(heap, status), 0xAA000002u);

  // A foreign top byte gives null without an error. A deleted heap token and slot indexes past the
  // last one, such as 0x20 or 32, give null with -50020.
  const struct {
    std::uint32_t token;
    std::int32_t code;
  } unknown[] = {{0x12345678u, 0}, {0xAA000000u, -50020}, {0x55000020u, -50020}, {0x55FFFFFFu, -50020}};
  for (const auto& [token, code] : unknown) {
    tStatus2 look;
    EXPECT_EQ(tTaskTokenManager::getPointer(token, look), nullptr) << std::hex << token;
    EXPECT_EQ(look.code, code) << std::hex << token;
  }
}

TEST_F(TaskHandles, ObjectTokensNameAnyPointer) {
  int object = 0;
  tStatus2 status;
  const std::uint32_t token = nQWMSAI100::tTokenManager::addPointer(&object, status);
  EXPECT_EQ(token, 0xCC000000u);
  EXPECT_EQ(nQWMSAI100::tTokenManager::getPointer(token, status), &object);
  nQWMSAI100::tTokenManager::deleteToken(token, status);
  // The -50020 left in status here is the error that the next addPointer meets on entry.
  EXPECT_EQ(nQWMSAI100::tTokenManager::getPointer(token, status), nullptr);
  EXPECT_EQ(status.code, -50020);
  // An error on entry enters nothing.
  EXPECT_EQ(nQWMSAI100::tTokenManager::addPointer(&object, status), 0u);
}

}  // namespace
