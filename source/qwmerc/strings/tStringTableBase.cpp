#include "qwmerc/strings/tStringTableBase.h"

#include "qwmarlet/zya/nString.h"

namespace nQWMERC100 {

void tStringTableBase::initializeStringTable() { _entries = _getTableEntries(_count); }

std::u16string tStringTableBase::getString(std::int32_t code) const {
  for (std::uint32_t each = 0; each < _count; ++each) {
    if (_entries[each].code != code || !_entries[each].text) continue;
    nQWKVRF100::nQWAOSK000::tStatusRecord record;
    std::u16string text;
    nQWKVRF100::nQWMARLET_1_0::nString::utf8ToWide(_entries[each].text, text, record);
    return record.isFatal() ? std::u16string() : text;
  }
  return {};
}

tStringTableOfEntries::tStringTableOfEntries(std::vector<tStringTableEntry> entries)
    : _entries(std::move(entries)) {
  initializeStringTable();
}

const tStringTableEntry* tStringTableOfEntries::_getTableEntries(std::uint32_t& count) const {
  count = static_cast<std::uint32_t>(_entries.size());
  return _entries.data();
}

}  // namespace nQWMERC100
