#pragma once

/// The attributes that decide whether a task's channels can be handed to the interactive task assistant,
/// by the channel types they are read for.

#include "qwkvra/rows.h"

// clang-format off
// Read for a digital input (1939) and a digital output (6387): a channel whose value cannot be read is not
// one that the assistant can edit.
QW_NUMBER(tAttributeID, kAttrDigitalInputAssistantCheck1939, 1939)
QW_NUMBER(tAttributeID, kAttrDigitalOutputAssistantCheck6387, 6387)
// Read for an analog input: when 8987 is 1, the scaling kind of 8860.
QW_NUMBER(tAttributeID, kAttrAnalogInputAssistantCheck8987, 8987)
QW_NUMBER(tAttributeID, kAttrAnalogInputScalingKind8860, 8860)
// clang-format on
