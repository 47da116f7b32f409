#pragma once

/// Report items of signal routes and of the libraries that routing and switching load.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageTerminal, 2, "Terminal")
QW_USAGE(kUsageSourceTerminal, 5, "Source terminal")
QW_USAGE(kUsageDestinationTerminal, 6, "Destination terminal")
QW_USAGE(kUsageDrivingSourceTerminal, 451, "Source that drives the destination")
QW_USAGE(kUsageTerminalWithDevice, 457, "A terminal begins with \"/\" and its device, as in")
QW_USAGE(kUsageLibraryName, 46, "Library")
QW_USAGE(kUsageSourceDevice, 96, "Source device")
QW_USAGE(kUsageDestinationDevice, 97, "Destination device")
// clang-format on
