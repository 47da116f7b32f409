/*
 * Builds the text tables of a pack's language and answers a report's requests for them. The
 * constructor of a pack filters the translations, puts them in front of the English rows and
 * registers the resulting tables with its base class; texts of enumeration values take another
 * path and are searched in the attribute rows at each call. The concrete packs differ in language
 * and graphical flag alone. A static object enrolls them by class name while the library is loaded
 * and withdraws them at the end.
 */
#include "qwstringpacks/stringPacks.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "qwkvra/scalers.h"
#include "qwkvra/tables.h"
#include "qwkvra/translations.h"
#include "qwmerc/strings/appendText.h"
#include "qwstringpacks/englishRows.h"

namespace nQWSTRINGPACKS {
namespace {

using nQWMERC100::tStringTableEntry;

// Must match the spelling of the constant in the attribute rows, because the rows carry it as
// text; renaming the constant there without this string would make plain attributes look
// enumerated.
constexpr std::string_view kNoEnumerationName = "kNoEnumeration";
/// The enumeration whose values a report gives under no attribute (qwkvra/attributes/scaledFormats.h).
constexpr const char* kEnumerationWithoutAttribute = "kEnumScaledDataFormat";

/// The texts of a language that translate the English rows as they stand now, by table.
struct tLanguageTexts {
  std::vector<tStringTableEntry> messages, labels, terms;
};

// Sorts the language's rows into one list for each kind of text. A row that is not current is
// skipped, so its number has no entry here and a lookup falls through to the English entry behind.
// A kind without a case is dropped.
tLanguageTexts languageTexts(tLanguageCode language) {
  tLanguageTexts texts;
  for (const tTranslationRow& row : translationRows(language)) {
    if (!isCurrent(row)) continue;
    const tStringTableEntry entry{row.number, row.text};
    switch (row.kind) {
      case kTextMessage:
        texts.messages.push_back(entry);
        break;
      case kTextUsageLabel:
        texts.labels.push_back(entry);
        break;
      case kTextTerm:
        texts.terms.push_back(entry);
        break;
    }
  }
  return texts;
}

// The term rows have a layout of their own, so they are copied into table entries before they can
// be layered like the other texts.
std::vector<tStringTableEntry> englishTerms() {
  std::vector<tStringTableEntry> terms;
  for (const tTermRow& row : termRows()) terms.push_back({row.term, row.text});
  return terms;
}

/// The language's entries, then the English ones: the first entry of a code wins.
class tLayeredTable : public nQWMERC100::tStringTableOfEntries {
 public:
  // Takes its own entries by value: the pack's lists are copied in, then moved on to the base, and
  // the pack's copy stays as it was.
  tLayeredTable(std::vector<tStringTableEntry> own, std::span<const tStringTableEntry> english)
      : tStringTableOfEntries(layered(std::move(own), english)) {}
  using tStringTableOfEntries::tStringTableOfEntries;

 private:
  static std::vector<tStringTableEntry> layered(std::vector<tStringTableEntry> own,
                                                std::span<const tStringTableEntry> english) {
    // Appending keeps the translation ahead. With {5, French} in own and {5, English}, {6,
    // English} behind, 5 gives the French text and 6 the English one.
    own.insert(own.end(), english.begin(), english.end());
    return own;
  }
};

/// A report gives each message a line of its own: the items of the description follow on the next line.
class tMessageTable : public tLayeredTable {
 public:
  using tLayeredTable::tLayeredTable;
  // The line break is added only to a text that was found, so an unknown code still gives an empty
  // string and not a blank line.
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

// Value rows are passed over, since a value may have the same number as an attribute. Gives null
// for an ID without a row; the pointer is into the static rows and needs no release.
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
        _englishTerms(englishTerms()),
        messages(_texts.messages, englishMessages()),
        labels(_texts.labels, englishUsageLabels()),
        terms(_texts.terms, _englishTerms),
        attributes(attributeNames()) {}

 private:
  // These two are declared before the tables on purpose: members are initialized in order of
  // declaration, and the tables' initializers read both. Moved below them, they would be read
  // before they are constructed.
  tLanguageTexts _texts;
  std::vector<tStringTableEntry> _englishTerms;

 public:
  tMessageTable messages;
  tLayeredTable labels, terms, attributes;
};

// The base class gets the addresses of the tables, so they live in a heap block of their own that
// stays in place as long as the pack does.
tStringPack::tStringPack(tLanguageCode language, bool graphical)
    : _tables(std::make_unique<tPackTables>(language)), _graphical(graphical) {
  _registerStringTable(kTableMessages, &_tables->messages);
  _registerStringTable(kTableAttributeNames, &_tables->attributes);
  _registerStringTable(kTableUsageLabels, &_tables->labels);
  _registerStringTable(kTableTerms, &_tables->terms);
}

// Defined here because the header only declares tPackTables, and the unique_ptr needs the complete
// type to delete it.
tStringPack::~tStringPack() = default;

void tStringPack::addHeader(const std::u16string& text, nQWSDX100::tStatus2& status,
                            std::u16string& output) const {
  if (status.isFatal()) return;
  // A message ends its own line; a section that follows it is set off by one empty line, not two.
  if (output.ends_with(u"\n\n\n")) output.pop_back();
  nQWMERC100::appendText(output, text, status);
}

// Comparing with a string_view compares characters, not addresses. An unknown attribute gives 0,
// as does one whose row names no enumeration.
std::uint32_t tStringPack::hasEnumStrings(std::int32_t attributeID) const {
  const tAttributeRowText* attribute = findAttribute(attributeID);
  return attribute && attribute->enumeration != kNoEnumerationName ? 1 : 0;
}

// Works in two steps: the attribute's row gives the name of its enumeration, then the first value
// row with that name and number gives the text. Returns 1 when a text was handed to the output,
// and 0, with the output untouched, for an unknown attribute, an unknown value, an empty text or a
// status that is already fatal.
std::uint32_t tStringPack::getEnumString(std::int32_t attributeID, std::int32_t value,
                                         nQWSDX100::tStatus2& status, std::u16string& output) const {
  if (status.isFatal()) return 0;
  const tAttributeRowText* attribute = findAttribute(attributeID);
  // Scaled data formats are reported under no attribute.
  const char* enumeration = attribute                                    ? attribute->enumeration
                            : attributeID == kScaledFormatReportProperty ? kEnumerationWithoutAttribute
                                                                         : nullptr;
  if (!enumeration) return 0;
  for (const tAttributeRowText& each : attributeRows()) {
    // The number alone is not enough, since different enumerations may share values. The names are
    // compared by content because equal string literals need not have the same address.
    if (each.kind != kValueRow || each.number != value || std::strcmp(each.enumeration, enumeration) != 0)
      continue;
    // A table of this single entry lets the value's text go through the same getString as the
    // labels and terms, which turns the char text into UTF-16.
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

// The strings are the names the classes are enrolled under, so each must be spelled like its type;
// the compiler does not check that they agree.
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
  // This object is defined after kPacks in the same file, so the array is ready before enroll
  // reads it and still there when withdraw does.
  tPackRegistration() { nQWOBK100::enroll(kPacks); }
  ~tPackRegistration() { nQWOBK100::withdraw(kPacks); }
} packRegistration;

}  // namespace
