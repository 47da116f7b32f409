#include "qwmsai/dummyExpertHooks.h"

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/assistant/tDummyExpert.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"

namespace nQWMSAI100 {

namespace {

/// The task's root device as the simulated expert; null with -89000 when it is none.
tDummyExpert* dummyExpertOf(tTask& task, tStatus2& status) {
  auto* device = queryTaskInterface<nQWMEL200::iDeviceExpertAccessor>(task, status);
  if (status.isFatal()) return nullptr;
  auto* expert = nQWOBK100::classCast<tDummyExpert>(device);
  if (!expert) nQWKVRF100::raise(status, kErrorWrongClass);
  return expert;
}

}  // namespace

void MAPITestLastQueriedAttribute(tTask& task, std::uint32_t& attributeID, tStatus2& status) {
  tTaskUse use(&task, status);
  if (!use) return;
  if (dummyExpertOf(task, status)) attributeID = tDummyExpert::getLastQueriedAttribute();
}

void MAPITestClearLastQueriedAttribute(tTask& task, tStatus2& status) {
  tTaskUse use(&task, status);
  if (!use) return;
  if (dummyExpertOf(task, status)) tDummyExpert::clearLastQueriedAttribute();
}

}  // namespace nQWMSAI100
