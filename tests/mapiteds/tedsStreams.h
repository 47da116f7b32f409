#pragma once

// Data sheets built bit by bit for the tests of this folder.

#include <cstdint>
#include <vector>

namespace nTest {

using tStream = std::vector<std::uint8_t>;

/// Sets the field of `width` bits at `position`, least significant bit first, growing the stream.
inline void put(tStream& stream, std::uint32_t position, std::uint32_t width, std::uint32_t value) {
  for (std::uint32_t i = 0; i < width; ++i) {
    const std::uint32_t at = position + i;
    if (stream.size() <= at / 8) stream.resize(at / 8 + 1);
    if (value >> i & 1) stream[at / 8] |= static_cast<std::uint8_t>(1u << at % 8);
  }
}

/// A basic TEDS in the standard layout, then selector 0 and the template ID, in a stream of `bytes` bytes.
inline tStream withFirstTemplate(std::uint8_t id, std::size_t bytes) {
  tStream stream(bytes, 0);
  put(stream, 66, 8, id);
  return stream;
}

/// A temperature sensor's data sheet: maker 77, model 1234, version C2, serial 0x00ABCD, one template 36
/// and the selector that ends the chain.
inline tStream temperatureSensor() {
  tStream stream = withFirstTemplate(36, 24);
  put(stream, 0, 14, 77);
  put(stream, 14, 15, 1234);
  put(stream, 29, 5, 3);
  put(stream, 34, 6, 2);
  put(stream, 40, 24, 0xABCD);
  put(stream, 187, 2, 1);
  return stream;
}

}  // namespace nTest
