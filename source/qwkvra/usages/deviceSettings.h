#pragma once

/// The usages of the report items that device settings outside a task attach.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageVanishedPhysicalChannel, 108, "Physical channel")
QW_USAGE(kUsageLineEntryIndex, 224, "Entry")
// clang-format on
