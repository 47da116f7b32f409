#include "qwstringpacks/stringPacks.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/usages.h"
#include "qwmerc/strings/appendText.h"
#include "qwstringpacks/englishRows.h"

namespace nQWSTRINGPACKS {
namespace {

using nQWMERC100::tStringTableEntry;

constexpr std::string_view kNoEnumerationName = "kNoEnumeration";

/// The words of the report layout. Those that end a piece of text carry their own punctuation.
constexpr tStringTableEntry kEnglishTerms[] = {
    {kTermListSeparator, ", "},
    {kTermMessageHeader, "Message:"},
    {kTermSecondaryTextHeader, "More information:"},
    {kTermFileHeader, "File: "},
    {kTermLineHeader, "Line: "},
    {kTermStatusCodeHeader, "Status code: "},
    {kTermExtraTextHeader, "Details: "},
    {kTermUnknownDevice, "(unknown device)"},
    {kTermAllowedValuesHeader, "Allowed values: "},
    {kTermRangeSeparator, " to "},
    {kTermIntervalHeader, "Step: "},
    {kTermNoValueAllowed, "none"},
    {kTermCallStackHeader, "Call stack:"},
    {kTermConflictingAttributesHeader, "These attribute settings conflict:"},
    {kTermLabelSuffix, ": "},
    {kTermMinimumHeader, "Minimum: "},
    {kTermMaximumHeader, "Maximum: "},
    {kTermComponentHeader, "Component: "},
    {kTermEmptyText, "\"\""},
    {kTermEmptyList, "(none)"},
};

// ---- The other languages: a few texts of their own, the same as their error-text files, English for the
// rest

constexpr std::int32_t kOutOfRange = kErrorValueOutOfRange;
constexpr std::int32_t kOutOfMemory = kErrorOutOfMemory;
constexpr std::int32_t kRequestedValue = kUsageRequestedValue;

struct tLanguageTexts {
  std::vector<tStringTableEntry> messages, labels, terms;
};

tLanguageTexts languageTexts(tLanguageCode language) {
  switch (language) {
    case kLanguageCodeFrench:
      return {{{kOutOfRange, "La valeur demandée est hors de la plage que l'attribut accepte."},
               {kOutOfMemory, "La mémoire ne suffit pas pour terminer l'opération."}},
              {{kRequestedValue, "Valeur demandée"}},
              {{kTermMessageHeader, "Message :"},
               {kTermLabelSuffix, " : "},
               {kTermUnknownDevice, "(appareil inconnu)"}}};
    case kLanguageCodeGerman:
      return {{{kOutOfRange, "Der gewünschte Wert liegt außerhalb des Bereichs, den das Attribut zulässt."},
               {kOutOfMemory, "Für diesen Vorgang reicht der Speicher nicht aus."}},
              {{kRequestedValue, "Angeforderter Wert"}},
              {{kTermMessageHeader, "Meldung:"}, {kTermUnknownDevice, "(unbekanntes Gerät)"}}};
    case kLanguageCodeJapanese:
      return {{{kOutOfRange, "要求された値は属性が許す範囲の外にあります。"},
               {kOutOfMemory, "操作を完了するためのメモリが足りません。"}},
              {{kRequestedValue, "要求された値"}},
              {{kTermMessageHeader, "メッセージ:"}, {kTermUnknownDevice, "(不明なデバイス)"}}};
    case kLanguageCodeKorean:
      return {{{kOutOfRange, "요청한 값이 속성이 허용하는 범위를 벗어났습니다."},
               {kOutOfMemory, "작업을 마치기에 메모리가 부족합니다."}},
              {{kRequestedValue, "요청한 값"}},
              {{kTermMessageHeader, "메시지:"}, {kTermUnknownDevice, "(알 수 없는 장치)"}}};
    case kLanguageCodeSimplifiedChinese:
      return {
          {{kOutOfRange, "请求的值超出了该属性允许的范围。"}, {kOutOfMemory, "内存不足，无法完成该操作。"}},
          {{kRequestedValue, "请求的值"}},
          {{kTermMessageHeader, "消息："}, {kTermUnknownDevice, "（未知设备）"}}};
    default:
      return {};
  }
}

/// The language's entries, then the English ones: the first entry of a code wins.
class tLayeredTable : public nQWMERC100::tStringTableBase {
 public:
  tLayeredTable(const std::vector<tStringTableEntry>& own, std::span<const tStringTableEntry> english) {
    _entries = own;
    _entries.insert(_entries.end(), english.begin(), english.end());
    initializeStringTable();
  }
  explicit tLayeredTable(std::vector<tStringTableEntry> entries) : _entries(std::move(entries)) {
    initializeStringTable();
  }
  const tStringTableEntry* _getTableEntries(std::uint32_t& count) const override {
    count = static_cast<std::uint32_t>(_entries.size());
    return _entries.data();
  }

 private:
  std::vector<tStringTableEntry> _entries;
};

/// A report gives each message a line of its own: the items of the description follow on the next line.
class tMessageTable : public tLayeredTable {
 public:
  using tLayeredTable::tLayeredTable;
  std::u16string getString(std::int32_t code) const override {
    std::u16string text = tLayeredTable::getString(code);
    if (!text.empty()) text += u'\n';
    return text;
  }
};

std::vector<tStringTableEntry> attributeNames() {
  std::vector<tStringTableEntry> names;
  for (const tAttributeRowText& each : attributeRows())
    if (each.kind == kAttributeRow) names.push_back({each.number, each.text});
  return names;
}

const tAttributeRowText* findAttribute(tAttributeID id) {
  for (const tAttributeRowText& each : attributeRows())
    if (each.kind == kAttributeRow && each.number == id) return &each;
  return nullptr;
}

}  // namespace

class tPackTables {
 public:
  explicit tPackTables(tLanguageCode language)
      : _texts(languageTexts(language)),
        messages(_texts.messages, englishMessages()),
        labels(_texts.labels, englishUsageLabels()),
        terms(_texts.terms, std::span<const tStringTableEntry>(kEnglishTerms)),
        attributes(attributeNames()) {}

 private:
  tLanguageTexts _texts;

 public:
  tMessageTable messages;
  tLayeredTable labels, terms, attributes;
};

tStringPack::tStringPack(tLanguageCode language, bool graphical)
    : _tables(std::make_unique<tPackTables>(language)), _graphical(graphical) {
  _registerStringTable(kTableMessages, &_tables->messages);
  _registerStringTable(kTableAttributeNames, &_tables->attributes);
  _registerStringTable(kTableUsageLabels, &_tables->labels);
  _registerStringTable(kTableTerms, &_tables->terms);
}

tStringPack::~tStringPack() = default;

void tStringPack::addHeader(const std::u16string& text, nQWSDX100::tStatus2& status,
                            std::u16string& output) const {
  if (status.isFatal()) return;
  // A message ends its own line; a section that follows it is set off by one empty line, not two.
  if (output.ends_with(u"\n\n\n")) output.pop_back();
  nQWMERC100::appendText(output, text, status);
}

std::uint32_t tStringPack::hasEnumStrings(std::int32_t attributeID) const {
  const tAttributeRowText* attribute = findAttribute(attributeID);
  return attribute && attribute->enumeration != kNoEnumerationName ? 1 : 0;
}

std::uint32_t tStringPack::getEnumString(std::int32_t attributeID, std::int32_t value,
                                         nQWSDX100::tStatus2& status, std::u16string& output) const {
  if (status.isFatal()) return 0;
  const tAttributeRowText* attribute = findAttribute(attributeID);
  if (!attribute) return 0;
  for (const tAttributeRowText& each : attributeRows()) {
    if (each.kind != kValueRow || each.number != value ||
        std::strcmp(each.enumeration, attribute->enumeration) != 0)
      continue;
    const tLayeredTable single(std::vector<tStringTableEntry>{{value, each.text}});
    const std::u16string text = single.getString(value);
    if (text.empty()) return 0;
    nQWMERC100::appendText(output, text, status);
    return 1;
  }
  return 0;
}

}  // namespace nQWSTRINGPACKS

#define QW_DEFINE_STRING_PACK(Namespace, Name, language, graphical) \
  QW_DEFINE_CLASS(Namespace::Name);                                 \
  Namespace::Name::Name() : ::nQWSTRINGPACKS::tStringPack(language, graphical) {}

QW_DEFINE_STRING_PACK(nQWGESR100, tWZEnglishNoTagsStringPack, kLanguageCodeEnglish, true)
QW_DEFINE_STRING_PACK(nQWGESR100, tWZFrenchNoTagsStringPack, kLanguageCodeFrench, true)
QW_DEFINE_STRING_PACK(nQWGESR100, tWZGermanNoTagsStringPack, kLanguageCodeGerman, true)
QW_DEFINE_STRING_PACK(nQWGESR100, tWZJapaneseNoTagsStringPack, kLanguageCodeJapanese, true)
QW_DEFINE_STRING_PACK(nQWGESR100, tWZKoreanNoTagsStringPack, kLanguageCodeKorean, true)
QW_DEFINE_STRING_PACK(nQWGESR100, tWZChinese_sNoTagsStringPack, kLanguageCodeSimplifiedChinese, true)
QW_DEFINE_STRING_PACK(nQWCESR100, tCEnglishStringPack, kLanguageCodeEnglish, false)
QW_DEFINE_STRING_PACK(nQWNESR100, tNETEnglishStringPack, kLanguageCodeEnglish, false)

namespace {

using nQWOBK100::registration;

const nQWOBK100::tRegistration kPacks[] = {
    registration<nQWGESR100::tWZEnglishNoTagsStringPack>("nQWGESR100::tWZEnglishNoTagsStringPack"),
    registration<nQWGESR100::tWZFrenchNoTagsStringPack>("nQWGESR100::tWZFrenchNoTagsStringPack"),
    registration<nQWGESR100::tWZGermanNoTagsStringPack>("nQWGESR100::tWZGermanNoTagsStringPack"),
    registration<nQWGESR100::tWZJapaneseNoTagsStringPack>("nQWGESR100::tWZJapaneseNoTagsStringPack"),
    registration<nQWGESR100::tWZKoreanNoTagsStringPack>("nQWGESR100::tWZKoreanNoTagsStringPack"),
    registration<nQWGESR100::tWZChinese_sNoTagsStringPack>("nQWGESR100::tWZChinese_sNoTagsStringPack"),
    registration<nQWCESR100::tCEnglishStringPack>("nQWCESR100::tCEnglishStringPack"),
    registration<nQWNESR100::tNETEnglishStringPack>("nQWNESR100::tNETEnglishStringPack"),
};

/// A device library makes its classes known while it is loaded, and forgets them when it goes.
struct tPackRegistration {
  tPackRegistration() { nQWOBK100::enroll(kPacks); }
  ~tPackRegistration() { nQWOBK100::withdraw(kPacks); }
} packRegistration;

}  // namespace
