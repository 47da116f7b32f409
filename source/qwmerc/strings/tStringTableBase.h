#pragma once

/// One string table of a pack: code and text pairs that the concrete table keeps in static storage.

#include <cstdint>
#include <string>
#include <vector>

namespace nQWMERC100 {

struct tStringTableEntry {
  std::int32_t code;
  const char* text;  ///< UTF-8, NUL-terminated
};

class iStringTable {
 public:
  /// The text of `code`, empty when the table has none.
  virtual std::u16string getString(std::int32_t code) const = 0;
  virtual ~iStringTable() = default;
  /// The table's entries and, in `count`, their number.
  virtual const tStringTableEntry* _getTableEntries(std::uint32_t& count) const = 0;
};

/// Answers from the entries that the concrete table hands over; it does not own them.
class tStringTableBase : public iStringTable {
 public:
  /// Takes the entries from `_getTableEntries`; call once the concrete table is built.
  void initializeStringTable();
  /// The text of the first entry with `code`, converted from UTF-8 (which substitutes a sequence that is
  /// not UTF-8); empty when none has it or the conversion fails.
  std::u16string getString(std::int32_t code) const override;

 private:
  const tStringTableEntry* _entries = nullptr;
  std::uint32_t _count = 0;
};

/// A table that keeps the list of its entries; the texts stay the caller's.
class tStringTableOfEntries : public tStringTableBase {
 public:
  explicit tStringTableOfEntries(std::vector<tStringTableEntry> entries);
  const tStringTableEntry* _getTableEntries(std::uint32_t& count) const override;

 private:
  std::vector<tStringTableEntry> _entries;
};

}  // namespace nQWMERC100
