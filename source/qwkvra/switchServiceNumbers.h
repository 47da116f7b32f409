#pragma once

/// The values that the switch services report: relay positions and the state of a path between two
/// switch channels.

#include <cstdint>

#include "qwkvra/rows.h"

// clang-format off
QW_NUMBER(std::int32_t, kRelayPositionOpen, 0)
QW_NUMBER(std::int32_t, kRelayPositionClosed, 1)
QW_NUMBER(std::int32_t, kSwitchPathAvailable, 0)
QW_NUMBER(std::int32_t, kSwitchPathExists, 1)
QW_NUMBER(std::int32_t, kSwitchPathUnsupported, 2)
// clang-format on

// clang-format off
// The attributes of a scanning task of switches.
/// The scan list that the task was made from (text).
QW_NUMBER(tAttributeID, kAttrSwitchScanList, 8578)
/// The scan list's entries as the scanning service gave them (texts).
QW_NUMBER(tAttributeID, kAttrSwitchScanEntries, 8579)
/// The scan list with its ranges expanded, entries separated by "; " (text).
QW_NUMBER(tAttributeID, kAttrSwitchExpandedScanList, 8580)
// clang-format on
