#pragma once

/// Data and object streams. Every operation does nothing (and reads 0 or an empty string) when the
/// status already holds an error; a failure makes the status negative by the merge rule.

#include <cstdint>
#include <string>

#include "qwkvra/status/general.h"
#include "qwobku/interfaces.h"

namespace nQWOBK100 {

class iDataWriter {
 public:
  virtual ~iDataWriter() = default;
  virtual void writeString(const std::string& value, tLongStatus& status) = 0;
  virtual void writeWString(const std::u16string& value, tLongStatus& status) = 0;
  virtual void writeI8(std::int8_t value, tLongStatus& status) = 0;
  virtual void writeU8(std::uint8_t value, tLongStatus& status) = 0;
  virtual void writeI16(std::int16_t value, tLongStatus& status) = 0;
  virtual void writeU16(std::uint16_t value, tLongStatus& status) = 0;
  virtual void writeI32(std::int32_t value, tLongStatus& status) = 0;
  virtual void writeU32(std::uint32_t value, tLongStatus& status) = 0;
  virtual void writeI64(std::int64_t value, tLongStatus& status) = 0;
  virtual void writeU64(std::uint64_t value, tLongStatus& status) = 0;
  virtual void writeF32(float value, tLongStatus& status) = 0;
  virtual void writeF64(double value, tLongStatus& status) = 0;
  /// True when what is written leaves this process for a peer, which is then given nothing that means
  /// something only here (the code addresses of a status).
  virtual bool isForPeer() const { return false; }
};

class iDataReader {
 public:
  virtual ~iDataReader() = default;
  virtual std::string readString(tLongStatus& status) = 0;
  virtual std::u16string readWString(tLongStatus& status) = 0;
  virtual std::int8_t readI8(tLongStatus& status) = 0;
  virtual std::uint8_t readU8(tLongStatus& status) = 0;
  virtual std::int16_t readI16(tLongStatus& status) = 0;
  virtual std::uint16_t readU16(tLongStatus& status) = 0;
  virtual std::int32_t readI32(tLongStatus& status) = 0;
  virtual std::uint32_t readU32(tLongStatus& status) = 0;
  virtual std::int64_t readI64(tLongStatus& status) = 0;
  virtual std::uint64_t readU64(tLongStatus& status) = 0;
  virtual float readF32(tLongStatus& status) = 0;
  virtual double readF64(tLongStatus& status) = 0;
  /// The bytes that are still there to read, so that counts from the data can be checked against them.
  virtual std::uint64_t remaining() const = 0;
  /// True once a read ran past the end of the data (88800), or a count claimed more than is there. A
  /// reader that cannot tell says false.
  virtual bool hasEnded() const { return false; }
  /// Reads an unsigned 32-bit count of elements that take at least `elementBytes` bytes each. A count that
  /// the remaining bytes cannot hold ends the data with 88800 and gives 0: size nothing by a raw count.
  virtual std::uint32_t readCount(std::uint32_t elementBytes, tLongStatus& status) {
    std::uint32_t count = readU32(status);
    if (status < 0) return 0;
    if (std::uint64_t(count) * (elementBytes ? elementBytes : 1) <= remaining()) return count;
    if (status == 0) status = kWarningEndOfData;
    return 0;
  }
};

/// A data writer that can also write a whole object: its class, then its `writeExternal`.
class iObjectWriter : public iDataWriter {
 public:
  virtual void writeObject(const iExternalizable* object, tLongStatus& status) = 0;
};

/// A data reader that can also re-create an object by its class and read it with `readExternal`.
class iObjectReader : public iDataReader {
 public:
  /// The new object, owned by the caller, or null.
  virtual iExternalizable* readObject(tLongStatus& status) = 0;
};

}  // namespace nQWOBK100
