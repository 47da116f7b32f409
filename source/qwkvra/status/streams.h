#pragma once

/// Status codes of the stream runtime: buffer positions and their waits, timers, the runtime and its
/// kernel link, and the reads and writes of streams.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kWarningWaitTimedOut, 50400, "The time-out passed before the stream reached the position waited for.")
QW_STATUS(kWarningPeerStatus, 223800, "The other side of the stream reported a status, which is attached.")
QW_STATUS(kErrorPeerStatus, -223800, "The other side of the stream failed or ended before the data asked for; its status is attached.")
QW_STATUS(kWarningOverwriteSeen, 223801, "Data of the buffer was overwritten before it was read.")
QW_STATUS(kWarningPeerBehind, 223802, "The other side of the stream lies behind this side's position.")
QW_STATUS(kWarningDataOverwritten, 50410, "Some of the data asked for was overwritten in the buffer before it could be read.")
QW_STATUS(kWarningPositionBehindPeer, 50411, "The position of the stream lies behind the position of its other side.")
QW_STATUS(kErrorPositionBeforeStart, -50007, "The position asked for lies before the first sample of the stream.")
QW_STATUS(kErrorTimerState, -50006, "The timer is not in the state that the operation needs.")
QW_STATUS(kWarningClockWentBack, 50202, "The clock went back while the timer ran; the interval was not counted.")
QW_STATUS(kErrorRuntimeAborted, -88709, "The stream runtime was aborted.")
QW_STATUS(kErrorStreamAborted, -88710, "The stream was aborted.")
QW_STATUS(kErrorStreamRuntime88700, -88700, "The stream runtime reported an error of its own; a detach ignores it.")
QW_STATUS(kErrorRuntimeRefusedUse, -88702, "The stream runtime refused the use of its streams: it is not connected, or has no stream to serve.")
QW_STATUS(kErrorKernelObjectWithdrawn, -50503, "The kernel component withdrew the object before it was closed.")
QW_STATUS(kErrorSamplesNoLongerAvailable, -200279, "The samples asked for are no longer in the buffer: the reader fell behind.")
QW_STATUS(kErrorOutputUnderrun, -200289, "The output ran out of samples to generate before the next ones were written.")
// clang-format on
