#pragma once

/// What the configuration explorer keeps with a stored task or global channel: who made it, a description,
/// and whether it may be changed or deleted. Configuration files carry them by these names.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ATTRIBUTE(kAttrStoredChannelAuthor, 8912, "ChannelAuthor", kAttributeTypeString, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrStoredChannelUnlocked, 8913, "ChannelUnlocked", kAttributeTypeU32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrStoredChannelDeletable, 8914, "ChannelDeletable", kAttributeTypeU32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrStoredTaskDescription, 6439, "TaskDescription", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrStoredTaskAuthor, 8908, "TaskAuthor", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrStoredTaskUnlocked, 8909, "TaskUnlocked", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrStoredTaskDeletable, 8910, "TaskDeletable", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
// clang-format on
