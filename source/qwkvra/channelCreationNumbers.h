#pragma once

/// The measurement and output types that the channel-creation functions give their channels, and the
/// constant settings some of them write. Types that the stored-object readers compare already have rows
/// in classAccessorNumbers.h, classReaderNumbers.h and timingAndChannelValues.h.

#include "qwkvra/rows.h"

// clang-format off
// Analog input.
QW_NUMBER(std::int32_t, kMeasurementVoltageRMS, 10350)
QW_NUMBER(std::int32_t, kMeasurementFrequencyToVoltage, 10181)
// Analog output and digital.
QW_NUMBER(std::int32_t, kOutputFunctionGeneration, 14750)
QW_NUMBER(std::int32_t, kMeasurementDigitalInput, 10420)
QW_NUMBER(std::int32_t, kOutputDigital, 10421)
// Counter input.
QW_NUMBER(std::int32_t, kMeasurementFrequency, 10179)
QW_NUMBER(std::int32_t, kMeasurementPeriod, 10256)
QW_NUMBER(std::int32_t, kMeasurementEdgeCount, 10125)
QW_NUMBER(std::int32_t, kMeasurementDutyCycle, 16070)
QW_NUMBER(std::int32_t, kMeasurementPulseWidth, 10359)
QW_NUMBER(std::int32_t, kMeasurementSemiPeriod, 10289)
QW_NUMBER(std::int32_t, kMeasurementTwoEdgeSeparation, 10267)
QW_NUMBER(std::int32_t, kMeasurementLinearPosition, 10361)
QW_NUMBER(std::int32_t, kMeasurementAngularPosition, 10360)
QW_NUMBER(std::int32_t, kMeasurementLinearVelocity, 16079)
QW_NUMBER(std::int32_t, kMeasurementAngularVelocity, 16078)
QW_NUMBER(std::int32_t, kMeasurementGPSTimestamp, 10362)
QW_NUMBER(std::int32_t, kMeasurementPulseFrequency, 15864)
QW_NUMBER(std::int32_t, kMeasurementPulseTime, 15865)
QW_NUMBER(std::int32_t, kMeasurementPulseTicks, 15866)
// Counter output.
QW_NUMBER(std::int32_t, kOutputPulseFrequency, 10119)
QW_NUMBER(std::int32_t, kOutputPulseTime, 10269)
QW_NUMBER(std::int32_t, kOutputPulseTicks, 10268)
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
