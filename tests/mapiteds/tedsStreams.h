#pragma once

// Data sheets built bit by bit for the tests of this folder.

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "os/paths.h"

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

/// A pressure sensor's data sheet (template 30, measurand 12, Pa) of 0 to 1000 Pa over -10 to 10 V.
inline tStream pressureSensor() {
  constexpr std::uint32_t p = 66, q = p + 78 + 2;
  tStream stream(33, 0);
  put(stream, 0, 14, 77);
  put(stream, p, 8, 30);
  put(stream, p + 8, 6, 12);
  put(stream, p + 14, 32, std::bit_cast<std::uint32_t>(0.0f));
  put(stream, p + 46, 32, std::bit_cast<std::uint32_t>(1000.0f));
  put(stream, q + 19, 1, 1);
  put(stream, q + 20, 32, std::bit_cast<std::uint32_t>(-10.0f));
  put(stream, q + 52, 32, std::bit_cast<std::uint32_t>(10.0f));
  put(stream, q + 109, 2, 1);  // the chain ends
  return stream;
}

/// Writes the stream as a virtual TEDS file of that name in the test's home, one byte per bit after the
/// header, and returns its path.
inline std::string writeVirtualTedsFile(const tStream& stream, const char* name) {
  std::string bytes;
  std::string all = "[v03]";
  all.append(stream.begin(), stream.end());
  for (unsigned char byte : all)
    for (int bit = 0; bit < 8; ++bit) bytes.push_back(byte >> bit & 1 ? '\x01' : '\0');
  const std::filesystem::path path = nOS::homeFolder() / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

}  // namespace nTest
