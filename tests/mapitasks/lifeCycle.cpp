// Tasks created, driven through their states and destroyed through the measurement interface.

#include <vector>

#include "device.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"

namespace {

using namespace nQWMSAI100;
using nQWMAS100::tTaskStateID;
using nTest::where;

struct TaskLifeCycle : nTest::tDeviceTasks {};

TEST_F(TaskLifeCycle, EmptyNamesTakeConsecutiveDefaultNamesAndTakenNamesAreRefused) {
  tCaseInsensitiveWString first, second;
  tTask* one = nullptr;
  tTask* two = nullptr;
  MAPICreateTask(&one, first, u"", u"", nullptr, status);
  MAPICreateTask(&two, second, u"", u"", nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(first.str(), u"_unnamedTask<0>");
  EXPECT_EQ(second.str(), u"_unnamedTask<1>");
  EXPECT_EQ(one->getName(), first);
  tTask* pump = create(u"Pump");

  const struct {
    std::u16string_view name;
    std::int32_t code;
  } refused[] = {{u"PUMP", -200089}, {u"_bad", -200555}, {u" lead", -200553}, {u"a<b", -200552}};
  for (const auto& [name, code] : refused) {
    tCaseInsensitiveWString given(name);
    tTask* task = reinterpret_cast<tTask*>(1);
    tStatus2 creating;
    MAPICreateTask(&task, given, u"", u"", nullptr, creating);
    EXPECT_EQ(creating.code, code) << std::string(name.begin(), name.end());
    EXPECT_EQ(task, nullptr);
  }
  tStatus2 creating;
  MAPICreateTask(nullptr, first, u"", u"", nullptr, creating);
  EXPECT_EQ(creating.code, -200604);

  for (tTask* task : {one, two, pump}) MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(TaskLifeCycle, AnEmptyTaskIsNotVerifiedAndUnknownActionsAreRefused) {
  tTask* task = create(u"empty");
  tStatus2 verifying;
  MAPIControl(task, kControlVerify, verifying);
  EXPECT_EQ(verifying.code, -200478);
  EXPECT_EQ(state(task), nQWMAS100::kTaskNotVerified);

  addChannel(task, u"Voltage", u"Dev1/ai0", status);
  const struct {
    tTask* task;
    std::uint32_t action;
    std::int32_t code;
  } refused[] = {{task, 6, -200538}, {task, 0xFFFFFFFF, -200538}, {nullptr, kControlVerify, -200088}};
  for (const auto& [target, action, code] : refused) {
    tStatus2 control;
    MAPIControl(target, action, control);
    EXPECT_EQ(control.code, code) << action;
    std::uint32_t observed = 7;
    tStatus2 locked;
    MAPIControl130(target, action, observed, locked);
    EXPECT_EQ(locked.code, code) << action;
  }
  EXPECT_EQ(state(task), nQWMAS100::kTaskNotVerified);

  MAPIControl(task, kControlVerify, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(task), nQWMAS100::kTaskVerified);
  MAPIDestroyTask(task, nullptr, status);
}

TEST_F(TaskLifeCycle, StatesFollowTheActions) {
  const struct {
    std::vector<std::uint32_t> actions;
    tTaskStateID ends;
  } roads[] = {
      {{kControlVerify}, nQWMAS100::kTaskVerified},
      {{kControlReserve}, nQWMAS100::kTaskReserved},
      {{kControlCommit}, nQWMAS100::kTaskCommitted},
      {{kControlReserve, kControlUnreserve}, nQWMAS100::kTaskVerified},
      {{kControlCommit, kControlUnreserve}, nQWMAS100::kTaskVerified},
      {{kControlStart, kControlStop}, nQWMAS100::kTaskVerified},
      {{kControlCommit, kControlStart, kControlStop}, nQWMAS100::kTaskCommitted},
      {{kControlReserve, kControlStart, kControlStop}, nQWMAS100::kTaskReserved},
  };
  for (const auto& [actions, ends] : roads) {
    tTask* task = create(u"stepped");
    addChannel(task, u"Voltage", u"Dev1/ai0", status);
    for (std::uint32_t action : actions) {
      std::uint32_t observed = 7;
      MAPIControl130(task, action, observed, status);
      EXPECT_EQ(observed, 0u);
    }
    EXPECT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(state(task), ends) << actions.size() << " actions, last " << actions.back();
    MAPIDestroyTask(task, nullptr, status);
  }
}

TEST_F(TaskLifeCycle, ADestroyedTaskIsUnknownAndItsNameIsFree) {
  tTask* task = create(u"Gone");
  addChannel(task, u"Voltage", u"Dev1/ai0", status);
  MAPIControl(task, kControlCommit, status);
  MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);

  std::uint32_t observed = 0;
  tStatus2 control;
  MAPIControl130(task, kControlStart, observed, control);
  EXPECT_EQ(control.code, -200088);
  std::uint32_t done = 0;
  tStatus2 asking;
  MAPIIsTaskDone(task, 0, done, asking);
  EXPECT_EQ(asking.code, -200088);
  // A second destruction finds nothing to do and reports nothing.
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0);

  tTask* again = create(u"GONE");
  ASSERT_TRUE(again);
  EXPECT_EQ(again, task) << "the freed pool slot is the next one handed out";
  MAPIDestroyTask(again, nullptr, status);
}

TEST_F(TaskLifeCycle, IsTaskDoneWithANegativeValueIsDoneWhateverTheStatus) {
  tStatus2 failed;
  failed.setCodeByRule(-200220, "qwkvrfu", __FILE__, __LINE__, nullptr);
  std::uint32_t done = 0;
  MAPIIsTaskDone(nullptr, -1, done, failed);
  EXPECT_EQ(done, 1u);
  EXPECT_EQ(failed.code, -200220);

  tTask* task = create();
  done = 7;
  MAPIIsTaskDone(task, 0, done, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(done, 1u) << "a task that has not run is done";
  MAPIDestroyTask(task, nullptr, status);
}

TEST_F(TaskLifeCycle, DestructionWithAnErrorOnlyMarksThePooledHandleDead) {
  tTask* task = create(u"kept");
  tStatus2 failed;
  failed.setCodeByRule(-200220, "qwkvrfu", __FILE__, __LINE__, nullptr);
  MAPIDestroyTask(task, nullptr, failed);
  EXPECT_EQ(failed.code, -200220);
  std::uint32_t done = 0;
  tStatus2 asking;
  MAPIIsTaskDone(task, 0, done, asking);
  EXPECT_EQ(asking.code, -200088);
  // The name is still held until a destruction with a clean status finishes the work.
  tCaseInsensitiveWString name(u"kept");
  tTask* clash = nullptr;
  tStatus2 creating;
  MAPICreateTask(&clash, name, u"", u"", nullptr, creating);
  EXPECT_EQ(creating.code, -200089);
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0);
  tTask* again = create(u"kept");
  MAPIDestroyTask(again, nullptr, status);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
