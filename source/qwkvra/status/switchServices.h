#pragma once

/// Status codes of the switch services: relays, switch channels, topologies and scan lists.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorNotASwitch, -200193, "The device is not a switch of the configuration store.")
QW_STATUS(kErrorSwitchRequestUnsupported, -200069, "The switch service does not answer this request for the device.")
QW_STATUS(kErrorSwitchItemUnknown, -200180, "The switch has no relay or channel of that name.")
QW_STATUS(kErrorSwitchTopologyInvalid, -200181, "The topology is not one that the switch's cards offer.")
QW_STATUS(kErrorSwitchPathUnavailable, -200182, "No relay of the switch joins the two channels.")
QW_STATUS(kErrorScanListInvalid, -200183, "An entry of the scan list is not two switch channels joined by ->.")
// clang-format on
