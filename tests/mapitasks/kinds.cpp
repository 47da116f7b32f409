// Assistant, dummy and device tasks made through the measurement interface.

#include "device.h"
#include "fakeTask.h"
#include "qwmas/experts/tExpertConfiguration.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"

namespace {

using namespace nQWMSAI100;
using nTest::where;

struct TaskKinds : nTest::tDeviceTasks {};

/// A device task of the task model as far as the handle needs one: it takes a name and keeps the devices
/// it is given.
class tFakeDeviceTask final : public nTest::tFakeTask,
                              public virtual nQWMAS100::iDevicePathManager,
                              public virtual nQWMAS100::iTaskNameAccessor {
  QW_CLASS(tFakeDeviceTask, nQWMAS100::iDevicePathManager, nQWMAS100::iTaskNameAccessor)
 public:
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2&) override {
    nQWOBK100::tLongStatus ignored = 0;
    if (type.record() == iDevicePathManager::staticGetClass(ignored).record())
      return static_cast<iDevicePathManager*>(this);
    if (type.record() == iTaskNameAccessor::staticGetClass(ignored).record())
      return static_cast<iTaskNameAccessor*>(this);
    return nullptr;
  }
  void setName(const tCaseInsensitiveWString& name, tStatus2&) override { taskName = name.str(); }
  void getName(tCaseInsensitiveWString& name, tStatus2&) override {
    name = tCaseInsensitiveWString(taskName);
  }
  void addDevicePath(const nQWMAS100::tDevicePathSpecification& path, tStatus2& status) override {
    if (names.size() == 2)
      return status.setCodeByRule(-200220, "qwkvrfu", __FILE__, __LINE__, nullptr), void();
    names.push_back(path.getNameRef(status).str());
  }
  void getDeviceAttributes(tAttributeID, nQWMEL200::tAttributeList&, tStatus2&) override {}
  void getDeviceAttributes(const nQWMEL200::tNameList&, tAttributeID, nQWMEL200::tAttributeList&,
                           tStatus2&) override {}
  void getDeviceNames(nQWMEL200::tNameList&, tStatus2&) override {}

  std::u16string taskName;
  static inline std::vector<std::u16string> names;
};
QW_DEFINE_CLASS(tFakeDeviceTask);

nQWMAS100::iTask* buildFakeDeviceTask(const tCaseInsensitiveWString&, tStatus2& status) {
  return status.isFatal() ? nullptr : new tFakeDeviceTask;
}

// The assistant's expert comes with the device libraries; what is shown here is the name rule and that
// a failed creation leaves nothing behind.
TEST_F(TaskKinds, AnAssistantTaskMayNotTakeAStoredTasksName) {
  tTask* task = create(u"Stored");
  addChannel(task, u"Voltage", u"ai0", status);
  MAPISaveTask(task, u"", u"tester", 0, 1, 1, 0, status);
  MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);

  const struct {
    std::u16string_view name, savedTask;
    std::int32_t code;
  } refusals[] = {{u"STORED", u"Stored", -200089}, {u"_hidden", u"Stored", -200555}};
  for (const auto& [refusedName, savedTask, code] : refusals) {
    tCaseInsensitiveWString name(refusedName);
    tTask* assistant = reinterpret_cast<tTask*>(1);
    tStatus2 refused;
    MAPICreateAssistantTask(&assistant, name, tCaseInsensitiveWString(savedTask), nullptr, u"", refused);
    EXPECT_EQ(refused.code, code);
    EXPECT_EQ(assistant, nullptr);
  }
}

TEST_F(TaskKinds, ADummyTaskIsMarkedAndOnlyAfterSuccess) {
  tCaseInsensitiveWString name(u"Dummy");
  tTask* dummy = nullptr;
  MAPICreateDummyTask(&dummy, name, u"", u"", nullptr, u"", status);
  ASSERT_TRUE(dummy);
  EXPECT_EQ(dummy->isDummy(), 1u);
  tTask* plain = create(u"Plain");
  EXPECT_EQ(plain->isDummy(), 0u);
  tTask* clash = nullptr;
  tStatus2 refused;
  MAPICreateDummyTask(&clash, name, u"", u"", nullptr, u"", refused);
  EXPECT_EQ(refused.code, -200089);
  EXPECT_EQ(clash, nullptr);
  for (tTask* task : {dummy, plain}) MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(TaskKinds, DeviceTasksTakeTheirDevicesInOrderOnceTheTaskLayerBuildsThem) {
  std::vector<nQWMAS100::tDevicePathSpecification> devices(3);
  devices[0].setName(u"DevB", status);
  devices[1].setName(u"DevA", status);
  devices[2].setName(u"DevC", status);
  tCaseInsensitiveWString name(u"Devices");
  tTask* task = nullptr;
  tStatus2 unbuilt;
  MAPICreateDeviceTask(&task, name, devices, nullptr, unbuilt);
  EXPECT_EQ(unbuilt.code, -50004);
  EXPECT_EQ(task, nullptr);

  plugDeviceTaskBuilder(&buildFakeDeviceTask);
  tFakeDeviceTask::names.clear();
  MAPICreateDeviceTask(&task, name, {devices.begin(), devices.begin() + 2}, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_TRUE(task);
  EXPECT_EQ(tFakeDeviceTask::names, (std::vector<std::u16string>{u"DevB", u"DevA"}));
  tCaseInsensitiveWString given;
  queryTaskInterface<nQWMAS100::iTaskNameAccessor>(*task, status)->getName(given, status);
  EXPECT_EQ(given.str(), u"Devices");
  // A live name is taken whatever the storage; a device that cannot be added ends the task.
  tTask* again = nullptr;
  tStatus2 taken;
  MAPICreateDeviceTask(&again, name, {}, nullptr, taken);
  EXPECT_EQ(taken.code, -200089);
  tCaseInsensitiveWString other(u"Third");
  tStatus2 failing;
  MAPICreateDeviceTask(&again, other, devices, nullptr, failing);
  EXPECT_EQ(failing.code, -200220);
  EXPECT_EQ(again, nullptr);
  MAPIDestroyTask(task, nullptr, status);
  plugDeviceTaskBuilder(nullptr);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
