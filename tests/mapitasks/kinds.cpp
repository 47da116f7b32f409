// Assistant, dummy and device tasks made through the measurement interface.

#include "device.h"
#include "qwmas/assistant/dummyRegistration.h"
#include "qwmas/experts/tExpertConfiguration.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"

namespace {

using namespace nQWMSAI100;
using nTest::where;

struct TaskKinds : nTest::tDeviceTasks {};

TEST_F(TaskKinds, AnAssistantTaskIsMadeFromAStoredTaskAndMayNotTakeItsName) {
  tTask* task = create(u"Stored");
  addChannel(task, u"Voltage", u"ai0", status);
  // The empty name saves the task under its own one, as loading Stored below shows. The live task
  // is then destroyed, so the later clash on that name comes from storage alone.
  MAPISaveTask(task, u"", u"tester", 0, 1, 1, 0, status);
  MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);

  tCaseInsensitiveWString name(u"Assisted");
  tTask* assistant = nullptr;
  // The new task gets its own name but takes its channels from the stored one.
  MAPICreateAssistantTask(&assistant, name, u"Stored", nullptr, u"", status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_TRUE(assistant);
  auto* kind = queryTaskInterface<nQWMAS100::iAssistantTaskAccessor>(*assistant, status);
  ASSERT_TRUE(kind);
  EXPECT_EQ(kind->isAssistantTask(status), 1u);
  EXPECT_EQ(channelNames(assistant), (std::vector<std::u16string>{u"Voltage"}));
  MAPIDestroyTask(assistant, nullptr, status);

  // STORED differs from the stored task only in case and still counts as taken; _hidden is refused
  // as a name, with another code.
  const struct {
    std::u16string_view name;
    std::int32_t code;
  } refusals[] = {{u"STORED", -200089}, {u"_hidden", -200555}};
  for (const auto& [refusedName, code] : refusals) {
    tCaseInsensitiveWString refusedAs(refusedName);
    // Starts as a non-null value, so that a null afterwards proves the call itself cleared it. The
    // pointer is never followed.
    tTask* refusedTask = reinterpret_cast<tTask*>(1);
    tStatus2 refused;
    MAPICreateAssistantTask(&refusedTask, refusedAs, u"Stored", nullptr, u"", refused);
    EXPECT_EQ(refused.code, code);
    EXPECT_EQ(refusedTask, nullptr);
  }
}

TEST_F(TaskKinds, ADummyTaskIsMarkedAndOnlyAfterSuccess) {
  tCaseInsensitiveWString name(u"Dummy");
  tTask* dummy = nullptr;
  MAPICreateDummyTask(&dummy, name, u"", u"", nullptr, u"", status);
  ASSERT_TRUE(dummy);
  EXPECT_EQ(dummy->isDummy(), 1u);
  // An ordinary task made while the dummy is alive stays unmarked, so the mark belongs to the
  // single task.
  tTask* plain = create(u"Plain");
  EXPECT_EQ(plain->isDummy(), 0u);
  tTask* clash = nullptr;
  tStatus2 refused;
  // The first dummy is still alive and holds the name, so this creation fails and hands out no
  // task.
  MAPICreateDummyTask(&clash, name, u"", u"", nullptr, u"", refused);
  EXPECT_EQ(refused.code, -200089);
  EXPECT_EQ(clash, nullptr);
  for (tTask* task : {dummy, plain}) MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(TaskKinds, ADummyTaskHoldsTheSimulatedExpertsChannels) {
  // The expert must be registered before the task that names its channels is made. It is
  // unregistered only after that task has been destroyed.
  ASSERT_EQ(registerDummyExpertWithMAS(2), 0);
  tCaseInsensitiveWString name(u"Simulated");
  tTask* task = nullptr;
  MAPICreateDummyTask(&task, name, u"", u"dummych1, dummych2", nullptr, u"", status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(task->isDummy(), 1u);
  EXPECT_EQ(channelNames(task), (std::vector<std::u16string>{u"dummych1", u"dummych2"}));
  MAPIControl(task, kControlVerify, status);
  EXPECT_EQ(status.code, 0) << where(status);
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(unregisterDummyExpertWithMAS(), 0);
}

/// A device and its simulated device expert.
nQWMAS100::tDevicePathSpecification devicePath(const char16_t* name, std::uint32_t device) {
  tStatus2 status;
  nQWMAS100::tDevicePathSpecification path;
  path.setName(tCaseInsensitiveWString(name), status);
  // A reference into the list inside path, filled in place before path is returned.
  nQWMAS100::tExpertConfiguration& entry = path.getExpertConfigurationListRef(status).emplace_back();
  entry.setExpertName("nQWSIMDEV100::tSimulatedDeviceExpert", status);
  // The device number becomes the first field of the GUID and the rest stays zero, so devices 1
  // and 2 get different components.
  entry.getPhysicalChannelConfigurationRef(status).setComponentGUID(
      nQWOBK100::tGUID(tSSGUID{device, 0, 0, {}}), status);
  return path;
}

TEST_F(TaskKinds, DeviceTasksTakeTheirDevicesInOrder) {
  tCaseInsensitiveWString name(u"Devices");
  tTask* task = nullptr;
  // DevB is given before DevA, so a list sorted by name would fail the comparison below.
  MAPICreateDeviceTask(&task, name, {devicePath(u"DevB", 2), devicePath(u"DevA", 1)}, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_TRUE(task);
  auto* devices = queryTaskInterface<nQWMAS100::iDevicePathManager>(*task, status);
  ASSERT_TRUE(devices);
  nQWMEL200::tNameList names;
  devices->getDeviceNames(names, status);
  EXPECT_EQ(names,
            (nQWMEL200::tNameList{tCaseInsensitiveWString(u"DevB"), tCaseInsensitiveWString(u"DevA")}));
  tCaseInsensitiveWString given;
  queryTaskInterface<nQWMAS100::iTaskNameAccessor>(*task, status)->getName(given, status);
  EXPECT_EQ(given.str(), u"Devices");

  // A live name is taken whatever the storage; a device that cannot be added ends the new task.
  const struct {
    std::u16string_view name;
    std::vector<nQWMAS100::tDevicePathSpecification> devices;
    std::int32_t code;
  } refusals[] = {{u"DEVICES", {}, -200089},
                  {u"Twice", {devicePath(u"DevC", 3), devicePath(u"devc", 3)}, -229670}};
  for (const auto& [refusedName, refusedDevices, code] : refusals) {
    tCaseInsensitiveWString refusedAs(refusedName);
    tTask* refusedTask = reinterpret_cast<tTask*>(1);
    tStatus2 refused;
    MAPICreateDeviceTask(&refusedTask, refusedAs, refusedDevices, nullptr, refused);
    EXPECT_EQ(refused.code, code);
    EXPECT_EQ(refusedTask, nullptr);
  }
  // Comes before the loop below, which reuses the variable and would lose the handle.
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0);

  // Both creations succeed; having no device shows up only when the task is verified.
  const struct {
    std::u16string_view name;
    std::vector<nQWMAS100::tDevicePathSpecification> devices;
    std::int32_t verified;
  } singles[] = {{u"NoDevices", {}, -200477}, {u"OneDevice", {devicePath(u"Dev1", 1)}, 0}};
  for (const auto& [singleName, singleDevices, verified] : singles) {
    tCaseInsensitiveWString given(singleName);
    MAPICreateDeviceTask(&task, given, singleDevices, nullptr, status);
    ASSERT_TRUE(task);
    // Separate from status, so that the expected verify failure does not carry over into the
    // destroy call and the final check.
    tStatus2 verifying;
    MAPIControl(task, kControlVerify, verifying);
    EXPECT_EQ(verifying.code, verified) << where(verifying);
    // A failed verify must leave the task in the state it had before, and only a code of 0 moves
    // it on.
    EXPECT_EQ(state(task), verified ? nQWMAS100::kTaskNotVerified : nQWMAS100::kTaskVerified);
    MAPIDestroyTask(task, nullptr, status);
  }
  EXPECT_EQ(status.code, 0) << where(status);
}

}  // namespace
