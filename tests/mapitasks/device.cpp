/*
 * Brings a simulated device up before each test and takes it down afterwards, and gives tests
 * short ways to make tasks, add channels and read them back. SetUp keeps the library handle that
 * TearDown later unloads, and TearDown then checks that no storage session is still referenced. A
 * test must therefore destroy its tasks before it ends. The helpers work with local statuses, so
 * the shared status changes only where a test passes it on.
 */
#include "device.h"

#include "package/startUp.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/simulatedDevice.h"

namespace nTest {

// A std::string cannot be built from a null pointer, so a status without a file yields just the
// colon and the line, such as ":0".
std::string where(const tStatus2& status) {
  return std::string(status.getFile() ? status.getFile() : "") + ":" + std::to_string(status.getLine());
}

void tDeviceTasks::SetUp() {
  nQWKVRF100::startComponents();
  library = nTest::addSimulatedDevice(status);
  ASSERT_TRUE(library) << where(status);
}

// This runs even when SetUp stopped at its assertion, hence the test for a null library; code then
// stays 0. The components stop last because the calls before still need them.
void tDeviceTasks::TearDown() {
  tStatus2 ending;
  std::int32_t code = 0;
  if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
  EXPECT_EQ(code, 0);
  // Every task the test made is gone, and with it every session reference.
  EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(ending), 0u);
  nQWKVRF100::stopComponents();
}

nQWMSAI100::tTask* tDeviceTasks::create(std::u16string_view name) {
  tCaseInsensitiveWString given(name);
  nQWMSAI100::tTask* task = nullptr;
  tStatus2 creating;
  nQWMSAI100::MAPICreateTask(&task, given, u"", u"", nullptr, creating);
  EXPECT_EQ(creating.code, 0) << where(creating);
  EXPECT_TRUE(task);
  return task;
}

// The configuration is finalized before the status is checked, so a failed removal still lets it
// go.
void tDeviceTasks::removeDevice(const char16_t* device) {
  tStatus2 removing;
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, removing);
  ASSERT_TRUE(configuration);
  const tSSGUID guid =
      configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(device, removing);
  configuration->getDeviceConfiguration().destroyProductInstance(guid, removing);
  configuration->saveConfiguration(removing);
  nQWTVC100::tTVCConfiguration::finalize(configuration, removing);
  ASSERT_EQ(removing.code, 0) << where(removing);
}

// Errors of the lookup and the specification stay in a local status; only creating the channel and
// setting its measurement report to the caller.
void tDeviceTasks::addChannel(nQWMSAI100::tTask* task, const char16_t* name, const char16_t* physical,
                              tStatus2& into) {
  tStatus2 own;
  nQWMEL200::tLocalChannelSpecification specification(own);
  specification.setName(tCaseInsensitiveWString(name), own);
  specification.setEndpointDeviceIdentifier(tCaseInsensitiveWString(u"Dev1"), own);
  specification.getPhysicalChannelNameVtrRef(own).push_back(tCaseInsensitiveWString(physical));
  // The device's expert comes from the catalogue; the custom-scale sensor expert follows it.
  specification.getScaleNameListRef(own).push_back(tCaseInsensitiveWString(u"_AICustomScale"));
  auto* channels = nQWMSAI100::queryTaskInterface<nQWMAS100::iChannelManager>(*task, own);
  ASSERT_TRUE(channels);
  channels->createLocalChannel(specification, into);
  // As channel creation does, the measurement is the user's choice, and so it is stored with the channel.
  if (auto* measurement = channelAttribute<std::int32_t>(task, name, 1685))
    measurement->setUserDesiredValue(1, 10322, into);
}

nQWMAS100::tTaskStateID tDeviceTasks::state(nQWMSAI100::tTask* task) {
  tStatus2 own;
  nQWMAS100::tTaskStateID current = nQWMAS100::kTaskRunning;
  nQWMSAI100::MAPIGetTaskState(task, &current, own);
  EXPECT_EQ(own.code, 0);
  return current;
}

std::vector<std::u16string> tDeviceTasks::channelNames(nQWMSAI100::tTask* task) {
  tStatus2 own;
  nQWMEL200::tNameList names;
  if (auto* channels = nQWMSAI100::queryTaskInterface<nQWMAS100::iChannelManager>(*task, own))
    channels->getChannelNames(names, own);
  std::vector<std::u16string> plain;
  for (const tCaseInsensitiveWString& name : names) plain.push_back(name.str());
  return plain;
}

}  // namespace nTest
