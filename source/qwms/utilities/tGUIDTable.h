#pragma once

/// A GUID-keyed table in one flat array with open addressing and linear probing: a look-up reads one or
/// two neighbouring slots rather than a chain of separately allocated nodes, and the table allocates
/// nothing per entry. Values move when the table grows or an entry goes, so callers keep no pointer to a
/// value across a change. No lock of its own.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "qwms/utilities/storageUtilities.h"

namespace nQWMS100 {

template <class V>
class tGUIDTable {
 public:
  std::size_t size() const { return _size; }

  /// Null when the GUID has no value.
  V* find(const tSSGUID& id) {
    if (_size == 0) return nullptr;
    tSlot& slot = _slots[_slotOf(id)];
    return slot.used ? &slot.value : nullptr;
  }
  const V* find(const tSSGUID& id) const { return const_cast<tGUIDTable*>(this)->find(id); }

  /// False, leaving the table as it was, when the GUID has a value already.
  bool insert(const tSSGUID& id, V value) {
    _reserveOneMore();
    tSlot& slot = _slots[_slotOf(id)];
    if (slot.used) return false;
    slot.id = id;
    slot.value = std::move(value);
    slot.used = true;
    ++_size;
    return true;
  }
  /// The GUID's value, default-made when it had none.
  V& operator[](const tSSGUID& id) {
    _reserveOneMore();
    tSlot& slot = _slots[_slotOf(id)];
    if (!slot.used) {
      slot.id = id;
      slot.value = V{};
      slot.used = true;
      ++_size;
    }
    return slot.value;
  }
  /// Drops every entry and frees the slots.
  void clear() {
    _slots = std::vector<tSlot>();
    _size = 0;
  }
  /// False when the GUID had no value.
  bool erase(const tSSGUID& id) {
    if (_size == 0) return false;
    const std::size_t slot = _slotOf(id);
    if (!_slots[slot].used) return false;
    _eraseAt(slot);
    return true;
  }

 private:
  struct tSlot {
    tSSGUID id;
    V value{};
    bool used = false;
  };

  std::size_t _home(const tSSGUID& id) const {
    // Fibonacci hashing spreads GUIDs that differ only in a few low bits over the whole table.
    constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;
    const std::uint64_t mixed = static_cast<std::uint64_t>(tSSGUIDHash{}(id)) * kGoldenRatio;
    return static_cast<std::size_t>(mixed >> 32) & (_slots.size() - 1);
  }
  /// The slot of the GUID, or the free slot where it would go; the table must have slots.
  std::size_t _slotOf(const tSSGUID& id) const {
    const std::size_t mask = _slots.size() - 1;
    std::size_t slot = _home(id);
    while (_slots[slot].used && _slots[slot].id != id) slot = (slot + 1) & mask;
    return slot;
  }
  /// At most three quarters full, so that every probe ends soon at a free slot.
  void _reserveOneMore() {
    if ((_size + 1) * 4 <= _slots.size() * 3) return;
    constexpr std::size_t kFirstCapacity = 16;
    std::vector<tSlot> old = std::move(_slots);
    _slots = std::vector<tSlot>(old.empty() ? kFirstCapacity : old.size() * 2);
    for (tSlot& slot : old)
      if (slot.used) _slots[_slotOf(slot.id)] = std::move(slot);
  }
  void _eraseAt(std::size_t slot) {
    // Later slots of the same probe run move back into the hole, so that no look-up stops at it.
    const std::size_t mask = _slots.size() - 1;
    std::size_t next = slot;
    for (;;) {
      next = (next + 1) & mask;
      if (!_slots[next].used) break;
      const std::size_t home = _home(_slots[next].id);
      const bool staysAfterHole =
          slot <= next ? (slot < home && home <= next) : (slot < home || home <= next);
      if (staysAfterHole) continue;
      _slots[slot] = std::move(_slots[next]);
      slot = next;
    }
    _slots[slot] = tSlot{};
    --_size;
  }

  std::vector<tSlot> _slots;
  std::size_t _size = 0;
};

}  // namespace nQWMS100
