#include "qwms/bags/tPropertyBag.h"

#include <algorithm>
#include <utility>

#include "qwkvra/attributes/objects.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwms/session/storageReports.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

/// The value types of the wire form, in the order of their tags.
template <class... T>
struct tTypeList {};
using tWireTypes =
    tTypeList<std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t,
              std::int64_t, std::uint64_t, double, tCaseInsensitiveWString, tSSTimeAbsolute, tSSGUID,
              std::vector<std::int8_t>, std::vector<std::uint8_t>, std::vector<std::int16_t>,
              std::vector<std::uint16_t>, std::vector<std::int32_t>, std::vector<std::uint32_t>,
              std::vector<std::int64_t>, std::vector<std::uint64_t>, std::vector<double>,
              std::vector<tCaseInsensitiveWString>>;

template <class... T>
std::int32_t tagOf(const iValue& value, tTypeList<T...>) {
  std::int32_t tag = 0, found = -1;
  ((value.___CPPKRLDynamicCast(&tValue<T>::___classID)&& found < 0 ? found = tag : 0, ++tag), ...);
  return found;
}

template <class... T>
iValue* makeForTag(std::int32_t wanted, tTypeList<T...>) {
  std::int32_t tag = 0;
  iValue* made = nullptr;
  ((made = !made && tag == wanted ? static_cast<iValue*>(new tValue<T>()) : made, ++tag), ...);
  return made;
}

/// An attribute ID and a type tag.
constexpr std::uint32_t kEntryHeaderBytes = 8;

}  // namespace

std::int32_t getWireTag(const iValue& value) { return tagOf(value, tWireTypes{}); }

tPropertyBag::tPropertyBag(const tPropertyBag& other) {
  _entries.reserve(other._entries.size());
  for (const auto& [id, value] : other._entries) _entries.emplace_back(id, cloneValue(value));
}

tPropertyBag& tPropertyBag::operator=(const tPropertyBag& other) {
  if (this == &other) return *this;
  tPropertyBag copy(other);
  _entries.swap(copy._entries);
  return *this;
}

tValuePtr tPropertyBag::cloneValue(const tValuePtr& value) { return cloneValue(value.get()); }

tValuePtr tPropertyBag::cloneValue(const iValue* value) {
  if (!value) return {};
  tStatus2 own;
  tValuePtr clone(value->clone(own));
  if (own.isFatal()) clone.reset();
  return clone;
}

void tPropertyBag::insertValue(tAttributeID id, const iValue& value, tStatus2& status) {
  if (status.isFatal()) return;
  if (contains(id))
    return raise(status, kErrorInvalidArgument, {{kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
  _slot(id) = cloneValue(&value);
}

void tPropertyBag::setValue(tAttributeID id, const iValue& value, tStatus2& status) {
  if (status.isFatal()) return;
  _slot(id) = cloneValue(&value);
}

void tPropertyBag::setValue(tAttributeID id, tValuePtr value) { _slot(id) = std::move(value); }

tPropertyBag::const_iterator tPropertyBag::_find(tAttributeID id) const {
  auto found =
      std::lower_bound(_entries.begin(), _entries.end(), id,
                       [](const tEntry& entry, tAttributeID wanted) { return entry.first < wanted; });
  return found != _entries.end() && found->first == id ? found : _entries.end();
}

tPropertyBag::iterator tPropertyBag::_find(tAttributeID id) {
  auto found = std::as_const(*this)._find(id);
  return _entries.begin() + (found - _entries.cbegin());
}

tValuePtr& tPropertyBag::_slot(tAttributeID id) {
  auto found =
      std::lower_bound(_entries.begin(), _entries.end(), id,
                       [](const tEntry& entry, tAttributeID wanted) { return entry.first < wanted; });
  if (found == _entries.end() || found->first != id) found = _entries.emplace(found, id, nullptr);
  return found->second;
}

std::size_t tPropertyBag::removeAttribute(tAttributeID id) {
  auto found = _find(id);
  if (found == _entries.end()) return 0;
  _entries.erase(found);
  return 1;
}

const iValue* tPropertyBag::findValue(tAttributeID id) const {
  auto found = _find(id);
  return found == _entries.end() ? nullptr : found->second.get();
}

iValue* tPropertyBag::findValue(tAttributeID id) {
  auto found = _find(id);
  return found == _entries.end() ? nullptr : found->second.get();
}

const iValue* tPropertyBag::_findChecked(tAttributeID id, nQWOBK100::tClassID type, tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  auto found = _find(id);
  if (found == _entries.end()) return nullptr;
  if (!found->second) {
    raise(status, kErrorMissingObject);
    reportAttributeID(id, status);
    return nullptr;
  }
  // Bags come from files, peers and clients: the binding says what the value should be, not what it is.
  const void* typed = found->second->___CPPKRLDynamicCast(type);
  if (!typed) {
    raise(status, kErrorWrongClass);
    reportAttributeID(id, status);
    return nullptr;
  }
  return static_cast<const iValue*>(found->second.get());
}

bool tPropertyBag::_find32(tAttributeID id, std::uint32_t& bits, tStatus2& status) const {
  if (status.isFatal() || !contains(id)) return false;
  tStatus2 probing;
  if (const iValue* value = _findChecked(id, &tValue<std::uint32_t>::___classID, probing)) {
    bits = static_cast<const tValue<std::uint32_t>*>(value)->getValue();
    return true;
  }
  const iValue* value = _findChecked(id, &tValue<std::int32_t>::___classID, status);
  if (!value) return false;
  bits = static_cast<std::uint32_t>(static_cast<const tValue<std::int32_t>*>(value)->getValue());
  return true;
}

void tPropertyBag::_raiseMissing(tAttributeID id, tStatus2& status) {
  raise(status, kErrorAttributeMissing);
  reportAttributeID(id, status);
}

bool tPropertyBag::getChannelName(tCaseInsensitiveWString& value, tStatus2& status) const {
  return find<kAttrChannelName>(value, status);
}

bool tPropertyBag::getTaskChannelList(std::vector<tCaseInsensitiveWString>& value, tStatus2& status) const {
  return find<kAttrTaskChannels>(value, status);
}

bool operator==(const tPropertyBag& a, const tPropertyBag& b) {
  if (a._entries.size() != b._entries.size()) return false;
  for (auto left = a._entries.begin(), right = b._entries.begin(); left != a._entries.end();
       ++left, ++right) {
    if (left->first != right->first) return false;
    if (!left->second || !right->second) {
      if (left->second || right->second) return false;
      continue;
    }
    if (!left->second->isEqual(*right->second)) return false;
  }
  return true;
}

void tPropertyBag::writeToDataWriter(nQWOBK100::iDataWriter& writer, tStatus2& status) const {
  if (status.isFatal()) return;
  writer.writeU32(static_cast<std::uint32_t>(_entries.size()), status.code);
  for (const auto& [id, value] : _entries) {
    if (status.isFatal()) return;
    const std::int32_t tag = value ? getWireTag(*value) : -1;
    if (tag < 0) {
      raise(status, kErrorStoreOperationUnsupported);
      return reportAttributeID(id, status);
    }
    writer.writeI32(id, status.code);
    writer.writeI32(tag, status.code);
    value->writeExternal(writer, status);
  }
}

void tPropertyBag::readFromDataReader(nQWOBK100::iDataReader& reader, tStatus2& status) {
  if (status.isFatal()) return;
  _entries.clear();
  // Every step is checked against the bytes that are there: a count from the stream sizes nothing.
  auto endedEarly = [&](nQWOBK100::tLongStatus code) {
    if (code < 0) {
      raise(status, code);
      return true;
    }
    if (code == kWarningEndOfData || reader.hasEnded()) {
      raise(status, kErrorStoreOperationUnsupported);
      return true;
    }
    return false;
  };
  nQWOBK100::tLongStatus code = 0;
  const std::uint32_t count = reader.readCount(kEntryHeaderBytes, code);
  if (endedEarly(code)) return;
  for (std::uint32_t entry = 0; entry < count; ++entry) {
    const tAttributeID id = reader.readI32(code);
    const std::int32_t tag = reader.readI32(code);
    if (endedEarly(code)) return;
    tValuePtr value(makeForTag(tag, tWireTypes{}));
    if (!value) {
      raise(status, kErrorStoreOperationUnsupported);
      return reportAttributeID(id, status);
    }
    tStatus2 valueStatus;
    value->readExternal(reader, valueStatus);
    if (endedEarly(valueStatus.code)) return;
    _slot(id) = std::move(value);
  }
}

}  // namespace nQWMS100
