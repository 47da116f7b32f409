#pragma once

/// Version words and the platform's halt.

#include <compare>
#include <cstdint>
#include <string>

/// A version as one word: major (8 bits), minor (4), fix (4), stage (4: d, a, b, f for development, alpha,
/// beta and final) and build (12). Words compare as unsigned integers.
struct tSSVersion {
  std::uint32_t value = 0;

  constexpr tSSVersion() = default;
  constexpr explicit tSSVersion(std::uint32_t word) : value(word) {}

  /// "major.minor.fix" followed by the stage letter and the build: 0x1260C001 is "18.6.0f1".
  std::string toString() const;

  friend constexpr auto operator<=>(const tSSVersion&, const tSSVersion&) = default;
};

/// Stops the process after saying why: what a container does when asked for more than it can hold.
[[noreturn]] void ssHalt(const char* what);
