#include "qwmerc/valueFormatting.h"

#include <charconv>

#include "qwmarlet/parse/nParseUtilities.h"

namespace nQWMERC100 {

namespace {

/// One wide character per narrow one: the texts are ASCII.
void widen(std::string_view narrow, std::u16string& out) { out.assign(narrow.begin(), narrow.end()); }

/// Runs a number writer of the utility library, which reports through a plain status record.
template <class Writer>
void formatThroughUtilities(Writer write, std::u16string& out, tStatus2& status) {
  if (status.isFatal()) return;
  nQWKVRF100::nQWAOSK000::tStatusRecord record;
  std::string text;
  write(text, record);
  if (nQWKVRF100::convertStatusRecordToStatus2(record, status) < 0) return;
  widen(text, out);
}

template <class Integer>
void formatInteger(Integer value, std::u16string& out, const tStatus2& status) {
  if (status.isFatal()) return;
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

}  // namespace nQWMERC100
