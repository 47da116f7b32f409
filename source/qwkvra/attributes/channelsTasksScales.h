#pragma once

/// Stored attributes of channels, tasks and custom scales that the class readers check and the class
/// writers keep up to date.

#include "qwkvra/attributeRows.h"

// clang-format off
// Channels.
QW_ATTRIBUTE(kAttrMeasurementType1685, 1685, "AIMeasurementType", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrOutputType4360, 4360, "AOOutputType", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrMeasurementType6304, 6304, "CIMeasurementType", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrOutputType6325, 6325, "COOutputType", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrMeasurementType12349, 12349, "PIMeasurementType", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrCustomScaleName6112, 6112, "AICustomScaleName", kAttributeTypeName13, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrCustomScaleName4488, 4488, "AOCustomScaleName", kAttributeTypeName13, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrCustomScaleName6302, 6302, "CICustomScaleName", kAttributeTypeName13, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrCustomScaleName12348, 12348, "PICustomScaleName", kAttributeTypeName13, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrPhysicalChannels, 6389, "PhysicalChannelName", kAttributeTypeString, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelExpertKind, 4149, "ChannelExpertKind", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLoadedChannelName, 4148, "LoadedChannelName", kAttributeTypeName12, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrPhysicalChannelObject8808, 8808, "PhysicalChannelObject", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrPhysicalChannelObject10627, 10627, "UsesPhysicalChannelObject", kAttributeTypeU32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelDependencies, 12283, "ChannelDependencies", kAttributeTypeStringList, inGroups(kAttributeGroupChannel), kNoEnumeration, kPossiblyMultiValued)
// Tasks.
QW_ATTRIBUTE(kAttrTaskSecondChannelList, 8984, "TaskSecondChannelList", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrTimingType, 4935, "SampleTimingType", kAttributeTypeI32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTimingChecksRelaxed, 12540, "TimingChecksRelaxed", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrSampleRate, 4932, "SampleClockRate", kAttributeTypeF64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrSampleMode, 4864, "SampleMode", kAttributeTypeI32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrSamplesPerChannel, 4880, "SamplesPerChannel", kAttributeTypeU64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTaskChannelSetting5016, 5016, "TaskChannelSetting5016", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTaskChannelSetting5120, 5120, "TaskChannelSetting5120", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTaskChannelSetting5156, 5156, "TaskChannelSetting5156", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTaskChannelSetting5158, 5158, "TaskChannelSetting5158", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTaskChannelSetting4976, 4976, "TaskChannelSetting4976", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTaskChannelSetting4979, 4979, "TaskChannelSetting4979", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
// Custom scales.
QW_ATTRIBUTE(kAttrScaleDescription, 4646, "ScaleDescription", kAttributeTypeString, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleLinearSlope, 4647, "ScaleLinearSlope", kAttributeTypeF64, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleLinearIntercept, 4648, "ScaleLinearIntercept", kAttributeTypeF64, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleScaledMaximum, 4649, "ScaleMapScaledMaximum", kAttributeTypeF64, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleScaledMinimum, 4656, "ScaleMapScaledMinimum", kAttributeTypeF64, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleRawMaximum, 4657, "ScaleMapRawMaximum", kAttributeTypeF64, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleRawMinimum, 4658, "ScaleMapRawMinimum", kAttributeTypeF64, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleForwardCoefficients, 4660, "ScalePolynomialForwardCoefficients", kAttributeTypeF64List, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleReverseCoefficients, 4661, "ScalePolynomialReverseCoefficients", kAttributeTypeF64List, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleTableScaledValues, 4662, "ScaleTableScaledValues", kAttributeTypeF64List, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleTableRawValues, 4663, "ScaleTableRawValues", kAttributeTypeF64List, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleRawUnits, 6391, "ScalePreScaledUnits", kAttributeTypeI32, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleScaledUnits, 6427, "ScaleScaledUnits", kAttributeTypeString, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleType, 6441, "ScaleType", kAttributeTypeI32, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleAuthor, 8916, "ScaleAuthor", kAttributeTypeString, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleLocked, 8917, "ScaleLocked", kAttributeTypeU32, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleDeleteRefused, 8918, "ScaleDeleteRefused", kAttributeTypeU32, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
// clang-format on
