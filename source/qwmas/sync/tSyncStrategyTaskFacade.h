#pragma once

/// The task as its synchronisation strategies see it: the task facade (through a broker adapter), the
/// remote-target accessor, the channel manager (none for a device task), the storage session and the
/// device-expert tree. Filled by the expert data when the task is initialised; owns none of them. Used by
/// the task's one caller thread.

#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmel/interfaces/tOBKReflectionAdapter.h"

namespace nQWMAS100 {

class iChannelManager;
class iRemoteTargetAccessor;
class tDeviceExpertTree;

class tSyncStrategyTaskFacade : public iSyncStrategyTaskFacade {
 public:
  tSyncStrategyTaskFacade() = default;

  void initialize(nQWMEL200::iTaskFacade* task, iRemoteTargetAccessor* remoteTarget,
                  iChannelManager* channelManager, nQWMS100::iStorageSession* session,
                  tDeviceExpertTree* tree);
  /// The session in use changed (a task restored in another session).
  void setStorageSession(nQWMS100::iStorageSession* session) { _session = session; }

  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;
  nQWMS100::iStorageSession* getStorageSession() override { return _session; }
  std::uint32_t getNumberOfRootDevices() override;
  const tGUIDVector& getRootDeviceGUIDs() override;
  void getRootDeviceExpertAccessors(std::vector<nQWMEL200::iDeviceExpertAccessor*>& accessors,
                                    tStatus2& status) override;
  void getRootTimingExperts(std::vector<nQWMEL200::iTimingExpert*>& experts, tStatus2& status) override;

 private:
  nQWMUCK100::tOBKReflectionAdapter<nQWMEL200::iTaskFacade> _taskFacade;
  iRemoteTargetAccessor* _remoteTarget = nullptr;
  iChannelManager* _channelManager = nullptr;
  nQWMS100::iStorageSession* _session = nullptr;
  tDeviceExpertTree* _tree = nullptr;
};

}  // namespace nQWMAS100
