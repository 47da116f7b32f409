#pragma once

// Writing into and reading from the library's own byte streams in one line each.

#include <cstdint>
#include <vector>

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

}  // namespace nTest
