#pragma once

/// The value types that every library of the driver shares, and the rule by which status codes merge.

#include <array>
#include <compare>
#include <cstdint>

namespace nQWOSK100 {

/// The merge rule: 0 changes nothing, an error is never replaced, and a warning only by an error.
constexpr bool supersedes(std::int32_t code, std::int32_t held) {
  return held == 0 ? code != 0 : held > 0 && code < 0;
}

/// Merges `code` into a long status, which is a bare code.
constexpr void mergeCode(std::int32_t& status, std::int32_t code) {
  if (supersedes(code, status)) status = code;
}

}  // namespace nQWOSK100

using nQWOSK100::mergeCode;

struct tSSGUID {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  constexpr bool isNull() const { return *this == tSSGUID{}; }
  /// A new random GUID (version 4); two calls never give the same one in practice.
  static tSSGUID generateGUID();
  friend constexpr auto operator<=>(const tSSGUID&, const tSSGUID&) = default;
};

/// Seconds since the start of 1904 (UTC) in signed 64.64 fixed point.
struct tSSTimeAbsolute {
  std::uint64_t fraction = 0;
  std::int64_t seconds = 0;

  /// Seconds between the start of 1904 and the start of 1970.
  static constexpr std::int64_t kSecondsFrom1904To1970 = 2'082'844'800;

  /// The wall clock now.
  static tSSTimeAbsolute now();
  static tSSTimeAbsolute fromNanosecondsSince1970(std::int64_t nanoseconds);
  /// Whole seconds and the fraction as a double; exact for times near the present to within a nanosecond.
  double toSeconds() const;
  static tSSTimeAbsolute fromSeconds(double seconds);

  /// Fixed-point sums and differences; the fraction carries into the seconds.
  friend constexpr tSSTimeAbsolute operator+(tSSTimeAbsolute a, tSSTimeAbsolute b) {
    std::uint64_t fraction = a.fraction + b.fraction;
    return {fraction, a.seconds + b.seconds + (fraction < a.fraction ? 1 : 0)};
  }
  friend constexpr tSSTimeAbsolute operator-(tSSTimeAbsolute a, tSSTimeAbsolute b) {
    return {a.fraction - b.fraction, a.seconds - b.seconds - (a.fraction < b.fraction ? 1 : 0)};
  }

  friend constexpr bool operator==(const tSSTimeAbsolute&, const tSSTimeAbsolute&) = default;
  friend constexpr std::strong_ordering operator<=>(const tSSTimeAbsolute& a, const tSSTimeAbsolute& b) {
    return a.seconds != b.seconds ? a.seconds <=> b.seconds : a.fraction <=> b.fraction;
  }
};
