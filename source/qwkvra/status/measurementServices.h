#pragma once

/// Status codes of the measurement interface's watchdog timer tasks, of the name queries that
/// user-interface controls poll, and of the checks whether the task assistant can edit a task.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorWatchdogExpertMissing, -200662, "The device has no watchdog timer.")
QW_STATUS(kErrorTaskWithoutWatchdog, -200635, "The task is not a watchdog timer task.")
QW_STATUS(kErrorQueryKindUnknown, -224500, "The query kind is not one of those that the name queries offer.")
QW_STATUS(kErrorQueryEntryIndexInvalid, -224501, "The entry index lies outside the query list.")
QW_STATUS(kErrorQueryFieldIndexInvalid, -224502, "The field index does not name a field of the requested type.")
QW_STATUS(kErrorDeviceTerminalsUnavailable, -89130, "The terminals of the device cannot be listed.")
QW_STATUS(kErrorAssistantUnsupportedTask, -200883, "The task assistant cannot edit this task or one of its channels.")
QW_STATUS(kErrorAssistantUnsupportedChannel, -200884, "The task assistant cannot edit these channels.")
QW_STATUS(kErrorAssistantSeveralLines, -200921, "The task assistant cannot edit a digital channel that spans more than one physical channel.")
QW_STATUS(kErrorAssistantDigitalSetting, -200922, "The task assistant cannot edit a digital channel whose settings cannot be read.")
QW_STATUS(kErrorAssistantPolynomialBridge, -200977, "The task assistant cannot edit an analog input channel with this bridge scaling.")
// clang-format on
