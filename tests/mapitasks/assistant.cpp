// Whether tasks of the simulated device "Dev1" can be handed to the task assistant: the rules on their
// channels, and the trial copy that leaves nothing behind.

#include "device.h"
#include "qwmsai/assistant/assistantSupport.h"
#include "qwmsai/attributes/readWriteSystemAttributes.h"
#include "qwmsai/channels/createChannel.h"
#include "qwmsai/channels/rosetteAndNavigationChannels.h"
#include "qwmsai/tasks/taskControl.h"

namespace {

using namespace nQWMSAI100;
using nTest::where;

constexpr std::int32_t kTee = 15970, kCartesianX = 15974;

struct Assistant : nTest::tDeviceTasks {
  /// No trial copy stays in the store.
  void expectNoCopies() {
    tNameVector tasks, channels;
    get1267(tasks, status);
    get1265(channels, status);
    for (const auto* names : {&tasks, &channels})
      for (const tCaseInsensitiveWString& name : *names)
        EXPECT_FALSE(name.view().starts_with(u"MovraGeneratedItemName"));
  }
};

TEST_F(Assistant, AVoltageTaskIsSupportedAndItsTrialCopyIsGone) {
  tTask* task = create(u"Plain");
  addChannel(task, u"voltage", u"ai0", status);
  tStatus2 checking;
  const std::uint32_t supported = MAPIIsAssistantSupportedTask(task, u"Plain", checking);
  EXPECT_EQ(supported, checking.isFatal() ? 0u : 1u) << where(checking);
  EXPECT_EQ(supported, 1u) << checking.code << " " << where(checking);
  tStatus2 checkingChannel;
  EXPECT_EQ(MAPIIsAssistantSupportedChannel(task, u"voltage", checkingChannel), 1u) << checkingChannel.code;
  expectNoCopies();
  MAPIDestroyTask(task, nullptr, status);
}

TEST_F(Assistant, RosetteAndMultiLineDigitalChannelsAreRefusedByTheirRules) {
  tTask* rosettes = create(u"Rosettes");
  tNameList gages, derived;
  MAPICreateStrainRosetteChannels(rosettes, u"", u"Dev1/ai0:1", kTee, 0.0, {kCartesianX}, nullptr, gages,
                                  derived, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 refused;
  EXPECT_EQ(MAPIIsAssistantSupportedTask(rosettes, u"Rosettes", refused), 0u);
  EXPECT_EQ(refused.code, -200883);
  EXPECT_EQ(nTest::reportedText(refused, 0), derived.front().str());
  // The channel check does not apply the rosette rule.
  tStatus2 rules;
  checkAssistantRuleOnChannels(*rosettes, derived.front(), 0, rules);
  checkAssistantRuleOnChannels(*rosettes, derived.front(), 1, rules);
  EXPECT_EQ(rules.code, 0) << where(rules);
  MAPIDestroyTask(rosettes, nullptr, status);

  tTask* digital = create(u"Digital");
  tNameList made;
  // One channel for both lines.
  MAPICreateChannel(digital, u"lines", u"Dev1/port0/line0:1", 10420, 10151, 1, u"", made, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 twoLines;
  EXPECT_EQ(MAPIIsAssistantSupportedChannel(digital, u"", twoLines), 0u);
  EXPECT_EQ(twoLines.code, -200921);
  EXPECT_EQ(nTest::reportedText(twoLines, 0), u"lines");
  MAPIDestroyTask(digital, nullptr, status);
  expectNoCopies();
}

}  // namespace
