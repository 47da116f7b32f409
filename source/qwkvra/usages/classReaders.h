#pragma once

/// The usages of the report items that the class readers attach to their findings.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageOwningChannel, 133, "Channel the scale belongs to")
QW_USAGE(kUsageMissingLoadedChannel, 148, "Missing channel")
QW_USAGE(kUsageMissingTask, 178, "Missing task")
QW_USAGE(kUsageMissingPhysicalChannel, 319, "Missing physical channel")
QW_USAGE(kUsageMissingListedChannel, 416, "Missing channel of the list")
QW_USAGE(kUsageClassText, 435, "Class")
// clang-format on
