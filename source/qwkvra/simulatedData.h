#pragma once

/// The measurement types for which a simulated read writes navigation records.

#include "qwkvra/rows.h"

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
// clang-format on
