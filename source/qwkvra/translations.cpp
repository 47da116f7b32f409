// The translated rows, collected as data. They name the constants of the English rows, which the table
// headers included here define.
#include "qwkvra/translations.h"

#include <array>

#include "qwkvra/reportTerms.h"
#include "qwkvra/status/all.h"
#include "qwkvra/tables.h"
#include "qwkvra/usages/all.h"

inline namespace nQWKVRA100 {
namespace {

/// A row as written: its kind and number, and the sizes of its three texts with their ends.
struct tWrittenRow {
  tTextKind kind;
  std::int32_t number;
  std::uint32_t name, english, text;
};

/// The places of the rows in a block that holds each row's name, English and translation in turn, each
/// ended by a zero.
template <std::size_t kRows>
constexpr std::array<tTranslationPlace, kRows> placesOf(const tWrittenRow (&rows)[kRows]) {
  std::array<tTranslationPlace, kRows> places{};
  std::uint32_t at = 0;
  for (std::size_t i = 0; i < kRows; ++i) {
    const tWrittenRow& row = rows[i];
    places[i] = {row.kind, row.number, at, at + row.name, at + row.name + row.english};
    at += row.name + row.english + row.text;
  }
  return places;
}

template <std::size_t kRows>
constexpr std::size_t blockSizeOf(const tWrittenRow (&rows)[kRows]) {
  std::size_t size = 0;
  for (const tWrittenRow& row : rows) size += row.name + row.english + row.text;
  return size;
}

// Each language's rows are read twice: once for the sizes of their texts, once for the texts themselves.
#define QW_TRANSLATED_MESSAGE(name, english, text) \
  tWrittenRow{kTextMessage, name, sizeof(#name), sizeof(english), sizeof(text)},
#define QW_TRANSLATED_LABEL(name, english, text) \
  tWrittenRow{kTextUsageLabel, name, sizeof(#name), sizeof(english), sizeof(text)},
#define QW_TRANSLATED_TERM(name, english, text) \
  tWrittenRow{kTextTerm, name, sizeof(#name), sizeof(english), sizeof(text)},

constexpr tWrittenRow kFrenchRows[] = {
#include "qwkvra/translations/french.h"
};
constexpr tWrittenRow kGermanRows[] = {
#include "qwkvra/translations/german.h"
};
constexpr tWrittenRow kJapaneseRows[] = {
#include "qwkvra/translations/japanese.h"
};
constexpr tWrittenRow kKoreanRows[] = {
#include "qwkvra/translations/korean.h"
};
constexpr tWrittenRow kSimplifiedChineseRows[] = {
#include "qwkvra/translations/simplifiedChinese.h"
};

#undef QW_TRANSLATED_MESSAGE
#undef QW_TRANSLATED_LABEL
#undef QW_TRANSLATED_TERM

#define QW_TRANSLATED_MESSAGE(name, english, text) #name "\0" english "\0" text "\0"
#define QW_TRANSLATED_LABEL(name, english, text) #name "\0" english "\0" text "\0"
#define QW_TRANSLATED_TERM(name, english, text) #name "\0" english "\0" text "\0"

constexpr char kFrenchBlock[] =
#include "qwkvra/translations/french.h"
    ;
constexpr char kGermanBlock[] =
#include "qwkvra/translations/german.h"
    ;
constexpr char kJapaneseBlock[] =
#include "qwkvra/translations/japanese.h"
    ;
constexpr char kKoreanBlock[] =
#include "qwkvra/translations/korean.h"
    ;
constexpr char kSimplifiedChineseBlock[] =
#include "qwkvra/translations/simplifiedChinese.h"
    ;

#undef QW_TRANSLATED_MESSAGE
#undef QW_TRANSLATED_LABEL
#undef QW_TRANSLATED_TERM

// A block also ends with the zero of its literal.
static_assert(sizeof(kFrenchBlock) == blockSizeOf(kFrenchRows) + 1);
static_assert(sizeof(kGermanBlock) == blockSizeOf(kGermanRows) + 1);
static_assert(sizeof(kJapaneseBlock) == blockSizeOf(kJapaneseRows) + 1);
static_assert(sizeof(kKoreanBlock) == blockSizeOf(kKoreanRows) + 1);
static_assert(sizeof(kSimplifiedChineseBlock) == blockSizeOf(kSimplifiedChineseRows) + 1);

constexpr auto kFrenchPlaces = placesOf(kFrenchRows);
constexpr auto kGermanPlaces = placesOf(kGermanRows);
constexpr auto kJapanesePlaces = placesOf(kJapaneseRows);
constexpr auto kKoreanPlaces = placesOf(kKoreanRows);
constexpr auto kSimplifiedChinesePlaces = placesOf(kSimplifiedChineseRows);

template <std::size_t kRows>
tTranslationRows rowsOf(const std::array<tTranslationPlace, kRows>& places, const char* block) {
  return {places.data(), places.size(), block};
}

}  // namespace

tTranslationRows translationRows(tLanguageCode language) {
  switch (language) {
    case kLanguageCodeFrench:
      return rowsOf(kFrenchPlaces, kFrenchBlock);
    case kLanguageCodeGerman:
      return rowsOf(kGermanPlaces, kGermanBlock);
    case kLanguageCodeJapanese:
      return rowsOf(kJapanesePlaces, kJapaneseBlock);
    case kLanguageCodeKorean:
      return rowsOf(kKoreanPlaces, kKoreanBlock);
    case kLanguageCodeSimplifiedChinese:
      return rowsOf(kSimplifiedChinesePlaces, kSimplifiedChineseBlock);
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
