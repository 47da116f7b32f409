#pragma once

/// The one binding to the attribute string-table library "qwwpgu": loaded by name on the first call of the
/// process, never again after a failed load, and never unloaded. Its entry points are found by name; their
/// shapes are in qwwpgu/stringTable.h. Without the library every call gives -229800, and names and
/// enumeration texts fall back to the numbers as text. Thread-safe.

#include <cstdint>
#include <string>
#include <vector>

#include "qwsdxu/tStatus2.h"

namespace nQWKVRF100::nQWMARLET_1_0 {

using nQWSDX100::tStatus2;

class tKVRAStringTablePackAccessor {
 public:
  /// The entry point of the library so named, or null. The first call loads the library; a failed load
  /// gives -52005 and then -229800, and every later call -229800 (a missing entry point -52005). An error
  /// that the status held on entry stays, and the result is then null.
  static void* getFunction(const char* name, tStatus2& status);

  /// True once the library was loaded.
  static bool isLoaded();

  /// The attribute's name in the language (the string table's language code, 0 to 5). When the name
  /// cannot be had, `name` is the ID in upper-case hexadecimal and the status keeps the error. `table` is
  /// ignored: the string table is always 1. Nothing happens when the status holds an error.
  static void getAttributeNameForID(std::int32_t attributeID, std::uint32_t table, std::uint32_t language,
                                    std::uint32_t flavor, std::u16string& name, tStatus2& status);

  /// 1 when the attribute of group `group` may hold a list of values; 0 when the library cannot answer.
  static std::uint32_t isAttributePossiblyAMultiAttribute(std::int32_t attributeID, std::uint32_t group,
                                                          tStatus2& status);

  /// 1 when the attribute takes enumeration values; 0 when the status holds an error or the library
  /// cannot answer. `table` is ignored.
  static std::uint32_t isAttributeEnum(std::uint32_t table, std::int32_t attributeID, std::uint32_t language,
                                       std::uint32_t group, tStatus2& status);

  /// 1 and the value's text in `text` when the enumeration has the value. Otherwise 0 and, when the library
  /// answered or is missing, the value in signed decimal.
  static std::uint32_t getEnumStringForValue(std::int32_t attributeID, std::uint32_t language,
                                             std::int32_t value, std::u16string& text, tStatus2& status);

  /// 1 and the value in `value` when `text` names one of the attribute's enumeration values; else 0.
  static std::uint32_t getEnumValueForString(std::int32_t attributeID, std::uint32_t language,
                                             const std::u16string& text, std::int32_t& value,
                                             tStatus2& status);

  /// The values that the attribute's enumeration names, ascending; empty for an attribute of none.
  static void getEnumValues(std::int32_t attributeID, std::vector<std::int32_t>& values, tStatus2& status);
};

}  // namespace nQWKVRF100::nQWMARLET_1_0
