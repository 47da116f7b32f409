#pragma once

/// The timing, sample-mode and trigger values with which reads and writes decide whether to start and
/// stop their task.

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/rows.h"

// clang-format off
QW_NUMBER(std::int32_t, kReferenceTriggerNone, 10230)
// clang-format on
