/*
 * Runs small arrays through scaling stages made by tScalerFactory and compares values and status
 * codes with results worked out by hand. Stages with a single input go through the helper below,
 * which puts the values in a stream, wraps the stream's leaf in the stage and reads the result
 * back. Stages that combine inputs get hand-built frames instead: leaves pick fields by buffer
 * index and byte offset, strides give the frame size, and the outermost stage is held in a tScaler
 * that pulls samples through its inputs. Errors travel in a tStatus2, so requests that must be
 * refused use a status apart from the one expected to stay zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fixture.h"
#include "qwsmcu/input/bridgeInputs.h"

namespace {

using namespace nQWMSRL100;
using nTest::tDoubleStream;
using tValues = std::vector<double>;

/// A stage over a stream of doubles, made by `make` from the stream's leaf.
template <class F>
tValues through(const tValues& in, F&& make, tStatus2& status) {
  // The stream has to outlive the read, since the leaf that the stage wraps takes its samples from
  // it.
  tDoubleStream stream(in);
  return stream.read(make(stream.leaf(), status), status);
}

// Besides the plain formulas, the rows pin down what happens at and beyond the edges: inputs
// outside a table, on a range boundary, past the last breakpoint, or where a division has no
// usable result.
TEST(ArithmeticStages, TransformDoublesInPlace) {
  using tMake = std::function<iScaler*(iScaler*, tStatus2&)>;
  const struct {
    const char* name;
    tMake make;
    // The reciprocal row expects 0.0 and 1e-20 back unchanged, where a plain division would give
    // infinity and 1e20.
    tValues in, out;
  } cases[] = {
      {"linear",
       [](iScaler* in, tStatus2& s) { return tScalerFactory::createInputLinearScaler(2, 1, in, s); },
       {0, 1, -1},
       {1, 3, -1}},
      {"polynomial 1 + x^2",
       [](iScaler* in, tStatus2& s) {
         // Coefficients come in ascending powers: 1 + 0 * 3 + 1 * 9 = 10.
         return tScalerFactory::createInputPolynomialScaler({1, 0, 1}, in, s);
       },
       {3},
       {10}},
      {"empty polynomial",
       [](iScaler* in, tStatus2& s) { return tScalerFactory::createInputPolynomialScaler({}, in, s); },
       {3, -2},
       {0, 0}},
      {"table",
       [](iScaler* in, tStatus2& s) {
         // Between points the table interpolates, so 5 gives 50. Outside them it holds the end
         // values rather than extrapolating: -1 gives 0 and 11 gives 100.
         return tScalerFactory::createInputTableScaler({0, 10}, {0, 100}, in, s);
       },
       {5, -1, 0, 10, 11},
       {50, 0, 0, 100, 100}},
      {"descending table",
       [](iScaler* in, tStatus2& s) {
         // Falling x values are accepted too: 2.5 lies a quarter of the way from 0 to 10 and gives
         // 25, while 12 and -3 are held at the y of the nearer end.
         return tScalerFactory::createInputTableScaler({10, 0}, {100, 0}, in, s);
       },
       {2.5, 12, -3},
       {25, 100, 0}},
      {"one-point table",
       [](iScaler* in, tStatus2& s) { return tScalerFactory::createInputTableScaler({4}, {7}, in, s); },
       {-1e9, 4, 1e9},
       {7, 7, 7}},
      {"piece-wise",
       [](iScaler* in, tStatus2& s) {
         // The second list holds the start of each range, and a start belongs to the range that it
         // opens: 9.99 still takes the identity {0, 1}, 10 already takes the constant 100. An
         // input below the first start, such as -5, uses the first set.
         return tScalerFactory::createInputPieceWisePolynomialScaler({{0, 1}, {100}}, {0, 10}, in, s);
       },
       {-5, 9.99, 10, 50},
       {-5, 9.99, 100, 100}},
      {"reciprocal",
       [](iScaler* in, tStatus2& s) { return tScalerFactory::createInputReciprocalScaler(in, s); },
       {4, 0.0, 1e-20, -2},
       {0.25, 0.0, 1e-20, -0.5}},
      {"data-sheet linear 0",
       [](iScaler* in, tStatus2& s) { return tScalerFactory::createInputTEDSLinearScaler(0, 2, 1, in, s); },
       {3},
       {7}},
      {"data-sheet linear 1",
       [](iScaler* in, tStatus2& s) { return tScalerFactory::createInputTEDSLinearScaler(1, 2, 1, in, s); },
       {3},
       {0.5}},
      {"data-sheet linear 3",
       [](iScaler* in, tStatus2& s) { return tScalerFactory::createInputTEDSLinearScaler(3, 2, 1, in, s); },
       {3},
       {0.6}},
      {"data-sheet segments",
       [](iScaler* in, tStatus2& s) {
         // Each term is a pair of coefficient and power, so the second segment is 2x + 5: 15 gives
         // 35. The end segments also serve the inputs outside the breakpoints: 25 gives 2 * 25 + 5
         // = 55, and -3 goes through the first segment unchanged.
         return tScalerFactory::createInputTEDSPieceWisePolynomialScaler({{{1, 1}}, {{2, 1}, {5, 0}}},
                                                                         {0, 10, 20}, in, s);
       },
       {5, 15, 25, -3},
       {5, 35, 55, -3}},
      {"data-sheet segment at its breakpoint",
       [](iScaler* in, tStatus2& s) {
         // The two segments are x and x squared, so the result tells which one was chosen: 100
         // means that the breakpoint 10 belongs to the upper segment, as the lower one would give
         // 10.
         return tScalerFactory::createInputTEDSPieceWisePolynomialScaler({{{1, 1}}, {{1, 2}}}, {0, 10}, in,
                                                                         s);
       },
       {10},
       {100}},
      {"data-sheet surplus breakpoints",
       [](iScaler* in, tStatus2& s) {
         // One segment stands against four breakpoints. 35 lies beyond the last of them, yet the
         // choice must stay within the segments that exist, so x comes back as 35.
         return tScalerFactory::createInputTEDSPieceWisePolynomialScaler({{{1, 1}}}, {0, 10, 20, 30}, in, s);
       },
       {35},
       {35}},
      {"quarter-bridge completion",
       [](iScaler* in, tStatus2& s) {
         // A resistance equal to the 350 given balances the bridge and yields 0, and a resistance
         // of zero yields 0.5. The negative resistance -1 is expected to give the same 0.5 as
         // zero.
         return tScalerFactory::createSoftwareQuarterBridgeCompletionScaler(350, in, s);
       },
       {350, 0, -1},
       {0.0, 0.5, 0.5}},
      {"leakage",
       [](iScaler* in, tStatus2& s) {
         // Taking a parallel leakage of 1e6 out of a reading divides by 1e6 less the reading. That
         // is zero for 1e6 and negative for 2e6, and both must end at the largest finite double,
         // not at infinity or a negative resistance.
         return tScalerFactory::createInputResistanceWithLeakageScaler(1e6, in, s);
       },
       {1e6, 2e6},
       {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()}},
  };
  // A new status for each case keeps the code of one row from being taken for that of the next.
  for (const auto& each : cases) {
    tStatus2 status;
    const tValues out = through(each.in, each.make, status);
    EXPECT_EQ(status.code, 0) << each.name;
    // The comparison allows four units in the last place, which leaves room for the rounding of
    // results such as 0.6.
    for (std::size_t k = 0; k < each.out.size(); ++k)
      EXPECT_DOUBLE_EQ(out[k], each.out[k]) << each.name << " " << k;
  }
}

// Bad arguments must surface as a status code. One status serves both the creation of the stage
// and the read, so a row passes whichever of the two reports the code.
TEST(ArithmeticStages, RefuseWhatTheyCannotComputeInsteadOfReadingPastTheirData) {
  using tMake = std::function<iScaler*(iScaler*, tStatus2&)>;
  const struct {
    const char* name;
    tMake make;
    std::int32_t code;
  } cases[] = {
      {"empty table",
       [](iScaler* in, tStatus2& s) { return tScalerFactory::createInputTableScaler({}, {}, in, s); },
       -50150},
      {"fewer y than x",
       [](iScaler* in, tStatus2& s) {
         // The third x has no y, so interpolating up to it would need an element beyond the end of
         // the y list.
         return tScalerFactory::createInputTableScaler({0, 1, 2}, {0, 1}, in, s);
       },
       -50150},
      {"no ranges",
       [](iScaler* in, tStatus2& s) {
         return tScalerFactory::createInputPieceWisePolynomialScaler({{1}}, {}, in, s);
       },
       -50150},
      {"fewer sets than ranges",
       [](iScaler* in, tStatus2& s) {
         // Two range starts need two coefficient sets. With one set, inputs from 1 upwards would
         // select a set that does not exist.
         return tScalerFactory::createInputPieceWisePolynomialScaler({{1}}, {0, 1}, in, s);
       },
       -50150},
      {"segments without breakpoints",
       [](iScaler* in, tStatus2& s) {
         return tScalerFactory::createInputTEDSPieceWisePolynomialScaler({{{1, 1}}}, {}, in, s);
       },
       -50150},
      {"unknown mapping",
       [](iScaler* in, tStatus2& s) { return tScalerFactory::createInputTEDSLinearScaler(7, 2, 1, in, s); },
       -229710},
      {"rosette without calculation",
       [](iScaler* in, tStatus2& s) {
         // The 0 after the rosette type is the measurement, and it names no calculation. All three
         // gages are given, so the refusal is due to the measurement.
         return tScalerFactory::createInputRosetteStrainScaler(
             kRosetteRectangular, 1, 0, in, tDoubleStream({}).leaf(), tDoubleStream({}).leaf(), s);
       },
       -50150},
      {"three-gage rosette without gage C",
       [](iScaler* in, tStatus2& s) {
         // The delta rosette needs its third gage, so a null one counts as a missing input and
         // gives -50004. The tee rosette further down is built with nullptr in the same place and
         // works.
         return tScalerFactory::createInputRosetteStrainScaler(kRosetteDelta, kRosettePrincipalStrain1, 0, in,
                                                               tDoubleStream({}).leaf(), nullptr, s);
       },
       -50004},
  };
  for (const auto& each : cases) {
    tStatus2 status;
    const tValues out = through({1.0, 2.0}, each.make, status);
    EXPECT_EQ(status.code, each.code) << each.name;
  }
  // A one-point table has no segment to put a NaN in.
  tStatus2 status;
  // The same table turns -1e9 and 1e9 into 7, but a NaN must come out as a NaN and not as that
  // constant.
  const tValues nan = through(
      {NAN}, [](iScaler* in, tStatus2& s) { return tScalerFactory::createInputTableScaler({4}, {7}, in, s); },
      status);
  EXPECT_TRUE(std::isnan(nan[0]));
}

// Stages created by class name start with no input, unlike those from the factory. Each request
// must then fail with -50004 instead of following a null input.
TEST(Stages, WithoutAnInputRefuseEveryRequest) {
  for (const char* name :
       {"nQWKVRF100::nQWSMCU100::tInputLinearScaler", "nQWKVRF100::nQWSMCU100::tInputAddingScaler",
        "nQWKVRF100::nQWSMCU100::tInputTEDSLinearScaler"}) {
    std::int32_t made = 0;
    auto* stage = nQWOBK100::classCast<iScaler>(nQWOBK100::tClass::forName(name, made).newInstance(made));
    ASSERT_NE(stage, nullptr) << name;
    tStatus2 holding;
    // From here the holder keeps the stage, and the raw pointer is good for the calls below while
    // the holder is in scope.
    tScaler held(stage, holding);
    double value = 5.0;
    std::uint8_t mask[4] = {};
    // One status per request, as a code left by the first would otherwise make the later checks
    // pass.
    tStatus2 scaled, asked, masked;
    // Buffers and strides are null, so the refusal has to come before any sample is touched. The
    // destination must keep its 5.0.
    stage->scale(&value, 8, nullptr, nullptr, 0, 1, kFormatF64, scaled);
    EXPECT_EQ(scaled.code, -50004) << name;
    EXPECT_EQ(value, 5.0);
    EXPECT_FALSE(stage->isScaledDataFormatSupported(kFormatF64, asked));
    EXPECT_EQ(asked.code, -50004) << name;
    EXPECT_EQ(stage->setMask(0, mask, masked), 0u);
    EXPECT_EQ(masked.code, -50004) << name;
  }
}

TEST(CombiningStages, CombineTwoInputsInChunks) {
  // Two channels on one stream: frames of two doubles.
  std::vector<double> frames;
  // Frame k holds k and 1000 - k. All values are small whole numbers, so sums and differences are
  // exact and can be compared without a tolerance.
  for (int k = 0; k < 2500; ++k) frames.insert(frames.end(), {k * 1.0, 1000.0 - k});
  std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(frames.data())};
  const std::uint32_t strides[] = {16};
  // Each call creates a new leaf, so the two stages below share none.
  auto channel = [](std::uint32_t offset) {
    tStatus2 status;
    return tScalerFactory::createInputFormatChangingScaler(kDataTypeF64, 0, offset, 0, status);
  };
  tStatus2 status;
  tScaler sum(tScalerFactory::createInputAddingScaler(channel(0), channel(8), status), status);
  // The first input is subtracted from the second: for k = 3 the result is 997 - 3 = 994, which is
  // the 1000 - 2k expected below. Swapping the leaves would flip the sign.
  tScaler difference(tScalerFactory::createInputSubtractingScaler(channel(0), channel(8), status), status);
  std::vector<double> a(2500), d(2500);
  sum->scale(a.data(), 8, buffers, strides, 0, 2500, kFormatF64, status);
  difference->scale(d.data(), 8, buffers, strides, 0, 2500, kFormatF64, status);
  ASSERT_EQ(status.code, 0);
  for (int k = 0; k < 2500; ++k) {
    ASSERT_EQ(a[k], 1000.0) << k;
    ASSERT_EQ(d[k], 1000.0 - 2.0 * k) << k;
  }
  // The mask marks the bytes of a frame that the stage reads. Its two inputs cover bytes 0 to 7
  // and 8 to 15, so all 16 must be set.
  std::uint8_t mask[16] = {};
  EXPECT_NE(sum->setMask(0, mask, status), 0u);
  EXPECT_EQ(std::vector<std::uint8_t>(mask, mask + 16), std::vector<std::uint8_t>(16, 0xFF));
}

TEST(CombiningStages, CountInTheirOwnArithmetic) {
  // Unsigned counts on one stream: frames of numerator and denominator.
  std::vector<std::uint32_t> frames = {4294967295u, 2, 7, 2, 7, 0};
  // The same eight-byte layout as above, but with a signed numerator.
  std::vector<std::int32_t> signedFrames = {-7, 2};
  auto buffersOf = [](auto& v) { return reinterpret_cast<std::uint8_t*>(v.data()); };
  const std::uint32_t strides[] = {8};
  auto field = [](tDataType type, std::uint32_t offset) {
    tStatus2 status;
    return tScalerFactory::createInputFormatChangingScaler(type, 0, offset, 0, status);
  };
  tStatus2 status;
  std::uint8_t* buffers[] = {buffersOf(frames)};
  tScaler counts(tScalerFactory::createInputCounterAddingScaler(kDataTypeU32, field(kDataTypeU32, 0),
                                                                field(kDataTypeU32, 4), status),
                 status);
  std::uint32_t sum = 0;
  // Only the first frame is read: 4294967295 + 2 wraps around at 2^32 and leaves 1.
  counts->scale(&sum, 4, buffers, strides, 0, 1, kFormatRawU32, status);
  EXPECT_EQ(sum, 1u);
  tStatus2 otherFormat;
  double ignored = 0;
  // The counter sum exists only in its raw integer format. The request for doubles gets its own
  // status, so that the shared one can still be zero at the end.
  counts->scale(&ignored, 8, buffers, strides, 0, 1, kFormatF64, otherFormat);
  EXPECT_EQ(otherFormat.code, -50256);

  tScaler quotient(tScalerFactory::createInputDividingScaler(
                       kDataTypeU32, kDataTypeU32, field(kDataTypeU32, 0), field(kDataTypeU32, 4), status),
                   status);
  double q[2] = {};
  std::uint32_t qi[2] = {};
  // Starting at sample 1 and taking 2 skips the large count: the frames used are 7 / 2 and 7 / 0.
  // A zero denominator gives 0 in both formats, and the integer format drops the fraction, so 3.5
  // becomes 3.
  quotient->scale(q, 8, buffers, strides, 1, 2, kFormatF64, status);
  quotient->scale(qi, 4, buffers, strides, 1, 2, kFormatRawU32, status);
  EXPECT_EQ(q[0], 3.5);
  EXPECT_EQ(q[1], 0.0);
  EXPECT_EQ(qi[0], 3u);
  EXPECT_EQ(qi[1], 0u);

  std::uint8_t* signedBuffers[] = {buffersOf(signedFrames)};
  tScaler signedQuotient(
      tScalerFactory::createInputDividingScaler(kDataTypeI32, kDataTypeU32, field(kDataTypeI32, 0),
                                                field(kDataTypeU32, 4), status),
      status);
  // -7 / 2 is -3.5 as a double. The raw format cuts it towards zero to -3, stored as 2^32 - 3 =
  // 4294967293; rounding down would give 4294967292.
  signedQuotient->scale(q, 8, signedBuffers, strides, 0, 1, kFormatF64, status);
  signedQuotient->scale(qi, 4, signedBuffers, strides, 0, 1, kFormatRawU32, status);
  EXPECT_EQ(q[0], -3.5);
  EXPECT_EQ(qi[0], 4294967293u);
  EXPECT_EQ(status.code, 0);

  // Type pairs that the stage does not handle give a null pointer while the status stays zero, as
  // the last check shows. A caller therefore has to test the pointer and not only the status.
  for (auto [numerator, denominator] : {std::pair{4, 5}, std::pair{9, 9}})
    EXPECT_EQ(
        tScalerFactory::createInputDividingScaler(
            static_cast<tDataType>(numerator), static_cast<tDataType>(denominator), nullptr, nullptr, status),
        nullptr);
  EXPECT_EQ(tScalerFactory::createInputCounterAddingScaler(kDataTypeI32, nullptr, nullptr, status), nullptr);
  EXPECT_EQ(status.code, 0);
}

TEST(CombiningStages, MaskOneInputByAnother) {
  std::vector<double> values = {1.5, 2.5, 3.5};
  std::vector<std::uint64_t> mask = {1, 0, 7};
  std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(values.data()),
                             reinterpret_cast<std::uint8_t*>(mask.data())};
  const std::uint32_t strides[] = {8, 8};
  tStatus2 status;
  // The value input comes first and the mask second, read from buffer 1. A mask of 0 replaces the
  // value with -1, and other masks, 7 as well as 1, let it pass.
  tScaler masked(tScalerFactory::createInputMaskingScaler(
                     -1, tScalerFactory::createInputFormatChangingScaler(kDataTypeF64, 0, 0, 0, status),
                     tScalerFactory::createInputFormatChangingScaler(kDataTypeU64, 1, 0, 0, status), status),
                 status);
  double out[3] = {};
  masked->scale(out, 8, buffers, strides, 0, 3, kFormatF64, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{1.5, -1.0, 3.5}));
  // Raw 16-bit values come through the value input, and then the stage refuses the format.
  std::vector<std::int16_t> raw = {3, 4, 5};
  std::uint8_t* rawBuffers[] = {reinterpret_cast<std::uint8_t*>(raw.data()),
                                reinterpret_cast<std::uint8_t*>(mask.data())};
  const std::uint32_t rawStrides[] = {2, 8};
  tScaler rawMasked(
      tScalerFactory::createInputMaskingScaler(
          -1, tScalerFactory::createInputFormatChangingScaler(kDataTypeI16, 0, 0, 0, status),
          tScalerFactory::createInputFormatChangingScaler(kDataTypeU64, 1, 0, 0, status), status),
      status);
  tStatus2 refused;
  std::int16_t codes[3] = {};
  // The refusal does not leave the destination empty: the 4 is delivered as it is, although its
  // mask is 0.
  rawMasked->scale(codes, 2, rawBuffers, rawStrides, 0, 3, kFormatRawI16, refused);
  EXPECT_EQ(refused.code, -200525);
  EXPECT_EQ(std::vector<std::int16_t>(codes, codes + 3), raw);
}

TEST(BridgeStages, GiveStrainByConfiguration) {
  const struct {
    std::int32_t configuration;
    double expected;
  } cases[] = {{kQuarterBridgeI, 0.004 / (0.998 * 2.0)}, {kFullBridgeI, 0.0005}, {10186, -0.0025}};
  for (const auto& each : cases) {
    // The conversion overwrites its argument, so each case starts from a fresh value. Divided by
    // the excitation of 2.5 it is a ratio of -0.001. The quarter bridge gives 4 * 0.001 / (2.0 *
    // (1 - 0.002)), the full bridge 0.001 / 2.0, and configuration 10186 leaves the value as it
    // was.
    double v = -0.0025;
    tStatus2 status;
    nQWKVRF100::nQWSMCU100::convertBridgeOutputToStrain(&v, 8, 1, each.configuration, 0.3, 350, 0, 0, 2.0,
                                                        1.0, 2.5, status);
    EXPECT_NEAR(v, each.expected, 1e-15) << each.configuration;
  }
  // With gages of 100, 50 and 0 microstrain, the rectangular rosette has a mean of 50 and a radius
  // of 50. The principal strains are thus 100 and 0, their difference is the maximum shear of 100,
  // and its angle lies 45 degrees from the principal one.
  const struct {
    std::uint32_t rosette, measurement;
    double expected;
  } rosettes[] = {
      {kRosetteRectangular, kRosettePrincipalStrain1, 100e-6},
      {kRosetteRectangular, kRosettePrincipalStrain2, 0.0},
      {kRosetteRectangular, kRosettePrincipalStrainAngle, 0.0},
      {kRosetteRectangular, kRosetteMaximumShearStrain, 100e-6},
      {kRosetteRectangular, kRosetteMaximumShearStrainAngle, 45.0},
      {kRosetteTee, kRosettePrincipalStrainAngle, 0.0},
      {kRosetteTee, kRosetteMaximumShearStrainAngle, 45.0},
  };
  for (const auto& each : rosettes) {
    std::vector<double> frames;
    for (int k = 0; k < 2500; ++k) frames.insert(frames.end(), {100e-6, 50e-6, 0.0});
    std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(frames.data())};
    const std::uint32_t strides[] = {24};
    tStatus2 status;
    // The status is captured by reference, so an error in making a leaf also shows in the check
    // after scaling.
    auto gage = [&](std::uint32_t offset) {
      return tScalerFactory::createInputFormatChangingScaler(kDataTypeF64, 0, offset, 0, status);
    };
    // The tee rosette takes only two gages. Its frames still carry the third double, so the stride
    // stays 24 for both types.
    tScaler rosette(tScalerFactory::createInputRosetteStrainScaler(
                        each.rosette, each.measurement, 0, gage(0), gage(8),
                        each.rosette == kRosetteTee ? nullptr : gage(16), status),
                    status);
    std::vector<double> out(2500);
    rosette->scale(out.data(), 8, buffers, strides, 0, 2500, kFormatF64, status);
    ASSERT_EQ(status.code, 0);
    for (double v : out) ASSERT_NEAR(v, each.expected, 1e-12) << each.rosette << " " << each.measurement;
  }
}

}  // namespace
