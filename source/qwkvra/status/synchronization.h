#pragma once

/// Status codes of a task's devices: the device-expert tree, the synchronisation of root devices, the
/// stream terminals they offer and the attributes their experts hold.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorAttributeNotSupported, -200452, "The attribute is not supported by the device or channel, or does not apply to it.")
QW_STATUS(kErrorTaskHasNoDevice, -200477, "The task has no device to which this request could go.")
QW_STATUS(kErrorTaskHasSeveralDevices, -200558, "The request names no device, but the task has several root devices.")
QW_STATUS(kErrorDeviceAddedAfterStrategyChosen, -200855, "No new device can be added to the task once its synchronisation was chosen.")
QW_STATUS(kErrorStoredChannelMissing, -200488, "No stored channel has that name.")
QW_STATUS(kErrorNoTimingExpert, -200494, "A device of the task has no timing settings.")
QW_STATUS(kErrorNoApplicableSyncStrategy, -201424, "None of the synchronisation strategies that the devices share applies to this task.")
QW_STATUS(kErrorNoCommonSyncStrategy, -201425, "The devices of the task share no synchronisation strategy.")
QW_STATUS(kErrorDeviceListsNoSyncStrategy, -201426, "A device of the task names no synchronisation strategy.")
QW_STATUS(kErrorNoneFound, -229666, "Nothing of the kind asked for was found: the device offers no stream or terminal, or a physical channel name has no device part.")
QW_STATUS(kErrorDevicesDisagreeOnControlGate, -229675, "The devices of the task disagree on how their control operations are gated.")
// clang-format on
