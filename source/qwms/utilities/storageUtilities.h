#pragma once

/// Free helpers of the storage layer: the hash of GUID-keyed tables and unique names by their trailing
/// number. Stateless.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// The XOR of a GUID's four 32-bit words: the hash of every GUID-keyed table of the storage.
struct tSSGUIDHash {
  std::size_t operator()(const tSSGUID& id) const noexcept {
    std::uint32_t words[2];
    std::memcpy(words, id.data4.data(), sizeof words);
    const std::uint32_t middle =
        static_cast<std::uint32_t>(id.data2) | (static_cast<std::uint32_t>(id.data3) << 16);
    return id.data1 ^ middle ^ words[0] ^ words[1];
  }
};

/// The hash of name-keyed tables of the storage. It is deliberately not noexcept: hashed containers then
/// keep each name's hash beside it, rather than folding the stored names' case again on every look-up
/// and rehash.
struct tStoredNameHash {
  std::size_t operator()(const tCaseInsensitiveWString& name) const {
    return std::hash<tCaseInsensitiveWString>{}(name);
  }
};

/// Hash and equality of name indexes that hold pointers to records with a `name` member, keyed by that
/// name: the index keeps no copy of the names, and a name finds its record without one. The record's
/// name must not change while the index holds it.
template <class T>
struct tRecordNameHash {
  using is_transparent = void;
  std::size_t operator()(const T* record) const { return tStoredNameHash{}(record->name); }
  std::size_t operator()(const tCaseInsensitiveWString& name) const { return tStoredNameHash{}(name); }
};

template <class T>
struct tRecordNameEqual {
  using is_transparent = void;
  bool operator()(const T* a, const T* b) const { return a->name == b->name; }
  bool operator()(const tCaseInsensitiveWString& a, const T* b) const { return a == b->name; }
  bool operator()(const T* a, const tCaseInsensitiveWString& b) const { return a->name == b; }
};

/// `base` is the text up to its trailing decimal digits, `digits` those digits (empty when the text does
/// not end in one).
void splitTrailingNumber(const tCaseInsensitiveWString& text, tCaseInsensitiveWString& base,
                         tCaseInsensitiveWString& digits, tStatus2& status);
/// Increments the decimal number at the end of the text in place: "Dev" becomes "Dev1", "a9" "a10".
void incrementTrailingNumber(tCaseInsensitiveWString& text, tStatus2& status);
/// Leaves the name as it is when no used name equals it (without case); otherwise increments its trailing
/// number until it is free: "Dev9" becomes "Dev10", "Dev09" "Dev10".
void makeNameUnique(const std::vector<tCaseInsensitiveWString>& used, tCaseInsensitiveWString& name,
                    tStatus2& status);

}  // namespace nQWMS100
