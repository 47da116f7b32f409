/*
 * Registers and unregisters a task's events by building an observer expert, handing it to the
 * task's observer manager and writing the matching timing attributes to the devices. A
 * registration that fails at a later step is taken back as a whole: the client keeps its action,
 * the expert is destroyed or unregistered, and kNoObserver is returned. General errors from the
 * manager and the devices are replaced by codes that name the event concerned. The signal
 * registration is the most involved, because it verifies the task first and refuses to replace an
 * observer that the devices already carry.
 */
#include "qwmsai/events/eventRegistration.h"

#include <new>

#include "qwkvra/eventAttributes.h"
#include "qwkvra/status/events.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages/measurementTasks.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/eventInterfaces.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/events/eventObserverExperts.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsel/experts/iStreamExpert.h"
#include "qwmsel/experts/providers.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWMAS100::iObserverManager;

/// The task's part; -89000 when it has none or one of another class.
template <class tInterface>
tInterface* askTask(tTask& task, tStatus2& status) {
  return queryTaskInterface<tInterface>(task, status, kErrorWrongClass);
}

/// A new expert, or null with -50352.
template <class tExpert, class... tArguments>
tExpert* makeExpert(tStatus2& status, tArguments&&... arguments) {
  if (status.isFatal()) return nullptr;
  // A constructor given the same status can fail and still leave a usable pointer, for instance
  // when its adapter cannot be allocated. Callers must check the status too, and still have to
  // dispose of the expert.
  auto* expert = new (std::nothrow) tExpert(std::forward<tArguments>(arguments)...);
  if (!expert) raise(status, kErrorOutOfMemory);
  return expert;
}

/// After a failed registration: the client keeps its action, and the expert goes, through the manager
/// when it holds it.
template <class tExpert>
void undoRegistration(tExpert* expert, bool registered, iObserverManager* manager, std::int32_t eventType) {
  if (!expert) return;
  // Has to happen while the expert is still alive, since its destructor gives up the adapter that
  // holds the action.
  expert->detachAction();
  if (registered) {
    // Errors of the removal are dropped, so the caller sees why the registration failed and not
    // how the clean-up went.
    tStatus2 removed;
    manager->unregisterEvent(eventType, removed);
    return;
  }
  // The manager never accepted this expert, so it still belongs to the registering function.
  delete expert;
}

/// The manager's refusal of a second registration, in the words of this event.
void nameDuplicate(tStatus2& status, tStatusCode duplicate) {
  if (status.code != kErrorEventAlreadyRegistered) return;
  // The general code is cleared first so that the event's own code takes its place. Other errors
  // pass through unchanged.
  status.clear();
  raise(status, duplicate);
}

}  // namespace

iObserverManager* getTaskObserverManager(tTask& task, tStatus2& status) {
  return askTask<iObserverManager>(task, status);
}

nQWMSEL200::iStreamExpert* getTaskStreamExpert(tTask& task, tStatus2& status) {
  return askTask<nQWMSEL200::iStreamExpert>(task, status);
}

nQWMSEL200::iTerminalProviderExpert* getTaskTerminalProviderExpert(tTask& task, tStatus2& status) {
  return askTask<nQWMSEL200::iTerminalProviderExpert>(task, status);
}

std::uint32_t registerEveryNSamplesEvent(tTask& task, std::uint32_t samples,
                                         iEveryNSamplesEventAction* action, std::uint32_t options,
                                         std::int32_t eventType, tAttributeID attribute,
                                         tStatusCode alreadyRegistered, tStatusCode unsupported,
                                         tStatus2& status) {
  tTaskUse use(&task, status);
  if (!use) return kNoObserver;
  if (status.isFatal()) return kNoObserver;
  const tNamesTaskOfRefusal namesTask{task, status};
  // Refused before anything is created, because 0 is the value that a disabled expert writes to
  // the devices to stop the events.
  if (samples == 0) {
    raise(status, kErrorEventSampleIntervalZero);
    return kNoObserver;
  }
  iObserverManager* manager = getTaskObserverManager(task, status);
  nQWMSEL200::iStreamExpert* stream = getTaskStreamExpert(task, status);
  nQWMSEL200::iTerminalProviderExpert* terminals = getTaskTerminalProviderExpert(task, status);
  tEveryNSamplesEventObserverExpert* expert = nullptr;
  // Without a stream expert nothing is built, and the failed lookup is already in the status.
  if (stream)
    expert = makeExpert<tEveryNSamplesEventObserverExpert>(status, samples, attribute, action, &task,
                                                           terminals, stream, status);
  std::uint32_t id = kNoObserver;
  bool registered = false;
  if (manager && expert) {
    id = manager->registerEvent(expert, eventType, options, status);
    // From a successful call on, the manager owns the expert, and undoRegistration must go through
    // it instead of deleting.
    registered = !status.isFatal();
  }
  nameDuplicate(status, alreadyRegistered);
  // The devices can still refuse the interval after the manager has accepted the expert. With 1000
  // samples and an attribute they lack, the expert is unregistered again, the status gets the code
  // passed as `unsupported`, and the caller receives kNoObserver.
  setTimingAttributeU64(task, attribute, samples, status);
  if (!status.isFatal()) return id;
  undoRegistration(expert, registered, manager, eventType);
  if (status.code == kErrorAttributeNotSupported) {
    status.clear();
    raise(status, unsupported);
  }
  return kNoObserver;
}

std::uint32_t registerEveryNSamplesAcqIntoBufferEvent(tTask& task, std::uint32_t samples,
                                                      iEveryNSamplesEventAction* action,
                                                      std::uint32_t options, tStatus2& status) {
  // The event type and the attribute must belong to the same direction: the manager files the
  // expert under the type, and the expert later reads its count back from the attribute.
  return registerEveryNSamplesEvent(task, samples, action, options,
                                    nQWMAS100::kTaskEventEveryNSamplesAcquired,
                                    kAttrEveryNSamplesAcquiredInterval, kErrorAcquiredSamplesEventRegistered,
                                    kErrorAcquiredSamplesEventUnsupported, status);
}

std::uint32_t registerEveryNSamplesTransferredFromBufferEvent(tTask& task, std::uint32_t samples,
                                                              iEveryNSamplesEventAction* action,
                                                              std::uint32_t options, tStatus2& status) {
  return registerEveryNSamplesEvent(
      task, samples, action, options, nQWMAS100::kTaskEventEveryNSamplesTransferred,
      kAttrEveryNSamplesTransferredInterval, kErrorTransferredSamplesEventRegistered,
      kErrorTransferredSamplesEventUnsupported, status);
}

std::uint32_t registerDoneStatusEvent(tTask& task, iDoneEventAction* action, std::uint32_t options,
                                      tStatus2& status) {
  tTaskUse use(&task, status);
  if (!use) return kNoObserver;
  if (status.isFatal()) return kNoObserver;
  const tNamesTaskOfRefusal namesTask{task, status};
  iObserverManager* manager = getTaskObserverManager(task, status);
  auto* expert = makeExpert<tDoneEventObserverExpert>(status, action, status);
  std::uint32_t id = kNoObserver;
  bool registered = false;
  if (manager && expert) {
    id = manager->registerEvent(expert, nQWMAS100::kTaskEventDone, options, status);
    registered = !status.isFatal();
  }
  nameDuplicate(status, kErrorDoneEventRegistered);
  // No timing attribute is written for this event, so the task is marked as not verified
  // explicitly; the manager activates its experts at a verification.
  if (!status.isFatal()) setAttributeStateNotVerified(task, status);
  if (!status.isFatal()) return id;
  undoRegistration(expert, registered, manager, nQWMAS100::kTaskEventDone);
  return kNoObserver;
}

// Each step works on a copy of the status before it, so that the outcome can be told by the step that
// failed.
std::uint32_t registerSignalEvent(tTask& task, tSignal signal, iSignalEventAction* action,
                                  std::uint32_t options, tStatus2& status) {
  tTaskUse use(&task, status);
  if (!use) return kNoObserver;
  if (status.isFatal()) return kNoObserver;
  const tNamesTaskOfRefusal namesTask{task, status};
  iObserverManager* manager = getTaskObserverManager(task, status);
  auto* expert = makeExpert<tSignalEventObserverExpert>(status);
  // A failure in here lands in the status, and the copies made below carry it through every later
  // step.
  if (expert) expert->initialize(&task, action, status);

  // A task without an attribute-state facade fails here (-89000), and the outcome below reports it.
  tStatus2 verified(status);
  verifyAttributes(task, verified);

  tStatus2 devices(verified);
  // This stays at kNoObserver when the devices have no signal event. It must be read before this
  // registration writes its own ID to the same attribute.
  std::uint32_t previous = kNoObserver;
  getMasterTimingAttributeU32(task, {}, kAttrSignalEventObserver, previous, devices);

  // Kept apart from the device status so that a duplicate can be recognised by the manager's own
  // code.
  tStatus2 registration(devices);
  std::uint32_t id = kNoObserver;
  if (manager && expert)
    id = manager->registerEvent(expert, nQWMAS100::kTaskEventSignal, options, registration);
  const bool registered = manager && expert && !registration.isFatal();
  if (registration.code == kErrorEventAlreadyRegistered) raise(status, kErrorSignalEventRegistered);
  if (registered && previous != kNoObserver) {
    // The devices carry a signal event already: this one is refused and leaves no trace. Its removal
    // clears the devices' observer, which is put back.
    undoRegistration(expert, registered, manager, nQWMAS100::kTaskEventSignal);
    // A failure to put the old observer back is not reported; the caller is told of the refusal
    // itself.
    tStatus2 restored;
    setTimingAttribute(task, kAttrSignalEventObserver, previous, restored);
    raise(status, kErrorSignalEventOnDevices);
    return kNoObserver;
  }
  // Brings the manager's result back into the chain, so that one test after the attribute writes
  // covers every step.
  merge(devices, registration);

  setTimingAttributeI32(task, kAttrSignalEventSignal, signal, devices);
  // This ID is what a later registration finds as `previous` and is refused for.
  setTimingAttributeU32(task, kAttrSignalEventObserver, id, devices);
  if (!devices.isFatal()) return id;

  undoRegistration(expert, registered, manager, nQWMAS100::kTaskEventSignal);
  // The order of these tests matters. The device status began as a copy of the verification's, so
  // a value out of range found while verifying would be blamed on the signal if that case were
  // tested before the verification.
  if (devices.code == kErrorAttributeNotSupported)
    raise(status, kErrorSignalEventUnsupported);
  else if (verified.isFatal())
    merge(status, verified);
  else if (devices.code == kErrorValueOutOfRange)
    raise(status, kErrorSignalEventSignalRefused,
          {{kUsageSignal, nQWKVRF100::tEnumProperty{kAttrSignalEventSignal, signal}}});
  else
    // Any other refusal (a running task, masters that disagree) reaches the caller as it is.
    merge(status, devices);
  return kNoObserver;
}

void unregisterEvent(tTask& task, std::int32_t eventType, tStatus2& status) {
  tTaskUse use(&task, status);
  if (!use) return;
  if (status.isFatal()) return;
  const tNamesTaskOfRefusal namesTask{task, status};
  iObserverManager* manager = getTaskObserverManager(task, status);
  if (!manager) return;
  manager->unregisterEvent(eventType, status);
  // A task without an attribute-state facade can still lose its event. The lookup's failure stays
  // in this local status, and only the marking is skipped.
  tStatus2 asked;
  if (askTask<nQWMAS100::iAttributeStateFacade>(task, asked)) setAttributeStateNotVerified(task, status);
}

nQWMAS100::iTaskNotificationsSynchronizer* cancelAsynchronousNotifications(tTask& task, tStatus2& status) {
  tTaskUse use(&task, status);
  if (!use) return nullptr;
  if (status.isFatal()) return nullptr;
  iObserverManager* manager = getTaskObserverManager(task, status);
  // Null comes back when the task cannot be used, the status already held an error or there is no
  // manager, so callers must check before using the synchronizer.
  return manager ? manager->cancelAsynchronousNotifications(1, status) : nullptr;
}

}  // namespace nQWMSAI100
