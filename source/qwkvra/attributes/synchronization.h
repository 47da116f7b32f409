#pragma once

/// The settings through which the synchronisation of a task's root devices shares clocks, timebases and
/// triggers: the roles each device takes, the timebase it runs from, the task-level copies of settings
/// that span devices, and the channel settings that the devices must agree on. Their values are the
/// devices' own.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ATTRIBUTE(kAttrConverterTimebaseRate, 4867, "ConverterTimebaseRate", kAttributeTypeF64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrConverterTimebaseSource, 4872, "ConverterTimebaseSource", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReferenceClockRate, 4885, "ReferenceClockRate", kAttributeTypeF64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReferenceClockSource, 4886, "ReferenceClockSource", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrSampleClockTimebaseSource, 4931, "SampleClockTimebaseSource", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrSampleClockTimebaseRate, 5269, "SampleClockTimebaseRate", kAttributeTypeF64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelSetting6177, 6177, "ChannelSetting6177", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrSyncDuration6230, 6230, "SyncDuration6230", kAttributeTypeF64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelSetting6283, 6283, "ChannelSetting6283", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrSyncDurationUnits6344, 6344, "SyncDurationUnits6344", kAttributeTypeI32, inGroups(kAttributeGroupTask), kEnumTimeUnits, kSingleValued)
QW_ATTRIBUTE(kAttrExportTerminals6393, 6393, "ExportTerminals6393", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrExportTerminals8609, 8609, "ExportTerminals8609", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrExportTerminals8764, 8764, "ExportTerminals8764", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrSyncPulseSource, 8765, "SyncPulseSource", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTimingSetting8766, 8766, "TimingSetting8766", kAttributeTypeF64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTimingSetting8767, 8767, "TimingSetting8767", kAttributeTypeF64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
/// The signal of a timing source, which is also the signal of the signal event (I32).
QW_ATTRIBUTE(kAttrTimingSourceSignal, 8783, "TimingSetting8783", kAttributeTypeI32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
/// The observer of the devices' signal event (U32, all ones for none).
QW_ATTRIBUTE(kAttrSignalEventObserver, 8784, "TimingSetting8784", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelSetting8852, 8852, "ChannelSetting8852", kAttributeTypeU32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelSetting8972, 8972, "ChannelSetting8972", kAttributeTypeU32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTimebaseRank, 10592, "TimebaseRank", kAttributeTypeI32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrStartTriggerRole, 10910, "StartTriggerRole", kAttributeTypeI32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReferenceTriggerRole, 10911, "ReferenceTriggerRole", kAttributeTypeI32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTimebaseRole, 10912, "TimebaseRole", kAttributeTypeI32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelsOfAllDevices, 10812, "ChannelsOfAllDevices", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelsOfEarlierDevices, 10813, "ChannelsOfEarlierDevices", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelsOfDevice, 10814, "ChannelsOfDevice", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrStartTriggerTerminalInUse, 12062, "StartTriggerTerminalInUse", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReferenceTriggerTerminalInUse, 12063, "ReferenceTriggerTerminalInUse", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTriggerExportRole, 12160, "TriggerExportRole", kAttributeTypeI32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTimingString12165, 12165, "TimingString12165", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
// clang-format on
