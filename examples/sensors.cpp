// Reads a thermocouple, a strain gage and an accelerometer on three analog inputs of a simulated device
// and prints, for each channel, its range and the least, greatest and mean value that it read.
//
//   sensors [--samples N] [--help]
//
// Each channel reads in its own units: degrees Celsius, strain and g. The simulated device measures each
// channel over the range that its sensor's scaling makes of the channel's range, so every value lies
// inside the channel's range. Any failure prints the error report and ends with exit code 1.

#include "exampleSupport.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"

using namespace example;

namespace {

constexpr double kColdJunctionDegrees = 25.0;

constexpr const char* kUsage =
    "usage: sensors [--samples N]\n"
    "Reads N samples (default 1000, at least 2) of a thermocouple of 0 to 400 degrees C, a strain gage of "
    "+-1000\n"
    "microstrain and an accelerometer of +-5 g at 1000 samples per second, and prints what each read.";

struct tRange {
  const char* unit;
  double minimum, maximum;
};

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t samples = 1000;
  if (!parseOptions(argc, argv, {{.name = "--samples", .count = &samples, .least = 2}}, kUsage)) return 2;
  tStatus2 status;
  const std::u16string device = findOrAddSimulatedDevice(status).str();

  nQWMSAI100::tTask* task = nullptr;
  tCaseInsensitiveWString taskName;
  nQWMSAI100::MAPICreateTask(&task, taskName, u"", u"", nullptr, status);
  exitOnError(status);
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateAIThrmcplChan(task, tCaseInsensitiveWString(device + u"/ai0"), u"oven", 0.0, 400.0,
                                      kTemperatureUnitsDegreesCelsius, kThermocoupleTypeK, kCJCSourceBuiltIn,
                                      kColdJunctionDegrees, u"", created, status);
  nQWMSAI100::MAPICreateAIStrainGageChan(
      task, tCaseInsensitiveWString(device + u"/ai1"), u"beam", -0.001, 0.001, kStrainUnitsStrain,
      kQuarterBridgeI, 2.0, 0.0, kExcitationSourceInternal, 2.5, 0.3, 350.0, 0.0, u"", created, status);
  nQWMSAI100::MAPICreateAIAccelChan(task, tCaseInsensitiveWString(device + u"/ai2"), u"motor",
                                    kTerminalConfigurationDefault, -5.0, 5.0, kAccelerationUnitsG, 100.0,
                                    kAccelerometerSensitivityMillivoltsPerG, kExcitationSourceInternal, 0.004,
                                    u"", created, status);
  const tRange ranges[] = {{"degC", 0.0, 400.0}, {"strain", -0.001, 0.001}, {"g", -5.0, 5.0}};
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", 1000.0, kEdgeRising, kSampleModeFinite, samples, status);
  exitOnError(status);

  // One read of every sample: each channel's values come as one block of doubles in its own units.
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  exitOnError(status);
  std::vector<double> values(samples * created.size());
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> scaled(nQWMSRL100::kFormatF64);
  scaled.setDestination(values.data());
  std::uint64_t read = 0;
  reader->read(kReadTypeAll, samples, scaled, read,
               static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), status);
  nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
  exitOnError(status);

  std::printf("%-8s %-7s %12s %12s %12s %12s %12s\n", "channel", "unit", "range from", "to", "least",
              "greatest", "mean");
  auto range = std::begin(ranges);
  std::size_t channel = 0;
  for (const tCaseInsensitiveWString& name : created) {
    tStatistics statistics;
    double sum = 0;
    for (std::uint64_t sample = 0; sample < read; ++sample) {
      statistics.add(values[channel * read + sample]);
      sum += values[channel * read + sample];
    }
    std::printf("%-8s %-7s %12.6g %12.6g %12.6g %12.6g %12.6g\n", narrow(name.str()).c_str(), range->unit,
                range->minimum, range->maximum, statistics.minimum, statistics.maximum,
                read ? sum / static_cast<double>(read) : 0.0);
    ++range;
    ++channel;
  }
  return 0;
}
