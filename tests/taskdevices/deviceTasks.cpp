// Device tasks made by the factory over the simulated device, whose library the device loader starts.

#include <gtest/gtest.h>

#include "package/startUp.h"
#include "qwmas/experts/tExpertConfiguration.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/task/tTaskFactory.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwosku/deviceLoader.h"
#include "qwsdxu/tStatus2Description.h"

namespace {

using namespace nQWMAS100;

// Exercises device tasks through the interfaces they give out by queryInterface. Devices are added
// as paths of experts, the task is verified, and attributes are read back into a list that the
// calls append to. The fixture loads the simulated device's library before it makes the task,
// because the paths name an expert class from that library. TearDown goes the other way, task
// first and library second, and then checks that no storage session is still referenced. Each test
// starts with a new task that has no devices.
class tEnvironment : public testing::Environment {
 public:
  void SetUp() override { nQWKVRF100::startComponents(); }
};
[[maybe_unused]] const auto* environment = testing::AddGlobalTestEnvironment(new tEnvironment);

constexpr char kSimulatedDevice[] = "nQWSIMDEV100::tSimulatedDeviceExpert";

/// A device and the experts of its path, each serving the device of the GUID.
tDevicePathSpecification devicePath(const char16_t* name, std::initializer_list<const char*> experts,
                                    std::uint32_t device) {
  tStatus2 status;
  tDevicePathSpecification path;
  path.setName(tCaseInsensitiveWString(name), status);
  for (const char* expert : experts) {
    // The reference is used up before the next round, which matters because a further emplace_back
    // may move the entries.
    tExpertConfiguration& entry = path.getExpertConfigurationListRef(status).emplace_back();
    entry.setExpertName(expert, status);
    // Every expert of the path gets the same GUID, with the number as its first word and zeros
    // after it.
    entry.getPhysicalChannelConfigurationRef(status).setComponentGUID(
        nQWOBK100::tGUID(tSSGUID{device, 0, 0, {}}), status);
  }
  // A failure is reported here, but the path is still returned, so the test goes on and may fail
  // again later.
  EXPECT_EQ(status.code, 0);
  return path;
}

struct DeviceTask : testing::Test {
  void SetUp() override {
    std::int32_t code = 0;
    library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
    ASSERT_TRUE(library) << code;
    task = tTaskFactory::createDeviceTask(status);
    ASSERT_EQ(status.code, 0);
    ASSERT_TRUE(task);
    nQWOBK100::tLongStatus ignored = 0;
    // An interface of the task and not an object of its own: it must not be deleted, and it is
    // gone once the task is destroyed.
    devices = nQWOBK100::classCast<iDevicePathManager>(
        task->queryInterface(iDevicePathManager::staticGetClass(ignored), status));
    ASSERT_TRUE(devices);
  }
  void TearDown() override {
    tStatus2 ending;
    // The task goes before the library, since its experts are objects whose code lies in that
    // library.
    tTaskFactory::destroyTask(task, ending);
    EXPECT_EQ(ending.code, 0);
    std::int32_t code = 0;
    nQWOSK100::unloadDeviceLibrary(library, &code);
    EXPECT_EQ(code, 0);
    // A session that the task had failed to release would keep this count above 0.
    EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(ending), 0u);
  }

  nQWMEL200::tNameList names() {
    nQWMEL200::tNameList result;
    // A separate status keeps these helpers from changing, or being affected by, the one the test
    // checks.
    tStatus2 own;
    devices->getDeviceNames(result, own);
    return result;
  }
  std::uint32_t state() {
    tStatus2 own;
    nQWOBK100::tLongStatus ignored = 0;
    return nQWOBK100::classCast<iStateAccessor>(
               task->queryInterface(iStateAccessor::staticGetClass(ignored), own))
        ->getTaskState(own);
  }

  tStatus2 status;
  iTask* task = nullptr;
  iDevicePathManager* devices = nullptr;
  nQWOSK100::tLibraryHandle library = nullptr;
};

TEST_F(DeviceTask, VerifiesOnTheSimulatedDeviceAndReadsItsAttributes) {
  devices->addDevicePath(devicePath(u"Dev1", {kSimulatedDevice}, 1), status);
  ASSERT_EQ(status.code, 0);
  // Adding a device does not verify the task; it is the call to verify that moves the state.
  EXPECT_EQ(state(), kTaskNotVerified);
  task->verify(status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(state(), kTaskVerified);

  tAttributeList attributes;
  // Without names the call asks all devices, here the one. The second call names it in another
  // case and appends the same object, so the list holds two equal pointers.
  devices->getDeviceAttributes(4932, attributes, status);
  devices->getDeviceAttributes({tCaseInsensitiveWString(u"DEV1")}, 4932, attributes, status);
  ASSERT_EQ(attributes.size(), 2u);
  EXPECT_EQ(attributes[0], attributes[1]);
  auto* rate = nQWOBK100::classCast<nQWMEL200::tAttribute<double>>(attributes[0]);
  ASSERT_TRUE(rate);
  // Nothing in the test sets a value, so 1000.0 is what the attribute starts with.
  EXPECT_EQ(rate->getCoercedValue(), 1000.0);
  EXPECT_EQ(status.code, 0);
}

TEST_F(DeviceTask, RefusesWhatItCannotAnswer) {
  tStatus2 empty;
  // A task without devices can't be verified. Each refusal in this test has its own status, so
  // that status itself can still be checked for 0 at the end.
  task->verify(empty);
  EXPECT_EQ(empty.code, -200477);

  devices->addDevicePath(devicePath(u"Dev1", {kSimulatedDevice}, 1), status);
  tStatus2 twice;
  // The name differs from the existing one in case alone, so it counts as taken. The list of names
  // further down still holds the first spelling.
  devices->addDevicePath(devicePath(u"DEV1", {kSimulatedDevice}, 1), twice);
  EXPECT_EQ(twice.code, -229670);

  tAttributeList attributes;
  tStatus2 unknownDevice;
  devices->getDeviceAttributes({tCaseInsensitiveWString(u"Dev2")}, 4932, attributes, unknownDevice);
  EXPECT_EQ(unknownDevice.code, -229669);
  tStatus2 unknownAttribute;
  devices->getDeviceAttributes(1, attributes, unknownAttribute);
  EXPECT_EQ(unknownAttribute.code, -200452);
  // Neither the unknown device nor the unknown attribute added an entry, not even a null one.
  EXPECT_TRUE(attributes.empty());
  EXPECT_EQ(names(), nQWMEL200::tNameList{tCaseInsensitiveWString(u"Dev1")});
  EXPECT_EQ(status.code, 0);
}

TEST_F(DeviceTask, AnAttributeThatOneDeviceLacksEndsTheReadAfterTheDevicesBeforeIt) {
  // The assistant's expert knows no buffer sizes; the simulated device does.
  devices->addDevicePath(devicePath(u"Dev1", {kSimulatedDevice}, 1), status);
  devices->addDevicePath(devicePath(u"Dev2", {"nQWMAS100::tAssistantTaskExpert"}, 2), status);
  devices->addDevicePath(devicePath(u"Dev3", {kSimulatedDevice}, 3), status);
  ASSERT_EQ(status.code, 0);
  tAttributeList attributes;
  devices->getDeviceAttributes(6252, attributes, status);
  EXPECT_EQ(status.code, -200452);
  // The devices are asked in the order they were added: Dev1 answers, Dev2 fails, and the read
  // ends there. Dev3 does know the attribute, so going on would have given two entries.
  EXPECT_EQ(attributes.size(), 1u);
  // The code does not say which attribute was missing. The description does: its one report item
  // carries the ID 6252 that was asked for.
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  ASSERT_TRUE(description);
  ASSERT_EQ(description->getNumberOfReportItems(), 1u);
  EXPECT_EQ(description->getUsageTypeAtIndex(0), 43);
  auto* attribute = description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(0);
  ASSERT_TRUE(attribute);
  EXPECT_EQ(attribute->attributeID, 6252);
}

TEST_F(DeviceTask, AFailedDeviceLeavesNoEntryBehind) {
  const struct {
    const char16_t* name;
    std::initializer_list<const char*> experts;
  } cases[] = {
      {u"Dev2", {"nQWSIMDEV100::tNoSuchExpert"}},
      // The root is made before the second expert fails.
      {u"Dev3", {kSimulatedDevice, "nQWSIMDEV100::tNoSuchExpert"}},
  };
  for (const auto& [name, experts] : cases) {
    tStatus2 failing;
    devices->addDevicePath(devicePath(name, experts, 2), failing);
    // Just the sign is checked; what counts is that the device's name is not left in the task.
    EXPECT_LT(failing.code, 0);
    EXPECT_TRUE(names().empty());
  }
  tAttributeList attributes;
  // Reading from a task without devices is no error and adds nothing.
  devices->getDeviceAttributes(4932, attributes, status);
  EXPECT_TRUE(attributes.empty());
  // The name is free again, and the device it names works.
  devices->addDevicePath(devicePath(u"Dev3", {kSimulatedDevice}, 2), status);
  devices->addDevicePath(devicePath(u"Dev1", {kSimulatedDevice}, 1), status);
  // Names come back in the order the devices were added and are not sorted.
  EXPECT_EQ(names(),
            (nQWMEL200::tNameList{tCaseInsensitiveWString(u"Dev3"), tCaseInsensitiveWString(u"Dev1")}));
  EXPECT_EQ(status.code, 0);
}

TEST_F(DeviceTask, CannotBeTakenForATaskManager) {
  nQWOBK100::tLongStatus ignored = 0;
  // An interface that the task does not offer gives null, and asking for it is no error.
  EXPECT_FALSE(nQWOBK100::classCast<iTaskManager>(
      task->queryInterface(iTaskManager::staticGetClass(ignored), status)));
  EXPECT_EQ(status.code, 0);
}

}  // namespace
