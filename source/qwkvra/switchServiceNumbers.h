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
