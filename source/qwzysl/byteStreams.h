#pragma once

/// Byte streams: a growable byte array, a fixed byte array and a read-only view of bytes held elsewhere,
/// and the data writer and reader over them. Every multi-byte value is stored most significant byte
/// first; strings are an unsigned 32-bit count followed by their bytes or UTF-16 units.
///
/// The usual road:
///   tByteArray array;  array.reserve(4096, status);
///   tByteArrayDataWriter writer(array);        ... write ...
///   tArrayReader<unsigned char> bytes(array.data(), array.size());
///   tByteArrayDataReader reader(bytes);        ... read ...
/// A reader that runs past the end of its bytes records the warning 88800, yields 0 and reads nothing more.

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwobku/streams.h"
#include "qwosku/types.h"

namespace nQWZYSL100 {

using nQWOBK100::tLongStatus;

/// A byte vector that grows as bytes are appended. A failed growth leaves the bytes as they were and sets
/// the failure flag; the write that needed it reports -50352.
template <class T>
class tGrowableArrayWriter {
 public:
  /// Makes room for `capacity` elements; -50352 when that fails.
  void reserve(std::size_t capacity, tLongStatus& status);
  /// Appends one element, doubling the capacity of a full array (to 1 when empty).
  void writeByte(T value, tLongStatus& status);

  const T* data() const { return _bytes.data(); }
  std::uint32_t size() const { return static_cast<std::uint32_t>(_bytes.size()); }
  std::size_t capacity() const { return _bytes.capacity(); }
  std::span<const T> bytes() const { return _bytes; }
  bool failed() const { return _failed; }
  void clear() { _bytes.clear(); }

 private:
  std::vector<T> _bytes;
  bool _failed = false;
};

/// Writes into a fixed block held elsewhere: {pointer, capacity, write position}. An element that does not
/// fit is dropped with the warning 88800.
template <class T>
class tArrayWriter {
 public:
  tArrayWriter(T* data, std::uint32_t capacity) : _data(data), _capacity(capacity) {}

  void writeByte(T value, tLongStatus& status);

  std::uint32_t size() const { return _position; }
  std::uint32_t capacity() const { return _capacity; }
  bool failed() const { return false; }

 private:
  T* _data;
  std::uint32_t _capacity;
  std::uint32_t _position = 0;
};

/// A view of a block held elsewhere: {pointer, size, read position}. The block must outlive the view.
template <class T>
class tArrayReader {
 public:
  tArrayReader() = default;
  tArrayReader(const T* data, std::uint32_t size) : _data(data), _size(size) {}
  explicit tArrayReader(std::span<const T> data)
      : tArrayReader(data.data(), static_cast<std::uint32_t>(data.size())) {}

  /// False at the end of the block.
  bool readByte(T& value) {
    if (_position >= _size) return false;
    value = _data[_position++];
    return true;
  }
  /// Skips up to `count` elements; returns how many there were.
  std::uint32_t skip(std::uint32_t count) {
    std::uint32_t taken = count < remaining() ? count : remaining();
    _position += taken;
    return taken;
  }

  std::uint32_t position() const { return _position; }
  /// Puts the reader back (or forward) to `position`, at most to the end of the block.
  void setPosition(std::uint32_t position) { _position = position < _size ? position : _size; }
  std::uint32_t size() const { return _size; }
  std::uint32_t remaining() const { return _size - _position; }

 private:
  const T* _data = nullptr;
  std::uint32_t _size = 0;
  std::uint32_t _position = 0;
};

/// Writes values big-endian into a byte sink (`writeByte(byte, status)`). Nothing happens when the status
/// already holds an error.
template <class Sink>
class tDataWriter {
 public:
  explicit tDataWriter(Sink& sink) : _sink(&sink) {}

  /// The `bytes` low bytes of `value`, most significant first.
  void writeBigEndian(std::uint64_t value, unsigned bytes, tLongStatus& status) {
    for (unsigned shift = bytes * 8; shift > 0 && status >= 0;) {
      shift -= 8;
      _sink->writeByte(static_cast<unsigned char>(value >> shift), status);
    }
  }
  void writeString(const std::string& value, tLongStatus& status);
  void writeWString(const std::u16string& value, tLongStatus& status);

  Sink& sink() { return *_sink; }

 private:
  bool _writeCount(std::size_t count, tLongStatus& status);

  Sink* _sink;
};

/// Reads values big-endian from a byte source (`readByte`, `skip`, `remaining`). Nothing is read when the
/// status already holds an error; reading past the end records 88800, yields 0 and ends the reader.
template <class Source>
class tDataReader {
 public:
  explicit tDataReader(Source& source) : _source(&source) {}

  /// `bytes` bytes, most significant first.
  std::uint64_t readBigEndian(unsigned bytes, tLongStatus& status);
  std::string readString(tLongStatus& status);
  std::u16string readWString(tLongStatus& status);
  /// A count of elements that take at least `elementBytes` bytes each. A count that the remaining bytes
  /// cannot hold ends the reader with 88800 and gives 0, so no caller sizes anything by it.
  std::uint32_t readCount(std::uint32_t elementBytes, tLongStatus& status);

  /// True once a read ran past the end, or a count claimed more than is there.
  bool hasEnded() const { return _ended; }
  std::uint64_t remaining() const { return _source->remaining(); }
  Source& source() { return *_source; }
  /// Puts the reader back to `position` of its source; it can read again.
  void rewind(std::uint32_t position) {
    _source->setPosition(position);
    _ended = false;
  }

 private:
  void _end(tLongStatus& status) {
    _ended = true;
    _source->skip(_source->remaining());
    mergeCode(status, kWarningEndOfData);
  }

  Source* _source;
  bool _ended = false;
};

/// A data writer behind the broker's `iDataWriter`.
template <class Writer>
class tVirtualDataWriter final : public Writer, public nQWOBK100::iDataWriter {
 public:
  using Writer::Writer;

  void writeString(const std::string& value, tLongStatus& status) override {
    if (status >= 0) Writer::writeString(value, status);
  }
  void writeWString(const std::u16string& value, tLongStatus& status) override {
    if (status >= 0) Writer::writeWString(value, status);
  }
  void writeI8(std::int8_t value, tLongStatus& status) override { _put(std::uint8_t(value), 1, status); }
  void writeU8(std::uint8_t value, tLongStatus& status) override { _put(value, 1, status); }
  void writeI16(std::int16_t value, tLongStatus& status) override { _put(std::uint16_t(value), 2, status); }
  void writeU16(std::uint16_t value, tLongStatus& status) override { _put(value, 2, status); }
  void writeI32(std::int32_t value, tLongStatus& status) override { _put(std::uint32_t(value), 4, status); }
  void writeU32(std::uint32_t value, tLongStatus& status) override { _put(value, 4, status); }
  void writeI64(std::int64_t value, tLongStatus& status) override { _put(std::uint64_t(value), 8, status); }
  void writeU64(std::uint64_t value, tLongStatus& status) override { _put(value, 8, status); }
  void writeF32(float value, tLongStatus& status) override {
    _put(std::bit_cast<std::uint32_t>(value), 4, status);
  }
  void writeF64(double value, tLongStatus& status) override {
    _put(std::bit_cast<std::uint64_t>(value), 8, status);
  }

 private:
  void _put(std::uint64_t value, unsigned bytes, tLongStatus& status) {
    if (status >= 0) Writer::writeBigEndian(value, bytes, status);
  }
};

/// A data reader behind the broker's `iDataReader`.
template <class Reader>
class tVirtualDataReader final : public Reader, public nQWOBK100::iDataReader {
 public:
  using Reader::Reader;

  std::string readString(tLongStatus& status) override { return Reader::readString(status); }
  std::u16string readWString(tLongStatus& status) override { return Reader::readWString(status); }
  std::int8_t readI8(tLongStatus& status) override { return std::int8_t(Reader::readBigEndian(1, status)); }
  std::uint8_t readU8(tLongStatus& status) override { return std::uint8_t(Reader::readBigEndian(1, status)); }
  std::int16_t readI16(tLongStatus& status) override {
    return std::int16_t(Reader::readBigEndian(2, status));
  }
  std::uint16_t readU16(tLongStatus& status) override {
    return std::uint16_t(Reader::readBigEndian(2, status));
  }
  std::int32_t readI32(tLongStatus& status) override {
    return std::int32_t(Reader::readBigEndian(4, status));
  }
  std::uint32_t readU32(tLongStatus& status) override {
    return std::uint32_t(Reader::readBigEndian(4, status));
  }
  std::int64_t readI64(tLongStatus& status) override {
    return std::int64_t(Reader::readBigEndian(8, status));
  }
  std::uint64_t readU64(tLongStatus& status) override { return Reader::readBigEndian(8, status); }
  float readF32(tLongStatus& status) override {
    return std::bit_cast<float>(std::uint32_t(Reader::readBigEndian(4, status)));
  }
  double readF64(tLongStatus& status) override {
    return std::bit_cast<double>(Reader::readBigEndian(8, status));
  }
  std::uint64_t remaining() const override { return Reader::remaining(); }
  bool hasEnded() const override { return Reader::hasEnded(); }
  std::uint32_t readCount(std::uint32_t elementBytes, tLongStatus& status) override {
    return Reader::readCount(elementBytes, status);
  }
};

// ---- template bodies

template <class T>
void tGrowableArrayWriter<T>::reserve(std::size_t capacity, tLongStatus& status) {
  if (status < 0) return;
  try {
    _bytes.reserve(capacity);
  } catch (const std::exception&) {
    _failed = true;
    mergeCode(status, kErrorOutOfMemory);
  }
}

template <class T>
void tGrowableArrayWriter<T>::writeByte(T value, tLongStatus& status) {
  if (status < 0) return;
  try {
    if (_bytes.size() == _bytes.capacity()) _bytes.reserve(_bytes.empty() ? 1 : 2 * _bytes.size());
    _bytes.push_back(value);
  } catch (const std::exception&) {
    _failed = true;
    mergeCode(status, kErrorOutOfMemory);
  }
}

template <class T>
void tArrayWriter<T>::writeByte(T value, tLongStatus& status) {
  if (status < 0) return;
  if (_position >= _capacity) return mergeCode(status, kWarningEndOfData);
  _data[_position++] = value;
}

template <class Sink>
bool tDataWriter<Sink>::_writeCount(std::size_t count, tLongStatus& status) {
  if (count > UINT32_MAX) {
    mergeCode(status, kErrorInvalidArgument);
    return false;
  }
  writeBigEndian(count, 4, status);
  return status >= 0;
}

template <class Sink>
void tDataWriter<Sink>::writeString(const std::string& value, tLongStatus& status) {
  if (!_writeCount(value.size(), status)) return;
  for (char each : value) {
    if (status < 0) return;
    _sink->writeByte(static_cast<unsigned char>(each), status);
  }
}

template <class Sink>
void tDataWriter<Sink>::writeWString(const std::u16string& value, tLongStatus& status) {
  if (!_writeCount(value.size(), status)) return;
  for (char16_t each : value) writeBigEndian(each, 2, status);
}

template <class Source>
std::uint64_t tDataReader<Source>::readBigEndian(unsigned bytes, tLongStatus& status) {
  if (status < 0) return 0;
  if (_ended || _source->remaining() < bytes) {
    _end(status);
    return 0;
  }
  std::uint64_t value = 0;
  for (unsigned i = 0; i < bytes; ++i) {
    unsigned char byte = 0;
    _source->readByte(byte);
    value = value << 8 | byte;
  }
  return value;
}

template <class Source>
std::uint32_t tDataReader<Source>::readCount(std::uint32_t elementBytes, tLongStatus& status) {
  auto count = static_cast<std::uint32_t>(readBigEndian(4, status));
  if (status < 0 || _ended) return 0;
  if (std::uint64_t(count) * (elementBytes ? elementBytes : 1) > _source->remaining()) {
    _end(status);
    return 0;
  }
  return count;
}

template <class Source>
std::string tDataReader<Source>::readString(tLongStatus& status) {
  std::uint32_t count = readCount(1, status);
  std::string value;
  if (status < 0 || _ended) return value;
  value.resize(count);
  for (char& each : value) each = static_cast<char>(readBigEndian(1, status));
  return value;
}

template <class Source>
std::u16string tDataReader<Source>::readWString(tLongStatus& status) {
  std::uint32_t count = readCount(2, status);
  std::u16string value;
  if (status < 0 || _ended) return value;
  value.resize(count);
  for (char16_t& each : value) each = static_cast<char16_t>(readBigEndian(2, status));
  return value;
}

// ---- the streams in use, instantiated once in the library

using tByteArray = tGrowableArrayWriter<unsigned char>;
using tByteArrayDataWriter = tVirtualDataWriter<tDataWriter<tGrowableArrayWriter<unsigned char>>>;
using tFixedByteDataWriter = tVirtualDataWriter<tDataWriter<tArrayWriter<unsigned char>>>;
using tByteArrayDataReader = tVirtualDataReader<tDataReader<tArrayReader<unsigned char>>>;

/// Readies a growable byte array for a write of about `capacity` bytes; -50352 when it cannot.
inline void createGrowableByteArray(tByteArray& array, std::size_t capacity, tLongStatus& status) {
  array.reserve(capacity, status);
}

extern template class tGrowableArrayWriter<unsigned char>;
extern template class tDataWriter<tGrowableArrayWriter<unsigned char>>;
extern template class tDataWriter<tArrayWriter<unsigned char>>;
extern template class tDataReader<tArrayReader<unsigned char>>;
extern template class tVirtualDataWriter<tDataWriter<tGrowableArrayWriter<unsigned char>>>;
extern template class tVirtualDataWriter<tDataWriter<tArrayWriter<unsigned char>>>;
extern template class tVirtualDataReader<tDataReader<tArrayReader<unsigned char>>>;

}  // namespace nQWZYSL100
