// Two tasks of one process on one physical channel: the second one's reserve is refused, naming the
// channel and the task that holds it, until the first gives its resources back.

#include <functional>

#include "fixture.h"
#include "qwkvra/attributes/logging.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/signals/exportedSignals.h"
#include "qwmsai/tasks/taskControl.h"
#include "refusals.h"
#include "support/home.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

// The refusal tests compare this number with the code that run returns, where 0 means success.
// They check the text of the report as well, because the code alone does not tell which resource
// was contested.
constexpr std::int32_t kReservedByAnotherTask = -229640;
constexpr std::int32_t kCountRising = 10171;
constexpr std::int32_t kCountUp = 10076;
constexpr std::int32_t kSampleClockSignal = 12487;
constexpr std::int32_t kLogFileInUse = -201302;

using tAdd = std::function<void(tTask*, const char16_t*, const char16_t*, tStatus2&)>;

/// One kind of channel that a signal occupies, added on a physical channel under a name.
struct tKind {
  // Shown by SCOPED_TRACE, so a failure inside the loop tells which kind of channel was being
  // tried.
  const char* label;
  // Two tasks contend for held while a third uses other. Both lie on Dev1 and must differ,
  // otherwise the test could not tell a reservation of one channel from one of the whole device.
  const char16_t* held;
  const char16_t* other;
  // Must name the same channel as held: the refusal is searched for this text.
  const char* heldLine;  ///< the report's line that names the held channel
  tAdd add;
};

// The lambdas capture nothing and the strings are literals, so the returned entries stay valid
// wherever they are copied.
std::vector<tKind> kinds() {
  return {
      {"analog input", u"Dev1/ai0", u"Dev1/ai1", "Physical channel: Dev1/ai0",
       [](tTask* t, const char16_t* p, const char16_t* n, tStatus2& s) {
         // The call reports the names of the channels it created through this list; the tests here
         // have no use for them.
         nQWMEL200::tNameList c;
         MAPICreateAIVoltageChan(t, p, n, -1, -10.0, 10.0, kVolts, u"", c, s);
       }},
      {"analog output", u"Dev1/ao0", u"Dev1/ao1", "Physical channel: Dev1/ao0",
       [](tTask* t, const char16_t* p, const char16_t* n, tStatus2& s) {
         nQWMEL200::tNameList c;
         MAPICreateAOVoltageChan(t, p, n, -1, -2.0, 2.0, kVolts, u"", c, s);
       }},
      {"counter", u"Dev1/ctr0", u"Dev1/ctr1", "Physical channel: Dev1/ctr0",
       [](tTask* t, const char16_t* p, const char16_t* n, tStatus2& s) {
         nQWMEL200::tNameList c;
         MAPICreateCICountEdgesChan(t, p, n, kCountRising, 0u, kCountUp, c, s);
       }},
      {"digital output line", u"Dev1/port0/line3", u"Dev1/port0/line4", "Physical channel: Dev1/port0/line3",
       [](tTask* t, const char16_t* p, const char16_t* n, tStatus2& s) {
         nQWMEL200::tNameList c;
         MAPICreateDOLineChan(t, p, n, c, s);
       }},
  };
}

// Each action gets a fresh status, so an expected refusal stays out of the fixture's status. The
// tests go on using that one for later channel calls and assert that it is still 0.
tStatus2 run(tTask* task, std::uint32_t action) {
  tStatus2 outcome;
  MAPIControl(task, action, outcome);
  return outcome;
}

// Three tasks take part for each kind: the holder, a second task on the same channel and one
// beside them on another channel. Adding a channel reserves nothing yet, so all three adds must
// succeed, and the conflict shows only when a task is started or reserved.
TEST_F(MeasurementRoad, AHeldChannelIsRefusedToAnotherTaskUntilItsHolderStops) {
  for (const tKind& kind : kinds()) {
    SCOPED_TRACE(kind.label);
    tTask* holder = createTask(u"Holder");
    tTask* second = createTask(u"Second");
    tTask* beside = createTask(u"Beside");
    kind.add(holder, kind.held, u"", status);
    kind.add(second, kind.held, u"", status);
    kind.add(beside, kind.other, u"", status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(run(holder, kControlStart).code, 0);

    // A start has to reserve first, so it must be refused just as a plain reserve is. Trying both
    // on the same task also shows that one refusal does not change the answer to the next.
    for (std::uint32_t action : {kControlStart, kControlReserve}) {
      const tStatus2 refused = run(second, action);
      expectRefused(refused, kReservedByAnotherTask, {kind.heldLine, "Task: Holder"});
      EXPECT_NE(state(second), nQWMAS100::kTaskRunning);
    }
    // The refused attempts must leave the holder running.
    EXPECT_EQ(state(holder), nQWMAS100::kTaskRunning);
    EXPECT_EQ(run(beside, kControlStart).code, 0) << "another channel of the device";

    // The holder was started without a separate reserve, so stopping it is enough to free the
    // channel.
    ASSERT_EQ(run(holder, kControlStop).code, 0);
    EXPECT_EQ(run(second, kControlStart).code, 0) << "after the holder stopped";
    // The second task is still running here, so the former holder is now the one refused.
    EXPECT_EQ(run(holder, kControlStart).code, kReservedByAnotherTask) << "the roles turn";
    // The next kind creates tasks with the same three names, so this turn's tasks are destroyed
    // first.
    destroy(holder);
    destroy(second);
    destroy(beside);
  }
}

TEST_F(MeasurementRoad, ATwoCounterMeasurementHoldsItsCompanionCounterAgainstOtherTasks) {
  constexpr std::int32_t kHertz = 10373, kHighFrequencyTwoCounters = 10205;
  // Neither this lambda nor count captures anything, which lets both convert to the plain function
  // pointers in orders.
  const auto measure = [](tTask* t, tStatus2& s) {
    nQWMEL200::tNameList c;
    // Only ctr0 is named. The two-counter method makes the task occupy ctr1 as well, and that is
    // the counter the other task counts on.
    MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 2.0, 100.0, kHertz, kCountRising, kHighFrequencyTwoCounters,
                         0.01, 4u, u"", c, s);
  };
  const auto count = [](tTask* t, tStatus2& s) {
    nQWMEL200::tNameList c;
    MAPICreateCICountEdgesChan(t, u"Dev1/ctr1", u"", kCountRising, 0u, kCountUp, c, s);
  };
  // Whichever task holds the pair first, the other is refused, naming the counter and the holder.
  const struct {
    const char* what;
    void (*first)(tTask*, tStatus2&);
    void (*second)(tTask*, tStatus2&);
  } orders[] = {{"measurement first", measure, count}, {"count first", count, measure}};
  for (const auto& [what, first, second] : orders) {
    SCOPED_TRACE(what);
    tTask* holder = createTask(u"Holder");
    tTask* other = createTask(u"Other");
    first(holder, status);
    second(other, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(run(holder, kControlStart).code, 0);
    // ctr1 is the contested counter in both orders. With the measurement first, it is held as the
    // companion; with the count first, ctr0 is free but the measurement is still refused, because
    // its companion is taken.
    expectRefused(run(other, kControlStart), kReservedByAnotherTask,
                  {"Physical channel: Dev1/ctr1", "Task: Holder"});
    EXPECT_NE(state(other), nQWMAS100::kTaskRunning);
    ASSERT_EQ(run(holder, kControlStop).code, 0);
    EXPECT_EQ(run(other, kControlStart).code, 0) << "after the holder stopped";
    destroy(holder);
    destroy(other);
  }
}

TEST_F(MeasurementRoad, AnOutputPortHoldsEachOfItsLinesAndInputsShareTheirLines) {
  tTask* holder = createTask(u"Holder");
  tTask* line = createTask(u"Line");
  tTask* reader = createTask(u"Reader");
  tTask* otherReader = createTask(u"OtherReader");
  nQWMEL200::tNameList created;
  // The port is added as a whole, yet the refusal below must name the single line that the other
  // task asked for.
  MAPICreateDOPortChan(holder, u"Dev1/port1", u"", created, status);
  MAPICreateDOLineChan(line, u"Dev1/port1/line2", u"", created, status);
  MAPICreateDIPortChan(reader, u"Dev1/port2", u"", created, status);
  MAPICreateDILineChan(otherReader, u"Dev1/port2/line2", u"", created, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(run(holder, kControlStart).code, 0);
  expectRefused(run(line, kControlStart), kReservedByAnotherTask,
                {"Physical channel: Dev1/port1/line2", "Task: Holder"});
  // Two tasks may read one line.
  EXPECT_EQ(run(reader, kControlStart).code, 0);
  // The first reader is still running, so this start succeeds only if inputs share the line.
  EXPECT_EQ(run(otherReader, kControlStart).code, 0);
  ASSERT_EQ(run(holder, kControlStop).code, 0);
  EXPECT_EQ(run(line, kControlStart).code, 0) << "after the holder stopped";
  for (tTask* task : {holder, line, reader, otherReader}) destroy(task);
}

/// A way for a task to give its resources back; one that destroys the task sets it to null.
struct tGiveBack {
  const char* label;
  // Takes the pointer by reference so that a way which destroys the task can clear the caller's
  // variable too.
  std::function<void(tTask*&)> giveBack;
};

std::vector<tGiveBack> waysOfGivingBack() {
  return {
      {"unreserve", [](tTask*& t) { EXPECT_EQ(run(t, kControlUnreserve).code, 0); }},
      {"abort",
       [](tTask*& t) {
         tStatus2 s;
         // Abort has a call of its own and does not go through run, so it needs its own status to
         // check.
         MAPIAbort(t, s);
         EXPECT_EQ(s.code, 0) << where(s);
       }},
      {"destroy",
       [](tTask*& t) {
         // The caller tests the pointer before destroying the task, so it must be null here or the
         // task would be destroyed twice.
         tMeasurementRoad::destroy(t);
         t = nullptr;
       }},
  };
}

TEST_F(MeasurementRoad, EveryWayOfGivingResourcesBackFreesTheChannel) {
  for (const auto& [label, giveBack] : waysOfGivingBack()) {
    SCOPED_TRACE(label);
    tTask* holder = createTask(u"Holder");
    tTask* second = createTask(u"Second");
    addVoltageChannels(holder, u"Dev1/ai2", status);
    addVoltageChannels(second, u"Dev1/ai2", status);
    // The holder is only reserved and never started, so the refusal below comes from the
    // reservation alone.
    ASSERT_EQ(run(holder, kControlReserve).code, 0);
    EXPECT_EQ(run(second, kControlStart).code, kReservedByAnotherTask);
    giveBack(holder);
    EXPECT_EQ(run(second, kControlStart).code, 0);
    if (holder) destroy(holder);
    destroy(second);
  }
}

// Both channels lie on ai3 and differ only in name. The second start shows that stopping the task
// leaves it able to reserve the shared channel again.
TEST_F(MeasurementRoad, ATaskThatNamesOneChannelTwiceHoldsItWithoutRefusingItself) {
  tTask* task = createTask(u"Twice");
  nQWMEL200::tNameList created;
  MAPICreateAIVoltageChan(task, u"Dev1/ai3", u"first", -1, -10.0, 10.0, kVolts, u"", created, status);
  MAPICreateAIVoltageChan(task, u"Dev1/ai3", u"second", -1, -10.0, 10.0, kVolts, u"", created, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(run(task, kControlStart).code, 0);
  EXPECT_EQ(run(task, kControlStop).code, 0);
  EXPECT_EQ(run(task, kControlStart).code, 0) << "started again";
  destroy(task);
}

TEST_F(MeasurementRoad, ATaskWhoseStartFellBackStillHoldsItsChannelAndTerminal) {
  // A start that fails past the reserve (here: the log file is another running task's) takes the task back
  // to reserved, and a reserved task keeps what it reserved until it gives it back.
  const std::u16string file = (nTest::home() / "inUse.h5").u16string();
  // This task keeps the log file in use and must stay running through every turn of the loop. It
  // is on ai1, which no other task here uses, so it contends for the file only.
  tTask* logger = createTask(u"Logger");
  addVoltageChannels(logger, u"Dev1/ai1", status);
  clock(logger, 1000.0, 0, status);
  MAPIConfigureLogging(logger, tCaseInsensitiveWString(file), kLoggingModeLogAndRead, u"Logger",
                       kLoggingOperationCreateOrReplace, status);
  ASSERT_EQ(run(logger, kControlStart).code, 0);

  // Builds a task that exports its sample clock to PFI5. Two such tasks on different channels
  // still contend for that terminal.
  const auto exporting = [&](std::u16string_view name, const char16_t* physical) {
    tTask* task = createTask(name);
    addVoltageChannels(task, physical, status);
    clock(task, 1000.0, 0, status);
    MAPIExportHWSignalMostSignals(task, kSampleClockSignal, u"/Dev1/PFI5", status);
    return task;
  };
  for (const auto& [label, giveBack] : waysOfGivingBack()) {
    SCOPED_TRACE(label);
    tTask* holder = exporting(u"Holder", u"Dev1/ai0");
    MAPIConfigureLogging(holder, tCaseInsensitiveWString(file), kLoggingModeLogAndRead, u"Holder",
                         kLoggingOperationOpenOrCreate, status);
    ASSERT_EQ(status.code, 0) << where(status);
    const tStatus2 failed = run(holder, kControlStart);
    expectRefused(failed, kLogFileInUse, {"Attribute: LoggingFilePath"});
    // The checks below only mean something if the failed start left the holder reserved, so the
    // test stops here otherwise.
    ASSERT_EQ(state(holder), nQWMAS100::kTaskReserved) << reportOf(failed);

    // The same channel, and the same terminal on another channel, are still the holder's.
    tTask* sameChannel = createTask(u"SameChannel");
    addVoltageChannels(sameChannel, u"Dev1/ai0", status);
    // On ai2 this task has no channel in common with the holder, which leaves the terminal as the
    // only cause of its refusal.
    tTask* sameTerminal = exporting(u"SameTerminal", u"Dev1/ai2");
    ASSERT_EQ(status.code, 0) << where(status);
    expectRefused(run(sameChannel, kControlStart), kReservedByAnotherTask,
                  {"Physical channel: Dev1/ai0", "Task: Holder"});
    expectRefused(run(sameTerminal, kControlStart), kReservedByAnotherTask,
                  {"Terminal: /Dev1/PFI5", "Task: Holder"});
    EXPECT_EQ(state(holder), nQWMAS100::kTaskReserved);

    // One call must free both the channel and the terminal, as the next two starts need one each.
    giveBack(holder);
    EXPECT_EQ(run(sameChannel, kControlStart).code, 0);
    EXPECT_EQ(run(sameTerminal, kControlStart).code, 0);
    // Both tasks are running and hold ai0 and PFI5, which the next turn's holder needs.
    destroy(sameTerminal);
    destroy(sameChannel);
    if (holder) destroy(holder);
  }
  destroy(logger);
}

}  // namespace
}  // namespace mapiroads
