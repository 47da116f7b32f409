/*
 * Builds a channel task over the simulated device for each test, takes both down again, and looks
 * up the task's state and buffer attributes through its interfaces. The driver library is loaded
 * before the task is created and unloaded after the task is destroyed.
 */
#include "support/storedDeviceTask.h"

#include "qwmas/task/tTaskFactory.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "support/simulatedDevice.h"

namespace nTest {

std::string where(const nQWSDX100::tStatus2& status) {
  return std::string(status.getFile() ? status.getFile() : "") + ":" + std::to_string(status.getLine());
}

void tStoredDeviceTask::SetUp() {
  library = addSimulatedDevice(status);
  ASSERT_TRUE(library) << status.code << " " << where(status);
  task = nQWMAS100::tTaskFactory::createChannelTask(status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_TRUE(task);
}

void tStoredDeviceTask::TearDown() {
  // A status of its own keeps an error that the test left in `status` out of these checks.
  nQWSDX100::tStatus2 ending;
  nQWMAS100::tTaskFactory::destroyTask(task, ending);
  EXPECT_EQ(ending.code, 0) << where(ending);
  std::int32_t code = 0;
  // The handle is null when SetUp failed at loading; `code` then stays 0 and the check below
  // passes.
  if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
  EXPECT_EQ(code, 0);
  // The destroyed task held the only reference to its session.
  EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(ending), 0u);
}

std::uint32_t tStoredDeviceTask::state() {
  nQWSDX100::tStatus2 own;
  return part<nQWMAS100::iStateAccessor>()->getTaskState(own);
}

nQWMEL200::tAttribute<std::uint64_t>* tStoredDeviceTask::bufferAttribute(nQWKVRA100::tAttributeID id) {
  nQWSDX100::tStatus2 own;
  nQWMAS100::tAttributeVector attributes;
  part<nQWMAS100::iMultiDeviceBufferAttributeAccessor>()->getBufferAttributes(
      id, nQWKVRS100::tCaseInsensitiveWString(), attributes, own);
  // No match or several give null, so a caller never gets an arbitrary one of them.
  return attributes.size() == 1
             ? nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(attributes.front())
             : nullptr;
}

}  // namespace nTest
