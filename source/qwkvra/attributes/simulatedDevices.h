#pragma once

/// Device, timing, buffer and channel attributes that the experts of a device library hold and that the
/// task model reads from them.

#include "qwkvra/attributeRows.h"

// clang-format off
/// The edges of a clock or a digital trigger, as the simulated devices take them.
QW_OPEN_ENUMERATION(kEnumClockEdge, 4865)
QW_ENUM_VALUE(kEnumClockEdge, kEdgeRising, 0, "Rising")
QW_ENUM_VALUE(kEnumClockEdge, kEdgeFalling, 1, "Falling")
QW_ATTRIBUTE(kAttrSampleClockActiveEdge, 4865, "SampleClockActiveEdge", kAttributeTypeI32, inGroups(kAttributeGroupTask), kEnumClockEdge, kSingleValued)
QW_ATTRIBUTE(kAttrPretriggerSamples, 5189, "PretriggerSamples", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrSampleClockSource, 6226, "SampleClockSource", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrInputBufferSize, 6252, "BufferInputBufferSize", kAttributeTypeU64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrControlGate, 8988, "DeviceSetting8988", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrVoltageUnits, 4244, "VoltageUnits", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kEnumVoltageUnits, kSingleValued)
QW_ATTRIBUTE(kAttrTerminalConfiguration, 4247, "TerminalConfiguration", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrRawSampleJustification, 80, "RawSampleJustification", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrRangeMaximum, 6109, "RangeMaximum", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrRangeMinimum, 6110, "RangeMinimum", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrResolution, 5989, "Resolution", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrRawSampleSize, 8922, "RawSampleSize", kAttributeTypeU32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrUseOnlyOnboardMemory, 6202, "UseOnlyOnboardMemory", kAttributeTypeU32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelSetting8586, 8586, "ChannelSetting8586", kAttributeTypeU32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
// clang-format on
