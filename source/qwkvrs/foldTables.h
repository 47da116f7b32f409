#pragma once

/// The tables behind foldCase: one per range of code units that fold.

#include <cstddef>
#include <cstdint>

namespace nQWKVRS100 {

struct tFoldRange {
  char16_t first;
  char16_t last;
  std::uint8_t width;    ///< units per row
  const char16_t* rows;  ///< (last - first + 1) rows of `width` units, unused positions 0
};

inline constexpr std::size_t kFoldRangeCount = 6;
extern const tFoldRange kFoldRanges[kFoldRangeCount];

}  // namespace nQWKVRS100
