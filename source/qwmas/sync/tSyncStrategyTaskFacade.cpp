#include "qwmas/sync/tSyncStrategyTaskFacade.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/experts/tDeviceExpertTree.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmel/interfaces/experts.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;

namespace {

const tGUIDVector kNoRootDevices;

}  // namespace

void tSyncStrategyTaskFacade::initialize(nQWMEL200::iTaskFacade* task, iRemoteTargetAccessor* remoteTarget,
                                         iChannelManager* channelManager, nQWMS100::iStorageSession* session,
                                         tDeviceExpertTree* tree) {
  _taskFacade.setAdaptedObject(task ? &task->___OBKGetTObject() : nullptr);
  _remoteTarget = remoteTarget;
  _channelManager = channelManager;
  _session = session;
  _tree = tree;
}

nQWOBK100::tObject* tSyncStrategyTaskFacade::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal() || type.isEmpty()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  if (type == nQWMUCK100::tOBKReflectionAdapter<nQWMEL200::iTaskFacade>::staticGetClass(ignored))
    return &_taskFacade;
  if (type == iRemoteTargetAccessor::staticGetClass(ignored))
    return _remoteTarget ? &_remoteTarget->___OBKGetTObject() : nullptr;
  if (type == iChannelManager::staticGetClass(ignored))
    return _channelManager ? &_channelManager->___OBKGetTObject() : nullptr;
  return nullptr;
}

std::uint32_t tSyncStrategyTaskFacade::getNumberOfRootDevices() {
  return _tree ? _tree->getNumberOfRootDevices() : 0;
}

const tGUIDVector& tSyncStrategyTaskFacade::getRootDeviceGUIDs() {
  return _tree ? _tree->getRootDeviceGUIDs() : kNoRootDevices;
}

void tSyncStrategyTaskFacade::getRootDeviceExpertAccessors(
    std::vector<nQWMEL200::iDeviceExpertAccessor*>& accessors, tStatus2& status) {
  if (status.isFatal() || !_tree) return;
  _tree->getDeviceExpertInterfaces(accessors, status);
}

void tSyncStrategyTaskFacade::getRootTimingExperts(std::vector<nQWMEL200::iTimingExpert*>& experts,
                                                   tStatus2& status) {
  if (status.isFatal()) return;
  experts.clear();
  std::vector<nQWMEL200::iDeviceExpertAccessor*> devices;
  getRootDeviceExpertAccessors(devices, status);
  try {
    experts.reserve(devices.size());
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  nQWOBK100::tLongStatus ignored = 0;
  const nQWOBK100::tClass timing = nQWMEL200::iTimingExpert::staticGetClass(ignored);
  for (nQWMEL200::iDeviceExpertAccessor* device : devices) {
    if (status.isFatal()) break;
    if (auto* expert = nQWOBK100::classCast<nQWMEL200::iTimingExpert>(device->queryInterface(timing, status)))
      experts.push_back(expert);
  }
}

}  // namespace nQWMAS100
