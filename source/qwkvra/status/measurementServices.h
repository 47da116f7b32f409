#pragma once

/// Status codes of the measurement interface's watchdog timer tasks and of the name queries that
/// user-interface controls poll.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorWatchdogExpertMissing, -200662, "The device has no watchdog timer.")
QW_STATUS(kErrorTaskWithoutWatchdog, -200635, "The task is not a watchdog timer task.")
QW_STATUS(kErrorQueryKindUnknown, -224500, "The query kind is not one of those that the name queries offer.")
QW_STATUS(kErrorQueryEntryIndexInvalid, -224501, "The entry index lies outside the query list.")
QW_STATUS(kErrorQueryFieldIndexInvalid, -224502, "The field index does not name a field of the requested type.")
QW_STATUS(kErrorDeviceTerminalsUnavailable, -89130, "The terminals of the device cannot be listed.")
// clang-format on
