#include "qwmarlet/zya/nString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <optional>

#include "os/text.h"
#include "qwkvra/status/conversions.h"
#include "qwkvra/status/general.h"

namespace nString = nQWKVRF100::nQWMARLET_1_0::nString;
using nQWKVRF100::nQWAOSK000::tStatusRecord;

namespace {

constexpr std::uint16_t kNoCodePage = 65535;

template <class Char>
std::basic_string_view<Char> uptoNul(std::basic_string_view<Char> text) {
  return text.substr(0, std::min(text.size(), text.find(Char{})));
}

/// The common body of the four system conversions.
template <class Output, class Convert>
void convertBySystem(Output& output, tStatusCode failure, tStatusRecord& status, Convert convert) {
  if (status.isFatal()) return;
  try {
    std::optional<Output> converted = convert();
    if (!converted) return raise(status, failure);
    output = std::move(*converted);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void decodeBySystem(std::string_view input, std::u16string& output, std::uint16_t codePage,
                    tStatusRecord& status) {
  convertBySystem(output, kErrorConversionToWide, status, [&]() -> std::optional<std::u16string> {
    input = uptoNul(input);
    if (input.empty()) return std::u16string();
    return nOS::decode(input, codePage);
  });
}

void encodeBySystem(std::u16string_view input, std::string& output, std::uint16_t codePage,
                    tStatusRecord& status) {
  convertBySystem(output, kErrorConversionToNarrow, status, [&]() -> std::optional<std::string> {
    input = uptoNul(input);
    if (input.empty()) return std::string();
    return nOS::encode(input, codePage);
  });
}

/// Writes the digits of `value` in `base` from the most significant one; `width` 0 means as many as needed.
char* writeDigits(char* buffer, std::uint64_t value, std::uint32_t base, std::uint32_t width) {
  char* end = buffer;
  bool padded = width != 0;
  do {
    std::uint32_t digit = static_cast<std::uint32_t>(value % base);
    *end++ = static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
    value /= base;
  } while (padded ? --width > 0 : value != 0);
  std::reverse(buffer, end);
  *end = '\0';
  return end;
}

}  // namespace

std::uint16_t nString::getCodePage(tLanguage language) {
  switch (language) {
    case kLanguageSystemDefault:
      return nOS::kCodePageActive;
    case kLanguageEnglish:
    case kLanguageFrench:
    case kLanguageGerman:
      return nOS::kCodePageWestern;
    case kLanguageJapanese:
      return nOS::kCodePageJapanese;
    case kLanguageKorean:
      return nOS::kCodePageKorean;
    case kLanguageSimplifiedChinese:
      return nOS::kCodePageSimplifiedChinese;
    default:
      return kNoCodePage;
  }
}

void nString::toWide(std::string_view input, std::u16string& output, tLanguage language,
                     tStatusRecord& status) {
  std::uint16_t codePage = getCodePage(language);
  if (codePage == kNoCodePage && !status.isFatal()) return raise(status, kErrorConversionToWide);
  decodeBySystem(input, output, codePage, status);
}

void nString::toNarrow(std::u16string_view input, std::string& output, tStatusRecord& status) {
  encodeBySystem(input, output, nOS::kCodePageActive, status);
}

void nString::utf8ToWide(std::string_view input, std::u16string& output, tStatusRecord& status) {
  decodeBySystem(input, output, nOS::kCodePageUtf8, status);
}

void nString::wideToUtf8(std::u16string_view input, std::string& output, tStatusRecord& status) {
  encodeBySystem(input, output, nOS::kCodePageUtf8, status);
}

void nString::utf8ToUtf32(std::string_view input, tUnits32& output, tStatusRecord& status) {
  if (status.isFatal()) return;
  output.clear();
  auto continuation = [&](std::size_t at) { return (static_cast<unsigned char>(input[at]) & 0xC0) == 0x80; };
  for (std::size_t at = 0; at < input.size();) {
    unsigned char lead = static_cast<unsigned char>(input[at]);
    std::size_t length = lead < 0x80             ? 1
                         : (lead & 0xE0) == 0xC0 ? 2
                         : (lead & 0xF0) == 0xE0 ? 3
                         : (lead & 0xF8) == 0xF0 ? 4
                                                 : 0;
    if (length == 0 || input.size() - at < length) return raise(status, kErrorConversionToWide);
    std::int32_t unit = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t next = 1; next < length; ++next) {
      if (!continuation(at + next)) return raise(status, kErrorConversionToWide);
      unit = (unit << 6) + (static_cast<unsigned char>(input[at + next]) & 0x3F);
    }
    output.push_back(unit);
    at += length;
  }
}

void nString::utf32ToUtf8(const tUnits32& input, std::string& output, tStatusRecord& status) {
  if (status.isFatal()) return;
  output.clear();
  output.reserve(input.size() * 4);
  for (std::int32_t unit : input) {
    // A negative unit is damage, not a character: it stops the conversion like a unit beyond 0x1FFFFF.
    if (unit < 0 || unit >= 0x200000) return raise(status, kErrorConversionToWide);
    auto tail = [&](int shift) { output += static_cast<char>(0x80 + ((unit >> shift) & 0x3F)); };
    if (unit == 0) continue;
    if (unit < 0x80) {
      output += static_cast<char>(unit);
    } else if (unit < 0x800) {
      output += static_cast<char>(0xC0 + ((unit >> 6) & 0x1F));
      tail(0);
    } else if (unit < 0x10000) {
      output += static_cast<char>(0xE0 + ((unit >> 12) & 0x0F));
      tail(6), tail(0);
    } else {
      output += static_cast<char>(0xF0 + ((unit >> 18) & 0x3F));
      tail(12), tail(6), tail(0);
    }
  }
}

std::int32_t nString::formatInto(char* buffer, std::size_t capacity, const char* format, ...) {
  va_list arguments, again;
  va_start(arguments, format);
  va_copy(again, arguments);
  int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  std::int32_t result = length;
  if (length < 0) {
    result = -1;
  } else if (static_cast<std::size_t>(length) < capacity) {
    std::vsnprintf(buffer, capacity, format, again);
  } else {
    std::string whole(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(whole.data(), whole.size(), format, again);
    std::copy_n(whole.data(), capacity, buffer);
    if (static_cast<std::size_t>(length) > capacity) result = -1;
  }
  va_end(again);
  return result;
}

char* nString::formatUnsignedDecimal(char* buffer, std::uint32_t value) {
  return writeDigits(buffer, value, 10, 0);
}

char* nString::itoaUnsigned(char* buffer, std::uint64_t value, std::uint32_t base) {
  return writeDigits(buffer, value, base, 0);
}

char* nString::itoaPrefixed(char* buffer, std::uint64_t value, std::uint32_t base) {
  char* digits = buffer;
  if (base == 16) {
    *digits++ = '0';
    *digits++ = 'x';
  } else if (base != 10) {
    digits = writeDigits(digits, base, 10, 0);
    *digits++ = '#';
  }
  return writeDigits(digits, value, base, 0);
}

char* nString::itoaPadded(char* buffer, std::uint32_t value, std::uint32_t width, std::uint32_t base) {
  if (width == 0) {
    *buffer = '\0';
    return buffer;
  }
  return writeDigits(buffer, value, base, width);
}
