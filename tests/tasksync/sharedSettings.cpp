/*
 * Checks which devices of a task receive a setting made at task level: a sample rate has to reach
 * each of them, an exported start trigger only the device whose terminal it names. The tests
 * change the task by adding or removing channels, or by saving and loading it, then run it with
 * startAndStop and compare the settings committed to each device.
 */
#include <gtest/gtest.h>

#include "qwkvra/attributes/all.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/signals/exportedSignals.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "syncFixture.h"

namespace tasksync {

namespace {

using tTerminals = std::vector<std::u16string>;

constexpr std::int32_t kStartTriggerSignal = 12491;

class SharedSettings : public tSyncTask {};

// The rate is set while Dev1 is the task's only device, and addChannels sets no clock. The 2500
// found on Dev2 must therefore come from the task.
TEST_F(SharedSettings, ARateSetOnOneDeviceReachesTheDeviceThatJoinsTheTask) {
  addDevices({kPCI7760, kPCI7760});
  createTask(u"Dev1/ai0", 2500, 100);
  tStatus2 status;
  addChannels(u"Dev2/ai0", status);
  ASSERT_EQ(status.code, 0) << where(status);
  startAndStop();
  EXPECT_EQ(committed(u"Dev1").sampleRate, 2500);
  EXPECT_EQ(committed(u"Dev2").sampleRate, 2500);
}

TEST_F(SharedSettings, AnExportedStartTriggerReachesOnlyItsDeviceAlsoAfterSavingAndLoading) {
  addDevices({kPCI7760, kPCI7760, kPCI7760});
  createTask(u"Dev1/ai0, Dev2/ai0, Dev3/ai0");
  tStatus2 status;
  nQWMSAI100::MAPIExportHWSignalMostSignals(task, kStartTriggerSignal, u"/Dev2/PFI5", status);
  ASSERT_EQ(status.code, 0) << where(status);
  startAndStop();
  EXPECT_EQ(committed(u"Dev1").startTriggerExports, tTerminals{});
  EXPECT_EQ(committed(u"Dev2").startTriggerExports, tTerminals{u"/Dev2/PFI5"});
  EXPECT_EQ(committed(u"Dev3").startTriggerExports, tTerminals{});

  // The task is destroyed before it is loaded again, so the second run can use only what was
  // saved. The pointer is cleared in between and then takes the loaded task, which TearDown
  // destroys.
  nQWMSAI100::MAPISaveTask(task, u"exported", u"", 1, 1, 1, 1, status);
  nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
  task = nullptr;
  nQWMSAI100::MAPILoadTask(&task, u"exported", status);
  ASSERT_EQ(status.code, 0) << where(status);
  // This run clears the events of the first, so the checks below see the loaded task alone.
  startAndStop();
  EXPECT_EQ(committed(u"Dev1").startTriggerExports, tTerminals{});
  EXPECT_EQ(committed(u"Dev2").startTriggerExports, tTerminals{u"/Dev2/PFI5"});
  EXPECT_EQ(committed(u"Dev3").startTriggerExports, tTerminals{});
}

TEST_F(SharedSettings, AnExportedStartTriggerIsStillSharedAfterADeviceLeavesTheTask) {
  addDevices({kPCI7760, kPCI7760, kPCI7760});
  createTask(u"Dev1/ai0, Dev2/ai0, Dev3/ai0");
  tStatus2 status;
  nQWMSAI100::MAPIExportHWSignalMostSignals(task, kStartTriggerSignal, u"/Dev2/PFI5", status);
  // The device goes with its last channel, and the task-level settings with the devices they came from.
  removeChannel(u"Dev1/ai0");
  // Exports the same signal again, now to a terminal of Dev3 and with Dev1 gone. The new terminal
  // replaces the old one for the whole task: Dev2 has to lose PFI5, which it would keep if the
  // setting reached Dev3 alone.
  nQWMSAI100::MAPIExportHWSignalMostSignals(task, kStartTriggerSignal, u"/Dev3/PFI2", status);
  ASSERT_EQ(status.code, 0) << where(status);
  startAndStop();
  EXPECT_EQ(committed(u"Dev2").startTriggerExports, tTerminals{});
  EXPECT_EQ(committed(u"Dev3").startTriggerExports, tTerminals{u"/Dev3/PFI2"});
}

}  // namespace

}  // namespace tasksync
