// A task of strain, RTD, thermistor and thermocouple channels logs what it reads, and the example reader
// rebuilds the same values from the log file alone.

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "qwkvra/attributes/logging.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/rosetteAndNavigationChannels.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/taskControl.h"
#include "support/home.h"
#include "support/readLog.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;
using MeasurementRoad = tMeasurementRoad;

// These numbers are passed straight to the channel calls, where the parameter decides their
// meaning. That is why kExcitationSource and kColdJunction can both be 10200.
constexpr std::int32_t kDegreesCelsius = 10143, kStrain = 10299, kPt3851 = 12599;
constexpr std::int32_t kExcitationSource = 10200, kThreeWire = 3, kFourWire = 4;
constexpr std::int32_t kQuarterBridgeI = 10271, kHalfBridgeI = 10188, kColdJunction = 10200;

/// The names of the HDF5 attributes of a dataset of the log, one a line, as h5py reads them.
std::string datasetAttributes(const std::string& log, const std::string& dataset) {
  // Python sorts the names, so the result can be compared with a fixed string whatever order the
  // file keeps them in.
  const std::string command =
      std::string(QW_PYTHON) +
      " -c 'import sys, h5py; print(\"\\n\".join(sorted(h5py.File(sys.argv[1])[sys.argv[2]].attrs)))' '" +
      log + "' '" + dataset + "'";
  std::string printed;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return printed;
  char buffer[4096];
  // fread returns 0 at the end of the output, which ends the loop. Only the bytes actually read
  // are appended, so the buffer needs no terminator.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.append(buffer, got);
  // A Python error, such as a dataset that is not in the file, ends with a nonzero exit status and
  // fails here with the command shown.
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return printed;
}

TEST_F(MeasurementRoad, ALogOfSensorChannelsRebuildsAsTheValuesRead) {
  tTask* task = createTask(u"Sensors");
  tNameList created;
  // The order of these calls fixes each channel's index in the samples: quarter is 0, half 1, rtd
  // 2, thermistor 3, thermocouple 4 and volts 5. The names array below must keep the same order.
  MAPICreateAIStrainGageChan(task, u"Dev1/ai3", u"quarter", -0.001, 0.001, kStrain, kQuarterBridgeI, 2.1,
                             0.0001, kExcitationSource, 2.5, 0.3, 350.0, 0.5, tCaseInsensitiveWString(),
                             created, status);
  MAPICreateAIStrainGageChan(task, u"Dev1/ai6", u"half", -0.002, 0.002, kStrain, kHalfBridgeI, 2.0, 0.0,
                             kExcitationSource, 5.0, 0.3, 120.0, 0.2, tCaseInsensitiveWString(), created,
                             status);
  MAPICreateAIRTDChan(task, u"Dev1/ai4", u"rtd", -50.0, 200.0, kDegreesCelsius, kPt3851, kThreeWire,
                      kExcitationSource, 0.001, 100.0, created, status);
  MAPICreateAIThrmstrChanVex(task, u"Dev1/ai5", u"thermistor", 0.0, 80.0, kDegreesCelsius, kFourWire,
                             kExcitationSource, 2.5, 1.295361e-3, 2.343159e-4, 1.018703e-7, 5000.0, created,
                             status);
  MAPICreateAIThrmcplChan(task, u"Dev1/ai2", u"thermocouple", 0.0, 400.0, kDegreesCelsius, 10073,
                          kColdJunction, 25.0, u"", created, status);
  // A plain voltage channel gives the contrast for the last check: its log does carry a scale
  // factor and an offset.
  MAPICreateAIVoltageChan(task, u"Dev1/ai7", u"volts", -1, -10.0, 10.0, 10348, u"", created, status);
  ASSERT_EQ(status.code, 0) << where(status);
  constexpr std::uint64_t kSamples = 500;
  clock(task, 1000.0, kSamples, status);
  const std::string log = (nTest::home() / "sensors.h5").string();
  // Copying char by char into UTF-16 is right for a path of ASCII characters.
  MAPIConfigureLogging(task, tCaseInsensitiveWString(std::u16string(log.begin(), log.end())),
                       kLoggingModeLogAndRead, tCaseInsensitiveWString(u"Sensors"),
                       kLoggingOperationCreateOrReplace, status);
  const tSamples samples = read(task, kSamples, status);
  MAPIControl(task, kControlStop, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(samples.count, kSamples);
  // The task is destroyed before the log is opened, so what follows rests on the finished file.
  destroy(task);

  const std::map<std::string, std::vector<double>> rebuilt = nTest::readLogValues(log);
  const char* names[] = {"quarter", "half", "rtd", "thermistor", "thermocouple"};
  // The index serves both as the place in names and as the channel in samples. The volts channel
  // is left out because the checks for a missing scale factor do not apply to it.
  for (std::uint32_t channel = 0; channel < std::size(names); ++channel) {
    const std::string name = std::string("Sensors/") + names[channel];
    ASSERT_TRUE(rebuilt.contains(name)) << name;
    const std::vector<double>& values = rebuilt.at(name);
    ASSERT_EQ(values.size(), kSamples) << name;
    // The values must match exactly, without a tolerance: the reader has to arrive at the same
    // doubles as the task did.
    for (std::uint64_t i = 0; i < kSamples; ++i)
      ASSERT_EQ(values[i], samples.at(channel, i)) << name << " sample " << i;
    // No sensor's chain is linear: netCDF readers find no scale_factor that would give wrong values.
    const std::string attributes = datasetAttributes(log, "/" + name + "/raw");
    EXPECT_EQ(attributes.find("scale_factor"), std::string::npos) << name << ": " << attributes;
    EXPECT_EQ(attributes.find("add_offset"), std::string::npos) << name << ": " << attributes;
  }
  // Python puts a newline between the names and print adds one at the end, hence the last newline.
  // The whole text is compared, so an additional attribute fails the test too.
  EXPECT_EQ(datasetAttributes(log, "/Sensors/volts/raw"), "add_offset\nscale_factor\nunits\n");
}

TEST_F(MeasurementRoad, ALogOfARosetteRebuildsItsGagesAndItsDerivedChannels) {
  constexpr std::int32_t kRectangular = 15968;
  tTask* task = createTask(u"Rosette");
  tNameList gages, derived;
  // The range ai0:2 stands for three physical channels, one per gage. The three numbers in braces
  // ask for the derived measurements, and the call returns the names of both groups in separate
  // lists.
  MAPICreateAIRosetteStrainGageChan(task, u"Dev1/ai0:2", u"", -0.001, 0.001, kRectangular, 30.0,
                                    {15971, 15973, 15976}, kQuarterBridgeI, 2.0, kExcitationSource, 2.5, 0.3,
                                    350.0, 0.0, nullptr, gages, derived, status);
  ASSERT_EQ(status.code, 0) << where(status);
  constexpr std::uint64_t kSamples = 300;
  clock(task, 1000.0, kSamples, status);
  const std::string log = (nTest::home() / "rosette.h5").string();
  MAPIConfigureLogging(task, tCaseInsensitiveWString(std::u16string(log.begin(), log.end())),
                       kLoggingModeLogAndRead, tCaseInsensitiveWString(u"Rosette"),
                       kLoggingOperationCreateOrReplace, status);
  const tSamples samples = read(task, kSamples, status);
  MAPIControl(task, kControlStop, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(samples.count, kSamples);
  destroy(task);

  const std::map<std::string, std::vector<double>> rebuilt = nTest::readLogValues(log);
  // Counts on across both lists, because the samples hold the gages first and the derived channels
  // after them. With three gages, the first derived channel is number 3.
  std::uint32_t channel = 0;
  for (const tNameList* names : {&gages, &derived}) {
    for (const tCaseInsensitiveWString& name : *names) {
      // The name is narrowed char by char to form the reader's key of group and channel.
      const std::string path = "Rosette/" + std::string(name.view().begin(), name.view().end());
      ASSERT_TRUE(rebuilt.contains(path)) << path;
      const std::vector<double>& values = rebuilt.at(path);
      ASSERT_EQ(values.size(), kSamples) << path;
      // The tolerance is 1e-12 for values near 0 and grows with larger ones: a value of 99 may
      // differ by 1e-10. Unlike the test of single sensors, this one allows for rounding.
      for (std::uint64_t i = 0; i < kSamples; ++i)
        ASSERT_NEAR(values[i], samples.at(channel, i), 1e-12 * (1 + std::abs(samples.at(channel, i))))
            << path << " sample " << i;
      ++channel;
    }
  }
}

}  // namespace
}  // namespace mapiroads
