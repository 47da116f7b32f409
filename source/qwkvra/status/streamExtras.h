#pragma once

/// Status codes of the compressed transfers, the proxies, the events and the simulated streams.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorNotSerialisable, -50254, "These settings are not meant to leave the process: they cannot be written or read.")
QW_STATUS(kErrorEveryNLinkerMissing, -200848, "The buffered stream of an every-N-samples event is missing, or it cannot register such events on this platform.")
// clang-format on
