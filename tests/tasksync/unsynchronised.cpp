/*
 * Shows that a task over two devices whose verification fails with -200713 can still be saved,
 * destroyed and loaded by name. The loaded task must keep its sample rate and fail verification in
 * the same way.
 */
#include <gtest/gtest.h>

#include "qwkvra/attributes/all.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "syncFixture.h"

namespace tasksync {

namespace {

class Unsynchronised : public tSyncTask {};

TEST_F(Unsynchronised, ATaskThatCannotVerifyIsSavedAndLoadsWithItsTiming) {
  addDevices({kPCI7790, kPCI7790});
  createTask(u"Dev1/ai0, Dev2/ai0", 1500, 300);
  tStatus2 status;
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, status);
  EXPECT_EQ(status.code, -200713) << where(status);

  // A second status is needed because the first already holds the verification error.
  tStatus2 saving;
  // Saved without reporting what its verification found.
  part<nQWMAS100::iTaskManager>()->saveTask(u"unsynchronised", saving, 1, 0);
  EXPECT_EQ(saving.code, 0) << where(saving);
  nQWMSAI100::MAPIDestroyTask(task, nullptr, saving);
  // Cleared so that the fixture does not keep a pointer to the destroyed task if loading fails.
  task = nullptr;
  nQWMSAI100::MAPILoadTask(&task, u"unsynchronised", saving);
  ASSERT_EQ(saving.code, 0) << where(saving);
  nQWMEL200::tAttributeList rates;
  nQWMSAI100::getTimingAttributePtrList(*task, {}, kAttrSampleRate, rates, saving);
  ASSERT_EQ(rates.size(), 2u) << where(saving);
  // Both rate attributes must carry the 1500 given to createTask.
  for (nQWMEL200::iAttribute* rate : rates)
    EXPECT_EQ(nQWOBK100::classCast<nQWMEL200::tAttribute<double>>(rate)->getUserDesiredValue(), 1500);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, saving);
  EXPECT_EQ(saving.code, -200713);
}

}  // namespace

}  // namespace tasksync
