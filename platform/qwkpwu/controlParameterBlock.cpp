#include "qwkpwu/controlParameterBlock.h"

#include <cstring>
#include <new>

#include "qwkpwu/raise.h"
#include "qwkvra/status/general.h"

namespace nQWHXT100 {
namespace {

void toLittleEndian(std::uint8_t* at, std::uint64_t value, unsigned bytes) {
  for (unsigned i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t fromLittleEndian(const std::uint8_t* at, unsigned bytes) {
  std::uint64_t value = 0;
  for (unsigned i = 0; i < bytes; ++i) value |= std::uint64_t(at[i]) << (8 * i);
  return value;
}

}  // namespace

void tDelegatingControlParameterBlock::_put(const void* bytes, std::uint32_t count, tStatus2& status) {
  if (status.isFatal()) return;
  std::uint8_t* room = _room(_writeAt, count);
  if (!room) return raiseCode(status, kErrorInvalidArgument);
  std::memcpy(room, bytes, count);
  _writeAt += count;
}

bool tDelegatingControlParameterBlock::_take(void* bytes, std::uint32_t count, tStatus2& status) {
  std::memset(bytes, 0, count);
  if (status.isFatal()) return false;
  if (std::uint64_t(_readAt) + count > _written()) {
    raiseCode(status, kErrorInvalidArgument);
    return false;
  }
  std::memcpy(bytes, _data() + _readAt, count);
  _readAt += count;
  return true;
}

void tDelegatingControlParameterBlock::writeU8(std::uint8_t value, tStatus2& status) {
  _put(&value, 1, status);
}

void tDelegatingControlParameterBlock::writeU32(std::uint32_t value, tStatus2& status) {
  std::uint8_t bytes[4];
  toLittleEndian(bytes, value, 4);
  _put(bytes, 4, status);
}

void tDelegatingControlParameterBlock::writeI32(std::int32_t value, tStatus2& status) {
  writeU32(static_cast<std::uint32_t>(value), status);
}

void tDelegatingControlParameterBlock::writeU64(std::uint64_t value, tStatus2& status) {
  std::uint8_t bytes[8];
  toLittleEndian(bytes, value, 8);
  _put(bytes, 8, status);
}

void tDelegatingControlParameterBlock::writeWideString(const std::u16string& value, tStatus2& status) {
  if (status.isFatal()) return;
  if (value.size() > (0xFFFFFFFFu - 4) / 2) return raiseCode(status, kErrorInvalidArgument);
  auto units = static_cast<std::uint32_t>(value.size());
  std::uint8_t* room = _room(_writeAt, 4 + 2 * units);
  if (!room) return raiseCode(status, kErrorInvalidArgument);
  toLittleEndian(room, units, 4);
  for (std::uint32_t i = 0; i < units; ++i) toLittleEndian(room + 4 + 2 * i, value[i], 2);
  _writeAt += 4 + 2 * units;
}

std::uint32_t tDelegatingControlParameterBlock::readU32(tStatus2& status) {
  std::uint8_t bytes[4];
  return _take(bytes, 4, status) ? static_cast<std::uint32_t>(fromLittleEndian(bytes, 4)) : 0;
}

std::int32_t tDelegatingControlParameterBlock::readI32(tStatus2& status) {
  return static_cast<std::int32_t>(readU32(status));
}

std::uint64_t tDelegatingControlParameterBlock::readU64(tStatus2& status) {
  std::uint8_t bytes[8];
  return _take(bytes, 8, status) ? fromLittleEndian(bytes, 8) : 0;
}

std::u16string tDelegatingControlParameterBlock::readWideString(tStatus2& status) {
  std::uint32_t units = readU32(status);
  if (status.isFatal()) return {};
  // The count is checked against the bytes that are there before anything is sized by it.
  if (std::uint64_t(units) * 2 > _written() - _readAt) {
    raiseCode(status, kErrorInvalidArgument);
    return {};
  }
  std::u16string value;
  try {
    value.resize(units);
  } catch (const std::bad_alloc&) {
    raiseCode(status, kErrorOutOfMemory);
    return {};
  }
  for (std::uint32_t i = 0; i < units; ++i)
    value[i] = static_cast<char16_t>(fromLittleEndian(_data() + _readAt + 2 * i, 2));
  _readAt += 2 * units;
  return value;
}

tFixedSizeControlParameterBlock::tFixedSizeControlParameterBlock(std::uint32_t size, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _own.assign(size, 0);
    _buffer = _own.data();
    _size = size;
  } catch (const std::bad_alloc&) {
    raiseCode(status, kErrorOutOfMemory);
  }
}

tFixedSizeControlParameterBlock::tFixedSizeControlParameterBlock(void* buffer, std::uint32_t size)
    : _buffer(static_cast<std::uint8_t*>(buffer)), _size(buffer ? size : 0) {}

std::uint8_t* tFixedSizeControlParameterBlock::_room(std::uint32_t at, std::uint32_t bytes) {
  return std::uint64_t(at) + bytes <= _size ? _buffer + at : nullptr;
}

std::uint8_t* tGrowableControlParameterBlock::_room(std::uint32_t at, std::uint32_t bytes) {
  if (std::uint64_t(at) + bytes > 0xFFFFFFFFu) return nullptr;
  try {
    if (_bytes.size() < std::size_t(at) + bytes) _bytes.resize(std::size_t(at) + bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return _bytes.data() + at;
}

}  // namespace nQWHXT100
