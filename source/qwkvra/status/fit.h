#pragma once

/// Status codes of the dense linear algebra and the least-squares fits.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorFitNoMemory, -20001, "The scratch storage of a numerical computation cannot be allocated.")
QW_STATUS(kErrorFitSizeTooSmall, -20003, "A size or count of a numerical computation is below 1.")
QW_STATUS(kErrorFitNegativeDimension, -20004, "A matrix product was given a negative dimension.")
QW_STATUS(kErrorFitNoCoefficients, -20021, "A fit must solve for at least one coefficient.")
QW_STATUS(kErrorFitTooFewPoints, -20037, "There are too few points for the number of coefficients to fit.")
QW_STATUS(kErrorFitSingular, -20041, "The matrix is singular: a triangular factor has a zero on its diagonal.")
QW_STATUS(kErrorFitPointCountTooLarge, -20046, "The number of points is too large for a fit.")
QW_STATUS(kErrorFitUnknownMode, -20061, "The algorithm or mode code is not one of the known codes.")
QW_STATUS(kErrorFitNoConvergence, -20062, "The singular value decomposition did not converge.")
QW_STATUS(kErrorFitInvalidValues, -20068, "The data holds infinite, NaN or extreme values.")
QW_STATUS(kErrorFitNotPositiveDefinite, -20071, "The matrix is not positive definite or is ill-conditioned.")
QW_STATUS(kErrorFitNegativeCount, -20103, "The polynomial order or the number of fixed coefficients is negative.")
QW_STATUS(kErrorFitNaNInData, -20104, "The data of a median holds NaN.")
QW_STATUS(kErrorFitRobustFailed, -20116, "The robust fit failed: its residual is invalid or too many points lost their weight.")
QW_STATUS(kWarningFitZeroPivot, 20003, "A column of the LU factorisation had no nonzero pivot.")
QW_STATUS(kWarningFitOrderLimited, 20031, "Only the powers up to 25 are fitted; the higher coefficients are 0.")
