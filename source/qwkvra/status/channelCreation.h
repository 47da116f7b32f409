#pragma once

/// Status codes of channel creation and physical-channel validation.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorNoPhysicalChannels, -200099, "The physical channel string names no channel.")
QW_STATUS(kErrorPortWithoutLines, -200376, "One channel per line was asked for, but the physical channel names a whole port. Name its lines, as in port0/line0:7.")
QW_STATUS(kErrorChannelTypeNotSet, -200430, "The channel type could not be set on the new channel.")
QW_STATUS(kErrorInputMeasurementTypeNotSet, -200431, "The measurement type could not be set on the new input channel.")
QW_STATUS(kErrorOutputTypeNotSet, -200432, "The output type could not be set on the new output channel.")
QW_STATUS(kErrorLineGroupingInvalid, -200528, "The line grouping is neither one channel per line nor one channel for all lines.")
QW_STATUS(kErrorChannelTypeMismatch, -200559, "The task already holds channels of another type. A task holds channels of one type only.")
QW_STATUS(kErrorTrailingNumberTooLarge, -200600, "The number at the end of the name is too large.")
QW_STATUS(kErrorChannelStringEmpty, -200626, "A channel string expands to no channel.")
QW_STATUS(kErrorMoreThanOnePhysicalChannel, -200752, "The string names more than one physical channel where one is required.")
QW_STATUS(kErrorPhysicalChannelWithoutTEDS, -200969, "The physical channel cannot carry a sensor data sheet.")
QW_STATUS(kErrorNoRosetteMeasurementType, -201448, "No rosette measurement type was requested; a strain rosette needs at least one.")
QW_STATUS(kErrorChannelsOnSeveralDevices, -201471, "The channels lie on more than one device; they must all be on one device.")
// clang-format on
