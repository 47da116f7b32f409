#pragma once

/// Status codes of the measurement API's number conversions, custom scales, scale attributes and
/// process-wide registries.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorValueOutOfUnsigned64Range, -200394, "The value cannot be converted to an unsigned 64-bit integer: it is negative, too large or not a number.")
QW_STATUS(kErrorTooFewReverseFitSamples, -200401, "The reverse polynomial needs at least one sample.")
QW_STATUS(kErrorInvalidReversePolynomialOrder, -200402, "The order of the reverse polynomial is not valid.")
QW_STATUS(kErrorReversePolynomialFitFailed, -200403, "The reverse polynomial coefficients cannot be computed.")
QW_STATUS(kErrorPolynomialCoefficientsEmpty, -200404, "The polynomial scale has neither forward nor reverse coefficients.")
QW_STATUS(kErrorNullPointer, -200604, "A pointer or array that the operation needs was not given.")
QW_STATUS(kErrorTooFewScaledTableValues, -200433, "The table scale needs at least two scaled values.")
QW_STATUS(kErrorTooFewRawTableValues, -200434, "The table scale needs at least two raw values.")
QW_STATUS(kErrorScaleAttributeNotForType, -200601, "The attribute does not apply to this type of scale.")
QW_STATUS(kErrorCalibrationHandleUnknown, -200112, "The calibration session handle is not valid.")
// clang-format on
