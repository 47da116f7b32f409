#include "qwmsai/tasks/startUp.h"

#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/tasks/taskTokens.h"
#include "qwmsai/tasks/timingSources.h"

namespace nQWMSAI100 {

[[gnu::section(".text.startup")]] void startUpTasks() {
  tTask::initializeTaskPool();
  tTaskSyncManager::initialize();
  initializeTokenRegistries();
  tTimingSourceManager::initialize();
  nQWOBK100::enroll(timingSourceClasses());
}

void shutDownTasks() {
  nQWOBK100::withdraw(timingSourceClasses());
  tTimingSourceManager::destroy();
  destroyTokenRegistries();
  tTaskSyncManager::destroy();
  tTask::destroyTaskPool();
}

}  // namespace nQWMSAI100
