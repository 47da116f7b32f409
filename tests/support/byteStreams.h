#pragma once

// Writing into and reading from the library's own byte streams in one line each, and object streams
// over them for tests that write something and read it back.

#include <cstdint>
#include <vector>

#include "qwobku/objectStreams.h"
#include "qwzysl/byteStreams.h"

namespace nTest {

/// The bytes that `write(writer)` puts into a fresh byte array.
template <class Write>
std::vector<std::uint8_t> bytesOf(Write&& write) {
  nQWZYSL100::tByteArray array;
  nQWZYSL100::tByteArrayDataWriter writer(array);
  write(writer);
  return {array.data(), array.data() + array.size()};
}

/// A data reader over bytes that it keeps.
class tBytesReader {
 public:
  explicit tBytesReader(std::vector<std::uint8_t> bytes)
      : _bytes(std::move(bytes)),
        _view(_bytes.data(), static_cast<std::uint32_t>(_bytes.size())),
        reader(_view) {}

 private:
  std::vector<std::uint8_t> _bytes;
  nQWZYSL100::tArrayReader<unsigned char> _view;

 public:
  nQWZYSL100::tByteArrayDataReader reader;
};

/// An object writer into a byte array of its own.
class tBytesOut {
 public:
  tBytesOut() : _data(_array), _objects(_data, _status) {}
  nQWOBK100::iObjectWriter& stream() { return _objects; }
  std::vector<std::uint8_t> bytes() const { return {_array.bytes().begin(), _array.bytes().end()}; }
  void append(const std::vector<std::uint8_t>& bytes, nQWOBK100::tLongStatus& status) {
    for (std::uint8_t each : bytes) _objects.writeU8(each, status);
  }

 private:
  nQWOBK100::tLongStatus _status = 0;
  nQWZYSL100::tByteArray _array;
  nQWZYSL100::tByteArrayDataWriter _data;
  nQWOBK100::tObjectWriter _objects;
};

/// An object reader over bytes that it keeps.
class tBytesIn {
 public:
  explicit tBytesIn(std::vector<std::uint8_t> bytes)
      : _bytes(std::move(bytes)),
        _view(_bytes.data(), static_cast<std::uint32_t>(_bytes.size())),
        _data(_view),
        _objects(_data, _status) {}
  tBytesIn(const tBytesIn&) = delete;
  nQWOBK100::iObjectReader& stream() { return _objects; }

 private:
  nQWOBK100::tLongStatus _status = 0;
  std::vector<std::uint8_t> _bytes;
  nQWZYSL100::tArrayReader<unsigned char> _view;
  nQWZYSL100::tByteArrayDataReader _data;
  nQWOBK100::tObjectReader _objects;
};

}  // namespace nTest
