/*
 * Deploys a simulated on-demand stream, puts a stream expert with two channels over it, and checks
 * what the expert's reads return. The on-demand tests build a tOnDemandTask, whose constructor
 * goes from settings to a started task and whose destructor takes it down in reverse. A read hands
 * a tRecordingSink the raw bytes along with the scaling trees, so the tests take raw samples
 * through rawAt and work out the expected values from them. The last test needs no task: it only
 * calls a free function with a table of rates.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "qwmsel/expressions/dataSpecifications.h"
#include "qwmsel/expressions/inputExpressions.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsrl/simulated/simulatedSettings.h"
#include "qwsdxu/tStatus2Description.h"

namespace {

using namespace nQWMSEL200;
using streamexperts::tAttributesSeen;
using streamexperts::tChannel;
using streamexperts::tFacade;
using streamexperts::tRecordingSink;

constexpr std::uint32_t kChannels = 2;
// A sample set is 2 * 2 = 4 bytes: channel 0 has bytes 0 and 1, channel 1 has bytes 2 and 3. The
// settings, the terminal, the offset of leaf1 and rawAt must all agree on this layout.
constexpr std::uint32_t kRawWidth = 2;

/// Two 12-bit analog input channels on a simulated on-demand stream that the test deploys itself, with a
/// stream expert over them. Channel 0 is 2·raw + 1 in one leaf, channel 1 a linear node over a plain leaf.
struct tOnDemandTask {
  tOnDemandTask() {
    tStatus2 status;
    nQWMSRL100::tSimulatedStreamPrimitiveSettings simulated;
    simulated._perSampleRawDataWidthInBytes = kChannels * kRawWidth;
    simulated._perChannelRawDataWidthInBytes = kRawWidth;
    simulated._adcResolutionInBits = 12;
    // 4095 is 2^12 - 1, the largest raw value that the 12-bit resolution above can give.
    simulated._rawMaximum.assign(kChannels, 4095.0);
    simulated._rawMinimum.assign(kChannels, 0.0);
    // This one ID ties the parts together: the settings, the terminal and both leaves must carry
    // it to mean the same stream.
    streamID = facade.allocatePrimitiveID(status);
    simulated.setRuntimePrimitiveID(streamID, status.code);
    std::int32_t code = 0;
    facade.addPrimitiveSettings(simulated, "nQWMSRL100::tSimulatedInputStreamPrimitiveSupervisor",
                                nQWHXT100::tEnvironmentID(1, &code), status);
    flavor = tStreamFlavorFactory::createInputStreamFlavor(status);
    terminal.setEnvironment(nQWHXT100::tEnvironmentID(1, &code));
    terminal.setPrimitiveID(streamID);
    terminal.setRawDataWidth(kChannels * kRawWidth);
    terminal.setStreamFlavorPtr(flavor);
    record.setIsOnDemand(1);
    record.setChannelType(10100);
    // The leaves can only be filled in here, because they carry the stream ID. node1 already
    // points to leaf1, and assigning to leaf1 keeps its address, so the node sees the new content.
    leaf0 = tInputLinearScalingDataSpecification(2.0, 1.0, streamID, 0, kSpecificationU16, 12, status);
    leaf1 = tInputDataSpecification(streamID, kRawWidth, kSpecificationU16, 12, status);
    first.input = &leaf0;
    second.input = &node1;
    expert = tStreamExpertFactory::createStreamExpert(facade, status);
    // This is a second view of the same object, not another one to own, so the destructor destroys
    // only `expert`.
    reader = dynamic_cast<tStreamExpert*>(expert);
    expert->setTerminals({&terminal}, {record}, 1, status);
    expert->configureChannel(tCaseInsensitiveWString(u"Voltage0"), &first, status);
    expert->configureChannel(tCaseInsensitiveWString(u"Voltage1"), &second, status);
    // The order matters: reserve applies the facade's change list, so prepare has to come before
    // it, and start needs the reserved runtime.
    expert->prepare(status);
    facade.reserve(status);
    facade.start(*expert, status);
    // This has to be EXPECT, since gtest's fatal assertions return from the function and cannot be
    // used in a constructor.
    EXPECT_EQ(status.code, 0);
  }
  // The expert goes while the facade it was created with and the channels it was given still
  // exist. The flavor, which the terminal points to, is destroyed after the expert.
  ~tOnDemandTask() {
    tStatus2 status;
    facade.stop(*expert, status);
    facade.unreserve(status);
    tStreamExpertFactory::destroyStreamExpert(expert, status);
    tStreamFlavorFactory::destroyStreamFlavor(flavor, status);
  }

  // Members are destroyed from the last to the first, so the facade, declared first, outlives the
  // others.
  tFacade facade;
  std::uint32_t streamID = 0;
  iStreamFlavor* flavor = nullptr;
  tTerminal terminal;
  tExtendedTerminal record;
  tInputLinearScalingDataSpecification leaf0;
  tInputDataSpecification leaf1;
  // Computes -0.5 * raw + 3, so a raw 4 becomes 1.0. The slope and offset differ from those of
  // leaf0, which makes swapped channels show up in the values.
  tInputLinearScaleExpression node1{-0.5, 3.0, &leaf1};
  tChannel first{10100, u"Volts"}, second{10100, u"mV"};
  iStreamExpert* expert = nullptr;
  tStreamExpert* reader = nullptr;
};

// Set 1, channel 1 starts at byte 1 * 4 + 1 * 2 = 6. The copy through memcpy avoids reading a
// 16-bit value through a byte pointer that need not be aligned. `raw` must hold the whole set, as
// nothing is checked here.
std::uint16_t rawAt(const std::vector<std::uint8_t>& raw, std::size_t set, std::uint32_t channel) {
  std::uint16_t value;
  std::memcpy(&value, raw.data() + set * kChannels * kRawWidth + channel * kRawWidth, sizeof value);
  return value;
}

TEST(OnDemandRead, EachChannelIsItsRawSampleThroughItsOwnTree) {
  tOnDemandTask task;
  tStatus2 status;
  EXPECT_EQ(task.reader->getDefaultReadCount(status), 1u);
  tRecordingSink sink;
  tAttributesSeen attributes;
  std::uint64_t read = 0;
  task.reader->read(0, 1, sink, read, static_cast<iMultiChannelStreamAttributes2*>(&attributes), status);
  ASSERT_EQ(status.code, 0);
  ASSERT_EQ(read, 1u);
  ASSERT_EQ(sink.values.size(), kChannels);
  const double raw0 = rawAt(sink.raw, 0, 0), raw1 = rawAt(sink.raw, 0, 1);
  // With a raw value of 0 the next check would pass for any slope, as only the offset 1.0 would be
  // left.
  EXPECT_GT(raw0, 0);
  // A raw 100 must give 201 here, and in channel 1 it would give -47.
  EXPECT_DOUBLE_EQ(sink.values[0][0], 2.0 * raw0 + 1.0);
  EXPECT_DOUBLE_EQ(sink.values[1][0], -0.5 * raw1 + 3.0);
  EXPECT_EQ(attributes.starts.size(), kChannels);
  EXPECT_EQ(attributes.intervals.size(), kChannels);
  EXPECT_EQ(attributes.strings[0]["QW_ChannelName"], "Voltage0");
  EXPECT_EQ(attributes.strings[1]["QW_ChannelName"], "Voltage1");
  EXPECT_EQ(attributes.strings[0]["QW_UnitDescription"], "Volts");
  EXPECT_EQ(attributes.strings[1]["QW_UnitDescription"], "mV");
  EXPECT_EQ(task.reader->getRawDataWidth(status), kChannels * kRawWidth);
  // The width above counts bytes and the scan size counts bits, so the same sample set is 4 there
  // and 32 here.
  EXPECT_EQ(task.reader->getRawScanSize(status), 8 * kChannels * kRawWidth);
}

TEST(OnDemandRead, ASecondInputProviderPutsItsTreeInPlaceOfTheFirst) {
  tOnDemandTask task;
  tStatus2 status;
  const tInputLinearScaleExpression tripled(3.0, 0.0, &task.leaf1);
  task.second.replacement = &tripled;
  // The name is configured again while the task runs, and no new prepare or reserve follows. The
  // new tree reads the same leaf1 of the same stream, so only the scaling of channel 1 changes,
  // from -0.5 * raw + 3 to 3 * raw.
  task.expert->configureChannel(tCaseInsensitiveWString(u"Voltage1"), &task.second, status);
  tRecordingSink sink;
  std::uint64_t read = 0;
  task.reader->read(0, 1, sink, read, static_cast<iMultiChannelStreamAttributes2*>(nullptr), status);
  ASSERT_EQ(status.code, 0);
  ASSERT_EQ(sink.values.size(), kChannels);
  EXPECT_DOUBLE_EQ(sink.values[0][0], 2.0 * rawAt(sink.raw, 0, 0) + 1.0);
  EXPECT_DOUBLE_EQ(sink.values[1][0], 3.0 * rawAt(sink.raw, 0, 1));
}

TEST(OnDemandRead, ChannelsToReadPicksChannelsByNameInAnyCase) {
  tOnDemandTask task;
  tStatus2 status;
  // The attribute holds a list of names, and the cast gives null if its value type is not exactly
  // this one.
  auto* selection = dynamic_cast<nQWMEL200::tAttribute<std::vector<tCaseInsensitiveWString>>*>(
      task.reader->getAttribute(6179, status));
  ASSERT_NE(selection, nullptr);
  selection->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, {tCaseInsensitiveWString(u"VOLTAGE1")},
                                 status);
  ASSERT_EQ(status.code, 0);
  tRecordingSink sink;
  std::uint64_t read = 0;
  task.reader->read(0, 1, sink, read, static_cast<iMultiChannelStreamAttributes2*>(nullptr), status);
  ASSERT_EQ(status.code, 0);
  // The sink's positions count the selected channels, so Voltage1 is now at position 0. The raw
  // set still holds both channels, which is why rawAt is asked for channel 1 below.
  ASSERT_EQ(sink.values.size(), 1u);
  EXPECT_DOUBLE_EQ(sink.values[0][0], -0.5 * rawAt(sink.raw, 0, 1) + 3.0);

  // An unknown name is refused and the selection stays as it was.
  tStatus2 refused;
  // The refusal gets a status of its own, so that the next read starts with `status` still at 0.
  selection->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, {tCaseInsensitiveWString(u"Nowhere")},
                                 refused);
  EXPECT_EQ(refused.code, -200486);
  tRecordingSink again;
  task.reader->read(0, 1, again, read, static_cast<iMultiChannelStreamAttributes2*>(nullptr), status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(again.values.size(), 1u);
  EXPECT_EQ(task.reader->getNumberOfChannels(0, status), 1u);
}

TEST(OnDemandRead, ADigitalReadOfAnAnalogTaskNamesBothChannelTypes) {
  tOnDemandTask task;
  tStatus2 status;
  tRecordingSink sink;
  // The 7 is there to be overwritten: a refused read must set the count to 0 and not leave it
  // alone.
  std::uint64_t read = 7;
  task.reader->read(2, 1, sink, read, static_cast<iMultiChannelStreamAttributes2*>(nullptr), status);
  EXPECT_EQ(status.code, -200525);
  EXPECT_EQ(read, 0u);
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  ASSERT_NE(description, nullptr);
  ASSERT_EQ(description->getNumberOfReportItems(), 2u);
  // The order of the items counts. The second value, 10100, is the type that the fixture gives to
  // the terminal record and to both channels.
  const struct { std::int32_t usage, value; } items[] = {{182, 10151}, {203, 10100}};
  for (std::uint32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(description->getUsageTypeAtIndex(i), items[i].usage);
    const auto* item = description->getReportableAtIndex<nQWSDX100::tEnumPropertyReportable>(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->attributeID, 6271);
    EXPECT_EQ(item->values, std::vector<std::int32_t>{items[i].value});
  }
}

TEST(OnDemandRead, WithoutItsRuntimeATaskReadsNothingAndARemovedChannelHasNoWidth) {
  tOnDemandTask task;
  tStatus2 status;
  task.facade.stop(*task.expert, status);
  task.facade.unreserve(status);
  ASSERT_EQ(status.code, 0);
  tRecordingSink sink;
  std::uint64_t read = 7;
  task.reader->read(0, 1, sink, read, static_cast<iMultiChannelStreamAttributes2*>(nullptr), status);
  EXPECT_EQ(status.code, -200460);
  EXPECT_EQ(read, 0u);
  EXPECT_TRUE(sink.values.empty());

  // `status` still holds -200460 from the refused read, so the removal needs a fresh one.
  tStatus2 removing;
  task.expert->removeChannel(tCaseInsensitiveWString(u"Voltage0"), removing);
  task.expert->prepare(removing);
  ASSERT_EQ(removing.code, 0);
  EXPECT_EQ(
      task.reader->getScaledDataWidth(tCaseInsensitiveWString(u"Voltage1"), nQWMSRL100::kFormatF64, removing),
      8u);
  // The lower-case spelling is not what makes this fail, since names match in any case; the
  // channel is gone.
  tStatus2 removed;
  EXPECT_EQ(
      task.reader->getScaledDataWidth(tCaseInsensitiveWString(u"voltage0"), nQWMSRL100::kFormatF64, removed),
      0u);
  EXPECT_EQ(removed.code, -200486);
}

TEST(StreamExpert, DefaultContinuousBufferSizeFollowsTheRate) {
  const struct {
    double rate;
    std::uint64_t size;
    std::int32_t code;
  } cases[] = {
      {0, 1000, 0},     {100, 1000, 0},        {100.5, 10000, 0}, {10000, 10000, 0},
      {1e6, 100000, 0}, {1e6 + 1, 1000000, 0}, {-1, 0, -50000},   {std::nan(""), 0, -50000},
  };
  // Each step includes its upper bound: 100 still gives 1000 and 100.5 gives 10000, while 1e6
  // gives 100000 and anything just above it 1000000. NaN has a row of its own because it compares
  // false with everything, so a test for `rate < 0` alone would let it through.
  for (const auto& [rate, size, code] : cases) {
    tStatus2 status;
    EXPECT_EQ(getDefaultContinuousBufferSize(rate, status), size) << rate;
    EXPECT_EQ(status.code, code) << rate;
  }
}

}  // namespace
