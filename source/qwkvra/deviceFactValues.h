#pragma once

/// The numbers that the device and physical-channel attributes outside a task compare and store: the
/// offsets with which the hardware configuration records each kind of usage type, and the values that
/// two stored device settings read before they are read.

#include <cstdint>

#include "qwkvra/rows.h"

// clang-format off
QW_NUMBER(std::int32_t, kUsageOffsetAnalogInput, 1000000000)
QW_NUMBER(std::int32_t, kUsageOffsetAnalogOutput, 1100000000)
QW_NUMBER(std::int32_t, kUsageOffsetCounterInput, 1400000000)
QW_NUMBER(std::int32_t, kUsageOffsetCounterOutput, 1500000000)
QW_NUMBER(std::int32_t, kStoredDeviceSettingPreset15989, 15989)
QW_NUMBER(std::int32_t, kStoredDeviceSettingPreset16005, 16005)
// clang-format on
