#include "qwmsts/tConflictingAttributesStatusDescription.h"

#include "qwavl/readList.h"
#include "qwmarlet/raise.h"
#include "qwmsts/cloneThroughClass.h"

namespace nQWMSTS100 {

using nQWOBK100::classCast;

QW_DEFINE_CLASS(tConflictingAttributesStatusDescription);

void tDeleteThroughClass::operator()(nQWOBK100::tObject* object) const {
  if (!object) return;
  tLongStatus status = 0;
  const nQWOBK100::tClass type = object->getClass(status);
  if (!type.isEmpty() && type.record()->isEnrolled())
    type.deleteInstance(object, status);
  else
    delete object;  // its class is gone with its library: the destructor is all that is left
}

namespace {

tVariantDataPtr cloneValue(const iVariantData& value) {
  tLongStatus status = 0;
  nQWOBK100::iCloneable* copy = value.clone(status);
  if (!copy) return nullptr;
  tVariantDataPtr owned(classCast<iVariantData>(static_cast<nQWOBK100::tObject*>(copy)));
  if (!owned) tDeleteThroughClass()(copy);
  return owned;
}

template <class T>
bool sameValue(const iVariantData& a, const iVariantData& b) {
  const auto* x = classCast<tVariantAttributeData<T>>(&a);
  const auto* y = classCast<tVariantAttributeData<T>>(&b);
  return x && y && x->getValue() == y->getValue();
}

bool sameValue(const iVariantData& a, const iVariantData& b) {
  if (a.getDataType() != b.getDataType()) return false;
  switch (a.getDataType()) {
    case kVariantTypeI32:
      return sameValue<std::int32_t>(a, b);
    case kVariantTypeU32:
      return sameValue<std::uint32_t>(a, b);
    case kVariantTypeU64:
      return sameValue<std::uint64_t>(a, b);
    case kVariantTypeF64:
      return sameValue<double>(a, b);
    case kVariantTypeWideString:
      return sameValue<std::u16string>(a, b);
    default:
      return false;
  }
}

}  // namespace

tConflictingAttributesStatusDescription::tConflictingAttributesStatusDescription(
    const tConflictingAttributesStatusDescription& other)
    : nQWOBK100::tObject(other), nQWSDX100::iStatus2Description(other) {
  *this = other;
}

tConflictingAttributesStatusDescription& tConflictingAttributesStatusDescription::operator=(
    const tConflictingAttributesStatusDescription& other) {
  if (&other == this || !other.isValid()) return *this;
  nQWOBK100::tObject::operator=(other);
  clear();
  _entries.reserve(other._entries.size());
  for (const auto& [attributeID, value] : other._entries)
    _entries.emplace_back(attributeID, value ? cloneValue(*value) : nullptr);
  if (other._status.code != 0) nQWKVRF100::merge(_status, other._status);
  return *this;
}

void tConflictingAttributesStatusDescription::clear() {
  _entries.clear();
  nQWKVRF100::clearStatus(_status);
}

template <class T>
void tConflictingAttributesStatusDescription::_set(std::int32_t attributeID, T value) {
  tLongStatus creation = 0;
  const nQWOBK100::tClass type = tVariantAttributeData<T>::staticGetClass(creation);
  nQWOBK100::tObject* object = type.newInstance(creation);
  auto* typed = classCast<tVariantAttributeData<T>>(object);
  if (typed) {
    typed->initialize(std::move(value));
  } else {
    if (object) {
      tDeleteThroughClass()(object);
      creation = kErrorWrongClass;
    }
    nQWKVRF100::raise(_status, creation);
  }
  _entries.emplace_back(attributeID, tVariantDataPtr(typed));
}

void tConflictingAttributesStatusDescription::set(std::int32_t id, std::int32_t value) { _set(id, value); }
void tConflictingAttributesStatusDescription::set(std::int32_t id, std::uint32_t value) { _set(id, value); }
void tConflictingAttributesStatusDescription::set(std::int32_t id, std::uint64_t value) { _set(id, value); }
void tConflictingAttributesStatusDescription::set(std::int32_t id, double value) { _set(id, value); }
void tConflictingAttributesStatusDescription::set(std::int32_t id, const std::u16string& value) {
  _set(id, value);
}

std::uint32_t tConflictingAttributesStatusDescription::operator==(
    const tConflictingAttributesStatusDescription& other) const {
  if (_entries.size() != other._entries.size()) return 0;
  for (std::size_t index = 0; index < _entries.size(); ++index) {
    const auto& [id, value] = _entries[index];
    const auto& [otherID, otherValue] = other._entries[index];
    if (id != otherID || !value || !otherValue || !sameValue(*value, *otherValue)) return 0;
  }
  return 1;
}

nQWOBK100::iCloneable* tConflictingAttributesStatusDescription::clone(tLongStatus& status) const {
  return cloneThroughClass(*this, staticGetClass(status), status);
}

void tConflictingAttributesStatusDescription::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                            tLongStatus& status) const {
  if (status < 0) return;
  writer.writeU32(static_cast<std::uint32_t>(_entries.size()), status);
  for (const auto& [attributeID, value] : _entries) {
    writer.writeI32(attributeID, status);
    writer.writeU32(value ? 1 : 0, status);
    if (value) writer.writeObject(value.get(), status);
  }
  _status.writeExternal(writer, status);
}

void tConflictingAttributesStatusDescription::readExternal(nQWOBK100::iObjectReader& reader,
                                                           tLongStatus& status) {
  if (status < 0) return;
  clear();
  nQWAVL100::readList(
      reader, _entries,
      [&reader](nQWOBK100::iDataReader& from, tEntry& entry, tLongStatus& code) {
        entry.first = from.readI32(code);
        const std::uint32_t hasValue = from.readU32(code);
        if (hasValue != 1 || nQWAVL100::endsReading(code)) return;
        nQWOBK100::iExternalizable* object = reader.readObject(code);
        entry.second.reset(classCast<iVariantData>(static_cast<nQWOBK100::tObject*>(object)));
        if (entry.second) return;
        if (object) tDeleteThroughClass()(object);
        if (!nQWAVL100::endsReading(code)) mergeCode(code, kErrorWrongClass);
      },
      status);
  _status.readExternal(reader, status);
}

}  // namespace nQWMSTS100
