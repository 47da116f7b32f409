#pragma once

/// The numbers of simulated data: the measurement types for which a simulated read writes navigation
/// records (channelsTasksScales.h names the rest), and the type of a raw sample's justification.

#include "qwkvra/attributes/channelSettings.h"
#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/rows.h"

inline namespace nQWKVRA100 {
/// Where the significant bits of a raw word lie (the values of the compressed-transfer settings).
using tDataJustification = std::uint32_t;
}  // namespace nQWKVRA100

// clang-format off
QW_NUMBER(std::int32_t, kMeasurementNavigation15986, 15986)
// clang-format on
