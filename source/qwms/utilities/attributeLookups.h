#pragma once

/// What the attribute string table tells the storage back ends: the type of an attribute of a storage
/// class, and the text of a value and back through an attribute converter; with the code mappings they
/// use and the file-time conversion of the file stores. Thread-safe.

#include <cstdint>

#include "qwavl/tValue.h"
#include "qwkvra/attributeRows.h"
#include "qwkvra/storageClasses.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// Translates between the attributes of a stored object and the texts of a configuration file: attribute
/// ID and name, typed value and text. Every operation does nothing when the status holds an error.
class iAttributeConverter {
 public:
  virtual ~iAttributeConverter() = default;
  virtual void getAttributeIDForName(tStorageClass storageClass, const tCaseInsensitiveWString& name,
                                     tAttributeID& attribute, tStatus2& status) = 0;
  virtual void getAttributeNameForID(tStorageClass storageClass, tAttributeID attribute,
                                     tCaseInsensitiveWString& name, tStatus2& status) = 0;
  /// The group and type are those that lookupAttributeTypeForID found.
  virtual void getAttributeStringForValue(tAttributeGroup group, tAttributeID attribute, tAttributeType type,
                                          const nQWAVL100::iValue& value, tCaseInsensitiveWString& text,
                                          tStatus2& status) = 0;
  /// The value is replaced only when the text converts.
  virtual void getAttributeValueForString(tAttributeGroup group, tAttributeID attribute, tAttributeType type,
                                          const tCaseInsensitiveWString& text, nQWAVL100::tValuePtr& value,
                                          tStatus2& status) = 0;
  virtual const tCaseInsensitiveWString& getDecimalSeparator() const = 0;
  virtual const tCaseInsensitiveWString& getListSeparator() const = 0;
  /// A text removed from numbers before they are read; empty removes nothing.
  virtual const tCaseInsensitiveWString& getGroupSeparator() const = 0;
};

/// The code itself for the known types 0 to 18, else 65535.
tAttributeType toAttributeTypeTag(std::int32_t code);
/// The value itself for the languages 1 to 5, else 0.
std::uint32_t toStringTableNameLanguage(std::int32_t language);
/// The list form of a single-value type (0 to 5 become 6 to 11, 12 becomes 14, 13 becomes 15); any other
/// code is its own.
tAttributeType toListAttributeType(tAttributeType type);

/// The group and type of the attribute in the first of the class's groups that knows it; both untouched
/// and the last group's error when none does.
void lookupAttributeTypeForID(tAttributeID attribute, tStorageClass storageClass, tAttributeGroup& group,
                              tAttributeType& type, tStatus2& status);
/// The value's text; an attribute that may hold a list is tried as a list when the value is not one.
void lookupAttributeStringForValue(iAttributeConverter& converter, tStorageClass storageClass,
                                   tAttributeID attribute, const nQWAVL100::iValue& value,
                                   tCaseInsensitiveWString& text, tStatus2& status);
void lookupAttributeValueForString(iAttributeConverter& converter, tStorageClass storageClass,
                                   tAttributeID attribute, const tCaseInsensitiveWString& text,
                                   nQWAVL100::tValuePtr& value, tStatus2& status);

/// A count of 100-nanosecond units since 1601 as the time since 1904; -50175 when it does not fit.
tSSTimeAbsolute fileTimeToAbsoluteTime(std::uint64_t count, tStatus2& status);

}  // namespace nQWMS100
