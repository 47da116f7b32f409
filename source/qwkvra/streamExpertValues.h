#pragma once

/// Values that the stream experts read of a task's channels and streams: how a channel packs its samples
/// (attribute 8920), and the read positions that a buffered input flavor may ask for; and the types of the
/// enumerated attributes that the stream experts hold.

#include "qwkvra/rows.h"

inline namespace nQWKVRA100 {
/// Values of the waveform-information attribute (4645) and of the read and write position attributes
/// (6410, 6412).
using tWaveformAttributes = std::int32_t;
using tReadRelativeTo = std::int32_t;
using tWriteRelativeTo = std::int32_t;
}  // namespace nQWKVRA100

// clang-format off
// The kinds of a device's streams, which select the stream flavor of its terminal.
QW_NUMBER(std::int32_t, kStreamKindValueInput, 35996)
QW_NUMBER(std::int32_t, kStreamKindValueBufferedInput, 35997)
QW_NUMBER(std::int32_t, kStreamKindValueOutput, 35998)
QW_NUMBER(std::int32_t, kStreamKindValueBufferedOutput, 35999)
QW_NUMBER(std::int32_t, kCompressionNone, 10230)
QW_NUMBER(std::int32_t, kCompressionLossless, 12555)
QW_NUMBER(std::int32_t, kCompressionLossy, 12556)
QW_NUMBER(std::int32_t, kBufferInputModePretrigger, 12578)
QW_NUMBER(std::int32_t, kBufferInputModePretriggerOnly, 12579)
// clang-format on
