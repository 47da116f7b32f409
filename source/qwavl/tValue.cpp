#include "qwavl/tValue.h"

#include <memory>
#include <new>

#include "qwavl/valueTraits.h"
#include "qwmarlet/raise.h"

namespace nQWAVL100 {

using nQWKVRF100::raise;

const void* iValue::___classID = nullptr;

const void* iValue::___CPPKRLDynamicCast(tClassID wanted) const {
  return wanted == &___classID ? this : nullptr;
}
void* iValue::___CPPKRLDynamicCast(tClassID wanted) { return wanted == &___classID ? this : nullptr; }

namespace {

void raiseWrongType(tStatus2& status) { raise(status, kErrorWrongClass); }

}  // namespace

template <class T>
const void* tValue<T>::___classID = nullptr;

template <class T>
tValue<T>::tValue(const iValue& other, tStatus2& status) {
  if (status.isFatal()) return;
  if (const tValue* same = _sameType(other))
    _value = same->_value;
  else
    raiseWrongType(status);
}

template <class T>
bool tValue<T>::isEqual(const iValue& other) const {
  const tValue* same = _sameType(other);
  return same && tValueTraits<T>::equal(_value, same->_value);
}

template <class T>
bool tValue<T>::operator<(const iValue& other) const {
  if (const tValue* same = _sameType(other)) return tValueTraits<T>::less(_value, same->_value);
  return kValueRank<T> < other.rank();
}

template <class T>
void tValue<T>::assignFrom(const iValue& other, tStatus2& status) {
  if (status.isFatal()) return;
  const tValue* same = _sameType(other);
  if (!same) return raiseWrongType(status);
  if (same != this) _value = same->_value;
}

template <class T>
iValue* tValue<T>::clone(tStatus2&) const {
  return new (std::nothrow) tValue(*this);
}

template <class T>
void tValue<T>::readExternal(nQWOBK100::iDataReader& reader, tStatus2& status) {
  if (status.isFatal()) return;
  tValueTraits<T>::read(reader, _value, status.code);
}

template <class T>
void tValue<T>::writeExternal(nQWOBK100::iDataWriter& writer, tStatus2& status) const {
  tValueTraits<T>::write(writer, _value, status.code);
}

template <class T>
void tValue<T>::assign(const T& value, tStatus2& status) {
  if constexpr (std::is_same_v<T, std::vector<tCaseInsensitiveWString>>) {
    if (status.isFatal()) return;
  }
  _value = value;
}

#define QW_VALUE_INSTANCE(rank, ...) template class tValue<__VA_ARGS__>;
QW_VALUE_TYPES(QW_VALUE_INSTANCE)
#undef QW_VALUE_INSTANCE

namespace {

/// Replaces the held value by a new box of `value`; -50352 when the box cannot be made.
template <class T>
void box(tValuePtr& target, const T& value, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    target = std::make_unique<tValue<T>>(value);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace

void assignValue(tValuePtr& target, const tValuePtr& source, tStatus2& status) {
  if (status.isFatal() || &target == &source) return;
  tStatus2 cloning;
  tValuePtr copy(source ? source->clone(cloning) : nullptr);
  if (cloning.isFatal()) copy.reset();
  target = std::move(copy);
}

void assignString(tValuePtr& target, const tCaseInsensitiveWString& value, tStatus2& status) {
  box(target, value, status);
}

void assignU32(tValuePtr& target, std::uint32_t value, tStatus2& status) { box(target, value, status); }

void assignStringVector(tValuePtr& target, const std::vector<tCaseInsensitiveWString>& value,
                        tStatus2& status) {
  box(target, value, status);
}

}  // namespace nQWAVL100
