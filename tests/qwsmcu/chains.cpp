/*
 * Checks whole chains and single leaves against values worked out by hand: reading interleaved
 * streams, converting raw samples, refusing formats, marking significant bits, and creation
 * through the factory or by class name. Two synthetic streams supply unaligned samples whose
 * values can be recomputed from the sample number, so the tests need no stored reference data.
 * Each refusal is checked through its status code, and in most cases also by filler bytes or zeros
 * that must survive. Scalers are held in tScaler or deleted by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "fixture.h"
#include "qwkvra/status/scalers.h"
#include "qwkvra/usages.h"
#include "qwsmcu/input/formatChangingInputs.h"

namespace {

using namespace nQWMSRL100;
using nTest::tDoubleStream;

/// Two streams: frames of stream 0 hold an I16 sample at byte 1 and a 24-bit one at byte 4 (7 bytes);
/// frames of stream 1 hold a U32 sample at byte 3 (8 bytes). The other bytes are noise.
struct tTwoStreams {
  // The longest request in these tests ends at sample 77 + 2500 = 2577, so 2600 frames are enough.
  static constexpr std::uint32_t kFrame0 = 7, kFrame1 = 8, kSamples = 2600;

  // The two filler bytes differ, so that a read from the wrong stream or offset gives a wrong
  // value and not a chance match.
  tTwoStreams() : first(kFrame0 * kSamples, 0x5A), second(kFrame1 * kSamples, 0xA5) {
    for (std::uint32_t k = 0; k < kSamples; ++k) {
      // Starts at -30000 and wraps past 32767 at k = 1697, where 32789 becomes -32747, so both
      // signs occur.
      const auto i16 = static_cast<std::int16_t>(k * 37 - 30000);
      std::memcpy(&first[k * kFrame0 + 1], &i16, 2);
      // Runs from -8000000 to 7986449 and so stays inside the signed 24-bit range; a larger factor
      // or more samples would break the expected values.
      const std::int32_t i24 = static_cast<std::int32_t>(k * 6151) - 8000000;
      const auto bits = static_cast<std::uint32_t>(i24);
      // The 24-bit sample is stored with its most significant byte first, whereas the other
      // samples are copied in the machine's own order.
      first[k * kFrame0 + 4] = static_cast<std::uint8_t>(bits >> 16);
      first[k * kFrame0 + 5] = static_cast<std::uint8_t>(bits >> 8);
      first[k * kFrame0 + 6] = static_cast<std::uint8_t>(bits);
      // Falls from the largest 32-bit value without wrapping. The samples up to k = 2147 lie above
      // the signed range, so a signed read would give negative numbers.
      const std::uint32_t u32 = 4294967295u - k * 1000003u;
      std::memcpy(&second[k * kFrame1 + 3], &u32, 4);
    }
  }
  // Here k has 64 bits and not 32 as in the constructor, but the cast keeps just the low 16 bits,
  // so both give the same sample.
  static double i16(std::uint64_t k) { return static_cast<std::int16_t>(k * 37 - 30000); }
  static double i24(std::uint64_t k) {
    return static_cast<double>(static_cast<std::int32_t>(k * 6151) - 8000000);
  }
  static double u32(std::uint64_t k) {
    // The cast to 32 bits makes the arithmetic the same as in the constructor.
    return static_cast<double>(4294967295u - static_cast<std::uint32_t>(k) * 1000003u);
  }

  std::vector<std::uint8_t> first, second;
  // These point into the vectors above, which must therefore be declared first. A copy of the
  // struct would still point into the original's data.
  std::uint8_t* buffers[2] = {first.data(), second.data()};
  const std::uint32_t strides[2] = {kFrame0, kFrame1};
};

// Three ways to build a chain: a leaf under a separate linear stage, a leaf fused with a linear
// map, and a leaf fused with a polynomial. They must behave alike towards the caller.
struct tChains {
  tChains() {
    tStatus2 status;
    // The arguments after the type are the stream, the byte offset in the frame and the bitmap,
    // where 0 means that all bits count. The linear stage below takes the leaf over, so it is not
    // deleted here.
    iScaler* leaf = tScalerFactory::createInputFormatChangingScaler(kDataTypeI16, 0, 1, 0, status);
    i16 = tScaler(tScalerFactory::createInputLinearScaler(0.5, -3.0, leaf, status), status);
    i24 = tScaler(
        tScalerFactory::createInputFormatChangingLinearScaler(kDataTypeI24, 0, 4, 0, 2.0, 1.0, status),
        status);
    // Coefficients run from the constant term upwards: 1.0 + 0.0 x + 1e-9 x squared.
    u32 = tScaler(tScalerFactory::createInputFormatChangingPolynomialScaler(kDataTypeU32, 1, 3, 0,
                                                                            {1.0, 0.0, 1e-9}, status),
                  status);
    EXPECT_EQ(status.code, 0);
  }
  tScaler i16, i24, u32;
};

TEST(Chains, ReadInterleavedStreamsIntoAStridedArrayAndTouchNothingElse) {
  tTwoStreams streams;
  tChains chains;
  // The count spans more than two blocks of 1024 and the first sample is not 0, so an error in
  // moving the start or the target from block to block shows.
  constexpr std::uint64_t kFirst = 77, kCount = 2500;
  constexpr std::uint32_t kRow = 40;  // three doubles, then 16 bytes that must stay as they are
  std::vector<std::uint8_t> data(kRow * kCount, 0xEE);
  tStatus2 status;
  const std::array<iScaler*, 3> tops = {chains.i16.get(), chains.i24.get(), chains.u32.get()};
  // Each chain fills one column: the same stride of 40, with the start moved by 8 bytes per chain.
  // None may touch its neighbours' columns.
  for (std::size_t c = 0; c < tops.size(); ++c)
    tops[c]->scale(data.data() + 8 * c, kRow, streams.buffers, streams.strides, kFirst, kCount, kFormatF64,
                   status);
  ASSERT_EQ(status.code, 0);
  for (std::uint64_t k = 0; k < kCount; ++k) {
    double got[3];
    std::memcpy(got, &data[k * kRow], sizeof got);
    const std::uint64_t s = kFirst + k;
    // Compared exactly, so the expected value follows the chain's order of operations. For sample
    // 77 the raw value is -27151, which gives -13578.5.
    ASSERT_EQ(got[0], tTwoStreams::i16(s) * 0.5 + -3.0) << k;
    ASSERT_EQ(got[1], tTwoStreams::i24(s) * 2.0 + 1.0) << k;
    // Written in Horner form, highest coefficient first. Summing the powers separately could round
    // differently and fail the exact comparison.
    ASSERT_EQ(got[2], (tTwoStreams::u32(s) * 1e-9 + 0.0) * tTwoStreams::u32(s) + 1.0) << k;
    for (std::uint32_t b = 24; b < kRow; ++b) ASSERT_EQ(data[k * kRow + b], 0xEE) << k;
  }
}

TEST(Chains, RefuseFormatsTheyCannotDeliverAndWriteNothing) {
  tTwoStreams streams;
  tChains chains;
  std::vector<std::uint8_t> data(64, 0xEE);
  const std::vector<std::uint8_t> untouched = data;

  tStatus2 port;
  // The request goes through the linear stage, so this also shows that the leaf's refusal reaches
  // the caller.
  chains.i16->scale(data.data(), 8, streams.buffers, streams.strides, 0, 4, kFormatPortU8, port);
  EXPECT_EQ(port.code, -200525);
  std::int32_t usage = 0;
  EXPECT_EQ(nTest::enumValuesAt(port, 0, usage), std::vector<std::int32_t>{16112});
  EXPECT_EQ(usage, 432);
  // The second item lists the formats that could have been asked for, next to the refused one in
  // the first item.
  EXPECT_EQ(nTest::enumValuesAt(port, 1, usage),
            (std::vector<std::int32_t>{16111, 16116, 16115, 16118, 16117}));
  EXPECT_EQ(usage, 433);

  tStatus2 narrow;
  // A different error from the one above: the format is known, but its 2 bytes cannot hold a
  // 4-byte sample.
  chains.u32->scale(data.data(), 2, streams.buffers, streams.strides, 0, 4, kFormatRawI16, narrow);
  EXPECT_EQ(narrow.code, -200789);
  EXPECT_EQ(data, untouched);
}

TEST(Chains, RawIntegerFormatsPassThroughStagesUnscaled) {
  tTwoStreams streams;
  tChains chains;
  std::vector<std::int32_t> data(5);
  tStatus2 status;
  chains.i16->scale(data.data(), 4, streams.buffers, streams.strides, 10, 5, kFormatRawI32, status);
  ASSERT_EQ(status.code, 0);
  // Sample 10 is 370 - 30000 = -29630 and must arrive as that, not as the -14818 the linear stage
  // would make of it.
  for (std::uint64_t k = 0; k < 5; ++k) EXPECT_EQ(data[k], tTwoStreams::i16(10 + k));
}

/// One raw sample read by a plain leaf in every format: the conversions of the raw-type table.
TEST(Leaves, ConvertOneSampleByItsType) {
  // Samples are widened by the signedness of their own type: 0xC8 is 200 as U8 but 0xFFC8 as I8 in
  // a 16-bit format. The exception is I24 read as U32, where the top byte stays zero. A double
  // becomes the integer of its value, and -7.0 gives the same bits for both 32-bit formats.
  const struct {
    tDataType type;
    std::vector<std::uint8_t> bytes;
    tScaledDataFormat format;
    std::int32_t code;
    std::uint64_t bits;  // of the value written, in the format's width
  } cases[] = {
      {kDataTypeU8, {200}, kFormatRawI16, 0, 200},
      {kDataTypeI8, {0xC8}, kFormatRawU16, 0, 0xFFC8},
      {kDataTypeI8, {0xC8}, kFormatRawU32, 0, 0xFFFFFFC8},
      {kDataTypeU16, {0xFF, 0xFF}, kFormatRawI32, 0, 65535},
      {kDataTypeI16, {0xFF, 0xFF}, kFormatRawU32, 0, 0xFFFFFFFF},
      {kDataTypeI24, {0xFF, 0xFF, 0xFE}, kFormatRawI32, 0, 0xFFFFFFFE},
      {kDataTypeI24, {0xFF, 0xFF, 0xFE}, kFormatRawU32, 0, 0x00FFFFFE},
      {kDataTypeI24, {0xFF, 0xFF, 0xFE}, kFormatRawI16, -200789, 0},
      {kDataTypeU32, {1, 2, 3, 4}, kFormatRawU16, -200789, 0},
      {kDataTypeU64, {1, 2, 3, 4, 5, 6, 7, 8}, kFormat64Bit, 0, 0x0807060504030201},
      {kDataTypeU64, {1, 2, 3, 4, 5, 6, 7, 8}, kFormatRawU32, -200789, 0},
      {kDataTypeU64, {1, 2, 3, 4, 5, 6, 7, 8}, kFormatF64, -200525, 0},
      {kDataTypeI16, {1, 0}, kFormat64Bit, -200525, 0},
      {kDataTypeF64, {0, 0, 0, 0, 0, 0, 0x1C, 0xC0}, kFormatRawI32, 0, 0xFFFFFFF9},  // -7.0
      {kDataTypeF64, {0, 0, 0, 0, 0, 0, 0x1C, 0xC0}, kFormatRawU32, 0, 0xFFFFFFF9},
  };
  for (const auto& each : cases) {
    tStatus2 status;
    tScaler leaf(tScalerFactory::createInputFormatChangingScaler(each.type, 0, 0, 0, status), status);
    std::vector<std::uint8_t> raw = each.bytes;
    std::uint8_t* buffers[] = {raw.data()};
    const std::uint32_t strides[] = {static_cast<std::uint32_t>(raw.size())};
    // Starts at zero, so that the refused rows, which expect 0, prove that nothing was written.
    std::uint64_t value = 0;
    leaf->scale(&value, 8, buffers, strides, 0, 1, each.format, status);
    const std::uint32_t width = leaf->getScaledDataWidth(each.format, status);
    EXPECT_EQ(status.code, each.code) << each.type << " as " << each.format;
    // Keeps only the bytes of the format, for a width of 2 the mask 0xFFFF. The test for less than
    // 8 is needed because shifting a 64-bit value by 64 is undefined.
    if (each.code == 0 && width < 8) value &= (std::uint64_t{1} << 8 * width) - 1;
    EXPECT_EQ(value, each.bits) << each.type << " as " << each.format;
  }
}

// The answer depends on the sample's width alone and is no promise of delivery: the I16 leaf
// accepts kFormat64Bit here but refuses it when scaling, while the F64 leaf denies kFormatRawI32
// and still converts to it.
TEST(Leaves, AnswerFormatQueriesByTheirRawWidth) {
  const struct {
    tDataType type;
    std::vector<tScaledDataFormat> supported;
  } cases[] = {
      {kDataTypeU8, {kFormatF64, kFormatRawI16, kFormatRawI32, kFormatRawU32, kFormatRawU16, kFormat64Bit}},
      {kDataTypeI16, {kFormatF64, kFormatRawI16, kFormatRawI32, kFormatRawU32, kFormatRawU16, kFormat64Bit}},
      {kDataTypeI32, {kFormatF64, kFormatRawI32, kFormatRawU32, kFormat64Bit}},
      {kDataTypeI24, {kFormatF64, kFormatRawI32, kFormatRawU32, kFormat64Bit}},
      {kDataTypeU64, {kFormatF64, kFormat64Bit}},
      {kDataTypeF64, {kFormatF64, kFormat64Bit}},
  };
  for (const auto& each : cases) {
    tStatus2 status;
    tScaler leaf(tScalerFactory::createInputFormatChangingScaler(each.type, 0, 0, 0, status), status);
    // Runs past the named formats on purpose; numbers that stand for no format must be answered
    // with false.
    for (std::int32_t format = 0; format < 20; ++format) {
      const auto f = static_cast<tScaledDataFormat>(format);
      const bool expected =
          std::find(each.supported.begin(), each.supported.end(), f) != each.supported.end();
      EXPECT_EQ(leaf->isScaledDataFormatSupported(f, status), expected) << each.type << " " << format;
    }
  }
}

// In these rows a bitmap below 64 counts significant bits from the low end, and adding 64 counts
// them from the high end. For U16, 12 marks 0x0FFF, stored as FF 0F, and 76 = 64 + 12 marks
// 0xFFF0, stored as F0 FF. I24 is marked in its own byte order, so its upper 18 bits are FF FF C0.
TEST(Leaves, MarkTheirSignificantBits) {
  const struct {
    tDataType type;
    std::uint32_t offset, bitmap;
    std::vector<std::uint8_t> expected;
  } cases[] = {
      {kDataTypeU16, 4, 12, {0, 0, 0, 0, 0xFF, 0x0F, 0, 0}},
      {kDataTypeU16, 4, 76, {0, 0, 0, 0, 0xF0, 0xFF, 0, 0}},
      {kDataTypeI16, 1, 0, {0, 0xFF, 0xFF, 0, 0, 0, 0, 0}},
      {kDataTypeU32, 2, 20, {0, 0, 0xFF, 0xFF, 0x0F, 0, 0, 0}},
      {kDataTypeI24, 0, 0, {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}},
      {kDataTypeI24, 0, 64 + 18, {0xFF, 0xFF, 0xC0, 0, 0, 0, 0, 0}},
  };
  for (const auto& each : cases) {
    tStatus2 status;
    tScaler leaf(
        tScalerFactory::createInputFormatChangingScaler(each.type, 1, each.offset, each.bitmap, status),
        status);
    std::vector<std::uint8_t> mask(8, 0);
    // The leaf reads stream 1, so for stream 0 it must return 0 and leave the mask alone. A caller
    // can go through the streams in turn and let each leaf pick its own.
    EXPECT_EQ(leaf->setMask(0, mask.data(), status), 0u);
    EXPECT_EQ(mask, std::vector<std::uint8_t>(8, 0));
    EXPECT_NE(leaf->setMask(1, mask.data(), status), 0u);
    EXPECT_EQ(mask, each.expected) << each.type << " bitmap " << each.bitmap;
  }
}

TEST(Factory, MakesLeavesOnlyForTheirRawTypes) {
  const struct {
    std::int32_t type;
    bool plain, linear;
  } cases[] = {{0, true, true},   {6, true, false},  {9, true, true},    {12, true, true},
               {7, false, false}, {8, false, false}, {10, false, false}, {13, false, false}};
  for (const auto& each : cases) {
    tStatus2 status;
    const auto type = static_cast<tDataType>(each.type);
    iScaler* plain = tScalerFactory::createInputFormatChangingScaler(type, 0, 0, 0, status);
    iScaler* linear = tScalerFactory::createInputFormatChangingLinearScaler(type, 0, 0, 0, 1, 0, status);
    EXPECT_EQ(plain != nullptr, each.plain) << each.type;
    EXPECT_EQ(linear != nullptr, each.linear) << each.type;
    // A type without a leaf is reported by the null pointer alone, and the status stays clear.
    // Callers must check the pointer as well as the status.
    EXPECT_EQ(status.code, 0);
    delete plain;
    delete linear;
  }
  tStatus2 failed;
  nQWKVRF100::raise(failed, -50150);
  // With an error already in the status nothing is made, so calls can be chained and the status
  // checked once at the end. A warning, below, does not prevent creation and is kept.
  EXPECT_EQ(tScalerFactory::createInputFormatChangingScaler(kDataTypeI16, 0, 0, 0, failed), nullptr);
  tStatus2 warned;
  nQWKVRF100::raise(warned, 50150);
  tScaler kept(tScalerFactory::createInputFormatChangingScaler(kDataTypeI16, 0, 0, 0, warned), warned);
  EXPECT_TRUE(kept);
  EXPECT_EQ(warned.code, 50150);
}

TEST(Factory, RegistersEveryScalerByItsName) {
  const char* concrete[] = {
      "nQWKVRF100::nQWSMCU100::tAnalogRawBufferScaler<tDataTypeI24>",
      "nQWKVRF100::nQWSMCU100::tInputFormatChangingScaler<u64>",
      "nQWKVRF100::nQWSMCU100::tInputFormatChangingLinearScaler<i16>",
      "nQWKVRF100::nQWSMCU100::tInputFormatChangingPolynomialScaler<f64>",
      "nQWKVRF100::nQWSMCU100::tInputLinearScaler",
      "nQWKVRF100::nQWSMCU100::tOutputLimitVerifyingFormatChangingLinearScaler<i16>",
      "nQWKVRF100::nQWSMCU100::tInputTableScaler",
      "nQWKVRF100::nQWSMCU100::tInputDividingScaler<i32,u32>",
      "nQWKVRF100::nQWSMCU100::tInputCounterAddingScaler<u32>",
      "nQWKVRF100::nQWSMCU100::tInputThermocoupleMultiRangePolynomialScaler",
      "nQWKVRF100::nQWSMCU100::tInputRosetteStrainScaler",
      "nQWKVRF100::nQWSMCU100::tInputTEDSPieceWisePolynomialScaler",
  };
  for (const char* name : concrete) {
    std::int32_t status = 0;
    nQWOBK100::tClass type = nQWOBK100::tClass::forName(name, status);
    nQWOBK100::tObject* object = type.newInstance(status);
    EXPECT_EQ(status, 0) << name;
    // Without an object there is nothing to cast or to give back.
    if (status != 0) continue;
    EXPECT_NE(nQWOBK100::classCast<iScaler>(object), nullptr) << name;
    // The object goes back through the class that made it and not through delete.
    type.deleteInstance(object, status);
  }
  for (const char* name : {"nQWMSRL100::iScaler", "nQWMSRL100::tAnalogScaler"}) {
    std::int32_t status = 0;
    EXPECT_EQ(nQWOBK100::tClass::forName(name, status).newInstance(status), nullptr);
    // The name is found, but an abstract class has nothing to instantiate, hence another code than
    // for an unknown name.
    EXPECT_EQ(status, -88306) << name;
  }
  std::int32_t status = 0;
  // Names are matched character by character: the blank after the comma is enough to miss the
  // class found above.
  nQWOBK100::tClass::forName("nQWKVRF100::nQWSMCU100::tInputDividingScaler<i32, u32>", status);
  EXPECT_EQ(status, -88302);
}

}  // namespace

namespace {

/// The fused leaves: the map for doubles, the raw conversion for integers, and no other format.
TEST(Leaves, MapDoublesInOnePassAndHandIntegersOnRaw) {
  std::vector<std::uint16_t> raw = {0xFFFF, 3};
  std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(raw.data())};
  const std::uint32_t strides[] = {2};
  tStatus2 status;
  tScaler linear(
      tScalerFactory::createInputFormatChangingLinearScaler(kDataTypeU16, 0, 0, 0, 2.0, 1.0, status), status);
  // A single coefficient gives a constant whatever the sample is, and no coefficients at all give
  // 0.0.
  tScaler constant(
      tScalerFactory::createInputFormatChangingPolynomialScaler(kDataTypeU16, 0, 0, 0, {5.0}, status),
      status);
  tScaler empty(tScalerFactory::createInputFormatChangingPolynomialScaler(kDataTypeU16, 0, 0, 0, {}, status),
                status);
  double values[2] = {};
  linear->scale(values, 8, buffers, strides, 0, 2, kFormatF64, status);
  // 65535 * 2 + 1 = 131071, which also shows that the sample is read as unsigned.
  EXPECT_EQ(values[0], 131071.0);
  EXPECT_EQ(values[1], 7.0);
  constant->scale(values, 8, buffers, strides, 0, 2, kFormatF64, status);
  EXPECT_EQ(values[1], 5.0);
  empty->scale(values, 8, buffers, strides, 0, 2, kFormatF64, status);
  EXPECT_EQ(values[0], 0.0);
  std::uint32_t codes[2] = {};
  linear->scale(codes, 4, buffers, strides, 0, 2, kFormatRawU32, status);
  EXPECT_EQ(codes[0], 0xFFFFu);
  EXPECT_EQ(status.code, 0);

  tStatus2 refused;
  // The query says yes, yet the call that follows is refused: the fused leaf inherits the answer
  // by width but maps no 64-bit format.
  EXPECT_TRUE(linear->isScaledDataFormatSupported(kFormat64Bit, refused));
  linear->scale(values, 8, buffers, strides, 0, 2, kFormat64Bit, refused);
  EXPECT_EQ(refused.code, -200525);
  std::int32_t usage = 0;
  EXPECT_EQ(nTest::enumValuesAt(refused, 1, usage),
            (std::vector<std::int32_t>{16111, 16116, 16115, 16118, 16117}));
}

/// Raw integers written back as raw samples: the low bits where the sample is narrower, refusals where
/// the format is narrower than the sample, and no 24-bit writes at all.
TEST(Leaves, WriteRawIntegersByTheirRawType) {
  using namespace nQWKVRF100::nQWSMCU100;
  // The opposite direction of the conversion table. For a double the integer is converted by
  // value, with the format deciding the sign: 0xFFFFFFF9 as I32 is -7.0. The 16-bit format is
  // refused there, as it is for other samples wider than 2 bytes.
  const struct {
    tDataType type;
    tScaledDataFormat format;
    std::uint32_t value;
    std::int32_t code;
    std::uint64_t written;  // the sample's bytes, little-endian
  } cases[] = {
      {kDataTypeU16, kFormatRawI32, 0x12345678, 0, 0x5678},
      {kDataTypeI8, kFormatRawU16, 0x1234, 0, 0x34},
      {kDataTypeU32, kFormatRawU32, 0x89ABCDEF, 0, 0x89ABCDEF},
      {kDataTypeU32, kFormatRawI16, 1, -200790, 0},
      {kDataTypeU64, kFormatRawU32, 1, -200790, 0},
      {kDataTypeI24, kFormatRawI32, 1, -50256, 0},
      {kDataTypeF64, kFormatRawI32, 0xFFFFFFF9, 0, 0xC01C000000000000},  // -7.0
      {kDataTypeF64, kFormatRawU32, 7, 0, 0x401C000000000000},           // 7.0
      {kDataTypeF64, kFormatRawI16, 7, -200790, 0},
  };
  for (const auto& each : cases) {
    tStatus2 status;
    tScaler made(tScalerFactory::createInputFormatChangingScaler(each.type, 0, 0, 0, status), status);
    // Zero beforehand, so that bytes written beyond a narrow sample would show in the comparison.
    std::uint64_t sample = 0;
    // Turns the type known at run time into the template argument T, because writeRawSamples is
    // reached through the concrete leaf class and not through iScaler.
    dispatchRawType(tAllRawTypes{}, each.type, [&]<class T>(std::type_identity<T>) {
      auto* leaf = dynamic_cast<tInputFormatChangingScaler<T>*>(made.get());
      // Guards the call below, and also checks that the factory made the leaf that belongs to this
      // type. A failure leaves only the lambda, so the checks after it still run.
      ASSERT_NE(leaf, nullptr);
      leaf->writeRawSamples(&each.value, reinterpret_cast<std::uint8_t*>(&sample), 4, 8, 1, each.format,
                            status);
    });
    EXPECT_EQ(status.code, each.code) << each.type << " from " << each.format;
    EXPECT_EQ(sample, each.written) << each.type << " from " << each.format;
  }
}

}  // namespace
