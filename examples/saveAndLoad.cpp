// Saves a task to the local configuration store, loads it again by name in place of the original, reads
// it, and deletes what it saved.
//
//   saveAndLoad [--name TASK] [--channels N] [--rate SAMPLES_PER_SECOND] [--samples N] [--help]
//
// The task saved holds voltage channels of a simulated device and a finite sample clock. The program
// prints what it saved and loaded, and each channel's count, minimum, maximum and RMS of what the loaded
// task read. Any failure prints the error report and ends with exit code 1.

#include "exampleSupport.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"

using namespace example;

namespace {

constexpr const char* kUsage =
    "usage: saveAndLoad [--name TASK] [--channels N] [--rate SAMPLES_PER_SECOND] [--samples N]\n"
    "Saves a task named TASK (default savedExample, ASCII) of N voltage channels (default 2, at most 32) of\n"
    "a simulated device, clocked for N samples (default 100) at the rate (default 1000), loads it by name,\n"
    "reads it, prints each channel's count, minimum, maximum and RMS, and deletes the saved task.";

}  // namespace

int main(int argc, char** argv) {
  std::string name = "savedExample";
  std::uint64_t channels = 2, samplesPerChannel = 100;
  double rate = 1000.0;
  if (!parseOptions(argc, argv,
                    {{.name = "--name", .text = &name, .nonEmpty = true, .ascii = true},
                     {.name = "--channels", .count = &channels, .least = 1, .most = 32},
                     {.name = "--rate", .number = &rate, .least = 0, .aboveLeast = true},
                     {.name = "--samples", .count = &samplesPerChannel, .least = 2, .most = 10000000}},
                    kUsage))
    return 2;
  tStatus2 status;
  const tCaseInsensitiveWString device = findOrAddSimulatedDevice(status);
  const tCaseInsensitiveWString taskName(widen(name));

  // A task made, saved and destroyed: the store keeps its channels and timing.
  nQWMSAI100::tTask* task = nullptr;
  tCaseInsensitiveWString unnamed;
  nQWMSAI100::MAPICreateTask(&task, unnamed, u"", u"", nullptr, status);
  exitOnError(status);
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(task, channelRange(device, "ai", channels), u"",
                                      kTerminalConfigurationDefault, -10.0, 10.0, kUnitsVolts, u"", created,
                                      status);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", rate, kEdgeRising, kSampleModeFinite, samplesPerChannel,
                                   status);
  constexpr std::uint32_t kOverwrite = 1, kAllowEditing = 1, kAllowDeletion = 1, kSavedFromInterface = 1;
  nQWMSAI100::MAPISaveTask(task, taskName, u"saveAndLoad", kOverwrite, kAllowEditing, kAllowDeletion,
                           kSavedFromInterface, status);
  nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
  exitOnError(status);
  std::printf("saved %s with %zu channels\n", name.c_str(), created.size());

  // The same task, loaded by its name; its first read starts it and the end of its samples stops it.
  nQWMSAI100::MAPILoadTask(&task, taskName, status);
  exitOnError(status);
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  nQWMSEL200::tChannelNames loaded;
  reader->getChannelNames(kReadTypeAll, loaded, status);
  exitOnError(status);
  std::printf("loaded %s with %zu channels\n", narrow(task->getName().str()).c_str(), loaded.size());
  std::vector<double> samples(samplesPerChannel * loaded.size());
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
  volts.setDestination(samples.data());
  std::uint64_t read = 0;
  reader->read(kReadTypeAll, samplesPerChannel, volts, read,
               static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), status);
  nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
  exitOnError(status);

  nQWMSAI100::MAPIDeleteTaskConfig(taskName, status);
  exitOnError(status);
  std::printf("deleted %s\n", name.c_str());

  std::vector<tStatistics> statistics(loaded.size());
  for (std::size_t channel = 0; channel < loaded.size(); ++channel)
    for (std::uint64_t sample = 0; sample < read; ++sample)
      statistics[channel].add(samples[channel * read + sample]);
  printStatistics(loaded, statistics);
  return 0;
}
