#pragma once

/// Driving a task through its states, asking whether it is done and waiting for it, reading its states,
/// and destroying it. Every function takes the status last and does nothing when it already holds an
/// error, unless told otherwise. MAPIControl130, MAPIIsTaskDone and MAPIDestroyTask take the task lock
/// and so exclude one another on one task; the others take none and rely on the caller not to use the
/// task from two threads at once (MAPIAbort and the waits may run beside a locked call).

#include <cstdint>

#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWSDX100::tStatus2;

class iTaskRegistrar;
class tTask;

/// The task steps that MAPIControl runs; -200538 for any other action.
enum tControlAction : std::uint32_t {
  kControlStart = 0,
  kControlStop = 1,
  kControlVerify = 2,
  kControlCommit = 3,
  kControlReserve = 4,
  kControlUnreserve = 5,
};

/// Runs the step of the action; -200088 for a null task.
void MAPIControl(tTask* task, std::uint32_t action, tStatus2& status);
/// The same under the task lock. `hadActiveObserver` tells whether an event registration was still
/// waiting for its event. A step refused because event callbacks are still queued is run once more after
/// they have been settled outside the lock.
void MAPIControl130(tTask* task, std::uint32_t action, std::uint32_t& hadActiveObserver, tStatus2& status);
void MAPIAbort(tTask* task, tStatus2& status);
/// A negative `value` gives done at once, whatever the status holds.
void MAPIIsTaskDone(tTask* task, std::int32_t value, std::uint32_t& done, tStatus2& status);
/// Waits at most `timeout` seconds (-1 without limit) for the task to be done.
void MAPIWaitUntilDone(tTask* task, double timeout, tStatus2& status);
void MAPIWaitForValidTimestamp(tTask* task, nQWKVRA100::tTimestampEvent event, double timeout,
                               tSSTimeAbsolute& timestamp, tStatus2& status);
/// Stops the task's event callbacks, removes the task from the registry (its name is free at once), aborts
/// the run while another call uses it (so a wait without limit ends) until none does, drops its timing
/// sources and deletes it; a read or write of another thread ends with the abort before the task goes. Also
/// runs with an error in the status: a pooled handle is then only marked dead, and a later call with a clean
/// status finishes the destruction. A null or unknown handle is no error.
void MAPIDestroyTask(tTask* task, iTaskRegistrar* registrar, tStatus2& status);
/// The state from the task's state accessor; without one the state stays as it was. -200604 for a null
/// pointer.
void MAPIGetTaskState(tTask* task, nQWMAS100::tTaskState* state, tStatus2& status);
void MAPIGetRuntimeState(tTask* task, nQWMAS100::tRuntimeState* state, tStatus2& status);
void MAPIGetAttributeState(tTask* task, nQWMAS100::tAttributeState* state, tStatus2& status);

}  // namespace nQWMSAI100
