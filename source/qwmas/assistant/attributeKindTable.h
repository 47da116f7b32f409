#pragma once

/// A table from attribute ID to the kind of attribute an expert creates for it, made at compile time from
/// groups of ID ranges and searched by halving.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "qwkvra/expertAttributeTables.h"

namespace nQWMAS100 {

template <class tKind>
struct tAttributeKindGroup {
  std::span<const tAttributeIDRange> ids;
  tKind kind;
};

template <class tKind>
consteval std::size_t countRanges(std::span<const tAttributeKindGroup<tKind>> groups) {
  std::size_t count = 0;
  for (const auto& group : groups) count += group.ids.size();
  return count;
}

template <class tKind, std::size_t N>
class tAttributeKindTable {
 public:
  consteval explicit tAttributeKindTable(std::span<const tAttributeKindGroup<tKind>> groups) {
    std::size_t next = 0;
    for (const auto& group : groups)
      for (const tAttributeIDRange& range : group.ids) _rows[next++] = {range.first, range.last, group.kind};
    std::sort(_rows.begin(), _rows.end(), [](const tRow& a, const tRow& b) { return a.first < b.first; });
  }

  std::optional<tKind> find(tAttributeID id) const {
    auto row =
        std::upper_bound(_rows.begin(), _rows.end(), id,
                         [](tAttributeID value, const tRow& candidate) { return value < candidate.first; });
    if (row == _rows.begin()) return std::nullopt;
    --row;
    if (id > row->last) return std::nullopt;
    return row->kind;
  }

  /// The number of IDs in the table.
  constexpr std::size_t size() const {
    std::size_t count = 0;
    for (const tRow& row : _rows) count += static_cast<std::size_t>(row.last - row.first + 1);
    return count;
  }

 private:
  struct tRow {
    tAttributeID first = 0;
    tAttributeID last = 0;
    tKind kind{};
  };
  std::array<tRow, N> _rows{};
};

}  // namespace nQWMAS100
