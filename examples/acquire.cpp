// Acquires voltage channels of a simulated device for a while and prints, for each channel, how many
// samples it read and their minimum, maximum and RMS.
//
//   acquire [--channels N] [--rate SAMPLES_PER_SECOND] [--duration SECONDS] [--log FILE] [--values FILE]
//           [--help]
//
// The first run adds a simulated multifunction device to the local configuration store; later runs use
// the one that is there. With --log, everything read is also logged to FILE, an HDF5 file that h5dump,
// h5py and the other HDF5 tools read (examples/readLog.py prints its channels' values again). With
// --values, every value read is written to FILE as text. Any failure prints the error report and ends
// with exit code 1.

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
    "usage: acquire [--channels N] [--rate SAMPLES_PER_SECOND] [--duration SECONDS] [--log FILE]\n"
    "               [--values FILE]\n"
    "Reads N voltage channels (default 4, at most 32) of a simulated device at the rate (default 10000)\n"
    "for the duration (default 1 s) and prints each channel's count, minimum, maximum and RMS.\n"
    "--log FILE also writes every sample read to FILE (an ASCII path, an HDF5 file: name it .h5),\n"
    "replacing a file of that name.\n"
    "--values FILE writes every value read to FILE, a line per channel: its name, a tab and its values.";

/// Writes each channel's name, a tab and its values, as many digits as it takes to read them back exactly.
bool writeValues(const std::string& path, const nQWMEL200::tNameList& names,
                 const std::vector<std::vector<double>>& values) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  auto channel = values.begin();
  for (const tCaseInsensitiveWString& name : names) {
    if (channel == values.end()) break;
    std::fprintf(file, "%s\t", narrow(name.str()).c_str());
    for (double value : *channel++) std::fprintf(file, " %.17g", value);
    std::fputc('\n', file);
  }
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t channels = 4;
  double rate = 10000.0, duration = 1.0;
  std::string log, valuesFile;
  // widen() takes ASCII only.
  if (!parseOptions(argc, argv,
                    {{.name = "--channels", .count = &channels, .least = 1, .most = 32},
                     {.name = "--rate", .number = &rate, .least = 0, .aboveLeast = true},
                     {.name = "--duration", .number = &duration, .least = 0, .aboveLeast = true},
                     {.name = "--log", .text = &log, .nonEmpty = true, .ascii = true},
                     {.name = "--values", .text = &valuesFile}},
                    kUsage))
    return 2;
  // The task counts samples per channel in 64 bits; a count beyond them is refused here, since no
  // conversion could hand the task the count that was asked for.
  const double wantedSamples = std::round(rate * duration);
  if (!(wantedSamples < 0x1p64)) {
    refuseArgument("--duration", "of " + numberText(duration) + " s at --rate " + numberText(rate) +
                                     " makes " + numberText(wantedSamples) +
                                     " samples per channel, more than a count holds");
    return 2;
  }
  tStatus2 status;
  const tCaseInsensitiveWString device = findOrAddSimulatedDevice(status);

  // A task with one voltage channel per analog input, clocked for a finite number of samples.
  nQWMSAI100::tTask* task = nullptr;
  tCaseInsensitiveWString taskName;
  nQWMSAI100::MAPICreateTask(&task, taskName, u"", u"", nullptr, status);
  exitOnError(status);
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(task, channelRange(device, "ai", channels), u"",
                                      kTerminalConfigurationDefault, -10.0, 10.0, kUnitsVolts, u"", created,
                                      status);
  const auto samplesPerChannel = static_cast<std::uint64_t>(wantedSamples);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", rate, kEdgeRising, kSampleModeFinite, samplesPerChannel,
                                   status);
  // The group in the file takes the task's name.
  if (!log.empty())
    nQWMSAI100::MAPIConfigureLogging(task, tCaseInsensitiveWString(widen(log)), kLoggingModeLogAndRead, u"",
                                     kLoggingOperationCreateOrReplace, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
  exitOnError(status);

  // Read a tenth of a second at a time until every sample is in.
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  exitOnError(status);
  std::vector<tStatistics> statistics(created.size());
  std::vector<std::vector<double>> values(valuesFile.empty() ? 0 : created.size());
  const std::uint64_t chunk = std::max<std::uint64_t>(1, samplesPerChannel / 10);
  std::vector<double> samples(chunk * created.size());
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
  for (std::uint64_t total = 0; total < samplesPerChannel && status.isNotFatal();) {
    const std::uint64_t wanted = std::min(chunk, samplesPerChannel - total);
    std::uint64_t read = 0;
    volts.setDestination(samples.data());
    reader->read(kReadTypeAll, wanted, volts, read,
                 static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), status);
    for (std::size_t channel = 0; channel < created.size(); ++channel)
      for (std::uint64_t sample = 0; sample < read; ++sample)
        statistics[channel].add(samples[channel * read + sample]);
    for (std::size_t channel = 0; channel < values.size(); ++channel)
      values[channel].insert(values[channel].end(), samples.begin() + channel * read,
                             samples.begin() + (channel + 1) * read);
    total += read;
  }
  nQWMSAI100::MAPIWaitUntilDone(task, 10.0, status);
  // A run that failed is stopped and its task destroyed all the same, so that the log file keeps what was
  // read with its channels' names, units and timing. The first failure is the one reported.
  tStatus2 stopping, destroying;
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStop, stopping);
  nQWMSAI100::MAPIDestroyTask(task, nullptr, destroying);
  exitOnError(status);
  exitOnError(stopping);
  exitOnError(destroying);

  printStatistics(created, statistics);
  if (!valuesFile.empty() && !writeValues(valuesFile, created, values)) {
    std::fprintf(stderr, "acquire: cannot write %s\n", valuesFile.c_str());
    return 1;
  }
  return 0;
}
