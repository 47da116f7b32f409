#pragma once

/// How each type of the value family compares, and how it is written to and read from a data stream.
/// Used by the value classes alone; a vector's rules are built from those of its element.

#include <algorithm>
#include <vector>

#include "qwavl/guidForm.h"
#include "qwavl/readList.h"
#include "qwavl/tValue.h"

namespace nQWAVL100 {

using nQWOBK100::iDataReader;
using nQWOBK100::iDataWriter;
using nQWOBK100::tLongStatus;

template <class T>
struct tValueTraits;

/// Numbers: plain and IEEE comparison (a NaN equals nothing and is never less), one stream operation.
template <class T, auto write_, auto read_>
struct tNumberTraits {
  static bool equal(T a, T b) { return a == b; }
  static bool less(T a, T b) { return a < b; }
  static void write(iDataWriter& writer, T value, tLongStatus& status) { (writer.*write_)(value, status); }
  static void read(iDataReader& reader, T& value, tLongStatus& status) { value = (reader.*read_)(status); }
};

// clang-format off
template <> struct tValueTraits<std::int8_t> : tNumberTraits<std::int8_t, &iDataWriter::writeI8, &iDataReader::readI8> {};
template <> struct tValueTraits<std::uint8_t> : tNumberTraits<std::uint8_t, &iDataWriter::writeU8, &iDataReader::readU8> {};
template <> struct tValueTraits<std::int16_t> : tNumberTraits<std::int16_t, &iDataWriter::writeI16, &iDataReader::readI16> {};
template <> struct tValueTraits<std::uint16_t> : tNumberTraits<std::uint16_t, &iDataWriter::writeU16, &iDataReader::readU16> {};
template <> struct tValueTraits<std::int32_t> : tNumberTraits<std::int32_t, &iDataWriter::writeI32, &iDataReader::readI32> {};
template <> struct tValueTraits<std::uint32_t> : tNumberTraits<std::uint32_t, &iDataWriter::writeU32, &iDataReader::readU32> {};
template <> struct tValueTraits<std::int64_t> : tNumberTraits<std::int64_t, &iDataWriter::writeI64, &iDataReader::readI64> {};
template <> struct tValueTraits<std::uint64_t> : tNumberTraits<std::uint64_t, &iDataWriter::writeU64, &iDataReader::readU64> {};
template <> struct tValueTraits<float> : tNumberTraits<float, &iDataWriter::writeF32, &iDataReader::readF32> {};
template <> struct tValueTraits<double> : tNumberTraits<double, &iDataWriter::writeF64, &iDataReader::readF64> {};
// clang-format on

/// Absolute time: the high word signed, then the low word unsigned; four 32-bit halves, high word first.
template <>
struct tValueTraits<tSSTimeAbsolute> {
  static bool equal(const tSSTimeAbsolute& a, const tSSTimeAbsolute& b) { return a == b; }
  static bool less(const tSSTimeAbsolute& a, const tSSTimeAbsolute& b) { return a < b; }
  static void write(iDataWriter& writer, const tSSTimeAbsolute& value, tLongStatus& status) {
    const auto high = static_cast<std::uint64_t>(value.seconds);
    writer.writeU32(static_cast<std::uint32_t>(high >> 32), status);
    writer.writeU32(static_cast<std::uint32_t>(high), status);
    writer.writeU32(static_cast<std::uint32_t>(value.fraction >> 32), status);
    writer.writeU32(static_cast<std::uint32_t>(value.fraction), status);
  }
  static void read(iDataReader& reader, tSSTimeAbsolute& value, tLongStatus& status) {
    std::uint64_t halves[4];
    for (std::uint64_t& half : halves) half = reader.readU32(status);
    value.seconds = static_cast<std::int64_t>(halves[0] << 32 | halves[1]);
    value.fraction = halves[2] << 32 | halves[3];
  }
};

/// GUIDs: Data1, Data2, Data3 as numbers, then the eight bytes in order.
template <>
struct tValueTraits<tSSGUID> {
  static bool equal(const tSSGUID& a, const tSSGUID& b) { return a == b; }
  static bool less(const tSSGUID& a, const tSSGUID& b) { return a < b; }
  static void write(iDataWriter& writer, const tSSGUID& value, tLongStatus& status) {
    writeGUID(writer, value, status);
  }
  static void read(iDataReader& reader, tSSGUID& value, tLongStatus& status) {
    readGUID(reader, value, status);
  }
};

/// Names: compared without regard to case.
template <>
struct tValueTraits<tCaseInsensitiveWString> {
  static bool equal(const tCaseInsensitiveWString& a, const tCaseInsensitiveWString& b) {
    return a.compare(b) == 0;
  }
  static bool less(const tCaseInsensitiveWString& a, const tCaseInsensitiveWString& b) {
    return a.compare(b) < 0;
  }
  static void write(iDataWriter& writer, const tCaseInsensitiveWString& value, tLongStatus& status) {
    writer.writeWString(value.str(), status);
  }
  static void read(iDataReader& reader, tCaseInsensitiveWString& value, tLongStatus& status) {
    value = tCaseInsensitiveWString(reader.readWString(status));
  }
};

/// Vectors: equal when of one length with equal elements; ordered lexicographically, where a pair of
/// which neither is less (a NaN on either side) passes on to the next; written as a count and the elements.
template <class E>
struct tValueTraits<std::vector<E>> {
  using tElement = tValueTraits<E>;
  static bool equal(const std::vector<E>& a, const std::vector<E>& b) {
    return std::ranges::equal(a, b, [](const E& x, const E& y) { return tElement::equal(x, y); });
  }
  static bool less(const std::vector<E>& a, const std::vector<E>& b) {
    return std::ranges::lexicographical_compare(a, b,
                                                [](const E& x, const E& y) { return tElement::less(x, y); });
  }
  static void write(iDataWriter& writer, const std::vector<E>& value, tLongStatus& status) {
    writer.writeU32(static_cast<std::uint32_t>(value.size()), status);
    for (const E& element : value) tElement::write(writer, element, status);
  }
  static void read(iDataReader& reader, std::vector<E>& value, tLongStatus& status) {
    readList(reader, value, &tElement::read, status);
  }
};

}  // namespace nQWAVL100
