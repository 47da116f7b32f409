#include "qwmas/sync/tSyncStrategyBroker.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmuck/newInstanceOf.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;

tSyncStrategyBroker::tSyncStrategyBroker(tStatus2& status) {
  try {
    _strategies.reserve(100);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

tSyncStrategyBroker::~tSyncStrategyBroker() {
  for (auto& [name, strategy] : _strategies) {
    tStatus2 discarded;
    deleteObjectThroughClass(strategy, discarded);
  }
}

void tSyncStrategyBroker::setTaskFacade(iSyncStrategyTaskFacade* facade, tStatus2& status) {
  if (status.isNotFatal()) _facade = facade;
}

iSynchronizationStrategy* tSyncStrategyBroker::getStrategy(const std::string& className, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (auto found = _strategies.find(className); found != _strategies.end()) return found->second;
  nQWOBK100::tLongStatus code = 0;
  const nQWOBK100::tClass type = nQWOBK100::tClass::forName(className, code);
  nQWOBK100::tObject* instance = code < 0 ? nullptr : type.newInstance(code);
  if (code != 0) raise(status, code);
  if (status.isFatal()) return nullptr;
  auto* strategy = nQWOBK100::classCast<iSynchronizationStrategy>(instance);
  if (!strategy) {
    raise(status, kErrorWrongClass);
    // The deletion reports into a status of its own: the caller's already holds the refusal.
    tStatus2 deleting;
    deleteObjectThroughClass(instance, deleting);
    nQWKVRF100::merge(status, deleting);
    return nullptr;
  }
  strategy->initialize(_facade, status);
  if (status.isFatal()) {
    tStatus2 discarded;
    deleteObjectThroughClass(strategy, discarded);
    return nullptr;
  }
  try {
    _strategies.emplace(className, strategy);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    tStatus2 discarded;
    deleteObjectThroughClass(strategy, discarded);
    return nullptr;
  }
  return strategy;
}

}  // namespace nQWMAS100
