/*
 * Compares, searches and hashes char16_t text by its case-folded form, in which one unit may
 * become several. Comparison and search first walk the raw units, which costs no folding while
 * both sides agree, and try a single fold step where they differ. When that step fails, they go on
 * from the same place with readers that fold both sides unit by unit, and these give the verdict.
 * Searches first sift positions by the folded start of the pattern. The hash runs over the same
 * folded units, so strings that compare equal hash alike. Nothing is allocated or kept between
 * calls.
 */
#include "qwkvrs/tCaseInsensitiveWString.h"

#include "qwkvrs/foldTables.h"

namespace nQWKVRS100 {

template class tCaseInsensitiveBasicString<tLocaleConsideringWideStringComparitor,
                                           tLocaleConsideringWideStringCaseForcer>;

// Returns how many units were written to `out`, which is not terminated. A unit outside the
// table's ranges comes back unchanged with count 1.
std::size_t foldCase(char16_t unit, char16_t (&out)[kMaxFoldedUnits]) noexcept {
  for (const tFoldRange& range : kFoldRanges) {
    if (unit < range.first || unit > range.last) continue;
    // Rows lie end to end, one per unit of the range: with first 0x100 and width 3, unit 0x102
    // starts at rows + 6.
    const char16_t* row = range.rows + static_cast<std::size_t>(unit - range.first) * range.width;
    std::size_t count = 0;
    while (count < range.width && row[count] != 0) {
      out[count] = row[count];
      ++count;
    }
    return count;
  }
  out[0] = unit;
  return 1;
}

namespace {

/// Walks two ranges of raw units; both sides are advanced by the callers.
struct tCursor {
  const char16_t* at;
  const char16_t* end;
  bool done() const noexcept { return at == end; }
};

/// True when `folding` lies at the side's position as raw units; the side then moves past them.
bool matchRaw(const char16_t* folding, std::size_t count, tCursor& side) noexcept {
  // The length check comes first so that the loop can't read past the end; a side that is too
  // short stays where it was.
  if (static_cast<std::size_t>(side.end - side.at) < count) return false;
  for (std::size_t index = 0; index < count; ++index)
    if (side.at[index] != folding[index]) return false;
  side.at += count;
  return true;
}

/// One fold-aware step at two unequal units: the folding of one unit is matched against the other side's
/// raw units. Foldings are already folded, so a raw match is a folded match.
bool foldStep(tCursor& a, tCursor& b) noexcept {
  // Neither side may be at its end here, since both are read at once. A false result moves neither
  // cursor and means undecided, not unequal: if "ß" folds to "ss", then "ß" against "Ss" fails
  // here although the folded texts agree. Callers must then fall back to the folded readers.
  tCursor& smaller = *a.at < *b.at ? a : b;
  tCursor& larger = *a.at < *b.at ? b : a;
  char16_t folding[kMaxFoldedUnits];
  std::size_t count = foldCase(*smaller.at, folding);
  if (count != 1 || folding[0] != *smaller.at) {
    if (!matchRaw(folding, count, larger)) return false;
    ++smaller.at;
    return true;
  }
  count = foldCase(*larger.at, folding);
  if (!matchRaw(folding, count, smaller)) return false;
  ++larger.at;
  return true;
}

/// Folds one unit at a time on demand.
struct tFoldedReader {
  tCursor raw;
  char16_t folded[kMaxFoldedUnits] = {};
  std::size_t count = 0;
  std::size_t next = 0;

  bool pending() const noexcept { return next < count; }
  /// Makes a folded unit available; false when the range has none left.
  bool fill() noexcept {
    // Units left from the last folding are served before another raw unit is taken, so a repeated
    // call skips nothing. The caller steps `next` itself.
    if (pending()) return true;
    if (raw.done()) return false;
    count = foldCase(*raw.at++, folded);
    next = 0;
    return true;
  }
  char16_t unit() const noexcept { return folded[next]; }
};

// The order follows folded units, not raw ones: "B" sorts after "a" although 0x42 is below 0x61. A
// text that ends first sorts first.
int compareFolded(tCursor a, tCursor b) noexcept {
  tFoldedReader first{a};
  tFoldedReader second{b};
  for (;;) {
    if (!first.fill()) return second.pending() || !second.raw.done() ? -1 : 0;
    if (!second.fill()) return 1;
    if (first.unit() != second.unit()) return first.unit() < second.unit() ? -1 : 1;
    ++first.next;
    ++second.next;
  }
}

int startsWithFolded(tCursor text, tCursor pattern) noexcept {
  tFoldedReader folded{text};
  tFoldedReader head{pattern};
  for (;;) {
    // The pattern is tested before the text, so an empty pattern matches and both ending together
    // counts as a match.
    if (!head.fill()) return 1;
    if (!folded.fill()) return 0;
    if (folded.unit() != head.unit()) return 0;
    ++folded.next;
    ++head.next;
  }
}

/// The first folded units of a pattern: at least three, or all that the pattern has; the rest is 0.
struct tHead {
  // Folding stops once three units are held, so the last one starts at index 2 at most, and the
  // two extra places leave room for it in full.
  char16_t units[kMaxFoldedUnits + 2] = {};

  explicit tHead(const char16_t* pattern, std::size_t length) noexcept {
    std::size_t filled = 0;
    for (std::size_t index = 0; index < length && filled < 3; ++index) {
      char16_t folding[kMaxFoldedUnits];
      std::size_t count = foldCase(pattern[index], folding);
      for (std::size_t unit = 0; unit < count; ++unit) units[filled++] = folding[unit];
    }
  }

  bool isCandidate(char16_t unit) const noexcept {
    if (unit == units[0]) return true;
    char16_t folding[kMaxFoldedUnits];
    std::size_t count = foldCase(unit, folding);
    for (std::size_t index = 0; index < count; ++index)
      if (folding[index] != units[index]) return false;
    return true;
  }
};

bool matchesAt(const char16_t* text, std::size_t length, std::size_t position, const char16_t* pattern,
               std::size_t patternLength) noexcept {
  tCursor t{text + position, text + length};
  tCursor p{pattern, pattern + patternLength};
  for (;;) {
    if (p.done()) return true;
    if (t.done()) return false;
    if (*t.at == *p.at) {
      ++t.at;
      ++p.at;
    } else if (!foldStep(t, p)) {
      // What was matched so far stands, so only the rest is folded.
      return startsWithFolded(t, p) == 1;
    }
  }
}

}  // namespace

int startsWithFolded(const char16_t* text, const char16_t* textEnd, const char16_t* pattern,
                     const char16_t* patternEnd) noexcept {
  return startsWithFolded(tCursor{text, textEnd}, tCursor{pattern, patternEnd});
}

int tLocaleConsideringWideStringComparitor::compare(const char16_t* first, const char16_t* firstEnd,
                                                    const char16_t* second,
                                                    const char16_t* secondEnd) noexcept {
  tCursor a{first, firstEnd};
  tCursor b{second, secondEnd};
  if (a.done()) return b.done() ? 0 : -1;
  for (;;) {
    if (b.done()) return 1;
    if (*a.at == *b.at) {
      ++a.at;
      ++b.at;
    } else if (!foldStep(a, b)) {
      return compareFolded(a, b);
    }
    if (a.done()) return b.done() ? 0 : -1;
  }
}

std::size_t tLocaleConsideringWideStringComparitor::find(const char16_t* text, std::size_t length,
                                                         std::size_t start, const char16_t* pattern,
                                                         std::size_t patternLength) noexcept {
  const tHead head(pattern, patternLength);
  for (std::size_t position = start; position < length; ++position)
    if (head.isCandidate(text[position]) && matchesAt(text, length, position, pattern, patternLength))
      return position;
  return npos;
}

std::size_t tLocaleConsideringWideStringComparitor::rfind(const char16_t* text, std::size_t length,
                                                          std::size_t start, const char16_t* pattern,
                                                          std::size_t patternLength) noexcept {
  if (length == 0) return npos;
  const tHead head(pattern, patternLength);
  // A start past the end is clamped: with length 5, start 9 begins at 4. The empty text has
  // returned already, as length - 1 would wrap.
  for (std::size_t position = start < length ? start : length - 1;; --position) {
    if (head.isCandidate(text[position]) && matchesAt(text, length, position, pattern, patternLength))
      return position;
    // Position 0 is tried before this exit; the unsigned counter would wrap if it were decremented
    // again.
    if (position == 0) return npos;
  }
}

std::uint64_t tLocaleConsideringWideStringComparitor::hash(const char16_t* text,
                                                           std::size_t length) noexcept {
  std::uint64_t hash = 5381;
  bool havePending = false;
  char16_t pending = 0;
  for (std::size_t index = 0; index < length; ++index) {
    char16_t folding[kMaxFoldedUnits];
    std::size_t count = foldCase(text[index], folding);
    for (std::size_t unit = 0; unit < count; ++unit) {
      if (havePending) {
        // Folded units are hashed in pairs, the first in the low 16 bits. `pending` outlives the
        // raw unit it came from, so pairs don't depend on how the raw text was split. For "ab":
        // 5381 * 33 + 97 + 65536 * 98 = 6600198.
        hash = hash * 33 + (pending + 65536u * static_cast<std::uint32_t>(folding[unit]));
        havePending = false;
      } else {
        pending = folding[unit];
        havePending = true;
      }
    }
  }
  // An odd count leaves one unit over, which is added alone.
  if (havePending) hash = hash * 33 + pending;
  return hash;
}

}  // namespace nQWKVRS100
