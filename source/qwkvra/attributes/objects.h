#pragma once

/// Attributes that name stored objects and tie them together: channels, tasks and scales.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ATTRIBUTE(kAttrTaskChannels, 4723, "TaskChannels", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrTaskName, 4726, "TaskName", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelType, 6271, "ChannelType", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelName, 8977, "ChannelName", kAttributeTypeString, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleName, 8978, "ScaleName", kAttributeTypeString, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
