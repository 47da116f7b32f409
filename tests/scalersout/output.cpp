/*
 * Checks the stages that turn engineering values into raw samples: limit check, table, polynomial,
 * linear map and the leaf that stores the result. Chains are built from the leaf outward, and a
 * call of `scale` on the outermost stage passes doubles inward until raw bytes land in a stream.
 * Some tests read those bytes back, directly or through an input scaler, while others put a
 * recording scaler in the leaf's place and look at the blocks it receives. Errors show up in the
 * status, which the table-driven tests create anew for each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fixtures.h"

namespace {

using namespace nScalerTest;
using namespace nQWMSRL100;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// Writes `values` as doubles through `chain` into an I16 channel at offset 2 of 6-byte frames and returns
/// the raw samples.
std::vector<std::int16_t> writeI16(iScaler* chain, const std::vector<double>& values, tStatus2& status,
                                   tStream& stream) {
  // The owner takes the chain over and releases it on return, so a caller must not use the chain
  // again after this call.
  tChain owner(chain);
  // `scale` takes a pointer to non-const data, so it works on a copy and the caller can still
  // compare with the values it passed.
  std::vector<double> data = values;
  owner->scale(data.data(), sizeof(double), stream.buffers(), stream.strides(), 0, data.size(), kFormatF64,
               status);
  std::vector<std::int16_t> raw;
  for (std::size_t k = 0; k < values.size(); ++k) raw.push_back(stream.at<std::int16_t>(k, 2));
  return raw;
}

TEST(OutputChain, WrittenValuesReadBackWithinOneRawStep) {
  // Engineering values -10..10 V go through a limit check, a table that bends them, and a linear map to
  // raw counts; the input chain undoes the map and the table.
  const std::vector<double> x = {-10, 0, 4, 10}, y = {-8, 0, 2, 9};
  // The bent values span -8 to 9, which gives raw counts from about -26202 to 29502. That stays
  // inside 16 bits, so no sample wraps.
  const double slope = 3276.7, intercept = 12.0;
  std::vector<double> values;
  for (int k = -100; k <= 100; ++k) values.push_back(k * 0.1 + 0.0123);
  // The loop's last value would be 10.0123, beyond the limit of 10, and would turn the whole run
  // into an error. It is replaced by the limit itself.
  values.back() = 10.0;

  tStatus2 status;
  // Each stage takes the next inner one as an argument, so creation runs from the leaf outward.
  // Data then flows the other way: limit, table, linear map, leaf.
  iScaler* leaf = tScalerFactory::createOutputFormatChangingScaler(kDataTypeI16, 0, 2, 0, status);
  iScaler* linear = tScalerFactory::createOutputLinearScaler(slope, intercept, leaf, status);
  iScaler* table = tScalerFactory::createOutputTableScaler(x, y, linear, status);
  iScaler* limit = tScalerFactory::createOutputLimitVerifyingScaler(-10, 10, -10, 10, table, status);
  tStream stream(6, values.size(), 0xEE);
  const std::vector<std::int16_t> raw = writeI16(limit, values, status, stream);
  ASSERT_EQ(status.code, 0);

  // The output stores v * slope + intercept, so the input scaler gets the inverse map: a gain of 1
  // / slope and an offset of -intercept / slope.
  tChain input(tScalerFactory::createInputFormatChangingLinearScaler(kDataTypeI16, 0, 2, 0, 1.0 / slope,
                                                                     -intercept / slope, status));
  std::vector<double> read(values.size());
  input->scale(read.data(), sizeof(double), stream.buffers(), stream.strides(), 0, read.size(), kFormatF64,
               status);
  ASSERT_EQ(status.code, 0);
  for (std::size_t k = 0; k < values.size(); ++k) {
    // The inverse table, then the error in raw steps.
    std::size_t i = 1;
    while (i + 1 < y.size() && read[k] > y[i]) ++i;
    // Interpolates with the two columns exchanged. A read value of 1 lies between y = 0 and y = 2,
    // so it gives 0 + 1 * 4 / 2 = 2.
    const double back = x[i - 1] + (read[k] - y[i - 1]) * (x[i] - x[i - 1]) / (y[i] - y[i - 1]);
    // One raw count is 1 / slope at the table's output; the segment's steepness carries it back to
    // the input. Between x = 0 and x = 4 that is 2 / 3276.7, about 0.0006.
    const double step = (x[i] - x[i - 1]) / (y[i] - y[i - 1]) / slope;
    EXPECT_LE(std::fabs(back - values[k]), step) << values[k];
  }
  // The bytes around each sample are untouched.
  for (std::size_t k = 0; k < values.size(); ++k) {
    // A frame is 6 bytes and the sample takes bytes 2 and 3, so the fill value must survive in
    // bytes 0, 1, 4 and 5.
    EXPECT_EQ(stream.at<std::uint16_t>(k, 0), 0xEEEE);
    EXPECT_EQ(stream.at<std::uint16_t>(k, 4), 0xEEEE);
  }
}

TEST(OutputChain, FusedLimitStageReadsBackWithinOneRawStep) {
  tStatus2 status;
  const double slope = 3000.0, intercept = -7.0;
  // The wider pair, -10 to 10, decides what is an error, and the narrower one, -9 to 9, decides
  // what is written. The value -9.5 is stored as -9, which is the raw count -27007.
  iScaler* fused = tScalerFactory::createOutputLimitVerifyingFormatChangingLinearScaler(
      kDataTypeI16, 0, 2, 0, -10, 10, -9, 9, slope, intercept, status);
  const std::vector<double> values = {-9.5, -9.0, -1.23456, 0.0, 0.5, 8.99999, 9.4};
  tStream stream(6, values.size());
  writeI16(fused, values, status, stream);
  ASSERT_EQ(status.code, 0);  // beyond the coerced limits but inside the scaled ones
  tChain input(tScalerFactory::createInputFormatChangingLinearScaler(kDataTypeI16, 0, 2, 0, 1.0 / slope,
                                                                     -intercept / slope, status));
  std::vector<double> read(values.size());
  input->scale(read.data(), sizeof(double), stream.buffers(), stream.strides(), 0, read.size(), kFormatF64,
               status);
  // The reference is the coerced value, not the one passed in: 9.4 has to read back as 9 within
  // 1/3000.
  for (std::size_t k = 0; k < values.size(); ++k)
    EXPECT_LE(std::fabs(read[k] - std::clamp(values[k], -9.0, 9.0)), 1.0 / slope) << values[k];
}

TEST(OutputChain, ValueBeyondScaledLimitsOrNaNIsReportedWithBothLimits) {
  const struct {
    double value;
    // An excess of 2e-9 over the limit is reported here, while
    // LimitsCoerceSilentlyBetweenTheTwoPairs accepts one of 5e-10. Changing either number moves
    // the tolerance that the two tests enclose.
    double written;  // NaN: not written
  } cases[] = {{10.000000002, 10.0}, {-11.0, -10.0}, {kNaN, kNaN}};
  for (const auto& [value, written] : cases) {
    for (bool fused : {true, false}) {
      tStatus2 status;
      // The lower limits differ, -10.5 against -10, so the report shows which pair it quotes. The
      // one-stage and two-stage forms must report alike but differ in what they write.
      iScaler* chain =
          fused
              ? tScalerFactory::createOutputLimitVerifyingFormatChangingLinearScaler(
                    kDataTypeF64, 0, 0, 0, -10.5, 10, -10, 10, 1, 0, status)
              : tScalerFactory::createOutputLimitVerifyingScaler(
                    -10.5, 10, -10, 10,
                    tScalerFactory::createOutputFormatChangingScaler(kDataTypeF64, 0, 0, 0, status), status);
      tChain owner(chain);
      tStream stream(8, 3);
      const double sentinel = 77.0;
      // The sentinel marks slots that were not written. It differs from each input and each limit,
      // so a leftover 77 cannot be mistaken for a result.
      for (int k = 0; k < 3; ++k) stream.put(k, 0, sentinel);
      std::vector<double> data = {1.0, value, 2.0};
      owner->scale(data.data(), sizeof(double), stream.buffers(), stream.strides(), 0, 3, kFormatF64, status);
      EXPECT_EQ(status.code, -200561) << value;
      // Item 0 holds the offending value. The size is asserted first because the next check
      // indexes the vector.
      ASSERT_EQ(itemValues<double>(status, 0).size(), 1u);
      // NaN does not compare equal to itself, so it needs a test of its own.
      EXPECT_TRUE(std::isnan(value) ? std::isnan(itemValues<double>(status, 0)[0])
                                    : itemValues<double>(status, 0)[0] == value);
      EXPECT_EQ(usageAt(status, 0), 195);
      EXPECT_EQ(usageAt(status, 1), 37);
      // Items 1 and 2 carry the lower and upper scaled limits. The expected -10.5 rules out the
      // coerced limit of -10.
      EXPECT_EQ(itemValues<double>(status, 1), std::vector<double>{-10.5});
      EXPECT_EQ(usageAt(status, 2), 38);
      EXPECT_EQ(itemValues<double>(status, 2), std::vector<double>{10.0});
      if (fused) {
        // The fused stage writes every other value, coerced.
        EXPECT_EQ(stream.at<double>(0, 0), 1.0);
        // A value of -11 is reported and still stored as -10, but NaN has no nearest limit, so its
        // slot keeps the sentinel.
        EXPECT_EQ(stream.at<double>(1, 0), std::isnan(written) ? sentinel : written);
        EXPECT_EQ(stream.at<double>(2, 0), 2.0);
      } else {
        // The wrapping stage hands down no block that holds an offending value.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(stream.at<double>(k, 0), sentinel);
      }
    }
  }
}

TEST(OutputChain, LimitsCoerceSilentlyBetweenTheTwoPairs) {
  // An error needs a value outside both pairs. 7 exceeds the scaled maximum of 5 but not the
  // coerced 10 and passes unchanged; 12 exceeds both. 10.3 lies between the pairs the other way
  // round and is silently written as 10.
  const struct {
    double scaledMin, scaledMax, coercedMin, coercedMax, value, written;
    std::int32_t code;
  } cases[] = {
      {-10, 10, -10, 10, 10.0000000005, 10.0000000005, 0},
      {-10.5, 10.5, -10, 10, 10.3, 10, 0},
      {-5, 5, -10, 10, 7, 7, 0},
      {-5, 5, -10, 10, 12, 10, -200561},
  };
  for (const auto& c : cases) {
    tStatus2 status;
    std::vector<double> values;
    std::vector<tRecordingScaler::tCall> calls;
    auto* inner = new tRecordingScaler;
    inner->calls = &calls;
    inner->values = &values;
    tChain chain(tScalerFactory::createOutputLimitVerifyingScaler(c.scaledMin, c.scaledMax, c.coercedMin,
                                                                  c.coercedMax, inner, status));
    double data[2] = {c.value, c.value};
    // Null buffers and strides are enough here because the recording scaler ignores both.
    chain->scale(data, sizeof(double), nullptr, nullptr, 5, 2, kFormatF64, status);
    EXPECT_EQ(status.code, c.code) << c.value;
    // After an error only the code is compared, so the last row's `written` is not checked.
    if (c.code == 0) {
      EXPECT_EQ(values, (std::vector<double>{c.written, c.written})) << c.value;
    }
  }
}

TEST(OutputChain, WrappingStagesHandDownBlocksOf1024) {
  for (int kind = 0; kind < 4; ++kind) {
    tStatus2 status;
    std::vector<tRecordingScaler::tCall> calls;
    std::vector<double> values;
    auto* inner = new tRecordingScaler;
    inner->calls = &calls;
    inner->values = &values;
    iScaler* stage =
        kind == 0   ? tScalerFactory::createOutputLinearScaler(2, 1, inner, status)
        : kind == 1 ? tScalerFactory::createOutputPolynomialScaler({1, 0, 2}, inner, status)
        : kind == 2 ? tScalerFactory::createOutputTableScaler({0, 10, 20}, {0, 100, 400}, inner, status)
                    : tScalerFactory::createOutputLimitVerifyingScaler(-1e9, 1e9, -1e9, 1e9, inner, status);
    tChain chain(stage);
    // The stride of 16 makes the stages gather their input from spread-out doubles; the stride
    // check below shows that they pass it on packed.
    std::vector<double> data(2500 * 2, 3.0);  // every other double: a stride of 16
    chain->scale(data.data(), 16, nullptr, nullptr, 7, 2500, kFormatF64, status);
    ASSERT_EQ(status.code, 0);
    ASSERT_EQ(calls.size(), 3u) << kind;
    // 2500 values split into 1024 + 1024 + 452, and the first sample number moves on by the size
    // of the blocks before it, starting from 7.
    const std::uint64_t counts[] = {1024, 1024, 452}, firsts[] = {7, 7 + 1024, 7 + 2048};
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(calls[c].count, counts[c]);
      EXPECT_EQ(calls[c].firstSample, firsts[c]);
      EXPECT_EQ(calls[c].dataStride, 8u);
    }
    // The input is 3 throughout: 2 * 3 + 1 = 7, then 1 + 0 * 3 + 2 * 9 = 19, then 3/10 of the way
    // from 0 to 100 = 30, and the wide limits leave 3 as it is. The order follows `kind`.
    const double expected[] = {7.0, 19.0, 30.0, 3.0};
    // The very last value is checked, since it comes from the short third block.
    EXPECT_EQ(values[2499], expected[kind]);
    // Other formats go down as they came.
    calls.clear();
    // A format other than doubles must arrive as one call with the caller's own pointer and full
    // count, not copied into blocks.
    chain->scale(data.data(), 16, nullptr, nullptr, 7, 2500, kFormatRawI32, status);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].data, data.data());
    EXPECT_EQ(calls[0].count, 2500u);
  }
}

TEST(OutputChain, TablesInterpolateAndHoldTheirEnds) {
  // Between points the result is linear: 15 gives 100 + 5 * 300 / 10 = 250. Outside them the end
  // value holds. A descending table must give the same results as its ascending twin, a single
  // point gives a constant, and NaN passes through.
  const struct {
    std::vector<double> x, y;
    double value, expected;
  } cases[] = {
      {{0, 10, 20}, {0, 100, 400}, -5, 0},
      {{0, 10, 20}, {0, 100, 400}, 0, 0},
      {{0, 10, 20}, {0, 100, 400}, 5, 50},
      {{0, 10, 20}, {0, 100, 400}, 10, 100},
      {{0, 10, 20}, {0, 100, 400}, 15, 250},
      {{0, 10, 20}, {0, 100, 400}, 25, 400},
      {{20, 10, 0}, {400, 100, 0}, 25, 400},
      {{20, 10, 0}, {400, 100, 0}, 15, 250},
      {{20, 10, 0}, {400, 100, 0}, 5, 50},
      {{20, 10, 0}, {400, 100, 0}, -1, 0},
      {{3}, {7}, -1e9, 7},
      {{3}, {7}, kNaN, kNaN},
  };
  for (const auto& c : cases) {
    tStatus2 status;
    std::vector<double> values;
    std::vector<tRecordingScaler::tCall> calls;
    auto* inner = new tRecordingScaler;
    inner->calls = &calls;
    inner->values = &values;
    tChain chain(tScalerFactory::createOutputTableScaler(c.x, c.y, inner, status));
    double value = c.value;
    chain->scale(&value, 8, nullptr, nullptr, 0, 1, kFormatF64, status);
    ASSERT_EQ(values.size(), 1u);
    if (std::isnan(c.expected))
      EXPECT_TRUE(std::isnan(values[0]));
    else
      EXPECT_EQ(values[0], c.expected) << c.value;
  }
}

TEST(OutputChain, MalformedTableOrMissingInnerRefusesWithNothingHandedDown) {
  // Empty columns and columns of unequal length share one code; a missing inner scaler has
  // another.
  const struct {
    std::vector<double> x, y;
    bool withInner;
    std::int32_t code;
  } cases[] = {{{}, {}, true, -50150}, {{0, 1, 2}, {0, 1}, true, -50150}, {{0, 1}, {0, 1}, false, -50004}};
  for (const auto& c : cases) {
    tStatus2 status;
    std::vector<tRecordingScaler::tCall> calls;
    std::vector<double> values;
    auto* inner = new tRecordingScaler;
    inner->calls = &calls;
    inner->values = &values;
    // No stage has taken this recorder yet, so it is deleted by hand. The pointer is then cleared,
    // so that the factory receives null.
    if (!c.withInner) delete inner, inner = nullptr;
    // Even a malformed table must yield a stage, because `scale` is called on it next. The code is
    // compared only after that call.
    tChain chain(tScalerFactory::createOutputTableScaler(c.x, c.y, inner, status));
    double data[3] = {0.5, 1, 2};
    chain->scale(data, 8, nullptr, nullptr, 0, 3, kFormatF64, status);
    EXPECT_EQ(status.code, c.code);
    EXPECT_TRUE(calls.empty());
  }
}

TEST(OutputLeaf, RoundsHalvesAwayFromZeroAndWraps) {
  // Integers wrap by keeping their low bits: 40000 - 65536 = -25536 for I16, 255.5 rounds to 256
  // and becomes 0 in U8, and -1 becomes 65535 in U16.
  const struct {
    tDataType type;
    double value;
    std::int64_t raw;
  } cases[] = {
      {kDataTypeI16, 2.5, 3},
      {kDataTypeI16, -2.5, -3},
      {kDataTypeI16, 2.4999, 2},
      {kDataTypeI16, -0.5, -1},
      {kDataTypeI16, -0.4, 0},
      {kDataTypeI16, 40000.0, -25536},
      {kDataTypeU8, 255.5, 0},
      {kDataTypeU8, 300.0, 44},
      {kDataTypeU16, 65535.4, 65535},
      {kDataTypeU16, -1.0, 65535},
      {kDataTypeU8, kNaN, 0},
      {kDataTypeI32, -2147483648.0, -2147483648LL},
      {kDataTypeU32, 4294967295.0, 4294967295LL},
      // Half is added, then the sum truncated: the double just below 0.5 reaches 1.
      {kDataTypeI16, 0.49999999999999994, 1},
      {kDataTypeI16, -0.49999999999999994, -1},
      {kDataTypeU32, 4503599627370497.0, 2},  // 2^52 + 1 + 0.5 is 2^52 + 2
      // Beyond the 32-bit intermediate of the signed types, or the 64-bit one of the unsigned types, only
      // the intermediate's sign bit remains.
      {kDataTypeI32, kNaN, -2147483648LL},
      {kDataTypeI32, 3e9, -2147483648LL},
      {kDataTypeI32, -1e300, -2147483648LL},
      {kDataTypeI16, 2147483653.0, 0},
      {kDataTypeI8, kNaN, 0},
      {kDataTypeU16, 1e20, 0},
      {kDataTypeU16, 9223372036854777856.0, 0},  // 2^63 + 2048
      {kDataTypeU32, 4294967301.0, 5},           // within 64 bits: wraps
  };
  for (const auto& c : cases) {
    tStatus2 status;
    tChain leaf(tScalerFactory::createOutputFormatChangingScaler(c.type, 0, 0, 0, status));
    tStream stream(8, 1);
    double value = c.value;
    leaf->scale(&value, 8, stream.buffers(), stream.strides(), 0, 1, kFormatF64, status);
    ASSERT_EQ(status.code, 0);
    // A 64-bit signed result holds both -2147483648 and 4294967295, so one comparison serves the
    // signed and unsigned rows.
    std::int64_t raw = 0;
    // The stored bytes must be read with the row's own type. The bytes of -3 in I16 would
    // otherwise read as 65533.
    switch (c.type) {
      case kDataTypeU8:
        raw = stream.at<std::uint8_t>(0, 0);
        break;
      case kDataTypeI8:
        raw = stream.at<std::int8_t>(0, 0);
        break;
      case kDataTypeU16:
        raw = stream.at<std::uint16_t>(0, 0);
        break;
      case kDataTypeI16:
        raw = stream.at<std::int16_t>(0, 0);
        break;
      case kDataTypeU32:
        raw = stream.at<std::uint32_t>(0, 0);
        break;
      default:
        raw = stream.at<std::int32_t>(0, 0);
        break;
    }
    EXPECT_EQ(raw, c.raw) << c.value;
  }
}

TEST(OutputLeaf, MapsOnlyDoublesAndRefusesOtherFormats) {
  tStatus2 status;
  tChain linear(tScalerFactory::createOutputFormatChangingLinearScaler(kDataTypeF64, 0, 0, 0, 2, 1, status));
  tChain polynomial(
      tScalerFactory::createOutputFormatChangingPolynomialScaler(kDataTypeU8, 0, 1, 0, {1, 0, 2}, status));
  tStream stream(8, 1);
  double value = 1.25;
  linear->scale(&value, 8, stream.buffers(), stream.strides(), 0, 1, kFormatF64, status);
  // 1.25 * 2 + 1 = 3.5, stored as a double without rounding.
  EXPECT_EQ(stream.at<double>(0, 0), 3.5);
  value = 3;
  polynomial->scale(&value, 8, stream.buffers(), stream.strides(), 0, 1, kFormatF64, status);
  // 1 + 0 * 3 + 2 * 9 = 19, stored in byte 1 of the frame because the leaf was made with that
  // offset.
  EXPECT_EQ(stream.at<std::uint8_t>(0, 1), 19);
  value = std::numeric_limits<double>::infinity();  // the first Horner step makes it NaN, stored as 0
  polynomial->scale(&value, 8, stream.buffers(), stream.strides(), 0, 1, kFormatF64, status);
  EXPECT_EQ(stream.at<std::uint8_t>(0, 1), 0);
  std::int32_t integer = 0x1234;
  polynomial->scale(&integer, 4, stream.buffers(), stream.strides(), 0, 1, kFormatRawI32, status);
  EXPECT_EQ(stream.at<std::uint8_t>(0, 1), 0x34);  // unscaled, low byte
  ASSERT_EQ(status.code, 0);

  polynomial->scale(&value, 8, stream.buffers(), stream.strides(), 0, 1, kFormat64Bit, status);
  EXPECT_EQ(status.code, -200525);
  // `status` now carries the error of the refused 64-bit format, so the next refusal gets a status
  // of its own.
  tStatus2 narrow;
  linear->scale(&integer, 2, stream.buffers(), stream.strides(), 0, 1, kFormatRawI16, narrow);
  EXPECT_EQ(narrow.code, -200790);
  tStatus2 clean;
  // A raw type without an output leaf gives a null pointer and leaves the status at 0, so a caller
  // has to test the pointer and not only the code.
  EXPECT_EQ(tScalerFactory::createOutputFormatChangingScaler(kDataTypeU64, 0, 0, 0, clean), nullptr);
  EXPECT_EQ(tScalerFactory::createOutputFormatChangingScaler(kDataTypeI24, 0, 0, 0, clean), nullptr);
  EXPECT_EQ(clean.code, 0);
}

// The blocked, contiguous paths against a value-by-value reference, over odd counts, first samples and
// strides.
template <class T>
void expectSameAsPlain(bool fused) {
  const double slope = 1234.5, intercept = -3.25;
  // The counts lie at and around 256, just below 1024 and well above it, to meet full, partial and
  // missing last blocks. A count of 0 must leave the stream unchanged.
  for (std::uint64_t count : {0u, 1u, 7u, 255u, 256u, 257u, 1023u, 3001u})
    for (std::uint64_t first : {0u, 3u})
      for (std::uint32_t dataStride : {8u, 24u})
        for (std::uint32_t rawStride :
             {static_cast<std::uint32_t>(sizeof(T)), static_cast<std::uint32_t>(sizeof(T) + 5)}) {
          tStatus2 status;
          // The sine reaches 16, so the one-stage form has values to coerce at 15 but none beyond
          // its scaled limit of 20, and the status stays at 0.
          tChain leaf(
              fused ? tScalerFactory::createOutputLimitVerifyingFormatChangingLinearScaler(
                          nQWMSRL100::tRawType<T>::code, 0, 0, 0, -20, 20, -15, 15, slope, intercept, status)
                    : tScalerFactory::createOutputFormatChangingLinearScaler(nQWMSRL100::tRawType<T>::code, 0,
                                                                             0, 0, slope, intercept, status));
          // The 8 extra bytes keep the buffer from being empty when the count is 0.
          std::vector<std::uint8_t> data(count * dataStride + 8);
          std::vector<double> values(count);
          for (std::uint64_t k = 0; k < count; ++k) {
            // Some values are moved by half a raw step, so that rounding is tried at shifted
            // positions too.
            values[k] = std::sin(double(k) * 0.37) * 16.0 + (k % 97 == 5 ? 0.5 / slope : 0.0);
            // 2e6 * 1234.5 is about 2.47e9, above the 32-bit maximum of 2147483647. The
            // limit-checking form skips this, because such a value would be reported as an error
            // there.
            if (!fused && k % 601 == 9) values[k] = 2e6;  // beyond 32 bits: its block takes the plain way
            std::memcpy(data.data() + k * dataStride, &values[k], 8);
          }
          // One frame more than needed follows the run, so a write past the end shows up in the
          // comparison.
          tStream stream(rawStride, first + count + 1, 0xA5);
          const std::vector<std::uint8_t> before = stream.bytes;
          leaf->scale(data.data(), dataStride, stream.buffers(), stream.strides(), first, count, kFormatF64,
                      status);
          EXPECT_EQ(status.code, 0);
          // The reference starts as the untouched stream. Comparing whole buffers therefore also
          // covers the frames before `first`, the gaps between samples and the frame at the end.
          std::vector<std::uint8_t> expected = before;
          for (std::uint64_t k = 0; k < count; ++k) {
            double x = fused ? std::clamp(values[k], -15.0, 15.0) : values[k];
            const double product = x * slope;
            const double y = product + intercept;
            T raw;
            if constexpr (std::is_same_v<T, double>) {
              raw = y;
            } else {
              // Half added away from zero, truncated to 32 bits (signed types) or 64 bits (unsigned).
              const double r = y < 0 ? y - 0.5 : y + 0.5;
              // Truncation goes towards zero, so anything above -2147483649 still fits in 32 bits.
              // The range is tested before the cast because converting a double outside it is
              // undefined in C++.
              if constexpr (std::is_signed_v<T>)
                raw = static_cast<T>(r > -2147483649.0 && r < 2147483648.0 ? static_cast<std::int32_t>(r)
                                                                           : INT32_MIN);
              else
                raw = static_cast<T>(static_cast<std::int64_t>(r));
            }
            std::memcpy(expected.data() + (first + k) * rawStride, &raw, sizeof raw);
          }
          // The message names the four sizes, because the failing combination could not otherwise
          // be told from the nested loops.
          ASSERT_EQ(stream.bytes, expected) << count << " " << first << " " << dataStride << " " << rawStride;
        }
}

TEST(OutputLeaf, FastPathsGiveTheBitsOfThePlainLoop) {
  for (bool fused : {false, true}) {
    expectSameAsPlain<std::int16_t>(fused);
    expectSameAsPlain<std::uint8_t>(fused);
    expectSameAsPlain<std::int32_t>(fused);
    expectSameAsPlain<std::uint32_t>(fused);
    expectSameAsPlain<double>(fused);
  }
}

}  // namespace
