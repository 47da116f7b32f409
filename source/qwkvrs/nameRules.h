#pragma once

/// The rules that names of each kind follow: the characters that they may not hold, their ends and the
/// length of hardware names. The framework's name checks and the hardware configuration share them, so
/// that a name refused in one is refused in the other. Nothing here keeps state.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nQWKVRS100 {

/// The kinds of name that the rules know.
enum tNameKind : std::int32_t {
  kNameKindChannel = 0,
  kNameKindTask = 1,
  kNameKindTerminal = 2,
  kNameKindTerminalUnlimited = 3,
  kNameKindHardware = 4,
  kNameKindScale = 5,
};

/// Names of kNameKindHardware have at most this many characters.
inline constexpr std::size_t kLongestHardwareName = 254;
inline constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);

/// The range colon of an item: the first ':' that is not one of a "::" pair; a ':' at the end counts.
/// npos when there is none.
std::size_t findRangeColon(std::u16string_view item) noexcept;

/// The status code of the first rule of its kind that `name` breaks, or 0. `position` receives the index
/// of the offending character where one character breaks the rule, else kNoPosition.
std::int32_t findNameFault(std::u16string_view name, std::int32_t kind, std::size_t& position) noexcept;

/// How a terminal named without its leading slash ("Dev1/PFI0") is written as a terminal of that device
/// ("/Dev1/PFI0"); empty when the name has its slash or names no device.
std::u16string terminalWithLeadingSlash(std::u16string_view name);

}  // namespace nQWKVRS100
