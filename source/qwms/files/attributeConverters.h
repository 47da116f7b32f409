#pragma once

/// The two attribute converters of the configuration files, and the attribute database that other
/// components ask for attribute names, types and value texts.
///
/// The human-readable converter (INI and tab-delimited files) names attributes and enumeration values as
/// the attribute string table does, writes unsigned flags as 0 and 1 and some identifiers in hexadecimal.
/// The machine-readable converter (JSON) names attributes by their decimal IDs and writes every value as a
/// plain number. Both read the three separators through references at every call, so a header that changes
/// them takes effect at once. Neither owns anything; both live on their user's stack.

#include <cstdint>

#include "qwms/utilities/attributeLookups.h"

namespace nQWMS100 {

using tAttributeNameLanguage = std::uint32_t;
using tAttributeNameFlavor = std::uint32_t;

/// What both converters share: the separators and the value conversions, which differ only where the
/// human-readable form asks the string table.
class tAttributeConverterBase : public iAttributeConverter {
 public:
  tAttributeConverterBase(const tCaseInsensitiveWString& decimalSeparator,
                          const tCaseInsensitiveWString& listSeparator,
                          const tCaseInsensitiveWString& groupSeparator)
      : _decimalSeparator(decimalSeparator), _listSeparator(listSeparator), _groupSeparator(groupSeparator) {}

  void getAttributeStringForValue(tAttributeGroup group, tAttributeID attribute, tAttributeType type,
                                  const nQWAVL100::iValue& value, tCaseInsensitiveWString& text,
                                  tStatus2& status) override;
  void getAttributeValueForString(tAttributeGroup group, tAttributeID attribute, tAttributeType type,
                                  const tCaseInsensitiveWString& text, nQWAVL100::tValuePtr& value,
                                  tStatus2& status) override;
  const tCaseInsensitiveWString& getDecimalSeparator() const override { return _decimalSeparator; }
  const tCaseInsensitiveWString& getListSeparator() const override { return _listSeparator; }
  const tCaseInsensitiveWString& getGroupSeparator() const override { return _groupSeparator; }

 protected:
  /// Null for the machine-readable form.
  virtual const tAttributeNameLanguage* _language() const = 0;

 private:
  const tCaseInsensitiveWString& _decimalSeparator;
  const tCaseInsensitiveWString& _listSeparator;
  const tCaseInsensitiveWString& _groupSeparator;
};

class tAttributeConverterHumanReadable final : public tAttributeConverterBase {
 public:
  tAttributeConverterHumanReadable(tAttributeNameLanguage language, tAttributeNameFlavor flavor,
                                   const tCaseInsensitiveWString& decimalSeparator,
                                   const tCaseInsensitiveWString& listSeparator,
                                   const tCaseInsensitiveWString& groupSeparator)
      : tAttributeConverterBase(decimalSeparator, listSeparator, groupSeparator),
        _languageCode(language),
        _flavor(flavor) {}

  /// The first of the class's attribute groups that knows the name; the last group's failure otherwise.
  void getAttributeIDForName(tStorageClass storageClass, const tCaseInsensitiveWString& name,
                             tAttributeID& attribute, tStatus2& status) override;
  void getAttributeNameForID(tStorageClass storageClass, tAttributeID attribute,
                             tCaseInsensitiveWString& name, tStatus2& status) override;

 private:
  const tAttributeNameLanguage* _language() const override { return &_languageCode; }

  tAttributeNameLanguage _languageCode;
  tAttributeNameFlavor _flavor;
};

class tAttributeConverterMachineReadable final : public tAttributeConverterBase {
 public:
  using tAttributeConverterBase::tAttributeConverterBase;

  /// The name is the ID in decimal; anything else is -201056.
  void getAttributeIDForName(tStorageClass storageClass, const tCaseInsensitiveWString& name,
                             tAttributeID& attribute, tStatus2& status) override;
  void getAttributeNameForID(tStorageClass storageClass, tAttributeID attribute,
                             tCaseInsensitiveWString& name, tStatus2& status) override;

 private:
  const tAttributeNameLanguage* _language() const override { return nullptr; }
};

/// The attribute questions of other components, answered through the string table with a human-readable
/// converter of language 0.
class tAttributeDatabase {
 public:
  /// 65535 when the string table gives no type of 0 to 18.
  static tAttributeType getAttributeTypeForID(tAttributeID attribute, tStorageClass storageClass,
                                              tStatus2& status);
  static void getAttributeIDForName(const tCaseInsensitiveWString& name, tStorageClass storageClass,
                                    tAttributeID& attribute, tStatus2& status);
  /// The flavor and the storage class do not change the name.
  static void getAttributeNameForID(tAttributeID attribute, tAttributeNameLanguage language,
                                    tAttributeNameFlavor flavor, tStorageClass storageClass,
                                    tCaseInsensitiveWString& name, tStatus2& status);
  /// With "." and ",".
  static void getAttributeStringForValue(tAttributeID attribute, const nQWAVL100::iValue& value,
                                         tStorageClass storageClass, tCaseInsensitiveWString& text,
                                         tStatus2& status);
  /// A blank is put after the list separator.
  static void getAttributeStringForValue(tAttributeID attribute, const nQWAVL100::iValue& value,
                                         tAttributeNameLanguage language, tAttributeNameFlavor flavor,
                                         const tCaseInsensitiveWString& decimalSeparator,
                                         const tCaseInsensitiveWString& listSeparator,
                                         tStorageClass storageClass, tCaseInsensitiveWString& text,
                                         tStatus2& status);
  static void getAttributeValueForString(tAttributeID attribute, const tCaseInsensitiveWString& text,
                                         tStorageClass storageClass, nQWAVL100::tValuePtr& value,
                                         tStatus2& status);
  static void getAttributeValueForString(tAttributeID attribute, const tCaseInsensitiveWString& text,
                                         tStorageClass storageClass,
                                         const tCaseInsensitiveWString& decimalSeparator,
                                         const tCaseInsensitiveWString& listSeparator,
                                         const tCaseInsensitiveWString& groupSeparator,
                                         nQWAVL100::tValuePtr& value, tStatus2& status);
  /// The answer of the first of the class's groups that knows the attribute; 0 when none does.
  static std::uint32_t isAttributePossiblyAMultiAttribute(tAttributeID attribute, tStorageClass storageClass,
                                                          tStatus2& status);
  static std::uint32_t isDaqAttributeName(const tCaseInsensitiveWString& name, tStatus2& status);
  /// 1 when the string table can be loaded.
  static std::uint32_t doesStringTableDllExist(tStatus2& status);
};

}  // namespace nQWMS100
