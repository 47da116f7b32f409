#pragma once

/// What the experts see of their task: one facade per task, embedded in the concrete task, forwarding to
/// the task's runtime controller, expert data, software event generator and state-observer registrar;
/// it is the owner of the experts' attributes and their way to re-apply a changed committed value. The
/// channel task's facade adds the channel-task operations, forwarded to its expert data. Owns nothing.
/// Not thread-safe: a task is used by one thread at a time.

#include <cstdint>
#include <string>

#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmel/interfaces/iChannelTaskFacade.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmel/interfaces/iTaskFacade.h"

namespace nQWMAS100 {

class tChannelTaskExpertData;
class tSoftwareEventGenerator;
class tTask;
class tTaskExpertData;
class tTaskRuntimeData;
class tTaskStateObserverRegistrarImplementation;

class tTaskFacadeImplementation : public virtual nQWMEL200::iTaskFacade,
                                  public virtual nQWMEL200::iDescriptivePrimitiveSettingsManager,
                                  public virtual nQWMEL200::iStorageSessionAccessor,
                                  public virtual iTaskStateObserverRegistrar,
                                  public virtual iPrimitiveSupervisorMapAccessor,
                                  public virtual nQWMEL200::iAttributeChangeReapplier {
  QW_CLASS(tTaskFacadeImplementation, nQWMEL200::iTaskFacade, nQWMEL200::iDescriptivePrimitiveSettingsManager,
           nQWMEL200::iStorageSessionAccessor, iTaskStateObserverRegistrar, iPrimitiveSupervisorMapAccessor,
           nQWMEL200::iAttributeChangeReapplier)
 public:
  tTaskFacadeImplementation() = default;
  void setReferences(tTask* task, tTaskExpertData* expertData, tTaskRuntimeData* runtime,
                     tSoftwareEventGenerator* events, tTaskStateObserverRegistrarImplementation* registrar);

  // The task's runtime specification.
  std::uint32_t allocatePrimitiveID(tStatus2& status) override;
  void releasePrimitiveID(std::uint32_t primitiveID, tStatus2& status) override;
  void addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                            const std::string& supervisorClassName,
                            const nQWHXT100::tEnvironmentID& environment, tStatus2& status) override;
  void removePrimitiveSettings(std::uint32_t& primitiveID, const nQWHXT100::tEnvironmentID& environment,
                               tStatus2& status) override;
  void changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                               const nQWHXT100::tEnvironmentID& environment,
                               std::uint32_t requiresModifiedLinks, tStatus2& status) override;
  void executeControl(const void* request, nQWHXT100::iControlParameterBlock* input,
                      nQWHXT100::iControlParameterBlock* output, tStatus2& status) override;

  // States, read without a status.
  bool isRuntimeReserved() override;
  bool isRuntimeCommitted() override;
  bool isRuntimeRunning() override;
  bool isVerifying() override;

  std::uint32_t createSoftwareEvent(tStatus2& status) override;
  void destroySoftwareEvent(std::uint32_t token, tStatus2& status) override;
  nQWMEL200::tSoftwareEventDescriptor* enableSoftwareEvent(std::uint32_t token, tStatus2& status) override;
  nQWMEL200::tSoftwareEventDescriptor* disableSoftwareEvent(std::uint32_t token, tStatus2& status) override;
  void addCalibrationStep(nQWOBK100::tObject* step, tStatus2& status) override;
  void removeCalibrationStep(nQWOBK100::tObject* step, tStatus2& status) override;
  void markRuntimeSpecificationChanged(tStatus2& status) override;
  bool isRuntimeStarted(tStatus2& status) override;

  // The task for primitive settings managers and reports.
  std::uint32_t isRemote(tStatus2& status) override;
  void getRemoteHostName(std::u16string& hostName, tStatus2& status) override;
  std::int32_t getNameUsage() override;
  void getName(std::u16string& name, tStatus2& status) override;
  std::uint32_t getDescriptionFlags() override { return 0; }

  nQWMS100::iStorageSession* getStorageSession(tStatus2& status) override;
  void registerObserver(std::uint32_t event, iTaskStateObserver* observer, tStatus2& status) override;
  void unregisterObserver(std::uint32_t event, iTaskStateObserver* observer, tStatus2& status) override;
  nQWHXT100::iPrimitiveSupervisor* getSupervisor(const nQWHXT100::tEnvironmentID& environment,
                                                 std::uint32_t primitiveID, tStatus2& status) override;
  /// Polls the task, then lets its current state re-apply the change.
  void reapplyAttributeChanges(tStatus2& status) override;

 protected:
  tTask* _task = nullptr;
  tTaskExpertData* _expertData = nullptr;
  tTaskRuntimeData* _runtime = nullptr;
  tSoftwareEventGenerator* _events = nullptr;
  tTaskStateObserverRegistrarImplementation* _registrar = nullptr;
};

/// The channel task's facade: the channel-task operations go to its expert data.
class tChannelTaskFacadeImplementation : public tTaskFacadeImplementation,
                                         public virtual nQWMEL200::iChannelTaskFacade {
  QW_CLASS(tChannelTaskFacadeImplementation, tTaskFacadeImplementation, nQWMEL200::iChannelTaskFacade)
 public:
  void setChannelTaskExpertData(tChannelTaskExpertData* expertData) { _channels = expertData; }

  nQWMEL200::iChannelExpert* getChannelExpertPtr(const tCaseInsensitiveWString& channelName,
                                                 tStatus2& status) override;
  void createLocalSecondaryChannel(const nQWMEL200::tLocalChannelSpecification& specification,
                                   const tCaseInsensitiveWString& secondaryChannelName,
                                   tStatus2& status) override;
  void loadGlobalSecondaryChannel(const tCaseInsensitiveWString& globalChannelName,
                                  const tCaseInsensitiveWString& secondaryChannelName,
                                  tStatus2& status) override;
  std::uint32_t isChannelInTask(const tCaseInsensitiveWString& channelName, tStatus2& status) override;
  void addSecondaryChannelDependency(const tCaseInsensitiveWString& channelName,
                                     const tCaseInsensitiveWString& secondaryChannelName,
                                     tStatus2& status) override;
  void releaseSecondaryChannelDependency(const tCaseInsensitiveWString& channelName,
                                         const tCaseInsensitiveWString& secondaryChannelName,
                                         tStatus2& status) override;
  void reclassifyChannelIfLocal(const tCaseInsensitiveWString& channelName, std::uint32_t classification,
                                tStatus2& status) override;
  std::uint32_t translateFromNameToTableIndex(const tCaseInsensitiveWString& name, tTable table,
                                              tStatus2& status) override;
  const tCaseInsensitiveWString& translateFromTableIndexToName(std::uint32_t index, tTable table,
                                                               tStatus2& status) override;

 private:
  tChannelTaskExpertData* _channels = nullptr;
};

/// The channel operations of a task that the caller holds only as a task facade: -89000 at construction
/// when the facade is not a channel task's, and then every operation does nothing. Each operation does
/// nothing (0, or an empty name) when the status holds an error.
class tChannelTaskFacade {
 public:
  tChannelTaskFacade(nQWMEL200::iTaskFacade* facade, tStatus2& status);

  nQWMEL200::iChannelExpert* getChannelExpertPtr(const tCaseInsensitiveWString& channelName,
                                                 tStatus2& status);
  void createLocalSecondaryChannel(const nQWMEL200::tLocalChannelSpecification& specification,
                                   const tCaseInsensitiveWString& secondaryChannelName, tStatus2& status);
  void loadGlobalSecondaryChannel(const tCaseInsensitiveWString& globalChannelName,
                                  const tCaseInsensitiveWString& secondaryChannelName, tStatus2& status);
  std::uint32_t isChannelInTask(const tCaseInsensitiveWString& channelName, tStatus2& status);
  void addSecondaryChannelDependency(const tCaseInsensitiveWString& channelName,
                                     const tCaseInsensitiveWString& secondaryChannelName, tStatus2& status);
  void releaseSecondaryChannelDependency(const tCaseInsensitiveWString& channelName,
                                         const tCaseInsensitiveWString& secondaryChannelName,
                                         tStatus2& status);
  void reclassifyChannelIfLocal(const tCaseInsensitiveWString& channelName, std::uint32_t classification,
                                tStatus2& status);
  std::uint32_t translateFromNameToTableIndex(const tCaseInsensitiveWString& name,
                                              nQWMEL200::iChannelTaskFacade::tTable table, tStatus2& status);
  const tCaseInsensitiveWString& translateFromTableIndexToName(std::uint32_t index,
                                                               nQWMEL200::iChannelTaskFacade::tTable table,
                                                               tStatus2& status);

 private:
  /// The wrapped facade while the status holds no error, else null.
  nQWMEL200::iChannelTaskFacade* _usable(const tStatus2& status) const {
    return status.isFatal() ? nullptr : _facade;
  }

  nQWMEL200::iChannelTaskFacade* _facade = nullptr;
};

}  // namespace nQWMAS100
