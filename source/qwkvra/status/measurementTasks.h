#pragma once

/// Status codes of the measurement interface's task handles, task locks and timing sources.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorTaskNotRegistered, -200088, "The task is not valid: it was never created, or it has been destroyed.")
QW_STATUS(kErrorTaskInterfaceMissing, -200092, "The task has no channels, reader or writer for this operation.")
QW_STATUS(kErrorTimingSourceUnknown, -200738, "No timing source of this name exists.")
QW_STATUS(kErrorTimingSourceWrongKind, -200739, "The timing source is not of the kind that this attribute belongs to.")
QW_STATUS(kErrorNoValidTimestampWait, -209833, "The task cannot wait for a valid timestamp.")
QW_STATUS(kErrorTaskHasTimingSource, -209870, "The task already has a timing source, or the timing source name is taken by another task.")
// clang-format on
