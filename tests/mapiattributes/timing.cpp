// Sample timing and channel attributes of a channel task over the simulated device, written and read
// back through the typed templates.

#include "support.h"

#include "qwkvra/timingAndTriggerValues.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/timing/sampleTiming.h"

namespace {

using namespace nQWMSAI100;
using nQWMEL200::tAttribute;

// Fixture with two voltage inputs on one simulated device, so channel lists can address one
// channel, both, or, when left empty, the whole task.
class SampleTiming : public nTest::SimulatedTask {
 protected:
  void SetUp() override {
    // GoogleTest calls just the most derived SetUp, so the base part runs only through this
    // explicit call.
    SimulatedTask::SetUp();
    addChannel(u"Voltage0", u"Dev1/ai0");
    addChannel(u"Voltage1", u"Dev1/ai1");
  }
};

TEST_F(SampleTiming, ReadsBackThroughTheMasterTemplates) {
  tStatus2 status;
  // Each argument comes back below under its own ID: source 0x1852, rate 0x1344, edge 0x1301, mode
  // 0x1300 and count 0x1310. The 10388 read from 0x1347 is no argument; the call itself chooses
  // that kind.
  MAPICfgSampClkTiming(task, u"PFI3", 3000, 1, 10178, 250, status);
  ASSERT_EQ(status.code, 0);
  std::int32_t timing = 0, mode = 0, edge = 0;
  std::uint64_t samples = 0;
  tCaseInsensitiveWString source;
  getMasterTimingAttributeI32(*task, {}, 0x1347, timing, status);
  getMasterTimingAttributeI32(*task, {}, 0x1300, mode, status);
  getMasterTimingAttributeI32(*task, {}, 0x1301, edge, status);
  getMasterTimingAttributeU64(*task, {}, 0x1310, samples, status);
  getMasterTimingAttributeString(*task, {}, 0x1852, source, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(timing, 10388);
  EXPECT_EQ(mode, 10178);
  EXPECT_EQ(edge, 1);
  EXPECT_EQ(samples, 250u);
  // The strings compare without regard to case, so the PFI3 that was written equals pfi3.
  EXPECT_EQ(source, u"pfi3");
  // The test never asks for verification; reading through the master templates brings the task to
  // this state.
  EXPECT_EQ(verification(), nQWMAS100::kVerified);

  // The rate is what the device runs at, which it tells only once the task holds its resources.
  double rate = 0;
  getMasterTimingAttributeF64(*task, {}, 0x1344, rate, status);
  EXPECT_EQ(status.code, -200983);
  EXPECT_EQ(rate, 0);
  // The failed read left its output at 0, yet the requested 3000 is stored. Reading the device's
  // attribute directly shows the request without needing the resources.
  EXPECT_EQ(deviceAttribute<double>(0x1344).getUserDesiredValue(), 3000);
}

TEST_F(SampleTiming, RateOutOfRangeLeavesTheSourceUnwritten) {
  tStatus2 status;
  // The rate of 300000 is what gets refused. The checks below use this call's own mode 10123 and
  // count 500 to show which writes came before it.
  MAPICfgSampClkTiming(task, u"PFI3", 300000, 1, 10123, 500, status);
  EXPECT_EQ(status.code, -200077);
  EXPECT_EQ(nTest::reportedAttribute(status), 0x1344);
  // The writes before the rate stay; the source after it was never written.
  EXPECT_EQ(deviceAttribute<std::int32_t>(0x1347).getUserDesiredValue(), 10388);
  EXPECT_EQ(deviceAttribute<std::int32_t>(0x1300).getUserDesiredValue(), 10123);
  EXPECT_EQ(deviceAttribute<std::uint64_t>(0x1310).getUserDesiredValue(), 500u);
  EXPECT_EQ(deviceAttribute<std::int32_t>(0x1301).getUserDesiredValue(), 1);
  // The refused 300000 is not kept: the attribute still gives 1000, a value this test never
  // passes.
  EXPECT_EQ(deviceAttribute<double>(0x1344).getUserDesiredValue(), 1000);
  auto& source = deviceAttribute<tCaseInsensitiveWString>(0x1852);
  EXPECT_EQ(source.getValueState(), nQWMEL200::kValueStateDefault);
  // An attribute that was never written still has a coerced value, so the state is checked as well
  // as the text.
  EXPECT_EQ(source.getCoercedValue(), u"OnboardClock");
}

TEST_F(SampleTiming, TheSameConfigurationAgainLeavesAVerifiedTaskVerified) {
  tStatus2 status;
  MAPICfgHandshakingTiming(task, 10178, 100, status);
  task->verify(status);
  ASSERT_EQ(verification(), nQWMAS100::kVerified);
  // Writing equal values must not cost the task its verified state; the count of 101 below differs
  // from 100 and does.
  MAPICfgHandshakingTiming(task, 10178, 100, status);
  EXPECT_EQ(verification(), nQWMAS100::kVerified);
  MAPICfgHandshakingTiming(task, 10178, 101, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(verification(), nQWMAS100::kNotVerified);
  // Handshaking leaves the clock as it was.
  EXPECT_EQ(deviceAttribute<double>(0x1344).getValueState(), nQWMEL200::kValueStateDefault);
}

TEST_F(SampleTiming, EveryKindIsWrittenWithItsCountOnTheDevice) {
  using tConfigure = void (*)(tTask*, tStatus2&);
  // The lambdas capture nothing, so they convert to the plain function pointer tConfigure. The
  // rows run one after another on the same task, each replacing the kind that the row before it
  // wrote.
  const struct {
    tConfigure configure;
    std::int32_t kind;
  } kinds[] = {
      {[](tTask* handle, tStatus2& status) { MAPICfgImplicitTiming(handle, 10178, 10, status); }, 10451},
      {[](tTask* handle, tStatus2& status) {
         MAPICfgChangeDetectionTiming(handle, {u"Dev1/port0/line0"}, {}, 10178, 10, status);
       },
       12504},
      {[](tTask* handle, tStatus2& status) {
         MAPICfgBurstHandshakingTimingExportClock(handle, 10178, 10, 1000, {}, 0, 0, 0, status);
       },
       12548},
      {[](tTask* handle, tStatus2& status) {
         MAPICfgPipelinedSampClkTiming(handle, u"", 1000, 0, 10178, 10, status);
       },
       14668},
  };
  for (const auto& row : kinds) {
    // A fresh status per row keeps one row's error out of the next.
    tStatus2 status;
    row.configure(task, status);
    EXPECT_EQ(status.code, 0) << row.kind;
    EXPECT_EQ(deviceAttribute<std::int32_t>(0x1347).getUserDesiredValue(), row.kind);
    EXPECT_EQ(deviceAttribute<std::uint64_t>(0x1310).getUserDesiredValue(), 10u);
  }
}

TEST_F(SampleTiming, AnIDOutsideTheTablesIsNotSupported) {
  // Each of the three calls gets its own status, so a code can come from that call alone.
  tStatus2 timing;
  setTimingAttributeF64(*task, 0x1234, 1, timing);
  EXPECT_EQ(timing.code, -200452);
  EXPECT_EQ(nTest::reportedAttribute(timing), 0x1234);
  tStatus2 channel;
  setChannelAttributeU32(*task, {}, 0x1234, 1, channel);
  EXPECT_EQ(channel.code, -200452);
  tStatus2 reading;
  std::int32_t value = 0;
  getChannelAttributeI32(*task, {u"Voltage0"}, 0x1234, value, reading);
  EXPECT_EQ(reading.code, -200452);
}

TEST_F(SampleTiming, TaskWithoutChannelsHasNoTimingToSet) {
  tStatus2 status;
  // This handle is made beside the fixture's own task, so the test deletes it itself.
  nQWMSAI100::tTask* empty = makeHandle(status);
  MAPICfgSampClkTiming(empty, u"", 1000, 0, 10178, 10, status);
  EXPECT_LT(status.code, 0);
  delete empty;
  tStatus2 none;
  // A null handle has a fixed code of its own, while the task without channels above is merely
  // expected to fail.
  MAPICfgSampClkTiming(nullptr, u"", 1000, 0, 10178, 10, none);
  EXPECT_EQ(none.code, -200088);
}

TEST_F(SampleTiming, ChannelAttributesReadBackAndNameTheirDisagreement) {
  tStatus2 status;
  // The empty channel list stands for all channels of the task: both get 5, so the read below
  // finds one common value.
  setChannelAttributeF64(*task, {}, 0x17DD, 5, status);
  double maximum = 0;
  getChannelAttributeF64(*task, {}, 0x17DD, maximum, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(maximum, 5);

  // Voltage0 keeps 5 while Voltage1 now has 2, so a read over both has no single answer. The code
  // tells how the channels were chosen: -200658 for the empty list, -200657 for named ones.
  setChannelAttributeF64(*task, {u"Voltage1"}, 0x17DD, 2, status);
  tStatus2 all;
  getChannelAttributeF64(*task, {}, 0x17DD, maximum, all);
  EXPECT_EQ(all.code, -200658);
  tStatus2 both;
  getChannelAttributeF64(*task, {u"Voltage0", u"Voltage1"}, 0x17DD, maximum, both);
  EXPECT_EQ(both.code, -200657);
  // Channel names match without regard to case. The shared status is still usable here because the
  // disagreements went into statuses of their own.
  getChannelAttributeF64(*task, {u"voltage1"}, 0x17DD, maximum, status);
  EXPECT_EQ(maximum, 2);

  // A refused value names its channel.
  tStatus2 refused;
  setChannelAttributeF64(*task, {u"Voltage1"}, 0x17DD, 12, refused);
  EXPECT_EQ(refused.code, -200077);
  EXPECT_EQ(nTest::reportedText(refused, 0), u"Voltage1");

  tCaseInsensitiveWString physical;
  getChannelAttributeString(*task, {u"Voltage1"}, 0x18F5, physical, status);
  EXPECT_EQ(physical, u"Dev1/ai1");
  EXPECT_EQ(status.code, 0);
}

}  // namespace
