#pragma once

/// Status codes of the session readers and writers and of their caches.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorDiscoveredDeviceSimulation, -201150, "A device that the operating system finds cannot be switched to simulation here.")
// clang-format on
