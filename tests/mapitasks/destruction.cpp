// Destroying tasks while other threads use them through the locking calls.

#include <atomic>
#include <thread>
#include <vector>

#include "device.h"
#include "qwmsai/tasks/tMutexWrapper.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/tasks/taskTokens.h"
#include "qwmsai/tasks/timingSources.h"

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

}  // namespace
