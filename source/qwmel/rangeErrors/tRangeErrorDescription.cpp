/*
 * Copies, empties and serialises the range-error descriptions. The wire form is positional: the
 * inherited description, the value, the attribute ID, then the kind's fields in the order of its
 * `fieldList`, so writer and reader have to change together. Each field goes through the
 * `writeField` or `readField` overload for its type. Assignment has no status to report through
 * and records failures in `objectStatus`, from where `clone` passes them to its caller. The member
 * templates are instantiated at the end for a fixed set of value types.
 */
#include "qwmel/rangeErrors/tRangeErrorDescription.h"

#include <new>

#include "qwavl/readList.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsts/cloneThroughClass.h"

namespace nQWMEL200 {
namespace {

using nQWOBK100::iObjectReader;
using nQWOBK100::iObjectWriter;

// The wire form of each field type: one writer or reader operation per field.
void writeField(iObjectWriter& writer, std::int32_t field, tLongStatus& status) {
  writer.writeI32(field, status);
}
// The overload follows the field's declared type, so changing a member from `std::uint32_t` to
// `std::uint64_t` in the header also changes the wire form.
void writeField(iObjectWriter& writer, std::uint32_t field, tLongStatus& status) {
  writer.writeU32(field, status);
}
void writeField(iObjectWriter& writer, std::int64_t field, tLongStatus& status) {
  writer.writeI64(field, status);
}
void writeField(iObjectWriter& writer, std::uint64_t field, tLongStatus& status) {
  writer.writeU64(field, status);
}
void writeField(iObjectWriter& writer, double field, tLongStatus& status) { writer.writeF64(field, status); }
void writeField(iObjectWriter& writer, const tCaseInsensitiveWString& field, tLongStatus& status) {
  writer.writeWString(field.str(), status);
}
/// The 128-bit time as four words, the most significant first.
void writeField(iObjectWriter& writer, const tSSTimeAbsolute& field, tLongStatus& status) {
  // The shifts work on the unsigned bit pattern, so negative times survive: -1 second goes out as
  // 0xFFFFFFFF twice, and `readField` joins the words to -1 again.
  const auto seconds = static_cast<std::uint64_t>(field.seconds);
  writer.writeU32(static_cast<std::uint32_t>(seconds >> 32), status);
  writer.writeU32(static_cast<std::uint32_t>(seconds), status);
  writer.writeU32(static_cast<std::uint32_t>(field.fraction >> 32), status);
  writer.writeU32(static_cast<std::uint32_t>(field.fraction), status);
}
/// A list: its count, then its elements.
template <class E>
void writeField(iObjectWriter& writer, const std::vector<E>& field, tLongStatus& status) {
  // The list {2.5, 5.0} becomes the U32 2, then the F64s 2.5 and 5.0.
  writer.writeU32(static_cast<std::uint32_t>(field.size()), status);
  // The overloads for the element types have to stand above this template: for a type such as
  // `double`, argument-dependent lookup would not find one declared later in this namespace.
  for (const E& each : field) writeField(writer, each, status);
}

void readField(nQWOBK100::iDataReader& reader, std::int32_t& field, tLongStatus& status) {
  field = reader.readI32(status);
}
void readField(nQWOBK100::iDataReader& reader, std::uint32_t& field, tLongStatus& status) {
  field = reader.readU32(status);
}
void readField(nQWOBK100::iDataReader& reader, std::int64_t& field, tLongStatus& status) {
  field = reader.readI64(status);
}
void readField(nQWOBK100::iDataReader& reader, std::uint64_t& field, tLongStatus& status) {
  field = reader.readU64(status);
}
void readField(nQWOBK100::iDataReader& reader, double& field, tLongStatus& status) {
  field = reader.readF64(status);
}
void readField(nQWOBK100::iDataReader& reader, tCaseInsensitiveWString& field, tLongStatus& status) {
  field = reader.readWString(status);
}
void readField(nQWOBK100::iDataReader& reader, tSSTimeAbsolute& field, tLongStatus& status) {
  // The words are held in 64 bits although each is read as 32, because shifting a 32-bit value by
  // 32 is undefined.
  std::uint64_t words[4] = {};
  for (std::uint64_t& word : words) word = reader.readU32(status);
  field.seconds = static_cast<std::int64_t>(words[0] << 32 | words[1]);
  field.fraction = words[2] << 32 | words[3];
}
/// The list grows only by the elements really read; reading stops at an error or at the end of the data.
template <class E>
void readField(nQWOBK100::iDataReader& reader, std::vector<E>& field, tLongStatus& status) {
  // An overload set cannot be passed as an argument, so the lambda picks the `readField` for the
  // element type.
  nQWAVL100::readList(
      reader, field,
      [](nQWOBK100::iDataReader& from, E& element, tLongStatus& code) { readField(from, element, code); },
      status);
}

/// Runs `copy`; a copy that runs out of memory is recorded in `objectStatus`.
template <class Copy>
void copyRecordingFailure(tStatus2& objectStatus, Copy&& copy) {
  try {
    copy();
  } catch (const std::bad_alloc&) {
    // Only running out of memory is caught; any other exception passes on to the caller of the
    // assignment.
    nQWKVRF100::raise(objectStatus, kErrorOutOfMemory);
  }
}

/// A copy made through the object's own class, with the copy's own failures passed on.
template <class Self>
nQWOBK100::iCloneable* cloneOf(const Self& self, tLongStatus& status) {
  if (status < 0) return nullptr;
  nQWOBK100::iCloneable* copy = nQWMSTS100::cloneThroughClass(self, self.getClass(status), status);
  // Without this, an error met while copying would stay hidden in the copy's `objectStatus`. The
  // copy is returned even then, so the caller has to look at both.
  if (const Self* made = nQWOBK100::classCast<Self>(copy)) mergeCode(status, made->objectStatus.code);
  return copy;
}

}  // namespace

template <class T>
tRangeErrorDescription<T>& tRangeErrorDescription<T>::operator=(const tRangeErrorDescription& other) {
  if (&other == this) return *this;
  tRangeErrorBase<T>::operator=(other);
  // Merged before the fields are copied, so the source's status is taken over even if the copy
  // then fails.
  nQWKVRF100::merge(objectStatus, other.objectStatus);
  copyRecordingFailure(objectStatus, [&] {
    // If copying the value runs out of memory, the attribute ID keeps its old value.
    value = other.value;
    attributeID = other.attributeID;
  });
  return *this;
}

template <class T>
void tRangeErrorDescription<T>::_makeEmpty(tStatus2& status) {
  // The two possible bases name this operation differently; `if constexpr` compiles only the call
  // that the actual base has.
  if constexpr (kIsSigned64<T>) {
    this->makeEmpty();
  } else {
    this->clear();
  }
  (void)status;
  // Zero for numbers, empty for names and lists.
  value = T{};
}

template <class T>
nQWOBK100::iCloneable* tRangeErrorDescription<T>::clone(tLongStatus& status) const {
  return cloneOf(*this, status);
}

template <class T>
void tRangeErrorDescription<T>::writeExternal(iObjectWriter& writer, tLongStatus& status) const {
  tRangeErrorBase<T>::writeExternal(writer, status);
  writeField(writer, value, status);
  writeField(writer, attributeID, status);
}

template <class T>
void tRangeErrorDescription<T>::readExternal(iObjectReader& reader, tLongStatus& status) {
  tRangeErrorBase<T>::readExternal(reader, status);
  readField(reader, value, status);
  readField(reader, attributeID, status);
}

template <class Fields>
tRangeErrorKind<Fields>& tRangeErrorKind<Fields>::operator=(const tRangeErrorKind& other) {
  if (&other == this) return *this;
  tBase::operator=(other);
  // `fieldList` returns a tuple of references, so this assigns through to the members one by one.
  // An empty range has an empty tuple and copies nothing.
  copyRecordingFailure(this->objectStatus, [&] { this->fieldList() = other.fieldList(); });
  return *this;
}

template <class Fields>
void tRangeErrorKind<Fields>::_makeEmpty(tStatus2& status) {
  tBase::_makeEmpty(status);
  // Only the discrete kind drops anything here, its allowed values; its digits and coercion fields
  // stay.
  this->emptyFields();
  // The base leaves `status` untouched, so what is merged is the status that the caller passed in.
  if constexpr (Fields::kMergesEmptying) nQWKVRF100::merge(this->objectStatus, status);
}

template <class Fields>
nQWOBK100::iCloneable* tRangeErrorKind<Fields>::clone(tLongStatus& status) const {
  return cloneOf(*this, status);
}

template <class Fields>
void tRangeErrorKind<Fields>::writeExternal(iObjectWriter& writer, tLongStatus& status) const {
  if (status < 0) return;
  tBase::writeExternal(writer, status);
  // The comma fold runs left to right, so the order in `fieldList` is the wire order. For an i32
  // continuous range with value 12, attribute 7, limits 0 and 10, 3 digits and coercion 0, the
  // parts after the inherited description are 12, 7, 0, 10, 3, 0.
  std::apply([&](const auto&... field) { (writeField(writer, field, status), ...); }, this->fieldList());
}

template <class Fields>
void tRangeErrorKind<Fields>::readExternal(iObjectReader& reader, tLongStatus& status) {
  if (status < 0) return;
  tBase::readExternal(reader, status);
  // The status is tested only on entry; an error in one field does not skip the calls for the
  // fields after it.
  std::apply([&](auto&... field) { (readField(reader, field, status), ...); }, this->fieldList());
}

// These match the extern declarations in the header; a new value type needs a line in both places.
template class tRangeErrorDescription<std::int32_t>;
template class tRangeErrorDescription<std::uint32_t>;
template class tRangeErrorDescription<std::uint64_t>;
template class tRangeErrorDescription<std::int64_t>;
template class tRangeErrorDescription<double>;
template class tRangeErrorDescription<tCaseInsensitiveWString>;
template class tRangeErrorDescription<tSSTimeAbsolute>;
template class tRangeErrorDescription<std::vector<double>>;
template class tRangeErrorDescription<std::vector<std::int32_t>>;

// The macro's last line ends in a semicolon, so its uses have none.
#define QW_RANGE_ERROR_KINDS(T)                                   \
  template class tRangeErrorKind<tContinuousRangeErrorFields<T>>; \
  template class tRangeErrorKind<tIntervalRangeErrorFields<T>>;   \
  template class tRangeErrorKind<tDiscreteRangeErrorFields<T>>;   \
  template class tRangeErrorKind<tEmptyRangeErrorFields<T>>;
QW_RANGE_ERROR_KINDS(std::int32_t)
QW_RANGE_ERROR_KINDS(std::uint32_t)
QW_RANGE_ERROR_KINDS(std::uint64_t)
QW_RANGE_ERROR_KINDS(std::int64_t)
QW_RANGE_ERROR_KINDS(double)
#undef QW_RANGE_ERROR_KINDS
template class tRangeErrorKind<tDiscreteRangeErrorFields<tCaseInsensitiveWString>>;
// Names have no minimum, maximum or interval, so they get just the discrete and empty kinds.
template class tRangeErrorKind<tEmptyRangeErrorFields<tCaseInsensitiveWString>>;

}  // namespace nQWMEL200
