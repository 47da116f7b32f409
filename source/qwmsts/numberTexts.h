#pragma once

/// Numbers as text, the tail of a string, and white-space tokens, for other libraries of the driver.
///
/// The number writers put the digits 0 to 9 and then A to Z, end the text with a zero byte and return a
/// pointer to it. The base is 2 to 36, and the buffer must hold the text and its zero byte.

#include <cstddef>
#include <cstdint>
#include <string>

#include "qwsdxu/tStatus2.h"

namespace nQWMSTS100 {

using nQWSDX100::tStatus2;

/// Decimal text; empty when the status holds an error.
std::u16string convertToWideString(std::int32_t value, tStatus2& status);
std::u16string convertToWideString(std::uint32_t value, tStatus2& status);
std::u16string convertToWideString(std::uint64_t value, tStatus2& status);
/// The engineering text of the utility library with 8 decimals.
std::u16string convertToWideString(double value, tStatus2& status);

/// The digits of the value, most significant first; 0 is "0".
char* itoa(char* buffer, std::uint32_t value, std::uint32_t base);
char* itoa(char* buffer, std::uint64_t value, std::uint32_t base);
/// "-" before the digits of a negative value's magnitude.
char* itoa(char* buffer, std::int64_t value, std::uint32_t base);
/// With a base mark before the digits: "0x" for 16, none for 10, else the base in decimal and "#".
char* xitoa(char* buffer, std::uint32_t value, std::uint32_t base);
char* xitoa(char* buffer, std::uint64_t value, std::uint32_t base);
/// "-" before the marked form of a negative value's magnitude.
char* xitoa(char* buffer, std::int64_t value, std::uint32_t base);
/// Exactly `digits` low-order digits, with leading zeros; higher digits are dropped.
char* paditoa(char* buffer, std::uint32_t value, std::uint32_t digits, std::uint32_t base);

/// The last `length` characters of `source` (all of it when it is shorter), zero bytes up to `length`, and
/// one more zero byte, to which the result points. The buffer holds `length` + 1 bytes.
char* xstrrncpy(char* buffer, const char* source, std::size_t length);

/// The tokens of a text: runs separated by white space (space, tab, line feed, vertical tab, form feed,
/// carriage return). A token that begins with a double quote runs to the next one, without both quotes,
/// and the next token may begin right after the closing quote; without a closing quote the rest of the
/// text is the last token. A quote inside an unquoted token is an ordinary character.
std::uint32_t getTokenCount(const char* text);
/// Points the entries of `tokens` at the tokens of `text`, at most `count` of them, and ends each token
/// with a zero byte written over the white space or the quote after it. Nothing happens for a null text
/// or array or a count of 0.
void tokenizeString(std::uint32_t count, char* text, char** tokens);

}  // namespace nQWMSTS100
