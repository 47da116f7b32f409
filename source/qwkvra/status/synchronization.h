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
QW_STATUS(kErrorTerminalNotFound, -89129, "No device of the configuration has a terminal of that name.")
QW_STATUS(kErrorTriggerSourceWithoutDevice, -200853, "A trigger source of a task with several devices must name its device, as in /Dev1/PFI0.")
QW_STATUS(kErrorTimingSettingForOneDevice, -201207, "This timing setting applies to every device of the task and cannot be set for one device.")
QW_STATUS(kErrorPXIDeviceWithoutChassis, -200862, "A PXI device of the task has no chassis recorded in the configuration.")
QW_STATUS(kErrorDeviceSettingRefusedWithSeveralDevices, -201444, "A device of the task holds a setting that a task with several devices cannot use.")
QW_STATUS(kErrorHandshakingWithSeveralDevices, -201019, "A task with several devices cannot use this handshaking setting.")
QW_STATUS(kErrorChannelsDisagreeOnSetting, -201117, "The channels of a task with several devices must agree on this setting.")
QW_STATUS(kErrorClockDeviceNotTimebaseMaster, -201018, "The device that gives the sample clock must also be the one with the best timebase.")
QW_STATUS(kErrorDevicesCannotBeSynchronised, -200713, "The devices of the task cannot be synchronised with each other.")
QW_STATUS(kErrorTriggerSourceNotInTask, -200265, "The trigger source is not a channel of a device of the task.")
QW_STATUS(kErrorTriggerMastersDiffer, -201349, "The start and reference triggers must come from the same device.")
QW_STATUS(kErrorTriggerMasterMadeFollower, -201350, "The device that exports the triggers is set to follow, but no start trigger is configured.")
QW_STATUS(kErrorSyncPulseAndTimebaseDevicesDiffer, -200854, "The sync pulse and the timebase that the task was given come from different devices.")
QW_STATUS(kErrorNoTimingSlotDevice, -200852, "No device of the task sits in the timing slot of its chassis, which must give the timebase.")
QW_STATUS(kErrorTimebaseMasterTooSlow, -201114, "The device in the timing slot has a slower timebase than another device of the task.")
// clang-format on
