#pragma once

/// Numbers, times and lists of numbers as the text of a configuration file, and back. Every text holds
/// exactly one value: surrounding blanks are accepted, anything else fails with -201056. A number that does
/// not fit its type fails as well. Number text ignores the process locale: the caller's decimal separator
/// stands for the point, and its group separator is removed before a number is read.
///
/// Every function does nothing when the status holds an error; a failed read leaves the value as it was.

#include <cstdint>
#include <vector>

#include "qwavl/iValue.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100::nConvert {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

void toString(std::int32_t value, tCaseInsensitiveWString& text, tStatus2& status);
void toString(std::uint32_t value, tCaseInsensitiveWString& text, tStatus2& status);
void toString(std::int64_t value, tCaseInsensitiveWString& text, tStatus2& status);
void toString(std::uint64_t value, tCaseInsensitiveWString& text, tStatus2& status);
/// "0x" and upper-case digits.
void toHexString(std::uint32_t value, tCaseInsensitiveWString& text, tStatus2& status);
/// "NaN", "Inf", "-Inf", or 20 significant digits ("0.10000000000000000555", "1.0000000000000000525E+300").
void toString(double value, const tCaseInsensitiveWString& decimalSeparator, tCaseInsensitiveWString& text,
              tStatus2& status);
/// "2018-6-5T9:3:7Z UTC": UTC, no leading zeros, the fraction of the second dropped.
void toString(const tSSTimeAbsolute& value, tCaseInsensitiveWString& text, tStatus2& status);

/// The elements joined with the list separator; the empty list gives the empty text.
void toString(const std::vector<std::int32_t>& values, const tCaseInsensitiveWString& decimalSeparator,
              const tCaseInsensitiveWString& listSeparator, tCaseInsensitiveWString& text, tStatus2& status);
void toString(const std::vector<std::uint32_t>& values, const tCaseInsensitiveWString& decimalSeparator,
              const tCaseInsensitiveWString& listSeparator, tCaseInsensitiveWString& text, tStatus2& status);
void toString(const std::vector<std::int64_t>& values, const tCaseInsensitiveWString& decimalSeparator,
              const tCaseInsensitiveWString& listSeparator, tCaseInsensitiveWString& text, tStatus2& status);
void toString(const std::vector<std::uint64_t>& values, const tCaseInsensitiveWString& decimalSeparator,
              const tCaseInsensitiveWString& listSeparator, tCaseInsensitiveWString& text, tStatus2& status);
void toString(const std::vector<double>& values, const tCaseInsensitiveWString& decimalSeparator,
              const tCaseInsensitiveWString& listSeparator, tCaseInsensitiveWString& text, tStatus2& status);

void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& groupSeparator, std::int32_t& value, tStatus2& status);
/// "0x" followed by hexadecimal digits, or decimal.
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& groupSeparator, std::uint32_t& value, tStatus2& status);
/// Also octal with a leading 0 and hexadecimal with "0x", as the files have always been read.
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& groupSeparator, std::int64_t& value, tStatus2& status);
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& groupSeparator, std::uint64_t& value, tStatus2& status);
/// "NaN", "Inf" and "-Inf" in any letter case, or a decimal number.
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& groupSeparator, double& value, tStatus2& status);
/// Six numbers in the form of toString; what follows the sixth is not looked at. -201036 (text under usage
/// 177) for fewer, -201037 for fields that make no calendar time.
void fromString(const tCaseInsensitiveWString& text, tSSTimeAbsolute& value, tStatus2& status);

/// Split at the list separator, each item trimmed; a blank text gives the empty list. The first item that
/// fails ends the read with its error.
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& listSeparator, const tCaseInsensitiveWString& groupSeparator,
                std::vector<std::int32_t>& values, tStatus2& status);
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& listSeparator, const tCaseInsensitiveWString& groupSeparator,
                std::vector<std::uint32_t>& values, tStatus2& status);
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& listSeparator, const tCaseInsensitiveWString& groupSeparator,
                std::vector<std::int64_t>& values, tStatus2& status);
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& listSeparator, const tCaseInsensitiveWString& groupSeparator,
                std::vector<std::uint64_t>& values, tStatus2& status);
void fromString(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                const tCaseInsensitiveWString& listSeparator, const tCaseInsensitiveWString& groupSeparator,
                std::vector<double>& values, tStatus2& status);

/// The text as plain ASCII for a number read: every group separator removed, the first decimal separator
/// made a ".". A character outside ASCII becomes one that no number holds.
void normalizeNumberText(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& decimalSeparator,
                         const tCaseInsensitiveWString& groupSeparator, std::string& narrow,
                         tStatus2& status);

/// Makes `target` hold a new value of the type; nothing when the status holds an error.
template <class T>
void assignValue(nQWAVL100::tValuePtr& target, const T& value, tStatus2& status);

}  // namespace nQWMS100::nConvert
