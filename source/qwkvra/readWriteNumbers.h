#pragma once

/// The timing, sample-mode and trigger values with which reads and writes decide whether to start and
/// stop their task.

#include "qwkvra/rows.h"

// clang-format off
QW_NUMBER(std::int32_t, kTimingOnDemand, 10390)
QW_NUMBER(std::int32_t, kSampleModeSinglePoint, 12522)
QW_NUMBER(std::int32_t, kReferenceTriggerNone, 10230)
// clang-format on
