#pragma once

/// Reports a task's state, its runtime's state and its verification state. Embedded in the task; refers
/// to the task's parts, owns none. Used by the task's one caller thread.

#include "qwmas/interfaces/taskInterfaces.h"

namespace nQWMAS100 {

class tTask;
class tTaskExpertData;
class tTaskRuntimeData;

class tStateAccessor : public virtual iStateAccessor {
  QW_CLASS(tStateAccessor, iStateAccessor)
 public:
  tStateAccessor() = default;
  void setReferences(tTask* task, tTaskExpertData* expertData, tTaskRuntimeData* runtime) {
    _task = task;
    _expertData = expertData;
    _runtime = runtime;
  }

  tVerificationState getVerificationState(tStatus2& status) override;
  tRuntimeState getRuntimeState(tStatus2& status) override;
  tTaskStateID getTaskState(tStatus2& status) override;

 private:
  tTask* _task = nullptr;
  tTaskExpertData* _expertData = nullptr;
  tTaskRuntimeData* _runtime = nullptr;
};

}  // namespace nQWMAS100
