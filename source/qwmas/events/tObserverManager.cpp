/*
 * Owns a task's observers and takes each through its states: added, active once verifyObservers
 * has installed its event primitives, and pending removal until a later verifyObservers takes them
 * out. Software actions are dispatched to the active observers, which can hand event actions back
 * through scheduleEventAction; these run at once or, when a callback handler exists, on its
 * thread. A second table maps event types to observers in the same list, so both must change
 * together.
 */
#include "qwmas/events/tObserverManager.h"

#include <new>

#include "qwkpwu/softwareActions.h"
#include "qwkvra/eventAttributes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/events/tAsynchronousEventCallbackHandler.h"
#include "qwmel/interfaces/iTaskFacade.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tObserverManager);

namespace {

using nQWKVRF100::raise;

// An observer whose class is enrolled is destroyed through that class; plain delete serves when it
// reports no class or one that is not enrolled.
void deleteObserver(iObserverExpert* observer) {
  if (!observer) return;
  nQWOBK100::tLongStatus code = 0;
  nQWOBK100::tClass type = observer->getClass(code);
  if (!type.isEmpty() && type.record()->isEnrolled())
    type.deleteInstance(observer, code);
  else
    delete observer;
}

}  // namespace

tObserverManager::~tObserverManager() {
  for (tObserverRecord& record : _observers) deleteObserver(record.observer);
  _observers.clear();
  // Queued entries hold their own adapter references and so outlast the observers deleted above.
  // The handler is not deleted here: its thread works through the queue and then deletes it.
  if (_handler) _handler->releaseReference();
  _handler = nullptr;
}

std::uint32_t tObserverManager::addObserver(iObserverExpert* observer, tStatus2& status) {
  if (status.isFatal() || !observer) return kNoObserver;
  observer->attach(_facade, status);
  if (!status.isFatal()) {
    try {
      // The zeros mark a plain observer: it does not count as an event registration, and its
      // options are left out of the comparison in verifyObservers. If attaching or growing the
      // list fails, no record is made and the observer stays with the caller.
      _observers.push_back({observer, kAdded, 0, 0});
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
    }
  }
  return observer->getObserverID(status);
}

void tObserverManager::_erase(std::size_t index) {
  iObserverExpert* observer = _observers[index].observer;
  _observers.erase(_observers.begin() + static_cast<std::ptrdiff_t>(index));
  // Type entries go before the observer is deleted, so the map never keeps a dangling pointer.
  std::erase_if(_eventTypes, [&](const auto& entry) { return entry.second == observer; });
  deleteObserver(observer);
}

void tObserverManager::_remove(std::size_t index, tStatus2& status) {
  tObserverRecord& record = _observers[index];
  record.observer->setEnabled(0, status);
  // An active observer has been through installation, so its record stays, disabled and marked,
  // until verifyObservers removes the primitives. One that was only added has none installed and
  // is erased at once.
  if (record.state == kActive) {
    record.state = kRemovalPending;
    return;
  }
  record.observer->applyEnabledState(status);
  _erase(index);
}

void tObserverManager::removeObserver(std::uint32_t observerID, tStatus2& status) {
  if (status.isFatal()) return;
  for (std::size_t index = 0; index < _observers.size(); ++index) {
    tObserverRecord& record = _observers[index];
    // The loop must end here, because _remove may erase the record and shift the ones behind it.
    if (record.observer && record.observer->getObserverID(status) == observerID)
      return _remove(index, status);
  }
}

void tObserverManager::dispatchSoftwareAction(const nQWHXT110::tSoftwareAction& action) {
  tStatus2 local;
  for (tObserverRecord& record : _observers) {
    if (record.state != kActive || !record.observer) continue;
    record.observer->handleSoftwareAction(action, *this, local);
    // Cleared for each observer, so one observer's failure does not keep the next from getting the
    // action. These failures are not reported to the caller.
    local.clear();
  }
}

void tObserverManager::scheduleEventAction(const nQWHXT110::tSoftwareAction& action,
                                           iEventActionAdapter* adapter, tStatus2& status) {
  if (status.isFatal() || !adapter) return;
  // With a handler, the status tells only whether queueing worked; without one, the adapter runs
  // on the calling thread before this returns.
  if (_handler) return _handler->enqueue(action, adapter, status);
  adapter->run(action, status);
}

std::uint32_t tObserverManager::registerEvent(iObserverExpert* observer, std::int32_t eventType,
                                              std::uint32_t options, tStatus2& status) {
  if (status.isFatal()) return kNoObserver;
  if (_facade && _facade->isRuntimeStarted(status)) raise(status, kErrorEventRegistrationWhileRunning);
  // An event type takes one observer at a time. A refusal does not return here: the fatal status
  // skips the block below, and the identifier is still answered.
  if (_eventTypes.contains(eventType)) raise(status, kErrorEventAlreadyRegistered);
  if (!status.isFatal() && observer) {
    observer->attach(_facade, status);
    if (!status.isFatal()) {
      try {
        _observers.push_back({observer, kAdded, 1, options});
      } catch (const std::bad_alloc&) {
        raise(status, kErrorOutOfMemory);
      }
    }
    if (!status.isFatal()) {
      try {
        _eventTypes.emplace(eventType, observer);
      } catch (const std::bad_alloc&) {
        // No type would lead an unregistration to this record: the refused observer goes back to its
        // caller, as after every other refusal.
        _observers.pop_back();
        raise(status, kErrorOutOfMemory);
      }
    }
  }
  // A fresh status lets the identifier be read even after the registration was refused.
  tStatus2 query;
  return observer ? observer->getObserverID(query) : kNoObserver;
}

void tObserverManager::unregisterEvent(std::int32_t eventType, tStatus2& status) {
  if (status.isFatal()) return;
  if (_facade && _facade->isRuntimeStarted(status))
    return raise(status, kErrorEventUnregistrationWhileRunning);
  auto found = _eventTypes.find(eventType);
  if (found == _eventTypes.end()) return removeObserver(kNoObserver, status);
  // The registered observer itself goes, whatever identifier it answers now: an every-N-samples observer
  // that changed its linker answers another one than at its registration.
  const iObserverExpert* observer = found->second;
  // The type is free again at once, even if its observer must wait for removal. Until the next
  // verifyObservers, the list may then hold the old record, pending, beside a newly added one for
  // the same type.
  _eventTypes.erase(found);
  for (std::size_t index = 0; index < _observers.size(); ++index)
    if (_observers[index].observer == observer) return _remove(index, status);
}

std::uint32_t tObserverManager::hasEventObservers(tStatus2& status) {
  if (status.isFatal()) return 0;
  for (const tObserverRecord& record : _observers)
    if (record.eventRegistration) return 1;
  return 0;
}

// Enables the observers again after silenceObservers, except those pending removal, which must
// stay quiet until verifyObservers erases them.
void tObserverManager::rearmObservers(tStatus2& status) {
  if (status.isFatal()) return;
  for (tObserverRecord& record : _observers) {
    record.observer->setEnabled(record.state == kRemovalPending ? 0 : 1, status);
    record.observer->applyEnabledState(status);
  }
}

// Only sets the flag and leaves out applyEnabledState, which rearmObservers calls after setting
// it.
void tObserverManager::silenceObservers() {
  tStatus2 disabling;
  for (tObserverRecord& record : _observers) record.observer->setEnabled(0, disabling);
}

iTaskNotificationsSynchronizer* tObserverManager::cancelAsynchronousNotifications(std::uint32_t wait,
                                                                                  tStatus2& status) {
  if (status.isFatal() || !_handler) return nullptr;
  return _handler->cancelNotifications(wait, status);
}

std::uint32_t tObserverManager::isEventRegistered(std::int32_t eventType, tStatus2& status) {
  if (status.isFatal()) return 0;
  return _eventTypes.contains(eventType) ? 1 : 0;
}

// Answers whether event callbacks run directly on the dispatching thread: some registration has
// options 0 and no handler exists. The record's state is not looked at.
std::uint32_t tObserverManager::hasActiveObservers(tStatus2& status) {
  if (status.isFatal() || _handler) return 0;
  for (const tObserverRecord& record : _observers)
    if (record.eventRegistration && record.options == 0) return 1;
  return 0;
}

void tObserverManager::verifyObservers(tStatus2& status) {
  if (status.isFatal()) return;
  // Removals come first, so an outgoing registration cannot clash with its replacement: with
  // options 0 pending removal and options 1 just added, only the 1 is left to compare. After an
  // erase the index stays, since the next record has moved into its place.
  for (std::size_t index = 0; index < _observers.size();) {
    if (_observers[index].state != kRemovalPending) {
      ++index;
      continue;
    }
    _observers[index].observer->removeEventPrimitives(status);
    _erase(index);
  }
  const tObserverRecord* first = nullptr;
  for (const tObserverRecord& record : _observers) {
    if (!record.eventRegistration) continue;
    if (!first) first = &record;
    // All registrations must share one options value, because one handler serves the whole task.
    // Raised before the loop below, so no new observer is installed on a mismatch.
    if (record.options != first->options) return raise(status, kErrorEventOptionsDiffer);
  }
  for (tObserverRecord& record : _observers) {
    if (record.state == kAdded) {
      record.observer->installEventPrimitives(status);
      // Set even if the installation failed, so a later removal still goes through
      // removeEventPrimitives.
      record.state = kActive;
    } else if (record.state == kActive) {
      record.observer->updateEventPrimitives(status);
    }
  }
}

void tObserverManager::createCallbackHandlerIfNeeded(tStatus2& status) {
  if (status.isFatal() || _handler) return;
  for (const tObserverRecord& record : _observers) {
    if (record.options == 0 || record.state == kRemovalPending) continue;
    // One non-zero option is enough, and the handler is then kept until the manager is destroyed.
    // On failure the pointer stays null.
    _handler = tAsynchronousEventCallbackHandler::createInstance(status);
    return;
  }
}

void tObserverManager::prepareForStop(tStatus2& status) {
  if (_handler) _handler->prepareForStop(status);
}

void tObserverManager::reportCallbackFailures(tStatus2& status) {
  if (status.isFatal()) return;
  std::uint32_t failed = 0;
  // Goes on after the first failure, so every observer is asked and several failures become one
  // error.
  for (const tObserverRecord& record : _observers)
    if (record.observer && record.observer->takeCallbackFailure()) failed = 1;
  if (failed) raise(status, kErrorEventCallbackFailed);
  // If a callback failure was raised, the dropped count is not taken and stays in the handler for
  // a later call.
  if (status.isFatal() || !_handler) return;
  if (const std::uint64_t dropped = _handler->takeDroppedCount())
    raise(status, kErrorEventCallbacksFellBehind, {{kUsageNumber, dropped}});
}

void tObserverManager::restartCallbackHandler() {
  if (_handler) _handler->restart();
}

}  // namespace nQWMAS100
