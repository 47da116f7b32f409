#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "qwzysl/byteStreams.h"
#include "support/allocations.h"

namespace {

using namespace nQWZYSL100;
using Bytes = std::vector<unsigned char>;

/// Writes with `write` into a growable array and returns the bytes.
template <class Write>
Bytes written(Write write) {
  std::int32_t status = 0;
  tByteArray array;
  array.reserve(4096, status);
  tByteArrayDataWriter writer(array);
  write(static_cast<nQWOBK100::iDataWriter&>(writer), status);
  EXPECT_EQ(status, 0);
  return Bytes(array.bytes().begin(), array.bytes().end());
}

/// A reader over `bytes`, which must outlive it.
struct tReading {
  explicit tReading(const Bytes& bytes)
      : view(bytes.data(), static_cast<std::uint32_t>(bytes.size())), reader(view) {}
  tArrayReader<unsigned char> view;
  tByteArrayDataReader reader;
  std::int32_t status = 0;
};

TEST(ByteStreams, WriteEveryValueBigEndian) {
  using W = nQWOBK100::iDataWriter;
  const struct {
    const char* what;
    void (*write)(W&, std::int32_t&);
    Bytes expected;
  } cases[] = {
      {"u8", [](W& w, std::int32_t& s) { w.writeU8(0xAB, s); }, {0xAB}},
      {"i8", [](W& w, std::int32_t& s) { w.writeI8(-2, s); }, {0xFE}},
      {"u16", [](W& w, std::int32_t& s) { w.writeU16(0xFFFF, s); }, {0xFF, 0xFF}},
      {"i16", [](W& w, std::int32_t& s) { w.writeI16(-2, s); }, {0xFF, 0xFE}},
      {"u32", [](W& w, std::int32_t& s) { w.writeU32(258, s); }, {0x00, 0x00, 0x01, 0x02}},
      {"i32", [](W& w, std::int32_t& s) { w.writeI32(-88800, s); }, {0xFF, 0xFE, 0xA5, 0x20}},
      {"u64", [](W& w, std::int32_t& s) { w.writeU64(0x0102030405060708, s); }, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"i64", [](W& w, std::int32_t& s) { w.writeI64(-1, s); }, Bytes(8, 0xFF)},
      {"f32", [](W& w, std::int32_t& s) { w.writeF32(1.0f, s); }, {0x3F, 0x80, 0x00, 0x00}},
      {"f64", [](W& w, std::int32_t& s) { w.writeF64(1.0, s); }, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
      {"string", [](W& w, std::int32_t& s) { w.writeString("ab", s); }, {0, 0, 0, 2, 'a', 'b'}},
      {"wide", [](W& w, std::int32_t& s) { w.writeWString(u"AB", s); }, {0, 0, 0, 2, 0, 0x41, 0, 0x42}},
      {"empty wide", [](W& w, std::int32_t& s) { w.writeWString(u"", s); }, {0, 0, 0, 0}},
  };
  for (const auto& each : cases) EXPECT_EQ(written(each.write), each.expected) << each.what;
}

TEST(ByteStreams, ReadBackWhatWasWritten) {
  Bytes bytes = written([](nQWOBK100::iDataWriter& w, std::int32_t& s) {
    w.writeI8(-5, s);
    w.writeU16(40000, s);
    w.writeI32(-200077, s);
    w.writeU64(0xFEDCBA9876543210, s);
    w.writeF32(-0.5f, s);
    w.writeF64(3.25, s);
    w.writeString("name", s);
    w.writeWString(u"Gr\u00FC\u00DFe", s);
  });
  tReading r(bytes);
  EXPECT_EQ(r.reader.readI8(r.status), -5);
  EXPECT_EQ(r.reader.readU16(r.status), 40000);
  EXPECT_EQ(r.reader.readI32(r.status), -200077);
  EXPECT_EQ(r.reader.readU64(r.status), 0xFEDCBA9876543210u);
  EXPECT_EQ(r.reader.readF32(r.status), -0.5f);
  EXPECT_EQ(r.reader.readF64(r.status), 3.25);
  EXPECT_EQ(r.reader.readString(r.status), "name");
  EXPECT_EQ(r.reader.readWString(r.status), u"Gr\u00FC\u00DFe");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.reader.remaining(), 0u);
  EXPECT_FALSE(r.reader.hasEnded());
}

TEST(ByteStreams, ReadingPastTheEndGives88800AndNothingMore) {
  Bytes bytes = {0x00, 0x01, 0x02};
  tReading r(bytes);
  EXPECT_EQ(r.reader.readU16(r.status), 1);
  EXPECT_EQ(r.reader.readU32(r.status), 0u);
  EXPECT_EQ(r.status, 88800);
  EXPECT_TRUE(r.reader.hasEnded());
  // The byte that was left is not read after the end either.
  EXPECT_EQ(r.reader.readU8(r.status), 0);
  EXPECT_EQ(r.status, 88800);
  // Putting the reader back lets it read again.
  r.reader.rewind(2);
  EXPECT_EQ(r.reader.readU8(r.status), 2);
  EXPECT_FALSE(r.reader.hasEnded());
}

TEST(ByteStreams, KeepHeldStatuses) {
  Bytes bytes = {0x00, 0x07};
  const struct {
    std::int32_t held;
    std::uint16_t value;
    std::int32_t afterOverrun;
  } cases[] = {{0, 7, 88800}, {200, 7, 200}, {-1, 0, -1}};
  for (const auto& [held, value, afterOverrun] : cases) {
    tReading r(bytes);
    r.status = held;
    EXPECT_EQ(r.reader.readU16(r.status), value) << held;
    r.reader.readU16(r.status);
    EXPECT_EQ(r.status, afterOverrun) << held;
  }
}

TEST(ByteStreams, CountsLargerThanTheDataEndAtOnceWithoutAllocating) {
  Bytes bytes = {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'};
  for (int kind = 0; kind < 3; ++kind) {
    tReading r(bytes);
    nTest::tAllocationWatch watch;
    switch (kind) {
      case 0:
        EXPECT_EQ(r.reader.readString(r.status), "");
        break;
      case 1:
        EXPECT_EQ(r.reader.readWString(r.status), u"");
        break;
      case 2:
        EXPECT_EQ(r.reader.readCount(8, r.status), 0u);
        break;
    }
    EXPECT_LT(watch.largest, 1024u) << kind;
    EXPECT_EQ(r.status, 88800) << kind;
    EXPECT_TRUE(r.reader.hasEnded()) << kind;
  }
}

TEST(ByteStreams, CountsThatFitAreGiven) {
  Bytes bytes = {0, 0, 0, 2, 1, 2, 3, 4, 5, 6, 7, 8};
  tReading r(bytes);
  EXPECT_EQ(r.reader.readCount(4, r.status), 2u);
  EXPECT_EQ(r.status, 0);
}

TEST(ByteStreams, GrowBeyondTheReservedRoomWithoutLoss) {
  Bytes bytes = written([](nQWOBK100::iDataWriter& w, std::int32_t& s) {
    for (std::uint32_t i = 0; i < 3000; ++i) w.writeU32(i, s);
  });
  ASSERT_EQ(bytes.size(), 12000u);
  tReading r(bytes);
  for (std::uint32_t i = 0; i < 3000; ++i) ASSERT_EQ(r.reader.readU32(r.status), i);
  EXPECT_EQ(r.status, 0);
}

TEST(ByteStreams, FixedArrayDropsWhatDoesNotFit) {
  unsigned char block[6] = {};
  tArrayWriter<unsigned char> array(block, sizeof block);
  tFixedByteDataWriter writer(array);
  std::int32_t status = 0;
  writer.writeU32(0x01020304, status);
  writer.writeU32(0x05060708, status);
  EXPECT_EQ(status, 88800);
  EXPECT_EQ(array.size(), 6u);
  EXPECT_EQ(std::memcmp(block, "\x01\x02\x03\x04\x05\x06", 6), 0);
}

TEST(ByteStreams, WriteNothingOnAHeldError) {
  std::int32_t status = -1;
  tByteArray array;
  tByteArrayDataWriter writer(array);
  writer.writeU32(1, status);
  writer.writeWString(u"x", status);
  EXPECT_EQ(array.size(), 0u);
  EXPECT_EQ(status, -1);
}

}  // namespace
