#pragma once

/// The values that a raise site names inline: `raise(status, code, {{kUsageAttribute, tPropertyID{id}},
/// {kUsageNumber, count}})`. A value only refers to what it was given, so it lives no longer than the
/// call that it is written in.

#include <concepts>
#include <cstdint>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "qwkvra/rows.h"
#include "qwosku/types.h"

namespace nQWSDX100 {
class tStatus2;
class tStatus2Description;
}  // namespace nQWSDX100

namespace nQWKVRF100 {

/// An attribute named by its ID, not the number itself.
struct tPropertyID {
  tAttributeID id;
};

/// One value or a list of values of an enumeration attribute.
class tEnumProperty {
 public:
  constexpr tEnumProperty(tAttributeID attribute, std::int32_t value) : attribute(attribute), _one(value) {}
  constexpr tEnumProperty(tAttributeID attribute, std::span<const std::int32_t> values)
      : attribute(attribute), _many(values), _isList(true) {}
  std::span<const std::int32_t> values() const {
    return _isList ? _many : std::span<const std::int32_t>(&_one, 1);
  }

  tAttributeID attribute;

 private:
  std::int32_t _one = 0;
  std::span<const std::int32_t> _many;
  bool _isList = false;
};

/// Wide text in any of the project's string types.
template <class S>
concept tWideText = std::is_convertible_v<const S&, std::u16string_view> || requires(const S& text) {
  { text.data() } -> std::convertible_to<const char16_t*>;
  { text.size() } -> std::convertible_to<std::size_t>;
};

class tReportValue {
 public:
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t> &&
           !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>) constexpr tReportValue(T value)
      : _value(widen(value)) {}
  constexpr tReportValue(double value) : _value(value) {}
  tReportValue(const tSSGUID& value) : _value(value) {}
  tReportValue(const tSSTimeAbsolute& value) : _value(value) {}
  constexpr tReportValue(tPropertyID value) : _value(value) {}
  tReportValue(const tEnumProperty& value) : _value(value) {}
  template <tWideText S>
  tReportValue(const S& text) : _value(view(text)) {}
  /// A list of numbers, GUIDs or wide strings, kept in one item.
  template <std::ranges::contiguous_range R>
  requires(!tWideText<R>) tReportValue(const R& values)
      : _value(std::span<const std::ranges::range_value_t<R>>(values)) {}

  /// Adds the value as an item under `usage`; a failure goes to `status`.
  void addTo(nQWSDX100::tStatus2Description& description, tUsage usage, nQWSDX100::tStatus2& status) const;

 private:
  template <class T>
  static constexpr auto widen(T value) {
    if constexpr (std::is_signed_v<T>) {
      if constexpr (sizeof(T) <= 4)
        return static_cast<std::int32_t>(value);
      else
        return static_cast<std::int64_t>(value);
    } else {
      if constexpr (sizeof(T) <= 4)
        return static_cast<std::uint32_t>(value);
      else
        return static_cast<std::uint64_t>(value);
    }
  }
  template <class S>
  static std::u16string_view view(const S& text) {
    if constexpr (std::is_convertible_v<const S&, std::u16string_view>)
      return text;
    else
      return std::u16string_view(text.data(), text.size());
  }

  std::variant<std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, double, std::u16string_view, tSSGUID,
               tSSTimeAbsolute, tPropertyID, tEnumProperty, std::span<const std::int32_t>,
               std::span<const std::uint32_t>, std::span<const std::int64_t>, std::span<const std::uint64_t>,
               std::span<const double>, std::span<const std::u16string>, std::span<const tSSGUID>>
      _value;
};

/// One report item of an inline raise.
struct tReportItem {
  tUsage usage;
  tReportValue value;
};

}  // namespace nQWKVRF100
