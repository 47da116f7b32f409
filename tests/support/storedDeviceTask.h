#pragma once

// A channel task made by the factory over the stored simulated device "Dev1", whose driver library the
// device loader has started, with the ways in to its parts that tests of whole tasks share. A program that
// uses it links qwtvcu and qwosku, and starts the components before its first test.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmas/task/tTaskFactory.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwosku/deviceLoader.h"
#include "support/simulatedDevice.h"

namespace nTest {

/// "file:line" of the status, for failure messages.
inline std::string where(const nQWSDX100::tStatus2& status) {
  return std::string(status.getFile() ? status.getFile() : "") + ":" + std::to_string(status.getLine());
}

struct tStoredDeviceTask : testing::Test {
  void SetUp() override;
  void TearDown() override;

  /// The task's part that answers the interface, or null.
  template <class T>
  T* part() {
    nQWOBK100::tLongStatus ignored = 0;
    nQWSDX100::tStatus2 own;
    return nQWOBK100::classCast<T>(task->queryInterface(T::staticGetClass(ignored), own));
  }
  std::uint32_t state();

  /// The task-level timing attribute of the ID.
  template <class T>
  nQWMEL200::tAttribute<T>* timing(nQWKVRA100::tAttributeID id) {
    nQWSDX100::tStatus2 own;
    return nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(
        part<nQWMAS100::iMultiDeviceTimingExpert>()->getClockMasterTimingAttribute(id, own));
  }
  /// The attribute of the ID of one channel.
  template <class T>
  nQWMEL200::tAttribute<T>* channelAttribute(const char16_t* channel, nQWKVRA100::tAttributeID id) {
    nQWSDX100::tStatus2 own;
    nQWMEL200::tAttributeList attributes;
    part<nQWMAS100::iChannelManager>()->getChannelAttributes({nQWKVRS100::tCaseInsensitiveWString(channel)},
                                                             id, attributes, own);
    return attributes.size() == 1 ? nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(attributes.front())
                                  : nullptr;
  }
  /// The device's buffer attribute of the ID.
  nQWMEL200::tAttribute<std::uint64_t>* bufferAttribute(nQWKVRA100::tAttributeID id);

  nQWSDX100::tStatus2 status;
  nQWMAS100::iTask* task = nullptr;
  nQWOSK100::tLibraryHandle library = nullptr;
};

inline void tStoredDeviceTask::SetUp() {
  library = addSimulatedDevice(status);
  ASSERT_TRUE(library) << status.code << " " << where(status);
  task = nQWMAS100::tTaskFactory::createChannelTask(status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_TRUE(task);
}

inline void tStoredDeviceTask::TearDown() {
  nQWSDX100::tStatus2 ending;
  nQWMAS100::tTaskFactory::destroyTask(task, ending);
  EXPECT_EQ(ending.code, 0) << where(ending);
  std::int32_t code = 0;
  if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
  EXPECT_EQ(code, 0);
  // The destroyed task held the only reference to its session.
  EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(ending), 0u);
}

inline std::uint32_t tStoredDeviceTask::state() {
  nQWSDX100::tStatus2 own;
  return part<nQWMAS100::iStateAccessor>()->getTaskState(own);
}

inline nQWMEL200::tAttribute<std::uint64_t>* tStoredDeviceTask::bufferAttribute(nQWKVRA100::tAttributeID id) {
  nQWSDX100::tStatus2 own;
  nQWMAS100::tAttributeVector attributes;
  part<nQWMAS100::iMultiDeviceBufferAttributeAccessor>()->getBufferAttributes(
      id, nQWKVRS100::tCaseInsensitiveWString(), attributes, own);
  return attributes.size() == 1
             ? nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint64_t>>(attributes.front())
             : nullptr;
}

}  // namespace nTest
