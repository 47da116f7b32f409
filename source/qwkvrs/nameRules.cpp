#include "qwkvrs/nameRules.h"

#include <array>

#include "qwkvra/status/lists.h"

namespace nQWKVRS100 {
namespace {

/// Characters that channel, task and scale names may not hold. An embedded NUL is refused too: every
/// C string that carries the name would end there.
constexpr std::array<bool, 128> kForbiddenInObjectNames = [] {
  std::array<bool, 128> set{};
  set[0] = true;
  for (char16_t unit = 0x08; unit <= 0x1F; ++unit) set[unit] = true;
  set[0x7F] = true;
  for (const char16_t unit : std::u16string_view(u"\"%*,./<>?[\\]|")) set[unit] = true;
  return set;
}();

/// Characters that terminal and hardware names may not hold: the set above and more punctuation.
constexpr std::array<bool, 128> kForbiddenInHardwareNames = [] {
  std::array<bool, 128> set = kForbiddenInObjectNames;
  for (const char16_t unit : std::u16string_view(u" :!#$&'()+;=@^`{}~")) set[unit] = true;
  return set;
}();

std::size_t findForbidden(std::u16string_view name, const std::array<bool, 128>& forbidden) {
  for (std::size_t at = 0; at < name.size(); ++at)
    if (name[at] < forbidden.size() && forbidden[name[at]]) return at;
  return kNoPosition;
}

std::size_t findOffendingCharacter(std::u16string_view name, std::int32_t kind) {
  switch (kind) {
    case kNameKindChannel:
    case kNameKindTask:
    case kNameKindScale: {
      const std::size_t at = findForbidden(name, kForbiddenInObjectNames);
      if (at != kNoPosition) return at;
      const std::size_t colon = findRangeColon(name);
      return colon == std::u16string_view::npos ? kNoPosition : colon;
    }
    case kNameKindTerminal:
    case kNameKindTerminalUnlimited:
    case kNameKindHardware:
      return findForbidden(name, kForbiddenInHardwareNames);
    default:
      return 0;
  }
}

/// The code of the rule that the ends of the name break, or 0.
std::int32_t checkEnds(std::u16string_view name) {
  if (name.front() == u' ') return kErrorNameStartsWithSpace;
  if (name.back() == u' ') return kErrorNameEndsWithSpace;
  if (name.front() == u'_') return kErrorNameStartsWithUnderscore;
  if (name.front() == u':' || name.back() == u':') return kErrorNameInvalidCharacter;
  return 0;
}

}  // namespace

std::size_t findRangeColon(std::u16string_view item) noexcept {
  for (std::size_t at = 0; at < item.size(); ++at) {
    if (item[at] != u':') continue;
    if (at + 1 < item.size() && item[at + 1] == u':') {
      ++at;
      continue;
    }
    return at;
  }
  return std::u16string_view::npos;
}

std::int32_t findNameFault(std::u16string_view name, std::int32_t kind, std::size_t& position) noexcept {
  position = kNoPosition;
  if (name.empty()) return kErrorNameEmpty;
  if (const std::size_t at = findOffendingCharacter(name, kind); at != kNoPosition) {
    position = at;
    return kErrorNameInvalidCharacter;
  }
  if (const std::int32_t fault = checkEnds(name)) return fault;
  if (kind == kNameKindHardware && name.size() > kLongestHardwareName) return kErrorNameTooLong;
  return 0;
}

std::u16string terminalWithLeadingSlash(std::u16string_view name) {
  if (name.empty() || name.front() == u'/' || name.find(u'/') == std::u16string_view::npos) return {};
  return u"/" + std::u16string(name);
}

}  // namespace nQWKVRS100
