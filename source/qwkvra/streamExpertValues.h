#pragma once

/// Values that the stream experts read of a task's channels and streams: how a channel packs its samples
/// (attribute 8920), and the read positions that a buffered input flavor may ask for.

#include "qwkvra/rows.h"

// clang-format off
QW_NUMBER(std::int32_t, kCompressionNone, 10230)
QW_NUMBER(std::int32_t, kCompressionLossless, 12555)
QW_NUMBER(std::int32_t, kCompressionLossy, 12556)
QW_NUMBER(std::int32_t, kBufferInputModePretrigger, 12578)
QW_NUMBER(std::int32_t, kBufferInputModePretriggerOnly, 12579)
// clang-format on
