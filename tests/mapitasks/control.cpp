// Tasks driven through MAPIControl: where start and stop leave them, what they refuse, and an abort from
// another thread in the middle of a read.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "device.h"
#include "qwmsai/events/eventRegistration.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"

namespace {

using namespace nQWMSAI100;
using nQWMAS100::tTaskStateID;
using nTest::where;

/// The task names that the report of the status holds under the task usage.
std::vector<std::u16string> reportedTasks(const tStatus2& status) {
  std::vector<std::u16string> names;
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  for (std::uint32_t index = 0; description && index < description->getNumberOfReportItems(); ++index) {
    const auto* name =
        description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(index);
    if (description->getUsageTypeAtIndex(index) == 267 && name)
      names.insert(names.end(), name->values.begin(), name->values.end());
  }
  return names;
}

struct TaskControl : nTest::tDeviceTasks {
  /// A finite run of `samples` per channel at `rate` samples per second.
  void setFiniteTiming(tTask* task, std::uint64_t samples, double rate) {
    set(timingAttribute<std::int32_t>(task, 4935), std::int32_t{10388});
    set(timingAttribute<std::int32_t>(task, 4864), std::int32_t{10178});
    set(timingAttribute<std::uint64_t>(task, 4880), samples);
    set(timingAttribute<double>(task, 4932), rate);
  }
  template <class T>
  void set(nQWMEL200::tAttribute<T>* attribute, T value) {
    ASSERT_TRUE(attribute);
    attribute->setUserDesiredValue(1, value, status);
  }
};

TEST_F(TaskControl, StartAndStopReturnTheTaskToTheStepTheCallerAskedFor) {
  const struct {
    std::vector<std::uint32_t> before;
    tTaskStateID ends;
  } roads[] = {
      {{}, nQWMAS100::kTaskVerified},
      {{kControlCommit}, nQWMAS100::kTaskCommitted},
      {{kControlReserve}, nQWMAS100::kTaskReserved},
  };
  for (const auto& [before, ends] : roads) {
    SCOPED_TRACE(before.size());
    tTask* task = create(u"controlled");
    addChannel(task, u"Voltage", u"ai0", status);
    for (std::uint32_t action : before) MAPIControl(task, action, status);
    MAPIControl(task, kControlStart, status);
    EXPECT_EQ(state(task), nQWMAS100::kTaskRunning);
    MAPIControl(task, kControlStop, status);
    EXPECT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(state(task), ends);
    MAPIDestroyTask(task, nullptr, status);
  }
}

TEST_F(TaskControl, RefusedStepsAndChannelsLeaveTheTaskUsable) {
  tTask* task = create(u"refusing");
  tStatus2 empty;
  MAPIControl(task, kControlStart, empty);
  EXPECT_EQ(empty.code, -200478);
  EXPECT_EQ(state(task), nQWMAS100::kTaskNotVerified);

  addChannel(task, u"Voltage", u"ai0", status);
  tStatus2 duplicate;
  addChannel(task, u"VOLTAGE", u"ai1", duplicate);
  EXPECT_EQ(duplicate.code, -200489);
  EXPECT_EQ(channelNames(task), std::vector<std::u16string>{u"Voltage"});

  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 running;
  addChannel(task, u"Current", u"ai1", running);
  EXPECT_EQ(running.code, -200479);
  EXPECT_EQ(state(task), nQWMAS100::kTaskRunning);
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(channelNames(task), std::vector<std::u16string>{u"Voltage"});

  // The refusals changed nothing: the task takes a second channel and runs again.
  addChannel(task, u"Current", u"ai1", status);
  MAPIControl(task, kControlStart, status);
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(task), nQWMAS100::kTaskVerified);
  EXPECT_EQ(channelNames(task), (std::vector<std::u16string>{u"Voltage", u"Current"}));
  MAPIDestroyTask(task, nullptr, status);
}

TEST_F(TaskControl, AWaitOnAnotherThreadEndsWhenTheRunEndsWhicheverThreadSawTheEnd) {
  // Without event registrations the callers' threads read the run's end themselves: the waiter must
  // return as soon as any of them has seen it, not at its time-out.
  const struct {
    const char* ending;
    bool continuous;
  } roads[] = {{"a stop of a continuous run", true}, {"a finite run polled until done", false}};
  for (const auto& [ending, continuous] : roads) {
    SCOPED_TRACE(ending);
    tTask* task = create(u"waited");
    addChannel(task, u"Voltage", u"ai0", status);
    setFiniteTiming(task, 300, 1000.0);
    if (continuous) set(timingAttribute<std::int32_t>(task, 4864), std::int32_t{10123});
    MAPIControl(task, kControlStart, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 waiting;
    std::thread waiter([&] { MAPIWaitUntilDone(task, 10.0, waiting); });
    auto* reader = queryTaskInterface<nQWMSEL200::iReaderExpert>(*task, status);
    ASSERT_TRUE(reader);
    std::vector<double> values(100);
    nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(nQWMSRL100::kFormatF64);
    sink.setDestination(values.data());
    std::uint64_t read = 0;
    reader->read(0, 100, sink, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                 status);
    EXPECT_EQ(read, 100u);
    if (continuous) {
      MAPIControl(task, kControlStop, status);
    } else {
      for (std::uint32_t done = 0; !done && status.code == 0;) MAPIIsTaskDone(task, 0, done, status);
    }
    waiter.join();
    EXPECT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(waiting.code, 0) << where(waiting);
    MAPIControl(task, kControlStop, status);
    MAPIDestroyTask(task, nullptr, status);
  }
}

/// What the client's event actions saw, from whichever thread calls them.
struct tEvents {
  void add(int& counter) {
    std::lock_guard guard(lock);
    ++counter;
    changed.notify_all();
  }
  template <class tCondition>
  void waitFor(tCondition condition) {
    std::unique_lock guard(lock);
    changed.wait(guard, condition);
  }
  int ends() {
    std::lock_guard guard(lock);
    return done + failed;
  }

  std::mutex lock;
  std::condition_variable changed;
  int done = 0;
  int failed = 0;
  int samples = 0;
  int deleted = 0;
};

class tDone final : public nQWMSAI100::iDoneEventAction {
 public:
  explicit tDone(tEvents& events) : _events(events) {}
  ~tDone() override { _events.add(_events.deleted); }
  void taskDone() override { _events.add(_events.done); }
  void taskFailed(tStatus2&) override { _events.add(_events.failed); }

 private:
  tEvents& _events;
};

class tSamples final : public nQWMSAI100::iEveryNSamplesEventAction {
 public:
  explicit tSamples(tEvents& events) : _events(events) {}
  ~tSamples() override { _events.add(_events.deleted); }
  void samplesReached(const std::uint64_t*, const std::uint64_t*) override { _events.add(_events.samples); }

 private:
  tEvents& _events;
};

/// Tells when a read has delivered its first samples, so that it is known to be under way.
class tSignallingSink final : public nQWMSRL100::tNoninterleavedInputScalingStrategy<double> {
 public:
  tSignallingSink() : tNoninterleavedInputScalingStrategy(nQWMSRL100::kFormatF64) {}
  void scale(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
             const std::vector<std::uint8_t*>& rawData, const std::vector<std::uint32_t>& bytesPerSample,
             tStatus2& status) override {
    tNoninterleavedInputScalingStrategy::scale(samplesPerChannel, start, count, rawData, bytesPerSample,
                                               status);
    delivered = true;
  }
  std::atomic<bool> delivered{false};
};

/// Reads `samples` of the running task on this thread and runs `interrupt` on another thread once the
/// read has delivered its first samples, so that the read is known to be under way. The count read
/// comes back; the read's status lands in `reading`.
template <class tInterrupt>
std::uint64_t readInterruptedBy(tTask* task, std::uint64_t samples, tInterrupt interrupt, tStatus2& reading) {
  auto* reader = queryTaskInterface<nQWMSEL200::iReaderExpert>(*task, reading);
  if (!reader) return 0;
  tSignallingSink sink;
  std::vector<double> values(samples);
  sink.setDestination(values.data());
  std::atomic<bool> returned{false};
  std::thread interrupter([&] {
    while (!sink.delivered && !returned) std::this_thread::yield();
    interrupt();
  });
  std::uint64_t count = 0;
  reader->read(0, samples, sink, count, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               reading);
  returned = true;
  interrupter.join();
  return count;
}

TEST_F(TaskControl, AnAbortFromAnotherThreadEndsABlockedReadOnceAndTheTaskRunsAgain) {
  tTask* task = create(u"aborted");
  addChannel(task, u"Voltage", u"ai0", status);
  // Two seconds of samples: the read below waits for them until the abort comes.
  setFiniteTiming(task, 2000, 1000.0);
  tEvents events;
  registerDoneStatusEvent(*task, new tDone(events), 0, status);
  registerEveryNSamplesAcqIntoBufferEvent(*task, 100, new tSamples(events), 0, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);

  tStatus2 aborting, blocked;
  const std::uint64_t count = readInterruptedBy(
      task, 2000, [&] { MAPIAbort(task, aborting); }, blocked);
  EXPECT_EQ(aborting.code, 0) << where(aborting);
  EXPECT_TRUE(blocked.code == -88709 || blocked.code == -88710) << blocked.code << " " << where(blocked);
  EXPECT_EQ(reportedTasks(blocked), std::vector<std::u16string>{u"aborted"});
  EXPECT_LT(count, 2000u);
  events.waitFor([&] { return events.done + events.failed >= 1; });
  EXPECT_EQ(events.failed, 1);
  // The task's next step finds it verified; a new run starts, calls back and ends.
  MAPIControl(task, kControlVerify, status);
  EXPECT_EQ(state(task), nQWMAS100::kTaskVerified);
  const int samplesBefore = [&] {
    std::lock_guard guard(events.lock);
    return events.samples;
  }();
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  events.waitFor([&] { return events.done + events.failed >= 2; });
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(state(task), nQWMAS100::kTaskVerified);
  {
    std::lock_guard guard(events.lock);
    // The aborted run reported its end once, the second run once more.
    EXPECT_EQ(events.failed, 1);
    EXPECT_EQ(events.done, 1);
    EXPECT_GT(events.samples, samplesBefore);
  }
  MAPIDestroyTask(task, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
  // The callback thread may give up the last action after the task is gone.
  events.waitFor([&] { return events.deleted >= 2; });
}

// The read has left the task, its report written, before the task's parts go.
TEST_F(TaskControl, AClearFromAnotherThreadEndsABlockedReadWithTheAbortNamingTheTask) {
  tTask* task = create(u"cleared");
  addChannel(task, u"Voltage", u"ai0", status);
  setFiniteTiming(task, 5000, 1000.0);
  set(timingAttribute<std::int32_t>(task, 4864), std::int32_t{10123});
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 destroying, blocked;
  const std::uint64_t count = readInterruptedBy(
      task, 5000, [&] { MAPIDestroyTask(task, nullptr, destroying); }, blocked);
  EXPECT_EQ(destroying.code, 0) << where(destroying);
  EXPECT_TRUE(blocked.code == -88709 || blocked.code == -88710) << blocked.code << " " << where(blocked);
  EXPECT_EQ(reportedTasks(blocked), std::vector<std::u16string>{u"cleared"});
  EXPECT_GT(count, 0u);
  EXPECT_LT(count, 5000u);
}

/// Clears its own task from the done callback, on the thread that delivers it.
class tClearingDone final : public nQWMSAI100::iDoneEventAction {
 public:
  tClearingDone(tEvents& events, tTask* task, std::int32_t& code)
      : _events(events), _task(task), _code(code) {}
  ~tClearingDone() override { _events.add(_events.deleted); }
  void taskDone() override { clear(); }
  void taskFailed(tStatus2&) override { clear(); }

 private:
  void clear() {
    tStatus2 clearing;
    MAPIDestroyTask(_task, nullptr, clearing);
    _code = clearing.code;
    _events.add(_events.done);
  }
  tEvents& _events;
  tTask* _task;
  std::int32_t& _code;
};

// The task is gone for every caller once the clear returns, and goes itself once its callback has left:
// the action object, which the task owns, is deleted after it has returned, not under it.
TEST_F(TaskControl, ADoneCallbackThatClearsItsOwnTaskReturnsBeforeTheTaskGoes) {
  tTask* task = create(u"self-cleared");
  addChannel(task, u"Voltage", u"ai0", status);
  setFiniteTiming(task, 100, 10000.0);
  tEvents events;
  std::int32_t code = 1;
  registerDoneStatusEvent(*task, new tClearingDone(events, task, code), 0, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  {
    std::unique_lock guard(events.lock);
    ASSERT_TRUE(events.changed.wait_for(guard, std::chrono::seconds(20), [&] { return events.deleted >= 1; }))
        << "the task was not destroyed";
    EXPECT_EQ(events.done, 1);
  }
  EXPECT_EQ(code, 0);
  tTask* again = create(u"self-cleared");
  MAPIDestroyTask(again, nullptr, status);
  EXPECT_EQ(status.code, 0) << where(status);
}

/// Clears its own task from its first every-N-samples callback and counts every call.
class tClearingSamples final : public nQWMSAI100::iEveryNSamplesEventAction {
 public:
  tClearingSamples(tEvents& events, tTask* task) : _events(events), _task(task) {}
  ~tClearingSamples() override { _events.add(_events.deleted); }
  void samplesReached(const std::uint64_t*, const std::uint64_t*) override {
    bool first = false;
    {
      std::lock_guard guard(_events.lock);
      first = ++_events.samples == 1;
    }
    if (!first) return;
    tStatus2 clearing;
    MAPIDestroyTask(_task, nullptr, clearing);
    EXPECT_EQ(clearing.code, 0) << where(clearing);
  }

 private:
  tEvents& _events;
  tTask* _task;
};

// A running task cleared from its own callback calls its client back no more once the clear has
// returned, on either thread of delivery: the task, which goes a little later, is gone for the client.
TEST_F(TaskControl, ATaskClearedFromItsOwnCallbackCallsNothingBackAfterward) {
  for (std::uint32_t options : {0u, 1u}) {
    SCOPED_TRACE(options);
    tTask* task = create(u"self-cleared");
    addChannel(task, u"Voltage", u"ai0", status);
    set(timingAttribute<std::int32_t>(task, 4935), std::int32_t{10388});
    set(timingAttribute<std::int32_t>(task, 4864), std::int32_t{10123});
    set(timingAttribute<double>(task, 4932), 10000.0);
    tEvents events;
    registerEveryNSamplesAcqIntoBufferEvent(*task, 10, new tClearingSamples(events, task), options, status);
    registerDoneStatusEvent(*task, new tDone(events), options, status);
    MAPIControl(task, kControlStart, status);
    ASSERT_EQ(status.code, 0) << where(status);
    events.waitFor([&] { return events.deleted == 2; });
    EXPECT_EQ(events.samples, 1);
    EXPECT_EQ(events.done + events.failed, 0);
  }
}

TEST_F(TaskControl, ARunningTaskIsNamedWhenAWaitWithoutTimeOrAStepFindsItRunning) {
  // A done event gives the task a thread of its own that reads the run; the answer must not change.
  for (bool withDoneEvent : {false, true}) {
    SCOPED_TRACE(withDoneEvent ? "done event" : "no event");
    tTask* task = create(u"polled");
    addChannel(task, u"Voltage", u"ai0", status);
    set(timingAttribute<std::int32_t>(task, 4935), std::int32_t{10388});
    set(timingAttribute<std::int32_t>(task, 4864), std::int32_t{10123});
    tEvents events;
    if (withDoneEvent) registerDoneStatusEvent(*task, new tDone(events), 0, status);
    MAPIControl(task, kControlStart, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 waiting;
    MAPIWaitUntilDone(task, 0.0, waiting);
    EXPECT_EQ(waiting.code, -200560);
    EXPECT_EQ(reportedTasks(waiting), std::vector<std::u16string>{u"polled"});
    EXPECT_EQ(state(task), nQWMAS100::kTaskRunning);
    // The steps that a running task refuses name it too, and leave it running.
    for (std::uint32_t action : {kControlVerify, kControlReserve, kControlCommit, kControlStart}) {
      tStatus2 refused;
      MAPIControl(task, action, refused);
      EXPECT_EQ(refused.code, -200479) << action;
      EXPECT_EQ(reportedTasks(refused), std::vector<std::u16string>{u"polled"}) << action;
      EXPECT_EQ(state(task), nQWMAS100::kTaskRunning) << action;
    }
    MAPIControl(task, kControlStop, status);
    // Once stopped, the same wait finds the task done.
    tStatus2 stopped;
    MAPIWaitUntilDone(task, 0.0, stopped);
    EXPECT_EQ(stopped.code, 0) << where(stopped);
    MAPIDestroyTask(task, nullptr, status);
    EXPECT_EQ(status.code, 0) << where(status);
  }
}

TEST_F(TaskControl, AStopEndsAReadThatWaitsOnAnotherThreadAtTheLastSampleMade) {
  tTask* task = create(u"stopped");
  addChannel(task, u"Voltage", u"ai0", status);
  // Five seconds of samples: the read below waits for them until the stop comes.
  setFiniteTiming(task, 5000, 1000.0);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 stopping, blocked;
  std::uint64_t count = readInterruptedBy(
      task, 5000, [&] { MAPIControl(task, kControlStop, stopping); }, blocked);
  EXPECT_EQ(stopping.code, 0) << where(stopping);
  // The read ends with what was made, as past the end of a finished run, not at its time-out.
  EXPECT_EQ(blocked.code, -200278) << where(blocked);
  EXPECT_GT(count, 0u);
  EXPECT_LT(count, 5000u);
  EXPECT_EQ(state(task), nQWMAS100::kTaskVerified);
  // The next run starts open again and delivers all it makes.
  setFiniteTiming(task, 100, 10000.0);
  MAPIControl(task, kControlStart, status);
  auto* reader = queryTaskInterface<nQWMSEL200::iReaderExpert>(*task, status);
  ASSERT_TRUE(reader);
  std::vector<double> values(100);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(nQWMSRL100::kFormatF64);
  sink.setDestination(values.data());
  reader->read(0, 100, sink, count, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(count, 100u);
  MAPIControl(task, kControlStop, status);
  MAPIDestroyTask(task, nullptr, status);
}

}  // namespace
