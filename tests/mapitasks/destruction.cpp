// Destroying tasks while other threads use them through the locking calls.

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "device.h"
#include "qwmsai/tasks/tMutexWrapper.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/tasks/taskTokens.h"
#include "qwmsai/tasks/timingSources.h"
#include "support/reportItems.h"

namespace {

using namespace nQWMSAI100;
using nTest::where;

struct TaskDestruction : nTest::tDeviceTasks {};

std::u16string sourceName(std::size_t index) {
  const std::string digits = std::to_string(index);
  return u"clock" + std::u16string(digits.begin(), digits.end());
}

// Forty tasks fill the pool and spill onto the heap. Users reach them by token, as other libraries do;
// every call completes or finds the task gone, and a destroyed task's timing source is unknown. The tasks
// share one channel, so a commit may also find it held by another task of the race.
TEST_F(TaskDestruction, LockedCallsRaceDestructionSafely) {
  constexpr std::size_t kTasks = 40;
  std::vector<tTask*> tasks;
  std::vector<std::uint32_t> tokens;
  for (std::size_t index = 0; index < kTasks; ++index) {
    tTask* task = create();
    addChannel(task, u"Voltage", u"ai0", status);
    configureTimingSourceFrequency(task, sourceName(index), 12494, status);
    tokens.push_back(tTaskTokenManager::addPointer(task, status));
    tasks.push_back(task);
  }
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_FALSE(tTask::isPoolHandle(tasks.back()));

  std::atomic<bool> destroyed = false;
  std::atomic<int> gone = 0;
  std::vector<std::thread> users;
  for (int user = 0; user < 3; ++user)
    users.emplace_back([&, user] {
      for (int round = 0; !destroyed || round < 2; ++round)
        for (std::size_t index = 0; index < kTasks; ++index) {
          tStatus2 looking;
          tTask* task = tTaskTokenManager::getPointer(tokens[index], looking);
          tStatus2 calling;
          std::uint32_t observed = 0, done = 0;
          if (user == 0)
            MAPIIsTaskDone(task, 0, done, calling);
          else
            MAPIControl130(task, user == 1 ? kControlVerify : kControlCommit, observed, calling);
          if (calling.code == -200088)
            ++gone;
          else if (user == 2 && calling.code == -229640)
            continue;
          else
            EXPECT_EQ(calling.code, 0) << where(calling);
        }
    });
  for (tTask* task : tasks) MAPIDestroyTask(task, nullptr, status);
  destroyed = true;
  for (std::thread& user : users) user.join();
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_GT(gone.load(), 0);

  for (std::size_t index = 0; index < kTasks; ++index) {
    std::int32_t type = 0;
    tStatus2 reading;
    get2269(sourceName(index), type, reading);
    EXPECT_EQ(reading.code, -200738) << index;
  }
}

// A task that a call has taken a use of is deleted only after that call has let it go; its name is free
// as soon as it is unregistered.
TEST_F(TaskDestruction, WaitsForTheCallThatUsesTheTask) {
  tTask* task = create(u"held");
  tStatus2 locking;
  tMutexWrapper* use = tTaskSyncManager::getInstance()->getTaskMutex(task, locking);
  ASSERT_TRUE(use);
  std::atomic<bool> finished = false;
  std::thread destroyer([&] {
    tStatus2 destroying;
    MAPIDestroyTask(task, nullptr, destroying);
    EXPECT_EQ(destroying.code, 0);
    finished = true;
  });
  for (;;) {
    tCaseInsensitiveWString name(u"held");
    tTask* other = nullptr;
    tStatus2 creating;
    MAPICreateTask(&other, name, u"", u"", nullptr, creating);
    if (creating.code == 0) {
      MAPIDestroyTask(other, nullptr, creating);
      break;
    }
    std::this_thread::yield();
  }
  EXPECT_FALSE(finished);
  use->dropUse();
  destroyer.join();
  EXPECT_TRUE(finished);
}

// A wait without limit on a task that runs until it is stopped holds a use of the task: the destruction
// ends it with the abort, naming the task, instead of waiting as long as the task would run.
TEST_F(TaskDestruction, EndsAWaitWithoutLimitOnAnotherThread) {
  tTask* task = create(u"waited");
  addChannel(task, u"Voltage", u"ai0", status);
  timingAttribute<std::int32_t>(task, 4935)->setUserDesiredValue(1, 10388, status);
  timingAttribute<std::int32_t>(task, 4864)->setUserDesiredValue(1, 10123, status);
  timingAttribute<double>(task, 4932)->setUserDesiredValue(1, 1000.0, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tMutexWrapper* ours = tTaskSyncManager::getInstance()->getTaskMutex(task, status);
  ASSERT_TRUE(ours);
  tStatus2 waiting;
  std::thread waiter([&] { MAPIWaitUntilDone(task, -1.0, waiting); });
  // The waiter holds its use once the count passes ours.
  while (ours->getUseCount() < 2) std::this_thread::yield();
  ours->dropUse();
  auto destroyed = std::async(std::launch::async, [&] {
    tStatus2 destroying;
    MAPIDestroyTask(task, nullptr, destroying);
    return destroying.code;
  });
  const bool ended = destroyed.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  EXPECT_TRUE(ended) << "the destruction still waits for the wait";
  // The handle is not deleted before the waiter has gone, so a stuck wait can still be ended here.
  if (!ended) {
    tStatus2 aborting;
    task->abort(aborting);
  }
  waiter.join();
  EXPECT_EQ(destroyed.get(), 0);
  EXPECT_TRUE(waiting.code == -88709 || waiting.code == -88710) << waiting.code << " " << where(waiting);
  EXPECT_EQ(nTest::reportedText(waiting, 267), u"waited");
}

}  // namespace
