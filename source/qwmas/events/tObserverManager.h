#pragma once

/// The task's event observers in insertion (and delivery) order, the event types registered by the
/// measurement interface, and the task's event-callback handler (made lazily, when a registration has
/// non-zero options). Owns the observers. Registration runs on the task's caller thread; dispatch runs on
/// the thread that reads the software actions. No lock is held while a callback runs.

#include <cstdint>
#include <map>
#include <vector>

#include "qwmas/interfaces/eventInterfaces.h"

namespace nQWMAS100 {

class tAsynchronousEventCallbackHandler;

class tObserverManager : private iEventActionScheduler, public virtual iObserverManager {
  QW_CLASS(tObserverManager, iObserverManager)
 public:
  tObserverManager() = default;
  /// Deletes the observers and gives up the handler.
  ~tObserverManager() override;

  void setTaskFacade(nQWMEL200::iTaskFacade* facade) { _facade = facade; }

  std::uint32_t addObserver(iObserverExpert* observer, tStatus2& status) override;
  void removeObserver(std::uint32_t observerID, tStatus2& status) override;
  void dispatchSoftwareAction(const nQWHXT110::tSoftwareAction& action) override;
  std::uint32_t registerEvent(iObserverExpert* observer, std::int32_t eventType, std::uint32_t options,
                              tStatus2& status) override;
  void unregisterEvent(std::int32_t eventType, tStatus2& status) override;
  std::uint32_t hasEventObservers(tStatus2& status) override;
  void rearmObservers(tStatus2& status) override;
  iTaskNotificationsSynchronizer* cancelAsynchronousNotifications(std::uint32_t wait,
                                                                  tStatus2& status) override;
  std::uint32_t isEventRegistered(std::int32_t eventType, tStatus2& status) override;

  std::uint32_t hasActiveObservers(tStatus2& status);
  /// At verification: installs, updates or removes the observers' event primitives; -200978 for mixed
  /// options.
  void verifyObservers(tStatus2& status);
  void createCallbackHandlerIfNeeded(tStatus2& status);
  /// Disables every observer, so that no software action reaches a client until the next rearm. Only on
  /// the thread that dispatches, as a task cleared from its own callback does.
  void silenceObservers();
  /// Before a stop, uncommit or unreserve: the handler cancels the run's further callbacks (-229673 when
  /// callbacks were queued since the run began or the last cancellation).
  void prepareForStop(tStatus2& status);
  /// At the start of a run: the handler delivers callbacks again.
  void restartCallbackHandler();
  /// -229676 when a client's callback threw since the last report; else -229677 naming how many events
  /// were not called back because the callbacks fell behind. Reports each once. Nothing when the status
  /// holds an error: the report waits for the next.
  void reportCallbackFailures(tStatus2& status);
  tAsynchronousEventCallbackHandler* getCallbackHandler() const { return _handler; }

 private:
  enum tObserverState : std::uint32_t { kAdded = 1, kActive = 2, kRemovalPending = 3 };
  struct tObserverRecord {
    iObserverExpert* observer = nullptr;
    tObserverState state = kAdded;
    std::uint32_t eventRegistration = 0;
    std::uint32_t options = 0;
  };

  /// Disables the record's observer; an active one stays until the next verification, any other goes.
  void _remove(std::size_t index, tStatus2& status);
  void _erase(std::size_t index);
  void scheduleEventAction(const nQWHXT110::tSoftwareAction& action, iEventActionAdapter* adapter,
                           tStatus2& status) override;

  std::vector<tObserverRecord> _observers;
  nQWMEL200::iTaskFacade* _facade = nullptr;
  /// The observer that each event type of the measurement interface registered; not owned here.
  std::map<std::int32_t, const iObserverExpert*> _eventTypes;
  tAsynchronousEventCallbackHandler* _handler = nullptr;
};

}  // namespace nQWMAS100
