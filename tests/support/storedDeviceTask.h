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
#include "qwmel/attributes/tAttribute.h"
#include "qwosku/deviceLoader.h"

namespace nTest {

/// "file:line" of the status, for failure messages.
std::string where(const nQWSDX100::tStatus2& status);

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

}  // namespace nTest
