#pragma once

/// Status codes of the scalers, which turn raw samples into engineering values and back.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorScaledFormatNotSupported, -200525, "The requested values cannot be delivered: the scaler does not deliver or accept the requested format, or the task has no channel of the type that the read asks for.")
QW_STATUS(kErrorRawFormatTooNarrowToRead, -200789, "The requested integer format is narrower than the raw samples it would hold.")
QW_STATUS(kErrorRawFormatTooNarrowToWrite, -200790, "The integer format given is narrower than the raw samples it would fill.")
QW_STATUS(kErrorValueOutsideScaledLimits, -200561, "A value to be written lies outside the limits of the channel, or is not a number.")
QW_STATUS(kErrorSensorMappingUnknown, -229710, "The sensor's data sheet names a mapping from electrical value to reading that is not known.")
// clang-format on
