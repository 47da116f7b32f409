// Signals that a task exports to output terminals of its device: one terminal carries one signal.

#include <functional>

#include "exportedSurface.h"
#include "fixture.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/signals/exportedSignals.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/timing/sampleTiming.h"
#include "refusals.h"
#include "support/simulatedDevice.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

constexpr std::int32_t kSampleClockSignal = 12487, kStartTriggerSignal = 12491;
constexpr std::int32_t kCountRisingEdges = 10280;

/// A clocked edge count of Dev1 that exports its sample clock and its start trigger to the terminals
/// given; the outcome of its verification.
tStatus2 verifyExports(tMeasurementRoad& road, const char16_t* clockTerminal,
                       const char16_t* triggerTerminal) {
  tTask* task = road.createTask();
  tNameList created;
  tStatus2 status;
  MAPICreateCICountEdgesChan(task, u"Dev1/ctr0", u"", kCountRisingEdges, 0u, 10128, created, status);
  MAPICfgSampClkTiming(task, u"", 1000.0, kRisingEdge, kFiniteSamples, 100, status);
  MAPIExportHWSignalMostSignals(task, kSampleClockSignal, clockTerminal, status);
  MAPIExportHWSignalMostSignals(task, kStartTriggerSignal, triggerTerminal, status);
  if (status.code == 0) status = verify(task);
  tMeasurementRoad::destroy(task);
  return status;
}

TEST_F(MeasurementRoad, TwoSignalsExportedToOneTerminalAreRefusedAtVerificationNamingBoth) {
  const struct {
    const char16_t* clock;
    const char16_t* trigger;
    const char* terminal;
  } cases[] = {
      {u"/Dev1/PFI3", u"/Dev1/PFI3", "/Dev1/PFI3"},
      // The same terminal spelt otherwise: without its device, in other case.
      {u"/Dev1/PFI3", u"pfi3", "pfi3"},
      {u"/Dev1/PFI4, /Dev1/PFI3", u"/dev1/pfi3", "/dev1/pfi3"},
  };
  for (const auto& [clock, trigger, terminal] : cases) {
    SCOPED_TRACE(terminal);
    const std::string requested = std::string("Requested value: ") + terminal;
    const std::string value = std::string("Value of the attribute: ") + terminal;
    expectRefused(verifyExports(*this, clock, trigger), -200077,
                  {"Attribute: StartTriggerExportTerminals", requested.c_str(),
                   "Attribute: SampleClockExportTerminals", value.c_str()});
  }
  EXPECT_EQ(verifyExports(*this, u"/Dev1/PFI3", u"/Dev1/PFI4").code, 0);
}

TEST_F(MeasurementRoad, AnExportFromADeviceThatIsNotTheTasksIsRefusedNamingIt) {
  tTask* task = createTask();
  addVoltageChannels(task, u"Dev1/ai0", status);
  clock(task, 1000.0, 100, status);
  tStatus2 refused;
  MAPIExportHWSignalWithContext(task, kSampleClockSignal, u"Dev9", u"/Dev1/PFI5", refused);
  expectRefused(refused, -200375, {"Attribute: SampleClockExportTerminals", "Device: Dev9"});
  // The task's own device, in any case, exports it.
  MAPIExportHWSignalWithContext(task, kSampleClockSignal, u"dev1", u"/Dev1/PFI5", status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(task);
}

TEST_F(MeasurementRoad, ATerminalThatARunningTaskExportsToIsRefusedToAnotherTaskWhenItStarts) {
  const auto exporting = [&](std::u16string_view name, const char16_t* physical, std::int32_t signal,
                             const char16_t* terminal) {
    tTask* task = createTask(name);
    addVoltageChannels(task, physical, status);
    clock(task, 1000.0, 0, status);
    MAPIExportHWSignalMostSignals(task, signal, terminal, status);
    return task;
  };
  tTask* first = exporting(u"First", u"Dev1/ai0", kSampleClockSignal, u"/Dev1/PFI5");
  MAPIControl(first, kControlStart, status);
  ASSERT_EQ(status.code, 0) << where(status);

  // The same terminal spelt otherwise, and the same signal, are the first task's terminal still.
  const struct {
    std::int32_t signal;
    const char16_t* terminal;
    const char* lines[3];
  } cases[] = {
      {kStartTriggerSignal,
       u"pfi5",
       {"Terminal: pfi5", "Attribute: StartTriggerExportTerminals", "Task: First"}},
      {kSampleClockSignal,
       u"/Dev1/PFI6, /dev1/pfi5",
       {"Terminal: /dev1/pfi5", "Attribute: SampleClockExportTerminals", "Task: First"}},
  };
  for (const auto& [signal, terminal, lines] : cases) {
    tTask* second = exporting(u"Second", u"Dev1/ai1", signal, terminal);
    ASSERT_EQ(status.code, 0) << where(status);
    for (const std::uint32_t action : {kControlCommit, kControlStart}) {
      tStatus2 refused;
      MAPIControl(second, action, refused);
      SCOPED_TRACE(reportOf(refused));
      expectRefused(refused, -229640, {lines[0], lines[1], lines[2]});
      EXPECT_NE(state(second), nQWMAS100::kTaskRunning);
    }
    destroy(second);
  }
  EXPECT_EQ(state(first), nQWMAS100::kTaskRunning);
  EXPECT_EQ(read(first, 10, status).count, 10u);

  // Another terminal is free, and the first task's terminal is free once it is cleared.
  tTask* second = exporting(u"Second", u"Dev1/ai1", kStartTriggerSignal, u"/Dev1/PFI6");
  MAPIControl(second, kControlStart, status);
  destroy(second);
  destroy(first);
  second = exporting(u"Second", u"Dev1/ai1", kStartTriggerSignal, u"/Dev1/PFI5");
  MAPIControl(second, kControlStart, status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(second);
}

// An export drives its terminal from the task's reserve until the task gives its resources back, a
// terminal of another configured device as one of its own: a route into it from another source is refused
// naming the exported signal, and another task's export onto it is refused naming the task.
TEST_F(MeasurementRoad, AnExportDrivesItsTerminalOnEitherDeviceWhileTheTaskHoldsIt) {
  nTest::storeDevices({{nTest::kMultifunctionProduct, 1}}, status);
  ASSERT_EQ(status.code, 0) << where(status);
  using tExport = std::function<void(tTask*, const tCaseInsensitiveWString&, tStatus2&)>;
  const struct {
    const char* what;
    tExport exporting;
    const char* signal;
  } exports[] = {
      {"start trigger",
       [](tTask* t, const tCaseInsensitiveWString& v, tStatus2& s) {
         clock(t, 1000.0, 0, s);
         MAPIExportHWSignalMostSignals(t, kStartTriggerSignal, v, s);
       },
       "/Dev1/ai/StartTrigger"},
      {"burst handshaking clock",
       [](tTask* t, const tCaseInsensitiveWString& v, tStatus2& s) {
         MAPICfgBurstHandshakingTimingExportClock(t, kContinuousSamples, 100, 1000.0, {v}, 0, 0, 0, s);
       },
       "/Dev1/ai/SampleClock"},
  };
  const struct {
    const char16_t* terminal;
    const char16_t* otherSource;
    const char16_t* otherTasksChannel;
  } terminals[] = {
      {u"/Dev1/PFI5", u"/Dev1/PFI7", u"Dev1/ai1"},
      {u"/Dev2/PFI0", u"/Dev2/PFI7", u"Dev2/ai0"},
  };
  for (const auto& [what, exporting, signal] : exports)
    for (const auto& [terminal, otherSource, otherTasksChannel] : terminals) {
      const std::string context = std::string(what) + " onto " + std::string(terminal, terminal + 10);
      SCOPED_TRACE(context);
      // What drives the terminal, as a route into it from another source finds out.
      const auto drivenBy = [terminal = terminal, otherSource = otherSource] {
        return surface::drivenBy(terminal, otherSource);
      };
      const std::string driven = std::string("driven by ") + signal;
      tTask* task = createTask(u"Exporter");
      tNameList created;
      MAPICreateDILineChan(task, u"Dev1/port1/line0:7", u"", created, status);
      exporting(task, tCaseInsensitiveWString(terminal), status);
      ASSERT_EQ(verify(task).code, 0) << where(status);
      EXPECT_EQ(drivenBy(), "free");
      MAPIControl(task, kControlCommit, status);
      ASSERT_EQ(status.code, 0) << where(status);
      EXPECT_EQ(drivenBy(), driven);
      // Another task's export onto the terminal, spelt as the terminal's own device spells it.
      tTask* other = createTask(u"Other");
      addVoltageChannels(other, otherTasksChannel, status);
      clock(other, 1000.0, 0, status);
      MAPIExportHWSignalMostSignals(other, kStartTriggerSignal, u"PFI" + std::u16string(terminal).substr(9),
                                    status);
      ASSERT_EQ(status.code, 0) << where(status);
      tStatus2 refused;
      MAPIControl(other, kControlCommit, refused);
      expectRefused(refused, -229640, {"Task: Exporter"});
      destroy(other);
      MAPIControl(task, kControlStart, status);
      EXPECT_EQ(drivenBy(), driven);
      MAPIControl(task, kControlStop, status);
      MAPIControl(task, kControlUnreserve, status);
      ASSERT_EQ(status.code, 0) << where(status);
      EXPECT_EQ(drivenBy(), "free");
      MAPIControl(task, kControlStart, status);
      ASSERT_EQ(status.code, 0) << where(status);
      EXPECT_EQ(drivenBy(), driven);
      destroy(task);
      EXPECT_EQ(drivenBy(), "free");
    }
}

}  // namespace
}  // namespace mapiroads
