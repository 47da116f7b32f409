#pragma once

// Big-endian object streams over a byte vector, standing in for the library's byte streams in tests of
// the status library. Objects are written as their class name followed by their external form.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwobku/streams.h"
#include "qwosku/types.h"

namespace nTest {

class tMemoryWriter : public nQWOBK100::iObjectWriter {
 public:
  std::vector<std::uint8_t> bytes;

  void writeString(const std::string& value, nQWOBK100::tLongStatus& status) override {
    writeU32(static_cast<std::uint32_t>(value.size()), status);
    for (char each : value) writeU8(static_cast<std::uint8_t>(each), status);
  }
  void writeWideString(const std::u16string& value, nQWOBK100::tLongStatus& status) override {
    writeU32(static_cast<std::uint32_t>(value.size()), status);
    for (char16_t each : value) writeU16(each, status);
  }
  void writeI8(std::int8_t v, nQWOBK100::tLongStatus& s) override { put(static_cast<std::uint8_t>(v), 1, s); }
  void writeU8(std::uint8_t v, nQWOBK100::tLongStatus& s) override { put(v, 1, s); }
  void writeI16(std::int16_t v, nQWOBK100::tLongStatus& s) override {
    put(static_cast<std::uint16_t>(v), 2, s);
  }
  void writeU16(std::uint16_t v, nQWOBK100::tLongStatus& s) override { put(v, 2, s); }
  void writeI32(std::int32_t v, nQWOBK100::tLongStatus& s) override {
    put(static_cast<std::uint32_t>(v), 4, s);
  }
  void writeU32(std::uint32_t v, nQWOBK100::tLongStatus& s) override { put(v, 4, s); }
  void writeI64(std::int64_t v, nQWOBK100::tLongStatus& s) override {
    put(static_cast<std::uint64_t>(v), 8, s);
  }
  void writeU64(std::uint64_t v, nQWOBK100::tLongStatus& s) override { put(v, 8, s); }
  void writeF32(float v, nQWOBK100::tLongStatus& s) override { put(std::bit_cast<std::uint32_t>(v), 4, s); }
  void writeF64(double v, nQWOBK100::tLongStatus& s) override { put(std::bit_cast<std::uint64_t>(v), 8, s); }
  void writeObject(const nQWOBK100::iExternalizable* object, nQWOBK100::tLongStatus& status) override {
    if (status < 0) return;
    writeString(object->getClass(status).getName(status), status);
    object->writeExternal(*this, status);
  }

 private:
  void put(std::uint64_t value, int size, nQWOBK100::tLongStatus& status) {
    if (status < 0) return;
    for (int each = size - 1; each >= 0; --each)
      bytes.push_back(static_cast<std::uint8_t>(value >> (8 * each)));
  }
};

class tMemoryReader : public nQWOBK100::iObjectReader {
 public:
  explicit tMemoryReader(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}

  std::string readString(nQWOBK100::tLongStatus& status) override {
    const std::uint32_t size = readU32(status);
    std::string value;
    for (std::uint32_t each = 0; each < size && status >= 0 && remaining(); ++each)
      value += static_cast<char>(readU8(status));
    if (value.size() < size) nQWOSK100::mergeCode(status, kWarningEndOfData);
    return value;
  }
  std::u16string readWideString(nQWOBK100::tLongStatus& status) override {
    const std::uint32_t size = readU32(status);
    std::u16string value;
    for (std::uint32_t each = 0; each < size && status >= 0 && remaining() >= 2; ++each)
      value += readU16(status);
    if (value.size() < size) nQWOSK100::mergeCode(status, kWarningEndOfData);
    return value;
  }
  std::int8_t readI8(nQWOBK100::tLongStatus& s) override { return static_cast<std::int8_t>(get(1, s)); }
  std::uint8_t readU8(nQWOBK100::tLongStatus& s) override { return static_cast<std::uint8_t>(get(1, s)); }
  std::int16_t readI16(nQWOBK100::tLongStatus& s) override { return static_cast<std::int16_t>(get(2, s)); }
  std::uint16_t readU16(nQWOBK100::tLongStatus& s) override { return static_cast<std::uint16_t>(get(2, s)); }
  std::int32_t readI32(nQWOBK100::tLongStatus& s) override { return static_cast<std::int32_t>(get(4, s)); }
  std::uint32_t readU32(nQWOBK100::tLongStatus& s) override { return static_cast<std::uint32_t>(get(4, s)); }
  std::int64_t readI64(nQWOBK100::tLongStatus& s) override { return static_cast<std::int64_t>(get(8, s)); }
  std::uint64_t readU64(nQWOBK100::tLongStatus& s) override { return get(8, s); }
  float readF32(nQWOBK100::tLongStatus& s) override {
    return std::bit_cast<float>(static_cast<std::uint32_t>(get(4, s)));
  }
  double readF64(nQWOBK100::tLongStatus& s) override { return std::bit_cast<double>(get(8, s)); }
  std::uint64_t remaining() const override { return _bytes.size() - _position; }
  bool hasEnded() const override { return _ended; }
  std::uint32_t readCount(std::uint32_t elementBytes, nQWOBK100::tLongStatus& status) override {
    const auto count = static_cast<std::uint32_t>(get(4, status));
    if (status < 0 || std::uint64_t{count} * elementBytes <= remaining()) return count;
    get(remaining() + 1, status);
    return 0;
  }
  nQWOBK100::iExternalizable* readObject(nQWOBK100::tLongStatus& status) override {
    nQWOBK100::tLongStatus reading = 0;
    const std::string name = readString(reading);
    nQWOSK100::mergeCode(status, reading);
    if (reading != 0 || status < 0) return nullptr;
    nQWOBK100::tClass type = nQWOBK100::tClass::forName(name, status);
    nQWOBK100::tObject* object = type.newInstance(status);
    auto* externalizable = nQWOBK100::classCast<nQWOBK100::iExternalizable>(object);
    if (!externalizable) {
      if (object) type.deleteInstance(object, status);
      nQWOSK100::mergeCode(status, kErrorWrongClass);
      return nullptr;
    }
    externalizable->readExternal(*this, status);
    return externalizable;
  }

 private:
  std::uint64_t get(std::uint64_t size, nQWOBK100::tLongStatus& status) {
    if (status < 0) return 0;
    if (remaining() < size) {
      _position = _bytes.size();
      _ended = true;
      nQWOSK100::mergeCode(status, kWarningEndOfData);
      return 0;
    }
    std::uint64_t value = 0;
    for (std::uint64_t each = 0; each < size; ++each) value = value << 8 | _bytes[_position++];
    return value;
  }

  std::vector<std::uint8_t> _bytes;
  std::size_t _position = 0;
  bool _ended = false;
};

}  // namespace nTest
