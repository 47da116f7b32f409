#pragma once

/// A task on devices without channels, for device-level operations (a watchdog timer, power-up states):
/// the task object with its task facade and its device-task expert data. Made and destroyed only through
/// tTaskFactory; the measurement interface adds its devices through the task's `iDevicePathManager`.

#include "qwmas/experts/tDeviceTaskExpertData.h"
#include "qwmas/task/tTask.h"
#include "qwmas/task/tTaskFacadeImplementation.h"

namespace nQWMAS100 {

class tDeviceTask : public tTask {
 public:
  /// Takes over the caller's reference on `session` and clears the pointer as its expert data takes it:
  /// the expert data gives it back when the task goes.
  tDeviceTask(nQWMS100::iStorageSession*& session, tStatus2& status);
  ~tDeviceTask() override;

  tDeviceTaskExpertData& getExpertData() { return _expertData; }
  tTaskFacadeImplementation& getFacade() { return _facade; }

 private:
  tTaskFacadeImplementation _facade;
  tDeviceTaskExpertData _expertData;
};

}  // namespace nQWMAS100
