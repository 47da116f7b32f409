#include <gtest/gtest.h>

#include "qwmsai/tasks/taskControl.h"
#include "support/reportItems.h"
#include "syncFixture.h"

namespace tasksync {

namespace {

constexpr std::int32_t kUsagePhysicalChannel = 30;
constexpr std::int32_t kUsageTask = 267;

class HeldChannels : public tSyncTask {
 protected:
  void TearDown() override {
    tStatus2 ending;
    for (nQWMSAI100::tTask* other : others) nQWMSAI100::MAPIDestroyTask(other, nullptr, ending);
    EXPECT_EQ(ending.code, 0) << where(ending);
    tSyncTask::TearDown();
  }

  /// A task of that name that holds one physical channel until it is stopped.
  nQWMSAI100::tTask* runningOn(const char16_t* name, const char16_t* physicalChannel) {
    tStatus2 status;
    nQWMSAI100::tTask* other = createOtherTask(name, physicalChannel, status);
    others.push_back(other);
    nQWMSAI100::MAPIControl(other, nQWMSAI100::kControlStart, status);
    EXPECT_EQ(status.code, 0) << where(status);
    return other;
  }

  std::vector<nQWMSAI100::tTask*> others;
};

// A task over several devices reserves them one after the other: when one refuses, the task holds none of
// them, as a task on one device does, so that other tasks can use them and the refused task can start
// once the channel is free.
TEST_F(HeldChannels, AReserveRefusedOnOneDeviceHoldsNothingOnTheOthers) {
  for (const std::uint32_t action :
       {nQWMSAI100::kControlStart, nQWMSAI100::kControlReserve, nQWMSAI100::kControlCommit}) {
    SCOPED_TRACE(action);
    addDevices({kPCI7760, kPCI7760});
    const std::u16string first = names[names.size() - 2], second = names.back();
    createTask((first + u"/ai0, " + second + u"/ai0").c_str());
    nQWMSAI100::tTask* holder = runningOn(u"Holder", (second + u"/ai0").c_str());

    tStatus2 refused;
    nQWMSAI100::MAPIControl(task, action, refused);
    EXPECT_EQ(refused.code, -229640) << where(refused);
    EXPECT_EQ(tCaseInsensitiveWString(nTest::reportedText(refused, kUsagePhysicalChannel)),
              tCaseInsensitiveWString(second + u"/ai0"));
    EXPECT_EQ(nTest::reportedText(refused, kUsageTask), u"Holder");

    nQWMSAI100::tTask* neighbour = runningOn(u"Neighbour", (first + u"/ai0").c_str());
    tStatus2 status;
    nQWMSAI100::MAPIControl(neighbour, nQWMSAI100::kControlStop, status);
    nQWMSAI100::MAPIControl(holder, nQWMSAI100::kControlStop, status);
    ASSERT_EQ(status.code, 0) << where(status);
    nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
    EXPECT_EQ(status.code, 0) << where(status);
    for (nQWMSAI100::tTask* done : {task, neighbour, holder})
      nQWMSAI100::MAPIDestroyTask(done, nullptr, status);
    task = nullptr;
    others.clear();
  }
}

}  // namespace

}  // namespace tasksync
