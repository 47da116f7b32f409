#pragma once

// Tasks of the measurement interface over "Dev1", a simulated multifunction device of the local store
// whose driver library the device loader has started. Its analog inputs resolve to the device's expert
// and a custom-scale sensor expert.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsai/tasks/tTask.h"
#include "qwosku/deviceLoader.h"
#include "support/reportItems.h"

namespace nTest {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

struct tDeviceTasks : testing::Test {
  void SetUp() override;
  void TearDown() override;

  /// A new task registered under `name` (empty: the default name); fails the test on an error.
  nQWMSAI100::tTask* create(std::u16string_view name = u"");
  /// Takes the device from this machine's configuration; fails the test on an error.
  static void removeDevice(const char16_t* device);
  /// A local voltage channel of Dev1 in the task; `physical` is the channel part ("ai0").
  static void addChannel(nQWMSAI100::tTask* task, const char16_t* name, const char16_t* physical,
                         tStatus2& into);
  nQWMAS100::tTaskStateID state(nQWMSAI100::tTask* task);
  /// The task's channel names in channel order.
  std::vector<std::u16string> channelNames(nQWMSAI100::tTask* task);

  /// The attribute of the ID of one channel, or null.
  template <class T>
  static nQWMEL200::tAttribute<T>* channelAttribute(nQWMSAI100::tTask* task, const char16_t* channel,
                                                    nQWKVRA100::tAttributeID id) {
    tStatus2 own;
    auto* channels = nQWMSAI100::queryTaskInterface<nQWMAS100::iChannelManager>(*task, own);
    nQWMEL200::tAttributeList attributes;
    if (channels) channels->getChannelAttributes({tCaseInsensitiveWString(channel)}, id, attributes, own);
    return attributes.size() == 1 ? nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(attributes.front())
                                  : nullptr;
  }
  /// The task-level timing attribute of the ID, or null.
  template <class T>
  static nQWMEL200::tAttribute<T>* timingAttribute(nQWMSAI100::tTask* task, nQWKVRA100::tAttributeID id) {
    tStatus2 own;
    auto* timing = nQWMSAI100::queryTaskInterface<nQWMAS100::iMultiDeviceTimingExpert>(*task, own);
    return timing ? nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(
                        timing->getClockMasterTimingAttribute(id, own))
                  : nullptr;
  }

  tStatus2 status;
  nQWOSK100::tLibraryHandle library = nullptr;
};

/// "file:line" of the status, for failure messages.
std::string where(const tStatus2& status);

}  // namespace nTest
