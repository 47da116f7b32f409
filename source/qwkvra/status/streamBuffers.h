#pragma once

/// Status codes of the user-mode buffered streams and the transfer strategies: reads and writes of a
/// circular buffer, starting an output, and the widths of the scaling strategies.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorReadTimedOut, -200284, "The read did not complete before the time-out: fewer samples than asked for were acquired in time.")
QW_STATUS(kErrorReadPastEnd, -200278, "The samples asked for lie beyond the end of the finished acquisition.")
QW_STATUS(kErrorReferenceTriggerTimedOut, -200281, "The reference trigger did not occur, or the acquisition did not end, before the time-out.")
QW_STATUS(kErrorReadNotStarted, -200286, "The samples asked for are not in the buffer, and the stream is not running to acquire them.")
QW_STATUS(kErrorReadBeforeStart, -200277, "The read position lies before the first sample of the acquisition.")
QW_STATUS(kErrorNoReferenceTrigger, -200282, "The read position is relative to a reference trigger, but the acquisition has none.")
QW_STATUS(kErrorWriteBeforeStart, -200287, "The write position lies before the first sample of the generation.")
QW_STATUS(kErrorWritePastEnd, -200288, "The samples cannot be written: the generation has already finished.")
QW_STATUS(kErrorWriteTimedOut, -200292, "The write did not complete before the time-out: the buffer had no room for all the samples in time.")
QW_STATUS(kErrorWriteExceedsBuffer, -200293, "The samples written before the start do not fit the buffer.")
QW_STATUS(kErrorStartBelowTransferCondition, -200294, "Too few samples were written before the start to fill the device's first transfer.")
QW_STATUS(kErrorWriteWithOnboardMemoryOnly, -200295, "Samples cannot be written while the generation runs from the device's memory only.")
QW_STATUS(kErrorQueryWithOnboardMemoryOnly, -200297, "The free space and the samples generated are unknown while the generation runs from the device's memory only.")
QW_STATUS(kErrorStartWithoutSamples, -200462, "The output cannot start: no samples were written to its buffer.")
QW_STATUS(kErrorPrefetchTimedOut, -200946, "The device did not take the samples written before the start within 10 seconds.")
QW_STATUS(kWarningOldSamplesRegenerated, 200015, "The output regenerated samples of its buffer that had already been generated, because new ones were not written in time.")
QW_STATUS(kErrorChannelCountMismatch, -200464, "The number of channels given differs from the number expected.")
QW_STATUS(kErrorScaledWidthMismatch, -200463, "A scaler delivers values of a width other than the width required.")
// clang-format on
