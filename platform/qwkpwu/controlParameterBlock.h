#pragma once

/// Parameter blocks of control requests: packed little-endian values, written and read in the same order.
/// A block over fixed room refuses a value that does not fit (-50150, nothing written); a read past the
/// values written gives -50150 and 0. Every operation does nothing when the status holds an error.

#include <cstdint>
#include <string>
#include <vector>

#include "qwsdxu/tStatus2.h"

namespace nQWHXT100 {

using nQWSDX100::tStatus2;

/// The face that supervisors see: values in the order written, a read cursor and a write cursor.
class iControlParameterBlock {
 public:
  virtual ~iControlParameterBlock() = default;

  virtual void writeU8(std::uint8_t value, tStatus2& status) = 0;
  virtual void writeU32(std::uint32_t value, tStatus2& status) = 0;
  virtual void writeI32(std::int32_t value, tStatus2& status) = 0;
  virtual void writeU64(std::uint64_t value, tStatus2& status) = 0;
  /// An unsigned 32-bit count of UTF-16 units, then the units.
  virtual void writeWideString(const std::u16string& value, tStatus2& status) = 0;

  virtual std::uint32_t readU32(tStatus2& status) = 0;
  virtual std::int32_t readI32(tStatus2& status) = 0;
  virtual std::uint64_t readU64(tStatus2& status) = 0;
  virtual std::u16string readWideString(tStatus2& status) = 0;

  /// The bytes of the block and how many of them hold values.
  virtual std::uint8_t* getBufferPtr() = 0;
  virtual std::uint32_t getBufferSize() const = 0;
  /// Cursors back to the start; the bytes stay.
  virtual void rewind() = 0;
};

/// The codec over bytes that a derived block provides through _room().
class tDelegatingControlParameterBlock : public iControlParameterBlock {
 public:
  void writeU8(std::uint8_t value, tStatus2& status) override;
  void writeU32(std::uint32_t value, tStatus2& status) override;
  void writeI32(std::int32_t value, tStatus2& status) override;
  void writeU64(std::uint64_t value, tStatus2& status) override;
  void writeWideString(const std::u16string& value, tStatus2& status) override;
  std::uint32_t readU32(tStatus2& status) override;
  std::int32_t readI32(tStatus2& status) override;
  std::uint64_t readU64(tStatus2& status) override;
  std::u16string readWideString(tStatus2& status) override;
  void rewind() override { _readAt = _writeAt = 0; }

  std::uint32_t getWritePosition() const { return _writeAt; }
  std::uint32_t getReadPosition() const { return _readAt; }

 protected:
  /// Bytes that can take `bytes` more at the write cursor; null when they cannot.
  virtual std::uint8_t* _room(std::uint32_t at, std::uint32_t bytes) = 0;
  /// The bytes written so far.
  virtual const std::uint8_t* _data() const = 0;
  virtual std::uint32_t _written() const = 0;

 private:
  void _put(const void* bytes, std::uint32_t count, tStatus2& status);
  bool _take(void* bytes, std::uint32_t count, tStatus2& status);

  std::uint32_t _writeAt = 0;
  std::uint32_t _readAt = 0;
};

/// A block of fixed size, of its own (cleared) or over a caller's buffer. Reads see the whole buffer, so
/// a reply written by another block over the same bytes reads back in order.
class tFixedSizeControlParameterBlock : public tDelegatingControlParameterBlock {
 public:
  /// Bytes of its own; -50352 when they cannot be had.
  tFixedSizeControlParameterBlock(std::uint32_t size, tStatus2& status);
  /// Over `buffer`, which the caller keeps alive.
  tFixedSizeControlParameterBlock(void* buffer, std::uint32_t size);

  std::uint8_t* getBufferPtr() override { return _buffer; }
  std::uint32_t getBufferSize() const override { return _size; }

 protected:
  std::uint8_t* _room(std::uint32_t at, std::uint32_t bytes) override;
  const std::uint8_t* _data() const override { return _buffer; }
  std::uint32_t _written() const override { return _size; }

 private:
  std::vector<std::uint8_t> _own;
  std::uint8_t* _buffer = nullptr;
  std::uint32_t _size = 0;
};

/// A block that grows as values are written; its size is what was written.
class tGrowableControlParameterBlock : public tDelegatingControlParameterBlock {
 public:
  std::uint8_t* getBufferPtr() override { return _bytes.data(); }
  std::uint32_t getBufferSize() const override { return static_cast<std::uint32_t>(_bytes.size()); }

 protected:
  std::uint8_t* _room(std::uint32_t at, std::uint32_t bytes) override;
  const std::uint8_t* _data() const override { return _bytes.data(); }
  std::uint32_t _written() const override { return static_cast<std::uint32_t>(_bytes.size()); }

 private:
  std::vector<std::uint8_t> _bytes;
};

}  // namespace nQWHXT100
