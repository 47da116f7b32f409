/*
 * Timing sources are named records tied to a task, and these tests check how they are made, read
 * back by name and dropped. The first group of tests registers bare handles with the sync manager
 * itself; the second creates its tasks over the simulated device, since some reads go on into the
 * task's own timing and channels. In both, a task has to be registered before it takes a source,
 * and its source goes when the task is destroyed. The last test runs lookups by token and by name
 * against a thread that destroys the tasks.
 */
#include "qwmsai/tasks/timingSources.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "device.h"
#include "fakeTask.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/tMutexWrapper.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskTokens.h"
#include "qwmsai/timing/sampleTiming.h"

namespace {

using namespace nQWMSAI100;
using nQWSDX100::tStatus2;

// The digits are plain ASCII, so widening them one char at a time is exact: 12 gives u"source12".
std::u16string sourceName(int index) {
  std::string digits = std::to_string(index);
  return u"source" + std::u16string(digits.begin(), digits.end());
}

class TimingSources : public testing::Test {
 protected:
  void SetUp() override { nQWKVRF100::startComponents(); }
  void TearDown() override { nQWKVRF100::stopComponents(); }

  // The handle is registered together with its own lock object, which is what unregistering hands
  // back in destroy(). A handle made here therefore has to end through destroy(), not through a
  // bare delete.
  static tTask* create(std::u16string_view name) {
    tStatus2 status;
    tTask* handle = nTest::makeHandle(name, status);
    tTaskSyncManager::getInstance()->registerTask(handle, handle->getName(), tTask::getLockObject(handle),
                                                  nullptr, status);
    EXPECT_EQ(status.code, 0);
    return handle;
  }
  /// The destroyer's order: unregister, wait for the last use, drop the timing sources, delete.
  static void destroy(tTask* handle) {
    tStatus2 status;
    // Without a lock from the sync manager nothing is waited for or deleted. With one, the task is
    // already unregistered, so the wait below is for uses that began earlier.
    if (tMutexWrapper* lock = tTaskSyncManager::getInstance()->unregisterTask(handle, nullptr, status)) {
      while (lock->getUseCount() > 0) std::this_thread::yield();
      // The sources are looked up by the handle, so they go while it still exists; deleting first
      // would leave entries that point to a dead task.
      tTimingSourceManager::getInstance()->removeTimingSourcesOfTask(handle, status);
      delete handle;
    }
  }
};

TEST_F(TimingSources, AccessorsReadTheRecordByNameInAnyCase) {
  tTask* task = create(u"clocked");
  tStatus2 status;
  configureTimingSourceDigitalEdgeUsingCounter(task, u"Edge", 10200, 3, status);
  ASSERT_EQ(status.code, 0);
  std::int32_t type = 0, signal = 0;
  std::uint32_t counter = 0;
  get2269(u"EDGE", type, status);
  // The lookup ignores case and also the "::||::hostname=far" tail: this name still reaches the
  // source configured as "Edge".
  get224F(u"edge::||::hostname=far", signal, status);
  get224D(u"edge", counter, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(type, 12534);
  EXPECT_EQ(signal, 10200);
  EXPECT_EQ(counter, 3u);
  destroy(task);
}

TEST_F(TimingSources, AnAccessorOfAnotherKindNamesItsAttribute) {
  tTask* task = create(u"clocked");
  tStatus2 status;
  configureTimingSourceFrequency(task, u"freq", 12494, status);
  // A value other than zero shows that the refused read leaves its output alone: it is still 7
  // afterwards.
  std::uint32_t counter = 7;
  get224D(u"freq", counter, status);
  EXPECT_EQ(status.code, -200739);
  EXPECT_EQ(counter, 7u);
  destroy(task);
}

TEST_F(TimingSources, OneSourcePerTaskAndPerName) {
  tTask* first = create(u"first");
  tTask* second = create(u"second");
  tStatus2 status;
  configureTimingSourceFrequency(first, u"taken", 12494, status);
  ASSERT_EQ(status.code, 0);

  tStatus2 again;
  // The name "other" is free, so this refusal comes from the first task already having a source.
  configureTimingSourceSignalFromTask(first, u"other", 12487, again);
  EXPECT_EQ(again.code, -209870);

  // Another task's name: refused, the old entry stays (the new object is deleted, which the address
  // sanitizer checks by finding no leak).
  tStatus2 clash;
  configureTimingSourceSignalFromTask(second, u"TAKEN", 12487, clash);
  EXPECT_EQ(clash.code, -209870);
  std::int32_t type = 0;
  get2269(u"taken", type, status);
  // The type read back is that of the frequency source, so the clash did not overwrite the entry
  // with the second task's kind.
  EXPECT_EQ(type, 12532);
  destroy(second);
  destroy(first);
}

TEST_F(TimingSources, ADestroyedTasksSourceIsUnknown) {
  tTask* task = create(u"clocked");
  tStatus2 status;
  configureTimingSourceDigitalChangeDetection(task, u"change", 12511, status);
  destroy(task);
  std::int32_t type = 0;
  get2269(u"change", type, status);
  EXPECT_EQ(status.code, -200738);
  // The name is free for a new task in the same slot.
  tTask* next = create(u"next");
  // The earlier status still holds -200738 from the failed lookup, so the new configuration gets
  // one of its own.
  tStatus2 fresh;
  configureTimingSourceFrequency(next, u"change", 12494, fresh);
  EXPECT_EQ(fresh.code, 0);
  destroy(next);
}

// Over the simulated device: the reads of task attributes go through the attribute templates, which
// verify the task first.
struct DeviceTimingSources : nTest::tDeviceTasks {
  // The terminal u"PFI3" and the edge 1 set here are the values that the accessors of a timing
  // source later read back.
  tTask* clockedTask(std::u16string_view name, const char16_t* physical) {
    tTask* task = create(name);
    nQWMEL200::tNameList created;
    MAPICreateAIVoltageChan(task, physical, u"", -1, -10.0, 10.0, 10348, u"", created, status);
    MAPICfgSampClkTiming(task, u"PFI3", 1000.0, 1, 10178, 100, status);
    EXPECT_EQ(status.code, 0) << nTest::where(status);
    return task;
  }
};

TEST_F(DeviceTimingSources, ReadTheTasksTimingAndChannelsThroughTheAttributeTemplates) {
  tTask* masterTimed = clockedTask(u"masterTimed", u"Dev1/ai0");
  tTask* channelTimed = clockedTask(u"channelTimed", u"Dev1/ai1:2");
  configureTimingSourceDigitalEdgeUsingCounter(masterTimed, u"edge", 12494, 0, status);
  // The last argument picks the path of the later reads: 0 above leads to the master timing, 2
  // here to the channels. This task also has two channels, ai1 and ai2, which is why its physical
  // channels cannot be given as those of one channel.
  configureTimingSourceDigitalEdgeUsingCounter(channelTimed, u"counted", 12494, 2, status);
  ASSERT_EQ(status.code, 0);

  // A counter below two reads the master timing that the sample clock wrote.
  std::u16string terminal, physical;
  // Starts at a value that the sample clock did not set, so a read that writes nothing cannot pass
  // for the edge 1.
  std::int32_t edge = -1;
  get224E(u"edge", terminal, status);
  get224C(u"EDGE", edge, status);
  get226C(u"edge", physical, status);
  EXPECT_EQ(status.code, 0) << nTest::where(status);
  EXPECT_EQ(terminal, u"PFI3");
  EXPECT_EQ(edge, 1);
  // The physical channels are what the task's one channel says of itself.
  tCaseInsensitiveWString own;
  get18F5(masterTimed, {}, own, status);
  EXPECT_EQ(physical, own.str());
  EXPECT_FALSE(physical.empty());

  // Two and more read the channels, which voltage channels cannot answer; the physical channels are
  // those of one channel.
  const struct {
    std::function<void(tStatus2&)> read;
    std::int32_t code;
  } refused[] = {
      {[](tStatus2& into) {
         std::u16string text;
         get224E(u"counted", text, into);
       },
       -200452},
      {[](tStatus2& into) {
         std::int32_t value = 0;
         get224C(u"counted", value, into);
       },
       -200452},
      {[](tStatus2& into) {
         std::u16string text;
         get226C(u"counted", text, into);
       },
       -200093},
  };
  for (const auto& [read, code] : refused) {
    // A new status for each read keeps one refusal from showing up as the result of the next.
    tStatus2 own;
    read(own);
    EXPECT_EQ(own.code, code);
  }
  tStatus2 ending;
  MAPIDestroyTask(channelTimed, nullptr, ending);
  MAPIDestroyTask(masterTimed, nullptr, ending);
  EXPECT_EQ(ending.code, 0);
}

TEST_F(DeviceTimingSources, OnlyARegisteredTaskTakesASource) {
  tTask* task = create(u"gone");
  tStatus2 ending;
  MAPIDestroyTask(task, nullptr, ending);
  // The handle is passed on after its destruction and must be turned down with -200088. The lookup
  // that follows gives -200738, so the refused call left no entry under the name.
  configureTimingSourceFrequency(task, u"late", 12494, status);
  EXPECT_EQ(status.code, -200088);
  tStatus2 looking;
  std::int32_t type = 0;
  get2269(u"late", type, looking);
  EXPECT_EQ(looking.code, -200738);
}

// Readers resolve tokens, take task locks and read timing sources while another thread destroys the
// tasks: every call ends cleanly or with -200088 (or -200738 for a source already dropped).
TEST_F(TimingSources, LockUsersRaceDestructionSafely) {
  constexpr int kTasks = 40;
  std::vector<tTask*> tasks;
  std::vector<std::uint32_t> tokens;
  for (int index = 0; index < kTasks; ++index) {
    tTask* task = create(u"");
    tStatus2 status;
    configureTimingSourceFrequency(task, sourceName(index), 12494, status);
    ASSERT_EQ(status.code, 0);
    tasks.push_back(task);
    tokens.push_back(tTaskTokenManager::addPointer(task, status));
  }
  std::atomic<bool> done = false;
  std::atomic<int> refused = 0;
  std::vector<std::thread> users;
  for (int user = 0; user < 3; ++user)
    users.emplace_back([&, user] {
      // A reader goes on until the tasks are destroyed, but makes at least three rounds: if done
      // is set before its first check, rounds 0, 1 and 2 still run.
      for (int round = 0; !done || round < 3; ++round)
        for (int index = 0; index < kTasks; ++index) {
          // One status runs through the token, the lock and the read by name, so a pass over one
          // task counts as refused at most once.
          tStatus2 status;
          tTask* task = tTaskTokenManager::getPointer(tokens[index], status);
          {
            // The task is used only while the lock is held. The inner block releases it before the
            // source is read, so that read can meet a source which has just been dropped.
            tTaskLock lock(task, status);
            if (lock.isHeld()) task->verify(status);
          }
          std::int32_t type = 0;
          get2269(sourceName(index), type, status);
          if (status.code == -200088 || status.code == -200738)
            ++refused;
          else
            EXPECT_EQ(status.code, 0) << user;
        }
    });
  for (tTask* task : tasks) destroy(task);
  done = true;
  // The readers hold references to the local vectors and counters, so they have to be joined
  // before the test returns and before the count is judged.
  for (std::thread& user : users) user.join();
  // With no refusal at all the readers would never have met a destroyed task, and the test would
  // have shown nothing about the race.
  EXPECT_GT(refused.load(), 0);
}

}  // namespace
