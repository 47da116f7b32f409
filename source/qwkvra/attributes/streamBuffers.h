#pragma once

/// The read and write position and reuse attributes of a buffered stream, which its errors name.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ENUMERATION(kEnumReadRelativeTo, 6410)
QW_ENUM_VALUE(kEnumReadRelativeTo, kReadRelativeToFirstSample, 10424, "FirstSample")
QW_ENUM_VALUE(kEnumReadRelativeTo, kReadRelativeToCurrentReadPosition, 10425, "CurrentReadPosition")
QW_ENUM_VALUE(kEnumReadRelativeTo, kReadRelativeToReferenceTrigger, 10426, "ReferenceTrigger")
QW_ENUM_VALUE(kEnumReadRelativeTo, kReadRelativeToFirstPretriggerSample, 10427, "FirstPretriggerSample")
QW_ENUM_VALUE(kEnumReadRelativeTo, kReadRelativeToMostRecentSample, 10428, "MostRecentSample")
QW_ENUMERATION(kEnumWriteRelativeTo, 6412)
QW_ENUM_VALUE(kEnumWriteRelativeTo, kWriteRelativeToFirstSample, 10424, "FirstSample")
QW_ENUM_VALUE(kEnumWriteRelativeTo, kWriteRelativeToCurrentWritePosition, 10430, "CurrentWritePosition")
QW_ATTRIBUTE(kAttrReadRelativeTo, 6410, "ReadRelativeTo", kAttributeTypeI32, inGroups(kAttributeGroupTask), kEnumReadRelativeTo, kSingleValued)
QW_ATTRIBUTE(kAttrReadOffset, 6411, "ReadOffset", kAttributeTypeI64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteRelativeTo, 6412, "WriteRelativeTo", kAttributeTypeI32, inGroups(kAttributeGroupTask), kEnumWriteRelativeTo, kSingleValued)
QW_ATTRIBUTE(kAttrWriteOffset, 6413, "WriteOffset", kAttributeTypeI64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
// Whether a run may take its buffer's samples again (an output regenerates, an input overwrites unread
// samples); the second ID is the one that tasks without the current wait mode hold.
QW_ATTRIBUTE(kAttrBufferOveraccess, 4625, "BufferOveraccess", kAttributeTypeI32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrBufferOveraccessLegacy, 5203, "BufferOveraccessLegacy", kAttributeTypeI32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrBufferSizeInSamples, 6253, "BufferOutputBufferSize", kAttributeTypeU64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
// clang-format on
