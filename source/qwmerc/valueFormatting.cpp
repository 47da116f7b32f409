/*
 * Turns numbers into UTF-16 texts along two paths. Signed 32-bit and both 64-bit integers go
 * through std::to_chars, while unsigned 32-bit integers and doubles go through the utility
 * library, whose status record is converted to the caller's status. Limits build on the double
 * path: the text is read back as a number, compared with the value, and formatted again one step
 * away if it fell on the wrong side.
 */
#include "qwmerc/valueFormatting.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"

namespace nQWMERC100 {

namespace {

/// One wide character per narrow one: the texts are ASCII.
void widen(std::string_view narrow, std::u16string& out) { out.assign(narrow.begin(), narrow.end()); }

/// Runs a number writer of the utility library, which reports through a plain status record.
template <class Writer>
void formatThroughUtilities(Writer write, std::u16string& out, tStatus2& status) {
  if (status.isFatal()) return;
  // The writer fills a local string, so when it fails, its error reaches the status and out keeps
  // its former text.
  nQWKVRF100::nQWAOSK000::tStatusRecord record;
  std::string text;
  write(text, record);
  if (nQWKVRF100::convertStatusRecordToStatus2(record, status) < 0) return;
  widen(text, out);
}

template <class Integer>
void formatInteger(Integer value, std::u16string& out, const tStatus2& status) {
  if (status.isFatal()) return;
  // The longest 64-bit texts, 18446744073709551615 and -9223372036854775808, take 20 characters
  // each, so to_chars cannot run out of room and its error code needs no check.
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  widen({digits, end}, out);
}

}  // namespace

void formatLong(std::int32_t value, std::u16string& out, tStatus2& status) {
  formatInteger(value, out, status);
}

void formatUnsignedLong(std::uint32_t value, std::u16string& out, tStatus2& status) {
  formatThroughUtilities(
      [&](std::string& text, auto& record) {
        nQWKVRF100::nQWMARLET_1_0::nParseUtilities::formatUnsigned(value, text, record);
      },
      out, status);
}

void formatUnsignedInt64(std::uint64_t value, std::u16string& out, tStatus2& status) {
  formatInteger(value, out, status);
}

void formatInt64(std::int64_t value, std::u16string& out, tStatus2& status) {
  formatInteger(value, out, status);
}

void formatDouble(double value, std::uint32_t digits, std::u16string& out, tStatus2& status) {
  formatThroughUtilities(
      [&](std::string& text, auto& record) {
        nQWKVRF100::nQWMARLET_1_0::nParseUtilities::formatDouble(value, digits, text, record);
      },
      out, status);
}

tLimitSide limitSideOfUsage(tUsage usage) {
  switch (usage) {
    case kUsageMaximum:
    case kUsageUpperLimit:
      return tLimitSide::kUpper;
    case kUsageMinimum:
    case kUsageLowerLimit:
      return tLimitSide::kLower;
    default:
      return tLimitSide::kNone;
  }
}

void formatDoubleLimit(double value, std::uint32_t digits, tLimitSide side, std::u16string& out,
                       tStatus2& status) {
  formatDouble(value, digits, out, status);
  if (side == tLimitSide::kNone || status.isFatal() || !std::isfinite(value)) return;
  // The value that a client reads from the text: a sign or blank, the mantissa, and "e" with its exponent.
  const std::string text(out.begin(), out.end());
  std::string_view number(text);
  // std::from_chars accepts no leading blank, so with the blank kept the parse would fail and the
  // nearest text would stand.
  if (!number.empty() && number.front() == ' ') number.remove_prefix(1);
  double shown = 0;
  if (std::from_chars(number.data(), number.data() + number.size(), shown).ec != std::errc()) return;
  if (side == tLimitSide::kUpper ? shown <= value : shown >= value) return;
  const std::size_t point = number.find('.');
  const std::size_t exponentAt = number.find('e');
  if (point == std::string_view::npos) return;
  int exponent = 0;
  if (exponentAt != std::string_view::npos)
    std::from_chars(number.data() + exponentAt + 1, number.data() + number.size(), exponent);
  const std::size_t decimals =
      (exponentAt == std::string_view::npos ? number.size() : exponentAt) - point - 1;
  // One unit of the last decimal shown. For a maximum of 0.0012346 whose nearest text is
  // 1.235e-03, shown exceeds the value; exponent -3 and three decimals give a step of 0.000001,
  // and 0.001234 is formatted instead.
  const double step = std::pow(10.0, exponent - static_cast<int>(decimals));
  formatDouble(side == tLimitSide::kUpper ? shown - step : shown + step, digits, out, status);
}

}  // namespace nQWMERC100
