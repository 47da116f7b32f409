#pragma once

/// What every task's expert data holds: its verification state, the device-expert tree, the five
/// control-operation sequences, the synchronisation coordinator, broker and strategy facade, the task's
/// storage session and remote target, its calibration steps and its name. The channel-task and
/// device-task expert data derive from it; the task embeds one and its runtime controller reaches the
/// devices' resource controllers through it. Used by the task's one caller thread.

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "qwmas/experts/tControlOperationSequence.h"
#include "qwmas/experts/tDeviceExpertTree.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmas/sync/tRootDeviceExpertCoordinator.h"
#include "qwmas/sync/tSyncStrategyBroker.h"
#include "qwmas/sync/tSyncStrategyTaskFacade.h"
#include "qwmel/interfaces/capabilities.h"

namespace nQWMEL200 {
class iTaskFacade;
}

namespace nQWMS100 {
class iStorageSession;
class tURL;
}  // namespace nQWMS100

namespace nQWTVC100 {
class tTVCConfiguration;
}

namespace nQWMAS100 {

class tObserverManager;
class tTaskStateObserverRegistrarImplementation;

/// The storage that a task's session stands for: its secondary storage when it has one, else its primary
/// storage; null for a session that is not the storage core's.
const nQWMS100::tURL* getTaskStorageURL(nQWMS100::iStorageSession* session);

class tTaskExpertData : public virtual iAttributeStateFacade,
                        public virtual iDeviceExpertInitializer,
                        public virtual iRemoteTargetAccessor,
                        public virtual iTaskNameAccessor,
                        public virtual nQWMEL200::iResourceSettingsAndReservationManager {
  QW_CLASS(tTaskExpertData, iAttributeStateFacade, iDeviceExpertInitializer, iRemoteTargetAccessor,
           iTaskNameAccessor, nQWMEL200::iResourceSettingsAndReservationManager)
 public:
  /// Takes the caller's reference on the session and clears the caller's pointer as it does, so that a
  /// construction cut short tells who holds it. `clear` gives it back, exactly once; an expert data that
  /// goes without `clear` gives it back as it goes.
  tTaskExpertData(nQWMS100::iStorageSession*& session, tStatus2& status);
  /// Without a session, for the object broker's factories.
  explicit tTaskExpertData(tStatus2& status);
  ~tTaskExpertData() override;

  /// Device-level interfaces go to the root device, multi-device ones to the strategy.
  virtual nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status);
  virtual void addCalibrationStep(iCalibrationStep* step, tStatus2& status);
  virtual void removeCalibrationStep(iCalibrationStep* step, tStatus2& status);
  virtual void verify(tStatus2& status) = 0;

  void setNotVerified(tStatus2& status) override;
  void verifyIfNeeded(tStatus2& status) override;
  void initializeDeviceExpert(const nQWOBK100::tGUID& capabilities, nQWMEL200::iDeviceExpert* expert,
                              tStatus2& status) override;
  std::uint32_t isRemote() override { return _remote; }
  void getRemoteHost(std::u16string& host, tStatus2& status) override;
  void setName(const tCaseInsensitiveWString& name, tStatus2& status) override;
  void getName(tCaseInsensitiveWString& name, tStatus2& status) override;
  /// The runtime controller's resource notifications, forwarded to the devices' resource controllers.
  void applySettings(tStatus2& status) override;
  void reserve(tStatus2& status) override;
  void unreserve(tStatus2& status) override;
  void abort(tStatus2& status) override;
  void fallBack(tStatus2& status) override;

  /// Binds the task: not verified afterwards (event 0).
  void initialize(nQWMEL200::iTaskFacade* facade, tObserverManager* observers,
                  tTaskStateObserverRegistrarImplementation* registrar, tStatus2& status);
  void buildControlOperations(tStatus2& status);
  void addRemoteDevice(const nQWOBK100::tGUID& capabilities, tStatus2& status);
  /// The one phantom-device (simulation) state that all the devices share.
  void checkPhantomDeviceState(const tGUIDVector& devices, std::uint32_t& known, std::uint32_t& state,
                               tStatus2& status);
  void initializeRemoteDevices(tStatus2& status);
  nQWTVC100::tTVCConfiguration* getHardwareConfiguration(tStatus2& status);
  /// A verified task of several devices whose devices were renamed since is not verified any more: its
  /// synchronisation named the devices in the settings that it gave them.
  void forgetVerificationOfRenamedDevices(tStatus2& status);
  /// Before a verified task reserves or commits, and before it starts with devices that take no part in
  /// its start (those refuse a start themselves, but no device refuses a reservation or a commit): reads the
  /// root devices' names from the configuration, one read each, unless the configuration tells that nothing
  /// changed since they were last found as verified. A device that was renamed makes the task not verified,
  /// so that the commit verifies it under the new name. Gives the index of a root device that left the
  /// configuration, for refuseOnDeviceGone(), else kNoDeviceGone.
  enum class tDeviceCheck { kReservation, kStart };
  std::size_t checkConfiguredDevices(tDeviceCheck check, tStatus2& status);
  /// -200220 naming the root device at `gone` by the name it had at the verification, and the task;
  /// nothing for kNoDeviceGone.
  void refuseOnDeviceGone(std::size_t gone, tStatus2& status);
  static constexpr std::size_t kNoDeviceGone = static_cast<std::size_t>(-1);
  /// Destroys the experts and forgets the strategy's choices.
  void reset(tStatus2& status);
  void removeDevices(const tDeviceExpertKey& root, tStatus2& status);
  /// Releases the experts and the session.
  void clear(tStatus2& status);

  tVerificationState getVerificationState() const { return _verificationState; }
  void setVerificationState(tVerificationState state) { _verificationState = state; }
  std::uint32_t getContinuous() const { return _continuous; }
  std::uint32_t isAssistantTask() const { return _assistantTask; }
  void setAssistantTask(std::uint32_t assistant) { _assistantTask = assistant; }
  std::uint32_t areCalibrationStepsDone() const { return _calibrationStepsDone; }
  void setCalibrationStepsDone(std::uint32_t done) { _calibrationStepsDone = done; }
  const std::list<iCalibrationStep*>& getCalibrationSteps() const { return _calibrationSteps; }

  tControlOperationSequence& getCommitSequence() { return _commit; }
  tControlOperationSequence& getStartSequence() { return _start; }
  tControlOperationSequence& getStopSequence() { return _stop; }
  tControlOperationSequence& getCurrentUncommitSequence() { return *_currentUncommit; }
  tControlOperationSequence& getPendingUncommitSequence() { return *_pendingUncommit; }
  /// The verification step gives the next verification the other uncommit sequence; reserve and commit
  /// make the pending one current.
  void switchPendingUncommitSequence();
  void makePendingUncommitSequenceCurrent() { _currentUncommit = _pendingUncommit; }

  tDeviceExpertTree& getDeviceExpertTree() { return _tree; }
  tRootDeviceExpertCoordinator& getCoordinator() { return _coordinator; }
  nQWMEL200::iTaskFacade* getTaskFacade() const { return _facade; }
  nQWMS100::iStorageSession* getStorageSession() const { return _session; }
  /// Puts another session in place of the task's, also for the strategies' task facade; the caller
  /// releases the previous one.
  void replaceStorageSession(nQWMS100::iStorageSession* session) {
    _session = session;
    _strategyFacade.setStorageSession(session);
  }
  std::uint32_t isPhantomStateKnown() const { return _phantomStateKnown; }
  std::uint32_t getPhantomState() const { return _phantomState; }
  void recordPhantomState(std::uint32_t state) {
    _phantomStateKnown = 1;
    _phantomState = state;
  }
  void setContinuous(std::uint32_t continuous) { _continuous = continuous; }
  tTaskStateObserverRegistrarImplementation* getRegistrar() const { return _registrar; }
  tObserverManager* getObserverManager() const { return _observers; }
  tSyncStrategyTaskFacade& getStrategyTaskFacade() { return _strategyFacade; }
  tSyncStrategyBroker& getStrategyBroker() { return _broker; }
  void setStreamSides(nQWOBK100::tObject* reader, nQWOBK100::tObject* writer) {
    _readerSide = reader;
    _writerSide = writer;
  }

 protected:
  /// For the broker's factories, which construct without a caller: what construction reports is dropped.
  static tStatus2& discardedStatus();
  /// Not verified, and event 0 to the registrar.
  void _markNotVerified(tStatus2& status);
  /// Forgets what the strategy and the sequences derived from the devices; the tree stays.
  void _resetDerivedState(tStatus2& status);
  /// The frame of every verification, around what a kind of task adds between the two halves (the state
  /// is being verified by then). The first half re-arms the observers and verifies the devices: the
  /// tree's first pass, the root devices through the synchronisation strategy, the tree's second pass.
  /// The second half builds the control operations and verifies the observers; the state becomes
  /// verified, or not verified after an error, and the registrar is told (event 1). Each step does
  /// nothing once the status holds an error.
  void _verifyDevices(tStatus2& status);
  void _completeVerification(tStatus2& status);
  /// The names of the root devices, in root order, as the configuration has them now.
  std::vector<tCaseInsensitiveWString> _rootDeviceNames(tStatus2& status);
  enum class tDeviceChange { kNone, kRenamed, kGone };
  /// The root devices against their names at the last clean verification: the first that left the
  /// configuration (its index in `gone`), else whether one was renamed. A device that had no name then (a
  /// device of no store) cannot have left; a configuration that cannot be read changes nothing.
  tDeviceChange _compareWithVerifiedDevices(std::size_t& gone);
  /// The configuration's change stamp; none when it cannot tell one.
  std::optional<std::uint64_t> _readChangeStamp();

 protected:
  tVerificationState _verificationState = kBeforeInitialization;
  /// The names of the root devices at the task's last clean verification, in root order.
  std::vector<tCaseInsensitiveWString> _verifiedDeviceNames;
  /// The configuration's change stamp when those names were read or last found unchanged, if it told one.
  std::optional<std::uint64_t> _verifiedDevicesStamp;
  std::uint32_t _calibrationStepsDone = 0;
  std::list<iCalibrationStep*> _calibrationSteps;
  nQWOBK100::tObject* _readerSide = nullptr;
  nQWOBK100::tObject* _writerSide = nullptr;
  tControlOperationSequence _commit;
  tControlOperationSequence _start;
  tControlOperationSequence _stop;
  tControlOperationSequence _uncommitA;
  tControlOperationSequence _uncommitB;
  tControlOperationSequence* _currentUncommit = &_uncommitA;
  tControlOperationSequence* _pendingUncommit = &_uncommitA;
  tDeviceExpertTree _tree;
  nQWMEL200::iTaskFacade* _facade = nullptr;
  nQWMS100::iStorageSession* _session = nullptr;
  std::uint32_t _remote = 0;
  std::u16string _remoteHost;
  std::string _remoteHostNarrow;
  tObserverManager* _observers = nullptr;
  std::uint32_t _remoteDevicesInitialized = 0;
  tGUIDVector _remoteDevices;
  std::uint32_t _assistantTask = 0;
  std::uint32_t _phantomStateKnown = 0;
  std::uint32_t _phantomState = 0;
  std::uint32_t _continuous = 0;
  tRootDeviceExpertCoordinator _coordinator;
  tSyncStrategyTaskFacade _strategyFacade;
  tSyncStrategyBroker _broker;
  tCaseInsensitiveWString _name;
  tTaskStateObserverRegistrarImplementation* _registrar = nullptr;
};

}  // namespace nQWMAS100
