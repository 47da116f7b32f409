#pragma once

/// The string packs. Every status code, attribute, value and usage with a row in the number tables has its
/// English text, made from those rows when the library is built; the French, German, Japanese, Korean and
/// simplified-Chinese packs put the translated rows (qwkvra/translations.h) in front of the English ones,
/// so that a row without a current translation comes in English. Attribute and value names stay as they
/// are in every language. The graphical packs tag their reports; the C and .NET packs give them a header
/// and a status-code line.

#include <memory>

#include "qwmerc/strings/tStringResourceBase.h"

namespace nQWSTRINGPACKS {

class tPackTables;

/// The one body of every pack: its language's texts in front of the English ones.
class tStringPack : public nQWMERC100::tStringResourceBase {
 public:
  std::uint32_t getEnumString(std::int32_t attributeID, std::int32_t value, nQWSDX100::tStatus2& status,
                              std::u16string& output) const override;
  std::uint32_t hasEnumStrings(std::int32_t attributeID) const override;
  std::uint32_t isGraphiq() const override { return _graphical ? 1 : 0; }
  void addHeader(const std::u16string& text, nQWSDX100::tStatus2& status,
                 std::u16string& output) const override;
  ~tStringPack() override;

 protected:
  tStringPack(tLanguageCode language, bool graphical);

 private:
  std::unique_ptr<tPackTables> _tables;
  bool _graphical;
};

}  // namespace nQWSTRINGPACKS

#define QW_STRING_PACK(Namespace, Name)               \
  namespace Namespace {                               \
  class Name : public ::nQWSTRINGPACKS::tStringPack { \
    QW_CLASS(Name, ::nQWSTRINGPACKS::tStringPack)     \
   public:                                            \
    Name();                                           \
  };                                                  \
  }

QW_STRING_PACK(nQWGESR100, tWZEnglishNoTagsStringPack)
QW_STRING_PACK(nQWGESR100, tWZFrenchNoTagsStringPack)
QW_STRING_PACK(nQWGESR100, tWZGermanNoTagsStringPack)
QW_STRING_PACK(nQWGESR100, tWZJapaneseNoTagsStringPack)
QW_STRING_PACK(nQWGESR100, tWZKoreanNoTagsStringPack)
QW_STRING_PACK(nQWGESR100, tWZChinese_sNoTagsStringPack)
QW_STRING_PACK(nQWCESR100, tCEnglishStringPack)
QW_STRING_PACK(nQWNESR100, tNETEnglishStringPack)
#undef QW_STRING_PACK
