#pragma once

/// The measurement and output types that the channel-creation functions give their channels, and the
/// constant settings some of them write. Types that the stored-object readers compare already have rows
/// in classAccessorNumbers.h, classReaderNumbers.h and timingAndChannelValues.h.

#include "qwkvra/attributes/channelSettings.h"
#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/rows.h"

// clang-format off
// Analog input.
// Analog output and digital.
QW_NUMBER(std::int32_t, kMeasurementDigitalInput, 10420)
QW_NUMBER(std::int32_t, kOutputDigital, 10421)
// Counter input.
// Counter output.
// Strain rosettes: the mark of a gage channel and the settings of a channel derived from its gages are
// attributes of attributes/channelsTasksScales.h.
// Navigation channels: the offset of their usage types.
QW_NUMBER(std::int32_t, kUsageOffsetNavigation, 1600000000)
// The terminal configuration argument that leaves the terminal configuration to the device.
QW_NUMBER(std::int32_t, kTerminalConfigurationDefault, -1)
// The constant settings (alternating excitation, bridge scaling kinds, counter methods) are values of the
// enumerations of attributes/channelSettings.h.
// Line grouping of digital channels.
QW_NUMBER(std::int32_t, kLineGroupingOnePerLine, 0)
QW_NUMBER(std::int32_t, kLineGroupingAllLines, 1)
// clang-format on
