#pragma once

// A task for event registrations, made of the task model's own event parts: its observer manager, its
// runtime controller with the software-action reader and the real stream runtime, and its facade. Around
// them stand the parts that a device library and the stream expert would supply: a timing device whose
// attributes each test chooses, the attribute state, a stream expert that names a buffered stream, and
// the terminal provider. The task walks its states as the task model does: verification verifies the
// observers, commit starts the reader's thread and the callback handler, stop first asks the handler.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "qwkpwu/softwareActions.h"
#include "qwmas/events/eventActions.h"
#include "qwmas/events/tObserverManager.h"
#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/runtime/tTaskRuntimeData.h"
#include "qwmas/task/tTaskFacadeImplementation.h"
#include "qwmas/task/taskStates.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/ranges/rangeFlyweights.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsel/experts/iStreamExpert.h"
#include "qwmsel/experts/providers.h"

namespace nTest {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// The timing attributes of the task's one device.
class tTimingDevice : public virtual nQWMAS100::iMultiDeviceTimingExpert {
  QW_CLASS(tTimingDevice, nQWMAS100::iMultiDeviceTimingExpert)
 public:
  explicit tTimingDevice(nQWMEL200::iTaskFacade* owner) : _owner(owner) {}
  /// A new attribute with `value` as its default; `range`, when given, limits its values.
  template <class T>
  nQWMEL200::tAttribute<T>* add(tAttributeID id, T value,
                                const nQWMEL200::tContinuousRangeFlyweight<T>* range = nullptr);
  void remove(tAttributeID id) { _attributes.erase(id); }
  template <class T>
  T value(tAttributeID id) const;

  void getNamedTimingAttributes(tAttributeID id, const tCaseInsensitiveWString&,
                                nQWMAS100::tAttributeVector& attributes, tStatus2& status) override;
  void getTimingAttributes(tAttributeID id, nQWMAS100::tAttributeVector& attributes,
                           tStatus2& status) override;
  nQWMEL200::iAttribute* getNamedClockMasterTimingAttribute(tAttributeID id, const tCaseInsensitiveWString&,
                                                            tStatus2& status) override;
  nQWMEL200::iAttribute* getClockMasterTimingAttribute(tAttributeID id, tStatus2& status) override;
  nQWMEL200::iAttribute* getNamedTriggerMasterTimingAttribute(tAttributeID id, const tCaseInsensitiveWString&,
                                                              tStatus2& status) override;
  nQWMEL200::iAttribute* getTriggerMasterTimingAttribute(tAttributeID id, tStatus2& status) override;

 private:
  nQWMEL200::iTaskFacade* _owner;
  std::map<tAttributeID, std::unique_ptr<nQWMEL200::iAttribute>> _attributes;
};

class tEventTask;

class tAttributeState : public virtual nQWMAS100::iAttributeStateFacade {
  QW_CLASS(tAttributeState, nQWMAS100::iAttributeStateFacade)
 public:
  explicit tAttributeState(tEventTask& task) : _task(task) {}
  void setNotVerified(tStatus2& status) override;
  void verifyIfNeeded(tStatus2& status) override;
  int markedNotVerified = 0;

 private:
  tEventTask& _task;
};

/// The stream expert as event experts see it: the buffered stream it names.
class tStreamOfTask : public virtual nQWMSEL200::iStreamExpert {
  QW_CLASS(tStreamOfTask, nQWMSEL200::iStreamExpert)
 public:
  nQWOBK100::tObject* getInterfaceObject(const nQWOBK100::tClass&) override { return nullptr; }
  void invalidatePreparation(tStatus2&) override {}
  void setTerminals(const nQWMSEL200::tTerminalList&, const nQWMSEL200::tExtendedTerminalList&, std::uint32_t,
                    tStatus2&) override {}
  void configureChannel(const tCaseInsensitiveWString&, nQWMEL200::iChannelExpert*, tStatus2&) override {}
  void removeChannel(const tCaseInsensitiveWString&, tStatus2&) override {}
  void prepare(tStatus2&) override {}
  std::uint32_t getSelectedPrimitiveID() override { return bufferedStream; }
  void selectStream(std::uint32_t, tStatus2&) override {}
  nQWMEL200::iControlProviderExpert* getFirstControlProvider(tStatus2&) override { return nullptr; }
  nQWMEL200::iControlProviderExpert* getSecondControlProvider(tStatus2&) override { return nullptr; }
  bool updateLogging(nQWMAS100::iStrategyInterfaceProvider*, tStatus2&) override { return false; }
  void saveReaderState(nQWMSEL200::tByteVector&, tStatus2&) override {}
  void saveWriterState(nQWMSEL200::tByteVector&, tStatus2&) override {}
  void loadReaderState(const nQWMSEL200::tByteVector&, tStatus2&) override {}
  void loadWriterState(const nQWMSEL200::tByteVector&, tStatus2&) override {}

  std::uint32_t bufferedStream = 0xFFFFFFFF;
};

class tTerminals : public virtual nQWMSEL200::iTerminalProviderExpert {
  QW_CLASS(tTerminals, nQWMSEL200::iTerminalProviderExpert)
 public:
  std::uint32_t getTerminals(nQWMSEL200::tTerminalAdder&, std::uint32_t& changed, tStatus2&) override {
    const std::uint32_t previous = changedMark;
    changed |= changedMark;
    changedMark = 0;
    return previous;
  }
  std::uint32_t changedMark = 0;
};

/// The runtime steps of a task without primitives of its own.
class tNoControls : public nQWMAS100::iControlOperation {
 public:
  void execute(nQWHXT110::iRuntime*, tStatus2&) override {}
};

class tEventTask : public nQWMAS100::iTask {
 public:
  tEventTask();
  ~tEventTask() override;

  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  void verify(tStatus2& status) override;
  void reserve(tStatus2& status) override;
  void commit(tStatus2& status) override;
  void start(tStatus2& status) override;
  /// -229673 from the callback handler when callbacks were queued since the start.
  void stop(tStatus2& status) override;
  void uncommit(tStatus2& status) override;
  void unreserve(tStatus2& status) override;
  void abort(tStatus2& status) override;

  /// Posts an action into the runtime's software-action stream, as a supervisor does.
  void post(const nQWHXT110::tSoftwareAction& action);
  bool isVerified() const { return _verified; }
  void markNotVerified() { _verified = false; }
  nQWMAS100::tRuntimeState runtimeState() const { return runtime.getRuntimeState(); }

  tStatus2 built;
  nQWMAS100::tObserverManager observers;
  nQWMAS100::tTaskStateObserverRegistrarImplementation registrar;
  nQWMAS100::tTaskRuntimeData runtime;
  nQWMAS100::tTaskFacadeImplementation facade;
  tTimingDevice timing{&facade};
  tAttributeState attributeState{*this};
  tStreamOfTask stream;
  tTerminals terminals;
  tNoControls none;
  bool offersTiming = true;
  bool offersAttributeState = true;
  int verifications = 0;

 private:
  bool _verified = false;
  bool _verifying = false;
};

/// A handle over a new event task, registered as MAPICreateTask registers one; the handle owns the task
/// and goes with nTest::destroyHandle.
nQWMSAI100::tTask* makeEventTaskHandle(tEventTask*& task, tStatus2& status);

/// What the client actions saw, for tests that wait on other threads.
struct tSeen {
  void add(int& counter, std::int32_t code = 0, std::uint64_t data = 0);
  /// Waits until `done` reaches `count`.
  void waitForDone(int count);
  void waitForDeleted(int count);

  std::mutex lock;
  std::condition_variable changed;
  int done = 0;
  int failed = 0;
  int samples = 0;
  std::uint64_t samplesData = 0;
  int signals = 0;
  int deleted = 0;
  std::int32_t lastCode = 0;
};

class tDoneAction : public nQWMSAI100::iDoneEventAction {
 public:
  explicit tDoneAction(tSeen& seen) : _seen(seen) {}
  ~tDoneAction() override { _seen.add(_seen.deleted); }
  void taskDone() override { _seen.add(_seen.done); }
  void taskFailed(tStatus2& status) override { _seen.add(_seen.failed, status.code); }

 private:
  tSeen& _seen;
};

class tSamplesAction : public nQWMSAI100::iEveryNSamplesEventAction {
 public:
  explicit tSamplesAction(tSeen& seen) : _seen(seen) {}
  ~tSamplesAction() override { _seen.add(_seen.deleted); }
  void samplesReached(const std::uint64_t* data, const std::uint64_t*) override {
    _seen.add(_seen.samples, 0, *data);
  }

 private:
  tSeen& _seen;
};

class tSignalAction : public nQWMSAI100::iSignalEventAction {
 public:
  explicit tSignalAction(tSeen& seen) : _seen(seen) {}
  ~tSignalAction() override { _seen.add(_seen.deleted); }
  void signalled(const std::uint64_t* count, tStatus2&) override { _seen.add(_seen.signals, 0, *count); }

 private:
  tSeen& _seen;
};

}  // namespace nTest
