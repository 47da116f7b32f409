#include "qwmuck/parseUtilities.h"

#include <iterator>

#include "qwmarlet/parse/nParseUtilities.h"

namespace nQWMUCK100 {
namespace {

namespace nParse = nQWKVRF100::nQWMARLET_1_0::nParseUtilities;

using nParse::kJoinSeparator;
constexpr char16_t kRangeColon = u':';

/// One name of a list to compress: its prefix (up to and including its last non-digit) and, when it ends
/// in a number that the number rule accepts, that number and its fill width.
struct tNumberedName {
  std::u16string_view prefix;
  std::uint32_t number = 0;
  std::uint32_t width = 0;
  bool numbered = false;
};

tNumberedName splitNumberedName(std::u16string_view name) {
  std::size_t run = name.size();
  while (run > 0 && nParse::isDigit(name[run - 1])) --run;
  tNumberedName split{name.substr(0, run)};
  split.numbered = run < name.size() && nParse::parseNumberAt(name, run, split.number, split.width);
  return split;
}

bool samePrefix(std::u16string_view a, std::u16string_view b) {
  return nQWKVRS100::tLocaleConsideringWideStringComparitor::compare(a.data(), a.data() + a.size(), b.data(),
                                                                     b.data() + b.size()) == 0;
}

/// Writes the names of a list, runs of consecutive numbers as ranges.
class tRangeWriter {
 public:
  explicit tRangeWriter(std::u16string& text) : _text(text) {}

  void add(std::u16string_view name) {
    const tNumberedName split = splitNumberedName(name);
    if (!split.numbered) {
      flush();
      _inStretch = false;
      return write(name);
    }
    if (!_inStretch || !samePrefix(split.prefix, _stretchPrefix)) {
      flush();
      _inStretch = true;
      _stretchPrefix = split.prefix;
    } else if (_count > 0 && continues(split)) {
      if (_count == 1) _step = split.number > _last ? 1 : -1;
      _last = split.number;
      _lastWidth = split.width;
      ++_count;
      return;
    } else {
      flush();
    }
    _first = _last = split.number;
    _firstWidth = _lastWidth = split.width;
    _firstName = name;
    _count = 1;
  }

  void finish() { flush(); }

 private:
  bool continues(const tNumberedName& next) const {
    if (_count >= nParse::kRangeSizeLimit || next.width != _lastWidth) return false;
    const std::int64_t step = static_cast<std::int64_t>(next.number) - _last;
    return _count == 1 ? step == 1 || step == -1 : step == _step;
  }

  void flush() {
    if (_count == 1) write(_firstName);
    if (_count > 1) {
      separate();
      _text.append(_stretchPrefix);
      nParse::appendPaddedNumber(_text, _first, _firstWidth);
      _text.push_back(kRangeColon);
      nParse::appendPaddedNumber(_text, _last, _lastWidth);
    }
    _count = 0;
  }

  void write(std::u16string_view name) {
    separate();
    _text.append(name);
  }

  void separate() {
    if (_written) _text.append(kJoinSeparator);
    _written = true;
  }

  std::u16string& _text;
  bool _written = false;
  bool _inStretch = false;
  std::u16string_view _stretchPrefix;
  std::u16string_view _firstName;
  std::uint32_t _first = 0;
  std::uint32_t _last = 0;
  std::uint32_t _firstWidth = 0;
  std::uint32_t _lastWidth = 0;
  std::int64_t _step = 0;
  std::size_t _count = 0;
};

template <class Container>
void expandInto(const tCaseInsensitiveWString& text, std::u16string_view separator, Container& names,
                tStatus2& status) {
  if (status.isFatal()) return;
  tNameList expanded;
  nParse::expandListString(text, separator, expanded, status);
  if (status.isFatal()) return;
  if constexpr (std::is_same_v<Container, tNameList>) {
    names = std::move(expanded);
  } else {
    Container copy(std::make_move_iterator(expanded.begin()), std::make_move_iterator(expanded.end()));
    names = std::move(copy);
  }
}

}  // namespace

void parseColonSyntaxStringToListW(const tCaseInsensitiveWString& text,
                                   const tCaseInsensitiveWString& separator, tNameList& names,
                                   tStatus2& status) {
  expandInto(text, separator.view(), names, status);
}

void parseColonSyntaxStringToListW(const tCaseInsensitiveWString& text, tNameList& names, tStatus2& status) {
  expandInto(text, nParse::kDefaultSeparator, names, status);
}

void parseStringToChannelListW(const tCaseInsensitiveWString& text, tNameList& names, tStatus2& status) {
  expandInto(text, nParse::kDefaultSeparator, names, status);
}

void parseColonSyntaxStringToVectorW(const tCaseInsensitiveWString& text,
                                     const tCaseInsensitiveWString& separator, tNameVector& names,
                                     tStatus2& status) {
  expandInto(text, separator.view(), names, status);
}

void parseColonSyntaxStringToVectorW(const tCaseInsensitiveWString& text, tNameVector& names,
                                     tStatus2& status) {
  expandInto(text, nParse::kDefaultSeparator, names, status);
}

void parseStringToChannelVectorW(const tCaseInsensitiveWString& text, tNameVector& names, tStatus2& status) {
  expandInto(text, nParse::kDefaultSeparator, names, status);
}

void combineStringUsingRangeSyntaxW(tCaseInsensitiveWString& text, tStatus2& status) {
  if (status.isFatal()) return;
  tNameList names;
  nParse::expandListString(text, nParse::kDefaultSeparator, names, status);
  text.clear();
  if (status.isFatal()) return;
  std::u16string combined;
  tRangeWriter writer(combined);
  for (const tCaseInsensitiveWString& name : names) writer.add(name.view());
  writer.finish();
  text = std::move(combined);
}

void parseNameToComponentsW(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& device,
                            tCaseInsensitiveWString& remainder, tStatus2& status) {
  if (status.isFatal() || name.empty()) return;
  std::u16string_view rest = name.view();
  if (rest.front() == u'/') rest.remove_prefix(1);
  const std::size_t slash = rest.find(u'/');
  if (slash == std::u16string_view::npos) {
    device.clear();
    remainder = tCaseInsensitiveWString(rest);
    return;
  }
  device = tCaseInsensitiveWString(rest.substr(0, slash));
  remainder = tCaseInsensitiveWString(rest.substr(slash + 1));
}

bool parseTrailingNumber(std::u16string_view text, std::size_t position, std::uint32_t& value,
                         std::uint32_t& width) {
  return nParse::parseNumberAt(text, position, value, width);
}

void formatZeroPadded(std::uint32_t value, std::uint32_t width, std::u16string& text) {
  nParse::appendPaddedNumber(text, value, width);
}

}  // namespace nQWMUCK100
