#pragma once

// Object streams over byte arrays, for the targets that read what a peer or a file sends.

#include <cstdint>
#include <span>
#include <vector>

#include "harness.h"
#include "qwobku/objectStreams.h"
#include "qwzysl/byteStreams.h"

namespace nFuzz {

/// An object reader over a copy of the bytes.
class tObjectInput {
 public:
  explicit tObjectInput(std::span<const std::uint8_t> bytes)
      : _bytes(bytes.begin(), bytes.end()),
        _view(_bytes.data(), static_cast<std::uint32_t>(_bytes.size())),
        _data(_view),
        objects(_data, _status) {}

 private:
  std::vector<std::uint8_t> _bytes;
  nQWZYSL100::tArrayReader<unsigned char> _view;
  nQWZYSL100::tByteArrayDataReader _data;
  nQWOBK100::tLongStatus _status = 0;

 public:
  nQWOBK100::tObjectReader objects;
};

/// An object writer into a byte array of its own.
class tObjectOutput {
 public:
  tObjectOutput() : _data(_array), objects(_data, _status) {}
  std::vector<std::uint8_t> bytes() const { return {_array.data(), _array.data() + _array.size()}; }

 private:
  nQWZYSL100::tByteArray _array;
  nQWZYSL100::tByteArrayDataWriter _data;
  nQWOBK100::tLongStatus _status = 0;

 public:
  nQWOBK100::tObjectWriter objects;
};

/// What the object's writeExternal writes.
template <class T>
std::vector<std::uint8_t> externalBytes(const T& object) {
  tObjectOutput output;
  nQWOBK100::tLongStatus status = 0;
  object.writeExternal(output.objects, status);
  QW_FUZZ_EXPECT(status >= 0);
  return output.bytes();
}

}  // namespace nFuzz
