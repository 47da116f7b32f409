#pragma once

/// Status codes of the storage core: URLs, back ends, sessions and property bags.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorNameInUse, -201028, "Another object of that kind already has this name.")
QW_STATUS(kErrorDiscoveredDeviceRestricted, -201042, "A device that the operating system finds cannot be added or replaced here.")
QW_STATUS(kErrorTaskChannelMissing, -201072, "A channel that the task lists as its own is not stored.")
QW_STATUS(kErrorSimulationDiffersFromRelative, -201230, "The object's simulated setting differs from that of an object that it communicates through, is cabled to or joins.")
QW_STATUS(kErrorSlotTaken, -201033, "Another object of the configuration is stored in the same slot.")
QW_STATUS(kErrorAttributeMissing, -201266, "The stored object does not have the attribute.")
QW_STATUS(kErrorObjectNotDeletable, -223802, "The object may not be deleted.")
QW_STATUS(kErrorStorageFormatUnknown, -229751, "The file format asked for has no form in this kind of store.")
QW_STATUS(kErrorStorageContentsUnreadable, -229753, "The file or text of the store cannot be read.")
// clang-format on
