#pragma once

/// The texts of the reports in French, German, Japanese, Korean and simplified Chinese. Each row names the
/// English row that it translates and carries the English text it was made from: a row whose English has
/// changed since is out of date, and the packs and error-text files leave it out, as they leave out an
/// English row that has no translation. The rows are those of the headers under qwkvra/translations/.

#include <cstdint>
#include <span>
#include <string_view>

#include "qwkvra/reportTexts.h"

inline namespace nQWKVRA100 {

/// The table of the text: a status code's message, a usage's label, or an auxiliary term.
enum tTextKind : std::uint8_t { kTextMessage, kTextUsageLabel, kTextTerm };

struct tTranslationRow {
  tTextKind kind;
  std::int32_t number;
  const char* name;     ///< the constant of the English row
  const char* english;  ///< the English text that was translated
  const char* text;     ///< UTF-8
};

/// The rows of a language (the low byte of a language code), in the order written; none for English or a
/// language without texts.
std::span<const tTranslationRow> translationRows(tLanguageCode language);

/// The English text of the row of that kind and number as it stands now; empty when there is none.
std::string_view englishText(tTextKind kind, std::int32_t number);

/// True when the row translates the English text that its English row holds now.
bool isCurrent(const tTranslationRow& row);

}  // namespace nQWKVRA100
