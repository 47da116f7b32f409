#pragma once

/// The observer experts that wrap a client's event action when it registers a task event: done (the run
/// ended or failed), every N samples (acquired into or transferred from the buffer) and signal. The task's
/// observer manager owns an expert once it accepted it; it attaches the expert to the task's facade,
/// activates and reconfigures it at verifications, enables and disables it, and offers it the runtime's
/// software actions on the thread that reads them. The every-N-samples and signal experts place runtime
/// primitives through the facade so that the runtime reports their events; the every-N-samples expert
/// does so through one of two linkers. Experts take no lock: the manager calls them from one thread at a
/// time. Every operation does nothing when the status holds an error.

#include <cstdint>
#include <memory>
#include <string>

#include "qwkpwu/controlOperation.h"
#include "qwkvra/rows.h"
#include "qwmas/events/eventActionAdapters.h"
#include "qwmas/interfaces/eventInterfaces.h"
#include "qwmsrl/events/schedulerActions.h"
#include "qwmsrl/events/tEveryNSamplesEventSupervisor.h"

namespace nQWMAS100 {
class iTask;
}

namespace nQWMSEL200 {
class iStreamExpert;
class iTerminalProviderExpert;
}  // namespace nQWMSEL200

namespace nQWWZTL100 {
class iSchedulerAction;
}

namespace nQWMSAI100 {

inline constexpr const char* kSchedulerActionSupervisorName = "nQWMSRL100::tSchedulerActionSupervisor";

class tEveryNSamplesEventObserverExpert;

/// How an every-N-samples expert places the primitives that generate its events.
class iObserverExpertPrimitiveSettingsStrategy {
 public:
  virtual ~iObserverExpertPrimitiveSettingsStrategy() = default;
  virtual void addPrimitives(tStatus2& status) = 0;
  virtual void removePrimitives(tStatus2& status) = 0;
  virtual void updatePrimitives(tStatus2& status) = 0;
  /// The runtime primitive that posts the events; all ones when the status holds an error.
  virtual std::uint32_t getEventObserverID(tStatus2& status) = 0;
};

/// What the observer experts share: the adapter that carries the client's action (released with the
/// expert), the enabled state and the facade the expert is attached to.
template <class tAdapter>
class tObserverExpertBase : public virtual nQWMAS100::iObserverExpert {
 public:
  tObserverExpertBase(const tObserverExpertBase&) = delete;
  tObserverExpertBase& operator=(const tObserverExpertBase&) = delete;

  void setEnabled(std::uint32_t enabled, tStatus2& status) override {
    if (!status.isFatal()) _enabled = enabled;
  }
  /// The client keeps its action: the adapter forgets it.
  virtual void detachAction() {
    if (_adapter) _adapter->detachAction();
  }
  std::uint32_t takeCallbackFailure() override { return _adapter ? _adapter->takeClientFailure() : 0; }

 protected:
  tObserverExpertBase() = default;
  /// Gives up the expert's reference on the adapter.
  ~tObserverExpertBase() override {
    tStatus2 released;
    if (_adapter) _adapter->release(released);
  }

  tAdapter* _adapter = nullptr;
  std::uint32_t _enabled = 1;
  nQWMEL200::iTaskFacade* _context = nullptr;
};

/// The task's run ended (type 1 or the client-done type) or reported an error (type 2). An error ahead of
/// the end is delivered instead of that end.
class tDoneEventObserverExpert : public tObserverExpertBase<nQWMAS100::tDoneEventActionAdapter> {
  QW_CLASS(tDoneEventObserverExpert, nQWMAS100::iObserverExpert)
 public:
  tDoneEventObserverExpert() = default;
  /// Wraps `action` (null: none) in an adapter.
  tDoneEventObserverExpert(iDoneEventAction* action, tStatus2& status);

  void attach(nQWMEL200::iTaskFacade* facade, tStatus2& status) override;
  void applyEnabledState(tStatus2& status) override;
  void handleSoftwareAction(const nQWHXT110::tSoftwareAction& action,
                            nQWMAS100::iEventActionScheduler& scheduler, tStatus2& status) override;
  void installEventPrimitives(tStatus2& status) override;
  void updateEventPrimitives(tStatus2& status) override;
  void removeEventPrimitives(tStatus2& status) override;
  /// The stored ID, whatever the status holds.
  std::uint32_t getObserverID(tStatus2& status) override;

  virtual bool takesPartInDelivery() const { return true; }
  virtual std::uint32_t isEnabled() const { return _enabled; }

 private:
  std::uint32_t _errorDelivered = 0;
  std::uint32_t _observerID = kNoObserver;
};

/// Places one scheduler-action primitive of its own, where the devices' timing attributes say: the
/// devices count the samples and execute the action.
class tEventGeneratorLinkerDecoupledFromStreamingStrategy final
    : public iObserverExpertPrimitiveSettingsStrategy {
 public:
  explicit tEventGeneratorLinkerDecoupledFromStreamingStrategy(tEveryNSamplesEventObserverExpert& expert)
      : _expert(expert) {}
  void initialize(nQWMEL200::iTaskFacade* context, nQWMAS100::iTask* task, tStatus2& status);
  void addPrimitives(tStatus2& status) override;
  void removePrimitives(tStatus2& status) override;
  void updatePrimitives(tStatus2& status) override;
  std::uint32_t getEventObserverID(tStatus2& status) override;
  const nQWMSRL100::tSchedulerActionPrimitiveSettings2& getSettings() const { return _settings; }

 private:
  /// Reads the linked primitive into the settings (kept as they were when the devices lack it) and the
  /// environment kind.
  nQWHXT100::tEnvironmentID _readPlacement(tStatus2& status);

  tEveryNSamplesEventObserverExpert& _expert;
  nQWMEL200::iTaskFacade* _context = nullptr;
  nQWMAS100::iTask* _task = nullptr;
  nQWMSRL100::tSchedulerActionPrimitiveSettings2 _settings;
  /// Where the primitive was last placed.
  nQWHXT100::tEnvironmentID _placed;
};

/// Places an every-N-samples supervisor beside the task's buffered stream and a scheduler-action
/// primitive that it signals: the stream counts the samples.
class tEventGeneratorLinkerEmbeddedInStreamingStrategy final
    : public iObserverExpertPrimitiveSettingsStrategy {
 public:
  explicit tEventGeneratorLinkerEmbeddedInStreamingStrategy(tEveryNSamplesEventObserverExpert& expert);
  void initialize(nQWMEL200::iTaskFacade* context, tStatus2& status);
  void addPrimitives(tStatus2& status) override;
  void removePrimitives(tStatus2& status) override;
  void updatePrimitives(tStatus2& status) override;
  std::uint32_t getEventObserverID(tStatus2& status) override;
  const nQWMSRL100::tEveryNSamplesEventSupervisorSettings& getSupervisorSettings() const {
    return *_supervisor;
  }

  /// Destroys a heap copy of every-N-samples supervisor settings whole.
  static void destroySettings(nQWMSRL100::tEveryNSamplesEventSupervisorSettings* settings);

 private:
  struct tSettingsDeleter {
    void operator()(nQWMSRL100::tEveryNSamplesEventSupervisorSettings* settings) const {
      destroySettings(settings);
    }
  };
  /// Points the supervisor at the task's buffered stream: -200848 when the task has none.
  void _linkToStream(tStatus2& status);

  tEveryNSamplesEventObserverExpert& _expert;
  nQWMEL200::iTaskFacade* _context = nullptr;
  std::unique_ptr<nQWMSRL100::tEveryNSamplesEventSupervisorSettings, tSettingsDeleter> _supervisor;
  nQWMSRL100::tSchedulerActionPrimitiveSettings2 _settings;
};

/// Every N samples acquired into (0x2314) or transferred from (0x2315) the buffer: the events of its own
/// scheduler-action primitive.
class tEveryNSamplesEventObserverExpert
    : public tObserverExpertBase<nQWMAS100::tEveryNSamplesEventActionAdapter> {
  QW_CLASS(tEveryNSamplesEventObserverExpert, nQWMAS100::iObserverExpert)
 public:
  tEveryNSamplesEventObserverExpert();
  /// Wraps `action` (null: none) in an adapter with `samples`; `attribute` holds N on the devices. The
  /// task and its experts are not owned and must outlive the expert.
  tEveryNSamplesEventObserverExpert(std::uint64_t samples, tAttributeID attribute,
                                    iEveryNSamplesEventAction* action, nQWMAS100::iTask* task,
                                    nQWMSEL200::iTerminalProviderExpert* terminals,
                                    nQWMSEL200::iStreamExpert* stream, tStatus2& status);

  void attach(nQWMEL200::iTaskFacade* facade, tStatus2& status) override;
  /// A disabled expert sets N to 0 on the devices and in itself.
  void applyEnabledState(tStatus2& status) override;
  void handleSoftwareAction(const nQWHXT110::tSoftwareAction& action,
                            nQWMAS100::iEventActionScheduler& scheduler, tStatus2& status) override;
  void installEventPrimitives(tStatus2& status) override;
  /// Takes N from the devices again and moves the primitives to the linker that the devices now want
  /// (-50004 when none can be chosen).
  void updateEventPrimitives(tStatus2& status) override;
  void removeEventPrimitives(tStatus2& status) override;
  std::uint32_t getObserverID(tStatus2& status) override;

  virtual bool takesPartInDelivery() const { return true; }
  virtual std::uint32_t isEnabled() const { return _enabled; }

  std::uint64_t getSampleCount() const { return _samples; }
  nQWMAS100::iTask* getTask() const { return _task; }
  nQWMSEL200::iStreamExpert* getStreamExpert() const { return _stream; }
  nQWMSEL200::iTerminalProviderExpert* getTerminalProvider() const { return _terminals; }
  /// The linker in use: the decoupled or the embedded one, or null before attach.
  const iObserverExpertPrimitiveSettingsStrategy* getCurrentLinker() const { return _current; }
  const tEventGeneratorLinkerDecoupledFromStreamingStrategy& getDecoupledLinker() const { return _decoupled; }
  const tEventGeneratorLinkerEmbeddedInStreamingStrategy& getEmbeddedLinker() const { return _embedded; }

 private:
  /// The decoupled linker when the master devices answer where to place it, else the embedded one.
  iObserverExpertPrimitiveSettingsStrategy* _chooseLinker();

  std::uint64_t _samples = 0;
  tAttributeID _attribute = 0;
  iObserverExpertPrimitiveSettingsStrategy* _current = nullptr;
  tEventGeneratorLinkerDecoupledFromStreamingStrategy _decoupled;
  tEventGeneratorLinkerEmbeddedInStreamingStrategy _embedded;
  nQWMAS100::iTask* _task = nullptr;
  nQWMSEL200::iStreamExpert* _stream = nullptr;
  nQWMSEL200::iTerminalProviderExpert* _terminals = nullptr;
};

/// A hardware signal of the task: the events of its own scheduler-action primitive, or the execution of
/// an action that the caller supplies (then nothing reaches a client through software actions).
class tSignalEventObserverExpert : public tObserverExpertBase<nQWMAS100::tSignalEventActionAdapter> {
  QW_CLASS(tSignalEventObserverExpert, nQWMAS100::iObserverExpert)
 public:
  tSignalEventObserverExpert() = default;
  /// `action` is not owned and must outlive the expert's primitive.
  explicit tSignalEventObserverExpert(nQWWZTL100::iSchedulerAction& action);
  tSignalEventObserverExpert(nQWWZTL100::iSchedulerAction& action, std::uint32_t environment);
  /// A primitive bound to `host`.
  tSignalEventObserverExpert(std::uint32_t environment, const std::string& host);

  void attach(nQWMEL200::iTaskFacade* facade, tStatus2& status) override;
  /// A disabled expert that delivers events takes its observer off the devices.
  void applyEnabledState(tStatus2& status) override;
  void handleSoftwareAction(const nQWHXT110::tSoftwareAction& action,
                            nQWMAS100::iEventActionScheduler& scheduler, tStatus2& status) override;
  void installEventPrimitives(tStatus2& status) override;
  void updateEventPrimitives(tStatus2& status) override;
  void removeEventPrimitives(tStatus2& status) override;
  std::uint32_t getObserverID(tStatus2& status) override;

  /// False when bound to a host, or when a supplied action stands in for a client's.
  virtual bool takesPartInDelivery(tStatus2& status) const;
  virtual std::uint32_t isEnabled(tStatus2& status) const;
  /// Keeps the task; wraps `action` (null: none) in an adapter and reads where the devices want the
  /// primitive (kind 2 when they do not say).
  virtual void initialize(nQWMAS100::iTask* task, iSignalEventAction* action, tStatus2& status);

  std::uint32_t getEnvironmentKind() const { return _environment; }
  const nQWMSRL100::tSchedulerActionPrimitiveSettings2& getSettings() const { return _settings; }

 private:
  nQWWZTL100::iSchedulerAction* _outside = nullptr;
  nQWMAS100::iTask* _task = nullptr;
  nQWMSRL100::tSchedulerActionPrimitiveSettings2 _settings;
  std::uint32_t _environment = 2;
  std::string _host;
  std::uint32_t _hostBound = 0;
};

/// The brokered observer-expert classes, enrolled at start-up.
std::span<const nQWOBK100::tRegistration> eventObserverClasses();

}  // namespace nQWMSAI100
