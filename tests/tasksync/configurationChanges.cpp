// Tasks whose devices are taken from the configuration or renamed after the task was verified, reserved or
// committed.

#include <gtest/gtest.h>

#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/reportItems.h"
#include "support/simulatedSignal.h"
#include "syncFixture.h"

namespace tasksync {

namespace {

class ConfigurationChanges : public tSyncTask {
 protected:
  /// Removes the device of that name from the configuration, or gives it `rename` as its name.
  static void change(const std::u16string& device, const char16_t* rename = nullptr) {
    tStatus2 status;
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration) << where(status);
    auto& devices = configuration->getDeviceConfiguration();
    const tSSGUID guid = devices.getDeviceGuidByDeviceIdentifier(tCaseInsensitiveWString(device), status);
    if (rename)
      devices.setDeviceIdentifier(guid, rename, status);
    else
      devices.destroyProductInstance(guid, status);
    configuration->saveConfiguration(status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  nQWMAS100::tTaskStateID state() {
    tStatus2 own;
    nQWMAS100::tTaskStateID current = nQWMAS100::kTaskRunning;
    nQWMSAI100::MAPIGetTaskState(task, &current, own);
    EXPECT_EQ(own.code, 0) << where(own);
    return current;
  }
};

constexpr std::int32_t kUsageDevice = 1;
constexpr std::int32_t kUsageTaskName = 267;
constexpr std::int32_t kMasterRole = 14831;
constexpr std::int32_t kFollowerRole = 14832;

// A task reserved or committed does not start on a device that left the configuration, whichever of its
// devices left, and whether or not the device takes part in the task's start (the plain multifunction
// device does not, so the task checks its devices itself): it is refused naming the device and the task,
// reads nothing and falls back to reserved, as after any refused start, each time it tries.
TEST_F(ConfigurationChanges, ATaskWhoseDeviceLeftTheConfigurationIsRefusedItsStart) {
  const struct {
    tSSGUID product;
    std::size_t devices;
    std::size_t leaving;
    std::uint32_t control;
  } cases[] = {{kPCI7732, 1, 0, nQWMSAI100::kControlReserve},
               {kPCI7732, 1, 0, nQWMSAI100::kControlCommit},
               {kPCI7760, 1, 0, nQWMSAI100::kControlCommit},
               {kPCI7760, 2, 0, nQWMSAI100::kControlCommit},
               {kPCI7760, 2, 1, nQWMSAI100::kControlCommit}};
  for (const auto& [product, devices, leaving, control] : cases) {
    SCOPED_TRACE(testing::Message() << (product == kPCI7732 ? "plain, " : "synchronised, ") << "device "
                                    << leaving << " of " << devices << ", " << control);
    const std::size_t first = names.size();
    for (std::size_t device = 0; device < devices; ++device) addDevices({product});
    // Every removal frees its name again, so each task starts on Dev1.
    ASSERT_EQ(names[first], u"Dev1");
    std::u16string channels;
    for (std::size_t device = first; device < names.size(); ++device)
      channels += (channels.empty() ? u"" : u", ") + names[device] + u"/ai0";
    tStatus2 status;
    tCaseInsensitiveWString name(u"Gone");
    nQWMSAI100::MAPICreateTask(&task, name, u"", u"", nullptr, status);
    createTask(channels.c_str(), 1000, 50);
    nQWMSAI100::MAPIControl(task, control, status);
    ASSERT_EQ(status.code, 0) << where(status);
    const std::u16string gone = names[first + leaving];
    change(gone);

    for (int attempt = 0; attempt < 2; ++attempt) {
      SCOPED_TRACE(attempt);
      std::uint64_t read = 0;
      tStatus2 refused;
      acquireVolts(devices, 50, read, refused);
      EXPECT_EQ(refused.code, -200220) << where(refused);
      EXPECT_EQ(nTest::reportedText(refused, kUsageDevice), gone);
      EXPECT_EQ(nTest::reportedText(refused, kUsageTaskName), u"Gone");
      EXPECT_EQ(read, 0u);
      EXPECT_EQ(state(), nQWMAS100::kTaskReserved);
    }
    nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
    task = nullptr;
    EXPECT_EQ(status.code, 0) << where(status);
  }
}

// A reservation or a commit is refused in the same way: a task verified, reserved or committed on a device
// that left the configuration does not reserve or commit on it, names the device and the task, stays
// where it was, and is refused again on each try, whether or not its devices take part in the commit.
TEST_F(ConfigurationChanges, ATaskWhoseDeviceLeftTheConfigurationIsRefusedItsReservationAndCommit) {
  const struct {
    tSSGUID product;
    std::uint32_t control;
    nQWMAS100::tTaskStateID held;
  } cases[] = {{kPCI7732, nQWMSAI100::kControlVerify, nQWMAS100::kTaskVerified},
               {kPCI7732, nQWMSAI100::kControlReserve, nQWMAS100::kTaskReserved},
               {kPCI7732, nQWMSAI100::kControlCommit, nQWMAS100::kTaskCommitted},
               {kPCI7760, nQWMSAI100::kControlReserve, nQWMAS100::kTaskReserved},
               {kPCI7760, nQWMSAI100::kControlCommit, nQWMAS100::kTaskCommitted}};
  for (const auto& [product, control, held] : cases) {
    SCOPED_TRACE(testing::Message() << (product == kPCI7732 ? "plain, " : "synchronised, ") << control);
    addDevices({product});
    ASSERT_EQ(names.back(), u"Dev1");
    tStatus2 status;
    tCaseInsensitiveWString name(u"Gone");
    nQWMSAI100::MAPICreateTask(&task, name, u"", u"", nullptr, status);
    createTask(u"Dev1/ai0", 1000, 50);
    nQWMSAI100::MAPIControl(task, control, status);
    ASSERT_EQ(status.code, 0) << where(status);
    change(u"Dev1");

    for (const std::uint32_t refusedControl :
         {nQWMSAI100::kControlCommit, nQWMSAI100::kControlReserve, nQWMSAI100::kControlCommit}) {
      SCOPED_TRACE(refusedControl);
      tStatus2 refused;
      nQWMSAI100::MAPIControl(task, refusedControl, refused);
      EXPECT_EQ(refused.code, -200220) << where(refused);
      EXPECT_EQ(nTest::reportedText(refused, kUsageDevice), u"Dev1");
      EXPECT_EQ(nTest::reportedText(refused, kUsageTaskName), u"Gone");
      EXPECT_EQ(state(), held);
    }
    nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
    task = nullptr;
    EXPECT_EQ(status.code, 0) << where(status);
  }
}

// The follower of a device renamed after the task was verified or committed follows it under its new name,
// even when another device has taken the old one: the task is verified again before it starts.
TEST_F(ConfigurationChanges, ATaskWhoseClockMasterWasRenamedFollowsItUnderItsNewName) {
  constexpr std::uint64_t kSamples = 50;
  for (const std::uint32_t before : {nQWMSAI100::kControlVerify, nQWMSAI100::kControlCommit}) {
    SCOPED_TRACE(before);
    addDevices({kPCI7760, kPCI7760});
    const std::u16string master = names[names.size() - 2], follower = names.back();
    createTask((master + u"/ai0, " + follower + u"/ai0").c_str(), 1000, kSamples);
    tStatus2 status;
    nQWMSAI100::MAPIControl(task, before, status);
    ASSERT_EQ(status.code, 0) << where(status);
    const std::u16string renamed = u"Renamed" + master;
    change(master, renamed.c_str());
    // A new device takes the first free name, which is the master's former one.
    addDevices({kPCI7760});
    ASSERT_EQ(names.back(), master);

    nQWSIMDEV100::clearControlEvents();
    std::uint64_t read = 0;
    const std::vector<double> values = acquireVolts(2, kSamples, read, status);
    ASSERT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(read, kSamples);
    const nQWSIMDEV100::tRunSettings settings = committed(follower.c_str());
    EXPECT_EQ(settings.timebaseSource, u"/" + renamed + u"/20MHzTimebase");
    EXPECT_EQ(settings.startTriggerSource, u"/" + renamed + u"/ai/StartTrigger");
    EXPECT_EQ(settings.timebaseRole, kFollowerRole);
    EXPECT_EQ(committed(renamed.c_str()).timebaseRole, kMasterRole);
    const std::vector<double> first(values.begin(), values.begin() + kSamples);
    const std::vector<double> second(values.begin() + kSamples, values.end());
    EXPECT_EQ(testsupport::firstDeparture(first, 0, 0, 1), kSamples);
    EXPECT_EQ(testsupport::firstDeparture(second, 0, 0, 1), kSamples);
    nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
    task = nullptr;
    EXPECT_EQ(status.code, 0) << where(status);
  }
}

// A plain device renamed after its task was reserved or committed is the same device under a new name: the
// task goes on reading it, not the new device that took the old name, and knows it by its new name from
// then on, so that the new device can go without touching the task. A task whose device did not change
// starts as before.
TEST_F(ConfigurationChanges, APlainDeviceTaskFollowsItsRenamedDeviceAndAnUnchangedOneStartsAsBefore) {
  constexpr std::uint64_t kSamples = 50;
  for (const bool rename : {false, true}) {
    for (const std::uint32_t control : {nQWMSAI100::kControlReserve, nQWMSAI100::kControlCommit}) {
      SCOPED_TRACE(testing::Message() << (rename ? "renamed, " : "unchanged, ") << control);
      addDevices({kPCI7732});
      std::u16string device = names.back();
      ASSERT_EQ(device, u"Dev1");
      tStatus2 status;
      tCaseInsensitiveWString name(u"Follower");
      nQWMSAI100::MAPICreateTask(&task, name, u"", u"", nullptr, status);
      createTask(u"Dev1/ai0", 1000, kSamples);
      nQWMSAI100::MAPIControl(task, control, status);
      ASSERT_EQ(status.code, 0) << where(status);
      if (rename) {
        device = u"RenamedDev1";
        change(u"Dev1", device.c_str());
        addDevices({kPCI7732});
        ASSERT_EQ(names.back(), u"Dev1");
      }

      const nQWMAS100::tTaskStateID held = state();
      for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        // The device that took the old name is none of the task's.
        if (rename && run == 2) change(u"Dev1");
        std::uint64_t read = 0;
        const std::vector<double> values = acquireVolts(1, kSamples, read, status);
        ASSERT_EQ(status.code, 0) << where(status);
        EXPECT_EQ(read, kSamples);
        EXPECT_EQ(testsupport::firstDeparture(values, 0, 0, 1), kSamples);
        EXPECT_EQ(state(), held);
      }
      change(device);
      tStatus2 refused;
      nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, refused);
      EXPECT_EQ(refused.code, -200220) << where(refused);
      EXPECT_EQ(nTest::reportedText(refused, kUsageDevice), device);
      EXPECT_EQ(nTest::reportedText(refused, kUsageTaskName), u"Follower");
      nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
      task = nullptr;
      EXPECT_EQ(status.code, 0) << where(status);
    }
  }
}

}  // namespace

}  // namespace tasksync
