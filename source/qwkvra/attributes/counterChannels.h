#pragma once

/// Channel attributes of counters that a device library's counter channel experts hold: edge counting
/// and pulse generation.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ATTRIBUTE(kAttrPulseStartDelay, 665, "COPulseStartDelay", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrCountDirection, 1686, "CICountDirection", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrCountActiveEdge, 1687, "CICountActiveEdge", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrCountInitialValue, 1688, "CICountInitialValue", kAttributeTypeU32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrPulseIdleLevel, 4464, "COPulseIdleLevel", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrPulseDutyCycle, 4470, "COPulseDutyCycle", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrPulseFrequency, 4472, "COPulseRate", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrPulseFrequencyUnits, 6357, "COPulseRateUnits", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
// clang-format on
