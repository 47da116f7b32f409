#pragma once

/// The attributes and values with which reads and writes decide whether to start and stop their task.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ATTRIBUTE(kAttrReadAutoStart, 6182, "ReadStartsTask", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteAutoStart, 6437, "WriteStartsTask", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReferenceTriggerKind, 5145, "ReferenceTriggerKind", kAttributeTypeI32, inGroups(kAttributeGroupTask), kEnumTriggerKind, kSingleValued)
QW_ATTRIBUTE(kAttrReadPosition, 4641, "ReadPosition", kAttributeTypeU64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrAvailableSamplesPerChannel, 4643, "AvailableSamplesPerChannel", kAttributeTypeU64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrAcquiredSamplesPerChannel, 6442, "AcquiredSamplesPerChannel", kAttributeTypeU64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
// clang-format on
