#include "qwmarlet/parse/nParseUtilities.h"

#include <charconv>
#include <cmath>
#include <source_location>

#include "qwkvra/status/all.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/describe.h"
#include "qwmarlet/raise.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWKVRF100::nQWMARLET_1_0::nParseUtilities {
namespace {

using tComparator = nQWKVRS100::tLocaleConsideringWideStringComparitor;

/// Index of the first unit of the digit run at the end of `text` (its size when there is none).
std::size_t trailingDigitRun(std::u16string_view text) {
  std::size_t start = text.size();
  while (start > 0 && isDigit(text[start - 1])) --start;
  return start;
}

bool allDigits(std::u16string_view text) { return trailingDigitRun(text) == 0; }

bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return tComparator::compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()) == 0;
}

struct tRange {
  std::u16string_view prefix;
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  std::uint32_t width = 0;
};

/// Reads one range item; 0 when it is one, else the code of its fault.
tStatusCode readRange(std::u16string_view item, std::size_t colon, tRange& range) {
  const std::u16string_view left = trimmed(item.substr(0, colon));
  if (left.empty() || !isDigit(left.back())) return kErrorRangeSyntax;
  const std::size_t leftRun = trailingDigitRun(left);
  if (!parseNumberAt(left, leftRun, range.first, range.width)) return kErrorRangeBoundTooLarge;
  range.prefix = left.substr(0, leftRun);

  const std::u16string_view right = trimmed(item.substr(colon + 1));
  if (right.empty()) return kErrorRangeSyntax;
  std::size_t rightRun = 0;
  if (!allDigits(right)) {
    if (range.prefix.empty() || !isDigit(right.back())) return kErrorRangeSyntax;
    rightRun = trailingDigitRun(right);
    if (!equalIgnoringCase(right.substr(0, rightRun), range.prefix)) return kErrorRangeSyntax;
  }
  std::uint32_t ignoredWidth = 0;
  if (!parseNumberAt(right, rightRun, range.last, ignoredWidth)) return kErrorRangeBoundTooLarge;
  const std::uint32_t distance =
      range.first > range.last ? range.first - range.last : range.last - range.first;
  return distance >= kRangeSizeLimit ? kErrorRangeTooLarge : 0;
}

void appendRangeNames(const tRange& range, tNameList& names) {
  const bool up = range.first <= range.last;
  for (std::uint32_t number = range.first;; up ? ++number : --number) {
    std::u16string name;
    name.reserve(range.prefix.size() + 10);
    name.assign(range.prefix);
    appendPaddedNumber(name, number, range.width);
    names.emplace_back(std::move(name));
    if (number == range.last) break;
  }
}

}  // namespace

void describeStatus(tStatus2& status, std::initializer_list<tReportItem> items) {
  tStatus2 local;
  nQWSDX100::tStatus2Description description;
  for (const tReportItem& item : items) item.value.addTo(description, item.usage, local);
  if (local.isNotFatal()) status.setDescription(&description);
}

std::size_t findSeparator(std::u16string_view text, std::u16string_view separator,
                          std::size_t start) noexcept {
  return tComparator::find(text.data(), text.size(), start, separator.data(), separator.size());
}

void tokenizeList(std::u16string_view text, std::u16string_view separator, tNameList& tokens,
                  tStatusRecord& record) {
  if (record.code < 0) return;
  tokens.clear();
  forEachListItem(text, separator, kListBlanks, [&](std::u16string_view item) { tokens.emplace_back(item); });
}

void expandRanges(tNameList& tokens, tStatusRecord& record, tCaseInsensitiveWString* offendingItem) {
  if (record.code < 0) return;
  for (auto item = tokens.begin(); item != tokens.end();) {
    const std::size_t colon = findRangeColon(item->view());
    if (colon == std::u16string_view::npos) {
      ++item;
      continue;
    }
    tRange range;
    if (const tStatusCode fault = readRange(item->view(), colon, range)) {
      if (offendingItem) *offendingItem = *item;
      return nQWAOSK000::raise(record, fault);
    }
    // The names are built aside and spliced in, so the list is walked once and never copied.
    tNameList names;
    appendRangeNames(range, names);
    tokens.splice(item, names);
    item = tokens.erase(item);
  }
}

bool parseNumberAt(std::u16string_view text, std::size_t position, std::uint32_t& value,
                   std::uint32_t& width) noexcept {
  value = 0;
  width = 0;
  const std::u16string_view run = position < text.size() ? text.substr(position) : std::u16string_view{};
  if (run.empty() || !allDigits(run)) return false;
  const std::size_t significant = std::min(run.find_first_not_of(u'0'), run.size());
  if (run.size() - significant > 10) return false;
  std::uint64_t number = 0;
  for (const char16_t digit : run.substr(significant)) number = number * 10 + (digit - u'0');
  if (number > kLargestRangeBound) return false;
  value = static_cast<std::uint32_t>(number);
  if (run.size() >= 2 && run.front() == u'0') width = static_cast<std::uint32_t>(run.size());
  return true;
}

void appendPaddedNumber(std::u16string& text, std::uint32_t value, std::uint32_t width) {
  char digits[24];
  const std::size_t count = static_cast<std::size_t>(nQWAOSK000::formatDecimal(digits, value) - digits);
  if (width > count) text.append(width - count, u'0');
  for (std::size_t at = 0; at < count; ++at) text.push_back(static_cast<char16_t>(digits[at]));
}

void formatPaddedNumber(std::uint32_t value, std::uint32_t width, tCaseInsensitiveWString& text,
                        tStatusRecord& record) {
  if (record.code < 0) return;
  std::u16string digits;
  appendPaddedNumber(digits, value, width);
  text = std::move(digits);
}

void expandListString(const tCaseInsensitiveWString& text, std::u16string_view separator, tNameList& names,
                      tStatus2& status) {
  if (status.isFatal()) return;
  tStatusRecord record;
  convertStatus2ToStatusRecord(status, record);
  tCaseInsensitiveWString offendingItem;
  tokenizeList(text, separator, names, record);
  expandRanges(names, record, &offendingItem);
  convertStatusRecordToStatus2(record, status);
  if (status.isFatal())
    addListErrorReportItems(status, offendingItem.empty() ? text.view() : offendingItem.view());
}

void addListErrorReportItems(tStatus2& status, std::u16string_view offendingItem) {
  if (status.code == kErrorRangeTooLarge)
    return describeStatus(status,
                          {{kUsageOffendingName, offendingItem}, {kUsageRangeSizeLimit, kRangeSizeLimit}});
  if (status.code == kErrorRangeBoundTooLarge)
    return describeStatus(
        status, {{kUsageOffendingName, offendingItem}, {kUsageRangeBoundLimit, kLargestRangeBound}});
  describeStatus(status, {{kUsageOffendingName, offendingItem}});
}

void trimBlanks(tCaseInsensitiveWString& text, tStatusRecord& record) {
  if (record.code < 0) return;
  const std::u16string_view kept = trimmed(text.view());
  if (kept.size() == text.size()) return;
  text = tCaseInsensitiveWString(kept);
}

void formatUnsigned(std::uint32_t value, std::string& text, tStatusRecord& record) {
  if (record.code < 0) return;
  char digits[24];
  text.assign(digits, nQWAOSK000::formatDecimal(digits, value));
}

void formatDouble(double value, std::uint32_t decimals, std::string& text, tStatusRecord& record) {
  if (record.code < 0) return;
  if (std::isnan(value)) return void(text = "NaN");
  if (std::isinf(value)) return void(text = value > 0 ? "Inf" : "-Inf");
  double mantissa = std::fabs(value);
  int exponent = 0;
  if (mantissa != 0) {
    while (mantissa <= 1) {
      mantissa *= 1000;
      exponent -= 3;
    }
    while (mantissa >= 1000) {
      mantissa /= 1000;
      exponent += 3;
    }
  }
  // Fixed notation that ignores the locale; the mantissa has at most three digits before the point.
  const int places =
      mantissa == std::floor(mantissa) ? 1 : static_cast<int>(std::min<std::uint32_t>(decimals, 340));
  char buffer[400];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, mantissa, std::chars_format::fixed, places).ptr;
  if (exponent != 0) {
    *end++ = 'e';
    end = std::to_chars(end, buffer + sizeof buffer, exponent).ptr;
  }
  text.assign(1, value < 0 ? '-' : ' ');
  text.append(buffer, end);
}

bool parseHexadecimal(std::u16string_view text, std::uint64_t& value) noexcept {
  std::size_t position = 0;
  if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) position = 2;
  std::uint64_t read = 0;
  std::size_t digits = 0;
  for (; position < text.size(); ++position, ++digits) {
    const char16_t unit = text[position];
    std::uint32_t digit;
    if (unit >= u'0' && unit <= u'9')
      digit = unit - u'0';
    else if (unit >= u'a' && unit <= u'f')
      digit = unit - u'a' + 10;
    else if (unit >= u'A' && unit <= u'F')
      digit = unit - u'A' + 10;
    else
      break;
    if (digits == 16) return false;
    read = read * 16 + digit;
  }
  if (digits == 0) return false;
  value = read;
  return true;
}

}  // namespace nQWKVRF100::nQWMARLET_1_0::nParseUtilities
