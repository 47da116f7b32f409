#pragma once

/// The attribute string-table library "qwwpgu": the names, types, groups and enumeration texts of the
/// attributes in the tables of qwkvra/attributes, in both directions. The library is loaded by name and its
/// entry points are found by name; the types below are their shapes.
///
/// Every entry point takes a long status last, merges into it by the merge rule and does nothing (answers 0)
/// when it already holds an error. `table` is 1 (kAttributeStringTable); another is -50150. A group of 0
/// knows every attribute. Names and texts compare without regard to case and are the same in every
/// language (0 to 5); the name flavor is reserved. Thread-safe.

#include <cstdint>
#include <string>
#include <vector>

namespace nQWWPGU100 {

/// The number of attributes in the table; resolving it tells whether the library is there.
using tGetAttributeStringTable = std::uint32_t (*)(std::int32_t* status);
/// The attribute's name into `name`; -229777 and `name` unchanged for an unknown ID.
using tGetAttributeNameForID = void (*)(std::int32_t attributeID, std::uint32_t table, std::uint32_t language,
                                        std::uint32_t flavor, std::u16string& name, std::int32_t* status);
/// The ID of the attribute so named in the group; -201086 and `attributeID` unchanged when there is none.
using tGetAttributeIDForName = void (*)(const std::u16string& name, std::uint32_t group, std::uint32_t table,
                                        std::uint32_t language, std::uint32_t flavor,
                                        std::int32_t& attributeID, std::int32_t* status);
/// The type code (0 to 18) of the attribute in the group; 65535 and -229777 when the group lacks it.
using tGetAttributeTypeForID = std::uint32_t (*)(std::int32_t attributeID, std::uint32_t group,
                                                 std::int32_t* status);
/// 1 when the attribute may hold a list of values of its type as well as one; -229777 when the group
/// lacks it.
using tIsAttributePossiblyAMultiAttribute = std::uint32_t (*)(std::int32_t attributeID, std::uint32_t group,
                                                              std::int32_t* status);
/// 1 when some group has an attribute of that name; the two further arguments are reserved.
using tIsDaqAttributeName = std::uint32_t (*)(std::uint32_t table, const std::u16string& name,
                                              std::uint32_t reserved1, std::uint32_t reserved2,
                                              std::int32_t* status);
/// 1 when the attribute is in the group and takes the values of an enumeration; 0 otherwise, unknown
/// attributes included.
using tIsAttributeEnum = std::uint32_t (*)(std::uint32_t table, std::int32_t attributeID,
                                           std::uint32_t language, std::uint32_t group, std::int32_t* status);
/// 1 and the text of the value in `text` when the attribute's enumeration has the value, or its decimal
/// number when the enumeration is open (a device may take values that the table does not name); 0 and
/// `text` unchanged otherwise, without a failure.
using tGetEnumStringForValue = std::uint32_t (*)(std::uint32_t table, std::int32_t attributeID,
                                                 std::uint32_t language, std::int32_t value,
                                                 std::u16string& text, std::int32_t* status);
/// 1 and the value in `value` when the text names a value of the attribute's enumeration, gave it a name
/// in an earlier version, or is the number of one (of any value, for an open enumeration); 0, `value`
/// unchanged and -229811 otherwise.
using tGetEnumValueForString = std::uint32_t (*)(std::uint32_t table, std::int32_t attributeID,
                                                 std::uint32_t language, const std::u16string& text,
                                                 std::int32_t& value, std::int32_t* status);
/// The values that the attribute's enumeration names, ascending, into `values`, and their number; 0 and an
/// empty list for an attribute of no enumeration, unknown attributes included.
using tGetEnumValuesForAttribute = std::uint32_t (*)(std::uint32_t table, std::int32_t attributeID,
                                                     std::vector<std::int32_t>& values, std::int32_t* status);
/// Drops the look-up indexes built since the library was loaded; they are built again when needed.
using tClearCaches = void (*)(std::int32_t* status);

}  // namespace nQWWPGU100
