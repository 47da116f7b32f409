#pragma once

/// The grammar of channel lists and names. A channel list is items between separators; an item may be a
/// range such as Dev1/ai0:7, which stands for Dev1/ai0 to Dev1/ai7. The record forms report through the
/// plain status record and do nothing when it already holds an error; the tStatus2 forms convert around
/// them. Nothing here keeps state: every function may run on any thread.

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "qwkvrs/nameRules.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmarlet/tStatusRecord.h"
#include "qwsdxu/tStatus2.h"

namespace nQWKVRF100::nQWMARLET_1_0::nParseUtilities {

using nQWAOSK000::tStatusRecord;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using tNameList = std::list<tCaseInsensitiveWString>;

/// Trimmed from the ends of list items and from both sides of a range colon, never from inside a name.
inline constexpr std::u16string_view kListBlanks = u" \t\r\n\f\v";
/// The blanks of the general string splits and of the narrow trim.
inline constexpr std::u16string_view kSplitBlanks = u" \t\n";
inline constexpr std::string_view kSplitBlanksNarrow = " \t\n";
inline constexpr std::u16string_view kDefaultSeparator = u",";
/// Between the items of every join and of a compressed channel list.
inline constexpr std::u16string_view kJoinSeparator = u", ";
inline constexpr std::string_view kJoinSeparatorNarrow = ", ";

/// Range bounds are numbers up to this value.
inline constexpr std::uint32_t kLargestRangeBound = 4000000000u;
/// The bounds of one range lie less than this apart.
inline constexpr std::uint32_t kRangeSizeLimit = 15000;

constexpr bool isDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

constexpr bool isBlank(char16_t unit, std::u16string_view blanks) {
  return blanks.find(unit) != std::u16string_view::npos;
}

/// `text` without the blanks at its ends.
constexpr std::u16string_view trimmed(std::u16string_view text, std::u16string_view blanks = kListBlanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::u16string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

using nQWKVRS100::findRangeColon;

/// Index of the first match of `separator` (as a whole, ignoring case) at or after `start`, or npos.
std::size_t findSeparator(std::u16string_view text, std::u16string_view separator,
                          std::size_t start) noexcept;

/// Calls `take(item)` for each item of `text`: the pieces between whole separators, without the blanks
/// at their ends; empty and blank-only pieces are skipped. An empty separator leaves the text whole.
template <class Take>
void forEachListItem(std::u16string_view text, std::u16string_view separator, std::u16string_view blanks,
                     Take&& take) {
  std::size_t start = text.find_first_not_of(blanks);
  while (start != std::u16string_view::npos) {
    const std::size_t found =
        separator.empty() ? std::u16string_view::npos : findSeparator(text, separator, start);
    if (found == std::u16string_view::npos) {
      take(trimmed(text.substr(start), blanks));
      return;
    }
    if (found > start) take(trimmed(text.substr(start, found - start), blanks));
    start = text.find_first_not_of(blanks, found + separator.size());
  }
}

/// Splits a channel list into its items, trimmed of list blanks. The token list is emptied first.
void tokenizeList(std::u16string_view text, std::u16string_view separator, tNameList& tokens,
                  tStatusRecord& record);

/// Replaces every range item of `tokens` in place by the names it stands for. On failure the item that
/// failed goes to `offendingItem` (when given) and the list is left partly expanded.
void expandRanges(tNameList& tokens, tStatusRecord& record, tCaseInsensitiveWString* offendingItem);

/// Reads the digits from `position` to the end of `text`. False, with value 0, when a character is not a
/// digit or the value exceeds kLargestRangeBound. The width is the digit count of a run that begins with
/// '0' and has two digits or more, else 0 (no zero fill).
bool parseNumberAt(std::u16string_view text, std::size_t position, std::uint32_t& value,
                   std::uint32_t& width) noexcept;

/// Appends `value` in decimal, with '0' in front up to `width`; a longer text is never cut.
void appendPaddedNumber(std::u16string& text, std::uint32_t value, std::uint32_t width);
/// `text` becomes `value` in decimal, zero-filled to `width`.
void formatPaddedNumber(std::uint32_t value, std::uint32_t width, tCaseInsensitiveWString& text,
                        tStatusRecord& record);

/// Expands a channel list into `names`, which is replaced on success. On failure `names` holds a partial
/// result that the caller discards, and the status holds the error with the offending item (usage 177)
/// and the limit that it broke (usages 214 and 218).
void expandListString(const tCaseInsensitiveWString& text, std::u16string_view separator, tNameList& names,
                      tStatus2& status);

/// Attaches the report items of a failed expansion; without an offending item the whole text is named.
void addListErrorReportItems(tStatus2& status, std::u16string_view offendingItem);

/// The text without list blanks at its ends.
void trimBlanks(tCaseInsensitiveWString& text, tStatusRecord& record);

/// Reads an optional "0x" and then hexadecimal digits, up to the first other character; false, with
/// `value` untouched, when there are no digits or more than 16.
bool parseHexadecimal(std::u16string_view text, std::uint64_t& value) noexcept;

/// The decimal digits of `value`.
void formatUnsigned(std::uint32_t value, std::string& text, tStatusRecord& record);
/// Engineering notation: a sign character (blank or '-'), a mantissa from 1 up to below 1000 with
/// `decimals` decimals (1 when it is whole), and "e" with a multiple of 3 unless that is 0.
void formatDouble(double value, std::uint32_t decimals, std::string& text, tStatusRecord& record);

/// The kinds of name that checkName knows, and the rules, are the leaf's.
using nQWKVRS100::kLongestHardwareName;
using nQWKVRS100::kNoPosition;
using nQWKVRS100::tNameKind;
using enum nQWKVRS100::tNameKind;

/// Checks `name` against the rules of its kind. `position`, when given, receives the index of the
/// offending character, or kNoPosition.
void checkName(std::u16string_view name, std::int32_t kind, tStatusRecord& record,
               std::size_t* position = nullptr);
/// The same, with the position (usage 194) and the name (usage 177) attached to a character error.
void checkName(std::u16string_view name, std::int32_t kind, tStatus2& status);

/// Splits a port name such as Dev1/port3 into device, the text after the slash and the port number.
/// Outputs set before a failing step keep what they received.
void parsePortName(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& device,
                   tCaseInsensitiveWString& remainder, std::uint32_t& portNumber, tStatus2& status);
/// device + "/port" + the number.
void makePortName(const tCaseInsensitiveWString& device, std::uint32_t portNumber,
                  tCaseInsensitiveWString& name, tStatus2& status);

/// Orders '/'-separated names part by part, each part by its text and then by the value of its trailing
/// number, so Dev1/ai2 comes before Dev1/ai10. Letters compare without case (A to Z only).
struct tSlashSeparatedNameLess {
  bool operator()(std::u16string_view a, std::u16string_view b) const noexcept;
};

/// The numeric-tail order of two texts on which tSlashSeparatedNameLess builds.
bool numericTailLess(std::u16string_view x, std::u16string_view y) noexcept;

}  // namespace nQWKVRF100::nQWMARLET_1_0::nParseUtilities
