#pragma once

/// The attributes of stored custom scales, and the explorer attributes that channels, tasks and scales
/// share: the fields of their stored records as a store's property bags hold them.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ATTRIBUTE(kAttrScaleDescription, 4646, "ScaleDescription", kAttributeTypeString, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleLinearSlope, 4647, "ScaleLinearSlope", kAttributeTypeF64, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleLinearIntercept, 4648, "ScaleLinearIntercept", kAttributeTypeF64, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleMapScaledMaximum, 4649, "ScaleMapScaledMaximum", kAttributeTypeF64, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleMapScaledMinimum, 4656, "ScaleMapScaledMinimum", kAttributeTypeF64, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleMapRawMaximum, 4657, "ScaleMapRawMaximum", kAttributeTypeF64, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleMapRawMinimum, 4658, "ScaleMapRawMinimum", kAttributeTypeF64, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScalePolynomialForward, 4660, "ScalePolynomialForwardCoefficients", kAttributeTypeF64List, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScalePolynomialReverse, 4661, "ScalePolynomialReverseCoefficients", kAttributeTypeF64List, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleTableScaledValues, 4662, "ScaleTableScaledValues", kAttributeTypeF64List, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleTableRawValues, 4663, "ScaleTableRawValues", kAttributeTypeF64List, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleRawUnits, 6391, "ScaleRawUnits", kAttributeTypeI32, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleEngineeringUnits, 6427, "ScaleEngineeringUnits", kAttributeTypeString, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrScaleType, 6441, "ScaleType", kAttributeTypeI32, inGroups(kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrAuthor, 8916, "Author", kAttributeTypeString, inGroups(kAttributeGroupChannel, kAttributeGroupTask, kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLockedInExplorer, 8917, "LockedInExplorer", kAttributeTypeU32, inGroups(kAttributeGroupChannel, kAttributeGroupTask, kAttributeGroupScale), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrDeletionInExplorerRefused, 8918, "DeletionInExplorerRefused", kAttributeTypeU32, inGroups(kAttributeGroupChannel, kAttributeGroupTask, kAttributeGroupScale), kNoEnumeration, kSingleValued)
// clang-format on
