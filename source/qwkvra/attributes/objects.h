#pragma once

/// Attributes that name stored objects and tie them together: channels, tasks and scales.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ENUMERATION(kEnumChannelType, 6271)
QW_ENUM_VALUE(kEnumChannelType, kChannelTypeAnalogInput, 10100, "AnalogInput")
QW_ENUM_VALUE(kEnumChannelType, kChannelTypeAnalogOutput, 10102, "AnalogOutput")
QW_ENUM_VALUE(kEnumChannelType, kChannelTypeCounterInput, 10131, "CounterInput")
QW_ENUM_VALUE(kEnumChannelType, kChannelTypeCounterOutput, 10132, "CounterOutput")
QW_ENUM_VALUE(kEnumChannelType, kChannelTypeDigitalInput, 10151, "DigitalInput")
QW_ENUM_VALUE(kEnumChannelType, kChannelTypeDigitalOutput, 10153, "DigitalOutput")
QW_ENUM_VALUE(kEnumChannelType, kChannelTypePulseInput, 15985, "PulseInput")
QW_ATTRIBUTE(kAttrTaskChannels, 4723, "TaskChannels", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrTaskName, 4726, "TaskName", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelType, 6271, "ChannelType", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kEnumChannelType, kSingleValued)
QW_ATTRIBUTE(kAttrChannelName, 8977, "ChannelName", kAttributeTypeString, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleName, 8978, "ScaleName", kAttributeTypeString, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
