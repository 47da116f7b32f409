/*
 * Answers state queries from the parts that the task has set, and falls back to the lowest state
 * when the status is fatal or the part is missing.
 */
#include "qwmas/task/tStateAccessor.h"

#include "qwmas/experts/tTaskExpertData.h"
#include "qwmas/runtime/tTaskRuntimeData.h"
#include "qwmas/task/tTask.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tStateAccessor);

tVerificationState tStateAccessor::getVerificationState(tStatus2& status) {
  if (status.isFatal() || !_expertData) return kNotVerified;
  return _expertData->getVerificationState();
}

tRuntimeState tStateAccessor::getRuntimeState(tStatus2& status) {
  if (status.isFatal() || !_runtime) return kRuntimeNone;
  return _runtime->getRuntimeState();
}

// Does not poll: a run that ended underneath shows here only after the task's next step.
tTaskStateID tStateAccessor::getTaskState(tStatus2& status) {
  if (status.isFatal() || !_task) return kTaskNotVerified;
  return _task->getCurrentState()->getStateID();
}

}  // namespace nQWMAS100
