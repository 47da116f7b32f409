#pragma once

// Tasks of the measurement interface over "Dev1", a simulated multifunction device of the local store
// whose driver library the device loader has started. Its analog inputs Dev1/ai0 to Dev1/ai3 resolve to
// the device's expert and a custom-scale sensor expert.

#include <gtest/gtest.h>

#include <string>

#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmsai/tasks/tTask.h"
#include "qwosku/deviceLoader.h"

namespace nTest {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

struct tDeviceTasks : testing::Test {
  void SetUp() override;
  void TearDown() override;

  /// A new task registered under `name` (empty: the default name); fails the test on an error.
  nQWMSAI100::tTask* create(std::u16string_view name = u"");
  /// A local voltage channel of Dev1 in the task.
  void addChannel(nQWMSAI100::tTask* task, const char16_t* name, const char16_t* physical, tStatus2& into);
  nQWMAS100::tTaskStateID state(nQWMSAI100::tTask* task);

  tStatus2 status;
  nQWOSK100::tLibraryHandle library = nullptr;
};

/// "file:line" of the status, for failure messages.
std::string where(const tStatus2& status);

}  // namespace nTest
