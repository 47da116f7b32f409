#include "qwsdxu/tStatus2Description.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "qwkvra/usages.h"
#include "qwsdxu/iReportableTranslator.h"
#include "qwsdxu/internal.h"

namespace nQWSDX100 {

QW_DEFINE_CLASS(tStatus2Description);

tStatus2Description::tStatus2Description(tStatus2&) {}

tStatus2Description::tStatus2Description(const tStatus2Description& other) : nQWOBK100::tObject(other) {
  tStatus2 ignored;
  for (const tItem& each : other._items) _insert(_items.size(), each.usage, *each.item, ignored);
}

tStatus2Description& tStatus2Description::operator=(const tStatus2Description& other) {
  if (this == &other) return *this;
  tStatus2Description copy(other);
  _items = std::move(copy._items);
  return *this;
}

tStatus2Description::~tStatus2Description() = default;

void tStatus2Description::_insert(std::size_t position, std::int32_t usage, const iVariantReportable& item,
                                  tStatus2& status) {
  if (status.isFatal()) return;
  nQWOBK100::tLongStatus cloning = 0;
  std::unique_ptr<iVariantReportable> copy(item.cloneReportable(cloning));
  if (!copy) return nInternal::raise(status, cloning < 0 ? cloning : kErrorOutOfMemory);
  try {
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(std::min(position, _items.size())),
                  tItem{usage, std::move(copy)});
  } catch (const std::bad_alloc&) {
    nInternal::raise(status, kErrorOutOfMemory);
  }
}

void tStatus2Description::addReportItem(std::int32_t usage, const iVariantReportable& item,
                                        tStatus2& status) {
  _insert(_items.size(), usage, item, status);
}

void tStatus2Description::insertReportItemAtIndex(std::uint32_t index, std::int32_t usage,
                                                  const iVariantReportable& item, tStatus2& status) {
  _insert(index, usage, item, status);
}

void tStatus2Description::addNewline(tStatus2& status) {
  _insert(_items.size(), kUsageNewline, tNewlineReportable(), status);
}

bool tStatus2Description::findMatchingUsageType(std::int32_t usage, std::uint32_t& index, tStatus2& status,
                                                std::uint32_t start) const {
  if (status.isFatal()) return false;
  for (std::size_t each = start; each < _items.size(); ++each) {
    if (_items[each].usage != usage) continue;
    index = static_cast<std::uint32_t>(each);
    return true;
  }
  return false;
}

std::int32_t tStatus2Description::getUsageTypeAtIndex(std::uint32_t index) const {
  return index < _items.size() ? _items[index].usage : -1;
}

const iVariantReportable* tStatus2Description::getReportablePtrAtIndex(std::uint32_t index) const {
  return index < _items.size() ? _items[index].item.get() : nullptr;
}

void tStatus2Description::makeEmpty() noexcept { _items.clear(); }

void tStatus2Description::generateReport(const iReportableTranslator& translator, std::u16string& text,
                                         tStatus2& status) const {
  for (const tItem& each : _items) {
    if (status.isFatal()) return;
    try {
      std::u16string item = translator.translateUsage(static_cast<std::uint32_t>(each.usage), status);
      each.item->generateReport(translator, item, status);
      item += translator.translateItemEnd(status);
      text += item;
    } catch (const std::bad_alloc&) {
      nInternal::raise(status, kErrorOutOfMemory);
    }
  }
}

bool tStatus2Description::isEqual(const tStatus2Description& other, tStatus2& status) const {
  if (_items.size() != other._items.size()) return false;
  for (std::size_t each = 0; each < _items.size(); ++each) {
    if (_items[each].usage != other._items[each].usage) return false;
    if (!_items[each].item->isEqual(*other._items[each].item, status)) return false;
  }
  return true;
}

std::int32_t tStatus2Description::toString(char* buffer, std::uint32_t size) const {
  if (!buffer || !size) return 0;
  const int written = std::snprintf(buffer, size, "%u report items", getNumberOfReportItems());
  return std::clamp<std::int32_t>(written, 0, static_cast<std::int32_t>(size) - 1);
}

nQWOBK100::iCloneable* tStatus2Description::clone(nQWOBK100::tLongStatus& status) const {
  if (status < 0) return nullptr;
  try {
    // A copy of the description part alone: a builder's copy is a plain description.
    auto copy = std::make_unique<tStatus2Description>();
    tStatus2 cloning;
    for (const tItem& each : _items) copy->_insert(copy->_items.size(), each.usage, *each.item, cloning);
    if (cloning.isFatal()) {
      nQWOSK100::mergeCode(status, cloning.code);
      return nullptr;
    }
    return copy.release();
  } catch (const std::bad_alloc&) {
    nQWOSK100::mergeCode(status, kErrorOutOfMemory);
    return nullptr;
  }
}

void tStatus2Description::writeExternal(nQWOBK100::iObjectWriter& writer,
                                        nQWOBK100::tLongStatus& status) const {
  if (status < 0) return;
  writer.writeU32(getNumberOfReportItems(), status);
  for (const tItem& each : _items) {
    writer.writeI32(each.usage, status);
    writer.writeObject(each.item.get(), status);
  }
}

void tStatus2Description::readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) {
  if (status < 0) return;
  std::vector<tItem> items;
  // A usage and the length of a class name.
  constexpr std::uint32_t kMinimumItemSize = 8;
  nInternal::readList(reader, status, kMinimumItemSize, [&](nQWOBK100::tLongStatus& reading) {
    const std::int32_t usage = reader.readI32(reading);
    std::unique_ptr<nQWOBK100::iExternalizable> object(reader.readObject(reading));
    if (reading != 0) return;
    if (!object) return nQWOSK100::mergeCode(reading, kErrorMissingObject);
    auto* item = nQWOBK100::classCast<iVariantReportable>(static_cast<nQWOBK100::tObject*>(object.get()));
    if (!item) return nQWOSK100::mergeCode(reading, kErrorWrongClass);
    object.release();
    std::unique_ptr<iVariantReportable> owned(item);
    try {
      items.push_back(tItem{usage, std::move(owned)});
    } catch (const std::bad_alloc&) {
      nQWOSK100::mergeCode(reading, kErrorOutOfMemory);
    }
  });
  _items = std::move(items);
}

}  // namespace nQWSDX100
