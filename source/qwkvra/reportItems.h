#pragma once

/// The codes that say how the values of a serialisable report item are typed. Both families are on the
/// wire: the item types in the control lists of the generic descriptions, the variant types in the
/// entries of the conflicting-attributes description.

#include "qwkvra/rows.h"

// clang-format off
QW_NUMBER(std::int32_t, kItemTypeUsageOnly, -1)
QW_NUMBER(std::int32_t, kItemTypeI32, 0)
QW_NUMBER(std::int32_t, kItemTypeU32, 1)
QW_NUMBER(std::int32_t, kItemTypeF64, 2)
QW_NUMBER(std::int32_t, kItemTypeGUID, 3)
QW_NUMBER(std::int32_t, kItemTypeWideString, 4)
QW_NUMBER(std::int32_t, kItemTypeU64, 6)
QW_NUMBER(std::int32_t, kItemTypeAttributeID, 7)
QW_NUMBER(std::int32_t, kItemTypeAttributeName, 8)
QW_NUMBER(std::int32_t, kItemTypeEnumValues, 9)

QW_NUMBER(std::int32_t, kVariantTypeNone, -1)
QW_NUMBER(std::int32_t, kVariantTypeI32, 0)
QW_NUMBER(std::int32_t, kVariantTypeU32, 1)
QW_NUMBER(std::int32_t, kVariantTypeU64, 2)
QW_NUMBER(std::int32_t, kVariantTypeF64, 3)
QW_NUMBER(std::int32_t, kVariantTypeWideString, 4)
// clang-format on
