#pragma once

// A task of the task model's interface that counts the steps run on it, so that a step run on a
// destroyed task is a use after free that the sanitizers see.

#include <atomic>
#include <memory>

#include "package/startUp.h"
#include "qwmsai/tasks/tTask.h"

namespace nTest {

class tFakeTask : public nQWMAS100::iTask {
 public:
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, nQWSDX100::tStatus2&) override {
    return nullptr;
  }
  void verify(nQWSDX100::tStatus2&) override { ++steps; }
  void reserve(nQWSDX100::tStatus2&) override { ++steps; }
  void commit(nQWSDX100::tStatus2&) override { ++steps; }
  void start(nQWSDX100::tStatus2&) override { ++steps; }
  void stop(nQWSDX100::tStatus2&) override { ++steps; }
  void uncommit(nQWSDX100::tStatus2&) override { ++steps; }
  void unreserve(nQWSDX100::tStatus2&) override { ++steps; }
  void abort(nQWSDX100::tStatus2&) override { ++steps; }
  std::uint32_t steps = 0;
};

/// A new handle over a fake task; an empty name takes the default one.
inline nQWMSAI100::tTask* makeHandle(std::u16string_view name, nQWSDX100::tStatus2& status) {
  nQWKVRS100::tCaseInsensitiveWString text(name);
  return new nQWMSAI100::tTask(std::make_unique<tFakeTask>(), text, u"", status);
}

}  // namespace nTest
