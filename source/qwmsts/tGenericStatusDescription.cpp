#include "qwmsts/tGenericStatusDescription.h"

#include <ranges>

#include "qwavl/readList.h"
#include "qwmarlet/raise.h"
#include "qwmsts/cloneThroughClass.h"
#include "qwmsts/utilities.h"

namespace nQWMSTS100 {

using nQWAVL100::readList;
using nQWOBK100::iDataReader;

QW_DEFINE_CLASS(tGenericStatusDescription);

namespace {

template <class T>
std::span<const T> one(const T& value) {
  return std::span<const T>(&value, 1);
}

template <class T, class Write>
void writeList(nQWOBK100::iObjectWriter& writer, const std::vector<T>& list, Write write,
               tLongStatus& status) {
  writer.writeU32(static_cast<std::uint32_t>(list.size()), status);
  for (const T& value : list) write(writer, value, status);
}

template <auto read_>
constexpr auto readNumber =
    [](iDataReader& reader, auto& value, tLongStatus& status) { value = (reader.*read_)(status); };

}  // namespace

tGenericStatusDescription::tGenericStatusDescription(const tGenericStatusDescription& other)
    : nQWOBK100::tObject(other), nQWSDX100::iStatus2Description(other) {
  *this = other;
}

tGenericStatusDescription& tGenericStatusDescription::operator=(const tGenericStatusDescription& other) {
  if (&other == this) return *this;
  if (other.isValid()) _copyLists(other);
  _takeStatus(other);
  return *this;
}

void tGenericStatusDescription::_copyLists(const tGenericStatusDescription& other) {
  _i32 = other._i32;
  _u32 = other._u32;
  _u64 = other._u64;
  _guids = other._guids;
  _strings = other._strings;
  _control = other._control;
}

void tGenericStatusDescription::_takeStatus(const tGenericStatusDescription& other) {
  if (other._status.code != 0) nQWKVRF100::merge(_status, other._status);
  nQWOBK100::tObject::operator=(other);
}

void tGenericStatusDescription::clear() {
  _control.clear();
  _i32.clear();
  _u32.clear();
  _u64.clear();
  _guids.clear();
  _strings.clear();
  nQWKVRF100::clearStatus(_status);
}

void tGenericStatusDescription::_addUsageAndDataTypeControlElement(tUsageType usage, std::int32_t dataType,
                                                                   std::uint32_t count) {
  if (!isValid()) return;
  _control.push_back({usage, dataType, count});
}

void tGenericStatusDescription::_addAttributeNameBeforeCorrespondingValue(std::int32_t attributeID) {
  _append(kUsageAttribute, kItemTypeAttributeName, _i32, one(attributeID));
}

void tGenericStatusDescription::_appendText(tUsageType usage, std::span<const std::u16string> values) {
  _append(usage, kItemTypeWideString, _strings, values | std::views::transform(cleanText));
}

// ---- setters

void tGenericStatusDescription::set(tUsageType usage) {
  _addUsageAndDataTypeControlElement(usage, kItemTypeUsageOnly, 0);
}
void tGenericStatusDescription::set(tUsageType usage, std::int32_t value) { set(usage, one(value)); }
void tGenericStatusDescription::set(tUsageType usage, std::span<const std::int32_t> values) {
  _append(usage, kItemTypeI32, _i32, values);
}
void tGenericStatusDescription::set(tUsageType usage, std::uint32_t value) { set(usage, one(value)); }
void tGenericStatusDescription::set(tUsageType usage, std::span<const std::uint32_t> values) {
  _append(usage, kItemTypeU32, _u32, values);
}
void tGenericStatusDescription::set(tUsageType usage, std::uint64_t value) { set(usage, one(value)); }
void tGenericStatusDescription::set(tUsageType usage, std::span<const std::uint64_t> values) {
  _append(usage, kItemTypeU64, _u64, values);
}
void tGenericStatusDescription::set(tUsageType usage, const nQWOBK100::tGUID& value) {
  set(usage, one(value));
}
void tGenericStatusDescription::set(tUsageType usage, std::span<const nQWOBK100::tGUID> values) {
  _append(usage, kItemTypeGUID, _guids, values);
}
void tGenericStatusDescription::set(tUsageType usage, const std::u16string& value) {
  _appendText(usage, one(value));
}
void tGenericStatusDescription::set(tUsageType usage, std::span<const std::u16string> values) {
  _appendText(usage, values);
}
void tGenericStatusDescription::set(tUsageType usage, const std::string& value) { set(usage, one(value)); }
void tGenericStatusDescription::set(tUsageType usage, std::span<const std::string> values) {
  if (!isValid()) return;
  _appendText(usage, widenStringVector(values, _status));
}
void tGenericStatusDescription::setWithAttributeID(tUsageType usage, std::int32_t attributeID) {
  setWithAttributeID(usage, one(attributeID));
}
void tGenericStatusDescription::setWithAttributeID(tUsageType usage,
                                                   std::span<const std::int32_t> attributeIDs) {
  _append(usage, kItemTypeAttributeID, _i32, attributeIDs);
}
void tGenericStatusDescription::setWithEnumAttrValue(tUsageType usage, std::int32_t attributeID,
                                                     std::int32_t value) {
  setWithEnumAttrValue(usage, attributeID, one(value));
}
void tGenericStatusDescription::setWithEnumAttrValue(tUsageType usage, std::int32_t attributeID,
                                                     std::span<const std::int32_t> values) {
  _append(usage, kItemTypeEnumValues, _i32, values, one(attributeID));
}

void tGenericStatusDescription::setAttributeAndCorrespondingValue(std::int32_t attributeID,
                                                                  std::int32_t value) {
  setAttributeAndCorrespondingValue(attributeID, one(value));
}
void tGenericStatusDescription::setAttributeAndCorrespondingValue(std::int32_t attributeID,
                                                                  std::span<const std::int32_t> values) {
  _addAttributeNameBeforeCorrespondingValue(attributeID);
  setWithEnumAttrValue(kUsageAttributeValue, attributeID, values);
}
void tGenericStatusDescription::setAttributeAndCorrespondingValue(std::int32_t attributeID,
                                                                  std::uint32_t value) {
  setAttributeAndCorrespondingValue(attributeID, one(value));
}
void tGenericStatusDescription::setAttributeAndCorrespondingValue(std::int32_t attributeID,
                                                                  std::span<const std::uint32_t> values) {
  _addAttributeNameBeforeCorrespondingValue(attributeID);
  set(kUsageAttributeValue, values);
}
void tGenericStatusDescription::setAttributeAndCorrespondingValue(std::int32_t attributeID,
                                                                  std::uint64_t value) {
  setAttributeAndCorrespondingValue(attributeID, one(value));
}
void tGenericStatusDescription::setAttributeAndCorrespondingValue(std::int32_t attributeID,
                                                                  std::span<const std::uint64_t> values) {
  _addAttributeNameBeforeCorrespondingValue(attributeID);
  set(kUsageAttributeValue, values);
}
void tGenericStatusDescription::setAttributeAndCorrespondingValue(std::int32_t attributeID,
                                                                  const std::u16string& value) {
  setAttributeAndCorrespondingValue(attributeID, one(value));
}
void tGenericStatusDescription::setAttributeAndCorrespondingValue(std::int32_t attributeID,
                                                                  std::span<const std::u16string> values) {
  _addAttributeNameBeforeCorrespondingValue(attributeID);
  _appendText(kUsageAttributeValue, values);
}

// ---- comparison, copies, external form

std::uint32_t tGenericStatusDescription::operator==(const tGenericStatusDescription& other) const {
  if (isValid() != other.isValid()) return 0;
  if (!isValid()) return 1;
  return _control == other._control && _i32 == other._i32 && _u32 == other._u32 && _u64 == other._u64 &&
         _guids == other._guids && _strings == other._strings;
}

nQWOBK100::iCloneable* tGenericStatusDescription::clone(tLongStatus& status) const {
  return cloneThroughClass(*this, staticGetClass(status), status);
}

void tGenericStatusDescription::writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const {
  if (status < 0) return;
  writeList(
      writer, _i32, [](auto& to, std::int32_t v, tLongStatus& s) { to.writeI32(v, s); }, status);
  writeList(
      writer, _u32, [](auto& to, std::uint32_t v, tLongStatus& s) { to.writeU32(v, s); }, status);
  writeList(
      writer, _u64, [](auto& to, std::uint64_t v, tLongStatus& s) { to.writeU64(v, s); }, status);
  writeList(
      writer, _guids, [](auto& to, const nQWOBK100::tGUID& v, tLongStatus& s) { v.writeExternal(to, s); },
      status);
  writeList(
      writer, _strings, [](auto& to, const std::u16string& v, tLongStatus& s) { to.writeWString(v, s); },
      status);
  writeList(
      writer, _control,
      [](auto& to, const _tUsageAndDataType& v, tLongStatus& s) {
        to.writeI32(v.usage, s);
        to.writeI32(v.dataType, s);
        to.writeU32(v.count, s);
      },
      status);
  _status.writeExternal(writer, status);
}

void tGenericStatusDescription::readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) {
  if (status < 0) return;
  // A read that fails part of the way must not leave the lists of before behind its point of failure.
  _copyLists(tGenericStatusDescription());
  readList(reader, _i32, readNumber<&iDataReader::readI32>, status);
  readList(reader, _u32, readNumber<&iDataReader::readU32>, status);
  readList(reader, _u64, readNumber<&iDataReader::readU64>, status);
  readList(
      reader, _guids,
      [&reader](iDataReader&, nQWOBK100::tGUID& guid, tLongStatus& code) { guid.readExternal(reader, code); },
      status);
  readWideStringVector(reader, _strings, status);
  readList(
      reader, _control,
      [](iDataReader& from, _tUsageAndDataType& item, tLongStatus& code) {
        item.usage = from.readI32(code);
        item.dataType = from.readI32(code);
        item.count = from.readU32(code);
      },
      status);
  _status.readExternal(reader, status);
}

}  // namespace nQWMSTS100
