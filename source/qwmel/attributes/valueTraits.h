#pragma once

/// What differs between the value types of attributes: the type tag of their record, the bytes their value
/// takes in it, and how the value is written and read. Numbers are written most significant byte first by
/// the data writer behind the object writer, a string as a count of UTF-16 units and the units.
///
/// Reading stops at the first read that leaves a code in the status: the readers here are given a status
/// of their own, so a value cut short by the end of the data (88800) is seen as such.

#include <cstdint>
#include <limits>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwobku/streams.h"
#include "qwosku/types.h"

namespace nQWMEL200 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWOBK100::tLongStatus;

/// Record type tags.
enum tAttributeRecordTag : std::uint16_t {
  kTagI32 = 0,
  kTagU32 = 1,
  kTagI64 = 2,
  kTagU64 = 3,
  kTagF64 = 4,
  kTagString = 5,
  kTagI32Vector = 6,
  kTagU32Vector = 7,
  kTagI64Vector = 8,
  kTagU64Vector = 9,
  kTagF64Vector = 10,
  kTagStringVector = 11,
  kTagChannelName = 12,
  kTagScaleName = 13,
  kTagChannelNameVector = 14,
  kTagScaleNameVector = 15,
  kTagTime = 17,
  /// Ends a block of records.
  kTagEndOfBlock = 0xFFFF,
};

/// The bytes of the attribute ID that the length of a record counts.
inline constexpr std::uint32_t kRecordIDBytes = 4;

/// One element: its tags, the least and the actual number of bytes it takes, and its codec.
template <class T>
struct tElementCodec;

template <class T, tAttributeRecordTag Tag, tAttributeRecordTag VectorTag, auto Write, auto Read>
struct tNumberCodec {
  static constexpr tAttributeRecordTag kTag = Tag;
  static constexpr tAttributeRecordTag kVectorTag = VectorTag;
  static constexpr std::uint32_t kLeastBytes = sizeof(T);
  static std::uint32_t bytes(const T&) { return sizeof(T); }
  static void write(nQWOBK100::iDataWriter& writer, const T& value, tLongStatus& status) {
    (writer.*Write)(value, status);
  }
  static void read(nQWOBK100::iDataReader& reader, T& value, tLongStatus& status) {
    value = (reader.*Read)(status);
  }
};

using nQWOBK100::iDataReader;
using nQWOBK100::iDataWriter;

template <>
struct tElementCodec<std::int32_t>
    : tNumberCodec<std::int32_t, kTagI32, kTagI32Vector, &iDataWriter::writeI32, &iDataReader::readI32> {};
template <>
struct tElementCodec<std::uint32_t>
    : tNumberCodec<std::uint32_t, kTagU32, kTagU32Vector, &iDataWriter::writeU32, &iDataReader::readU32> {};
template <>
struct tElementCodec<std::int64_t>
    : tNumberCodec<std::int64_t, kTagI64, kTagI64Vector, &iDataWriter::writeI64, &iDataReader::readI64> {};
template <>
struct tElementCodec<std::uint64_t>
    : tNumberCodec<std::uint64_t, kTagU64, kTagU64Vector, &iDataWriter::writeU64, &iDataReader::readU64> {};
template <>
struct tElementCodec<double>
    : tNumberCodec<double, kTagF64, kTagF64Vector, &iDataWriter::writeF64, &iDataReader::readF64> {};

template <>
struct tElementCodec<tCaseInsensitiveWString> {
  static constexpr tAttributeRecordTag kTag = kTagString;
  static constexpr tAttributeRecordTag kVectorTag = kTagStringVector;
  static constexpr std::uint32_t kLeastBytes = 4;
  static std::uint32_t bytes(const tCaseInsensitiveWString& value) {
    return 4 + 2 * static_cast<std::uint32_t>(value.size());
  }
  static void write(iDataWriter& writer, const tCaseInsensitiveWString& value, tLongStatus& status) {
    writer.writeWString(value.str(), status);
  }
  static void read(iDataReader& reader, tCaseInsensitiveWString& value, tLongStatus& status) {
    value = reader.readWString(status);
  }
};

/// An absolute time as four unsigned 32-bit words, most significant first: the whole seconds, then the
/// binary fraction.
template <>
struct tElementCodec<tSSTimeAbsolute> {
  static constexpr tAttributeRecordTag kTag = kTagTime;
  static constexpr std::uint32_t kLeastBytes = 16;
  static std::uint32_t bytes(const tSSTimeAbsolute&) { return 16; }
  static void write(iDataWriter& writer, const tSSTimeAbsolute& value, tLongStatus& status) {
    auto seconds = static_cast<std::uint64_t>(value.seconds);
    writer.writeU32(static_cast<std::uint32_t>(seconds >> 32), status);
    writer.writeU32(static_cast<std::uint32_t>(seconds), status);
    writer.writeU32(static_cast<std::uint32_t>(value.fraction >> 32), status);
    writer.writeU32(static_cast<std::uint32_t>(value.fraction), status);
  }
  static void read(iDataReader& reader, tSSTimeAbsolute& value, tLongStatus& status) {
    std::uint64_t seconds = std::uint64_t{reader.readU32(status)} << 32;
    seconds |= reader.readU32(status);
    std::uint64_t fraction = std::uint64_t{reader.readU32(status)} << 32;
    fraction |= reader.readU32(status);
    value = {fraction, static_cast<std::int64_t>(seconds)};
  }
};

/// The value of a record of the plain serialisation: one element, or a count and the elements.
template <class T>
struct tAttributeValueTraits : tElementCodec<T> {};

template <class E>
struct tAttributeValueTraits<std::vector<E>> {
  using tElement = tElementCodec<E>;
  static constexpr tAttributeRecordTag kTag = tElement::kVectorTag;
  static constexpr std::uint32_t kLeastBytes = 4;

  static std::uint32_t bytes(const std::vector<E>& values) {
    std::uint32_t total = 4;
    for (const E& each : values) total += tElement::bytes(each);
    return total;
  }
  static void write(iDataWriter& writer, const std::vector<E>& values, tLongStatus& status) {
    writer.writeU32(static_cast<std::uint32_t>(values.size()), status);
    for (const E& each : values) {
      if (status < 0) return;
      tElement::write(writer, each, status);
    }
  }
  /// Appends the elements as they are read; a count that the data cannot hold reads none. Stops at the
  /// first read that leaves a code in `status`, which the caller gives clean.
  static void read(iDataReader& reader, std::vector<E>& values, tLongStatus& status) {
    values.clear();
    std::uint32_t count = reader.readCount(tElement::kLeastBytes, status);
    for (std::uint32_t i = 0; i < count && status == 0; ++i) {
      E element{};
      tElement::read(reader, element, status);
      if (status != 0) return;
      values.push_back(std::move(element));
    }
  }
};

}  // namespace nQWMEL200
