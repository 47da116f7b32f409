#include "qwmerc/valueFormatting.h"

#include <charconv>

#include "qwmarlet/nParseUtilities.h"

namespace nQWMERC100 {

namespace {

/// One wide character per narrow one: the texts are ASCII.
void widen(std::string_view narrow, std::u16string& out) { out.assign(narrow.begin(), narrow.end()); }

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
  if (status.isFatal()) return;
  widen(nQWKVRF100::nQWMARLET_1_0::nParseUtilities::formatUnsigned(value), out);
}

void formatUnsignedInt64(std::uint64_t value, std::u16string& out, tStatus2& status) {
  formatInteger(value, out, status);
}

void formatInt64(std::int64_t value, std::u16string& out, tStatus2& status) {
  formatInteger(value, out, status);
}

void formatDouble(double value, std::uint32_t digits, std::u16string& out, tStatus2& status) {
  if (status.isFatal()) return;
  widen(nQWKVRF100::nQWMARLET_1_0::nParseUtilities::formatDouble(value, digits), out);
}

}  // namespace nQWMERC100
