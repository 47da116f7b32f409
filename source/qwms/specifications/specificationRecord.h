#pragma once

/// What the stored specifications of channels, tasks and scales share: the holder of a specification's own
/// status and its separately allocated record, the rules of their getters and setters, the reading helper
/// of their stored form, and the equality of name lists.
///
/// A stored form is a plain sequence of values with no version, tag or total length. Every count in it is
/// checked against the bytes that are still there before anything is read for it, and containers grow only
/// as their elements arrive, so a record that is cut short or carries a false count ends with the warning
/// 88800 and allocates nothing by the count.

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmarlet/raise.h"
#include "qwobku/interfaces.h"
#include "qwobku/streams.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWOBK100::tLongStatus;
using nQWSDX100::tStatus2;

/// Names in the order they were given: scale names, physical channels, dependencies, name tables.
using tNameList = std::vector<tCaseInsensitiveWString>;
/// An attribute data block: saved settings that the specification keeps as opaque bytes.
using tByteBlock = std::vector<unsigned char>;

/// Equal length and, position by position, names equal without regard to case.
bool equalNames(const tNameList& a, const tNameList& b);
/// Replaces every name equal to `oldName` (without case) by `newName`; true when one was replaced.
bool replaceNames(tNameList& names, const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName);
/// Replaces `name` when it equals `oldName`; true when it did.
bool replaceName(tCaseInsensitiveWString& name, const tCaseInsensitiveWString& oldName,
                 const tCaseInsensitiveWString& newName);

/// Reads the strings, lists and blocks of a stored specification. Every operation does nothing when the
/// status holds an error or the data have already ended.
class tReaderHelper {
 public:
  explicit tReaderHelper(nQWOBK100::iObjectReader& reader) : _reader(reader) {}

  void readString(tCaseInsensitiveWString& target, tStatus2& status);
  /// Replaces the list's contents with the stored count of strings; stops at the end of the data (88800).
  void readStringList(tNameList& target, tStatus2& status);
  void readStringVector(tNameList& target, tStatus2& status) { readStringList(target, status); }
  /// Replaces the block's contents with the stored count of bytes; stops at the end of the data (88800).
  void readByteVector(tByteBlock& target, tStatus2& status);

  /// The single values, by the same rules; 0 when nothing was read.
  std::uint32_t readU32(tStatus2& status);
  std::int32_t readI32(tStatus2& status);
  std::uint8_t readU8(tStatus2& status);
  double readF64(tStatus2& status);
  /// A flag: 1 for any non-zero value.
  std::uint32_t readFlag(tStatus2& status) { return readU32(status) != 0 ? 1 : 0; }
  /// The value read, stored only when the data held it all: a record cut short keeps what it had.
  void readFlagInto(std::uint32_t& target, tStatus2& status) {
    const std::uint32_t flag = readFlag(status);
    if (!stopped(status)) target = flag;
  }
  void readInto(std::int32_t& target, tStatus2& status) {
    const std::int32_t value = readI32(status);
    if (!stopped(status)) target = value;
  }
  /// A count of elements of at least `elementBytes` bytes each; 0 with 88800 when the data cannot hold it.
  std::uint32_t readCount(std::uint32_t elementBytes, tStatus2& status);

  /// True once the status holds an error or the data ended: loops stop there.
  bool stopped(const tStatus2& status) const { return status.isFatal() || _reader.hasEnded(); }

 private:
  template <class Read>
  auto _read(tStatus2& status, Read&& read) -> decltype(read(std::declval<tLongStatus&>()));

  nQWOBK100::iObjectReader& _reader;
};

/// Writes the lists and blocks of a stored specification: a 32-bit count, then the elements.
namespace nSpecificationWriting {
void writeNames(nQWOBK100::iObjectWriter& writer, const tNameList& names, tLongStatus& status);
void writeBlock(nQWOBK100::iObjectWriter& writer, const tByteBlock& block, tLongStatus& status);
inline void writeFlag(nQWOBK100::iObjectWriter& writer, std::uint32_t flag, tLongStatus& status) {
  writer.writeU32(flag != 0 ? 1 : 0, status);
}
}  // namespace nSpecificationWriting

/// The own status and the record of a specification, with the getter and setter rules. A record that
/// cannot be allocated leaves -50352 in the own status (or the given status) and no record.
template <class Record>
class tSpecificationCore {
 public:
  tSpecificationCore() { _allocate(own); }
  explicit tSpecificationCore(tStatus2& status) { _allocate(status); }

  /// Merges the own status into `status`, then the field, or a static empty value without a record.
  template <class Field>
  const Field& get(Field Record::*field, tStatus2& status) const {
    nQWKVRF100::merge(status, own);
    if (!record) return empty<Field>();
    return record.get()->*field;
  }
  template <class Field>
  Field& edit(Field Record::*field, tStatus2& status) {
    nQWKVRF100::merge(status, own);
    if (!record) return scratch<Field>();
    return record.get()->*field;
  }
  /// The number, or `fallback` without a record.
  template <class Field>
  Field value(Field Record::*field, Field fallback, tStatus2& status) const {
    nQWKVRF100::merge(status, own);
    return record ? record.get()->*field : fallback;
  }
  /// Stores the value when the merged status holds no error and the record exists; the member itself is
  /// not copied onto itself.
  template <class Field, class Value>
  void set(Field Record::*field, const Value& value, tStatus2& status) {
    nQWKVRF100::merge(status, own);
    if (status.isFatal() || !record) return;
    Field& target = record.get()->*field;
    if (static_cast<const void*>(&target) == static_cast<const void*>(&value)) return;
    target = value;
  }
  /// Copies every field of `source`, after merging its own status into this one; nothing when either has no
  /// record or this own status then holds an error.
  void copyFrom(const tSpecificationCore& source) {
    nQWKVRF100::merge(own, source.own);
    if (own.isFatal() || !record || !source.record) return;
    try {
      *record = *source.record;
    } catch (const std::bad_alloc&) {
      nQWKVRF100::raise(own, kErrorOutOfMemory);
    }
  }

  template <class Field>
  static const Field& empty() {
    static const Field kEmpty{};
    return kEmpty;
  }

  tStatus2 own;
  std::unique_ptr<Record> record;

 private:
  /// A place to write to for a specification without a record; it is emptied on every use.
  template <class Field>
  static Field& scratch() {
    thread_local Field kScratch{};
    kScratch = Field{};
    return kScratch;
  }
  void _allocate(tStatus2& status) {
    try {
      record = std::make_unique<Record>();
    } catch (const std::bad_alloc&) {
      nQWKVRF100::raise(status, kErrorOutOfMemory);
    }
  }
};

/// The clone of the specification classes: a new instance of the object's registered class, assigned from
/// `self`; -89000 when the class makes something else.
template <class T>
nQWOBK100::iCloneable* cloneSpecification(const T& self, tLongStatus& status) {
  if (status < 0) return nullptr;
  nQWOBK100::tClass type = T::staticGetClass(status);
  nQWOBK100::tObject* made = type.newInstance(status);
  if (!made) return nullptr;
  T* copy = nQWOBK100::classCast<T>(made);
  if (!copy) {
    mergeCode(status, kErrorWrongClass);
    tLongStatus deleting = 0;
    type.deleteInstance(made, deleting);
    return nullptr;
  }
  *copy = self;
  return copy;
}

/// Starts a stored form's read or write: the code the caller held, then the own status by the merge rule.
inline tStatus2 startExternalStatus(tLongStatus held, const tStatus2& own) {
  tStatus2 local;
  local.code = held;
  nQWKVRF100::merge(local, own);
  return local;
}

}  // namespace nQWMS100
