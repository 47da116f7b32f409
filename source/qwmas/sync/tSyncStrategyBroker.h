#pragma once

/// The per-task cache of synchronisation strategies: each class is created by name at most once per task,
/// initialised with the task's strategy facade, and deleted through its class when the task goes. Used by
/// the task's one caller thread.

#include <string>
#include <unordered_map>

#include "qwmas/interfaces/syncInterfaces.h"

namespace nQWMAS100 {

class tSyncStrategyBroker {
 public:
  explicit tSyncStrategyBroker(tStatus2& status);
  virtual ~tSyncStrategyBroker();
  tSyncStrategyBroker(const tSyncStrategyBroker&) = delete;
  tSyncStrategyBroker& operator=(const tSyncStrategyBroker&) = delete;

  /// Strategies made before keep the facade they were initialised with.
  virtual void setTaskFacade(iSyncStrategyTaskFacade* facade, tStatus2& status);
  /// The cached strategy of the class (case-sensitive name), made on first request; valid until the
  /// broker goes. Null on failure: a strategy whose initialisation fails is deleted again.
  iSynchronizationStrategy* getStrategy(const std::string& className, tStatus2& status);

 private:
  std::unordered_map<std::string, iSynchronizationStrategy*> _strategies;
  iSyncStrategyTaskFacade* _facade = nullptr;
};

}  // namespace nQWMAS100
