#pragma once

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageAccessoryName, 293, "Accessory")
QW_USAGE(kUsageConnector, 294, "Connector")
QW_USAGE(kUsageTEDSInterfaceName, 302, "TEDS interface")
QW_USAGE(kUsageVirtualTedsFile, 456, "Virtual TEDS file")
// clang-format on
