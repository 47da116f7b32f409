#pragma once

/// The usages of the report items that the class readers attach to their findings.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageOwningChannel, 133, "Channel the scale belongs to")
QW_USAGE(kUsageMissingLoadedChannel, 148, "Missing channel")
/// A task by its name: one that is not stored, one already stored under that name, or one refused.
QW_USAGE(kUsageMissingTask, 178, "Task")
QW_USAGE(kUsageMissingPhysicalChannel, 319, "Missing physical channel")
QW_USAGE(kUsageMissingListedChannel, 416, "Missing channel of the list")
QW_USAGE(kUsageClassText, 435, "Class")
// clang-format on
