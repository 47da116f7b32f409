#include "qwmerc/strings/tStringResourceBase.h"

#include <new>

#include "qwmerc/strings/appendText.h"

namespace nQWMERC100 {

QW_DEFINE_CLASS(iStringResource);
QW_DEFINE_CLASS(tStringResourceBase);

std::uint32_t tStringResourceBase::getString(tStringTableID table, std::int32_t code, std::int32_t subIndex,
                                             tStatus2& status, std::u16string& output) const {
  if (status.isFatal()) return 0;
  if (table == kTableValueNames) return getEnumString(code, subIndex, status, output);
  return _getTableString(code, table, status, output);
}

std::uint32_t tStringResourceBase::getString(tStringTableID table, std::int32_t code, tStatus2& status,
                                             std::u16string& output) const {
  if (status.isFatal() || table == kTableValueNames) return 0;
  const iStringResource& self = *this;
  return self.getString(table, code, kNoSubIndex, status, output);
}

void tStringResourceBase::addHeader(const std::u16string& text, tStatus2& status,
                                    std::u16string& output) const {
  if (status.isNotFatal()) appendText(output, text, status);
}

void tStringResourceBase::_registerStringTable(tStringTableID table, const iStringTable* strings) {
  if (_failed) return;
  try {
    _tables.reserve(_tables.size() + 1);
    _tables.emplace(table, strings);
  } catch (const std::bad_alloc&) {
    _failed = true;
  }
}

void tStringResourceBase::_unregisterStringTableFor(tStringTableID table) { _tables.erase(table); }

std::uint32_t tStringResourceBase::_getTableString(std::int32_t code, tStringTableID table, tStatus2& status,
                                                   std::u16string& output) const {
  if (_failed) return 0;
  const auto found = _tables.find(table);
  if (found == _tables.end() || !found->second || status.isFatal()) return 0;
  std::u16string text;
  try {
    text = found->second->getString(code);
  } catch (const std::bad_alloc&) {
    noteOutOfMemory(status);
    return 0;
  }
  if (text.empty()) return 0;
  appendText(output, text, status);
  return 1;
}

}  // namespace nQWMERC100
