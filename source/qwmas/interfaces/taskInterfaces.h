#pragma once

/// The task and the interfaces through which the measurement interface, the experts and the task's own
/// parts reach one another. A task answers them through `iTask::queryInterface`. Every operation takes
/// the status last and does nothing (returning 0 or null) when it already holds an error, unless noted.
/// A task is driven by one thread at a time; only `iTask::abort` may come from another thread.

#include <cstdint>
#include <string>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmel/interfaces/taskStateObservers.h"
#include "qwobku/tGUID.h"
#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWHXT100 {
class iControlParameterBlock;
class iPrimitiveSupervisor;
class tEnvironmentID;
}  // namespace nQWHXT100

namespace nQWHXT110 {
class iRuntime;
}

namespace nQWMEL200 {
class iDeviceExpert;
}

namespace nQWMAS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// Task states as the state accessor reports them.
enum tTaskStateID : std::uint32_t {
  kTaskNotVerified = 0,
  kTaskVerified = 1,
  kTaskReserved = 2,
  kTaskCommitted = 3,
  kTaskRunning = 4,
};

/// States of the task's runtime.
enum tRuntimeState : std::uint32_t {
  kRuntimeNone = 0,
  kRuntimeReserved = 1,
  kRuntimeCommitted = 2,
  kRuntimeRunning = 3
};

/// Verification states of a task's expert data.
enum tVerificationState : std::uint32_t {
  kBeforeInitialization = 0,
  kNotVerified = 1,
  kBeingVerified = 2,
  kVerified = 3,
};

/// The names under which the measurement interface reports the task's state and the state of its
/// attributes (their verification).
using tTaskState = tTaskStateID;
using tAttributeState = tVerificationState;

/// A measurement task. Its new state is the effect of each step; steps report only through the status.
/// Deleted through `tTaskFactory::destroyTask`.
class iTask {
 public:
  virtual ~iTask() = default;
  /// The broker object of the task's part that implements `type`, or null.
  virtual nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) = 0;
  virtual void verify(tStatus2& status) = 0;
  virtual void reserve(tStatus2& status) = 0;
  virtual void commit(tStatus2& status) = 0;
  virtual void start(tStatus2& status) = 0;
  virtual void stop(tStatus2& status) = 0;
  virtual void uncommit(tStatus2& status) = 0;
  virtual void unreserve(tStatus2& status) = 0;
  /// Thread-safe: ends a run from any thread; the task's next step finds it verified.
  virtual void abort(tStatus2& status) = 0;
};

/// One calibration step, run with its task before a reserve. Not owned by the task.
class iCalibrationStep {
 public:
  virtual ~iCalibrationStep() = default;
  virtual void execute(iTask& task, tStatus2& status) = 0;
};

class iCalibrationStepExecutor {
 public:
  virtual ~iCalibrationStepExecutor() = default;
  virtual void executeCalibrationSteps(tStatus2& status) = 0;
};

/// One step against the task's runtime in a commit, start, stop or uncommit sequence. Sequences own
/// their operations and delete them through this interface.
class iControlOperation {
 public:
  virtual ~iControlOperation() = default;
  virtual void execute(nQWHXT110::iRuntime* runtime, tStatus2& status) = 0;
};

class iAttributeStateFacade : public virtual nQWOBK100::tObject {
  QW_CLASS(iAttributeStateFacade, nQWOBK100::tObject)
 public:
  /// A verified task becomes not verified (event 0).
  virtual void setNotVerified(tStatus2& status) = 0;
  /// Verifies again when needed and the runtime is not running.
  virtual void verifyIfNeeded(tStatus2& status) = 0;
};

class iRemoteTargetAccessor : public virtual nQWOBK100::tObject {
  QW_CLASS(iRemoteTargetAccessor, nQWOBK100::tObject)
 public:
  /// Non-zero when the task's storage, and so its runtime, is on another host.
  virtual std::uint32_t isRemote() = 0;
  virtual void getRemoteHost(std::u16string& host, tStatus2& status) = 0;
};

class iTaskNameAccessor : public virtual nQWOBK100::tObject {
  QW_CLASS(iTaskNameAccessor, nQWOBK100::tObject)
 public:
  virtual void setName(const tCaseInsensitiveWString& name, tStatus2& status) = 0;
  virtual void getName(tCaseInsensitiveWString& name, tStatus2& status) = 0;
};

/// Passes a control request through to the task's runtime.
class iRuntimeController : public virtual nQWOBK100::tObject {
  QW_CLASS(iRuntimeController, nQWOBK100::tObject)
 public:
  virtual void control(const void* request, nQWHXT100::iControlParameterBlock* parameters,
                       std::uint32_t reserved, tStatus2& status) = 0;
};

class iStateAccessor : public virtual nQWOBK100::tObject {
  QW_CLASS(iStateAccessor, nQWOBK100::tObject)
 public:
  /// 1 (not verified) when the status holds an error.
  virtual tVerificationState getVerificationState(tStatus2& status) = 0;
  virtual tRuntimeState getRuntimeState(tStatus2& status) = 0;
  virtual tTaskStateID getTaskState(tStatus2& status) = 0;
};

/// Whether the task's run is over, from the software actions of its runtime.
class iTaskDoneAccessor : public virtual nQWOBK100::tObject {
  QW_CLASS(iTaskDoneAccessor, nQWOBK100::tObject)
 public:
  virtual std::uint32_t isTaskDone(tStatus2& status) = 0;
  /// Waits at most `seconds` (-1 without limit); -200453 for other negative values.
  virtual std::uint32_t waitUntilDone(double seconds, tStatus2& status) = 0;
};

/// Fires the task's software events (made by its experts through the task facade).
class iSoftwareEventGenerator : public virtual nQWOBK100::tObject {
  QW_CLASS(iSoftwareEventGenerator, nQWOBK100::tObject)
 public:
  virtual void generateSoftwareEvent(std::uint32_t token, tStatus2& status) = 0;
  virtual void generateSoftwareEventWithValue(std::uint32_t token, std::int32_t value, tStatus2& status) = 0;
};

/// The task runtime's supervisors by environment and primitive ID.
class iPrimitiveSupervisorMapAccessor : public virtual nQWOBK100::tObject {
  QW_CLASS(iPrimitiveSupervisorMapAccessor, nQWOBK100::tObject)
 public:
  /// Null when the task has no runtime.
  virtual nQWHXT100::iPrimitiveSupervisor* getSupervisor(const nQWHXT100::tEnvironmentID& environment,
                                                         std::uint32_t primitiveID, tStatus2& status) = 0;
};

/// Creates a device expert's binding to its task: its device object from the configuration store when
/// the capabilities GUID is not null.
class iDeviceExpertInitializer : public virtual nQWOBK100::tObject {
  QW_CLASS(iDeviceExpertInitializer, nQWOBK100::tObject)
 public:
  virtual void initializeDeviceExpert(const nQWOBK100::tGUID& capabilities, nQWMEL200::iDeviceExpert* expert,
                                      tStatus2& status) = 0;
};

}  // namespace nQWMAS100
