#pragma once

// A big-endian byte stream for the value tests.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "qwobku/streams.h"

namespace nTest {

using nQWOBK100::tLongStatus;

class tBytesWriter : public nQWOBK100::iDataWriter {
 public:
  std::vector<std::uint8_t> bytes;

  void writeString(const std::string& v, tLongStatus& s) override {
    writeU32(static_cast<std::uint32_t>(v.size()), s);
    for (char c : v) writeU8(static_cast<std::uint8_t>(c), s);
  }
  void writeWideString(const std::u16string& v, tLongStatus& s) override {
    writeU32(static_cast<std::uint32_t>(v.size()), s);
    for (char16_t c : v) writeU16(c, s);
  }
  void writeI8(std::int8_t v, tLongStatus& s) override { put(static_cast<std::uint8_t>(v), 1, s); }
  void writeU8(std::uint8_t v, tLongStatus& s) override { put(v, 1, s); }
  void writeI16(std::int16_t v, tLongStatus& s) override { put(static_cast<std::uint16_t>(v), 2, s); }
  void writeU16(std::uint16_t v, tLongStatus& s) override { put(v, 2, s); }
  void writeI32(std::int32_t v, tLongStatus& s) override { put(static_cast<std::uint32_t>(v), 4, s); }
  void writeU32(std::uint32_t v, tLongStatus& s) override { put(v, 4, s); }
  void writeI64(std::int64_t v, tLongStatus& s) override { put(static_cast<std::uint64_t>(v), 8, s); }
  void writeU64(std::uint64_t v, tLongStatus& s) override { put(v, 8, s); }
  void writeF32(float v, tLongStatus& s) override {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    put(u, 4, s);
  }
  void writeF64(double v, tLongStatus& s) override {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    put(u, 8, s);
  }

 private:
  void put(std::uint64_t v, int width, tLongStatus& s) {
    if (s < 0) return;
    for (int i = width - 1; i >= 0; --i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
};

class tBytesReader : public nQWOBK100::iDataReader {
 public:
  explicit tBytesReader(std::vector<std::uint8_t> data) : _bytes(std::move(data)) {}

  std::string readString(tLongStatus& s) override {
    std::string v(readU32(s) <= remaining() ? 0 : 0, '\0');
    return v;
  }
  std::u16string readWideString(tLongStatus& s) override {
    std::uint32_t n = readU32(s);
    std::u16string v;
    for (std::uint32_t i = 0; i < n && s >= 0 && s != 88800; ++i) v.push_back(readU16(s));
    return v;
  }
  std::int8_t readI8(tLongStatus& s) override { return static_cast<std::int8_t>(get(1, s)); }
  std::uint8_t readU8(tLongStatus& s) override { return static_cast<std::uint8_t>(get(1, s)); }
  std::int16_t readI16(tLongStatus& s) override { return static_cast<std::int16_t>(get(2, s)); }
  std::uint16_t readU16(tLongStatus& s) override { return static_cast<std::uint16_t>(get(2, s)); }
  std::int32_t readI32(tLongStatus& s) override { return static_cast<std::int32_t>(get(4, s)); }
  std::uint32_t readU32(tLongStatus& s) override { return static_cast<std::uint32_t>(get(4, s)); }
  std::int64_t readI64(tLongStatus& s) override { return static_cast<std::int64_t>(get(8, s)); }
  std::uint64_t readU64(tLongStatus& s) override { return get(8, s); }
  float readF32(tLongStatus& s) override {
    auto u = static_cast<std::uint32_t>(get(4, s));
    float v;
    std::memcpy(&v, &u, 4);
    return v;
  }
  double readF64(tLongStatus& s) override {
    std::uint64_t u = get(8, s);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
  }
  std::uint64_t remaining() const override { return _bytes.size() - _at; }

 private:
  std::uint64_t get(std::size_t width, tLongStatus& s) {
    if (s < 0) return 0;
    if (remaining() < width) {
      _at = _bytes.size();
      if (s == 0) s = 88800;
      return 0;
    }
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i) v = v << 8 | _bytes[_at++];
    return v;
  }
  std::vector<std::uint8_t> _bytes;
  std::size_t _at = 0;
};

}  // namespace nTest
