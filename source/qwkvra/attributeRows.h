#pragma once

/// The rows of the attribute tables in qwkvra/attributes: every attribute with its name, type, groups,
/// enumeration and whether it may hold a list, every enumeration and every enumeration value with its
/// text. In a table header a row is a constant; the attribute string table includes the same headers with
/// QW_ATTRIBUTE_ROWS_AS_DATA defined, so that each row becomes its data. In a row, the enumeration is
/// named by its constant, and every other argument is a literal or a constant of this header.

#include <cstdint>

#include "qwkvra/rows.h"

inline namespace nQWKVRA100 {

/// The type of an attribute's value.
using tAttributeType = std::uint32_t;
/// A numbered group of attributes; the objects of one storage class look attributes up in their groups.
using tAttributeGroup = std::uint32_t;
/// One bit per group from 1 up.
using tAttributeGroups = std::uint32_t;
using tEnumerationID = std::uint32_t;
using tEnumerationValue = std::int32_t;
/// Whether an attribute of a single type may hold a list of such values instead of one.
using tValueCount = std::uint32_t;

// clang-format off
inline constexpr tAttributeType kAttributeTypeI32 = 0;
inline constexpr tAttributeType kAttributeTypeU32 = 1;
inline constexpr tAttributeType kAttributeTypeI64 = 2;
inline constexpr tAttributeType kAttributeTypeU64 = 3;
inline constexpr tAttributeType kAttributeTypeF64 = 4;
inline constexpr tAttributeType kAttributeTypeString = 5;
inline constexpr tAttributeType kAttributeTypeI32List = 6;
inline constexpr tAttributeType kAttributeTypeU32List = 7;
inline constexpr tAttributeType kAttributeTypeI64List = 8;
inline constexpr tAttributeType kAttributeTypeU64List = 9;
inline constexpr tAttributeType kAttributeTypeF64List = 10;
inline constexpr tAttributeType kAttributeTypeStringList = 11;
/// Names of other objects, which follow those objects' renames.
inline constexpr tAttributeType kAttributeTypeName12 = 12;
inline constexpr tAttributeType kAttributeTypeName13 = 13;
inline constexpr tAttributeType kAttributeTypeNameList14 = 14;
inline constexpr tAttributeType kAttributeTypeNameList15 = 15;
inline constexpr tAttributeType kAttributeType16 = 16;
inline constexpr tAttributeType kAttributeTypeTime = 17;
inline constexpr tAttributeType kAttributeType18 = 18;
inline constexpr tAttributeType kAttributeTypeLast = kAttributeType18;
/// The answer for an attribute without a type.
inline constexpr tAttributeType kAttributeTypeNone = 65535;

/// Group 0 knows every attribute of the table.
inline constexpr tAttributeGroup kAttributeGroupAny = 0;
inline constexpr tAttributeGroup kAttributeGroupChannel = 1;
inline constexpr tAttributeGroup kAttributeGroupTask = 2;
inline constexpr tAttributeGroup kAttributeGroupScale = 3;
inline constexpr tAttributeGroup kAttributeGroupDevice = 4;
inline constexpr tAttributeGroup kAttributeGroupCable = 5;
inline constexpr tAttributeGroup kAttributeGroupChassis = 6;
inline constexpr tAttributeGroup kAttributeGroupFileHeader = 14;
inline constexpr tAttributeGroup kAttributeGroupPhysicalChannel = 15;
inline constexpr tAttributeGroup kAttributeGroupTrellix = 18;
inline constexpr tAttributeGroup kAttributeGroupLast = 31;

inline constexpr tEnumerationID kNoEnumeration = 0;

inline constexpr tValueCount kSingleValued = 0;
inline constexpr tValueCount kPossiblyMultiValued = 1;

/// The table number that every caller of the string table passes.
inline constexpr std::uint32_t kAttributeStringTable = 1;
// clang-format on

/// The groups of a row: `inGroups(kAttributeGroupChannel, kAttributeGroupTask)`.
template <class... Groups>
constexpr tAttributeGroups inGroups(Groups... groups) {
  return ((tAttributeGroups{1} << groups) | ... | tAttributeGroups{0});
}

constexpr bool isInGroup(tAttributeGroups groups, tAttributeGroup group) {
  return group == kAttributeGroupAny || (group <= kAttributeGroupLast && (groups >> group & 1) != 0);
}

}  // namespace nQWKVRA100

#ifndef QW_ATTRIBUTE_ROWS_AS_DATA
/// An attribute: constant, ID, name, type, groups, enumeration constant, value count.
#define QW_ATTRIBUTE(name, id, text, type, groups, enumeration, count) QW_NUMBER(tAttributeID, name, id)
/// An enumeration: constant and its number, which is never 0.
#define QW_ENUMERATION(name, id) QW_NUMBER(tEnumerationID, name, id)
/// An enumeration whose values a device may extend: the table names the values that this library knows,
/// and files hold any other value as its number.
#define QW_OPEN_ENUMERATION(name, id) QW_NUMBER(tEnumerationID, name, id)
/// A value of an enumeration: the enumeration constant, the value's constant, the value and its text.
#define QW_ENUM_VALUE(enumeration, name, value, text) QW_NUMBER(tEnumerationValue, name, value)
#endif
