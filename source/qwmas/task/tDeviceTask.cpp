/*
 * Builds a device task around a storage session, links its facade and runtime to the embedded
 * expert data, and gives the factory its typed initialize and build steps.
 */
#include "qwmas/task/tDeviceTask.h"

#include "qwmas/task/taskBuilder.h"

namespace nQWMAS100 {

tDeviceTask::tDeviceTask(nQWMS100::iStorageSession*& session, tStatus2& status)
    : tTask(session, status), _expertData(session, status) {
  // The base class is built before `_expertData`, so it can learn the address only here.
  setExpertData(&_expertData);
  if (status.isNotFatal())
    _facade.setReferences(this, &_expertData, &getRuntimeController(), &getSoftwareEventGenerator(),
                          &getStateObserverRegistrar());
  getRuntimeController().setResourceManager(&_expertData);
}

// Unreserves in the body, while `_expertData` and `_facade` still exist; both go before the base's
// runtime does.
tDeviceTask::~tDeviceTask() { unreserveForDestruction(); }

void tTaskInitializer<tDeviceTask>::initialize(tDeviceTask& task, tStatus2& status) {
  if (status.isFatal()) return;
  task.getExpertData().initialize(&task.getFacade(), &task.getObserverManager(),
                                  &task.getStateObserverRegistrar(), status);
}

iTask* tTaskFactory::buildDeviceTask(iTaskInitializer<tDeviceTask>& initializer,
                                     const nQWMS100::tURL& storage, tStatus2& status) {
  return buildTask<tDeviceTask>(initializer, storage, status);
}

}  // namespace nQWMAS100
