#pragma once

/// The usages of the report items that the storage core attaches.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageNameLookedUp, 53, "Name looked up")
QW_USAGE(kUsageNameChecked, 287, "Name")
QW_USAGE(kUsageSlotNumber, 288, "Slot")
QW_USAGE(kUsageUnsignedNumber, 292, "Number")
QW_USAGE(kUsageObjectName, 409, "Object")
QW_USAGE(kUsageNumberList, 413, "Numbers")
QW_USAGE(kUsageStorageURL, 453, "Storage")
QW_USAGE(kUsageLockAskedFor, 454, "Lock asked for")
QW_USAGE(kUsageLockHeld, 455, "Lock held by this thread")
// clang-format on
