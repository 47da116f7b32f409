#pragma once

/// Text conversions between the system's code pages, UTF-8, UTF-16 and 32-bit units, counted formatting,
/// and unsigned numbers as text. The conversions report into a plain status record by the merge rule and do
/// nothing when it already holds an error.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qwmarlet/tStatusRecord.h"
#include "qwsdxu/tStatus2.h"

namespace nQWKVRF100::nQWMARLET_1_0::nString {

using nQWAOSK000::tStatusRecord;

/// The language of a text, which chooses its code page.
using tLanguage = std::uint32_t;
inline constexpr tLanguage kLanguageSystemDefault = 0;
inline constexpr tLanguage kLanguageEnglish = 1;
inline constexpr tLanguage kLanguageFrench = 2;
inline constexpr tLanguage kLanguageGerman = 3;
inline constexpr tLanguage kLanguageJapanese = 4;
inline constexpr tLanguage kLanguageKorean = 5;
inline constexpr tLanguage kLanguageSimplifiedChinese = 6;

/// 0 stands for the active code page; a language without one gives 65535, which no conversion accepts.
std::uint16_t getCodePage(tLanguage language);

/// Signed 32-bit code units.
using tUnits32 = std::vector<std::int32_t>;

/// The four system conversions read their input up to its first NUL and replace the output; a sequence
/// that is not valid in the code page is substituted, not reported. On failure the output is unchanged.
void toWide(std::string_view input, std::u16string& output, tLanguage language, tStatusRecord& status);
/// To the active code page.
void toNarrow(std::u16string_view input, std::string& output, tStatusRecord& status);
/// The same for a caller with a full status: a failure joins it by the merge rule, with the file and line
/// of the conversion.
void toNarrow(std::u16string_view input, std::string& output, nQWSDX100::tStatus2& status);
void utf8ToWide(std::string_view input, std::u16string& output, tStatusRecord& status);
void wideToUtf8(std::u16string_view input, std::string& output, tStatusRecord& status);

/// Strict decoding: malformed UTF-8 records -200811 and keeps the units decoded before it.
void utf8ToUtf32(std::string_view input, tUnits32& output, tStatusRecord& status);
/// A negative unit or one from 0x200000 up records -200811 and keeps the bytes encoded before it.
void utf32ToUtf8(const tUnits32& input, std::string& output, tStatusRecord& status);

/// Counted formatting: the number of characters written; a text of exactly `capacity` characters is
/// written without terminator, and a longer one is cut to `capacity` characters and gives a negative
/// result.
std::int32_t formatInto(char* buffer, std::size_t capacity, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
/// The same for wide text: %s and %c take wide text, %hs, %S, %hc and %C narrow UTF-8 text, and "l" is
/// 32 bits. A format that it cannot read (%n among them) gives a negative result and writes nothing.
std::int32_t formatIntoW(char16_t* buffer, std::size_t capacity, const char16_t* format, ...);

/// Number text: the digits (0-9, then A-Z) end with a NUL, and the result points at it. The base is 2 to 36.
char* formatUnsignedDecimal(char* buffer, std::uint32_t value);
char* itoaUnsigned(char* buffer, std::uint64_t value, std::uint32_t base);
/// With a base mark: "0x" for 16, none for 10, else the base in decimal and "#".
char* itoaPrefixed(char* buffer, std::uint64_t value, std::uint32_t base);
/// Exactly `width` digits: zeros before a small value, the high digits of a large one dropped.
char* itoaPadded(char* buffer, std::uint32_t value, std::uint32_t width, std::uint32_t base);

}  // namespace nQWKVRF100::nQWMARLET_1_0::nString
