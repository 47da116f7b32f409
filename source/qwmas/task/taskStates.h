#pragma once

/// The five task states and the transitions between them, with the implicit steps they take (a commit
/// of a verified task reserves first; a stop undoes the steps the caller did not ask for). Each state is
/// one stateless object made at start-up; a step returns the task's new state. Also the registrar of the
/// task-state observers. Used by the task's one caller thread.

#include <cstdint>
#include <list>

#include "qwmas/interfaces/taskInterfaces.h"

namespace nQWMAS100 {

class tTaskExpertData;
class tTaskRuntimeData;

/// What every state step works on.
struct tTransitionContext {
  iCalibrationStepExecutor* calibration = nullptr;
  tTaskExpertData* expertData = nullptr;
  tTaskRuntimeData* runtime = nullptr;
};

class tTaskStateImplementation {
 public:
  virtual ~tTaskStateImplementation() = default;
  /// The base steps keep the state.
  virtual tTaskStateImplementation* verify(tTransitionContext&, tStatus2&) { return this; }
  virtual tTaskStateImplementation* reserve(tTransitionContext&, tStatus2&) { return this; }
  virtual tTaskStateImplementation* commit(tTransitionContext&, tStatus2&) { return this; }
  virtual tTaskStateImplementation* start(tTransitionContext&, tStatus2&) { return this; }
  virtual tTaskStateImplementation* stop(tTransitionContext&, tStatus2&) { return this; }
  virtual tTaskStateImplementation* uncommit(tTransitionContext&, tStatus2&) { return this; }
  virtual tTaskStateImplementation* unreserve(tTransitionContext&, tStatus2&) { return this; }
  virtual void abort(tTransitionContext&, tStatus2&) {}
  virtual tTaskStateID getStateID() const = 0;
  /// Re-applies an attribute change to a reserved or committed task without a new verification.
  virtual tTaskStateImplementation* reapplyAttributeChanges(tTransitionContext&, tStatus2&) { return this; }
};

/// The state object of each ID, valid between start-up and shut-down.
tTaskStateImplementation* getTaskState(tTaskStateID id);
void startUpTaskStates();
void shutDownTaskStates();

class tTaskStateObserverRegistrarImplementation : public virtual iTaskStateObserverRegistrar {
  QW_CLASS(tTaskStateObserverRegistrarImplementation, iTaskStateObserverRegistrar)
 public:
  void registerObserver(std::uint32_t event, iTaskStateObserver* observer, tStatus2& status) override;
  void unregisterObserver(std::uint32_t event, iTaskStateObserver* observer, tStatus2& status) override;
  /// Calls the event's observers in registration order, each with its own copy of `status`; merges what
  /// they leave into `status` and returns the merged code.
  std::int32_t notify(tTaskStateEvent event, tStatus2& status);

 private:
  std::list<iTaskStateObserver*> _observers[kLastTaskStateEvent + 1];
};

}  // namespace nQWMAS100
