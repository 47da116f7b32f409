#pragma once

/// The runtime conditions that the devices of a running task report to reads and writes: each a flag
/// (does any device report the condition) and the names that the devices give for it.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ATTRIBUTE(kAttrReadCondition8564, 8564, "ReadCondition8564", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadConditionNames8565, 8565, "ReadConditionNames8565", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadCondition10726, 10726, "ReadCondition10726", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadConditionNames10727, 10727, "ReadConditionNames10727", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadCondition12417, 12417, "ReadCondition12417", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadConditionNames12418, 12418, "ReadConditionNames12418", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadCondition10761, 10761, "ReadCondition10761", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadConditionNames10762, 10762, "ReadConditionNames10762", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadCondition10904, 10904, "ReadCondition10904", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadConditionNames10905, 10905, "ReadConditionNames10905", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadCondition10902, 10902, "ReadCondition10902", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadConditionNames10903, 10903, "ReadConditionNames10903", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadCondition12144, 12144, "ReadCondition12144", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadConditionNames12145, 12145, "ReadConditionNames12145", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadCondition12424, 12424, "ReadCondition12424", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadConditionNames12425, 12425, "ReadConditionNames12425", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadCondition12568, 12568, "ReadCondition12568", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadConditionNames12569, 12569, "ReadConditionNames12569", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadCondition12605, 12605, "ReadCondition12605", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadConditionNames12606, 12606, "ReadConditionNames12606", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadCondition12544, 12544, "ReadCondition12544", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrReadConditionNames12545, 12545, "ReadConditionNames12545", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteCondition10728, 10728, "WriteCondition10728", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteConditionNames10729, 10729, "WriteConditionNames10729", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteCondition10730, 10730, "WriteCondition10730", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteConditionNames10731, 10731, "WriteConditionNames10731", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteCondition10732, 10732, "WriteCondition10732", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteConditionNames10733, 10733, "WriteConditionNames10733", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteCondition10884, 10884, "WriteCondition10884", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteConditionNames12419, 12419, "WriteConditionNames12419", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteCondition12420, 12420, "WriteCondition12420", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteConditionNames12421, 12421, "WriteConditionNames12421", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteCondition12475, 12475, "WriteCondition12475", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteConditionNames12476, 12476, "WriteConditionNames12476", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteCondition12607, 12607, "WriteCondition12607", kAttributeTypeU32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWriteConditionNames12608, 12608, "WriteConditionNames12608", kAttributeTypeStringList, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
// clang-format on
