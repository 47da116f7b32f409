#pragma once

/// The texts of the reports in French, German, Japanese, Korean and simplified Chinese. Each row names the
/// English row that it translates and carries the English text it was made from: a row whose English has
/// changed since is out of date, and the packs and error-text files leave it out, as they leave out an
/// English row that has no translation. The rows are those of the headers under qwkvra/translations/.

#include <cstddef>
#include <cstdint>
#include <iterator>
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

/// Where a row's texts lie in its language's block of text.
struct tTranslationPlace {
  tTextKind kind;
  std::int32_t number;
  std::uint32_t name, english, text;
};

/// The rows of one language. Each language keeps its texts in one block and its rows as places in it, so
/// that the tables hold no addresses for the loader to fix up; a row is made as it is read.
class tTranslationRows {
 public:
  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = tTranslationRow;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = tTranslationRow;

    iterator() = default;
    iterator(const tTranslationPlace* place, const char* block) : _place(place), _block(block) {}
    tTranslationRow operator*() const {
      return {_place->kind, _place->number, _block + _place->name, _block + _place->english,
              _block + _place->text};
    }
    iterator& operator++() {
      ++_place;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++_place;
      return before;
    }
    difference_type operator-(const iterator& other) const { return _place - other._place; }
    bool operator==(const iterator& other) const { return _place == other._place; }

   private:
    const tTranslationPlace* _place = nullptr;
    const char* _block = nullptr;
  };

  constexpr tTranslationRows() = default;
  constexpr tTranslationRows(const tTranslationPlace* places, std::size_t count, const char* block)
      : _places(places), _count(count), _block(block) {}

  iterator begin() const { return {_places, _block}; }
  iterator end() const { return {_places + _count, _block}; }
  std::size_t size() const { return _count; }
  bool empty() const { return _count == 0; }
  tTranslationRow operator[](std::size_t index) const { return *iterator(_places + index, _block); }

 private:
  const tTranslationPlace* _places = nullptr;
  std::size_t _count = 0;
  const char* _block = nullptr;
};

/// The rows of a language (the low byte of a language code), in the order written; none for English or a
/// language without texts.
tTranslationRows translationRows(tLanguageCode language);

/// The English text of the row of that kind and number as it stands now; empty when there is none.
std::string_view englishText(tTextKind kind, std::int32_t number);

/// True when the row translates the English text that its English row holds now.
bool isCurrent(const tTranslationRow& row);

}  // namespace nQWKVRA100
