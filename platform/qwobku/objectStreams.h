#pragma once

/// Object streams over data streams. They pass every value straight to the data stream underneath and add
/// no bytes of their own; an object is written as its class reference (the registered class name as a
/// narrow string, empty for none) followed by what its `writeExternal` writes.

#include <cstdint>
#include <string>

#include "qwobku/streams.h"

namespace nQWOBK100 {

/// Who reads what an object writer writes: this process (its files and kernel-side streams too), or a peer.
enum class tWrittenFor { kThisProcess, kPeer };

class tObjectWriter : public iObjectWriter {
 public:
  /// The data writer must outlive the object writer. What is written for a peer, or to a data writer that
  /// writes for one, holds nothing that means something only in this process.
  tObjectWriter(iDataWriter& data, tLongStatus& status, tWrittenFor reader = tWrittenFor::kThisProcess);

  void writeString(const std::string& value, tLongStatus& status) override;
  void writeWString(const std::u16string& value, tLongStatus& status) override;
  void writeI8(std::int8_t value, tLongStatus& status) override;
  void writeU8(std::uint8_t value, tLongStatus& status) override;
  void writeI16(std::int16_t value, tLongStatus& status) override;
  void writeU16(std::uint16_t value, tLongStatus& status) override;
  void writeI32(std::int32_t value, tLongStatus& status) override;
  void writeU32(std::uint32_t value, tLongStatus& status) override;
  void writeI64(std::int64_t value, tLongStatus& status) override;
  void writeU64(std::uint64_t value, tLongStatus& status) override;
  void writeF32(float value, tLongStatus& status) override;
  void writeF64(double value, tLongStatus& status) override;
  /// The class name, then the object's `writeExternal`; a null object is an empty name. An object whose
  /// class is not registered by name cannot be read again: -88302 and nothing written.
  void writeObject(const iExternalizable* object, tLongStatus& status) override;
  bool isForPeer() const override;

 private:
  iDataWriter* _data;
  bool _forPeer;
};

/// Reads what a `tObjectWriter` wrote. Re-creating an object fails, leaving no object behind, on an unknown
/// class (-88302), a class that is not of the wanted interface (-89000), data that end inside the object
/// (88800) and objects nested more than `kMaximumNesting` deep (-88310).
class tObjectReader : public iObjectReader {
 public:
  static constexpr unsigned kMaximumNesting = 64;

  /// The data reader must outlive the object reader.
  tObjectReader(iDataReader& data, tLongStatus& status);

  std::string readString(tLongStatus& status) override;
  std::u16string readWString(tLongStatus& status) override;
  std::int8_t readI8(tLongStatus& status) override;
  std::uint8_t readU8(tLongStatus& status) override;
  std::int16_t readI16(tLongStatus& status) override;
  std::uint16_t readU16(tLongStatus& status) override;
  std::int32_t readI32(tLongStatus& status) override;
  std::uint32_t readU32(tLongStatus& status) override;
  std::int64_t readI64(tLongStatus& status) override;
  std::uint64_t readU64(tLongStatus& status) override;
  float readF32(tLongStatus& status) override;
  double readF64(tLongStatus& status) override;
  std::uint64_t remaining() const override;
  bool hasEnded() const override;
  std::uint32_t readCount(std::uint32_t elementBytes, tLongStatus& status) override;

  /// The next object, owned by the caller (delete it through its class), or null: also for a null object.
  iExternalizable* readObject(tLongStatus& status) override;
  /// The same, for an object that must also be a `T`.
  template <class T>
  T* readObjectOf(tLongStatus& status) {
    return classCast<T>(_readObject(&T::___classID, status));
  }

 private:
  tObject* _readObject(tClassID wanted, tLongStatus& status);

  iDataReader* _data;
  unsigned _depth = 0;
};

/// The object streams that statuses travel in. Every object stream of the broker checks classes, nesting
/// and lengths, so these are the same classes.
using tSafeObjectWriter = tObjectWriter;
using tSafeObjectReader = tObjectReader;

/// Deletes a brokered object through its own class; nothing for null.
void deleteThroughClass(tObject* object, tLongStatus& status);

}  // namespace nQWOBK100
