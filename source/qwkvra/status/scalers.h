#pragma once

/// Status codes of the scalers, which turn raw samples into engineering values and back.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorScaledFormatNotSupported, -200525, "The scaler cannot deliver or accept values in the requested format.")
QW_STATUS(kErrorRawFormatTooNarrowToRead, -200789, "The requested integer format is narrower than the raw samples it would hold.")
QW_STATUS(kErrorRawFormatTooNarrowToWrite, -200790, "The integer format given is narrower than the raw samples it would fill.")
QW_STATUS(kErrorValueOutsideScaledLimits, -200561, "A value to be written lies outside the limits of the channel, or is not a number.")
QW_STATUS(kErrorDigitalLineValueInvalid, -200562, "A digital line value must be 0 or 1.")
QW_STATUS(kErrorDigitalPortValueTooWide, -200563, "A digital port value has bits set beyond the width of the port.")
QW_STATUS(kErrorDigitalLineCountMismatch, -200564, "The number of line values does not match the lines of the channel.")
QW_STATUS(kErrorDigitalPortWidthMismatch, -200878, "The port width of the data does not match the port of the channel.")
QW_STATUS(kErrorPulseFrequencyOutOfRange, -200685, "The pulse frequency or duty cycle cannot be generated with the counter's timebase.")
QW_STATUS(kErrorPulseTicksTooHigh, -200688, "A pulse time needs more timebase ticks than the counter can count.")
QW_STATUS(kErrorPulseTicksTooLow, -200689, "A pulse time is shorter than the fewest timebase ticks the counter can count.")
QW_STATUS(kErrorSensorMappingUnknown, -229710, "The sensor's data sheet names a mapping from electrical value to reading that is not known.")
// clang-format on
