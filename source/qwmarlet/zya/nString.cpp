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

/// The whole text of a narrow format; empty when the format is broken.
std::optional<std::string> formatNarrow(const char* format, va_list arguments) {
  va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  std::optional<std::string> text;
  if (length >= 0) {
    text.emplace(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text->data(), text->size(), format, again);
    text->pop_back();
  }
  va_end(again);
  return text;
}

std::optional<std::string> formatNarrow(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::optional<std::string> text = formatNarrow(format, arguments);
  va_end(arguments);
  return text;
}

/// One conversion of a wide format, "%" to its conversion character, as it stands in the format.
struct tConversion {
  std::string flags;
  int width = -1;
  int precision = -1;
  enum { kDefault, kShort, kLong, kLongLong, kSize, kLongDouble } length = kDefault;
  bool narrowText = false;  ///< %hs, %S, %hc and %C take narrow text
  char conversion = 0;

  /// The narrow form of a numeric conversion, with width and precision written out.
  std::string narrowSpecification(const char* lengthModifier) const {
    std::string specification = "%" + flags;
    if (width >= 0) specification += std::to_string(width);
    if (precision >= 0) specification += "." + std::to_string(precision);
    return specification + lengthModifier + conversion;
  }
};

/// Pads `text` to the conversion's width, on the left unless the "-" flag is set.
void appendPadded(std::u16string& output, std::u16string_view text, const tConversion& conversion) {
  const std::size_t width = conversion.width > 0 ? static_cast<std::size_t>(conversion.width) : 0;
  const std::size_t padding = width > text.size() ? width - text.size() : 0;
  const bool left = conversion.flags.find('-') != std::string::npos;
  if (!left) output.append(padding, u' ');
  output += text;
  if (left) output.append(padding, u' ');
}

/// Wide formatting as the system runtime's: %s and %c take wide text, %hs, %S, %hc and %C narrow (UTF-8)
/// text; numbers are written as the narrow formatting writes them. "long" is 32 bits, as everywhere in the
/// library. Empty for a broken or unsupported format (%n among them).
std::optional<std::u16string> formatWide(const char16_t* format, va_list arguments) {
  va_list list;
  va_copy(list, arguments);
  std::u16string output;
  auto widen = [](std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); };
  auto digits = [&](const char16_t*& at) {
    if (*at == u'*') {
      ++at;
      return va_arg(list, int);
    }
    int value = 0;
    for (; *at >= u'0' && *at <= u'9'; ++at) value = value * 10 + (*at - u'0');
    return value;
  };
  for (const char16_t* at = format; at && *at;) {
    if (*at != u'%') {
      output += *at++;
      continue;
    }
    if (*++at == u'%') {
      output += *at++;
      continue;
    }
    tConversion conversion;
    for (; *at && std::u16string_view(u"-+ #0").find(*at) != std::u16string_view::npos; ++at)
      conversion.flags += static_cast<char>(*at);
    if ((*at >= u'0' && *at <= u'9') || *at == u'*') {
      // A negative width from the arguments stands for the "-" flag.
      const int width = digits(at);
      if (width < 0) conversion.flags += '-';
      conversion.width = width < 0 ? -width : width;
    }
    if (*at == u'.') {
      ++at;
      conversion.precision = std::max(digits(at), -1);
    }
    if (std::u16string_view(at).starts_with(u"I64") || std::u16string_view(at).starts_with(u"ll")) {
      conversion.length = tConversion::kLongLong;
      at += *at == u'I' ? 3 : 2;
    } else if (std::u16string_view(at).starts_with(u"I32")) {
      at += 3;
    } else if (*at == u'h') {
      conversion.length = tConversion::kShort;
      conversion.narrowText = true;
      ++at;
    } else if (*at == u'l' || *at == u'w') {
      conversion.length = tConversion::kLong;
      ++at;
    } else if (*at == u'z' || *at == u'I') {
      conversion.length = tConversion::kSize;
      ++at;
    } else if (*at == u'L') {
      conversion.length = tConversion::kLongDouble;
      ++at;
    }
    conversion.conversion = static_cast<char>(*at);
    if (*at == u'S' || *at == u'C') conversion.narrowText = conversion.length != tConversion::kLong;
    if (*at == u's' || *at == u'c') conversion.narrowText = conversion.length == tConversion::kShort;
    if (*at) ++at;
    std::optional<std::string> number;
    switch (conversion.conversion) {
      case 'd':
      case 'i':
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        if (conversion.length == tConversion::kLongLong)
          number = formatNarrow(conversion.narrowSpecification("ll").c_str(), va_arg(list, long long));
        else if (conversion.length == tConversion::kSize)
          number = formatNarrow(conversion.narrowSpecification("z").c_str(), va_arg(list, std::size_t));
        else
          number = formatNarrow(
              conversion.narrowSpecification(conversion.length == tConversion::kShort ? "h" : "").c_str(),
              va_arg(list, int));
        break;
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (conversion.length == tConversion::kLongDouble)
          number = formatNarrow(conversion.narrowSpecification("L").c_str(), va_arg(list, long double));
        else
          number = formatNarrow(conversion.narrowSpecification("").c_str(), va_arg(list, double));
        break;
      case 'p':
        number = formatNarrow(conversion.narrowSpecification("").c_str(), va_arg(list, void*));
        break;
      case 'c':
      case 'C': {
        const int unit = va_arg(list, int);
        const char16_t character = conversion.narrowText ? static_cast<unsigned char>(unit) : char16_t(unit);
        appendPadded(output, {&character, 1}, conversion);
        continue;
      }
      case 's':
      case 'S': {
        std::u16string text;
        if (conversion.narrowText) {
          const char* narrow = va_arg(list, const char*);
          text = nOS::decode(narrow ? narrow : "(null)", nOS::kCodePageUtf8).value_or(u"");
        } else {
          const char16_t* wide = va_arg(list, const char16_t*);
          text = wide ? wide : u"(null)";
        }
        if (conversion.precision >= 0 && text.size() > static_cast<std::size_t>(conversion.precision))
          text.resize(static_cast<std::size_t>(conversion.precision));
        appendPadded(output, text, conversion);
        continue;
      }
      default:
        break;
    }
    if (!number) {
      va_end(list);
      return std::nullopt;
    }
    output += widen(*number);
  }
  va_end(list);
  return output;
}

/// The counted write of the runtime: the characters and a terminator when they fit, exactly `capacity`
/// characters without one when the text has that many, and a negative result when it has more.
template <class Char>
std::int32_t writeCounted(Char* buffer, std::size_t capacity, std::basic_string_view<Char> text) {
  if (text.size() < capacity) {
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = Char{};
    return static_cast<std::int32_t>(text.size());
  }
  std::copy_n(text.begin(), capacity, buffer);
  return text.size() == capacity ? static_cast<std::int32_t>(capacity) : -1;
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

void nString::toNarrow(std::u16string_view input, std::string& output, nQWSDX100::tStatus2& status) {
  tStatusRecord record;
  nQWKVRF100::convertStatus2ToStatusRecord(status, record);
  toNarrow(input, output, record);
  // The record starts from the caller's code; only a code of the conversion's own goes back.
  if (record.code != 0 && record.code != status.code)
    nQWKVRF100::convertStatusRecordToStatus2(record, status);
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
  va_list arguments;
  va_start(arguments, format);
  std::optional<std::string> text = formatNarrow(format, arguments);
  va_end(arguments);
  return text ? writeCounted<char>(buffer, capacity, *text) : -1;
}

std::int32_t nString::formatIntoW(char16_t* buffer, std::size_t capacity, const char16_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::optional<std::u16string> text = formatWide(format, arguments);
  va_end(arguments);
  return text ? writeCounted<char16_t>(buffer, capacity, *text) : -1;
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
