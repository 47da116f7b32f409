// Acquires voltage channels of a simulated device for a while and prints, for each channel, how many
// samples it read and their minimum, maximum and RMS.
//
//   acquire [--channels N] [--rate SAMPLES_PER_SECOND] [--duration SECONDS] [--log FILE] [--help]
//
// The first run adds a simulated multifunction device to the local configuration store; later runs use
// the one that is there. With --log, everything read is also logged to FILE, an HDF5 file that h5dump
// and the other HDF5 tools read. Any failure prints the error report and ends with exit code 1.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "qwdpai/configurationSessions.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// The catalogue's simulated multifunction device.
constexpr tSSGUID kSimulatedMultifunctionDevice{
    0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
constexpr std::uint32_t kSimulated = 1;

// Values that the simulated device takes for the settings this program makes.
constexpr std::int32_t kDefaultTerminalConfiguration = -1;
constexpr std::int32_t kVolts = 10348;
constexpr std::int32_t kRisingEdge = 0;
constexpr std::int32_t kFiniteSamples = 10178;
constexpr std::int32_t kLogAndRead = 15842;
constexpr std::int32_t kCreateOrReplace = 15847;

struct tOptions {
  std::uint32_t channels = 4;
  double rate = 10000.0;
  double duration = 1.0;
  std::string log;
};

struct tStatistics {
  std::uint64_t count = 0;
  double minimum = std::numeric_limits<double>::infinity();
  double maximum = -std::numeric_limits<double>::infinity();
  double sumOfSquares = 0.0;

  void add(double value) {
    ++count;
    minimum = std::min(minimum, value);
    maximum = std::max(maximum, value);
    sumOfSquares += value * value;
  }
  double rms() const { return count ? std::sqrt(sumOfSquares / static_cast<double>(count)) : 0.0; }
};

/// Collects the report text that the error reporter hands over.
class tReportText final : public nQWDPAI100::tWideTextAdder {
 public:
  void add(const char16_t* const& text, tStatus2&) override { report += text; }
  std::u16string report;
};

std::u16string widen(std::string_view text) { return {text.begin(), text.end()}; }

std::string narrow(std::u16string_view text) {
  std::string out;
  for (char16_t unit : text) out += unit < 0x80 ? static_cast<char>(unit) : '?';
  return out;
}

/// Prints the report of a failed status and ends the program.
void exitOnError(const tStatus2& status) {
  if (status.isNotFatal()) return;
  tReportText text;
  nQWMERC100::status2ToString(status, 0, text);
  std::fprintf(stderr, "acquire failed:\n%s\n", narrow(text.report).c_str());
  std::exit(1);
}

void printUsage() {
  std::puts(
      "usage: acquire [--channels N] [--rate SAMPLES_PER_SECOND] [--duration SECONDS] [--log FILE]\n"
      "Reads N voltage channels (default 4, at most 32) of a simulated device at the rate (default 10000)\n"
      "for the duration (default 1 s) and prints each channel's count, minimum, maximum and RMS.\n"
      "--log FILE also writes every sample read to FILE (an ASCII path), replacing a file of that name.");
}

bool parseOptions(int argc, char** argv, tOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help") {
      printUsage();
      std::exit(0);
    }
    if (i + 1 == argc) return false;
    const char* value = argv[++i];
    if (option == "--log") {
      options.log = value;
      // widen() takes ASCII only.
      if (options.log.empty() ||
          std::any_of(options.log.begin(), options.log.end(), [](char c) { return c & 0x80; }))
        return false;
      continue;
    }
    char* end = nullptr;
    if (option == "--channels")
      options.channels = static_cast<std::uint32_t>(std::strtoul(value, &end, 10));
    else if (option == "--rate")
      options.rate = std::strtod(value, &end);
    else if (option == "--duration")
      options.duration = std::strtod(value, &end);
    else
      return false;
    if (!end || *end) return false;
  }
  return options.channels >= 1 && options.channels <= 32 && options.rate > 0 && options.duration > 0;
}

/// The name of a simulated multifunction device of the local store, added when there is none.
tCaseInsensitiveWString findOrAddSimulatedDevice(tStatus2& status) {
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  exitOnError(status);
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  std::vector<tSSGUID> configured;
  devices.getConfiguredDevices(configured, status);
  tSSGUID device{};
  for (const tSSGUID& each : configured)
    if (configuration->getObjectClass(each, status) == kSimulatedMultifunctionDevice) device = each;
  if (device.isNull()) {
    device = devices.createInstanceOfProduct(kSimulatedMultifunctionDevice, kSimulated, status);
    configuration->saveConfiguration(status);
  }
  tCaseInsensitiveWString name;
  devices.getDeviceIdentifier(device, name, status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  exitOnError(status);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  tOptions options;
  if (!parseOptions(argc, argv, options)) {
    printUsage();
    return 2;
  }
  tStatus2 status;
  const tCaseInsensitiveWString device = findOrAddSimulatedDevice(status);

  // A task with one voltage channel per analog input, clocked for a finite number of samples.
  nQWMSAI100::tTask* task = nullptr;
  tCaseInsensitiveWString taskName;
  nQWMSAI100::MAPICreateTask(&task, taskName, u"", u"", nullptr, status);
  exitOnError(status);
  const std::u16string physical = device.str() + u"/ai0:" + widen(std::to_string(options.channels - 1));
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIVoltageChan(task, tCaseInsensitiveWString(physical), u"",
                                      kDefaultTerminalConfiguration, -10.0, 10.0, kVolts, u"", created,
                                      status);
  const auto samplesPerChannel = static_cast<std::uint64_t>(std::llround(options.rate * options.duration));
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", options.rate, kRisingEdge, kFiniteSamples, samplesPerChannel,
                                   status);
  // The group in the file takes the task's name.
  if (!options.log.empty())
    nQWMSAI100::MAPIConfigureLogging(task, tCaseInsensitiveWString(widen(options.log)), kLogAndRead, u"",
                                     kCreateOrReplace, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
  exitOnError(status);

  // Read a tenth of a second at a time until every sample is in.
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  exitOnError(status);
  std::vector<tStatistics> statistics(created.size());
  const std::uint64_t chunk = std::max<std::uint64_t>(1, samplesPerChannel / 10);
  std::vector<double> samples(chunk * created.size());
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts(nQWMSRL100::kFormatF64);
  for (std::uint64_t total = 0; total < samplesPerChannel && status.isNotFatal();) {
    const std::uint64_t wanted = std::min(chunk, samplesPerChannel - total);
    std::uint64_t read = 0;
    volts.setDestination(samples.data());
    reader->read(0, wanted, volts, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                 status);
    for (std::size_t channel = 0; channel < created.size(); ++channel)
      for (std::uint64_t sample = 0; sample < read; ++sample)
        statistics[channel].add(samples[channel * read + sample]);
    total += read;
  }
  nQWMSAI100::MAPIWaitUntilDone(task, 10.0, status);
  nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStop, status);
  exitOnError(status);
  nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
  exitOnError(status);

  std::printf("%-12s %8s %10s %10s %10s\n", "channel", "samples", "min (V)", "max (V)", "RMS (V)");
  std::size_t channel = 0;
  for (const tCaseInsensitiveWString& name : created) {
    const tStatistics& each = statistics[channel++];
    std::printf("%-12s %8llu %10.4f %10.4f %10.4f\n", narrow(name.str()).c_str(),
                static_cast<unsigned long long>(each.count), each.minimum, each.maximum, each.rms());
  }
  return 0;
}
