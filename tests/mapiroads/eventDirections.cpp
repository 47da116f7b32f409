// Every-N-samples events count the one side of the buffer that the device moves: an input acquires into
// it, an output's samples are transferred from it to the device. An event of the other side would count
// samples that nothing acquired or transferred, so the task's verification refuses it, as it refuses every
// event that the task's timing, buffer and channels never make.

#include "fixture.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/events/eventRegistration.h"
#include "qwmsai/tasks/taskControl.h"
#include "refusals.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

// Registers events on analog tasks of Dev1 and checks which of them are refused, with which code
// and report lines. Tables of cases drive one path: create a task, add a channel, clock it where
// the case asks for it, register the event, then verify. Registering an every-N-samples event
// succeeds even where the event cannot work, so its refusal comes from verification, while a
// signal event may be refused at either step. One finite run at the end of the second test shows
// that the longest permitted interval does fire.
struct tIgnored final : iEveryNSamplesEventAction {
  void samplesReached(const std::uint64_t*, const std::uint64_t*) override {}
};

// The body can stay empty because the signal test verifies its tasks and never starts them.
struct tIgnoredSignal final : iSignalEventAction {
  void signalled(const std::uint64_t*, tStatus2&) override {}
};

using tRegistration = std::uint32_t (*)(tTask&, std::uint32_t, iEveryNSamplesEventAction*, std::uint32_t,
                                        tStatus2&);

// Each case pairs a channel with the registration of the opposite side: an input with the
// transferred event gives -200980, an output with the acquired event gives -200981.
TEST_F(MeasurementRoad, EveryNSamplesEventOfTheSideThatTheTaskDoesNotMoveIsRefusedAtVerification) {
  constexpr std::int32_t kAcquiredEvent = 12580, kTransferredEvent = 12581;
  const struct {
    const char* what;
    bool output;
    tRegistration registration;
    std::int32_t eventType;
    std::int32_t code;
  } cases[] = {
      {"transferred from an input's buffer", false, &registerEveryNSamplesTransferredFromBufferEvent,
       kTransferredEvent, -200980},
      {"acquired into an output's buffer", true, &registerEveryNSamplesAcqIntoBufferEvent, kAcquiredEvent,
       -200981},
  };
  for (const auto& [what, output, registration, eventType, code] : cases) {
    SCOPED_TRACE(what);
    tTask* task = createTask(u"Events");
    tNameList created;
    constexpr std::int32_t kVolts = 10348;
    if (output)
      MAPICreateAOVoltageChan(task, u"Dev1/ao0", u"", -1, -10.0, 10.0, kVolts, u"", created, status);
    else
      MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", -1, -10.0, 10.0, kVolts, u"", created, status);
    clock(task, 1000.0, 200, status);
    // An interval of 25 fits the 200 samples eight times, so its length cannot be what
    // verification refuses.
    registration(*task, 25, new tIgnored, 0, status);
    ASSERT_EQ(status.code, 0) << where(status);
    expectRefused(verify(task), code, {"Requested value: 25", "Task: Events"});
    // Without the event the same task verifies.
    unregisterEvent(*task, eventType, status);
    EXPECT_EQ(verify(task).code, 0);
    destroy(task);
  }
}

TEST_F(MeasurementRoad, EveryNSamplesEventThatTheBufferCannotCountIsRefusedAtVerification) {
  // Zero marks a row without a sample clock: the loop then skips clock(), and the report gives the
  // task's timing as OnDemand.
  constexpr std::uint64_t kOnDemand = 0;
  const struct {
    const char* what;
    bool output;
    std::uint64_t samples;
    std::uint32_t every;
    std::initializer_list<const char*> report;
  } cases[] = {
      {"an interval longer than the input's buffer",
       false,
       200,
       201,
       {"Attribute: 8980", "Requested value: 201", "Maximum value: 200", "Task: Events"}},
      {"an input read on demand",
       false,
       kOnDemand,
       10,
       {"Attribute: 8980", "Requested value: 10", "Attribute: SampleTimingType",
        "Value of the attribute: OnDemand", "Task: Events"}},
      {"an output written on demand",
       true,
       kOnDemand,
       10,
       {"Attribute: 8981", "Requested value: 10", "Attribute: SampleTimingType",
        "Value of the attribute: OnDemand", "Task: Events"}},
  };
  for (const auto& [what, output, samples, every, report] : cases) {
    SCOPED_TRACE(what);
    tTask* task = createTask(u"Events");
    tNameList created;
    if (output)
      MAPICreateAOVoltageChan(task, u"Dev1/ao0", u"", -1, -10.0, 10.0, kVolts, u"", created, status);
    else
      MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", -1, -10.0, 10.0, kVolts, u"", created, status);
    if (samples != kOnDemand) clock(task, 1000.0, samples, status);
    // The registration follows the channel's direction here, so the side is right and just the
    // interval or the missing buffer is at fault. For example, 201 against a buffer of 200 is
    // refused with 200 as the maximum.
    const auto registration =
        output ? &registerEveryNSamplesTransferredFromBufferEvent : &registerEveryNSamplesAcqIntoBufferEvent;
    registration(*task, every, new tIgnored, 0, status);
    ASSERT_EQ(status.code, 0) << where(status);
    expectRefused(verify(task), -200077, report);
    tStatus2 started;
    // Starting runs into the same refusal as the explicit verification and leaves the task
    // unverified, not partly started.
    MAPIControl(task, kControlStart, started);
    EXPECT_EQ(started.code, -200077);
    EXPECT_EQ(state(task), nQWMAS100::kTaskNotVerified);
    destroy(task);
  }

  // An interval of the whole buffer is one event per buffer.
  tTask* task = createTask(u"Events");
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 1000.0, 200, status);
  tSignalCount intervals;
  // Adds the number passed to the callback instead of one per callback, so the total does not
  // depend on how intervals are grouped into calls.
  struct tCounting final : iEveryNSamplesEventAction {
    explicit tCounting(tSignalCount& count) : count(count) {}
    void samplesReached(const std::uint64_t* data, const std::uint64_t*) override {
      {
        std::lock_guard guard(count.lock);
        count.calls += *data;
      }
      // The guard's scope has ended by now, so a woken waiter does not run straight into a lock
      // still held here.
      count.changed.notify_all();
    }
    // Held by reference, so the count must outlive the action; the test destroys the task while
    // the count is still in scope.
    tSignalCount& count;
  };
  // 200 is the largest interval this buffer takes, and a finite run of 200 samples holds it
  // exactly once.
  registerEveryNSamplesAcqIntoBufferEvent(*task, 200, new tCounting(intervals), 0, status);
  MAPIControl(task, kControlStart, status);
  MAPIWaitUntilDone(task, 10.0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The end of the task is not taken as proof that the callback has run, so the test waits for the
  // count itself.
  EXPECT_TRUE(intervals.waitFor(1));
  destroy(task);
  // Read after the task is destroyed, so a second interval delivered before then would show as 2
  // and fail.
  EXPECT_EQ(intervals.calls, 1u);
}

TEST_F(MeasurementRoad, SignalEventThatTheTaskNeverMakesIsRefused) {
  constexpr std::int32_t kSampleClock = 12487, kReferenceTrigger = 12490, kCounterOutput = 12494,
                         kChangeDetection = 12511;
  const struct {
    const char* what;
    bool clocked;
    std::int32_t signal;
    std::initializer_list<const char*> report;
  } cases[] = {
      {"change detection of a clocked input",
       true,
       kChangeDetection,
       {"Requested value: 12511", "Attribute: SampleTimingType", "Value of the attribute: SampleClock",
        "Task: Events"}},
      {"counter output of a task without counter outputs",
       true,
       kCounterOutput,
       {"Requested value: 12494", "Task: Events"}},
      {"reference trigger of a task without one",
       true,
       kReferenceTrigger,
       {"Requested value: 12490", "Attribute: ReferenceTriggerKind", "Value of the attribute: None",
        "Task: Events"}},
      {"sample clock of an input read on demand",
       false,
       kSampleClock,
       {"Requested value: 12487", "Attribute: SampleTimingType", "Value of the attribute: OnDemand",
        "Task: Events"}},
  };
  for (const auto& [what, clocked, signal, report] : cases) {
    SCOPED_TRACE(what);
    tTask* task = createTask(u"Events");
    addVoltageChannels(task, u"Dev1/ai0", status);
    // Unclocked rows stay on demand, which is why the sample clock event is refused for them.
    if (clocked) clock(task, 1000.0, 100, status);
    tStatus2 registered;
    // The pointer is kept because ownership depends on the outcome: the test deletes the action
    // after a refused registration and leaves it alone after an accepted one.
    auto* action = new tIgnoredSignal;
    const std::uint32_t id = registerSignalEvent(*task, signal, action, 0, registered);
    // The registration verifies the task's settings: a task that cannot make the signal refuses it then,
    // or at the latest when the task is verified.
    tStatus2 refusal = registered.isFatal() ? registered : verify(task);
    // Code and report lines must be the same whichever of the two steps refuses.
    expectRefused(refusal, -200077, report);
    // A refused registration leaves the action with its client.
    if (registered.isFatal()) {
      // A refused registration returns an id with all bits set.
      EXPECT_EQ(id, 0xFFFFFFFFu);
      delete action;
    }
    destroy(task);
  }
}

}  // namespace
}  // namespace mapiroads
