#include "qwms/specifications/specificationRecord.h"

#include <algorithm>

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

/// The smallest stored string: its count.
constexpr std::uint32_t kStringBytes = 4;

}  // namespace

bool equalNames(const tNameList& a, const tNameList& b) { return std::ranges::equal(a, b); }

bool replaceName(tCaseInsensitiveWString& name, const tCaseInsensitiveWString& oldName,
                 const tCaseInsensitiveWString& newName) {
  if (name != oldName) return false;
  name = newName;
  return true;
}

bool replaceNames(tNameList& names, const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName) {
  bool replaced = false;
  for (tCaseInsensitiveWString& name : names) replaced |= replaceName(name, oldName, newName);
  return replaced;
}

template <class Read>
auto tReaderHelper::_read(tStatus2& status, Read&& read) -> decltype(read(std::declval<tLongStatus&>())) {
  using tResult = decltype(read(std::declval<tLongStatus&>()));
  if (stopped(status)) return tResult{};
  tLongStatus code = 0;
  tResult value = read(code);
  if (code != 0) raise(status, code);
  return value;
}

std::uint32_t tReaderHelper::readU32(tStatus2& status) {
  return _read(status, [&](tLongStatus& code) { return _reader.readU32(code); });
}

std::int32_t tReaderHelper::readI32(tStatus2& status) {
  return _read(status, [&](tLongStatus& code) { return _reader.readI32(code); });
}

std::uint8_t tReaderHelper::readU8(tStatus2& status) {
  return _read(status, [&](tLongStatus& code) { return _reader.readU8(code); });
}

double tReaderHelper::readF64(tStatus2& status) {
  return _read(status, [&](tLongStatus& code) { return _reader.readF64(code); });
}

std::uint32_t tReaderHelper::readCount(std::uint32_t elementBytes, tStatus2& status) {
  return _read(status, [&](tLongStatus& code) { return _reader.readCount(elementBytes, code); });
}

void tReaderHelper::readString(tCaseInsensitiveWString& target, tStatus2& status) {
  if (stopped(status)) return;
  target = _read(status, [&](tLongStatus& code) { return _reader.readWString(code); });
}

void tReaderHelper::readStringList(tNameList& target, tStatus2& status) {
  if (stopped(status)) return;
  target.clear();
  const std::uint32_t count = readCount(kStringBytes, status);
  for (std::uint32_t at = 0; at < count && !stopped(status); ++at) {
    tCaseInsensitiveWString name;
    readString(name, status);
    if (status.isFatal()) return;
    target.push_back(std::move(name));
  }
}

void tReaderHelper::readByteVector(tByteBlock& target, tStatus2& status) {
  if (stopped(status)) return;
  target.clear();
  const std::uint32_t count = readCount(1, status);
  // The count was checked against the bytes that are there, so it may size the block.
  target.reserve(count);
  for (std::uint32_t at = 0; at < count && !stopped(status); ++at) target.push_back(readU8(status));
}

namespace nSpecificationWriting {

void writeNames(nQWOBK100::iObjectWriter& writer, const tNameList& names, tLongStatus& status) {
  writer.writeU32(static_cast<std::uint32_t>(names.size()), status);
  for (const tCaseInsensitiveWString& name : names) writer.writeWString(name.str(), status);
}

void writeBlock(nQWOBK100::iObjectWriter& writer, const tByteBlock& block, tLongStatus& status) {
  writer.writeU32(static_cast<std::uint32_t>(block.size()), status);
  for (unsigned char byte : block) writer.writeU8(byte, status);
}

}  // namespace nSpecificationWriting

}  // namespace nQWMS100
