// Scaled values of an unbuffered simulated stream, checked against its raw samples and each channel's
// own expression tree, and what a read tells its attributes object.

#include <cstring>

#include "fixture.h"
#include "qwmas/task/tChannelTask.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/expressions/iExpression.h"

namespace taskroads {
namespace {

/// Delivers doubles and keeps the raw sample sets of the task's one stream.
class tRawKeepingSink final : public nQWMSRL100::tNoninterleavedInputScalingStrategy<double> {
 public:
  // The format handed to the base must agree with its double element type.
  tRawKeepingSink() : tNoninterleavedInputScalingStrategy(nQWMSRL100::kFormatF64) {}
  void scale(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
             const std::vector<std::uint8_t*>& rawData, const std::vector<std::uint32_t>& bytesPerSample,
             tStatus2& status) override {
    // Copies the bytes before the base class scales them. Samples are appended, so several calls
    // within a read add up; one sample of two 2-byte channels gives 4 bytes. Only buffer 0 is
    // kept, which suits a task with a single stream.
    raw.insert(raw.end(), rawData[0], rawData[0] + count * bytesPerSample[0]);
    width = bytesPerSample[0];
    tNoninterleavedInputScalingStrategy::scale(samplesPerChannel, start, count, rawData, bytesPerSample,
                                               status);
  }
  std::vector<std::uint8_t> raw;
  std::uint32_t width = 0;
};

/// The task has one stream, the first buffer of every read.
class tOneStream final : public nQWMSEL200::iPrimitiveIDToStreamIDMap {
 public:
  // The answer ignores the primitive. Stream 0 is also the index of the single entry in the
  // buffers and strides handed to the scaler below.
  std::uint32_t getStreamID(const std::uint32_t&) const override { return 0; }
};

using UnbufferedRead = tTaskRoad;

TEST_F(UnbufferedRead, ScaledValuesAreTheRawSamplesThroughEachChannelsTree) {
  addChannel(u"First", u"Dev1/ai0", status);
  addChannel(u"Second", u"Dev1/ai1", status);
  task->start(status);
  ASSERT_EQ(status.code, 0) << where(status);

  tRawKeepingSink sink;
  // One double per channel for a read of one sample. The sink writes through this pointer, so the
  // vector must not be resized before the read is over.
  std::vector<double> values(2);
  sink.setDestination(values.data());
  tAttributesSeen seen;
  std::uint64_t count = 0;
  reader().read(0, 1, sink, count, &seen, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(count, 1u);
  // Both channels share one 4-byte sample set: bytes 0 and 1 belong to First, bytes 2 and 3 to
  // Second.
  ASSERT_EQ(sink.width, 4u);
  ASSERT_EQ(sink.raw.size(), 4u);

  // The cast to a reference throws if the task is not a channel task, so no null check follows.
  auto& facade = dynamic_cast<nQWMAS100::tChannelTask&>(*task).getFacade();
  const tOneStream stream;
  const char16_t* names[] = {u"First", u"Second"};
  for (std::uint32_t position = 0; position < 2; ++position) {
    nQWMEL200::iChannelExpert* channel =
        facade.getChannelExpertPtr(tCaseInsensitiveWString(names[position]), status);
    ASSERT_TRUE(channel);
    nQWOBK100::tLongStatus ignored = 0;
    auto* provider = nQWOBK100::classCast<nQWMSEL200::iInputProviderExpert>(
        channel->queryInterface(nQWMSEL200::iInputProviderExpert::staticGetClass(ignored), status));
    ASSERT_TRUE(provider);
    std::uint32_t changed = 0;
    const nQWMSEL200::iInputExpression* tree = provider->getInputExpression(changed, status);
    ASSERT_TRUE(tree);
    // The scaler is built from the channel's own expression tree, with the stream map telling it
    // which buffer holds the channel's raw data.
    nQWMSRL100::tScaler chain(tree->createScaler(nQWMSEL200::tRawScalerCreationData{&stream}, status),
                              status);
    ASSERT_TRUE(chain);
    std::uint8_t* buffers[] = {sink.raw.data()};
    const std::uint32_t strides[] = {sink.width};
    double expected = 0;
    // Scales one sample from the start of the kept bytes, with the stride the read itself had. The
    // result can therefore be compared with the delivered value for exact equality.
    chain->scale(&expected, sizeof expected, buffers, strides, 0, 1, nQWMSRL100::kFormatF64, status);
    ASSERT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(values[position], expected) << position;
    std::int16_t raw = 0;
    // Copied with memcpy because a byte buffer may not be read through an int16_t pointer.
    // Position 1 takes the two bytes at offset 2.
    std::memcpy(&raw, sink.raw.data() + 2 * position, sizeof raw);
    // 65536 steps cover 20 volts, so a raw value of 16384 is 5.0 and -32768 is -10.0.
    EXPECT_DOUBLE_EQ(expected, raw * (20.0 / 65536.0)) << position;

    EXPECT_TRUE(seen.starts.count(position)) << position;
    EXPECT_TRUE(seen.intervals.count(position)) << position;
    // On demand: no interval between samples.
    EXPECT_EQ(seen.intervals[position].toSeconds(), 0.0);
    // Narrows the name one character at a time, which is right for plain ASCII names such as
    // these.
    const std::string name(names[position],
                           names[position] + std::char_traits<char16_t>::length(names[position]));
    EXPECT_EQ(seen.strings[position]["QW_ChannelName"], name);
    EXPECT_EQ(seen.strings[position]["QW_UnitDescription"], "Volts");
  }
  // The channels are sampled in one set, so they report the same start time.
  EXPECT_EQ(seen.starts[0], seen.starts[1]);
}

TEST_F(UnbufferedRead, CustomPropertiesReachTheirChannelsWithTheRead) {
  addChannel(u"First", u"Dev1/ai0", status);
  addChannel(u"Second", u"Dev1/ai1", status);
  task->verify(status);
  auto* writer = part<nQWMSEL200::iCustomAttributesWriter>();
  ASSERT_TRUE(writer);
  // Lower case on purpose: the property must still reach the channel added as Second.
  const nQWMEL200::tNameList second{tCaseInsensitiveWString(u"second")};
  // An empty list of names addresses all channels of the task, as the checks on both positions
  // show below.
  writer->setStringProperty({}, "QW_SV_Zone", "East", status);
  writer->setU32Property(second, "QW_SV_Gain", 3, status);
  // Set again, a property takes the new value.
  writer->setU32Property(second, "QW_SV_Gain", 5, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // One row for each rule: a property keeps the kind of value it was first given, its name may
  // neither be one of the reserved ones nor lack the prefix, and its channel must be in the task.
  // The accepted names above begin with QW_SV_.
  const struct {
    const char* what;
    std::int32_t code;
    void (*set)(nQWMSEL200::iCustomAttributesWriter&, tStatus2&);
  } refusals[] = {
      {"another kind", -229778,
       [](nQWMSEL200::iCustomAttributesWriter& w, tStatus2& s) {
         w.setDoubleProperty({tCaseInsensitiveWString(u"Second")}, "QW_SV_Gain", 1.0, s);
       }},
      {"a reserved name", -229681,
       [](nQWMSEL200::iCustomAttributesWriter& w, tStatus2& s) {
         w.setU32Property({}, "QW_ChannelName", 1, s);
       }},
      {"no prefix", -229681,
       [](nQWMSEL200::iCustomAttributesWriter& w, tStatus2& s) { w.setU32Property({}, "Gain", 1, s); }},
      {"an unknown channel", -200486,
       [](nQWMSEL200::iCustomAttributesWriter& w, tStatus2& s) {
         w.setU32Property({tCaseInsensitiveWString(u"Third")}, "QW_SV_Gain", 1, s);
       }},
  };
  for (const auto& [what, code, set] : refusals) {
    tStatus2 refused;
    set(*writer, refused);
    EXPECT_EQ(refused.code, code) << what;
  }

  // Read after the refusals, so that the values also show that none of the refused calls changed
  // anything.
  tAttributesSeen seen;
  read(1, status, &seen);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(seen.strings[0]["QW_SV_Zone"], "East");
  EXPECT_EQ(seen.strings[1]["QW_SV_Zone"], "East");
  // Gain was set for Second alone, so position 0 must have no entry at all, while Zone is on both.
  EXPECT_FALSE(seen.numbers[0].count("QW_SV_Gain"));
  EXPECT_EQ(seen.numbers[1]["QW_SV_Gain"], 5u);
}

}  // namespace
}  // namespace taskroads
