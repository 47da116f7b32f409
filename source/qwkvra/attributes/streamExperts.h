#pragma once

/// The attributes that a channel task's stream experts hold: the read and write side of the transfer,
/// the channels a read delivers, and what the scaling experts read of each channel.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ENUMERATION(kEnumWaveformAttributes, 4645)
QW_ENUM_VALUE(kEnumWaveformAttributes, kWaveformAttributesWithProperties, 10141, "WithProperties")
QW_ENUM_VALUE(kEnumWaveformAttributes, kWaveformAttributesTimingOnly, 10287, "TimingOnly")
QW_ATTRIBUTE(kAttrReadSetting4629, 4629, "ReadSetting4629", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadTimeout, 4644, "ReadWaitSeconds", kAttributeTypeF64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWaveformAttributes, 4645, "WaveformInformation", kAttributeTypeI32, inGroups(kAttributeGroupTask), kEnumWaveformAttributes, kSingleValued)
QW_ATTRIBUTE(kAttrChannelsToRead, 6179, "ChannelSelection", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteTimeout, 5217, "WriteWaitSeconds", kAttributeTypeF64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteSpaceAvailable, 5216, "WriteSpaceFree", kAttributeTypeU64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteTotalGenerated, 5208, "WriteTotalSent", kAttributeTypeU64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteCurrentPosition, 6443, "WritePositionNow", kAttributeTypeU64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrUnitDescription, 6447, "UnitText", kAttributeTypeString, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrStartTimeOffset, 8552, "StartTimeShift", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelSetting9048, 9048, "ChannelSetting9048", kAttributeTypeU32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrCompressionMode, 8920, "PackingMode", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrCompressedSampleSize, 8921, "PackedSampleBits", kAttributeTypeU32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelSetting10785, 10785, "ChannelSetting10785", kAttributeTypeU32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrVoltageDBReference, 10672, "VoltageDBReference", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrSoundPressureDBReference, 10673, "SoundPressureDBReference", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrAccelerationDBReference, 10674, "AccelerationDBReference", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrVelocityDBReference, 12277, "VelocityDBReference", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLineNames, 10725, "LineNameList", kAttributeTypeStringList, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLoggingGroupName, 11974, "LoggingGroup", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLoggingPreallocationSize, 12230, "LoggingReserveSamples", kAttributeTypeU64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLoggingPaused, 12259, "LoggingPaused", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLoggingSamplesPerFile, 12260, "LoggingSamplesPerFile", kAttributeTypeU64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLoggingStartNewFile, 12266, "LoggingStartNewFile", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
// clang-format on
