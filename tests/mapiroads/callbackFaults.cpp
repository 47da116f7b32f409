// A client's event callback that throws: the library catches what it throws on the thread that called
// it, the run goes on and delivers its samples and its later callbacks, and the task's next stop (or its
// destruction, when no stop came) reports that a callback failed, once.

#include <chrono>
#include <stdexcept>

#include "fixture.h"
#include "qwmsai/events/eventRegistration.h"
#include "qwmsai/tasks/taskControl.h"
#include "refusals.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

constexpr std::int32_t kCallbackFailed = -229676;

/// What the callbacks saw; the test waits on it.
struct tCalls {
  std::mutex lock;
  std::condition_variable changed;
  std::uint64_t intervals = 0;
  int everyN = 0, done = 0, failed = 0;
  template <class tCondition>
  bool waitFor(tCondition condition) {
    std::unique_lock guard(lock);
    return changed.wait_for(guard, std::chrono::seconds(20), condition);
  }
};

/// Counts the intervals that every call reports; its first call throws once it has counted.
class tSamplesCallback final : public iEveryNSamplesEventAction {
 public:
  tSamplesCallback(tCalls& calls, bool throws) : _calls(calls), _throws(throws) {}
  void samplesReached(const std::uint64_t* data, const std::uint64_t*) override {
    bool first = false;
    {
      std::lock_guard guard(_calls.lock);
      _calls.intervals += *data;
      first = ++_calls.everyN == 1;
    }
    _calls.changed.notify_all();
    if (first && _throws) throw std::runtime_error("the client's own failure");
  }

 private:
  tCalls& _calls;
  bool _throws;
};

class tDoneCallback final : public iDoneEventAction {
 public:
  tDoneCallback(tCalls& calls, bool throws) : _calls(calls), _throws(throws) {}
  void taskDone() override {
    count(_calls.done);
    if (_throws) throw 7;
  }
  void taskFailed(tStatus2&) override { count(_calls.failed); }

 private:
  void count(int& counter) {
    {
      std::lock_guard guard(_calls.lock);
      ++counter;
    }
    _calls.changed.notify_all();
  }
  tCalls& _calls;
  bool _throws;
};

TEST_F(MeasurementRoad, ACallbackThatThrowsLeavesTheRunGoingAndTheTaskReportsItOnce) {
  constexpr std::uint64_t kSamples = 1000, kEvery = 100;
  const struct {
    const char* what;
    bool samplesThrow, doneThrows;
    std::uint32_t options;
    bool stopped;
  } cases[] = {
      {"every N samples, on the reader's thread", true, false, 0, true},
      {"every N samples, on the callback thread", true, false, 1, true},
      {"done, on the reader's thread", false, true, 0, true},
      {"done, on the callback thread", false, true, 1, true},
      {"every N samples, the task destroyed without a stop", true, false, 0, false},
  };
  for (const auto& [what, samplesThrow, doneThrows, options, stopped] : cases) {
    SCOPED_TRACE(what);
    tTask* task = createTask(u"Thrown");
    addVoltageChannels(task, u"Dev1/ai0", status);
    clock(task, 10000.0, kSamples, status);
    tCalls calls;
    registerEveryNSamplesAcqIntoBufferEvent(*task, kEvery, new tSamplesCallback(calls, samplesThrow), options,
                                            status);
    registerDoneStatusEvent(*task, new tDoneCallback(calls, doneThrows), options, status);
    MAPIControl(task, kControlStart, status);
    ASSERT_EQ(status.code, 0) << where(status);

    const tSamples samples = read(task, kSamples, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(samples.count, kSamples);
    for (std::uint64_t sample = 0; sample < kSamples; ++sample)
      ASSERT_NEAR(samples.at(0, sample), signalAt(sample), 1e-9) << sample;
    // Every interval reached its callback, those after the throw too, and the run ended as done.
    EXPECT_TRUE(calls.waitFor([&] { return calls.intervals == kSamples / kEvery && calls.done == 1; }))
        << calls.intervals << " intervals, done " << calls.done;
    EXPECT_EQ(calls.failed, 0);

    if (stopped) {
      std::uint32_t hadActiveObserver = 0;
      // A callback that is still throwing when the stop comes (the done callback, on its own thread) is
      // told by the first stop after it has returned.
      tStatus2 stopping;
      for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);;) {
        MAPIControl130(task, kControlStop, hadActiveObserver, stopping);
        if (stopping.code != 0 || std::chrono::steady_clock::now() > deadline) break;
      }
      expectRefused(stopping, kCallbackFailed, {"Task: Thrown"});
      EXPECT_EQ(state(task), nQWMAS100::kTaskVerified);
      // The failure was reported; the next stop has nothing to say.
      MAPIControl130(task, kControlStop, hadActiveObserver, status);
      EXPECT_EQ(status.code, 0) << where(status);
      destroy(task);
    } else {
      tStatus2 destroying;
      MAPIDestroyTask(task, nullptr, destroying);
      EXPECT_EQ(destroying.code, kCallbackFailed) << where(destroying);
    }
  }
}

}  // namespace
}  // namespace mapiroads
