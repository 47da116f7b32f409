#pragma once

/// Report items of switches and trigger-bus cables.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageSwitchTopology, 74, "Topology")
QW_USAGE(kUsageCableName, 303, "Cable")
// clang-format on
