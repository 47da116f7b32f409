#include "qwmuck/containerCopy.h"

#include "qwmarlet/parse/nParseUtilities.h"

namespace nQWMUCK100 {
namespace {

namespace nParse = nQWKVRF100::nQWMARLET_1_0::nParseUtilities;

using nParse::kJoinSeparator;
using nParse::kJoinSeparatorNarrow;
constexpr std::string_view kSplitSeparatorsNarrow = ",";

template <class Items, class Text, class Separator>
void join(const Items& items, Separator separator, Text& text) {
  Text joined;
  bool first = true;
  for (const auto& item : items) {
    if (!first) joined += separator;
    joined += std::basic_string_view(item.data(), item.size());
    first = false;
  }
  text = std::move(joined);
}

std::string_view trimmedNarrow(std::string_view text) {
  const std::size_t first = text.find_first_not_of(nParse::kSplitBlanksNarrow);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(nParse::kSplitBlanksNarrow) - first + 1);
}

}  // namespace

void cpListToStringW(const tNameList& names, tCaseInsensitiveWString& text, tStatus2& status) {
  if (status.isFatal()) return;
  join(names, kJoinSeparator, text);
}

void cpVectorToStringWc(const tNameVector& names, const tCaseInsensitiveWString& separator,
                        tCaseInsensitiveWString& text, tStatus2& status) {
  if (status.isFatal()) return;
  join(names, separator.view(), text);
}

void cpVectorToStringMb(const tNarrowVector& items, std::string& text, tStatus2& status) {
  if (status.isFatal()) return;
  join(items, kJoinSeparatorNarrow, text);
}

void cpStringWcToVector(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& separator,
                        tNameVector& names, tStatus2& status) {
  if (status.isFatal()) return;
  names.clear();
  nParse::forEachListItem(text.view(), separator.view(), nParse::kSplitBlanks,
                          [&](std::u16string_view item) { names.emplace_back(item); });
}

void cpStringWcToVector(const tCaseInsensitiveWString& text, tNameVector& names, tStatus2& status) {
  cpStringWcToVector(text, tCaseInsensitiveWString(nParse::kDefaultSeparator), names, status);
}

void cpStringMbToVector(const std::string& text, tNarrowVector& items, tStatus2& status) {
  if (status.isFatal() || text.empty()) return;
  std::string_view rest = text;
  for (;;) {
    const std::size_t end = rest.find_first_of(kSplitSeparatorsNarrow);
    items.emplace_back(trimmedNarrow(rest.substr(0, end)));
    if (end == std::string_view::npos) return;
    rest.remove_prefix(end + 1);
  }
}

void filterWhiteSpaceW(tCaseInsensitiveWString& text, tStatus2& status) {
  if (status.isFatal()) return;
  const std::u16string_view kept = nParse::trimmed(text.view());
  if (kept.size() != text.size()) text = tCaseInsensitiveWString(kept);
}

void filterWhiteSpacemb(std::string& text, tStatus2& status) {
  if (status.isFatal()) return;
  const std::string_view kept = trimmedNarrow(text);
  if (kept.size() != text.size()) text = std::string(kept);
}

}  // namespace nQWMUCK100
