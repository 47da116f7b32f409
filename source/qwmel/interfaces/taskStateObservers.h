#pragma once

/// The task-state events of a task and the registrar through which its parts observe them. Declared
/// here, below the task layer, because the stream experts observe their task too. The registrar is the
/// task's; observers are called on the thread of the task step.

#include <cstdint>

#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMAS100 {

using nQWSDX100::tStatus2;

/// Task-state events, as the state-observer registrar hands them to its observers.
enum tTaskStateEvent : std::uint32_t {
  kEventNeedsVerification = 0,
  kEventVerified = 1,
  kEventChangesApplied = 2,
  kEventReserved = 3,
  kEventCommitted = 4,
  kEventStarted = 5,
  kEventStopped = 6,
  kEventUncommitted = 7,
  kEventUnreserved = 8,
  kEventRuntimeAborted = 9,
  kLastTaskStateEvent = kEventRuntimeAborted,
};

class iTaskStateObserver {
 public:
  virtual ~iTaskStateObserver() = default;
  /// `status` is the observer's own copy; what it leaves there reaches the step's caller.
  virtual void taskStateChanged(tTaskStateEvent event, tStatus2& status) = 0;
};

class iTaskStateObserverRegistrar : public virtual nQWOBK100::tObject {
  QW_CLASS(iTaskStateObserverRegistrar, nQWOBK100::tObject)
 public:
  /// -50150 for an event above 9. The same observer registered twice is called twice.
  virtual void registerObserver(std::uint32_t event, iTaskStateObserver* observer, tStatus2& status) = 0;
  /// Removes the first entry equal to the observer; an unknown one is ignored.
  virtual void unregisterObserver(std::uint32_t event, iTaskStateObserver* observer, tStatus2& status) = 0;
};

}  // namespace nQWMAS100
