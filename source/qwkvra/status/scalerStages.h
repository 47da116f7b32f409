#pragma once

/// Status codes of the digital, port-splitting and counter scalers.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorDigitalLineValueNotBinary, -200562, "A value written to a digital line must be 0 or 1.")
QW_STATUS(kErrorPortWiderThan8BitFormat, -200563, "The channel's port has more lines than an 8-bit port value holds.")
QW_STATUS(kErrorPortWiderThan32BitFormat, -200564, "The channel's port has more lines than a 32-bit port value holds.")
QW_STATUS(kErrorPortWiderThan16BitFormat, -200878, "The channel's port has more lines than a 16-bit port value holds.")
QW_STATUS(kErrorWritePortWiderThan8BitFormat, -200565, "The channel's port has more lines than the 8-bit port values written to it.")
QW_STATUS(kErrorWritePortWiderThan32BitFormat, -200566, "The channel's port has more lines than the 32-bit port values written to it.")
QW_STATUS(kErrorWritePortWiderThan16BitFormat, -200879, "The channel's port has more lines than the 16-bit port values written to it.")
QW_STATUS(kErrorPulseDutyCycleOutOfRange, -200684, "The duty cycle cannot be generated at this frequency with the counter's timebase.")
QW_STATUS(kErrorPulseFrequencyOutOfRange, -200685, "The pulse frequency lies outside what the counter can generate with its timebase.")
QW_STATUS(kErrorPulseHighTimeOutOfRange, -200686, "The high time of the pulse lies outside what the counter can generate.")
QW_STATUS(kErrorPulseLowTimeOutOfRange, -200687, "The low time of the pulse lies outside what the counter can generate.")
QW_STATUS(kErrorPulseHighTicksOutOfRange, -200688, "The high phase needs more or fewer timebase ticks than the counter can count.")
QW_STATUS(kErrorPulseLowTicksOutOfRange, -200689, "The low phase needs more or fewer timebase ticks than the counter can count.")
QW_STATUS(kErrorPulseTrainMadeFromSettings, -200842, "The counter output makes its pulses from the channel's settings while its timing is implicit: the device takes no written pulses.")
// clang-format on
