// Triggers, timing kinds and signal events of the simulated device, set and run through the measurement
// interface: the device acts on them in the signal that it generates.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <numeric>

#include "fixture.h"
#include "qwmsai/buffers/bufferAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/events/eventRegistration.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsai/triggers/triggers.h"
#include "refusals.h"
#include "support/simulatedDevice.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

constexpr std::int32_t kRising = 0;
constexpr std::int32_t kFalling = 1;
constexpr std::int32_t kEnteringWindow = 0;
constexpr double kLevel = 2.0;
/// One code of a channel of -10 V to 10 V and 16 bits.
constexpr double kCode = 20.0 / 65536.0;
/// The noise of such a channel: 1.5 % of its half range, and one code.
constexpr double kNoise = 0.15 + kCode;

double mean(const tSamples& samples, std::uint64_t from, std::uint64_t to) {
  double sum = 0;
  for (std::uint64_t sample = from; sample < to; ++sample) sum += samples.at(0, sample);
  return sum / static_cast<double>(to - from);
}

/// Runs a finite acquisition of `count` samples on ai0 and reads them all.
tSamples acquire(tTask* task, std::uint64_t count, tStatus2& status) {
  MAPIControl(task, kControlStart, status);
  tSamples samples = tMeasurementRoad::read(task, count, status);
  MAPIWaitUntilDone(task, 10.0, status);
  MAPIControl(task, kControlStop, status);
  return samples;
}

TEST_F(MeasurementRoad, AnAnalogEdgeStartTriggerStartsWhereTheSignalCrossesItsLevel) {
  for (const std::int32_t slope : {kRising, kFalling}) {
    SCOPED_TRACE(slope);
    tTask* task = createTask();
    addVoltageChannels(task, u"Dev1/ai0", status);
    clock(task, 20000.0, 200, status);
    MAPICfgAnlgEdgeStartTrig(task, u"Dev1/ai0", slope, kLevel, status);
    const tSamples samples = acquire(task, 200, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(samples.count, 200u);
    EXPECT_NEAR(samples.at(0, 0), kLevel, kNoise);
    // The slope shows over a few samples, beyond the noise.
    if (slope == kRising)
      EXPECT_GT(mean(samples, 10, 30), samples.at(0, 0));
    else
      EXPECT_LT(mean(samples, 10, 30), samples.at(0, 0));
    destroy(task);
  }
}

TEST_F(MeasurementRoad, AReferenceTriggerDeliversItsPretriggerSamplesBeforeTheTriggerPoint) {
  constexpr std::uint32_t kPretrigger = 100;
  tTask* task = createTask();
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 20000.0, 1000, status);
  MAPICfgAnlgEdgeRefTrig(task, u"Dev1/ai0", kRising, kLevel, kPretrigger, status);
  const tSamples samples = acquire(task, 1000, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(samples.count, 1000u);
  // The trigger point is sample 100: the first at the level, after one below it.
  EXPECT_LT(samples.at(0, kPretrigger - 1), kLevel + kCode);
  EXPECT_GE(samples.at(0, kPretrigger), kLevel - kCode);
  EXPECT_NEAR(samples.at(0, kPretrigger), kLevel, kNoise);
  EXPECT_LT(mean(samples, 0, kPretrigger), kLevel);
  destroy(task);
}

TEST_F(MeasurementRoad, ATriggerThatNeverFiresLeavesTheRunWaiting) {
  tTask* task = createTask();
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 1000.0, 10, status);
  // The sine and its noise stay below 9.9 V.
  MAPICfgAnlgEdgeStartTrig(task, u"Dev1/ai0", kRising, 9.9, status);
  setReadTimeout(task, 0.2, status);
  MAPIControl(task, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tStatus2 waiting;
  EXPECT_EQ(read(task, 10, waiting).count, 0u);
  EXPECT_LT(waiting.code, 0);
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(task);
}

TEST_F(MeasurementRoad, ASoftwareTriggerFiresATriggerThatWaits) {
  // The sine and its noise stay below 9.9 V, so the analog trigger waits until its software trigger comes;
  // the run then goes on from the sample being made, or for a reference trigger from the pretrigger
  // samples before it.
  constexpr std::uint64_t kSamples = 300;
  constexpr std::uint32_t kPretrigger = 100;
  constexpr std::int32_t kSoftwareStart = 12491, kSoftwareReference = 12490;
  const struct {
    std::int32_t trigger;
    std::function<void(tTask*, tStatus2&)> configure;
  } cases[] = {
      {kSoftwareStart,
       [](tTask* t, tStatus2& s) { MAPICfgAnlgEdgeStartTrig(t, u"Dev1/ai0", kRising, 9.9, s); }},
      {kSoftwareReference,
       [](tTask* t, tStatus2& s) { MAPICfgAnlgEdgeRefTrig(t, u"Dev1/ai0", kRising, 9.9, kPretrigger, s); }},
  };
  for (const auto& [trigger, configure] : cases) {
    SCOPED_TRACE(trigger);
    tTask* task = createTask();
    addVoltageChannels(task, u"Dev1/ai0", status);
    clock(task, 1000.0, kSamples, status);
    configure(task, status);
    setReadTimeout(task, 0.2, status);
    MAPIControl(task, kControlStart, status);
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 waiting;
    EXPECT_EQ(read(task, 1, waiting).count, 0u);
    EXPECT_LT(waiting.code, 0);
    // The other trigger's software trigger finds nothing waiting: a start trigger of none has fired
    // already, and a task without a reference trigger refuses its software trigger.
    tStatus2 other;
    MAPISendSoftwareTrigger(task, trigger == kSoftwareStart ? kSoftwareReference : kSoftwareStart, other);
    if (trigger == kSoftwareStart) {
      expectRefused(other, -229668, {});
      EXPECT_NE(reportOf(other).find("\nTask: "), std::string::npos) << reportOf(other);
    } else
      EXPECT_EQ(other.code, 0) << where(other);
    tStatus2 stillWaiting;
    EXPECT_EQ(read(task, 1, stillWaiting).count, 0u);
    EXPECT_LT(stillWaiting.code, 0);
    // A device that is not the task's has no trigger of the task to fire; the task's own, in any case,
    // has.
    tStatus2 elsewhere;
    MAPISendSoftwareTrigger(task, trigger, u"Dev9", elsewhere);
    expectRefused(elsewhere, -200373, {"Device: Dev9"});
    tStatus2 waitingStill;
    EXPECT_EQ(read(task, 1, waitingStill).count, 0u);
    EXPECT_LT(waitingStill.code, 0);
    MAPISendSoftwareTrigger(task, trigger, u"dev1", status);
    ASSERT_EQ(status.code, 0) << where(status);
    setReadTimeout(task, 10.0, status);
    const tSamples samples = read(task, kSamples, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(samples.count, kSamples);
    // The run's first sample is the signal's sample at which it came (less the pretrigger samples): at
    // least the 200 that passed while the first read waited, and from there on the signal without a gap.
    const std::vector<double> values(samples.values.begin(), samples.values.end());
    std::uint64_t first = 200 - (trigger == kSoftwareReference ? kPretrigger : 0);
    while (first < 20000 && testsupport::firstDeparture(values, first, 0, 1) != kSamples) ++first;
    EXPECT_LT(first, 20000u) << "the samples are the signal from one place on";
    MAPIWaitUntilDone(task, 10.0, status);
    MAPIControl(task, kControlStop, status);
    EXPECT_EQ(status.code, 0) << where(status);
    destroy(task);
  }
}

// The device looks far ahead in its signal for a trigger before it begins, and a software trigger may come
// while it looks: the run is still made at its rate from then on, so a reader that keeps up takes the whole
// run through a buffer that holds only part of it.
TEST_F(MeasurementRoad, ARunThatASoftwareTriggerBeganStreamsThroughABufferSmallerThanTheRun) {
  constexpr std::uint64_t kSamples = 1000, kBuffer = 500;
  constexpr std::int32_t kSoftwareStart = 12491, kSoftwareReference = 12490;
  const struct {
    const char* name;
    std::int32_t trigger;
    std::uint32_t pretrigger;
    std::uint64_t piece;
  } cases[] = {
      {"reference, 2 pretrigger samples, read in pieces", kSoftwareReference, 2, 100},
      {"reference, 150 pretrigger samples, read at once", kSoftwareReference, 150, kSamples},
      {"start, read in pieces", kSoftwareStart, 0, 100},
  };
  for (const auto& [name, trigger, pretrigger, piece] : cases) {
    SCOPED_TRACE(name);
    tTask* task = createTask();
    addVoltageChannels(task, u"Dev1/ai0", status);
    clock(task, 10000.0, kSamples, status);
    // The sine and its noise stay below 9.9 V: only the software trigger fires the trigger.
    if (trigger == kSoftwareReference)
      MAPICfgAnlgEdgeRefTrig(task, u"Dev1/ai0", kRising, 9.9, pretrigger, status);
    else
      MAPICfgAnlgEdgeStartTrig(task, u"Dev1/ai0", kRising, 9.9, status);
    MAPIInputBufferConfig(task, kBuffer, status);
    setReadTimeout(task, 10.0, status);
    MAPIControl(task, kControlStart, status);
    MAPISendSoftwareTrigger(task, trigger, status);
    ASSERT_EQ(status.code, 0) << where(status);
    std::vector<double> values;
    while (values.size() < kSamples) {
      const tSamples samples = read(task, piece, status);
      ASSERT_EQ(status.code, 0) << where(status) << " after " << values.size();
      ASSERT_EQ(samples.count, piece);
      values.insert(values.end(), samples.values.begin(), samples.values.end());
    }
    // The run is the signal from one place on, without a gap: its first sample lies the pretrigger samples
    // before the trigger point, which is no earlier than that many samples after the start.
    std::uint64_t first = 0;
    while (first < 20000 && testsupport::firstDeparture(values, first, 0, 1) != kSamples) ++first;
    EXPECT_LT(first, 20000u) << "the samples are the signal from one place on";
    MAPIWaitUntilDone(task, 10.0, status);
    EXPECT_EQ(acquired(task, status), kSamples);
    MAPIControl(task, kControlStop, status);
    EXPECT_EQ(status.code, 0) << where(status);
    destroy(task);
  }
}

TEST_F(MeasurementRoad, AnAnalogWindowStartTriggerStartsInsideTheWindowOfItsSourceChannel) {
  // The source is the channel's name or its physical channel, with or without the device's name; the
  // trigger watches the second channel, 5 degrees behind the first.
  for (const char16_t* source : {u"probe", u"Dev1/ai1", u"ai1"}) {
    SCOPED_TRACE(std::string(source, source + std::char_traits<char16_t>::length(source)));
    tTask* task = createTask();
    nQWMEL200::tNameList created;
    MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"first", -1, -10.0, 10.0, kVolts, u"", created, status);
    MAPICreateAIVoltageChan(task, u"Dev1/ai1", u"probe", -1, -10.0, 10.0, kVolts, u"", created, status);
    clock(task, 20000.0, 100, status);
    MAPICfgAnlgWindowStartTrig(task, source, kEnteringWindow, 5.0, 4.0, status);
    const tSamples samples = acquire(task, 100, status);
    ASSERT_EQ(status.code, 0) << where(status);
    EXPECT_GE(samples.at(1, 0), 4.0 - kCode);
    EXPECT_LE(samples.at(1, 0), 5.0 + kCode);
    destroy(task);
  }
}

TEST_F(MeasurementRoad, TriggersTheDeviceCannotGiveAreRefusedAtTheirFirstSetting) {
  tTask* task = createTask();
  addVoltageChannels(task, u"Dev1/ai0", status);
  const struct {
    const char* what;
    std::function<void(tStatus2&)> configure;
  } cases[] = {
      {"time", [&](tStatus2& s) { MAPICfgTimeStartTrig(task, tSSTimeAbsolute{}, 0, s); }},
      {"multi-edge",
       [&](tStatus2& s) { MAPICfgAnlgMultiEdgeStartTrig(task, u"Dev1/ai0", {kRising}, {1.0}, s); }},
      {"multi-edge reference",
       [&](tStatus2& s) { MAPICfgAnlgMultiEdgeRefTrig(task, u"Dev1/ai0", {kRising}, {1.0}, 10, s); }},
  };
  for (const auto& row : cases) {
    tStatus2 refused;
    row.configure(refused);
    EXPECT_EQ(refused.code, -200077) << row.what;
  }
  // A reference trigger needs a finite run with room after its pretrigger samples: the refusal names the
  // sample mode that it cannot end, or the most pretrigger samples that the run leaves room for.
  const struct {
    std::uint64_t samples;
    std::uint32_t pretrigger;
    std::initializer_list<const char*> lines;
  } references[] = {
      {0,
       10,
       {"Attribute: ReferenceTriggerKind", "Requested value: AnalogEdge", "Attribute: SampleMode",
        "Value of the attribute: Continuous"}},
      {100, 100, {"Attribute: PretriggerSamples", "Requested value: 100", "Maximum value:  99.0"}},
      {100, 250, {"Attribute: PretriggerSamples", "Requested value: 250", "Maximum value:  99.0"}},
  };
  for (const auto& [samples, pretrigger, lines] : references) {
    SCOPED_TRACE(testing::Message() << samples << " samples, " << pretrigger << " before the trigger");
    tStatus2 refused;
    clock(task, 1000.0, samples, refused);
    MAPICfgAnlgEdgeRefTrig(task, u"Dev1/ai0", kRising, 1.0, pretrigger, refused);
    EXPECT_EQ(refused.code, 0) << where(refused);
    MAPIControl(task, kControlVerify, refused);
    expectRefused(refused, -200077, lines);
  }
  tStatus2 disabling;
  MAPIDisableRefTrig(task, disabling);
  // A trigger on a channel that the task does not read is refused when the task is verified.
  tStatus2 elsewhere;
  MAPICfgAnlgEdgeStartTrig(task, u"Dev1/ai5", kRising, 1.0, elsewhere);
  clock(task, 1000.0, 100, elsewhere);
  EXPECT_EQ(elsewhere.code, 0) << where(elsewhere);
  MAPIControl(task, kControlCommit, elsewhere);
  EXPECT_EQ(elsewhere.code, -200077);
  destroy(task);
}

TEST_F(MeasurementRoad, EachTimingKindTimesTheChannelsThatTakeIt) {
  for (const std::int32_t timing : {10388, 14668}) {
    SCOPED_TRACE(timing);
    tTask* task = createTask();
    addVoltageChannels(task, u"Dev1/ai0", status);
    if (timing == 10388)
      MAPICfgSampClkTiming(task, u"", 10000.0, kRisingEdge, kFiniteSamples, 300, status);
    else
      MAPICfgPipelinedSampClkTiming(task, u"", 10000.0, kRisingEdge, kFiniteSamples, 300, status);
    const tSamples samples = acquire(task, 300, status);
    ASSERT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(samples.count, 300u);
    destroy(task);
  }
  // The handshakes move each sample as it is read; change detection times digital samples and implicit
  // timing counters, so an analog input task is refused them when it is verified.
  tTask* task = createTask();
  addVoltageChannels(task, u"Dev1/ai0", status);
  const struct {
    std::function<void(tStatus2&)> configure;
    std::int32_t code;
  } kinds[] = {
      {[&](tStatus2& s) { MAPICfgHandshakingTiming(task, kFiniteSamples, 10, s); }, 0},
      {[&](tStatus2& s) {
         MAPICfgBurstHandshakingTimingImportClock(task, kFiniteSamples, 10, 1000.0, u"", 0, 0, 0, s);
       },
       0},
      {[&](tStatus2& s) { MAPICfgImplicitTiming(task, kFiniteSamples, 10, s); }, -200077},
      {[&](tStatus2& s) { MAPICfgChangeDetectionTiming(task, {}, {}, kFiniteSamples, 10, s); }, -200077},
  };
  for (const auto& [configure, code] : kinds) {
    tStatus2 verifying;
    configure(verifying);
    EXPECT_EQ(verifying.code, 0) << where(verifying);
    MAPIControl(task, kControlVerify, verifying);
    EXPECT_EQ(verifying.code, code);
  }
  destroy(task);

  tTask* digital = createTask();
  tNameList created;
  MAPICreateDIPortChan(digital, u"Dev1/port1", u"", created, status);
  MAPICfgChangeDetectionTiming(digital, {u"Dev1/port1"}, {}, kFiniteSamples, 10, status);
  MAPIControl(digital, kControlVerify, status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(digital);
  tTask* counter = createTask();
  MAPICreateCICountEdgesChan(counter, u"Dev1/ctr0", u"", 10280, 0u, 10128, created, status);
  MAPICfgImplicitTiming(counter, kFiniteSamples, 10, status);
  MAPIControl(counter, kControlVerify, status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(counter);
}

TEST_F(MeasurementRoad, ASampleClockEventIsCalledBackOncePerSample) {
  constexpr std::int32_t kSampleClockSignal = 12487;
  tSignalCount count;
  tTask* task = createTask();
  addVoltageChannels(task, u"Dev1/ai0:1", status);
  clock(task, 1000.0, 100, status);
  registerSignalEvent(*task, kSampleClockSignal, new tCountingAction(count), 0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const tSamples samples = acquire(task, 100, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(samples.count, 100u);
  ASSERT_TRUE(count.waitFor(100));
  // A second run is called back as often again.
  acquire(task, 100, status);
  ASSERT_TRUE(count.waitFor(200));
  // Once the event is unregistered, a run calls nothing back; registered again, it does.
  constexpr std::int32_t kSignalEvent = 12575;
  unregisterEvent(*task, kSignalEvent, status);
  acquire(task, 100, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tSignalCount again;
  registerSignalEvent(*task, kSampleClockSignal, new tCountingAction(again), 0, status);
  acquire(task, 100, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_TRUE(again.waitFor(100));
  destroy(task);
  EXPECT_EQ(count.calls, 200u);
  EXPECT_EQ(again.calls, 100u);

  // Signals that the device does not report are refused.
  tTask* other = createTask();
  addVoltageChannels(other, u"Dev1/ai0", status);
  tStatus2 refused;
  tSignalCount unused;
  tCountingAction kept(unused);
  registerSignalEvent(*other, 12492, &kept, 0, refused);
  EXPECT_EQ(refused.code, -200987);
  destroy(other);
}

TEST_F(MeasurementRoad, TriggerEventsAreCalledBackOncePerRun) {
  constexpr std::int32_t kStartTriggerSignal = 12491, kReferenceTriggerSignal = 12490;
  for (const std::int32_t signal : {kStartTriggerSignal, kReferenceTriggerSignal}) {
    SCOPED_TRACE(signal);
    tSignalCount count;
    tTask* task = createTask();
    addVoltageChannels(task, u"Dev1/ai0", status);
    clock(task, 10000.0, 300, status);
    MAPICfgAnlgEdgeStartTrig(task, u"Dev1/ai0", kRising, -5.0, status);
    MAPICfgAnlgEdgeRefTrig(task, u"Dev1/ai0", kRising, kLevel, 50, status);
    registerSignalEvent(*task, signal, new tCountingAction(count), 0, status);
    for (int run = 1; run <= 2; ++run) {
      acquire(task, 300, status);
      ASSERT_EQ(status.code, 0) << where(status);
      ASSERT_TRUE(count.waitFor(run));
    }
    destroy(task);
    EXPECT_EQ(count.calls, 2u);
  }
}

// A terminal of another configured device is a source that the task's device takes as routed to it: the
// run starts and is clocked from it as from a terminal of its own, and delivers the same samples.
TEST_F(MeasurementRoad, ATerminalOfAnotherDeviceIsASourceThatTheTaskRunsFrom) {
  nTest::storeDevices({{nTest::kMultifunctionProduct, 1}}, status);
  ASSERT_EQ(status.code, 0) << where(status);
  using tTimingOrTrigger = std::function<void(tTask*, const tCaseInsensitiveWString&, tStatus2&)>;
  const std::vector<std::pair<const char*, tTimingOrTrigger>> sources = {
      {"start trigger",
       [](tTask* t, const tCaseInsensitiveWString& v, tStatus2& s) {
         clock(t, 1000.0, 100, s);
         MAPICfgDigEdgeStartTrig(t, v, kRising, s);
       }},
      {"reference trigger",
       [](tTask* t, const tCaseInsensitiveWString& v, tStatus2& s) {
         clock(t, 1000.0, 100, s);
         MAPICfgDigEdgeRefTrig(t, v, kRising, 10, s);
       }},
      {"sample clock",
       [](tTask* t, const tCaseInsensitiveWString& v, tStatus2& s) {
         MAPICfgSampClkTiming(t, v, 1000.0, kRising, kFiniteSamples, 100, s);
       }},
      {"pipelined sample clock",
       [](tTask* t, const tCaseInsensitiveWString& v, tStatus2& s) {
         MAPICfgPipelinedSampClkTiming(t, v, 1000.0, kRising, kFiniteSamples, 100, s);
       }},
      {"burst handshaking clock",
       [](tTask* t, const tCaseInsensitiveWString& v, tStatus2& s) {
         MAPICfgBurstHandshakingTimingImportClock(t, kFiniteSamples, 100, 1000.0, v, kRising, 0, 0, s);
       }},
  };
  for (const auto& [what, configure] : sources) {
    SCOPED_TRACE(what);
    std::vector<tSamples> runs;
    for (const char16_t* terminal : {u"/Dev1/PFI0", u"/Dev2/PFI0"}) {
      tTask* task = createTask();
      tStatus2 running;
      addVoltageChannels(task, u"Dev1/ai0:1", running);
      configure(task, tCaseInsensitiveWString(terminal), running);
      setReadTimeout(task, 5.0, running);
      runs.push_back(read(task, 100, running));
      // A finished run with a reference trigger reads with the stream's warning that it ended.
      EXPECT_GE(running.code, 0) << where(running);
      destroy(task);
    }
    EXPECT_EQ(runs[0].count, 100u);
    EXPECT_EQ(runs[1].count, 100u);
    EXPECT_EQ(runs[1].values, runs[0].values);
    for (std::uint32_t channel = 0; channel < 2; ++channel)
      for (std::uint64_t k = 0; k < runs[0].count; ++k)
        ASSERT_EQ(runs[0].at(channel, k), signalAt(k, channel, 2)) << "ai" << channel << ", sample " << k;
  }
}

}  // namespace
}  // namespace mapiroads
