// Actions on Dev1 while a task uses it: what the device refuses, naming itself and the task, and what the
// task does when the device is taken from the configuration under it.

#include "device.h"
#include "qwmsai/calibration/calibrationInformation.h"
#include "qwmsai/calibration/calibrationSessions.h"
#include "qwmsai/tasks/taskChannels.h"
#include "qwmsai/tasks/taskControl.h"

namespace {

using namespace nQWMSAI100;
using nTest::where;

struct DeviceInUse : nTest::tDeviceTasks {
  /// A task named `name` that reads Dev1/ai0, started.
  tTask* running(std::u16string_view name) {
    tTask* task = create(name);
    addChannel(task, u"Voltage", u"ai0", status);
    MAPIControl(task, kControlStart, status);
    EXPECT_EQ(status.code, 0) << where(status);
    return task;
  }
  static tSSTimeAbsolute selfCalibrated() {
    tStatus2 reading;
    tSSTimeAbsolute when{};
    get1865(u"Dev1", &when, reading);
    EXPECT_EQ(reading.code, 0) << where(reading);
    return when;
  }
};

}  // namespace

TEST_F(DeviceInUse, ASelfCalibrationWhileATaskHoldsTheDeviceIsRefusedNamingBothAndChangesNothing) {
  tTask* task = running(u"Reading");
  const tSSTimeAbsolute before = selfCalibrated();
  tStatus2 refused;
  MAPISelfCalibrate(u"Dev1", refused);
  EXPECT_EQ(refused.code, -229640) << where(refused);
  EXPECT_EQ(nTest::reportedText(refused, 1), u"Dev1");
  EXPECT_EQ(nTest::reportedText(refused, 267), u"Reading");
  EXPECT_EQ(tCaseInsensitiveWString(nTest::reportedText(refused, 30)), tCaseInsensitiveWString(u"Dev1/ai0"));
  EXPECT_EQ(selfCalibrated().seconds, before.seconds);
  EXPECT_EQ(state(task), nQWMAS100::kTaskRunning);
  // Once the task has given the device back, the device calibrates.
  MAPIControl(task, kControlStop, status);
  MAPISelfCalibrate(u"Dev1", status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_NE(selfCalibrated().seconds, before.seconds);
  MAPIDestroyTask(task, nullptr, status);
}

// The running task keeps running and stops as before; it cannot start or commit again, as no new task
// can be made on a device that is not configured.
TEST_F(DeviceInUse, ATaskWhoseDeviceWasRemovedWhileItRanIsRefusedAStartNamingBoth) {
  tTask* task = running(u"Reading");
  removeDevice(u"Dev1");
  EXPECT_EQ(state(task), nQWMAS100::kTaskRunning);
  MAPIControl(task, kControlStop, status);
  ASSERT_EQ(status.code, 0) << where(status);
  for (const std::uint32_t action : {kControlStart, kControlCommit}) {
    tStatus2 refused;
    MAPIControl(task, action, refused);
    EXPECT_EQ(refused.code, -200220) << action << " " << where(refused);
    EXPECT_EQ(nTest::reportedText(refused, 1), u"Dev1") << action;
    EXPECT_EQ(nTest::reportedText(refused, 267), u"Reading") << action;
    EXPECT_EQ(state(task), nQWMAS100::kTaskVerified) << action;
  }
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}
