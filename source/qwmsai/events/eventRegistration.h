#pragma once

/// Registering task events for a client: the client's action object is wrapped in an observer expert,
/// handed to the task's observer manager and announced to the devices through timing attributes; a
/// failed registration leaves no trace and the client keeps its object. On success the object belongs to
/// the library, which deletes it once the registration is gone and no queued callback needs it. The
/// callbacks run on the task's software-action reader thread (options 0) or on its event-callback thread
/// (any other options), so possibly after unregisterEvent returned for a callback already queued unless the
/// caller cancels the notifications first. Run on the caller's thread; every function does nothing when
/// the status holds an error.

#include <cstdint>

#include "qwkvra/eventAttributes.h"
#include "qwmas/events/eventActions.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMAS100 {
class iObserverManager;
class iTaskNotificationsSynchronizer;
}  // namespace nQWMAS100

namespace nQWMSEL200 {
class iStreamExpert;
class iTerminalProviderExpert;
}  // namespace nQWMSEL200

namespace nQWMSAI100 {

class tTask;

/// The task's parts that event registration uses; -89000 when the task has none or one of another class.
nQWMAS100::iObserverManager* getTaskObserverManager(tTask& task, tStatus2& status);
nQWMSEL200::iStreamExpert* getTaskStreamExpert(tTask& task, tStatus2& status);
nQWMSEL200::iTerminalProviderExpert* getTaskTerminalProviderExpert(tTask& task, tStatus2& status);

/// Every `samples` samples acquired into the task's buffer. The event observer ID, all ones on failure:
/// -200880 for 0 samples, -200966 when one is registered already, -200981 when the devices cannot tell.
std::uint32_t registerEveryNSamplesAcqIntoBufferEvent(tTask& task, std::uint32_t samples,
                                                      iEveryNSamplesEventAction* action,
                                                      std::uint32_t options, tStatus2& status);
/// Every `samples` samples transferred from the buffer: -200967 and -200980 in their place.
std::uint32_t registerEveryNSamplesTransferredFromBufferEvent(tTask& task, std::uint32_t samples,
                                                              iEveryNSamplesEventAction* action,
                                                              std::uint32_t options, tStatus2& status);
/// The body of both: `eventType` keys the registration, `attribute` carries N to the devices.
std::uint32_t registerEveryNSamplesEvent(tTask& task, std::uint32_t samples,
                                         iEveryNSamplesEventAction* action, std::uint32_t options,
                                         std::int32_t eventType, tAttributeID attribute,
                                         tStatusCode alreadyRegistered, tStatusCode unsupported,
                                         tStatus2& status);
/// A hardware `signal` of the task: -200949 when one is registered already, -200982 when the devices have
/// no signal events, -200987 when they refuse this signal, and -200948 when the devices carry a signal
/// event already; any other refusal (such as -200960 or -200708) is passed on.
std::uint32_t registerSignalEvent(tTask& task, tSignal signal, iSignalEventAction* action,
                                  std::uint32_t options, tStatus2& status);
/// The end of the task's run, or its failure: -200950 when one is registered already.
std::uint32_t registerDoneStatusEvent(tTask& task, iDoneEventAction* action, std::uint32_t options,
                                      tStatus2& status);

/// Removes the registration of `eventType`; none there is no error. -200986 while the task runs.
void unregisterEvent(tTask& task, std::int32_t eventType, tStatus2& status);
/// Stops the task's event-callback thread from calling clients and hands the caller a synchronizer that
/// drops what is still queued once the caller completes it outside the task lock; null when the task has
/// no such thread.
nQWMAS100::iTaskNotificationsSynchronizer* cancelAsynchronousNotifications(tTask& task, tStatus2& status);

}  // namespace nQWMSAI100
