#include "qwmerc/translators/translatorStates.h"

#include <cstdio>

#include "qwmarlet/raise.h"
#include "qwmarlet/zya/narrowToWideString.h"
#include "qwmerc/strings/stringPacks.h"
#include "qwmerc/timeArithmetic.h"
#include "qwmerc/valueFormatting.h"

namespace nQWMERC100 {

template class tCapturingTranslatorState<std::uint32_t>;

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;
/// Days from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kDaysFrom1601To1970 = 134'774;

/// The calendar date and time of a count of 100-ns ticks since 1601-01-01, in the neutral form
/// "YYYY-MM-DD hh:mm:ss" that reads the same in every locale.
std::string calendarText(std::int64_t ticks) {
  std::int64_t seconds = ticks / kTicksPerSecond;
  if (ticks % kTicksPerSecond < 0) --seconds;
  std::int64_t days = seconds / kSecondsPerDay;
  std::int64_t secondOfDay = seconds % kSecondsPerDay;
  if (secondOfDay < 0) {
    secondOfDay += kSecondsPerDay;
    --days;
  }
  // Civil date from days since 1970-01-01.
  const std::int64_t z = days - kDaysFrom1601To1970 + 719'468;
  const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const std::int64_t dayOfEra = z - era * 146'097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", static_cast<long long>(year),
                static_cast<long long>(month), static_cast<long long>(day),
                static_cast<long long>(secondOfDay / 3600), static_cast<long long>(secondOfDay / 60 % 60),
                static_cast<long long>(secondOfDay % 60));
  return text;
}

template <class Format, class Value>
std::u16string formatted(Format format, const Value& value, tStatus2& status) {
  std::u16string text;
  format(value, text, status);
  return text;
}

}  // namespace

std::u16string tReportableTranslatorState::_look(tStringTableID table, std::int32_t code,
                                                 tStatus2& status) const {
  std::u16string text;
  if (stringResource && status.isNotFatal()) stringResource->getString(table, code, status, text);
  return text;
}

std::u16string tReportableTranslatorState::translateI64(const std::int64_t& value, tStatus2& status) {
  return formatted(formatInt64, value, status);
}

std::u16string tReportableTranslatorState::translateF64(double value, tStatus2& status) {
  std::u16string text;
  formatDoubleLimit(value, precision, _limitSide, text, status);
  return text;
}

std::u16string tReportableTranslatorState::translateU32(std::uint32_t value, tStatus2& status) {
  return formatted(formatUnsignedLong, value, status);
}

std::u16string tReportableTranslatorState::translateU64(const std::uint64_t& value, tStatus2& status) {
  return formatted(formatUnsignedInt64, value, status);
}

std::u16string tReportableTranslatorState::translateString(const std::u16string& value, tStatus2& status) {
  if (value.empty()) return _look(kTableTerms, kTermEmptyText, status);
  return value;
}

std::u16string tReportableTranslatorState::translateI32(std::int32_t value, tStatus2& status) {
  return formatted(formatLong, value, status);
}

std::u16string tReportableTranslatorState::translateNewline(tStatus2&) { return u"\n"; }

std::u16string tReportableTranslatorState::translateListSeparator(tStatus2& status) {
  return _look(kTableTerms, kTermListSeparator, status);
}

std::u16string tReportableTranslatorState::translateUsage(std::uint32_t usage, tStatus2& status) {
  _limitSide = limitSideOfUsage(static_cast<tUsage>(usage));
  return _look(kTableUsageLabels, static_cast<std::int32_t>(usage), status);
}

std::u16string tReportableTranslatorState::translateItemEnd(tStatus2&) { return u"\n"; }

std::u16string tReportableTranslatorState::translateUsageSeparator(tStatus2& status) {
  return _look(kTableTerms, kTermLabelSuffix, status);
}

std::u16string tReportableTranslatorState::translateRangeSeparator(tStatus2& status) {
  return _look(kTableTerms, kTermRangeSeparator, status);
}

void tReportableTranslatorState::translateHeader(std::u16string& text, tStatus2& status) {
  if (!stringResource || status.isFatal()) return;
  const std::u16string copy = text;
  text.clear();
  stringResource->addHeader(copy, status, text);
}

std::u16string tReportableTranslatorState::translateGUID(const nQWOBK100::tGUID& value, tStatus2& status) {
  std::u16string text;
  appendDeviceNameForGUID(value, stringResource, status, text);
  return text;
}

std::u16string tReportableTranslatorState::translatePropertyID(std::int32_t attributeID, tStatus2& status) {
  if (!stringResource || status.isFatal()) return translateI32(attributeID, status);
  std::u16string name = _look(kTableAttributeNames, attributeID, status);
  if (!name.empty() || status.isFatal()) return name;
  // An attribute without a name is shown by its ID in decimal, as every other reader of reports shows it.
  return translateI32(attributeID, status);
}

std::u16string tReportableTranslatorState::translateEnumValue(std::int32_t attributeID, std::int32_t value,
                                                              tStatus2& status) {
  std::u16string text;
  if (stringResource && status.isNotFatal())
    stringResource->getString(kTableValueNames, attributeID, value, status, text);
  if (text.empty()) return translateI32(value, status);
  return text;
}

std::u16string tReportableTranslatorState::translateEmptyContainer(tStatus2& status) {
  return _look(kTableTerms, kTermEmptyList, status);
}

std::u16string tReportableTranslatorState::translateTimeAbsolute(const tSSTimeAbsolute& value,
                                                                 tStatus2& status) {
  if (status.isFatal()) return {};
  std::int32_t converting = 0;
  const std::int64_t ticks = convertTimeToFileTime(value, &converting);
  if (converting < 0) {
    nQWKVRF100::raise(status, converting);
    return {};
  }
  std::u16string text;
  nQWDCL100::narrowToWideString(calendarText(ticks) + " UTC", text, status);
  return text;
}

}  // namespace nQWMERC100
