// Saved tasks and task texts whose channels read through a stored custom scale: what a load and an import
// make of the scale, and what they say when it is gone.

#include "device.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/scales/customScales.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "support/englishReport.h"

extern "C" std::int32_t clearCaches();

namespace {

using namespace nQWMSAI100;
using nTest::where;

constexpr std::int32_t kVolts = 10348;

struct StoredScales : nTest::tDeviceTasks {
  /// The stored scale "Doubled" (y = 2x), and a task "Scaled" whose channel "scaled" reads Dev1/ai0 from -16
  /// to 16 through it.
  tTask* createScaled() {
    tCaseInsensitiveWString made, saveAs;
    MAPICreateLinScale(u"Doubled", 2.0, 0.0, kVolts, u"kV", made, status);
    MAPISaveScale(u"Doubled", saveAs, u"tester", 1, 1, 1, status);
    tTask* task = create(u"Scaled");
    tNameList created;
    MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"scaled", -1, -16.0, 16.0, kVolts, u"Doubled", created,
                            status);
    EXPECT_EQ(status.code, 0) << where(status) << nTest::englishReport(status);
    return task;
  }
  /// The task reads through the scale: its channel names it, the range stays what was set in its units,
  /// and, unless `verified` is false, the task verifies.
  void expectScaled(tTask* task, bool verified = true) {
    ASSERT_TRUE(task);
    EXPECT_EQ(channelNames(task), (std::vector<std::u16string>{u"scaled"}));
    tStatus2 own;
    auto* channels = nQWMSAI100::queryTaskInterface<nQWMAS100::iChannelManager>(*task, own);
    nQWMEL200::tAttributeList attributes;
    if (channels) channels->getChannelAttributes({tCaseInsensitiveWString(u"scaled")}, 6112, attributes, own);
    ASSERT_EQ(attributes.size(), 1u);
    using tScaleName =
        nQWMEL200::tAttribute<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy>;
    auto* scale = nQWOBK100::classCast<tScaleName>(attributes.front());
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->getCoercedValue(), tCaseInsensitiveWString(u"Doubled"));
    auto* maximum = channelAttribute<double>(task, u"scaled", 6109);
    ASSERT_TRUE(maximum);
    EXPECT_EQ(maximum->getUserDesiredValue(), 16.0);
    if (!verified) return;
    tStatus2 verifying;
    MAPIControl(task, kControlVerify, verifying);
    EXPECT_EQ(verifying.code, 0) << where(verifying) << nTest::englishReport(verifying);
  }
};

// The range is in the scale's units, beyond what the device measures unscaled: it loads as the scaled
// channel's. Once the scale is deleted, the task says which scale it misses.
TEST_F(StoredScales, ASavedTaskLoadsItsScaledRangeAndNamesItsScaleOnceThatIsDeleted) {
  tTask* task = createScaled();
  MAPISaveTask(task, u"", u"tester", 0, 1, 1, 0, status);
  MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);
  for (const bool deleted : {false, true}) {
    if (deleted) MAPIDeleteScaleConfig(u"Doubled", status);
    EXPECT_EQ(clearCaches(), 0);
    tTask* loaded = nullptr;
    MAPILoadTask(&loaded, tCaseInsensitiveWString(u"Scaled"), status);
    ASSERT_EQ(status.code, 0) << where(status) << nTest::englishReport(status);
    if (!deleted) {
      expectScaled(loaded);
    } else {
      tStatus2 verifying;
      MAPIControl(loaded, kControlVerify, verifying);
      EXPECT_EQ(verifying.code, -200378);
      const std::string report = nTest::englishReport(verifying);
      EXPECT_NE(report.find("Scale: Doubled\n"), std::string::npos) << report;
      EXPECT_NE(report.find("Channel: scaled\n"), std::string::npos) << report;
    }
    MAPIDestroyTask(loaded, nullptr, status);
  }
}

// The text of a task holds the stored scale that its channel reads through; it reads back, also where
// the scale is no longer stored. (The simulated device looks for the scales of a verified channel in this
// machine's store.)
TEST_F(StoredScales, ATextOfATaskWithAStoredScaleReadsBack) {
  for (const auto format : {nQWMS100::tURL::kIni, nQWMS100::tURL::kJson}) {
    tTask* task = createScaled();
    std::u16string text;
    MAPISaveTaskToString(nQWMS100::tURL(), task, u"", format, text, status);
    MAPIDestroyTask(task, nullptr, status);
    ASSERT_EQ(status.code, 0) << where(status);
    for (const bool stored : {true, false}) {
      if (!stored) {
        MAPIDeleteScaleConfig(u"Doubled", status);
        EXPECT_EQ(clearCaches(), 0);
      }
      tTask* imported = nullptr;
      tStatus2 importing;
      MAPICreateTaskFromString(&imported, u"", format, text, nullptr, importing);
      ASSERT_EQ(importing.code, 0) << "format " << format << (stored ? ", stored" : ", deleted") << "\n"
                                   << nTest::englishReport(importing);
      expectScaled(imported, stored);
      MAPIDestroyTask(imported, nullptr, status);
    }
  }
}

}  // namespace
