// Reads one voltage channel of each of two simulated devices in one task. The task shares the first
// device's timebase and the start trigger between them, so both are sampled at the same instants; the
// program prints the two channels side by side.
//
//   twoDevices [--rate SAMPLES_PER_SECOND] [--samples N] [--help]
//
// The first run adds two simulated devices that can be synchronised (QW PCI-7760) to the local
// configuration store; later runs use the ones that are there. Any failure prints the error report and
// ends with exit code 1.

#include "exampleSupport.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsai/triggers/triggers.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"

using namespace example;

namespace {

constexpr const char* kUsage =
    "usage: twoDevices [--rate SAMPLES_PER_SECOND] [--samples N]\n"
    "Reads N samples (default 20, at most 100000) of one voltage channel of each of two simulated devices\n"
    "at the rate (default 1000) in one task that shares their clock and start trigger, and prints the two\n"
    "channels side by side.";

}  // namespace

int main(int argc, char** argv) {
  double rate = 1000.0;
  std::uint64_t samples = 20;
  if (!parseOptions(argc, argv,
                    {{.name = "--rate", .number = &rate, .least = 0, .aboveLeast = true},
                     {.name = "--samples", .count = &samples, .least = 2, .most = 100000}},
                    kUsage))
    return 2;
  tStatus2 status;
  const std::vector<tCaseInsensitiveWString> devices =
      findOrAddSimulatedDevices(nQWSIMDEV100::kSynchronisedDevice, 2, status);

  // One task, one channel on each device: the task chooses how the devices share their clock.
  nQWMSAI100::tTask* task = nullptr;
  tCaseInsensitiveWString taskName;
  nQWMSAI100::MAPICreateTask(&task, taskName, u"", u"", nullptr, status);
  exitOnError(status);
  nQWMEL200::tNameList created;
  const tCaseInsensitiveWString channels(devices[0].str() + u"/ai0, " + devices[1].str() + u"/ai0");
  nQWMSAI100::MAPICreateAIVoltageChan(task, channels, u"", kTerminalConfigurationDefault, -10.0, 10.0,
                                      kUnitsVolts, u"", created, status);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", rate, kEdgeRising, kSampleModeFinite, samples, status);
  // Both devices start on the first device's trigger line; the task routes it to the second.
  nQWMSAI100::MAPICfgDigEdgeStartTrig(task, tCaseInsensitiveWString(u"/" + devices[0].str() + u"/PFI0"),
                                      kEdgeRising, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
  exitOnError(status);

  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  exitOnError(status);
  std::vector<double> values(2 * samples);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
  volts.setDestination(values.data());
  std::uint64_t read = 0;
  reader->read(kReadTypeAll, samples, volts, read,
               static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStop, status);
  exitOnError(status);
  nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
  exitOnError(status);

  std::printf("%8s  %14s  %14s\n", "sample", narrow(created.front().str()).c_str(),
              narrow(created.back().str()).c_str());
  for (std::uint64_t sample = 0; sample < read; ++sample)
    std::printf("%8llu  %14.6f  %14.6f\n", static_cast<unsigned long long>(sample), values[sample],
                values[read + sample]);
  return 0;
}
