#pragma once

/// The numbers of simulated data: the measurement types for which a simulated read writes navigation
/// records, and the type of a raw sample's justification.

#include "qwkvra/rows.h"

inline namespace nQWKVRA100 {
/// Where the significant bits of a raw word lie (the values of the compressed-transfer settings).
using tDataJustification = std::uint32_t;
}  // namespace nQWKVRA100

// clang-format off
QW_NUMBER(std::int32_t, kMeasurementNavigation15986, 15986)
QW_NUMBER(std::int32_t, kMeasurementNavigation15997, 15997)
QW_NUMBER(std::int32_t, kMeasurementNavigation15998, 15998)
QW_NUMBER(std::int32_t, kMeasurementNavigation15999, 15999)
QW_NUMBER(std::int32_t, kMeasurementNavigation16000, 16000)
QW_NUMBER(std::int32_t, kMeasurementNavigation16001, 16001)
QW_NUMBER(std::int32_t, kMeasurementNavigation16003, 16003)
QW_NUMBER(std::int32_t, kMeasurementNavigation16004, 16004)
QW_NUMBER(std::int32_t, kMeasurementNavigation16011, 16011)
// The waveform that the simulated device's function generator makes.
QW_NUMBER(std::int32_t, kFunctionGeneratorSine, 14751)
// clang-format on
