#pragma once

/// Status codes of the measurement interface's event registrations.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorEventSampleIntervalZero, -200880, "The number of samples between two every-N-samples events must be greater than zero.")
QW_STATUS(kErrorSignalEventOnDevices, -200948, "The devices of the task already carry a signal event; the new registration replaced it on them.")
QW_STATUS(kErrorSignalEventRegistered, -200949, "A signal event is already registered for the task; unregister it first.")
QW_STATUS(kErrorDoneEventRegistered, -200950, "A done event is already registered for the task; unregister it first.")
QW_STATUS(kErrorAcquiredSamplesEventRegistered, -200966, "An every-N-samples-acquired event is already registered for the task; unregister it first.")
QW_STATUS(kErrorTransferredSamplesEventRegistered, -200967, "An every-N-samples-transferred event is already registered for the task; unregister it first.")
QW_STATUS(kErrorTransferredSamplesEventUnsupported, -200980, "The devices of the task cannot report every N samples transferred from the buffer.")
QW_STATUS(kErrorAcquiredSamplesEventUnsupported, -200981, "The devices of the task cannot report every N samples acquired into the buffer.")
QW_STATUS(kErrorSignalEventUnsupported, -200982, "The devices of the task cannot report signal events.")
QW_STATUS(kErrorSignalEventSignalRefused, -200987, "The devices of the task cannot report this signal as an event.")
// clang-format on
