#pragma once

/// Status codes of the task model: its life cycle, its runtime controller, its reads and writes that
/// start the task implicitly, its events and their threads.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorTaskRunning, -200479, "The operation cannot be performed while the task is running.")
QW_STATUS(kErrorTimeoutInvalid, -200453, "The time-out is not valid: give a non-negative number of seconds, or -1 to wait without limit.")
QW_STATUS(kErrorWaitUntilDoneTimedOut, -200560, "The wait for the task to finish ended before the task was done.")
QW_STATUS(kErrorTaskNotRunningForSoftwareEvent, -200475, "A software event can be sent only while the task is running.")
QW_STATUS(kErrorSoftwareEventUnknown, -229668, "The software event is unknown or not enabled.")
QW_STATUS(kErrorEventStreamFailed, -200992, "The stream of the task's events failed, and the task was aborted.")
QW_STATUS(kErrorCallbacksQueued, -229673, "Event callbacks were queued for the task; cancel its notifications and try again.")
QW_STATUS(kErrorEventOptionsDiffer, -200978, "All event registrations of a task must use the same options.")
QW_STATUS(kErrorEventRegistrationWhileRunning, -200960, "Events cannot be registered or unregistered while the task is running.")
QW_STATUS(kErrorWriteOnDemandWithoutAutoStart, -200846, "An on-demand output task must be started before it is written to when auto-start is off.")
QW_STATUS(kErrorEventObserversNeedStart, -200985, "A task with registered events must be started before it is read or written.")
QW_STATUS(kErrorBufferSizedByWriteAgain, -200547, "The output buffer was already sized by the first write of this run.")
QW_STATUS(kErrorEventCallbackFailed, -229676, "An event callback of the task threw an exception; the library caught it, and the run went on without what that call was to do.")
QW_STATUS(kErrorEventCallbacksFellBehind, -229677, "The task's event callbacks fell behind its events, and some of its events were not called back; make the callbacks quicker, or their events rarer.")
QW_STATUS(kErrorEventAlreadyRegistered, -229674, "An event of this type is already registered for the task.")
QW_STATUS(kErrorEventUnregistrationWhileRunning, -200986, "Events cannot be unregistered while the task is running.")
QW_STATUS(kErrorSoftwareActionStreamFailed, -88711, "The stream of the runtime's software actions failed.")
QW_STATUS(kErrorAutoStartWithEventObservers, -200984, "Auto-start cannot be on for a read of a task with registered events; start the task first.")
QW_STATUS(kErrorReadOnDemandWithoutAutoStart, -200832, "An on-demand task must be started before it is read when auto-start is off.")
QW_STATUS(kErrorReadSinglePointWithoutAutoStart, -200833, "A single-point task must be started before it is read when auto-start is off.")
QW_STATUS(kErrorReadUnbufferedWithoutAutoStart, -200834, "A task without an input buffer must be started before it is read when auto-start is off.")
QW_STATUS(kErrorReadNotStartedWithoutAutoStart, -200473, "The task must be committed or started before it is read when auto-start is off.")
QW_STATUS(kErrorWriteUnbufferedWithoutAutoStart, -200802, "A task without an output buffer must be started before it is written to when auto-start is off.")
QW_STATUS(kErrorWriteSinglePointWithoutAutoStart, -200803, "A single-point task must be started before it is written to when auto-start is off.")
QW_STATUS(kWarningSavedSettingSkipped, 200024, "A saved setting was not restored: this version does not know it, or the task no longer has it.")
QW_STATUS(kErrorTaskHasNoChannels, -200478, "The task has no channels; add channels before it is verified or run.")
QW_STATUS(kErrorChannelNameInTask, -200489, "A channel of that name is already in the task.")
QW_STATUS(kErrorStoredTaskNotFound, -200485, "No task of that name is stored.")
QW_STATUS(kWarningStoredChannelNotFound, 200488, "A stored channel named by the task does not exist, and it was left out.")
QW_STATUS(kErrorStoredTaskNameInUse, -200484, "A task of that name is already stored.")
QW_STATUS(kErrorStoredChannelNameInUse, -200483, "A channel of that name is already stored.")
QW_STATUS(kErrorTaskHasNoUserChannels, -200352, "The task has no channel that was added to it directly.")
QW_STATUS(kErrorMixedSimulatedDevices, -201206, "Simulated and real devices cannot be used in the same task.")
QW_STATUS(kErrorDeviceNotPresent, -201003, "The device is not present in the system.")
QW_STATUS(kErrorRemoteDeviceClient, -88716, "The device on the remote system cannot be reached.")
QW_STATUS(kErrorAttributeHeldPerMember, -229651, "The attribute is held once per physical channel of the channel; ask for it by physical channel.")
QW_STATUS(kErrorPhysicalChannelNotOfChannel, -200641, "The physical channel named is not one of the channel's, or the channel holds the attribute for none of its physical channels.")
QW_STATUS(kErrorPhysicalChannelReservedByAnotherTask, -229640, "The physical channel is reserved by another task of this process; stop or clear that task first.")
// clang-format on
