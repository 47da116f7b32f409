#pragma once

/// Task events: the observers that the measurement interface registers (done, every N samples, signal),
/// the task's observer manager that dispatches the runtime's software actions to them, and the
/// reference-counted adapters that carry one action to a client callback, on the thread that reads the
/// software actions (options 0) or on the task's event-callback thread (any other options). Every
/// operation takes the status last and does nothing when it holds an error, unless noted.

#include <cstdint>

#include "qwkvra/eventAttributes.h"
#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWHXT110 {
class tSoftwareAction;
}

namespace nQWMEL200 {
class iTaskFacade;
}

namespace nQWMAS100 {

using nQWSDX100::tStatus2;

/// Event types under which the measurement interface registers observers.
enum tTaskEventType : std::int32_t {
  kTaskEventSignal = kTaskEventTypeSignal,
  kTaskEventDone = kTaskEventTypeDone,
  kTaskEventEveryNSamplesAcquired = kTaskEventTypeEveryNSamplesAcquired,
  kTaskEventEveryNSamplesTransferred = kTaskEventTypeEveryNSamplesTransferred,
};

/// Carries one software action to a client. Reference counted (thread-safe); the count starts at 1, held
/// by the observer that made the adapter; the last release deletes the client action and the adapter.
/// What a client's call throws stays in the adapter, on the thread that ran it: the run and the other
/// callbacks go on, and the failure waits for the task to report it.
class iEventActionAdapter {
 public:
  virtual void run(const nQWHXT110::tSoftwareAction& action, tStatus2& status) = 0;
  virtual void addReference(tStatus2& status) = 0;
  virtual void release(tStatus2& status) = 0;
  /// Forgets the client without deleting it; later runs do nothing.
  virtual void detachAction() = 0;

 protected:
  virtual ~iEventActionAdapter() = default;

 public:
  /// 1 when a call of the client threw since the last time this was asked, and forgets it; else 0.
  /// Thread-safe.
  virtual std::uint32_t takeClientFailure() = 0;
};

/// Runs an adapter for an action, now or on the event-callback thread.
class iEventActionScheduler {
 public:
  virtual ~iEventActionScheduler() = default;
  virtual void scheduleEventAction(const nQWHXT110::tSoftwareAction& action, iEventActionAdapter* adapter,
                                   tStatus2& status) = 0;
};

/// One observer of the measurement interface, owned by the observer manager once added.
class iObserverExpert : public virtual nQWOBK100::tObject {
  QW_CLASS(iObserverExpert, nQWOBK100::tObject)
 public:
  /// The observer keeps the facade and takes its id from it.
  virtual void attach(nQWMEL200::iTaskFacade* facade, tStatus2& status) = 0;
  virtual void applyEnabledState(tStatus2& status) = 0;
  virtual void setEnabled(std::uint32_t enabled, tStatus2& status) = 0;
  /// Schedules the observer's adapter when the action concerns it.
  virtual void handleSoftwareAction(const nQWHXT110::tSoftwareAction& action,
                                    iEventActionScheduler& scheduler, tStatus2& status) = 0;
  /// At the first verification after adding, at every later one, and before removal.
  virtual void installEventPrimitives(tStatus2& status) = 0;
  virtual void updateEventPrimitives(tStatus2& status) = 0;
  virtual void removeEventPrimitives(tStatus2& status) = 0;
  virtual std::uint32_t getObserverID(tStatus2& status) = 0;
  /// 1 when the client's callback threw since the last time this was asked, and forgets it; else 0.
  /// Safe while the observer's callbacks run on another thread.
  virtual std::uint32_t takeCallbackFailure() { return 0; }
};

/// Handed out by a cancellation that the caller completes later, once it no longer holds the task:
/// completing drops the callbacks still queued (one that is running finishes) and gives up the
/// synchronizer's hold on the event-callback thread.
class iTaskNotificationsSynchronizer {
 public:
  virtual void completeCancellation(tStatus2& status) = 0;

 protected:
  virtual ~iTaskNotificationsSynchronizer() = default;
};

class iObserverManager : public virtual nQWOBK100::tObject {
  QW_CLASS(iObserverManager, nQWOBK100::tObject)
 public:
  /// Takes ownership of the observer; returns its id.
  virtual std::uint32_t addObserver(iObserverExpert* observer, tStatus2& status) = 0;
  virtual void removeObserver(std::uint32_t observerID, tStatus2& status) = 0;
  /// Hands one action to every active observer; called by the software-action reader.
  virtual void dispatchSoftwareAction(const nQWHXT110::tSoftwareAction& action) = 0;
  /// -200960 while the task runs; all registrations of a task use one options word (-200978 at
  /// verification).
  virtual std::uint32_t registerEvent(iObserverExpert* observer, std::int32_t eventType,
                                      std::uint32_t options, tStatus2& status) = 0;
  virtual void unregisterEvent(std::int32_t eventType, tStatus2& status) = 0;
  virtual std::uint32_t hasEventObservers(tStatus2& status) = 0;
  virtual void rearmObservers(tStatus2& status) = 0;
  /// Flag 1: the caller waits on the answer (null when there is nothing to wait for); flag 0 (abort):
  /// drops the queued callbacks.
  virtual iTaskNotificationsSynchronizer* cancelAsynchronousNotifications(std::uint32_t wait,
                                                                          tStatus2& status) = 0;
  virtual std::uint32_t isEventRegistered(std::int32_t eventType, tStatus2& status) = 0;
};

}  // namespace nQWMAS100
