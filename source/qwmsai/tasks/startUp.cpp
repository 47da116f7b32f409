#include "qwmsai/tasks/startUp.h"

#include "qwmas/task/tTaskFactory.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/tasks/taskTokens.h"
#include "qwmsai/tasks/timingSources.h"

namespace nQWMSAI100 {

namespace {

nQWMAS100::iTask* buildDeviceTask(const tCaseInsensitiveWString& storageURL, tStatus2& status) {
  return nQWMAS100::tTaskFactory::createDeviceTask(storageURL, status);
}

}  // namespace

void startUpTasks() {
  tTask::initializeTaskPool();
  tTaskSyncManager::initialize();
  initializeTokenRegistries();
  tTimingSourceManager::initialize();
  nQWOBK100::enroll(timingSourceClasses());
  plugDeviceTaskBuilder(buildDeviceTask);
}

void shutDownTasks() {
  plugDeviceTaskBuilder(nullptr);
  nQWOBK100::withdraw(timingSourceClasses());
  tTimingSourceManager::destroy();
  destroyTokenRegistries();
  tTaskSyncManager::destroy();
  tTask::destroyTaskPool();
}

}  // namespace nQWMSAI100
