// Signals that a task exports to output terminals of its device: one terminal carries one signal.

#include "fixture.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/signals/exportedSignals.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/timing/sampleTiming.h"
#include "refusals.h"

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

}  // namespace
}  // namespace mapiroads
