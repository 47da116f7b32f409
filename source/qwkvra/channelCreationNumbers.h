#pragma once

/// The measurement and output types that the channel-creation functions give their channels, and the
/// constant settings some of them write. Types that the stored-object readers compare already have rows
/// in classAccessorNumbers.h, classReaderNumbers.h and timingAndChannelValues.h.

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/rows.h"

// clang-format off
// Analog input.
// Analog output and digital.
QW_NUMBER(std::int32_t, kMeasurementDigitalInput, 10420)
QW_NUMBER(std::int32_t, kOutputDigital, 10421)
// Counter input.
// Counter output.
// Strain rosettes: the mark of a gage channel, and the settings of a channel derived from its gages.
QW_NUMBER(tAttributeID, kAttrRosetteGage, 12282)
QW_NUMBER(tAttributeID, kAttrRosetteGageOrientation, 12284)
QW_NUMBER(tAttributeID, kAttrRosetteMeasurementType, 12285)
// Navigation channels: the offset of their usage types.
QW_NUMBER(std::int32_t, kUsageOffsetNavigation, 1600000000)
// The terminal configuration argument that leaves the terminal configuration to the device.
QW_NUMBER(std::int32_t, kTerminalConfigurationDefault, -1)
// Constant settings: alternating excitation of position sensors, the scaling kinds of bridges, and the
// frequency and period methods that use a measurement time and a divisor.
QW_NUMBER(std::int32_t, kExcitationAlternating, 10045)
QW_NUMBER(std::int32_t, kBridgeScalingTwoPointLinear, 15898)
QW_NUMBER(std::int32_t, kBridgeScalingTable, 10450)
QW_NUMBER(std::int32_t, kBridgeScalingPolynomial, 10449)
QW_NUMBER(std::int32_t, kBridgeScalingNone, 10230)
QW_NUMBER(std::int32_t, kCounterMethodLargeRange, 10157)
QW_NUMBER(std::int32_t, kCounterMethodHighFrequency, 10205)
// Line grouping of digital channels.
QW_NUMBER(std::int32_t, kLineGroupingOnePerLine, 0)
QW_NUMBER(std::int32_t, kLineGroupingAllLines, 1)
// clang-format on
