// Signal events of tasks on the synchronised devices: a registration on a fresh task is taken, and the
// task hears each signal once however many devices share its clock and triggers.

#include <gtest/gtest.h>

#include "mapiroads/fixture.h"
#include "qwmsai/events/eventRegistration.h"
#include "qwmsai/tasks/taskControl.h"
#include "syncFixture.h"

namespace tasksync {

namespace {

class SignalEvents : public tSyncTask {};

constexpr std::uint32_t kNoObserver = 0xFFFFFFFF;
constexpr std::int32_t kSampleClockSignal = 12487;
constexpr std::int32_t kStartTriggerSignal = 12491;
constexpr std::uint64_t kSamples = 50;
constexpr std::size_t kNone = SIZE_MAX;

using mapiroads::tCountingAction;
using tCount = mapiroads::tSignalCount;

TEST_F(SignalEvents, AFreshTaskTakesTheRegistrationAndHearsEachSignalOnce) {
  const struct {
    std::vector<tSSGUID> products;
    const char16_t* channels;
    std::int32_t signal;
    std::uint64_t calls;
    /// The device whose channels leave the task once it is verified, or none.
    std::size_t leaving = kNone;
  } cases[] = {
      {{kPCI7760}, u"ai0", kSampleClockSignal, kSamples},
      {{kPCI7760, kPCI7760}, u"ai0", kSampleClockSignal, kSamples},
      {{kPCI7760, kPCI7760}, u"ai0", kStartTriggerSignal, 1},
      {{kPCI7762, kPCI7762}, u"ai0:1", kSampleClockSignal, kSamples},
      {{kPCI7760, kPCI7762}, u"ai0", kSampleClockSignal, kSamples},
      {{kPCI4470, kPCI4470}, u"ai0", kSampleClockSignal, kSamples},
      // The device that the other follows keeps its place without a stream: the other tells the signals.
      {{kPCI7760, kPCI7760}, u"ai0", kSampleClockSignal, kSamples, 0},
      {{kPCI7760, kPCI7760}, u"ai0", kStartTriggerSignal, 1, 0},
      {{kPCI7760, kPCI7760, kPCI7760}, u"ai0", kSampleClockSignal, kSamples},
      {{kPCI7760, kPCI7760, kPCI7760}, u"ai0", kSampleClockSignal, kSamples, 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::Message() << each.products.size() << " devices, signal " << each.signal
                                    << (each.leaving != kNone ? ", one leaving" : ""));
    const std::size_t first = names.size();
    for (const tSSGUID& product : each.products) addDevices({product});
    std::u16string channels;
    for (std::size_t device = first; device < names.size(); ++device)
      channels += (channels.empty() ? u"" : u", ") + names[device] + u"/" + each.channels;
    createTask(channels.c_str(), 1000, kSamples);
    tCount count;
    tStatus2 status;
    const std::uint32_t id =
        nQWMSAI100::registerSignalEvent(*task, each.signal, new tCountingAction(count), 0, status);
    ASSERT_EQ(status.code, 0) << where(status);
    EXPECT_NE(id, kNoObserver);
    if (each.leaving != kNone) {
      nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlVerify, status);
      removeChannel((names[first + each.leaving] + u"/" + each.channels).c_str());
    }
    nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
    nQWMSAI100::MAPIWaitUntilDone(task, 10.0, status);
    ASSERT_EQ(status.code, 0) << where(status);
    EXPECT_TRUE(count.waitFor(each.calls));
    // Every delivery is over once the task is gone.
    nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
    task = nullptr;
    ASSERT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(count.calls, each.calls);
  }
}

}  // namespace

}  // namespace tasksync
