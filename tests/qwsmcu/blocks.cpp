/*
 * Checks how scaler stages drive their inputs: the blocks they ask for, who destroys whom, what is
 * left in the caller's array after a failure, and the rosette formulas. A request goes from the
 * top stage down to its leaves, the values come back up, and one tStatus2 carries errors along the
 * way. The block and ownership tests put a recording input at the bottom and compare its log with
 * the expected requests. The others run real leaves over small buffers in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "fixture.h"
#include "qwsmcu/input/bridgeInputs.h"

namespace {

using namespace nQWMSRL100;

/// An input that writes, for format 2, the sample number as each value, and remembers how it was asked.
class tRecorder : public tAnalogScaler {
 public:
  struct tCall {
    // Counted from the start of the stream, not of the block, so the second block of a request
    // from sample 10 is logged as 1034.
    std::uint64_t firstSample, count;
    std::uint32_t dataStride;
    tScaledDataFormat format;
    bool operator==(const tCall&) const = default;
  };

  // The log is held by reference and must outlive the recorder, so tests declare it before the
  // scaler that owns the recorder. The flag may be null when destruction is of no interest.
  explicit tRecorder(std::vector<tCall>& calls, bool* destroyed = nullptr)
      : _calls(calls), _destroyed(destroyed) {}
  ~tRecorder() override {
    if (_destroyed) *_destroyed = true;
  }

  bool isScaledDataFormatSupported(tScaledDataFormat, tStatus2&) override { return true; }
  std::uint32_t setMask(std::uint32_t, std::uint8_t*, tStatus2&) override { return 0; }
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const*, const std::uint32_t*,
             std::uint64_t firstSample, std::uint64_t count, tScaledDataFormat format,
             tStatus2& status) override {
    if (status.isFatal()) return;
    _calls.push_back({firstSample, count, dataStride, format});
    // The call is already logged at this point, so raw requests show up in the log although they
    // write nothing.
    if (format != kFormatF64) return;
    for (std::uint64_t k = 0; k < count; ++k) {
      const auto value = static_cast<double>(firstSample + k);
      // Copied bytewise because the stride need not keep doubles aligned. In a block from sample
      // 1034, k = 2 writes 1036.0 at byte 2 * dataStride.
      std::memcpy(static_cast<std::uint8_t*>(data) + k * dataStride, &value, sizeof value);
    }
  }

 private:
  std::vector<tCall>& _calls;
  bool* _destroyed;
};

using tCalls = std::vector<tRecorder::tCall>;

/// The calls of a 2500-value request from sample 10, in blocks of 1024 doubles.
tCalls inBlocks(std::uint32_t stride) {
  // Two full blocks cover 2048 of the 2500 values, which leaves 452; the starts are 10, 10 + 1024
  // = 1034 and 1034 + 1024 = 2058.
  return {{10, 1024, stride, kFormatF64}, {1034, 1024, stride, kFormatF64}, {2058, 452, stride, kFormatF64}};
}

TEST(Stages, HandTheirValuesOnInBlocksOf1024) {
  tCalls calls;
  tStatus2 status;
  tScaler output(tScalerFactory::createOutputLinearScaler(2.0, 1.0, new tRecorder(calls), status), status);
  std::vector<double> values(2500 * 3, 1.0);
  // The caller's stride is 24, yet the input must see 8: the stage has its values handed over
  // packed, not spread as in the caller's array.
  output->scale(values.data(), 24, nullptr, nullptr, 10, 2500, kFormatF64, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(calls, inBlocks(sizeof(double)));
  calls.clear();
  // A raw format needs no arithmetic from the stage, so the request must go down whole, with the
  // caller's own stride of 4 and no split into blocks.
  output->scale(values.data(), 4, nullptr, nullptr, 10, 2500, kFormatRawU32, status);
  EXPECT_EQ(calls, (tCalls{{10, 2500, 4, kFormatRawU32}}));

  // Both inputs of a combining stage are asked block by block; so are the gages of a rosette.
  tCalls first, second;
  tScaler sum(tScalerFactory::createInputAddingScaler(new tRecorder(first), new tRecorder(second), status),
              status);
  std::vector<double> out(2500);
  sum->scale(out.data(), 8, nullptr, nullptr, 10, 2500, kFormatF64, status);
  EXPECT_EQ(first, inBlocks(8));
  EXPECT_EQ(second, inBlocks(8));
  // The last value is sample 10 + 2499 = 2509 from both inputs, so 5018. It lies in the third
  // block, which also shows that later blocks land at the right place.
  EXPECT_EQ(out[2499], 2.0 * 2509);

  tCalls a, b, c;
  tScaler rosette(tScalerFactory::createInputRosetteStrainScaler(
                      kRosetteRectangular, kRosettePrincipalStrain1, 0, new tRecorder(a), new tRecorder(b),
                      new tRecorder(c), status),
                  status);
  rosette->scale(out.data(), 8, nullptr, nullptr, 10, 2500, kFormatF64, status);
  EXPECT_EQ(status.code, 0);
  for (const tCalls* gage : {&a, &b, &c}) EXPECT_EQ(*gage, inBlocks(8));
  EXPECT_DOUBLE_EQ(out[0], 10.0);  // equal strains: the first principal strain is that strain
}

TEST(Stages, DestroyTheirInputsWhateverTheirCounts) {
  tCalls calls;
  bool leafGone = false;
  tStatus2 status;
  auto* leaf = new tRecorder(calls, &leafGone);
  // This extra reference would keep a purely counted leaf alive. The stage owns its input outright
  // and destroys it all the same.
  leaf->addReference();
  iScaler* top = tScalerFactory::createInputLinearScaler(1.0, 0.0, leaf, status);
  top->addReference();
  // Takes the count back to zero, which destroys the stage and with it the leaf; neither pointer
  // may be used afterwards.
  top->removeReference();
  EXPECT_TRUE(leafGone);
}

TEST(CombiningStages, LeaveTheDataAloneWhenAnInputFails) {
  // A 64-bit leaf refuses doubles although it answers that it can deliver them.
  std::vector<std::uint64_t> samples = {1, 2, 3};
  std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(samples.data())};
  const std::uint32_t strides[] = {8};
  // Creation gets a status of its own, so that the status checked later holds only what scaling
  // raised.
  auto leaf = [](tDataType type) {
    tStatus2 status;
    return tScalerFactory::createInputFormatChangingScaler(type, 0, 0, 0, status);
  };
  using tMake = std::function<iScaler*(tStatus2&)>;
  // The failing input is the first, the second or both, so a stage may not write its result before
  // all its inputs have succeeded.
  const struct {
    const char* name;
    tMake make;
  } cases[] = {
      {"adding",
       [&](tStatus2& s) {
         return tScalerFactory::createInputAddingScaler(leaf(kDataTypeU64), leaf(kDataTypeF64), s);
       }},
      {"subtracting",
       [&](tStatus2& s) {
         return tScalerFactory::createInputSubtractingScaler(leaf(kDataTypeF64), leaf(kDataTypeU64), s);
       }},
      {"counter adding",
       [&](tStatus2& s) {
         return tScalerFactory::createInputCounterAddingScaler(kDataTypeF64, leaf(kDataTypeU64),
                                                               leaf(kDataTypeU64), s);
       }},
      {"rosette",
       [&](tStatus2& s) {
         return tScalerFactory::createInputRosetteStrainScaler(
             kRosetteTee, kRosettePrincipalStrain1, 0, leaf(kDataTypeU64), leaf(kDataTypeU64), nullptr, s);
       }},
  };
  for (const auto& each : cases) {
    tStatus2 status;
    tScaler stage(each.make(status), status);
    // The value -7.0 is a marker: neither input would produce it, so a partial write shows.
    std::vector<double> data(3, -7.0);
    stage->scale(data.data(), 8, buffers, strides, 0, 3, kFormatF64, status);
    EXPECT_EQ(status.code, -200525) << each.name;
    EXPECT_EQ(data, std::vector<double>(3, -7.0)) << each.name;
  }
  // A mask input that fails replaces nothing.
  std::vector<double> values = {1.5, 2.5};
  std::uint8_t* maskBuffers[] = {reinterpret_cast<std::uint8_t*>(values.data())};
  tStatus2 status;
  tScaler masked(tScalerFactory::createInputMaskingScaler(0, leaf(kDataTypeF64), leaf(kDataTypeI16), status),
                 status);
  std::vector<double> data(2);
  masked->scale(data.data(), 8, maskBuffers, strides, 0, 2, kFormatF64, status);
  EXPECT_EQ(status.code, -200525);
  // Unlike in the combining stages above, the array is filled here: the value input has delivered
  // before the mask input fails, and its values stay as they were read.
  EXPECT_EQ(data, values);
}

TEST(Rosettes, ComputeAnglesAndOrientationsAsTheirFormulasRead) {
  constexpr double a = 7.0, b = 4.5, c = 0.0, degrees = 3.0;
  std::vector<double> frames = {a, b, c};
  std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(frames.data())};
  const std::uint32_t strides[] = {24};
  auto read = [&](std::uint32_t measurement) {
    tStatus2 status;
    // The three gages share one 24-byte frame and differ only in their byte offset: 0 for a, 8 for
    // b and 16 for c.
    auto gage = [&](std::uint32_t offset) {
      return tScalerFactory::createInputFormatChangingScaler(kDataTypeF64, 0, offset, 0, status);
    };
    tScaler rosette(tScalerFactory::createInputRosetteStrainScaler(kRosetteRectangular, measurement, degrees,
                                                                   gage(0), gage(8), gage(16), status),
                    status);
    double out = 0;
    rosette->scale(&out, 8, buffers, strides, 0, 1, kFormatF64, status);
    EXPECT_EQ(status.code, 0);
    return out;
  };
  // With these strains it is half of atan2(2, 7), about 7.97 degrees. The comparison below is
  // exact, so the order of the operations matters here as much as the formula.
  const double angle = 0.5 * std::atan2(2 * b - a - c, a - c) * 180.0 / std::numbers::pi;
  EXPECT_EQ(read(kRosettePrincipalStrainAngle), angle);
  EXPECT_EQ(read(kRosetteMaximumShearStrainAngle), angle + 45.0);
  // The gage orientation is given in degrees and enters the formula as twice its angle in radians,
  // here about 0.105, which gives a strain of about 7.085.
  const double twice = 2 * (degrees * 3.141592653589793 / 180.0);
  EXPECT_EQ(read(kRosetteCartesianStrainX),
            0.5 * (std::cos(twice) * (a - c) + (a + c) + std::sin(twice) * (2 * b - (a + c))));
}

TEST(Leaves, ReportAnUnknownFormatAsDoublesOverAWarning) {
  std::vector<double> samples = {1.0};
  std::uint8_t* buffers[] = {reinterpret_cast<std::uint8_t*>(samples.data())};
  const std::uint32_t strides[] = {8};
  tStatus2 status;
  // A warning has a positive code and does not stop the work. The error raised by the read must
  // then take its place in the status.
  nQWKVRF100::raise(status, 50150);
  tScaler leaf(tScalerFactory::createInputFormatChangingScaler(kDataTypeF64, 0, 0, 0, status), status);
  double out = -1.0;
  leaf->scale(&out, 8, buffers, strides, 0, 1, static_cast<tScaledDataFormat>(15), status);
  EXPECT_EQ(status.code, -200525);
  EXPECT_EQ(out, -1.0);
  std::int32_t usage = 0;
  EXPECT_EQ(nTest::enumValuesAt(status, 0, usage), std::vector<std::int32_t>{16111});
  EXPECT_EQ(usage, 432);
  EXPECT_EQ(leaf->getScaledDataWidth(kFormat64Bit, status), 8u);
  // A width of 0 marks a format the leaf has no size for, so callers must not use the result as a
  // stride unchecked.
  EXPECT_EQ(leaf->getScaledDataWidth(kFormatPortU8, status), 0u);
}

}  // namespace
