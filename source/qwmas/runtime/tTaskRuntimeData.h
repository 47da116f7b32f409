#pragma once

/// The task's runtime controller: it owns the task's stream runtime and its change list, applies pending
/// primitive changes, reserves, runs the commit, start, stop and uncommit sequences, and turns a failed
/// step into an abort (the task returns to verified) or a fall back (to reserved). Abort and fall back
/// may come from another thread: they take the controller's one lock, and the marks they leave are atomic
/// and read by the task's next `poll`. Everything else runs on the task's caller thread.

#include <atomic>
#include <cstdint>
#include <vector>

#include "qwkpwu/runtime.h"
#include "qwmas/events/tSoftwareActionReader.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwms/session/tURL.h"
#include "qwosku/sync.h"

namespace nQWMEL200 {
class iResourceSettingsAndReservationManager;
}

namespace nQWMAS100 {

class iObserverManager;
class tTaskStateObserverRegistrarImplementation;

/// How a failed commit, start, stop or uncommit ended.
enum tStepOutcome : std::uint32_t { kStepSucceeded = 0, kStepAborted = 1, kStepFellBack = 2 };

class tTaskRuntimeData : public virtual iRuntimeController {
  QW_CLASS(tTaskRuntimeData, iRuntimeController)
 public:
  /// Creates the runtime of the URL's host (the local one for a local URL).
  tTaskRuntimeData(const nQWMS100::tURL& storage, iObserverManager* observers,
                   tTaskStateObserverRegistrarImplementation* registrar, tStatus2& status);
  /// The runtime of the local host, with no observers; what the broker makes by name.
  tTaskRuntimeData();
  ~tTaskRuntimeData() override;
  tTaskRuntimeData(const tTaskRuntimeData&) = delete;
  tTaskRuntimeData& operator=(const tTaskRuntimeData&) = delete;

  void setResourceManager(nQWMEL200::iResourceSettingsAndReservationManager* manager) {
    _resources = manager;
  }

  void addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                            const std::string& supervisorClassName,
                            const nQWHXT100::tEnvironmentID& environment, tStatus2& status);
  void removePrimitiveSettings(std::uint32_t primitiveID, const nQWHXT100::tEnvironmentID& environment,
                               tStatus2& status);
  void changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings& settings,
                               const nQWHXT100::tEnvironmentID& environment,
                               std::uint32_t requiresModifiedLinks, tStatus2& status);
  std::uint32_t allocatePrimitiveID(tStatus2& status);
  void releasePrimitiveID(std::uint32_t primitiveID, tStatus2& status);

  void applyPendingChanges(tStatus2& status);
  void reserve(tStatus2& status);
  void commit(iControlOperation& sequence, tStepOutcome& outcome, tStatus2& status);
  void start(iControlOperation& sequence, tStepOutcome& outcome, tStatus2& status);
  void stop(iControlOperation& sequence, tStepOutcome& outcome, tStatus2& status);
  void uncommit(iControlOperation& sequence, tStepOutcome& outcome, tStatus2& status);
  void unreserve(tStatus2& status);
  /// Thread-safe.
  void abort(tStatus2& status);
  void fallBack(tStatus2& status);
  /// 1 when the runtime was aborted or fell back since the last poll; `outcome` says which.
  std::uint32_t poll(tStepOutcome& outcome, tStatus2& status);

  void control(const void* request, nQWHXT100::iControlParameterBlock* parameters, std::uint32_t reserved,
               tStatus2& status) override;

  nQWHXT110::iRuntime* getRuntime() const { return _runtime; }
  tSoftwareActionReader& getSoftwareActionReader() { return _reader; }
  tRuntimeState getRuntimeState() const { return _state.load(); }
  std::uint32_t isStarted() const { return _started.load(); }
  void markChangesPending() { _changesApplied = 0; }
  std::uint32_t areChangesApplied() const { return _changesApplied; }
  iObserverManager* getObserverManager() const { return _observers; }
  nQWHXT100::iRuntimeSpecificationChangeList* getChangeList() const { return _changes; }
  void setContinuous(std::uint32_t continuous) { _continuous = continuous; }
  /// The status of the last run; stop, uncommit and unreserve hand it to their caller.
  tStatus2 takeDeferredStatus();

  /// A read or write of the runtime's streams under way, for as long as it lives: unreserving, which
  /// takes the streams' buffers away, waits until no transfer is under way. A read or write that another
  /// thread's stop meets has been ended by the stop (the run's buffers close at the last sample that the
  /// device made or took) by the time the unreserve comes.
  class tTransferUnderWay {
   public:
    explicit tTransferUnderWay(tTaskRuntimeData* runtime);
    ~tTransferUnderWay();
    tTransferUnderWay(const tTransferUnderWay&) = delete;
    tTransferUnderWay& operator=(const tTransferUnderWay&) = delete;

   private:
    tTaskRuntimeData* _runtime;
  };

 private:
  /// Creates the runtime and change list of the storage's host and the lock.
  void _open(const nQWMS100::tURL& storage, tStatus2& status);
  /// After a failed commit, start, stop or uncommit: abort for an aborted runtime, else fall back.
  void _recover(tStepOutcome& outcome, tStatus2& status);
  /// Returns once no read or write is under way.
  void _waitForTransfers();

  nQWHXT100::iRuntimeSpecificationChangeList* _changes = nullptr;
  nQWHXT110::iRuntime* _runtime = nullptr;
  tSoftwareActionReader _reader;
  iObserverManager* _observers = nullptr;
  std::uint32_t _changesApplied = 0;
  std::atomic<tRuntimeState> _state{kRuntimeNone};
  std::uint32_t _resourcesReserved = 0;
  std::atomic<std::uint32_t> _aborting{0};
  std::atomic<std::uint32_t> _aborted{0};
  /// Counted without a lock, since every read and write counts itself; the last to leave wakes a waiting
  /// unreserve.
  std::atomic<std::uint32_t> _transfersUnderWay{0};
  nQWOSK100::iSyncObject* _lock = nullptr;
  std::atomic<std::uint32_t> _started{0};
  std::atomic<std::uint32_t> _fellBack{0};
  std::uint32_t _continuous = 0;
  tStatus2 _deferred;
  tTaskStateObserverRegistrarImplementation* _registrar = nullptr;
  nQWMEL200::iResourceSettingsAndReservationManager* _resources = nullptr;
  std::vector<std::uint32_t> _kernelStreamIDs;
};

}  // namespace nQWMAS100
