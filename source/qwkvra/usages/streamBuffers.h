#pragma once

/// The usages of report items of the buffered streams and the scaling strategies.

#include "qwkvra/rows.h"

// clang-format off
QW_USAGE(kUsageScaledWidth, 50, "Width of the scaled values")
QW_USAGE(kUsageChannelsGiven, 51, "Number of channels given")
QW_USAGE(kUsageChannelsExpected, 52, "Number of channels expected")
QW_USAGE(kUsageSamplesWritten, 121, "Samples written")
QW_USAGE(kUsageSamplesAskedFor, 122, "Samples asked for")
QW_USAGE(kUsageLargestBufferSize, 123, "Largest possible buffer size")
QW_USAGE(kUsageSamplesRead, 124, "Samples read")
QW_USAGE(kUsageRequestedReadPosition, 190, "Position asked for")
QW_USAGE(kUsageRequestedWritePosition, 191, "Position to write")
QW_USAGE(kUsageRequiredWidth, 199, "Width required")
QW_USAGE(kUsageRequestedBufferSize, 220, "Buffer size asked for")
// clang-format on
