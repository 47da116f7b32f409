#include "qwmsts/numberTexts.h"

#include <cstring>
#include <string_view>

#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/tStatusRecord.h"
#include "qwmarlet/zya/nString.h"

namespace nQWMSTS100 {
namespace {

namespace nString = nQWKVRF100::nQWMARLET_1_0::nString;

constexpr std::uint32_t kDecimal = 10;

std::u16string widen(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

std::u16string decimal(bool negative, std::uint64_t magnitude) {
  char digits[24];
  char* at = digits;
  if (negative) *at++ = '-';
  char* end = nString::itoaUnsigned(at, magnitude, kDecimal);
  return widen({digits, end});
}

/// The magnitude of a value, the most negative one included.
std::uint64_t magnitudeOf(std::int64_t value) {
  return value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
}

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// Walks the tokens of `text`, handing each one's first character and the character that ends it (the
/// white space, the closing quote or the terminator) to `visit`, which returns false to stop.
template <class Visit>
void walkTokens(char* text, Visit&& visit) {
  char* at = text;
  while (true) {
    while (*at && isWhiteSpace(*at)) ++at;
    if (!*at) return;
    char* begin = at;
    char* end;
    if (*at == '"') {
      begin = at + 1;
      end = std::strchr(begin, '"');
      if (!end) end = begin + std::strlen(begin);
    } else {
      end = at;
      while (*end && !isWhiteSpace(*end)) ++end;
    }
    const bool last = *end == '\0';
    if (!visit(begin, end) || last) return;
    at = end + 1;
  }
}

}  // namespace

std::u16string convertToWideString(std::int32_t value, tStatus2& status) {
  return status.isFatal() ? std::u16string() : decimal(value < 0, magnitudeOf(value));
}

std::u16string convertToWideString(std::uint32_t value, tStatus2& status) {
  return status.isFatal() ? std::u16string() : decimal(false, value);
}

std::u16string convertToWideString(std::uint64_t value, tStatus2& status) {
  return status.isFatal() ? std::u16string() : decimal(false, value);
}

std::u16string convertToWideString(double value, tStatus2& status) {
  if (status.isFatal()) return {};
  nQWKVRF100::nQWAOSK000::tStatusRecord record;
  nQWKVRF100::convertStatus2ToStatusRecord(status, record);
  std::string text;
  nQWKVRF100::nQWMARLET_1_0::nParseUtilities::formatDouble(value, 8, text, record);
  if (nQWKVRF100::convertStatusRecordToStatus2(record, status) < 0) return {};
  return widen(text);
}

char* itoa(char* buffer, std::uint32_t value, std::uint32_t base) {
  return nString::itoaUnsigned(buffer, value, base);
}

char* itoa(char* buffer, std::uint64_t value, std::uint32_t base) {
  return nString::itoaUnsigned(buffer, value, base);
}

char* itoa(char* buffer, std::int64_t value, std::uint32_t base) {
  if (value < 0) *buffer++ = '-';
  return nString::itoaUnsigned(buffer, magnitudeOf(value), base);
}

char* xitoa(char* buffer, std::uint32_t value, std::uint32_t base) {
  return nString::itoaPrefixed(buffer, value, base);
}

char* xitoa(char* buffer, std::uint64_t value, std::uint32_t base) {
  return nString::itoaPrefixed(buffer, value, base);
}

char* xitoa(char* buffer, std::int64_t value, std::uint32_t base) {
  if (value < 0) *buffer++ = '-';
  return nString::itoaPrefixed(buffer, magnitudeOf(value), base);
}

char* paditoa(char* buffer, std::uint32_t value, std::uint32_t digits, std::uint32_t base) {
  return nString::itoaPadded(buffer, value, digits, base);
}

char* xstrrncpy(char* buffer, const char* source, std::size_t length) {
  const std::size_t sourceLength = std::strlen(source);
  const std::size_t copied = sourceLength < length ? sourceLength : length;
  std::memcpy(buffer, source + sourceLength - copied, copied);
  std::memset(buffer + copied, 0, length - copied + 1);
  return buffer + length;
}

std::uint32_t getTokenCount(const char* text) {
  if (!text) return 0;
  std::uint32_t count = 0;
  // The walk only reads: the text is not changed.
  walkTokens(const_cast<char*>(text), [&count](char*, char*) {
    ++count;
    return true;
  });
  return count;
}

void tokenizeString(std::uint32_t count, char* text, char** tokens) {
  if (!text || !tokens || count == 0) return;
  std::uint32_t stored = 0;
  walkTokens(text, [&](char* begin, char* end) {
    tokens[stored++] = begin;
    const bool more = *end != '\0' && stored < count;
    *end = '\0';
    return more;
  });
}

}  // namespace nQWMSTS100
