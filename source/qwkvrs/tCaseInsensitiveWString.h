#pragma once

/// Names: wide strings that keep their text as given but compare, search and hash it without regard to
/// case. Case is removed by Unicode full case folding, restricted to six ranges of UTF-16 code units
/// (Latin, Latin Extended Additional, Roman numerals, circled and fullwidth Latin letters, Latin
/// ligatures); every other unit, Greek and Cyrillic included, keeps its case. None of the operations
/// allocates or consults the locale.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace nQWKVRS100 {

inline constexpr std::size_t kMaxFoldedUnits = 3;

/// Writes the folding of one code unit to `out` and returns its length, 1 to 3.
std::size_t foldCase(char16_t unit, char16_t (&out)[kMaxFoldedUnits]) noexcept;

/// 1 when the folded text begins with the folded pattern, else 0.
int startsWithFolded(const char16_t* text, const char16_t* textEnd, const char16_t* pattern,
                     const char16_t* patternEnd) noexcept;

/// The comparison, search and hash of every name. Stateless.
class tLocaleConsideringWideStringComparitor {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  /// The ordinal order of the two folded sequences: -1, 0 or 1; a proper prefix orders first.
  static int compare(const char16_t* first, const char16_t* firstEnd, const char16_t* second,
                     const char16_t* secondEnd) noexcept;
  /// Index of the first match at or after `start`, or npos.
  static std::size_t find(const char16_t* text, std::size_t length, std::size_t start,
                          const char16_t* pattern, std::size_t patternLength) noexcept;
  /// Index of the last match that begins at or before `start` (clamped to the last unit), or npos.
  static std::size_t rfind(const char16_t* text, std::size_t length, std::size_t start,
                           const char16_t* pattern, std::size_t patternLength) noexcept;
  /// djb2 over the folded units read in pairs as little-endian 32-bit words; equal names hash alike.
  static std::uint64_t hash(const char16_t* text, std::size_t length) noexcept;
};

/// Has no operations of its own; it names the case policy of the string type.
class tLocaleConsideringWideStringCaseForcer {};

/// A string of UTF-16 code units whose comparisons, searches and hash go through `Comparator`.
template <class Comparator, class CaseForcer>
class tCaseInsensitiveBasicString {
 public:
  using value_type = char16_t;
  using size_type = std::size_t;
  using const_iterator = std::u16string::const_iterator;
  static constexpr size_type npos = Comparator::npos;

  tCaseInsensitiveBasicString() noexcept = default;
  tCaseInsensitiveBasicString(const char16_t* text) : _text(text) {}
  tCaseInsensitiveBasicString(const char16_t* text, size_type length) : _text(text, length) {}
  tCaseInsensitiveBasicString(std::u16string_view text) : _text(text) {}
  tCaseInsensitiveBasicString(const std::u16string& text) : _text(text) {}
  tCaseInsensitiveBasicString(std::u16string&& text) noexcept : _text(std::move(text)) {}

  /// The text exactly as it was given.
  const std::u16string& str() const noexcept { return _text; }
  std::u16string_view view() const noexcept { return _text; }
  operator std::u16string_view() const noexcept { return _text; }

  const char16_t* data() const noexcept { return _text.data(); }
  const char16_t* c_str() const noexcept { return _text.c_str(); }
  size_type size() const noexcept { return _text.size(); }
  size_type length() const noexcept { return _text.size(); }
  bool empty() const noexcept { return _text.empty(); }
  char16_t operator[](size_type index) const noexcept { return _text[index]; }
  char16_t& operator[](size_type index) noexcept { return _text[index]; }
  const_iterator begin() const noexcept { return _text.begin(); }
  const_iterator end() const noexcept { return _text.end(); }

  void clear() noexcept { _text.clear(); }
  void reserve(size_type capacity) { _text.reserve(capacity); }
  void resize(size_type size, char16_t fill = u'\0') { _text.resize(size, fill); }
  void push_back(char16_t unit) { _text.push_back(unit); }
  tCaseInsensitiveBasicString& assign(std::u16string_view text) {
    _text.assign(text);
    return *this;
  }
  tCaseInsensitiveBasicString& append(std::u16string_view text) {
    _text.append(text);
    return *this;
  }
  tCaseInsensitiveBasicString& operator+=(std::u16string_view text) { return append(text); }
  tCaseInsensitiveBasicString& operator+=(char16_t unit) {
    _text.push_back(unit);
    return *this;
  }
  tCaseInsensitiveBasicString& erase(size_type position, size_type count = npos) {
    _text.erase(position, count);
    return *this;
  }
  tCaseInsensitiveBasicString& insert(size_type position, std::u16string_view text) {
    _text.insert(position, text);
    return *this;
  }
  tCaseInsensitiveBasicString substr(size_type position, size_type count = npos) const {
    return _text.substr(position, count);
  }

  /// Case-insensitive searches; npos when there is no match.
  size_type find(std::u16string_view pattern, size_type start = 0) const noexcept {
    return Comparator::find(_text.data(), _text.size(), start, pattern.data(), pattern.size());
  }
  size_type find(char16_t unit, size_type start = 0) const noexcept { return find({&unit, 1}, start); }
  size_type rfind(std::u16string_view pattern, size_type start = npos) const noexcept {
    return Comparator::rfind(_text.data(), _text.size(), start, pattern.data(), pattern.size());
  }
  size_type rfind(char16_t unit, size_type start = npos) const noexcept { return rfind({&unit, 1}, start); }

  /// -1, 0 or 1, ignoring case.
  int compare(std::u16string_view other) const noexcept {
    return Comparator::compare(_text.data(), _text.data() + _text.size(), other.data(),
                               other.data() + other.size());
  }
  std::uint64_t hash() const noexcept { return Comparator::hash(_text.data(), _text.size()); }

  friend bool operator==(const tCaseInsensitiveBasicString& a,
                         const tCaseInsensitiveBasicString& b) noexcept {
    return a.compare(b._text) == 0;
  }
  friend std::weak_ordering operator<=>(const tCaseInsensitiveBasicString& a,
                                        const tCaseInsensitiveBasicString& b) noexcept {
    return a.compare(b._text) <=> 0;
  }
  friend tCaseInsensitiveBasicString operator+(tCaseInsensitiveBasicString a, std::u16string_view b) {
    return std::move(a.append(b));
  }

 private:
  std::u16string _text;
};

using tCaseInsensitiveWString = tCaseInsensitiveBasicString<tLocaleConsideringWideStringComparitor,
                                                            tLocaleConsideringWideStringCaseForcer>;

extern template class tCaseInsensitiveBasicString<tLocaleConsideringWideStringComparitor,
                                                  tLocaleConsideringWideStringCaseForcer>;

/// The hash of hashed containers keyed by names.
struct tCaseInsensitiveHash {
  std::uint64_t operator()(std::u16string_view text) const noexcept {
    return tLocaleConsideringWideStringComparitor::hash(text.data(), text.size());
  }
};

}  // namespace nQWKVRS100

template <class Comparator, class CaseForcer>
struct std::hash<nQWKVRS100::tCaseInsensitiveBasicString<Comparator, CaseForcer>> {
  std::size_t operator()(
      const nQWKVRS100::tCaseInsensitiveBasicString<Comparator, CaseForcer>& text) const noexcept {
    return static_cast<std::size_t>(text.hash());
  }
};
