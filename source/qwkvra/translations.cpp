// The translated rows, collected as data. They name the constants of the English rows, which the table
// headers included here define.
#include "qwkvra/translations.h"

#include "qwkvra/reportTerms.h"
#include "qwkvra/status/all.h"
#include "qwkvra/tables.h"
#include "qwkvra/usages/all.h"

inline namespace nQWKVRA100 {
namespace {

#define QW_TRANSLATED_MESSAGE(name, english, text) tTranslationRow{kTextMessage, name, #name, english, text},
#define QW_TRANSLATED_LABEL(name, english, text) tTranslationRow{kTextUsageLabel, name, #name, english, text},
#define QW_TRANSLATED_TERM(name, english, text) tTranslationRow{kTextTerm, name, #name, english, text},

constexpr tTranslationRow kFrench[] = {
#include "qwkvra/translations/french.h"
};
constexpr tTranslationRow kGerman[] = {
#include "qwkvra/translations/german.h"
};
constexpr tTranslationRow kJapanese[] = {
#include "qwkvra/translations/japanese.h"
};
constexpr tTranslationRow kKorean[] = {
#include "qwkvra/translations/korean.h"
};
constexpr tTranslationRow kSimplifiedChinese[] = {
#include "qwkvra/translations/simplifiedChinese.h"
};

#undef QW_TRANSLATED_MESSAGE
#undef QW_TRANSLATED_LABEL
#undef QW_TRANSLATED_TERM

}  // namespace

std::span<const tTranslationRow> translationRows(tLanguageCode language) {
  switch (language) {
    case kLanguageCodeFrench:
      return kFrench;
    case kLanguageCodeGerman:
      return kGerman;
    case kLanguageCodeJapanese:
      return kJapanese;
    case kLanguageCodeKorean:
      return kKorean;
    case kLanguageCodeSimplifiedChinese:
      return kSimplifiedChinese;
    default:
      return {};
  }
}

std::string_view englishText(tTextKind kind, std::int32_t number) {
  switch (kind) {
    case kTextMessage:
      return englishMessage(number);
    case kTextUsageLabel:
      return usageLabel(number);
    case kTextTerm:
      return termText(number);
  }
  return {};
}

bool isCurrent(const tTranslationRow& row) {
  const std::string_view english = englishText(row.kind, row.number);
  return !english.empty() && english == row.english;
}

}  // namespace nQWKVRA100
