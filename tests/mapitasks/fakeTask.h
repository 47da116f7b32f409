#pragma once

// A task of the task model's interface that counts the steps run on it, so that a step run on a
// destroyed task is a use after free that the sanitizers see.

#include <atomic>
#include <memory>

#include "package/startUp.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsel/experts/iReaderExpert.h"

namespace nTest {

class tFakeTask : public nQWMAS100::iTask {
 public:
  /// Offers `writer`, when given, as the task's writer expert, and nothing else.
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, nQWSDX100::tStatus2&) override {
    nQWOBK100::tLongStatus code = 0;
    return writer && type == nQWMSEL200::iWriterExpert::staticGetClass(code) ? writer : nullptr;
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
  nQWMSEL200::iWriterExpert* writer = nullptr;
};

/// A new handle over a fake task; an empty name takes the default one.
inline nQWMSAI100::tTask* makeHandle(std::u16string_view name, nQWSDX100::tStatus2& status,
                                     nQWMSEL200::iWriterExpert* writer = nullptr) {
  nQWKVRS100::tCaseInsensitiveWString text(name);
  auto task = std::make_unique<tFakeTask>();
  task->writer = writer;
  return new nQWMSAI100::tTask(std::move(task), text, u"", status);
}

}  // namespace nTest
