// Signal events of tasks on the synchronised devices: a registration on a fresh task is taken, and the
// task hears each signal once however many devices share its clock and triggers.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "qwmas/events/eventActions.h"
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

struct tCount {
  std::mutex lock;
  std::condition_variable changed;
  std::uint64_t calls = 0;
  bool waitFor(std::uint64_t count) {
    std::unique_lock guard(lock);
    return changed.wait_for(guard, std::chrono::seconds(10), [&] { return calls >= count; });
  }
};

class tCountingAction final : public nQWMSAI100::iSignalEventAction {
 public:
  explicit tCountingAction(tCount& count) : _count(count) {}
  void signalled(const std::uint64_t*, tStatus2&) override {
    {
      std::lock_guard guard(_count.lock);
      ++_count.calls;
    }
    _count.changed.notify_all();
  }

 private:
  tCount& _count;
};

TEST_F(SignalEvents, AFreshTaskTakesTheRegistrationAndHearsEachSignalOnce) {
  const struct {
    std::vector<tSSGUID> products;
    const char16_t* channels;
    std::int32_t signal;
    std::uint64_t calls;
  } cases[] = {
      {{kPCI7760}, u"ai0", kSampleClockSignal, kSamples},
      {{kPCI7760, kPCI7760}, u"ai0", kSampleClockSignal, kSamples},
      {{kPCI7760, kPCI7760}, u"ai0", kStartTriggerSignal, 1},
      {{kPCI7762, kPCI7762}, u"ai0:1", kSampleClockSignal, kSamples},
      {{kPCI7760, kPCI7762}, u"ai0", kSampleClockSignal, kSamples},
      {{kPCI4470, kPCI4470}, u"ai0", kSampleClockSignal, kSamples},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::Message() << each.products.size() << " devices, signal " << each.signal);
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
