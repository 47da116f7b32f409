// Start and reference triggers, software triggers, exported signals and buffers of a channel task over
// the simulated device.

#include "support.h"

#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/buffers/bufferAttributes.h"
#include "qwmsai/signals/exportedSignals.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsai/triggers/triggers.h"

namespace {

using namespace nQWMSAI100;
using tChannelNameAttribute =
    nQWMEL200::tAttribute<tCaseInsensitiveWString, nQWMEL200::tChannelNameAttributeSerializationStrategy>;

class Triggers : public nTest::SimulatedTask {
 protected:
  void SetUp() override {
    SimulatedTask::SetUp();
    addChannel(u"Voltage0", u"Dev1/ai0");
  }
};

TEST_F(Triggers, DisablingTheStartTriggerChangesOnlyItsKind) {
  tStatus2 status;
  // An analog start trigger acts on a clocked input; reading a timing setting verifies the task.
  MAPICfgSampClkTiming(task, u"", 1000.0, 0, 10178, 1000, status);
  MAPICfgAnlgEdgeStartTrig(task, u"Voltage0", 1, 2.5, status);
  ASSERT_EQ(status.code, 0);
  std::int32_t kind = 0;
  getMasterTimingAttributeI32(*task, {}, 0x1393, kind, status);
  EXPECT_EQ(kind, 10099);
  MAPIDisableStartTrig(task, status);
  getMasterTimingAttributeI32(*task, {}, 0x1393, kind, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(kind, 10230);
  EXPECT_EQ((deviceAttribute<tCaseInsensitiveWString, tChannelNameAttribute>(0x1398).getCoercedValue()),
            u"Voltage0");
  EXPECT_EQ(deviceAttribute<std::int32_t>(0x1397).getCoercedValue(), 1);
  EXPECT_EQ(deviceAttribute<double>(0x1396).getCoercedValue(), 2.5);
}

TEST_F(Triggers, ReferenceTriggersWriteTheirPretriggerSamples) {
  tStatus2 status;
  // A reference trigger ends a clocked, finite run; reading a timing setting verifies the task.
  MAPICfgSampClkTiming(task, u"", 1000.0, 0, 10178, 1000, status);
  MAPICfgDigEdgeRefTrig(task, u"PFI1", 1, 100, status);
  MAPICfgAnlgWindowRefTrig(task, u"Voltage0", 1, 4, -4, 50, status);
  ASSERT_EQ(status.code, 0);
  std::uint32_t pretrigger = 0;
  getMasterTimingAttributeU32(*task, {}, 0x1445, pretrigger, status);
  EXPECT_EQ(pretrigger, 50u);
  EXPECT_EQ(deviceAttribute<std::int32_t>(0x1419).getCoercedValue(), 10103);
  EXPECT_EQ(deviceAttribute<tCaseInsensitiveWString>(0x1434).getCoercedValue(), u"PFI1");
  EXPECT_EQ(deviceAttribute<double>(0x1429).getCoercedValue(), 4);
  EXPECT_EQ(deviceAttribute<double>(0x1428).getCoercedValue(), -4);
  EXPECT_EQ(deviceAttribute<std::int32_t>(0x1427).getCoercedValue(), 1);
}

TEST_F(Triggers, RefusedValuesEndTheSequence) {
  struct tCase {
    void (*configure)(tTask*, tStatus2&);
    tAttributeID refused;
    tAttributeID unwritten;
  };
  const tCase cases[] = {
      // A level outside the input range.
      {[](tTask* handle, tStatus2& status) {
         MAPICfgAnlgEdgeRefTrig(handle, u"Voltage0", 0, 11, 20, status);
       },
       0x1422, 0x1445},
      // Kinds that the device lacks.
      {[](tTask* handle, tStatus2& status) {
         MAPICfgAnlgMultiEdgeStartTrig(handle, u"Voltage0", {0}, {1}, status);
       },
       0x1393, 0x3123},
      {[](tTask* handle, tStatus2& status) {
         MAPICfgTimeStartTrig(handle, tSSTimeAbsolute{0, 5}, 0, status);
       },
       0x1393, 0x304D},
  };
  for (const tCase& row : cases) {
    tStatus2 status;
    row.configure(task, status);
    EXPECT_EQ(status.code, -200077);
    EXPECT_EQ(nTest::reportedAttribute(status), row.refused);
    tStatus2 own;
    auto* untouched =
        nQWOBK100::classCast<nQWMEL200::tAttributeBase>(device().getAttribute(row.unwritten, own));
    ASSERT_TRUE(untouched);
    EXPECT_EQ(untouched->getValueState(), nQWMEL200::kValueStateDefault) << row.unwritten;
  }
}

TEST_F(Triggers, SoftwareTriggersFindTheirCodeOnTheDevice) {
  const struct {
    std::int32_t trigger;
    const char16_t* device;
    std::int32_t code;
  } cases[] = {
      {12345, u"", -200372},      // not a software trigger
      {12489, u"", -200373},      // the device has none of this kind
      {12488, u"Dev1", -200373},  // nor of this one, on the named device too
      {12491, u"", -200475},      // the task is not running: the start trigger
      {12491, u"Dev1", -200475},  // the same on the named device
      {12490, u"Dev1", -200475},  // the reference trigger
  };
  for (const auto& [trigger, device, code] : cases) {
    tStatus2 status;
    MAPISendSoftwareTrigger(task, trigger, device, status);
    EXPECT_EQ(status.code, code) << trigger;
    // The refusal names the attribute that would hold the trigger's code.
    if (trigger == 12488) {
      EXPECT_EQ(nTest::reportedAttribute(status), 6426);
    }
  }
  tStatus2 level;
  MAPISendSoftwareLevelTrigger(task, 12491, u"", 1, level);
  EXPECT_EQ(level.code, -200475);
  // The code is the task's software event behind the trigger.
  tStatus2 status;
  EXPECT_NE(lookupSoftwareTriggerAttribute(*task, 12491, u"", status), 0u);
  EXPECT_EQ(status.code, 0);

  tStatus2 empty;
  nQWMSAI100::tTask* noDevice = makeHandle(empty);
  MAPISendSoftwareTrigger(noDevice, 12491, empty);
  EXPECT_EQ(empty.code, -200477) << "the task has no device for the trigger";
  delete noDevice;
}

TEST_F(Triggers, ExportedSignalsTakeTheExpandedTerminals) {
  tStatus2 status;
  // A task exports the sample clock that it has; reading a timing setting verifies the task.
  MAPICfgSampClkTiming(task, u"", 1000.0, 0, 10178, 1000, status);
  MAPIExportHWSignalMostSignals(task, 12487, u"PFI0:2, RTSI7", status);
  ASSERT_EQ(status.code, 0);
  tNameVector terminals;
  getMasterTimingAttributeStringVector(*task, {}, 0x1663, terminals, status);
  EXPECT_EQ(terminals, (tNameVector{u"PFI0", u"PFI1", u"PFI2", u"RTSI7"}));
  MAPIExportHWSignalWithContext(task, 12484, u"Dev1", u"PFI5", status);
  EXPECT_EQ(deviceAttribute<tNameVector>(0x1687).getCoercedValue(), tNameVector{u"PFI5"});
  EXPECT_EQ(status.code, 0);

  tStatus2 unknown;
  MAPIExportHWSignalMostSignals(task, 4711, u"PFI0", unknown);
  EXPECT_EQ(unknown.code, -200374);
  tStatus2 unsupported;
  MAPIExportHWSignalMostSignals(task, 12492, u"PFI0", unsupported);
  EXPECT_EQ(unsupported.code, -200375);
  EXPECT_EQ(nTest::reportedAttribute(unsupported), 0x1651);
  tStatus2 badList;
  MAPIExportHWSignalMostSignals(task, 12487, u"PFI2:x", badList);
  EXPECT_LT(badList.code, 0);
  EXPECT_EQ(deviceAttribute<tNameVector>(0x1663).getCoercedValue().size(), 4u);
}

TEST_F(Triggers, BuffersAreSetReadAndResetOnEveryDevice) {
  tStatus2 status;
  task->verify(status);
  MAPIInputBufferConfig(task, 5000, status);
  std::uint64_t size = 0;
  get186C(task, size, status);
  EXPECT_EQ(size, 5000u);
  ASSERT_EQ(verification(), nQWMAS100::kVerified);
  set186C(task, 5000, status);
  EXPECT_EQ(verification(), nQWMAS100::kVerified) << "an unchanged size keeps the task verified";

  MAPIOutputBufferConfig(task, 64, u"ignored", status);
  get186D(task, size, status);
  EXPECT_EQ(size, 64u);
  reset186D(task, status);
  EXPECT_EQ(verification(), nQWMAS100::kNotVerified);
  EXPECT_EQ(deviceAttribute<std::uint64_t>(0x186D).getValueState(), nQWMEL200::kValueStateDefault);

  set230B(task, 7, status);
  get230B(task, size, status);
  EXPECT_EQ(size, 7u);
  reset230B(task, status);
  get230A(task, size, status);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(status.code, 0);

  tStatus2 refused;
  set230B(task, 5'000'000'000, refused);
  EXPECT_EQ(refused.code, -200077);
}

}  // namespace
