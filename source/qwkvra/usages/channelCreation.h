#pragma once

/// The usages of report items that channel creation and physical-channel validation attach.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageFirstChannelOfTask, 69, "Channel in the task")
QW_USAGE(kUsageNameWithNumber, 80, "Name")
QW_USAGE(kUsageChannelKind, 173, "Type of channel")
QW_USAGE(kUsageLargestNumber, 217, "Largest number allowed")
QW_USAGE(kUsageReferenceDevice, 410, "Device of the first channel")
// clang-format on
