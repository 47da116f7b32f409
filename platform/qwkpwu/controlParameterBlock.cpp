#include "qwkpwu/controlParameterBlock.h"

#include <bit>
#include <cstring>
#include <new>

#include "qwkvra/status/general.h"

namespace nQWHXT100 {
namespace {

void fail(tStatus2& status, std::int32_t code) { status.setCodeByRule(code, "qwkpwu", __FILE__, __LINE__, nullptr); }

}  // namespace

void tDelegatingControlParameterBlock::_put(const void* bytes, std::uint32_t count, tStatus2& status) {
  if (status.isFatal()) return;
  std::uint8_t* room = _room(_writeAt, count);
  if (!room) return fail(status, kErrorInvalidArgument);
  std::memcpy(room, bytes, count);
  _writeAt += count;
}

bool tDelegatingControlParameterBlock::_take(void* bytes, std::uint32_t count, tStatus2& status) {
  std::memset(bytes, 0, count);
  if (status.isFatal()) return false;
  if (_readAt > _written() || _written() - _readAt < count) {
    fail(status, kErrorInvalidArgument);
    return false;
  }
  std::memcpy(bytes, _data() + _readAt, count);
  _readAt += count;
  return true;
}

// Values are little-endian in the block; this platform's memory order is the same.
static_assert(std::endian::native == std::endian::little, "control blocks are little-endian");

void tDelegatingControlParameterBlock::writeU8(std::uint8_t value, tStatus2& status) { _put(&value, 1, status); }
void tDelegatingControlParameterBlock::writeU32(std::uint32_t value, tStatus2& status) { _put(&value, 4, status); }
void tDelegatingControlParameterBlock::writeI32(std::int32_t value, tStatus2& status) { _put(&value, 4, status); }
void tDelegatingControlParameterBlock::writeU64(std::uint64_t value, tStatus2& status) { _put(&value, 8, status); }

void tDelegatingControlParameterBlock::writeWideString(const std::u16string& value, tStatus2& status) {
  if (status.isFatal()) return;
  if (value.size() > (0xFFFFFFFFu - 4) / 2) return fail(status, kErrorInvalidArgument);
  auto units = static_cast<std::uint32_t>(value.size());
  // Room for the whole string first, so that a refused string leaves nothing behind.
  if (!_room(_writeAt, 4 + units * 2)) return fail(status, kErrorInvalidArgument);
  _put(&units, 4, status);
  _put(value.data(), units * 2, status);
}

std::uint32_t tDelegatingControlParameterBlock::readU32(tStatus2& status) {
  std::uint32_t value;
  _take(&value, 4, status);
  return value;
}

std::int32_t tDelegatingControlParameterBlock::readI32(tStatus2& status) {
  std::int32_t value;
  _take(&value, 4, status);
  return value;
}

std::uint64_t tDelegatingControlParameterBlock::readU64(tStatus2& status) {
  std::uint64_t value;
  _take(&value, 8, status);
  return value;
}

std::u16string tDelegatingControlParameterBlock::readWideString(tStatus2& status) {
  std::uint32_t units = 0;
  if (!_take(&units, 4, status)) return {};
  if (_written() - _readAt < std::uint64_t{units} * 2) {
    fail(status, kErrorInvalidArgument);
    return {};
  }
  try {
    std::u16string value(units, u'\0');
    std::memcpy(value.data(), _data() + _readAt, std::size_t{units} * 2);
    _readAt += units * 2;
    return value;
  } catch (const std::bad_alloc&) {
    fail(status, kErrorOutOfMemory);
    return {};
  }
}

tFixedSizeControlParameterBlock::tFixedSizeControlParameterBlock(std::uint32_t size, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _own.assign(size, 0);
    _buffer = _own.data();
    _size = size;
  } catch (const std::bad_alloc&) {
    fail(status, kErrorOutOfMemory);
  }
}

tFixedSizeControlParameterBlock::tFixedSizeControlParameterBlock(void* buffer, std::uint32_t size)
    : _buffer(static_cast<std::uint8_t*>(buffer)), _size(buffer ? size : 0) {}

std::uint8_t* tFixedSizeControlParameterBlock::_room(std::uint32_t at, std::uint32_t bytes) {
  if (at > _size || _size - at < bytes) return nullptr;
  return _buffer + at;
}

std::uint8_t* tGrowableControlParameterBlock::_room(std::uint32_t at, std::uint32_t bytes) {
  if (std::uint64_t{at} + bytes > 0xFFFFFFFFu) return nullptr;
  try {
    if (_bytes.size() < at + bytes) _bytes.resize(at + bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return _bytes.data() + at;
}

}  // namespace nQWHXT100
