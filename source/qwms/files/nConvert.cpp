#include "qwms/files/nConvert.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "qwavl/tValue.h"
#include "qwkvra/status/files.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/humanReadable.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwms/utilities/attributeLookups.h"
#include "qwmuck/containerCopy.h"

namespace nQWMS100::nConvert {

using nQWKVRF100::raise;

namespace {

/// The 100-nanosecond units of one second.
constexpr std::uint64_t kFileTimeUnitsPerSecond = 10'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;
/// The calendar years that a file time can hold.
constexpr std::int64_t kFirstYear = 1601;
constexpr std::int64_t kLastYear = 30827;

tCaseInsensitiveWString widen(std::string_view narrow) {
  return tCaseInsensitiveWString(std::u16string(narrow.begin(), narrow.end()));
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

/// An integer of the base in the whole of `digits`, with an optional sign; false when it does not fit.
template <class T>
bool parseInteger(std::string_view digits, int base, T& value) {
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return false;
  using tWide = std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>;
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  if (error != std::errc{} || end != digits.data() + digits.size()) return false;
  if constexpr (std::is_signed_v<T>) {
    const auto limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return false;
    value = negative ? static_cast<T>(-static_cast<tWide>(magnitude - 1) - 1) : static_cast<T>(magnitude);
    if (negative && magnitude == 0) value = 0;
  } else {
    if (negative && magnitude != 0) return false;
    if (magnitude > std::numeric_limits<T>::max()) return false;
    value = static_cast<T>(magnitude);
  }
  return true;
}

/// Strips an optional sign and a "0x" prefix; answers the base that the rest is written in.
int detectBase(std::string_view text, bool allowOctal) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return 16;
  if (allowOctal && digits.size() > 1 && digits[0] == '0') return 8;
  return 10;
}

std::string withoutBasePrefix(std::string_view text, int base) {
  std::string result(text);
  if (base == 16) {
    const std::size_t at = result.find_first_of("xX");
    result.erase(at - 1, 2);
  } else if (base == 8) {
    const std::size_t at = result.find('0');
    result.erase(at, 1);
    if (result.empty() || result.back() == '+' || result.back() == '-') result.push_back('0');
  }
  return result;
}

template <class T>
void readInteger(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                 const tCaseInsensitiveWString& groupSeparator, bool prefixes, T& value, tStatus2& status) {
  if (status.isFatal()) return;
  std::string narrow;
  normalizeNumberText(text, decimalSeparator, groupSeparator, narrow, status);
  const std::string_view number = trim(narrow);
  const int base = prefixes ? detectBase(number, std::is_same_v<T, std::int64_t>) : 10;
  T parsed{};
  if (!parseInteger(base == 10 ? std::string(number) : withoutBasePrefix(number, base), base, parsed))
    return raise(status, kErrorNumberInTextUnconvertible);
  value = parsed;
}

template <class T>
void formatInteger(T value, tCaseInsensitiveWString& text, tStatus2& status) {
  if (status.isFatal()) return;
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  text = widen(std::string_view(buffer, end - buffer));
}

template <class T>
void formatElement(T value, const tCaseInsensitiveWString& decimalSeparator, tCaseInsensitiveWString& text,
                   tStatus2& status) {
  if constexpr (std::is_same_v<T, double>)
    toString(value, decimalSeparator, text, status);
  else
    toString(value, text, status);
}

template <class T>
void formatList(const std::vector<T>& values, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& listSeparator, tCaseInsensitiveWString& text,
                tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString joined;
  for (std::size_t i = 0; i < values.size(); ++i) {
    tCaseInsensitiveWString element;
    formatElement(values[i], decimalSeparator, element, status);
    if (status.isFatal()) return;
    if (i != 0) joined += listSeparator;
    joined += element;
  }
  text = std::move(joined);
}

template <class T>
void readList(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
              const tCaseInsensitiveWString& listSeparator, const tCaseInsensitiveWString& groupSeparator,
              std::vector<T>& values, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMUCK100::tNameVector tokens;
  nQWMUCK100::cpStringWcToVector(text, listSeparator, tokens, status);
  std::vector<T> parsed(tokens.size());
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    fromString(tokens[i], decimalSeparator, groupSeparator, parsed[i], status);
    if (status.isFatal()) return;
  }
  values = std::move(parsed);
}

/// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(std::int64_t days, std::int64_t& year, std::int64_t& month, std::int64_t& day) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  month = monthIndex + (monthIndex < 10 ? 3 : -9);
  year = yearOfEra + era * 400 + (month <= 2);
}

bool isLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::int64_t daysInMonth(std::int64_t year, std::int64_t month) {
  constexpr std::int64_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

/// Reads "%d" after blanks at `at`; false when no number stands there.
bool readField(std::string_view text, std::size_t& at, std::int64_t& field) {
  while (at < text.size() && isBlank(text[at])) ++at;
  std::size_t end = at;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  std::int32_t value = 0;
  if (!parseInteger(text.substr(at, end - at), 10, value)) return false;
  field = value;
  at = end;
  return true;
}

}  // namespace

void normalizeNumberText(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                         const tCaseInsensitiveWString& groupSeparator, std::string& narrow,
                         tStatus2& status) {
  if (status.isFatal()) return;
  std::u16string copy(text.begin(), text.end());
  const std::u16string group(groupSeparator.begin(), groupSeparator.end());
  if (!group.empty())
    for (std::size_t at = copy.find(group); at != std::u16string::npos; at = copy.find(group))
      copy.erase(at, group.size());
  const std::u16string decimal(decimalSeparator.begin(), decimalSeparator.end());
  if (!decimal.empty() && decimal != u".")
    if (const std::size_t at = copy.find(decimal); at != std::u16string::npos) copy.replace(at, 1, u".");
  narrow.clear();
  narrow.reserve(copy.size());
  for (char16_t unit : copy) narrow.push_back(unit < 0x80 ? static_cast<char>(unit) : '\x7f');
}

void toString(std::int32_t value, tCaseInsensitiveWString& text, tStatus2& status) {
  formatInteger(value, text, status);
}
void toString(std::uint32_t value, tCaseInsensitiveWString& text, tStatus2& status) {
  formatInteger(value, text, status);
}
void toString(std::int64_t value, tCaseInsensitiveWString& text, tStatus2& status) {
  formatInteger(value, text, status);
}
void toString(std::uint64_t value, tCaseInsensitiveWString& text, tStatus2& status) {
  formatInteger(value, text, status);
}

void toHexString(std::uint32_t value, tCaseInsensitiveWString& text, tStatus2& status) {
  if (status.isFatal()) return;
  char buffer[16] = "0x";
  const auto [end, error] = std::to_chars(buffer + 2, buffer + sizeof buffer, value, 16);
  for (char* c = buffer + 2; c != end; ++c)
    if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  text = widen(std::string_view(buffer, end - buffer));
}

void toString(double value, const tCaseInsensitiveWString& decimalSeparator, tCaseInsensitiveWString& text,
              tStatus2& status) {
  if (status.isFatal()) return;
  if (std::isnan(value)) return void(text = tCaseInsensitiveWString(u"NaN"));
  if (std::isinf(value)) return void(text = tCaseInsensitiveWString(value > 0 ? u"Inf" : u"-Inf"));
  constexpr int kSignificantDigits = 20;
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kSignificantDigits);
  std::u16string wide(buffer, end);
  for (char16_t& unit : wide)
    if (unit == u'e') unit = u'E';
  if (!decimalSeparator.empty() && decimalSeparator[0] != u'.')
    if (const std::size_t at = wide.find(u'.'); at != std::u16string::npos) wide[at] = decimalSeparator[0];
  text = tCaseInsensitiveWString(wide);
}

void toString(const tSSTimeAbsolute& value, tCaseInsensitiveWString& text, tStatus2& status) {
  if (status.isFatal()) return;
  const std::int64_t fromEpoch = value.seconds - tSSTimeAbsolute::kSecondsFrom1904To1970;
  std::int64_t days = fromEpoch / kSecondsPerDay;
  std::int64_t rest = fromEpoch % kSecondsPerDay;
  if (rest < 0) rest += kSecondsPerDay, --days;
  std::int64_t year = 0, month = 0, day = 0;
  civilFromDays(days, year, month, day);
  const std::string formatted = std::to_string(year) + "-" + std::to_string(month) + "-" +
                                std::to_string(day) + "T" + std::to_string(rest / 3600) + ":" +
                                std::to_string(rest / 60 % 60) + ":" + std::to_string(rest % 60) + "Z UTC";
  text = widen(formatted);
}

void toString(const std::vector<std::int32_t>& values, const tCaseInsensitiveWString& decimalSeparator,
              const tCaseInsensitiveWString& listSeparator, tCaseInsensitiveWString& text, tStatus2& status) {
  formatList(values, decimalSeparator, listSeparator, text, status);
}
void toString(const std::vector<std::uint32_t>& values, const tCaseInsensitiveWString& decimalSeparator,
              const tCaseInsensitiveWString& listSeparator, tCaseInsensitiveWString& text, tStatus2& status) {
  formatList(values, decimalSeparator, listSeparator, text, status);
}
void toString(const std::vector<std::int64_t>& values, const tCaseInsensitiveWString& decimalSeparator,
              const tCaseInsensitiveWString& listSeparator, tCaseInsensitiveWString& text, tStatus2& status) {
  formatList(values, decimalSeparator, listSeparator, text, status);
}
void toString(const std::vector<std::uint64_t>& values, const tCaseInsensitiveWString& decimalSeparator,
              const tCaseInsensitiveWString& listSeparator, tCaseInsensitiveWString& text, tStatus2& status) {
  formatList(values, decimalSeparator, listSeparator, text, status);
}
void toString(const std::vector<double>& values, const tCaseInsensitiveWString& decimalSeparator,
              const tCaseInsensitiveWString& listSeparator, tCaseInsensitiveWString& text, tStatus2& status) {
  formatList(values, decimalSeparator, listSeparator, text, status);
}

void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& groupSeparator, std::int32_t& value, tStatus2& status) {
  readInteger(text, decimalSeparator, groupSeparator, false, value, status);
}
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& groupSeparator, std::uint32_t& value, tStatus2& status) {
  readInteger(text, decimalSeparator, groupSeparator, true, value, status);
}
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& groupSeparator, std::int64_t& value, tStatus2& status) {
  readInteger(text, decimalSeparator, groupSeparator, true, value, status);
}
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& groupSeparator, std::uint64_t& value, tStatus2& status) {
  readInteger(text, decimalSeparator, groupSeparator, false, value, status);
}

void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& groupSeparator, double& value, tStatus2& status) {
  if (status.isFatal()) return;
  std::string raw(text.size(), ' ');
  for (std::size_t i = 0; i < text.size(); ++i) raw[i] = text[i] < 0x80 ? static_cast<char>(text[i]) : '\x7f';
  if (equalsIgnoringCase(raw, "NaN")) return void(value = std::numeric_limits<double>::quiet_NaN());
  if (equalsIgnoringCase(raw, "Inf")) return void(value = std::numeric_limits<double>::infinity());
  if (equalsIgnoringCase(raw, "-Inf")) return void(value = -std::numeric_limits<double>::infinity());
  std::string narrow;
  normalizeNumberText(text, decimalSeparator, groupSeparator, narrow, status);
  std::string_view number = trim(narrow);
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double parsed = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
  if (number.empty() || error != std::errc{} || end != number.data() + number.size())
    return raise(status, kErrorNumberInTextUnconvertible);
  value = parsed;
}

void fromString(const tCaseInsensitiveWString& text, tSSTimeAbsolute& value, tStatus2& status) {
  if (status.isFatal()) return;
  std::string narrow;
  for (char16_t unit : text) narrow.push_back(unit < 0x80 ? static_cast<char>(unit) : '\x7f');
  constexpr char kSeparators[] = {'-', '-', 'T', ':', ':'};
  std::int64_t fields[6] = {};
  std::size_t at = 0;
  for (std::size_t i = 0; i < 6; ++i) {
    const bool separated = i == 0 || (at < narrow.size() && narrow[at] == kSeparators[i - 1] && ++at);
    if (!separated || !readField(narrow, at, fields[i]))
      return raise(status, kErrorTimeTextMalformed, {{kUsageOffendingName, text}});
  }
  const auto [year, month, day, hour, minute, second] = fields;
  const bool valid = year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
                     day <= daysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
                     minute < 60 && second >= 0 && second < 60;
  if (!valid) return raise(status, kErrorTimeTextNotACalendarTime, {{kUsageOffendingName, text}});
  const std::int64_t secondsSince1601 =
      (daysFromCivil(year, month, day) - daysFromCivil(kFirstYear, 1, 1)) * kSecondsPerDay + hour * 3600 +
      minute * 60 + second;
  value =
      fileTimeToAbsoluteTime(static_cast<std::uint64_t>(secondsSince1601) * kFileTimeUnitsPerSecond, status);
}

void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& listSeparator, const tCaseInsensitiveWString& groupSeparator,
                std::vector<std::int32_t>& values, tStatus2& status) {
  readList(text, decimalSeparator, listSeparator, groupSeparator, values, status);
}
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& listSeparator, const tCaseInsensitiveWString& groupSeparator,
                std::vector<std::uint32_t>& values, tStatus2& status) {
  readList(text, decimalSeparator, listSeparator, groupSeparator, values, status);
}
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& listSeparator, const tCaseInsensitiveWString& groupSeparator,
                std::vector<std::int64_t>& values, tStatus2& status) {
  readList(text, decimalSeparator, listSeparator, groupSeparator, values, status);
}
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& listSeparator, const tCaseInsensitiveWString& groupSeparator,
                std::vector<std::uint64_t>& values, tStatus2& status) {
  readList(text, decimalSeparator, listSeparator, groupSeparator, values, status);
}
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& listSeparator, const tCaseInsensitiveWString& groupSeparator,
                std::vector<double>& values, tStatus2& status) {
  readList(text, decimalSeparator, listSeparator, groupSeparator, values, status);
}

template <class T>
void assignValue(nQWAVL100::tValuePtr& target, const T& value, tStatus2& status) {
  if (status.isFatal()) return;
  target = std::make_unique<nQWAVL100::tValue<T>>(value);
}

#define QW_ASSIGNABLE(...) \
  template void assignValue<__VA_ARGS__>(nQWAVL100::tValuePtr&, const __VA_ARGS__&, tStatus2&);
QW_ASSIGNABLE(std::int32_t)
QW_ASSIGNABLE(std::uint32_t)
QW_ASSIGNABLE(std::int64_t)
QW_ASSIGNABLE(std::uint64_t)
QW_ASSIGNABLE(double)
QW_ASSIGNABLE(tSSTimeAbsolute)
QW_ASSIGNABLE(tCaseInsensitiveWString)
QW_ASSIGNABLE(std::vector<std::int32_t>)
QW_ASSIGNABLE(std::vector<std::uint32_t>)
QW_ASSIGNABLE(std::vector<std::int64_t>)
QW_ASSIGNABLE(std::vector<std::uint64_t>)
QW_ASSIGNABLE(std::vector<double>)
QW_ASSIGNABLE(std::vector<tCaseInsensitiveWString>)
#undef QW_ASSIGNABLE

}  // namespace nQWMS100::nConvert
