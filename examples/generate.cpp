// Generates one period of a sine on analog outputs of a simulated device: the samples are written to the
// task's output buffer before it starts, and the program waits until the device has taken them all.
//
//   generate [--channels N] [--rate SAMPLES_PER_SECOND] [--samples N] [--amplitude VOLTS] [--help]
//
// Each channel's sine lags the one before by a quarter period. The program prints each channel's count,
// minimum, maximum and RMS of what it wrote. Any failure prints the error report and ends with exit
// code 1.

#include <numbers>

#include "exampleSupport.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"

using namespace example;

namespace {

constexpr const char* kUsage =
    "usage: generate [--channels N] [--rate SAMPLES_PER_SECOND] [--samples N] [--amplitude VOLTS]\n"
    "Writes one period of a sine of N samples (default 1000, at least 2) to N analog outputs (default 2,\n"
    "at most 2, the outputs of a simulated device), at the rate (default 1000), with the amplitude\n"
    "(default 5 V, at most 10), and prints each channel's count, minimum, maximum and RMS.";

/// Hands the writer the caller's values: one block of doubles per channel, channel after channel, each
/// as long as the write.
class tNoninterleavedOutputValues final : public nQWMSRL100::tScalingStrategy {
 public:
  explicit tNoninterleavedOutputValues(std::vector<double>& values)
      : tScalingStrategy(nQWMSRL100::kFormatF64), _values(values) {}

  void scale(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
             const std::vector<std::uint8_t*>& rawData, const std::vector<std::uint32_t>& bytesPerSample,
             tStatus2& status) override {
    for (std::size_t channel = 0; _channelIDs && channel < _channelIDs->size(); ++channel)
      if (nQWMSRL100::iScaler* scaler = _scalerAt(channel))
        scaler->scale(_values.data() + channel * samplesPerChannel + start, sizeof(double), rawData.data(),
                      bytesPerSample.data(), 0, count, _format, status);
  }

 private:
  std::vector<double>& _values;
};

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t channels = 2, samplesPerChannel = 1000;
  double rate = 1000.0, amplitude = 5.0;
  if (!parseOptions(argc, argv,
                    {{.name = "--channels", .count = &channels, .least = 1, .most = 2},
                     {.name = "--rate", .number = &rate, .least = 0, .aboveLeast = true},
                     {.name = "--samples", .count = &samplesPerChannel, .least = 2, .most = 10000000},
                     {.name = "--amplitude", .number = &amplitude, .least = 0, .most = 10}},
                    kUsage))
    return 2;
  tStatus2 status;
  const tCaseInsensitiveWString device = findOrAddSimulatedDevice(status);

  // A task with one voltage output per channel, clocked for as many samples as the waveform holds.
  nQWMSAI100::tTask* task = nullptr;
  tCaseInsensitiveWString taskName;
  nQWMSAI100::MAPICreateTask(&task, taskName, u"", u"", nullptr, status);
  exitOnError(status);
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAOVoltageChan(task, channelRange(device, "ao", channels), u"",
                                      kTerminalConfigurationDefault, -10.0, 10.0, kUnitsVolts, u"", created,
                                      status);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", rate, kEdgeRising, kSampleModeFinite, samplesPerChannel,
                                   status);
  exitOnError(status);

  // The waveform, channel after channel.
  std::vector<double> values(samplesPerChannel * created.size());
  std::vector<tStatistics> statistics(created.size());
  for (std::size_t channel = 0; channel < created.size(); ++channel) {
    for (std::uint64_t sample = 0; sample < samplesPerChannel; ++sample) {
      const double turn = static_cast<double>(sample) / static_cast<double>(samplesPerChannel) -
                          0.25 * static_cast<double>(channel);
      const double value = amplitude * std::sin(2 * std::numbers::pi * turn);
      values[channel * samplesPerChannel + sample] = value;
      statistics[channel].add(value);
    }
  }

  // The first write of a run sizes the output buffer, commits the task, writes and starts it.
  nQWMSEL200::iWriterExpert* writer = task->getWriterExpert(status);
  exitOnError(status);
  tNoninterleavedOutputValues volts(values);
  std::uint64_t written = 0;
  writer->write(kWriteTypeAll, samplesPerChannel, volts, written, status);
  nQWMSAI100::MAPIWaitUntilDone(task, 10.0 + static_cast<double>(samplesPerChannel) / rate, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStop, status);
  exitOnError(status);
  nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
  exitOnError(status);

  std::printf("wrote %llu samples per channel at %g samples per second\n",
              static_cast<unsigned long long>(written), rate);
  printStatistics(created, statistics);
  return 0;
}
