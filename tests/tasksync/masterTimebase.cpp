/*
 * Runs tasks over two or three devices and checks which device leads the shared timebase and the
 * start trigger, and in which order the devices are committed, started and stopped. Each test adds
 * its devices, configures a trigger and calls startAndStop; committed and devicesAt then read the
 * control events which that run left behind. The device names are written out as Dev1 to Dev3, so
 * the tests rely on addDevices handing out these names in that order.
 */
#include <gtest/gtest.h>

#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/triggers/triggers.h"
#include "syncFixture.h"

namespace tasksync {

namespace {

using nQWSIMDEV100::tDeviceStep;
using nQWSIMDEV100::tRunSettings;
using tNames = std::vector<std::u16string>;

constexpr std::int32_t kRisingEdge = 0;
constexpr std::int32_t kDigitalEdge = 10150;
constexpr std::int32_t kMaster = 14831;
constexpr std::int32_t kFollower = 14832;

class MasterTimebase : public tSyncTask {};

TEST_F(MasterTimebase, SharesTheFirstDevicesTimebaseAndTheTriggeringDevicesStart) {
  addDevices({kPCI7760, kPCI7760, kPCI7760});
  createTask(u"Dev1/ai0, Dev2/ai0, Dev3/ai0");
  tStatus2 status;
  nQWMSAI100::MAPICfgDigEdgeStartTrig(task, u"/Dev2/PFI1", kRisingEdge, status);
  ASSERT_EQ(status.code, 0) << where(status);
  startAndStop();

  // These are copies, taken because the next startAndStop clears the recorded events; the second
  // run is compared with them.
  tRunSettings first = committed(u"Dev1"), second = committed(u"Dev2"), third = committed(u"Dev3");
  EXPECT_EQ(first.timebaseRole, kMaster);
  EXPECT_EQ(first.timebaseSource, u"20MHzTimebase");
  for (const tRunSettings& follower : {second, third}) {
    EXPECT_EQ(follower.timebaseRole, kFollower);
    EXPECT_EQ(follower.timebaseSource, u"/Dev1/20MHzTimebase");
    EXPECT_EQ(follower.timebaseRate, 20e6);
  }
  EXPECT_EQ(second.startTriggerRole, kMaster);
  EXPECT_EQ(second.startTriggerSource, u"/Dev2/PFI1");
  // Only Dev2 watches the external line PFI1. The others follow the start trigger that Dev2 passes
  // on, so their source is its internal terminal.
  for (const tRunSettings& follower : {first, third}) {
    EXPECT_EQ(follower.startTriggerRole, kFollower);
    EXPECT_EQ(follower.startTriggerKind, kDigitalEdge);
    EXPECT_EQ(follower.startTriggerSource, u"/Dev2/ai/StartTrigger");
  }
  EXPECT_EQ(devicesAt(tDeviceStep::kCommit), (tNames{u"Dev2", u"Dev3", u"Dev1"}));
  // The start trigger's master starts last: a follower started after Dev2 could miss the trigger
  // it waits for.
  EXPECT_EQ(devicesAt(tDeviceStep::kStart), (tNames{u"Dev1", u"Dev3", u"Dev2"}));
  EXPECT_EQ(devicesAt(tDeviceStep::kStop), (tNames{u"Dev1", u"Dev2", u"Dev3"}));

  // A new rate makes the task verify again: it finds the followers' settings as the driver made them and
  // keeps the masters and their routes.
  clock(2000, 100, status);
  ASSERT_EQ(verificationState(), 1u);
  startAndStop();
  // The loop takes pointers so that the copies themselves change. With the rate replaced, the
  // whole of each record must match, including roles and sources.
  for (tRunSettings* expected : {&first, &second, &third}) expected->sampleRate = 2000;
  EXPECT_EQ(committed(u"Dev1"), first);
  EXPECT_EQ(committed(u"Dev2"), second);
  EXPECT_EQ(committed(u"Dev3"), third);
  EXPECT_EQ(devicesAt(tDeviceStep::kCommit), (tNames{u"Dev2", u"Dev3", u"Dev1"}));
}

TEST_F(MasterTimebase, AReferenceTriggerAloneLeavesTheStartTriggerWithTheTimebaseMaster) {
  addDevices({kPCI7760, kPCI7760});
  createTask(u"Dev1/ai0, Dev2/ai0");
  tStatus2 status;
  nQWMSAI100::MAPICfgDigEdgeRefTrig(task, u"/Dev2/PFI2", kRisingEdge, 10, status);
  ASSERT_EQ(status.code, 0) << where(status);
  startAndStop();
  // The start trigger follows the timebase master, the reference trigger the device that it names.
  EXPECT_EQ(committed(u"Dev2").startTriggerSource, u"/Dev1/ai/StartTrigger");
  EXPECT_EQ(committed(u"Dev2").startTriggerRole, kFollower);
  EXPECT_EQ(committed(u"Dev1").startTriggerRole, kMaster);
  // Dev1 leads the start trigger here and so starts last, although the reference trigger names
  // Dev2.
  EXPECT_EQ(devicesAt(tDeviceStep::kStart), (tNames{u"Dev2", u"Dev1"}));
}

}  // namespace

}  // namespace tasksync
