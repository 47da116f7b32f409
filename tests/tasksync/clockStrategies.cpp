/*
 * Checks how a task that spans two or three devices shares clocks, sync pulses and triggers among
 * them. Each device test adds its devices first, because the channel list refers to them by name,
 * then creates the task and sets triggers or timing before it starts or verifies. After a run,
 * committed gives the settings that one device received, and devicesAt gives the order in which
 * devices reached a step. Where that order is checked, the device the others depend on comes last.
 * Refused combinations are driven only as far as the verify step, and the duration conversion is
 * tested with no device or task.
 */
#include <gtest/gtest.h>

#include "qwkvra/attributes/all.h"
#include "qwmel/interfaces/multiDeviceAccessors.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/tasks/taskControl.h"
#include "syncFixture.h"

namespace tasksync {

namespace {

using nQWSIMDEV100::tDeviceStep;
using nQWSIMDEV100::tRunSettings;
using tNames = std::vector<std::u16string>;

// Values of timebaseRole: the device whose timebase the others use holds the first, and the
// devices that take it hold the second.
constexpr std::int32_t kMaster = 14831;
constexpr std::int32_t kFollower = 14832;

// Adds nothing to tSyncTask but a suite name, as the other fixture classes here do. The chassis
// test at the end belongs to this suite too.
class ClockStrategies : public tSyncTask {};

TEST_F(ClockStrategies, DevicesThatLockToAReferenceClockTakeItFromTheFirstDeviceOrTheBackplane) {
  const struct {
    tSSGUID product;
    const char16_t* terminal;
  } cases[] = {
      {kPCI7762, u"/Dev1/10MHzRefClock"},
      {kPXI7762, u"PXI_Clk10"},
  };
  for (const auto& [product, terminal] : cases) {
    // Narrowing each char16_t to char keeps the text intact because the terminal names are plain
    // ASCII.
    SCOPED_TRACE(std::string(terminal, terminal + std::char_traits<char16_t>::length(terminal)));
    addDevices({product, product});
    // Counting from the end of names picks the pair that this pass has just added, so the second
    // pass does not run on the first pass's devices.
    createTask((names[names.size() - 2] + u"/ai0, " + names.back() + u"/ai0").c_str());
    startAndStop();
    const tRunSettings master = committed(names[names.size() - 2].c_str());
    const tRunSettings follower = committed(names.back().c_str());
    EXPECT_EQ(master.referenceClockSource, u"");
    // The PCI follower's terminal depends on which device leads this pass, so it is built from
    // names. The PXI one is the same backplane line for any pair and comes from the table.
    EXPECT_EQ(follower.referenceClockSource, product == kPCI7762
                                                 ? u"/" + names[names.size() - 2] + u"/10MHzRefClock"
                                                 : std::u16string(terminal));
    EXPECT_EQ(follower.referenceClockRate, 10e6);
    EXPECT_EQ(follower.timebaseSource, u"20MHzTimebase");
    // The follower commits before the device that leads, although the channel list has them the
    // other way round.
    EXPECT_EQ(devicesAt(tDeviceStep::kCommit), (tNames{names.back(), names[names.size() - 2]}));
    tStatus2 ending;
    // Each pass creates its own task, so the old one is destroyed here and the pointer cleared so
    // that it does not dangle.
    nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
    task = nullptr;
  }
}

TEST_F(ClockStrategies, AMixOfDevicesFollowsTheFirstThatGivesItsTimebaseEachInItsOwnWay) {
  addDevices({kPCI7762, kPCI7760, kPCI7760});
  createTask(u"Dev1/ai0, Dev2/ai0, Dev3/ai0");
  startAndStop();
  const tRunSettings first = committed(u"Dev1"), second = committed(u"Dev2"), third = committed(u"Dev3");
  // Dev1 comes first in the channel list but does not lead: that falls to Dev2, the first PCI7760.
  // Dev1 locks to Dev2's 20 MHz signal as a reference and still runs on its own timebase, while
  // Dev3 replaces its timebase with Dev2's and needs no reference.
  EXPECT_EQ(second.timebaseRole, kMaster);
  EXPECT_EQ(first.timebaseRole, kFollower);
  EXPECT_EQ(first.referenceClockSource, u"/Dev2/20MHzTimebase");
  EXPECT_EQ(first.referenceClockRate, 20e6);
  EXPECT_EQ(first.timebaseSource, u"20MHzTimebase");
  EXPECT_EQ(third.timebaseRole, kFollower);
  EXPECT_EQ(third.timebaseSource, u"/Dev2/20MHzTimebase");
  EXPECT_EQ(third.referenceClockSource, u"");
  EXPECT_EQ(devicesAt(tDeviceStep::kCommit), (tNames{u"Dev1", u"Dev3", u"Dev2"}));
}

}  // namespace

}  // namespace tasksync

namespace tasksync {

namespace {

class DynamicSignal : public tSyncTask {};

TEST_F(DynamicSignal, FollowersTakeTheFirstDevicesConverterTimebaseAndSyncPulse) {
  addDevices({kPCI4470, kPCI4470});
  createTask(u"Dev1/ai0, Dev2/ai0");
  startAndStop();
  const tRunSettings master = committed(u"Dev1"), follower = committed(u"Dev2");
  // The leading device runs on its own clock and has no sync pulse source, since the pulse the
  // other one waits for is its own.
  EXPECT_EQ(master.converterTimebaseSource, u"OnboardClock");
  EXPECT_EQ(master.syncPulseSource, u"");
  EXPECT_EQ(follower.converterTimebaseSource, u"/Dev1/SampleClockTimebase");
  EXPECT_EQ(follower.syncPulseSource, u"/Dev1/SyncPulse");
  // Both delay their data by the longest time that a device's filters take.
  EXPECT_EQ(master.commonDelay, 0.00032);
  EXPECT_EQ(follower.commonDelay, 0.00032);
  EXPECT_EQ(devicesAt(tDeviceStep::kCommit), (tNames{u"Dev2", u"Dev1"}));
}

TEST_F(DynamicSignal, TheTaskReportsTheDelayTheDevicesRunWithAndKeepsTheOneAskedFor) {
  addDevices({kPCI4470, kPCI4470});
  createTask(u"Dev1/ai0, Dev2/ai0");
  // Looks the attribute up afresh on each call, so the checks after the run see the task's state
  // at that moment. Expects exactly one attribute for the ID and gives null when there is none.
  const auto taskCopy = [this](nQWKVRA100::tAttributeID id) {
    nQWMAS100::tAttributeVector attributes;
    tStatus2 own;
    part<nQWMAS100::iMultiDeviceTimingExpert>()->getTimingAttributes(id, attributes, own);
    EXPECT_EQ(attributes.size(), 1u) << where(own);
    return attributes.empty() ? nullptr : nQWOBK100::classCast<nQWMEL200::tAttribute<double>>(attributes[0]);
  };
  tStatus2 status;
  // Shorter than the filters' delay: the devices cannot run with it.
  taskCopy(kAttrTimingSetting8767)->setUserDesiredValue(1, 0.0001, status);
  ASSERT_EQ(status.code, 0) << where(status);
  startAndStop();
  EXPECT_EQ(committed(u"Dev2").commonDelay, 0.00032);
  // Both attributes must show 0.00032, the delay the devices ran with, although only one of them
  // was set and to 0.0001.
  for (nQWKVRA100::tAttributeID id : {kAttrTimingSetting8766, kAttrTimingSetting8767}) {
    const nQWMEL200::tAttribute<double>* copy = taskCopy(id);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getCoercedValue(), 0.00032) << id;
    EXPECT_EQ(copy->isVerified(), 1u) << id;
  }
  // The coerced value has moved to 0.00032, but the request of 0.0001 is kept beside it and not
  // overwritten.
  EXPECT_EQ(taskCopy(kAttrTimingSetting8767)->getUserDesiredValue(), 0.0001);
  EXPECT_EQ(taskCopy(kAttrTimingSetting8767)->getValueState(), 1u);
}

TEST_F(DynamicSignal, DevicesInAChassisLockToTheBackplaneClockAndFollowOneSyncPulse) {
  addDevices({kPXI4470, kPXI4470});
  createTask(u"Dev1/ai0, Dev2/ai0");
  startAndStop();
  const tRunSettings master = committed(u"Dev1"), follower = committed(u"Dev2");
  // Unlike the PXI7762 pair, the first device locks to the backplane as well. With that shared
  // reference, the second keeps its own converter timebase and takes only the sync pulse from
  // Dev1.
  EXPECT_EQ(master.referenceClockSource, u"PXI_Clk10");
  EXPECT_EQ(follower.referenceClockSource, u"PXI_Clk10");
  EXPECT_EQ(master.syncPulseSource, u"");
  EXPECT_EQ(follower.syncPulseSource, u"/Dev1/SyncPulse");
  EXPECT_EQ(follower.converterTimebaseSource, u"OnboardClock");
}

}  // namespace

}  // namespace tasksync

#include "qwmas/sync/multiDevice/tQuillonSyncStrategy.h"
#include "qwmsai/triggers/triggers.h"

namespace tasksync {

namespace {

class Analysers : public tSyncTask {};

TEST_F(Analysers, LockToTheBackplaneClockAndFollowTheDeviceThatExportsTheTriggers) {
  addDevices({kPXIe5980, kPXIe5980});
  createTask(u"Dev1/ai0, Dev2/ai0");
  tStatus2 status;
  // The trigger enters on a terminal of Dev2, which makes the second device in the channel list
  // the exporter.
  nQWMSAI100::MAPICfgDigEdgeStartTrig(task, u"/Dev2/PFI1", 0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  startAndStop();
  const tRunSettings first = committed(u"Dev1"), second = committed(u"Dev2");
  for (const tRunSettings& device : {first, second}) {
    EXPECT_EQ(device.referenceClockSource, u"PXIe_Clk100");
    EXPECT_EQ(device.referenceClockRate, 100e6);
    EXPECT_EQ(device.duration, 0.001);
  }
  EXPECT_EQ(second.triggerExportRole, 15888);
  EXPECT_EQ(first.triggerExportRole, 15889);
  // Dev1 listens to the start trigger that Dev2 passes on, and Dev2 alone listens to the PFI1
  // input.
  EXPECT_EQ(first.startTriggerSource, u"/Dev2/ai/StartTrigger");
  EXPECT_EQ(second.startTriggerSource, u"/Dev2/PFI1");
  // The follower starts first, so it is already waiting when Dev2 passes the trigger on.
  EXPECT_EQ(devicesAt(tDeviceStep::kStart), (tNames{u"Dev1", u"Dev2"}));
}

TEST_F(Analysers, TriggersFromTwoDevicesAreRefusedUntilOneDeviceGivesBoth) {
  addDevices({kPXIe5980, kPXIe5980});
  createTask(u"Dev1/ai0, Dev2/ai0");
  tStatus2 status;
  nQWMSAI100::MAPICfgDigEdgeStartTrig(task, u"/Dev2/PFI1", 0, status);
  // The start trigger comes from Dev2 and the reference trigger from Dev1, so no single device
  // could export both.
  nQWMSAI100::MAPICfgDigEdgeRefTrig(task, u"/Dev1/PFI0", 0, 10, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, status);
  EXPECT_EQ(status.code, -201349) << where(status);

  // A new status is needed because the old one still holds the refusal. The same task is then
  // corrected by moving only the reference trigger to Dev2.
  tStatus2 fixed;
  nQWMSAI100::MAPICfgDigEdgeRefTrig(task, u"/Dev2/PFI0", 0, 10, fixed);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, fixed);
  ASSERT_EQ(fixed.code, 0) << where(fixed);
  startAndStop();
  EXPECT_EQ(committed(u"Dev1").startTriggerSource, u"/Dev2/ai/StartTrigger");
  EXPECT_EQ(committed(u"Dev1").triggerExportRole, 15889);
  EXPECT_EQ(devicesAt(tDeviceStep::kStart), (tNames{u"Dev1", u"Dev2"}));
}

TEST_F(Analysers, AnExportingDeviceSetToFollowNeedsAStartTrigger) {
  addDevices({kPXIe5980, kPXIe5980});
  createTask(u"Dev1/ai0, Dev2/ai0");
  tStatus2 status;
  // Asks for the following role directly, with no trigger configured that could be followed.
  nQWMSAI100::setTimingAttribute<std::int32_t>(*task, kAttrTriggerExportRole, 15889, status);
  ASSERT_EQ(status.code, 0) << where(status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, status);
  EXPECT_EQ(status.code, -201350) << where(status);

  // With a start trigger the device follows it, and the others follow the trigger's own terminal.
  tStatus2 triggered;
  nQWMSAI100::MAPICfgDigEdgeStartTrig(task, u"/Dev1/PFI1", 0, triggered);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, triggered);
  EXPECT_EQ(triggered.code, 0) << where(triggered);
}

TEST_F(Analysers, ModelsThatCannotRunTogetherAreRefused) {
  addDevices({kPXIe5980, kPXIe5981});
  tStatus2 status;
  createTask(u"Dev1/ai0, Dev2/ai0", status);
  // One status runs through creation, timing and verification, so the check below sees the refusal
  // whichever of them reports it.
  clock(1000, 100, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, status);
  EXPECT_EQ(status.code, -201424) << where(status);
}

// Traces by row: 0.5 * 1000 = 500, and back 250 / 1000 = 0.25; 2 / 100 * 1000 = 20; 2.5 / 100 =
// 0.025, where rounding to 2 first would give 0.02. The last row has equal units and must return
// its value unchanged.
TEST(AnalyserDurations, AreConvertedThroughTimebaseTicks) {
  const struct {
    std::int32_t from, to;
    double value, timebase, sampleRate, expected;
  } cases[] = {
      {10364, 10304, 0.5, 1000.0, 1.0, 500}, {10304, 10364, 250, 1000.0, 1.0, 0.25},
      {10286, 10304, 2, 1000.0, 100.0, 20},  {10286, 10364, 2.5, 1000.0, 100.0, 0.025},
      {10364, 10364, 0.3, 1000.0, 1.0, 0.3},
  };
  for (const auto& [from, to, value, timebase, sampleRate, expected] : cases) {
    tStatus2 status;
    // Compares within a few units in the last place, since the divisions need not be exact in
    // binary.
    EXPECT_DOUBLE_EQ(
        nQWMAS100::tQuillonSyncStrategy::convertDuration(from, to, value, timebase, sampleRate, status),
        expected)
        << from << " to " << to;
    EXPECT_EQ(status.code, 0);
  }
  tStatus2 unknown;
  // A target unit that is not known gives 0.0 along with the error, so the result alone cannot be
  // told from a real zero duration.
  EXPECT_EQ(nQWMAS100::tQuillonSyncStrategy::convertDuration(10364, 1, 1.0, 1000.0, 1.0, unknown), 0.0);
  EXPECT_EQ(unknown.code, -50003);
  // Words after the model number do not stop a name from being matched to its group.
  EXPECT_EQ(nQWMAS100::tQuillonSyncStrategy::getModelGroup(u"PXIe-5980 Analyser"), 3u);
  EXPECT_EQ(nQWMAS100::tQuillonSyncStrategy::getModelGroup(u"PXIe-7760"), 7u);
}

}  // namespace

}  // namespace tasksync

namespace tasksync {

namespace {

TEST_F(ClockStrategies, ChassisDevicesWithoutAStoredChassisAreNamed) {
  // Devices that are not simulated have a chassis only when the configuration records one.
  addDevices({kPXI7760, kPXI7760}, 0);
  tStatus2 status;
  // The status is passed in so that an error ends up in the check below, and the task is only
  // verified, not run.
  createTask(u"Dev1/ai0, Dev2/ai0", status);
  clock(1000, 100, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, status);
  EXPECT_EQ(status.code, -200862) << where(status);
}

}  // namespace

}  // namespace tasksync
