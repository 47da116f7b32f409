#pragma once

/// Status codes of the measurement API's attribute access, timing, triggering, exported signals and
/// buffers, and of the hand-written and project attributes.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorSeveralDevicesForOneAttribute, -200625, "The request names more than one device, or the device named has several objects of this attribute; name exactly one.")
QW_STATUS(kErrorNoSingleDeviceAttribute, -200624, "No device was named and the task does not have exactly one object of this attribute; name the device.")
QW_STATUS(kErrorNoSingleChannelAttribute, -200642, "No channel was named and the task does not have exactly one object of this attribute; name the channel.")
QW_STATUS(kErrorSeveralChannelsForOneAttribute, -200643, "The request names more than one channel, or the channel named has several objects of this attribute; name exactly one.")
QW_STATUS(kErrorNamedChannelsDisagree, -200657, "The channels named have different values for this attribute; ask for one channel at a time.")
QW_STATUS(kErrorTaskChannelsDisagree, -200658, "The channels of the task have different values for this attribute; ask for one channel at a time.")
QW_STATUS(kErrorChannelPartsDisagree, -200659, "The parts of the channel named have different values for this attribute.")
QW_STATUS(kErrorMasterDevicesDisagree, -200708, "The devices of the task have different values for this attribute; ask for one device at a time.")
QW_STATUS(kErrorSoftwareTriggerUnknown, -200372, "The software trigger is not one that a task can be sent.")
QW_STATUS(kErrorSoftwareTriggerNotSupported, -200373, "The device does not support this software trigger.")
QW_STATUS(kErrorSignalNotExportable, -200374, "The signal is not one that a task can export.")
QW_STATUS(kErrorSignalExportNotSupported, -200375, "The devices of the task cannot export this signal.")
QW_STATUS(kErrorTaskNotSingleChannel, -200093, "No channel was named and the task does not have exactly one channel; name the channel.")
QW_STATUS(kErrorSeveralChannelsNamed, -200097, "The request names more than one channel; name exactly one.")
QW_STATUS(kErrorPhysicalChannelsNotCommitted, -200971, "The physical channels of a channel can be changed only while the task is committed.")
QW_STATUS(kErrorProjectChannelNotFound, -200087, "The project holds no channel of that name.")
QW_STATUS(kErrorProjectChannelWithoutDataType, -224512, "The measurement of the project channel has no data type that a project can store.")
QW_STATUS(kErrorChannelHasNoDataSheet, -200709, "The physical channel has no sensor data sheet (TEDS).")
// clang-format on
